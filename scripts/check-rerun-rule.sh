#!/usr/bin/env bash
# check-rerun-rule.sh: proves the rule of ctest-rerun-unstarted.sh on made-up tests: a test
# that never starts (fails without output) runs again until it starts; a test that crashes or
# fails after writing something runs once and fails the run. Exits 1 naming the broken case.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each made-up test counts its runs in a file of its own. "startsOnRun N": fails silently on
# its first N-1 runs, then passes.
fake_tree() {
  local tree=$1
  shift
  mkdir -p "$tree"
  : >"$tree/CTestTestfile.cmake"
  local test
  for test in "$@"; do
    local count="$tree/$test.runs"
    local body
    case "$test" in
      crashes) body="echo started; kill -SEGV \$\$" ;;
      fails) body="echo a check failed; exit 1" ;;
      passes) body="echo fine" ;;
      startsOnRun2) body="[ \$(wc -l <'$count') -ge 2 ] || exit 1; echo started" ;;
      neverStarts) body="exit 1" ;;
    esac
    echo "add_test($test sh -c \"echo run >>'$count'; $body\")" >>"$tree/CTestTestfile.cmake"
  done
}

runs() { wc -l <"$1/$2.runs" | tr -d ' '; }

failures=0
expect() {  # expect WHAT ACTUAL WANTED
  if [ "$2" != "$3" ]; then
    echo "check-rerun-rule: $1: $2, expected $3" >&2
    failures=$((failures + 1))
  fi
}

# A crash and a failure among tests of which one starts only on its second try.
fake_tree "$work/mixed" crashes fails passes startsOnRun2
status=0
bash ctest-rerun-unstarted.sh "$work/mixed" 3 >/dev/null 2>&1 || status=$?
expect "exit status with a crash and a failure" "$status" 1
expect "runs of the crashing test" "$(runs "$work/mixed" crashes)" 1
expect "runs of the failing test" "$(runs "$work/mixed" fails)" 1
expect "runs of the passing test" "$(runs "$work/mixed" passes)" 1
expect "runs of the test that started late" "$(runs "$work/mixed" startsOnRun2)" 2

# Only a test that starts late: the run passes.
fake_tree "$work/late" passes startsOnRun2
status=0
bash ctest-rerun-unstarted.sh "$work/late" 3 >/dev/null 2>&1 || status=$?
expect "exit status when the late test starts" "$status" 0
expect "runs of the late test" "$(runs "$work/late" startsOnRun2)" 2

# A test that never starts is given up after the attempts allowed.
fake_tree "$work/never" passes neverStarts
status=0
bash ctest-rerun-unstarted.sh "$work/never" 3 >/dev/null 2>&1 || status=$?
expect "exit status when a test never starts" "$status" 1
expect "runs of the test that never starts" "$(runs "$work/never" neverStarts)" 3

[ "$failures" -eq 0 ] && echo "check-rerun-rule: a test reruns only when it never started"
exit $((failures > 0))
