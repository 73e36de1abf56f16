#!/usr/bin/env bash
# The leaderboards as headless script runs of the game against the devserver with thousands of players:
# open the three boards and log in from the own strip, raise the weekly best and see the own entry on top,
# settle the week, see the settlement popup at the next game, confirm it, claim the prize and see the
# balance drop by it on the server too, with the prize in the withdrawal records.
# Usage: journey_test.sh GAME DEVSERVER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$(readlink -f "$1")
devserver=$(readlink -f "$2")
journey="rank journey"
source "$here/../../support/journey.sh"

# No start envelope: it would open over the game and take the taps meant for the HUD.
python3 - "$here/../../../assets/settings/GameConfigDefault.json" "$work" <<'PY'
import json, os, sys
config = json.load(open(sys.argv[1]))["data"]
config["redConfig"]["startRedSwitch"] = False
json.dump({"gameConfig": config}, open(sys.argv[2] + "/server.json", "w"), ensure_ascii=False)
os.makedirs(sys.argv[2] + "/settings")
json.dump({"data": config}, open(sys.argv[2] + "/settings/GameConfigDefault.json", "w"), ensure_ascii=False)
PY

# A Wednesday, the clock standing still so the week cannot roll over under the journey.
start_devserver --config "$work/server.json" --seed-players 3000 --now 2026-12-16T12:00:00 --freeze-clock
teach_lesson

# One run of the game on the same device, whose clock agrees with the server's; the dump is left in
# $work/NAME.json.
run() {
  "$game" --headless --data-dir "$work/data" --settings "$work/settings" --scene 1 --seed 11 \
    --device-time 2026-12-16T12:00:00 \
    --script "$here/$1.json" --dump "$work/$1.json" --screenshot "$work/$1.png" >"$work/game.log" 2>&1 \
    || fail "the $1 script failed"
}
# A request to the devserver as another client (or its admin) would send it; prints the reply.
post() {
  python3 - "$url$1" "$2" <<'PY'
import json, sys, urllib.request
req = urllib.request.Request(sys.argv[1], sys.argv[2].encode(), {"Content-Type": "application/json"})
print(urllib.request.urlopen(req).read().decode())
PY
}
check() {
  python3 - "$work" "$url" "$1" <<PY || fail "$2"
import json, sys, urllib.request
work, url = sys.argv[1], sys.argv[2]
def dump(name): return json.load(open(f"{work}/{name}.json"))
def server_player(pid):
    body = json.dumps({"action": "getPlayerData", "playerid": pid, "packagename": "com.tarn.blockpuzzle",
                       "version": 100, "channel": "VIVO", "info": json.dumps(["totalcash", "totalpay"])})
    req = urllib.request.Request(url, body.encode(), {"Content-Type": "application/json"})
    return json.load(urllib.request.urlopen(req))["data"]
$(cat)
PY
}

# The three boards, each a full first page in rank order; the strip offers the login, then shows "--".
run boards
check boards "the boards did not show as they should" <<'PY'
rank = dump("boards")["rank"]
for name in ("weekly", "bestScore", "withdraw"):
    tab = rank["tabs"][name]
    assert tab["entries"] == 50, (name, tab)
    assert [e["index"] for e in tab["top"]] == [1, 2, 3], (name, tab)
assert rank["tabs"]["weekly"]["shown"] and not rank["tabs"]["bestScore"]["shown"], rank["tabs"]
rows = rank["rows"]
assert len(rows) >= 5, rows
assert [r["rank"] for r in rows[:4]] == ["medal 1", "medal 2", "medal 3", "4"], rows
assert all(r["name"] and r["value"] for r in rows), rows
assert rank["own"]["login"] is False and rank["own"]["rank"] == "--", rank["own"]
assert rank["card"]["claim"] is False and "天" in rank["card"]["weekEnds"], rank["card"]
account = dump("boards")["records"]["QnUserData"]
assert account["openId"] == "wx-rank", account
PY
me=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["records"]["QnUserData"]["playerId"])' "$work/boards.json")

# A game elsewhere on the same account beats everyone this week.
post "" "{\"action\":\"updatePlayerData\",\"playerid\":$me,\"packagename\":\"com.tarn.blockpuzzle\",\"version\":100,\"channel\":\"VIVO\",\"rankInfo\":\"{\\\"weeklyBestScore\\\":90000,\\\"bestScore\\\":90000}\"}" >/dev/null
run ranked
check ranked "the own entry did not come first" <<'PY'
rank = dump("ranked")["rank"]
assert rank["own"]["rank"] == "medal 1" and rank["own"]["value"] == "90000", rank["own"]
assert rank["rows"][0]["value"] == "90000", rank["rows"][0]
assert rank["card"]["rank"] == "第1名" and rank["card"]["reward"] == "5.00元", rank["card"]
PY

# The week is settled; the player has a balance to pay the prize from.
post admin '{"action":"settle","week":"current"}' | grep -q '"ec":0' || fail "the week was not settled"
post admin "{\"action\":\"setPlayer\",\"playerid\":$me,\"totalcash\":800}" | grep -q '"ec":0' || fail "no balance"

# The next start learns of the prize; the game after it opens with the settlement, until it is confirmed.
run start
run start
check start "the settlement did not open at the game start" <<'PY'
d = dump("start")
s = d["rank"]["settlement"]
assert s == {"open": True, "medal": True, "rank": "", "reward": "5.00元", "noReward": False}, s
history = json.loads(d["records"]["UserGameData"].replace("'", '"').replace("False", "false").replace("True", "true")) \
    if isinstance(d["records"]["UserGameData"], str) else d["records"]["UserGameData"]
assert history["rankHistory"]["index"] == 1 and not history["rankHistory"]["isShowSettlement"], history["rankHistory"]
PY
run confirm
check confirm "the prize card did not offer the claim after the settlement" <<'PY'
rank = dump("confirm")["rank"]
assert rank["settlement"]["open"] is False, rank["settlement"]
assert rank["card"]["claim"] is True and rank["card"]["reward"] == "5.00元", rank["card"]
assert rank["card"]["weekEnds"] == "--" and "天" in rank["card"]["claimEnds"], rank["card"]
assert server_player(dump("confirm")["records"]["QnUserData"]["playerId"])["totalcash"] == 800
PY

# The claim pays the prize out of the balance, on the server too, and the records list it.
run claim
check claim "the claim did not pay out as it should" <<'PY'
d = dump("claim")
account = d["records"]["QnUserData"]
assert account["totalCash"] == 300, account
assert server_player(account["playerId"]) == {"totalcash": 300, "totalpay": 500}, server_player(account["playerId"])
assert d["rank"]["card"]["claim"] is False, d["rank"]["card"]
assert "settlement" not in d["rank"], "the confirmed settlement opened again"
lines = d["rewards"]["recordLines"]
assert [(l["cash"], l["weekly"]) for l in lines] == [("5.00元", True)], lines
PY
echo "rank journey: boards, own entry first, the week settled, its popup once, the prize paid on both sides"
