# Helpers for the browser tests: serving a page folder on 127.0.0.1 and
# running a test script in node against it.

# Serves the folder given on a free port of 127.0.0.1 and sets `url`; the
# server ends with the script.
serve_page() {
  local folder=$1 log
  log=$(mktemp)
  python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$folder" > "$log" 2>&1 &
  SERVER_PID=$!
  # shellcheck disable=SC2064  # the server is known now
  trap "kill $SERVER_PID 2>/dev/null || true; ${EXTRA_TRAP:-true}" EXIT
  for _ in $(seq 600); do
    grep -q 'port [0-9]*' "$log" && break
    sleep 0.05
  done
  local port
  port=$(grep -o 'port [0-9]*' "$log" | head -n 1 | cut -d' ' -f2)
  [[ -n "$port" ]] || { echo "FAIL: the page could not be served: $(cat "$log")" >&2; exit 1; }
  url="http://127.0.0.1:$port/"
}

# Runs a test script of this folder in node, with its own WebSocket.
run_in_browser() {
  local script=$1
  shift
  # node 20.10 and later have a WebSocket behind this flag; older ones do not.
  node --experimental-websocket --no-warnings -e 'process.exit(typeof WebSocket === "function" ? 0 : 1)' ||
    { echo "FAIL: this node ($(node --version)) has no WebSocket: node 20.10 or later is needed" >&2; exit 1; }
  node --experimental-websocket --no-warnings "$(dirname "${BASH_SOURCE[0]}")/$script" "$@"
}
