#pragma once
#include <cstdint>

namespace engine {

enum class Key : uint8_t { Unknown, Back, Enter, Space, Left, Right, Up, Down };

// Low-level input from a Display. Pointer positions are in framebuffer pixels.
struct InputEvent {
    enum class Type : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, Resized, Quit };
    Type type = Type::PointerMove;
    float x = 0, y = 0;
    int button = 0;     // 0 primary, 1 middle, 2 secondary
    bool held = false;  // primary button held (meaningful on PointerMove)
    Key key = Key::Unknown;
    int keyCode = 0;            // backend key code for keys without a Key value
    int width = 0, height = 0;  // Resized, in pixels

    static InputEvent Pointer(Type t, float x, float y, bool held = false, int button = 0) {
        InputEvent e;
        e.type = t;
        e.x = x;
        e.y = y;
        e.held = held;
        e.button = button;
        return e;
    }
    static InputEvent KeyPress(Key k, int code = 0) {
        InputEvent e;
        e.type = Type::KeyDown;
        e.key = k;
        e.keyCode = code;
        return e;
    }
    static InputEvent Resize(int w, int h) {
        InputEvent e;
        e.type = Type::Resized;
        e.width = w;
        e.height = h;
        return e;
    }
    static InputEvent QuitRequest() {
        InputEvent e;
        e.type = Type::Quit;
        return e;
    }
};

}  // namespace engine
