#pragma once
// Pointer, keys and typed text, fed by the platform layer or by scenario scripts.
//
// Everything injected is queued and takes effect in the next frame that reads input (the event
// system reads it at the start of every frame), in the order it was injected: a press and a
// release injected between two frames are both delivered in that frame, as a tap. Edges (down,
// up, typed text, wheel) last one frame.
//
// Screen positions are in pixels with the origin at the lower left, y up.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    Vector2 position;
    int pointerId = 0;  // 0: the mouse or first finger
};

struct KeyEvent {
    enum Kind { Down, Up, Text } kind = Down;
    std::string key;   // lower-case name ("escape", "backspace", "return", "a") for Down/Up
    std::string text;  // UTF-8 for Text
};

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
};

class Input {
public:
    // ---- injection (platform layer, scenario scripts, tests)
    static void InjectPointer(PointerPhase phase, Vector2 screenPos, int pointerId = 0);
    static void InjectKey(std::string_view name, bool down);
    // A press and release within one frame (what a scenario "key NAME" does).
    static void InjectKeyPress(std::string_view name);
    static void InjectText(std::string_view utf8);
    static void InjectScroll(Vector2 delta);

    // ---- queries for the current frame
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount();
    static Touch GetTouch(int index);
    static Vector2 mouseScrollDelta();
    // Names are case-insensitive; "enter" is the same key as "return", "back" as "escape".
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // The back key: Escape on the desktop, the system back button on a phone.
    static bool GetBackKeyDown() { return GetKeyDown("escape"); }
    // Text typed this frame.
    static std::string inputString();
    // This frame's events, in the order they happened.
    static const std::vector<PointerEvent>& pointerEvents();
    static const std::vector<KeyEvent>& keyEvents();

    // Moves the queue into the current frame if the frame changed; queries call it themselves.
    static void BeginFrame();
    // Forgets everything (a new world in tests).
    static void Reset();
    static std::string NormalizeKey(std::string_view name);
};

}  // namespace engine
