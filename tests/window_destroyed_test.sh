#!/usr/bin/env bash
# A real window under Xvfb destroyed by another program (xdotool windowclose
# destroys it outright, unlike a window manager's close): the game ends with
# status 0 and at most one line of its own, not Xlib's raw errors and
# status 1.
set -euo pipefail
build=${1:?build directory}
cd "$build"
source "$(dirname "$0")/support/xvfb.sh"
start_xvfb
export SDL_AUDIODRIVER=dummy

start_game
mkdir -p screenshots
see_battlefield '^Thalryn$' screenshots/window_destroyed.png "$game" || fail "no battlefield showed"
xdotool windowclose "$id"
await_exit "$game" || fail "the game was still running 30 s after its window was destroyed"
wait "$game" && status=0 || status=$?
[[ $status -eq 0 ]] || fail "the game exited with status $status"
[[ $(grep -c . game.log) -le 1 ]] || fail "the game said more than one line"
! grep -qv '^thalryn: ' game.log || fail "the game said more than its own line"
echo "window destroyed test passed"
