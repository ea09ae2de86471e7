#pragma once
// Scenario commands of the tutorial:
//   expect lines ID...          the tutorial lines typed to their end so far are exactly these, in order
//   language 0|1                switches the language as the settings do
//   expect host-calls N CALL    the desktop host has had exactly N calls "Class.Method args" equal to CALL
namespace engine { class ScenarioRunner; }

void AddTutorialCommands(engine::ScenarioRunner& runner);
