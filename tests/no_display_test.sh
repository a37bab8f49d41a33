#!/usr/bin/env bash
# The game started as a user without a desktop would start it (no DISPLAY,
# no WAYLAND_DISPLAY, no SDL_VIDEODRIVER), or with a DISPLAY that names no
# server, ends at once with one line on stderr, ours, and a non-zero status,
# instead of running unseen; a driver that shows nothing is still there for
# whoever names it.
set -uo pipefail
build=${1:?build directory}
cd "$build"
fail() { echo "FAIL: $*" >&2; exit 1; }
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Expects the game, run with the environment given, to end at once with one
# line of ours.
refused() {
  local start elapsed_ms status
  start=$(date +%s%N)
  env -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "$@" timeout 5 ./thalryn > /dev/null 2> "$logs/err"
  status=$?
  elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
  [[ $status -ne 124 ]] || fail "$*: the game was still running after 5 s"
  [[ $status -ne 0 ]] || fail "$*: the game exited with status 0"
  [[ $(wc -l < "$logs/err") -eq 1 ]] || fail "$*: expected one line on stderr, got: $(cat "$logs/err")"
  grep -q "^thalryn: .*graphical display is needed" "$logs/err" || fail "$*: unclear message: $(cat "$logs/err")"
  echo "$*: refused in ${elapsed_ms} ms with status $status: $(cat "$logs/err")"
}

refused -u DISPLAY -u WAYLAND_DISPLAY
# A display number with no server behind it, and no Wayland: libwayland,
# tried after X, would add its own line about XDG_RUNTIME_DIR.
free_display=95
while [[ -e /tmp/.X11-unix/X$free_display || -e /tmp/.X$free_display-lock ]]; do ((free_display++)); done
refused -u WAYLAND_DISPLAY DISPLAY=:$free_display

# Named explicitly, the offscreen driver runs the game (still running when
# the timeout ends it).
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  timeout 2 ./thalryn > /dev/null 2>&1
status=$?
[[ $status -eq 124 ]] || fail "with SDL_VIDEODRIVER=offscreen the game ended with status $status"
echo "no display test passed"
