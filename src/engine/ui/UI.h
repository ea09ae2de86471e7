#pragma once
// The per-frame passes over every canvas: layout, the draw list, raycasts; and the helpers
// scenario scripts use (where an object is on screen, what a point hits).
#include <optional>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
struct CanvasCamera;

// A graphic as the tree above it leaves it this frame.
struct UIGraphicEntry {
    const Graphic* graphic = nullptr;
    const RectTransform* rect = nullptr;  // the graphic's rect transform, if it has one
    Canvas* canvas = nullptr;  // the root canvas
    Matrix4x4 toWorld;
    const CanvasCamera* camera = nullptr;
    float alpha = 1;
    bool clipped = false;
    Rect clip;
    bool blocksRaycasts = true;
    bool raycastable = false;  // the root canvas has a raycaster
    int sortingOrder = 0;
    float scaleFactor = 1;
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    const Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // draw index; higher is nearer
};

namespace UI {
// Every visible graphic in draw order (canvases by sorting order, then sibling order).
std::vector<UIGraphicEntry> CollectGraphics();
// Layout, then every canvas's quads in draw order.
void BuildDrawList(UIDrawList& list);
// Raycast targets under a screen point, topmost first. Runs the layout pass first.
std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
// The topmost object hit, or null.
GameObject* HitTest(Vector2 screenPoint);
// Screen-space centre of an object's rect (what "tap PATH" presses); none for a non-UI object.
std::optional<Vector2> ScreenCenter(const GameObject* obj);
// Screen-space bounds of an object's rect.
std::optional<Rect> ScreenRect(const GameObject* obj);
// Told when the shape of an interface tree changed: an object shown, hidden, added, removed,
// moved or re-ordered, a graphic or canvas turned on or off. Hit tests keep what they learned of
// the trees until then.
void MarkTreeChanged();
// True when the point would reach obj (or one of its children) rather than something above it.
bool IsReachable(const GameObject* obj, Vector2 screenPoint);
}  // namespace UI

}  // namespace engine
