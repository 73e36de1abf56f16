/*
 * Plays a skeleton's starting animation one frame after each activation and forwards its
 * completion events. Bind caches the component, name and loop flag that the other methods use.
 */
#include "framework/ui/SkeletalAutoPlay.h"

namespace TarnFramework {

void SkeletalAutoPlay::Bind() {
    _animation = GetComponent<engine::SkeletonAnimation>();
    if (!_animation) return;
    _animationName = _animation->startingAnimation;
    _loop = _animation->startingLoop;
    // Removed before being added, so a repeated Bind, as from InitAnimation, does not report each
    // completion twice.
    _animation->complete.Remove(this, &SkeletalAutoPlay::OnComplete);
    _animation->complete.Add(this, &SkeletalAutoPlay::OnComplete);
}

void SkeletalAutoPlay::Awake() {
    Bind();
}

void SkeletalAutoPlay::OnEnable() {
    StartCoroutine(PlayNextFrame());
}

void SkeletalAutoPlay::OnDestroy() {
    if (_animation) _animation->complete.Remove(this, &SkeletalAutoPlay::OnComplete);
}

engine::Routine SkeletalAutoPlay::PlayNextFrame() {
    co_await engine::NextFrame{};
    if (!playStart || !_animation) co_return;
    _animation->ClearTrack(0);
    _animation->SetAnimation(0, _animationName, _loop);
}

void SkeletalAutoPlay::SetAnimation(const std::string& animName) {
    // Asking for the current animation does not restart it.
    if (!_animation || animName == _animationName) return;
    _animationName = animName;
    _animation->ClearTrack(0);
    _animation->SetAnimation(0, animName, _loop);
}

void UiSkeletalAutoPlay::InitAnimation() {
    if (auto* a = GetComponent<engine::SkeletonAnimation>()) a->Initialize();
    // Binding again takes the starting animation back, replacing a name chosen through
    // SetAnimation.
    Bind();
}

}  // namespace TarnFramework
