// The app's frame loop draws only when pixels are wanted: a headless run builds no draw list,
// while the same run asked for a screenshot does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"

using namespace engine;

namespace {

std::atomic<int> g_drawItemsBuilt{0};

// An image that counts how often the draw list asks for its quads.
class CountedImage : public Image {
public:
    void PopulateDrawItems(UIDrawContext& ctx) const override {
        ++g_drawItemsBuilt;
        Image::PopulateDrawItems(ctx);
    }
};

int RunFrames(const std::vector<std::string>& extra, const std::string& dataDir) {
    std::vector<std::string> args = {"arena", "--headless", "--frames", "5", "--data-dir", dataDir};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    AppHooks hooks;
    hooks.registerContent = [](World& world) {
        world.scenes().Register("Probe", [](World&) {
            Canvas* canvas = UI::CreateCanvas("Canvas");
            UI::CreateUIObject("Counted", canvas->gameObject())->AddComponent<CountedImage>();
        });
    };
    hooks.firstScene = "Probe";
    g_drawItemsBuilt = 0;
    int code = App::Main(int(argv.size()), argv.data(), hooks);
    Log::SetFile("");
    return code;
}

}  // namespace

TEST(HeadlessRun, BuildsNoDrawListUnlessPixelsAreAskedFor) {
    auto dir = std::filesystem::temp_directory_path() / ("arena-headless-draw-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);

    EXPECT_EQ(RunFrames({}, (dir / "data").string()), 0);
    EXPECT_EQ(g_drawItemsBuilt, 0) << "a headless frame built draw items";

    // The probe does see drawing: a screenshot run builds the list every frame.
    std::string png = (dir / "shot.png").string();
    RunFrames({"--screenshot", png}, (dir / "data").string());
    EXPECT_GE(g_drawItemsBuilt, 5);
    std::filesystem::remove_all(dir);
}
