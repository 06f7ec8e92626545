#!/usr/bin/env bash
# Installs what the program needs, builds it, and runs it on the bundled demo photo service:
#   - with arguments: runs `albumora ARGS...` as given;
#   - on a desktop (DISPLAY or WAYLAND_DISPLAY set): the desktop program with the demo service
#     (type 10001, 10002 or 10003 and press the OK button, then double-click an album);
#   - otherwise: lists the demo account 10001 and downloads two of its albums into
#     build/demo-albums, with the progress on the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what running needs: the compilers and libraries of the program, and the program itself
# (the test command installs and builds everything else). The build shows its progress.
bash scripts/setup.sh run
bash scripts/build.sh program
albumora=build/release/app/albumora
if [ "$#" -gt 0 ]; then
  exec "$albumora" "$@"
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$albumora" --demo
fi
out=build/demo-albums
echo "== albums of the demo account 10001"
"$albumora" list 10001 --demo
echo "== downloading albums V10001A1 and V10001A2 into $out/10001"
"$albumora" download 10001 V10001A1 V10001A2 --demo --out "$out"
echo "== files"
find "$out/10001" -type f | sort
