// Operator evaluation through the validated evaluators against a std::variant visit.
#include "bench_ratio.h"

#include "core/variant/variant.h"

#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

constexpr int COUNT = 4096;

// The reference: a tagged union of the same kinds of value, combined by visiting both operands.
using StdValue = std::variant<std::monostate, bool, int64_t, double, Vector2>;

template <typename Op>
struct StdVisitor {
	template <typename A, typename B>
	StdValue operator()(const A &a, const B &b) const {
		if constexpr (requires { Op::apply(a, b); }) {
			return StdValue(Op::apply(a, b));
		} else {
			return StdValue();
		}
	}
};

struct StdAdd {
	template <typename T>
		requires(!std::is_same_v<T, std::monostate> && !std::is_same_v<T, bool>)
	static T apply(const T &a, const T &b) {
		return a + b;
	}
};
struct StdMul {
	template <typename T>
		requires(!std::is_same_v<T, std::monostate> && !std::is_same_v<T, bool>)
	static T apply(const T &a, const T &b) {
		return a * b;
	}
};
struct StdLess {
	template <typename T>
		requires(!std::is_same_v<T, std::monostate> && !std::is_same_v<T, bool> && !std::is_same_v<T, Vector2>)
	static bool apply(const T &a, const T &b) {
		return a < b;
	}
};

template <typename T>
T value_at(int i) {
	if constexpr (std::is_same_v<T, Vector2>) {
		return Vector2((real_t)(i % 97), (real_t)(i % 89));
	} else {
		return T(i % 1000 + 1);
	}
}

void register_operators_once() {
	static bool done = false;
	if (!done) {
		Variant::_register_variant_operators();
		done = true;
	}
}

template <typename T>
void run_quarn(benchmark::State &state, Variant::Operator p_op) {
	register_operators_once();
	std::vector<Variant> left, right;
	for (int i = 0; i < COUNT; i++) {
		left.emplace_back(value_at<T>(i));
		right.emplace_back(value_at<T>(i + 7));
	}
	const Variant::Type type = left[0].get_type();
	// Fetched once, as a compiler does when it knows both operand types.
	const Variant::ValidatedOperatorEvaluator evaluator = Variant::get_validated_operator_evaluator(p_op, type, type);
	Variant result;
	bool valid = false;
	Variant::evaluate(p_op, left[0], right[0], result, valid); // Gives the result its type.
	for (auto _ : state) {
		for (int i = 0; i < COUNT; i++) {
			evaluator(&left[i], &right[i], &result);
			benchmark::DoNotOptimize(result);
		}
	}
	state.SetItemsProcessed(state.iterations() * COUNT);
}

template <typename T, typename Op>
void run_std(benchmark::State &state) {
	std::vector<StdValue> left, right;
	for (int i = 0; i < COUNT; i++) {
		left.emplace_back(value_at<T>(i));
		right.emplace_back(value_at<T>(i + 7));
	}
	StdValue result;
	for (auto _ : state) {
		for (int i = 0; i < COUNT; i++) {
			result = std::visit(StdVisitor<Op>(), left[i], right[i]);
			benchmark::DoNotOptimize(result);
		}
	}
	state.SetItemsProcessed(state.iterations() * COUNT);
}

void BM_IntAdd_quarn(benchmark::State &state) { run_quarn<int64_t>(state, Variant::OP_ADD); }
BENCHMARK(BM_IntAdd_quarn)->Name("IntAdd/quarn");
void BM_IntAdd_std(benchmark::State &state) { run_std<int64_t, StdAdd>(state); }
BENCHMARK(BM_IntAdd_std)->Name("IntAdd/std_variant");

void BM_FloatMul_quarn(benchmark::State &state) { run_quarn<double>(state, Variant::OP_MULTIPLY); }
BENCHMARK(BM_FloatMul_quarn)->Name("FloatMul/quarn");
void BM_FloatMul_std(benchmark::State &state) { run_std<double, StdMul>(state); }
BENCHMARK(BM_FloatMul_std)->Name("FloatMul/std_variant");

void BM_IntLess_quarn(benchmark::State &state) { run_quarn<int64_t>(state, Variant::OP_LESS); }
BENCHMARK(BM_IntLess_quarn)->Name("IntLess/quarn");
void BM_IntLess_std(benchmark::State &state) { run_std<int64_t, StdLess>(state); }
BENCHMARK(BM_IntLess_std)->Name("IntLess/std_variant");

void BM_Vector2Add_quarn(benchmark::State &state) { run_quarn<Vector2>(state, Variant::OP_ADD); }
BENCHMARK(BM_Vector2Add_quarn)->Name("Vector2Add/quarn");
void BM_Vector2Add_std(benchmark::State &state) { run_std<Vector2, StdAdd>(state); }
BENCHMARK(BM_Vector2Add_std)->Name("Vector2Add/std_variant");

} // namespace

QUARN_BENCHMARK_MAIN()
