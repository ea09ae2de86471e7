/*
 * Builds the tutorial scene from a text file of positions. The scene builder loads a
 * TutorialSceneDef, whose parser lets through only island numbers that fit the arrays, and makes
 * the islands first, because bridges, crates, the trigger and the stars above land become their
 * children. The cars, prop and camera follow, and the scene manager comes last, as it takes
 * references to what was built. The file gives x and z, while heights are largely fixed here
 * against a ground top of 0. Registration stores the builders by name and must precede the scene,
 * which loads the missile by that name.
 */
#include "tutorial/TutorialContent.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "battle/arena/SceneParts.h"
#include "battle/cars/CarModelLibrary.h"
#include "battle/match/BattlePhysics.h"
#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/panels/UIPath.h"
#include "tutorial/MyGuidanceCameraFollow.h"
#include "tutorial/MyGuidanceDaoDanManager.h"
#include "tutorial/MyGuidanceIntoTrigger.h"
#include "tutorial/MyGuidancePanel.h"
#include "tutorial/MyGuidancePlayer.h"
#include "tutorial/MyGuidanceProp.h"
#include "tutorial/MyGuidanceSceneManager.h"
#include "tutorial/MyGuidanceSceneXinXin.h"
#include "tutorial/MyGuidenceSceneDeadArea.h"
#include "tutorial/TutorialMarkers.h"
#include "tutorial/UpdateArrowPostion.h"
#include "tutorial/guidance/GuidanceLevelContent.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vector3;

namespace {

constexpr const char* kMissile = "Prefabs/MyGuidance/DaoDan";

using namespace SceneParts;

// The plank is made along its own z axis, centred between the two ends and then turned to face
// from one to the other. Ends at z 8 and 12 give a length of 4 and a middle of 10, which for an
// island at z 4 becomes local z 6. Local y stays 0, so the bridge is level with its island at
// whatever height that stands.
void BuildBridge(GameObject* island, const TutorialSceneDef::Plank& p) {
    GameObject* holder = island->FindChild("Bridge");
    if (!holder) holder = GameObject::Create("Bridge", island);
    Vector3 dir = p.to - p.from;
    // The minimum keeps the mesh and collider from having no length when both ends coincide. Such
    // a plank is also left unturned below, since a zero direction gives no heading.
    float len = std::max(dir.magnitude(), 0.5f);
    Mesh m = BoardedPlank(p.width, len);
    auto* plank = MeshObject("Plank", holder, m, Flat(Color::white()));
    Vector3 mid = (p.from + p.to) * 0.5f;
    Vector3 base = island->transform()->position();
    plank->transform()->SetLocalPosition({mid.x - base.x, 0, mid.z - base.z});
    if (dir.sqrMagnitude() > 1e-6f) plank->transform()->SetLocalRotation(engine::Quaternion::LookRotation({dir.x, 0, dir.z}));
    auto* box = plank->AddComponent<engine::BoxCollider>();
    box->SetSize({p.width, 0.6f, len});
    // Half of the 0.6 thickness lies below the centre, so the top of the box is at 0, flush with
    // the island's ground strips.
    box->SetCenter({0, -0.3f, 0});
}

// Needs an island from BuildTutorialIsland, since the crate goes under its "Objs" child.
void BuildCrate(GameObject* island, Vector3 at) {
    Mesh m = Mesh::Box({1.1f, 1.1f, 1.1f});
    ColourByFacing(m, Color::Hex(0xC98B4F), Color::Hex(0xA8703C));
    auto* crate = MeshObject("Crate", island->FindChild("Objs"), m, Flat(Color::white()));
    crate->SetTag("Obstacle");
    Vector3 base = island->transform()->position();
    // Half the crate's height is 0.55, so 0.56 leaves a gap of 0.01 and the body does not start
    // inside the ground.
    crate->transform()->SetLocalPosition({at.x - base.x, 0.56f, at.z - base.z});
    crate->AddComponent<engine::BoxCollider>()->SetSize({1.1f, 1.1f, 1.1f});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    body->SetMass(0.5f);
    body->SetDrag(1);
}

// Makes a tagged car with its model, body and pose. The height in the given position is ignored:
// the car starts 0.05 above the ground level of 0. Yaw is in degrees, and both pose values are in
// world space, whatever the parent.
GameObject* BuildCar(const std::string& name, int model, Vector3 at, float yaw, GameObject* parent) {
    auto* car = GameObject::Create(name, parent);
    car->SetTag("Car");
    CarModelLibrary::BuildModel(*car, model, 0);
    // These measures serve when the library has no definition for the model, so that the car still
    // gets a usable collider.
    Vector3 size{1.6f, 1.0f, 2.6f}, center{0, 0.5f, 0};
    if (const CarModelDef* def = CarModelLibrary::Find(model)) {
        size = def->colliderSize;
        center = def->colliderCenter();
    }
    BattlePhysics::AddCarBody(car, size, center);
    car->transform()->SetPosition({at.x, 0.05f, at.z});
    car->transform()->SetEulerAngles({0, yaw, 0});
    return car;
}

// A ring on the ground and an arrow ahead of the car: it holds a missile.
void BuildMissileMarkers(GameObject* car, MyGuidancePlayer* p) {
    Mesh ring = Mesh::Ring(1.7f, 2.0f, 0.04f, 48);
    Shift(ring, {0, 0.06f, 0});
    auto* mode = MeshObject("DaoDanMode", car, ring, Flat(Color::Hex(0xFF5A4E), false));
    Mesh arrow = Mesh::Wedge({0.9f, 0.05f, 1.2f});
    auto* dir = MeshObject("DaoDanDirMode", car, arrow, Flat(Color::Hex(0xFF5A4E), false));
    dir->transform()->SetLocalPosition({0, 0.08f, 3.0f});
    // Both markers start hidden, and the player component is given them to show later.
    mode->SetActive(false);
    dir->SetActive(false);
    p->daoDanMode = mode;
    p->daoDanDirMode = dir;
}

// The star floats 0.9 above its parent's present height, so one on an island that starts sunk
// begins down there with it. The trigger box sits on the star itself and the visible mesh on a
// child, which lets the look turn while the box keeps its direction.
GameObject* BuildStar(Vector3 at, GameObject* parent) {
    auto* star = GameObject::Create("XinXin", parent);
    star->transform()->SetPosition({at.x, parent->transform()->position().y + 0.9f, at.z});
    auto* box = star->AddComponent<engine::BoxCollider>();
    box->SetSize({1.4f, 1.6f, 1.4f});
    box->SetIsTrigger(true);
    Mesh m = Mesh::Star(0.62f, 0.27f, 0.2f);
    m.colors.assign(m.positions.size(), Color::Hex(0xFFD23F));
    auto* look = MeshObject("Eff", star, m, Flat(Color::white()));
    auto* spin = GameObject::Create("Spin", star);
    // The mesh is moved under "Spin" with its local pose kept, so turning that one object turns
    // the look.
    look->transform()->SetParent(spin->transform(), false);
    // A target of 360 degrees is the same orientation as the start, so the beyond-360 mode is
    // needed to get a full turn at all. Linear easing avoids a slowdown where one two-second turn
    // joins the next. The loop has no end of its own, hence the link to the object it turns.
    engine::Tweens::DOLocalRotate(spin->transform(), {0, 360, 0}, 2, engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)->SetLoops(-1)->SetLink(spin);
    auto* s = star->AddComponent<MyGuidanceSceneXinXin>();
    s->xinxinEff = spin;
    return star;
}

// Sizes here are written at a tenth of what shows, because the root is scaled by 10: the 0.16 box
// is a trigger 1.6 units wide, and the rocket's 0.1 offset lifts it by 1 unit.
GameObject* BuildProp(Vector3 at, GameObject* parent) {
    auto* prop = GameObject::Create("MyGuidanceProp", parent);
    prop->transform()->SetPosition({at.x, 0.8f, at.z});
    prop->transform()->SetLocalScale(Vector3::one() * 10.0f);
    auto* box = prop->AddComponent<engine::BoxCollider>();
    box->SetSize({0.16f, 0.16f, 0.16f});
    box->SetIsTrigger(true);
    // The trigger is disabled and, further down, the whole object is inactive, so showing the prop
    // and making it collectable are two separate steps.
    box->SetEnabled(false);
    Mesh m = Mesh::Box({0.11f, 0.11f, 0.11f});
    m.colors.assign(m.positions.size(), Color::Hex(0x8E5CFF));
    MeshObject("Box", prop, m, Flat(Color::white()));
    Mesh rocket = Mesh::Cylinder(0.025f, 0.09f, 12);
    rocket.colors.assign(rocket.positions.size(), Color::Hex(0xFF5A4E));
    MeshObject("Rocket", prop, rocket, Flat(Color::white()))->transform()->SetLocalPosition({0, 0.1f, 0});
    prop->AddComponent<MyGuidanceProp>();
    prop->SetActive(false);
    return prop;
}

// Fills the root of the missile template, from which the copies are made. The trigger box is wider
// and taller than the thin body, which makes a hit register before the visible mesh touches, and
// as a trigger it does not push what it meets.
void BuildMissile(GameObject& root) {
    Mesh body = Mesh::Box({0.07f, 0.07f, 0.26f});
    body.colors.assign(body.positions.size(), Color::Hex(0xE8ECF2));
    Mesh nose = Mesh::Wedge({0.07f, 0.07f, 0.08f});
    nose.colors.assign(nose.positions.size(), Color::Hex(0xFF5A4E));
    // The body reaches 0.13 forward and the nose is 0.08 long, so a centre at 0.13 + 0.04 = 0.17
    // joins them without a gap.
    body.Append(nose, {0, 0, 0.17f});
    root.AddComponent<engine::MeshFilter>()->sharedMesh = std::make_shared<Mesh>(std::move(body));
    root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Flat(Color::white()));
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize({0.24f, 0.2f, 0.4f});
    box->SetIsTrigger(true);
    root.AddComponent<MyGuidanceDaoDanManager>()->explosionEff = engine::LoadTemplate("Prefabs/Effect/Kill");
}

void BuildScene(engine::World&) {
    TutorialSceneDef def;
    if (!TutorialSceneDef::Load("MyGuidanceScene.txt", def)) {
        GameObject::Create("MyGuidanceScene");  // an empty scene rather than none; the log says why
        return;
    }
    auto* map = GameObject::Create("Map");
    GameObject* islands[3];
    // The parser has accepted the file only with all three islands set, and bridges and crates
    // only with island numbers 0 to 2, so the indexing below needs no further check.
    for (int i = 0; i < 3; ++i) islands[i] = BuildTutorialIsland(i, def.islands[i], map, false);
    for (auto& b : def.bridges) BuildBridge(islands[b.island], b);
    for (auto& c : def.crates) BuildCrate(islands[c.island], c.at);

    // The first island's red danger overlay.
    Mesh maskMesh = Mesh::Cylinder(def.islands[0].radius, 0.02f, 56);
    // The overlay is 0.02 thick, so its underside ends up at 0.05, clear of the ground top at 0.
    // Drawn at the same height, the two surfaces would flicker.
    Shift(maskMesh, {0, 0.06f, 0});
    auto* mask = MeshObject("Mask", islands[0], maskMesh, Overlay(Color(1.0f, 0.16f, 0.12f, 0.5f)));
    mask->SetActive(false);

    auto* trigger = GameObject::Create("IntoTrigger", islands[1]);
    Vector3 base1{def.islands[1].x, 0, def.islands[1].z};
    // The position is relative to the second island, so the trigger rises and sinks with it. With
    // its centre at 1 and a height of 2, the box reaches from the island's ground to 2 units above
    // it.
    trigger->transform()->SetLocalPosition({def.trigger.at.x - base1.x, 1, def.trigger.at.z - base1.z});
    auto* tbox = trigger->AddComponent<engine::BoxCollider>();
    tbox->SetSize({def.trigger.width, 2, def.trigger.depth});
    tbox->SetIsTrigger(true);
    trigger->AddComponent<MyGuidanceIntoTrigger>();

    // The water, and the knock-out area just under it.
    GameObject* dead = BuildTutorialWater(def.water, 20, 160);
    auto* deadArea = dead->AddComponent<MyGuidenceSceneDeadArea>();
    // The order in the list follows the file's born numbers 0 and 1. The points are children of
    // the knock-out area but are set in world space, so they lie at ground level and not down at
    // the area's depth.
    for (int i = 0; i < 2; ++i) {
        auto* born = GameObject::Create("BornPoint" + std::to_string(i), dead);
        born->transform()->SetPosition({def.born[i].x, 0.05f, def.born[i].z});
        deadArea->allBornPoints.emplace_back(born);
    }

    // The cars.
    int model = AccountData::playerCurCarIndex;
    // Only the model falls back to 0 for an index out of range. The car's name is still made from
    // the stored index.
    if (model < 0 || model >= CarModelLibrary::kModelCount) model = 0;
    auto* player = BuildCar(AccountData::gamePlayerCarName + std::to_string(AccountData::playerCurCarIndex), model,
                            def.player, 0, nullptr);
    Mesh outline = Mesh::Ring(1.9f, 2.15f, 0.03f, 48);
    Shift(outline, {0, 0.04f, 0});
    MeshObject("PlayerRing", player, outline, Flat(Color::white(), false));
    auto* control = player->AddComponent<MyGuidancePlayer>();
    control->daoDanPrefab = engine::LoadTemplate(kMissile);
    control->hitEffect = engine::LoadTemplate("Prefabs/Effect/Hit");
    control->maxLevelMaterial = CarModelLibrary::FullGrowthMaterial();
    BuildMissileMarkers(player, control);
    // The player component is attached and given its references but left disabled, so the car does
    // not respond through it until it is enabled.
    control->SetEnabled(false);

    auto* enemies = GameObject::Create("AllEnemyCar");
    const int enemyModels[3] = {3, 5, 7};
    GameObject* cars[3];
    for (int i = 0; i < 3; ++i) {
        cars[i] = BuildCar("MyGuidanceEnemyCar_" + std::to_string(i), enemyModels[i], def.enemies[i].at, def.enemies[i].yaw, enemies);
        // With rotation frozen, a knock can shift an enemy car but not turn or tip it.
        if (auto* body = cars[i]->GetComponent<engine::Rigidbody>()) body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        // The first enemy alone is active at the start; the other two exist already, so the scene
        // manager can hold references to them.
        if (i > 0) cars[i]->SetActive(false);
        if (i != 1) cars[i]->AddComponent<UpdateArrowPostion>();  // the second car carries its star row instead
    }

    // Each star stands on the island under it (and rises with it), or on its own over the water.
    auto* stars = GameObject::Create("XinXins");
    // The test is the flat distance to each island's centre against its radius. A star at (3, 4)
    // from the centre is 5 away and belongs to an island of radius 8, while one exactly at the
    // radius does not. Where islands overlap, the highest number wins.
    for (auto& s : def.stars) {
        GameObject* on = stars;
        for (int i = 0; i < 3; ++i)
            if (Vector3(s.x - def.islands[i].x, 0, s.z - def.islands[i].z).magnitude() < def.islands[i].radius) on = islands[i];
        BuildStar(s, on);
    }
    auto* prop = BuildProp(def.prop, nullptr);
    prop->AddComponent<UpdateArrowPostion>();

    // The camera is placed from the car's position, so the player must have been built and
    // positioned by now.
    GameObject* camObj = BuildTutorialCamera(def, player->transform()->position());
    camObj->AddComponent<MyGuidanceCameraFollow>()->target = player->transform();

    auto* director = GameObject::Create("MyGuidanceSceneManager")->AddComponent<MyGuidanceSceneManager>();
    director->racetrack0 = islands[0];
    director->racetrack1 = islands[1];
    director->racetrack2 = islands[2];
    director->racetrack0_Mask = mask;
    director->enemyCar_0 = cars[0];
    director->enemyCar_1 = cars[1];
    director->enemyCar_2 = cars[2];
    director->myGuidanceProp = prop;
}

}  // namespace

// The island's own origin is at its ground top: the 1-unit cylinder is shifted down by half its
// height. This is what lets bridges, crates and the overlay use local heights near 0 even while
// the island stands at another height. It has no collider of its own; the strips carry what stands
// on it.
GameObject* BuildTutorialIsland(int n, const TutorialSceneDef::Island& d, GameObject* parent, bool piecesWithBodies) {
    Mesh ground = Mesh::Cylinder(d.radius, 1.0f, 56);
    Shift(ground, {0, -0.5f, 0});
    ColourByFacing(ground, kSand, kCliff);
    auto* island = MeshObject("Racetrack" + std::to_string(n), parent, ground, Flat(Color::white()));
    island->transform()->SetPosition({d.x, d.startY, d.z});
    Mesh rim = Mesh::Ring(d.radius - 0.5f, d.radius, 0.04f, 72);
    Shift(rim, {0, 0.02f, 0});
    MeshObject("Rim", island, rim, Flat(kRim));
    // The ground the cars stand on: strips of boxes that fill the disc, their tops flush at 0
    // (flat box tops carry a sliding car better than the many edges of a disc mesh). They are
    // switched off when the island sinks, so what stands on it falls into the water; with bodies
    // (that stay put) they are made solid or not piece by piece.
    auto* objs = GameObject::Create("Objs", island);
    // For a radius of 8 each strip is 16 / 12 = 1.33 wide. The first is centred at x -7.33 and is
    // about 6.4 long, and the sixth at x -0.67 is about 15.9 long.
    const int strips = 12;
    float w = 2 * d.radius / float(strips);
    for (int i = 0; i < strips; ++i) {
        float x = -d.radius + w * (float(i) + 0.5f);
        // The half length is that of the circle at the strip's middle line, so the ends form small
        // steps along the round edge. The maximum with 0 keeps rounding from putting a negative
        // number under the root.
        float half = std::sqrt(std::max(0.0f, d.radius * d.radius - x * x));
        auto* strip = GameObject::Create("Ground" + std::to_string(i), objs);
        strip->transform()->SetLocalPosition({x, -0.5f, 0});
        // The extra 0.02 makes neighbouring strips overlap slightly, so there is no seam for a
        // wheel or collider edge to catch in.
        strip->AddComponent<engine::BoxCollider>()->SetSize({w + 0.02f, 1.0f, 2 * half});
        if (!piecesWithBodies) continue;
        strip->SetLayer(BattlePhysics::WallLayer());
        auto* body = strip->AddComponent<engine::Rigidbody>();
        // Without gravity and with every axis frozen, the strip stays where it is despite having a
        // body.
        body->SetUseGravity(false);
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    }
    return island;
}

GameObject* BuildTutorialCamera(const TutorialSceneDef& def, Vector3 carPos) {
    auto* sun = GameObject::Create("Directional Light");
    sun->AddComponent<engine::Light>()->intensity = 0.65f;
    sun->transform()->SetEulerAngles({55, -35, 0});
    auto* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->fieldOfView = def.cameraFov;
    cam->farClipPlane = 300;
    cam->backgroundColor = kSky;
    // With the default offset of 17 up and 13 back and a pitch of 52 degrees, the view line meets
    // the car's level about 13.3 ahead of the camera, which is almost exactly at the car.
    camObj->transform()->SetPosition(carPos + def.camera);
    camObj->transform()->SetEulerAngles({def.cameraPitch, 0, 0});
    return camObj;
}

GameObject* BuildTutorialWater(float y, float centreZ, float size) {
    Mesh waterMesh = Mesh::Plane(size, size, 24, 24);
    waterMesh.colors.resize(waterMesh.positions.size());
    for (size_t i = 0; i < waterMesh.positions.size(); ++i) {
        auto p = waterMesh.positions[i];
        // The colour goes from near to deep water with the distance from local z 12, reaching the
        // deep one at half the size. For a size of 160, a vertex 40 away gets 40 / 80 = 0.5, and
        // from 80 on the value is held at 1.
        float d = std::min(1.0f, std::sqrt(p.x * p.x + (p.z - 12) * (p.z - 12)) / (size / 2));
        waterMesh.colors[i] = Color::Lerp(kWater, kDeepWater, d);
    }
    auto* water = MeshObject("Water", nullptr, waterMesh, Flat(Color::white(), false));
    water->transform()->SetPosition({0, y, centreZ});
    auto* dead = GameObject::Create("DeadArea");
    // The box is 2 high and centred 2 below the surface, so its top is 1 unit under the water and
    // a falling object sinks visibly before it touches. It reaches 20 units past the water on each
    // side to catch what flies wide.
    dead->transform()->SetPosition({0, y - 2.0f, centreZ});
    dead->AddComponent<engine::BoxCollider>()->SetSize({size + 40, 2, size + 40});
    return dead;
}

// When the file cannot be opened, the output is left as it was. An empty file opens, but then
// fails in Parse for want of islands.
bool TutorialSceneDef::Load(const std::string& fileName, TutorialSceneDef& out) {
    std::string path = engine::Application::streamingAssetsPath() + "/tutorial/" + fileName;
    std::ifstream f(path);
    if (!f) {
        engine::Log::Error("tutorial: cannot read ", path);
        return false;
    }
    std::stringstream text;
    text << f.rdbuf();
    return Parse(text.str(), path, out);
}

// Reads one item per line: a word, then its numbers parted by spaces. The output is reset first,
// so nothing from an earlier load remains. Repeated bridge, crate and star lines add up, while a
// later valid line for the same island, enemy or born number replaces the earlier one. Words after
// the expected numbers are ignored.
bool TutorialSceneDef::Parse(const std::string& text, const std::string& source, TutorialSceneDef& out) {
    out = TutorialSceneDef();
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    // It captures by reference, so each message shows the line number and text being read at that
    // moment.
    auto bad = [&](const char* why) { engine::Log::Warn(source, ":", lineNo, ": ", why, ": ", line); };
    auto island = [](int n) { return n >= 0 && n < 3; };
    while (std::getline(lines, line)) {
        ++lineNo;
        auto first = line.find_first_not_of(" \t");
        // Blank lines and # comments are passed over after the count has gone up, which keeps
        // logged line numbers equal to those in an editor.
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream in(line);
        std::string w;
        in >> w;
        int n = 0;
        if (w == "island") {
            Island d;
            // A radius above 1 also keeps the rim valid, as its inner edge lies 0.5 inside the
            // radius.
            if (in >> n >> d.x >> d.z >> d.radius >> d.startY && island(n) && d.radius > 1) {
                d.set = true;
                out.islands[n] = d;
            } else bad("bad island");
        } else if (w == "bridge") {
            Plank p;
            if (in >> p.island >> p.from.x >> p.from.z >> p.to.x >> p.to.z >> p.width && island(p.island) && p.width > 0) out.bridges.push_back(p);
            else bad("bad bridge");
        } else if (w == "trigger") {
            Box b;
            if (in >> b.island >> b.at.x >> b.at.z >> b.width >> b.depth && b.island == 1 && b.width > 0 && b.depth > 0) out.trigger = b;
            else bad("bad trigger (it belongs to island 1)");
        } else if (w == "crate") {
            Box b;
            if (in >> b.island >> b.at.x >> b.at.z && island(b.island)) out.crates.push_back(b);
            else bad("bad crate");
        } else if (w == "born") {
            Vector3 p;
            if (in >> n >> p.x >> p.z && n >= 0 && n < 2) out.born[n] = p;
            else bad("bad born point");
        } else if (w == "player") {
            if (!(in >> out.player.x >> out.player.z)) bad("bad player");
        } else if (w == "enemy") {
            Car c;
            if (in >> n >> c.at.x >> c.at.z >> c.yaw && island(n)) {
                c.set = true;
                out.enemies[n] = c;
            } else bad("bad enemy");
        } else if (w == "star") {
            Vector3 p;
            if (in >> p.x >> p.z) out.stars.push_back(p);
            else bad("bad star");
        } else if (w == "prop") {
            if (!(in >> out.prop.x >> out.prop.z)) bad("bad prop");
        } else if (w == "water") {
            if (!(in >> out.water)) bad("bad water");
        } else if (w == "camera") {
            if (!(in >> out.camera.x >> out.camera.y >> out.camera.z >> out.cameraPitch >> out.cameraFov)) bad("bad camera");
        } else {
            bad("unknown word");
        }
    }
    // The set flags tell a missing entry from one whose values happen to be the defaults.
    // Everything else may be left out: without a water line, for example, the height stays -1.4.
    for (int i = 0; i < 3; ++i) {
        if (!out.islands[i].set || !out.enemies[i].set) {
            engine::Log::Error(source, ": the tutorial needs islands 0 to 2 and enemy cars 0 to 2");
            return false;
        }
    }
    return true;
}

// Call this before the scene is opened. Only the builders are stored here, and they run when a
// template or the scene is asked for.
void RegisterTutorialContent(engine::World& world) {
    auto& res = world.resources();
    res.RegisterTemplate(std::string(UIPath::kDialogFolder) + "MyGuidancePanel", [](GameObject& root) { MyGuidancePanel::Build(root); });
    res.RegisterTemplate(kMissile, [](GameObject& root) { BuildMissile(root); });
    TutorialMarkers::Register(res);
    // Replaces the framework's empty shell of the scene.
    world.scenes().Register("MyGuidanceScene", BuildScene);
    RegisterGuidanceLevelContent(world);
}
