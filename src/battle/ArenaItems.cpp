/*
 * Reads an arena's items from a text file and builds them as scene objects. Load passes the file's
 * text to Parse, which fills an ArenaItemsDef with ground positions (y is 0) for props, stars,
 * blocks and launchers. Build turns such a definition into objects under one "Items" root: a
 * spawner for the props, a trigger with a behaviour for each launcher and star, and tagged physics
 * boxes for the blocks. The blocks go to a manager that is activated last, once its list is full.
 */
#include "battle/ArenaItems.h"

#include <fstream>
#include <sstream>

#include "battle/arena/MoveCurve.h"
#include "battle/arena/Obstacle.h"
#include "battle/arena/RefreshXingXing.h"
#include "battle/arena/SaeneObstacleManager.h"
#include "battle/props/PropContent.h"
#include "battle/props/PropKind.h"
#include "battle/props/RefreshProp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

namespace {

// Each part gets a mesh and material of its own, so recolouring one leaves the others alone. An
// alpha below 1 marks the material as transparent.
GameObject* Shape(const std::string& name, GameObject* parent, Mesh mesh, Color c, Vector3 at, bool lit = true) {
    auto* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(at);
    g->AddComponent<engine::MeshFilter>()->sharedMesh = std::make_shared<Mesh>(std::move(mesh));
    auto mat = std::make_shared<engine::Material>(c, lit);
    mat->transparent = c.a < 1;
    g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
    return g;
}

void BuildLauncher(GameObject* parent, const ArenaItemsDef::Launcher& l, int n) {
    auto* root = GameObject::Create("Launcher" + std::to_string(n), parent);
    root->transform()->SetPosition(l.at);
    root->transform()->SetEulerAngles({0, l.yaw, 0});
    Shape("Pad", root, Mesh::Cylinder(1.5f, 0.12f, 32), Color::Hex(0x3A7BFF), {0, 0.06f, 0});
    Shape("Ring", root, Mesh::Ring(1.1f, 1.45f, 0.14f, 32), Color::Hex(0xFFFFFF), {0, 0.08f, 0}, false);
    Shape("Arrow", root, Mesh::Wedge({0.9f, 0.1f, 0.9f}), Color::Hex(0xFFB300), {0, 0.16f, 0.1f}, false);
    // 1.5 high and centred at 0.75, the trigger spans from the ground to y 1.5.
    auto* trigger = root->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({2.4f, 1.5f, 2.4f});
    trigger->SetCenter({0, 0.75f, 0});
    auto* lift = GameObject::Create("InitPos", root);
    lift->transform()->SetLocalPosition({0, 0.2f, 0});
    // A child of parent, not of the launcher, so the launcher's yaw doesn't turn or shift the
    // landing mark.
    auto* land = GameObject::Create("Launcher" + std::to_string(n) + "_Land", parent);
    land->transform()->SetPosition(l.land);
    Shape("Mark", land, Mesh::Ring(1.0f, 1.3f, 0.04f, 32), Color::Hex(0x3A7BFF, 0.7f), {0, 0.03f, 0}, false);
    auto* curve = root->AddComponent<MoveCurve>();
    curve->animType = 1;
    curve->initPosY = lift->transform();
    curve->targetPosPoint = land;
    curve->offsetY = 3;
}

void BuildStar(GameObject* parent, Vector3 at, int n) {
    auto* root = GameObject::Create("XingXing" + std::to_string(n), parent);
    root->transform()->SetPosition(at);
    auto* trigger = root->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({1.6f, 2, 1.6f});
    trigger->SetCenter({0, 1, 0});
    auto* star = GameObject::Create("Star", root);
    star->transform()->SetLocalPosition({0, 1.1f, 0});
    Shape("Core", star, Mesh::Sphere(0.45f, 16, 10), Color::Hex(0xFFD23F), {}, false);
    for (int i = 0; i < 5; ++i) {
        auto* ray = Shape("Ray" + std::to_string(i), star, Mesh::Wedge({0.32f, 0.18f, 0.55f}), Color::Hex(0xFFC107), {}, false);
        // 360 / 5 = 72, so the rays stand at 0, 72, 144, 216 and 288 degrees.
        ray->transform()->SetLocalEulerAngles({0, 0, 72.0f * float(i)});
        ray->transform()->Translate({0, 0.55f, 0});
    }
    Shape("Glow", root, Mesh::Ring(0.6f, 0.85f, 0.02f, 28), Color::Hex(0xFFF3B0, 0.8f), {0, 0.03f, 0}, false);
    // One full turn in 3 seconds, repeated without end; linear easing keeps the speed even across
    // the joins. A target of 360 is the same pose as 0, so the mode has to allow the full turn.
    engine::Tweens::DOLocalRotate(star->transform(), {0, 360, 0}, 3, engine::RotateMode::FastBeyond360)->SetEase(engine::Ease::Linear)->SetLoops(-1);
    root->AddComponent<RefreshXingXing>()->curXingXingObj = star;
}

GameObject* BuildBlock(GameObject* parent, Vector3 at, int n) {
    auto* root = GameObject::Create("Obstacle" + std::to_string(n), parent);
    root->SetTag("Obstacle");
    // Half the 1.2 height, so the crate's underside rests at the given y.
    root->transform()->SetPosition(at + Vector3(0, 0.6f, 0));
    Shape("Crate", root, Mesh::Box({1.2f, 1.2f, 1.2f}), Color::Hex(0xB07A45), {});
    Shape("Band", root, Mesh::Box({1.25f, 0.2f, 1.25f}), Color::Hex(0x7A4E2A), {});
    root->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 1.2f, 1.2f});
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(0.5f);
    body->SetDrag(2);
    root->AddComponent<Obstacle>();
    return root;
}

}  // namespace

// Each line is a word and two numbers, x and z; a launcher adds yaw and the landing x and z. For
// example, "launcher 10 5 90 10 25" stands at (10, 0, 5) with yaw 90 and lands at (10, 0, 25).
// Results are appended to out, which is not cleared, and a bad line is logged and skipped, so out
// keeps the good lines even when the result is false.
bool ArenaItems::Parse(const std::string& text, const std::string& source, ArenaItemsDef& out) {
    std::istringstream lines(text);
    std::string line;
    bool ok = true;
    for (int n = 1; std::getline(lines, line); ++n) {
        auto hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string word;
        // A blank or comment-only line is no error, but n still counts it, so logged numbers match
        // the file.
        if (!(in >> word)) continue;
        float x = 0, z = 0;
        bool good = bool(in >> x >> z);
        if (good && word == "prop") out.props.push_back({x, 0, z});
        else if (good && word == "star") out.stars.push_back({x, 0, z});
        else if (good && word == "block") out.blocks.push_back({x, 0, z});
        else if (good && word == "launcher") {
            ArenaItemsDef::Launcher l;
            float tx = 0, tz = 0;
            if (in >> l.yaw >> tx >> tz) {
                l.at = {x, 0, z};
                l.land = {tx, 0, tz};
                out.launchers.push_back(l);
            } else {
                good = false;
            }
        } else {
            good = false;
        }
        if (!good) {
            engine::Log::Error(source, ":", n, ": cannot read \"", line, "\"");
            ok = false;
        }
    }
    return ok;
}

// False means either no file, which is not logged here, or at least one bad line, in which case
// out still holds the others.
bool ArenaItems::Load(const std::string& mapName, ArenaItemsDef& out) {
    std::string path = engine::Application::streamingAssetsPath() + "/arenas/" + mapName + ".items.txt";
    std::ifstream f(path);
    if (!f) return false;
    std::stringstream text;
    text << f.rdbuf();
    return Parse(text.str(), path, out);
}

void ArenaItems::Build(const ArenaItemsDef& def) {
    auto* root = GameObject::Create("Items");
    if (!def.props.empty()) {
        auto* spawner = GameObject::Create("RefreshProp", root)->AddComponent<RefreshProp>();
        spawner->postion = def.props;
        // Filled in order of kind, so allSkillProps[k] is the box for kind k.
        for (int k = 0; k < PropKind::Count; ++k) spawner->allSkillProps.push_back(engine::LoadTemplate(PropContent::BoxPath(k)));
    }
    for (size_t i = 0; i < def.launchers.size(); ++i) BuildLauncher(root, def.launchers[i], int(i));
    for (size_t i = 0; i < def.stars.size(); ++i) BuildStar(root, def.stars[i], int(i));
    if (def.blocks.empty()) return;
    // Made after the blocks, so that it hides them as it starts.
    auto* reveal = GameObject::Create("SaeneObstacleManager", root);
    // While inactive, the manager's start-up waits; activating it after the loop lets it find all
    // the blocks in racetrackAllObstacles.
    reveal->SetActive(false);
    auto* m = reveal->AddComponent<SaeneObstacleManager>();
    for (size_t i = 0; i < def.blocks.size(); ++i) m->racetrackAllObstacles.emplace_back(BuildBlock(root, def.blocks[i], int(i)));
    reveal->SetActive(true);
}
