#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and runs it on the bundled demo project.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install_deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$(nproc)" --target quarn
status=0
./build/release/bin/quarn --headless --path demo --quit-after 10 "$@" || status=$?
# Until start-up is built the program answers "Start-up is not built yet." and exits with 1;
# that known answer is shown but does not fail the script. Any other failure does.
if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
	exit "$status"
fi
