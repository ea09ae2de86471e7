#pragma once
// The guidance level's names: its four steps, the player car's object and the flag stored when
// the level is finished.
enum class GuidenceState { AttackEnemy = 0, LeaveDanger = 1, EatFood = 2, UseSkill = 3 };

struct GuidenceDefine {
    static constexpr const char* AttackEnemy = "AttackEnemy";
    static constexpr const char* LeaveDanger = "LeaveDanger";
    static constexpr const char* EatFood = "EatFood";
    static constexpr const char* UseSkill = "UserSkill";
    static constexpr const char* PlayerName = "GameCar_0";
    static constexpr const char* IsPlayGuidence = "IsPlayGuidence";
    // The level's own scene.
    static constexpr const char* SceneName = "GuidanceLevel";
};
