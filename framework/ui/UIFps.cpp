/*
 * Averages frame rates over an interval and draws the result as coloured text; Update prepares the
 * text that DrawLayer emits.
 */
#include "framework/ui/UIFps.h"

#include <cstdio>

#include "engine/render/DrawList.h"

namespace TarnFramework {

void UIFps::Init() {
    leftTimer = timerInterval;
    textColor = {1, 0, 0, 1};
    fontSize = 20;
    posSize = {0, 30, 150, 100};
}

void UIFps::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    // A zero step would divide by zero below.
    if (dt <= 0) return;
    ++frames;
    leftTimer -= dt;
    accum += 1.0f / dt;
    if (leftTimer > 0) return;
    // The mean of per-frame rates, not frames over time: frames of 10 ms and 30 ms give about
    // 66.67, not 50.
    const float average = accum / static_cast<float>(frames);
    char text[32];
    std::snprintf(text, sizeof text, "FPS:%.2f", average);
    textData = text;
    if (average < 20)
        textColor = {1, 0, 0, 1};
    else if (average < 25)
        textColor = {1, 0.92f, 0.016f, 1};
    else
        textColor = {0, 1, 0, 1};
    frames = 0;
    accum = 0;
    leftTimer = timerInterval;
}

void UIFps::DrawLayer(engine::DrawList& out) {
    engine::TextCmd t;
    t.utf8 = textData;
    t.sizePx = fontSize;
    t.color = textColor;
    t.box = posSize;
    out.Add(std::move(t));
}

}  // namespace TarnFramework
