#pragma once
// The game's tuning values, compiled in. Only AttackPercent changes while the game runs (set from
// the opponent difficulty at each match start).
#include <array>
#include <string>

#include "data/tables/ArenaCatalogue.h"
#include "engine/math/Vector.h"

class GameConst {
public:
    GameConst() {}

    static inline bool isRelease = false;
    // Directions a fleeing computer car tries; the diagonals are deliberately not normalised.
    static inline const std::array<engine::Vector3, 8> EightDirector{
        engine::Vector3(1, 0, 0),  engine::Vector3(-1, 0, 0), engine::Vector3(0, 0, 1),  engine::Vector3(0, 0, -1),
        engine::Vector3(1, 0, 1),  engine::Vector3(1, 0, -1), engine::Vector3(-1, 0, 1), engine::Vector3(-1, 0, -1)};
    static inline int cycle_contraction_interval = 30;
    static inline float carScaleInit = 1;
    static inline int carMaxUpLevelTimes = 6;
    static inline std::array<float, 2> scaleParcent{100, 0.3f};  // quality per growth step, scale per step
    // Computed in single precision, as the growth steps are: 2.8000002, so six steps of 0.3 from 1
    // (2.7999997) still count as below it.
    static inline engine::Vector3 car_max_size{scaleParcent[1] * float(carMaxUpLevelTimes) + carScaleInit,
                                               scaleParcent[1] * float(carMaxUpLevelTimes) + carScaleInit,
                                               scaleParcent[1] * float(carMaxUpLevelTimes) + carScaleInit};
    static inline float caneraFieldOfViewInit = 60;
    static inline float cameraFieldOfViewAdd = 3;
    static inline int car_initial_quality = 100;
    static inline float car_initial_speed = 7;
    static inline float car_initial_impact = 1;
    static inline float car_initial_resistance = 1;
    static inline float car_speed_up = 0.025f;
    static inline float car_impact_up = 0.05f;
    static inline float car_resistance_up = 0.05f;
    static inline int car_up_max_times = 15;
    static inline int block_quality = 10;
    static inline int unlock_time = 600;
    static inline int box_max_number = 4;
    static inline int unlock_gold_time = 3600;
    static inline int unlock_silver_time = 2400;
    static inline int unlock_tong_time = 1200;
    // Per box kind: 0 gold, 1 silver, 2 bronze, 3 limited-time.
    static inline std::array<float, 4> gold_box{0.5f, 0.7f, 0.9f, 0.4f};
    static inline std::array<float, 4> carOrSkin{0.2f, 0.1f, 0.05f, 0.3f};
    static inline std::array<int, 4> gold_ratio{3, 2, 1, 4};
    static inline float openWatchADGetCarOrSkinPanelPercent = 0.85f;
    static inline std::string CarTag = "Car";
    static inline std::string GuidenceDeadAreaTag = "GuidenceDeadArea";
    static inline std::string obstacle = "Obstacle";
    static inline std::array<float, 8> nextUpdateMapTimes{10, 10, 10, 10, 10, 10, 10, 10};
    static inline std::array<float, 8> UpdateMapTipTime{5, 5, 5, 5, 5, 5, 5, 5};
    // Columns of the arena catalogue (assets/arenas/arenas.txt): entry 0 the random map, then the arenas.
    static inline const ArenaColumn allMapNames{ArenaColumn::Name};
    static inline const ArenaColumn allMapNames_EN{ArenaColumn::Name_EN};
    static inline const ArenaColumn unlockDwMap{ArenaColumn::Crowns};
    static inline float carUplevelAddSpeed = 0.2f;
    static inline float carUplevelAddImpact = 1;
    static inline float carUplevelAddResistance = 0.2f;
    static inline int openBoxTimesDis_0 = 5;
    static inline int openBoxTimesDis_1 = 10;
    static inline float diLeiAddFore = 1000;
    static inline float danDanAddFore = 50;
    static inline float danDaoTime = 0.3f;
    static inline float jumpAddFore = 30;
    static inline float startStrong = 1.5f;
    static inline int addGoldTimes = 3;
    static inline int addDialmondTimes = 3;
    static inline int watchADGetCarDebrisTimes = 3;
    static inline int getGoldNumPlayAD = 1500;
    static inline int getDialmondNumPlayAD = 100;
    static inline int playADGetSkinCarIcons = 25;
    static inline int BeHitAngel = 10;
    static inline int BeHitAngel2 = 90;
    static inline float BaseHitForce = 10;
    static inline float MaxHitForce = 30;
    static inline float MinHitForce = 10;
    static inline float BeHitTime = 0.3f;
    static inline float PlayerBeHitTime = 0;
    static inline float HitCoefficient = 0.3f;
    static inline float HitEachCoefficient = 0.8f;
    static inline float AttackPercent = 10;
    static inline float PickUpPercent = 20;
    static constexpr float ViewDictance = 50;
    static constexpr float FleeTime = 2;
    static constexpr float FleeSpeedPercent = 1;
    static constexpr float gameSceneLastCarRotationSpeed = 1000;
};

// Two statics of the tutorial flow.
class GameVariable {
public:
    GameVariable() {}
    static inline bool IsNewPlayer = true;
    static inline int NewGuidIndex = 0;
};
