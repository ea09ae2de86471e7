#pragma once
// The lobby's 3D model area, "ModelGroup": the hall keeps its car and camera there, and the
// garage adds the points and cameras its screens show models with. A model camera draws where
// its screen's model view stands among the screen's widgets, so a model appears over what the
// screen draws before the view and under everything opened above the screen.
//
//   GameObject* group = GarageModelArea::Prepare();  // null outside the lobby when none exists
//   group->FindChild("BoxModelCamera")->SetActive(true);
#include <string>

#include "engine/core/GameObject.h"

class GarageModelArea {
public:
    static constexpr const char* kLobbyScene = "GameMain";

    // "ModelGroup" of the current scene, or null.
    static engine::GameObject* Find();
    // In the lobby: "ModelGroup" with the garage's children, made where missing. Elsewhere only
    // what already exists (the result screen has no model area).
    static engine::GameObject* Prepare();
    // Draws the model camera of that name ("BoxModelCamera", "SkinModelCamera") at this place of
    // a screen: a full-screen child of parent, last among its siblings.
    static engine::GameObject* AddModelView(engine::GameObject* parent, const std::string& cameraName);
    // Makes the panel canvas draw through the interface camera "Dialog/UICamera".
    static void UseInterfaceCamera();
};
