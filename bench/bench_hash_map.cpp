// HashMap against std::unordered_map: insert, lookup and erase of integer and String keys.
#include "bench_ratio.h"

#include "core/string/ustring.h"
#include "core/templates/hash_map.h"

#include <string>
#include <unordered_map>

namespace {

// Spread keys so neither table sees sequential integers only.
inline int64_t key_of(int64_t i) {
	return (i * 2654435761LL) ^ (i << 7);
}

void BM_IntInsert_quarn(benchmark::State &state) {
	for (auto _ : state) {
		HashMap<int64_t, int64_t> map;
		for (int64_t i = 0; i < state.range(0); i++) {
			map.insert(key_of(i), i);
		}
		benchmark::DoNotOptimize(map.size());
	}
}
BENCHMARK(BM_IntInsert_quarn)->Name("IntInsert/quarn")->Arg(10000);

void BM_IntInsert_std(benchmark::State &state) {
	for (auto _ : state) {
		std::unordered_map<int64_t, int64_t> map;
		for (int64_t i = 0; i < state.range(0); i++) {
			map.emplace(key_of(i), i);
		}
		benchmark::DoNotOptimize(map.size());
	}
}
BENCHMARK(BM_IntInsert_std)->Name("IntInsert/std_unordered_map")->Arg(10000);

void BM_IntLookup_quarn(benchmark::State &state) {
	HashMap<int64_t, int64_t> map;
	for (int64_t i = 0; i < state.range(0); i++) {
		map.insert(key_of(i), i);
	}
	for (auto _ : state) {
		int64_t sum = 0;
		for (int64_t i = 0; i < state.range(0); i++) {
			sum += *map.getptr(key_of(i));
			sum += map.has(-i - 1); // A miss for every hit.
		}
		benchmark::DoNotOptimize(sum);
	}
}
BENCHMARK(BM_IntLookup_quarn)->Name("IntLookup/quarn")->Arg(10000);

void BM_IntLookup_std(benchmark::State &state) {
	std::unordered_map<int64_t, int64_t> map;
	for (int64_t i = 0; i < state.range(0); i++) {
		map.emplace(key_of(i), i);
	}
	for (auto _ : state) {
		int64_t sum = 0;
		for (int64_t i = 0; i < state.range(0); i++) {
			sum += map.find(key_of(i))->second;
			sum += map.count(-i - 1);
		}
		benchmark::DoNotOptimize(sum);
	}
}
BENCHMARK(BM_IntLookup_std)->Name("IntLookup/std_unordered_map")->Arg(10000);

void BM_IntErase_quarn(benchmark::State &state) {
	for (auto _ : state) {
		state.PauseTiming();
		HashMap<int64_t, int64_t> map;
		for (int64_t i = 0; i < state.range(0); i++) {
			map.insert(key_of(i), i);
		}
		state.ResumeTiming();
		for (int64_t i = 0; i < state.range(0); i++) {
			map.erase(key_of(i));
		}
		benchmark::DoNotOptimize(map.size());
	}
}
BENCHMARK(BM_IntErase_quarn)->Name("IntErase/quarn")->Arg(10000);

void BM_IntErase_std(benchmark::State &state) {
	for (auto _ : state) {
		state.PauseTiming();
		std::unordered_map<int64_t, int64_t> map;
		for (int64_t i = 0; i < state.range(0); i++) {
			map.emplace(key_of(i), i);
		}
		state.ResumeTiming();
		for (int64_t i = 0; i < state.range(0); i++) {
			map.erase(key_of(i));
		}
		benchmark::DoNotOptimize(map.size());
	}
}
BENCHMARK(BM_IntErase_std)->Name("IntErase/std_unordered_map")->Arg(10000);

void BM_StringLookup_quarn(benchmark::State &state) {
	HashMap<String, int> map;
	Vector<String> keys;
	for (int i = 0; i < state.range(0); i++) {
		keys.push_back("key_" + itos(key_of(i)));
		map.insert(keys[i], i);
	}
	for (auto _ : state) {
		int64_t sum = 0;
		for (int i = 0; i < state.range(0); i++) {
			sum += *map.getptr(keys[i]);
		}
		benchmark::DoNotOptimize(sum);
	}
}
BENCHMARK(BM_StringLookup_quarn)->Name("StringLookup/quarn")->Arg(10000);

void BM_StringLookup_std(benchmark::State &state) {
	std::unordered_map<std::u32string, int> map;
	std::vector<std::u32string> keys;
	for (int i = 0; i < state.range(0); i++) {
		const std::string k = "key_" + std::to_string(key_of(i));
		keys.emplace_back(k.begin(), k.end());
		map.emplace(keys.back(), i);
	}
	for (auto _ : state) {
		int64_t sum = 0;
		for (int i = 0; i < state.range(0); i++) {
			sum += map.find(keys[i])->second;
		}
		benchmark::DoNotOptimize(sum);
	}
}
BENCHMARK(BM_StringLookup_std)->Name("StringLookup/std_unordered_map")->Arg(10000);

} // namespace

QUARN_BENCHMARK_MAIN();
