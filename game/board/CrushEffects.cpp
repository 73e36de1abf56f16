/*
 * Shows what a clearing move earned: the combo number with a shake of the board, the points in a
 * block colour, and praise for two or more lines. CrushScore reads the line count from the board's
 * BlockCrush, so it has to run after CalculateScore has stored it. The other components hide,
 * destroy or recycle an object once its animation or particles end.
 */
#include "game/board/CrushEffects.h"

#include <string>

#include "framework/assets/PoolObject.h"
#include "framework/audio/AudioManager.h"
#include "game/board/GameField.h"
#include "game/screens/NumberText.h"

namespace Game {

void CrushCombo::Show(int combo, int /*score*/) {
    ShockScreen();
    if (txtCombo) SetNumberText(txtCombo->text, combo);
    if (sgCombo) {
        sgCombo->gameObject()->SetActive(true);
        static const std::string kAnimation = "animation";
        sgCombo->SetAnimation(0, kAnimation, false);
    }
}

void CrushCombo::ShockScreen() {
    if (GameField* field = GameField::inst.get()) field->ShakeField();
}

void CrushScore::Show(int tscore, BlockColorType color) {
    if (score) {
        SetNumberText(score->text, tscore, '+');
        // A colour outside the presets leaves the text's colour as it was.
        const auto i = static_cast<std::size_t>(color);
        if (i < crushScoreColor.size()) score->color = crushScoreColor[i].top;
    }
    GameField* field = GameField::inst.get();
    const int n = field ? field->GetBlockCrush().crushCount : 0;
    if (n < 2) return;
    // Two lines use entry 0 and six use entry 4; a list too short for that shows no animation, but
    // the sound below still plays.
    const auto entry = static_cast<std::size_t>(n - 2);
    if (entry < commentSG.size() && commentSG[entry]) {
        commentSG[entry]->gameObject()->SetActive(true);
        commentSG[entry]->SetAnimation(0, "animation", false);
    }
    static const char* praise[] = {"kEffectGood", "kEffectGreat", "kEffectPerfect", "kEffectAmazing"};
    // 2, 3 and 4 lines give indexes 0, 1 and 2; five or more stay at 3.
    TarnFramework::AudioManager::Instance()->PlaySound(praise[n >= 5 ? 3 : n - 2]);
}

// Show switches one entry on without hiding the others, so this hides them all.
void CrushScore::CloseComments() {
    for (auto& sg : commentSG)
        if (sg) sg->gameObject()->SetActive(false);
}

void CloseAnimation::Start() {
    _animation = GetComponent<engine::SkeletonAnimation>();
    if (_animation) _animation->complete.Add(this, &CloseAnimation::OnComplete);
}

void CloseAnimation::OnDestroy() {
    if (_animation) _animation->complete.Remove(this, &CloseAnimation::OnComplete);
}

void CloseAnimation::OnComplete(const std::string&) {
    switch (closeType) {
        case CloseType::Hide:
            gameObject()->SetActive(false);
            break;
        case CloseType::Destroy:
            engine::GameObject::Destroy(gameObject());
            break;
        case CloseType::Recycle:
            TarnFramework::PoolMgrExternal::Recycle(gameObject());
            break;
    }
}

void CloseParticle::Start() {
    if (auto* ps = GetComponent<engine::ParticleSystem>())
        ps->stopAction = engine::ParticleSystem::StopAction::Disable;
}

void DestroyParticle::Start() {
    if (auto* ps = GetComponent<engine::ParticleSystem>())
        ps->stopAction = engine::ParticleSystem::StopAction::Destroy;
}

}  // namespace Game
