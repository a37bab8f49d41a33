#!/usr/bin/env bash
# With the feedback layer switched off, every frame is the game's own: the
# same battle, played by the game with the layer and by the game built
# without it, gives the same back buffer after every frame once Tab has
# switched the layer off, whether at the start or after three turns of
# playbacks, blows, level-ups and help. Before that the layer must have
# drawn something, or the comparison would prove nothing.
set -euo pipefail
build=${1:?build directory}
cd "$build"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }
for scenario in from-start after-play; do
  ./tests/feedback_frames "$scenario" > "$work/with" 2>/dev/null || fail "$scenario: the battle did not end"
  ./tests/feedback_frames_plain "$scenario" > "$work/without" 2>/dev/null ||
    fail "$scenario: the battle without the layer did not end"
  grep '^off' "$work/with" > "$work/with_off" || true
  grep '^off' "$work/without" > "$work/without_off" || true
  off=$(wc -l < "$work/with_off")
  [[ $off -ge 300 ]] || fail "$scenario: only $off frames with the layer off"
  if ! cmp -s "$work/with_off" "$work/without_off"; then
    diff "$work/with_off" "$work/without_off" | head -n 5
    fail "$scenario: a frame with the layer off differs from the game's own"
  fi
  if [[ $scenario == after-play ]]; then
    drawn=$(diff <(grep '^on' "$work/with") <(grep '^on' "$work/without") | grep -c '^<' || true)
    [[ $drawn -gt 50 ]] || fail "$scenario: the layer drew on only $drawn frames while on"
  fi
  echo "ok: $scenario, $off frames with the layer off match"
done
