#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

// Named, procedurally drawn animations played on track 0, once or looping, with a completion notice. An
// animation with a clip poses this object and its children from the clip's tracks while it plays.
class SkeletonAnimation : public Component {
  public:
    using ClipRef = std::shared_ptr<const AnimationClip>;
    float defaultDuration = 1;
    std::string startingAnimation;  // played when the component starts, if set
    bool startingLoop = false;
    bool useUnscaledTime = false;
    Event<const std::string&> complete;  // raised each time an animation ends (each loop too)
    // Length in seconds of each named animation; unknown names last `defaultDuration`. (The two maps sit
    // just before the playing state: setting an animation reads their sizes.)
    std::map<std::string, float> durations;
    std::map<std::string, ClipRef> clips;

    // Registers a clip under `name`; its duration becomes the animation's duration.
    void AddClip(const std::string& name, ClipRef clip);
    void AddClip(const std::string& name, AnimationClip clip);
    const AnimationClip* ClipOf(const std::string& name) const;

    void SetAnimation(int track, const std::string& name, bool loop);
    // The same followed by Advance(startSeconds), posed once: the first pose would be overwritten at once.
    void SetAnimation(int track, const std::string& name, bool loop, float startSeconds);
    void ClearTrack(int track);
    void ClearTracks() { ClearTrack(0); }
    // Moves the current animation on by `seconds` at once (an animation that starts part-way in).
    void Advance(float seconds);
    const std::string& current() const { return hasCurrent_ ? lookedUp_ : kNoAnimation; }
    bool looping() const { return loop_; }
    bool isPlaying() const { return hasCurrent_ && !lookedUp_.empty(); }
    // 0..1 through the current animation.
    float normalizedTime() const;
    float DurationOf(const std::string& name) const;
    // Forgets the current state and starts the starting animation again.
    void Initialize();

  protected:
    void Start() override;
    void Update() override;

  private:
    void Pose(float normalizedTime);
    void Select(const std::string& name, bool loop);
    static inline const std::string kNoAnimation;

    // What setting and playing an animation reads, together. The current animation is the one last looked
    // up, so setting the one a pooled effect had before copies no string. Clips and durations are registered
    // before playing; the clip is held, so it outlives a replacement in `clips` while it plays.
    bool hasCurrent_ = false;
    bool loop_ = false;
    bool lookupStale_ = false;  // a clip was added since the last lookup
    float time_ = 0;
    float lookedUpDuration_ = 0;
    std::size_t lookedUpClips_ = 0, lookedUpDurations_ = 0;
    ClipRef lookedUpClip_;
    std::string lookedUp_;
};

}  // namespace engine
