// Variant, Array and Dictionary against std::variant, std::vector and std::unordered_map:
// construct/copy/destroy of int, String and Transform3D values, and container push, index,
// insert and lookup.
#include "bench_ratio.h"

#include "core/math/transform_3d.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace {

// The reference holds the same kinds of values: a std::string stands for String.
typedef std::variant<std::monostate, bool, int64_t, double, std::string, Transform3D> StdVariant;

struct NameTable {
	NameTable() { StringName::setup(); }
};
const NameTable name_table;

const Transform3D xform(Basis(Vector3(0, 1, 0), 0.5f), Vector3(1, 2, 3));

template <typename V, typename T>
void copy_cycle(benchmark::State &state, const T &p_value) {
	for (auto _ : state) {
		V a(p_value);
		V b(a);
		V c;
		c = b;
		benchmark::DoNotOptimize(&c);
	}
}

void BM_Int_quarn(benchmark::State &state) { copy_cycle<Variant>(state, (int64_t)42); }
BENCHMARK(BM_Int_quarn)->Name("ConstructCopyDestroyInt/quarn");
void BM_Int_std(benchmark::State &state) { copy_cycle<StdVariant>(state, (int64_t)42); }
BENCHMARK(BM_Int_std)->Name("ConstructCopyDestroyInt/std_variant");

void BM_String_quarn(benchmark::State &state) { copy_cycle<Variant>(state, String("a string value of some length")); }
BENCHMARK(BM_String_quarn)->Name("ConstructCopyDestroyString/quarn");
void BM_String_std(benchmark::State &state) { copy_cycle<StdVariant>(state, std::string("a string value of some length")); }
BENCHMARK(BM_String_std)->Name("ConstructCopyDestroyString/std_variant");

void BM_Xform_quarn(benchmark::State &state) { copy_cycle<Variant>(state, xform); }
BENCHMARK(BM_Xform_quarn)->Name("ConstructCopyDestroyTransform3D/quarn");
void BM_Xform_std(benchmark::State &state) { copy_cycle<StdVariant>(state, xform); }
BENCHMARK(BM_Xform_std)->Name("ConstructCopyDestroyTransform3D/std_variant");

constexpr int COUNT = 1000;

void BM_ArrayPushIndex_quarn(benchmark::State &state) {
	for (auto _ : state) {
		Array a;
		for (int i = 0; i < COUNT; i++) {
			a.push_back((int64_t)i);
		}
		int64_t sum = 0;
		for (int i = 0; i < COUNT; i++) {
			sum += (int64_t)a[i];
		}
		benchmark::DoNotOptimize(sum);
	}
}
BENCHMARK(BM_ArrayPushIndex_quarn)->Name("ArrayPushIndex/quarn");

void BM_ArrayPushIndex_std(benchmark::State &state) {
	for (auto _ : state) {
		std::vector<StdVariant> a;
		for (int i = 0; i < COUNT; i++) {
			a.emplace_back((int64_t)i);
		}
		int64_t sum = 0;
		for (int i = 0; i < COUNT; i++) {
			sum += std::get<int64_t>(a[i]);
		}
		benchmark::DoNotOptimize(sum);
	}
}
BENCHMARK(BM_ArrayPushIndex_std)->Name("ArrayPushIndex/std_vector");

void BM_DictionaryInsertLookup_quarn(benchmark::State &state) {
	for (auto _ : state) {
		Dictionary d;
		for (int i = 0; i < COUNT; i++) {
			d.set((int64_t)i * 7919, (int64_t)i);
		}
		int64_t sum = 0;
		for (int i = 0; i < COUNT; i++) {
			sum += (int64_t)*d.getptr((int64_t)i * 7919);
		}
		benchmark::DoNotOptimize(sum);
	}
}
BENCHMARK(BM_DictionaryInsertLookup_quarn)->Name("DictionaryInsertLookup/quarn");

struct StdVariantHash {
	size_t operator()(const StdVariant &p_v) const {
		return std::visit([](const auto &p_x) -> size_t {
			using T = std::decay_t<decltype(p_x)>;
			if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, double> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
				return std::hash<T>()(p_x);
			} else {
				return 0;
			}
		},
				p_v);
	}
};

void BM_DictionaryInsertLookup_std(benchmark::State &state) {
	for (auto _ : state) {
		std::unordered_map<StdVariant, StdVariant, StdVariantHash> d;
		for (int i = 0; i < COUNT; i++) {
			d[(int64_t)i * 7919] = (int64_t)i;
		}
		int64_t sum = 0;
		for (int i = 0; i < COUNT; i++) {
			sum += std::get<int64_t>(d.find((int64_t)i * 7919)->second);
		}
		benchmark::DoNotOptimize(sum);
	}
}
BENCHMARK(BM_DictionaryInsertLookup_std)->Name("DictionaryInsertLookup/std_unordered_map");

} // namespace

QUARN_BENCHMARK_MAIN();
