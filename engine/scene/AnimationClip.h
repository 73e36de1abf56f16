#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

// What a track drives on its target object. Alpha sets the alpha of the object's sprite renderers and
// particle systems; Value calls the track's setter (any other property, e.g. a UI group's alpha).
enum class ClipChannel { PositionX, PositionY, Scale, ScaleX, ScaleY, Rotation, Alpha, Value };

// A value at a normalised time (0..1 across the clip); `ease` shapes the segment towards the next key.
struct ClipKey {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Linear;
};

// One animated property of one object below the clip's root, found by a '/'-separated path of child names
// ("" is the root itself). Keys are kept sorted by time.
struct ClipTrack {
    std::string path;
    ClipChannel channel = ClipChannel::Value;
    std::vector<ClipKey> keys;
    std::function<void(GameObject&, float)> setter;  // Value channel

    ClipTrack& Key(float time, float value, Ease ease = Ease::Linear);
    // Before the first key the first value holds, after the last the last one.
    float Evaluate(float normalizedTime) const;
};

// Keyframed tracks over normalised time, with a length in seconds. Clips hold no per-object state, so one
// clip can animate many objects.
struct AnimationClip {
    float duration = 1;
    bool loop = false;
    std::vector<ClipTrack> tracks;

    ClipTrack& Track(std::string path, ClipChannel channel);
    ClipTrack& Track(std::string path, std::function<void(GameObject&, float)> setter);
    // Poses `root` at `normalizedTime`; tracks whose object is missing are skipped.
    void Apply(GameObject& root, float normalizedTime) const;
};

}  // namespace engine
