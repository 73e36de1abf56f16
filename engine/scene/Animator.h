#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

// One state of an animator: it lasts `duration` seconds and, with a clip, poses the object while it plays.
struct AnimatorState {
    std::string name;
    float duration = 1;
    bool loop = false;
    std::shared_ptr<const AnimationClip> clip;
};

// A state change taken as soon as every condition holds (and, with an exit time, once the state has played
// that far). An empty `from` means any state other than `to`.
struct AnimatorTransition {
    struct Condition {
        std::string parameter;
        bool value = true;
    };
    std::string from, to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of `from`
};

// States, bool parameters with their defaults, and transitions: shared by every animator using it.
class AnimatorController {
  public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::map<std::string, bool> parameters;
    std::string defaultState;  // the first state when empty

    // The state takes the clip's duration and looping.
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
    AnimatorState& AddState(std::string name, float duration, bool loop = false);
    AnimatorTransition& AddTransition(std::string from, std::string to, std::string parameter, bool value);
    void AddParameter(std::string name, bool defaultValue) { parameters[std::move(name)] = defaultValue; }
    const AnimatorState* FindState(const std::string& name) const;
    const AnimatorState* DefaultState() const;
};
using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

// Runs a controller on its object (one layer, layer 0). On every activation the parameters go back to their
// defaults and the default state starts; each frame the transitions are checked, then the current state's
// time advances and its clip poses the object. With UnscaledTime it runs at real time, so it also animates
// while the game is paused with timeScale 0.
class Animator : public Component {
  public:
    enum class UpdateMode { Normal, UnscaledTime };

    AnimatorControllerRef controller;
    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1;
    Event<const std::string&> stateEntered;

    bool HasController() const { return controller != nullptr; }
    bool HasState(int layer, const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Jumps to a state at once; false when the controller has no such state.
    bool Play(const std::string& state, float normalizedTime = 0);
    // Back to the defaults, as on activation.
    void Rebind();
    // Advances by `seconds` now (what Update does with the frame's time).
    void Advance(float seconds);

    const std::string& CurrentStateName() const;
    // Seconds in the current state over its duration; keeps growing past 1 once a non-looping state ends.
    float NormalizedTime() const;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    const AnimatorState* Current() const;
    void Enter(int stateIndex, float normalizedTime);
    bool TakeTransition();
    void Pose();

    const AnimatorController* boundTo_ = nullptr;  // the controller `state_` indexes
    int state_ = -1;
    std::map<std::string, bool> values_;
    float time_ = 0;
};

}  // namespace engine
