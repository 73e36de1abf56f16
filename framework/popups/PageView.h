#pragma once
#include <vector>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace TarnFramework {

// A paged horizontal scroller: pages away from the centre are pushed back in depth, and a released drag
// settles on the nearest page (a quick flick goes further).
class PageView : public engine::Component {
  public:
    float depth = 220;
    float spacing = 80;
    std::vector<engine::Ref<engine::RectTransform>> pages;
    int currentPageIndex = 0;
    float targetHorizontal = 0;
    engine::Ref<engine::ScrollRect> view;

    engine::RectTransform* Content() const { return view ? view->content.get() : nullptr; }
    void AddPage(engine::RectTransform* page) { pages.emplace_back(page); }
    void FixContentSize();
    void OnBeginDrag(const engine::PointerEventData& e);
    void OnEndDrag(const engine::PointerEventData& e);
    // Page depth of each page as last computed (for tests and drawing order).
    float PageDepth(std::size_t i) const { return i < depths_.size() ? depths_[i] : 0; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    bool _isDrag = false;
    engine::Vec3 _beginPos{};
    double _beginTime = 0;
    std::vector<float> depths_;
};

}  // namespace TarnFramework
