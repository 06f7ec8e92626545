#!/usr/bin/env bash
# fuzz.sh SECONDS: runs every fuzz target of build/fuzz for a bounded time, starting from
# its seed corpus in fuzz/corpus/<target>. A crash, leak or time-out fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shopt -s nullglob
for fuzzer in build/fuzz/fuzz/*_fuzz; do
  name=$(basename "$fuzzer")
  seeds="fuzz/corpus/$name"
  work=$(mktemp -d)
  [ -d "$seeds" ] && cp -r "$seeds/." "$work/"
  echo "fuzz: $name for ${seconds}s"
  # Pictures and skins are held to a memory budget (a skin to 32 Mi pixels, 128 MiB, whatever
  # its few bytes claim): their fuzzers run with bounds that a decoded claim passes at once.
  limits="-rss_limit_mb=2048"
  case "$name" in
    bmp_fuzz|skin_package_fuzz) limits="-rss_limit_mb=768 -malloc_limit_mb=256" ;;
  esac
  "$fuzzer" -max_total_time="$seconds" -timeout=10 $limits -print_final_stats=0 \
    "$work" 2>"$work.log" || { tail -50 "$work.log"; exit 1; }
  rm -rf "$work" "$work.log"
done
