/*
 * Builds, stores and queries one world's navigation mesh with Recast and Detour. Build takes its
 * mesh bytes from the first source that matches the input exactly: the in-memory cache, a baked
 * file, or a full Recast run whose result is cached and, if a bake folder is set, written out.
 * Whichever source is used, Load turns the bytes into a Detour mesh, a query object and a filter,
 * which Nearest, Path and MoveAlong then share. The registry links worlds to their data, and the
 * settings of the last build also size the search box for queries.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"

namespace engine {

namespace {

// Build sets this flag on walkable polygons and Load's filter accepts only polygons that carry it.
// The flag is stored in baked data, so changing it makes existing baked files unusable for
// queries.
constexpr unsigned short kWalkable = 1;
// Limits both the polygons and the corners of a path. A longer route is cut off at this many
// polygons, and Path then reports it as partial.
constexpr int kMaxPathPolys = 512;

// Data of each world; an entry leaves with its data, which the world frees with its systems.
std::vector<std::pair<const World*, NavMeshData*>>& Registry() {
    // These pointers own nothing; the constructor of NavMeshData adds its entry and the destructor
    // removes it.
    static std::vector<std::pair<const World*, NavMeshData*>> r;
    return r;
}

// Frees Recast's build intermediates on every path out of Build.
struct BuildParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // A step that fails early leaves the later pointers null, which Recast's free functions
    // accept.
    ~BuildParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// The last few builds by their input: Recast's build of an arena takes milliseconds, loading
// its result microseconds.
struct Baked {
    NavMeshBuildSettings settings;
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> data;
};
// When full, the entry added first is dropped; using an entry does not renew it.
constexpr size_t kCachedGrounds = 4;
std::vector<Baked>& Cache() {
    static std::vector<Baked> c;
    return c;
}

// ---- baked builds: one file per input, named by a hash of the input and holding the input
// itself, so that a file is only ever used for exactly the ground it was made from. Layout:
// magic, version, input length, input, data length, data, checksum of all before it.
constexpr char kMagic[4] = {'R', 'N', 'A', 'V'};
// The input holds only settings and geometry. A change to the file layout, or to the fixed Recast
// values in Build, needs a new number here, or old files would still match.
constexpr uint32_t kBakeVersion = 1;
// 64 MiB; ReadBaked checks it before allocating memory for the file.
constexpr uint64_t kMaxBakedBytes = 64ull << 20;

std::string& BakeFolder() {
    static std::string folder;
    return folder;
}
std::string& ReadFolder() {
    static std::string folder;  // empty: the assets' own
    return folder;
}
int g_recastBuilds = 0;

// The 64-bit FNV-1a hash, used for file names and checksums. Two inputs may share a hash, so
// ReadBaked also compares the input bytes themselves.
uint64_t Fnv1a(const unsigned char* p, size_t n, uint64_t h = 14695981039346656037ull) {
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Copies the raw memory of the elements, so T must be plain data without padding, and the bytes
// follow the byte order of the machine that writes them.
template <class T> void Put(std::vector<unsigned char>& out, const T* p, size_t count) {
    auto* b = reinterpret_cast<const unsigned char*>(p);
    out.insert(out.end(), b, b + sizeof(T) * count);
}

// Six floats and two 64-bit counts make a 40-byte head, followed by the vertices and indices; one
// triangle gives 40 + 36 + 12 = 88 bytes. The counts mark where vertices end and indices begin. A
// new build setting must be added here and in SameSettings, or builds that differ only in it would
// be taken for the same.
std::vector<unsigned char> InputBytes(const NavMeshBuildSettings& s, const std::vector<float>& verts, const std::vector<int>& tris) {
    std::vector<unsigned char> in;
    const float settings[6] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight};
    const uint64_t counts[2] = {verts.size(), tris.size()};
    Put(in, settings, 6);
    Put(in, counts, 2);
    Put(in, verts.data(), verts.size());
    Put(in, tris.data(), tris.size());
    return in;
}

std::string BakedName(const std::vector<unsigned char>& input) {
    char name[32];
    // Zero padding keeps the names at one length: a hash of 0xab gives 00000000000000ab.nav.
    std::snprintf(name, sizeof name, "%016llx.nav", static_cast<unsigned long long>(Fnv1a(input.data(), input.size())));
    return name;
}

// The baked data for input in folder; false when there is none or the file is not whole.
bool ReadBaked(const std::string& folder, const std::vector<unsigned char>& input, std::vector<unsigned char>& data) {
    std::ifstream f(folder + "/" + BakedName(input), std::ios::binary);
    if (!f) return false;
    f.seekg(0, std::ios::end);
    const auto size = static_cast<long long>(f.tellg());
    if (size <= 0 || uint64_t(size) > kMaxBakedBytes) return false;
    f.seekg(0);
    std::vector<unsigned char> file(static_cast<size_t>(size));
    if (!f.read(reinterpret_cast<char*>(file.data()), size)) return false;
    size_t at = 0;
    auto take = [&](void* out, size_t n) {
        // Compares with the bytes left instead of adding n to at, so a large n cannot wrap around.
        if (file.size() - at < n) return false;
        std::memcpy(out, file.data() + at, n);
        at += n;
        return true;
    };
    char magic[4];
    uint32_t version = 0;
    uint64_t inputLength = 0, dataLength = 0, sum = 0;
    if (!take(magic, 4) || std::memcmp(magic, kMagic, 4) != 0 || !take(&version, 4) || version != kBakeVersion) return false;
    // The lengths must agree before the memcmp below, which reads input.size() bytes from the
    // file.
    if (!take(&inputLength, 8) || inputLength != input.size() || file.size() - at < inputLength) return false;
    if (std::memcmp(file.data() + at, input.data(), input.size()) != 0) return false;
    at += input.size();
    if (!take(&dataLength, 8) || dataLength == 0 || file.size() - at < dataLength + 8) return false;
    const size_t dataAt = at;
    at += dataLength;
    // The checksum must be the last thing in the file; extra bytes after it make the file invalid.
    if (!take(&sum, 8) || at != file.size() || sum != Fnv1a(file.data(), dataAt + dataLength)) return false;
    // The output is assigned only after all checks, so a refused file leaves it as it was.
    data.assign(file.begin() + long(dataAt), file.begin() + long(dataAt + dataLength));
    return true;
}

void WriteBaked(const std::string& folder, const std::vector<unsigned char>& input, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> file;
    const uint64_t inputLength = input.size(), dataLength = data.size();
    Put(file, kMagic, 4);
    Put(file, &kBakeVersion, 1);
    Put(file, &inputLength, 1);
    file.insert(file.end(), input.begin(), input.end());
    Put(file, &dataLength, 1);
    file.insert(file.end(), data.begin(), data.end());
    const uint64_t sum = Fnv1a(file.data(), file.size());
    Put(file, &sum, 1);
    std::error_code ec;
    // The error code is not checked here: a folder that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/" + BakedName(input);
    const std::string part = path + ".part";
    {
        // The enclosing block closes the stream, flushing its buffer, before the file is renamed.
        std::ofstream f(part, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        if (!f) {
            Log::Error("navigation mesh: cannot write ", part);
            return;
        }
    }
    std::filesystem::rename(part, path, ec);
    if (ec) Log::Error("navigation mesh: cannot write ", path, ": ", ec.message());
}

// Compares floats exactly, since even a small change of a setting can change the mesh.
bool SameSettings(const NavMeshBuildSettings& a, const NavMeshBuildSettings& b) {
    return a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight && a.agentClimb == b.agentClimb &&
           a.agentSlope == b.agentSlope && a.cellSize == b.cellSize && a.cellHeight == b.cellHeight;
}

}  // namespace

void NavMeshData::BakeInto(const std::string& folder) { BakeFolder() = folder; }
void NavMeshData::ReadBakedFrom(const std::string& folder) { ReadFolder() = folder; }
int NavMeshData::RecastBuilds() { return g_recastBuilds; }

NavMeshData::NavMeshData(World* world) { Registry().emplace_back(world, this); }

NavMeshData::~NavMeshData() {
    Clear();
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [this](auto& e) { return e.second == this; }), r.end());
}

NavMeshData* NavMeshData::Of(World& w, bool make) {
    for (auto& [world, d] : Registry())
        if (world == &w) return d;
    if (!make) return nullptr;
    // The constructor enters the data in the registry, so the next call for this world finds it.
    // The empty system below exists for its capture, which holds the shared pointer.
    auto d = std::make_shared<NavMeshData>(&w);
    NavMeshData* raw = d.get();
    // The world's system list owns the data, so it goes with the world.
    w.AddSystem(FramePhase::EndOfFrame, [d] {});
    return raw;
}

NavMeshData* NavMeshData::Current() {
    World* w = World::CurrentOrNull();
    return w ? Of(*w, false) : nullptr;
}

void NavMeshData::Clear() {
    // The query refers to the mesh, so it goes first. Both pointers are nulled afterwards, which
    // lets Clear run again from Build, a failed Load or the destructor.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
}

int NavMeshData::polygonCount() const {
    if (!mesh_) return 0;
    int n = 0;
    // Detour's public getTile is the const overload; the non-const one is private, so the call has
    // to go through a pointer to const.
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

bool NavMeshData::Build(const NavMeshBuildSettings& s, const std::vector<float>& verts, const std::vector<int>& tris) {
    // The old mesh goes before anything is checked, so a build that fails leaves the world without
    // one.
    Clear();
    settings_ = s;
    const int nverts = int(verts.size() / 3);
    const int ntris = int(tris.size() / 3);
    if (nverts == 0 || ntris == 0) {
        Log::Warn("navigation mesh: no ground triangles on the chosen layers");
        return false;
    }
    // The same ground as a recent build (the next match on the same arena) loads that build.
    for (auto& b : Cache())
        if (SameSettings(b.settings, s) && b.verts == verts && b.tris == tris) return Load(b.data);
    auto& cache = Cache();
    const std::vector<unsigned char> input = InputBytes(s, verts, tris);
    // A shipped arena's ground, baked when the game was built.
    const std::string folder = ReadFolder().empty() ? Application::streamingAssetsPath() + "/nav" : ReadFolder();
    if (std::vector<unsigned char> baked; ReadBaked(folder, input, baked)) {
        // A baked result enters the cache as well, so a repeat of this ground needs no file
        // access.
        if (cache.size() >= kCachedGrounds) cache.erase(cache.begin());
        cache.push_back({s, verts, tris, baked});
        return Load(baked);
    }
    // Counted before the work starts, so runs that fail below are included.
    ++g_recastBuilds;
    rcContext ctx(false);
    rcConfig cfg{};
    // The lower bound keeps the divisions below from dividing by zero.
    cfg.cs = std::max(0.01f, s.cellSize);
    cfg.ch = std::max(0.01f, s.cellHeight);
    cfg.walkableSlopeAngle = std::clamp(s.agentSlope, 0.0f, 89.0f);
    // Agent sizes become whole cells, rounded to the strict side: height and radius up, climb
    // down. A radius of 0.5 with cells of 0.2 is 2.5, so 3 cells or 0.6 units. Recast requires a
    // height of at least 3 cells.
    cfg.walkableHeight = std::max(3, int(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = std::max(0, int(std::floor(s.agentClimb / cfg.ch)));
    cfg.walkableRadius = std::max(0, int(std::ceil(s.agentRadius / cfg.cs)));
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells. With cells of 0.2, isolated regions under 64 cells (2.56 square
    // units) are dropped, and those under 400 (16 square units) are merged into neighbours where
    // possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own limit; dtCreateNavMeshData refuses polygons with more vertices.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is taken as double because it can exceed an int: 100000 x 100000 cells is 10^10.
    // The limit of 64 million allows 8000 x 8000 cells, or 1600 x 1600 units with cells of 0.2.
    if (cfg.width <= 0 || cfg.height <= 0 || double(cfg.width) * cfg.height > 64.0e6) {
        Log::Error("navigation mesh: ground too large for the cell size (", cfg.width, " x ", cfg.height, " cells)");
        return false;
    }

    BuildParts p;
    // Zero is Recast's unwalkable area. The marking step changes only triangles within the slope
    // limit; steeper ones keep 0 but are still rasterized, so they act as obstacles.
    std::vector<unsigned char> areas(size_t(ntris), 0);
    p.solid = rcAllocHeightfield();
    if (!p.solid || !rcCreateHeightfield(&ctx, *p.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *p.solid, cfg.walkableClimb)) return false;
    // This filter must come before the ledge filter, because it can make spans walkable again that
    // the ledge filter has ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *p.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *p.solid);
    p.chf = rcAllocCompactHeightfield();
    if (!p.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid, *p.chf)) return false;
    // Shrinks the walkable area by the agent's radius, so that queries can treat the agent as a
    // point. It has to happen before regions and contours are made from that area.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.chf)) return false;
    // rcBuildRegions grows its regions from this distance field and needs it first.
    if (!rcBuildDistanceField(&ctx, *p.chf)) return false;
    if (!rcBuildRegions(&ctx, *p.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    p.cset = rcAllocContourSet();
    if (!p.cset || !rcBuildContours(&ctx, *p.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.cset)) return false;
    p.pmesh = rcAllocPolyMesh();
    if (!p.pmesh || !rcBuildPolyMesh(&ctx, *p.cset, cfg.maxVertsPerPoly, *p.pmesh)) return false;
    p.dmesh = rcAllocPolyMeshDetail();
    if (!p.dmesh || !rcBuildPolyMeshDetail(&ctx, *p.pmesh, *p.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *p.dmesh)) return false;
    if (p.pmesh->npolys == 0) {
        Log::Warn("navigation mesh: nothing walkable for an agent of radius ", s.agentRadius, " and height ", s.agentHeight);
        return false;
    }
    // The query filter tests flags, not areas, so polygons left at 0 would be invisible to Nearest
    // and Path.
    for (int i = 0; i < p.pmesh->npolys; ++i) p.pmesh->flags[i] = p.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkable : 0;

    dtNavMeshCreateParams params{};
    params.verts = p.pmesh->verts;
    params.vertCount = p.pmesh->nverts;
    params.polys = p.pmesh->polys;
    params.polyAreas = p.pmesh->areas;
    params.polyFlags = p.pmesh->flags;
    params.polyCount = p.pmesh->npolys;
    params.nvp = p.pmesh->nvp;
    params.detailMeshes = p.dmesh->meshes;
    params.detailVerts = p.dmesh->verts;
    params.detailVertsCount = p.dmesh->nverts;
    params.detailTris = p.dmesh->tris;
    params.detailTriCount = p.dmesh->ntris;
    // Detour takes these three in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, p.pmesh->bmin);
    rcVcopy(params.bmax, p.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Error("navigation mesh: Detour refused the polygons (too many vertices?)");
        return false;
    }
    // Moves the result into a vector, since Detour's buffer must be released with dtFree while
    // these bytes also go to the cache and the baked file.
    std::vector<unsigned char> bytes(data, data + size);
    dtFree(data);
    if (!BakeFolder().empty()) WriteBaked(BakeFolder(), input, bytes);
    if (cache.size() >= kCachedGrounds) cache.erase(cache.begin());
    cache.push_back({s, verts, tris, bytes});
    return Load(bytes);
}

// Works on a fresh copy because the mesh takes ownership of its buffer (DT_TILE_FREE_DATA) and
// writes links into it; the cached bytes stay unchanged for the next load.
bool NavMeshData::Load(const std::vector<unsigned char>& bytes) {
    auto* data = static_cast<unsigned char*>(dtAlloc(int(bytes.size()), DT_ALLOC_PERM));
    if (!data) return false;
    std::copy(bytes.begin(), bytes.end(), data);
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(data, int(bytes.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);  // a mesh whose init failed has not taken it
        Clear();
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    // 2048 is the size of the search's node pool. A search that uses it up returns the best route
    // found so far, which Path reports as partial.
    if (!query_ || dtStatusFailed(query_->init(mesh_, 2048))) {
        Clear();
        return false;
    }
    filter_ = std::make_unique<dtQueryFilter>();
    filter_->setIncludeFlags(kWalkable);
    return true;
}

Vector3 NavMeshData::SearchExtents() const {
    // The box grows with the agent but reaches at least 2 units each way: a radius of 0.5 gives 2,
    // a radius of 1 gives 4 horizontally.
    float r = std::max(2.0f, settings_.agentRadius * 4);
    return {r, std::max(2.0f, settings_.agentHeight), r};
}

dtPolyRef NavMeshData::Nearest(Vector3 p, Vector3 halfExtents, Vector3* onMesh) const {
    if (!query_) return 0;
    float c[3] = {p.x, p.y, p.z}, e[3] = {halfExtents.x, halfExtents.y, halfExtents.z}, n[3] = {p.x, p.y, p.z};
    dtPolyRef ref = 0;
    // Detour also reports success when the box holds no polygon, with a reference of 0, so both
    // are tested. onMesh is written only when a polygon was found.
    if (dtStatusFailed(query_->findNearestPoly(c, e, filter_.get(), &ref, n)) || !ref) return 0;
    if (onMesh) *onMesh = {n[0], n[1], n[2]};
    return ref;
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls a straight
// line through that chain to get the corners. On failure out keeps no corners and stays
// PathInvalid.
bool NavMeshData::Path(Vector3 from, Vector3 to, NavMeshPath& out) const {
    out.ClearCorners();
    Vector3 a, b;
    dtPolyRef start = Nearest(from, SearchExtents(), &a);
    dtPolyRef end = Nearest(to, SearchExtents(), &b);
    if (!start || !end) return false;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    float sp[3] = {a.x, a.y, a.z}, ep[3] = {b.x, b.y, b.z};
    if (dtStatusFailed(query_->findPath(start, end, sp, ep, filter_.get(), polys, &npolys, kMaxPathPolys)) || npolys == 0) return false;
    // When the end cannot be reached, findPath still succeeds with a chain to the polygon nearest
    // to it, so the last polygon tells whether the path is complete. The end point then moves onto
    // that polygon.
    bool partial = polys[npolys - 1] != end;
    if (partial) {
        float c[3];
        bool over = false;
        if (dtStatusSucceed(query_->closestPointOnPoly(polys[npolys - 1], ep, c, &over))) dtVcopy(ep, c);
    }
    float straight[kMaxPathPolys * 3];
    unsigned char flags[kMaxPathPolys];
    dtPolyRef refs[kMaxPathPolys];
    int n = 0;
    if (dtStatusFailed(query_->findStraightPath(sp, ep, polys, npolys, straight, flags, refs, &n, kMaxPathPolys, 0)) || n == 0)
        return false;
    // The corners lie as x, y, z in one flat array, so corner 2 starts at index 6.
    for (int i = 0; i < n; ++i) out.corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    out.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Slides from start towards end without leaving the mesh, stopping or gliding along its borders.
// On success ref becomes the polygon reached; on failure the start is returned and the agent stays
// in place.
Vector3 NavMeshData::MoveAlong(dtPolyRef& ref, Vector3 start, Vector3 end) const {
    if (!query_ || !ref) return start;
    float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z}, r[3];
    dtPolyRef visited[16];
    int nvisited = 0;
    if (dtStatusFailed(query_->moveAlongSurface(ref, s, e, filter_.get(), r, visited, &nvisited, 16)) || nvisited == 0) return start;
    ref = visited[nvisited - 1];
    float h = r[1];
    // moveAlongSurface does not fit the height to the ground, so it is read from the polygon
    // reached; if that fails, the unadjusted height remains.
    if (dtStatusSucceed(query_->getPolyHeight(ref, r, &h))) r[1] = h;
    return {r[0], r[1], r[2]};
}

}  // namespace engine
