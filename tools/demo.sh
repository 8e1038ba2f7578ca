#!/usr/bin/env bash
# Builds the native library and runs the demo program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh cmake ninja-build g++
cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRANE_TESTS=OFF -DKESTRANE_BENCH=OFF >/dev/null
cmake --build build/demo --target demo
./build/demo/bin/demo
