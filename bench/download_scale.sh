#!/usr/bin/env bash
# download_scale.sh [ROUNDS]: a whole album of 1,000 photos of 20 KB downloaded by
# `albumora download` (start-up, album list, photo list, the worker and its table updates), side
# by side in one run with one `wget -q -i` and one `curl -K` (one process, one connection) over
# the same photo URLs, everything served by nginx on 127.0.0.1. Each round runs the three in
# turn (each round starting with the next one) into fresh folders and checks that every photo
# arrived whole; the medians over the rounds are printed with the ratios. BUSY=1 keeps both
# cores busy with two spinning processes meanwhile. BASELINE=PATH measures another albumora
# build (an older one, say) in each round as well. RERUN=1 measures running again over a
# complete copy instead: albumora brings its folder up to date against its album record
# (conditional requests, which nginx answers with 304), beside `wget -N -i` over the same URLs
# in a folder it filled itself (curl -K has no such mode); every folder is filled once before
# the rounds, and the photo bodies nginx sent during albumora's runs are counted. Needs nginx (nginx-light), wget and curl
# (scripts/setup.sh installs them) and a release build (bash scripts/build.sh release).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/nginx_service.sh
rounds=${1:-7}
albumora=${ALBUMORA:-build/release/app/albumora}
# The floor: the same files stored by a bare loop (bench/store_floor.cpp), and by the loop
# that also does what the album record asks (each body's SHA-256, one flush at the end).
store_floor=${STORE_FLOOR:-build/release/bench/store_floor}
photos=1000
photo_bytes=20480
for tool in nginx wget curl "$albumora" "$store_floor"; do
  command -v "$tool" >/dev/null || { echo "download_scale: $tool is missing (scripts/setup.sh, scripts/build.sh release)" >&2; exit 2; }
done

work=$(mktemp -d)
nginx_pid=
spinners=()
cleanup() {
  for pid in "${spinners[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/www/photos" "$work/www/bench" "$work/logs"
head -c $((photo_bytes * photos)) /dev/urandom |
  split -b "$photo_bytes" -d -a 4 --additional-suffix=.jpg - "$work/www/photos/p"

rerun=${RERUN:-0}
[ "$rerun" = 1 ] && export NGINX_STATUS_LOG=$work/logs/status.log
start_nginx download_scale photos/p0000.jpg

# The album list of account "bench" (one album, BULK) and its photo list (nginx answers the
# photo-list query, http_staload.cgi?bench/BULK, with the file http_staload.cgi); the URL list
# for wget and the configuration for curl, over the same photos.
cat > "$work/www/bench/16" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<albumlist><album><id>BULK</id><name>bulk</name><desc>many photos</desc><total>$photos</total></album></albumlist>
EOF
{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<photolist>'
  for file in "$work"/www/photos/*.jpg; do
    name=$(basename "$file" .jpg)
    echo "<pic><name>$name</name><desc></desc><url>${base}photos/$name.jpg</url></pic>"
  done
  echo '</photolist>'
} > "$work/www/http_staload.cgi"
: > "$work/urls.txt"
: > "$work/curl.conf"
for file in "$work"/www/photos/*.jpg; do
  name=$(basename "$file")
  echo "${base}photos/$name" >> "$work/urls.txt"
  printf 'url = "%sphotos/%s"\noutput = "%s"\n' "$base" "$name" "$name" >> "$work/curl.conf"
done
chmod -R a+rX "$work/www"

fresh() { rm -rf "$work/out/$1"; mkdir -p "$work/out/$1"; echo "$work/out/$1"; }
# check NAME FOLDER: every photo is there, with its size.
check() {
  local count
  count=$(find "$2" -type f -name '*.jpg' -size "${photo_bytes}c" | wc -l)
  [ "$count" -eq "$photos" ] || { echo "download_scale: $1 left $count of $photos photos" >&2; exit 1; }
}
# measure NAME FOLDER COMMAND...: runs COMMAND in FOLDER and appends its wall-clock seconds (to
# the millisecond) to $work/NAME.
measure() {
  local name=$1 folder=$2 start end; shift 2
  cd "$folder"
  start=$(date +%s%N)
  "$@" > /dev/null 2> "$work/stderr" || { echo "download_scale: $name failed:" >&2; cat "$work/stderr" >&2; exit 1; }
  end=$(date +%s%N)
  cd - > /dev/null
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f\n", ns / 1e9 }' >> "$work/$name"
  check "$name" "$folder"
}

if [ "${BUSY:-0}" = 1 ]; then
  for _ in 1 2; do (while :; do :; done) & spinners+=($!); done
fi
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
absolute_albumora=$(absolute "$albumora")
absolute_store_floor=$(absolute "$store_floor")
baseline=${BASELINE:+$(absolute "$BASELINE")}
# run_tool NAME: one download by NAME into a fresh folder, timed and checked.
# With RERUN=1 the folder is the one the tool filled before the rounds.
run_tool() {
  local out logged
  if [ "$rerun" = 1 ]; then out=$work/out/$1; mkdir -p "$out"; else out=$(fresh "$1"); fi
  [ "$rerun" = 1 ] && logged=$(wc -l < "$NGINX_STATUS_LOG")
  case "$1" in
    albumora) measure albumora "$out" "$absolute_albumora" download bench BULK --album-list-url "$base" --photo-list-url "$base" --out "$out" ;;
    baseline) measure baseline "$out" "$baseline" download bench BULK --album-list-url "$base" --photo-list-url "$base" --out "$out" ;;
    wget) measure wget "$out" wget -q $([ "$rerun" = 1 ] && echo -N) -i "$work/urls.txt" ;;
    curl) measure curl "$out" curl -s -K "$work/curl.conf" ;;
    floor) measure floor "$out" "$absolute_store_floor" "$work/www/photos" "$out" ;;
    record-floor) measure record-floor "$out" "$absolute_store_floor" "$work/www/photos" "$out" --digest --sync ;;
  esac
  # The photo bodies and the 304 answers nginx sent during the run.
  if [ "$rerun" = 1 ]; then
    tail -n +$((logged + 1)) "$NGINX_STATUS_LOG" |
      awk -v bytes="$photo_bytes" '$1 == 200 && $2 == bytes { b++ } $1 == 304 { n++ } END { print b + 0, n + 0 }' >> "$work/$1.answers"
  fi
}
# Each round starts with the next tool in turn: a run pays for what the one before it left
# (the last run's 20 MB still being written back, the folder just removed), so a fixed order
# would favour one slot (about 8 % on this machine).
tools=(albumora wget curl floor record-floor)
[ -n "$baseline" ] && tools=(albumora baseline wget curl floor record-floor)
if [ "$rerun" = 1 ]; then
  tools=("${tools[@]/curl}")
  tools=("${tools[@]/record-floor}")
  tools=("${tools[@]/floor}")
  read -r -a tools <<< "${tools[*]}"
  for tool in "${tools[@]}"; do run_tool "$tool"; done
  for tool in "${tools[@]}"; do : > "$work/$tool"; : > "$work/$tool.answers"; done
fi
for round in $(seq "$rounds"); do
  for i in "${!tools[@]}"; do
    run_tool "${tools[$(((i + round) % ${#tools[@]}))]}"
  done
done

if [ "$rerun" = 1 ]; then
  a=$(median "$work/albumora"); w=$(median "$work/wget")
  echo "download_scale: running again over $photos photos of $((photo_bytes / 1024)) KB, $rounds rounds, medians"
  printf '%-10s %8.3f s  (photo bodies sent per run: %s, 304 answers: %s)\n' albumora "$a" \
    "$(median "$work/albumora.answers" 1)" "$(median "$work/albumora.answers" 2)" \
    "wget -N" "$w" "$(median "$work/wget.answers" 1)" "$(median "$work/wget.answers" 2)"
  echo "wget -N / albumora: $(ratio "$w" "$a")x"
  exit 0
fi
a=$(median "$work/albumora"); w=$(median "$work/wget"); c=$(median "$work/curl")
f=$(median "$work/floor"); r=$(median "$work/record-floor")
echo "download_scale: $photos photos of $((photo_bytes / 1024)) KB, $rounds rounds, medians$([ "${BUSY:-0}" = 1 ] && echo ', both cores busy')"
printf '%-10s %8.3f s\n' albumora "$a" wget "$w" "curl -K" "$c"
printf '%-10s %8.3f s  (a bare create-write-rename loop of the same bytes)\n' floor "$f"
printf '%-10s %8.3f s  (the loop with each body'"'"'s SHA-256 and one flush, as the record asks)\n' "floor+rec" "$r"
[ -n "$baseline" ] && printf '%-10s %8.3f s  (%s)\n' baseline "$(median "$work/baseline")" "$BASELINE"
awk -v a="$a" -v w="$w" -v c="$c" 'BEGIN {
  printf "wget / albumora:    %.2fx  (goal: at least 2.5x)\n", w / a
  printf "curl -K / albumora: %.2fx  (goal: at least 2x)\n", c / a }'
awk -v a="$a" -v f="$f" -v r="$r" 'BEGIN {
  printf "albumora / floor:   %.2fx  (goal: at most 2x)\n", a / f
  printf "albumora / floor+rec: %.2fx\n", a / r }'
