# Helpers for the tests of an installed game: what an installation tree
# holds, and the installed game played from a directory of our choosing.
# Needs xvfb.sh and the variables build (the build directory) and work (a
# scratch directory).

# Checks the tree under root (a prefix such as /usr): the executable in the
# directory given (bin unless another is), the game's pictures and sounds
# and nothing else beside them, a valid desktop entry and AppStream metadata
# that find each other, an icon the entry names at every size, sharp where
# it is enlarged, a well-formed manual page, the copyright notice and the
# changelog.
check_installed_tree() {
  local root=$1 bindir=${2:-bin}
  [[ -x "$root/$bindir/thalryn" ]] || fail "no executable in $root/$bindir"
  [[ ! -e "$root/bin" || "$bindir" == bin ]] || fail "$root/bin is there beside $root/$bindir"
  diff <(cd "$build" && ls -1 ./*.BMP ./*.wav | sed 's|^\./||' | sort) \
    <(ls -1 "$root/share/thalryn" | sort) > "$work/data.diff" ||
    fail "the data directory differs from the game's files: $(cat "$work/data.diff")"

  local desktop
  desktop=$(ls "$root"/share/applications/*.desktop) || fail "no desktop entry"
  desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
  appstreamcli validate --no-net "$root"/share/metainfo/*.metainfo.xml > "$work/appstream.log" 2>&1 ||
    fail "appstreamcli refused the metadata: $(cat "$work/appstream.log")"
  # The metadata names the desktop entry it describes.
  appstreamcli validate-tree --no-net "$root" > "$work/appstream.log" 2>&1 ||
    fail "appstreamcli refused the tree: $(cat "$work/appstream.log")"
  [[ -x "$root/$bindir/$(sed -n 's/^Exec=//p' "$desktop")" ]] || fail "the entry's Exec is not the game"

  local icon size png
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  for size in 16 24 32 48 64 128 256; do
    png=$root/share/icons/hicolor/${size}x${size}/apps/$icon.png
    [[ -f "$png" ]] || fail "no ${size}x${size} icon named $icon"
    [[ $(identify -format '%wx%h %[channels]' "$png") == "${size}x${size} srgba" ]] ||
      fail "icon $png: $(identify -format '%wx%h %[channels]' "$png"), expected ${size}x${size} with alpha"
    [[ $(convert "$png" -crop 1x1+0+0 -format '%[fx:a]' info:) == 0 ]] ||
      fail "icon $png: its corner is not transparent"
  done
  # Enlargements repeat the 64 pixel sprite's pixels: no blur.
  local base=$root/share/icons/hicolor/64x64/apps/$icon.png differing
  for size in 128 256; do
    png=$root/share/icons/hicolor/${size}x${size}/apps/$icon.png
    differing=$(convert "$base" -sample "${size}x${size}" png:- | compare -metric AE - "$png" null: 2>&1)
    [[ "$differing" == 0 ]] ||
      fail "the ${size}x${size} icon is not the 64x64 one with its pixels repeated ($differing differ)"
  done

  zcat "$root/share/man/man6/thalryn.6.gz" | groff -man -ww -z 2> "$work/man.log" ||
    fail "the manual page does not format"
  [[ ! -s "$work/man.log" ]] || fail "the manual page has faults: $(cat "$work/man.log")"

  grep -q '^Copyright ' "$root/share/doc/thalryn/copyright" || fail "no copyright notice"
  zcat "$root/share/doc/thalryn/changelog.gz" | head -n 1 | grep -q '^thalryn (' ||
    fail "no changelog"
}

# Starts the executable from the directory given, under the Xvfb display
# already started, and sees the battlefield and hears the music: it found
# its pictures and sounds. The screenshot is left in
# <build>/screenshots/<name>.png. The game must say nothing on stderr
# beyond SDL's notice that it writes the sound to a file.
play_installed() {
  local exe=$1 dir=$2 name=$3 game
  mkdir -p "$build/screenshots"
  rm -f "$work/sound.raw"
  (cd "$dir" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" exec "$exe") \
    > "$work/game.out" 2> "$work/game.err" &
  game=$!
  see_battlefield '^Thalryn$' "$build/screenshots/$name.png" "$game" ||
    { kill "$game" 2>/dev/null; fail "no battlefield from $exe started in $dir: $(cat "$work/game.err")"; }
  # The music has played once the file holds 1000 bytes that are not silence.
  local heard=0
  for _ in $(seq 300); do
    [[ $(tr -d '\0' < "$work/sound.raw" 2>/dev/null | head -c 1000 | wc -c) -eq 1000 ]] && { heard=1; break; }
    sleep 0.1
  done
  kill "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  grep -v '^CRITICAL: .*\(disk i/o audio driver\|Writing to file\)' "$work/game.err" > "$work/said"
  [[ ! -s "$work/said" ]] || fail "$exe said: $(cat "$work/said")"
  ((heard)) || fail "$exe started in $dir played no music"
}
