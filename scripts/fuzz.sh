#!/usr/bin/env bash
# Installs what is missing, builds the fuzz targets with clang and runs each for the given seconds
# (default 20), all at once, on a copy of its seeds. Any crash, hang, leak or oversized allocation
# fails the run and prints the reproducer's path and bytes.
#
#     ./scripts/fuzz.sh          # the short run CI does
#     ./scripts/fuzz.sh 600      # a longer search
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
	echo "usage: $0 [seconds per target]" >&2
	exit 2
fi

./scripts/install_deps.sh
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQUARN_FUZZ=ON >/dev/null
cmake --build build/fuzz -j 16 --target quarn_fuzz

targets=()
for src in fuzz/fuzz_*.cpp; do
	targets+=("$(basename "$src" .cpp)")
done

# The committed seeds are copied: what a run discovers stays in the scratch folder.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts="build/fuzz/artifacts"
rm -rf "$artifacts"

pids=()
for t in "${targets[@]}"; do
	mkdir -p "$work/$t" "$artifacts/$t"
	if [ -d "fuzz/corpus/$t" ]; then
		cp -r "fuzz/corpus/$t/." "$work/$t/"
	fi
	args=(-max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048
		-close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$artifacts/$t/")
	if [ -f "fuzz/dict/$t.dict" ]; then
		args+=(-dict="fuzz/dict/$t.dict")
	fi
	# The outer limit only catches a fuzzer that stops answering; libFuzzer ends itself on time.
	timeout --kill-after=10 $((seconds + 120)) "build/fuzz/bin/$t" "${args[@]}" "$work/$t" >"$work/$t.log" 2>&1 &
	pids+=($!)
done

failed=0
passed=0
for i in "${!targets[@]}"; do
	t="${targets[$i]}"
	status=0
	wait "${pids[$i]}" || status=$?
	echo "== $t"
	grep -E '^INFO: seed corpus:|^#[0-9]+[[:space:]]+DONE|^stat::number_of_executed_units|^stat::average_exec_per_sec' "$work/$t.log" || true
	found=$(find "$artifacts/$t" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | sort)
	if [ "$status" -eq 0 ] && [ -z "$found" ]; then
		passed=$((passed + 1))
	else
		failed=$((failed + 1))
		echo "FAILED: $t (exit status $status)"
		grep -E 'ERROR:|FUZZ_CHECK failed|SUMMARY:|runtime error:' "$work/$t.log" | head -20 || true
		if [ -z "$found" ]; then
			tail -40 "$work/$t.log"
		fi
		for f in $found; do
			echo "reproducer: $f ($(stat -c %s "$f") bytes)"
			od -An -tx1 -v "$f" | head -64
			echo "replay: build/fuzz/bin/$t $f"
		done
	fi
done

echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
