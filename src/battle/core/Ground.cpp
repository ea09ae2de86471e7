#include "battle/core/Ground.h"

#include <algorithm>
#include <string>

#include "battle/core/BattlePhysics.h"
#include "engine/core/GameObject.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The ring number after "Racetrack" in a name; false when the name has none. A rest that is not
// a number reads as 0.
bool RingNumber(const std::string& name, int& out) {
    auto at = name.find("Racetrack");
    if (at == std::string::npos) return false;
    std::string rest = name.substr(at + 9);
    out = 0;
    if (rest.empty() || rest.size() > 9 || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;
    out = std::stoi(rest);
    return true;
}

}  // namespace

std::vector<GameObject*> GroundHits(Vector3 pos, int layerMask) {
    return BattlePhysics::RaycastAll(pos + Vector3(0, 1, 0), Vector3::down(), 5, layerMask);
}

int MapIndexOfHit(const GameObject* hit) {
    int n = 0;
    if (!hit) return 0;
    if (RingNumber(hit->name(), n)) return n;
    if (hit->parent() && RingNumber(hit->parent()->name(), n)) return n;
    return 0;
}
