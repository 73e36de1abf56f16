#!/usr/bin/env bash
# The cash-reward journey as a headless script against the devserver: the start and online envelopes
# claimed by video, the balance rising on both sides, the first tier withdrawn after a WeChat login, the
# record listed with its status, and the second tier refused with its tip.
# Usage: journey_test.sh GAME DEVSERVER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$(readlink -f "$1")
devserver=$(readlink -f "$2")
journey="rewards journey"
source "$here/../../support/journey.sh"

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

start_devserver --config "$work/server.json"
teach_lesson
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
