/*
 * Carries a tween from its delay through its loops to completion and death. Advance feeds time to
 * standalone tweens, while a sequence places its children with NestedGoto and NestedRewind; most
 * moves meet in GotoPosition, which turns seconds into a loop and a local time and hands the eased
 * progress to Apply. Callbacks can kill, rewind or complete the tween that runs them, so playback
 * remembers epoch_ and stops when it has changed. Death has two steps: DoKill ends the tween, and
 * ReleaseAll later frees what it held.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

#include "engine/core/SmallPool.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
// Frame times summed in floating point land a hair short of the intended instant; this much is "there".
constexpr double kEpsilon = 1e-5;
}  // namespace

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

Tween::~Tween() {
    Uncount();
    DropCallbacks();
}

Tween::Callbacks& Tween::callbacks() {
    // Allocated on first use, so a tween without callbacks pays only for a pointer. DropCallbacks
    // must free it with the same size.
    if (!callbacks_) callbacks_ = new (SmallPoolAllocate(sizeof(Callbacks))) Callbacks{};
    return *callbacks_;
}

void Tween::DropCallbacks() {
    // The pointer is cleared before the callbacks are destroyed, so code run by a dying closure
    // finds none left on this tween.
    Callbacks* c = std::exchange(callbacks_, nullptr);
    if (!c) return;
    c->~Callbacks();
    SmallPoolFree(c, sizeof(Callbacks));
}

GameObject* Tween::SceneObjectOf(Component* c) {
    return c->gameObject();
}

// Clearing countedOn_ makes repeated calls harmless; rebinding, killing and destruction all come
// through here.
void Tween::Uncount() {
    // The object may be gone already (the tween then dies with it), and its count with it.
    if (countedOn_ && targetHandle_.alive()) --countedOn_->tweenCount_;
    countedOn_ = nullptr;
}

// ---- settings ----

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Negative counts become -1 for endless, and 0 becomes 1. configuredLoops_ keeps the setting
    // because Complete() may cut loops_ short, and Rewind() restores it.
    loops_ = configuredLoops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::From(bool from) {
    from_ = from;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetId(int id) {
    intId_ = id;
    // The flag tells an id of 0 from no id at all.
    hasIntId_ = true;
    return *this;
}

Tween& Tween::SetId(const void* id) {
    ptrId_ = id;
    return *this;
}

Tween& Tween::BindTarget(const void* target, const void* owner, LiveHandle handle, GameObject* sceneObject) {
    // Gives back the old object's count before the new one is taken, so a rebound tween is counted
    // once.
    Uncount();
    target_ = target;
    targetOwner_ = owner;
    targetHandle_ = handle;
    hasTarget_ = target != nullptr;
    // A killed tween has already given its count back, so it must not take another.
    if (sceneObject && !killed_) {
        countedOn_ = sceneObject;
        ++sceneObject->tweenCount_;
    }
    return *this;
}

Tween& Tween::OnStart(Callback fn) {
    callbacks().onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
    callbacks().onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(Callback fn) {
    callbacks().onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(Callback fn) {
    callbacks().onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(Callback fn) {
    callbacks().onKill = std::move(fn);
    return *this;
}

bool Tween::Matches(const void* p) const {
    // Null matches nothing; otherwise it would find tweens with an unset target or id.
    return p && (p == target_ || p == targetOwner_ || p == ptrId_);
}

// ---- state ----

double Tween::TotalDuration() const {
    return loops_ < 0 ? std::numeric_limits<double>::infinity() : duration_ * loops_;
}

double Tween::SlotLength() const {
    // The room taken in a sequence: delay 0.5, duration 1 and 3 loops make 3.5. An endless tween
    // counts as one loop.
    return delay_ + duration_ * std::max(1, loops_);
}

float Tween::Elapsed(bool includeLoops) const {
    return static_cast<float>(includeLoops ? position_ : Locate(position_).second);
}

float Tween::Duration(bool includeLoops) const {
    return static_cast<float>(includeLoops ? TotalDuration() : duration_);
}

// Splits a position into a zero-based loop and the seconds inside it. With duration 2 and 3 loops,
// 3 gives {1, 1}, while the very end, 6, gives {2, 2} and not a fourth loop.
std::pair<int, double> Tween::Locate(double p) const {
    if (duration_ <= 0) return {0, 0};
    if (p >= TotalDuration()) return {loops_ - 1, duration_};
    double k = std::floor(p / duration_);
    double local = p - k * duration_;
    // A hair before a boundary counts as the next loop: with duration 2, 3.999995 becomes {2, 0}.
    if (duration_ - local < kEpsilon) {
        k += 1;
        local = 0;
    }
    if (loops_ >= 0 && k >= loops_) return {loops_ - 1, duration_};
    return {static_cast<int>(k), local};
}

// ---- control ----

void Tween::Play() {
    if (killed_ || parent_) return;
    playing_ = true;
}

void Tween::Pause() {
    if (killed_ || parent_) return;
    playing_ = false;
}

void Tween::Rewind(bool includeDelay) {
    if (killed_ || parent_) return;
    if (!TargetAlive()) return DoKill(true);
    // Tells a playback call further up the stack, if this came from one of its callbacks, to stop.
    ++epoch_;
    playing_ = false;
    loops_ = configuredLoops_;
    // Without the delay, the wait is recorded as already served.
    delayElapsed_ = includeDelay ? 0 : delay_;
    // Before the first start no values have been captured, so there is nothing to put back.
    // started_ stays set, so a replay neither captures again nor repeats onStart.
    if (started_) ResetToStart();
}

void Tween::Restart(bool includeDelay) {
    if (killed_ || parent_) return;
    Rewind(includeDelay);
    // Rewind kills a tween whose target is gone, and a dead one must not be marked as playing.
    if (!killed_) playing_ = true;
}

void Tween::Complete() {
    if (killed_ || parent_ || complete_) return;
    if (!TargetAlive()) return DoKill(true);
    ++epoch_;
    delayElapsed_ = delay_;
    if (!started_ && !Begin(true)) return;
    // An endless tween finishes at the end of its current loop: duration 2 at position 5 is in
    // loop 2, so loops_ becomes 3 and the end is 6.
    if (loops_ < 0) loops_ = Locate(position_).first + 1;
    GotoPosition(TotalDuration(), true, false);
}

void Tween::Kill(bool complete) {
    if (killed_ || parent_) return;
    if (complete) Complete();
    // Completing has already killed an auto-kill tween; this covers the others.
    if (!killed_) DoKill(false);
}

void Tween::DoKill(bool silent) {
    if (killed_) return;
    // Set before any hook runs, so a nested kill returns at once.
    killed_ = true;
    Uncount();
    playing_ = false;
    ++epoch_;
    // With the target gone, onKill stays silent, as its closure may refer to it.
    silent = silent || !TargetAlive();
    OnKilled(silent);
    if (!silent && Has(&Callbacks::onKill)) {
        // Moved out first: the callback may drop the last handle to its own closure state.
        Callback fn = std::move(callbacks_->onKill);
        fn();
    }
}

// Kept apart from DoKill, which may be running inside one of the callbacks freed here.
void Tween::ReleaseAll() {
    DropCallbacks();
    ReleaseResources();
}

// ---- playback ----

bool Tween::Begin(bool fire) {
    started_ = true;
    // Makes the first NestedGoto apply its value even at position 0, where it would otherwise
    // count as already there.
    needsApply_ = true;
    Startup();
    if (fire && Has(&Callbacks::onStart)) {
        const uint32_t e = epoch_;
        callbacks_->onStart();
        if (Interrupted(e)) return false;
    }
    return true;
}

void Tween::Advance(double dt) {
    if (!TargetAlive()) return DoKill(true);
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delay_ - delayElapsed_ > kEpsilon) return;
        // Time left over from the delay goes into the motion: delay 1 with 0.9 served and a step
        // of 0.25 leaves 0.15.
        dt = std::max(0.0, delayElapsed_ - delay_);
        delayElapsed_ = delay_;
    }
    if (!started_) {
        const uint32_t e = epoch_;
        if (!Begin(true) || Interrupted(e)) return;
    }
    GotoPosition(position_ + dt, true, false);
}

void Tween::NestedGoto(double local, bool fire, bool backward) {
    // `local` includes the delay. At 0.3 with a delay of 0.5, an unstarted tween is left alone and
    // a started one is held at its start.
    double pos = local - delay_;
    if (pos < 0) {
        if (!started_) return;
        pos = 0;
    }
    if (!started_) {
        if (!TargetAlive()) return DoKill(true);
        if (!Begin(fire)) return;
    }
    if (!needsApply_ && pos == position_) {
        // Already there; a zero-length tween is there once it is on the wanted side (end forwards).
        if (duration_ > 0 || complete_ != backward) return;
    }
    GotoPosition(pos, fire, backward);
}

void Tween::NestedRewind(bool fire) {
    // A completed zero-length tween also sits at position 0, yet still has to be undone.
    if (!needsApply_ && position_ == 0 && (duration_ > 0 || !complete_)) return;
    // Shorter than the "there" margin the general path places it at its end, not its start.
    if (duration_ < kEpsilon) return GotoPosition(0, fire, true);
    if (!TargetAlive()) return DoKill(true);
    const uint32_t e = epoch_;
    needsApply_ = false;
    position_ = 0;
    completedLoops_ = 0;
    complete_ = false;
    EvaluateAt(0, 0, fire, true);
    if (Interrupted(e)) return;
    if (fire && Has(&Callbacks::onUpdate)) callbacks_->onUpdate();
}

void Tween::EvaluateAt(int loop, double local, bool fire, bool backward) {
    double t = duration_ > 0 ? local / duration_ : 1.0;
    // Mirrored before easing, so the way back retraces the same curve: a quarter into an odd loop
    // evaluates at 0.75.
    if (loopType_ == LoopType::Yoyo && (loop & 1)) t = 1.0 - t;
    // Linear skips the float conversion and keeps full precision, which matters for a sequence's
    // playhead.
    const double eased = ease_ == Ease::Linear ? t : EvaluateEase(ease_, static_cast<float>(t));
    Apply(eased, Motion{loopType_ == LoopType::Incremental ? loop : 0, fire, backward});
}

void Tween::ResetToStart() {
    if (!TargetAlive()) return DoKill(true);
    position_ = 0;
    completedLoops_ = 0;
    complete_ = false;
    needsApply_ = false;
    // Writes the start value with firing off, so a rewind runs no callbacks.
    Apply(0, Motion{0, false, true});
}

void Tween::GotoPosition(double target, bool fire, bool backward) {
    if (!TargetAlive()) return DoKill(true);
    const uint32_t e = epoch_;
    needsApply_ = false;
    const double total = TotalDuration();
    target = std::max(0.0, target);
    // Snaps to the end when within the margin. An endless total is infinite, so it never snaps.
    if (total - target < kEpsilon) target = total;

    if (duration_ <= 0) {
        // No time to move through: the start or the end, depending on the direction.
        position_ = 0;
        if (backward) {
            complete_ = false;
            completedLoops_ = 0;
            Apply(0, Motion{0, fire, true});
            return;
        }
        // Loops of a zero-length tween are not stepped through one by one: the end is applied once
        // and Finish runs once.
        Apply(1, Motion{0, fire, false});
        if (Interrupted(e)) return;
        if (fire && Has(&Callbacks::onUpdate)) {
            callbacks_->onUpdate();
            if (Interrupted(e)) return;
        }
        if (!complete_) Finish(fire);
        return;
    }

    if (backward || target < position_) {
        const auto [k, local] = Locate(target);
        position_ = target;
        completedLoops_ = k;
        // Cleared so that playing forwards again can finish, and report it, once more.
        complete_ = false;
        EvaluateAt(k, local, fire, true);
        if (Interrupted(e)) return;
        if (fire && Has(&Callbacks::onUpdate)) callbacks_->onUpdate();
        return;
    }

    const int k0 = Locate(position_).first;
    const auto [k1, local1] = Locate(target);
    // Visits the exact end of each loop crossed, however long the frame. With duration 1, going
    // from 0.5 to 2.25 ends loops 0 and 1, then lands at 0.25 in loop 2.
    for (int k = k0; k < k1; ++k) {
        EvaluateAt(k, duration_, fire, false);
        if (Interrupted(e)) return;
        completedLoops_ = k + 1;
        position_ = duration_ * (k + 1);
        if (fire && Has(&Callbacks::onStepComplete)) {
            callbacks_->onStepComplete();
            if (Interrupted(e)) return;
        }
        // A yoyo is already where its next loop begins; other types have to jump back first.
        if (loopType_ != LoopType::Yoyo) {
            OnLoopRestart();
            if (Interrupted(e)) return;
        }
    }
    position_ = target;
    EvaluateAt(k1, local1, fire, false);
    if (Interrupted(e)) return;
    if (fire && Has(&Callbacks::onUpdate)) {
        callbacks_->onUpdate();
        if (Interrupted(e)) return;
    }
    // The last loop's end is not crossed in the loop above, so Finish reports its step.
    if (target >= total && !complete_) Finish(fire);
}

void Tween::Finish(bool fire) {
    const uint32_t e = epoch_;
    // Set before the callbacks, so a Complete() called from one of them returns at once.
    complete_ = true;
    completedLoops_ = std::max(1, loops_);
    if (fire && Has(&Callbacks::onStepComplete)) {
        callbacks_->onStepComplete();
        if (Interrupted(e)) return;
    }
    if (fire && Has(&Callbacks::onComplete)) {
        callbacks_->onComplete();
        if (Interrupted(e)) return;
    }
    // A child stays alive because its sequence may loop or play backwards over it again.
    if (autoKill_ && !parent_) DoKill(false);
}

// ---- by target ----

int Tween::Kill(const void* targetOrId, bool complete) {
    // Returns 0 when there is no manager. Matching tweens inside a sequence are left alone, since
    // the member Kill ignores them.
    TweenManager* m = TweenManager::Existing();
    return m ? m->ForEach([&](Tween& t) { return t.Matches(targetOrId); },
                          [complete](Tween& t) { t.Kill(complete); })
             : 0;
}

int Tween::Kill(int id, bool complete) {
    TweenManager* m = TweenManager::Existing();
    return m ? m->ForEach([id](Tween& t) { return t.MatchesId(id); },
                          [complete](Tween& t) { t.Kill(complete); })
             : 0;
}

int Tween::Complete(const void* targetOrId) {
    TweenManager* m = TweenManager::Existing();
    return m ? m->ForEach([&](Tween& t) { return t.Matches(targetOrId); }, [](Tween& t) { t.Complete(); })
             : 0;
}

int Tween::Complete(int id) {
    TweenManager* m = TweenManager::Existing();
    return m ? m->ForEach([id](Tween& t) { return t.MatchesId(id); }, [](Tween& t) { t.Complete(); }) : 0;
}

int Tween::Rewind(const void* targetOrId) {
    TweenManager* m = TweenManager::Existing();
    // Leaves the matches paused at their start; Play sets them going again.
    return m ? m->ForEach([&](Tween& t) { return t.Matches(targetOrId); }, [](Tween& t) { t.Rewind(); }) : 0;
}

int Tween::Rewind(int id) {
    TweenManager* m = TweenManager::Existing();
    return m ? m->ForEach([id](Tween& t) { return t.MatchesId(id); }, [](Tween& t) { t.Rewind(); }) : 0;
}

int Tween::Pause(const void* targetOrId) {
    TweenManager* m = TweenManager::Existing();
    return m ? m->ForEach([&](Tween& t) { return t.Matches(targetOrId); }, [](Tween& t) { t.Pause(); }) : 0;
}

int Tween::Play(const void* targetOrId) {
    TweenManager* m = TweenManager::Existing();
    return m ? m->ForEach([&](Tween& t) { return t.Matches(targetOrId); }, [](Tween& t) { t.Play(); }) : 0;
}

int Tween::KillAll(bool complete) {
    TweenManager* m = TweenManager::Existing();
    // With `complete`, each tween first jumps to its end and fires its completion callbacks.
    return m ? m->ForEach([](Tween&) { return true; }, [complete](Tween& t) { t.Kill(complete); }) : 0;
}

}  // namespace engine
