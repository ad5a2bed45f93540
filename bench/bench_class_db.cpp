// Bound methods and instantiation by name: a method bind's generic, validated and pointer calls against a
// direct virtual call and a std::function, and ClassDB::instantiate against creating the object directly.
#include "bench_ratio.h"

#include "core/object/class_db.h"
#include "core/object/method_bind.h"

#include <functional>

namespace {

class BenchTarget : public Object {
	QNCLASS(BenchTarget, Object);

public:
	int64_t bias = 1;
	virtual int64_t add(int64_t p_a, int64_t p_b) { return p_a + p_b + bias; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("add", "a", "b"), &BenchTarget::add);
	}
};

struct Setup {
	BenchTarget *target;
	MethodBind *bind;

	Setup() {
		StringName::setup();
		ClassDB::register_class<BenchTarget>();
		target = memnew(BenchTarget);
		bind = ClassDB::get_method("BenchTarget", "add");
	}
	// Everything holding names goes before the name table, as at engine shutdown.
	~Setup() {
		memdelete(target);
		ClassDB::cleanup();
		StringName::cleanup();
	}
};

Setup &setup() {
	static Setup s;
	return s;
}

// The engine side: the same call through each form of the bind.
void BM_CallGeneric_quarn(benchmark::State &state) {
	Setup &s = setup();
	const Variant a = 20, b = 21;
	const Variant *args[2] = { &a, &b };
	Callable::CallError ce;
	for (auto _ : state) {
		Variant r = s.bind->call(s.target, args, 2, ce);
		benchmark::DoNotOptimize(r);
	}
}
BENCHMARK(BM_CallGeneric_quarn)->Name("CallGeneric/quarn");

void BM_CallValidated_quarn(benchmark::State &state) {
	Setup &s = setup();
	const Variant a = 20, b = 21;
	const Variant *args[2] = { &a, &b };
	Variant r = 0;
	for (auto _ : state) {
		s.bind->validated_call(s.target, args, &r);
		benchmark::DoNotOptimize(r);
	}
}
BENCHMARK(BM_CallValidated_quarn)->Name("CallValidated/quarn");

void BM_CallPtr_quarn(benchmark::State &state) {
	Setup &s = setup();
	const int64_t a = 20, b = 21;
	const void *args[2] = { &a, &b };
	int64_t r = 0;
	for (auto _ : state) {
		s.bind->ptrcall(s.target, args, &r);
		benchmark::DoNotOptimize(r);
	}
}
BENCHMARK(BM_CallPtr_quarn)->Name("CallPtr/quarn");

// The references: a virtual call through a pointer the compiler cannot see through, and a
// std::function wrapping the same call.
void BM_Call_virtual(benchmark::State &state) {
	Setup &s = setup();
	// Read through a volatile each time, so the call cannot be resolved at compile time.
	BenchTarget *volatile target = s.target;
	int64_t a = 20, b = 21;
	for (auto _ : state) {
		benchmark::DoNotOptimize(target->add(a, b));
	}
}
BENCHMARK(BM_Call_virtual)->Name("CallGeneric/virtual");
BENCHMARK(BM_Call_virtual)->Name("CallValidated/virtual");
BENCHMARK(BM_Call_virtual)->Name("CallPtr/virtual");

void BM_Call_std_function(benchmark::State &state) {
	Setup &s = setup();
	BenchTarget *target = s.target;
	const std::function<int64_t(int64_t, int64_t)> fn = [target](int64_t p_a, int64_t p_b) { return target->add(p_a, p_b); };
	int64_t a = 20, b = 21;
	for (auto _ : state) {
		benchmark::DoNotOptimize(fn(a, b));
	}
}
BENCHMARK(BM_Call_std_function)->Name("CallGeneric/std_function");
BENCHMARK(BM_Call_std_function)->Name("CallValidated/std_function");
BENCHMARK(BM_Call_std_function)->Name("CallPtr/std_function");

// Creation and deletion of one object: by class name, against memnew (the same construction and
// post-initialisation without the lookup).
void BM_Instantiate_quarn(benchmark::State &state) {
	setup();
	const StringName name("BenchTarget");
	for (auto _ : state) {
		Object *obj = ClassDB::instantiate(name);
		benchmark::DoNotOptimize(obj);
		memdelete(obj);
	}
}
BENCHMARK(BM_Instantiate_quarn)->Name("Instantiate/quarn");

void BM_Instantiate_new(benchmark::State &state) {
	setup();
	for (auto _ : state) {
		Object *obj = memnew(BenchTarget);
		benchmark::DoNotOptimize(obj);
		memdelete(obj);
	}
}
BENCHMARK(BM_Instantiate_new)->Name("Instantiate/new");

} // namespace

QUARN_BENCHMARK_MAIN()
