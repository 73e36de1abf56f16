#include "app/art/EffectOrientation.h"

#include <numbers>

#include "engine/scene/ParticleSystem.h"

namespace app {
namespace {

void Orient(engine::Transform* t, float radians) {
    // Particle systems are known by their renderer kind: no cast per component (this runs every frame).
    for (auto& c : t->gameObject()->components())
        if (c->isRenderer() &&
            static_cast<engine::Renderer*>(c.get())->rendererKind() == engine::Renderer::Kind::Particles)
            static_cast<engine::ParticleSystem*>(c.get())->startRotation = radians;
    for (engine::Transform* child = t->firstChild(); child; child = child->nextSibling())
        Orient(child, radians);
}

}  // namespace

void EffectOrientation::Apply() {
    // rotationZ is in degrees and startRotation in radians, so 90 becomes about 1.57.
    Orient(transform(), transform()->rotationZ() * std::numbers::pi_v<float> / 180.0f);
}

}  // namespace app
