#pragma once
// Scenario commands for whole matches (test tooling, not game features):
//   match MAP          starts a match exactly as the hall's Play does (loading overlay included):
//                      MAP is an arena's number in assets/arenas/arenas.txt (1 is "MyMap_1") or
//                      the name of another arena file under assets/arenas/ (a test arena)
//   autopilot on|off   steers the player's car through the joystick's own input toward the
//                      nearest opponent and away from edges and sinking rings
#include <string>

namespace engine {
class ScenarioRunner;
class World;
}  // namespace engine

void AddMatchCommands(engine::ScenarioRunner& runner, engine::World& world);

// The hall's match start on a named map, for the command and the tests. False when there is no
// such arena.
bool StartMatchOn(const std::string& map);
// Switches the autopilot on or off (it lives on a persistent object).
void SetAutopilot(bool on);
