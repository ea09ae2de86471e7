#pragma once
// What the tutorial panel shows over the scene: the star rows over the cars, the guide arrows
// over objects (template "Prefabs/MyGuidanceSceneUIPrefabs/MyGuidanceArrow") and the shared
// placing of a marker at a world point.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
class Resources;
class Transform;
}  // namespace engine

namespace TutorialMarkers {

// The layer of the panel the markers live on, under the goal line and the dialogue.
constexpr const char* kLayer = "Markers";

// The star rows over the player's car and the second enemy car, on the panel's marker layer.
void BuildStarIcons(engine::GameObject* panelRoot);
void Register(engine::Resources& resources);

// "UICamera" and the tutorial panel's rectangle.
void FindPanel(engine::Ref<engine::GameObject>& uiCamera, engine::Ref<engine::RectTransform>& panel);
// Puts marker 100 units above the main camera's screen point of world, in the panel's space;
// false (marker left alone) without a camera or panel, or when the point is behind the camera.
bool FollowOnPanel(engine::Transform* marker, engine::RectTransform* panel, engine::Vector3 world);

}  // namespace TutorialMarkers
