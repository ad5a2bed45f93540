// Signal emission against a loop over std::function, and message-queue push and flush against a std::deque of std::function.
#include "bench_ratio.h"

#include "core/object/message_queue.h"
#include "core/object/object.h"
#include "core/string/string_name.h"
#include "core/variant/callable.h"
#include "core/variant/variant.h"

#include <deque>
#include <functional>
#include <vector>

namespace {

struct TableScope {
	TableScope() { StringName::setup(); }
};
const TableScope table_scope;

// The slot of both sides: adds its argument to a counter.
class CountingCallable : public CallableCustom {
	int64_t *counter;

	static bool _equal(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a == p_b; }
	static bool _less(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a < p_b; }

public:
	uint32_t hash() const override { return (uint32_t)(uintptr_t)this; }
	String get_as_text() const override { return "Counting"; }
	CompareEqualFunc get_compare_equal_func() const override { return _equal; }
	CompareLessFunc get_compare_less_func() const override { return _less; }
	bool is_valid() const override { return true; }
	ObjectID get_object() const override { return ObjectID(); }
	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override {
		*counter += p_argcount > 0 ? (int64_t)*p_arguments[0] : 1;
		r_call_error.error = Callable::CallError::CALL_OK;
		(void)r_return_value;
	}

	explicit CountingCallable(int64_t *p_counter) :
			counter(p_counter) {}
};

// One emission of a user signal with one integer argument to p_slots connections.
void run_emit_quarn(benchmark::State &state, int p_slots) {
	Object *emitter = memnew(Object);
	emitter->add_user_signal(MethodInfo("changed"));
	int64_t counter = 0;
	for (int i = 0; i < p_slots; i++) {
		emitter->connect("changed", Callable(memnew(CountingCallable(&counter))));
	}
	const StringName signal("changed");
	const Variant value = 1;
	const Variant *args[] = { &value };
	for (auto _ : state) {
		emitter->emit_signalp(signal, args, 1);
	}
	benchmark::DoNotOptimize(counter);
	memdelete(emitter);
}

void run_emit_std(benchmark::State &state, int p_slots) {
	int64_t counter = 0;
	std::vector<std::function<void(int64_t)>> slots;
	for (int i = 0; i < p_slots; i++) {
		slots.emplace_back([&counter](int64_t p_value) { counter += p_value; });
	}
	int64_t value = 1;
	for (auto _ : state) {
		benchmark::DoNotOptimize(value);
		for (const std::function<void(int64_t)> &slot : slots) {
			slot(value);
		}
	}
	benchmark::DoNotOptimize(counter);
}

void BM_Emit1_quarn(benchmark::State &state) { run_emit_quarn(state, 1); }
BENCHMARK(BM_Emit1_quarn)->Name("Emit1Slot/quarn");
void BM_Emit1_std(benchmark::State &state) { run_emit_std(state, 1); }
BENCHMARK(BM_Emit1_std)->Name("Emit1Slot/std_function");

void BM_Emit10_quarn(benchmark::State &state) { run_emit_quarn(state, 10); }
BENCHMARK(BM_Emit10_quarn)->Name("Emit10Slots/quarn");
void BM_Emit10_std(benchmark::State &state) { run_emit_std(state, 10); }
BENCHMARK(BM_Emit10_std)->Name("Emit10Slots/std_function");

// A batch of deferred calls with one argument each, then one flush that runs them all.
constexpr int BATCH = 64;

void BM_QueuePushFlush_quarn(benchmark::State &state) {
	CallQueue queue(nullptr, 8192, "");
	int64_t counter = 0;
	const Callable slot(memnew(CountingCallable(&counter)));
	for (auto _ : state) {
		for (int i = 0; i < BATCH; i++) {
			const Variant value = i;
			const Variant *args[] = { &value };
			queue.push_callablep(slot, args, 1);
		}
		queue.flush();
	}
	benchmark::DoNotOptimize(counter);
	state.SetItemsProcessed(state.iterations() * BATCH);
}
BENCHMARK(BM_QueuePushFlush_quarn)->Name("QueuePushFlush/quarn");

void BM_QueuePushFlush_std(benchmark::State &state) {
	std::deque<std::function<void()>> queue;
	int64_t counter = 0;
	for (auto _ : state) {
		for (int i = 0; i < BATCH; i++) {
			const int64_t value = i;
			queue.emplace_back([&counter, value]() { counter += value; });
		}
		while (!queue.empty()) {
			std::function<void()> call = std::move(queue.front());
			queue.pop_front();
			call();
		}
	}
	benchmark::DoNotOptimize(counter);
	state.SetItemsProcessed(state.iterations() * BATCH);
}
BENCHMARK(BM_QueuePushFlush_std)->Name("QueuePushFlush/std_deque");

} // namespace

QUARN_BENCHMARK_MAIN()
