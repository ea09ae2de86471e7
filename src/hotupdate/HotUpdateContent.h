#pragma once
// The hot-update layer's scene. Nothing in the game's flow loads it: a build that uses the
// updater starts with the scene "StartUp", whose screen runs the set-up and the check.
namespace engine {
class World;
}

void RegisterHotUpdateContent(engine::World& world);
