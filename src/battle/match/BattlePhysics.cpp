/*
 * Gives arena objects their collision layers and otherwise stands in for the physics layer:
 * bodies, impulses and constraints have no effect, and both ray queries report no hit, so a caller
 * that needs ground under a point finds none.
 */
#include "battle/match/BattlePhysics.h"

#include "engine/core/GameObject.h"

// Until the physics layer is in, the arena keeps its layers and nothing collides.
int BattlePhysics::WallLayer() { return 8; }
// A mask holds one bit per layer: layer 8 gives 1 << 8, which is 256.
int BattlePhysics::WallMask() { return 1 << WallLayer(); }
int BattlePhysics::ObstacleMask() { return 1 << 9; }

// Rings and planks share the wall layer, so WallMask selects both.
void BattlePhysics::AddRingGround(engine::GameObject* ring) { ring->SetLayer(WallLayer()); }
void BattlePhysics::AddGround(engine::GameObject* plank, float, float) { plank->SetLayer(WallLayer()); }
void BattlePhysics::AddStaticBox(engine::GameObject*, engine::Vector3) {}
void BattlePhysics::AddCarBody(engine::GameObject*, engine::Vector3, engine::Vector3) {}
std::vector<engine::GameObject*> BattlePhysics::RaycastAll(engine::Vector3, engine::Vector3, float, int) { return {}; }
bool BattlePhysics::Raycast(engine::Vector3, engine::Vector3, float, int) { return false; }
void BattlePhysics::AddImpulse(engine::GameObject*, engine::Vector3) {}
void BattlePhysics::AddForceAtPosition(engine::GameObject*, engine::Vector3, engine::Vector3) {}
void BattlePhysics::SetKinematic(engine::GameObject*, bool) {}
void BattlePhysics::FreezeRotation(engine::GameObject*, bool) {}
