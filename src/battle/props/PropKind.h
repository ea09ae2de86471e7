#pragma once
// The seven props by kind number, as the boxes, the held prop, the effects and the display's
// icons share them: 0 shield, 1 mine, 2 missile, 3 dash, 4 ice bomb, 5 oil drum, 6 smoke.
#include <string>
#include <vector>

namespace PropKind {

constexpr int Shield = 0, Mine = 1, Missile = 2, Dash = 3, IceBomb = 4, OilDrum = 5, Smoke = 6;
constexpr int Count = 7;

inline bool Valid(int kind) { return kind >= 0 && kind < Count; }
// The resource word of a kind ("HuDun", "DiLei", ...); empty outside 0..6.
const char* Word(int kind);
// Short English name for logs and traces ("shield", "mine", ...).
const char* TraceName(int kind);
// The kinds a box may hold: the player's unlocked list with anything outside 0..6 dropped; an
// empty list gives the missile.
std::vector<int> Unlocked();

}  // namespace PropKind
