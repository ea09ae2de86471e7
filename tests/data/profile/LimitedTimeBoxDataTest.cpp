/*
 * Follows the limited-time box from counted match ends to offer, expiry and opening. The box data
 * saves its count, active flag and end time, and the tests rebuild it from the store to show that
 * a restart loses nothing. Each match end either counts toward the offer or, once the end time has
 * passed, withdraws it.
 */
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfileFixture.h"
#include "engine/prefs/TempDir.h"
#include "base/DelegateMgr.h"

using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

class LimitedTimeBox : public ProfileTest {
protected:
    // Declared before the store, so it is destroyed after it and the file is closed first.
    prefs_test::TempDir dir;
    std::string path = dir / "prefs.db";
    std::unique_ptr<engine::PreferenceStore> file;

    // A start of the game on the file store (the previous run's store is closed first).
    LimitedTimeBoxData* Start() {
        // PlayerPrefs must let go of the store before reset destroys it, or it would keep a
        // dangling pointer.
        engine::PlayerPrefs::SetStore(nullptr);
        file.reset();
        file = engine::PreferenceStore::OpenFile(path);
        engine::PlayerPrefs::SetStore(file.get());
        Restart();
        return LimitedTimeBoxData::Instance();
    }
    ~LimitedTimeBox() override { engine::PlayerPrefs::SetStore(nullptr); }
};

TEST_F(LimitedTimeBox, ThirdMatchEndOffersTheBoxForTenMinutesAcrossARestart) {
    std::vector<bool> shown;
    auto token = FrameWork::DelegateMgr::Instance()->updateLimitedTimeBoxVisible.Add([&](bool v) { shown.push_back(v); });
    const int64_t t0 = engine::DeviceClock::FromLocal(2024, 5, 1, 12, 0, 0);

    // Each match end runs in a fresh start, so the count can reach 2 only through the file.
    Start()->LimitedTimeBox_finishGame();
    Start()->LimitedTimeBox_finishGame();
    EXPECT_FALSE(LimitedTimeBoxData::Instance()->limitedTimeBox_IsActive);
    auto* box = Start();
    EXPECT_EQ(box->limitedTimeBox_GameCount, 2);
    box->LimitedTimeBox_finishGame();
    EXPECT_TRUE(box->limitedTimeBox_IsActive);
    EXPECT_EQ(box->limitedTimeBox_EndTime, t0 + 600);
    EXPECT_EQ(shown, std::vector<bool>{true});

    box = Start();
    EXPECT_TRUE(box->limitedTimeBox_IsActive);
    EXPECT_EQ(box->limitedTimeBox_EndTime, t0 + 600);
    EXPECT_EQ(box->limitedTimeBox_GameCount, 3);
    EXPECT_EQ(GetString(K::limitedTimeBox_EndTime), std::to_string(t0 + 600));

    engine::DeviceClock::SetNowUtc(double(t0 + 600));  // exactly at the end: still offered
    box->LimitedTimeBox_finishGame();
    EXPECT_TRUE(box->limitedTimeBox_IsActive);
    // One second past the end, the match end withdraws the offer and resets the count to 0 without
    // counting itself.
    engine::DeviceClock::SetNowUtc(double(t0 + 601));
    box->LimitedTimeBox_finishGame();
    EXPECT_FALSE(box->limitedTimeBox_IsActive);
    EXPECT_EQ(box->limitedTimeBox_GameCount, 0);
    EXPECT_EQ(Start()->limitedTimeBox_GameCount, 0);
    // The handler writes to a local vector, so it must be removed before the test returns.
    FrameWork::DelegateMgr::Instance()->updateLimitedTimeBoxVisible.Remove(token);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

TEST_F(LimitedTimeBox, ExpiryByTheIconKeepsTheCountAndTakingTheBoxResetsIt) {
    auto* box = LimitedTimeBoxData::Instance();
    for (int i = 0; i < 3; ++i) box->LimitedTimeBox_finishGame();
    // Unlike expiry at a match end, this leaves the count at 3, so the next match makes it 4 and
    // passes the threshold again.
    box->LimitedTimeBox_setActive(false);  // the lobby's icon saw the end pass
    box->LimitedTimeBox_finishGame();      // so the very next match end offers again
    EXPECT_TRUE(box->limitedTimeBox_IsActive);
    EXPECT_EQ(box->limitedTimeBox_GameCount, 4);
    int64_t end = box->limitedTimeBox_EndTime;
    box->LimitedTimeBox_open();
    EXPECT_FALSE(box->limitedTimeBox_IsActive);
    EXPECT_EQ(GetInt(K::limitedTimeBox_GameCount), 0);
    EXPECT_EQ(GetInt(K::limitedTimeBox_IsActive), 0);
    EXPECT_EQ(GetString(K::limitedTimeBox_EndTime), std::to_string(end));
}

// An end time of 0 means that none is known. Compared as a real time it would lie far in the past
// and end the offer at once.
TEST_F(LimitedTimeBox, AnActiveOfferWithoutEndTimeIsNeverExpiredByAMatchEnd) {
    PlayerPrefs::SetInt(K::limitedTimeBox_IsActive, 1);
    auto* box = LimitedTimeBoxData::Instance();
    EXPECT_EQ(box->limitedTimeBox_EndTime, 0);
    box->LimitedTimeBox_finishGame();
    EXPECT_TRUE(box->limitedTimeBox_IsActive);
}

}  // namespace
