/*
 * Runs a UI tree as one screen layer: registration, layout, drawing and hit testing. Layout walks
 * down from the root and caches a rect and a screen matrix on each node's RectTransform. Drawing
 * and raycasts read those caches, so UpdateLayout has to come first: DrawLayer calls it itself,
 * Raycast leaves it to the caller. Group alpha, mask clips and press blocking are passed down the
 * recursion by value, so siblings do not affect one another.
 */
#include "engine/ui/UiCanvas.h"

#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiMath.h"

namespace engine {

using namespace uimath;

namespace {
uint64_t g_serial = 0;
}

void UiCanvas::Awake() {
    rect_ = RectTransform::Of(gameObject());
    if (rect_ && !rect_->canvas_) rect_->canvas_ = this;
}

void UiCanvas::OnEnable() {
    if (registered_) return;
    registered_ = true;
    serial_ = ++g_serial;
    Engine::Current().AddScreenLayer(this);
    EventSystem::Current().AddCanvas(this);
}

void UiCanvas::OnDisable() {
    Unregister();
}

void UiCanvas::OnDestroy() {
    Unregister();
    if (rect_ && rect_->canvas_ == this) rect_->canvas_ = nullptr;
}

// Reached from both OnDisable and OnDestroy; the flag makes the second call do nothing. It is
// cleared before the engine check, so a canvas that outlives the engine still ends up
// unregistered.
void UiCanvas::Unregister() {
    if (!registered_) return;
    registered_ = false;
    if (!Engine::HasCurrent()) return;
    Engine::Current().RemoveScreenLayer(this);
    if (EventSystem* es = EventSystem::Existing()) es->RemoveCanvas(this);
}

bool UiCanvas::isRootCanvas() const {
    return rect_ && rect_->parentRect() == nullptr;
}

float UiCanvas::scaleFactor() const {
    // A disabled scaler counts as none.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ComputeScaleFactor(Engine::Current().screenSize());
    return 1;
}

Rect UiCanvas::RootRect() const {
    const Vec2 screen = Safe(Engine::Current().screenSize());
    const float s = scaleFactor();
    const Vec2 size{screen.x / s, screen.y / s};
    // Centred on the origin: a 1920x1080 screen at scale 2 gives {-480, -270, 960, 540}.
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Affine2D UiCanvas::RootToScreen() const {
    const Vec2 screen = Safe(Engine::Current().screenSize());
    const float s = scaleFactor();
    // Inverse of the division in RootRect, moved to the screen centre: x = -480 at scale 2 lands
    // on -480 * 2 + 960 = 0.
    return {s, 0, 0, s, screen.x * 0.5f, screen.y * 0.5f};
}

Camera* UiCanvas::LayerCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* cam = worldCamera.get();
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

bool UiCanvas::LayerVisible() const {
    return isActiveAndEnabled() && isRootCanvas();
}

void UiCanvas::DriveRoot() {
    RectTransform* root = rect_.get();
    if (!root || !isRootCanvas()) return;
    const Rect r = RootRect();
    const Affine2D m = RootToScreen();
    // Like any canvas does, so the Transform tree agrees with what is drawn.
    root->anchorMin = root->anchorMax = {0, 0};
    root->pivot = {0.5f, 0.5f};
    root->sizeDelta = {r.width, r.height};
    // LayoutChildren starts from these two values, so they must be set before it runs.
    root->cachedRect_ = r;
    root->cachedToScreen_ = m;
    Transform* t = transform();
    const Vec3 lp = t->localPosition();
    // Written only on a difference, so an unchanged screen leaves the Transform alone. A NaN
    // position compares unequal and is replaced too.
    if (lp.x != m.tx || lp.y != m.ty) t->SetLocalPosition({m.tx, m.ty, Safe(lp.z)});
    if (t->localScale().x != m.a || t->localScale().y != m.a) t->SetLocalScale({m.a, m.a, 1});
    if (t->localRotationZ() != 0) t->SetLocalRotationZ(0);
}

void UiCanvas::UpdateLayout() {
    RectTransform* root = rect_.get();
    if (!root || !isRootCanvas()) return;
    DriveRoot();
    LayoutChildren(root);
}

void UiCanvas::LayoutChildren(RectTransform* node) {
    for (Transform* child : node->transform()->children()) {
        GameObject* obj = child->gameObject();
        if (!obj->activeInHierarchy()) continue;
        RectTransform* rt = obj->GetComponent<RectTransform>();
        // A child without a RectTransform ends the walk here, as it does in DrawNode and HitNode,
        // so UI nodes below it take no part.
        if (!rt) continue;
        rt->LayoutUnder(node->cachedRect_, node->cachedToScreen_);
        LayoutChildren(rt);
    }
}

void UiCanvas::DrawLayer(DrawList& out) {
    if (!LayerVisible() || !rect_) return;
    UpdateLayout();
    // DrawNode reads flip_, so it is set before the walk starts.
    flip_ = FlipY(Safe(Engine::Current().screenSize().y));
    DrawNode(rect_.get(), 1, std::nullopt, out);
}

void UiCanvas::DrawNode(RectTransform* node, float alpha, std::optional<RectI> clip, DrawList& out) {
    if (!node->gameObject()->activeInHierarchy()) return;
    // A group at 0.5 under a parent at 0.5 gives 0.25, or 0.5 when it ignores its parents.
    if (CanvasGroup* g = node->group_; g && g->isActiveAndEnabled())
        alpha = (g->ignoreParentGroups ? 1.f : alpha) * Clamp01(g->alpha);
    if (!(alpha > 0)) return;
    const Affine2D toPixels = flip_ * node->cachedToScreen_;
    if (Graphic* gr = node->graphic_; gr && gr->isActiveAndEnabled()) {
        const UiDrawContext ctx{&out, toPixels, node->cachedRect_, alpha, clip};
        gr->Populate(ctx);
    }
    // Comes after the node's own graphic, so a mask clips its children and not itself. The clip is
    // the pixel bounding box, even for a turned node, and nested masks intersect.
    if (RectMask* m = node->mask_; m && m->isActiveAndEnabled()) {
        clip = Intersect(clip, PixelRect(Bounds(toPixels, node->cachedRect_)));
        if (clip->empty()) return;
    }
    for (Transform* child : node->transform()->children())
        if (RectTransform* rt = child->gameObject()->GetComponent<RectTransform>())
            DrawNode(rt, alpha, clip, out);
}

Graphic* UiCanvas::Raycast(Vec2 screen) {
    if (!rect_ || !Finite(screen)) return nullptr;
    return HitNode(rect_.get(), screen, true);
}

Graphic* UiCanvas::HitNode(RectTransform* node, Vec2 screen, bool blocks) {
    // Objects on their way out (destroyed this frame) take no more presses, nor do their children.
    if (!node->gameObject()->activeInHierarchy() || node->gameObject()->IsDestroyed()) return nullptr;
    // Not blocking does not end the search: a group further down that ignores its parents can turn
    // it back on.
    if (CanvasGroup* g = node->group_; g && g->isActiveAndEnabled())
        blocks = (g->ignoreParentGroups || blocks) && g->blocksRaycasts;
    const Affine2D& m = node->cachedToScreen_;
    if (RectMask* mask = node->mask_; mask && mask->isActiveAndEnabled())
        if (!Bounds(m, node->cachedRect_).Contains(screen)) return nullptr;
    const auto& kids = node->transform()->children();
    // Reverse of the drawing order: last sibling first, and children before the node's own
    // graphic, so the first hit is the topmost.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (RectTransform* rt = (*it)->gameObject()->GetComponent<RectTransform>())
            if (Graphic* hit = HitNode(rt, screen, blocks)) return hit;
    Graphic* gr = node->graphic_;
    if (!blocks || !gr || !gr->raycastTarget || !gr->isActiveAndEnabled()) return nullptr;
    // A node scaled to nothing has no usable inverse.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return nullptr;
    return gr->HitTest(m.Inverse().Apply(screen), node->cachedRect_) ? gr : nullptr;
}

}  // namespace engine
