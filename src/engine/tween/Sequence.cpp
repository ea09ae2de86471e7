/*
 * Plays tweens and callbacks on a shared timeline as one tween. Adding puts items in order of
 * start time and stretches duration_, and is refused once the sequence has started. During play
 * Goto splits the elapsed time into passes, runs the ones it crosses to their end and seeks within
 * the current one, while Seek gives each item the time relative to its own start.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

Sequence* Sequence::Create() {
    auto s = std::make_shared<Sequence>();
    auto* raw = s.get();
    Register(std::move(s));
    return raw;
}

bool Sequence::Adopt(Tween* t, float at) {
    if (!t || t == this) return false;
    if (started_) {
        Log::Warn("sequence already playing: nothing can be added");
        return false;
    }
    if (t->inSequence_ || t->started_ || t->killed_) {
        Log::Warn("a tween can join one sequence, before it plays");
        return false;
    }
    t->inSequence_ = true;
    // An endless tween has no end to place on the timeline, so this must come before Duration() is
    // read below.
    if (t->loops_ < 0) t->loops_ = 1;
    // shared_from_this needs a tween already held by a shared_ptr; the item then shares its
    // ownership.
    Item item{std::max(0.0f, at), t->shared_from_this(), nullptr};
    duration_ = std::max(duration_, item.at + t->delay_ + t->Duration());
    AddItem(std::move(item));
    return true;
}

void Sequence::AddItem(Item item) {
    // upper_bound lands after items with an equal time, which keeps their insertion order.
    auto pos = std::upper_bound(items_.begin(), items_.end(), item.at, [](float at, const Item& i) { return at < i.at; });
    items_.insert(pos, std::move(item));
}

Sequence* Sequence::Append(Tween* t) {
    // Read before Adopt moves the end: with duration_ 0.1, a 0.3 second tween starts at 0.1 and
    // the end becomes 0.4.
    float at = duration_;
    if (Adopt(t, at)) lastStart_ = at;
    return this;
}

Sequence* Sequence::Join(Tween* t) {
    Adopt(t, lastStart_);
    return this;
}

Sequence* Sequence::Insert(float at, Tween* t) {
    if (Adopt(t, at)) lastStart_ = std::max(0.0f, at);
    return this;
}

Sequence* Sequence::AppendInterval(float seconds) {
    if (started_) return this;
    // A Join after an interval starts together with the interval, not after it.
    lastStart_ = duration_;
    duration_ += std::max(0.0f, seconds);
    return this;
}

Sequence* Sequence::AppendCallback(Callback fn) { return InsertCallback(duration_, std::move(fn)); }

Sequence* Sequence::InsertCallback(float at, Callback fn) {
    if (started_) {
        Log::Warn("sequence already playing: nothing can be added");
        return this;
    }
    at = std::max(0.0f, at);
    lastStart_ = at;
    duration_ = std::max(duration_, at);
    AddItem(Item{at, nullptr, std::move(fn)});
    return this;
}

void Sequence::Seek(float t, bool forward) {
    if (forward) {
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& it = items_[i];
            if (it.tween) {
                it.tween->SequenceSeek(t - it.at, true);
            } else if (!it.fired && t >= it.at - kTimeEpsilon) {
                // Set before the call, so a callback that moves the sequence again does not fire a
                // second time.
                it.fired = true;
                Fire(it.callback);
            }
            // An item may have killed the sequence, so the rest are left alone.
            if (killed_ || !Alive()) return;
        }
    } else {
        // Backward: later tweens give way first, so the earliest start value wins.
        for (size_t i = items_.size(); i-- > 0;) {
            if (items_[i].tween) items_[i].tween->SequenceSeek(t - items_[i].at, false);
            if (killed_ || !Alive()) return;
        }
    }
}

void Sequence::RewindItems() {
    // Last to first, so where tweens share a value the earliest start value is written last.
    for (size_t i = items_.size(); i-- > 0;)
        if (items_[i].tween) items_[i].tween->SequenceRewind();
    ResetCallbacks();
}

void Sequence::ResetCallbacks() {
    for (auto& it : items_) it.fired = false;
}

void Sequence::Rewind(double) { RewindItems(); }

void Sequence::Goto(double e, double prev) {
    // Going back in time rewinds everything and replays from zero.
    if (e < prev) {
        RewindItems();
        prev = 0;
    }
    Ease ease = EffectiveEase(Ease::Linear);
    // The ease bends the time of the whole pass: InQuad over 2 seconds turns position 1 into 0.5.
    auto local = [&](float pos) { return duration_ > 0 ? EaseValue(ease, pos / duration_) * duration_ : 0.0f; };
    if (duration_ <= 0) {
        Seek(0, true);
        return;
    }
    auto loopOf = [&](double x) {
        long long l = (long long)(std::floor((x + kTimeEpsilon) / duration_));
        // The exact end belongs to the last pass: 3 loops of 2 seconds at x = 6 give pass 2,
        // position 2, rather than a fourth pass.
        if (loops_ > 0) l = std::min<long long>(l, loops_ - 1);
        return std::max<long long>(l, 0);
    };
    long long from = loopOf(prev), to = loopOf(e);
    bool yoyo = loopType_ == LoopType::Yoyo;
    // Crossed passes are played out, so a long step skips no callbacks. For a yoyo of length 1
    // going from 0.9 to 2.3, pass 0 runs to its end, pass 1 back to 0, and pass 2 stands at 0.3.
    for (long long l = from; l < to; ++l) {
        bool backward = yoyo && l % 2 == 1;
        Seek(backward ? 0.0f : duration_, !backward);
        if (killed_ || !Alive()) return;
        // Restart rewinds for the next pass. Yoyo leaves the tweens where they are and re-arms
        // callbacks after a backward pass, which fires none.
        if (!yoyo) RewindItems();
        else if ((l + 1) % 2 == 0) ResetCallbacks();
    }
    float pos = float(std::clamp(e - double(to) * duration_, 0.0, double(duration_)));
    bool backward = yoyo && to % 2 == 1;
    Seek(local(backward ? duration_ - pos : pos), !backward);
}

}  // namespace engine
