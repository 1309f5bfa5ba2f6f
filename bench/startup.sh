#!/usr/bin/env bash
# Time from process start to the first shown main window, splash and tips off,
# for this program and for peer editors installed here (geany, mousepad).
# Runs under its own Xvfb. Usage: bench/startup.sh <tarnwick binary> [runs]
set -euo pipefail
program="$(readlink -f "$1")"
runs="${2:-10}"
if [ -z "${TARNWICK_BENCH_INNER:-}" ]; then
  export TARNWICK_BENCH_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$program" "$runs"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Milliseconds from launching `cmd` until a visible window whose name matches `title`.
time_to_window() {
  local title="$1"; shift
  local start end pid
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "nan"; return; }
  done
  end=$(date +%s%N)
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  echo $(( (end - start) / 1000000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : int((a[NR/2]+a[NR/2+1])/2)}'; }

report() {
  local name="$1" title="$2"; shift 2
  local samples=()
  time_to_window "$title" "$@" >/dev/null # warm the caches once
  local tries=0 t
  while [ "${#samples[@]}" -lt "$runs" ] && [ "$tries" -lt $((runs * 2)) ]; do
    tries=$((tries + 1))
    t="$(time_to_window "$title" "$@")"
    [ "$t" != nan ] && samples+=("$t")
    sleep 0.2
  done
  printf '%-10s median %5s ms   (runs: %s)\n' "$name" "$(printf '%s\n' "${samples[@]}" | median)" "${samples[*]}"
}

export TARNWICK_CONFIG_HOME="$work/config" TARNWICK_PROGRAM_FOLDER="$work/program"
mkdir -p "$TARNWICK_CONFIG_HOME" "$TARNWICK_PROGRAM_FOLDER"
cat > "$TARNWICK_CONFIG_HOME/registry.reg" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Kestrova\Tarnwick 3.0\Options\General]
"ShowSplash"=dword:00000000
"ShowTips"=dword:00000000
REG

echo "start to first shown main window ($runs runs each, median)"
report tarnwick '^Tarnwick 3.0$' "$program"
if command -v geany >/dev/null; then
  report geany 'Geany$' geany --no-session --no-plugins -c "$work/geany"
fi
if command -v mousepad >/dev/null; then
  report mousepad 'Mousepad$' mousepad --disable-server
fi
