#!/usr/bin/env bash
# The game started beside missing or broken files, as a user might start it:
# each picture problem is one stderr line naming the file, every place looked
# in (or the directory it was found in) and the reason, and the game ends
# with status 1 before the battle; a missing sound is a warning and the game
# plays on. The game is a copy in a prefix of its own, with no data beside
# it, so the build's files cannot stand in for the spoilt ones.
set -uo pipefail
build=$(cd "${1:?build directory}" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$work/prefix/bin" && cp "$build/thalryn" "$work/prefix/bin"
game=$work/prefix/bin/thalryn
beside_game="$work/prefix/bin, $work/prefix/share/thalryn"  # the places after the current directory

# Runs the game in a fresh copy of the files spoilt by the given command;
# sets status and err.
run() {
  rm -rf "$work/game" && mkdir "$work/game" && cp "$build"/*.BMP "$build"/*.wav "$work/game"
  (cd "$work/game" && eval "$1")
  (cd "$work/game" && timeout "${2:-5}" "$game" > /dev/null 2> "$work/err")
  status=$?
  err=$(grep '^thalryn:' "$work/err")
}

run "rm TERRAINTEXTURES.BMP"
[[ $status -eq 1 ]] || fail "missing picture: status $status"
[[ "$err" == "thalryn: TERRAINTEXTURES.BMP: not found in $work/game, $beside_game" ]] ||
  fail "missing picture: $err"

run "truncate -s 100 TERRAINTEXTURES.BMP"
[[ $status -eq 1 ]] || fail "truncated picture: status $status"
[[ "$err" == "thalryn: TERRAINTEXTURES.BMP in $work/game: truncated: 100 bytes, needs "* ]] ||
  fail "truncated picture: $err"

# Started from a directory without the game's files (such as the
# repository root) and with none beside it: every file is named with every
# place looked in, nothing else is said.
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && timeout 5 "$game" > /dev/null 2> "$work/err")
status=$?
[[ $status -eq 1 ]] || fail "no files: status $status"
[[ $(grep -cF "not found in $work/elsewhere, $beside_game" "$work/err") -eq 21 ]] ||
  fail "no files: $(cat "$work/err")"
[[ $(grep -c "warning: .*; the game plays on" "$work/err") -eq 6 ]] || fail "no files: $(cat "$work/err")"
[[ $(wc -l < "$work/err") -eq 21 ]] || fail "no files: $(cat "$work/err")"

# The build's own game, started from there, finds its files beside it and
# plays (until the timeout) without a complaint.
(cd "$work/elsewhere" && timeout 2 "$build/thalryn" > /dev/null 2> "$work/err")
status=$?
[[ $status -eq 124 ]] || fail "build/thalryn from elsewhere: status $status: $(cat "$work/err")"
! grep -q '^thalryn:' "$work/err" || fail "build/thalryn from elsewhere said: $(cat "$work/err")"

# A missing sound: one warning, and the game runs (until the timeout).
run "rm Unit_ArmyMove.wav" 2
[[ $status -eq 124 ]] || fail "missing sound: the game ended with status $status: $err"
[[ "$err" == "thalryn: warning: Unit_ArmyMove.wav: not found in $work/game, $beside_game; "* ]] ||
  fail "missing sound: $err"
echo "assets test passed"
