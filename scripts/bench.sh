#!/usr/bin/env bash
# Builds the optimised benchmark programs and runs them all, printing each ratio against its reference.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install_deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_BENCH=ON
cmake --build build/release -j "$(nproc)"
for b in build/release/bin/bench_*; do
	echo "== $(basename "$b")"
	"$b" "$@"
done
