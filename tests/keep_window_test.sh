#!/usr/bin/env bash
# Keeping a battle in real windows under Xvfb: killed with SIGKILL mid-turn,
# the game offers the battle on the next start and resumes it at that turn's
# start; a damaged kept battle is one line on stderr and a new battle, the
# bad file kept; a setting changed on the settings page survives a restart.
# The screenshots stay in <build>/screenshots.
set -euo pipefail
build=$(cd "${1:-.}" && pwd)
cd "$build"
source "$(dirname "$0")/support/xvfb.sh"
shots="$build/screenshots"
mkdir -p "$shots"
rm -f "$shots"/keep_*.png
own_home
kept=$XDG_STATE_HOME/thalryn/battle
settings=$XDG_CONFIG_HOME/thalryn/settings
start_xvfb
export SDL_AUDIODRIVER=dummy
trap 'kill ${game:-} 2>/dev/null || true; stop_xvfb' EXIT

shot() { await_shot "$id" "$shots/$1" "$2" || fail "$1 never showed: $2"; }
region_md5() { convert "$1" -crop "$2" +repage -depth 8 rgb:- | md5sum; }
same_region() { [[ "$(region_md5 "$1" "$3")" == "$(region_md5 "$2" "$3")" ]]; }
gold_in() { count_pixels "$1" "$2" "r > 200 && g > 150 && b < 130"; }
turn_box=60x16+725+455
unit_panel=330x115+25+453
# Space, then the order menu's Defend: the next hero still to act defends.
defend_next() {
  for key in space Return Down Down Return; do press "$id" "$key"; done
}

# ---- A battle killed mid-turn.
run_game
see_battlefield '^Thalryn$' "$shots/keep_turn1.png" "$game" || fail "no battlefield showed"
for _ in 1 2 3; do defend_next; done
shot keep_turn2.png "! same_region $shots/keep_turn1.png $shots/keep_turn2.png $turn_box"
press "$id" space
shot keep_turn2_zuroru.png "[ \$(count_pixels $shots/keep_turn2_zuroru.png $unit_panel 'r > 240 && g > 240 && b > 240') -gt 300 ]"
for key in Return Down Down Return; do press "$id" "$key"; done
shot keep_turn2_ordered.png "! same_region $shots/keep_turn2_zuroru.png $shots/keep_turn2_ordered.png $unit_panel"
kill -KILL "$game"
wait "$game" 2>/dev/null || true
[[ -s "$kept" ]] || fail "no battle was kept in $kept"

run_game
shot keep_question.png "[ \$(gold_in $shots/keep_question.png 420x30+190+285) -gt 1000 ]"
press "$id" Return
see_battlefield '^Thalryn$' "$shots/keep_resumed.png" "$game" || fail "the battle did not resume"
press "$id" space
shot keep_resumed_zuroru.png "same_region $shots/keep_turn2_zuroru.png $shots/keep_resumed_zuroru.png $unit_panel"
same_region "$shots/keep_turn2.png" "$shots/keep_resumed.png" "$turn_box" ||
  fail "the resumed battle is not at turn 2"
escape_ends_game "$id" "$game"
echo "ok: killed mid-turn, the battle resumed at its turn's start"

# ---- A damaged kept battle: one line, a new battle, the file kept aside.
size=$(stat -c %s "$kept")
printf '\xff' | dd of="$kept" bs=1 seek=$((size / 2)) conv=notrunc status=none
cp "$kept" damaged
run_game
shot keep_damaged.png "[ \$(gold_in $shots/keep_damaged.png 420x30+190+285) -gt 1000 ]"
press "$id" Return
see_battlefield '^Thalryn$' "$shots/keep_new_battle.png" "$game" || fail "no new battle"
lines=$(grep -c . game.log || true)
[[ $lines -eq 1 ]] || fail "the damaged battle gave $lines lines: $(cat game.log)"
grep -qx "thalryn: the kept battle $kept cannot be resumed: its checksum does not match: it is corrupted; it is kept as $kept.bad" game.log ||
  fail "the line was: $(cat game.log)"
cmp -s damaged "$kept.bad" || fail "the damaged file was not kept as it was"
same_region "$shots/keep_turn1.png" "$shots/keep_new_battle.png" "$turn_box" ||
  fail "the new battle is not at turn 1"
echo "ok: a damaged kept battle is one line and a new battle; $kept.bad kept"

# ---- A setting changed on its page is there after a restart.
press "$id" F2
shot keep_settings.png "[ \$(gold_in $shots/keep_settings.png 480x30+156+135) -gt 1000 ]"
press "$id" Left
press "$id" Left
shot keep_settings_changed.png "! same_region $shots/keep_settings.png $shots/keep_settings_changed.png 100x20+470+140"
grep -qx "music_volume = 80" "$settings" || fail "the settings file holds: $(cat "$settings")"
press "$id" Escape
escape_ends_game "$id" "$game"
run_game
shot keep_question_again.png "[ \$(gold_in $shots/keep_question_again.png 420x30+190+285) -gt 1000 ]"
press "$id" Down
press "$id" Return
see_battlefield '^Thalryn$' "$shots/keep_restarted.png" "$game" || fail "no battle after the restart"
press "$id" F2
shot keep_settings_restarted.png "[ \$(gold_in $shots/keep_settings_restarted.png 480x30+156+135) -gt 1000 ]"
same_region "$shots/keep_settings_changed.png" "$shots/keep_settings_restarted.png" 100x20+470+140 ||
  fail "the music volume shown after the restart is not the one set"
grep -qx "music_volume = 80" "$settings" || fail "the settings file holds: $(cat "$settings")"
press "$id" Escape
escape_ends_game "$id" "$game"
echo "ok: the settings survive a restart"
