# Shared parts of the journey scripts that run the game headless against the devserver.
# Source it after setting `journey` (the name used in failure messages), `game` and `devserver`.
work=$(mktemp -d)
spid=""
cleanup() {
  [ -n "$spid" ] && kill "$spid" 2>/dev/null && wait "$spid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "$journey: $*" >&2
  for log in "$work"/*.log; do [ -f "$log" ] && { echo "== $log" >&2; tail -n 20 "$log" >&2; }; done
  exit 1
}

# Starts the devserver on a free loopback port with ARGS and points the game's settings in
# $work/settings at it; sets `url`.
start_devserver() {
  "$devserver" --port 0 --db "$work/devserver.db" "$@" >"$work/server.out" 2>&1 &
  spid=$!
  for _ in $(seq 300); do grep -q "listening on" "$work/server.out" 2>/dev/null && break; sleep 0.1; done
  local address
  address=$(sed -n 's/.*listening on \([0-9.]*:[0-9]*\).*/\1/p' "$work/server.out" | head -n1)
  [ -n "$address" ] || fail "the devserver did not start"
  url="http://$address/"
  mkdir -p "$work/settings" "$work/data"
  printf '{"servers": [{"package": "com.tarn.blockpuzzle", "url": "%s"}]}' "$url" >"$work/settings/QnServerSetting.json"
  printf '{"url": "%s"}' "$url" >"$work/settings/TimeSetting.json"
}

# A player past the lesson: taught offline in the plain edition, so no new-user envelope is paid.
teach_lesson() {
  printf '{"data": {"kIsRedVersion": false}}' >"$work/plain.json"
  echo '[{"frames": 3}, {"drag": {"slot": 0, "to": 27}}, {"frames": 2}, {"drag": {"slot": 1, "to": 27}}, {"wait": 0.5}]' \
    >"$work/lesson.json"
  "$game" --headless --data-dir "$work/data" --host "$work/plain.json" --scene 1 --seed 11 \
    --script "$work/lesson.json" >"$work/lesson.log" 2>&1 || fail "the lesson run failed"
}
