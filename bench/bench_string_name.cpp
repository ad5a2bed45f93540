// StringName creation and comparison: interning against building a String or a std::string, and
// identity comparison against comparing the texts.
#include "bench_ratio.h"

#include "core/string/string_name.h"
#include "core/string/ustring.h"

#include <string>

namespace {

const char *const NAMES[] = { "position", "rotation", "scale", "visible", "modulate", "process_mode", "_ready", "_process" };
constexpr int NAME_COUNT = sizeof(NAMES) / sizeof(*NAMES);

struct TableScope {
	TableScope() { StringName::setup(); }
};
const TableScope table_scope;

// Interning an existing name: hash, find the bucket entry, take a reference.
void BM_Create_quarn(benchmark::State &state) {
	const StringName keep[] = { NAMES[0], NAMES[1], NAMES[2], NAMES[3], NAMES[4], NAMES[5], NAMES[6], NAMES[7] };
	int i = 0;
	for (auto _ : state) {
		StringName n(NAMES[i++ & (NAME_COUNT - 1)]);
		benchmark::DoNotOptimize(n.hash());
	}
	benchmark::DoNotOptimize(keep);
}
BENCHMARK(BM_Create_quarn)->Name("CreateFromCString/quarn");

void BM_Create_string(benchmark::State &state) {
	int i = 0;
	for (auto _ : state) {
		std::string s(NAMES[i++ & (NAME_COUNT - 1)]);
		benchmark::DoNotOptimize(s.data());
	}
}
BENCHMARK(BM_Create_string)->Name("CreateFromCString/std_string");

void BM_Compare_quarn(benchmark::State &state) {
	const StringName a("process_mode"), b("process_mode"), c("process_priority");
	for (auto _ : state) {
		benchmark::DoNotOptimize(a == b);
		benchmark::DoNotOptimize(a == c);
	}
}
BENCHMARK(BM_Compare_quarn)->Name("Compare/quarn");

void BM_Compare_string(benchmark::State &state) {
	const String a("process_mode"), b("process_mode"), c("process_priority");
	for (auto _ : state) {
		benchmark::DoNotOptimize(a == b);
		benchmark::DoNotOptimize(a == c);
	}
}
BENCHMARK(BM_Compare_string)->Name("Compare/String");

void BM_Compare_std(benchmark::State &state) {
	const std::string a("process_mode"), b("process_mode"), c("process_priority");
	for (auto _ : state) {
		benchmark::DoNotOptimize(a == b);
		benchmark::DoNotOptimize(a == c);
	}
}
BENCHMARK(BM_Compare_std)->Name("Compare/std_string");

} // namespace

QUARN_BENCHMARK_MAIN();
