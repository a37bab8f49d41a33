#!/usr/bin/env bash
# The window on a 2560x1600 screen under Xvfb with a window manager, as on
# a desktop: it opens at twice the picture's size, centred, every picture
# pixel a sharp 2x2 block; F11 takes it to full screen with the picture at
# 2x in the middle and black around it, and back; mouse clicks land on the
# tile and the menu entry under the pointer. The screenshots stay in
# <build>/screenshots/scale_*.png.
set -euo pipefail
build=${1:?build directory}
cd "$build"
source "$(dirname "$0")/support/xvfb.sh"
start_xvfb 2560x1600x24
command -v openbox > /dev/null || fail "openbox is not installed"
# Full screen is the window manager's to give.
openbox --sm-disable > /dev/null 2>&1 &
wm=$!
# It is ready once it has said so on the root window.
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
  sleep 0.1
done
export SDL_AUDIODRIVER=dummy
shots=screenshots
mkdir -p "$shots"
rm -f "$shots"/scale_*.png

start_game "$wm"

# Waits up to 30 s for the window's picture to have the size, and sets X and
# Y to where it stands.
expect_size() {
  for _ in $(seq 300); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [[ "${WIDTH}x${HEIGHT}" == "$1" ]] && return 0
    sleep 0.1
  done
  fail "the window is ${WIDTH}x${HEIGHT}, not $1 ($2)"
}
# Pixels of a screenshot that differ from the same picture shrunk to half
# and blown up again by repetition: 0 when every 2x2 block is one colour.
unsharp() {
  convert "$1" -sample 50% -sample 200% "$shots/scale_blocks.png"
  compare -metric AE "$1" "$shots/scale_blocks.png" null: 2>&1 || true
}
mean_of() { convert "$1" -crop "$2" -format '%[fx:mean]' info:; }
# Pixels of a region (WxH+X+Y) that are strongly red, as a highlighted label.
red_in() { count_pixels "$1" "$2" "r > 200 && g < 80 && b < 80"; }

expect_size 1600x1200 "2x of 800x600"
# Centred: the window manager's frame, at most a few pixels wide and a title
# bar high, sits round the picture.
(( X >= 480 && X <= 490 && Y >= 200 && Y <= 250 )) || fail "the window stands at $X,$Y, not centred"
left=$X top=$Y
see_battlefield '^Thalryn$' "$shots/scale_2x.png" "$game" || fail "no battlefield showed"
lit=$(mean_of "$shots/scale_2x.png" 1536x768+0+0)
size=$(identify -format '%wx%h' "$shots/scale_2x.png")
[[ "$size" == "1600x1200" ]] || fail "the window's picture is $size"
blurred=$(unsharp "$shots/scale_2x.png")
[[ "$blurred" == "0" ]] || fail "$blurred pixels at 2x are not in sharp 2x2 blocks"

press "$id" F11
expect_size 2560x1600 "full screen"
[[ "$X,$Y" == "0,0" ]] || fail "full screen starts at $X,$Y"
# The picture is in the middle once the window manager has drawn it there.
await_shot root "$shots/scale_full.png" \
  "awk -v m=\$(mean_of $shots/scale_full.png 1536x768+480+200) 'BEGIN { exit !(m > 0.1) }'" ||
  fail "full screen shows no battlefield in the middle"
border=$(convert "$shots/scale_full.png" -crop 480x1600+0+0 -format '%[fx:maxima]' info:)
awk -v m="$border" 'BEGIN { exit !(m == 0) }' || fail "the border left of the picture is not black"
border=$(convert "$shots/scale_full.png" -crop 2560x200+0+1400 -format '%[fx:maxima]' info:)
awk -v m="$border" 'BEGIN { exit !(m == 0) }' || fail "the border below the picture is not black"
convert "$shots/scale_full.png" -crop 1600x1200+480+200 +repage "$shots/scale_full_picture.png"
blurred=$(unsharp "$shots/scale_full_picture.png")
[[ "$blurred" == "0" ]] || fail "$blurred pixels at full screen are not in sharp 2x2 blocks"
lit=$(mean_of "$shots/scale_full_picture.png" 1536x768+0+0)
awk -v m="$lit" 'BEGIN { exit !(m > 0.1) }' || fail "full screen shows no battlefield in the middle"

press "$id" F11
expect_size 1600x1200 "back from full screen"
[[ "$X,$Y" == "$left,$top" ]] || fail "back from full screen at $X,$Y, not $left,$top"

# A click on Sabra, on tile (3, 1): picture pixel (224, 96). Her menu opens
# with Move in red.
menu=130x230+740+910  # the labels at picture x 375, y 460 to 575
xdotool mousemove $((left + 2 * 224)) $((top + 2 * 96))
sleep 0.15
xdotool click 1
await_shot "$id" "$shots/scale_click_hero.png" "[[ \$(red_in $shots/scale_click_hero.png $menu) -gt 20 ]]" ||
  fail "a click on Sabra did not open her menu"
# A click on Defend (picture 390, 516) carries it out: the menu closes.
xdotool mousemove $((left + 2 * 390)) $((top + 2 * 516))
sleep 0.15
xdotool click 1
await_shot "$id" "$shots/scale_click_defend.png" "[[ \$(red_in $shots/scale_click_defend.png $menu) -eq 0 ]]" ||
  fail "a click on Defend left the menu open"

escape_ends_game "$id" "$game"
echo "scale window test passed"
