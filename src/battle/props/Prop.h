#pragma once
// A prop box in its slot: bobs, and hands its prop to the first car that touches it. The object's
// name carries the slot and the kind: slot + "_" + the template's name (word + "_" + kind).
#include <string>

#include "battle/cars/Entity.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
class Template;

}  // namespace engine
class Actor;

class Prop : public Entity {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& c) override;

    // The parts of a box name: the slot (part 0) and the kind (part 2); -1 when a part does not parse.
    static int SlotOf(const std::string& boxName);
    static int KindOf(const std::string& boxName);
    // The computer drivers' numbering of a kind 1..6; 6 for anything else.
    static int GetSkillType(int kind);

    engine::Ref<engine::Collider> collider;
    const engine::Template* effect = nullptr;  // the pick-up flash
    engine::TweenHandle propTweener;
    float posYTemp = 0;
    engine::Vector3 firstPos;

private:
    void TakenBy(Actor& car);
    bool taken_ = false;
};
