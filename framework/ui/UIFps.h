/*
 * Holds the readout's settings and running totals, and registers it as a screen layer while
 * enabled.
 */
#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/ScreenLayer.h"
#include "framework/core/SceneSingleton.h"

namespace TarnFramework {

// An on-screen frames-per-second readout, averaged over half a second.
class UIFps : public SceneSingleton<UIFps>, public engine::ScreenLayer {
  public:
    float timerInterval = 0.5f;
    bool isShow = true;
    // Counts down in unscaled time; at zero or below the text is rebuilt and the totals restart.
    float leftTimer = 0.5f;
    int32_t frames = 0;
    // Sum of 1/dt over the counted frames.
    float accum = 0;
    std::string textData;
    engine::Color textColor{1, 0, 0, 1};
    int fontSize = 20;
    engine::Rect posSize{0, 30, 150, 100};  // x, y from the top-left, width, height

    void Init() override;

    int LayerSortingOrder() const override { return 32767; }
    engine::Camera* LayerCamera() const override { return nullptr; }
    // Nothing is drawn until the first interval has produced a text.
    bool LayerVisible() const override { return isShow && !textData.empty(); }
    void DrawLayer(engine::DrawList& out) override;

  protected:
    void OnAwake() override { Init(); }
    void Update() override;
    // Paired with OnDisable, so the engine does not keep a disabled readout in its layers.
    void OnEnable() override { engine::Engine::Current().AddScreenLayer(this); }
    void OnDisable() override { engine::Engine::Current().RemoveScreenLayer(this); }
};

}  // namespace TarnFramework
