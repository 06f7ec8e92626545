#!/usr/bin/env bash
# start_scale.sh [ROUNDS]: the desktop program's start to its first painted main window, the
# splash's two-second pause left out (ALBUMORA_EXIT_AFTER_FIRST_PAINT=1 ends the program once
# the main window has been painted), on the headless display and on the SDL2 display of an X
# server (xvfb-run, when there is one): the wall time of the whole process and its peak memory
# (maximum resident set size), medians over the rounds. Each round runs every command once, in
# turn, each round starting with the next one. BASELINE=PATH measures another albumora (one
# that knows ALBUMORA_EXIT_AFTER_FIRST_PAINT) in the same rounds.
# Needs GNU time and a release build (bash scripts/build.sh release); xvfb-run for the SDL2 rows.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/nginx_service.sh  # median, ratio
rounds=${1:-11}
albumora=$(realpath "${ALBUMORA:-build/release/app/albumora}")
baseline=${BASELINE:+$(realpath "$BASELINE")}
command -v /usr/bin/time >/dev/null || { echo "start_scale: GNU time is missing (scripts/setup.sh)" >&2; exit 2; }
[ -x "$albumora" ] || { echo "start_scale: no $albumora (bash scripts/build.sh release)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The rounds, run on one display: $1 is headless or sdl.
cat > "$work/rounds.sh" <<'ROUNDS'
set -euo pipefail
work=$1 display=$2 rounds=$3; shift 3
programs=("$@")
for round in $(seq "$rounds"); do
  for i in "${!programs[@]}"; do
    index=$(((i + round) % ${#programs[@]}))
    start=$EPOCHREALTIME
    ALBUMORA_EXIT_AFTER_FIRST_PAINT=1 ALBUMORA_DISPLAY=$display \
      /usr/bin/time -f "%M" -o "$work/one" "${programs[$index]}" > /dev/null 2> "$work/stderr" ||
      { echo "start_scale: ${programs[$index]} on $display failed:" >&2; cat "$work/stderr" >&2; exit 1; }
    end=$EPOCHREALTIME
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(cat "$work/one")" >> "$work/$display.$index"
  done
done
ROUNDS

programs=("$albumora")
[ -n "$baseline" ] && programs+=("$baseline")
displays=(headless)
bash "$work/rounds.sh" "$work" headless "$rounds" "${programs[@]}"
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/rounds.sh" "$work" sdl "$rounds" "${programs[@]}"
  displays+=(sdl)
else
  echo "start_scale: no xvfb-run: the SDL2 display is left out" >&2
fi

echo "start_scale: $rounds rounds, medians; start to the first painted main window, the splash's pause left out"
printf '%-44s %10s %12s\n' "program, display" "seconds" "peak KB"
for display in "${displays[@]}"; do
  for index in "${!programs[@]}"; do
    name=albumora; [ "$index" -eq 1 ] && name="baseline ($baseline)"
    printf '%-44s %10s %12s\n' "$name, $display" "$(median "$work/$display.$index" 1)" "$(median "$work/$display.$index" 2)"
  done
  if [ -n "$baseline" ]; then
    echo "baseline / albumora, $display: $(ratio "$(median "$work/$display.1" 1)" "$(median "$work/$display.0" 1)")x time," \
      "$(ratio "$(median "$work/$display.1" 2)" "$(median "$work/$display.0" 2)")x peak"
  fi
done
last=${displays[-1]}
echo "albumora start on $last: $(median "$work/$last.0" 1) s (goal: under 0.15 s)," \
  "$(awk -v k="$(median "$work/$last.0" 2)" 'BEGIN { printf "%.1f", k / 1024 }') MB (goal: under 25 MB)"
