#!/usr/bin/env bash
# installer-check.sh SETUP.exe: the installer as a user meets it, under wine in a fresh prefix
# of its own (a temporary folder): a silent install puts the program in
# %LOCALAPPDATA%\Programs\albumora with its Start-menu shortcut (--out under Pictures), the
# .skn file type and the entry in the list of installed programs; the installed console
# program lists the demo account; a second install replaces the first; a silent uninstall
# removes the program, shortcut and registry entries and leaves the photos downloaded into
# the program's folder and a skin a user put there; opening a .skn file starts the program
# wearing that skin. Prints how long it took.
set -euo pipefail
# On an X server of its own (the program's window is looked at on it).
if [ -z "${ALBUMORA_INSTALLER_CHECK_X:-}" ]; then
  exec env ALBUMORA_INSTALLER_CHECK_X=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
started=$(date +%s)
setup=$(realpath "$1")
export WINEDEBUG=-all
WINEPREFIX=$(mktemp -d)
export WINEPREFIX
trap 'wineserver --kill >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
fail() { echo "installer-check.sh: $*" >&2; exit 1; }
wineboot --init >/dev/null 2>&1 </dev/null
wineserver --wait

# Where the prefix keeps the user's folders (its user is named after the one running wine).
profile=$WINEPREFIX/drive_c/users/$(id -un)
program=$profile/AppData/Local/Programs/albumora
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/albumora.lnk"
reg_value() { wine reg query "$1" /v "$2" 2>/dev/null </dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
reg_default() { wine reg query "$1" /ve 2>/dev/null </dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_[A-Z_]* *//p'; }
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\albumora'

# The installer names the product, its version and makers, as Explorer's properties show it.
version=$(basename "$setup" | sed -n 's/^albumora-\(.*\)-windows-x64-setup\.exe$/\1/p')
[ -n "$version" ] || fail "$setup is not named albumora-VERSION-windows-x64-setup.exe"
for value in albumora "The albumora developers" "$version"; do
  strings -el -n 3 "$setup" | grep -qxF -- "$value" || fail "the installer's version resource lacks '$value'"
done

install() {
  wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the silent install failed"
  wineserver --wait
  for file in albumora.exe albumora-cli.exe skintool.exe uninstall.exe libcurl.dll skins/dark.skn \
              licenses/curl.txt README.txt; do
    [ -f "$program/$file" ] || fail "$file was not installed into $program"
  done
  [ -f "$shortcut" ] || fail "no Start-menu shortcut"
  # The shortcut's text is UTF-16: its target and arguments.
  local words
  words=$(strings -el "$shortcut")
  grep -q 'albumora\.exe' <<< "$words" || fail "the shortcut does not start albumora.exe: $words"
  grep -q -- '--out ".*Pictures\\albumora"' <<< "$words" || fail "the shortcut's --out is not Pictures\\albumora: $words"
  [ "$(reg_default 'HKCU\Software\Classes\.skn')" = albumora.skin ] || fail ".skn is not albumora's file type"
  local open
  open=$(reg_default 'HKCU\Software\Classes\albumora.skin\shell\open\command')
  grep -q -- 'albumora\.exe" --out ".*" --skin "%1"' <<< "$open" || fail "opening a .skn runs: $open"
  [ -n "$(reg_default 'HKCU\Software\Classes\albumora.skin\DefaultIcon')" ] || fail "the file type has no icon"
  [ "$(reg_value "$uninstall_key" DisplayName)" = albumora ] || fail "no entry in the list of installed programs"
  [ "$(reg_value "$uninstall_key" DisplayVersion)" = "$version" ] || fail "the uninstall entry names another version"
  for value in DisplayVersion Publisher DisplayIcon UninstallString EstimatedSize; do
    [ -n "$(reg_value "$uninstall_key" "$value")" ] || fail "the uninstall entry has no $value"
  done
}

install
# The installed console program works on its own folder.
albums=$(wine "$program/albumora-cli.exe" list 10001 --demo 2>/dev/null </dev/null | tr -d '\r')
[ "$(grep -c . <<< "$albums")" = 3 ] || fail "albumora-cli.exe list 10001 --demo printed: $albums"
# Photos downloaded beside the program (the console program's default folder), and a skin a
# user put among the shipped ones.
album=$(head -n 1 <<< "$albums" | awk -F'\t' '{ print $NF }')
wine "$program/albumora-cli.exe" download 10001 "$album" --demo </dev/null >/dev/null 2>&1 || fail "the download failed"
photos=$(find "$program/10001" -type f | sort)
[ -n "$photos" ] || fail "the download wrote no photo into $program/10001"
sums=$(cd "$program" && find 10001 -type f -print0 | sort -z | xargs -0 sha256sum)
cp "$program/skins/dark.skn" "$program/skins/mine.skn"

# Installing again replaces the installed program and keeps what the user put there.
install
[ -f "$program/skins/mine.skn" ] || fail "installing again removed the user's skin"

# Opening a skin file through its file type (as a double-click in Explorer does) starts the
# program wearing it: the dark skin's album list is dark where the stored skin's is white.
# Wine's shell reads only the machine's file types, not the user's, so the check runs the
# registered "Open" command itself, as Windows' shell does, with the file's path for %1.
open=$(reg_default 'HKCU\Software\Classes\albumora.skin\shell\open\command')
dark='C:\users\'"$(id -un)"'\AppData\Local\Programs\albumora\skins\dark.skn'
eval "set -- ${open//%1/$dark}"
wine "$@" </dev/null >/dev/null 2>&1 &
window=
for _ in $(seq 1 600); do
  window=$(xdotool search --onlyvisible --name '^Albumora' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "opening dark.skn showed no main window"
sleep 2  # the first paint
eval "$(xdotool getwindowgeometry --shell "$window")"
shot=$WINEPREFIX/screen.png
import -window root "$shot"
# The middle of the album list: a third down the window, a quarter across.
level=$(convert "$shot" -format "%[fx:int(255*p{$((X + WIDTH / 4)),$((Y + HEIGHT / 3))}.intensity)]" info:)
[ "$level" -lt 100 ] || fail "opening dark.skn: the album list is not dark (intensity $level): the skin was not worn"
echo "installer-check.sh: opening dark.skn: the album list's intensity is $level (of 255)"
wine taskkill /f /im albumora.exe </dev/null >/dev/null 2>&1 || true

wine "$program/uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the silent uninstall failed"
# The uninstaller runs on from a copy of itself; the uninstall entry is the last thing it removes.
# (The wine server stays up now that a window was shown: it cannot be waited for.)
for _ in $(seq 1 120); do
  [ -z "$(reg_value "$uninstall_key" DisplayName)" ] && break
  sleep 0.5
done
for file in albumora.exe albumora-cli.exe skintool.exe uninstall.exe libcurl.dll skins/dark.skn licenses README.txt; do
  [ ! -e "$program/$file" ] || fail "the uninstaller left $file"
done
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu shortcut"
[ -z "$(reg_default 'HKCU\Software\Classes\.skn')" ] || fail "the uninstaller left the .skn file type"
[ -z "$(reg_value "$uninstall_key" DisplayName)" ] || fail "the uninstaller left the uninstall entry"
[ -f "$program/skins/mine.skn" ] || fail "the uninstaller removed the user's skin"
[ "$(cd "$program" && find 10001 -type f -print0 | sort -z | xargs -0 sha256sum)" = "$sums" ] ||
  fail "the uninstaller touched the downloaded photos"
echo "installer-check.sh: install, reinstall, run and uninstall under wine passed in $(( $(date +%s) - started )) s"
