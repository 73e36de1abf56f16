#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Transform.h"

namespace Game {

// One envelope payment and the crediting steps it takes, always in this order:
// 1. a watched video counts (`videoNum` + 1);
// 2. the claim is recorded (online: today's count and the cooldown, or only the count; start: the
//    cooldown);
// 3. the amount goes onto the balance;
// 4. the red-packet effect plays in `effectParent`;
// 5. the whole new balance is uploaded ("totalcash");
// 6. a watched video is reported ("videonum");
// 7. analytics "getCash" with the amount in yuan ("game") or in fen ("NuserRed");
// 8. analytics "current_cash" with the balance in yuan.
// Then the account and the player record are stored at once, so a credit survives the game being closed
// right away, and the credit is noted until the server confirms it (CashLedger).
//
// The balance is a 32-bit number of fen. A negative amount pays nothing, and a credit that would pass the
// 32-bit limit stops there (both logged): the server keeps balances in the same range, so a larger value
// could never be uploaded.
struct RedCredit {
    enum class Claim { None, Online, OnlineCount, Start };
    enum class Report { None, Yuan, Fen };

    int32_t amount = 0;  // fen, as drawn
    bool afterVideo = false;
    Claim claim = Claim::None;
    Report report = Report::None;
    std::string redType = "game";
    bool reportBalance = false;
    // The older envelope popup uploads and reports the balance 1 s later, from the HUD.
    bool deferUpload = false;
    engine::Transform* effectParent = nullptr;

    static constexpr float kDeferredUploadSeconds = 1;

    // Takes the steps; returns the fen actually added to the balance.
    int32_t Pay() const;
};

}  // namespace Game
