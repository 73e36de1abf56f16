/*
 * Shows a long list with few row objects: just the rows in or near the view exist, and those that
 * scroll out are pooled for reuse. Rebuild turns row heights into a table of row tops,
 * VisibleRange searches that table for the rows to show, and UpdateRows recycles, places and fills
 * them. LateUpdate repeats this each frame and rebuilds when rowCount has changed. Changes to
 * heights or row data under the same count need a Refresh call.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectMask.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMath.h"

namespace engine {

using namespace uimath;

ListView* ListView::Create(std::string name, RectTransform* parent) {
    RectTransform* root = RectTransform::Create(std::move(name), parent);
    GameObject* obj = root->gameObject();
    auto* catcher = obj->AddComponent<UiImage>();  // invisible, but takes the presses that start drags
    catcher->color = Color::Clear();
    obj->AddComponent<RectMask>();
    RectTransform* c = RectTransform::Create("Content", root);
    c->anchorMin = {0, 1};
    c->anchorMax = {1, 1};
    c->pivot = {0.5f, 1};
    c->sizeDelta = {0, 0};
    auto* list = obj->AddComponent<ListView>();
    list->viewport = root;
    list->content = c;
    return list;
}

float ListView::HeightOf(int index) const {
    const float h = rowHeightOf ? rowHeightOf(index) : rowHeight;
    // A height that is negative or not finite counts as 0, so the row tops never decrease; the
    // binary searches in VisibleRange depend on that.
    return std::isfinite(h) && h > 0 ? h : 0;
}

float ListView::RowTop(int index) const {
    if (tops_.empty()) return 0;
    return tops_[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(tops_.size()) - 1))];
}

GameObject* ListView::RowAt(int index) const {
    for (const Live& l : live_)
        if (l.index == index) return l.row.get();
    return nullptr;
}

// Fills tops_ with one entry per row plus the end of the last row. With paddingTop 10, spacing 5
// and three rows of 40 it holds 10, 55, 100 and 140; no gap follows the last row.
void ListView::Rebuild() {
    const int n = std::max(0, rowCount);
    const float gap = std::max(0.f, Safe(spacing));
    tops_.resize(static_cast<size_t>(n) + 1);
    float y = std::max(0.f, Safe(paddingTop));
    for (int i = 0; i < n; ++i) {
        tops_[static_cast<size_t>(i)] = y;
        y += HeightOf(i) + (i + 1 < n ? gap : 0.f);
    }
    tops_[static_cast<size_t>(n)] = y;
    // Keeps the raw count, not n, so a negative rowCount does not look like a change every frame.
    appliedCount_ = rowCount;
    if (RectTransform* c = content.get()) {
        c->anchorMin = {0, 1};
        c->anchorMax = {1, 1};
        c->pivot = {c->pivot.x, 1};
        c->sizeDelta = {c->sizeDelta.x, contentHeight()};
    }
}

float ListView::MaxScroll() {
    RectTransform* view = ViewRect();
    return std::max(0.f, contentHeight() - (view ? view->rect().height : 0.f));
}

void ListView::Refresh() {
    if (!content) return;
    Rebuild();
    // Fewer rows than before: do not leave the view past the end.
    const Vec2 pos = content->anchoredPosition();
    if (pos.y > MaxScroll() && !dragging()) {
        content->SetAnchoredPosition({pos.x, MaxScroll()});
        StopMovement();
    }
    UpdateRows(true);
}

void ListView::ScrollToTop() {
    ScrollToIndex(0);
}

void ListView::ScrollToIndex(int index) {
    if (!content) return;
    if (appliedCount_ != rowCount) Rebuild();
    const float y = std::clamp(RowTop(index), 0.f, MaxScroll());
    // Index 0 scrolls to the very top rather than to the first row's top, which keeps the top
    // padding in view.
    content->SetAnchoredPosition({content->anchoredPosition().x, index <= 0 ? 0.f : y});
    StopMovement();
    UpdateRows(false);
}

void ListView::LateUpdate() {
    // The base class goes first, so the rows are chosen for the scroll position it leaves.
    ScrollRect::LateUpdate();
    if (!content) return;
    if (appliedCount_ != rowCount)
        Refresh();
    else
        UpdateRows(false);
}

bool ListView::VisibleRange(int& first, int& last) {
    RectTransform* view = ViewRect();
    const int n = std::max(0, appliedCount_);
    if (!view || !content || n == 0) {
        // An empty range is 0 to -1, so the loops in UpdateRows add nothing and retire the live
        // rows.
        first = 0;
        last = -1;
        return false;
    }
    // The content hangs from the view's top edge; its anchored y is how far it has been scrolled up.
    const float scroll = Safe(content->anchoredPosition().y);
    // A negative or non-finite margin means one default row height.
    const float keep = margin >= 0 && std::isfinite(margin) ? margin : std::max(0.f, Safe(rowHeight));
    const float top = scroll - keep, bottom = scroll + view->rect().height + keep;
    // First row whose bottom is below `top`, last row whose top is above `bottom`.
    const auto begin = tops_.begin(), end = tops_.begin() + n;
    // A row's bottom is taken as the next row's top, gap included. With tops 10, 55, 100 and end
    // 140, a window from 60 to 120 gives first = 1 and last = 2.
    first = static_cast<int>(std::upper_bound(begin + 1, end + 1, top) - (begin + 1));
    last = static_cast<int>(std::lower_bound(begin, end, bottom) - begin) - 1;
    first = std::clamp(first, 0, n - 1);
    last = std::clamp(last, -1, n - 1);
    return first <= last;
}

GameObject* ListView::Acquire() {
    while (!pool_.empty()) {
        Ref<GameObject> r = pool_.back();
        pool_.pop_back();
        if (r && !r->IsDestroyed()) return r.get();
    }
    if (!rowTemplate || !content) return nullptr;
    // The template callback may destroy the content, so it is held by Ref and checked afterwards.
    Ref<RectTransform> parent = content;
    GameObject* row = rowTemplate(parent.get());
    if (!row || row->IsDestroyed() || !parent) return nullptr;
    if (row->transform()->parent() != parent->transform()) row->transform()->SetParent(parent->transform());
    return row;
}

void ListView::Place(GameObject* row, int index) {
    RectTransform* rt = RectTransform::Of(row);
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, HeightOf(index)};
    // Rows are anchored to the content's top edge and y points up, so lower rows have more
    // negative positions.
    rt->SetAnchoredPosition({0, -RowTop(index)});
}

void ListView::UpdateRows(bool refill) {
    if (updating_) {
        // Called back from a row callback: run again once the current pass is over.
        again_ = true;
        againRefill_ = againRefill_ || refill;
        return;
    }
    int first, last;
    VisibleRange(first, last);
    // Nothing to do when the range is the same and its rows are alive and complete. The count test
    // makes a row that could not be acquired be tried again on the next call.
    if (!refill && first == first_ && last == last_ &&
        std::all_of(live_.begin(), live_.end(),
                    [](const Live& l) { return l.row && !l.row->IsDestroyed(); }) &&
        static_cast<int>(live_.size()) == std::max(0, last - first + 1))
        return;
    // Row callbacks may destroy the list itself; after each of them a null `self` means returning
    // without touching a member.
    Ref<ListView> self(this);
    updating_ = true;
    // The pass limit keeps callbacks that request an update every time from looping forever.
    for (int pass = 0; pass < 8; ++pass) {
        again_ = false;
        VisibleRange(first, last);
        first_ = first;
        last_ = last;
        // Rows are retired before new ones are acquired, so a row leaving at one end can serve the
        // other end in the same pass.
        for (size_t k = 0; k < live_.size();) {
            Live& l = live_[k];
            if (!l.row || l.row->IsDestroyed()) {
                live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            if (l.index < first || l.index > last) {
                l.row->SetActive(false);
                pool_.push_back(l.row);
                live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            ++k;
        }
        // A request made by a callback stops this pass early, since the range may be out of date.
        for (int i = first; i <= last && !again_; ++i) {
            GameObject* row = RowAt(i);
            const bool fresh = row == nullptr;
            if (fresh) {
                row = Acquire();
                if (!self) return;
                if (!row) continue;
                // Listed before fillRow runs, so RowAt already finds the row from inside the
                // callback.
                live_.push_back({i, row});
            } else if (!refill) {
                continue;
            }
            Ref<GameObject> keep(row);
            Place(row, i);
            if (fresh) row->SetActive(true);
            // Activating the row may have run code that destroyed it, hence the check on `keep`.
            if (keep && fillRow) fillRow(row, i);
            if (!self) return;
        }
        refill = againRefill_;
        againRefill_ = false;
        if (!again_) break;
        // A callback may have changed rowCount; the next pass needs row tops that match it.
        if (appliedCount_ != rowCount) Rebuild();
    }
    updating_ = false;
}

}  // namespace engine
