/*
 * Checks the notice that appears after more than ten seconds without network. Tests switch the
 * reachability with an override, step simulated time and look at the panel's counter, its box and
 * the lines it wrote to a log file. The counter starts over whenever the network is there, until
 * the box has been shown; from then on it stands still. Log target, log level and network override
 * belong to the whole process, so the fixture puts them back.
 */
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/device/Network.h"
#include "framework/panels/NetworkTipsPanel.h"
#include "framework/panels/NetworkTipsView.h"
#include "support/WorldFixture.h"

using namespace engine;
using FrameWork::NetworkTipsPanel;

namespace {

class NetworkNotice : public WorldTest {
protected:
    NetworkNotice() {
        // One file per test process: ctest runs the tests in parallel.
        logPath_ = ::testing::TempDir() + "/network_notice_" + std::to_string(getpid()) + ".log";
        // Process ids are reused, and lines from an older file with the same name would be counted
        // as this test's own.
        std::remove(logPath_.c_str());
        Log::SetFile(logPath_);
        Log::SetLevel(LogLevel::Debug);  // the notice's line is a debug line
    }
    ~NetworkNotice() override {
        Log::SetLevel(LogLevel::Warning);
        Log::SetFile("");
        std::remove(logPath_.c_str());
        Network::ClearOverride();
    }
    // A failed assertion here ends this helper and not the test that called it, though the test is
    // still marked as failed.
    void Net(const char* mode) { ASSERT_TRUE(Network::SetOverride(mode)); }
    bool BoxShown() const { return panel->root && panel->root->activeSelf(); }
    // The file is read from the start on each call, so the result is the total since the fixture
    // was built.
    int NoNetworkLines() const {
        std::ifstream in(logPath_);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) n += line.find("当前网络不可用") != std::string::npos;
        return n;
    }

    // As a member initialiser this runs before the constructor body, so whatever building the
    // panel logs doesn't go to the test's file.
    NetworkTipsPanel* panel = FrameWork::NetworkTipsView::Build();

private:
    std::string logPath_;
};

}  // namespace

TEST_F(NetworkNotice, EveryReachableFrameRestartsTheCount) {
    // Each lap has two stretches of 9.9 s, 19.8 s together, yet the box stays hidden because a
    // single frame with network lies between them. The second lap opens with such a frame too, so
    // the four stretches give four lines.
    for (const char* back : {"lan", "carrier"}) {
        SCOPED_TRACE(back);
        Net(back);
        Frames(1);
        Net("none");
        Seconds(9.9);
        Net(back);
        Frames(1);
        EXPECT_EQ(panel->NoNetWorkTime(), 0.0f);
        Net("none");
        Seconds(9.9);
        EXPECT_FALSE(panel->IsShowBox());
        EXPECT_FALSE(BoxShown());
    }
    EXPECT_EQ(NoNetworkLines(), 4);  // once per stretch without network, not once per frame
}

TEST_F(NetworkNotice, ShownInTheFirstFrameOverTenSecondsAndOnlyOnce) {
    Net("none");
    while (!panel->IsShowBox() && Time::time() < 20) Frames(1);
    ASSERT_TRUE(panel->IsShowBox());
    EXPECT_TRUE(BoxShown());
    EXPECT_GT(panel->NoNetWorkTime(), NetworkTipsPanel::kShowAfterSeconds);
    // Taking one frame off brings the counter back to the limit or below it, which proves that no
    // earlier frame was over it.
    EXPECT_LE(panel->NoNetWorkTime() - kFrame, NetworkTipsPanel::kShowAfterSeconds);
    // Network back, lost again: the box stays and the watch does not start over.
    float counted = panel->NoNetWorkTime();
    Net("lan");
    Seconds(1);
    Net("none");
    Seconds(12);
    EXPECT_TRUE(BoxShown());
    // Another 12 s without network would have passed the limit again. The unchanged counter and
    // the single log line show that the watch has ended.
    EXPECT_EQ(panel->NoNetWorkTime(), counted);
    EXPECT_EQ(NoNetworkLines(), 1);
}

TEST_F(NetworkNotice, BoxStaysHiddenWhileTheNetworkIsThere) {
    Net("lan");
    Seconds(15);
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(NoNetworkLines(), 0);
}

TEST_F(NetworkNotice, ItsButtonQuitsTheGame) {
    Net("none");
    Seconds(10.5);
    ASSERT_TRUE(BoxShown());
    EXPECT_FALSE(world.quitRequested());
    // The method is looked up by its name as text, so the compiler won't notice if it is renamed
    // on one side only.
    EXPECT_TRUE(panel->CallMethod("OnClickCloseBtn"));  // how the box's button reaches it
    EXPECT_TRUE(world.quitRequested());
}

TEST(NetworkOverride, AcceptsTheThreeModesOnly) {
    ASSERT_TRUE(Network::SetOverride("carrier"));
    EXPECT_EQ(Network::Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // An unknown mode is refused and the one set before, carrier, stays in force.
    EXPECT_FALSE(Network::SetOverride("wifi"));
    EXPECT_EQ(Network::Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(Network::SetOverride("none"));
    EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);
    ASSERT_TRUE(Network::SetOverride("lan"));
    EXPECT_EQ(Network::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Network::ClearOverride();
    // Without the override the answer comes from the machine's interfaces: either of the two.
    auto r = Network::Reachability();
    // The override is gone here, and the result depends on the machine running the test: no
    // network or a local one, but not a carrier.
    EXPECT_NE(r, NetworkReachability::ReachableViaCarrierDataNetwork);
}
