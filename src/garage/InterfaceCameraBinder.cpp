/*
 * Runs again every frame, after the updates, so root overlay canvases made later at or below the
 * panels' order are attached too.
 */
#include "garage/InterfaceCameraBinder.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

void InterfaceCameraBinder::Bind() {
    if (!uiCamera || !panels) return;
    int top = panels->sortingOrder;
    for (engine::Canvas* c : engine::Canvas::All())
        if (c->isRootCanvas() && c->renderMode == engine::RenderMode::ScreenSpaceOverlay && c->sortingOrder <= top)
            uiCamera->AttachCanvas(c);
}
