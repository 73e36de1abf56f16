#!/usr/bin/env bash
# The game in a real window on a virtual X display, played with real mouse input: a piece dragged from the
# tray onto the board lands there and scores, and the window shows the frame. Usage: window_play_test.sh GAME
set -euo pipefail
game=$(readlink -f "$1")
for tool in Xvfb xdotool import python3; do
  command -v "$tool" >/dev/null || { echo "window test skipped: $tool is not installed"; exit 0; }
done
work=$(mktemp -d)
xpid=""
gpid=""
cleanup() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "window test: $*" >&2
  [ -f "$work/game.log" ] && tail -n 20 "$work/game.log" >&2
  exit 1
}

# A display of its own, numbered by the server (no clash with other runs).
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER
export SDL_AUDIODRIVER=dummy
# The X and GL libraries keep allocations to the end of the process; leaks of our own are found elsewhere.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The plain edition: a cash edition's start envelope would open over the first game and hold the pieces.
printf '{"data": {"kIsRedVersion": false}}' >"$work/host.json"

# A player who has been through the lesson, so the game starts with an open board: both runs start from
# a copy of that player's data.
size=450x800
echo '[{"frames": 3}, {"drag": {"slot": 0, "to": 27}}, {"frames": 2}, {"drag": {"slot": 1, "to": 27}}, {"wait": 0.5}]' \
  >"$work/lesson.json"
"$game" --headless --scene 1 --seed 7 --size "$size" --script "$work/lesson.json" --data-dir "$work/player" \
  --host "$work/host.json" >"$work/lesson.log" 2>&1 || fail "headless lesson run failed"
cp -r "$work/player" "$work/layout"
cp -r "$work/player" "$work/window"

# The same seed and size headless first: where the squares and the tray slots are on the screen.
"$game" --headless --scene 1 --seed 7 --size "$size" --seconds 0.5 --data-dir "$work/layout" --host "$work/host.json" \
  --dump "$work/layout.json" >"$work/layout.log" 2>&1 || fail "headless layout run failed"

"$game" --scene 1 --seed 7 --size "$size" --seconds 12 --data-dir "$work/window" --host "$work/host.json" \
  --dump "$work/window.json" >"$work/game.log" 2>&1 &
gpid=$!
wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --onlyvisible --name . 2>/dev/null | head -n1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no window appeared"
# Ready when the window shows the game's frame (not a blank surface), then a moment for its first frames.
for _ in $(seq 100); do
  if import -window "$wid" "$work/first.png" 2>/dev/null; then
    m=$(convert "$work/first.png" -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null || echo 0)
    python3 -c "import sys; sys.exit(0 if float('$m') > 0.05 else 1)" && break
  fi
  sleep 0.1
done
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ -n "${KEEP_WORK:-}" ] && echo "window $wid at $X,$Y"
[ "${WIDTH}x${HEIGHT}" = "$size" ] || fail "the window is ${WIDTH}x${HEIGHT}, not $size"

# Press on the piece in slot 0 and drag it, in small steps as a hand would, to the board's middle.
read -r sx sy tx ty < <(python3 - "$work/layout.json" <<'PY'
import json, sys
layout = json.load(open(sys.argv[1]))["layout"]
slot, square = layout["slots"][0], layout["squares"][27]
print(slot[0], slot[1], square[0], square[1])
PY
)
xdotool mousemove $((X + sx)) $((Y + sy))
sleep 0.2
xdotool mousedown 1
for i in $(seq 1 20); do
  xdotool mousemove $((X + sx + (tx - sx) * i / 20)) $((Y + sy + (ty - sy) * i / 20))
  sleep 0.03
done
sleep 0.2
xdotool mouseup 1
sleep 0.5
import -window "$wid" "$work/window.png" || fail "could not take a picture of the window"

wait "$gpid" || fail "the game exited with an error"
gpid=""
python3 - "$work/window.json" "$work/layout.json" <<'PY' || fail "the drop did not reach the board"
import json, sys
after, before = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
placed = sum(1 for c in after["board"] if c >= 0)
assert sum(1 for c in before["board"] if c >= 0) == 0, "the board was not empty at the start"
assert placed > 0, "no block on the board after the drag"
assert after["score"] == placed, f"score {after['score']} for {placed} blocks"
assert len(after["tray"]) == 2, f"{len(after['tray'])} pieces left in the tray"
PY
# The picture is the game's frame, not an empty window.
mean=$(convert "$work/window.png" -colorspace Gray -format '%[fx:mean]' info:)
python3 -c "import sys; m=float('$mean'); sys.exit(0 if 0.05 < m < 0.95 else 1)" \
  || fail "the window picture looks empty (mean grey $mean)"
echo "window test: the drag placed a piece and the window shows the game"
