/*
 * Prepares a computer car for its behaviour trees. RegisterAll ties task names to their classes,
 * and Equip then gives the car a seeded random source and three trees loaded from the streaming
 * assets. Registration comes first so that the names are known when the trees load.
 */
#include "battle/drivers/DriverTasks.h"

#include "battle/drivers/DriverRandom.h"
#include "battle/drivers/tasks/AttackAction.h"
#include "battle/drivers/tasks/BeatenAction.h"
#include "battle/drivers/tasks/CanRunCommand.h"
#include "battle/drivers/tasks/ChangeBehavor.h"
#include "battle/drivers/tasks/FleeAction.h"
#include "battle/drivers/tasks/HasNewCommand.h"
#include "battle/drivers/tasks/IsInEdge.h"
#include "battle/drivers/tasks/PatrolAction.h"
#include "battle/drivers/tasks/PickUpction.h"
#include "battle/drivers/tasks/SkillAction.h"
#include "battle/drivers/tasks/ThinkAction.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/device/Application.h"

void DriverTasks::RegisterAll() {
    using engine::bt::TaskRegistry;
    // One name stands for the whole set, so a task added below needs no check of its own.
    if (TaskRegistry::Has("AI.ThinkAction")) return;
    TaskRegistry::Register<AI::HasNewCommand>("AI.HasNewCommand");
    TaskRegistry::Register<AI::ChangeBehavor>("AI.ChangeBehavor");
    TaskRegistry::Register<AI::CanRunCommand>("AI.CanRunCommand");
    TaskRegistry::Register<AI::IsInEdge>("AI.IsInEdge");
    TaskRegistry::Register<AI::ThinkAction>("AI.ThinkAction");
    TaskRegistry::Register<AI::PatrolAction>("AI.PatrolAction");
    TaskRegistry::Register<AI::FleeAction>("AI.FleeAction");
    TaskRegistry::Register<AI::AttackAction>("AI.AttackAction");
    TaskRegistry::Register<AI::PickUpction>("AI.PickUpction");
    TaskRegistry::Register<AI::BeatenAction>("AI.BeatenAction");
    TaskRegistry::Register<AI::MoveAction>("AI.MoveAction");
    TaskRegistry::Register<AI::SkillAction>("AI.SkillAction");
    TaskRegistry::Register<AI::SkillBeatenAction>("AI.SkillBeatenAction");
}

// Meant for one call per car: a second would add another generator and three more trees.
void DriverTasks::Equip(engine::GameObject& car) {
    RegisterAll();
    auto* rng = car.AddComponent<DriverRandom>();
    // The index is 0 for every car, so the seeds differ only through the shared draw, and the
    // order in which cars are equipped decides who gets which.
    rng->Seed(uint32_t(engine::Random::Range(0, 0x7FFFFFFF)), 0);
    const std::string dir = engine::Application::streamingAssetsPath() + "/drivers/";
    for (const char* file : {"Drive.xml", "Edge.xml", "Think.xml"}) {
        auto* tree = car.AddComponent<engine::bt::BehaviorTree>();
        tree->Load(dir + file);
        // Left disabled, so equipping a car does not by itself start its trees.
        tree->SetEnabled(false);
    }
}
