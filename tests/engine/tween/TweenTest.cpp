/*
 * Steps a world by frames and checks what tweens have written to floats, transforms, vectors and
 * colours at chosen times. A tween reads its start through a getter when it first plays, then
 * writes eased values through a setter until it completes, is killed or loses its target. A
 * TweenHandle tells whether the tween still exists and controls it from outside. Linear easing and
 * round durations are used where a value in mid-flight is checked, so it follows from the elapsed
 * time.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class TweenTest : public WorldTest {
protected:
    Transform* Make(const char* name = "T") { return GameObject::Create(name)->transform(); }
    // A linear 0 -> 10 float tween over 1 s driving value.
    Tween* Linear10(float& value, float duration = 1) {
        // The start comes from the getter, so the tween runs from 0 only if value is 0 when it
        // first plays. Both lambdas refer to the caller's variable, which must outlive the tween.
        return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 10.0f, duration)
            ->SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstPlaysAfterItsDelay) {
    Transform* t = Make();
    Tweens::DOLocalMoveX(t, 10, 1)->SetDelay(0.5f)->SetEase(Ease::Linear);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0);  // still waiting
    t->SetLocalPosition({5, 1, 2});
    // The first 0.25 s uses up the delay and the other 0.5 s is half the tween.
    Seconds(0.25 + 0.5);
    EXPECT_NEAR(t->localPosition().x, 7.5f, 1e-3);  // from 5, half way
    EXPECT_FLOAT_EQ(t->localPosition().y, 1);      // the other axes are left alone
    Seconds(0.5);
    EXPECT_NEAR(t->localPosition().x, 10, 1e-4);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadraticAndEasesHaveTheirShapes) {
    float v = 0;
    Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    Seconds(0.5);
    // Quadratic ease out at half time is 1 - 0.5 * 0.5 = 0.75, where a linear ease would give 0.5.
    EXPECT_NEAR(v, 0.75f, 1e-3);

    struct Case { Ease ease; float half; };
    for (Case c : {Case{Ease::Linear, 0.5f}, {Ease::InQuad, 0.25f}, {Ease::OutQuad, 0.75f}, {Ease::InOutQuad, 0.5f},
                   {Ease::InCubic, 0.125f}, {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f}}) {
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5) << int(c.ease);
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 1), 1);
    }
    // At half time this ease is 0.5, just like a linear one, so a quarter is checked too: 2 * 0.25
    // * 0.25 = 0.125.
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.25f), 0.125f, 1e-5);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.05f);  // overshoots, then settles
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutBack, 1), 1);
}

TEST_F(TweenTest, TweenMadeDuringAFrameCountsFromTheNextFrame) {
    struct Maker : Component {
        float value = 0;
        void Start() override {
            Tween::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
        }
    };
    auto* m = GameObject::Create("M")->AddComponent<Maker>();
    Frames(1);  // Start makes it
    EXPECT_FLOAT_EQ(m->value, 0);
    // Thirty frames of 1/60 s are half the duration. The frame that ran Start must not count, or
    // the value would be one frame ahead.
    Frames(30);
    EXPECT_NEAR(m->value, 0.5f, 1e-4);
}

TEST_F(TweenTest, LoopsRestartAndYoyoWithCounts) {
    struct Case { int loops; LoopType type; double at; float expect; bool done; };
    // Each pass lasts 1 s and a yoyo runs its odd passes, counted from 0, backwards. At 5.25 pass
    // 5 is a quarter of the way back from 10, which gives 7.5. An even number of yoyo passes ends
    // at 0, an odd number at 10, and -1 loops without end.
    const Case cases[] = {
        {2, LoopType::Yoyo, 0.5, 5, false},     {2, LoopType::Yoyo, 1.5, 5, false},
        {2, LoopType::Yoyo, 1.75, 2.5, false},  {2, LoopType::Yoyo, 2.1, 0, true},
        {3, LoopType::Restart, 1.5, 5, false},  {3, LoopType::Restart, 2.25, 2.5, false},
        {3, LoopType::Restart, 3.1, 10, true},  {3, LoopType::Yoyo, 3.1, 10, true},
        {-1, LoopType::Yoyo, 5.25, 7.5, false}, {-1, LoopType::Restart, 7.5, 5, false},
    };
    for (const Case& c : cases) {
        float v = 0;
        int completed = 0;
        TweenHandle h = Linear10(v)->SetLoops(c.loops, c.type)->OnComplete([&] { ++completed; });
        Seconds(c.at);
        EXPECT_NEAR(v, c.expect, 1e-3) << c.loops << " loops, at " << c.at;
        EXPECT_EQ(completed, c.done ? 1 : 0) << c.loops << " loops, at " << c.at;
        EXPECT_EQ(bool(h), !c.done);  // completed tweens are freed by default
        // For a finished tween the handle is already empty and this must do nothing. The others
        // still write to v, which goes away with this round of the loop, so they have to end here.
        h.Kill();
        Seconds(1);
        EXPECT_EQ(completed, c.done ? 1 : 0);  // once, and not after a kill
    }
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStart) {
    Transform* t = Make();
    t->SetLocalPosition({1, 2, 3});
    Tweens::DOLocalMove(t, {0, 1, 0}, 0.5f)->SetRelative()->SetDelay(0.2f);
    Seconds(0.1);
    t->SetLocalPosition({4, 2, 3});  // moved during the delay: this is the start
    Seconds(1);
    EXPECT_EQ(t->localPosition(), Vector3(4, 3, 3));

    // A single number applies to all three axes and, being relative, is added to the scale of 1.
    Tweens::DOScale(t, 0.5f, 0.2f)->SetRelative();
    Seconds(0.3);
    EXPECT_EQ(t->localScale(), Vector3(1.5f, 1.5f, 1.5f));
}

TEST_F(TweenTest, KeptTweenPausesPlaysCompletesRestartsAndKills) {
    float v = 0;
    int pauses = 0, completes = 0;
    // Without SetAutoKill(false) the tween would be freed on completion and the handle would be
    // empty for the restart below.
    TweenHandle h = Linear10(v)->SetAutoKill(false)->OnPause([&] { ++pauses; })->OnComplete([&] { ++completes; });
    Seconds(0.5);
    h.Pause();
    h.Pause();  // already paused: no second report
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(pauses, 1);
    float held = v;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(v, held);
    h.Play();
    EXPECT_TRUE(h.IsPlaying());
    Seconds(0.25);
    // Only playing time counts: 0.5 s before the pause and 0.25 s after it.
    EXPECT_NEAR(v, 7.5f, 1e-3);  // resumed where it stopped

    h.Complete();
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(pauses, 2);  // a kept tween reports a pause when it completes
    ASSERT_TRUE(h);        // kept
    EXPECT_FALSE(h.IsPlaying());
    h.Play();  // a completed tween plays again only through Restart
    EXPECT_FALSE(h.IsPlaying());

    v = 3;  // the start value is not read again
    h.Restart();
    // Restart uses the start stored at the first play, so the 3 written above is overwritten at
    // once.
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_TRUE(h.IsPlaying());
    Seconds(1.1);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(completes, 2);

    h.Restart();
    Seconds(0.2);
    h.Kill();
    EXPECT_FALSE(h);
    float at = v;
    Seconds(1);
    EXPECT_FLOAT_EQ(v, at);
    EXPECT_EQ(completes, 2);  // killing does not complete
}

TEST_F(TweenTest, CompleteBeforeFirstPlayReadsTheStartAndJumpsToTheEnd) {
    float v = 4;
    auto* t = Linear10(v)->SetDelay(1)->SetLoops(2, LoopType::Yoyo);
    // No frame has run and the delay is not over, so Complete itself has to read the start value
    // of 4.
    t->Complete();
    EXPECT_FLOAT_EQ(v, 4);  // two yoyo passes end where they began
    float w = 1;
    Tween::To([&] { return w; }, [&](float x) { w = x; }, 2.0f, 1.0f)->SetRelative()->Complete();
    // The start of 1 is read here and the relative end of 2 added to it.
    EXPECT_FLOAT_EQ(w, 3);
}

TEST_F(TweenTest, TweenEndsSilentlyWhenItsTargetDies) {
    GameObject* g = GameObject::Create("Dies");
    int updates = 0, completes = 0;
    // This tween is not linked to anything; it ends because the transform it moves is gone. The
    // tween of a plain float below knows no such target and needs SetLink.
    TweenHandle h = Tweens::DOLocalMove(g->transform(), {10, 0, 0}, 1)
                        ->OnUpdate([&] { ++updates; })
                        ->OnComplete([&] { ++completes; });
    float v = 0;
    int linkedCompletes = 0;
    auto* owner = GameObject::Create("Owner")->AddComponent<Component>();
    TweenHandle linked = Linear10(v)->SetLink(owner)->OnComplete([&] { ++linkedCompletes; });
    Seconds(0.5);
    Object::Destroy(g);
    Object::Destroy(owner);
    Frames(1);
    // Counted after the frame in which the objects go, so an update before that does not matter.
    int seen = updates;
    Seconds(2);
    EXPECT_EQ(updates, seen);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(linkedCompletes, 0);
    EXPECT_FALSE(h);
    EXPECT_FALSE(linked);
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetAndByIdReplaceARunningTween) {
    Transform* t = Make();
    Tweens::DOLocalMoveX(t, 10, 1);
    Tweens::DOScale(t, 2, 1);
    float v = 0;
    Linear10(v)->SetId("bar");
    Seconds(0.2);
    EXPECT_TRUE(Tween::IsTweening(t));
    // Both tweens of the transform are ended; the one with the id drives a float and is not
    // touched.
    EXPECT_EQ(Tween::Kill(t), 2);
    EXPECT_FALSE(Tween::IsTweening(t));
    Tweens::DOLocalMoveX(t, -5, 0.5f);
    EXPECT_EQ(Tween::KillId("bar", true), 1);  // complete: jumps to the end
    EXPECT_FLOAT_EQ(v, 10);
    Seconds(0.6);
    // The new move must be neither ended nor disturbed by the earlier kill of the same target.
    EXPECT_NEAR(t->localPosition().x, -5, 1e-4);
    // The scale stopped where it was at 0.2 s instead of jumping to its end.
    EXPECT_LT(t->localScale().x, 2);
}

TEST_F(TweenTest, UnscaledTweenIgnoresTimeScale) {
    float a = 0, b = 0;
    Linear10(a);
    // This one runs on unscaled time, so 30 frames at time scale 0 still bring it half way.
    Linear10(b)->SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(30);
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_NEAR(b, 5, 1e-3);
}

TEST_F(TweenTest, RotationsTurnFastOrThroughFullTurns) {
    Transform* t = Make();
    Tweens::DOLocalRotate(t, {0, 0, -720}, 1.2f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    Seconds(0.15);
    // -720 degrees in 1.2 s is 600 a second, so 0.15 s turns by 90 and 0.45 s by 270. Taking the
    // shortest way would not move at all, as the end looks the same as the start.
    EXPECT_EQ(t->localRotation(), Quaternion::Euler(0, 0, -90));
    Seconds(0.3);
    EXPECT_EQ(t->localRotation(), Quaternion::Euler(0, 0, -270));  // beyond the first half turn
    Seconds(0.8);
    EXPECT_EQ(t->localRotation(), Quaternion::identity());

    Tweens::DORotate(t, {0, 90, 0}, 0.5f)->SetEase(Ease::Linear);
    Seconds(0.25);
    EXPECT_EQ(t->rotation(), Quaternion::Euler(0, 45, 0));
    Seconds(0.3);
    EXPECT_EQ(t->rotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(TweenTest, ShakeFadesAndEndsOnItsOrigin) {
    Transform* t = Make();
    t->SetLocalPosition({5, 5, 1});
    Tweens::DOShakePosition(t, 1, 3, 10, 90, true)->SetEase(Ease::Linear);
    float early = 0, late = 0;
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        Vector3 off = t->localPosition() - Vector3(5, 5, 1);
        EXPECT_FLOAT_EQ(off.z, 0);  // a float strength shakes in the plane
        // Up to 3 on each of two axes gives at most 3 times the square root of 2; the factor is
        // rounded up slightly.
        EXPECT_LE(off.magnitude(), 3 * 1.4143f);
        if (off.magnitude() > 0.5f) moved = true;
        // The first 20 frames are compared with the last 15 rather than frame by frame, because a
        // shake also passes near its origin while it is strong.
        if (i < 20) early = std::max(early, off.magnitude());
        if (i >= 45) late = std::max(late, off.magnitude());
    }
    // The 60 frames last exactly as long as the shake; two more make sure it has ended.
    Frames(2);
    EXPECT_TRUE(moved);
    EXPECT_LT(late, early);  // faded out
    EXPECT_EQ(t->localPosition(), Vector3(5, 5, 1));

    t->SetLocalEulerAngles({0, 30, 0});
    // Two loops of 0.5 s, so the 1.1 s below covers both and the rotation must be back where it
    // began.
    Tweens::DOShakeRotation(t, 0.5f, 20)->SetLoops(2);
    Tweens::DOShakeScale(t, 0.5f, 0.3f);
    Seconds(1.1);
    EXPECT_EQ(t->localRotation(), Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(t->localScale(), Vector3::one());
}

TEST_F(TweenTest, GenericVectorColourAndAxisTweens) {
    Vector2 size{100, 40};
    // Only axis 0 is driven: x goes from 100 to 0 while y must keep its 40.
    Tween::ToAxis([&] { return size; }, [&](Vector2 s) { size = s; }, 0.0f, 0.5f, 0)->SetEase(Ease::Linear);
    Color c = Color::red();
    Tween::ToAlpha([&] { return c; }, [&](Color x) { c = x; }, 0.0f, 0.5f)->SetEase(Ease::Linear);
    Vector3 p;
    Tween::To([&] { return p; }, [&](Vector3 x) { p = x; }, {2, 4, 6}, 0.5f)->SetEase(Ease::Linear);
    Seconds(0.25);
    EXPECT_NEAR(size.x, 50, 1e-3);
    EXPECT_FLOAT_EQ(size.y, 40);
    EXPECT_EQ(c, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(p, Vector3(1, 2, 3));
    Seconds(0.3);
    EXPECT_EQ(size, Vector2(0, 40));
    EXPECT_EQ(c, Color(1, 0, 0, 0));
}

TEST_F(TweenTest, ThrowingSetterEndsOnlyItsOwnTween) {
    float good = 0;
    int errors = Log::ErrorCount();
    TweenHandle bad = Tween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("broken"); }, 1.0f, 1.0f);
    Linear10(good);
    Seconds(0.5);
    EXPECT_FALSE(bad);
    // One error over half a second of frames shows that the tween was dropped at the first throw
    // and not called again.
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_NEAR(good, 5, 1e-3);
}

TEST_F(TweenTest, EachWorldHasItsOwnTweens) {
    float v = 0;
    Linear10(v)->SetLoops(-1);
    ASSERT_EQ(TweenManager::Current().ActiveCount(), 1);
    for (int i = 0; i < 2; ++i) {
        auto other = std::make_unique<World>();  // may reuse the address of the one before
        // The new world has become the current one but has no manager yet; the first tween made
        // below brings it into being.
        EXPECT_EQ(TweenManager::CurrentOrNull(), nullptr);
        float w = 0;
        Linear10(w)->SetLoops(-1);
        other->Frame(kFrame);
        other->Frame(kFrame);
        EXPECT_GT(w, 0);
    }
    // With the inner worlds gone the fixture's world is current again, and its one tween was
    // neither lost nor joined by theirs.
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 1);
    Frames(2);
    EXPECT_GT(v, 0);
}

TEST_F(TweenTest, KeptTweenKilledInItsOwnCompletionFiresNoPause) {
    float v = 0;
    int pauses = 0;
    TweenHandle h;
    // A kept tween normally reports a pause after completing, but here the completion callback
    // kills it first, so that report must not follow. The callback refers to h, which is why h is
    // declared before the tween is made.
    h = Linear10(v, 0.5f)->SetAutoKill(false)->OnPause([&] { ++pauses; })->OnComplete([&] { h.Kill(); });
    Seconds(1);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(pauses, 0);
    EXPECT_FALSE(h);
}

// After a day of play an endless loop still steps by exactly one frame's share each frame.
TEST_F(TweenTest, EndlessLoopStepsEvenlyAfterADayOfPlay) {
    float v = 0;
    Linear10(v, 1.0f)->SetLoops(-1);
    Frames(1);
    // 86400 s is a whole number of 1 s passes, so the position in the loop is the same as before.
    world.Frame(86400.0f);  // a day in one step: the loop is back at its start
    std::vector<float> values;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        values.push_back(v);
    }
    // A float near 86400 moves in steps of 1/128 s, about half a frame, so a running total kept in
    // one would give uneven steps far outside this tolerance. The 12 values span less than one
    // pass, so no jump back to 0 falls between them.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_NEAR(values[i] - values[i - 1], 10.0f / 60, 1e-3) << i;
}

}  // namespace
