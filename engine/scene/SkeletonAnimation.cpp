/*
 * Plays one named animation at a time on track 0 by moving a clock and posing the object from a
 * clip. Setting an animation goes through Select, which caches the clip and duration and rewinds
 * the clock; Update then advances the clock, poses, and raises `complete` at the end. A name
 * without a clip still runs for its duration and completes, but poses nothing.
 */
#include "engine/scene/SkeletonAnimation.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

void SkeletonAnimation::AddClip(const std::string& name, ClipRef clip) {
    if (!clip) return;
    lookupStale_ = true;  // a clip under a known name may have been replaced
    // Read before the move below, which leaves `clip` empty.
    durations[name] = clip->duration;
    clips[name] = std::move(clip);
}

void SkeletonAnimation::AddClip(const std::string& name, AnimationClip clip) {
    AddClip(name, std::make_shared<const AnimationClip>(std::move(clip)));
}

const AnimationClip* SkeletonAnimation::ClipOf(const std::string& name) const {
    auto it = clips.find(name);
    return it != clips.end() ? it->second.get() : nullptr;
}

float SkeletonAnimation::DurationOf(const std::string& name) const {
    auto it = durations.find(name);
    return it != durations.end() ? it->second : defaultDuration;
}

void SkeletonAnimation::Pose(float normalizedTime) {
    if (const AnimationClip* clip = lookedUpClip_.get()) clip->Apply(*gameObject(), normalizedTime);
}

void SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (track != 0) return;
    Select(name, loop);
    Pose(0);
}

void SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop, float startSeconds) {
    if (track != 0) return;
    if (name.empty() || startSeconds <= 0) return SetAnimation(track, name, loop);
    Select(name, loop);
    time_ = std::min(startSeconds, DurationOf(lookedUp_));
    Pose(normalizedTime());
}

void SkeletonAnimation::Select(const std::string& name, bool loop) {
    hasCurrent_ = true;
    // The maps are public, so a changed size reveals entries added directly, without AddClip.
    if (lookupStale_ || name != lookedUp_ || clips.size() != lookedUpClips_ ||
        durations.size() != lookedUpDurations_) {
        lookupStale_ = false;
        lookedUp_ = name;
        auto it = clips.find(name);
        lookedUpClip_ = it != clips.end() ? it->second : nullptr;
        lookedUpDuration_ = DurationOf(name);
        lookedUpClips_ = clips.size();
        lookedUpDurations_ = durations.size();
    }
    loop_ = loop;
    time_ = 0;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track != 0) return;
    hasCurrent_ = false;
    time_ = 0;
}

float SkeletonAnimation::normalizedTime() const {
    if (!isPlaying()) return 0;
    const float d = lookedUpDuration_;
    // A zero duration counts as finished, which also avoids dividing by zero.
    return d > 0 ? std::min(1.0f, time_ / d) : 1.0f;
}

void SkeletonAnimation::Advance(float seconds) {
    if (!isPlaying() || seconds <= 0) return;
    // Stops at the end without raising `complete`; the next Update does that.
    time_ = std::min(time_ + seconds, DurationOf(lookedUp_));
    Pose(normalizedTime());
}

void SkeletonAnimation::Initialize() {
    hasCurrent_ = false;
    time_ = 0;
    if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Start() {
    // An animation set before Start is kept.
    if (!isPlaying() && !startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Update() {
    if (!isPlaying()) return;
    time_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float d = lookedUpDuration_;
    if (time_ < d) {
        Pose(normalizedTime());
        return;
    }
    // Copied because a `complete` handler may set another animation, which overwrites `lookedUp_`.
    const std::string finished = lookedUp_;
    if (loop_) {
        // Keeps the overshoot so loops don't drift: at 1.1 s of a 1 s animation, the next pass
        // starts at 0.1 s. One Update completes at most one loop.
        time_ = d > 0 ? time_ - d : 0;
        Pose(normalizedTime());
    } else {
        Pose(1);
        // Cleared before the event, so an animation started by a handler stays current.
        hasCurrent_ = false;
    }
    complete.Invoke(finished);
}

}  // namespace engine
