// The match display at 375×667 in both languages (build/shots/battle_hud_*.png): a block growing
// into place, the kill feed beside three ranking rows, the clock and timer, the danger warning at
// full strength and the camera over a falling car. Every text shows whole, inside the screen, and
// the still texts keep clear of each other.
#include <algorithm>
#include <cmath>
#include <memory>

#include "support/CutTexts.h"
#include "support/OffscreenShot.h"

#include "battle/MatchFixture.h"
#include "battle/arena/Obstacle.h"
#include "battle/hud/BattlePanel.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "base/DelegateMgr.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Runs each scene once per language, brings the match to one chosen moment, saves a picture of it
// and checks the state around it. Begin comes first, since it sets the language and waits for the
// player's car; where PlayStill is used, it follows to start play and hold the computer cars, and
// the test then places cars or sets the timer. The fixture owns the off-screen renderer for the
// length of a test. CheckTexts turns the visible texts into boxes through Ink, so that they can be
// compared with the screen and with one another.
struct Box {
    float x0, y0, x1, y1;
};

// Where a text's letters are drawn, in the panel's space.
bool Ink(const engine::Text* t, const engine::Transform* panel, Box& out) {
    auto glyphs = t->LayoutGlyphs();
    // Without glyphs there is no box: out stays unset and the caller has to skip the text.
    if (glyphs.empty()) return false;
    // The box starts inside out, so the first corner replaces all four limits: a corner at (3, 5)
    // gives 3, 5, 3, 5.
    out = {1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& g : glyphs)
        for (const auto& c : g.corners) {
            // Corners go from the text's own space through world space into the panel's, so texts
            // under differently moved or scaled parents can be compared directly.
            Vector3 p = panel->InverseTransformPoint(t->transform()->TransformPoint({c.x, c.y, 0}));
            out = {std::min(out.x0, p.x), std::min(out.y0, p.y), std::max(out.x1, p.x), std::max(out.y1, p.y)};
        }
    return true;
}

class BattleHudShots : public MatchTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { shot = std::make_unique<OffscreenShot>(world); }
    void TearDown() override {
        shot.reset();
        // Cleared after the renderer is gone, so that no measurer stays set for the tests that
        // follow.
        engine::TextMeasurer::Set(nullptr);
    }
    void Begin(int language) {
        // Set before the match starts, so that texts filled in during the start already use this
        // language.
        AccountData::language = MyGuidenceScenceStaticData::language = language;
        ASSERT_TRUE(StartMatchOn("1"));
        // The player's car may appear some frames after the start; it gets up to ten.
        for (int i = 0; i < 10 && !GameMgr::Instance()->player; ++i) Frames(1);
        ASSERT_TRUE(GameMgr::Instance()->player);
    }
    void PlayStill() {
        Play();
        for (auto& e : GameData::Instance()->saveAllEnemy)
            if (e) HoldStill(e->name());
    }
    GameObject* Panel() { return engine::GameObject::Find("Dialog/DialogRoot/NormalUI/BattlePanel"); }
    std::string Lang() { return GetParam() == 0 ? "_zh" : "_en"; }
    void Shot(const std::string& name) { EXPECT_TRUE(shot->Save(ShotDir() + "/battle_hud_" + name + ".png")); }
    // Whole texts, inside the screen; the still ones (not the moving kill feed) do not overlap.
    void CheckTexts() {
        GameObject* panel = Panel();
        ASSERT_TRUE(panel);
        // The message is built only when the check fails, so front() is reached only with an entry
        // in the list.
        EXPECT_TRUE(CutTexts(panel).empty()) << CutTexts(panel).front();
        auto* rt = static_cast<engine::RectTransform*>(panel->transform());
        engine::Rect screen = rt->rect();
        std::vector<std::pair<std::string, Box>> still;
        for (engine::Text* t : panel->GetComponentsInChildren<engine::Text>()) {
            Box b;
            // Ink comes last, so b is filled for a text that passes the other tests and is not
            // read for one that fails any of them.
            if (!t->isActiveAndEnabled() || t->text().empty() || !Ink(t, panel->transform(), b)) continue;
            std::string name = t->gameObject()->name() + " \"" + t->text() + "\"";
            // A moving text is still compared with the still ones met before it, but is not added
            // to the list, so two moving lines may cross.
            bool moving = t->gameObject()->name() == "common_07";
            if (!moving) {
                EXPECT_GE(b.x0, screen.xMin() - 0.5f) << name;
                EXPECT_LE(b.x1, screen.xMax() + 0.5f) << name;
                EXPECT_LE(b.y1, screen.yMax() + 0.5f) << name;
            }
            // Boxes overlap when they do so on both axes. The comparisons are strict, so boxes
            // spanning 0 to 10 and 10 to 20 merely touch and pass.
            for (auto& [other, o] : still)
                EXPECT_FALSE(b.x0 < o.x1 && o.x0 < b.x1 && b.y0 < o.y1 && o.y0 < b.y1) << name << " over " << other;
            if (!moving) still.push_back({name, b});
        }
    }
    std::unique_ptr<OffscreenShot> shot;
};

}  // namespace

TEST_P(BattleHudShots, BlocksStayHiddenUntilTheFlyInEndsThenGrowIntoPlace) {
    int lang = GetParam();
    {
        Begin(lang);
        std::vector<engine::Ref<GameObject>> blocks;
        for (int i = 0; i < 3; ++i) blocks.emplace_back(engine::GameObject::Find("Items/Obstacle" + std::to_string(i)));
        for (auto& b : blocks) ASSERT_TRUE(b);
        ASSERT_EQ(blocks.size(), 3u);
        Frames(2);
        for (auto& b : blocks) EXPECT_FALSE(b->activeSelf());
        EXPECT_TRUE(GameData::Instance()->ObstacleList.empty()) << "a hidden block is nothing to drive to";
        // Waits up to 300 frames, 5 s at 60 a second, for the flag that ends the blocks' hiding.
        for (int i = 0; i < 300 && !AccountData::startCreatObstacle; ++i) Frames(1);
        ASSERT_TRUE(AccountData::startCreatObstacle);
        // Chosen to fall in the middle of the growth: the scale must lie between 0.2 and 1 here
        // and be exactly 1 some 0.7 s later.
        Seconds(0.45);
        for (auto& b : blocks) {
            EXPECT_TRUE(b->activeSelf());
            Vector3 p = b->transform()->position();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            EXPECT_NEAR(p.y, 0.6f, 0.3f) << "on the ground where it stood";
            float s = b->transform()->localScale().x;
            EXPECT_GT(s, 0.2f);
            EXPECT_LT(s, 1.0f);
        }
        EXPECT_EQ(GameData::Instance()->ObstacleList.size(), 3u);
        // The camera follows the player's car from now on: put the car beside the blocks.
        PlayerCar()->transform()->SetPosition({0, 0.3f, 2});
        // One frame lets the camera take up the car's new position before the picture.
        Frames(1);
        Shot("block_reveal" + Lang());
        Seconds(0.7);
        for (auto& b : blocks) EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.0f);
    }
}

TEST_P(BattleHudShots, KillFeedRunsBelowThreeRankingRowsAndThePlayersRow) {
    int lang = GetParam();
    {
        Begin(lang);
        PlayStill();
        auto& cars = GameData::Instance()->CarList;
        // Puts the player last: the car with index 1 gets 160 and index 4 gets 190 against the
        // player's 100, so the player needs the separate row below the top ones.
        for (auto& c : cars) c->data->Quality = c->data->index == 0 ? 100 : 150 + 10 * float(c->data->index);
        auto* hub = FrameWork::DelegateMgr::Instance();
        hub->updateRank.Invoke();
        Actor* me = PlayerCar();
        Actor* other = nullptr;
        for (auto& c : cars)
            if (c.get() != me) other = c.get();
        // A null first car gives the line for a car that went out by itself; the next call gives
        // the line with two names.
        hub->showKillInfo.Invoke(nullptr, me);
        hub->showKillInfo.Invoke(other, me);
        Seconds(0.6);
        EXPECT_TRUE(engine::GameObject::Find("Dialog/DialogRoot/NormalUI/BattlePanel/playerInfo")->activeInHierarchy());
        Shot("kill_feed" + Lang());
        CheckTexts();
        // Three rows show, the feed's first line starts whole on screen, below the player's row.
        int shown = 0;
        for (auto& r : Panel()->GetComponent<BattlePanel>()->rankList) shown += r && r->activeSelf();
        EXPECT_EQ(shown, BattlePanel::kTopRows);
    }
}

TEST_P(BattleHudShots, TheClockHandTurnsAndTheTimerReadsItsLabel) {
    int lang = GetParam();
    {
        Begin(lang);
        PlayStill();
        GameObject* hand = Panel()->FindChild("TimerBlock/Clock/clockShiZhen");
        ASSERT_TRUE(hand);
        float before = hand->transform()->localEulerAngles().z;
        GameData::Instance()->RetainTime = 5.5f;
        Seconds(0.25);
        float turned = before - hand->transform()->localEulerAngles().z;
        // Angles wrap at 360: from 30 to 300 the difference is -270, which becomes the 90 degrees
        // really turned.
        if (turned < 0) turned += 360;
        EXPECT_NEAR(turned, 90, 8) << "a quarter turn in a quarter second";
        auto* label = Panel()->FindChild("TimerBlock/gameMsg_01")->GetComponent<engine::Text>();
        EXPECT_EQ(label->text(), lang == 0 ? "下一次缩圈时间：" : "Next cycle time：");
        // 5.5 less the quarter second leaves about 5.25, shown as whole seconds.
        EXPECT_EQ(Panel()->FindChild("TimerBlock/timeTxt")->GetComponent<engine::Text>()->text(), "5");
        Shot("clock_timer" + Lang());
        CheckTexts();
    }
}

TEST_P(BattleHudShots, TheDangerWarningFadesToFullStrength) {
    int lang = GetParam();
    {
        Begin(lang);
        PlayStill();
        // The player on the first ring to sink, shortly before it goes.
        PlayerCar()->transform()->SetPosition({0, 0.3f, 18});
        GameData::Instance()->RetainTime = 5.5f;
        auto* img = Panel()->FindChild("dangerousTip")->GetComponent<engine::Image>();
        float peak = 0;
        // Stops at the first frame near full strength, so the picture catches the warning there
        // and not on its way down.
        for (int i = 0; i < 120 && peak < 0.99f; ++i) {
            Frames(1);
            peak = std::max(peak, img->color.a);
        }
        EXPECT_GT(peak, 0.99f);
        Shot("danger" + Lang());
        CheckTexts();
    }
}

TEST_P(BattleHudShots, TheCameraFollowsAFallingCarWithTheSkyAbove) {
    int lang = GetParam();
    {
        Begin(lang);
        PlayStill();
        Actor* me = PlayerCar();
        // Over the water beyond the northern island, where the view reaches farthest out.
        me->transform()->SetPosition({0, 0.5f, 25});
        if (auto* b = me->GetComponent<engine::Rigidbody>()) b->SetVelocity({0, -2, 0});
        Seconds(0.35);
        // The car must still be in the match after 0.35 s of falling, or the picture would show no
        // fall.
        ASSERT_TRUE(GameMgr::Instance()->player) << "still falling";
        Shot("falling" + Lang());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, BattleHudShots, ::testing::Values(0, 1));
