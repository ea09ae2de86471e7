#pragma once
// Scenario commands of the tutorial:
//   expect lines ID...   the tutorial lines typed to their end so far are exactly these, in order
namespace engine { class ScenarioRunner; }

void AddTutorialCommands(engine::ScenarioRunner& runner);
