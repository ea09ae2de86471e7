#pragma once
// Switches a car's driver off and on: for a computer car its behaviour trees (restarted when
// switched on), its navigation agent and its steering; for the player's car its controller.
namespace engine { class GameObject; }

class DriverSwitch {
public:
    // The computer car's trees and agent (not its car component).
    static void SetTrees(engine::GameObject* car, bool on);
    // The whole driver: for a computer car the car component too; for the player's car its controller.
    static void SetDriver(engine::GameObject* car, bool on);
};
