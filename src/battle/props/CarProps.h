#pragma once
// A car's held prop, worked by the props rather than by the car body: what each kind spawns, where
// and at what size, the held prop's display on the car, a computer car's own moments to release,
// the ground test under the player's drop point and the pick-up glow. The body reaches these
// through its hooks (Actor::heldProps), which Install puts in place.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine
class Actor;
class SkillEffectManager;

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
// The player lifted the finger (tempKillIndex -1) or took a shield while holding (0): what is
// held goes, what is dropped only over ground.
void PlayerFire(Actor& car, int tempKillIndex);
// A computer car's frame: what it holds goes when something lies ahead or ground lies under its
// drop point.
void ComputerStep(Actor& car);
// The player's car's frame: is there ground under the point its held prop drops from.
void PlayerStep(Actor& car);
// The pick-up glow that flies from a taken box at pos into the car.
void PickUpGlow(Actor& car, engine::Vector3 pos);
// Puts these behind the car body's hooks.
void Install();

// For the kinds' releases (props/kinds/): the car's effect template of a kind, a named point of
// the car, an effect made ready for its owner and kind, an effect spawned at a named point and put
// under the car's parent, the held model put away, and what is thrown behind to lie on the ground
// (growing from nothing when grows).
const engine::Template* EffectTemplate(const Actor& car, int kind);
engine::Transform* Child(const Actor& car, const char* name);
SkillEffectManager* ArmEffect(engine::GameObject* g, const Actor& owner, engine::GameObject* parent, int kind);
engine::GameObject* SpawnAt(Actor& car, int kind, const char* point);
void HideHold(Actor& car);
void ThrowAndLay(Actor& car, int kind, engine::GameObject* parentObj, bool grows);
engine::Routine CreatSkillEffectAnim(bool grows, engine::Ref<engine::GameObject> effect1, engine::Ref<engine::GameObject> effect2,
                                     float waitTime);

}  // namespace CarProps
