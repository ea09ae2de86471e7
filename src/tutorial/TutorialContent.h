#pragma once
// The tutorial's scene "MyGuidanceScene" (built from assets/tutorial/MyGuidanceScene.txt), its
// panel and its missile.
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine { class GameObject; class World; }

struct TutorialSceneDef {
    struct Island { float x = 0, z = 0, radius = 8, startY = 0; bool set = false; };
    struct Plank { int island = 0; engine::Vector3 from, to; float width = 3; };
    struct Box { int island = 0; engine::Vector3 at; float width = 4, depth = 1.5f; };
    struct Car { engine::Vector3 at; float yaw = 0; bool set = false; };
    Island islands[3];
    std::vector<Plank> bridges;
    Box trigger;
    std::vector<Box> crates;
    engine::Vector3 born[2];
    engine::Vector3 player;
    Car enemies[3];
    std::vector<engine::Vector3> stars;
    engine::Vector3 prop;
    float water = -1.4f;
    engine::Vector3 camera{0, 17, -13};
    float cameraPitch = 52, cameraFov = 45;

    // Bad lines are logged with the source and line and skipped; false when an island or an
    // enemy car is missing.
    static bool Parse(const std::string& text, const std::string& source, TutorialSceneDef& out);
    // Reads and parses assets/tutorial/FILE; false (and a log line) when it cannot.
    static bool Load(const std::string& fileName, TutorialSceneDef& out);
};

// An island "RacetrackN" of sand at its start height, its ground a row of box strips under
// "Objs"; piecesWithBodies gives each strip a body that stays put (and the ground layer).
engine::GameObject* BuildTutorialIsland(int n, const TutorialSceneDef::Island& d, engine::GameObject* parent, bool piecesWithBodies);
// The sun, and the camera at the car + the file's offset, turned by its pitch ("Main Camera").
engine::GameObject* BuildTutorialCamera(const TutorialSceneDef& def, engine::Vector3 carPos);
// The water at height y and the knock-out area under it ("DeadArea", returned).
engine::GameObject* BuildTutorialWater(float y, float centreZ, float size);

void RegisterTutorialContent(engine::World& world);
