#!/bin/bash
# The page against the desktop game built from the same tree and data: the
# first picture and the picture after the same click and keys, pixel for
# pixel; sound after the first gesture; the page's end; no console error.
# The native pictures are taken under Xvfb from the desktop build.
#   page_test.sh PAGE_DIR DESKTOP_BUILD
set -euo pipefail
page=$(cd "$1" && pwd)
desktop=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
shots=$(dirname "$page")/screenshots
mkdir -p "$shots"
rm -f "$shots"/page_*
source "$here/../support/xvfb.sh"
source "$here/support.sh"

# ---- the desktop game
# It starts a new battle with its default settings, whatever battle or
# settings the person running the test has kept.
own_home
cd "$desktop"
start_xvfb
export SDL_AUDIODRIVER=dummy
./thalryn > "$shots/page_native.log" 2>&1 &
game=$!
EXTRA_TRAP="kill $game 2>/dev/null || true; stop_xvfb; rm -rf '${OWN_HOME:-}'"
trap "$EXTRA_TRAP" EXIT
see_battlefield '^Thalryn$' "$shots/page_native_first.png" "$game" || fail "the desktop game showed no battlefield"
id=$(find_window '^Thalryn$')
# The units' poses cycle, so the picture has settled once a picture comes
# round again; that one is kept.
settled() {
  local file=$1 seen=() sum
  for n in $(seq 200); do
    import -window "$id" "$shots/.now.png"
    sum=$(convert "$shots/.now.png" -depth 8 rgb:- | md5sum)
    if [[ " ${seen[*]} " == *" $sum "* ]]; then
      mv "$shots/.now.png" "$file"
      return 0
    fi
    seen+=("$sum")
    sleep 0.2
  done
  return 1
}
settled "$shots/page_native_first.png" || fail "the desktop game's first picture never settled"
# Zuroru's tile is (2, 2): a click at its middle opens his menu.
xdotool mousemove --window "$id" 160 160 click 1
sleep 0.3
for key in Down Down Return space Return Down Down Return space Return Down Down Return; do
  press "$id" "$key"
done
settled "$shots/page_native_after.png" || fail "the desktop game's picture never settled after the keys"
press "$id" Escape
await_exit "$game" || fail "the desktop game did not end on Escape"
for shot in first after; do
  convert "$shots/page_native_$shot.png" -depth 8 "rgb:$shots/page_native_$shot.rgb"
done

# ---- the page
# What a player downloads before the first picture, each file as a host
# sends it gzipped: at most 4 MB.
download=0
for file in index.html page.js audio_worklet.js data.json thalryn.js thalryn.wasm "$page"/data/*; do
  download=$((download + $(gzip -9c "$page/${file#"$page/"}" | wc -c)))
done
echo "figures: the page downloads $download bytes gzipped before its first picture"
((download <= 4000000)) || fail "the page downloads $download bytes, more than 4 MB"
serve_page "$page"
run_in_browser page_test.mjs "$url" "$shots"
