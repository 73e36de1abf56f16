#include "engine/scene/SkeletonAnimation.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

void SkeletonAnimation::AddClip(const std::string& name, ClipRef clip) {
    if (!clip) return;
    lookedUp_.clear();  // a clip under a known name may have been replaced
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
    if (currentClip_) currentClip_->Apply(*gameObject(), normalizedTime);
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
    time_ = std::min(startSeconds, DurationOf(current_));
    Pose(normalizedTime());
}

void SkeletonAnimation::Select(const std::string& name, bool loop) {
    current_ = name;
    if (name != lookedUp_ || clips.size() != lookedUpClips_ || durations.size() != lookedUpDurations_) {
        lookedUp_ = name;
        auto it = clips.find(name);
        lookedUpClip_ = it != clips.end() ? it->second : nullptr;
        lookedUpDuration_ = DurationOf(name);
        lookedUpClips_ = clips.size();
        lookedUpDurations_ = durations.size();
    }
    currentClip_ = lookedUpClip_.get();
    currentDuration_ = lookedUpDuration_;
    loop_ = loop;
    time_ = 0;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track != 0) return;
    current_.clear();
    currentClip_ = nullptr;
    time_ = 0;
}

float SkeletonAnimation::normalizedTime() const {
    if (current_.empty()) return 0;
    const float d = currentDuration_;
    return d > 0 ? std::min(1.0f, time_ / d) : 1.0f;
}

void SkeletonAnimation::Advance(float seconds) {
    if (current_.empty() || seconds <= 0) return;
    time_ = std::min(time_ + seconds, DurationOf(current_));
    Pose(normalizedTime());
}

void SkeletonAnimation::Initialize() {
    current_.clear();
    currentClip_ = nullptr;
    time_ = 0;
    if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Start() {
    if (current_.empty() && !startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Update() {
    if (current_.empty()) return;
    time_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float d = currentDuration_;
    if (time_ < d) {
        Pose(normalizedTime());
        return;
    }
    const std::string finished = current_;
    if (loop_) {
        time_ = d > 0 ? time_ - d : 0;
        Pose(normalizedTime());
    } else {
        Pose(1);
        current_.clear();
        currentClip_ = nullptr;
    }
    complete.Invoke(finished);
}

}  // namespace engine
