#!/usr/bin/env bash
# ctest-rerun-unstarted.sh TEST-DIR ATTEMPTS [CTEST ARGUMENTS...]: runs the tests of the build
# tree TEST-DIR with ctest. A test that failed without a single byte of output (its process never
# started: wine now and then fails to start one) runs again, up to ATTEMPTS runs in all. A test
# that wrote anything and then failed or crashed ran: it is never run again, and fails the run,
# so that a fault a user would meet is not hidden by a lucky second run. Exits with 0 only when
# every test passed.
set -euo pipefail
dir=$1
attempts=$2
shift 2
mkdir -p "$dir/Testing"
# (ctest takes a relative report path from the build tree.)
report="$(cd "$dir" && pwd)/Testing/unstarted-rerun.xml"

# The failed tests of the JUnit report whose output is empty, one name a line.
unstarted() {
  awk '
    /<testcase / {
      name = $0; sub(/.*<testcase name="/, "", name); sub(/".*/, "", name)
      failed = ($0 ~ /status="fail"/)
    }
    /<system-out><\/system-out>/ && failed { print name }
    /<system-out>/ { failed = 0 }
  ' "$report" | sed -e 's/&quot;/"/g' -e "s/&apos;/'/g" -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g'
}

# A ctest regular expression that matches exactly the names on standard input.
exactly() {
  sed -e 's/[][\\.^$*+?(){}|]/\\&/g' | paste -sd '|' | sed -e 's/^/^(/' -e 's/$/)$/'
}

rm -f "$report"
if ctest --test-dir "$dir" --output-on-failure --output-junit "$report" "$@"; then exit 0; fi
for ((run = 2; run <= attempts; ++run)); do
  [ -f "$report" ] || exit 1
  again=$(unstarted)
  # Nothing to run again when every failed test ran: those failures stand.
  [ -n "$again" ] || exit 1
  failedBefore=$(grep -c 'status="fail"' "$report" || true)
  if [ "$failedBefore" -ne "$(printf '%s\n' "$again" | wc -l)" ]; then
    echo "ctest-rerun-unstarted: tests that ran and failed are not run again" >&2
    ranAndFailed=1
  fi
  echo "ctest-rerun-unstarted: run $run of tests that never started:" >&2
  printf '  %s\n' "$again" >&2
  rm -f "$report"
  if ctest --test-dir "$dir" --output-on-failure --output-junit "$report" "$@" -R "$(printf '%s\n' "$again" | exactly)"; then
    exit "${ranAndFailed:-0}"
  fi
done
exit 1
