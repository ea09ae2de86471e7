#pragma once
// Builds a map scene's arena from its file under assets/arenas/: the rings "Racetrack<n>" under
// "Map" with their bridges, flee points and warning masks, the water with the knock-out area
// below it, the outer catch wall, the spawn points (BornPosition), the light and the match camera.
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine { class GameObject; }

struct ArenaDef {
    struct Ring {
        int index = 0;
        bool annulus = false;
        float x = 0, z = 0, inner = 0, outer = 5;
        bool hasFlee = false;
        engine::Vector3 flee;
        bool mask = true;
    };
    struct Plank {
        int ring = 0;                       // the ring it belongs to (and sinks with)
        engine::Vector3 from, to;           // centre line on the ground
        float width = 3;
        bool slides = false;                // a slider: from/to are its two centres
        float length = 0;                   // a slider's length along its axis
    };
    struct Link {
        int ring = 0, a = 0, b = 0;
        float width = 3;
    };
    std::string name;
    std::vector<Ring> rings;                // by index, 0..n-1
    std::vector<Plank> planks;
    std::vector<Link> links;
    std::vector<engine::Vector3> spawns;    // x, z and the heading in y
    float water = -1.4f;
    float wall = 42;
    engine::Vector3 cameraPos{0, 44, -42};
    float cameraPitch = 48, cameraFov = 45;
    engine::Vector3 follow{0, 15, 13};

    // The edge point of ring r facing p (outer edge, or the inner edge of a band around p).
    engine::Vector3 EdgeToward(const Ring& r, engine::Vector3 p) const;
};

class ArenaBuilder {
public:
    // Parses an arena file's text; bad lines are logged with the file and line and skipped. Places
    // lie within the catch wall and sizes are at most its width (the camera within twice that); the
    // wall's half size is at most kMaxWall.
    // False when the result is not playable (no ring 0, rings not numbered 0..n-1, no
    // spawn point).
    static bool Parse(const std::string& text, const std::string& source, ArenaDef& out);
    // The arenas shipped in an arenas folder (assets/arenas), by name, sorted: every NAME.txt but
    // the folder's notes and the catalogue of map choices (NAME.items.txt are their prop layouts).
    static std::vector<std::string> ShippedArenas(const std::string& arenasDir);
    // Reads assets/arenas/<mapName>.txt.
    static bool Load(const std::string& mapName, ArenaDef& out);
    // Builds the arena objects as roots of the current scene.
    static void Build(const ArenaDef& def);

    static constexpr float kGroundDepth = 1.0f;
    static constexpr float kMaxWall = 100.0f;
    static constexpr float kSinkHeight = -20.0f;
};
