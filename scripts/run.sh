#!/usr/bin/env bash
# Sets the machine up, builds the program, and runs it on the bundled demo service.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release >/dev/null
exec build/release/app/albumora "$@"
