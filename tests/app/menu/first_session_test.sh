#!/usr/bin/env bash
# A whole first session of a new player as headless runs against the devserver, checked from the dumps:
# the menu, the two-move lesson, the new-user envelope claimed by video, three games by the bot with
# revivals and game overs, a withdrawal granted after a WeChat login and the next tier refused, the review
# invitation, the leaderboard, music switched off in the settings; then a restart of the process that
# keeps the switch, and a log-off that starts the player over without the lesson.
# Usage: first_session_test.sh GAME DEVSERVER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$(readlink -f "$1")
devserver=$(readlink -f "$2")
journey="first session"
source "$here/../../support/journey.sh"

start_devserver
run() {  # NAME ARGS...: one process of the game on the same player data, from the menu
  local name=$1
  shift
  "$game" --headless --data-dir "$work/data" --settings "$work/settings" --scene 0 --dump "$work/$name.json" "$@" \
    >"$work/$name.log" 2>&1 || fail "$name failed"
}
# The cash edition by default. The review invitation opens over the withdrawal screen after a withdrawal,
# and the weekly rewards' explanation over the leaderboard at its first showing: their closes are the
# second "btnClose" on the screen.
run run1 --seed 5 --script "$here/first_session.json"
run run2 --seed 6 --seconds 1
run run3 --seed 6 --script "$here/first_session_logoff.json"

python3 - "$work" "$url" <<'PY' || fail "the session did not go as it should"
import json, re, sys, urllib.request
work, url = sys.argv[1], sys.argv[2]
def dump(name):
    d = json.load(open(f"{work}/{name}.json"))
    d["events"] = [json.loads(e) for e in d["analytics"]]
    return d
def record(d, key):
    r = d["records"][key]
    return json.loads(r) if isinstance(r, str) else r

first = dump("run1")
events = first["events"]
guide = [e[1]["guide_step"] for e in events if isinstance(e, list) and e[0] == "guide"]
assert guide == [0, 1], f"lesson steps {guide}"
cash = [e[1] for e in events if isinstance(e, list) and e[0] == "getCash"]
assert cash[:1] == [{"red_value": 30, "red_type": "NuserRed"}], f"new-user envelope: {cash}"
overs = [e[1] for e in events if isinstance(e, list) and e[0] == "game_over"]
assert len(overs) == 3, f"{len(overs)} game overs"
assert overs[0]["is_first"] and any(o["relive_count"] > 0 for o in overs), overs
log = open(f"{work}/run1.log", encoding="utf-8").read()
played = re.search(r"autoplay: 3 games, \d+ moves, (\d+) revivals", log)
assert played and int(played.group(1)) >= 1, "the bot neither played three games nor revived"
# The leaderboard showed the player first with the best score of the games.
best = max(o["score"] for o in overs)
ranks = [json.loads(line.split("data:", 1)[1]) for line in log.splitlines() if line.startswith("RankDataResponse OnSuccess")]
assert any(r["mine"]["rankIndex"] == 1 and r["mine"]["value"] == best for r in ranks), (best, ranks)
assert first["tips"][:2] == ["提现成功!", "观看红包视频次数不够"], first["tips"]
account = record(first, "QnUserData")
assert account["totalPay"] == 30 and account["withdrawRecord"][0] == 1 and account["openId"], account
assert record(first, "AudioDB")["isMusicOn"] is False, record(first, "AudioDB")
body = json.dumps({"action": "getPlayerData", "playerid": account["playerId"], "packagename": "com.tarn.blockpuzzle",
                   "version": 100, "channel": "VIVO", "info": json.dumps(["totalcash", "totalpay"])})
reply = json.load(urllib.request.urlopen(urllib.request.Request(url, body.encode(), {"Content-Type": "application/json"})))
assert reply["data"] == {"totalcash": 0, "totalpay": 30}, reply

again = dump("run2")
assert again["scene"] == "Menu", again["scene"]
audio = record(again, "AudioDB")
assert audio["isMusicOn"] is False and audio["isSoundOn"] is True, audio

fresh = dump("run3")
user = record(fresh, "UserGameData")
assert user["gameCount"] == 1, f"log-off kept {user['gameCount']} games"
assert user["tutorialStep"] == 1 and user["courseFlags"][1] == 1, user
assert not any(isinstance(e, list) and e[0] == "guide" for e in fresh["events"]), "the lesson came round again"
assert fresh["scene"] == "Game" and all(c < 0 for c in fresh["board"]) and len(fresh["tray"]) == 3, fresh["tray"]
assert fresh["popups"] == ["UIStartRedPopup"], fresh["popups"]
PY
echo "first session: lesson, new-user envelope, three games with revivals, a withdrawal granted and one"
echo "  refused, the leaderboard, music off kept across a restart, log-off to a fresh game without the lesson"
