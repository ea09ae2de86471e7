/*
 * Lets a scenario script drive the tutorial and check what it has done. AddTutorialCommands hands
 * the runner one handler per command, and each handler turns the words after the command into a
 * Step. A Step left at its defaults counts as passed, while a failed one carries a message saying
 * what was wrong or what was really found. The handlers keep no state of their own and work on the
 * game's shared data and delegates.
 */
#include "tutorial/TutorialCommands.h"

#include <string>

#include "engine/app/ScenarioRunner.h"
#include "data/profile/AccountData.h"
#include "engine/host/DesktopHost.h"
#include "base/DelegateMgr.h"
#include "tutorial/MyGuidancePanel.h"
#include "tutorial/guidance/GuidanceLevelContent.h"

using Step = engine::ScenarioRunner::Step;

void AddTutorialCommands(engine::ScenarioRunner& runner) {
    runner.AddCommand("expect lines", [](const std::vector<std::string>& args) {
        Step s;
        if (args == MyGuidancePanel::typedLines) return s;
        s.ok = false;
        s.failure = "lines typed:";
        for (auto& id : MyGuidancePanel::typedLines) s.failure += " " + id;
        return s;
    });
    // As the settings' language list does: 0 Simplified Chinese, 1 English; the open settings
    // and the hall's map name are written again in it.
    runner.AddCommand("language", [](const std::vector<std::string>& args) {
        if (args.size() != 1 || (args[0] != "0" && args[0] != "1")) return Step{false, "language takes 0 or 1"};
        // The language changes before the delegates fire, so that their listeners already read the
        // new one.
        AccountData::ChangeLanguage(args[0] == "0" ? 0 : 1);
        auto* hub = FrameWork::DelegateMgr::Instance();
        hub->changeLanguage.Invoke();
        hub->updateCurrentMapNameTxt.Invoke(AccountData::curMapIndex);
        return Step{};
    });
    // Opens the guidance level from any scene (the game's flow never does).
    runner.AddCommand("guidance", [](const std::vector<std::string>& args) {
        if (!args.empty()) return Step{false, "guidance takes nothing"};
        EnterGuidanceLevel();
        return Step{};
    });
    runner.AddCommand("expect host-calls", [](const std::vector<std::string>& args) {
        Step s;
        if (args.size() < 2) return Step{false, "expect host-calls takes N CALL"};
        std::string call;
        for (size_t i = 1; i < args.size(); ++i) call += (i > 1 ? " " : "") + args[i];
        auto* host = dynamic_cast<engine::DesktopHost*>(&engine::JavaHost::Current());
        if (!host) return Step{false, "not the desktop host"};
        int n = 0;
        for (auto& c : host->calls()) n += c == call;
        // The count is compared as text, so 2 matches two equal calls but 02 does not.
        if (std::to_string(n) != args[0]) return Step{false, "host calls " + call + ": " + std::to_string(n)};
        return s;
    });
}
