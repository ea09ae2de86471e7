/*
 * Lets scenario scripts start a match on a chosen map and switch the autopilot. A map argument is
 * first turned into a scene name; if that scene is unknown, a matching arena file is registered as
 * a new scene, and MatchStart then takes over as for any other map. The autopilot sits on one
 * object that outlives scene changes, so it can be switched on before a match is started.
 */
#include "battle/match/MatchCommands.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "battle/arena/ArenaBuilder.h"
#include "battle/match/Autopilot.h"
#include "battle/match/MatchStart.h"
#include "data/tables/ArenaCatalogue.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"

using Step = engine::ScenarioRunner::Step;

namespace {

// Numbers are compared as text, so "1" selects the first arena but "01" does not and passes
// through as a name.
std::string SceneFor(const std::string& map) {
    const auto& arenas = ArenaCatalogue::Get();
    for (int n = 1; n <= arenas.ArenaCount(); ++n)
        if (map == std::to_string(n)) return arenas.SceneOf(n);
    return map;
}

// The name of a file under assets/arenas/: letters, digits, '_' and '-', so it never leaves the
// folder nor passes the file system's limits.
bool IsArenaFileName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

// The file is checked before anything is registered, so a bad name leaves the scene list
// unchanged. A registered arena stays known, and a later call skips straight to the start.
bool StartMatchOn(const std::string& map) {
    std::string scene = SceneFor(map);
    auto& scenes = engine::World::Current().scenes();
    if (!scenes.Has(scene)) {
        // A test arena: any other file under assets/arenas/ becomes a scene of its name.
        if (!IsArenaFileName(scene)) return false;
        std::string file = engine::Application::streamingAssetsPath() + "/arenas/" + scene + ".txt";
        // With an error code, the check returns false on a file system error instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return false;
        // The name is captured by value because the builder runs after this function's local is
        // gone.
        scenes.Register(scene, [scene](engine::World&) {
            ArenaDef def;
            if (ArenaBuilder::Load(scene, def)) ArenaBuilder::Build(def);
        });
    }
    MatchStart::GoTo(scene);
    return true;
}

void SetAutopilot(bool on) {
    engine::GameObject* g = engine::GameObject::Find("Autopilot");
    // Looking the object up by name keeps repeated calls on a single autopilot.
    if (!g) {
        g = engine::GameObject::Create("Autopilot");
        g->DontDestroyOnLoad();
        g->AddComponent<Autopilot>();
    }
    g->GetComponent<Autopilot>()->on = on;
}

void AddMatchCommands(engine::ScenarioRunner& runner, engine::World&) {
    runner.AddCommand("match", [](const std::vector<std::string>& a) {
        if (a.size() != 1) return Step{false, "match takes MAP"};
        // An overlong name is cut to 64 characters in the error message.
        if (!StartMatchOn(a[0])) return Step{false, "no arena " + (a[0].size() > 64 ? a[0].substr(0, 64) + "..." : a[0])};
        return Step{};
    });
    runner.AddCommand("autopilot", [](const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return Step{false, "autopilot takes on or off"};
        SetAutopilot(a[0] == "on");
        return Step{};
    });
}
