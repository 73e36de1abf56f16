#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A text label. Rich text may colour runs with <color=...>.
class Text : public Component {
public:
    std::string text;
    Color color = Color::White();
    int fontSize = 32;
};

}  // namespace engine
