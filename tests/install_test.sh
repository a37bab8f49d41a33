#!/usr/bin/env bash
# Installs the game with cmake --install into a fresh prefix, as a user
# would, checks what lands there, then starts the installed game from / under
# Xvfb and sees the battlefield: it finds its data from its own directory.
# The installed game also answers its command line without a display.
set -uo pipefail
build=$(cd "${1:?build directory}" && pwd)
source "$(dirname "$0")/support/xvfb.sh"
source "$(dirname "$0")/support/installed.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"
check_installed_tree "$work/prefix"

game=$work/prefix/bin/thalryn
version=$(cd / && "$game" --version) || fail "--version: status $?"
[[ "$version" =~ ^thalryn\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $version"
(cd / && "$game" --help) > "$work/help" 2> "$work/help.err" || fail "--help: status $?"
grep -q '^  Escape ' "$work/help" && [[ ! -s "$work/help.err" ]] || fail "--help printed: $(cat "$work/help"*)"
(cd / && "$game" --window) > "$work/bad" 2> "$work/bad.err"
status=$?
[[ $status -eq 2 && ! -s "$work/bad" ]] || fail "an unknown argument: status $status, stdout $(cat "$work/bad")"
cmp -s <(tail -n +3 "$work/bad.err") "$work/help" || fail "an unknown argument: $(cat "$work/bad.err")"

start_xvfb
play_installed "$game" / install_from_root
echo "install test passed"
