#pragma once
// The props by kind number, as the boxes, the held prop, the effects and the display's icons share
// them, and their table: one row per kind, each kind's definition in its own file (props/kinds/).
// A new prop is its file plus its row in PROP_KIND_ROWS.
#include <string>
#include <vector>

namespace engine { class GameObject; }
class Actor;
class SkillEffectManager;

// The table's rows in kind-number order: 0 shield, 1 mine, 2 missile, 3 dash, 4 ice bomb, 5 oil
// drum, 6 smoke.
#define PROP_KIND_ROWS(ROW) ROW(ShieldProp) ROW(MineProp) ROW(MissileProp) ROW(DashProp) ROW(IceBombProp) ROW(OilDrumProp) ROW(SmokeProp)

namespace PropKind {

// The kinds that code names.
constexpr int Shield = 0, Mine = 1, Missile = 2, Dash = 3, IceBomb = 4, OilDrum = 5, Smoke = 6;
#define PROP_KIND_ONE(name) +1
constexpr int Count = 0 PROP_KIND_ROWS(PROP_KIND_ONE);
#undef PROP_KIND_ONE

// How a car uses a kind once it holds it.
enum class Use {
    AtOnce,           // goes up the moment it is taken (never held)
    DropRear,         // dropped from the car's rear point, over ground only
    DropMine,         // laid from the car's mine point, over ground only
    Ahead,            // fired when something lies ahead
    AheadOverGround,  // fired when something lies ahead and ground lies 7 further on
};

// One kind: its names, its look, how it is used and released, and its effect's life in play.
struct Row {
    const char* word;        // resource word ("HuDun", ...)
    const char* traceName;   // short English name for logs and traces
    const char* effectName;  // its effect template, under "Prefabs/SkillEffect/"
    unsigned color;          // its box's, held model's and effect's colour
    Use use;
    int iconMark;            // the mark over the car while held: 0 drop behind, 1 mine, 2 fire ahead; -1 none
    bool pooledEffect;       // false: the effect rides on its car and is destroyed when done
    void (*figure)(engine::GameObject* parent, float s);  // the little figure on the box, the car, the throw
    void (*buildEffect)(engine::GameObject& root);          // its effect template
    void (*release)(Actor& car, engine::GameObject* parentObj);  // spawns its effect from the car
    // Its effect in play (each may be null): a frame, a car entering and leaving its trigger, a car
    // touching its body, and its end with a car still under it (with what it took from the car).
    void (*effectUpdate)(SkillEffectManager& m, float dt);
    void (*effectEnter)(SkillEffectManager& m, Actor& car);
    void (*effectExit)(SkillEffectManager& m, Actor& car);
    void (*effectTouch)(SkillEffectManager& m, Actor& car);
    void (*effectLeft)(SkillEffectManager& m, Actor& car, float taken);
};

inline bool Valid(int kind) { return kind >= 0 && kind < Count; }
// The row of a kind; null outside the table.
const Row* Find(int kind);
// The kind goes up the moment it is taken (the shield).
inline bool UsedAtOnce(int kind) {
    const Row* row = Find(kind);
    return row && row->use == Use::AtOnce;
}
// The resource word of a kind ("HuDun", "DiLei", ...); empty outside the table.
const char* Word(int kind);
// Short English name for logs and traces ("shield", "mine", ...); "none" outside the table.
const char* TraceName(int kind);
// The kinds a box may hold: the player's unlocked list with anything outside the table dropped;
// an empty list gives the missile.
std::vector<int> Unlocked();

}  // namespace PropKind
