#!/usr/bin/env bash
# package-windows.sh: makes the portable zip of the Windows build,
# build/albumora-VERSION-windows-x64.zip. It holds albumora.exe (the desktop program; given a
# command in a console it writes to that console), albumora-cli.exe (the same program for
# consoles and scripts), skintool.exe, the shipped skins, a short read-me, a shortcut that
# starts the desktop program on the demo service, and every DLL these need that Windows does
# not have. The Windows build (build/windows) is made first when it is not there yet, else
# only the programs it packs are brought up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/windows
if [ ! -f "$build/CMakeCache.txt" ]; then
  bash scripts/build.sh windows
fi
cmake --build "$build" --target albumora albumora-cli skintool albumora_demo albumora_default_skin albumora_dark_skin

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deps=$(sed -n 's/^ALBUMORA_WINDOWS_DEPS:PATH=//p' "$build/CMakeCache.txt")
name=albumora-$version-windows-x64
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
out=$stage/$name
mkdir -p "$out/skins"

# The programs, and the DLLs they load themselves when first needed (libcurl for https, proxies
# and parallel downloads; the demo service).
cp "$build/app/albumora.exe" "$build/app/albumora-cli.exe" "$build/tools/skintool/skintool.exe" \
   "$build/app/libalbumora_demo.dll" "$build/app/libcurl.dll" "$out/"
cp "$build/skins/default.skn" "$build/skins/dark.skn" "$out/skins/"

# Every DLL a packed program or DLL imports is packed too, unless Windows has it: the DLLs the
# build made, those of the library prefix (scripts/windows-deps.sh) and Debian's mingw-w64
# ones (zlib1.dll), found by walking the import tables.
system_dlls=(kernel32.dll user32.dll gdi32.dll shell32.dll ole32.dll oleaut32.dll advapi32.dll ws2_32.dll
  msvcrt.dll bcrypt.dll crypt32.dll secur32.dll wldap32.dll iphlpapi.dll normaliz.dll comctl32.dll
  comdlg32.dll imm32.dll winmm.dll shlwapi.dll userenv.dll ntdll.dll dbghelp.dll version.dll)
is_system_dll() {
  local name
  for name in "${system_dlls[@]}"; do [ "$name" = "$1" ] && return 0; done
  case "$1" in api-ms-win-*) return 0 ;; esac
  return 1
}
search=("$build/app" "$deps/bin" /usr/x86_64-w64-mingw32/lib)
pending=("$out"/*.exe "$out"/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
    lower=$(echo "$dll" | tr '[:upper:]' '[:lower:]')
    is_system_dll "$lower" && continue
    [ -e "$out/$dll" ] && continue
    found=
    for dir in "${search[@]}"; do
      if [ -f "$dir/$dll" ]; then found=$dir/$dll; break; fi
    done
    if [ -z "$found" ]; then
      echo "package-windows.sh: $(basename "$file") needs $dll, which is neither built nor a part of Windows" >&2
      exit 1
    fi
    cp "$found" "$out/$dll"
    pending+=("$out/$dll")
  done
done

# The libraries of the prefix come with their debugging information, which a user's copy does
# without (it would double the programs' size).
for file in "$out"/*.exe; do x86_64-w64-mingw32-strip --strip-all "$file"; done
for file in "$out"/*.dll; do x86_64-w64-mingw32-strip --strip-unneeded "$file"; done

# Windows' own line ends, for Notepad.
crlf() { sed -e 's/$/\r/'; }
crlf > "$out/albumora-demo.cmd" <<'EOF'
@rem Starts the desktop program on the built-in demo photo service (accounts 10001, 10002, 10003).
@start "" "%~dp0albumora.exe" --demo
EOF
crlf > "$out/README.txt" <<EOF
albumora $version for Windows (64-bit)
======================================

A desktop tool that lists the photo albums of a QQ account and downloads whole albums into
folders, one photo after the other, with progress. Nothing is installed: the folder is the
whole program, and it can live anywhere (a USB stick too).

Starting it
-----------
albumora.exe          Double-click: the desktop program, on the real photo service. Type
                      an account number, press OK, double-click an album to download it.
albumora-demo.cmd     Double-click: the same program on the built-in demo service, offline
                      (accounts 10001, 10002 and 10003).

Albums are downloaded into a folder per account beside albumora.exe, unless --out names
another folder.

From a console (cmd or PowerShell)
----------------------------------
Use albumora-cli.exe: the console waits for it and sees its exit code.

  albumora-cli.exe list 10001 --demo
  albumora-cli.exe download 10001 V10001A1 --demo --out C:\\Albums
  albumora-cli.exe --help

albumora.exe takes the same commands; it is a windowed program, so a console does not wait
for it (its output still appears there).

Skins
-----
skins\\default.skn is the look stored in the program, skins\\dark.skn another one:

  albumora.exe --demo --skin skins\\dark.skn

skintool.exe packs, inspects, checks and renders skins (skintool.exe --help).
EOF

mkdir -p "$root/build"
zip=$root/build/$name.zip
rm -f "$zip"
(cd "$stage" && cmake -E tar cf "$zip" --format=zip "$name")
echo "$zip ($(du -k "$zip" | cut -f1) KB):"
(cd "$stage" && find "$name" -type f | sort | while read -r f; do printf '  %8d  %s\n' "$(stat -c %s "$f")" "$f"; done)
