// Bakes the computer drivers' navigation meshes of the shipped arenas, so that loading a match
// reads the mesh instead of building it. Run by the build after the arenas are copied:
//
//     arena_navbake ASSETS      (writes ASSETS/nav/<hash of the ground>.nav)
//
// Each arena is built in a world of its own, exactly as a match builds it, so the ground and its
// mesh are the game's; the game uses a file only for the very ground it was made from.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/arena/ArenaBuilder.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: arena_navbake ASSETS\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path assets = argv[1];
    const std::vector<std::string> arenas = ArenaBuilder::ShippedArenas((assets / "arenas").string());
    if (arenas.empty()) {
        std::cerr << "arena_navbake: no arenas under " << (assets / "arenas") << "\n";
        return 1;
    }
    std::error_code ec;
    fs::remove_all(assets / "nav", ec);
    engine::NavMesh::BakeInto((assets / "nav").string());
    for (const std::string& name : arenas) {
        const fs::path path = assets / "arenas" / (name + ".txt");
        std::ifstream f(path);
        std::stringstream text;
        text << f.rdbuf();
        ArenaDef def;
        if (!ArenaBuilder::Parse(text.str(), path.string(), def)) return 1;
        def.name = name;
        engine::World world;
        ArenaBuilder::Build(def);
        if (!engine::NavMesh::IsBuilt()) {
            std::cerr << "arena_navbake: " << def.name << " has no navigation mesh\n";
            return 1;
        }
    }
    return 0;
}
