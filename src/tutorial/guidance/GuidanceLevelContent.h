#pragma once
// The guidance level: its scene "GuidanceLevel" (built from assets/tutorial/GuidanceLevel.txt),
// its interface templates under "Prefabs/UIPrefabs/Guidence" and its missile box. Nothing in the
// game's flow opens it: tests, the scenario command "guidance" and, with --dev, the L key in the
// hall do.
namespace engine { class World; }

void RegisterGuidanceLevelContent(engine::World& world);
// Loads the level's scene.
void EnterGuidanceLevel();
// With --dev: a persistent watcher of the L key in the hall.
void AddGuidanceDevKey();
