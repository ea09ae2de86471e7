/*
 * Turns an arena's text file into scene objects in two stages, with a plain ArenaDef between them.
 * Parse reads the text twice, first for the wall size that bounds everything else and then for the
 * rest, and settles references between rings once all of them are known. Build trusts that result
 * and creates the objects in a fixed order: the rings with their planks come before the navigation
 * mesh, which needs their ground. Planks, masks and flee points are children of their ring, so
 * they move with it, and their world positions are converted to the ring's space. Load joins a
 * file on disk to Parse.
 */
#include "battle/arena/ArenaBuilder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "battle/arena/BornPosition.h"
#include "battle/arena/DeadArea.h"
#include "battle/arena/EmptyWallManager.h"
#include "battle/arena/Follow.h"
#include "battle/arena/Map2_BridgeAnim.h"
#include "battle/arena/MyCameraShake.h"
#include "battle/arena/SceneParts.h"
#include "battle/core/BattlePhysics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vector3;

namespace {

using namespace SceneParts;

// The ground of a ring, its top at y = 0 in the ring's own space.
std::shared_ptr<Mesh> RingGround(const ArenaDef::Ring& r) {
    float d = ArenaBuilder::kGroundDepth;
    Mesh m = r.annulus ? Mesh::Ring(r.inner, r.outer, d, 72) : Mesh::Cylinder(r.outer, d, 56);
    // Moving the mesh down by half its depth puts its top at 0: with a depth of 1 it spans -1 to
    // 0.
    Shift(m, {0, -d / 2, 0});
    ColourByFacing(m, kSand, kCliff);
    return std::make_shared<Mesh>(std::move(m));
}

// A band of the rim, 0.04 high on the sand. Its bottom lies on the ground, facing down, where no
// view sees it: it is not drawn.
Mesh RimBand(float inner, float outer) {
    Mesh m = Mesh::Ring(inner, outer, 0.04f, 72);
    // One corner's normal decides for the whole triangle. The underside has y near -1 and is
    // dropped, while the upright sides (0) and the top (1) stay.
    m.KeepTriangles([&m](size_t t) { return m.normals[m.indices[t]].y > -0.5f; });
    return m;
}

// The rim band drawn just above the edge(s) of a ring.
std::shared_ptr<Mesh> RingRim(const ArenaDef::Ring& r) {
    // The clamp keeps the inner radius from going negative on a ring smaller than half a metre. An
    // annulus from 10 to 16 gets two bands, 15.5 to 16 here and 10 to 10.5 below.
    Mesh m = RimBand(std::max(r.outer - 0.5f, 0.0f), r.outer);
    if (r.annulus) m.Append(RimBand(r.inner, r.inner + 0.5f));
    Shift(m, {0, 0.02f, 0});
    return std::make_shared<Mesh>(std::move(m));
}

// The warning overlay has the same outline as the ring's ground. It spans y 0.05 to 0.07, above
// the rim's top at 0.04, so the surfaces do not coincide and flicker.
std::shared_ptr<Mesh> RingMask(const ArenaDef::Ring& r) {
    Mesh m = r.annulus ? Mesh::Ring(r.inner, r.outer, 0.02f, 72) : Mesh::Cylinder(r.outer, 0.02f, 56);
    Shift(m, {0, 0.06f, 0});
    return std::make_shared<Mesh>(std::move(m));
}

// A plank of length len along local z, top at y = 0, with darker edge strips.
std::shared_ptr<Mesh> PlankMesh(float len, float width) {
    Mesh m = Mesh::Box({width, 0.6f, len});
    Shift(m, {0, -0.3f, 0});
    ColourByFacing(m, kPlank, kPlank * 0.75f);
    for (float side : {-1.0f, 1.0f}) {
        Mesh strip = Mesh::Box({0.22f, 0.04f, len});
        strip.colors.assign(strip.positions.size(), kPlank * 0.7f);
        // Each strip's outer side is flush with the plank's side: at width 3 the centre is at 1.39
        // and the strip covers 1.28 to 1.5. Raising it by half its height rests it on the plank.
        m.Append(strip, {side * (width / 2 - 0.11f), 0.02f, 0});
    }
    // Cross bars every 0.9 along the plank, kept clear of both ends. A plank of length 6 gets six,
    // at z -2.4, -1.5, -0.6, 0.3, 1.2 and 2.1. They are decoration only, as the collider is added
    // separately in Plank.
    for (float z = -len / 2 + 0.6f; z < len / 2 - 0.3f; z += 0.9f) {
        Mesh gap = Mesh::Box({width - 0.5f, 0.03f, 0.08f});
        gap.colors.assign(gap.positions.size(), kPlank * 0.82f);
        m.Append(gap, {0, 0.015f, z});
    }
    return std::make_shared<Mesh>(std::move(m));
}

// The colour is stored per vertex, so the plane is divided into a 24 by 24 grid; with corners
// alone there would be no gradient.
std::shared_ptr<Mesh> WaterMesh(float half) {
    Mesh m = Mesh::Plane(half * 2, half * 2, 24, 24);
    m.colors.resize(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        // The distance is divided by half the side and capped at 1, because the corners lie about
        // 1.41 times as far out. Squaring it keeps the middle light: halfway out, only a quarter
        // of the deep colour is mixed in.
        float d = std::min(1.0f, std::sqrt(m.positions[i].x * m.positions[i].x + m.positions[i].z * m.positions[i].z) / half);
        m.colors[i] = Color::Lerp(kWater, kDeepWater, d * d);
    }
    return std::make_shared<Mesh>(std::move(m));
}

// Takes both ends in world coordinates and places the plank relative to ringPos, which must be the
// position of the parent ring. Unlike PlankMask, it also adds ground to drive on.
GameObject* Plank(GameObject* parent, const std::string& name, Vector3 from, Vector3 to, float width, Vector3 ringPos,
                  std::shared_ptr<Material> mat) {
    Vector3 mid = (from + to) * 0.5f;
    Vector3 dir = to - from;
    // Ends that coincide still give a plank half a metre long. It then keeps its default rotation,
    // because a zero vector has no direction to look along.
    float len = std::max(dir.magnitude(), 0.5f);
    auto* g = MeshObject(name, parent, PlankMesh(len, width), mat);
    g->transform()->SetLocalPosition({mid.x - ringPos.x, 0, mid.z - ringPos.z});
    if (dir.sqrMagnitude() > 1e-6f) g->transform()->SetLocalRotation(engine::Quaternion::LookRotation({dir.x, 0, dir.z}));
    BattlePhysics::AddGround(g, len, width);
    return g;
}

// Repeats Plank's placement so that the overlay lies exactly over its plank, but adds no collider.
// It is 0.1 wider to cover the sides and starts at y 0.05, above the edge strips' top at 0.04.
GameObject* PlankMask(GameObject* parent, const std::string& name, Vector3 from, Vector3 to, float width, Vector3 ringPos,
                      std::shared_ptr<Material> mat) {
    Vector3 mid = (from + to) * 0.5f;
    Vector3 dir = to - from;
    float len = std::max(dir.magnitude(), 0.5f);
    Mesh m = Mesh::Box({width + 0.1f, 0.02f, len});
    Shift(m, {0, 0.06f, 0});
    auto* g = MeshObject(name, parent, std::make_shared<Mesh>(std::move(m)), mat);
    g->transform()->SetLocalPosition({mid.x - ringPos.x, 0, mid.z - ringPos.z});
    if (dir.sqrMagnitude() > 1e-6f) g->transform()->SetLocalRotation(engine::Quaternion::LookRotation({dir.x, 0, dir.z}));
    return g;
}

}  // namespace

// Works in world coordinates on the ground plane, ignoring the height of p. For a disc at the
// origin with outer radius 10 and p at (30, 0), the result is (9.5, 0).
Vector3 ArenaDef::EdgeToward(const Ring& r, Vector3 p) const {
    Vector3 c{r.x, 0, r.z};
    Vector3 d{p.x - r.x, 0, p.z - r.z};
    float len = d.magnitude();
    // With p on the ring's centre there is no direction to go in, and dividing by the length would
    // give invalid numbers.
    if (len < 1e-4f) return c;
    d = d / len;
    float edge = (r.annulus && len < r.inner) ? r.inner : r.outer;
    // Planks reach half a metre into the ground so that a car rolls on without a step.
    return c + d * (edge - 0.5f);
}

// Starts from a fresh ArenaDef, so values the file does not mention keep their defaults. On false,
// out still holds whatever was read, and callers must not build it.
bool ArenaBuilder::Parse(const std::string& text, const std::string& source, ArenaDef& out) {
    out = ArenaDef();
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    // Flee points and mask settings may stand before their ring in the file, so they are held here
    // until every ring has been read.
    std::vector<std::pair<int, Vector3>> flees;
    std::vector<int> noMask;
    auto bad = [&](const char* why) { engine::Log::Warn(source, ":", lineNo, ": ", why, ": ", line); };
    // Every place and size is bounded by the catch wall, wherever its line stands, so a number of any
    // size in the file cannot build an unbounded mesh.
    while (std::getline(lines, line)) {
        ++lineNo;
        std::istringstream in(line);
        std::string w;
        float half = 0;
        // Other words are passed over silently here because the second pass reports them. A bad
        // wall line leaves the previous size in place, and of several good ones the last wins.
        if (!(in >> w) || w != "wall") continue;
        if (in >> half && half > 0 && half <= kMaxWall) out.wall = half;
        else bad("bad wall");
    }
    // The limit is final from here on. It is tested on each coordinate separately, so the allowed
    // area is a square, edges included, and not a circle.
    const float wall = out.wall;
    auto within = [](float limit, std::initializer_list<float> v) {
        return std::all_of(v.begin(), v.end(), [limit](float x) { return std::fabs(x) <= limit; });
    };
    auto inside = [&](std::initializer_list<float> v) { return within(wall, v); };
    // The camera may stand outside the wall: with a wall of 42, a height of 44 would fail the
    // inside test but is well within the limit of 84 here.
    auto nearby = [&](std::initializer_list<float> v) { return within(2 * wall, v); };
    auto sized = [wall](float v) { return v > 0 && v <= 2 * wall; };
    const char* outside = "outside the catch wall";
    // The first pass ended by running out of text, which leaves the stream in a failed state.
    // Without clearing that, the seek would fail and the second pass would read nothing.
    lines.clear();
    lines.seekg(0);
    lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream in(line);
        std::string w;
        in >> w;
        // The form is "ring INDEX disc X Z OUTER" or "ring INDEX annulus X Z INNER OUTER". An
        // unknown kind is read like a disc and then refused by the check below.
        if (w == "ring") {
            ArenaDef::Ring r;
            std::string kind;
            in >> r.index >> kind >> r.x >> r.z;
            if (kind == "annulus") {
                r.annulus = true;
                in >> r.inner >> r.outer;
            } else {
                in >> r.outer;
            }
            // A missing or unreadable number leaves the stream failed, so this one test covers
            // short lines as well as bad values. A disc keeps inner at 0, which makes the
            // comparison with outer work for both kinds.
            if (!in || (kind != "disc" && kind != "annulus") || r.outer <= r.inner || r.inner < 0 || r.outer <= 0 || r.index < 0 || r.index > 31) {
                bad("bad ring");
                continue;
            }
            if (!inside({r.x, r.z}) || !sized(r.outer)) {
                bad(outside);
                continue;
            }
            out.rings.push_back(r);
        } else if (w == "flee") {
            int n;
            float x, z;
            if (!(in >> n >> x >> z)) bad("bad flee point");
            else if (!inside({x, z})) bad(outside);
            else flees.push_back({n, {x, 0, z}});
        } else if (w == "bridge" || w == "slider") {
            // A bridge line gives ring, from, to and width; a slider line has its length before
            // the width. For a slider, from and to are the centres it moves between, not its ends.
            ArenaDef::Plank p;
            p.slides = w == "slider";
            in >> p.ring >> p.from.x >> p.from.z >> p.to.x >> p.to.z;
            if (p.slides) in >> p.length;
            in >> p.width;
            // Build hands the slider's animation one axis and one target coordinate, so a diagonal
            // path could not be expressed. Either x or z must stay the same, to within 0.0001.
            bool axisOk = !p.slides || std::fabs(p.from.x - p.to.x) < 1e-4f || std::fabs(p.from.z - p.to.z) < 1e-4f;
            if (!in || p.width <= 0 || !axisOk || (p.slides && p.length <= 0)) {
                bad(axisOk ? "bad plank" : "a slider moves along one world axis");
                continue;
            }
            if (!inside({p.from.x, p.from.z, p.to.x, p.to.z}) || !sized(p.width) || (p.slides && !sized(p.length))) {
                bad(outside);
                continue;
            }
            out.planks.push_back(p);
        } else if (w == "link") {
            // Links are only collected here, since the rings they join may come later in the file.
            // They become ordinary planks after the rings are sorted.
            ArenaDef::Link l;
            if (!(in >> l.ring >> l.a >> l.b >> l.width) || l.width <= 0) bad("bad link");
            else if (!sized(l.width)) bad(outside);
            else out.links.push_back(l);
        } else if (w == "nomask") {
            int n;
            if (in >> n) noMask.push_back(n);
            else bad("bad nomask");
        } else if (w == "spawn") {
            // The heading comes last in the file but is stored in y: "spawn 5 -10 90" becomes (5,
            // 90, -10). Build separates it from the position again.
            Vector3 s;
            if (!(in >> s.x >> s.z >> s.y) || std::fabs(s.y) > 360) bad("bad spawn");
            else if (!inside({s.x, s.z})) bad(outside);
            else out.spawns.push_back(s);
        } else if (w == "water") {
            float y;
            if (!(in >> y)) bad("bad water");
            else if (!inside({y})) bad(outside);
            else out.water = y;
        } else if (w == "wall") {
            // read first, above
        } else if (w == "camera") {
            Vector3 at;
            float pitch, fov;
            if (!(in >> at.x >> at.y >> at.z >> pitch >> fov) || std::fabs(pitch) > 90 || fov <= 0 || fov >= 180) {
                bad("bad camera");
            } else if (!nearby({at.x, at.y, at.z})) {
                bad(outside);
            } else {
                out.cameraPos = at;
                out.cameraPitch = pitch;
                out.cameraFov = fov;
            }
        } else if (w == "follow") {
            Vector3 f;
            if (!(in >> f.x >> f.y >> f.z)) bad("bad follow");
            else if (!nearby({f.x, f.y, f.z})) bad(outside);
            else out.follow = f;
        } else {
            bad("unknown word");
        }
    }
    // After sorting, each ring's index must equal its place in the list, which catches both gaps
    // and duplicates: 0, 2 fails at place 1, and 0, 1, 1 fails at place 2. The code below relies
    // on this to use ring numbers as list positions. A ring line skipped as bad can therefore fail
    // the whole arena.
    std::sort(out.rings.begin(), out.rings.end(), [](auto& a, auto& b) { return a.index < b.index; });
    for (size_t i = 0; i < out.rings.size(); ++i) {
        if (out.rings[i].index != int(i)) {
            engine::Log::Error(source, ": rings must be numbered 0 to n-1 (ring ", i, " missing)");
            return false;
        }
    }
    // Entries for rings that do not exist are dropped without a log line. If a ring has several
    // flee points, the last one is kept.
    for (auto& [n, p] : flees) {
        if (n >= 0 && n < int(out.rings.size())) {
            out.rings[size_t(n)].hasFlee = true;
            out.rings[size_t(n)].flee = p;
        }
    }
    for (int n : noMask)
        if (n >= 0 && n < int(out.rings.size())) out.rings[size_t(n)].mask = false;
    int ringCount = int(out.rings.size());
    auto validRing = [&](int n) { return n >= 0 && n < ringCount; };
    // Planks read from the file are checked before those made from links are added, as links get
    // their own check below.
    out.planks.erase(std::remove_if(out.planks.begin(), out.planks.end(), [&](auto& p) { return !validRing(p.ring); }), out.planks.end());
    for (auto& l : out.links) {
        if (!validRing(l.ring) || !validRing(l.a) || !validRing(l.b) || l.a == l.b) {
            engine::Log::Warn(source, ": a link names a ring that does not exist; skipped");
            continue;
        }
        auto& a = out.rings[size_t(l.a)];
        auto& b = out.rings[size_t(l.b)];
        ArenaDef::Plank p;
        p.ring = l.ring;
        // Each end is aimed at the other ring's centre. With a at (0, 0), radius 10, and b at (30,
        // 0), radius 8, the plank runs from x 9.5 to 22.5, bridging the gap from 10 to 22 with
        // half a metre of overlap at each end.
        p.from = out.EdgeToward(a, {b.x, 0, b.z});
        p.to = out.EdgeToward(b, {a.x, 0, a.z});
        p.width = l.width;
        out.planks.push_back(p);
    }
    // A file without rings passes the numbering check, as its loop never runs, so emptiness needs
    // its own test.
    if (ringCount == 0 || out.spawns.empty()) {
        engine::Log::Error(source, ": an arena needs ring 0 and a spawn point");
        return false;
    }
    return true;
}

std::vector<std::string> ArenaBuilder::ShippedArenas(const std::string& arenasDir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code supplied, a folder that cannot be opened gives an empty range instead of
    // an exception. The error is logged after the loop and the returned list is empty.
    for (const auto& e : std::filesystem::directory_iterator(arenasDir, ec)) {
        const std::string name = e.path().filename().string();
        // The first dot must be the one that starts ".txt". In "map1.txt" it is at 4, which is 8 -
        // 4, so the name passes; in "map1.items.txt" it is also at 4 but would have to be at 10.
        if (name.ends_with(".txt") && name.find('.') == name.size() - 4 && name != "README.txt" && name != "arenas.txt")
            names.push_back(name.substr(0, name.size() - 4));
    }
    if (ec) engine::Log::Error("arena: cannot list ", arenasDir, ": ", ec.message());
    // The file system lists entries in no particular order, so sorting keeps the result the same
    // everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

bool ArenaBuilder::Load(const std::string& mapName, ArenaDef& out) {
    std::string path = engine::Application::streamingAssetsPath() + "/arenas/" + mapName + ".txt";
    std::ifstream f(path);
    if (!f) {
        engine::Log::Error("arena: cannot read ", path);
        return false;
    }
    std::stringstream text;
    text << f.rdbuf();
    bool ok = Parse(text.str(), path, out);
    // The name must be set after Parse, which replaces the whole of out. If the file cannot be
    // read, out is left untouched.
    out.name = mapName;
    return ok;
}

// Expects a def that Parse accepted: ring numbers and sizes are not checked again. The materials
// made here are shared by all rings and planks, so changing one later affects every object using
// it.
void ArenaBuilder::Build(const ArenaDef& def) {
    auto groundMat = Flat(Color::white());
    auto rimMat = Flat(kRim);
    auto plankMat = Flat(Color::white());
    auto maskMat = Overlay(Color(1.0f, 0.16f, 0.12f, 0.5f));

    // The rings: children of "Map" and nothing else, in ring order.
    auto* map = GameObject::Create("Map");
    for (auto& r : def.rings) {
        Vector3 pos{r.x, 0, r.z};
        auto* ring = MeshObject("Racetrack" + std::to_string(r.index), map, RingGround(r), groundMat);
        ring->transform()->SetPosition(pos);
        BattlePhysics::AddRingGround(ring, r.annulus, r.inner, r.outer, kGroundDepth);
        MeshObject("Rim", ring, RingRim(r), rimMat);
        if (r.hasFlee) {
            auto* flee = GameObject::Create("fleePoint", ring);
            // The flee point is given in world coordinates, so it is set after the ring has been
            // placed; moving the ring afterwards would carry it along.
            flee->transform()->SetPosition(r.flee);
        }
        GameObject* bridgeMask = nullptr;
        if (r.mask) {
            MeshObject("Mask", ring, RingMask(r), maskMat);
            // This holder sits at the ring's own origin, so the plank overlays can use the same
            // offsets from the ring as the planks themselves. It stays null for a ring without a
            // mask, and the plank overlays are then skipped.
            bridgeMask = GameObject::Create("RacetrackBridgeMask", ring);
        }
        // The count restarts for each ring and includes sliders, so names run Bridge0, Bridge1 and
        // so on in file order. An overlay has the same name as its plank.
        int k = 0;
        for (auto& p : def.planks) {
            if (p.ring != r.index) continue;
            std::string name = "Bridge" + std::to_string(k++);
            if (!p.slides) {
                Plank(ring, name, p.from, p.to, p.width, pos, plankMat);
                if (bridgeMask) PlankMask(bridgeMask, name, p.from, p.to, p.width, pos, maskMat);
                continue;
            }
            // A sliding plank: its length lies along the axis it moves on.
            bool alongX = std::fabs(p.from.z - p.to.z) < 1e-4f;
            // The plank is built around its starting centre. One that starts at (0, 10), has
            // length 6 and moves along x reaches from (-3, 10) to (3, 10).
            Vector3 half = alongX ? Vector3(p.length / 2, 0, 0) : Vector3(0, 0, p.length / 2);
            auto* plank = Plank(ring, name, p.from - half, p.from + half, p.width, pos, plankMat);
            auto* anim = plank->AddComponent<Map2_BridgeAnim>();
            anim->dirX = alongX;
            anim->dirZ = !alongX;
            // The target is relative to the ring, like the plank's own local position: with the
            // ring at x 20 and the far centre at x 26, it is 6.
            anim->targetPos = alongX ? p.to.x - pos.x : p.to.z - pos.z;
            if (bridgeMask) {
                auto* piece = PlankMask(bridgeMask, name, p.from - half, p.from + half, p.width, pos, maskMat);
                // The overlay's animation is given the plank it belongs to instead of an axis and
                // a target of its own.
                piece->AddComponent<Map2_BridgeAnim>()->bridge = plank;
            }
        }
    }

    // The computer drivers' paths: the ground of the rings and planks as they lie at the start.
    engine::NavMeshBuildSettings nav;
    nav.agentRadius = 0.8f;
    nav.agentHeight = 1.5f;
    nav.cellSize = 0.25f;
    // This runs after all ring and plank ground has been added and before the knock-out box and
    // the catch wall exist. A failure is logged, and the rest of the arena is still built.
    if (!engine::NavMesh::Build(nav, BattlePhysics::WallMask())) engine::Log::Error("arena ", def.name, ": no navigation mesh");

    // Water, with the knock-out area just below its surface and the dark void beyond the wall.
    auto* water = MeshObject("Water", nullptr, WaterMesh(def.wall + 6), Flat(Color::white(), false));
    water->transform()->SetPosition({0, def.water, 0});
    Mesh voidMesh = Mesh::Plane(600, 600, 1, 1);
    // Beyond the water's edge the deep water goes on, so that a camera low over the sea (following
    // a car as it falls) sees sea up to its view's top, not a dark band.
    auto* voidPlane = MeshObject("Void", nullptr, std::make_shared<Mesh>(std::move(voidMesh)), Flat(kDeepWater, false));
    // Lying 0.3 below the water keeps the two flat surfaces from overlapping at the same height.
    voidPlane->transform()->SetPosition({0, def.water - 0.3f, 0});
    auto* dead = GameObject::Create("DeadArea");
    dead->transform()->SetPosition({0, def.water - 2.0f, 0});
    // The box is 2 high and centred 2 below the water, so with water at -1.4 it spans -4.4 to
    // -2.4. It reaches 20 beyond the wall on every side.
    BattlePhysics::AddStaticBox(dead, {def.wall * 2 + 40, 2, def.wall * 2 + 40});
    auto* deadArea = dead->AddComponent<DeadArea>();
    // These two limits follow from the shapes built here: bottom is the underside of the box, and
    // wallReach is the outer face of the catch wall. Change them together with those shapes.
    deadArea->bottom = def.water - 3.0f;
    deadArea->wallReach = def.wall + 2.0f;

    // The catch wall: four tall invisible boxes around the arena.
    auto* wall = GameObject::Create("EmptyWall");
    for (int i = 0; i < 4; ++i) {
        auto* side = GameObject::Create("Wall" + std::to_string(i), wall);
        bool alongX = i < 2;
        float s = (i % 2 == 0) ? 1.0f : -1.0f;
        // The inner face lies exactly at def.wall: with 42 the centre is at 43 and the box covers
        // 42 to 44. Each side is 88 long, so neighbours overlap at the corners and leave no gap.
        // In height they span -10 to 20.
        side->transform()->SetPosition(alongX ? Vector3(0, 5, s * (def.wall + 1)) : Vector3(s * (def.wall + 1), 5, 0));
        BattlePhysics::AddStaticBox(side, alongX ? Vector3(def.wall * 2 + 4, 30, 2) : Vector3(2, 30, def.wall * 2 + 4));
        side->AddComponent<EmptyWallManager>();
    }

    // Spawn points; a computer car placed there turns to the given heading.
    auto* born = GameObject::Create("BornPosition");
    // The object stays inactive while BornPosition is filled in and is switched on at the end, so
    // nothing that runs on activation meets half-filled lists.
    born->SetActive(false);
    auto* bp = born->AddComponent<BornPosition>();
    for (auto& s : def.spawns) {
        // Splits the stored spawn back into a ground position and a heading. Both lists grow
        // together, so the same index belongs to the same spawn.
        bp->postion.push_back({s.x, 0, s.z});
        bp->initLookAt.push_back({0, s.y, 0});
    }
    // This is a copy, so it has to follow the loop; taken earlier it would be empty.
    bp->PlayerBornPos = bp->postion;
    bp->yPosUpZ = def.wall;
    bp->yPosDownZ = -def.wall;
    born->SetActive(true);

    auto* sun = GameObject::Create("Directional Light");
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 0.65f;
    sun->transform()->SetEulerAngles({55, -35, 0});

    auto* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->fieldOfView = def.cameraFov;
    cam->farClipPlane = 400;
    cam->backgroundColor = Color::Hex(0x8FD3FF);
    camObj->transform()->SetPosition(def.cameraPos);
    camObj->transform()->SetEulerAngles({def.cameraPitch, 0, 0});
    auto* shake = camObj->AddComponent<MyCameraShake>();
    shake->SetEnabled(false);
    auto* follow = camObj->AddComponent<Follow>();
    follow->disX = def.follow.x;
    follow->disY = def.follow.y;
    follow->disZ = def.follow.z;
}
