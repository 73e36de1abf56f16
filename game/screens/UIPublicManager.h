#pragma once
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "framework/core/MonoSimpleSingleton.h"
#include "game/board/BoardTypes.h"

namespace Game {

// Effects shared by the game screens: the red-packet effect of a credit (an envelope counting the amount
// up, then packets flying to the balance or the leaderboard button), and whether a clear's points float.
class UIPublicManager : public TarnFramework::MonoSimpleSingleton<UIPublicManager> {
  public:
    static constexpr int kPacketCount = 7;
    static constexpr float kPacketInterval = 0.05f;
    static constexpr float kPacketFlight = 0.5f;
    static constexpr float kCountSeconds = 0.6f;
    // The packets' targets: the balance icon (envelopes) and the leaderboard button (weekly prize).
    static inline const std::string kToBalance = "imgRedPacket";
    static inline const std::string kToRank = "btnRank";

    int32_t cashCount = 0;     // fen, of the effect in progress
    std::string _targetTrans;  // name of the object the packets fly to

    void ShowRedPackEffect(engine::Transform* parent, int cashCnt, const std::string& target);
    void ShowScore(int score, BlockColorType color, engine::Vec3 pos);
    // ShowScore on the scene's manager, or the same decision without one.
    static void ShowScoreOrSkip(int score, BlockColorType color, engine::Vec3 pos);
    // Whether the board's last clear shows its points.
    static bool ClearShowsPoints();
    // A sum in yuan as the currency format shows it ("¥0.05").
    static std::string CurrencyText(float yuan);

  private:
    engine::Routine EnvelopeRoutine(engine::Ref<engine::GameObject> envelope, float yuan);
    engine::Routine PacketFlight();
};

}  // namespace Game
