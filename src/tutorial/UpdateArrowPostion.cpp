/*
 * Puts an arrow over an object and moves it along every frame. Start only schedules the creation,
 * so an object disabled within that first second sets the hidden flag and gets no arrow at all.
 * The flag is not cleared again.
 */
#include "tutorial/UpdateArrowPostion.h"

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialMarkers.h"

void UpdateArrowPostion::Start() {
    Invoke("CreatArrow", 1, [this] { CreatArrow(); });
}

void UpdateArrowPostion::CreatArrow() {
    TutorialMarkers::FindPanel(cameraUI, myGuidancePanel);
    const engine::Template* t = engine::LoadTemplate(kArrowTemplate);
    // An arrow that already exists is kept, so there is at most one per object.
    if (!t || !myGuidancePanel || arrowIcon) return;
    // Hidden from the start when the object went first.
    if (hidden_ || !gameObject()->activeInHierarchy()) {
        hidden_ = true;
        return;
    }
    arrowIcon = engine::Instantiate(t, myGuidancePanel->gameObject());
    // Placing it at once keeps it from showing at the panel's origin before the first LateUpdate.
    TutorialMarkers::FollowOnPanel(arrowIcon->transform(), myGuidancePanel.get(), transform()->position());
}

void UpdateArrowPostion::LateUpdate() {
    if (arrowIcon) TutorialMarkers::FollowOnPanel(arrowIcon->transform(), myGuidancePanel.get(), transform()->position());
}

void UpdateArrowPostion::OnDisable() {
    hidden_ = true;
    if (arrowIcon) arrowIcon->SetActive(false);
}

void UpdateArrowPostion::OnDestroy() {
    // The arrow lives on the panel, which outlasts the scene.
    if (arrowIcon) engine::Object::Destroy(arrowIcon.get());
}
