/*
 * Pairs sprites with a fill rule and keeps them scaled to a camera's view.
 */
#pragma once
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"

namespace TarnFramework {

// ShowAll keeps the whole sprite visible, Full covers the view and may crop, and the last two
// match one side whatever the shapes.
enum class EFillModel : int { ShowAll = 0, Full = 1, WithHeight = 2, WithWidth = 3 };
enum class EUpdateType : int { UpdateOnAwake = 0, UpdateOnViewportChanged = 1 };

struct SpriteInfo {
    engine::Ref<engine::SpriteRenderer> Value;
    EFillModel Model = EFillModel::ShowAll;
};

// Scales full-screen sprites (backgrounds) to the camera's view.
class SpriteAdapter : public engine::Component {
  public:
    EUpdateType TickType = EUpdateType::UpdateOnAwake;
    std::vector<SpriteInfo> Members;
    engine::Ref<engine::Camera> Viewport;
    float ScreenRatio = 0;

    void UpdateAll();
    void AdaptSpriteRender(const SpriteInfo& member);

  protected:
    void Awake() override;
    // Runs after the Update calls, so a camera size changed there is picked up in the same frame.
    void LateUpdate() override { UpdateAll(); }
};

}  // namespace TarnFramework
