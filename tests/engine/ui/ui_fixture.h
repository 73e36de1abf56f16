#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextEngine.h"
#include "engine/scene/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiText.h"

namespace uitest {

using namespace engine;

// An engine with a screen, one text engine shared by layout and the software renderer, and pointer helpers
// that go through Input like a real device.
class UiTest : public ::testing::Test {
  protected:
    UiTest() : text(std::make_shared<TextEngine>()), renderer(text) {
        SetUiText(text.get());
        engine.SetScreenSize({720, 1280});
    }
    ~UiTest() override { SetUiText(nullptr); }

    // A root canvas at 1:1 pixels unless a scaler is asked for.
    UiCanvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        RectTransform* rt = RectTransform::Create(name);
        auto* canvas = rt->gameObject()->AddComponent<UiCanvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }
    static RectTransform* Node(const char* name, RectTransform* parent, Rect r) {
        // `r` is the node's rect in the parent's space measured from its lower-left corner.
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->sizeDelta = {r.width, r.height};
        rt->SetAnchoredPosition({r.x, r.y});
        return rt;
    }

    void Down(Vec2 p) { engine.input().QueuePointer(Input::PointerPhase::Down, p); }
    void Move(Vec2 p) { engine.input().QueuePointer(Input::PointerPhase::Move, p); }
    void Up(Vec2 p) { engine.input().QueuePointer(Input::PointerPhase::Up, p); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.f / 60);
    }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
        Step();
    }

    // Everything the engine's canvases draw, composited like the frame compositor would for overlays.
    DrawList DrawAll() {
        DrawList list;
        for (ScreenLayer* layer : engine.screenLayers())
            if (layer->LayerVisible()) layer->DrawLayer(list);
        return list;
    }
    Image Render(const DrawList& list, Color clear = Color::Black()) {
        const Vec2 s = engine.screenSize();
        Image img(static_cast<int>(s.x), static_cast<int>(s.y));
        renderer.Render(list, clear, img);
        return img;
    }

    Engine engine;
    std::shared_ptr<TextEngine> text;
    SoftwareRenderer renderer;
};

}  // namespace uitest
