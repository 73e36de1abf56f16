#pragma once
#include <optional>
#include <string>

#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label: UTF-8 text (any script the font has, CJK included) which may colour runs with <color=...> tags,
// laid out in the node's rect. Measured with UiText(), the engine drawing uses, at the pixel size it is drawn
// at, so layout matches what shows. Measurements are cached until the text, size or width change.
// Horizontal Wrap breaks lines at the rect's width; vertical Truncate drops lines below the rect and marks
// the cut with an ellipsis (it also cuts lines that run past the width).
class Text : public Graphic {
  public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    std::string text;
    int fontSize = 32;  // canvas units
    Anchor alignment = Anchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    // The largest size in [bestFitMinSize, bestFitMaxSize] at which the text fits the rect.
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
    std::optional<TextOutline> outline;  // width in canvas units
    std::optional<TextShadow> shadow;    // offset in canvas units

    Text() { raycastTarget = false; }

    // Size of the laid-out text in canvas units (wrapped at the rect's width when wrapping).
    Vec2 PreferredSize();
    float preferredWidth() { return PreferredSize().x; }
    float preferredHeight() { return PreferredSize().y; }
    // The size the text is drawn at in canvas units: fontSize, or the best fit.
    int ResolvedFontSize();

    void Populate(const UiDrawContext& ctx) override;

  private:
    struct Scale {
        float x = 1, y = 1;
    };
    Vec2 MeasurePx(int sizePx, int wrapPx);
    int SizePx(Scale s, Vec2 boxPx);
    Scale CurrentScale();

    struct Measured {
        std::string text;
        int sizePx = -1, wrapPx = -1;
        Vec2 size;
    } measured_;
    struct Fitted {
        std::string text;
        int minPx = -1, maxPx = -1, boxW = -1, boxH = -1;
        bool wrap = false;
        int sizePx = 0;
    } fitted_;
};

}  // namespace engine
