#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// 2D affine map plus a z offset: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D Inverse() const;
    static Affine2D Trs(Vec2 t, float rotationDeg, Vec2 s);
};

// Position, z rotation and scale of a scene object relative to its parent, and the parent/child tree.
//
// The world transform is cached and recomputed only after a change above it: a change marks the node and
// its subtree stale (stopping at nodes already stale, whose subtrees are stale too), and a read rebuilds
// the stale chain from the nearest fresh ancestor. Children form a linked list, so attaching and detaching
// a child are O(1) however many siblings it has; children() is a view of that list, rebuilt when asked for
// after a change.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }
    const std::shared_ptr<LifeToken>& lifeToken() const;
    LiveHandle liveHandle() const;  // the object's

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float localRotationZ() const { return localRotationZ_; }
    void SetLocalRotationZ(float degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    void SetLocalScale(float s) { SetLocalScale(Vec3{s, s, s}); }
    // Identity rotation, zero position, unit scale.
    void ResetLocal();

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotationZ() const;
    Vec3 lossyScale() const;
    const Affine2D& LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position is kept, otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = false);
    // The children in order. Walking firstChild()/nextSibling() costs nothing; this view is rebuilt after
    // the children changed, so do not hold on to it across changes.
    const std::vector<Transform*>& children() const;
    Transform* firstChild() const { return firstChild_; }
    Transform* lastChild() const { return lastChild_; }
    Transform* nextSibling() const { return nextSibling_; }
    Transform* previousSibling() const { return prevSibling_; }
    int childCount() const { return childCount_; }
    Transform* GetChild(int i) const { return children().at(static_cast<std::size_t>(i)); }
    Transform* Find(const std::string& childName) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* ancestor) const;

  private:
    friend class GameObject;
    friend class Engine;
    // Links into `parent`'s children before `before` (at the end when null), and out again. Only the
    // links: callers mark the world stale and refresh active states.
    void LinkTo(Transform* parent, Transform* before = nullptr);
    void DetachFromParent();
    void MarkWorldStale();
    void RefreshWorld() const;
    Affine2D LocalMatrix() const;

    // The links and flags that tree walks read come first; the children view, rarely asked for, last.
    GameObject* owner_;
    Transform* parent_ = nullptr;
    Transform* firstChild_ = nullptr;
    Transform* lastChild_ = nullptr;
    Transform* prevSibling_ = nullptr;
    Transform* nextSibling_ = nullptr;
    int childCount_ = 0;
    mutable bool worldStale_ = true;
    mutable bool childViewStale_ = false;

    Vec3 localPosition_{};
    float localRotationZ_ = 0;
    Vec3 localScale_{1, 1, 1};
    float cos_ = 1, sin_ = 0;  // of localRotationZ_

    mutable Affine2D world_{};
    mutable float worldZ_ = 0;
    mutable std::vector<Transform*> childView_;
};

}  // namespace engine
