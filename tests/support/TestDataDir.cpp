// Every test process keeps what the game writes into its data folder (the analytics log, say) in
// a folder of its own under the temporary directory, never in the user's data folder.
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/device/Application.h"

namespace {
class TestDataDir : public ::testing::Environment {
public:
    void SetUp() override {
        auto dir = std::filesystem::temp_directory_path() / ("arena-test-data-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(engine::Application::persistentDataPath(), ec);
    }
};
[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new TestDataDir);
}  // namespace
