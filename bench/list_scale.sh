#!/usr/bin/env bash
# list_scale.sh [ROUNDS]: the album list at scale and at start-up, side by side in one run,
# against standard tools, with the documents served by nginx on 127.0.0.1:
#   - `albumora list ACCOUNT --json` of an account of 100,000 albums, end to end, against
#     `xmllint --noout` of the same document (read from a file) and `curl` fetching it;
#   - `albumora list ACCOUNT` of an account of 3 albums against `curl` fetching that list;
#   - the peak memory of each (maximum resident set size), and that of the 100,000-album run
#     above the 3-album run (the program's idle footprint) against the document's size.
# Each round runs every command once, in turn (each round starting with the next one); the
# medians over the rounds are printed, and the ratios between them. BASELINE=PATH measures another albumora (an older build, or the
# Windows build under wine: bench/albumora_wine.sh) on both lists in each round as well.
# Needs nginx (nginx-light), xmllint, curl and GNU time (scripts/setup.sh installs them) and a
# release build (bash scripts/build.sh release).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/nginx_service.sh
rounds=${1:-7}
albumora=${ALBUMORA:-build/release/app/albumora}
for tool in nginx xmllint curl /usr/bin/time "$albumora"; do
  command -v "$tool" >/dev/null || { echo "list_scale: $tool is missing (scripts/setup.sh, scripts/build.sh release)" >&2; exit 2; }
done

work=$(mktemp -d)
nginx_pid=
cleanup() {
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The documents: the album list formats of the photo service.
album_list() {  # album_list COUNT > file
  awk -v n="$1" 'BEGIN {
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"; print "<albumlist>"
    for (i = 0; i < n; i++)
      printf "<album><id>%d</id><name>相册 %d</name><desc>Photos of the summer holiday, part %d</desc><total>%d</total></album>\n", 1000000000 + i, i, i, i % 97
    print "</albumlist>" }'
}
mkdir -p "$work/www/big" "$work/www/three" "$work/logs"
album_list 100000 > "$work/www/big/16"
album_list 3 > "$work/www/three/16"
doc_bytes=$(stat -c %s "$work/www/big/16")

start_nginx list_scale three/16

# measure NAME COMMAND...: appends "seconds kilobytes" of one run to $work/NAME. The time is
# taken to the microsecond around GNU time (which reports hundredths only), the same way for
# every command.
measure() {
  local name=$1 start end; shift
  start=$EPOCHREALTIME
  /usr/bin/time -f "%M" -o "$work/one" "$@" > /dev/null 2> "$work/stderr" ||
    { echo "list_scale: $name failed:" >&2; cat "$work/stderr" >&2; exit 1; }
  end=$EPOCHREALTIME
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(cat "$work/one")" >> "$work/$name"
}

# Checks once that the program lists every album.
"$albumora" list big --json --album-list-url "$base" > "$work/albums.json"
listed=$(grep -c '"id":' "$work/albums.json")
[ "$listed" -eq 100000 ] || { echo "list_scale: albumora listed $listed albums of 100000" >&2; exit 1; }

baseline=${BASELINE:-}
if [ -n "$baseline" ]; then
  "$baseline" list big --json --album-list-url "$base" > "$work/baseline.json"
  cmp -s "$work/albums.json" "$work/baseline.json" || { echo "list_scale: $baseline lists otherwise" >&2; exit 1; }
fi
# run_command NAME: one timed run of the command NAME stands for.
run_command() {
  case "$1" in
    albumora_100k) measure albumora_100k "$albumora" list big --json --album-list-url "$base" ;;
    baseline_100k) measure baseline_100k "$baseline" list big --json --album-list-url "$base" ;;
    baseline_3) measure baseline_3 "$baseline" list three --album-list-url "$base" ;;
    xmllint_100k) measure xmllint_100k xmllint --noout "$work/www/big/16" ;;
    curl_100k) measure curl_100k curl -s "${base}big/16" ;;
    albumora_3) measure albumora_3 "$albumora" list three --album-list-url "$base" ;;
    curl_3) measure curl_3 curl -s "${base}three/16" ;;
  esac
}
# Each round starts with the next command in turn, so that no command always runs in the same
# place after the same one.
commands=(albumora_100k xmllint_100k curl_100k albumora_3 curl_3)
[ -n "$baseline" ] && commands+=(baseline_100k baseline_3)
for round in $(seq "$rounds"); do
  for i in "${!commands[@]}"; do
    run_command "${commands[$(((i + round) % ${#commands[@]}))]}"
  done
done

echo "list_scale: $rounds rounds, medians; document of 100,000 albums: $((doc_bytes / 1024)) KB"
printf '%-36s %10s %12s\n' "command" "seconds" "peak KB"
for name in albumora_100k xmllint_100k curl_100k albumora_3 curl_3 ${baseline:+baseline_100k baseline_3}; do
  printf '%-36s %10s %12s\n' "$name" "$(median "$work/$name" 1)" "$(median "$work/$name" 2)"
done
if [ -n "$baseline" ]; then
  echo "baseline ($baseline) / albumora, 100k:   $(ratio "$(median "$work/baseline_100k" 1)" "$(median "$work/albumora_100k" 1)")x"
  echo "baseline ($baseline) / albumora, 3:      $(ratio "$(median "$work/baseline_3" 1)" "$(median "$work/albumora_3" 1)")x"
fi
a100=$(median "$work/albumora_100k" 1); x100=$(median "$work/xmllint_100k" 1)
a3=$(median "$work/albumora_3" 1); c3=$(median "$work/curl_3" 1)
m100=$(median "$work/albumora_100k" 2); m3=$(median "$work/albumora_3" 2)
echo "albumora list --json 100k / xmllint --noout:    $(ratio "$a100" "$x100")x  (goal: at most 1.0x)"
echo "albumora list 3 albums / curl:                  $(ratio "$a3" "$c3")x  (goal: at most 1.5x)"
echo "albumora list 3 albums peak:                    $(awk -v k="$m3" 'BEGIN { printf "%.1f", k / 1024 }') MB  (goal: under 12 MB)"
echo "100k peak above the 3-album run / document:     $(ratio "$(( (m100 - m3) * 1024 ))" "$doc_bytes")x  (goal: at most 2x)"
