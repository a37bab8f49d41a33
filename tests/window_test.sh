#!/usr/bin/env bash
# A real window under Xvfb: the game opens "Thalryn", shows its first frames
# (the battlefield above, the dark panel strip below), and Escape ends it
# with status 0 within five seconds.
set -euo pipefail
build=${1:?build directory}
cd "$build"
source "$(dirname "$0")/support/xvfb.sh"
start_xvfb
export SDL_AUDIODRIVER=dummy

./thalryn > game.log 2>&1 &
game=$!
trap 'kill $game 2>/dev/null || true; stop_xvfb' EXIT
id=$(find_window "^Thalryn$") || fail "no window named Thalryn appeared" 
mkdir -p screenshots
# The first frames follow the game's start-up: wait up to 5 s for them.
for _ in $(seq 50); do
  sleep 0.1
  import -window "$id" screenshots/window_start.png
  battlefield=$(convert screenshots/window_start.png -crop 768x384+0+0 -format '%[fx:mean]' info:)
  awk -v m="$battlefield" 'BEGIN { exit !(m > 0.1) }' && break
done
size=$(identify -format '%wx%h' screenshots/window_start.png)
[[ "$size" == "799x599" ]] || fail "window client area is $size, expected 799x599"

# The battlefield is lit; below it (y 448 on) lie the panels, dark where no
# text is: the cleared strip, or the feedback layer's panels over it.
strip=$(convert screenshots/window_start.png -crop 60x15+280+575 -format '%[fx:maxima]' info:)
awk -v m="$battlefield" 'BEGIN { exit !(m > 0.1) }' || fail "the battlefield is dark (mean $battlefield)"
awk -v m="$strip" 'BEGIN { exit !(m < 0.3) }' || fail "the strip below is not dark (brightest channel $strip)"

press "$id" Escape
for _ in $(seq 50); do
  kill -0 $game 2>/dev/null || break
  sleep 0.1
done
if kill -0 $game 2>/dev/null; then fail "the game did not end within 5 s of Escape"; fi
wait $game && status=0 || status=$?
[[ $status -eq 0 ]] || fail "the game exited with status $status"
echo "window test passed"
