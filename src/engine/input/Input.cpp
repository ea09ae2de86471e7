/*
 * Keeps input in two layers held by one shared State: pending queues that the inject calls append
 * to, and frame copies that the queries read. BeginFrame moves the first into the second once per
 * frame number, then replays the events to update pointer positions, held keys and edges. Each
 * query calls it first, so whichever reads first in a frame does the work, and anything injected
 * after that waits for the next frame number. No lock is taken, so calls have to come from one
 * thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Time.h"

namespace engine {

namespace {
struct PointerState {
    Vector2 position;
    Vector2 delta;
    bool down = false;
};

struct State {
    // Number of the last frame processed; -1 matches no count from zero upward, so the first query
    // after a start or Reset does the move.
    long long frame = -1;
    std::vector<PointerEvent> pendingPointer, framePointer;
    std::vector<KeyEvent> pendingKeys, frameKeys;
    Vector2 pendingScroll, frameScroll;
    // Entries stay after a release so that the last position is kept; touchCount and GetTouch
    // therefore test down.
    std::map<int, PointerState> pointers;
    Vector2 mouse;
    std::set<int> buttonDown, buttonUp;  // edges of pointer 0 this frame (button 0)
    std::set<std::string> held, keyDown, keyUp;
};

State& S() {
    static State s;
    return s;
}
}  // namespace

std::string Input::NormalizeKey(std::string_view name) {
    std::string k(name);
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (k == "enter" || k == "kp_enter" || k == "keypad enter") k = "return";
    if (k == "back" || k == "esc") k = "escape";
    return k;
}

void Input::BeginFrame() {
    State& s = S();
    long long f = Time::frameCount();
    // Later calls in the same frame stop here; otherwise the second query would clear the edges
    // that the first one had just built.
    if (s.frame == f) return;
    s.frame = f;
    s.framePointer = std::move(s.pendingPointer);
    s.pendingPointer.clear();
    s.frameKeys = std::move(s.pendingKeys);
    s.pendingKeys.clear();
    s.frameScroll = s.pendingScroll;
    s.pendingScroll = {};
    s.buttonDown.clear();
    s.buttonUp.clear();
    s.keyDown.clear();
    s.keyUp.clear();
    for (auto& [id, p] : s.pointers) p.delta = {};
    for (auto& e : s.framePointer) {
        PointerState& p = s.pointers[e.pointerId];
        // Moves within a frame add up: from x 10, events at 13 and 15 give 3 + 2 = 5.
        p.delta += e.position - p.position;
        p.position = e.position;
        if (e.phase == PointerPhase::Down) p.down = true;
        if (e.phase == PointerPhase::Up) p.down = false;
        if (e.pointerId == 0) {
            s.mouse = e.position;
            if (e.phase == PointerPhase::Down) s.buttonDown.insert(0);
            if (e.phase == PointerPhase::Up) s.buttonUp.insert(0);
        }
    }
    for (auto& k : s.frameKeys) {
        if (k.kind == KeyEvent::Down) {
            // A repeated Down for a key still held, such as keyboard auto-repeat, makes no new
            // edge.
            if (!s.held.count(k.key)) s.keyDown.insert(k.key);
            s.held.insert(k.key);
        } else if (k.kind == KeyEvent::Up) {
            // erase returns how many entries it removed, so an Up without an earlier Down makes no
            // edge.
            if (s.held.erase(k.key)) s.keyUp.insert(k.key);
        }
    }
}

void Input::Reset() { S() = State(); }

void Input::InjectPointer(PointerPhase phase, Vector2 pos, int id) { S().pendingPointer.push_back({phase, pos, id}); }
void Input::InjectKey(std::string_view name, bool down) {
    S().pendingKeys.push_back({down ? KeyEvent::Down : KeyEvent::Up, NormalizeKey(name), {}});
}
void Input::InjectKeyPress(std::string_view name) {
    InjectKey(name, true);
    InjectKey(name, false);
}
void Input::InjectText(std::string_view utf8) {
    if (!utf8.empty()) S().pendingKeys.push_back({KeyEvent::Text, {}, std::string(utf8)});
}
void Input::InjectScroll(Vector2 d) { S().pendingScroll += d; }

Vector2 Input::mousePosition() { BeginFrame(); return S().mouse; }
bool Input::GetMouseButton(int b) {
    BeginFrame();
    auto it = S().pointers.find(0);
    return b == 0 && it != S().pointers.end() && it->second.down;
}
bool Input::GetMouseButtonDown(int b) { BeginFrame(); return b == 0 && S().buttonDown.count(0); }
bool Input::GetMouseButtonUp(int b) { BeginFrame(); return b == 0 && S().buttonUp.count(0); }

int Input::touchCount() {
    BeginFrame();
    int n = 0;
    for (auto& [id, p] : S().pointers) n += p.down ? 1 : 0;
    return n;
}

Touch Input::GetTouch(int index) {
    BeginFrame();
    int n = 0;
    // n grows just for pressed pointers, in id order: with id 0 up and ids 1 and 2 down, index 1
    // gives id 2. An index past the last pressed pointer falls through to a default Touch.
    for (auto& [id, p] : S().pointers)
        if (p.down && n++ == index) return {id, p.position, p.delta};
    return {};
}

Vector2 Input::mouseScrollDelta() { BeginFrame(); return S().frameScroll; }
// A key tapped within one frame has already left held, so keyDown is asked too and the tap still
// reads as pressed for that frame.
bool Input::GetKey(std::string_view n) { BeginFrame(); return S().held.count(NormalizeKey(n)) || S().keyDown.count(NormalizeKey(n)); }
bool Input::GetKeyDown(std::string_view n) { BeginFrame(); return S().keyDown.count(NormalizeKey(n)) != 0; }
bool Input::GetKeyUp(std::string_view n) { BeginFrame(); return S().keyUp.count(NormalizeKey(n)) != 0; }

std::string Input::inputString() {
    BeginFrame();
    std::string out;
    for (auto& k : S().frameKeys)
        if (k.kind == KeyEvent::Text) out += k.text;
    return out;
}

// The reference points at the live frame list, whose contents are replaced when a later frame
// begins; copy it to keep the events.
const std::vector<PointerEvent>& Input::pointerEvents() { BeginFrame(); return S().framePointer; }
const std::vector<KeyEvent>& Input::keyEvents() { BeginFrame(); return S().frameKeys; }

}  // namespace engine
