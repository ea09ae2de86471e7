// The hall's star total and its tip frame.
#include "LobbyFixture.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

using engine::GameObject;

// Changes the account's star total directly and reads what the hall's label makes of it, both the
// number and the horizontal scale that carries the pulse. Time is stepped by hand, so the scale
// can be sampled at chosen moments of the animation. The tip frame is tested separately, with taps
// alone.
class StarBoxTest : public LobbyTest {
protected:
    GameObject* Label() { return Find("HallCanvas/MainPanel/StarBox/cntText"); }
    std::string Count() { return Label()->GetComponent<engine::Text>()->text(); }
    float Size() { return Label()->transform()->localScale().x; }
};

TEST_F(StarBoxTest, TheTotalIsShownAndPulsesOnlyWhenStarsAreAdded) {
    store->SetInt("starCnt", 7);
    EnterLobby();
    EXPECT_EQ(Count(), "7");
    AccountData::ChangeStarCnt(1);
    EXPECT_EQ(Count(), "8");
    Seconds(0.4);
    EXPECT_NEAR(Size(), 1.5f, 0.02f) << "up over 0.4 s";
    Seconds(0.42);
    EXPECT_NEAR(Size(), 1.0f, 0.001f) << "and back over 0.4 s";
    // The total goes from 8 to 8 and then to 5. At 0.3 s a pulse would still be on its way up, so
    // a scale of exactly 1 shows that none started.
    for (int change : {0, -3}) {
        AccountData::ChangeStarCnt(change);
        Seconds(0.3);
        EXPECT_FLOAT_EQ(Size(), 1.0f) << "a change of " << change << " only rewrites the number";
    }
    EXPECT_EQ(Count(), "5");
    // Hidden, it stops listening; shown again it reads the total.
    Label()->parent()->SetActive(false);
    AccountData::ChangeStarCnt(2);
    EXPECT_EQ(Count(), "5");
    // The change made while hidden was not lost: 5 + 2 is read from the account on showing.
    Label()->parent()->SetActive(true);
    EXPECT_EQ(Count(), "7");
}

TEST_F(StarBoxTest, TheStarLabelTogglesItsTipAndATapOnTheTipClosesIt) {
    EnterLobby();
    GameObject* tip = Find("HallCanvas/MainPanel/StarTipKuang");
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->activeSelf());
    GameObject* star = Find("HallCanvas/MainPanel/StarBox");
    Tap(star);
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_EQ(tip->FindChild("gameMsg_05")->GetComponent<engine::Text>()->text(),
              "Get as many stars as you can to enhance your strength");
    Tap(star);
    EXPECT_FALSE(tip->activeSelf());
    Tap(star);
    // This tap lands on the tip itself, not on the star that opened it.
    Tap(tip);
    EXPECT_FALSE(tip->activeSelf());
}
