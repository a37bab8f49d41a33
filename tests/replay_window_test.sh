#!/usr/bin/env bash
# A whole battle recorded in a real window under Xvfb replays without a
# window to the very state the window ended in (--check holds the two
# together); the recording plays back in a window too, F going faster and
# Escape stopping it; a file that is no recording is one line and status 1.
# The screenshots stay in <build>/screenshots.
set -euo pipefail
build=$(cd "${1:-.}" && pwd)
cd "$build"
source "$(dirname "$0")/support/xvfb.sh"
shots="$build/screenshots"
mkdir -p "$shots"
rm -f "$shots"/replay_*.png
own_home
work=$(mktemp -d)
start_xvfb
export SDL_AUDIODRIVER=dummy
trap 'kill ${game:-} 2>/dev/null || true; stop_xvfb; rm -rf "$work"' EXIT

gold_in() { count_pixels "$1" "$2" "r > 200 && g > 150 && b < 130"; }

# ---- A whole battle: every hero defends, turn after turn, until it is
# lost (or won); taps shorter than a frame, two frames apart, and a click
# now and then. Once it is over, the next of those keys ends the game, as
# the keys of the end picture do.
run_game --new --record "$work/battle.rec"
see_battlefield '^Thalryn$' "$shots/replay_recording.png" "$game" || fail "no battlefield showed"
deadline=$((SECONDS + 420))
for ((round = 0; ; ++round)); do
  kill -0 "$game" 2>/dev/null || break
  xdotool key --delay 70 space Return Down Down Return
  sleep 0.1
  if ((round % 6 == 5)) && kill -0 "$game" 2>/dev/null; then
    timeout 10 import -window "$id" "$shots/replay_battle.png" 2>/dev/null || true
    # A click on the map: the cursor goes there, as the mouse takes it.
    xdotool mousemove --window "$id" $((64 + round % 5 * 64 + 20)) $((64 + round % 3 * 64 + 20)) click 1
  fi
  ((SECONDS < deadline)) || fail "the battle did not end within seven minutes"
done
wait "$game" && status=0 || status=$?
[[ $status -eq 0 ]] || fail "the recording game ended with status $status: $(cat game.log)"
[[ -s "$work/battle.rec" ]] || fail "nothing was recorded"
echo "ok: a battle of $round rounds recorded"

# ---- Without a window, to the same end.
./thalryn --replay "$work/battle.rec" --headless --check > "$work/state" 2> "$work/err" ||
  fail "the replay did not end as recorded: $(cat "$work/err")"
[[ ! -s "$work/err" ]] || fail "the replay said: $(cat "$work/err")"
grep -Eq '^outcome (defeat|victory)$' "$work/state" || fail "the replay ended in: $(cat "$work/state")"
sed 's/^/  /' "$work/state"
echo "ok: the recorded battle replays without a window to the same final state"

# ---- In a window: the banner, F for faster, Escape to stop.
run_game --replay "$work/battle.rec"
await_shot "$id" "$shots/replay_window.png" "[ \$(gold_in $shots/replay_window.png 280x16+500+12) -gt 100 ]" ||
  fail "the replay's banner never showed"
tap "$id" f
await_shot "$id" "$shots/replay_faster.png" \
  "! cmp -s <(convert $shots/replay_window.png -crop 80x16+500+12 rgb:-) <(convert $shots/replay_faster.png -crop 80x16+500+12 rgb:-)" ||
  fail "F did not change the pace shown"
escape_ends_game "$id" "$game"
echo "ok: the replay plays in a window, faster with F, stopped by Escape"

# ---- A file that is no recording.
head -c 100 "$work/battle.rec" > "$work/cut.rec"
status=0
./thalryn --replay "$work/cut.rec" --headless --check > "$work/out" 2> "$work/err" || status=$?
[[ $status -eq 1 ]] || fail "a cut recording ended with status $status"
[[ ! -s "$work/out" && $(wc -l < "$work/err") -eq 1 ]] || fail "a cut recording said: $(cat "$work/err")"
grep -qx "thalryn: $work/cut.rec cannot be replayed: it is truncated" "$work/err" ||
  fail "a cut recording said: $(cat "$work/err")"
echo "ok: a cut recording is one line and status 1"
