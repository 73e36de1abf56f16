#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Keeps a full-screen node (a child of a root canvas) inside the screen's safe area, away from notches and
// rounded corners: its anchors follow Screen::safeArea() every frame.
class SafeAreaFitter : public Component {
  protected:
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

}  // namespace engine
