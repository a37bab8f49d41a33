#!/usr/bin/env bash
# Makes the Debian package with CPack and checks it: lintian finds no error
# and no warning in it, even pedantic; its dependencies hold the shared
# libraries the game really links (found by dpkg-shlibdeps) and the font
# and soundfont it reads; unpacked into a scratch directory, it holds a
# whole installation with the game in /usr/games, and the game started
# from there, from another current directory, shows the battlefield under
# Xvfb.
set -uo pipefail
build=$(cd "${1:?build directory}" && pwd)
if [[ -n "${THALRYN_SKIP_PACKAGE:-}" ]]; then
  echo "the package is made and tried in the clang build without sanitizers only"
  exit 77
fi
source "$(dirname "$0")/support/xvfb.sh"
source "$(dirname "$0")/support/installed.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/package/thalryn_*.deb) || fail "no package made: $(cat "$work/cpack.log")"

# Informational tags (I:, P:) may stay; no error or warning does.
lintian --pedantic --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in 'libsdl2-2\.0-0 ' 'libsdl2-ttf-2\.0-0 ' 'libfluidsynth[0-9]* ' 'libc6 ' 'libstdc\+\+6 ' \
  'fonts-dejavu-core' 'fluid-soundfont-gm \| timgm6mb-soundfont'; do
  [[ "$depends" =~ (^|, )$needed ]] || fail "Depends lacks $needed: $depends"
done

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
check_installed_tree "$work/root/usr" games

start_xvfb
mkdir "$work/elsewhere"
play_installed "$work/root/usr/games/thalryn" "$work/elsewhere" package_from_elsewhere
echo "package test passed: $(basename "$deb"), Depends: $depends; lintian: $(grep -c . "$work/lintian.log") informational tags"
