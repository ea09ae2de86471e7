/*
 * Checks when the parts of a sequence run and what loops, restarts and links do to them. Each test
 * chains tweens, intervals and callbacks onto a sequence, steps the world with Seconds or Frames,
 * and reads the local variables that the tweens write. Callbacks count their calls or go through
 * Mark, which stores the world's time for MarkTime to find. The lambdas hold references to those
 * locals, so these must live as long as the world is stepped.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/tween/Tweens.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class SequenceTest : public WorldTest {
protected:
    // Linear easing makes the value at a given time easy to work out: 0 to 10 over 1 s is 5 at 0.5
    // s.
    static Tween* LinearTo(float& v, float end, float duration) {
        return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration)->SetEase(Ease::Linear);
    }
    void Mark(const char* what) { marks.emplace_back(what, Time::time()); }
    double MarkTime(const std::string& what) const {
        for (auto& [w, t] : marks)
            if (w == what) return t;
        // No expected time is negative, so a missing mark fails the comparison.
        return -1;
    }
    std::vector<std::pair<std::string, double>> marks;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    float x = 0, y = 0, z = 0, w = 0;
    Sequence* s = Tweens::Sequence();
    s->Append(LinearTo(x, 10, 1))             // 0 .. 1
        ->Join(LinearTo(y, 10, 0.5f))         // 0 .. 0.5
        ->AppendInterval(0.5f)                // 1 .. 1.5
        ->AppendCallback([&] { Mark("cb"); })  // 1.5
        ->Append(LinearTo(z, 10, 0.5f))       // 1.5 .. 2
        ->Insert(0.25f, LinearTo(w, 10, 0.5f))
        ->InsertCallback(0.75f, [&] { Mark("inserted"); })
        ->OnComplete([&] { Mark("done"); });
    // Only the appended parts add up, 1 + 0.5 + 0.5; the joined and inserted ones end before that
    // and do not lengthen it.
    EXPECT_FLOAT_EQ(s->Duration(), 2);
    Seconds(0.5);
    EXPECT_NEAR(x, 5, 1e-3);
    EXPECT_NEAR(y, 10, 1e-3);
    // Inserted at 0.25 with a length of 0.5, so at 0.5 it is half way.
    EXPECT_NEAR(w, 5, 1e-3);
    EXPECT_FLOAT_EQ(z, 0);
    Seconds(0.5);
    z = 4;  // not reached yet: this is where z's tween will start
    Seconds(0.75);
    // The time is 1.75, half way through z's tween, which runs from the 4 set above to 10.
    EXPECT_NEAR(z, 7, 1e-3);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(z, 10);
    // A callback runs on the frame that reaches its time, so a mark may be up to one frame off.
    EXPECT_NEAR(MarkTime("inserted"), 0.75, kFrame);
    EXPECT_NEAR(MarkTime("cb"), 1.5, kFrame);
    EXPECT_NEAR(MarkTime("done"), 2.0, kFrame);
    EXPECT_EQ(marks.size(), 3u);
}

TEST_F(SequenceTest, RestartLoopsRewindAndYoyoLoopsPlayBack) {
    // Two moves of one value one after the other: a restart must bring back the first start.
    float v = 0;
    int calls = 0, done = 0;
    Tweens::Sequence()
        ->Append(LinearTo(v, 10, 1))
        ->AppendCallback([&] { ++calls; })
        ->Append(LinearTo(v, 0, 1))
        ->SetLoops(2)
        ->OnComplete([&] { ++done; });
    Seconds(1.5);
    EXPECT_NEAR(v, 5, 1e-3);
    Seconds(0.75);
    // At 2.25 the second pass is a quarter into its first move, which must start from 0 again.
    EXPECT_NEAR(v, 2.5, 1e-3);  // second pass, first move
    EXPECT_EQ(calls, 1);
    Seconds(1);
    EXPECT_EQ(calls, 2);
    Seconds(1);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(v, 0, 1e-3);

    float u = 0;
    calls = 0;
    // Three passes of 1 s: the checks fall at 1.5, 2.5 and 3.5, when the value is half way back,
    // half way forward and at the end.
    Tweens::Sequence()->Append(LinearTo(u, 10, 1))->AppendCallback([&] { ++calls; })->SetLoops(3, LoopType::Yoyo);
    Seconds(1.5);
    EXPECT_NEAR(u, 5, 1e-3);  // coming back
    Seconds(1);
    EXPECT_NEAR(u, 5, 1e-3);  // third pass, forward again
    Seconds(1);
    EXPECT_FLOAT_EQ(u, 10);
    EXPECT_EQ(calls, 2);  // callbacks run on forward passes
}

TEST_F(SequenceTest, KeptSequenceRestartsAndALinkedOneEndsSilently) {
    float v = 0;
    int calls = 0;
    TweenHandle h = Tweens::Sequence()
                        ->AppendInterval(0.2f)
                        ->AppendCallback([&] { ++calls; })
                        ->Append(LinearTo(v, 10, 0.5f))
                        ->SetAutoKill(false);
    Seconds(1);
    EXPECT_FLOAT_EQ(v, 10);
    h.Restart();
    // Restart writes the start value at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(v, 0);
    Seconds(1);
    EXPECT_EQ(calls, 2);

    auto* owner = GameObject::Create("Owner")->AddComponent<Component>();
    int late = 0;
    Tweens::Sequence()->AppendInterval(0.5f)->AppendCallback([&] { ++late; })->SetLink(owner);
    Seconds(0.2);
    // The owner goes at 0.2 s, before the callback is due at 0.5 s.
    Object::Destroy(owner->gameObject());
    Seconds(1);
    EXPECT_EQ(late, 0);
}

TEST_F(SequenceTest, TweenThatAlreadyPlaysCannotJoin) {
    float a = 0, b = 0;
    Tween* playing = LinearTo(a, 1, 1);
    Frames(1);
    Sequence* s = Tweens::Sequence();
    s->Append(playing)->Append(LinearTo(b, 1, 1));
    // The playing tween was refused, so only the tween of b counts towards the length.
    EXPECT_FLOAT_EQ(s->Duration(), 1);
    Seconds(1.1);
    EXPECT_FLOAT_EQ(a, 1);  // went on by itself
    EXPECT_FLOAT_EQ(b, 1);
}

}  // namespace
