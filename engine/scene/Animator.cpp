/*
 * Runs a controller's state machine and poses the object with the current state's clip. Advance is
 * the step: it rebinds if the controller was swapped, takes at most one transition, adds the time
 * and poses. Play, Rebind and TakeTransition all reach a new state through Enter. The state is
 * held as an index that is meaningful only for the controller in boundTo_, so the other methods go
 * through Current, which checks both.
 */
#include "engine/scene/Animator.h"

#include <cmath>

#include "engine/Engine.h"

namespace engine {

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    // A null clip gives a non-looping state of one second. Duration and looping are copied here,
    // so changing them on the state does not touch the shared clip.
    AnimatorState& s = AddState(std::move(name), clip ? clip->duration : 1.0f, clip && clip->loop);
    s.clip = std::move(clip);
    return s;
}

AnimatorState& AnimatorController::AddState(std::string name, float duration, bool loop) {
    // The reference returned to the caller may be invalidated by the next AddState, because the
    // vector can reallocate.
    AnimatorState& s = states.emplace_back();
    s.name = std::move(name);
    s.duration = duration;
    s.loop = loop;
    return s;
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to, std::string parameter,
                                                      bool value) {
    AnimatorTransition& t = transitions.emplace_back();
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back({std::move(parameter), value});
    return t;
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::DefaultState() const {
    // The first state also serves when defaultState names one that does not exist.
    if (const AnimatorState* s = FindState(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

bool Animator::HasState(int layer, const std::string& name) const {
    return layer == 0 && controller && controller->FindState(name);
}

void Animator::SetBool(const std::string& name, bool value) {
    if (auto it = values_.find(name); it != values_.end())
        it->second = value;
    else
        values_.emplace(name, value);
}

bool Animator::GetBool(const std::string& name) const {
    // A value set on this animator wins over the controller's default; a name known to neither
    // reads as false.
    if (auto it = values_.find(name); it != values_.end()) return it->second;
    if (controller)
        if (auto it = controller->parameters.find(name); it != controller->parameters.end())
            return it->second;
    return false;
}

const AnimatorState* Animator::Current() const {
    // After a controller swap the index would pick an unrelated state, so there is no current
    // state until Enter or Rebind binds the new one.
    if (!controller || controller.get() != boundTo_ || state_ < 0 ||
        state_ >= static_cast<int>(controller->states.size()))
        return nullptr;
    return &controller->states[static_cast<std::size_t>(state_)];
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    const AnimatorState* s = Current();
    return s ? s->name : none;
}

float Animator::NormalizedTime() const {
    const AnimatorState* s = Current();
    if (!s) return 0;
    return s->duration > 0 ? time_ / s->duration : 1.0f;
}

bool Animator::Play(const std::string& state, float normalizedTime) {
    if (!controller) return false;
    const AnimatorState* s = controller->FindState(state);
    if (!s) return false;
    // States are contiguous, so the pointer difference is the index.
    Enter(static_cast<int>(s - controller->states.data()), normalizedTime);
    return true;
}

void Animator::Rebind() {
    values_.clear();
    state_ = -1;
    boundTo_ = controller.get();
    if (!controller) return;
    values_ = controller->parameters;
    if (const AnimatorState* s = controller->DefaultState())
        Enter(static_cast<int>(s - controller->states.data()), 0);
}

void Animator::Enter(int stateIndex, float normalizedTime) {
    // Must precede Current, which returns null while boundTo_ differs from the controller.
    boundTo_ = controller.get();
    state_ = stateIndex;
    const AnimatorState* s = Current();
    time_ = s ? normalizedTime * s->duration : 0;
    // Posing before the event lets listeners see the object in its new state.
    Pose();
    if (s) stateEntered.Invoke(s->name);
}

bool Animator::TakeTransition() {
    const AnimatorState* s = Current();
    if (!s) return false;
    const float t = NormalizedTime();
    for (const AnimatorTransition& tr : controller->transitions) {
        // Skipping transitions into the current state keeps one with an empty from from restarting
        // its target at every step.
        if (tr.to == s->name || (!tr.from.empty() && tr.from != s->name)) continue;
        // An exitTime of 0.75 in a 2 second state waits until time_ is 1.5. Looping does not wrap
        // this time, so the test stays passed on later rounds.
        if (tr.hasExitTime && t < tr.exitTime) continue;
        bool ok = true;
        // With no conditions ok stays true, so the exit time alone can trigger the change.
        for (const auto& c : tr.conditions) ok = ok && GetBool(c.parameter) == c.value;
        if (!ok) continue;
        if (Play(tr.to, 0)) return true;
    }
    return false;
}

void Animator::Pose() {
    const AnimatorState* s = Current();
    if (!s || !s->clip) return;
    float t = s->duration > 0 ? time_ / s->duration : 1.0f;
    // A looping state at 2.5 of 2 seconds has t = 1.25 and shows 0.25, while a non-looping one
    // holds its end pose at 1. Using floor also wraps negative times, so -0.25 becomes 0.75.
    t = s->loop ? t - std::floor(t) : std::min(t, 1.0f);
    s->clip->Apply(*gameObject(), t);
}

void Animator::Advance(float seconds) {
    if (!controller) return;
    if (controller.get() != boundTo_) Rebind();
    // One transition per step, so two states whose conditions both hold cannot ping-pong within a frame;
    // the step's time then goes to the new state.
    TakeTransition();
    time_ += seconds * speed;
    Pose();
}

void Animator::OnEnable() {
    Rebind();
}

void Animator::Update() {
    Advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
