#!/usr/bin/env bash
# Drives the built program as a user would, under Xvfb: a fresh start answers
# the tip and first-run windows, writes a document with menus and keys, saves
# it, exits, and the file and the stored settings are checked. A second start
# must not ask the first-run question again.
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export TARNWICK_CONFIG_HOME="$work/config"
export TARNWICK_PROGRAM_FOLDER="$work/program"
mkdir -p "$TARNWICK_PROGRAM_FOLDER"
doc="$work/page.html"

fail() { echo "e2e: $*" >&2; [ -n "${DISPLAY:-}" ] && import -window root "$work/fail.png" 2>/dev/null && cp "$work/fail.png" /tmp/tarnwick-e2e-fail.png; exit 1; }

# Waits until a window with this exact title is mapped; prints its id.
wait_window() {
  local title="$1" i id
  for i in $(seq 1 150); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
gone_window() {
  local title="$1" i
  for i in $(seq 1 150); do
    xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
keys() { local w="$1"; shift; xdotool windowfocus --sync "$w" 2>/dev/null || true; xdotool key --delay 60 "$@"; }

session() {
  "$program" &
  pid=$!
  main=$(wait_window "Tarnwick 3.0") || fail "main window never appeared"
}

run() {
  # First start: tip of the day, then the first-run question.
  session
  tip=$(wait_window "Tip of the day") || fail "no tip of the day"
  keys "$tip" Return
  gone_window "Tip of the day" || fail "tip stayed open"
  sleep 0.5
  # The question box carries the program title; answer No with its accelerator.
  q=$(xdotool search --onlyvisible --name "^Tarnwick 3.0\$" | while read -r w; do
        [ "$w" != "$main" ] && echo "$w"; done | head -1)
  [ -n "$q" ] || fail "no first-run question"
  keys "$q" n
  sleep 0.5

  # New document, type, Bold the word, save as page.html, exit.
  keys "$main" ctrl+n
  sleep 0.5
  xdotool type --delay 30 "hello"
  keys "$main" shift+Home ctrl+b End Return
  xdotool type --delay 30 "x"
  keys "$main" F12
  save=$(wait_window "Save As") || fail "no save dialog"
  sleep 0.3
  xdotool type --delay 20 "$doc"
  keys "$save" Return
  gone_window "Save As" || fail "save dialog stayed open"
  sleep 0.3
  keys "$main" alt+F4
  for i in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "program did not exit"
  wait "$pid" || fail "program exited with an error"

  printf '<b>hello</b>\r\nx\r\n' | cmp - "$doc" || { od -c "$doc" >&2; fail "saved file differs"; }
  reg="$TARNWICK_CONFIG_HOME/registry.reg"
  for v in Edit File Help Format Insert Page Objects Wizard Taskbar; do
    grep -q "\"$v\"=dword:0000000[01]" "$reg" || fail "toolbar value $v not stored"
  done
  grep -q "MRU1=$doc" "$TARNWICK_PROGRAM_FOLDER/RecentFiles.ini" || fail "recent list not written"

  # Second start: the tip again, no first-run question.
  session
  tip=$(wait_window "Tip of the day") || fail "no tip on the second start"
  keys "$tip" Return
  sleep 1
  n=$(xdotool search --onlyvisible --name "^Tarnwick 3.0\$" | wc -l)
  [ "$n" -eq 1 ] || fail "first-run question asked again"
  keys "$main" alt+F4
  for i in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "second run did not exit"; }
  echo "e2e: session passed"
}

if [ -z "${TARNWICK_E2E_INNER:-}" ]; then
  export TARNWICK_E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"
fi
run
