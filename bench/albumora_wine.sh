#!/usr/bin/env bash
# albumora_wine.sh ARGUMENTS...: the Windows build's albumora.exe (bash scripts/build.sh
# windows) under wine, as a stand-in for a Linux albumora in the comparison scripts:
#   BASELINE=bench/albumora_wine.sh bash bench/list_scale.sh
#   BASELINE=bench/albumora_wine.sh bash bench/download_scale.sh
# Start a persistent wine server first (WINEPREFIX=~/.wine-albumora wineserver -p; wineboot)
# so that each run pays for the program's start, not for the server's.
export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-$HOME/.wine-albumora}
export ALBUMORA_FONT_DIRS=${ALBUMORA_FONT_DIRS:-/usr/share/fonts}
exec wine "$(cd "$(dirname "$0")/.." && pwd)/build/windows/app/albumora.exe" "$@"
