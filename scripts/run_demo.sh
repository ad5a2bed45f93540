#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and runs the bundled demo project
# headless for 120 frames.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install_deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$(nproc)" --target quarn
./build/release/bin/quarn --headless --path demo --quit-after 120 "$@"
