#pragma once
namespace engine { class World; }

// The start-up scenes and the shells of the scenes whose content the other parts of the game
// fill: "Loading" (first), "Login", "MyGuidanceScene", "GameMain", "MyMap_1".."MyMap_3",
// "GameOverScene".
void RegisterFrameworkScenes(engine::World& world);
