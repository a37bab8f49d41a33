#!/usr/bin/env bash
# The browser build: one folder with index.html, the program and the game's
# data, which any static web host serves, and a zip of it.
#
#   scripts/web.sh build          builds the desktop game in ./build (its
#                                 tools make the data), then the page in
#                                 ./build-web, and prints where both are
#   scripts/web.sh serve [PORT]   builds, then serves the page on 127.0.0.1
#                                 (port 8080 by default) and prints its URL
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
command=${1:-build}
port=${2:-8080}
case $command in
  build | serve) ;;
  *) echo "usage: scripts/web.sh build | serve [PORT]" >&2; exit 2 ;;
esac

# THALRYN_WERROR=ON (as test.sh --werror sets it) makes warnings errors.
werror=${THALRYN_WERROR:-OFF}
"$root/scripts/setup.sh" build -DTHALRYN_WERROR=$werror
# Debian's emscripten finds its JavaScript packages only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTHALRYN_WERROR=$werror -DTHALRYN_HOST_BUILD="$root/build" > /dev/null
cmake --build "$root/build-web" -j "$(nproc)"
echo "The page: $root/build-web/page (open index.html through a web server)"
echo "Zipped for game-hosting sites: $root/build-web/thalryn-web.zip"

if [[ $command == serve ]]; then
  echo "Serving Thalryn at http://127.0.0.1:$port/ (Ctrl-C stops it)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build-web/page"
fi
