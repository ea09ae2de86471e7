#pragma once
// The scene "GameMain": the hall's stage ("ModelGroup" with the car, its camera and lights, over
// a sea with a sand ring), the hall's canvas with MainPanel, and the hall car templates
// "Prefabs/HallPanel/Car_0".."Car_9".
namespace engine {
class Resources;
class World;
}  // namespace engine

namespace MainPanelView {
// The layer the hall car and its camera use.
inline constexpr int kHallCarLayer = 8;
void RegisterTemplates(engine::Resources& resources);
void BuildScene(engine::World& world);
}  // namespace MainPanelView
