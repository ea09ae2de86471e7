/*
 * Raises toasts and the tip box through the singletons TipsMgr and DelegateMgr, then reads the
 * outcome off the game objects of the dialog hierarchy. Toasts appear as children of one layer in
 * the order they were opened, while the tip box is a single object that an integer state shows or
 * hides. Checks alternate with Frames and Seconds calls, so each one belongs to a certain moment
 * of an animation or a deferred destroy. AccountData::language is shared static state, which the
 * language test sets to 1 and puts back to 0.
 */
#include "data/tables/Table_text_language.h"
#include "engine/ui/Text.h"
#include "framework/tips/Tips.h"
#include "framework/tips/TipDialogRoot.h"
#include "framework/panels/DialogFixture.h"

using engine::GameObject;

class ToastTest : public DialogTest {
protected:
    GameObject* Layer() { return Find("Dialog/TipDialogRoot/TipsUI"); }
    static engine::Text* TextOf(GameObject* toast) { return toast->GetComponent<Tips>()->text.get(); }
};

TEST_F(ToastTest, TwoToastsInOneFrameRiseFadeAndAreGoneAfterASecond) {
    auto* tips = FrameWork::TipsMgr::Instance();
    tips->OpenTips("Not enough gold", 0);
    tips->OpenTips("Not enough diamonds", 1);
    ASSERT_EQ(Layer()->childCount(), 2);
    // The toasts destroy themselves during this test. A Ref then turns false, whereas a raw
    // pointer would dangle and could not be asked.
    engine::Ref<GameObject> first(Layer()->GetChild(0)), second(Layer()->GetChild(1));
    EXPECT_EQ(TextOf(second.get())->text(), "Not enough diamonds") << "the newest is drawn on top";
    float startY = first->transform()->localPosition().y;
    EXPECT_EQ(second->transform()->localPosition().y, startY);
    EXPECT_EQ(TextOf(first.get())->color, engine::Color::white());

    Seconds(0.5);
    ASSERT_TRUE(first && second);
    float y = first->transform()->localPosition().y;
    EXPECT_GT(y, startY + 20);
    EXPECT_LT(y, startY + 150);
    EXPECT_EQ(second->transform()->localPosition().y, y);
    // The bounds are loose on purpose of the check: they ask for a fade that has begun but is not
    // half done, without fixing the curve.
    float a = TextOf(first.get())->color.a;
    EXPECT_GT(a, 0.5f);
    EXPECT_LT(a, 0.95f);

    // Together with the first wait this makes 1.05 s, just past the one second a toast lives.
    Seconds(0.55);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(Layer()->childCount(), 0);
}

TEST_F(ToastTest, ColourTypeTwoKeepsTheTemplateColourAndScenesDoNotEndAToast) {
    FrameWork::TipsMgr::Instance()->OpenTips("Box opened", 2);
    GameObject* toast = Layer()->GetChild(0);
    EXPECT_NE(TextOf(toast)->color, engine::Color::white());
    EXPECT_EQ(toast->transform()->localScale(), engine::Vector3::one());
    // The scene's builder is empty, so the toast counted below must have survived the load and
    // cannot have been built by it.
    world.scenes().Register("Next", [](engine::World&) {});
    world.scenes().LoadNow("Next");
    Frames(1);
    EXPECT_EQ(Layer()->childCount(), 1);
}

class ToastWithoutLayerTest : public DialogTest {
protected:
    ToastWithoutLayerTest() : DialogTest(false) {}
};

TEST_F(ToastWithoutLayerTest, NothingIsShownUntilTheLayerExists) {
    FrameWork::TipsMgr::Instance()->OpenTips("lost", 0);
    Frames(1);
    FrameWork::BuildDialogHierarchy();
    GameObject* layer = Find("Dialog/TipDialogRoot/TipsUI");
    // The earlier request was dropped, not queued: the new layer starts empty, and "found" brings
    // the count to 1, not 2.
    EXPECT_EQ(layer->childCount(), 0);
    FrameWork::TipsMgr::Instance()->OpenTips("found", 0);
    EXPECT_EQ(layer->childCount(), 1);
}

class TipFrameTest : public DialogTest {
protected:
    TipFrameTest() { Frames(1); }  // the tip box's Start
    GameObject* Frame() { return Find("Dialog/TipDialogRoot/tipKuang"); }
    std::string FrameText() { return Frame()->FindChild("Text")->GetComponent<engine::Text>()->text(); }
    void Raise(int state) { FrameWork::DelegateMgr::Instance()->settingHallCarDwTipKuangState.Invoke(state); }
};

TEST_F(TipFrameTest, StatesShowToggleAndHideAndTheTextFollowsTheLanguage) {
    EXPECT_FALSE(Frame()->activeSelf());
    EXPECT_EQ(FrameText(), Table_text_language::GetUIWord("tooltip_03", 0));
    // State 0 hides, 1 toggles, 2 shows, and an unknown value such as 7 leaves the box as it is.
    Raise(0);
    EXPECT_FALSE(Frame()->activeSelf());
    Raise(1);
    EXPECT_TRUE(Frame()->activeSelf());
    Raise(1);
    EXPECT_FALSE(Frame()->activeSelf());

    // The language changes before the raise because showing the box is what rewrites its text.
    AccountData::language = 1;
    Raise(2);
    EXPECT_TRUE(Frame()->activeSelf());
    EXPECT_EQ(FrameText(), Table_text_language::GetUIWord("tooltip_03", 1));
    Raise(2);
    EXPECT_TRUE(Frame()->activeSelf());
    Raise(7);
    EXPECT_TRUE(Frame()->activeSelf());

    AccountData::language = 0;
    Raise(0);  // hiding does not rewrite
    EXPECT_EQ(FrameText(), Table_text_language::GetUIWord("tooltip_03", 1));
    // The box is hidden here, so this call must reach the text of an inactive object too.
    Find("Dialog/TipDialogRoot")->GetComponent<TipDialogRoot>()->UpdateTxtLanguage();
    EXPECT_EQ(FrameText(), Table_text_language::GetUIWord("tooltip_03", 0));
}

TEST_F(TipFrameTest, SubscribesOnceAndLeavesTheHubWhenDestroyed) {
    auto& field = FrameWork::DelegateMgr::Instance()->settingHallCarDwTipKuangState;
    EXPECT_EQ(field.Count(), 1);
    // Switching off and on must not subscribe again: with two handlers, state 1 would toggle twice
    // and seem to do nothing.
    Find("Dialog/TipDialogRoot")->SetActive(false);
    Find("Dialog/TipDialogRoot")->SetActive(true);
    Frames(1);
    EXPECT_EQ(field.Count(), 1);
    engine::Object::Destroy(Find("Dialog"));
    Frames(1);
    EXPECT_EQ(field.Count(), 0);
}

TEST(TipFrameText, UnderscoresBreakLines) {
    EXPECT_EQ(TipDialogRoot::BreakLines("a_b_c"), "a\nb\nc");
    EXPECT_EQ(TipDialogRoot::BreakLines("plain"), "plain");
}
