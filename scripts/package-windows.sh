#!/usr/bin/env bash
# package-windows.sh: makes the portable zip of the Windows build,
# build/albumora-VERSION-windows-x64.zip, and its installer beside it,
# build/albumora-VERSION-windows-x64-setup.exe (scripts/windows/installer.nsi). The zip holds albumora.exe (the desktop program; given a
# command in a console it writes to that console), albumora-cli.exe (the same program for
# consoles and scripts), skintool.exe, the shipped skins, a short read-me, a shortcut that
# starts the desktop program on the demo service, every DLL these need that Windows does
# not have, and in licenses\ the licence notice of every library they carry. The Windows build (build/windows) is made first when it is not there yet, else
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
  comdlg32.dll imm32.dll winmm.dll shlwapi.dll userenv.dll ntdll.dll dbghelp.dll version.dll oleacc.dll)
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

# Each program carries the icon, the manifest and a version naming the product and its makers
# (app/entry/albumora.rc.in), as Explorer's properties show them.
for program in albumora albumora-cli skintool; do
  words=$(strings -el -n 3 "$out/$program.exe")
  for value in "OriginalFilename" "$program.exe" "ProductName" "CompanyName" "The albumora developers" \
               "LegalCopyright" "ProductVersion" "$version"; do
    if ! grep -qxF -- "$value" <<< "$words"; then
      echo "package-windows.sh: $program.exe has no '$value' in its version resource" >&2
      exit 1
    fi
  done
  if ! grep -qa '<assembly' "$out/$program.exe"; then
    echo "package-windows.sh: $program.exe carries no manifest" >&2
    exit 1
  fi
done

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

Licences
--------
licenses\\ holds the licence notices of the libraries the programs carry.
EOF

# The licence notices of the libraries the programs and DLLs carry, as those licences ask:
# taken from the source trees the libraries were built from (scripts/windows-deps.sh unpacks
# them beside its prefixes), from Debian's copyright file for zlib and for mingw-w64's runtime
# (winpthreads; GCC's own runtime asks for no notice), and from the headers-only libraries'
# trees. A notice that cannot be found stops the packaging: a zip without it may not ship.
sources=$(dirname "$deps")/src
# The newest unpacked tree of a source package (the one the prefix was built from).
source_tree() {
  local tree
  tree=$(find "$sources" -mindepth 2 -maxdepth 2 -type d -path "$sources/$1-*/$2-*" | sort -V | tail -n 1)
  if [ -z "$tree" ]; then
    echo "package-windows.sh: no source tree of $1 under $sources (run scripts/windows-deps.sh)" >&2
    exit 1
  fi
  echo "$tree"
}
# notice NAME FILE...: licenses\NAME.txt, the files one after the other.
notice() {
  local name=$1 file
  shift
  for file in "$@"; do
    if [ ! -s "$file" ]; then
      echo "package-windows.sh: the licence notice $file of $name is missing" >&2
      exit 1
    fi
  done
  cat "$@" | crlf > "$out/licenses/$name.txt"
}
mkdir -p "$out/licenses"
notice curl "$(source_tree curl curl)/COPYING"
notice freetype "$(source_tree freetype freetype)/LICENSE.TXT" "$(source_tree freetype freetype)/docs/FTL.TXT"
notice libjpeg-turbo "$(source_tree libjpeg-turbo libjpeg-turbo)/LICENSE.md" "$(source_tree libjpeg-turbo libjpeg-turbo)/README.ijg"
notice libpng "$(source_tree libpng1.6 libpng1.6)/LICENSE"
notice libxml2 "$(source_tree libxml2 libxml2)/Copyright"
notice libexif "$(source_tree libexif libexif)/COPYING"
notice cpp-httplib "$(source_tree cpp-httplib cpp-httplib)/LICENSE"
notice nlohmann-json "$(source_tree nlohmann-json3 nlohmann-json3)/LICENSE.MIT"
notice zlib /usr/share/doc/libz-mingw-w64/copyright
notice mingw-w64-runtime /usr/share/doc/mingw-w64-common/copyright

# Each library the zip carries has its notice, and each notice names its licence's terms:
# a library added to the build without its notice fails here.
check_notice() {
  local name=$1 words=$2
  if ! grep -qi -- "$words" "$out/licenses/$name.txt"; then
    echo "package-windows.sh: licenses\\$name.txt does not hold the licence ('$words')" >&2
    exit 1
  fi
}
check_notice curl "permission to use, copy, modify"
check_notice freetype "The FreeType Project LICENSE"
check_notice libjpeg-turbo "Independent JPEG Group"
check_notice libpng "PNG Reference Library License"
check_notice libxml2 "Permission is hereby granted"
check_notice libexif "GNU LESSER GENERAL PUBLIC LICENSE"
check_notice cpp-httplib "MIT License"
check_notice nlohmann-json "MIT License"
check_notice zlib "Jean-loup Gailly"
check_notice mingw-w64-runtime "winpthreads"
# The libraries linked into the packed programs: curl's DLL, and the static ones whose names
# the programs still carry (a library linked in without a notice above fails here).
for dll in "$out"/libcurl*.dll "$out"/zlib1.dll; do
  [ -e "$dll" ] || { echo "package-windows.sh: $(basename "$dll") is not packed" >&2; exit 1; }
done
for marker in "FreeType:freetype" "libpng:libpng" "libjpeg-turbo:libjpeg-turbo" "libxml2:libxml2"; do
  if ! grep -qa "${marker%%:*}" "$out/albumora.exe"; then
    echo "package-windows.sh: albumora.exe no longer carries ${marker%%:*}; is its notice still needed?" >&2
    exit 1
  fi
done

mkdir -p "$root/build"
zip=$root/build/$name.zip
rm -f "$zip"
(cd "$stage" && cmake -E tar cf "$zip" --format=zip "$name")
echo "$zip ($(du -k "$zip" | cut -f1) KB):"
(cd "$stage" && find "$name" -type f | sort | while read -r f; do printf '  %8d  %s\n' "$(stat -c %s "$f")" "$f"; done)

# The installer, beside the zip: the same folder, installed for the current user by NSIS
# (scripts/windows/installer.nsi), with the files it installs and removes listed one by one.
installer=$root/build/$name-setup.exe
nsis=$stage/nsis
mkdir -p "$nsis"
windows_path() { printf '%s' "$1" | tr / '\\'; }
(cd "$out" && find . -mindepth 1 -type d | sort) | while read -r dir; do
  printf 'CreateDirectory "$INSTDIR\\%s"\n' "$(windows_path "${dir#./}")"
done > "$nsis/files.nsh"
(cd "$out" && find . -type f | sort) | while read -r file; do
  printf 'File "/oname=%s" "%s"\n' "$(windows_path "${file#./}")" "$out/${file#./}" >> "$nsis/files.nsh"
  printf 'Delete "$INSTDIR\\%s"\n' "$(windows_path "${file#./}")" >> "$nsis/unfiles.nsh"
done
IFS=. read -r major minor _ <<< "$version"
rm -f "$installer"
makensis -V2 -DVERSION="$version" -DVERSION_QUAD="$major.$minor.0.0" -DYEAR="$(date -u +%Y)" \
  -DSTAGE="$out" -DFILES="$nsis/files.nsh" -DUNFILES="$nsis/unfiles.nsh" \
  -DICON="$build/app/windows/icon.ico" -DOUTFILE="$installer" scripts/windows/installer.nsi >/dev/null
echo "$installer ($(du -k "$installer" | cut -f1) KB)"
