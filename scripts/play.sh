#!/usr/bin/env bash
# Sets up and builds the game and the local game server, starts the server, and plays: a window when a
# display is available, otherwise the bot plays three games headless. Extra arguments go to the game.
# The game's log (with the seed that replays its first game) is $data/play.log.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release blockpuzzle devserver
game=build/release/app/blockpuzzle
server=build/release/devserver/devserver
data="${XDG_DATA_HOME:-$HOME/.local/share}/blockpuzzle"
mkdir -p "$data"
log="$data/play.log"

# The local game server on its usual port; when one is already running there, this one gives way to it.
"$server" --db "$data/devserver.db" >"$data/devserver.log" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
sleep 0.3
if kill -0 "$server_pid" 2>/dev/null; then
  echo "game server: running (log: $data/devserver.log)"
else
  echo "game server: not started, see $data/devserver.log (another one may already be running)"
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "game: opening the window (log: $log)"
  "$game" --log "$log" "$@"
else
  echo "game: no display, so the bot plays three games headless (log: $log)"
  "$game" --headless --autoplay 3 --log "$log" "$@"
fi
