/*
 * Gives each resource an id from one atomic counter and, when it dies, appends that id to the list
 * of each listener, which later takes its list away whole. One mutex guards the lists, so
 * resources may die on one thread while another drains.
 */
#include "engine/render/GpuResource.h"

#include <atomic>
#include <map>
#include <mutex>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
// Never destroyed: resources held in statics (the white texture) die after everything else.
struct Registry {
    std::mutex mutex;
    std::map<int, std::vector<uint64_t>> released;
    int nextListener = 1;
};
Registry& Reg() {
    static Registry* r = new Registry();
    return *r;
}
}  // namespace

GpuResource::GpuResource() : id_(g_nextId++) {}
// A copy is a new resource: it gets its own GPU mirror.
GpuResource::GpuResource(const GpuResource&) : id_(g_nextId++) {}
// The source loses its data, so its version grows too and a mirror under its old id is renewed.
GpuResource::GpuResource(GpuResource&& o) noexcept : id_(g_nextId++), version_(o.version_) { o.MarkChanged(); }
GpuResource& GpuResource::operator=(const GpuResource&) {
    // The id stays, so the existing mirror is refreshed, not replaced.
    MarkChanged();
    return *this;
}
GpuResource& GpuResource::operator=(GpuResource&& o) noexcept {
    MarkChanged();
    o.MarkChanged();
    return *this;
}

GpuResource::~GpuResource() {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    for (auto& [key, ids] : reg.released) ids.push_back(id_);
}

int GpuResource::AddListener() {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    int key = reg.nextListener++;
    // Creates the empty list; only ids destroyed from now on reach it.
    reg.released[key];
    return key;
}

void GpuResource::RemoveListener(int listener) {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    reg.released.erase(listener);
}

std::vector<uint64_t> GpuResource::TakeReleased(int listener) {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    std::vector<uint64_t> out;
    auto it = reg.released.find(listener);
    // Swapping empties the stored list, so each id is delivered once; an unknown key yields
    // nothing.
    if (it != reg.released.end()) out.swap(it->second);
    return out;
}

}  // namespace engine
