#pragma once
// Debris of the arena's destructible scenery: per scene-object name, the colour and number of the
// pixel blocks it breaks into.
#include <string>
#include <string_view>

#include "data/tables/TableMap.h"
#include "engine/math/Color.h"

class Table_obstacle {
public:
    struct Data {
        int obstacle_ID = 0;
        std::string obstacle_name;   // exact scene-object name, case-sensitive
        std::string obstacle_color;  // "RRGGBB", no '#'
        int obstacle_number = 0;     // pixel blocks
    };

    static const TableMap<int, Data>& data();

    Table_obstacle() = delete;
};

struct ObstacleDebris {
    int count = 0;
    engine::Color color = engine::Color::black();
};

// The debris of a scene object by its exact name. Some names have two rows; the scan runs over
// all rows in order and the last match wins. A name without a row gives 0 black blocks.
ObstacleDebris FindObstacleDebris(std::string_view name);
