/*
 * Builds ready-made tweens for a Transform. Each shortcut ends up with a getter and setter for
 * position, rotation or scale, gives them to a generic tween, a shake or the rotation tween
 * defined here, and binds the result to the transform. Single-axis moves, rotations and shakes go
 * through shared helpers, where a flag or number selects the property. A null transform is logged
 * and answered with an already killed tween.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Stands in for a tween on a missing transform, so that a chained call stays harmless.
Tween* Missing(const char* what) {
    Log::Error(what, ": no transform");
    float none = 0;
    // A real registered tween is needed because callers go on to chain setters on the returned
    // pointer.
    Tween* t = Tween::To([none] { return none; }, [](float) {}, 0.0f, 0.0f);
    // Killed at once, so the manager skips it and frees it at its next cleanup. Callbacks chained
    // onto it are stored but do not run.
    t->Kill();
    return t;
}

// Lambdas below may hold the raw transform: the tween checks its target before each call.
Tween* Bind(Tween* tw, Transform* t) { return tw->SetTarget(t); }

// ToAxis reads the whole vector again at each step and replaces one component, so an x move and a
// y move can run on the same transform together.
Tween* MoveAxis(Transform* t, float end, float duration, int axis, bool local, const char* what) {
    if (!t) return Missing(what);
    if (local)
        return Bind(Tween::ToAxis([t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, end,
                                  duration, axis),
                    t);
    return Bind(Tween::ToAxis([t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, end, duration, axis), t);
}

// Fast rotation: spherical interpolation of the orientations.
class RotateTweener : public Tween {
public:
    RotateTweener(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 euler, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), euler_(euler) {}

protected:
    void Startup() override {
        // Read at the first play, so a relative turn is measured from the orientation the
        // transform has after any delay.
        start_ = getter_();
        // The relative turn is multiplied on the right of the start. Quaternion products do not
        // commute, so swapping the factors would give another orientation.
        end_ = relative_ ? start_ * Quaternion::Euler(euler_) : Quaternion::Euler(euler_);
    }
    void Goto(double e, double) override { setter_(Quaternion::Slerp(start_, end_, Progress(e))); }

private:
    std::function<Quaternion()> getter_;
    std::function<void(Quaternion)> setter_;
    Vector3 euler_;
    // Filled by Startup, which the base class runs before the first Goto.
    Quaternion start_, end_;
};

Tween* Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode, bool local, const char* what) {
    if (!t) return Missing(what);
    // This mode blends the Euler angles as plain numbers, so full turns are kept: from 0 to 720 on
    // y, a progress of 0.25 shows 180. As an orientation 720 equals 0, and the spherical path
    // below would show no turn at all.
    if (mode == RotateMode::FastBeyond360) {
        if (local)
            return Bind(Tween::To([t] { return t->localEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); },
                                  euler, duration),
                        t);
        return Bind(Tween::To([t] { return t->eulerAngles(); }, [t](Vector3 e) { t->SetEulerAngles(e); }, euler, duration), t);
    }
    // Tween::To accepts only floats, vectors and colours, so the quaternion tween is made directly
    // and handed to the manager through Register, which takes over ownership.
    std::shared_ptr<RotateTweener> tw;
    if (local)
        tw = std::make_shared<RotateTweener>([t] { return t->localRotation(); },
                                             [t](Quaternion q) { t->SetLocalRotation(q); }, euler, duration);
    else
        tw = std::make_shared<RotateTweener>([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
                                             euler, duration);
    return Bind(Tween::Register(std::move(tw)), t);
}

Tween* ShakeOf(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut, int kind,
               const char* what) {
    if (!t) return Missing(what);
    Tween* tw = nullptr;
    // kind selects the property: 0 is local position, 1 local Euler angles, and any other value
    // local scale. There is no world-space variant.
    if (kind == 0)
        tw = Tween::Shake([t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, duration,
                          strength, vibrato, randomness, fadeOut);
    else if (kind == 1)
        tw = Tween::Shake([t] { return t->localEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); }, duration,
                          strength, vibrato, randomness, fadeOut);
    else
        tw = Tween::Shake([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, duration, strength,
                          vibrato, randomness, fadeOut);
    return Bind(tw, t);
}

}  // namespace

Tween* Tweens::DOMove(Transform* t, Vector3 end, float duration) {
    if (!t) return Missing("DOMove");
    // Writes all three components at each step, so it competes with a single-axis move running on
    // the same transform.
    return Bind(Tween::To([t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, end, duration), t);
}
// The axis number is 0, 1 or 2 for x, y or z. The name is used only in the error logged for a null
// transform.
Tween* Tweens::DOMoveX(Transform* t, float end, float duration) { return MoveAxis(t, end, duration, 0, false, "DOMoveX"); }
Tween* Tweens::DOMoveY(Transform* t, float end, float duration) { return MoveAxis(t, end, duration, 1, false, "DOMoveY"); }
Tween* Tweens::DOMoveZ(Transform* t, float end, float duration) { return MoveAxis(t, end, duration, 2, false, "DOMoveZ"); }

Tween* Tweens::DOLocalMove(Transform* t, Vector3 end, float duration) {
    if (!t) return Missing("DOLocalMove");
    return Bind(Tween::To([t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, end, duration), t);
}
Tween* Tweens::DOLocalMoveX(Transform* t, float end, float duration) { return MoveAxis(t, end, duration, 0, true, "DOLocalMoveX"); }
Tween* Tweens::DOLocalMoveY(Transform* t, float end, float duration) { return MoveAxis(t, end, duration, 1, true, "DOLocalMoveY"); }
Tween* Tweens::DOLocalMoveZ(Transform* t, float end, float duration) { return MoveAxis(t, end, duration, 2, true, "DOLocalMoveZ"); }

Tween* Tweens::DOScale(Transform* t, Vector3 end, float duration) {
    if (!t) return Missing("DOScale");
    return Bind(Tween::To([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, end, duration), t);
}
// The null check is left to the vector overload, which receives the same factor for each axis.
Tween* Tweens::DOScale(Transform* t, float end, float duration) { return DOScale(t, Vector3(end, end, end), duration); }

Tween* Tweens::DORotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    // Rotate does the null check; the false selects world rotation, while DOLocalRotate passes
    // true.
    return Rotate(t, euler, duration, mode, false, "DORotate");
}
Tween* Tweens::DOLocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return Rotate(t, euler, duration, mode, true, "DOLocalRotate");
}

Tween* Tweens::DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // A single strength leaves z at 0, so 0.5 becomes {0.5, 0.5, 0} and the depth is not shaken.
    // The vector overload can shake z as well.
    return ShakeOf(t, duration, {strength, strength, 0}, vibrato, randomness, fadeOut, 0, "DOShakePosition");
}
Tween* Tweens::DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeOf(t, duration, strength, vibrato, randomness, fadeOut, 0, "DOShakePosition");
}
Tween* Tweens::DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // Unlike the position shake, one strength covers all three axes here, applied to the local
    // Euler angles.
    return ShakeOf(t, duration, {strength, strength, strength}, vibrato, randomness, fadeOut, 1, "DOShakeRotation");
}
Tween* Tweens::DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeOf(t, duration, strength, vibrato, randomness, fadeOut, 1, "DOShakeRotation");
}
Tween* Tweens::DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // Shakes the three scale axes with equal strength, though that alone does not promise equal
    // offsets on them.
    return ShakeOf(t, duration, {strength, strength, strength}, vibrato, randomness, fadeOut, 2, "DOShakeScale");
}
Tween* Tweens::DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeOf(t, duration, strength, vibrato, randomness, fadeOut, 2, "DOShakeScale");
}

}  // namespace engine
