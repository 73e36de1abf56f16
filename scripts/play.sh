#!/usr/bin/env bash
# Sets up, builds and plays: a window when a display is available, otherwise the bot plays three games
# headless. The devserver runs on a free loopback port for the length of the game (its database in the
# game's data directory) and the game talks to it; without it the game plays offline. The game's log, with
# the seed that replays its game, goes to play.log in the data directory.
# Usage: scripts/play.sh [--plain] [GAME OPTION...]
#   --plain  the plain edition, without cash rewards (the cash edition is the default)
#   other options go to the game (see build/release/app/blockpuzzle --help)
set -euo pipefail
cd "$(dirname "$0")/.."
cash=true
own_host=false  # the player set up the host; the edition is then theirs to choose
game_args=()
for a in "$@"; do
  case "$a" in
    --plain) cash=false ;;
    --cash) cash=true ;;
    -h | --help)
      sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    --host | --no-host)
      own_host=true
      game_args+=("$a")
      ;;
    *) game_args+=("$a") ;;
  esac
done
scripts/setup.sh release blockpuzzle devserver
game=build/release/app/blockpuzzle
devserver="${BP_DEVSERVER:-build/release/devserver/devserver}"
data_dir="${XDG_DATA_HOME:-${HOME:-$PWD}/.local/share}/blockpuzzle"
[ -n "${XDG_DATA_HOME:-}${HOME:-}" ] || data_dir="$PWD/blockpuzzle-data"
mkdir -p "$data_dir"
log="$data_dir/play.log"

args=(--log "$log")
# The edition is the platform's switch: the simulated phone host answers with it.
if [ "$own_host" = false ]; then
  host_file="$data_dir/play-host.json"
  printf '{"data": {"kIsRedVersion": %s}}\n' "$cash" >"$host_file"
  args+=(--host "$host_file")
fi
if [ "$cash" = true ]; then edition="the cash edition"; else edition="the plain edition"; fi
server_pid=""
stop_server() { [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true; }
trap stop_server EXIT INT TERM
if [ -x "$devserver" ]; then
  settings="$data_dir/devserver-settings"
  mkdir -p "$settings"
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  : >"$data_dir/devserver.log"
  "$devserver" --port 0 --db "$data_dir/devserver.db" >"$fifo" 2>>"$data_dir/devserver.log" &
  server_pid=$!
  # Its first line names the port: "listening on 127.0.0.1:PORT"; the rest of its output is kept.
  exec 3<"$fifo"
  rm -f "$fifo"
  read -r first <&3 || true
  cat <&3 >>"$data_dir/devserver.log" &
  address="${first##*listening on }"
  if [[ "$address" =~ ^[0-9.]+:[0-9]+$ ]]; then
    url="http://$address/"
    printf '{"servers": [{"package": "com.tarn.blockpuzzle", "url": "%s"}]}\n' "$url" >"$settings/QnServerSetting.json"
    printf '{"url": "%s"}\n' "$url" >"$settings/TimeSetting.json"
    args+=(--settings "$settings")
    echo "game server: on $address (log: $data_dir/devserver.log)"
  else
    echo "game server: did not start (${first:-no output}); playing offline"
    stop_server
    server_pid=""
  fi
else
  echo "game server: not built; playing offline"
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "game: opening the window, $edition (log: $log)"
  "$game" "${args[@]}" ${game_args[@]+"${game_args[@]}"}
else
  echo "game: no display, so the bot plays three games headless, $edition (log: $log)"
  "$game" --headless --autoplay 3 "${args[@]}" ${game_args[@]+"${game_args[@]}"}
fi
