#include "battle/BattleContent.h"

#include <string>

#include "battle/cars/CarModelLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void RegisterBattleContent(engine::World& world) {
    auto& res = world.resources();
    // The look of each car for screens that only show it (hall, garage): no body, no behaviour.
    for (int n = 0; n < CarModelLibrary::kModelCount; ++n)
        res.RegisterTemplate("Prefabs/CarModel/GameCar_" + std::to_string(n),
                             [n](engine::GameObject& root) { CarModelLibrary::BuildModel(root, n, 0); });
}
