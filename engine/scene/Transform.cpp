#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"

namespace engine {

Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, -tx, -ty};
    const float inv = 1.0f / det;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2D Affine2D::Trs(Vec2 t, float rotationDeg, Vec2 s) {
    const float rad = rotationDeg * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

const std::shared_ptr<LifeToken>& Transform::lifeToken() const {
    return owner_->lifeToken();
}

void Transform::ResetLocal() {
    localPosition_ = {};
    localRotationZ_ = 0;
    localScale_ = {1, 1, 1};
}

Affine2D Transform::LocalToWorld() const {
    Affine2D local = Affine2D::Trs(localPosition_.xy(), localRotationZ_, {localScale_.x, localScale_.y});
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 Transform::position() const {
    const Affine2D m = LocalToWorld();
    float z = localPosition_.z;
    for (const Transform* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    const Vec2 local = parent_->LocalToWorld().Inverse().Apply(world.xy());
    localPosition_ = {local.x, local.y, world.z - parent_->position().z};
}

float Transform::rotationZ() const {
    return localRotationZ_ + (parent_ ? parent_->rotationZ() : 0.0f);
}

Vec3 Transform::lossyScale() const {
    const Affine2D m = LocalToWorld();
    float z = localScale_.z;
    for (const Transform* p = parent_; p; p = p->parent_) z *= p->localScale_.z;
    return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d), z};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec2 p = LocalToWorld().Apply(local.xy());
    return {p.x, p.y, position().z + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec2 p = LocalToWorld().Inverse().Apply(world.xy());
    return {p.x, p.y, world.z - position().z};
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    if (!worldPositionStays) {
        owner_->ReparentTo(parent);
        return;
    }
    const Vec3 world = position();
    owner_->ReparentTo(parent);
    SetPosition(world);
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : children_)
        if (c->owner_->name() == childName) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_->RootSiblingIndex();
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        owner_->SetRootSiblingIndex(index);
        return;
    }
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

}  // namespace engine
