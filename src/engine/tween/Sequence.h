#pragma once
// A timeline of tweens and callbacks played as one tween.
//
//   Sequence* s = Tweens::Sequence();
//   s->Append(Tweens::DOScale(t, 1.2f, 0.1f))   // 0.0 .. 0.1
//    ->Join(Tweens::DOLocalMoveY(t, 5, 0.1f))    // with the previous one
//    ->AppendInterval(0.5f)                      // 0.1 .. 0.6 nothing
//    ->AppendCallback([] { ... })                // at 0.6
//    ->Insert(0, Tweens::DOFade(...))            // from 0.0
//    ->SetLoops(2, LoopType::Yoyo);
//
// A tween put into a sequence belongs to it: it no longer plays on its own, and its delay and
// loops (endless loops read as one) count inside the sequence. Its start value is read when the
// sequence first reaches it. Restart loops rewind every started tween to its start value;
// callbacks run once per forward pass. Set a tween up before adding it, and add everything
// before the sequence first plays.
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {

class Sequence : public Tween {
public:
    Sequence() : Tween(0) {}

    static Sequence* Create();

    Sequence* Append(Tween* t);                  // at the current end
    Sequence* Join(Tween* t);                    // where the last thing added starts
    Sequence* Insert(float at, Tween* t);        // at a time
    Sequence* AppendInterval(float seconds);     // moves the end on
    Sequence* AppendCallback(Callback fn);       // at the current end
    Sequence* InsertCallback(float at, Callback fn);

    // The common settings, returning the sequence so that adding can go on.
    Sequence* SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return this; }
    Sequence* SetDelay(float seconds) { Tween::SetDelay(seconds); return this; }
    Sequence* SetEase(Ease ease) { Tween::SetEase(ease); return this; }
    Sequence* SetAutoKill(bool autoKill) { Tween::SetAutoKill(autoKill); return this; }
    Sequence* SetUpdate(bool unscaled) { Tween::SetUpdate(unscaled); return this; }
    Sequence* SetId(std::string id) { Tween::SetId(std::move(id)); return this; }
    Sequence* SetTarget(Object* target) { Tween::SetTarget(target); return this; }
    Sequence* SetLink(Object* owner) { Tween::SetLink(owner); return this; }
    Sequence* OnComplete(Callback fn) { Tween::OnComplete(std::move(fn)); return this; }

protected:
    void Goto(double e, double prev) override;
    void Rewind(double prev) override;

private:
    struct Item {
        float at;
        std::shared_ptr<Tween> tween;  // or
        Callback callback;
        bool fired = false;
    };

    bool Adopt(Tween* t, float at);
    void AddItem(Item item);
    // Moves every item to local time t of one pass.
    void Seek(float t, bool forward);
    void RewindItems();
    void ResetCallbacks();

    std::vector<Item> items_;  // by start time, insertion order among equals
    float lastStart_ = 0;
};

}  // namespace engine
