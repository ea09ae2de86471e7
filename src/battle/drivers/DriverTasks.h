#pragma once
// The computer drivers' tasks under the names the tree files use ("AI.ThinkAction", ...), and
// the trees every computer car carries.
namespace engine { class GameObject; }

namespace DriverTasks {

void RegisterAll();
// The driver trees from assets/drivers/, a random source and (switched off until play) the lot.
void Equip(engine::GameObject& car);

}  // namespace DriverTasks
