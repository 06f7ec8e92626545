#!/usr/bin/env bash
# Sets the machine up, builds, and runs every test: the release build, the address and
# undefined-behaviour sanitizer build, the thread sanitizer build, a short bounded run of
# every fuzz target, and the Windows build with its tests under wine and its portable zip.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
# A sanitizer tree is some gigabytes (every test links the instrumented libraries whole); once its
# tests have passed it is removed, so that the run's peak fits a modest disk. ALBUMORA_KEEP_BUILDS=1
# keeps them for rerunning single tests.
discard_tree() {
  if [[ "${ALBUMORA_KEEP_BUILDS:-0}" != 1 ]]; then rm -rf "build/$1"; fi
}
# The desktop display's smoke test needs an X server: the tests run under a virtual one.
# Every other test forces the headless display.
bash scripts/build.sh release
xvfb-run -a ctest --test-dir build/release --output-on-failure -j "$jobs"

bash scripts/build.sh asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  xvfb-run -a ctest --test-dir build/asan --output-on-failure -j "$jobs"
discard_tree asan

bash scripts/build.sh tsan
TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp second_deadlock_stack=1" \
  xvfb-run -a ctest --test-dir build/tsan --output-on-failure -j "$jobs"
discard_tree tsan

bash scripts/build.sh fuzz
bash scripts/fuzz.sh "${FUZZ_SECONDS:-20}"

# The same source cross-built for 64-bit Windows (its libraries are built from Debian's source
# packages once per machine), every test run under wine (on a virtual X server of its own: the
# Win32 display's tests show real windows), the portable zip and the installer made from what
# was tested, and the installer tried under wine in a fresh prefix (about 35 s).
bash scripts/build.sh windows
bash scripts/wine-tests.sh
bash scripts/package-windows.sh
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
bash scripts/windows/installer-check.sh "build/albumora-$version-windows-x64-setup.exe"
echo "all tests passed"
