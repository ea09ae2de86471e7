#pragma once
// The widget tree of a floating joystick: "JoyStick" takes the finger over the lower two thirds of
// the screen, and its pad "BackGround" / "ScrollCircle" / "Handle" shows under it. The match and
// the tutorial put their own joystick behaviour on the returned object; the pad's moves below are
// shared by all of them.
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

engine::GameObject* BuildJoystickPad(engine::GameObject& parent);

namespace JoystickPad {

// A screen point in the pad's parent space; false when it cannot be mapped.
bool ToParentLocal(engine::RectTransform* pad, engine::Vector2 screen, engine::Vector2& out);
// Puts the pad's centre under the finger.
void PlaceAt(engine::RectTransform* pad, engine::Vector2 screen);
// The handle toward the finger, at most maxRadius from the pad's centre.
void MoveHandle(engine::RectTransform* pad, engine::RectTransform* handle, engine::Vector2 screen, float maxRadius);
// Pad and handle back at their origin, the pad hidden.
void Reset(engine::RectTransform* pad, engine::RectTransform* handle);

}  // namespace JoystickPad
