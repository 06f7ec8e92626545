#!/usr/bin/env bash
# wine-tests.sh [CTEST ARGUMENTS...]: runs the Windows build's tests (build/windows, made by
# `build.sh windows`) under wine, every test in its own process as on Linux. Every test but
# the Win32 display's runs on the headless display; those show the system's windows, which
# wine puts on an X server: the whole run happens on a virtual X server of its own (no window
# manager), started here. The tests draw with the system's fonts as a Windows user's program
# does: a fresh prefix's font folder holds no faces, and wine serves Debian's fonts through
# GDI. (The font tests that name the files drawing each text read Debian's font folder itself,
# through ALBUMORA_FONT_DIRS: tests/platform/gdi.)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${ALBUMORA_WINE_TESTS_X:-}" ]; then
  exec env ALBUMORA_WINE_TESTS_X=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-$HOME/.wine-albumora}
unset ALBUMORA_FONT_DIRS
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
# A test that crashes ends with wine's backtrace on its output: wine's crash dialog, which would
# wait on the X server for a person to close it, is turned off.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null
# Now and then wine fails to start a test's process at all (no output, a failing exit code;
# seen once in some thousand starts with both cores busy): such a test runs again, up to three
# runs in all. A test that ran and then failed or crashed is never run again (a rerun would
# hide a fault a Windows user meets); the rule's own check runs first.
bash scripts/check-rerun-rule.sh
bash scripts/ctest-rerun-unstarted.sh build/windows 3 -j "$(nproc)" "$@"
