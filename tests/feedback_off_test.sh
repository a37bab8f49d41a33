#!/usr/bin/env bash
# The feedback layer changes nothing of the game, and with it switched off
# every frame is the game's own: the same battle, played by the game with the
# layer and by the game built without it, leaves the same state after every
# frame, and the same back buffer after every frame once Tab has switched the
# layer off (at the start, or after three turns of playbacks, blows,
# level-ups and help), but for the frames where the help (F1 works in either
# state) or the short notice that the aids are off stands over it. Before
# that the layer must have drawn something, or the comparison would prove
# nothing.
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
  [[ $(wc -l < "$work/with") -eq $(wc -l < "$work/without") ]] ||
    fail "$scenario: the battles took a different number of frames"
  # Line by line: label, frame, picture, state.
  paste -d' ' <(awk '{print $1, $2, $3, $4}' "$work/with") <(awk '{print $1, $2, $3, $4}' "$work/without") > "$work/both"
  state=$(awk '$4 != $8' "$work/both" | head -n 3)
  [[ -z $state ]] || fail "$scenario: the game's state differs in frames: $state"
  off=$(awk '$1 == "off"' "$work/both" | wc -l)
  [[ $off -ge 300 ]] || fail "$scenario: only $off frames with the layer off"
  differ=$(awk '$1 == "off" && $3 != $7' "$work/both" | head -n 3)
  [[ -z $differ ]] || fail "$scenario: a frame with the layer off differs from the game's own: $differ"
  help=$(awk '$1 == "help"' "$work/both" | wc -l)
  [[ $help -gt 0 ]] || fail "$scenario: F1 opened no help with the layer off"
  if [[ $scenario == after-play ]]; then
    drawn=$(awk '$1 == "on" && $3 != $7' "$work/both" | wc -l)
    [[ $drawn -gt 50 ]] || fail "$scenario: the layer drew on only $drawn frames while on"
  fi
  echo "ok: $scenario, the state of every frame and $off frames with the layer off match, $help with help"
done
