#!/bin/bash
# A page that cannot start says why on the page itself: a data file missing
# on the server, a picture the game refuses, a browser without WebAssembly.
#   missing_data_test.sh PAGE_DIR DESKTOP_BUILD
set -euo pipefail
page=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
shots=$(dirname "$page")/screenshots
mkdir -p "$shots"
source "$here/support.sh"

# Two broken copies of the page: one without the cursor's picture, one with
# it cut short.
work=$(mktemp -d)
EXTRA_TRAP="rm -rf $work"
cp -r "$page" "$work/missing" && rm "$work/missing/data/CURSER.BMP"
cp -r "$page" "$work/broken" && head -c 100 "$page/data/CURSER.BMP" > "$work/broken/data/CURSER.BMP"
serve_page "$work"
run_in_browser missing_data_test.mjs "$url" "$shots"
