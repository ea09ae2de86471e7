// The tutorial panel's markers on the game clock: the star rows over the cars, the guide arrows
// over objects and the bobbing that hides them.
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "tutorial/MyGuidanceArrowAnim.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/UpdateArrowPostion.h"

using engine::GameObject;
using engine::Vector2;

class TutorialMarkersTest : public TutorialTest {
protected:
    static GameObject* Row(const char* name) { return Find(std::string("Dialog/DialogRoot/NormalUI/MyGuidancePanel/Markers/") + name); }
    static int StarsShown(GameObject* row) {
        int n = 0;
        for (int i = 0; i < row->childCount(); ++i) n += row->GetChild(i)->activeSelf() ? 1 : 0;
        return n;
    }
    static Vector2 OnScreen(GameObject* g) {
        engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(g->transform()->position());
        return {p.x, p.y};
    }
    static Vector2 Centre(GameObject* g) { return *engine::UI::ScreenCenter(g); }
    static GameObject* ArrowOf(GameObject* g) {
        auto* a = g ? g->GetComponent<UpdateArrowPostion>() : nullptr;
        return a ? a->arrowIcon.get() : nullptr;
    }
    // The marker stands 100 units (pixels on this screen) over the object's screen point.
    static void ExpectOver(GameObject* marker, GameObject* g) {
        Vector2 m = Centre(marker), o = OnScreen(g);
        EXPECT_NEAR(m.x, o.x, 1.0f);
        EXPECT_NEAR(m.y, o.y + 100, 1.0f);
    }
};

TEST_F(TutorialMarkersTest, ThePlayersStarsCountItsLevelRequestsAndFollowItsCar) {
    UntilDriving();
    Control()->SetEnabled(true);  // as at the first drag
    GameObject* row = Row("PlayerXinXinPar");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(StarsShown(row), 0);
    Frames(1);
    ExpectOver(row, Player());
    // The first car's fall is a level-up request too.
    DropInWater(Car(0));
    ASSERT_TRUE(WaitFor([&] { return StarsShown(row) == 1; }, 2));
    // One more icon per request, up to the row's six; later requests show nothing more.
    const std::pair<int, int> steps[] = {{1, 2}, {1, 3}, {3, 6}, {2, 6}};  // requests, stars shown
    for (auto [requests, shown] : steps) {
        for (int i = 0; i < requests; ++i) Hub()->updateMyGuidancePlayerCarLevel.Invoke();
        Frames(1);
        EXPECT_EQ(StarsShown(row), shown);
    }
    // The shown stars stand centred over the car, wherever it goes.
    Teleport(Player(), Player()->transform()->position() + engine::Vector3(4, 0, 3));
    Frames(2);
    ExpectOver(row, Player());
    float left = Centre(row->GetChild(0)).x, right = Centre(row->GetChild(5)).x;
    EXPECT_NEAR((left + right) / 2, OnScreen(Player()).x, 1.0f);
}

TEST_F(TutorialMarkersTest, TheSecondCarsThreeStarsShowOnlyWhileItIsShown) {
    Enter();
    GameObject* row = Row("EnemyXinXinPar");
    ASSERT_NE(row, nullptr);
    Frames(2);
    EXPECT_EQ(StarsShown(row), 0) << "its car waits under the water";
    Hub()->myGuidanceRacetrack1UpAnim.Invoke();
    ASSERT_TRUE(WaitFor([&] { return Car(1)->activeSelf(); }, 2));
    Frames(1);
    EXPECT_EQ(StarsShown(row), 3);
    ExpectOver(row, Car(1));
    DropInWater(Car(1));
    ASSERT_TRUE(WaitFor([&] { return !Car(1)->activeSelf(); }, 2));
    Frames(1);
    EXPECT_EQ(StarsShown(row), 0);
}

TEST_F(TutorialMarkersTest, AGuideArrowComesASecondInFollowsItsObjectAndHidesWithIt) {
    Enter();
    double start = engine::Time::time();
    ASSERT_TRUE(WaitFor([&] { return ArrowOf(Car(0)) != nullptr; }, 1.5));
    EXPECT_GE(engine::Time::time() - start, 0.9);
    GameObject* arrow = ArrowOf(Car(0));
    EXPECT_EQ(arrow->name(), "MyGuidanceArrow");
    EXPECT_EQ(arrow->parent(), Find("Dialog/DialogRoot/NormalUI/MyGuidancePanel/Markers"));
    Frames(1);
    EXPECT_TRUE(arrow->activeInHierarchy());
    ExpectOver(arrow, Car(0));
    Teleport(Car(0), Car(0)->transform()->position() + engine::Vector3(-3, 0, 0));
    Frames(2);
    ExpectOver(arrow, Car(0));
    // The car falls: the arrow goes with it and stays away when the car is shown again.
    DropInWater(Car(0));
    ASSERT_TRUE(WaitFor([&] { return !Car(0)->activeSelf(); }, 1));
    EXPECT_FALSE(arrow->activeSelf());
    Car(0)->SetActive(true);
    Frames(30);
    EXPECT_FALSE(arrow->activeSelf());

    // Objects shown later get theirs a second after they appear: the pickup here.
    Hub()->myGuidanceFirstShowDaoDanProp.Invoke();
    GameObject* prop = Find("MyGuidanceProp");
    ASSERT_NE(prop, nullptr);
    Seconds(0.9);
    EXPECT_EQ(ArrowOf(prop), nullptr);
    Seconds(0.2);
    ASSERT_NE(ArrowOf(prop), nullptr);
    Frames(1);
    ExpectOver(ArrowOf(prop), prop);
}

TEST_F(TutorialMarkersTest, TheArrowBobsAndHidesTwoSecondsAfterEachShowing) {
    Enter();
    ASSERT_TRUE(WaitFor([&] { return ArrowOf(Car(0)) != nullptr; }, 1.5));
    GameObject* arrow = ArrowOf(Car(0));
    auto* anim = arrow->GetComponent<MyGuidanceArrowAnim>();
    ASSERT_TRUE(anim && anim->arrowIcon);
    auto height = [&] { return anim->arrowIcon->transform()->localPosition().y; };
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 100; ++i) {  // 1.67 s: up in 1 s, on the way down again
        Frames(1);
        low = std::min(low, height());
        high = std::max(high, height());
    }
    EXPECT_NEAR(low, anim->initPosY, 0.5f);
    EXPECT_NEAR(high, anim->targetPosY, 0.5f);
    EXPECT_LT(height(), anim->targetPosY - 5) << "back down after the top";
    EXPECT_TRUE(arrow->activeSelf());
    Seconds(0.4);
    EXPECT_FALSE(arrow->activeSelf()) << "hidden 2 s after it showed";
    // Shown again, it gives itself a whole 2 s again: the hide pending from the earlier showing is gone.
    arrow->SetActive(true);
    Seconds(1.0);
    arrow->SetActive(false);
    arrow->SetActive(true);
    Seconds(1.9);
    EXPECT_TRUE(arrow->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(arrow->activeSelf());
}
