/*
 * Plays the effect of a credit as a chain and decides whether a clear's points are drawn.
 * ShowRedPackEffect stores the amount and the target name, EnvelopeRoutine counts the sum up and
 * waits for the envelope's animation, and PacketFlight sends the packets and reports a balance
 * credit to SgHint. PacketFlight reads the two stored members while it runs, not as they were when
 * the effect began.
 */
#include "game/screens/UIPublicManager.h"

#include <cstdio>

#include "engine/scene/SkeletonAnimation.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/assets/ResManager.h"
#include "framework/audio/AudioManager.h"
#include "game/board/GameField.h"
#include "game/board/Square.h"
#include "game/screens/CountUp.h"
#include "game/screens/GameUIManager.h"
#include "game/screens/ScreenPlatform.h"
#include "game/screens/SgHint.h"

namespace Game {
namespace {
constexpr const char* kEnvelopeEntity = "RedEnvelope";
constexpr const char* kPacketEntity = "RedPack";
constexpr float kPacketScale = 0.5f;
// Without a target the packets rise this far (screen pixels per canvas unit) and vanish.
constexpr float kLostPacketRise = 240;
// Marked squares of an ordinary clear that show no points (a part-line effect, never a whole line).
constexpr int kQuietMarksMin = 1;
constexpr int kQuietMarksMax = 4;
}  // namespace

std::string UIPublicManager::CurrencyText(float yuan) {
    char text[32];
    // The value is in yuan, so 1.234 gives "¥1.23". snprintf cuts text that is too long for the
    // buffer.
    std::snprintf(text, sizeof text, "¥%.2f", static_cast<double>(yuan));
    return text;
}

void UIPublicManager::ShowRedPackEffect(engine::Transform* parent, int cashCnt, const std::string& target) {
    if (!ScreenPlatform::IsRedVersion()) return;
    _targetTrans = target;
    cashCount = cashCnt;
    engine::GameObject* envelope =
        TarnFramework::ResManager::Instance()->CreateEntity(kEnvelopeEntity, parent ? parent : transform());
    // Without an envelope the counting is skipped, but the packets still fly, so a balance credit
    // is still flashed at the end.
    if (!envelope) {
        StartCoroutine(PacketFlight());
        return;
    }
    envelope->transform()->SetLocalPosition({0, 0, 0});
    envelope->transform()->SetLocalScale(1);
    envelope->SetActive(true);
    envelope->transform()->SetAsLastSibling();
    if (auto* anim = envelope->GetComponent<engine::SkeletonAnimation>())
        anim->SetAnimation(0, "animation", false);
    // Fen to yuan: 123 becomes 1.23. The float divisor matters, as an integer division would drop
    // the fen.
    StartCoroutine(EnvelopeRoutine(envelope, cashCnt / 100.0f));
}

// The envelope is held as a Ref because it can be destroyed while the routine waits; it is tested
// again before it is used after a wait.
engine::Routine UIPublicManager::EnvelopeRoutine(engine::Ref<engine::GameObject> envelope, float yuan) {
    engine::Ref<engine::Text> label;
    if (envelope && envelope->transform()->childCount() > 0)
        label = envelope->transform()->GetChild(0)->gameObject()->GetComponentInChildren<engine::Text>(true);
    engine::Ref<engine::SkeletonAnimation> anim =
        envelope ? envelope->GetComponent<engine::SkeletonAnimation>() : nullptr;
    CashCountUp count(0, yuan, kCountSeconds);
    while (true) {
        const float shown = count.Step();
        if (label) label->text = CurrencyText(shown);
        // Tested after the label is written, so the value of the last step is shown before the
        // loop ends.
        if (count.done()) break;
        co_await engine::WaitSeconds{CashCountUp::kStep};
    }
    // Built apart from the co_await: g++ 12 mishandles capturing lambdas inside a co_await expression.
    engine::WaitUntil played{[anim] { return !anim || !anim->isPlaying(); }};
    // A missing or destroyed animation counts as played, so the routine cannot wait on it for
    // ever.
    co_await std::move(played);
    if (envelope) engine::GameObject::Destroy(envelope.get());
    // The flight belongs to the game screen when there is one (it ends with the scene).
    if (GameUIManager* hud = GameUIManager::inst.get())
        hud->StartCoroutine(PacketFlight());
    else
        StartCoroutine(PacketFlight());
}

engine::Routine UIPublicManager::PacketFlight() {
    TarnFramework::AudioManager::Instance()->PlaySound("kRedFly");
    engine::Transform* parent = transform()->parent() ? transform()->parent() : transform();
    for (int i = 0; i < kPacketCount; ++i) {
        // The first packet starts at once and the others 0.05 s apart, so the seventh starts after
        // about 0.3 s.
        if (i > 0) co_await engine::WaitSeconds{kPacketInterval};
        engine::GameObject* packet =
            TarnFramework::ResManager::Instance()->CreateEntity(kPacketEntity, parent);
        // A packet that could not be made is left out; the rest keep their timing.
        if (!packet) continue;
        engine::Transform* t = packet->transform();
        t->SetLocalPosition({0, 0, 0});
        t->SetAsLastSibling();
        // Looked up by name for each packet, so no pointer is kept across the waits. If the target
        // goes away midway, the remaining packets rise and vanish instead.
        engine::GameObject* target = engine::GameObject::Find(_targetTrans);
        const engine::Vec3 to =
            target ? target->transform()->position() : t->position() + engine::Vec3{0, kLostPacketRise, 0};
        engine::Ref<engine::GameObject> flying = packet;
        auto seq = engine::Tween::Sequence();
        seq->Append(engine::Tween::Scale(t, kPacketScale, kPacketFlight));
        // Joined to the scaling, so both run together over 0.5 s and the callback then removes the
        // packet.
        seq->Join(engine::Tween::Move(t, to, kPacketFlight));
        seq->AppendCallback([flying] {
            if (flying) engine::GameObject::Destroy(flying.get());
        });
        seq->SetTarget(t);
    }
    // After the seventh packet this brings the total to about 0.35 s, so the credit flashes while
    // the packets are still in the air.
    co_await engine::WaitSeconds{kPacketInterval};
    if (_targetTrans == kToBalance)
        if (SgHint* hint = SgHint::Instance()) hint->ShowAddCash(cashCount);
}

// Counts the squares with a positive preNormalCrushCount. One of them with isColCrush settles it
// as true; otherwise the count decides: 3 marked squares give false, 5 give true, and none also
// gives true. Without a field the points are shown.
bool UIPublicManager::ClearShowsPoints() {
    GameField* field = GameField::inst.get();
    if (!field) return true;
    int marked = 0;
    for (const Square* sq : field->GetSquares()) {
        if (sq->preNormalCrushCount <= 0) continue;
        if (sq->isColCrush) return true;
        ++marked;
    }
    return marked < kQuietMarksMin || marked > kQuietMarksMax;
}

void UIPublicManager::ShowScore(int score, BlockColorType color, engine::Vec3 pos) {
    if (!ClearShowsPoints()) return;
    if (GameUIManager* hud = GameUIManager::inst.get()) hud->ShowCrushScore(score, pos, color);
}

void UIPublicManager::ShowScoreOrSkip(int score, BlockColorType color, engine::Vec3 pos) {
    if (UIPublicManager* ui = Instance()) {
        ui->ShowScore(score, color, pos);
        return;
    }
    // ShowScore makes this test itself, so it is repeated here just for the path without a
    // manager.
    if (!ClearShowsPoints()) return;
    if (GameUIManager* hud = GameUIManager::inst.get()) hud->ShowCrushScore(score, pos, color);
}

}  // namespace Game
