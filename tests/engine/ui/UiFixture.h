#pragma once
// A headless world with a 750×1334 screen, an event system and one root canvas.
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFactory.h"
#include "support/WorldFixture.h"

class UiTest : public WorldTest {
protected:
    UiTest() {
        engine::Input::Reset();
        engine::Screen::SetSize(750, 1334);
        engine::Screen::ClearSafeArea();
        events = engine::UI::CreateEventSystem();
        canvas = engine::UI::CreateCanvas("Canvas");
    }
    ~UiTest() override { engine::Input::Reset(); }

    engine::GameObject* Root() const { return canvas->gameObject(); }
    // An image of size at anchored position pos under parent (the canvas by default).
    engine::Image* Box(const std::string& name, engine::Vector2 pos, engine::Vector2 size, engine::GameObject* parent = nullptr) {
        auto* img = engine::UI::CreateImage(name, parent ? parent : Root(), "", size);
        RT(img)->SetAnchoredPosition(pos);
        return img;
    }
    // Screen point of a canvas-space point (canvas centre is the origin).
    engine::Vector2 Screen(engine::Vector2 canvasPoint) const {
        float s = canvas->scaleFactor();
        return {engine::Screen::width() / 2.0f + canvasPoint.x * s, engine::Screen::height() / 2.0f + canvasPoint.y * s};
    }
    void Press(engine::Vector2 p) { engine::Input::InjectPointer(engine::PointerPhase::Down, p); }
    void MoveTo(engine::Vector2 p) { engine::Input::InjectPointer(engine::PointerPhase::Move, p); }
    void Release(engine::Vector2 p) { engine::Input::InjectPointer(engine::PointerPhase::Up, p); }
    void Tap(engine::Vector2 p) { Press(p); Frames(1); Release(p); Frames(1); }
    void Tap(engine::GameObject* g) { Tap(*engine::UI::ScreenCenter(g)); }
    // Press at from, move in steps to to (a frame each), release.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
        Press(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            MoveTo(engine::Vector2::LerpUnclamped(from, to, float(i) / float(steps)));
            Frames(1);
        }
        Release(to);
        Frames(1);
    }

    engine::EventSystem* events = nullptr;
    engine::Canvas* canvas = nullptr;
};
