# Helpers for real-window tests: a private Xvfb display, finding a window,
# holding keys through a 30 ms frame, and tapping them far faster.

fail() {
  echo "FAIL: $*" >&2
  [[ -f game.log ]] && sed 's/^/game: /' game.log >&2
  exit 1
}

# Starts a private Xvfb screen, 1280x800x24 unless another size is given.
start_xvfb() {
  # Xvfb picks a free display itself and tells us its number, so tests
  # running side by side never share or kill each other's server. Without
  # -noreset the server resets whenever its last client leaves (each xdotool
  # poll is a client) and drops any client still connecting, the game too.
  local display_file screen=${1:-1280x800x24}
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$display_file" > /dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 600); do
    [[ -s "$display_file" ]] && break
    sleep 0.05
  done
  [[ -s "$display_file" ]] || { echo "FAIL: could not start Xvfb" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$display_file")"
  rm -f "$display_file"
}

stop_xvfb() { [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null || true; }

# Gives the game a home of the test's own for its kept battle and settings,
# never those of the person running the test: the one CTest gives each test
# (under the build), else a fresh one, in OWN_HOME.
own_home() {
  if [[ "${XDG_STATE_HOME:-}" != */test_homes/* ]]; then
    OWN_HOME=$(mktemp -d)
    export XDG_STATE_HOME=$OWN_HOME/state XDG_CONFIG_HOME=$OWN_HOME/config
  fi
}

# Prints the id of the first visible window whose name matches, waiting up
# to 60 s for it: a loaded machine or the sanitizers start the game slowly.
find_window() {
  local id
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Holds a key for 100 ms (a frame lasts at least 30 ms), then pauses.
press() {
  local id=$1 key=$2
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool keydown "$key"
  sleep 0.1
  xdotool keyup "$key"
  sleep 0.15
}

# Taps a key: down and up at once, well within one frame.
tap() {
  local id=$1 key=$2
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key --delay 0 "$key"
  sleep 0.15
}

# Starts the game of the current directory, its output in game.log, and
# sets `game` to its process and `id` to its window; the game and the Xvfb
# screen end with the script, as do any processes given.
start_game() {
  ./thalryn > game.log 2>&1 &
  game=$!
  # shellcheck disable=SC2064  # the processes are known now
  trap "kill $game $* 2>/dev/null || true; stop_xvfb" EXIT
  id=$(find_window "^Thalryn$") || fail "no window named Thalryn appeared"
}

# Starts the game with the arguments given, as start_game does, for a test
# that starts it more than once: its own trap ends the last one ($game).
run_game() {
  ./thalryn "$@" > game.log 2>&1 &
  game=$!
  id=$(find_window "^Thalryn$") || fail "no window named Thalryn appeared"
  xdotool windowfocus "$id" 2>/dev/null || true
}

# Prints how many pixels of a region (WxH+X+Y) of a picture pass an awk test
# on their r, g and b (0 to 255), such as "r > 200 && g < 80"; given several
# tests, the count of each, on one line.
count_pixels() {
  local file=$1 region=$2 tests="" i=0
  shift 2
  for condition in "$@"; do
    i=$((i + 1))
    tests+="if ($condition) n[$i]++; "
  done
  convert "$file" -crop "$region" +repage -depth 8 txt:- |
    awk -v conditions=$i '
    function hex(s) { return index("0123456789ABCDEF", substr(s, 1, 1)) * 16 + index("0123456789ABCDEF", substr(s, 2, 1)) - 17 }
    NR > 1 && match($0, /#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]/) {
      h = toupper(substr($0, RSTART + 1, 6))
      r = hex(substr(h, 1, 2)); g = hex(substr(h, 3, 2)); b = hex(substr(h, 5, 2))
      '"$tests"'
    } END { for (i = 1; i <= conditions; i++) printf "%d%s", n[i] + 0, i < conditions ? " " : "\n" }'
}

# Takes the window's picture into the file until the shell test given (a
# string, evaluated) passes, for up to 60 s: a real window is checked for
# what it should show, never after a fixed pause, so a loaded machine only
# makes the test slower. Fails (status 1) when the picture never comes.
await_shot() {
  local id=$1 file=$2 test=$3 deadline=$((SECONDS + 60))
  until import -window "$id" "$file" 2>/dev/null && eval "$test"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Waits up to 30 s for the process to end; fails when it has not.
await_exit() {
  local pid=$1 deadline=$((SECONDS + 30))
  while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Presses Escape in the window and fails unless the game's process ends
# with status 0.
escape_ends_game() {
  local id=$1 pid=$2 status
  press "$id" Escape
  await_exit "$pid" || fail "the game did not end within 30 s of Escape"
  wait "$pid" && status=0 || status=$?
  [[ $status -eq 0 ]] || fail "the game exited with status $status"
}

# Waits up to 60 s for the first visible window whose name matches to show
# a lit battlefield (the picture's upper part, at any scale) and leaves the
# screenshot in the file given; gives up at once when the process given has
# ended.
see_battlefield() {
  local name=$1 shot=$2 pid=$3 id mean
  for _ in $(seq 240); do
    kill -0 "$pid" 2>/dev/null || return 1
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | tail -n 1) || true
    if [[ -n "$id" ]] && import -window "$id" "$shot" 2>/dev/null; then
      mean=$(convert "$shot" -gravity NorthWest -crop 96%x74%+0+0 +repage -format '%[fx:mean]' info:)
      awk -v m="$mean" 'BEGIN { exit !(m > 0.1) }' && return 0
    fi
    sleep 0.25
  done
  return 1
}
