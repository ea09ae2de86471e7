#include "lobby/MainPanelView.h"

#include <memory>
#include <string>

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/ScreenBuild.h"
#include "framework/SettingLuanguageTxt.h"
#include "framework/SettingScaleAnim.h"
#include "lobby/HallCarModel.h"
#include "lobby/MainPanel.h"

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using SB = ScreenBuild;

namespace {

const Color kInk = Color::Hex(0x2B3442);

void SetLayerAll(GameObject* g, int layer) {
    g->SetLayer(layer);
    for (int i = 0; i < g->childCount(); ++i) SetLayerAll(g->GetChild(i), layer);
}

void AddMesh(GameObject* g, engine::Mesh mesh, Color color) {
    g->AddComponent<engine::MeshFilter>()->sharedMesh = std::make_shared<engine::Mesh>(std::move(mesh));
    g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(color));
}

GameObject* Stage(int car) {
    // Scenery drawn by the main camera: sea, the sand ring and the pedestal the car stands on.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 9.0f, -19});
    camObj->transform()->SetRotation(Quaternion::LookRotation(Vector3{0, 1.2f, 0} - Vector3{0, 9.0f, -19}));
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->fieldOfView = 38;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::Hex(0x8FD3FF);
    cam->cullingMask = ~(1 << MainPanelView::kHallCarLayer);

    GameObject* sea = GameObject::Create("Sea");
    AddMesh(sea, engine::Mesh::Plane(120, 120, 4, 4), Color::Hex(0x1E6FD9));
    GameObject* rim = GameObject::Create("RingRim");
    rim->transform()->SetPosition({0, 0.05f, 0});
    AddMesh(rim, engine::Mesh::Cylinder(7.4f, 0.5f, 64), Color::Hex(0xE0B85A));
    GameObject* ring = GameObject::Create("Ring");
    ring->transform()->SetPosition({0, 0.12f, 0});
    AddMesh(ring, engine::Mesh::Cylinder(6.8f, 0.52f, 64), Color::Hex(0xF2D27A));
    GameObject* pedestal = GameObject::Create("diZuo");
    pedestal->transform()->SetPosition({0, 0.45f, 0});
    AddMesh(pedestal, engine::Mesh::Cylinder(3.6f, 0.5f, 64), Color::Hex(0xFFFFFF));
    GameObject* halo = GameObject::Create("diZuoRing");
    halo->transform()->SetPosition({0, 0.5f, 0});
    AddMesh(halo, engine::Mesh::Ring(3.6f, 3.9f, 0.42f, 64), Color::Hex(0x3A7BFF));

    // The hall's own group: the car, the camera that draws it over the scenery, the lights.
    GameObject* group = GameObject::Create("ModelGroup");
    const engine::Template* t = engine::World::Current().resources().LoadTemplate("Prefabs/HallPanel/Car_" + std::to_string(car));
    GameObject* model = t ? engine::Instantiate(t, group) : GameObject::Create("Car", group);
    model->SetName("HallCar_" + std::to_string(car));
    model->transform()->SetLocalPosition({0, 0.8f, 0});
    model->transform()->SetLocalRotation(Quaternion::Euler(0, 215, 0));
    model->transform()->SetLocalScale(Vector3::one() * 2);

    GameObject* modelCam = GameObject::Create("HallModelCamera", group);
    modelCam->transform()->SetPosition({0, 9.0f, -19});
    modelCam->transform()->SetRotation(camObj->transform()->rotation());
    auto* mc = modelCam->AddComponent<engine::Camera>();
    mc->fieldOfView = 38;
    mc->depth = 90;
    mc->clearFlags = engine::CameraClearFlags::Depth;
    mc->cullingMask = 1 << MainPanelView::kHallCarLayer;

    GameObject* lights = GameObject::Create("allLights", group);
    auto* sun = lights->AddComponent<engine::Light>();
    sun->transform()->SetRotation(Quaternion::LookRotation({0.35f, -1.0f, 0.55f}));
    sun->intensity = 0.75f;
    return group;
}

// Small pictures drawn from shapes: a calendar page, a gear, an island map.
void Calendar(GameObject* at) {
    SB::Picture("Page", at, "UI/Panel/CalendarPage", {0, -4}, {64, 58});
    SB::Picture("Top", at, "UI/Solid/#FF5A4E", {0, 20}, {60, 16});
    for (float x : {-14.0f, 14.0f}) SB::Picture("Ring", at, "UI/Circle/#2B3442", {x, 30}, {10, 14});
    SB::Label("Day", at, "7", 26, {0, -10}, {60, 34}, false, kInk);
}
void Gear(GameObject* at) {
    for (int i = 0; i < 4; ++i) {
        engine::Image* tooth = SB::Picture("Tooth", at, "UI/Solid/#7A8596", {0, 0}, {16, 66});
        tooth->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45.0f * float(i)));
    }
    SB::Picture("Wheel", at, "UI/Circle/#7A8596", {0, 0}, {50, 50});
    SB::Picture("Hole", at, "UI/Circle/#FFFFFF", {0, 0}, {20, 20});
}
void Island(GameObject* at) {
    SB::Picture("Sea", at, "UI/Circle/#1E6FD9", {0, 0}, {64, 64});
    SB::Picture("Sand", at, "UI/Circle/#F2D27A", {0, 0}, {42, 42});
    SB::Picture("Lagoon", at, "UI/Circle/#1E6FD9", {0, 0}, {18, 18});
}

engine::Button* IconButton(const std::string& name, GameObject* parent, void (*draw)(GameObject*), const std::string& textId,
                           Vector2 pos, SettingLuanguageTxt* lang) {
    engine::Button* b = SB::Button(name, parent, "UI/Panel/HallIcon", pos, {120, 120});
    draw(SB::Group("Icon", b->gameObject(), {0, 12}, {70, 70}));
    SB::TextById(textId, b->gameObject(), 22, {0, -40}, {120, 32}, lang, false, kInk);
    return b;
}

void Hall(MainPanel& panel, GameObject* root) {
    SettingLuanguageTxt* lang = SB::LanguageTexts(root);

    // A tap on the open hall closes the tip frames.
    engine::Image* bg = engine::UI::CreateImage("bgBtn", root, "");
    SB::Stretch(bg->gameObject());
    bg->color = Color(1, 1, 1, 0);
    panel.bgBtn = bg->gameObject()->AddComponent<engine::Button>();

    // The car's division, above the car.
    engine::Image* dw = SB::Picture("carDwParent", root, "UI/Panel/HallDivision", {0, 430}, {520, 150});
    dw->raycastTarget = true;
    dw->gameObject()->AddComponent<engine::Button>();
    panel.carDwParent = dw->gameObject();
    engine::Image* badge = SB::Picture("carDw", dw->gameObject(), "DuanWei/Black iron", {-180, 0}, {120, 120});
    badge->raycastTarget = true;
    badge->gameObject()->AddComponent<engine::Button>();
    panel.curCarDwIcon = badge;
    panel.dWText = SB::Label("dWText", badge->gameObject(), "I", 32, {0, -4}, {110, 48});
    SB::Picture("Crown", dw->gameObject(), "UI/Icon/Crown", {60, 36}, {52, 52});
    engine::Image* track = SB::Bar("BgKuang", dw->gameObject(), {60, -22}, {320, 38}, "UI/Solid/#FFB300");
    panel.curCarDwExp = track->gameObject()->FindChild("fillAmount")->GetComponent<engine::Image>();
    panel.curCarDwExpTxt = SB::Label("curCarDwExpTxt", track->gameObject(), "0/15", 26, {0, 0}, {320, 38});

    // Side buttons.
    GameObject* side = SB::Group("SideButtons", root, {0, 0}, {750, 1334});
    panel.signinBtn = IconButton("signinBtn", side, Calendar, "common_12", {-300, 240}, lang);
    GameObject* dot = SB::Picture("RedDot", panel.signinBtn->gameObject(), "UI/Circle/#FF3B30", {44, 44}, {26, 26})->gameObject();
    panel.signinEffAnim = {dot};
    panel.settingBtn = IconButton("settingBtn", side, Gear, "setting_01", {300, 240}, lang);

    // The four box slots.
    GameObject* slots = SB::Group("allBoxsParent", root, {0, -300}, {700, 170});
    panel.allBoxsParent = slots;
    for (int i = 0; i < 4; ++i) {
        engine::Button* slot = SB::Button("BoxBG_" + std::to_string(i), slots, "UI/Panel/BoxSlot", {-255.0f + 170.0f * float(i), 0},
                                          {156, 156});
        GameObject* empty = SB::Group("Empty", slot->gameObject(), {0, 0}, {150, 150});
        SB::Picture("Plus", empty, "UI/Circle/#DCE3EE", {0, 12}, {62, 62});
        SB::TextById("box_05", empty, 22, {0, -48}, {150, 30}, lang, false, Color::Hex(0x7A8596));
        GameObject* box = SB::Picture("Box", slot->gameObject(), "UI/Box/Gold", {0, 0}, {110, 96})->gameObject();
        ScreenBuild::ChestTrim(box);
        box->SetActive(false);
    }

    // Play and the map next to it, in the thumb's reach.
    engine::Button* play = SB::Button("startBtn", root, "UI/Button/Confirm", {-70, -480}, {400, 130});
    panel.startBtn = play;
    SB::TextById("main_01", play->gameObject(), 48, {0, 0}, {380, 110}, lang);
    play->gameObject()->AddComponent<SettingScaleAnim>();
    engine::Button* map = SB::Button("startBtnN", root, "UI/Button/Blue", {220, -480}, {150, 130});
    panel.startBtnN = map;
    Island(SB::Group("Icon", map->gameObject(), {0, 18}, {64, 64}));
    panel.curMapNameTxt = SB::Label("curMapNameTxt", map->gameObject(), "", 22, {0, -38}, {146, 34});

    panel.allGameObjects = {dw->gameObject(), side, slots, play->gameObject(), map->gameObject()};

    // Keeps every touch away while a match is being started.
    engine::Image* mask = engine::UI::CreateImage("mask", root, "");
    SB::Stretch(mask->gameObject());
    mask->color = Color(0, 0, 0, 0);
    mask->raycastTarget = true;
    mask->gameObject()->SetActive(false);
    panel.mask = mask;
}

}  // namespace

void MainPanelView::RegisterTemplates(engine::Resources& resources) {
    ScreenBuild::RegisterBoxSprites();
    for (int car = 0; car < HallCarModel::kCars; ++car)
        resources.RegisterTemplate("Prefabs/HallPanel/Car_" + std::to_string(car), [car](GameObject& root) {
            HallCarModel::Build(root, car);
            root.SetLayer(kHallCarLayer);
            SetLayerAll(&root, kHallCarLayer);
        });
}

void MainPanelView::BuildScene(engine::World&) {
    Stage(AccountData::playerCurCarIndex);
    engine::Canvas* canvas = engine::UI::CreateCanvas("HallCanvas", 0, nullptr, 0.0f);
    GameObject* root = SB::Group("MainPanel", canvas->gameObject(), {0, 0});
    SB::Stretch(root);
    // The behaviour goes on last, once its widgets exist: its first showing binds them.
    root->SetActive(false);
    auto* panel = root->AddComponent<MainPanel>();
    Hall(*panel, root);
    panel->allCarMaterials = HallCarModel::Materials();
    root->SetActive(true);
}
