#include "battle/cars/CarModelLibrary.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vector3;

namespace {

struct Library {
    std::vector<CarModelDef> models;
    std::vector<std::shared_ptr<Material>> skins;
    std::vector<std::shared_ptr<Mesh>> bodies, trims;  // one per model, shared by every copy; null until first built
    std::shared_ptr<Material> trimMaterial, fullGrowth;
    bool loaded = false;
};

Library& Lib() {
    static Library lib;
    return lib;
}

// Fixed colours of the trim parts; "shade" darkens the skin through the vertex colour.
Color TrimColor(const std::string& m) {
    static const std::map<std::string, Color> colors = {
        {"tyre", Color::Hex(0x2B2B2E)}, {"glass", Color::Hex(0xBFE9FF)}, {"light", Color::Hex(0xFFF3B0)},
        {"metal", Color::Hex(0xC9CED6)}, {"black", Color::Hex(0x24262B)}, {"tail", Color::Hex(0xE53935)},
    };
    auto it = colors.find(m);
    return it == colors.end() ? Color::Hex(0xFF00FF) : it->second;
}


constexpr int kCylinderSides = 18, kSphereSides = 14, kSphereRings = 10;
// How far inside another part a face must lie to count as hidden.
constexpr float kHiddenMargin = 0.002f;

Mesh Shape(const std::string& shape) {
    if (shape == "cylinder") return Mesh::Cylinder(0.5f, 1.0f, kCylinderSides);
    if (shape == "sphere") return Mesh::Sphere(0.5f, kSphereSides, kSphereRings);
    if (shape == "wedge") return Mesh::Wedge();
    return Mesh::Box();
}

// A unit shape scaled, turned and moved into place, coloured through its vertices.
Mesh PlacedPart(const CarModelDef::Part& p, Color tint) {
    Mesh m = Shape(p.shape);
    engine::Quaternion q = engine::Quaternion::Euler(p.rotation);
    for (auto& v : m.positions) v = q * Vector3::Scale(v, p.size) + p.position;
    for (auto& n : m.normals) {
        Vector3 s{p.size.x != 0 ? n.x / p.size.x : 0, p.size.y != 0 ? n.y / p.size.y : 0, p.size.z != 0 ? n.z / p.size.z : 0};
        n = q * s.normalized();
    }
    m.colors.assign(m.positions.size(), tint);
    return m;
}

// A part's solid, with what every point test needs worked out once: the turn back into the
// part's own frame, its half size and the shape's inner bound.
struct Solid {
    enum Kind { kNone, kBox, kWedge, kCylinder } kind = kNone;
    engine::Quaternion toLocal;
    Vector3 position, h;
    float inner = 0;  // cylinders: the flat sides' distance as a share of the radius, less the margin
    float reach2 = 0;  // squared distance from position beyond which no point is inside (with room for rounding)
};

Solid MakeSolid(const CarModelDef::Part& part, float margin) {
    Solid s;
    s.toLocal = engine::Quaternion::Inverse(engine::Quaternion::Euler(part.rotation));
    s.position = part.position;
    s.h = part.size * 0.5f;
    const float reach = s.h.magnitude() * 1.01f + 0.01f;
    s.reach2 = reach * reach;
    if (s.h.x <= margin || s.h.y <= margin || s.h.z <= margin) return s;
    if (part.shape == "box") s.kind = Solid::kBox;
    else if (part.shape == "wedge") s.kind = Solid::kWedge;
    else if (part.shape == "cylinder") {
        s.kind = Solid::kCylinder;
        // The drawn prism lies inside its circle; its flat sides are cos(pi/n) of the radius away.
        s.inner = std::cos(engine::Mathf::PI / float(kCylinderSides)) - margin / std::min(s.h.x, s.h.z);
    }
    return s;
}

// Whether p lies inside the solid, at least margin from its faces. Boxes, wedges and cylinders
// answer (their drawn faces bound a convex solid); spheres never hide anything.
bool Inside(const Solid& s, Vector3 p, float margin) {
    if (s.kind == Solid::kNone) return false;
    // Every shape lies within its box, so a point farther than the box's corner is outside; the
    // exact test below decides the rest.
    if ((p - s.position).sqrMagnitude() > s.reach2) return false;
    Vector3 l = s.toLocal * (p - s.position);
    const Vector3 h = s.h;
    if (s.kind == Solid::kBox) return std::fabs(l.x) < h.x - margin && std::fabs(l.y) < h.y - margin && std::fabs(l.z) < h.z - margin;
    if (s.kind == Solid::kWedge) {
        // Its top slopes from full height at -z to nothing at +z: y/h.y < -z/h.z in its own units.
        bool box = std::fabs(l.x) < h.x - margin && l.y > -h.y + margin && std::fabs(l.z) < h.z - margin;
        return box && (-l.z / h.z - l.y / h.y) * std::min(h.y, h.z) > 2 * margin;
    }
    float rx = l.x / h.x, rz = l.z / h.z;
    return std::fabs(l.y) < h.y - margin && rx * rx + rz * rz < s.inner * s.inner;
}

// Drops the triangles of a part that lie wholly inside another opaque part of the same car (a
// light's back half in the body, a hub's inner face in its tyre): no view can see them. Each
// vertex is tested once per other part, not once per triangle that uses it.
void DropHidden(Mesh& m, const std::vector<Solid>& solids, size_t self) {
    const size_t triangles = m.indices.size() / 3;
    std::vector<char> hidden(triangles, 0), inside(m.positions.size());
    if (m.positions.empty()) return;
    Vector3 lo = m.positions[0], hi = lo;
    for (const Vector3& p : m.positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    for (size_t k = 0; k < solids.size(); ++k) {
        if (k == self || solids[k].kind == Solid::kNone) continue;
        // A part whose reach misses this part's box hides none of it.
        const Vector3 c = solids[k].position;
        const Vector3 gap = Vector3::Max(Vector3::Max(lo - c, c - hi), Vector3::zero());
        if (gap.sqrMagnitude() > solids[k].reach2) continue;
        bool any = false;
        for (size_t v = 0; v < m.positions.size(); ++v) {
            inside[v] = Inside(solids[k], m.positions[v], kHiddenMargin);
            any = any || inside[v];
        }
        if (!any) continue;  // most parts touch few others
        for (size_t t = 0; t < triangles; ++t) {
            const uint32_t* i = &m.indices[3 * t];
            auto in = [&](uint32_t v) { return v < inside.size() && inside[v]; };
            if (in(i[0]) && in(i[1]) && in(i[2])) hidden[t] = 1;
        }
    }
    m.KeepTriangles([&](size_t t) { return !hidden[t / 3]; });
}

Vector3 ReadVec(std::istringstream& in, bool& ok) {
    Vector3 v;
    if (!(in >> v.x >> v.y >> v.z)) ok = false;
    return v;
}

// A model's shared meshes, built the first time a car of that model is: a run shows a few of the
// ten models, and most runs none until the hall.
void EnsureMeshes(Library& lib, size_t slot) {
    if (lib.bodies[slot]) return;
    auto body = std::make_shared<Mesh>();
    auto trim = std::make_shared<Mesh>();
    CarModelLibrary::BuildMeshes(lib.models[slot], *body, *trim);
    lib.bodies[slot] = std::move(body);
    lib.trims[slot] = std::move(trim);
}

void BuildMaterials(Library& lib) {
    lib.skins.clear();
    for (int n = 0; n < CarModelLibrary::kModelCount; ++n) {
        for (int k = 0; k < CarModelLibrary::kSkinsPerModel; ++k) {
            Color c = Color::Hex(0x9AA4B2);
            if (n < int(lib.models.size()) && k < int(lib.models[n].skins.size())) c = lib.models[n].skins[k];
            auto m = std::make_shared<Material>(c);
            m->name = "GameCar_" + std::to_string(n) + "_skin" + std::to_string(k);
            lib.skins.push_back(m);
        }
    }
    lib.trimMaterial = std::make_shared<Material>(Color::white());
    lib.trimMaterial->name = "CarTrim";
    lib.fullGrowth = std::make_shared<Material>(Color::Hex(0xFFD23F));
    lib.fullGrowth->name = "CarFullGrowth";
}

void Install(Library& lib, std::vector<CarModelDef> models) {
    std::sort(models.begin(), models.end(), [](auto& a, auto& b) { return a.index < b.index; });
    lib.models = std::move(models);
    lib.bodies.assign(lib.models.size(), nullptr);
    lib.trims.assign(lib.models.size(), nullptr);
    BuildMaterials(lib);
    lib.loaded = true;
}

Library& Loaded() {
    auto& lib = Lib();
    if (!lib.loaded) CarModelLibrary::LoadFrom(engine::Application::streamingAssetsPath() + "/cars/cars.txt");
    return lib;
}

int ClampSkin(int skin) { return std::clamp(skin, 0, CarModelLibrary::kSkinsPerModel - 1); }

}  // namespace

std::vector<CarModelDef> CarModelLibrary::Parse(const std::string& text, const std::string& source) {
    std::vector<CarModelDef> out;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    auto bad = [&](const std::string& why) { engine::Log::Warn(source, ":", lineNo, ": ", why, ": ", line); };
    while (std::getline(lines, line)) {
        ++lineNo;
        // A line starting with '#' is a comment (colours inside lines are "#RRGGBB").
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        bool ok = true;
        if (word == "model") {
            CarModelDef d;
            if (!(in >> d.index >> d.name) || d.index < 0 || d.index >= kModelCount) {
                bad("bad model line");
                continue;
            }
            out.push_back(d);
            continue;
        }
        if (out.empty()) {
            bad("line before the first model");
            continue;
        }
        CarModelDef& d = out.back();
        if (word == "collider") {
            Vector3 v = ReadVec(in, ok);
            if (ok && v.x > 0 && v.y > 0 && v.z > 0) d.colliderSize = v;
            else bad("bad collider");
        } else if (word == "skins") {
            std::string c;
            std::vector<Color> skins;
            while (in >> c)
                if (auto col = Color::Parse(c)) skins.push_back(*col);
            if (skins.size() != size_t(kSkinsPerModel)) bad("a model needs five skins");
            while (skins.size() < size_t(kSkinsPerModel)) skins.push_back(Color::Hex(0x9AA4B2));
            skins.resize(kSkinsPerModel);
            d.skins = skins;
        } else if (word == "part") {
            CarModelDef::Part p;
            in >> p.shape >> p.material;
            p.position = ReadVec(in, ok);
            p.size = ReadVec(in, ok);
            Vector3 r;
            if (in >> r.x >> r.y >> r.z) p.rotation = r;
            if (ok) d.parts.push_back(p);
            else bad("bad part");
        } else if (word == "wheel") {
            Vector3 at = ReadVec(in, ok);
            float radius = 0, width = 0;
            if (!(in >> radius >> width)) ok = false;
            if (!ok) {
                bad("bad wheel");
                continue;
            }
            // A cylinder turned onto its side, with a lighter hub on its outer face.
            d.parts.push_back({"cylinder", "tyre", at, {radius * 2, width, radius * 2}, {0, 0, 90}});
            float side = at.x >= 0 ? 1.0f : -1.0f;
            d.parts.push_back({"cylinder", "metal", at + Vector3(side * width * 0.5f, 0, 0), {radius, 0.04f, radius}, {0, 0, 90}});
        } else if (word == "point") {
            CarModelDef::Point p;
            in >> p.name;
            p.position = ReadVec(in, ok);
            if (ok && !p.name.empty()) d.points.push_back(p);
            else bad("bad point");
        } else {
            bad("unknown word");
        }
    }
    for (auto& d : out)
        if (d.skins.empty()) d.skins.assign(kSkinsPerModel, Color::Hex(0x9AA4B2));
    return out;
}

void CarModelLibrary::LoadFrom(const std::string& path) {
    std::ifstream f(path);
    std::stringstream text;
    if (f) text << f.rdbuf();
    else engine::Log::Error("car models: cannot read ", path);
    Install(Lib(), Parse(text.str(), path));
    if (Lib().models.empty()) engine::Log::Error("car models: none defined in ", path);
}

const CarModelDef* CarModelLibrary::Find(int carIndex) {
    auto& lib = Loaded();
    for (auto& d : lib.models)
        if (d.index == carIndex) return &d;
    if (lib.models.empty()) return nullptr;
    engine::Log::Warn("car models: no model ", carIndex, ", showing model ", lib.models.front().index);
    return &lib.models.front();
}

void CarModelLibrary::BuildMeshes(const CarModelDef& def, Mesh& body, Mesh& trim, bool keepHidden) {
    body.Clear();
    trim.Clear();
    std::vector<Solid> solids;
    if (!keepHidden)
        for (const auto& p : def.parts) solids.push_back(MakeSolid(p, kHiddenMargin));
    std::vector<Mesh> parts;
    std::vector<bool> isSkin;
    parts.reserve(def.parts.size());
    for (size_t k = 0; k < def.parts.size(); ++k) {
        const auto& p = def.parts[k];
        isSkin.push_back(p.material == "skin" || p.material == "shade");
        parts.push_back(PlacedPart(p, p.material == "skin"    ? Color::white()
                                      : p.material == "shade" ? Color(0.72f, 0.72f, 0.72f, 1)
                                                              : TrimColor(p.material)));
        if (!keepHidden) DropHidden(parts.back(), solids, k);
    }
    // Room for every part at once: appending them one by one regrows the streams many times.
    for (Mesh* m : {&body, &trim}) {
        size_t vertices = 0, indices = 0;
        for (size_t k = 0; k < parts.size(); ++k)
            if (isSkin[k] == (m == &body)) vertices += parts[k].VertexCount(), indices += parts[k].indices.size();
        m->positions.reserve(vertices);
        m->normals.reserve(vertices);
        m->colors.reserve(vertices);
        m->uvs.reserve(vertices);
        m->indices.reserve(indices);
    }
    for (size_t k = 0; k < parts.size(); ++k) (isSkin[k] ? body : trim).Append(parts[k]);
}

int CarModelLibrary::Count() { return int(Loaded().models.size()); }

void CarModelLibrary::BuildModel(GameObject& root, int carIndex, int skin) {
    auto& lib = Loaded();
    const CarModelDef* def = Find(carIndex);
    if (!def) return;
    size_t slot = size_t(def - lib.models.data());
    EnsureMeshes(lib, slot);
    auto* body = GameObject::Create("Body", &root);
    body->SetLayer(root.layer());
    body->AddComponent<engine::MeshFilter>()->sharedMesh = lib.bodies[slot];
    body->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(SkinMaterial(def->index, skin));
    auto* trim = GameObject::Create("Trim", &root);
    trim->SetLayer(root.layer());
    trim->AddComponent<engine::MeshFilter>()->sharedMesh = lib.trims[slot];
    trim->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(lib.trimMaterial);
    for (auto& p : def->points) {
        auto* point = GameObject::Create(p.name, &root);
        point->transform()->SetLocalPosition(p.position);
    }
}

engine::MeshRenderer* CarModelLibrary::BodyRenderer(GameObject& root) {
    GameObject* body = root.FindChild("Body");
    return body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
}

void CarModelLibrary::SetSkin(GameObject& root, int carIndex, int skin) {
    if (auto* r = BodyRenderer(root)) r->SetSharedMaterial(SkinMaterial(carIndex, skin));
}

std::shared_ptr<Material> CarModelLibrary::SkinMaterial(int carIndex, int skin) {
    auto& all = AllSkinMaterials();
    int n = std::clamp(carIndex, 0, kModelCount - 1);
    return all[size_t(n * kSkinsPerModel + ClampSkin(skin))];
}

const std::vector<std::shared_ptr<Material>>& CarModelLibrary::AllSkinMaterials() { return Loaded().skins; }

std::shared_ptr<Material> CarModelLibrary::FullGrowthMaterial() { return Loaded().fullGrowth; }
