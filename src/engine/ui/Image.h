#pragma once
// A sprite (by resource path) or a plain rectangle, stretched, nine-sliced or partly filled.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    enum class Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    std::string sprite;  // resource path; empty draws a plain rectangle
    // Drawn instead of sprite while set (a button's sprite-swap transition uses it).
    std::string overrideSprite;
    const std::string& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }
    // Sizes the rect to the sprite's native size.
    void SetNativeSize();

    void PopulateDrawItems(UIDrawContext& ctx) const override;
    float preferredWidth() const override;
    float preferredHeight() const override;
    std::string Describe() const override;

private:
    float fillAmount_ = 1;
};

}  // namespace engine
