#pragma once
#include <cstdint>
#include <optional>

#include "engine/json/Json.h"
#include "framework/core/SceneSingleton.h"

namespace Game {

// Envelope credits the game server has not confirmed yet.
//
// The balance is the server's: every player-data or withdrawal reply overwrites the local copy, and each
// credit uploads the whole new total once. An upload that never arrives (no network, or the game closed
// before it left) would let the next reply take back an envelope the player watched a video for. So every
// credit is noted here, with the balance it started from, until a reply settles it:
// - the reply carries the credited total: confirmed, the note ends;
// - it still carries the balance from before the credits: they are added back and uploaded again (the
//   upload sends the whole total, so a second copy of one that was merely slow changes nothing);
// - anything else (another account, a withdrawal, a change made on the server): the server's word stands
//   and the note ends.
// Local edits of the balance never count: only the server's value plus the noted credits is ever shown.
// The note lives in the preference store and is written with every credit.
class CashLedger : public TarnFramework::SceneSingleton<CashLedger> {
  public:
    static constexpr const char* kPrefKey = "unconfirmedCash";

    struct Note {
        int32_t playerId = 0;
        int32_t base = 0;     // the balance before the first unconfirmed credit
        int64_t pending = 0;  // fen credited since then
        bool operator==(const Note&) const = default;
    };

    // A credit moved the balance from `before` to `after`.
    void NoteCredit(int32_t before, int32_t after);
    const std::optional<Note>& note() const { return _note; }

    void OnGetPlayerData(const engine::Json& data);
    void OnWithdrawSuccess(int id);

  protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Load();
    void Store();
    void End(const char* why);

    std::optional<Note> _note;
};

}  // namespace Game
