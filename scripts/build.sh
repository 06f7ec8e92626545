#!/usr/bin/env bash
# build.sh KIND: configures and builds one build tree under build/KIND.
#   release  optimised build of everything (tools, tests, benchmarks)
#   program  the program alone (with its display and demo modules), in the release tree; a tree
#            made this way has no tests until `build.sh release` configures them in
#   asan     debug build with address and undefined-behaviour sanitizers
#   tsan     optimised build with the thread sanitizer, for the tests
# The sanitizer builds keep line tables only (-g1): their reports still name file and line, and
# the trees stay a few gigabytes instead of twenty (full debug info filled CI machines' disks).
#   fuzz     clang build of the libFuzzer targets
#   windows  64-bit Windows build of everything, cross-compiled with mingw-w64; its programs and
#            tests run under wine (the libraries come from scripts/windows-deps.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
case "$kind" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release -DALBUMORA_TESTS=ON -DALBUMORA_BENCH=ON) ;;
  program)
    # The release tree as it is when there is one (its tests stay configured); otherwise a new
    # one without tests and benchmarks, whose libraries need not be installed to run the program.
    if [ ! -f build/release/CMakeCache.txt ]; then
      cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DALBUMORA_TESTS=OFF -DALBUMORA_BENCH=OFF >/dev/null
    fi
    exec cmake --build build/release --target albumora ;;
  asan)    flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
                  -DALBUMORA_SANITIZE=ON -DALBUMORA_BENCH=OFF) ;;
  tsan)    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
                  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
                  -DALBUMORA_TSAN=ON -DALBUMORA_BENCH=OFF) ;;
  fuzz)    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DALBUMORA_FUZZ=ON -DALBUMORA_TESTS=OFF
                  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  windows) flags=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
                  -DALBUMORA_WINDOWS_DEPS="$(bash scripts/windows-deps.sh)") ;;
  *) echo "build.sh: unknown build kind '$kind' (release, program, asan, tsan, fuzz, windows)" >&2; exit 2 ;;
esac
cmake -S . -B "build/$kind" -G Ninja "${flags[@]}" >/dev/null
cmake --build "build/$kind"
