/*
 * Samples keyframe tracks and writes the results onto a tree of objects. For each track in a clip,
 * the target is looked up by path below the root, the keys are evaluated at the given time, and
 * the value goes to a transform part, to the alpha of the renderers or to a setter. Tracks run in
 * the order they were added, so a later one overwrites an earlier one on the same property. No
 * lookup is kept between calls.
 */
#include "engine/scene/AnimationClip.h"

#include <algorithm>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"

namespace engine {
namespace {

// Walks the path one child name at a time without building strings.
Transform* FindPath(Transform* root, std::string_view path) {
    Transform* t = root;
    while (t && !path.empty()) {
        // For "arm/hand" this takes "arm" and leaves "hand". Without a slash, find returns npos
        // and substr takes all that is left.
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // The first child with a matching name is followed. If the rest of the path fails below
        // it, later siblings of the same name are not tried.
        Transform* next = t->firstChild();
        while (next && next->gameObject()->name() != part) next = next->nextSibling();
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return t;
}

void SetAlpha(GameObject& obj, float a) {
    for (auto& c : obj.components()) {
        if (!c->isRenderer()) continue;
        // static_cast checks nothing at run time, so isRenderer and then the kind must be tested
        // before each downcast.
        auto* r = static_cast<Renderer*>(c.get());
        if (r->rendererKind() == Renderer::Kind::Sprite)
            static_cast<SpriteRenderer*>(r)->color.a = a;
        else if (r->rendererKind() == Renderer::Kind::Particles)
            static_cast<ParticleSystem*>(r)->startColor.a = a;
    }
}

}  // namespace

ClipTrack& ClipTrack::Key(float time, float value, Ease ease) {
    const ClipKey k{time, value, ease};
    // Inserting after keys of equal time keeps them in the order they were added. Two keys at one
    // time thus make a step: the first ends the segment before it, the second starts the one
    // after.
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const ClipKey& key) { return t < key.time; });
    keys.insert(at, k);
    return *this;
}

float ClipTrack::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The early returns above leave t strictly between the first and last key times, so next is
    // neither begin nor end and next - 1 is valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const ClipKey& key) { return v < key.time; });
    const ClipKey& a = *(next - 1);
    const ClipKey& b = *next;
    const float span = b.time - a.time;
    const float u = span > 0 ? (t - a.time) / span : 1.0f;
    // Keys (0, 10) and (0.5, 20) at t = 0.25 give u = 0.5, which is 15 with a linear ease. The
    // earlier key's ease is the one used.
    return a.value + (b.value - a.value) * EvaluateEase(a.ease, u);
}

ClipTrack& AnimationClip::Track(std::string path, ClipChannel channel) {
    // The returned reference points into the vector, so adding another track may invalidate it.
    // Finish adding keys to one track before starting the next.
    ClipTrack& t = tracks.emplace_back();
    t.path = std::move(path);
    t.channel = channel;
    return t;
}

ClipTrack& AnimationClip::Track(std::string path, std::function<void(GameObject&, float)> setter) {
    ClipTrack& t = Track(std::move(path), ClipChannel::Value);
    t.setter = std::move(setter);
    return t;
}

void AnimationClip::Apply(GameObject& root, float normalizedTime) const {
    for (const ClipTrack& track : tracks) {
        // Evaluate gives 0 for a track without keys, which would otherwise overwrite the target's
        // property.
        if (track.keys.empty()) continue;
        Transform* t = FindPath(root.transform(), track.path);
        if (!t) continue;
        const float v = track.Evaluate(normalizedTime);
        // The transform is read only by the channels that keep part of it.
        switch (track.channel) {
            case ClipChannel::PositionX: {
                const Vec3 p = t->localPosition();
                t->SetLocalPosition({v, p.y, p.z});
                break;
            }
            case ClipChannel::PositionY: {
                const Vec3 p = t->localPosition();
                t->SetLocalPosition({p.x, v, p.z});
                break;
            }
            case ClipChannel::Scale:
                t->SetLocalScale({v, v, t->localScale().z});
                break;
            case ClipChannel::ScaleX: {
                const Vec3 s = t->localScale();
                t->SetLocalScale({v, s.y, s.z});
                break;
            }
            case ClipChannel::ScaleY: {
                const Vec3 s = t->localScale();
                t->SetLocalScale({s.x, v, s.z});
                break;
            }
            case ClipChannel::Rotation:
                t->SetLocalRotationZ(v);
                break;
            case ClipChannel::Alpha:
                SetAlpha(*t->gameObject(), v);
                break;
            case ClipChannel::Value:
                if (track.setter) track.setter(*t->gameObject(), v);
                break;
        }
    }
}

}  // namespace engine
