/*
 * Gives the engine builder functions under template paths and scene names, so battle objects can
 * later be made by name alone. RegisterBattleContent is the entry point: it first ties the sinking
 * rings and the main loop to GameMgr, then registers the templates, then one scene for each name
 * in the arena catalogue. Both kinds of match car pass through BuildMatchCar, which fills in the
 * Actor that its caller has just added to the root. A scene's builder loads and builds the arena
 * first and its items second. Templates refer to one another by path, so a path changed here must
 * also change wherever it is loaded.
 */
#include "battle/BattleContent.h"

#include <string>

#include "battle/arena/ArenaBuilder.h"
#include "battle/arena/MapMgr.h"
#include "battle/ArenaItems.h"
#include "battle/cars/CarModelLibrary.h"
#include "battle/cars/Enemy.h"
#include "battle/cars/Player.h"
#include "battle/cars/RefreshXingXingUI.h"
#include "battle/core/BattlePhysics.h"
#include "battle/drivers/DriverTasks.h"
#include "battle/drivers/SimpleDriver.h"
#include "battle/hud/BattlePanel.h"
#include "battle/cars/RefreshXingXingUI.h"
#include "battle/core/BattlePhysics.h"
#include "battle/match/GameMgr.h"
#include "battle/props/KillDestory.h"
#include "battle/props/PropContent.h"
#include "data/tables/ArenaCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/flow/MainLoop.h"

using engine::Color;
using engine::GameObject;
namespace ui = engine::UI;

// The parts every match car shares; the model, the skins and the body come from the car file.
void BuildMatchCar(GameObject& root, int n, Actor& actor) {
    root.SetTag("Car");
    CarModelLibrary::BuildModel(root, n, 0);
    actor.carIndex = n;
    actor.allCarMaterials = CarModelLibrary::AllSkinMaterials();
    actor.maxLevelMaterial = CarModelLibrary::FullGrowthMaterial();
    // When no definition is found for n, the actor keeps the box size and centre it already has.
    if (const CarModelDef* def = CarModelLibrary::Find(n)) {
        actor.boxSize = def->colliderSize;
        actor.boxCenter = def->colliderCenter();
    }
    // This path must match the one in RegisterEffects. Cars are registered before effects, which
    // works because this line runs when a car is built, not when its template is registered.
    actor.hitEffect = engine::LoadTemplate("Prefabs/Effect/Hit");
    // The body takes its size from the actor, so this must come after the box has been copied from
    // the car's definition.
    BattlePhysics::AddCarBody(&root, actor.boxSize, actor.boxCenter);
    PropContent::EquipCar(root, actor);
}

namespace {

// A one-shot burst of particles that removes itself (unless its object keeps its own time).
void Burst(GameObject& root, Color from, Color to, int count, float speed, float size, float gravity, bool timed = true) {
    // All particles come out together within 0.05 s. The callers pass an end colour with zero
    // alpha, and the end size is zero, so each particle fades and shrinks away instead of
    // vanishing abruptly.
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->settings.lifetime = 0.6f;
    ps->settings.lifetimeJitter = 0.3f;
    ps->settings.speed = speed;
    ps->settings.speedJitter = 0.5f;
    ps->settings.spreadAngle = 60;
    // The caller gives gravity as a positive downward pull: 14 becomes an acceleration of -14 on
    // y, and 0 lets the particles drift without falling.
    ps->settings.gravity = {0, -gravity, 0};
    ps->settings.startSize = size;
    ps->settings.endSize = 0;
    ps->settings.startColor = from;
    ps->settings.endColor = to;
    ps->burstCount = count;
    ps->loop = false;
    ps->duration = 0.05f;
    // The delay outlasts the particles: 0.05 s of emission, 0.6 s of life and a full 0.3 s of
    // jitter come to 0.95 s, below 1.2 s.
    if (timed) engine::Object::Destroy(&root, 1.2f);
}

// Registers three templates for each model number. The lambdas capture n by value because they run
// after the loop variable is gone.
void RegisterCars(engine::Resources& res) {
    for (int n = 0; n < CarModelLibrary::kModelCount; ++n) {
        // The look alone, for screens that only show a car (hall, garage).
        res.RegisterTemplate("Prefabs/CarModel/GameCar_" + std::to_string(n),
                             [n](GameObject& root) { CarModelLibrary::BuildModel(root, n, 0); });
        // The driver component is added before BuildMatchCar is called, since that function writes
        // the model's data into it.
        res.RegisterTemplate("Prefabs/Entity/PlayerCar/GameCar_" + std::to_string(n), [n](GameObject& root) {
            BuildMatchCar(root, n, *root.AddComponent<Player>());
        });
        res.RegisterTemplate("Prefabs/Entity/EnemyCar/GameCar_" + std::to_string(n), [n](GameObject& root) {
            // The navigation agent first, so that the car finds it when it is made.
            auto* agent = root.AddComponent<engine::NavMeshAgent>();
            agent->acceleration = 30;
            agent->stoppingDistance = 0.5f;
            auto* enemy = root.AddComponent<Enemy>();
            enemy->Sprites = {"UI/Icon/Arrow0", "UI/Icon/Arrow1", "UI/Icon/Arrow2", "UI/Icon/Arrow3"};
            BuildMatchCar(root, n, *enemy);
            // The behaviour trees drive; the simple driver stays for tools that hold a car still.
            root.AddComponent<SimpleDriver>()->SetEnabled(false);
            DriverTasks::Equip(root);
        });
    }
}

void RegisterEffects(engine::Resources& res) {
    res.RegisterTemplate("Prefabs/Effect/Hit", [](GameObject& root) {
        Burst(root, Color::Hex(0xFFF3B0), Color::Hex(0xFF8F00, 0), 18, 6, 0.25f, 6);
    });
    res.RegisterTemplate("Prefabs/Effect/shuihua", [](GameObject& root) {
        Burst(root, Color::Hex(0xE8F6FF), Color::Hex(0x8FD3FF, 0), 40, 7, 0.5f, 14);
    });
    res.RegisterTemplate("Prefabs/Effect/Kill", [](GameObject& root) {
        // Gravity is 0, so these sparks do not drop, and the final false means Burst schedules no
        // removal for this object.
        Burst(root, Color::Hex(0xFFD23F), Color::Hex(0xFF5A4E, 0), 30, 4, 0.4f, 0, false);
        root.AddComponent<KillDestory>();
    });
}

void RegisterOverlays(engine::Resources& res) {
    res.RegisterTemplate("Prefabs/SceneUI/Name", [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({320, 48});
        auto* t = ui::CreateText("Text", &root, "", 26, {320, 48});
        t->alignment = engine::TextAnchor::MiddleCenter;
        // The label takes no part in pointer hits, so it cannot block a control lying beneath it.
        t->raycastTarget = false;
        auto* o = t->gameObject()->AddComponent<engine::Outline>();
        o->effectColor = Color::Hex(0x06101F, 0.9f);
        o->effectDistance = {2, -2};
    });
    res.RegisterTemplate("Prefabs/SceneUI/XingXingPar", [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({216, 36});
        auto* row = root.AddComponent<RefreshXingXingUI>();
        for (int i = 0; i < 6; ++i) {
            auto* star = ui::CreateImage("XingXing" + std::to_string(i), &root, "UI/Icon/Star", {34, 34});
            star->raycastTarget = false;
            // Six icons 36 apart are centred on the row: their x runs -90, -54, -18, 18, 54, 90.
            // With a width of 34 the outer edges reach 107 on either side, inside the row's half
            // width of 108.
            static_cast<engine::RectTransform*>(star->transform())->SetAnchoredPosition({-90.0f + 36.0f * float(i), 0});
            // Icons start hidden and are listed from left to right, so index i in allXingXingIcon
            // is the i-th place in the row.
            star->gameObject()->SetActive(false);
            row->allXingXingIcon.emplace_back(star->gameObject());
        }
    });
    res.RegisterTemplate("Prefabs/SceneUI/Arrow", [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({48, 48});
        root.AddComponent<engine::Image>()->sprite = "UI/Icon/Arrow";
    });
    res.RegisterTemplate("Prefabs/Dialog/BattlePanel", [](GameObject& root) { BattlePanel::Build(root); });
}

void BuildArenaScene(const std::string& name) {
    ArenaDef def;
    // A failed load can leave def partly filled, so nothing from it is built.
    if (!ArenaBuilder::Load(name, def)) {
        GameObject::Create(name);  // an empty scene rather than none; the log says why
        return;
    }
    ArenaBuilder::Build(def);
    ArenaItemsDef items;
    if (ArenaItems::Load(name, items)) ArenaItems::Build(items);
}

}  // namespace

void RegisterBattleContent(engine::World& world) {
    // The sinking rings advance the match's schedule step, which the match manager keeps.
    MapMgr::curUpdateMapIndex = []() -> int& { return GameMgr::Instance()->curUpdateMapIndex; };
    // The match ticks every frame, before the scene switcher.
    FrameWork::MainLoop::SetFrameHook("GameMgr", [] { GameMgr::Instance()->Update(); });
    auto& res = world.resources();
    RegisterCars(res);
    RegisterEffects(res);
    RegisterOverlays(res);
    PropContent::Register(res);
    // The name is captured by value, as the loop's reference does not last until the scene is
    // opened. The arena file is read at that point, not during registration.
    for (const std::string& name : ArenaCatalogue::Get().Scenes())
        world.scenes().Register(name, [name](engine::World&) { BuildArenaScene(name); });
}
