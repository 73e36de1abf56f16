#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"

namespace engine {

// Simple single-colour pictograms drawn from shapes, for buttons without image assets.
enum class Icon {
    Close,
    Check,
    Plus,
    Minus,
    Play,
    Pause,
    Back,  // chevron
    ArrowLeft,
    ArrowRight,
    Home,
    Gear,
    Heart,
    Star,
    Refresh,
    SoundOn,
    SoundOff,
    Menu,
    Lock,
    Crown,
    Question,
    Info,
};

// Draws the icon to fill the square `box` (it keeps a small inner margin).
void DrawIcon(Canvas& canvas, Icon icon, const Rect& box, Color color);
std::shared_ptr<Image> PaintIcon(Icon icon, int size, Color color);

}  // namespace engine
