/*
 * Builds the guidance level in code and registers it with the world. RegisterGuidanceLevelContent
 * stores builders for the interface pieces and the scene; they run when something loads them by
 * path or name. EnterGuidanceLevel closes the lobby's panels and changes to the scene, whereupon
 * BuildScene reads the level definition, creates islands, cars, stars and camera, and hands the
 * main objects to GuidenceManager. Registration has to come before the scene is built, since
 * BuildScene itself loads the star icon and skill prop templates.
 */
#include "tutorial/guidance/GuidanceLevelContent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/arena/SceneParts.h"
#include "battle/BattleContent.h"
#include "battle/cars/Actor.h"
#include "battle/core/BattlePhysics.h"
#include "battle/hud/CameraFollow.h"
#include "battle/hud/JoystickPad.h"
#include "battle/props/PropContent.h"
#include "battle/props/PropKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "base/DelegateMgr.h"
#include "framework/dev/DevMode.h"
#include "framework/flow/SceneMgr.h"
#include "framework/panels/UIMgr.h"
#include "framework/screen/ScreenFit.h"
#include "tutorial/guidance/GuidenceDeadArea.h"
#include "tutorial/guidance/GuidenceDefine.h"
#include "tutorial/guidance/GuidenceManager.h"
#include "tutorial/guidance/HideArrowsUI.h"
#include "tutorial/guidance/JoystickTGG.h"
#include "tutorial/guidance/PlayerGG.h"
#include "tutorial/guidance/PropGG.h"
#include "tutorial/guidance/Ractrack1Trigger.h"
#include "tutorial/TutorialContent.h"

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using namespace SceneParts;
namespace ui = engine::UI;

namespace {

constexpr const char* kSkillProp = "Prefabs/UIPrefabs/Guidence/DaoDanProp";
const Color kDanger{1.0f, 0.16f, 0.12f, 0.5f};
const Color kInk = Color::Hex(0x23324D);

std::string Path(const char* name) { return std::string(GuidenceManager::ResPath) + "/" + name; }

// ---- the world

// An island of the tutorial's kind whose ground pieces a step makes solid or not, with its red
// danger mask.
GameObject* BuildIsland(int n, const TutorialSceneDef::Island& d, GameObject* parent) {
    GameObject* island = BuildTutorialIsland(n, d, parent, true);
    Mesh mask = Mesh::Cylinder(d.radius, 0.02f, 56);
    // Raised 0.06 so that the flat disc lies over the island's origin height instead of in the
    // same plane.
    Shift(mask, {0, 0.06f, 0});
    MeshObject("Mask", island, std::move(mask), Overlay(kDanger))->SetActive(false);
    return island;
}

// An arrow over the ground: a wedge pointing along +z of its parent, raised a little.
GameObject* GroundArrow(GameObject* parent, Vector3 at, float size, Color c) {
    Mesh m = Mesh::Wedge({size, 0.05f, size * 1.3f});
    auto* g = MeshObject("ArrowsUI_1", parent, std::move(m), Flat(c, false));
    g->transform()->SetLocalPosition(at);
    return g;
}

// The bridge's origin is the midpoint of the plank at height 0, with local +z running along the
// span. Everything under it is therefore laid out between -len/2 and len/2: a plank from z = 10 to
// z = 18 is centred at 14 with its ends at -4 and 4.
GameObject* BuildBridge(const TutorialSceneDef::Plank& p, GameObject* parent) {
    Vector3 mid = (p.from + p.to) * 0.5f;
    auto* bridge = GameObject::Create("Bridge", parent);
    bridge->transform()->SetLocalPosition({mid.x, 0, mid.z});
    Vector3 dir = p.to - p.from;
    // The minimum of 0.5 keeps the mesh and collider from collapsing when both ends coincide.
    float len = std::max(dir.magnitude(), 0.5f);
    Mesh m = BoardedPlank(p.width, len);
    auto* plank = MeshObject("Plank", bridge, std::move(m), Flat(Color::white()));
    plank->SetLayer(BattlePhysics::WallLayer());
    // A zero direction has no rotation to look along, so a plank without length stays unrotated.
    // Height is dropped to keep the bridge level.
    if (dir.sqrMagnitude() > 1e-6f) bridge->transform()->SetLocalRotation(engine::Quaternion::LookRotation({dir.x, 0, dir.z}));
    auto* box = plank->AddComponent<engine::BoxCollider>();
    box->SetSize({p.width, 0.6f, len});
    // Half the box height down, which puts the collider's top exactly at the bridge's origin
    // height, where the cars drive.
    box->SetCenter({0, -0.3f, 0});
    Mesh mask = Mesh::Box({p.width, 0.02f, len});
    MeshObject("Mask", bridge, std::move(mask), Overlay(kDanger))->transform()->SetLocalPosition({0, 0.05f, 0});
    bridge->FindChild("Mask")->SetActive(false);
    // The front arrow is the parent of the other two, so switching it on or off switches all
    // three. With len = 8 it sits at z = 1.5.
    auto* arrows = GroundArrow(bridge, {0, 0.08f, len / 2 - 2.5f}, 1.6f, Color::white());
    // Positions are relative to the front arrow, hence the subtraction: with len = 8 the spots
    // -1.5 and 0 become -3 and -1.5. Renaming them leaves "ArrowsUI_1" to the parent alone within
    // the bridge.
    for (float z : {-len / 2 + 2.5f, 0.0f}) GroundArrow(arrows, {0, 0, z - (len / 2 - 2.5f)}, 1.0f, Color::white())->SetName("Arrow");
    arrows->SetActive(false);
    return bridge;
}

// n counts from 0 while the object's name counts from 1, so n = 0 makes "Enemy_1".
GameObject* BuildEnemy(int n, int model, const TutorialSceneDef::Car& c) {
    auto* car = GameObject::Create("Enemy_" + std::to_string(n + 1));
    BuildMatchCar(*car, model, *car->AddComponent<Actor>());
    car->AddComponent<HideArrowsUI>();
    // A red pointer over the car until the player's car has touched it.
    Mesh cone = Mesh::Wedge({0.9f, 0.9f, 0.2f});
    auto* arrow = MeshObject("ArrowsUI_1", car, std::move(cone), Flat(Color::Hex(0xFF5A4E), false));
    arrow->transform()->SetLocalPosition({0, 3.2f, 0});
    // The wedge points along +z; tipping it 90 degrees about x turns it down towards the car.
    arrow->transform()->SetLocalEulerAngles({90, 0, 0});
    // Bobs between 3.2 and 3.7, half a second each way, without end. The link stops the tween when
    // the arrow is destroyed, as an endless tween would otherwise outlive its object.
    engine::Tweens::DOLocalMoveY(arrow->transform(), 3.7f, 0.5f)->SetEase(engine::Ease::InOutQuad)->SetLoops(-1, engine::LoopType::Yoyo)->SetLink(arrow);
    car->transform()->SetPosition({c.at.x, 0.05f, c.at.z});
    car->transform()->SetEulerAngles({0, c.yaw, 0});
    return car;
}

// The root carries the tag and the trigger box and stands still; just the "Spin" child turns, so
// the pickup area does not rotate with the star.
GameObject* BuildStar(const std::string& name, Vector3 at) {
    auto* star = GameObject::Create(name);
    star->SetTag("Star");
    star->transform()->SetPosition({at.x, 0.9f, at.z});
    auto* box = star->AddComponent<engine::BoxCollider>();
    box->SetSize({1.4f, 1.6f, 1.4f});
    box->SetIsTrigger(true);
    auto* spin = GameObject::Create("Spin", star);
    Mesh m = Mesh::Star(0.62f, 0.27f, 0.2f);
    // One colour for each vertex, so this has to follow the building of the mesh. The material is
    // white and lets the vertex colour through.
    m.colors.assign(m.positions.size(), Color::Hex(0xFFD23F));
    MeshObject("Eff", spin, std::move(m), Flat(Color::white()));
    // FastBeyond360 is needed for a whole turn: by the shortest way, 360 degrees equals 0 and
    // nothing would move. Linear easing keeps the speed even where one two-second loop meets the
    // next.
    engine::Tweens::DOLocalRotate(spin->transform(), {0, 360, 0}, 2, engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)->SetLoops(-1)->SetLink(spin);
    return star;
}

void BuildStarIcon(GameObject& root) {
    Mesh m = Mesh::Star(0.24f, 0.11f, 0.08f);
    m.colors.assign(m.positions.size(), Color::Hex(0xFFD23F));
    MeshObject("Icon", &root, std::move(m), Flat(Color::white(), false))->transform()->SetLocalEulerAngles({-20, 0, 0});
}

// Returns the car and passes its PlayerGG out through control. The component is added first
// because BuildMatchCar takes it in the place where the enemies give a plain Actor.
GameObject* BuildPlayer(const TutorialSceneDef& def, PlayerGG*& control) {
    auto* car = GameObject::Create(GuidenceDefine::PlayerName);
    control = car->AddComponent<PlayerGG>();
    BuildMatchCar(*car, 0, *control);
    Mesh outline = Mesh::Ring(1.55f, 1.8f, 0.02f, 48);
    Shift(outline, {0, 0.03f, 0});
    MeshObject("PlayerRing", car, std::move(outline), Flat(Color::white(), false));
    auto* group = GameObject::Create("StarGroup", car);
    group->transform()->SetLocalPosition({0, 2.6f, 0});
    auto* star = engine::Instantiate(engine::LoadTemplate(PlayerGG::kStarIconPath), group);
    // The icon stays hidden under the group. If the template cannot be loaded, the group simply
    // has no "Star" child.
    if (star) {
        star->SetName("Star");
        star->SetActive(false);
    }
    GameObject::Create("Group", group);
    // StartGroup is the outer "StarGroup", not the empty "Group" inside it.
    control->StartGroup = group->transform();
    car->transform()->SetPosition({def.player.x, 0.05f, def.player.z});
    return car;
}

// The speech bubble: a card in the upper part of the screen with the coach's badge.
GameObject* BuildPlayerDialog() {
    auto* canvas = ui::CreateCanvas("PlayerDialog", 15, nullptr, 0.0f);
    canvas->gameObject()->AddComponent<FrameWork::MatchScreen>();
    // The card takes the tap that closes it (a tap anywhere does).
    auto* card = ui::CreateImage("Image", canvas->gameObject(), "UI/Panel/Bubble", {690, 200});
    RT(card)->SetAnchors({0.5f, 1}, {0.5f, 1});
    // With the pivot on the top edge, the offset measures from the screen's top to the card's top:
    // the card covers 190 to 390 below it.
    RT(card)->SetPivot({0.5f, 1});
    RT(card)->SetAnchoredPosition({0, -190});
    auto* badge = ui::CreateImage("Coach", card->gameObject(), "UI/Circle/#3A7BFF", {84, 84});
    // Badge, icon, text and hint all let raycasts through, so a tap on any of them still lands on
    // the card.
    badge->raycastTarget = false;
    RT(badge)->SetAnchors({0, 1}, {0, 1});
    RT(badge)->SetAnchoredPosition({62, -58});
    auto* icon = ui::CreateImage("Star", badge->gameObject(), "UI/Icon/Star", {52, 52});
    icon->raycastTarget = false;
    auto* text = ui::CreateText("Text", card->gameObject(), "", 28, {560, 180});
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->color = kInk;
    text->raycastTarget = false;
    RT(text)->SetAnchoredPosition({50, 0});
    auto* hint = ui::CreateText("TapHint", card->gameObject(), "▼", 22, {40, 30});
    hint->color = Color::Hex(0x3A7BFF);
    hint->raycastTarget = false;
    RT(hint)->SetAnchors({1, 0}, {1, 0});
    RT(hint)->SetAnchoredPosition({-36, 24});
    return canvas->gameObject();
}

// Order matters here: the islands precede the trigger parented to one of them, the player precedes
// the camera that follows it, and the manager comes after the objects it is given.
void BuildScene(engine::World&) {
    TutorialSceneDef def;
    if (!TutorialSceneDef::Load("GuidanceLevel.txt", def)) {
        GameObject::Create(GuidenceDefine::SceneName);  // an empty scene rather than none; the log says why
        return;
    }
    auto* map = GameObject::Create("Guidance_Map");
    GameObject* islands[3];
    for (int i = 0; i < 3; ++i) islands[i] = BuildIsland(i, def.islands[i], map);
    // The level uses the first bridge in the definition and ignores further ones. With none the
    // pointer is null, so code that uses BridgeGo has to check it.
    GameObject* bridge = def.bridges.empty() ? nullptr : BuildBridge(def.bridges.front(), map);

    auto* trigger = GameObject::Create("Trigger", islands[1]);
    // The definition gives level coordinates, but the trigger is a child of the second island, so
    // the island's position is subtracted: 3 on an island at 1 becomes 2. Centred at height 1 and
    // 2 tall, the box reaches from 0 to 2.
    trigger->transform()->SetLocalPosition({def.trigger.at.x - def.islands[1].x, 1, def.trigger.at.z - def.islands[1].z});
    auto* tbox = trigger->AddComponent<engine::BoxCollider>();
    tbox->SetSize({def.trigger.width, 2, def.trigger.depth});
    tbox->SetIsTrigger(true);
    trigger->AddComponent<Ractrack1Trigger>();

    // The water, and the knock-out area just under it.
    GameObject* dead = BuildTutorialWater(def.water, 0, 200);
    dead->AddComponent<GuidenceDeadArea>();

    // Markers without any visuals. The steps find them by name to place the cars, so "BornPos_1"
    // and "BornPos_2" must keep their names.
    for (int i = 0; i < 2; ++i) GameObject::Create("BornPos_" + std::to_string(i + 1))->transform()->SetPosition({def.born[i].x, 0.05f, def.born[i].z});

    PlayerGG* control = nullptr;
    GameObject* player = BuildPlayer(def, control);
    const int enemyModels[3] = {3, 5, 7};
    GameObject* enemies[3];
    for (int i = 0; i < 3; ++i) enemies[i] = BuildEnemy(i, enemyModels[i], def.enemies[i]);
    const char* starNames[3] = {"Xing1", "Xing2", "Enemey2_Xing"};
    GameObject* stars[3] = {nullptr, nullptr, nullptr};
    // With fewer than three stars the remaining slots stay null: two fill Xing1 and Xing2 and
    // leave Enemey2_Xing empty. Stars past the third are ignored.
    for (size_t i = 0; i < std::min<size_t>(3, def.stars.size()); ++i) stars[i] = BuildStar(starNames[i], def.stars[i]);

    GameObject* camObj = BuildTutorialCamera(def, player->transform()->position());
    camObj->AddComponent<CameraFollow>()->target = player;

    GameObject* dialog = BuildPlayerDialog();
    dialog->SetActive(false);

    auto* manager = GameObject::Create("GuidenceManager")->AddComponent<GuidenceManager>();
    manager->PlayerGO = player;
    manager->PlayerStarGroup = player->FindChild("StarGroup");
    manager->BridgeGo = bridge;
    manager->Xing1 = stars[0];
    manager->Xing2 = stars[1];
    manager->Enemey2_Xing = stars[2];
    manager->SkillPrefab = engine::LoadTemplate(kSkillProp);
    manager->DialogGo = dialog;
    (void)control;
    (void)enemies;
}

// ---- the interface pieces

void BuildJoyBG(GameObject& root) {
    root.AddComponent<engine::RectTransform>()->Stretch();
    // The control script goes on the pad that BuildJoystickPad returns, not on the stretched root.
    BuildJoystickPad(root)->AddComponent<JoystickTGG>();
}

void BuildJoyGameTip(GameObject& root) {
    auto* rt = root.AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({420, 120});
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetAnchoredPosition({0, 360});
    auto* bg = root.AddComponent<engine::Image>();
    bg->sprite = "UI/Panel/Toast";
    bg->color = Color(0.08f, 0.12f, 0.22f, 0.8f);
    auto* hand = ui::CreateImage("Hand", &root, "UI/Circle/#FFFFFF", {72, 72});
    hand->raycastTarget = false;
    RT(hand)->SetAnchoredPosition({-140, 0});
    auto* arrows = ui::CreateText("Drag", &root, "◀  ▲  ▶", 34, {280, 80});
    arrows->color = Color::white();
    arrows->raycastTarget = false;
    RT(arrows)->SetAnchoredPosition({40, 0});
    auto* button = root.AddComponent<engine::Button>();
    // The listener holds a Ref instead of the raw reference, so the check inside it can tell when
    // the object is gone. The whole card is the button, and its children let taps through to it.
    engine::Ref<GameObject> self(&root);
    button->onClick.AddListener([self] { if (self) self->SetActive(false); });
}

void BuildPassTipText(GameObject& root) {
    auto* rt = root.AddComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetSizeDelta({680, 84});
    rt->SetAnchoredPosition({0, -96});
    auto* bg = root.AddComponent<engine::Image>();
    bg->sprite = "UI/Header/Title";
    // The banner is for reading only and must not swallow touches meant for what lies beneath.
    bg->raycastTarget = false;
    auto* text = ui::CreateText("Text", &root, "", 30, {640, 76});
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = Color::white();
    text->raycastTarget = false;
    auto* o = text->gameObject()->AddComponent<engine::Outline>();
    o->effectColor = Color::Hex(0x1B3E8F, 0.8f);
    o->effectDistance = {2, -2};
}

void BuildTimeBg(GameObject& root) {
    auto* rt = root.AddComponent<engine::RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetSizeDelta({128, 128});
    rt->SetAnchoredPosition({-96, -470});
    auto* bg = root.AddComponent<engine::Image>();
    bg->sprite = "UI/Circle/#FF5A4E";
    bg->raycastTarget = false;
    auto* msg = ui::CreateUIObject("gameMsg_01", &root);
    RT(msg)->Stretch();
    auto* num = ui::CreateText("timeTxt", msg, "5", 60, {128, 128});
    num->alignment = engine::TextAnchor::MiddleCenter;
    num->color = Color::white();
    num->raycastTarget = false;
    auto* o = num->gameObject()->AddComponent<engine::Outline>();
    o->effectColor = Color::Hex(0x7A1010, 0.9f);
    o->effectDistance = {2, -2};
}

// The warning: red bands along the screen's edges, pulsing.
void BuildLark(GameObject& root) {
    root.AddComponent<engine::RectTransform>()->Stretch();
    struct Band { Vector2 min, max, size; };
    // Top, bottom, left and right. Equal anchors on an axis pin the band to that edge, where size
    // gives its thickness of 36; on the other axis the anchors stretch it and a size of 0 adds
    // nothing.
    const Band bands[4] = {{{0, 1}, {1, 1}, {0, 36}}, {{0, 0}, {1, 0}, {0, 36}}, {{0, 0}, {0, 1}, {36, 0}}, {{1, 0}, {1, 1}, {36, 0}}};
    int i = 0;
    for (const Band& b : bands) {
        auto* band = ui::CreateImage("Band" + std::to_string(i++), &root, "UI/Solid/#FF3B30", {0, 0});
        band->color = Color::Hex(0xFF3B30, 0.7f);
        band->raycastTarget = false;
        RT(band)->SetAnchors(b.min, b.max);
        // The pivot goes to the pinned edge so that the band grows inwards. For the top band x
        // differs (0 and 1) and gives 0.5, while y is 1 in both and gives 1, so all 36 units hang
        // below the screen's edge.
        RT(band)->SetPivot({b.min.x == b.max.x ? b.min.x : 0.5f, b.min.y == b.max.y ? b.min.y : 0.5f});
        RT(band)->SetSizeDelta(b.size);
        RT(band)->SetAnchoredPosition({0, 0});
    }
    // The warning covers the whole screen, so it must not block the joystick or buttons under it.
    root.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
}

void BuildFullScreenDialog(GameObject& root) {
    root.AddComponent<engine::RectTransform>()->Stretch();
    // Unlike the banner and the clock, the dim keeps its raycasts, so taps beside the card stop
    // here instead of reaching the level.
    auto* dim = root.AddComponent<engine::Image>();
    dim->color = Color(0, 0, 0, 0.45f);
    auto* card = ui::CreateImage("Bg", &root, "UI/Panel/Card", {620, 360});
    auto* text = ui::CreateText("Text", card->gameObject(), "", 30, {540, 300});
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = kInk;
}

void BuildSkillProp(GameObject& root) {
    PropContent::BuildBoxLook(root, PropKind::Missile);
    root.AddComponent<PropGG>()->effect = engine::LoadTemplate("Prefabs/Effect/PropFlash");
}

// Opens the level with the "l" key. Dev mode is checked on each frame, so switching it off
// silences a key object that already exists, and scenes other than "GameMain" ignore the key.
class GuidanceDevKey : public engine::Behaviour {
public:
    void Update() override {
        if (!FrameWork::DevMode::IsOn() || !engine::Input::GetKeyDown("l")) return;
        if (engine::World::Current().scenes().activeSceneName() != "GameMain") return;
        EnterGuidanceLevel();
    }
};

}  // namespace

void EnterGuidanceLevel() {
    // The lobby's panels stay on the persistent layer: the level is played without them, and the
    // lobby shows its own again when it is back. (No load callback: the level switches the main
    // loop off, which would hold the callback until the lobby is back.)
    std::vector<std::string> open;
    // Names are collected first and closed in a second loop, because closing a panel may change
    // UIOpenDict, and changing a map while walking it can invalidate the iterator. Entries without
    // a panel are skipped.
    for (auto& [name, panel] : UIMgr::Instance()->UIOpenDict)
        if (panel) open.push_back(name);
    for (auto& name : open) UIMgr::Instance()->CloseUI(name);
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->settingMenuState.Invoke(false, false);
    SceneMgr::Instance()->ChangeScene(GuidenceDefine::SceneName, nullptr);
}

void AddGuidanceDevKey() {
    // Calling this again is harmless while the first object is active: the lookup finds it and
    // returns. A second one would answer the same key press twice, and since the object survives
    // scene changes, copies would pile up.
    if (!FrameWork::DevMode::IsOn() || GameObject::Find("GuidanceDevKey")) return;
    auto* g = GameObject::Create("GuidanceDevKey");
    g->DontDestroyOnLoad();
    g->AddComponent<GuidanceDevKey>();
}

// Nothing is built here; each path is tied to a function that fills an empty root when the
// template is loaded. The star icon and skill prop are registered under the same constants that
// BuildPlayer and BuildScene load them by, so both sides change together.
void RegisterGuidanceLevelContent(engine::World& world) {
    auto& res = world.resources();
    res.RegisterTemplate(Path("JoyGameTip"), BuildJoyGameTip);
    res.RegisterTemplate(Path("JoyBG"), BuildJoyBG);
    res.RegisterTemplate(Path("passTipText"), BuildPassTipText);
    res.RegisterTemplate(Path("TimeBg"), BuildTimeBg);
    res.RegisterTemplate(Path("Lark"), BuildLark);
    res.RegisterTemplate(Path("FullScreenDialog"), BuildFullScreenDialog);
    res.RegisterTemplate(PlayerGG::kStarIconPath, BuildStarIcon);
    res.RegisterTemplate(kSkillProp, BuildSkillProp);
    world.scenes().Register(GuidenceDefine::SceneName, BuildScene);
}
