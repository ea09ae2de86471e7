/*
 * Runs the life of a tween: Advance spends the delay, starts the tween on its first play, adds to
 * elapsed_ and shows the result through the virtual Goto, then ends in Finish. A sequence drives
 * its children through SequenceSeek and SequenceRewind instead, on the same elapsed_, started_ and
 * complete_ state. Startup and Goto can run outside code that kills the tween or its target, so
 * both are checked again before the work goes on. Killing only sets a flag; the manager drops the
 * tween later.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

Tween::~Tween() = default;

Tween* Tween::Register(std::shared_ptr<Tween> t) {
    Tween* raw = t.get();
    TweenManager::Current().Add(std::move(t));
    return raw;
}

// ---- settings

Tween* Tween::SetEase(Ease ease) { ease_ = ease; return this; }
Tween* Tween::SetDelay(float seconds) { delay_ = std::max(0.0f, seconds); return this; }
Tween* Tween::SetLoops(int loops, LoopType type) {
    // Any negative count is stored as -1 and 0 becomes 1, so other code can test loops_ < 0 for
    // endless.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return this;
}
Tween* Tween::SetRelative(bool relative) { relative_ = relative; return this; }
Tween* Tween::SetAutoKill(bool autoKill) { autoKill_ = autoKill; return this; }
Tween* Tween::SetUpdate(bool unscaled) { unscaled_ = unscaled; return this; }
Tween* Tween::SetId(std::string id) { id_ = std::move(id); return this; }
Tween* Tween::SetTarget(Object* target) {
    target_ = Ref<Object>(target);
    targetKey_ = target;
    return this;
}
Tween* Tween::SetLink(Object* owner) {
    link_ = Ref<Object>(owner);
    hasLink_ = owner != nullptr;
    return this;
}
Tween* Tween::OnStart(Callback fn) { onStart_ = std::move(fn); return this; }
Tween* Tween::OnUpdate(Callback fn) { onUpdate_ = std::move(fn); return this; }
Tween* Tween::OnComplete(Callback fn) { onComplete_ = std::move(fn); return this; }
Tween* Tween::OnPause(Callback fn) { onPause_ = std::move(fn); return this; }

// ---- state

bool Tween::Alive() const {
    // The key stays set after the object dies, so a key with an empty target_ means a dead target
    // rather than none. hasLink_ plays the same part for link_.
    if (targetKey_ && !target_) return false;
    if (hasLink_ && !link_) return false;
    return true;
}

bool Tween::IsPlaying() const { return !killed_ && playing_ && !complete_ && Alive(); }
bool Tween::IsActive() const { return !killed_ && Alive(); }

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * float(loops_);
}

int Tween::CompletedLoops() const {
    if (duration_ <= 0) return complete_ ? std::max(1, loops_) : 0;
    // The epsilon counts a pass that rounding left just short: with duration 0.5 and elapsed
    // 0.999995 the quotient is 2.00001, giving 2 and not 1.
    int n = int(std::floor((elapsed_ + kTimeEpsilon) / duration_));
    return loops_ < 0 ? n : std::min(n, loops_);
}

float Tween::Progress(double e) const {
    long long loop;
    float t;
    if (duration_ <= 0) {
        // With no length there is only the final state, so the last pass is taken at its end. Two
        // Yoyo passes give loop 1, which is mirrored, and so end on the start value.
        loop = loops_ > 0 ? loops_ - 1 : 0;
        t = 1;
    } else {
        loop = (long long)(std::floor(e / duration_));
        // The exact end belongs to the last pass, not to one after it: duration 2, 3 loops and e =
        // 6 give loop 3, cut to 2, and t = (6 - 4) / 2 = 1.
        if (loops_ > 0 && loop >= loops_) loop = loops_ - 1;
        if (loop < 0) loop = 0;
        t = float(std::clamp((e - double(loop) * duration_) / duration_, 0.0, 1.0));
    }
    // Backward passes run the same curve mirrored in time.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    return EaseValue(EffectiveEase(Ease::OutQuad), t);
}

void Tween::Fire(const Callback& fn) {
    if (!fn || !Alive()) return;
    Callback copy = fn;  // the callback may replace itself
    World::Guard(nullptr, "tween callback", copy);
}

// ---- running

void Tween::DoStartup() {
    // Set before calling out, so an onStart_ callback that calls Complete does not run the startup
    // twice.
    started_ = true;
    Startup();
    Fire(onStart_);
}

void Tween::Advance(float dt) {
    if (killed_ || !playing_ || complete_) return;
    if (!Alive()) { killed_ = true; return; }
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_ - kTimeEpsilon) return;
        // Time beyond the delay is played at once: delay 0.2 with 0.15 already waited and a step
        // of 0.1 leaves about 0.05 for the tween.
        dt = float(std::max(0.0, delayElapsed_ - delay_));
        delayElapsed_ = delay_;
    }
    if (!started_) {
        DoStartup();
        if (killed_ || !Alive()) return;
    }
    double prev = elapsed_;
    elapsed_ += dt;
    bool done = loops_ >= 0 && elapsed_ >= Duration() - kTimeEpsilon;
    // Lands on the exact end, so the last Goto does not depend on the size of the frame step.
    if (done) elapsed_ = Duration();
    Goto(elapsed_, prev);
    if (killed_ || !Alive()) return;
    Fire(onUpdate_);
    // onUpdate_ may have called Complete, which already ran Finish; a second run would fire
    // onComplete_ twice.
    if (done && !complete_ && !killed_) Finish();
}

void Tween::Finish() {
    complete_ = true;
    playing_ = false;
    if (autoKill_) killed_ = true;  // set first: a completion callback cannot revive it
    Fire(onComplete_);
    // A Restart from onComplete_ clears complete_, so a kept tween that is playing again reports
    // no pause.
    if (!autoKill_ && complete_ && !killed_) Fire(onPause_);  // not when the callback killed it
}

// ---- control

void Tween::Play() {
    if (killed_ || complete_ || playing_) return;
    playing_ = true;
}

void Tween::Pause() {
    if (killed_ || !playing_) return;
    playing_ = false;
    if (!complete_) Fire(onPause_);
}

void Tween::Restart(bool includeDelay) {
    if (killed_) return;
    if (inSequence_) {
        Log::Warn("a tween inside a sequence is restarted with its sequence");
        return;
    }
    double prev = elapsed_;
    elapsed_ = 0;
    complete_ = false;
    playing_ = true;
    if (includeDelay) delayElapsed_ = 0;
    // Before the first play no start value has been read, so there is nothing to show again.
    if (started_ && Alive()) Rewind(prev);
}

void Tween::Complete() {
    if (killed_ || complete_ || loops_ < 0) return;
    if (inSequence_) {
        Log::Warn("a tween inside a sequence completes with its sequence");
        return;
    }
    if (!Alive()) { killed_ = true; return; }
    // Marks the delay as spent, so a kept tween later restarted without its delay plays at once.
    delayElapsed_ = delay_;
    if (!started_) {
        DoStartup();
        if (killed_ || !Alive()) return;
    }
    double prev = elapsed_;
    elapsed_ = Duration();
    Goto(elapsed_, prev);
    if (killed_ || !Alive()) return;
    Finish();
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    // Complete does nothing for an endless tween, which is then just killed. Inside a sequence it
    // would only log a warning, so it is skipped.
    if (complete && !inSequence_) Complete();
    killed_ = true;
}

// ---- inside a sequence

void Tween::SequenceSeek(float local, bool forward) {
    if (killed_) return;
    if (!Alive()) { killed_ = true; return; }
    // local still includes this tween's own delay: with delay 0.5, a local time of 0.3 lies before
    // the start and 0.8 means 0.3 played.
    if (local < delay_ - kTimeEpsilon) {
        // Moved back before its start: show the start value again.
        if (started_ && (elapsed_ > 0 || complete_)) {
            double prev = elapsed_;
            elapsed_ = 0;
            complete_ = false;
            Goto(0, prev);
        }
        return;
    }
    if (!started_) {
        DoStartup();
        if (killed_ || !Alive()) return;
    }
    float total = Duration();
    float e = std::clamp(local - delay_, 0.0f, total);
    if (e >= total - kTimeEpsilon) e = total;
    // Nothing moved: leave the property to whatever else drives it now.
    if (shown_ && e == elapsed_) return;
    shown_ = true;
    double prev = elapsed_;
    elapsed_ = e;
    Goto(e, prev);
    if (killed_ || !Alive()) return;
    Fire(onUpdate_);
    // Completion is reported only when moving forward. Seeking back below the end clears
    // complete_, so the next forward pass reports it again.
    if (forward && e >= total && !complete_) {
        complete_ = true;
        Fire(onComplete_);
    } else if (e < total) {
        complete_ = false;
    }
}

void Tween::SequenceRewind() {
    // A child that never started has changed nothing and is left alone. No callbacks of this tween
    // are fired here.
    if (killed_ || !started_) return;
    if (!Alive()) { killed_ = true; return; }
    double prev = elapsed_;
    elapsed_ = 0;
    complete_ = false;
    Rewind(prev);
}

// ---- finding

int Tween::Kill(const Object* target, bool complete) {
    // Asks for an existing manager only, so a search in a world without tweens does not create
    // one.
    auto* m = TweenManager::CurrentOrNull();
    if (!m || !target) return 0;
    int n = 0;
    m->ForEach([&](Tween& t) {
        if (t.targetKey_ == target && !t.killed_) {
            t.Kill(complete);
            ++n;
        }
    });
    return n;
}

int Tween::KillId(const std::string& id, bool complete) {
    auto* m = TweenManager::CurrentOrNull();
    if (!m) return 0;
    int n = 0;
    m->ForEach([&](Tween& t) {
        if (t.id_ == id && !t.killed_) {
            t.Kill(complete);
            ++n;
        }
    });
    return n;
}

int Tween::KillAll(bool complete) {
    auto* m = TweenManager::CurrentOrNull();
    if (!m) return 0;
    int n = 0;
    m->ForEach([&](Tween& t) {
        if (!t.killed_) {
            t.Kill(complete);
            ++n;
        }
    });
    return n;
}

bool Tween::IsTweening(const Object* target) {
    auto* m = TweenManager::CurrentOrNull();
    if (!m || !target) return false;
    bool found = false;
    m->ForEach([&](Tween& t) {
        if (t.targetKey_ == target && t.IsPlaying()) found = true;
    });
    return found;
}

// ---- generic shapes

Tween* Tween::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration) {
    auto g = std::move(getter);
    auto s = std::move(setter);
    // Both lambdas hold the getter: one reads the starting alpha, the other fetches the current
    // colour at each step, so changes made elsewhere to the other channels survive.
    return To([g] { return g().a; }, [g, s](float a) { s(g().WithAlpha(a)); }, alpha, duration);
}

Tween* Tween::ToAxis(std::function<Vector2()> getter, std::function<void(Vector2)> setter, float end, float duration, int axis) {
    auto g = std::move(getter);
    auto s = std::move(setter);
    // An axis out of range is pulled to the nearest component: 5 drives y and -1 drives x.
    int i = std::clamp(axis, 0, 1);
    return To([g, i] { Vector2 v = g(); return i == 0 ? v.x : v.y; },
              [g, s, i](float x) {
                  Vector2 v = g();
                  (i == 0 ? v.x : v.y) = x;
                  s(v);
              },
              end, duration);
}

Tween* Tween::ToAxis(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float end, float duration, int axis) {
    auto g = std::move(getter);
    auto s = std::move(setter);
    int i = std::clamp(axis, 0, 2);
    return To([g, i] { return g()[i]; },
              [g, s, i](float x) {
                  Vector3 v = g();
                  v[i] = x;
                  s(v);
              },
              end, duration);
}

// ---- handle

TweenHandle::TweenHandle(Tween* t) {
    // The weak pointer does not prolong the tween's life; a null argument leaves the handle empty.
    if (t) tween_ = t->weak_from_this();
}

Tween* TweenHandle::get() const {
    auto t = tween_.lock();
    // A killed tween may stay in the manager's list until the next cleanup, so a successful lock
    // alone does not mean it is usable.
    if (!t || t->killed_ || !t->Alive()) return nullptr;
    return t.get();
}

}  // namespace engine
