/*
 * Lays pages out in a row inside a scroll view, pushes them back in depth by their distance from
 * the viewport's centre, and settles on one page after a drag. OnBeginDrag stamps the pointer's
 * place and the time, OnEndDrag turns them into a speed and a targetHorizontal, and Update eases
 * the scroll there while no drag runs. Update does not redo the layout, so FixContentSize has to
 * be called after pages or their widths change.
 */
#include "framework/popups/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Input.h"

namespace TarnFramework {

void PageView::Awake() {
    currentPageIndex = 0;
    view = GetComponent<engine::ScrollRect>();
    if (view) {
        view->beginDrag.Add(this, &PageView::OnBeginDrag);
        view->endDrag.Add(this, &PageView::OnEndDrag);
    }
}

void PageView::OnDestroy() {
    if (view) {
        view->beginDrag.Remove(this, &PageView::OnBeginDrag);
        view->endDrag.Remove(this, &PageView::OnEndDrag);
    }
}

void PageView::FixContentSize() {
    engine::RectTransform* content = Content();
    if (!content) return;
    float width = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        engine::RectTransform* page = pages[i].get();
        if (!page) continue;
        const float w = page->size().x;
        // Places the page by its centre. With three pages 500 wide and spacing 80 the centres are
        // 250, 830 and 1410, and the content is 1660 wide, as no gap follows the last page.
        page->SetAnchoredPosition({width + w * 0.5f, 0});
        width += w + (i + 1 < pages.size() ? spacing : 0);
    }
    content->sizeDelta = {width, content->sizeDelta.y};
}

void PageView::Update() {
    const float dt = engine::Time::deltaTime();
    // Capped at 1 so that a long frame lands on the target depth instead of overshooting it.
    const float step = std::min(1.0f, dt * 10);
    engine::RectTransform* viewport =
        view ? (view->viewport ? view->viewport.get() : engine::RectTransform::Of(gameObject())) : nullptr;
    // Keeps the depths index for index with pages; a page skipped below keeps its last value.
    depths_.resize(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        engine::RectTransform* page = pages[i].get();
        if (!page || !viewport) continue;
        // The page's horizontal place as seen from the viewport's centre, in the page's own units.
        const engine::Rect pageOnScreen = page->ScreenRect();
        const engine::Rect viewOnScreen = viewport->ScreenRect();
        // A page's width on screen can change with its depth, so the ratio is taken for each page
        // on each frame.
        const float unitsPerPixel = pageOnScreen.width > 0 ? page->size().x / pageOnScreen.width : 1.0f;
        const float x = (pageOnScreen.center().x - viewOnScreen.center().x) * unitsPerPixel;
        // A page one full slot away (its width plus spacing) gets exactly depth; the centred one
        // gets 0.
        const float target = std::fabs(x) * depth / (page->size().x + spacing);
        const engine::Vec3 p = page->transform()->localPosition();
        page->transform()->SetLocalPosition({p.x, p.y, p.z + (target - p.z) * step});
        depths_[i] = page->transform()->localPosition().z;
    }
    if (!_isDrag && view)
        view->SetHorizontalNormalizedPosition(view->horizontalNormalizedPosition() +
                                              (targetHorizontal - view->horizontalNormalizedPosition()) * dt *
                                                  10);
}

void PageView::OnBeginDrag(const engine::PointerEventData&) {
    _isDrag = true;
    const engine::Vec2 p = engine::Engine::Current().input().mousePosition();
    _beginPos = {p.x, p.y, 0};
    _beginTime = engine::Time::time();
}

void PageView::OnEndDrag(const engine::PointerEventData&) {
    _isDrag = false;
    engine::RectTransform* content = Content();
    // With a single page the divisor pages.size() - 1 below would be zero.
    if (!content || pages.size() < 2) return;
    const engine::Vec2 p = engine::Engine::Current().input().mousePosition();
    // The floor of a millisecond keeps the speed finite when a drag begins and ends in the same
    // frame.
    const double elapsed = std::max(1e-3, engine::Time::time() - _beginTime);
    const float speed = static_cast<float>((p.x - _beginPos.x) / elapsed);
    const float width = std::max(1.0f, content->size().x);
    // Adds 0.2 seconds of travel at the drag's speed. Content 1660 wide at x = -300 with speed
    // -1000 gives (300 + 200) / 1660 = 0.30, which with three pages picks index 1 and a target of
    // 0.5.
    const float raw = std::clamp((-content->anchoredPosition().x - speed * 0.2f) / width, 0.0f, 1.0f);
    // Halves go to the even neighbour.
    currentPageIndex = static_cast<int>(std::nearbyint(raw * static_cast<float>(pages.size() - 1)));
    targetHorizontal = static_cast<float>(currentPageIndex) / static_cast<float>(pages.size() - 1);
}

}  // namespace TarnFramework
