#!/usr/bin/env bash
# The feedback layer in a real window under Xvfb: framed panels, the help
# hint and the count of enemies at the start, F1's help and any key closing
# it, the overview (M) and the danger shading (D) showing and hiding, Space
# walking the cursor to each hero in turn while they defend, the enemy phase
# played back with its banners, the view taken to the enemies acting out of
# it and brought back, a forecast with its warning, and Tab giving back the
# game's own picture. The screenshots stay in
# <build>/screenshots/xvfb_feedback_*.png.
set -euo pipefail
build=${1:?build directory}
cd "$build"
source "$(dirname "$0")/support/xvfb.sh"
start_xvfb
export SDL_AUDIODRIVER=dummy
shots=screenshots
mkdir -p "$shots"
rm -f "$shots"/xvfb_feedback_*.png

start_game
command -v ffmpeg > /dev/null || fail "ffmpeg is not installed"

# Pixels of a region (WxH+X+Y) of a screenshot in one of the layer's colours.
declare -A colour=(
  [gold]="r >= 230 && g >= 180 && g <= 225 && b >= 60 && b <= 120"
  [red]="r >= 230 && g >= 70 && g <= 115 && b >= 50 && b <= 100"
  [orange]="r >= 230 && g >= 130 && g <= 170 && b >= 40 && b <= 80"
  [lit]="r + g + b > 0"
  [danger]="r >= 235 && g >= 90 && g <= 130 && b >= 60 && b <= 100"
)
count() { count_pixels "$shots/$1" "$2" "${colour[$3]}"; }
status=0
check() {
  if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; status=1; fi
}
# As check, on a screenshot taken until the test passes or 30 s have gone.
check_shot() {
  if await_shot "$id" "$shots/$2" "$3"; then echo "ok: $1"; else echo "FAIL: $1"; status=1; fi
}

see_battlefield '^Thalryn$' "$shots/xvfb_feedback_start.png" "$game" || fail "no battlefield showed"
strip_spot=60x15+280+575  # inside the unit panel, where no text reaches
check_shot "panels behind the texts" xvfb_feedback_start.png \
  "[ \$(count xvfb_feedback_start.png $strip_spot lit) -eq 900 ]"
check_shot "the F1 hint in the first turn" xvfb_feedback_start.png \
  "[ \$(count xvfb_feedback_start.png 70x18+724+574 gold) -gt 20 ]"

check_shot "the enemies left in the unit panel" xvfb_feedback_start.png \
  "[ \$(count xvfb_feedback_start.png 240x16+20+574 gold) -gt 50 ]"

press "$id" m
check_shot "M shows the overview" xvfb_feedback_overview.png \
  "[ \$(count xvfb_feedback_overview.png 580x3+110+6 gold) -gt 800 ]"
press "$id" m
check_shot "M hides it" xvfb_feedback_overview_closed.png \
  "[ \$(count xvfb_feedback_overview_closed.png 580x3+110+6 gold) -lt 50 ]"
press "$id" d
check_shot "D shades the tiles in danger" xvfb_feedback_danger.png \
  "[ \$(count xvfb_feedback_danger.png 800x448+0+0 danger) -gt 200 ]"
press "$id" d
check_shot "D hides the shading" xvfb_feedback_danger_off.png \
  "[ \$(count xvfb_feedback_danger_off.png 800x448+0+0 danger) -lt 20 ]"

press "$id" F1
check_shot "F1 shows the help" xvfb_feedback_help.png \
  "[ \$(count xvfb_feedback_help.png 200x40+300+40 gold) -gt 200 ]"
press "$id" Left  # any key: on column 1 it moves nothing
check_shot "any key closes the help" xvfb_feedback_help_closed.png \
  "[ \$(count xvfb_feedback_help_closed.png 200x40+300+40 gold) -eq 0 ]"

# Space to each hero, who defends: Enter, Down, Down, Enter. The frame after
# the last Enter runs the enemy phase. Its playback is filmed from just before
# that Enter until its closing banner has come and gone, or for at most 60 s:
# the banners' strip (y 197-198) at twenty pictures a second, cheap enough to
# keep pace on a loaded machine, and the whole window at five to look at.
eval "$(xdotool getwindowgeometry --shell "$id")"
film=$(mktemp -d)
mkdir "$film/strip" "$film/look"
for hero in Zuroru Sabra Baldur; do
  press "$id" space
  press "$id" Return
  press "$id" Down
  press "$id" Down
  if [[ $hero == Baldur ]]; then
    import -window "$id" "$shots/xvfb_feedback_home.png"
    ffmpeg -loglevel error -f x11grab -draw_mouse 0 -framerate 20 -video_size "${WIDTH}x${HEIGHT}" \
      -i "$DISPLAY+$X,$Y" -t 60 \
      -filter_complex '[0:v]split=2[a][b];[a]crop=300:2:250:197[strip];[b]fps=5[look]' \
      -map '[strip]' "$film/strip/%04d.png" -map '[look]' -compression_level 1 "$film/look/%04d.png" &
    filming=$!
    # The film has begun once its first picture is written.
    for _ in $(seq 300); do [[ -e $film/strip/0001.png ]] && break; sleep 0.1; done
  fi
  press "$id" Return
done
# The opening banner has red edges, the closing one gold edges. A picture is
# whole once the one after it is begun, or the film has ended.
first_enemy="" last_yours="" n=1
while :; do
  picture=$(printf '%s/strip/%04d.png' "$film" $n)
  if [[ ! -e $(printf '%s/strip/%04d.png' "$film" $((n + 1))) ]]; then
    kill -0 $filming 2>/dev/null && { sleep 0.05; continue; }
    [[ -e $picture ]] || break
  fi
  at=$(((n - 1) * 50))
  read -r red gold < <(count_pixels "$picture" 300x2+0+0 "${colour[red]}" "${colour[gold]}")
  if [[ $red -gt 200 && -z $first_enemy ]]; then first_enemy=$at; fi
  if [[ $gold -gt 200 ]]; then last_yours=$at; fi
  n=$((n + 1))
  if [[ -n $last_yours && $gold -lt 50 && $red -lt 50 ]]; then
    kill -INT $filming 2>/dev/null || true
    break
  fi
done
wait $filming || true
# The pictures to look at are those of the playback, up to its last banner:
# a film that ran on while a loaded machine caught up shows nothing more.
n=0
for picture in "$film"/look/*.png; do
  [[ -n $last_yours ]] && ((n * 200 > last_yours + 200)) && break
  cp "$picture" "$(printf '%s/xvfb_feedback_playback_%04d.png' "$shots" $((n * 200)))"
  n=$((n + 1))
done
rm -rf "$film"
echo "playback: opening banner from ${first_enemy:-never} ms, closing banner until ${last_yours:-never} ms"
check "the playback opens with the enemy phase banner" "[ -n \"$first_enemy\" ]"
check "and closes with the player's banner" "[ -n \"$last_yours\" ]"
check "over more than a second" "[ -n \"$first_enemy\" ] && [ -n \"$last_yours\" ] && [ \$(( ${last_yours:-0} - ${first_enemy:-0} )) -ge 1000 ]"
# Every enemy acts out of the view in the first phase: the view goes to them
# (most of the battlefield differs from the player's own view) and comes
# back (the last picture shows it again, but for the units that moved).
differing() {
  compare -metric AE -fuzz 4% "$1[800x448+0+0]" "$shots/xvfb_feedback_home.png[800x448+0+0]" \
    null: 2>&1 | awk '{ printf "%d", $1 }'
}
away=0 last=""
for picture in "$shots"/xvfb_feedback_playback_*.png; do
  [[ $(differing "$picture") -gt 180000 ]] && away=$((away + 1))
  last=$picture
done
echo "playback: $away pictures of the view away from the player's"
check "the view follows the enemies out of sight" "[ $away -ge 3 ]"
check "and comes back" "[ -n \"$last\" ] && [ \$(differing \"$last\") -lt 60000 ]"
check_shot "no banner once it is over" xvfb_feedback_after_playback.png \
  "[ \$(count xvfb_feedback_after_playback.png 300x2+250+197 red) -lt 50 ] && [ \$(count xvfb_feedback_after_playback.png 300x2+250+197 gold) -lt 50 ]"

# Sabra steps down next to Zuroru; Zuroru aims his attack at her.
press "$id" space  # from Baldur round to Zuroru
press "$id" space  # Sabra
press "$id" Return
press "$id" Return  # Move
press "$id" Down
press "$id" Return  # onto (3, 2)
press "$id" space  # Baldur
press "$id" space  # Zuroru
press "$id" Return
press "$id" Down
press "$id" Return  # Attack
press "$id" Right   # on Sabra
check_shot "a forecast in the terrain panel" xvfb_feedback_forecast.png \
  "[ \$(count xvfb_feedback_forecast.png 270x20+446+542 gold) -gt 30 ]"
check "with a warning on a fellow hero" "[ \$(count xvfb_feedback_forecast.png 270x20+446+572 orange) -gt 30 ]"
press "$id" Down
press "$id" Return  # not next to him: the order ends without a blow

press "$id" Tab
check_shot "Tab gives back the game's own black strip" xvfb_feedback_off.png \
  "[ \$(count xvfb_feedback_off.png $strip_spot lit) -eq 0 ]"
press "$id" Tab
check_shot "Tab brings the layer back" xvfb_feedback_on_again.png \
  "[ \$(count xvfb_feedback_on_again.png $strip_spot lit) -eq 900 ]"

press "$id" Escape
check "Escape ends the game" "await_exit $game"
exit $status
