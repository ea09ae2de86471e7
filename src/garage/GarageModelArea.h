#pragma once
// The lobby's 3D model area, "ModelGroup": the hall keeps its car and camera there, and the
// garage adds the points and cameras its screens show models with. Model cameras draw after the
// panels, so a model appears over the interface; toasts and the loading overlay stay on top.
//
//   GameObject* group = GarageModelArea::Prepare();  // null outside the lobby when none exists
//   group->FindChild("BoxModelCamera")->SetActive(true);
#include "engine/core/GameObject.h"

class GarageModelArea {
public:
    static constexpr const char* kLobbyScene = "GameMain";

    // "ModelGroup" of the current scene, or null.
    static engine::GameObject* Find();
    // In the lobby: "ModelGroup" with the garage's children, made where missing. Elsewhere only
    // what already exists (the result screen has no model area).
    static engine::GameObject* Prepare();
    // Makes the panel canvas draw through the interface camera, so that the model cameras,
    // which draw after it, put their models over the panels.
    static void UseInterfaceCamera();
};
