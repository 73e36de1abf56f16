#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ScrollRect.h"

namespace engine {

// A vertical list of `rowCount` rows over a ScrollRect that keeps only the rows in view (plus `margin`) alive
// and reuses them as they scroll out: `rowTemplate` builds a row (under the parent it is given), `fillRow`
// puts row `index`'s data into it. Rows span the list's width and are placed by their top edge; their height
// is rowHeightOf(index) when set, else rowHeight. Call Refresh() after the data changes (a change of rowCount
// is also picked up on the next frame). Callbacks may change or destroy the list, its rows, or anything else.
class ListView : public ScrollRect {
  public:
    std::function<GameObject*(RectTransform* parent)> rowTemplate;
    std::function<void(GameObject* row, int index)> fillRow;
    std::function<float(int index)> rowHeightOf;
    float rowHeight = 100;
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    float margin = -1;  // canvas units kept alive beyond each edge of the view; negative = one rowHeight
    int rowCount = 0;

    ListView() { horizontal = false; }

    // A list under `parent`: the node is the viewport (clipping, taking drags), with a "Content" child.
    static ListView* Create(std::string name, RectTransform* parent);

    // Re-reads rowCount and the heights and fills every live row again.
    void Refresh();
    void ScrollToTop();
    // Scrolls so that row `index` is at the top (as far as the list allows).
    void ScrollToIndex(int index);

    float contentHeight() const { return tops_.empty() ? 0 : tops_.back() + paddingBottom; }
    // Top of row `index` below the content's top edge.
    float RowTop(int index) const;
    int liveRowCount() const { return static_cast<int>(live_.size()); }
    // The live row showing `index`, or null.
    GameObject* RowAt(int index) const;

  protected:
    void LateUpdate() override;

  private:
    struct Live {
        int index;
        Ref<GameObject> row;
    };
    void Rebuild();
    void UpdateRows(bool refill);
    bool VisibleRange(int& first, int& last);
    GameObject* Acquire();
    void Place(GameObject* row, int index);
    float HeightOf(int index) const;
    float MaxScroll();

    std::vector<float> tops_;  // tops_[i]: top of row i; tops_[rowCount]: bottom of the last row
    std::vector<Live> live_;
    std::vector<Ref<GameObject>> pool_;
    int appliedCount_ = -1;
    int first_ = 0, last_ = -1;
    bool updating_ = false, again_ = false, againRefill_ = false;
};

}  // namespace engine
