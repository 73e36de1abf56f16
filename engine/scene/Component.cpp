/*
 * Switches components on and off with their lifecycle hooks, and passes coroutine calls on to the
 * engine that owns the object.
 */
#include "engine/scene/Component.h"

#include "engine/Engine.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_->activeInHierarchy() || destroyPending_) return;
    if (enabled) {
        // A component attached while its object was inactive may not have had Awake yet. It runs
        // once here, before OnEnable, and the object's unawoken count drops to match.
        if (!awoken_) {
            awoken_ = true;
            --gameObject_->unawoken_;
            if (HasHook(kAwake)) Awake();
        }
        if (HasHook(kOnEnable)) OnEnable();
    } else if (HasHook(kOnDisable)) {
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return gameObject_->engine_.StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    gameObject_->engine_.StopRoutine(handle);
}

void Component::StopRoutinesNow() {
    gameObject_->engine_.StopRoutinesOf(this);
}

}  // namespace engine
