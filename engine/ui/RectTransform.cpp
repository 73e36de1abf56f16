/*
 * Turns anchors, pivot and size into a rect and a matrix to the screen, starting from the root
 * canvas or, without one, from a frame centred on the screen. Screen-space reads go through
 * ComputeLayout, which climbs to the root and works back down, while LayoutUnder does one node at
 * a time from its parent's result and stores it. Both call SyncPosition before building a node's
 * matrix, so reading a layout can move Transforms.
 */
#include "engine/ui/RectTransform.h"

#include "engine/Engine.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiMath.h"

namespace engine {

using namespace uimath;

namespace {
// Puts the origin at the screen centre: 1920 by 1080 gives {-960, -540, 1920, 1080}.
// ScreenFrameToScreen shifts results back to the bottom-left origin.
Rect ScreenFrame() {
    const Vec2 s = Safe(Engine::Current().screenSize());
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}
Affine2D ScreenFrameToScreen() {
    const Vec2 s = Safe(Engine::Current().screenSize());
    return Translate({s.x * 0.5f, s.y * 0.5f});
}
}  // namespace

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* obj = GameObject::Create(std::move(name), parent);
    return obj->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    return Create(std::move(name), parent ? parent->transform() : nullptr);
}

RectTransform* RectTransform::Of(GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* rt = obj->GetComponent<RectTransform>()) return rt;
    return obj->AddComponent<RectTransform>();
}

// Looks at the direct parent only, so a parent without a RectTransform ends the chain and makes
// this node a layout root.
RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

UiCanvas* RectTransform::rootCanvas() const {
    const RectTransform* node = this;
    while (RectTransform* p = node->parentRect()) node = p;
    // The topmost node decides: a canvas further down the chain is passed over, and the result is
    // null when the top has none.
    return node->canvas_;
}

// Uses the parent's size but not its position. With a parent 400 wide, anchors 0.25 to 0.75,
// sizeDelta.x -20 and pivot 0.5, the width is 200 - 20 = 180 and x is -90.
Rect RectTransform::RectIn(const Rect& parent) const {
    const Vec2 aMin = Safe(anchorMin), aMax = Safe(anchorMax), pv = Safe(pivot), sd = Safe(sizeDelta);
    const Vec2 size{parent.width * (aMax.x - aMin.x) + sd.x, parent.height * (aMax.y - aMin.y) + sd.y};
    return {-pv.x * size.x, -pv.y * size.y, size.x, size.y};
}

Rect RectTransform::ParentRectOrScreen() const {
    if (RectTransform* p = parentRect()) return p->rect();
    return ScreenFrame();
}

Rect RectTransform::rect() const {
    if (IsLayoutRoot() && canvas_) {
        canvas_->DriveRoot();  // derived state: keeps the canvas's Transform on the screen
        return canvas_->RootRect();
    }
    return RectIn(ParentRectOrScreen());
}

// The point between the anchors at the pivot's fraction: in a parent from -200 to 200 with anchors
// 0 and 1 and pivot 0.25, x is -100.
Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vec2 aMin = Safe(anchorMin), aMax = Safe(anchorMax), pv = Safe(pivot);
    return {parent.x + parent.width * Lerp(aMin.x, aMax.x, pv.x),
            parent.y + parent.height * Lerp(aMin.y, aMax.y, pv.y)};
}

// Reconciles two writers of the local position. A value other than written_ came from outside and
// is measured against the reference it was set under, before the new reference is applied. With
// lastRef_ 100 and an outside move to 150, anchored_ becomes 50; if the reference is now 200, the
// node goes to 250. A non-finite outside value is not adopted but overwritten.
void RectTransform::SyncPosition(const Rect& parent) {
    const Vec2 ref = Safe(AnchorReference(parent));
    const Vec3 lp = transform()->localPosition();
    // Under another parent the last reference point means nothing: the local position was set for this one.
    if (transform()->parent() != lastParent_) refKnown_ = false;
    lastParent_ = transform()->parent();
    // Moved from outside (a tween, a script): that is where the node is meant to be now.
    if ((lp.x != written_.x || lp.y != written_.y) && Finite(lp.xy()))
        anchored_ = lp.xy() - (refKnown_ ? lastRef_ : ref);
    anchored_ = Safe(anchored_);
    const Vec2 want = ref + anchored_;
    if (want.x != lp.x || want.y != lp.y) transform()->SetLocalPosition({want.x, want.y, Safe(lp.z)});
    written_ = want;
    lastRef_ = ref;
    refKnown_ = true;
}

Vec2 RectTransform::anchoredPosition() {
    if (!(IsLayoutRoot() && canvas_)) SyncPosition(ParentRectOrScreen());
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    if (IsLayoutRoot() && canvas_) return;  // the canvas places itself
    const Rect parent = ParentRectOrScreen();
    // Absorbs a pending outside move first; otherwise the second sync would take that move for the
    // newer value and discard p.
    SyncPosition(parent);
    anchored_ = Safe(p);
    SyncPosition(parent);
}

Vec2 RectTransform::offsetMin() {
    return anchoredPosition() - Mul(Safe(sizeDelta), Safe(pivot));
}

Vec2 RectTransform::offsetMax() {
    const Vec2 pv = Safe(pivot);
    return anchoredPosition() + Mul(Safe(sizeDelta), {1 - pv.x, 1 - pv.y});
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, raising the
// offset by 10 cuts sizeDelta by 10 and shifts the position by 5, so offsetMax stays the same.
void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 d = Safe(v) - offsetMin();
    const Vec2 pv = Safe(pivot);
    sizeDelta = Safe(sizeDelta) - d;
    SetAnchoredPosition(anchoredPosition() + Mul(d, {1 - pv.x, 1 - pv.y}));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 d = Safe(v) - offsetMax();
    sizeDelta = Safe(sizeDelta) + d;
    SetAnchoredPosition(anchoredPosition() + Mul(d, Safe(pivot)));
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin({Safe(left), Safe(bottom)});
    // Negated because insets point inwards from the upper-right anchor: left 10 and right 20 in a
    // parent 400 wide give sizeDelta.x -30 and a width of 370.
    SetOffsetMax({-Safe(right), -Safe(top)});
}

// Takes the anchors' span off the wanted size: 300 in a parent 400 wide with anchors 0 to 1 gives
// sizeDelta.x -100. The position is untouched, so the rect grows or shrinks around its pivot.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = ParentRectOrScreen();
    size = Safe(size);
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - parent.width * (Safe(anchorMax.x) - Safe(anchorMin.x));
    else
        sizeDelta.y = size - parent.height * (Safe(anchorMax.y) - Safe(anchorMin.y));
}

Affine2D RectTransform::LocalTrs() const {
    const Transform* t = transform();
    const Vec3 lp = t->localPosition(), ls = t->localScale();
    const float k = Safe(feedbackScale, 1);
    return Trs(Safe(lp.xy()), t->localRotationZ(), Safe(Vec2{ls.x * k, ls.y * k}));
}

RectTransform::Layout RectTransform::ComputeLayout() {
    if (RectTransform* p = parentRect()) {
        const Layout pl = p->ComputeLayout();
        // Must come before LocalTrs, which reads the local position written here.
        SyncPosition(pl.rect);
        return {RectIn(pl.rect), pl.toScreen * LocalTrs()};
    }
    if (canvas_) {
        canvas_->DriveRoot();
        return {canvas_->RootRect(), canvas_->RootToScreen()};
    }
    const Rect frame = ScreenFrame();
    SyncPosition(frame);
    return {RectIn(frame), ScreenFrameToScreen() * LocalTrs()};
}

void RectTransform::LayoutUnder(const Rect& parent, const Affine2D& parentToScreen) {
    SyncPosition(parent);
    cachedRect_ = RectIn(parent);
    cachedToScreen_ = parentToScreen * LocalTrs();
}

Affine2D RectTransform::LocalToScreen() {
    return ComputeLayout().toScreen;
}

void RectTransform::GetScreenCorners(Vec2 out[4]) {
    const Layout l = ComputeLayout();
    const Rect& r = l.rect;
    out[0] = l.toScreen.Apply({r.x, r.y});
    out[1] = l.toScreen.Apply({r.x, r.yMax()});
    out[2] = l.toScreen.Apply({r.xMax(), r.yMax()});
    out[3] = l.toScreen.Apply({r.xMax(), r.y});
}

void RectTransform::GetWorldCorners(Vec3 out[4]) {
    const Layout l = ComputeLayout();
    const Rect& r = l.rect;
    const Vec2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    // ComputeLayout has already synced the positions TransformPoint relies on. feedbackScale is
    // not part of the Transform, so these corners leave it out, unlike the screen corners.
    for (int i = 0; i < 4; ++i) out[i] = transform()->TransformPoint({local[i].x, local[i].y, 0});
}

Rect RectTransform::ScreenRect() {
    const Layout l = ComputeLayout();
    return Bounds(l.toScreen, l.rect);
}

}  // namespace engine
