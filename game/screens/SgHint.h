#pragma once
#include "engine/scene/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "framework/core/MonoSimpleSingleton.h"

namespace Game {

// The balance hint of the game screen: the balance, kept current every tick; a "+amount" flash for each
// credit; an attention animation while some withdrawal is possible.
class SgHint : public TarnFramework::MonoSimpleSingleton<SgHint> {
  public:
    static constexpr float kAddCashFade = 2;

    engine::Ref<engine::SkeletonAnimation> sgGetCashHint;
    engine::Ref<engine::Text> txtAddCash;
    engine::Ref<engine::Text> txtCash;

    void RefreshHint();
    void ShowAddCash(int cash);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void RefreshCash();
};

}  // namespace Game
