/*
 * Moves a thrown oil drum against its own up axis, 0.2 units in a 0.02 s frame by default.
 */
#include "battle/props/SkillModeFly.h"

#include "battle/props/PropKind.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SkillModeFly::Update() {
    if (skillType != PropKind::OilDrum) return;
    engine::Transform* t = transform();
    t->SetPosition(t->position() - t->up() * (flySpeed * engine::Time::deltaTime()));
}

