#!/usr/bin/env bash
# A real window under Xvfb: the game opens "Thalryn", shows its whole first
# frames (the battlefield above, the dark panel strip below, out to the last
# column and row), sees quick key taps, and Escape ends it with status 0
# within five seconds.
set -euo pipefail
build=${1:?build directory}
cd "$build"
source "$(dirname "$0")/support/xvfb.sh"
start_xvfb
export SDL_AUDIODRIVER=dummy

start_game
mkdir -p screenshots
see_battlefield '^Thalryn$' screenshots/window_start.png "$game" || fail "no battlefield showed"
battlefield=$(convert screenshots/window_start.png -crop 768x384+0+0 -format '%[fx:mean]' info:)
size=$(identify -format '%wx%h' screenshots/window_start.png)
[[ "$size" == "800x600" ]] || fail "window client area is $size, expected 800x600"

# The battlefield is lit; below it (y 448 on) lie the panels, dark where no
# text is: the cleared strip, or the feedback layer's panels over it.
strip=$(convert screenshots/window_start.png -crop 60x15+280+575 -format '%[fx:maxima]' info:)
awk -v m="$battlefield" 'BEGIN { exit !(m > 0.1) }' || fail "the battlefield is dark (mean $battlefield)"
awk -v m="$strip" 'BEGIN { exit !(m < 0.3) }' || fail "the strip below is not dark (brightest channel $strip)"

# The back buffer reaches the window's edges: the last column shows the
# battlefield as the one before it does, and the last row the panels' ground
# pixel for pixel as the one before it.
mean_of() { convert screenshots/window_start.png -crop "$1" -format '%[fx:mean]' info:; }
last_column=$(mean_of 1x448+799+0)
column_before=$(mean_of 1x448+798+0)
awk -v a="$last_column" -v b="$column_before" 'BEGIN { d = a - b; exit !(a > 0.1 && d < 0.05 && d > -0.05) }' ||
  fail "the last column (mean $last_column) does not show the battlefield (column 798: $column_before)"
convert screenshots/window_start.png -crop 800x1+0+599 +repage screenshots/window_last_row.png
convert screenshots/window_start.png -crop 800x1+0+598 +repage screenshots/window_row_598.png
differing=$(compare -metric AE screenshots/window_last_row.png screenshots/window_row_598.png null: 2>&1) || true
[[ "$differing" == "0" ]] || fail "the last row differs from the one above it in $differing pixels"

# Taps far shorter than a frame each move the map cursor once: two to the
# right put it on Sabra (3, 1), whose values then show in white in the unit
# panel; one or three would leave it on an empty tile.
tap "$id" Right
tap "$id" Right
panel_lit() {
  awk -v m="$(convert screenshots/window_taps.png -crop 230x100+20+470 -format '%[fx:maxima]' info:)" \
    'BEGIN { exit !(m > 0.9) }'
}
await_shot "$id" screenshots/window_taps.png panel_lit || fail "two quick taps did not put the cursor on Sabra"

escape_ends_game "$id" "$game"
echo "window test passed"
