#!/usr/bin/env bash
# Sets up, builds and plays: a window when a display is available, otherwise a short headless run with a
# report. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
game=build/release/app/blockpuzzle
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "no display: playing headless (the bot plays three games)"
exec "$game" --headless --autoplay 3 "$@"
