#pragma once
// A computer driver's command: what to do, and with what. Pushed onto a car's one-slot queue by
// events and decision tasks, carried out by the action tasks.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace AI {

enum class COMMANDTYPE : int32_t { NONE = 0, PATROL = 1, FLEE = 2, ATTACK = 3, PICKUP = 4, BEATEN = 5, SKILL = 6, SKILLBENTEN = 7 };
enum class SKILLTYPE : int32_t { BingDongDan = 0, DaoDan = 1, ChongCi = 2, YanWuDan = 3, YouQiTong = 4, DiLei = 5, HuDun = 6 };

struct CommandArgBD {
    COMMANDTYPE CommandType = COMMANDTYPE::NONE;
    SKILLTYPE SkillType = SKILLTYPE::BingDongDan;
    engine::Ref<engine::GameObject> Target;  // may be gone by the time the command runs
    engine::Vector3 MovePos;
};

}  // namespace AI
