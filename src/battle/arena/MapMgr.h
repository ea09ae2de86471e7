#pragma once
// The arena manager: finds the rings at match start, warns of and sinks them one after another on
// the schedule, tells the display when the player's car stands on the ring about to sink, and
// answers the drivers' questions about the ground.
#include <string>
#include <vector>

#include "battle/core/Ground.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "base/Singleton.h"

class Actor;
class GameData;
namespace engine { class Transform; }

class MapMgr : public FrameWork::Singleton<MapMgr> {
public:
    MapMgr();

    void InitMap();
    void UpdateMap();
    void UpdateMapColor(engine::GameObject* mask, engine::GameObject* bridgeMask, int mapIndex);
    void GameOver();

    // Every ground object under a point: a ray from 1 above it, 5 down, on the ground layer.
    std::vector<engine::GameObject*> GetPointMapInfo(engine::Vector3 pos) const;
    // The ring under a point; the int maximum when there is none.
    int GetPosMapIndex(engine::Vector3 pos) const;
    bool CheckPointIsInMap(engine::Vector3 pos, const engine::Transform* transform) const;
    // A car's probe points (Actor::GetCheckEdgePoints, GetEdgePoints) against the ground, with the
    // car's transform for the obstacle test ahead: one off the ground puts the car at the edge.
    bool CheckCarInEdge(const std::vector<engine::Vector3>& points, const engine::Transform* transform) const;
    int CheckCarPointOutMapCount(const std::vector<engine::Vector3>& points, const engine::Transform* transform) const;

    // The step of the sinking schedule, which the match manager keeps (its curUpdateMapIndex) and
    // lends here; read and advanced by the sinking.
    static inline int& (*curUpdateMapIndex)() = nullptr;

    engine::Ref<engine::GameObject> map;
    bool checkMapIndex = false;
    engine::Ref<engine::GameObject> player;
    int DesCircle = 0;
    float mapHeight = 0;
    GameData* gameData = nullptr;
    std::vector<engine::Vector3> FleePoints;
    int wallLayer = 0, obstacalLayer = 0;
    std::vector<engine::Ref<engine::GameObject>> allRacetracks;
    // By ring number; an empty handle where a ring has no mask of that kind.
    std::vector<engine::Ref<engine::GameObject>> allRacetrackMasks, allRacetrackBridgMasks;
    int mapRacetrackNum = 0;
};

