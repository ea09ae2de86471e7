#pragma once
// The widget tree of a floating joystick: "JoyStick" takes the finger over the lower two thirds of
// the screen, and its pad "BackGround" / "ScrollCircle" / "Handle" shows under it. The match and
// the tutorial put their own joystick behaviour on the returned object.
namespace engine { class GameObject; }

engine::GameObject* BuildJoystickPad(engine::GameObject& parent);
