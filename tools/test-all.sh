#!/usr/bin/env bash
# Builds and runs every test: the native library, the native library under AddressSanitizer and
# UndefinedBehaviorSanitizer, the concurrency test under ThreadSanitizer, and the Windows DLL
# cross-built with mingw-w64 and run under wine.
set -uo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh cmake ninja-build g++ googletest libgtest-dev libbenchmark-dev \
  g++-mingw-w64-x86-64 wine64 binutils-mingw-w64-x86-64 || exit 1
jobs=$(nproc)
failed=()
started=$(date +%s)

stage() {  # name, then cmake configure arguments
  local name=$1; shift
  echo "=== $name: configure and build"
  if ! cmake -S . -B "build/$name" -G Ninja "$@" >"build/$name.configure.log" 2>&1; then
    cat "build/$name.configure.log"; failed+=("$name (configure)"); return
  fi
  if ! cmake --build "build/$name" -j "$jobs"; then failed+=("$name (build)"); return; fi
  echo "=== $name: tests"
  ctest --test-dir "build/$name" -j "$jobs" --output-on-failure --timeout 900 ${ctest_extra:-} || failed+=("$name (tests)")
}

mkdir -p build
stage native -DCMAKE_BUILD_TYPE=Release
# Unoptimised: the per-row template instances compile many times faster at -O0 under the
# sanitizers, and the tests are small enough to run quickly without optimisation.
stage sanitize -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O0 -DKESTRANE_SANITIZE=ON -DKESTRANE_BENCH=OFF

# ThreadSanitizer: only the shared library and the concurrency test (eight threads running the
# exports while another collects), run directly; any report fails the stage.
echo "=== tsan: configure and build"
if ! cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O0 -DKESTRANE_TSAN=ON \
     -DKESTRANE_BENCH=OFF >build/tsan.configure.log 2>&1; then
  cat build/tsan.configure.log; failed+=("tsan (configure)")
elif ! cmake --build build/tsan --target concurrency_test -j "$jobs"; then
  failed+=("tsan (build)")
else
  echo "=== tsan: tests"
  TSAN_OPTIONS=halt_on_error=1 build/tsan/bin/concurrency_test || failed+=("tsan (tests)")
fi

# Boot the wine prefix once and keep its server alive, detached from the test run's output, so
# wine's background services do not hold CTest's pipes open.
export WINEDEBUG=-all
setsid /usr/lib/wine/wineserver -p 300 </dev/null >/dev/null 2>&1 &
/usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1 || true
# A wine process occasionally fails to start under load; a test that fails is run once more.
ctest_extra="--repeat until-pass:2" stage windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release -DKESTRANE_BENCH=OFF
/usr/lib/wine/wineserver -k 2>/dev/null || true

echo "=== done in $(( $(date +%s) - started )) s on $jobs cores"
if [ ${#failed[@]} -ne 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all stages passed"
