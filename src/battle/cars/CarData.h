#pragma once
// One car's live numbers during a match: quality, speed, impact, resistance and their temporary
// changes, the car that hit it last, its current heading, the computer driver's command slot, its index
// and display name. Worked out when the record is made from the design tables and the saved
// upgrades of the player's chosen car.
#include <memory>
#include <string>
#include <vector>

#include "battle/cars/CommandArgBD.h"
#include "engine/core/GameObject.h"

class CarData {
public:
    // A computer car's record (also the player's car's first one): stats from the player's chosen
    // car scaled by random ratios of the difficulty row, the next match index and its name.
    CarData();
    // The player's record: the chosen car's stats and upgrades, no ratio; only when obj is the
    // player's car object ("GameCar_" + chosen car), otherwise speed, impact and resistance stay 0.
    explicit CarData(const engine::GameObject* obj);

    float Quality = 0;
    float ChangeQuality = 0;
    float MinQuality = 0;
    std::string Name;
    float Speed = 0;
    float AddSpeed = 0;
    float downSpeed = 0;
    float downRotateSpeed = 0;
    float Impact = 0;
    float Resistance = 0;
    engine::Ref<engine::GameObject> LastHit;
    float TargetAngleX = 0;
    float CurAngleY = 0;
    float CurAngleX = 0;
    int curBehavior = 0;
    std::shared_ptr<AI::CommandArgBD> currentCommand;
    std::vector<std::shared_ptr<AI::CommandArgBD>> commandStack;
    int index = 0;
    int level = 0;

    // Replaces the waiting command, unless that one is more urgent (a flee or a ram's reaction
    // waiting before an attack or a pick-up): the slot holds at most one.
    void PushNewCommand(std::shared_ptr<AI::CommandArgBD> newCommand);
    std::shared_ptr<AI::CommandArgBD> PopAndRunNextCommand();
    int GetCommandCount() const { return int(commandStack.size()); }
    void AddBuff(int buff);
    void MissBuff(int buff);

    // The upgrade level of the chosen car as stored, clamped to the difficulty table (1..31).
    static int ChosenCarLevel();
    // The skill bonus of type t of car model carIndex at the chosen car's level: the sum of the
    // first curPlayerLevel entries of its car_skill_up when its skill type is t, else 0.
    static float SkillBonus(int carIndex, int t);
};
