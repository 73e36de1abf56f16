#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Affine.h"
#include "engine/render/Image.h"
#include "engine/render/Look.h"
#include "engine/render/RectI.h"
#include "engine/render/TextStyle.h"

namespace engine {

// Everything is in screen pixels; commands draw in order (back to front).
struct SpriteCmd {
    ImageRef image;
    Rect src{};  // pixels in the image; empty = whole image
    Affine xf;   // quad (u,v) in [0,1]^2 -> screen
    Color tint = Color::White();
    Look look = Look::Normal;
    std::optional<RectI> clip;
};

struct RectCmd {
    Rect rect;
    Color color = Color::White();
    float radius = 0;  // rounded corners, antialiased
    std::optional<RectI> clip;
};

// Text may carry <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> ... </color>, nested.
struct TextCmd {
    std::string utf8;
    int sizePx = 24;
    Color color = Color::White();
    Rect box;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = false;
    Overflow overflow = Overflow::Overflow;
    float rotationDeg = 0;  // about the box centre, clockwise on screen
    std::optional<RectI> clip;
    std::optional<TextOutline> outline;
    std::optional<TextShadow> shadow;
};

using DrawCmd = std::variant<SpriteCmd, RectCmd, TextCmd>;

class DrawList {
  public:
    void Clear() { cmds_.clear(); }
    void Reserve(size_t n) { cmds_.reserve(n); }
    void Add(SpriteCmd c) { cmds_.emplace_back(std::move(c)); }
    void Add(RectCmd c) { cmds_.emplace_back(std::move(c)); }
    void Add(TextCmd c) { cmds_.emplace_back(std::move(c)); }
    size_t size() const { return cmds_.size(); }
    bool empty() const { return cmds_.empty(); }
    const DrawCmd& operator[](size_t i) const { return cmds_[i]; }
    const std::vector<DrawCmd>& commands() const { return cmds_; }
    auto begin() const { return cmds_.begin(); }
    auto end() const { return cmds_.end(); }

  private:
    std::vector<DrawCmd> cmds_;
};

}  // namespace engine
