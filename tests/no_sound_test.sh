#!/usr/bin/env bash
# The game started on a machine with no sound device and no sound server,
# as SDL finds them by itself (no SDL_AUDIODRIVER): it plays on, silent,
# and says so in one line of its own; the sound library says nothing.
set -uo pipefail
build=$(cd "${1:?build directory}" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
game=""
trap '[[ -n "$game" ]] && kill "$game" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"

# A card no machine has, and no server: none in the empty runtime directory
# and none where PulseAudio is told to look.
(cd "$build" && exec env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=dummy AUDIODEV=hw:99 \
  XDG_RUNTIME_DIR="$work/run" PULSE_SERVER="unix:$work/run/none" ./thalryn) \
  > /dev/null 2> "$work/err" &
game=$!
# The device is opened with the first sound, the music, once the battle is
# under way; then the line is there.
deadline=$((SECONDS + 60))
until grep -q 'no sound device' "$work/err"; do
  kill -0 "$game" 2>/dev/null || fail "the game ended: $(cat "$work/err")"
  ((SECONDS < deadline)) || fail "no word of the missing device within 60 s: $(cat "$work/err")"
  sleep 0.1
done
kill -0 "$game" 2>/dev/null || fail "the game ended without its sound: $(cat "$work/err")"
kill "$game"
wait "$game" 2>/dev/null
game=""
[[ "$(cat "$work/err")" == "thalryn: no sound device: the game plays on silently" ]] ||
  fail "expected one line of ours, got: $(cat "$work/err")"
echo "no sound test passed"
