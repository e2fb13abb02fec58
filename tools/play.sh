#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game
# (try --help). Without a display the game runs headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
exec "$root/build/brickhatch" "$@"
