#pragma once
// Registers the garage's screens, models and sprites.
namespace engine {
class World;
}

void RegisterGarageContent(engine::World& world);
