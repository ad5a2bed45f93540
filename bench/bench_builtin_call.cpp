// Builtin methods of Variant types called by name (generic form), through the validated and the
// pointer forms, against the direct C++ member call.
#include "bench_ratio.h"

#include "core/math/vector3.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"

namespace {

// Filled on first use: static initialisation order across files is unspecified.
void ensure_registries() {
	static const bool done = [] {
		StringName::setup();
		Variant::register_types();
		return true;
	}();
	(void)done;
}

void BM_StringLength_quarn(benchmark::State &state) {
	ensure_registries();
	Variant s = String("a string of some length");
	const StringName method("length");
	Variant ret;
	Callable::CallError error;
	for (auto _ : state) {
		s.callp(method, nullptr, 0, ret, error);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_StringLength_quarn)->Name("StringLengthGeneric/quarn");

void BM_StringLength_validated(benchmark::State &state) {
	ensure_registries();
	Variant s = String("a string of some length");
	const Variant::ValidatedBuiltInMethod m = Variant::get_validated_builtin_method(Variant::STRING, "length");
	Variant ret = 0;
	for (auto _ : state) {
		m(&s, nullptr, 0, &ret);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_StringLength_validated)->Name("StringLengthValidated/quarn");

void BM_StringLength_ptr(benchmark::State &state) {
	ensure_registries();
	String s("a string of some length");
	const Variant::PTRBuiltInMethod m = Variant::get_ptr_builtin_method(Variant::STRING, "length");
	int64_t ret = 0;
	for (auto _ : state) {
		m(&s, nullptr, &ret, 0);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_StringLength_ptr)->Name("StringLengthPointer/quarn");

template <typename F>
void direct(benchmark::State &state, F &&p_call) {
	for (auto _ : state) {
		benchmark::DoNotOptimize(p_call());
	}
}

void BM_StringLength_direct(benchmark::State &state) {
	ensure_registries();
	const String s("a string of some length");
	direct(state, [&] { return s.length(); });
}
BENCHMARK(BM_StringLength_direct)->Name("StringLengthGeneric/direct");
BENCHMARK(BM_StringLength_direct)->Name("StringLengthValidated/direct");
BENCHMARK(BM_StringLength_direct)->Name("StringLengthPointer/direct");

void BM_ArraySize_quarn(benchmark::State &state) {
	ensure_registries();
	Array a;
	a.push_back(1);
	a.push_back(2);
	Variant v = a;
	const StringName method("size");
	Variant ret;
	Callable::CallError error;
	for (auto _ : state) {
		v.callp(method, nullptr, 0, ret, error);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_ArraySize_quarn)->Name("ArraySizeGeneric/quarn");

void BM_ArraySize_validated(benchmark::State &state) {
	ensure_registries();
	Array a;
	a.push_back(1);
	Variant v = a;
	const Variant::ValidatedBuiltInMethod m = Variant::get_validated_builtin_method(Variant::ARRAY, "size");
	Variant ret = 0;
	for (auto _ : state) {
		m(&v, nullptr, 0, &ret);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_ArraySize_validated)->Name("ArraySizeValidated/quarn");

void BM_ArraySize_direct(benchmark::State &state) {
	ensure_registries();
	Array a;
	a.push_back(1);
	direct(state, [&] { return a.size(); });
}
BENCHMARK(BM_ArraySize_direct)->Name("ArraySizeGeneric/direct");
BENCHMARK(BM_ArraySize_direct)->Name("ArraySizeValidated/direct");

void BM_Vector3Dot_quarn(benchmark::State &state) {
	ensure_registries();
	Variant v = Vector3(1, 2, 3);
	const Variant arg = Vector3(4, 5, 6);
	const Variant *args[] = { &arg };
	const StringName method("dot");
	Variant ret;
	Callable::CallError error;
	for (auto _ : state) {
		v.callp(method, args, 1, ret, error);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_Vector3Dot_quarn)->Name("Vector3DotGeneric/quarn");

void BM_Vector3Dot_ptr(benchmark::State &state) {
	ensure_registries();
	Vector3 v(1, 2, 3);
	const Vector3 arg(4, 5, 6);
	const void *args[] = { &arg };
	const Variant::PTRBuiltInMethod m = Variant::get_ptr_builtin_method(Variant::VECTOR3, "dot");
	double ret = 0;
	for (auto _ : state) {
		m(&v, args, &ret, 1);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_Vector3Dot_ptr)->Name("Vector3DotPointer/quarn");

void BM_Vector3Dot_direct(benchmark::State &state) {
	ensure_registries();
	const Vector3 v(1, 2, 3);
	const Vector3 arg(4, 5, 6);
	direct(state, [&] { return v.dot(arg); });
}
BENCHMARK(BM_Vector3Dot_direct)->Name("Vector3DotGeneric/direct");
BENCHMARK(BM_Vector3Dot_direct)->Name("Vector3DotPointer/direct");

} // namespace

QUARN_BENCHMARK_MAIN();
