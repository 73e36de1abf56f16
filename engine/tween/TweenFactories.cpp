// The Tween::Move/To/Shake/... constructors: each builds a tween, ties it to its target and hands it to the
// current engine's manager.
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SmallPool.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"
#include "engine/tween/VibrateTween.h"

namespace engine {
namespace {

// Tweens and their shared state come from the small pool: made and dropped on every move, they stop
// touching the heap once the pool holds what play needs.
template <class T, class... A>
std::shared_ptr<T> Make(A&&... args) {
    // allocate_shared puts the object and its reference counts in one block, so a tween costs a
    // single request to the pool.
    return std::allocate_shared<T>(SmallPoolAllocator<T>{}, std::forward<A>(args)...);
}

// Last step of the factories that return a plain Tween: the concrete type is known only up to
// here, and the caller gets the base pointer.
template <class T>
std::shared_ptr<Tween> Register(std::shared_ptr<T> tween) {
    // Passed without a move because the same pointer is returned on the next line.
    TweenManager::Current().Add(tween);
    return tween;
}

// The getters and setters below hold the transform raw: a tween checks its target is alive before any call.
template <class T>
std::shared_ptr<Tween> OnTransform(Transform* target, std::shared_ptr<T> tween) {
    // Binding comes before Register, so the manager is never handed a transform tween that lacks
    // its target. A null target is accepted here too: SetTarget then passes on an empty LiveHandle
    // and no owner.
    tween->SetTarget(target);
    // A null target still yields a non-null tween, already killed when it reaches the manager, so
    // callers can chain settings on the result without checking it.
    if (!target) {
        LogLine("Tween: no target transform; the tween does nothing");
        tween->Kill();
    }
    return Register(std::move(tween));
}

// Only the pointer is captured here and it is dereferenced when the getter runs. That matters
// because the factories build these functions before OnTransform has looked at the target for
// null.
std::function<Vec3()> LocalPositionOf(Transform* t) {
    return [t] { return t->localPosition(); };
}
std::function<void(Vec3)> SetLocalPositionOf(Transform* t) {
    return [t](Vec3 v) { t->SetLocalPosition(v); };
}
std::function<Vec3()> ScaleOf(Transform* t) {
    return [t] { return t->localScale(); };
}
std::function<void(Vec3)> SetScaleOf(Transform* t) {
    return [t](Vec3 v) { t->SetLocalScale(v); };
}
// Rotation travels in x of a Vec3 so that it can share the Vec3 shakes and punches.
std::function<Vec3()> RotationOf(Transform* t) {
    // The angle in degrees goes into x; y and z stay 0. SetRotationOf must read the same
    // component.
    return [t] { return Vec3{t->localRotationZ(), 0, 0}; };
}
// Only x is applied; whatever a vibration puts in y or z is dropped.
std::function<void(Vec3)> SetRotationOf(Transform* t) {
    return [t](Vec3 v) { t->SetLocalRotationZ(v.x); };
}

// Shared by the position, scale and rotation shakes, which differ only in the functions and
// strength they pass. `get` and `set` must work on the same transform as `target`, since the
// liveness check covers `target` alone.
std::shared_ptr<Tween> Shake(Transform* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                             float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
                             bool fadeOut) {
    ShakeSettings s;
    s.duration = duration;
    s.strength = strength;
    s.vibrato = vibrato;
    s.randomness = randomness;
    s.fadeOut = fadeOut;
    return OnTransform(target, Make<VibrateTween>(std::move(get), std::move(set), s, snapping));
}

}  // namespace

// Reads and writes position(), not localPosition(), so `to` is in world coordinates even for a
// parented transform.
std::shared_ptr<Tween> Tween::Move(Transform* target, Vec3 to, float duration) {
    return OnTransform(target,
                       Make<ValueTween<Vec3>>([target] { return target->position(); },
                                              [target](Vec3 v) { target->SetPosition(v); }, to, duration));
}

std::shared_ptr<Tween> Tween::LocalMove(Transform* target, Vec3 to, float duration) {
    return OnTransform(
        target, Make<ValueTween<Vec3>>(LocalPositionOf(target), SetLocalPositionOf(target), to, duration));
}

std::shared_ptr<Tween> Tween::Scale(Transform* target, Vec3 to, float duration) {
    return OnTransform(target, Make<ValueTween<Vec3>>(ScaleOf(target), SetScaleOf(target), to, duration));
}

// Uniform on all three axes: 2 becomes (2, 2, 2), z included.
std::shared_ptr<Tween> Tween::Scale(Transform* target, float to, float duration) {
    return Scale(target, Vec3{to, to, to}, duration);
}

// Both parts travel as one LocalPose value, so they share one ease, delay and set of callbacks.
// `to` is in the parent's space, and toScale applies to x, y and z alike.
std::shared_ptr<Tween> Tween::LocalMoveScale(Transform* target, Vec3 to, float toScale, float duration) {
    using tween_math::LocalPose;
    return OnTransform(target, Make<ValueTween<LocalPose>>(
                                   [target] {
                                       return LocalPose{target->localPosition(), target->localScale()};
                                   },
                                   [target](LocalPose v) {
                                       // Both writes belong to one setter call, so an OnUpdate
                                       // callback sees position and scale from the same step.
                                       target->SetLocalPosition(v.position);
                                       target->SetLocalScale(v.scale);
                                   },
                                   LocalPose{to, Vec3{toScale, toScale, toScale}}, duration));
}

// Interpolates the angle as a plain float, with no shortest-way search: from a start of 350 to an
// end of 10 it turns back through 180, covering 340 degrees instead of 20.
std::shared_ptr<Tween> Tween::Rotate(Transform* target, float zDegrees, float duration) {
    return OnTransform(target, Make<ValueTween<float>>([target] { return target->localRotationZ(); },
                                                       [target](float v) { target->SetLocalRotationZ(v); },
                                                       zDegrees, duration));
}

// Goes straight to Register with no target bound, so TargetAlive() stays true until the caller
// uses SetTarget. Both functions must be non-empty, as calling an empty std::function throws.
std::shared_ptr<Tween> Tween::To(std::function<float()> get, std::function<void(float)> set, float to,
                                 float duration) {
    return Register(Make<ValueTween<float>>(std::move(get), std::move(set), to, duration));
}

// With lambdas, the overload is picked by what they return and accept, because a std::function
// parameter takes only a compatible callable.
std::shared_ptr<Tween> Tween::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                                 float duration) {
    return Register(Make<ValueTween<Vec2>>(std::move(get), std::move(set), to, duration));
}

std::shared_ptr<Tween> Tween::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                                 float duration) {
    return Register(Make<ValueTween<Vec3>>(std::move(get), std::move(set), to, duration));
}

// The type is written engine::Color because inside Tween the bare name Color finds the static
// method.
std::shared_ptr<Tween> Tween::To(std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                                 engine::Color to, float duration) {
    return Register(Make<ValueTween<engine::Color>>(std::move(get), std::move(set), to, duration));
}

// The same as To() on a float: alpha is not clamped here, and the caller must still bind a target
// if the functions capture a scene object.
std::shared_ptr<Tween> Tween::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                                   float to, float duration) {
    return To(std::move(getAlpha), std::move(setAlpha), to, duration);
}

std::shared_ptr<Tween> Tween::Color(std::function<engine::Color()> get,
                                    std::function<void(engine::Color)> set, engine::Color to,
                                    float duration) {
    return To(std::move(get), std::move(set), to, duration);
}

// The single strength covers x and y only: 0.5 becomes (0.5, 0.5, 0), which gives depth no
// strength. Use the Vec3 overload to shake z.
std::shared_ptr<Tween> Tween::ShakePosition(Transform* target, float duration, float strength, int vibrato,
                                            float randomness, bool snapping, bool fadeOut) {
    return ShakePosition(target, duration, Vec3{strength, strength, 0}, vibrato, randomness, snapping,
                         fadeOut);
}

std::shared_ptr<Tween> Tween::ShakePosition(Transform* target, float duration, Vec3 strength, int vibrato,
                                            float randomness, bool snapping, bool fadeOut) {
    return Shake(target, LocalPositionOf(target), SetLocalPositionOf(target), duration, strength, vibrato,
                 randomness, snapping, fadeOut);
}

// As with position, z gets strength 0, unlike the uniform Scale and PunchScale overloads, which
// fill all three axes.
std::shared_ptr<Tween> Tween::ShakeScale(Transform* target, float duration, float strength, int vibrato,
                                         float randomness, bool fadeOut) {
    return ShakeScale(target, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

std::shared_ptr<Tween> Tween::ShakeScale(Transform* target, float duration, Vec3 strength, int vibrato,
                                         float randomness, bool fadeOut) {
    // The `false` is the snapping argument, which scale and rotation shakes do not offer.
    return Shake(target, ScaleOf(target), SetScaleOf(target), duration, strength, vibrato, randomness, false,
                 fadeOut);
}

// Strength is in degrees and sits in x, the component that RotationOf and SetRotationOf use.
std::shared_ptr<Tween> Tween::ShakeRotation(Transform* target, float duration, float strength, int vibrato,
                                            float randomness, bool fadeOut) {
    return Shake(target, RotationOf(target), SetRotationOf(target), duration, Vec3{strength, 0, 0}, vibrato,
                 randomness, false, fadeOut);
}

// Punches use the VibrateTween constructor that takes the punch vector and loose arguments, where
// Shake passes a ShakeSettings.
std::shared_ptr<Tween> Tween::PunchPosition(Transform* target, Vec3 punch, float duration, int vibrato,
                                            float elasticity) {
    return OnTransform(target, Make<VibrateTween>(LocalPositionOf(target), SetLocalPositionOf(target), punch,
                                                  duration, vibrato, elasticity));
}

std::shared_ptr<Tween> Tween::PunchScale(Transform* target, Vec3 punch, float duration, int vibrato,
                                         float elasticity) {
    return OnTransform(target, Make<VibrateTween>(ScaleOf(target), SetScaleOf(target), punch, duration,
                                                  vibrato, elasticity));
}

// Punches z as well: 0.2 becomes (0.2, 0.2, 0.2).
std::shared_ptr<Tween> Tween::PunchScale(Transform* target, float punch, float duration, int vibrato,
                                         float elasticity) {
    return PunchScale(target, Vec3{punch, punch, punch}, duration, vibrato, elasticity);
}

// The punch must be in x, because the setter ignores the other components.
std::shared_ptr<Tween> Tween::PunchRotation(Transform* target, float degrees, float duration, int vibrato,
                                            float elasticity) {
    return OnTransform(target, Make<VibrateTween>(RotationOf(target), SetRotationOf(target),
                                                  Vec3{degrees, 0, 0}, duration, vibrato, elasticity));
}

// `points` leaves out the starting position, which comes from the getter when the tween starts.
// The list is taken by value and moved into the tween, so later changes to the caller's vector
// have no effect.
std::shared_ptr<Tween> Tween::Path(Transform* target, std::vector<Vec3> points, float duration, PathType type,
                                   int resolution) {
    return OnTransform(target, Make<PathTween>([target] { return target->position(); },
                                               [target](Vec3 v) { target->SetPosition(v); },
                                               std::move(points), duration, type, resolution));
}

// Adds to the manager directly instead of through Register, which would return a plain Tween
// pointer and hide the Sequence interface from the caller. No target is bound.
std::shared_ptr<engine::Sequence> Tween::Sequence() {
    auto s = Make<engine::Sequence>();
    TweenManager::Current().Add(s);
    return s;
}

}  // namespace engine
