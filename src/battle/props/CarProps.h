#pragma once
// A car's held prop, worked by the props rather than by the car body: what each kind spawns, where
// and at what size, the held prop's display on the car, a computer car's own moments to release,
// the ground test under the player's drop point and the pick-up glow. The body reaches these
// through its hooks (Actor::heldProps), which Install puts in place.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

class Actor;

namespace CarProps {

// Releases a prop of a kind from the car (the held one, or a shield taken at once).
void CreatKillEffect(Actor& car, int kind);
void ShowSkillMode(Actor& car, int killIndex);
void ShowSkillIcon(Actor& car, int killIndex);
void HideSkillMode(Actor& car);
void HideSkillIcon(Actor& car);
// A computer car took a prop: a shield goes at once, what is dropped behind after 3 s.
void ReleaseSkillConditionAI(Actor& car, int killIndex);
engine::Routine WaitReleaseSkill(Actor& car, float waitTime, int killIndex);
engine::Routine CreatSkillEffectAnim(int skillIndex, engine::Ref<engine::GameObject> effect1,
                                     engine::Ref<engine::GameObject> effect2, float waitTime);
// A computer car's frame: what it holds goes when something lies ahead or ground lies under its
// drop point.
void ComputerStep(Actor& car);
// The player's car's frame: is there ground under the point its held prop drops from.
void PlayerStep(Actor& car);
// The pick-up glow that flies from a taken box at pos into the car.
void PickUpGlow(Actor& car, engine::Vector3 pos);
// Puts these behind the car body's hooks.
void Install();

}  // namespace CarProps
