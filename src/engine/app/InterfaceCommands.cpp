/*
 * Gives scenarios the commands that act as a person at the screen: tap, drag, key, type,
 * screenshot and a check of shown text. A command returns a Step that either fails with a reason
 * or says how long to wait before the script goes on. Tap and drag inject the press themselves and
 * leave the rest to one shared Gesture, which an end-of-frame system moves along. Their waits are
 * sized so that the gesture is over before the next command can replace it.
 */
#include "engine/app/InterfaceCommands.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/app/NumberText.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {
using Step = ScenarioRunner::Step;

// Puts the words back together with single spaces. A start index at or past the end gives an empty
// string.
std::string Join(const std::vector<std::string>& w, size_t from) {
    std::string out;
    for (size_t i = from; i < w.size(); ++i) out += (i > from ? " " : "") + w[i];
    return out;
}

// A drag's distance in reference pixels: finite, and at most this far either way.
constexpr double kMaxDragDistance = 1e6;

// Where a person would put a finger on the object, in screen pixels.
std::optional<Vector2> PointOf(const std::string& path, std::string& why) {
    // A rect on screen is tried first, then the object's position through the main camera. Each
    // way of failing fills why, which the commands return as their error.
    GameObject* g = GameObject::Find(path);
    if (!g) {
        why = "no object at " + path;
        return std::nullopt;
    }
    if (!g->activeInHierarchy()) {
        why = path + " is inactive";
        return std::nullopt;
    }
    if (auto p = UI::ScreenCenter(g)) return p;
    if (Camera* cam = Camera::main()) {
        Vector3 s = cam->WorldToScreenPoint(g->transform()->position());
        // Depth must be positive, because a point behind the camera can still project to
        // believable x and y values.
        if (s.z > 0) return Vector2(s.x, s.y);
        why = path + " is behind the main camera";
        return std::nullopt;
    }
    why = path + " is not on screen (no rect, no main camera)";
    return std::nullopt;
}

// Pointer moves that span frames: each step is injected at the end of a frame, so the next
// frame's event pass sees it.
struct Gesture {
    // While this is false the other fields are stale and EndOfFrame does nothing.
    bool active = false;
    bool pressedFrame = false;  // a tap: release after the press frame
    Vector2 from, delta;
    double start = 0, seconds = 0;

    // A tap ends in one call, with the release at the finger's original point. A drag is called
    // frame after frame until its time is up.
    void EndOfFrame() {
        if (!active) return;
        if (pressedFrame) {
            Input::InjectPointer(PointerPhase::Up, from);
            active = false;
            return;
        }
        // Progress from 0 to 1. A drag of zero seconds counts as complete, which avoids the
        // division and sends it to its end point at the first frame's end.
        double t = seconds > 0 ? (Time::unscaledTime() - start) / seconds : 1.0;
        // The tolerance absorbs rounding in summed frame times, which could otherwise cost an
        // extra frame. The pointer is moved to the exact end before it is released, so the drop
        // lands there whatever the last fraction was.
        if (t >= 1.0 - 1e-9) {
            Input::InjectPointer(PointerPhase::Move, from + delta);
            Input::InjectPointer(PointerPhase::Up, from + delta);
            active = false;
            return;
        }
        // Measured from the start point rather than the last position, so errors do not build up:
        // 0.1 s into a 0.5 s drag of 100 pixels, t is 0.2 and the pointer is 20 pixels along.
        Input::InjectPointer(PointerPhase::Move, from + delta * float(t));
    }
};
}  // namespace

void AddInterfaceCommands(ScenarioRunner& runner, World& world, SceneRenderer* renderer) {
    // Shared by the system and the tap and drag commands, whose lambdas outlive this function.
    auto gesture = std::make_shared<Gesture>();
    world.AddSystem(FramePhase::EndOfFrame, [gesture] { gesture->EndOfFrame(); });

    runner.AddCommand("tap", [gesture](const std::vector<std::string>& a) {
        if (a.empty()) return Step{false, "tap takes a path"};
        std::string why;
        // All the words form the path, so one containing spaces works here without quotes.
        std::string path = ScenarioRunner::Unquote(Join(a, 0));
        auto p = PointOf(path, why);
        if (!p) return Step{false, why};
        // A finger lands on whatever is on top: a covered target fails here rather than later.
        GameObject* g = GameObject::Find(path);
        // The reach test applies to objects with a screen rect. One placed through the camera has
        // none and is pressed without it.
        if (UI::ScreenRect(g) && !UI::IsReachable(g, *p)) {
            GameObject* top = UI::HitTest(*p);
            return Step{false, path + " is not reachable: " + (top ? top->Path() + " is on top" : std::string("nothing there takes touches"))};
        }
        // Commands run before the world's frame, so that frame sees the press. The gesture then
        // injects the release at its end, for the frame after.
        Input::InjectPointer(PointerPhase::Down, *p);
        *gesture = Gesture{true, true, *p, {}, 0, 0};
        Step s;
        s.waitFrames = 2;  // the press frame, then the release frame
        return s;
    });
    // Distances are given against a 750 by 1334 reference screen: on one 375 pixels wide, a DX of
    // 100 moves the pointer 50 pixels. The path must be a single word here, because exactly four
    // are accepted.
    runner.AddCommand("drag", [gesture](const std::vector<std::string>& a) {
        double dx = 0, dy = 0, secs = 0;
        // The count is tested first, so the words below are read only when they exist.
        if (a.size() != 4 || !ParseFinite(a[1], -kMaxDragDistance, kMaxDragDistance, dx) ||
            !ParseFinite(a[2], -kMaxDragDistance, kMaxDragDistance, dy) || !ParseSeconds(a[3], secs))
            return Step{false, "drag takes PATH DX DY SECONDS (finite distances, seconds from 0 to " + MaxSecondsText() + ")"};
        std::string why;
        auto p = PointOf(ScenarioRunner::Unquote(a[0]), why);
        if (!p) return Step{false, why};
        // Reference pixels to screen pixels.
        Vector2 d(float(dx) * float(Screen::width()) / 750.0f, float(dy) * float(Screen::height()) / 1334.0f);
        Input::InjectPointer(PointerPhase::Down, *p);
        *gesture = Gesture{true, false, *p, d, Time::unscaledTime(), secs};
        Step s;
        // A drag of 0.5 s waits 0.55 s, which leaves three frames at 60 a second for the final
        // move and release to be handled.
        s.waitSeconds = secs + 3.0 / 60.0;  // the release lands a frame after the last move
        return s;
    });
    // Waits one frame, so the next command runs after the key has been through a frame.
    runner.AddCommand("key", [](const std::vector<std::string>& a) {
        if (a.size() != 1) return Step{false, "key takes a name"};
        Input::InjectKeyPress(ScenarioRunner::Unquote(a[0]));
        Step s;
        s.waitFrames = 1;
        return s;
    });
    runner.AddCommand("type", [](const std::vector<std::string>& a) {
        if (a.empty()) return Step{false, "type takes a text"};
        auto* es = EventSystem::current();
        GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
        auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
        // Typing with no field in edit would have nowhere to go, so it fails at once instead of
        // letting a later check puzzle the reader.
        if (!field || !field->isFocused()) return Step{false, "no text field is being edited (tap one first)"};
        Input::InjectText(ScenarioRunner::Unquote(Join(a, 0)));
        Step s;
        s.waitFrames = 1;
        return s;
    });
    runner.AddCommand("screenshot", [renderer](const std::vector<std::string>& a) {
        std::string file = a.empty() ? "" : ScenarioRunner::Unquote(Join(a, 0));
        if (file.empty()) return Step{false, "screenshot takes a file"};
        // Tested when the command runs, so a runner set up without a renderer still knows the
        // command and reports why it fails.
        if (!renderer) return Step{false, "no renderer"};
        // Unset until the frame is drawn; then whether the file was written.
        auto saved = std::make_shared<std::optional<bool>>();
        // The file is written later, when a frame is drawn, so the callback and the check share
        // the result through saved rather than through a local of this lambda.
        renderer->CaptureNextFrame(file, [saved](bool ok) { *saved = ok; });
        Step s;
        s.waitFrames = 1;
        // An empty string means success. A frame that was not drawn and a file that could not be
        // written get different messages.
        s.check = [saved, file]() -> std::string {
            if (!saved->has_value()) return "no frame was drawn for " + file;
            return **saved ? "" : "cannot write " + file;
        };
        return s;
    });
    runner.AddCommand("expect text", [](const std::vector<std::string>& a) {
        if (a.empty()) return Step{false, "expect text takes PATH TEXT"};
        std::string path = ScenarioRunner::Unquote(a[0]);
        // The words after the path are joined, so the expected text may hold spaces without
        // quotes.
        std::string want = ScenarioRunner::Unquote(Join(a, 1));
        GameObject* g = GameObject::Find(path);
        if (!g) return Step{false, "no object at " + path};
        auto* t = g->GetComponent<Text>();
        if (!t) return Step{false, path + " has no Text"};
        // Compares the whole text exactly and right away, with no wait for it to change. On a
        // mismatch the message quotes what the object reads now.
        if (t->text() == want) return Step{};
        return Step{false, path + " reads \"" + t->text() + "\""};
    });
}

}  // namespace engine
