#include "tutorial/TutorialCommands.h"

#include "engine/app/ScenarioRunner.h"
#include "tutorial/MyGuidancePanel.h"

void AddTutorialCommands(engine::ScenarioRunner& runner) {
    runner.AddCommand("expect lines", [](const std::vector<std::string>& args) {
        engine::ScenarioRunner::Step s;
        if (args == MyGuidancePanel::typedLines) return s;
        s.ok = false;
        s.failure = "lines typed:";
        for (auto& id : MyGuidancePanel::typedLines) s.failure += " " + id;
        return s;
    });
}
