/*
 * Builds the lobby scene in code: the scenery and car with their two cameras, the hall's widgets,
 * and the layer for the won box's flight. RegisterTemplates has to run before BuildScene, because
 * Stage loads the current car from the templates registered there. BuildScene then creates the
 * panel inactive, lets Hall fill its fields, hands over the materials and only then activates it.
 * Children created later draw over earlier ones, so the order of creation is also the order of
 * layers and touches. Many object names serve as lookup keys for MainPanel.
 */
#include "lobby/MainPanelView.h"

#include <memory>
#include <string>

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"
#include "framework/widgets/SettingLuanguageTxt.h"
#include "framework/effects/SettingScaleAnim.h"
#include "lobby/HallBoxManager.h"
#include "lobby/EndGetBoxAnim.h"
#include "lobby/HallCarBtnManager.h"
#include "lobby/HallCarModel.h"
#include "lobby/HallPanelMapBtn.h"
#include "lobby/LimitedTimeBoxMono.h"
#include "lobby/SkillCoolingManager.h"
#include "lobby/MainPanel.h"
#include "lobby/NewTipKuangManager.h"
#include "lobby/StarBox.h"

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using SB = ScreenBuild;

namespace {

const Color kInk = Color::Hex(0x2B3442);

// Cameras here pick objects by layer, so a part left on another layer would be drawn by the
// scenery camera instead.
void SetLayerAll(GameObject* g, int layer) {
    g->SetLayer(layer);
    for (int i = 0; i < g->childCount(); ++i) SetLayerAll(g->GetChild(i), layer);
}

// Takes the mesh by value and moves it into shared ownership; each object gets a material of its
// own.
void AddMesh(GameObject* g, engine::Mesh mesh, Color color) {
    g->AddComponent<engine::MeshFilter>()->sharedMesh = std::make_shared<engine::Mesh>(std::move(mesh));
    g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(color));
}

GameObject* Stage(int car) {
    // Scenery drawn by the main camera: sea, the sand ring and the pedestal the car stands on.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 9.0f, -19});
    // The direction is target minus position: (0, 1.2, 0) less (0, 9, -19) gives (0, -7.8, 19), a
    // view tilted down by about 22 degrees.
    camObj->transform()->SetRotation(Quaternion::LookRotation(Vector3{0, 1.2f, 0} - Vector3{0, 9.0f, -19}));
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->fieldOfView = 38;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::Hex(0x8FD3FF);
    // Every layer except the car's. Without this the car would be drawn twice, once here and once
    // by its own camera.
    cam->cullingMask = ~(1 << MainPanelView::kHallCarLayer);

    GameObject* sea = GameObject::Create("Sea");
    AddMesh(sea, engine::Mesh::Plane(120, 120, 4, 4), Color::Hex(0x1E6FD9));
    GameObject* rim = GameObject::Create("RingRim");
    rim->transform()->SetPosition({0, 0.05f, 0});
    AddMesh(rim, engine::Mesh::Cylinder(7.4f, 0.5f, 64), Color::Hex(0xE0B85A));
    GameObject* ring = GameObject::Create("Ring");
    // Slightly higher and narrower than the rim, 6.8 against 7.4, so a band 0.6 wide of the darker
    // rim shows around the sand.
    ring->transform()->SetPosition({0, 0.12f, 0});
    AddMesh(ring, engine::Mesh::Cylinder(6.8f, 0.52f, 64), Color::Hex(0xF2D27A));
    GameObject* pedestal = GameObject::Create("diZuo");
    pedestal->transform()->SetPosition({0, 0.45f, 0});
    AddMesh(pedestal, engine::Mesh::Cylinder(3.6f, 0.5f, 64), Color::Hex(0xFFFFFF));
    GameObject* halo = GameObject::Create("diZuoRing");
    halo->transform()->SetPosition({0, 0.5f, 0});
    // The inner radius equals the pedestal's 3.6, so the blue band begins exactly at its edge and
    // reaches 0.3 beyond.
    AddMesh(halo, engine::Mesh::Ring(3.6f, 3.9f, 0.42f, 64), Color::Hex(0x3A7BFF));

    // The hall's own group: the car, the camera that draws it over the scenery, the lights.
    GameObject* group = GameObject::Create("ModelGroup");
    const engine::Template* t = engine::World::Current().resources().LoadTemplate("Prefabs/HallPanel/Car_" + std::to_string(car));
    // If the template is missing, an empty object takes its place, so lookups by name still find a
    // car to place and rename.
    GameObject* model = t ? engine::Instantiate(t, group) : GameObject::Create("Car", group);
    // MainPanel searches the group for exactly this name, with the car's number at the end.
    model->SetName("HallCar_" + std::to_string(car));
    // Height 0.8 and scale 2 are the same values MainPanel passes in OnEnable, so the first
    // showing does not make the car jump. MainPanel also keeps the turn and place for cars swapped
    // in later.
    model->transform()->SetLocalPosition({0, 0.8f, 0});
    model->transform()->SetLocalRotation(Quaternion::Euler(0, 215, 0));
    model->transform()->SetLocalScale(Vector3::one() * 2);

    GameObject* modelCam = GameObject::Create("HallModelCamera", group);
    // Position, rotation and field of view must equal the main camera's. Otherwise the car would
    // no longer appear to stand on the pedestal.
    modelCam->transform()->SetPosition({0, 9.0f, -19});
    modelCam->transform()->SetRotation(camObj->transform()->rotation());
    auto* mc = modelCam->AddComponent<engine::Camera>();
    mc->fieldOfView = 38;
    mc->depth = 90;
    // Clears depth but not colour: the scenery stays in the picture, and its depth cannot hide
    // parts of the car.
    mc->clearFlags = engine::CameraClearFlags::Depth;
    // The exact counterpart of the main camera's mask: this one sees the car's layer and nothing
    // else.
    mc->cullingMask = 1 << MainPanelView::kHallCarLayer;
    mc->throughView = true;  // drawn where the hall puts it, so panels over the hall cover the car

    GameObject* lights = GameObject::Create("allLights", group);
    auto* sun = lights->AddComponent<engine::Light>();
    sun->transform()->SetRotation(Quaternion::LookRotation({0.35f, -1.0f, 0.55f}));
    sun->intensity = 0.75f;
    return group;
}

// Small pictures drawn from shapes: a calendar page, a gear, an island map.
void Calendar(GameObject* at) {
    // The page comes first, so the red header, the two rings and the number lie on top of it.
    SB::Picture("Page", at, "UI/Panel/CalendarPage", {0, -4}, {64, 58});
    SB::Picture("Top", at, "UI/Solid/#FF5A4E", {0, 20}, {60, 16});
    for (float x : {-14.0f, 14.0f}) SB::Picture("Ring", at, "UI/Circle/#2B3442", {x, 30}, {10, 14});
    SB::Label("Day", at, "7", 26, {0, -10}, {60, 34}, false, kInk);
}
void Gear(GameObject* at) {
    // Each bar passes through the centre and sticks out on both sides, so four bars at 0, 45, 90
    // and 135 degrees make eight teeth. The wheel and the hole then cover the middle.
    for (int i = 0; i < 4; ++i) {
        engine::Image* tooth = SB::Picture("Tooth", at, "UI/Solid/#7A8596", {0, 0}, {16, 66});
        tooth->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45.0f * float(i)));
    }
    SB::Picture("Wheel", at, "UI/Circle/#7A8596", {0, 0}, {50, 50});
    SB::Picture("Hole", at, "UI/Circle/#FFFFFF", {0, 0}, {20, 20});
}
void Island(GameObject* at) {
    // Drawn from the largest circle to the smallest; in any other order the sea would cover the
    // sand.
    SB::Picture("Sea", at, "UI/Circle/#1E6FD9", {0, 0}, {64, 64});
    SB::Picture("Sand", at, "UI/Circle/#F2D27A", {0, 0}, {42, 42});
    SB::Picture("Lagoon", at, "UI/Circle/#1E6FD9", {0, 0}, {18, 18});
}

engine::Button* IconButton(const std::string& name, GameObject* parent, void (*draw)(GameObject*), const std::string& textId,
                           Vector2 pos, SettingLuanguageTxt* lang) {
    engine::Button* b = SB::Button(name, parent, "UI/Panel/HallIcon", pos, {120, 120});
    // The icon is raised by 12 to leave room for the label at the bottom of the button. The draw
    // function gets a group of 70 by 70 and places its shapes around the group's centre.
    draw(SB::Group("Icon", b->gameObject(), {0, 12}, {70, 70}));
    SB::TextById(textId, b->gameObject(), 22, {0, -40}, {120, 32}, lang, false, kInk);
    return b;
}

// A side widget's countdown: one line on a dark strip under its button, running in from the
// screen's edge (x moves it off the widget's centre), readable over the car.
engine::Text* TimerStrip(const std::string& name, GameObject* widget, float x) {
    // At 250 the strip is wider than its 130 wide widget. For the left widget at -290, a shift of
    // 43 puts the strip's left end at -290 + 43 - 125 = -372, just inside the screen's edge at
    // -375. Unshifted it would end at -415.
    engine::Image* strip = SB::Picture("TimerBg", widget, "UI/Panel/Row", {x, -68}, {250, 40});
    strip->type = engine::Image::Type::Sliced;
    strip->color = Color::Hex(0x0B3C8C, 0.85f);
    engine::Text* t = SB::Label(name, widget, "", 22, {x, -68}, {240, 40});
    // A long time text runs past the label's width instead of breaking into a second line.
    t->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    return t;
}

// The star total beside the division; a tap on it toggles a tip about stars, a tap on the tip
// closes it.
void StarLabel(GameObject* root, SettingLuanguageTxt* lang) {
    // Created directly under the root and not in the side group, so it is not among the widgets
    // that Play hides.
    engine::Button* chip = SB::Button("StarBox", root, "UI/Panel/HallIcon", {316, 430}, {100, 124});
    SB::Picture("Icon", chip->gameObject(), "UI/Icon/Star", {0, 18}, {62, 62});
    engine::Text* count = SB::Label("cntText", chip->gameObject(), "0", 30, {0, -36}, {96, 40}, false, kInk);
    chip->gameObject()->AddComponent<StarBox>()->cntText = count;

    // Under the chip and clear of the settings button beside it.
    engine::Button* tip = SB::Button("StarTipKuang", root, "UI/Panel/Bubble", {30, 300}, {400, 140});
    engine::Text* text = SB::TextById("gameMsg_05", tip->gameObject(), 26, {0, 0}, {364, 120}, lang, false, kInk);
    // The text lets touches through, so a tap on the words reaches the tip's own button.
    text->raycastTarget = false;
    auto* frame = tip->gameObject()->AddComponent<NewTipKuangManager>();
    // The frame is both the listener's owner and the captured pointer, so the handler is tied to
    // the object it calls.
    chip->onClick.AddListener(frame, [frame] { frame->OpenTip(); });
    tip->onClick.AddListener(frame, [frame] { frame->CloseTip(); });
    // Hidden last, after its parts and listeners exist; the chip's tap brings it up.
    tip->gameObject()->SetActive(false);
}

// One slot: its label when empty, and under "boxEmpty" the unlock and open-now buttons, the box,
// its light and the timer; the collect button "boxBtn" covers the slot when the box is ready.
void BoxSlot(GameObject* slots, int i, SettingLuanguageTxt* lang) {
    // Slots are 170 apart and 160 wide, which leaves gaps of 10. The centres are -255, -85, 85 and
    // 255, symmetric about the middle. MainPanel and the flight of the won box both find a slot by
    // this name, so its number must match the slot's place in the stored state.
    engine::Button* slotBtn = SB::Button("BoxBG_" + std::to_string(i), slots, "UI/Panel/BoxSlot", {-255.0f + 170.0f * float(i), 0},
                                         {160, 180});
    GameObject* slot = slotBtn->gameObject();
    auto* m = slot->AddComponent<HallBoxManager>();
    // The component carries its own slot number, equal to the one in the object's name.
    m->boxPosIndex = i;
    m->boxParent = slot;
    m->boxBg = slot->GetComponent<engine::Image>();
    // The entries are chosen by index, so their order matters as much as their contents.
    m->allBoxBgs = {"UI/Panel/BoxSlot", "UI/Header/BoxSlotCounting", "UI/Button/Gold"};
    m->allBoxSprites = {SB::BoxSprite(0), SB::BoxSprite(1), SB::BoxSprite(2)};
    m->boxTimerBg = {"UI/Solid/#0B3C8C", "UI/Solid/#1E9E57"};
    GameObject* emptyLabel = SB::Group("box_05", slot, {0, 0}, {150, 170});
    SB::Picture("Plus", emptyLabel, "UI/Circle/#DCE3EE", {0, 16}, {62, 62});
    GameObject* box = SB::Group("boxEmpty", slot, {0, 0}, {160, 180});
    engine::Image* light = SB::Picture("boxLightBg", box, "UI/Circle/#FFE082", {0, 22}, {150, 150});
    // Partly transparent, so the slot's background shows through the glow behind the box.
    light->color = Color(1, 0.9f, 0.5f, 0.55f);
    engine::Image* icon = SB::Picture("boxIcon", box, SB::BoxSprite(0), {0, 22}, {110, 96});
    ScreenBuild::ChestTrim(icon->gameObject());
    m->boxImage = icon;
    GameObject* timer = SB::Group("BoxTimer", box, {0, -58}, {150, 40});
    engine::Image* frame = SB::Picture("BoxTimer", timer, "UI/Solid/#0B3C8C", {0, 0}, {146, 38});
    m->boxTimerBgKuang = frame;
    m->boxTimerTxt = SB::Label("BoxTimerTxt", frame->gameObject(), "", 24, {0, 0}, {146, 38});
    engine::Button* unlock = SB::Button("clickTip", box, "UI/Button/Confirm", {0, 62}, {140, 44});
    SB::Label("box_07", unlock->gameObject(), "", 22, {0, 0}, {136, 40});
    m->clickTip = unlock;
    // Lies at the same place and size as the unlock button; with both visible, this one would
    // cover the other.
    engine::Button* ad = SB::Button("advertisementTip", box, "UI/Button/Ad", {0, 62}, {140, 44});
    SB::Picture("Play", ad->gameObject(), "UI/Icon/Play", {-50, 0}, {30, 30});
    SB::Label("main_03", ad->gameObject(), "", 22, {14, 0}, {100, 40});
    m->advertisementTip = ad;
    // Invisible and as large as the slot. It is added to the slot after the label and box groups,
    // so while active it takes the tap before the buttons beneath it.
    engine::Button* get = SB::Button("boxBtn", slot, "UI/Solid/#00000000", {0, 0}, {160, 180});
    m->boxGetBtn = get;
    m->boxPosTxt = SB::TextById("box_05", emptyLabel, 22, {0, -52}, {150, 30}, lang, false, Color::Hex(0x7A8596));
    // Runs last because the component's fields have to be filled first. The slot stays empty until
    // MainPanel draws its stored digit.
    m->ShowEmpty();
}

void Hall(MainPanel& panel, GameObject* root) {
    SettingLuanguageTxt* lang = SB::LanguageTexts(root);

    // A tap on the open hall closes the tip frames.
    engine::Image* bg = engine::UI::CreateImage("bgBtn", root, "");
    // As the first child it lies under everything else, so it receives only the taps that no other
    // widget takes.
    SB::Stretch(bg->gameObject());
    // Fully transparent, yet still an image and so still able to receive touches.
    bg->color = Color(1, 1, 1, 0);
    panel.bgBtn = bg->gameObject()->AddComponent<engine::Button>();

    // The car on its pedestal, under the hall's own widgets and whatever opens above the hall.
    GameObject* carView = engine::UI::CreateUIObject("CarModelView", root);
    SB::Stretch(carView);
    // The path has to match the group and camera names given in Stage.
    carView->AddComponent<engine::CameraView>()->cameraPath = "ModelGroup/HallModelCamera";

    // The car's division, above the car.
    engine::Image* dw = SB::Picture("carDwParent", root, "UI/Panel/HallDivision", {-8, 430}, {496, 150});
    // Built as a picture and not as a button, so touches are switched on by hand here, and again
    // for the badge.
    dw->raycastTarget = true;
    dw->gameObject()->AddComponent<engine::Button>();
    panel.carDwParent = dw->gameObject();
    engine::Image* badge = SB::Picture("carDw", dw->gameObject(), "DuanWei/Black iron", {-180, 0}, {120, 120});
    badge->raycastTarget = true;
    // A button within a button: the badge opens the division rules, while the rest of the frame
    // brings up the tip. MainPanel finds the badge by its name "carDw".
    badge->gameObject()->AddComponent<engine::Button>();
    panel.curCarDwIcon = badge;
    panel.dWText = SB::BadgeNumeral("dWText", badge->gameObject(), 120, 26);
    SB::Picture("Crown", dw->gameObject(), "UI/Icon/Crown", {60, 36}, {52, 52});
    engine::Image* track = SB::Bar("BgKuang", dw->gameObject(), {60, -22}, {320, 38}, "UI/Solid/#FFB300");
    // Relies on the bar having a child with this exact name; the panel changes only that child's
    // fill, not the track.
    panel.curCarDwExp = track->gameObject()->FindChild("fillAmount")->GetComponent<engine::Image>();
    panel.curCarDwExpTxt = SB::Label("curCarDwExpTxt", track->gameObject(), "0/15", 26, {0, 0}, {320, 38});

    // Over the car: a tap opens its car screen.
    engine::Image* carHit = SB::Picture("hallCarBtn", root, "UI/Solid/#00000000", {0, 90}, {440, 300});
    carHit->raycastTarget = true;
    // The area is invisible, so there is nothing for a press effect to show.
    carHit->gameObject()->AddComponent<engine::Button>()->transition = engine::Selectable::Transition::None;
    carHit->gameObject()->AddComponent<HallCarBtnManager>();

    // Side buttons.
    GameObject* side = SB::Group("SideButtons", root, {0, 0}, {750, 1334});
    panel.signinBtn = IconButton("signinBtn", side, Calendar, "common_12", {-300, 240}, lang);
    GameObject* dot = SB::Picture("RedDot", panel.signinBtn->gameObject(), "UI/Circle/#FF3B30", {44, 44}, {26, 26})->gameObject();
    // The panel switches this list on and off as the sign-in mark; here it holds just the red dot.
    panel.signinEffAnim = {dot};
    panel.settingBtn = IconButton("settingBtn", side, Gear, "setting_01", {300, 240}, lang);

    StarLabel(root, lang);

    // The four box slots.
    GameObject* slots = SB::Group("allBoxsParent", root, {0, -235}, {700, 190});
    panel.allBoxsParent = slots;
    // Done after allBoxsParent is set; the slots are later found through that field.
    for (int i = 0; i < 4; ++i) BoxSlot(slots, i, lang);

    // Play and the map next to it, in the thumb's reach; the arrows step through the maps.
    engine::Button* play = SB::Button("startBtn", root, "UI/Button/Confirm", {-95, -405}, {380, 130});
    panel.startBtn = play;
    SB::TextById("main_01", play->gameObject(), 48, {0, 0}, {360, 110}, lang);
    play->gameObject()->AddComponent<SettingScaleAnim>();
    engine::Button* map = SB::Button("startBtnN", root, "UI/Button/Blue", {230, -405}, {130, 130});
    panel.startBtnN = map;
    Island(SB::Group("Icon", map->gameObject(), {0, 0}, {76, 76}));
    // The map's name under the button, on one line as wide as the button and its arrows.
    panel.curMapNameTxt = SB::Label("curMapNameTxt", map->gameObject(), "", 26, {0, -88}, {250, 40});
    panel.curMapNameTxt->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    // A group beside the map button and not inside it, so it needs its own entry in the list of
    // widgets to hide.
    GameObject* arrows = SB::Group("MapArrows", root, {230, -405}, {250, 130});
    auto* mapBtn = arrows->AddComponent<HallPanelMapBtn>();
    // Within this loop the name means 0 for left and 1 for right and hides the group of the same
    // name outside. The arrows sit 100 from the centre and are 40 wide, so they start at 80, clear
    // of the map button's edge at 65.
    for (int side = 0; side < 2; ++side) {
        engine::Button* b = SB::Button(side ? "mapRightBtn" : "mapLeftBtn", arrows, "UI/Button/Amber", {side ? 100.0f : -100.0f, 0}, {40, 70});
        SB::Label("Arrow", b->gameObject(), side ? ">" : "<", 34, {0, 2}, {40, 70});
        // The effect is attached but switched off, so the arrows stay still until something
        // enables it.
        b->gameObject()->AddComponent<SettingScaleAnim>()->SetEnabled(false);
        (side ? mapBtn->mapRightBtn : mapBtn->mapLeftBtn) = b;
    }

    // The free-gold timer under the sign-in, the limited-time box under the settings.
    GameObject* free = SB::Group("SkillCooling", side, {-290, 80}, {130, 150});
    auto* cooling = free->AddComponent<SkillCoolingManager>();
    engine::Button* award = SB::Button("onlineRewardBtn", free, "UI/Panel/HallIcon", {0, 10}, {120, 120});
    SB::Picture("Coin", award->gameObject(), "UI/Icon/Coin", {0, 6}, {64, 64});
    engine::Image* ring = SB::Picture("coolingImage", award->gameObject(), "UI/Circle/#FFB300", {0, 6}, {96, 96});
    // The filled type lets the cooldown show as a part of the circle, and the low alpha keeps the
    // coin beneath visible.
    ring->type = engine::Image::Type::Filled;
    ring->color = Color(1, 0.7f, 0, 0.35f);
    cooling->coolingImage = ring;
    cooling->onlineRewardBtn = award;
    // Invisible, at the same place as the award button and created after it, so while active it
    // catches taps meant for that button.
    engine::Image* tip = SB::Picture("clickTip", free, "UI/Solid/#00000000", {0, 10}, {120, 120});
    tip->raycastTarget = true;
    cooling->clickTip = tip->gameObject()->AddComponent<engine::Button>();
    cooling->onlineRewardTimerTxt = TimerStrip("onlineRewardTimerTxt", free, 43);
    GameObject* limited = SB::Group("LimitedTimeBox", side, {290, 80}, {130, 150});
    auto* offer = limited->AddComponent<LimitedTimeBoxMono>();
    engine::Button* limitedBtn = SB::Button("limitedTimeBoxBtn", limited, "UI/Panel/HallIcon", {0, 10}, {120, 120});
    engine::Image* chest = SB::Picture("Box", limitedBtn->gameObject(), "UI/Box/3", {0, 16}, {84, 72});
    chest->color = Color::Hex(0xC9A4FF);
    ScreenBuild::ChestTrim(chest->gameObject());
    // Its title may take two lines under the chest ("Limited-time claim").
    offer->titleTxt = SB::Label("main_08", limitedBtn->gameObject(), "", 18, {0, -38}, {116, 44}, false, kInk);
    offer->titleTxt->lineSpacing = 0.9f;
    // The mirror image of the left strip: 290 - 43 + 125 = 372, again just inside the edge.
    offer->limitedTimeBoxTime = TimerStrip("limitedTimeBoxTime", limited, -43);
    offer->limitedTimeBoxBtn = limitedBtn;
    offer->limitedTimeBoxParent = limited;

    // These are the widgets Play hides and BackMain shows again. The car view, its tap area and
    // the star chip are not listed and stay visible, so during a start only the mask keeps touches
    // from them.
    panel.allGameObjects = {dw->gameObject(), side, slots, play->gameObject(), map->gameObject(), arrows};

    // Keeps every touch away while a match is being started.
    engine::Image* mask = engine::UI::CreateImage("mask", root, "");
    // Created last, so it lies over all the other widgets. Anything added to the root after it
    // would still take touches while a match starts.
    SB::Stretch(mask->gameObject());
    mask->color = Color(0, 0, 0, 0);
    mask->raycastTarget = true;
    // Starts inactive, since an active mask would block the whole hall; Play raises it.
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
            // Applied after the car is built, so that its parts exist and receive the layer too.
            SetLayerAll(&root, kHallCarLayer);
        });
}

void MainPanelView::BuildScene(engine::World&) {
    // Comes before the panel is activated, because the panel looks for the model group as soon as
    // it is shown.
    Stage(AccountData::playerCurCarIndex);
    engine::Canvas* canvas = engine::UI::CreateCanvas("HallCanvas", 0, nullptr, 0.0f);
    GameObject* root = SB::Group("MainPanel", canvas->gameObject(), {0, 0});
    SB::Stretch(root);
    // The behaviour goes on last, once its widgets exist: its first showing binds them.
    root->SetActive(false);
    auto* panel = root->AddComponent<MainPanel>();
    Hall(*panel, root);
    // Has to be in place before activation, since Start already picks a material from this list.
    panel->allCarMaterials = HallCarModel::Materials();
    root->SetActive(true);

    // The won box's flight into its slot, over the hall.
    engine::Canvas* flight = engine::UI::CreateCanvas("Canvas_EndGetBoxAnim", 5, nullptr, 0.0f);
    GameObject* layer = SB::Group("BG_EndAnim", flight->gameObject(), {0, 0});
    SB::Stretch(layer);
    GameObject* animObj = SB::Group("EndGetBoxAnim", layer, {0, 0}, {750, 1334});
    // Kept inactive while its parts and targets are filled in, and left that way at the end of the
    // build.
    animObj->SetActive(false);
    engine::Image* light = SB::Picture("lightBg", animObj, "UI/Circle/#FFE082", {0, 120}, {420, 420});
    light->color = Color(1, 0.9f, 0.5f, 0.6f);
    engine::Image* boxIcon = SB::Picture("boxIcon", animObj, SB::BoxSprite(0), {0, 120}, {240, 210});
    ScreenBuild::ChestTrim(boxIcon->gameObject());
    auto* anim = animObj->AddComponent<EndGetBoxAnim>();
    anim->boxIcon = boxIcon;
    anim->lightBg = light->gameObject();
    anim->allBoxSprites = {SB::BoxSprite(0), SB::BoxSprite(1), SB::BoxSprite(2)};
    // The targets are found by full path, so the hall must already be built and active at this
    // point. Renaming the canvas, the panel, the slot group or a slot would break this lookup. The
    // order of the list follows the slot numbers.
    for (int i = 0; i < 4; ++i) anim->allBoxFlyTargetPoints.emplace_back(GameObject::Find("HallCanvas/MainPanel/allBoxsParent/BoxBG_" + std::to_string(i)));
}
