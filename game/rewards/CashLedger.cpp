/*
 * Remembers cash credited on the device until the server's balance includes it, so a reply with
 * the older balance does not drop it. NoteCredit opens or extends a note of player, base balance
 * and pending sum; OnGetPlayerData compares the account's balance with it, then ends the note or
 * uploads the expected sum. The handler relies on the reply having been applied to the account
 * before it runs. NoteCredit and End write the note to the save store, and Load restores it on
 * awake.
 */
#include "game/rewards/CashLedger.h"

#include <string>

#include "engine/Engine.h"
#include "engine/store/SaveStore.h"
#include "framework/core/Debugger.h"
#include "game/board/Saturating.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"
#include "server/QnHttpResponseEvent.h"
#include "server/QnJson.h"

namespace Game {
namespace {

using TarnFramework::Debugger;

Quillnet::QnUserData& Account() {
    return Quillnet::QnDataManager::Instance()->data;
}

int32_t Expected(const CashLedger::Note& n) {
    // Added in 64 bits because base and pending together can exceed int32_t; Saturate brings the
    // sum back into range.
    return Saturate(int64_t{n.base} + n.pending);
}

}  // namespace

void CashLedger::OnAwake() {
    Load();
}

void CashLedger::OnEnable() {
    Quillnet::QnHttpResponseEvent::onGetPlayerData.Add(this, &CashLedger::OnGetPlayerData);
    Quillnet::QnHttpResponseEvent::onWithdrawSuccess.Add(this, &CashLedger::OnWithdrawSuccess);
}

void CashLedger::OnDisable() {
    Quillnet::QnHttpResponseEvent::onGetPlayerData.Remove(this, &CashLedger::OnGetPlayerData);
    Quillnet::QnHttpResponseEvent::onWithdrawSuccess.Remove(this, &CashLedger::OnWithdrawSuccess);
}

void CashLedger::NoteCredit(int32_t before, int32_t after) {
    // A credit of nothing opens no note.
    if (after == before && !_note) return;
    const int32_t player = Account().playerId;
    // A balance changed since the last credit by something else (a prize paid out) starts a new note.
    if (!_note || _note->playerId != player || Expected(*_note) != before) _note = Note{player, before, 0};
    // Credits 500 to 530 and 530 to 550 share one note: base stays 500, pending grows to 50 and
    // the expected balance is 550.
    _note->pending += int64_t{after} - before;
    Store();
}

void CashLedger::OnGetPlayerData(const engine::Json& data) {
    if (!_note) return;
    // Without a readable "totalcash" the reply changed nothing and settles nothing.
    if (!Quillnet::ServerInt(data, "totalcash")) return;
    Quillnet::QnUserData& account = Account();
    // Credits made before the first login belong to the account the device then logs into.
    if (_note->playerId == 0) _note->playerId = account.playerId;
    if (account.playerId != _note->playerId) return End("another account");
    // With base 500 and pending 50, a balance of 550 confirms the credits, 500 means the server
    // lacks them, and any other sum, such as 480, is accepted as the server's own change.
    const int32_t expected = Expected(*_note);
    if (account.totalCash == expected) return End("confirmed");
    if (account.totalCash != _note->base) return End("the server's balance changed");
    Debugger::Log("CashLedger: the server has " + std::to_string(account.totalCash) + " fen without " +
                  std::to_string(_note->pending) + " fen of credits; uploading " + std::to_string(expected));
    // The note stays open after the upload. If the next reply still has the base balance, the sum
    // is uploaded again; a reply with the expected one ends the note.
    account.totalCash = expected;
    Quillnet::QnDataManager::Instance()->Save();
    Quillnet::QnHttpRequest::RequestUploadData("totalcash", expected, false);
}

void CashLedger::OnWithdrawSuccess(int /*id*/) {
    if (_note) End("a withdrawal reply carries the balance");
}

// The reason goes to the log alone. Store then sees an empty note and deletes the saved one, so it
// cannot return at the next start.
void CashLedger::End(const char* why) {
    Debugger::Log(std::string("CashLedger: unconfirmed credits settled (") + why + ")");
    _note.reset();
    Store();
}

void CashLedger::Load() {
    engine::SaveStore* store = engine::Engine::Current().saveStore();
    const auto text = store ? store->GetPref(kPrefKey) : std::nullopt;
    if (!text) return;
    const auto json = engine::ParseJson(*text);
    const auto player = json ? Quillnet::ServerInt(*json, "playerId") : std::nullopt;
    const auto base = json ? Quillnet::ServerInt(*json, "base") : std::nullopt;
    const engine::Json* pending = json ? engine::FindMember(*json, "pending") : nullptr;
    // The note is taken whole or not at all: one missing field, or a pending sum that is negative
    // or not an integer, drops it. The store is known to exist here, since the text came from it.
    if (!player || !base || !pending || !pending->is_number_integer() || pending->get<int64_t>() < 0) {
        Debugger::Log(std::string("CashLedger: stored note unreadable; dropped: ") + *text);
        store->DeletePref(kPrefKey);
        return;
    }
    _note = Note{*player, *base, pending->get<int64_t>()};
}

// Makes the saved preference match _note. Without a save store the note lives in memory alone.
void CashLedger::Store() {
    engine::SaveStore* store = engine::Engine::Current().saveStore();
    if (!store) return;
    if (!_note) {
        store->DeletePref(kPrefKey);
        return;
    }
    engine::Json j = engine::Json::object();
    j["playerId"] = _note->playerId;
    j["base"] = _note->base;
    j["pending"] = _note->pending;
    store->SetPref(kPrefKey, engine::DumpJson(j));
}

}  // namespace Game
