/*
 * Drives an Animator through simulated game time and checks the pose, the state information and
 * the events it sends. A Receiver on the same object binds methods by name and logs each call with
 * its time, so a test can ask when an event fired. The first state added becomes the default and
 * starts at once, so adding the states in another order changes what plays. Event times are
 * compared within one frame, since time advances in frame steps.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Records the animation events it receives, with the game time.
struct Receiver : Component {
    // Call name and game time in order of arrival; a call of Say is stored with its argument, as
    // in "Say hi".
    std::vector<std::pair<std::string, double>> calls;
    void Awake() override {
        // m is captured by value. It points to a string literal, so it remains valid after the
        // loop has ended.
        for (const char* m : {"Begin", "Hit", "OpenStart", "OpenFinish", "CloseStart"})
            BindMethod(m, [this, m] { calls.emplace_back(m, Time::time()); });
        BindMethod("Say", [this](const std::string& arg) { calls.emplace_back("Say " + arg, Time::time()); });
        BindMethod("CloseFinish", [this] {
            calls.emplace_back("CloseFinish", Time::time());
            // Deactivates the object from inside the animator's own event, so the animator has to
            // cope with being switched off while it delivers one.
            gameObject()->SetActive(false);  // a close that hides its panel
        });
    }
    std::vector<double> TimesOf(const std::string& m) const {
        std::vector<double> out;
        for (auto& [name, t] : calls)
            if (name == m) out.push_back(t);
        return out;
    }
};

// Builds one object with a receiver and an animator but no states, so a test's first AddState
// decides the default.
class AnimatorTest : public WorldTest {
protected:
    AnimatorTest() {
        go = GameObject::Create("Panel");
        receiver = go->AddComponent<Receiver>();
        animator = go->AddComponent<Animator>();
    }
    GameObject* go;
    Receiver* receiver;
    Animator* animator;
};

TEST_F(AnimatorTest, DefaultStatePlaysOnCreationWithItsLengthReadableAtOnce) {
    AddPanelAnimations(animator);
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Open");
    EXPECT_FLOAT_EQ(info.length, 0.2f);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0);
    EXPECT_EQ(go->transform()->localScale(), Vector3::zero());  // posed before the first frame
    float widest = 0;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        // The peak has to be sampled frame by frame, because the scale is back at exactly one when
        // the clip ends.
        widest = std::max(widest, go->transform()->localScale().x);
    }
    EXPECT_GT(widest, 1.02f);  // out-back overshoot
    EXPECT_EQ(go->transform()->localScale(), Vector3::one());
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    ASSERT_EQ(receiver->TimesOf("OpenStart").size(), 1u);
    ASSERT_EQ(receiver->TimesOf("OpenFinish").size(), 1u);
    EXPECT_NEAR(receiver->TimesOf("OpenFinish").at(0), 0.2, kFrame);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTime) {
    AnimationClip loop;
    loop.SetLength(1).SetLoop(true).AddEvent(0, "Begin").AddEvent(0.25f, "Hit").AddEvent(0.5f, "Say", "hi");
    animator->AddState("Loop", loop);
    AnimationClip once;
    once.SetLength(1).AddEvent(0.5f, "Hit");
    animator->AddState("Once", once);
    // 2.6 s is two full passes and 0.6 of a third, which is past the last event at 0.5. So the
    // three events fire three times each, Hit at 0.25, 1.25 and 2.25.
    Seconds(2.6);
    auto hits = receiver->TimesOf("Hit");
    ASSERT_EQ(hits.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(hits[size_t(i)], 0.25 + i, kFrame);
    auto begins = receiver->TimesOf("Begin");
    ASSERT_EQ(begins.size(), 3u);
    EXPECT_NEAR(begins[1], 1.0, kFrame);
    EXPECT_EQ(receiver->TimesOf("Say hi").size(), 3u);  // with its string argument

    // Drops the looping clip's hits so that the count below belongs to "Once" alone.
    receiver->calls.clear();
    animator->Play("Once");
    Seconds(3);
    ASSERT_EQ(receiver->TimesOf("Hit").size(), 1u);
    // Normalized time keeps counting past 1 on a clip that does not loop: 3 s over a length of 1 s
    // gives 3, although Hit fired only once.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 3, 0.05);
}

TEST_F(AnimatorTest, PlaySwitchesStatesAndAnEventMayHideThePanel) {
    AddPanelAnimations(animator);
    Seconds(0.3);
    animator->Play("Close");
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Close"));
    EXPECT_FLOAT_EQ(info.length, 0.15f);
    Seconds(0.05);
    animator->Play("Close");  // already current: goes on
    // 0.05 s of 0.15 s is about 0.33. A restart would have put it back to 0.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f);
    animator->Play("Missing");
    // An unknown state name leaves the current state playing.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Close"));
    // Brings the close to 0.25 s in total, past its 0.15 s, so its final event has fired.
    Seconds(0.2);
    EXPECT_FALSE(go->activeSelf());  // CloseFinish hid it
    EXPECT_EQ(go->transform()->localScale(), Vector3::zero());
    EXPECT_EQ(receiver->TimesOf("CloseFinish").size(), 1u);

    receiver->calls.clear();
    go->SetActive(true);  // shown again: the open animation plays again
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_EQ(go->transform()->localScale(), Vector3::zero());
    Seconds(0.3);
    EXPECT_EQ(receiver->TimesOf("OpenFinish").size(), 1u);
}

TEST_F(AnimatorTest, DisabledOrHiddenAnimatorHoldsItsPose) {
    AnimationClip move;
    move.SetLength(1).AddPosition("", {{0, {0, 0, 0}}, {1, {10, 0, 0}}}).AddEvent(0.75f, "Hit");
    animator->AddState("Move", move);
    Seconds(0.5);
    animator->SetEnabled(false);
    float x = go->transform()->localPosition().x;
    float n = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_NEAR(x, 5, 0.2f);
    // Another second would have carried the clip past the event at 0.75 s, so the empty list shows
    // that time stood still for it.
    Seconds(1);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, x);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, n);
    EXPECT_TRUE(receiver->TimesOf("Hit").empty());

    animator->SetEnabled(true);  // switched on: the default state from its start
    // Enabling does not resume from the held pose: x goes back from about 5 to 0.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0);
    Seconds(0.5);
    go->SetActive(false);
    x = go->transform()->localPosition().x;
    Seconds(1);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, x);
}

TEST_F(AnimatorTest, ClipsKeyPositionRotationAlphaAndChildActivity) {
    GameObject* child = GameObject::Create("Glow", go);
    GameObject::Create("Star", child);
    // -1 lies outside the keyed range, so the check for 1 below proves that the hook was called.
    float alpha = -1;
    animator->SetAlphaHook([&](float a) { alpha = a; });
    AnimationClip clip;
    // Paths are relative to the animator's object: an empty path is the object itself, and
    // "Glow/Star" is a grandchild.
    clip.AddPosition("Glow", {{0, {0, 0, 0}}, {1, {10, 0, 0}}})
        .AddRotation("", {{0, {0, 0, 0}}, {1, {0, 0, 90}}})
        .AddAlpha({{0, 1}, {1, 0}})
        .AddActive("Glow/Star", {{0, false}, {0.5f, true}});
    animator->AddState("Show", clip);
    // The first keys take effect as soon as the state is added, before a frame has run.
    EXPECT_FALSE(child->FindChild("Star")->activeSelf());
    EXPECT_FLOAT_EQ(alpha, 1);
    Seconds(0.5);
    EXPECT_NEAR(child->transform()->localPosition().x, 5, 1e-3);
    EXPECT_EQ(go->transform()->localRotation(), Quaternion::Euler(0, 0, 45));
    EXPECT_NEAR(alpha, 0.5f, 1e-3);
    // Activity switches at its key and is not blended, so Star is on from 0.5 s.
    EXPECT_TRUE(child->FindChild("Star")->activeSelf());
    Seconds(1);
    EXPECT_NEAR(alpha, 0, 1e-6);  // holds the last key
}

}  // namespace
