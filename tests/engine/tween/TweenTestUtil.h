/*
 * Shared helpers for the tween tests: a tolerance check for vectors that prints both values on
 * failure, and a fixture whose engine advances only when a test steps it.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace tween_test {

inline ::testing::AssertionResult Near(engine::Vec3 a, engine::Vec3 b, float eps = 1e-4f) {
    const float d = engine::Length(a - b);
    // A NaN distance fails this comparison, so NaN positions are reported as a mismatch.
    if (d <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << "), distance " << d;
}

// A world with one object; frames are stepped by hand.
struct World : ::testing::Test {
    engine::Engine engine;
    engine::GameObject* obj = engine::GameObject::Create("obj");
    // Members initialise in declaration order, so this must stay below obj.
    engine::Transform* tr = obj->transform();

    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

}  // namespace tween_test
