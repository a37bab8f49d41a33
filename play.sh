#!/usr/bin/env bash
# Sets up everything needed and starts the game; with --web, builds the
# browser page instead and serves it on 127.0.0.1 (scripts/web.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [[ "${1:-}" == --web ]]; then
  exec "$root/scripts/web.sh" serve "${2:-8080}"
fi
"$root/scripts/setup.sh"
cd "$root/build"
exec ./thalryn
