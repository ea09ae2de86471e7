#pragma once
// Shortcuts that tween a transform, and the sequence maker. Each tween's target is the
// transform: it ends silently when the transform's object is destroyed, and
// Tween::Kill(transform) stops the tweens on it (for example before a new move replaces one):
//
//   Tween::Kill(transform);
//   Tweens::DOLocalMoveY(transform, 5, 0.3f)->SetEase(Ease::OutBack);
//
// Widget shortcuts (fill, text colour, canvas-group alpha, rect size) are built by the widgets
// on Tween::To, Tween::ToAlpha and Tween::ToAxis.
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Fast: the shortest way to the end orientation. FastBeyond360: through the Euler angles as
// given, so (0, 0, -720) turns twice.
enum class RotateMode { Fast, FastBeyond360 };

class Tweens {
public:
    static engine::Sequence* Sequence() { return engine::Sequence::Create(); }

    // World position.
    static Tween* DOMove(Transform* t, Vector3 end, float duration);
    static Tween* DOMoveX(Transform* t, float end, float duration);
    static Tween* DOMoveY(Transform* t, float end, float duration);
    static Tween* DOMoveZ(Transform* t, float end, float duration);
    // Local position.
    static Tween* DOLocalMove(Transform* t, Vector3 end, float duration);
    static Tween* DOLocalMoveX(Transform* t, float end, float duration);
    static Tween* DOLocalMoveY(Transform* t, float end, float duration);
    static Tween* DOLocalMoveZ(Transform* t, float end, float duration);
    // Local scale.
    static Tween* DOScale(Transform* t, Vector3 end, float duration);
    static Tween* DOScale(Transform* t, float end, float duration);
    // Rotation to Euler angles in degrees (world or local).
    static Tween* DORotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween* DOLocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);

    // Shakes of the local position, local Euler angles and local scale; they end on the values
    // the transform had when the shake first played. A float strength shakes the position in
    // the x-y plane and rotation and scale on all three axes.
    static Tween* DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static Tween* DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static Tween* DOShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static Tween* DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static Tween* DOShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween* DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
};

}  // namespace engine
