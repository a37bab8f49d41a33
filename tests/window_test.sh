#!/usr/bin/env bash
# A real window under Xvfb: the game opens "Thalryn", shows its whole first
# frame (the battlefield above, the black panel strip below, out to the last
# column and row), sees quick key taps, and Escape ends it with status 0
# within five seconds.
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

# The window shows before the game has loaded; the battlefield, lit, is the
# sign that the first frame has arrived.
lit() { awk -v m="$1" 'BEGIN { exit !(m > 0.1) }'; }
for _ in $(seq 100); do
  import -window "$id" screenshots/window_start.png
  battlefield=$(convert screenshots/window_start.png -crop 768x384+0+0 -format '%[fx:mean]' info:)
  lit "$battlefield" && break
  sleep 0.1
done
lit "$battlefield" || fail "the battlefield is dark (mean $battlefield)"
size=$(identify -format '%wx%h' screenshots/window_start.png)
[[ "$size" == "800x600" ]] || fail "window client area is $size, expected 800x600"

# Below the battlefield (y 448 on) the frame stays cleared to black but for
# the panel text.
strip=$(convert screenshots/window_start.png -crop 60x20+730+560 -format '%[fx:maxima]' info:)
[[ "$strip" == "0" ]] || fail "the cleared strip is not black (brightest channel $strip)"

# The back buffer reaches the window's edges: the last column shows the
# battlefield as the one before it does, the last row the cleared strip.
last_column=$(convert screenshots/window_start.png -crop 1x448+799+0 -format '%[fx:mean]' info:)
column_before=$(convert screenshots/window_start.png -crop 1x448+798+0 -format '%[fx:mean]' info:)
last_row=$(convert screenshots/window_start.png -crop 800x1+0+599 -format '%[fx:maxima]' info:)
awk -v a="$last_column" -v b="$column_before" 'BEGIN { d = a - b; exit !(a > 0.1 && d < 0.05 && d > -0.05) }' ||
  fail "the last column (mean $last_column) does not show the battlefield (column 798: $column_before)"
[[ "$last_row" == "0" ]] || fail "the last row is not the cleared strip (brightest channel $last_row)"

# Taps far shorter than a frame each move the map cursor once: two to the
# right put it on Sabra (3, 1), whose unit panel then shows; one or three
# would leave it on an empty tile.
tap "$id" Right
tap "$id" Right
import -window "$id" screenshots/window_taps.png
panel=$(convert screenshots/window_taps.png -crop 330x120+20+450 -format '%[fx:maxima]' info:)
[[ "$panel" != "0" ]] || fail "two quick taps did not put the cursor on Sabra"

press "$id" Escape
for _ in $(seq 50); do
  kill -0 $game 2>/dev/null || break
  sleep 0.1
done
if kill -0 $game 2>/dev/null; then fail "the game did not end within 5 s of Escape"; fi
wait $game && status=0 || status=$?
[[ $status -eq 0 ]] || fail "the game exited with status $status"
echo "window test passed"
