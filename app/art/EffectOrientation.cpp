/*
 * Copies the object's rotation into the particle systems of its whole subtree, on enabling and
 * again in each late update.
 */
#include "app/art/EffectOrientation.h"

#include <numbers>

#include "engine/scene/ParticleSystem.h"

namespace app {
namespace {

void Orient(engine::Transform* t, float radians) {
    for (auto& c : t->gameObject()->components())
        if (auto* ps = dynamic_cast<engine::ParticleSystem*>(c.get())) ps->startRotation = radians;
    for (engine::Transform* child = t->firstChild(); child; child = child->nextSibling())
        Orient(child, radians);
}

}  // namespace

void EffectOrientation::Apply() {
    // rotationZ is in degrees and startRotation in radians, so 90 becomes about 1.57.
    Orient(transform(), transform()->rotationZ() * std::numbers::pi_v<float> / 180.0f);
}

}  // namespace app
