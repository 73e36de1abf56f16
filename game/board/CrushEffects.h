#pragma once
#include <array>
#include <vector>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "game/board/BoardTypes.h"

namespace Game {

// The combo marker shown after a clearing move: its number, its animation, and a shake of the board.
class CrushCombo : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> sgCombo;
    engine::Ref<engine::Text> txtCombo;

    void Show(int combo, int score);
    void ShockScreen();
};

// A two-colour preset for the floating score.
struct ColorGradient {
    engine::Color top = engine::Color::White();
    engine::Color bottom = engine::Color::White();
};

// The floating points of a move, with praise for several lines at once.
class CrushScore : public engine::Component {
  public:
    std::array<ColorGradient, blockColorCount> crushScoreColor{};
    engine::Ref<engine::Text> score;
    std::vector<engine::Ref<engine::SkeletonAnimation>> commentSG;  // entry k praises k + 2 lines

    void Show(int tscore, BlockColorType color);
    void CloseComments();
};

enum class CloseType : int32_t { Hide = 0, Destroy = 1, Recycle = 2 };

// Ends its object when its animation completes.
class CloseAnimation : public engine::Component {
  public:
    CloseType closeType = CloseType::Hide;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnComplete(const std::string&);
    engine::Ref<engine::SkeletonAnimation> _animation;
};

// Deactivates its object when its particle system stops.
class CloseParticle : public engine::Component {
  protected:
    void Start() override;
};

// Destroys its object when its particle system stops.
class DestroyParticle : public engine::Component {
  protected:
    void Start() override;
};

}  // namespace Game
