#pragma once
// What lies on an arena besides its rings: prop slots, star spots, breakable blocks and
// launchers, read from "arenas/<map>.items.txt" beside the arena's own file:
//
//   prop X Z                      a prop slot
//   star X Z                      a star spot
//   block X Z                     a breakable block
//   launcher X Z YAW TX TZ        a launcher at (X, Z) facing YAW, landing cars at (TX, TZ)
#include <string>
#include <vector>

#include "engine/math/Vector.h"

struct ArenaItemsDef {
    struct Launcher {
        engine::Vector3 at, land;
        float yaw = 0;
    };
    std::vector<engine::Vector3> props, stars, blocks;
    std::vector<Launcher> launchers;
};

class ArenaItems {
public:
    // False with a log line naming the file and line on a fault; good lines are kept.
    static bool Parse(const std::string& text, const std::string& source, ArenaItemsDef& out);
    // The map's items file; a map without one has no items.
    static bool Load(const std::string& mapName, ArenaItemsDef& out);
    static void Build(const ArenaItemsDef& def);
};
