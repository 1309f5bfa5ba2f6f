#!/usr/bin/env bash
# Builds the project and runs every benchmark, printing their figures.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARNWICK_BUILD:-$here/build}"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b"
done
echo "== startup"
QT_QPA_PLATFORM= bash "$here/bench/startup.sh" "$build/tarnwick" 10
