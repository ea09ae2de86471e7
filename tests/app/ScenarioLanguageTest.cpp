// tests/scenarios/README.md describes every command the game's scenario runner knows, and nothing
// else: the commands are gathered as the game binary gathers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/app/App.h"
#include "engine/app/ScenarioRunner.h"
#include "support/WorldFixture.h"

namespace {

const std::string kDocument = "tests/scenarios/README.md";

// The command part of each "### `...`" heading (the "# args:" and "# then:" lines excluded).
std::vector<std::string> DocumentedHeadings() {
    std::ifstream in(std::string(ARENA_SOURCE_DIR) + "/" + kDocument);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("### `", 0) != 0) continue;
        size_t end = line.find('`', 5);
        std::string heading = line.substr(5, end == std::string::npos ? std::string::npos : end - 5);
        if (!heading.empty() && heading[0] != '#') out.push_back(heading);
    }
    return out;
}

// The command a heading names: its first two words when they are a command, else its first word.
std::string CommandOf(const std::string& heading, const std::set<std::string>& commands) {
    std::istringstream words(heading);
    std::string first, second;
    words >> first >> second;
    if (!second.empty() && commands.count(first + " " + second)) return first + " " + second;
    return first;
}

class ScenarioLanguage : public WorldTest {};

TEST_F(ScenarioLanguage, TheDocumentDescribesEveryCommandAndNoOther) {
    engine::ScenarioRunner runner;
    engine::App::AddScenarioCommands(runner, world, nullptr, GameHooks(), engine::AppOptions{});
    auto names = runner.CommandNames();
    const std::set<std::string> commands(names.begin(), names.end());
    // One command of each layer that adds some: the runner, the interface, the tutorial, the match.
    for (const char* c : {"wait", "tap", "language", "match"}) ASSERT_TRUE(commands.count(c)) << c << " was not gathered";

    auto headings = DocumentedHeadings();
    ASSERT_FALSE(headings.empty()) << kDocument << " has no command headings";
    std::set<std::string> documented;
    for (const auto& h : headings) {
        std::string c = CommandOf(h, commands);
        EXPECT_TRUE(commands.count(c)) << kDocument << " describes \"" << h << "\", but the scenario runner has no command \""
                                       << c << "\"";
        EXPECT_TRUE(documented.insert(c).second) << kDocument << " describes \"" << c << "\" twice";
    }
    for (const auto& c : commands)
        EXPECT_TRUE(documented.count(c)) << "the scenario command \"" << c << "\" is not described in " << kDocument
                                         << ": add a section \"### `" << c << " ARGUMENTS`\" under \"## Commands\"";
}

}  // namespace
