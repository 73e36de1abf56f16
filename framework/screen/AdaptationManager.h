#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/core/SceneSingleton.h"

namespace TarnFramework {

enum class ResizeType : int { OnStart = 0, OnActivate = 1, OnScreenChange = 2 };

// Measures the screen and tells the adaptation components when its shape changes.
class AdaptationManager : public SceneSingleton<AdaptationManager> {
  public:
    int defaultWidth = 720;
    int defaultHeight = 1280;
    ResizeType resizeType = ResizeType::OnScreenChange;
    float defaultRatio = 0.5625f;
    float actualRatio = 0.5625f;
    bool wideMode = false;
    engine::Vec2 screenSize{0, 0};
    static inline engine::Event<> onScreenResize;

    void RefreshData();
    void OnCreate() override;

  protected:
    void OnEnable() override;
    void OnStart() override;
    void Update() override;

  private:
    engine::Vec2 _tempSize{};
};

// Base of the components that follow the screen's shape.
class AdaptationBase : public engine::Component {
  public:
    virtual void OnScreenResize() = 0;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

// Fits an orthographic camera so the whole design area stays visible.
class AdaptationCamera2D : public AdaptationBase {
  public:
    float width = 7.2f;
    float height = 12.8f;
    void OnScreenResize() override;

  private:
    engine::Ref<engine::Camera> _camera;
};

// Matches a canvas scaler to the screen's shape the same way the camera fits: width on narrow screens,
// height on wide ones.
class AdaptationCanvas : public AdaptationBase {
  public:
    void OnScreenResize() override;

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::CanvasScaler> _canvasScaler;
};

// Keeps a panel out of notches and rounded corners: its anchors are set to the screen's safe area once.
class SafeArea : public engine::Component {
  protected:
    void Awake() override;
};

}  // namespace TarnFramework
