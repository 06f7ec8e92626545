#!/usr/bin/env bash
# wine-tests.sh [CTEST ARGUMENTS...]: runs the Windows build's tests (build/windows, made by
# `build.sh windows`) under wine, every test in its own process as on Linux, on the headless
# display. Debian's fonts are the tests' font folder (the Windows font folder of a fresh wine
# prefix holds no faces the tests use).
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-$HOME/.wine-albumora}
export ALBUMORA_FONT_DIRS=/usr/share/fonts
# The prefix is made once (later runs find it).
wineboot --init >/dev/null 2>&1 </dev/null
# The wine server stays up while the tests come and go, so that each test process starts in a
# tenth of a second instead of starting a server of its own. The server left from before is
# ended first (only a new server can be made persistent).
wineserver --kill >/dev/null 2>&1 || true
wineserver --wait >/dev/null 2>&1 || true
wineserver --persistent
trap 'wineserver --kill >/dev/null 2>&1 || true' EXIT
# The prefix's background services start here, outside the tests: started by a test, they
# would hold its output pipe open and the test would never end for CTest.
wineboot >/dev/null 2>&1 </dev/null
# Now and then wine fails to start a test's process at all (no output, a failing exit code;
# seen once in some thousand starts with both cores busy): a failed test runs again, up to
# three times in all. A test that fails in itself fails every time.
ctest --test-dir build/windows --output-on-failure -j "$(nproc)" --repeat until-pass:3 "$@"
