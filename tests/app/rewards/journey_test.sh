#!/usr/bin/env bash
# The cash-reward journey as a headless script against the devserver: the start and online envelopes
# claimed by video, the balance rising on both sides, the first tier withdrawn after a WeChat login, the
# record listed with its status, and the second tier refused with its tip.
# Usage: journey_test.sh GAME DEVSERVER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$(readlink -f "$1")
devserver=$(readlink -f "$2")
work=$(mktemp -d)
spid=""
cleanup() {
  [ -n "$spid" ] && kill "$spid" 2>/dev/null && wait "$spid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "rewards journey: $*" >&2
  [ -f "$work/game.log" ] && tail -n 30 "$work/game.log" >&2
  exit 1
}

# Fixed amounts so that every total is known: start 40 fen, online 25 (the server hands out the same rules).
python3 - "$here/../../../assets/settings/GameConfigDefault.json" "$work" <<'PY'
import json, sys
config = json.load(open(sys.argv[1]))["data"]
config["redConfig"].update({
    "startRedAmountConfigs": [{"min": 40, "max": 40, "weight": 1}],
    "onlineRedAmountConfigs": [{"min": 25, "max": 25, "weight": 1}],
})
json.dump({"gameConfig": config}, open(sys.argv[2] + "/server.json", "w"), ensure_ascii=False)
os_dir = sys.argv[2] + "/settings"
import os
os.makedirs(os_dir)
json.dump({"data": config}, open(os_dir + "/GameConfigDefault.json", "w"), ensure_ascii=False)
PY

"$devserver" --port 0 --db "$work/devserver.db" --config "$work/server.json" >"$work/server.out" 2>&1 &
spid=$!
for _ in $(seq 100); do grep -q "listening on" "$work/server.out" 2>/dev/null && break; sleep 0.1; done
address=$(sed -n 's/.*listening on \([0-9.]*:[0-9]*\).*/\1/p' "$work/server.out" | head -n1)
[ -n "$address" ] || fail "the devserver did not start"
url="http://$address/"
printf '{"servers": [{"package": "com.tarn.blockpuzzle", "url": "%s"}]}' "$url" >"$work/settings/QnServerSetting.json"
printf '{"url": "%s"}' "$url" >"$work/settings/TimeSetting.json"
# A player past the lesson: taught offline in the plain edition, so no new-user envelope is paid.
printf '{"data": {"kIsRedVersion": false}}' >"$work/plain.json"
echo '[{"frames": 3}, {"drag": {"slot": 0, "to": 27}}, {"frames": 2}, {"drag": {"slot": 1, "to": 27}}, {"wait": 0.5}]' \
  >"$work/lesson.json"
"$game" --headless --data-dir "$work/data" --host "$work/plain.json" --scene 1 --seed 11 \
  --script "$work/lesson.json" >"$work/lesson.log" 2>&1 || fail "the lesson run failed"
# With no game in progress, so the next game starts fresh and offers the start envelope.
python3 -c 'import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); db.execute("delete from records where key = ?", ("GameSaveData",)); db.commit()' \
  "$work/data/save.db"
"$game" --headless --data-dir "$work/data" --settings "$work/settings" --scene 1 --seed 11 \
  --script "$here/journey.json" --dump "$work/dump.json" >"$work/game.log" 2>&1 \
  || fail "the script failed"

python3 - "$work/dump.json" "$url" <<'PY' || fail "the journey did not end as it should"
import json, sys, urllib.request
dump = json.load(open(sys.argv[1]))
tips = dump["tips"]
assert "提现成功!" in tips, f"no withdrawal: {tips}"
assert tips[-1] == "观看红包视频次数不够", f"the second tier was not refused for its videos: {tips}"
account = json.loads(dump["records"]["QnUserData"]) if isinstance(dump["records"]["QnUserData"], str) else dump["records"]["QnUserData"]
assert account["totalCash"] == 35, f"balance {account['totalCash']}, not 40 + 25 - 30"
assert account["videoNum"] == 2, account
rewards = dump["rewards"]
assert rewards["balance"] == "0.35", rewards
assert rewards["tiers"][0]["state"] == "withdrawn", rewards["tiers"]
lines = rewards["recordLines"]
assert lines == [{"cash": "0.30元", "status": "支付完成", "time": lines[0]["time"], "weekly": False}], lines
body = json.dumps({"action": "getPlayerData", "playerid": account["playerId"], "packagename": "com.tarn.blockpuzzle",
                   "version": 100, "channel": "VIVO", "info": json.dumps(["totalcash", "videonum", "totalpay"])})
reply = json.load(urllib.request.urlopen(urllib.request.Request(sys.argv[2], body.encode(), {"Content-Type": "application/json"})))
assert reply["data"] == {"totalcash": 35, "videonum": 2, "totalpay": 30}, reply
PY
echo "rewards journey: two envelopes credited on both sides, a tier withdrawn and listed, the next refused"
