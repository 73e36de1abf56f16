/*
 * Turns each node's local position, rotation and scale into a world matrix, and keeps the sibling
 * links behind the tree. Setters write local values and mark the subtree stale; world reads go
 * through LocalToWorld(), which refreshes ancestors before the node itself. World-space writes are
 * converted into the parent's space and end in the local setters. Tree changes that need the
 * owning object's knowledge, such as re-parenting and root order, are passed to owner_.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"

namespace engine {

// Applies `o` first and this map second, so a parent's matrix goes on the left. Moving by (10, 0)
// times scaling by 2 takes (1, 0) to (12, 0).
Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, -tx, -ty};
    const float inv = 1.0f / det;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The inverse offset is the old one pushed through the inverted linear part, so r's a..d must
    // be set first. For scale 2 and tx 10, r.a is 0.5 and r.tx is -5, taking x = 12 back to 1.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// Scales, then rotates, then translates. With 90 degrees and scale (2, 1) the local x axis lands
// on about (0, 2).
Affine2D Affine2D::Trs(Vec2 t, float rotationDeg, Vec2 s) {
    const float rad = rotationDeg * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

namespace {
void RotationOf(float degrees, float& cs, float& sn) {
    // The same arithmetic as Affine2D::Trs, so cached and fresh matrices agree to the bit.
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    cs = std::cos(rad);
    sn = std::sin(rad);
}
}  // namespace

const std::shared_ptr<LifeToken>& Transform::lifeToken() const {
    return owner_->lifeToken();
}

LiveHandle Transform::liveHandle() const {
    return owner_->liveHandle();
}

// Setting the value a transform already has changes nothing below it (pooled copies are reset to their
// template's values, mostly the ones they have).
void Transform::SetLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkWorldStale();
}

void Transform::SetLocalRotationZ(float degrees) {
    if (degrees == localRotationZ_) return;
    // LocalMatrix() reads only the cached cosine and sine, so they must change together with the
    // angle.
    RotationOf(degrees, cos_, sin_);
    localRotationZ_ = degrees;
    MarkWorldStale();
}

void Transform::SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkWorldStale();
}

void Transform::ResetLocal() {
    localPosition_ = {};
    localRotationZ_ = 0;
    cos_ = 1;
    sin_ = 0;
    localScale_ = {1, 1, 1};
    MarkWorldStale();
}

void Transform::MarkWorldStale() {
    // A stale node's subtree is stale already (a node is refreshed only after its parent), so the walk
    // stops there.
    if (worldStale_) return;
    worldStale_ = true;
    for (Transform* c = firstChild_; c; c = c->nextSibling_) c->MarkWorldStale();
}

Affine2D Transform::LocalMatrix() const {
    const float sx = localScale_.x, sy = localScale_.y;
    return {cos_ * sx, sin_ * sx, -sin_ * sy, cos_ * sy, localPosition_.x, localPosition_.y};
}

void Transform::RefreshWorld() const {
    if (parent_) {
        world_ = parent_->LocalToWorld() * LocalMatrix();
        // LocalToWorld() on the line above has just refreshed the parent, so its worldZ_ can be
        // read directly. Depth simply adds up; no scale touches it.
        worldZ_ = parent_->worldZ_ + localPosition_.z;
    } else {
        world_ = LocalMatrix();
        worldZ_ = localPosition_.z;
    }
    worldStale_ = false;
}

const Affine2D& Transform::LocalToWorld() const {
    if (worldStale_) RefreshWorld();
    return world_;
}

Vec3 Transform::position() const {
    // This call must come before worldZ_ is read, because it refreshes both.
    const Affine2D& m = LocalToWorld();
    return {m.tx, m.ty, worldZ_};
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    // Goes through the parent's inverse to find the local value. Under an unrotated parent at (10,
    // 0, 5) with scale 2, world (14, 0, 6) becomes local (2, 0, 1).
    const Vec2 local = parent_->LocalToWorld().Inverse().Apply(world.xy());
    SetLocalPosition({local.x, local.y, world.z - parent_->position().z});
}

// Adds up degrees along the ancestors without wrapping, so 350 under 20 reads 370.
float Transform::rotationZ() const {
    return localRotationZ_ + (parent_ ? parent_->rotationZ() : 0.0f);
}

Vec3 Transform::lossyScale() const {
    // x and y are the lengths of the matrix columns and so lose their sign: a scale of -2 reads as
    // 2. z is a plain product up the chain and keeps it.
    const Affine2D& m = LocalToWorld();
    float z = localScale_.z;
    for (const Transform* p = parent_; p; p = p->parent_) z *= p->localScale_.z;
    return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d), z};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec2 p = LocalToWorld().Apply(local.xy());
    return {p.x, p.y, worldZ_ + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec2 p = LocalToWorld().Inverse().Apply(world.xy());
    return {p.x, p.y, world.z - worldZ_};
}

// ---- the tree ----

void Transform::LinkTo(Transform* parent, Transform* before) {
    // Expects a detached node, since the old links are overwritten without being undone, and
    // `before` must be a child of `parent`.
    parent_ = parent;
    if (before) {
        prevSibling_ = before->prevSibling_;
        nextSibling_ = before;
        (prevSibling_ ? prevSibling_->nextSibling_ : parent->firstChild_) = this;
        before->prevSibling_ = this;
    } else {
        prevSibling_ = parent->lastChild_;
        nextSibling_ = nullptr;
        (prevSibling_ ? prevSibling_->nextSibling_ : parent->firstChild_) = this;
        parent->lastChild_ = this;
    }
    ++parent->childCount_;
    parent->childViewStale_ = true;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    (prevSibling_ ? prevSibling_->nextSibling_ : parent_->firstChild_) = nextSibling_;
    (nextSibling_ ? nextSibling_->prevSibling_ : parent_->lastChild_) = prevSibling_;
    --parent_->childCount_;
    parent_->childViewStale_ = true;
    // Cleared so that a detached node no longer leads a sibling walk into its former parent's
    // list.
    prevSibling_ = nextSibling_ = nullptr;
    parent_ = nullptr;
}

const std::vector<Transform*>& Transform::children() const {
    if (childViewStale_) {
        childView_.clear();
        for (Transform* c = firstChild_; c; c = c->nextSibling_) childView_.push_back(c);
        childViewStale_ = false;
    }
    return childView_;
}

// Does nothing for the current parent, and refuses this node or one of its descendants, which
// would close the tree into a cycle.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Without children nothing can be below this one, so no walk up from the new parent is needed.
    if (parent == parent_ || parent == this || (parent && firstChild_ && parent->IsChildOf(this))) return;
    if (!worldPositionStays) {
        owner_->ReparentTo(parent);
        return;
    }
    // Must be read before the move, after which the matrix follows the new parent. Only the
    // position is written back.
    const Vec3 world = position();
    owner_->ReparentTo(parent);
    SetPosition(world);
}

// Looks at direct children only and returns the first match in sibling order.
Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c = firstChild_; c; c = c->nextSibling_)
        if (c->owner_->name() == childName) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_->RootSiblingIndex();
    int i = 0;
    for (const Transform* p = prevSibling_; p; p = p->prevSibling_) ++i;
    return i;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        owner_->SetRootSiblingIndex(index);
        return;
    }
    // The world transform does not change with the order.
    Transform* parent = parent_;
    // Detaching first means the index counts the remaining siblings: with A, B, C, moving A to 1
    // gives B, A, C. It also clears parent_, hence the local copy.
    DetachFromParent();
    Transform* before = parent->firstChild_;
    // A negative index stops at once and gives the first place; one past the end leaves `before`
    // null, which links at the end.
    for (int i = 0; before && i < index; ++i) before = before->nextSibling_;
    LinkTo(parent, before);
    owner_->HierarchyChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_ && !nextSibling_) return;
    SetSiblingIndex(1 << 30);
}

// The walk starts at this node, so a transform counts as a child of itself. A null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

}  // namespace engine
