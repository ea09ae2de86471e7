#pragma once
// Base of everything that draws: a colour, whether pointers hit it, and the quads it makes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Canvas;
class RectTransform;
struct CanvasCamera;

// Where a graphic's quads go: its local space to screen, plus what the tree above applies.
struct UIDrawContext {
    Matrix4x4 toWorld;
    const CanvasCamera* camera = nullptr;
    float alpha = 1;      // canvas groups above
    bool clipped = false;
    Rect clip;
    int sortingOrder = 0;
    float scaleFactor = 1;  // canvas units to pixels
    std::vector<UIDrawItem>* out = nullptr;

    Vector2 ToScreen(Vector2 local) const;
    // Adds a quad given in the graphic's local space; drops it when fully clipped or invisible.
    UIDrawItem* AddQuad(const Graphic* g, const std::array<Vector2, 4>& local, const std::array<Vector2, 4>& uv,
                        Color color, const std::string& texture);
};

class Graphic : public Component, public ILayoutElement {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Multiplies the colour when drawn (button transitions use it, leaving `color` alone).
    Color tint = Color::white();
    void CrossFadeColor(Color c) { tint = c; }
    // The colour quads are drawn with, before canvas groups.
    Color drawColor() const { return color * tint; }

    // A graphic's sizes feed the layout above it.
    void OnEnable() override;
    void OnDisable() override;

    // Appends this graphic's quads.
    virtual void PopulateDrawItems(UIDrawContext& ctx) const = 0;
    // Whether a screen point that is inside the rect hits this graphic.
    virtual bool HitTest(Vector2 /*screenPoint*/) const { return true; }
};

}  // namespace engine
