#!/usr/bin/env bash
# Sets the machine up, builds, and runs every test: the release build, the address and
# undefined-behaviour sanitizer build, the thread sanitizer build, and a short bounded run of
# every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
# The desktop display's smoke test needs an X server: the tests run under a virtual one.
# Every other test forces the headless display.
bash scripts/build.sh release
xvfb-run -a ctest --test-dir build/release --output-on-failure -j "$jobs"

bash scripts/build.sh asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  xvfb-run -a ctest --test-dir build/asan --output-on-failure -j "$jobs"

bash scripts/build.sh tsan
TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp second_deadlock_stack=1" \
  xvfb-run -a ctest --test-dir build/tsan --output-on-failure -j "$jobs"

bash scripts/build.sh fuzz
bash scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
echo "all tests passed"
