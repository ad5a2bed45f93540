// Shared main for the benchmark programs: runs every benchmark, then prints, for each pair named
// "<case>/quarn" and "<case>/<reference>", the ratio of the engine's time to the reference's.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace quarn_bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
	std::map<std::string, double> times; // Benchmark name -> time per iteration, in its own unit.
	std::vector<std::string> order;

	void ReportRuns(const std::vector<Run> &p_runs) override {
		ConsoleReporter::ReportRuns(p_runs);
		for (const Run &run : p_runs) {
			if (run.run_type != Run::RT_Iteration || run.error_occurred) {
				continue;
			}
			const std::string name = run.benchmark_name();
			if (!times.count(name)) {
				order.push_back(name);
			}
			// Pairs are compared in nanoseconds whatever unit each benchmark reports in.
			times[name] = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
		}
	}

	void print_ratios() const {
		std::printf("\n%-40s %14s %14s %8s\n", "case", "quarn", "reference", "ratio");
		for (const std::string &name : order) {
			const size_t slash = name.rfind("/quarn");
			if (slash == std::string::npos) {
				continue;
			}
			const std::string base = name.substr(0, slash);
			const std::string rest = name.substr(slash + 6); // Arguments after "/quarn", if any.
			for (const std::string &other : order) {
				if (other == name || other.rfind(base + "/", 0) != 0 || other.find("/quarn") != std::string::npos) {
					continue;
				}
				if (rest.empty() ? other.find('/', base.size() + 1) != std::string::npos : other.substr(other.size() - rest.size()) != rest) {
					continue;
				}
				const double q = times.at(name);
				const double r = times.at(other);
				std::printf("%-40s %12.1fns %12.1fns %7.2fx  (vs %s)\n", (base + rest).c_str(), q, r, q / r, other.substr(base.size() + 1).c_str());
			}
		}
	}
};

inline int run(int argc, char **argv) {
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
		return 1;
	}
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	reporter.print_ratios();
	benchmark::Shutdown();
	return 0;
}

} // namespace quarn_bench

#define QUARN_BENCHMARK_MAIN()                   \
	int main(int argc, char **argv) {            \
		return quarn_bench::run(argc, argv);     \
	}
