#!/bin/bash
# A whole battle on the page: the keys with which the scripted player wins it
# on the desktop build, played with the calendar fixed as the harness fixes
# it, so the page fights the same battle to its end; then Enter ends the game.
#   battle_test.sh PAGE_DIR DESKTOP_BUILD
set -euo pipefail
page=$(cd "$1" && pwd)
desktop=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
shots=$(dirname "$page")/screenshots
mkdir -p "$shots"
source "$here/support.sh"

read -r outcome keys < <(cd "$desktop" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./tests/battle_keys)
[[ -n "${keys:-}" ]] || { echo "FAIL: the desktop build gave no battle to play" >&2; exit 1; }
echo "playing the ${#keys} presses of a battle the desktop build ends in $outcome"
serve_page "$page"
run_in_browser battle_test.mjs "$url" "$keys" "$shots"
