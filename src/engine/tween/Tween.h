#pragma once
// Tweens: values driven from a start to an end over time, on the scaled game clock, in the
// world's Tweens frame phase (after LateUpdate).
//
//   Tween* t = Tweens::DOLocalMove(transform, {0, 1, 0}, 0.5f)
//                  ->SetEase(Ease::OutBack)->SetDelay(0.2f)->OnComplete([] { ... });
//   Tween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f);
//
// Ownership. Every tween is owned by the current world's tween manager (or by the sequence it
// was put into). The creating calls and the fluent setters return non-owning pointers that are
// good for the current call only: a tween is freed at the next tween update after it was killed
// or, by default, after it completed. Code that keeps a tween across frames holds a TweenHandle,
// which reads as null once the tween is gone.
//
// Semantics.
// - The start value is read when the tween first plays, that is at its first update once its
//   delay has passed; a value changed during the delay is the start.
// - A tween made during a frame starts counting time from the next frame; one made between
//   frames counts the next frame's time.
// - Default easing is Ease::OutQuad (sequences: Linear).
// - SetLoops(n, type): n full passes (0 reads as 1), -1 (any negative) loops forever. Restart jumps back to
//   the start value each pass; Yoyo plays the passes alternately forward and backward.
// - SetRelative(): the end is start + the given value.
// - SetAutoKill(false) keeps the tween after completion, so Restart can replay it.
// - Targets: shortcuts bind the tween to the object they drive; SetTarget binds any tween to an
//   object and SetLink to its owner. When either dies the tween ends silently: no callback
//   runs after that, and it is freed. Tween::Kill(target) finds tweens by target. A generic
//   tween whose getter, setter or callbacks reach an object must bind it so: the tween checks
//   its target and link before every call, which makes raw pointers in those lambdas safe.
// - Callbacks run inside the tween update; an exception escaping one is logged and aborts only
//   that call. An exception from a getter or setter is logged and ends that tween.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

template <class T> class Tweener;
class Sequence;
class TweenManager;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- settings; each returns this tween for chaining
    Tween* SetEase(Ease ease);
    Tween* SetDelay(float seconds);
    Tween* SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween* SetRelative(bool relative = true);
    Tween* SetAutoKill(bool autoKill);
    // true: runs on the unscaled clock (ignores Time::timeScale).
    Tween* SetUpdate(bool unscaled);
    Tween* SetId(std::string id);
    // The object this tween drives: it ends silently when the object dies; Kill(target) finds it.
    Tween* SetTarget(Object* target);
    // The object whose callbacks this tween runs: it ends silently when the object dies.
    Tween* SetLink(Object* owner);

    // ---- callbacks
    Tween* OnStart(Callback fn);     // once, when it first plays (after its delay)
    Tween* OnUpdate(Callback fn);    // after every update that moved it
    Tween* OnComplete(Callback fn);  // when the last loop ends (or on Complete())
    // When it goes from playing to paused; for a kept tween, also when it completes.
    Tween* OnPause(Callback fn);

    // ---- control
    void Play();   // resumes a paused tween; nothing for a completed one (see Restart)
    void Pause();
    // Back to the start value (once it has played) and playing again from the beginning; the
    // start value is not read again. includeDelay: wait the delay again.
    void Restart(bool includeDelay = true);
    // Jumps to the end of the last loop and completes (OnComplete runs). Nothing for a tween
    // that loops forever.
    void Complete();
    // Stops it for good (no callback); complete: jump to the end first, as Complete().
    void Kill(bool complete = false);

    // Playing: not paused, not complete, not killed (the delay counts as playing).
    bool IsPlaying() const;
    // Not killed and its target and link are alive.
    bool IsActive() const;
    bool IsComplete() const { return complete_; }
    // One pass, or every pass (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    // Time played after the delay, over all passes.
    float Elapsed() const { return float(elapsed_); }
    int CompletedLoops() const;
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    const std::string& id() const { return id_; }
    const Object* target() const { return targetKey_; }

    // ---- generic tweens
    // Drives a float, Vector2, Vector3 or Color through getter and setter:
    //   Tween::To([t] { return t->size(); }, [t](Vector2 s) { t->SetSize(s); }, {300, 80}, 0.2f);
    template <class G, class S, class V = std::decay_t<std::invoke_result_t<G&>>>
    static Tweener<V>* To(G getter, S setter, std::type_identity_t<V> end, float duration);
    // Only the alpha of a colour; the other channels follow the getter as they are.
    static Tween* ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration);
    // One component (0 x, 1 y, 2 z) of a vector; the other components are left as they are
    // each frame (e.g. a rect's width only).
    static Tween* ToAxis(std::function<Vector2()> getter, std::function<void(Vector2)> setter, float end, float duration, int axis);
    static Tween* ToAxis(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float end, float duration, int axis);
    // Shakes a vector around its value at the first play and ends exactly on it. vibrato: moves
    // per second; randomness: 0..180 degrees of turn between two moves; fadeOut: the strength
    // falls to 0 towards the end. A strength with z 0 shakes in the x-y plane only.
    static Tween* Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                        Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    // Types text: the setter receives the visible prefix, counted in UTF-8 code points, with
    // colour tags kept whole and an opened tag closed (see TextTyping).
    static Tween* ToText(std::function<void(const std::string&)> setter, std::string text, float duration);

    // ---- finding tweens in the current world (top-level ones; not those inside sequences)
    static int Kill(const Object* target, bool complete = false);
    static int KillId(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);  // a playing tween has this target

    // Hands a tween of a kind made elsewhere to the current world's manager and returns it.
    static Tween* Register(std::shared_ptr<Tween> t);

protected:
    explicit Tween(float duration);
    // Times closer than this count as reached.
    static constexpr float kTimeEpsilon = 1e-5f;

    // Reads the start values (first play).
    virtual void Startup() {}
    // Shows the state at elapsed time e (0..Duration()), coming from prev. Times are double:
    // an endless loop after a day of play still resolves a frame.
    virtual void Goto(double e, double prev) = 0;
    // Shows the state at time 0 again after a restart.
    virtual void Rewind(double prev) { Goto(0, prev); }
    // Eased progress 0..1 (OutBack goes beyond) at elapsed time e, loops and yoyo applied.
    float Progress(double e) const;
    // Runs a callback unless the tween's target or link died.
    void Fire(const Callback& fn);
    bool Alive() const;
    Ease EffectiveEase(Ease fallback) const { return ease_ == Ease::Unset ? fallback : ease_; }

    float duration_;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Unset;
    bool relative_ = false;

private:
    friend class TweenManager;
    friend class Sequence;
    friend class TweenHandle;

    void Advance(float dt);
    void DoStartup();
    void Finish();
    // Driven by a sequence: local is the sequence's time minus this tween's place in it.
    void SequenceSeek(float local, bool forward);
    void SequenceRewind();

    bool autoKill_ = true;
    bool unscaled_ = false;
    std::string id_;
    Ref<Object> target_;
    const Object* targetKey_ = nullptr;
    Ref<Object> link_;
    bool hasLink_ = false;
    Callback onStart_, onUpdate_, onComplete_, onPause_;

    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool inSequence_ = false;
    bool shown_ = false;  // shown at least once inside a sequence
    // Summed in double so that frame steps land on whole times (0.75 s after 45 frames).
    double delayElapsed_ = 0;
    double elapsed_ = 0;
    long long createdFrame_ = 0;
};

// A value tween through a getter and a setter.
template <class T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    Tweener(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), endSpec_(end) {}

    T startValue() const { return start_; }
    T endValue() const { return end_; }

protected:
    void Startup() override {
        start_ = getter_();
        end_ = relative_ ? start_ + endSpec_ : endSpec_;
    }
    void Goto(double e, double) override { setter_(Lerp(start_, end_, Progress(e))); }

private:
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    Getter getter_;
    Setter setter_;
    T endSpec_;
    T start_{};
    T end_{};
};

template <class G, class S, class V>
Tweener<V>* Tween::To(G getter, S setter, std::type_identity_t<V> end, float duration) {
    static_assert(std::is_same_v<V, float> || std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> ||
                      std::is_same_v<V, Color>,
                  "Tween::To drives float, Vector2, Vector3 or Color");
    auto t = std::make_shared<Tweener<V>>(std::function<V()>(std::move(getter)),
                                          std::function<void(V)>(std::move(setter)), end, duration);
    auto* raw = t.get();
    Register(std::move(t));
    return raw;
}

// A weak handle to a tween, for code that keeps one across frames. Reads as null once the tween
// was killed, completed and freed, or ended with its target. The control calls do nothing then.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween* t);

    Tween* get() const;
    Tween* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { tween_.reset(); }

    bool IsPlaying() const { auto* t = get(); return t && t->IsPlaying(); }
    void Play() const { if (auto* t = get()) t->Play(); }
    void Pause() const { if (auto* t = get()) t->Pause(); }
    void Restart() const { if (auto* t = get()) t->Restart(); }
    void Complete() const { if (auto* t = get()) t->Complete(); }
    void Kill(bool complete = false) const { if (auto* t = get()) t->Kill(complete); }

private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace engine
