#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SampledPath.h"

namespace engine {

class Component;
class GameObject;
class Sequence;
class TweenManager;

enum class LoopType {
    Restart,      // every loop runs start -> end
    Yoyo,         // odd loops run backwards
    Incremental,  // every loop continues from where the previous one ended
};

// An animation of a value over time. Tweens belong to the current engine's TweenManager, which advances
// them once per frame; the shared_ptr handed out only lets game code configure and control one, and stays
// safe to use after the tween is gone (every call is then a no-op).
//
// Timing: a tween made during a frame first advances on the next frame. When its delay has run out it
// captures its start ("from") value, then moves towards the end value. Settings (ease, delay, loops,
// relative, from) take effect only if made before that.
//
// Targets: the transform tweens target their transform; when the target object is destroyed the tween is
// dropped silently, firing none of its callbacks (they may well capture the destroyed object). Tweens made
// with To() have no target: give them one with SetTarget() whenever the getter or setter captures a scene
// object, so that they die with it instead of touching it.
class Tween {
  public:
    using Callback = std::function<void()>;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- making tweens (all start playing on the next frame) ----

    // World position / local position / local scale / local z rotation in degrees. Rotation is a plain
    // value: 0 -> 360 turns once round.
    static std::shared_ptr<Tween> Move(Transform* target, Vec3 to, float duration);
    static std::shared_ptr<Tween> LocalMove(Transform* target, Vec3 to, float duration);
    static std::shared_ptr<Tween> Scale(Transform* target, Vec3 to, float duration);
    static std::shared_ptr<Tween> Scale(Transform* target, float to, float duration);
    static std::shared_ptr<Tween> Rotate(Transform* target, float zDegrees, float duration);
    // Local position and local scale at once: the same motion as a LocalMove joined by a Scale, as one tween.
    static std::shared_ptr<Tween> LocalMoveScale(Transform* target, Vec3 to, float toScale, float duration);

    // Any property, through a getter (read once, when the tween starts) and a setter.
    static std::shared_ptr<Tween> To(std::function<float()> get, std::function<void(float)> set, float to,
                                     float duration);
    static std::shared_ptr<Tween> To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                                     float duration);
    static std::shared_ptr<Tween> To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                                     float duration);
    static std::shared_ptr<Tween> To(std::function<engine::Color()> get,
                                     std::function<void(engine::Color)> set, engine::Color to,
                                     float duration);
    static std::shared_ptr<Tween> Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                                       float to, float duration);
    static std::shared_ptr<Tween> Color(std::function<engine::Color()> get,
                                        std::function<void(engine::Color)> set, engine::Color to,
                                        float duration);

    // Shakes of the local position / local scale / local z rotation: `vibrato` direction changes per second
    // within `strength` (a float shakes x and y), each new direction up to `randomness` degrees away from
    // straight back. They end exactly on the start value. Draws from the engine's cosmetic Random. Linear by
    // default.
    static std::shared_ptr<Tween> ShakePosition(Transform* target, float duration, float strength = 1,
                                                int vibrato = 10, float randomness = 90,
                                                bool snapping = false, bool fadeOut = true);
    static std::shared_ptr<Tween> ShakePosition(Transform* target, float duration, Vec3 strength,
                                                int vibrato = 10, float randomness = 90,
                                                bool snapping = false, bool fadeOut = true);
    static std::shared_ptr<Tween> ShakeScale(Transform* target, float duration, float strength = 1,
                                             int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static std::shared_ptr<Tween> ShakeScale(Transform* target, float duration, Vec3 strength,
                                             int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static std::shared_ptr<Tween> ShakeRotation(Transform* target, float duration, float strength = 90,
                                                int vibrato = 10, float randomness = 90, bool fadeOut = true);

    // Punches: a push by `punch` that springs back `vibrato` times and settles on the start value.
    static std::shared_ptr<Tween> PunchPosition(Transform* target, Vec3 punch, float duration,
                                                int vibrato = 10, float elasticity = 1);
    static std::shared_ptr<Tween> PunchScale(Transform* target, Vec3 punch, float duration, int vibrato = 10,
                                             float elasticity = 1);
    static std::shared_ptr<Tween> PunchScale(Transform* target, float punch, float duration, int vibrato = 10,
                                             float elasticity = 1);
    static std::shared_ptr<Tween> PunchRotation(Transform* target, float degrees, float duration,
                                                int vibrato = 10, float elasticity = 1);

    // World position from where the target is when the tween starts through each point, at constant speed.
    static std::shared_ptr<Tween> Path(Transform* target, std::vector<Vec3> points, float duration,
                                       PathType type = PathType::Linear, int resolution = 10);

    static std::shared_ptr<engine::Sequence> Sequence();

    // ---- acting on every tween of a target (tweens inside sequences excepted) ----
    // `targetOrId` matches the target (a Transform target also by its GameObject) or a pointer id.
    // Each returns how many tweens it acted on.
    static int Kill(const void* targetOrId, bool complete = false);
    static int Kill(int id, bool complete = false);
    static int Complete(const void* targetOrId);
    static int Complete(int id);
    static int Rewind(const void* targetOrId);
    static int Rewind(int id);
    static int Pause(const void* targetOrId);
    static int Play(const void* targetOrId);
    static int KillAll(bool complete = false);

    // ---- settings, chainable ----
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Plays `loops` times in all; -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: real time, unaffected by timeScale.
    Tween& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Runs from the given value to the current one instead.
    Tween& From(bool from = true);
    // false: a completed tween stays alive (rewind or restart it; kill it when done).
    Tween& SetAutoKill(bool autoKill);
    Tween& SetId(int id);
    Tween& SetId(const void* id);
    Tween& SetId(const char*) = delete;  // string literals are not reliable ids
    template <class T>
    requires requires(T* t) {
        { t->liveHandle() } -> std::convertible_to<LiveHandle>;
    }
    Tween& SetTarget(T* target) {
        const void* owner = nullptr;
        if constexpr (std::is_same_v<std::remove_const_t<T>, Transform>)
            owner = target ? target->gameObject() : nullptr;
        return BindTarget(target, owner, target ? target->liveHandle() : LiveHandle{},
                          target ? SceneObjectOf(const_cast<std::remove_const_t<T>*>(target)) : nullptr);
    }

    Tween& OnStart(Callback fn);         // when it starts, after the delay
    Tween& OnUpdate(Callback fn);        // after every change of the value
    Tween& OnStepComplete(Callback fn);  // at the end of every loop
    Tween& OnComplete(Callback fn);      // once, at the end of the last loop
    Tween& OnKill(Callback fn);          // once, when it stops for good (not when its target is destroyed)

    // ---- control (ignored on a tween inside a sequence: the sequence controls it) ----
    void Play();
    void Pause();
    // Back to the start values (with the delay to wait again), paused. Fires no callback.
    void Rewind(bool includeDelay = true);
    void Restart(bool includeDelay = true);
    // Jumps to the end values, firing what the jump passes and OnComplete. An endless tween ends after its
    // current loop.
    void Complete();
    // Stops for good; with `complete` it completes first.
    void Kill(bool complete = false);

    // ---- state ----
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return playing_ && !killed_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsStarted() const { return started_; }
    bool IsNested() const { return parent_ != nullptr; }
    // Seconds played, after the delay; with `includeLoops` false, within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop; with `includeLoops` all of them (infinite for endless tweens).
    float Duration(bool includeLoops = false) const;
    float Delay() const { return static_cast<float>(delay_); }
    int Loops() const { return loops_; }
    int CompletedLoops() const { return completedLoops_; }
    Ease ease() const { return ease_; }
    const void* target() const { return target_; }

  protected:
    explicit Tween(float duration);

    // Captures the start values; called once, when the tween first starts.
    virtual void Startup() {}
    struct Motion {
        int incrementalLoops = 0;  // loops before this one, for Incremental loops
        bool fire = true;          // false: a silent reset, no callbacks
        bool backward = false;     // moving back towards the start
    };
    // Shows progress `t` (eased, 0..1, beyond for overshooting eases).
    virtual void Apply(double t, const Motion& step) = 0;
    // Between two Restart loops.
    virtual void OnLoopRestart() {}
    virtual void OnKilled(bool /*silent*/) {}
    // Drops captured state (getters, setters, children) once the tween is gone, breaking reference cycles.
    virtual void ReleaseResources() {}

    void SetDurationSeconds(double d) { duration_ = d; }
    double DurationSeconds() const { return duration_; }
    bool relative() const { return relative_; }
    bool from() const { return from_; }
    bool TargetAlive() const { return !hasTarget_ || targetHandle_.alive(); }
    // True once a callback run by the caller has stopped or moved this tween.
    bool Interrupted(uint32_t epoch) const { return killed_ || epoch_ != epoch; }
    uint32_t epoch() const { return epoch_; }

  private:
    friend class TweenManager;
    friend class engine::Sequence;

    Tween& BindTarget(const void* target, const void* owner, LiveHandle handle, GameObject* sceneObject);
    // The scene object a target belongs to, whose tween count the tween keeps.
    static GameObject* SceneObjectOf(Transform* t) { return t->gameObject(); }
    static GameObject* SceneObjectOf(GameObject* g) { return g; }
    static GameObject* SceneObjectOf(Component* c);
    static GameObject* SceneObjectOf(const void*) { return nullptr; }
    void Uncount();
    bool Matches(const void* targetOrId) const;
    bool MatchesId(int id) const { return hasIntId_ && intId_ == id; }

    // Manager tick for a top-level tween.
    void Advance(double dt);
    // Captures start values and fires OnStart; false if that stopped the tween.
    bool Begin(bool fire);
    // Moves the playhead (seconds after the delay, over all loops).
    void GotoPosition(double target, bool fire, bool backward);
    // Sequence tick for a child: `local` counts from the child's slot, delay included.
    void NestedGoto(double local, bool fire, bool backward);
    // NestedGoto(0, fire, true) of a started child: back to its start, as a sequence moving back to 0
    // (a rewind, a restarted loop) puts it.
    void NestedRewind(bool fire);
    void EvaluateAt(int loop, double local, bool fire, bool backward);
    void Finish(bool fire);
    void ResetToStart();
    void DoKill(bool silent);
    void ReleaseAll();
    double TotalDuration() const;
    double SlotLength() const;  // delay plus every loop, as laid out in a sequence
    std::pair<int, double> Locate(double position) const;

    double duration_ = 0;
    double delay_ = 0;
    double delayElapsed_ = 0;
    double position_ = 0;
    int loops_ = 1;
    int configuredLoops_ = 1;
    int completedLoops_ = 0;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    uint32_t epoch_ = 0;
    int64_t addedFrame_ = 0;

    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool unscaled_ = false;
    bool relative_ = false;
    bool from_ = false;
    bool autoKill_ = true;
    bool needsApply_ = true;
    bool hasIntId_ = false;

    Tween* parent_ = nullptr;
    const void* target_ = nullptr;
    const void* targetOwner_ = nullptr;
    const void* ptrId_ = nullptr;
    int intId_ = 0;
    LiveHandle targetHandle_;
    bool hasTarget_ = false;
    GameObject* countedOn_ = nullptr;  // the scene object whose tween count includes this tween

    // Made when the first callback is set, from the small pool: most tweens have none, and five empty
    // functions in every tween would make it span twice the cache lines that a frame or a seek reads.
    struct Callbacks {
        Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
    };
    Callbacks& callbacks();
    bool Has(Callback Callbacks::*which) const { return callbacks_ && callbacks_->*which; }
    void DropCallbacks();
    Callbacks* callbacks_ = nullptr;
};

}  // namespace engine
