/*
 * Checks small interface behaviours one by one against simulated time. Most tests build an
 * inactive object, set the component's fields, activate it and then step frames or seconds,
 * comparing sprites, scales or texts at chosen moments. Sample times are picked just before or
 * after an expected change, so altering a component's interval means altering them too. Language,
 * map index and developer mode are shared by the whole process and are put back after each test.
 */
#include "data/profile/AccountData.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFixture.h"
#include "framework/effects/AnimationManager.h"
#include "framework/widgets/ControllerTextDistance.h"
#include "base/DelegateMgr.h"
#include "framework/dev/DevMode.h"
#include "framework/effects/LoadAnim.h"
#include "framework/effects/ObjStateManager.h"
#include "framework/dev/SettingCurMapID_Test.h"
#include "framework/widgets/SettingLanguageImage.h"
#include "framework/effects/SettingScaleAnim.h"
#include "framework/effects/SparkleAnim.h"
#include "framework/effects/UpdateSprite.h"

using namespace engine;

class Effects : public UiTest {
protected:
    // These values are static and outlast the world, so a test that leaves language at 1 would
    // change what the next one sees.
    void TearDown() override {
        AccountData::language = 0;
        AccountData::curMapIndex = 0;
        FrameWork::DevMode::SetForTests(std::nullopt);
    }
    // An inactive object to set fields on before its behaviours wake.
    GameObject* Sleeping(const std::string& name) {
        GameObject* g = UI::CreateUIObject(name, Root());
        g->SetActive(false);
        return g;
    }
};

TEST_F(Effects, AnimationManagerCallsBackWhenTheStateHasPlayedOut) {
    GameObject* box = GameObject::Create("Box");
    auto* animator = box->AddComponent<Animator>();
    animator->AddState("Open", AnimationClip::ScaleUp(1.5f));
    auto* mgr = GameObject::Create("AnimationManager")->AddComponent<AnimationManager>();
    ASSERT_EQ(AnimationManager::Instance.get(), mgr);
    double plain = -1, delayed = -1, start = Time::time();
    // Both waits begin in the same frame. The clip lasts 1.5 s, so the plain callback is due at
    // 1.5 s and the one with 0.5 s extra at 2.0 s; the 2.1 s below cover both.
    mgr->AniPlay(animator, [&] { plain = Time::time() - start; });
    mgr->AniPlay(animator, [&] { delayed = Time::time() - start; }, 0.5f);
    Object::Destroy(box);  // the caller's objects may go; the wait is the manager's
    Seconds(2.1);
    EXPECT_NEAR(plain, 1.5, 0.02);
    EXPECT_NEAR(delayed, 2.0, 0.02);

    bool called = false;
    GameObject* other = GameObject::Create("Other");
    auto* anim2 = other->AddComponent<Animator>();
    anim2->AddState("Open", AnimationClip::ScaleUp(1));
    mgr->AniPlay(anim2, [&] { called = true; });
    // Destroying the manager drops its pending waits. The 1.5 s that follow are longer than the 1
    // s clip, so a surviving wait would have shown itself.
    Object::Destroy(mgr->gameObject());
    Seconds(1.5);
    EXPECT_FALSE(called);
    EXPECT_FALSE(AnimationManager::Instance);
}

TEST_F(Effects, ObjStateManagerHidesOrDestroysAfterEachShowing) {
    // Type 0 hides the object, type 1 destroys it and type 2 leaves it alone. The looks at 1.9 s
    // and 2.1 s bracket the 2 s limit.
    for (int type : {0, 1, 2}) {
        GameObject* g = Sleeping("Fx" + std::to_string(type));
        g->AddComponent<ObjStateManager>()->stateType = type;
        // The reference turns false once the object is destroyed, so type 1 can be checked without
        // touching a dead pointer.
        Ref<GameObject> ref(g);
        g->SetActive(true);
        Seconds(1.9);
        EXPECT_TRUE(ref && ref->activeSelf());
        Seconds(0.2);
        if (type == 0) {
            EXPECT_FALSE(ref->activeSelf());
        } else if (type == 1) {
            EXPECT_FALSE(ref);
        } else {
            EXPECT_TRUE(ref && ref->activeSelf());
        }
    }
}

TEST_F(Effects, UpdateSpriteStepsThenBobsTheHand) {
    GameObject* g = Sleeping("Hint");
    auto* seq = g->AddComponent<UpdateSprite>();
    Image* img = UI::CreateImage("Img", g, "", {100, 100});
    GameObject* hand = UI::CreateImage("Hand", g, "UI/Icon/Hand", {60, 60})->gameObject();
    seq->currentImage = img;
    seq->hand = hand;
    // The empty name in the middle is a marker and not a missing picture: reaching it turns the
    // hand on.
    seq->allSprites = {"F0", "F1", "", "F3", "F4"};
    g->SetActive(true);
    Frames(1);
    EXPECT_EQ(img->sprite, "F0");
    EXPECT_FALSE(hand->activeSelf());
    // Sprites advance every 0.1 s. With the first frame included, the checks fall at about 0.13,
    // 0.23, 0.33 and 0.63 s, on slots 1, 2, 3 and the last one, where the sequence stays instead
    // of wrapping.
    Seconds(0.11);
    EXPECT_EQ(img->sprite, "F1");
    Seconds(0.1);  // the empty slot starts the hand
    EXPECT_TRUE(hand->activeSelf());
    Seconds(0.1);
    EXPECT_EQ(img->sprite, "F3");  // later sprites still show
    Seconds(0.3);
    EXPECT_EQ(img->sprite, "F4");
    float y = hand->transform()->localPosition().y;
    EXPECT_LT(y, 0);
    // The hand moves between 0 and 70 below its start; the extra 0.01 is for float rounding.
    EXPECT_GE(y, -70.01f);

    g->SetActive(false);
    g->SetActive(true);  // starts over at frame 0 with the hand hidden
    Frames(1);
    EXPECT_EQ(img->sprite, "F0");
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(Effects, ScalePulseLoopsAndRestsAtItsStartWhenHidden) {
    GameObject* g = Sleeping("Play");
    auto* pulse = g->AddComponent<SettingScaleAnim>();
    g->SetActive(true);
    Seconds(1);
    EXPECT_NEAR(g->transform()->localScale().x, 1.2f, 0.01f);
    // At 1.5 s the scale is 1.1, halfway between 1 and 1.2, so the pulse goes on after its peak
    // instead of resting there.
    Seconds(0.5);
    EXPECT_NEAR(g->transform()->localScale().x, 1.1f, 0.01f);
    Tween* first = pulse->scaleAnim.get();
    pulse->SetEnabled(false);
    // The scale goes back at once, with no frame in between, so a hidden button isn't left
    // enlarged.
    EXPECT_EQ(g->transform()->localScale(), Vector3::one());
    pulse->SetEnabled(true);
    EXPECT_EQ(pulse->scaleAnim.get(), first);  // the same tween goes on
}

TEST_F(Effects, SpinnerStepsAndSparkleBlinks) {
    GameObject* g = Sleeping("Spinner");
    auto* spin = g->AddComponent<LoadAnim>();
    Image* img = UI::CreateImage("Img", g, "", {64, 64});
    spin->curImage = img;
    spin->allSprites = {"S0", "S1", "S2", "S3"};
    // The sparkle sits on the child image that the spinner draws to. One blinks the image's
    // enabled flag while the other changes its sprite, so neither disturbs the other.
    auto* sparkle = img->gameObject()->AddComponent<SparkleAnim>();
    g->SetActive(true);
    Frames(1);
    // The first frame already takes a step, from S0 to S1.
    EXPECT_EQ(img->sprite, "S1");
    EXPECT_FALSE(img->enabled());  // hidden at once
    std::vector<std::string> seen{img->sprite};
    // Samples 0.25 s apart each find the next sprite, and S3 is followed by S0.
    for (int i = 0; i < 4; ++i) {
        Seconds(0.25);
        seen.push_back(img->sprite);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"S1", "S2", "S3", "S0", "S1"}));
    g->SetActive(false);
    // Deactivating the parent reaches the child as well: the repeating Blink call is cancelled and
    // the spinner's index returns to 0.
    EXPECT_FALSE(sparkle->IsInvoking("Blink"));
    EXPECT_EQ(spin->index, 0);
}

TEST_F(Effects, LanguageImageFollowsTheSettingAndClampsTheIndex) {
    GameObject* g = Sleeping("Logo");
    auto* lang = g->AddComponent<SettingLanguageImage>();
    Image* img = g->AddComponent<Image>();
    img->sprite = "Logo_CN";
    lang->selfImage = img;
    lang->allLanguageSprites = {"Logo_CN", "Logo_EN"};
    g->SetActive(true);
    Frames(1);
    EXPECT_EQ(img->sprite, "Logo_CN");
    AccountData::language = 1;
    Frames(1);
    EXPECT_EQ(img->sprite, "Logo_EN");
    // With two sprites the highest index is 1, so 7 shows the second sprite instead of reading
    // past the list.
    AccountData::language = 7;  // a damaged stored value
    Frames(1);
    EXPECT_EQ(img->sprite, "Logo_EN");
    AccountData::language = 0;
    Frames(1);
    EXPECT_EQ(img->sprite, "Logo_CN");
}

TEST_F(Effects, LetterSpacingMovesEachLaterCharacterOneStepMore) {
    Text* t = UI::CreateText("Title", Root(), "ABCDE", 40, {600, 60});
    // The glyphs are taken before the component is added, as it changes what ModifiedGlyphs
    // returns from then on.
    auto before = t->ModifiedGlyphs();
    t->gameObject()->AddComponent<ControllerTextDistance>();
    auto after = t->ModifiedGlyphs();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_FLOAT_EQ(after[0].corners[0].x, before[0].corners[0].x);
    // Each character moves by its index times 1, so the fifth, index 4, moves by 4 and the first
    // stays put.
    EXPECT_FLOAT_EQ(after[4].corners[2].x, before[4].corners[2].x + 4);
    // A single letter has index 0 and must match the plain layout.
    t->SetText("A");
    EXPECT_FLOAT_EQ(t->ModifiedGlyphs()[0].corners[0].x, t->LayoutGlyphs()[0].corners[0].x);
}

TEST_F(Effects, MapTestButtonStepsThroughTheMapsOnlyInDeveloperMode) {
    GameObject* g = Sleeping("MapTest");
    auto* test = g->AddComponent<SettingCurMapID_Test>();
    Button* btn = UI::CreateButton("Next", g, "Map");
    Text* shown = UI::CreateText("MapId", g, "0");
    test->settingCurMapIDBtn = btn;
    test->curMapIDShowTxt = shown;
    g->SetActive(true);
    Frames(1);
    std::vector<int> raised;
    // The hub outlives this test and the callback refers to a local vector, so the token is kept
    // and removed at the end.
    auto token = FrameWork::DelegateMgr::Instance()->updateCurrentMapNameTxt.Add([&](int i) { raised.push_back(i); });

    btn->Press();
    EXPECT_EQ(shown->text(), "0");  // a player's build ignores it
    FrameWork::DevMode::SetForTests(true);
    std::vector<std::string> texts;
    for (int i = 0; i < 5; ++i) {
        btn->Press();
        texts.push_back(shown->text());
    }
    // There are four maps, 0 to 3, so the step after 3 gives 0.
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "3", "0", "1"}));
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(AccountData::curMapIndex, 1);
    // The next map is worked out from the shown text. Text that isn't a number stays as it is,
    // while 7 and -5, both outside 0 to 3, lead to 0.
    for (auto [from, to] : {std::pair<const char*, const char*>{"", ""}, {"abc", "abc"}, {"7", "0"}, {"-5", "0"}}) {
        shown->SetText(from);
        btn->Press();
        EXPECT_EQ(shown->text(), to) << from;
    }
    FrameWork::DelegateMgr::Instance()->updateCurrentMapNameTxt.Remove(token);
}
