#pragma once
// Identity of a CPU-side resource (mesh, texture) that a render device mirrors on the GPU.
// Each resource has a unique id and a version that grows with every change; a device uploads when
// the version it holds is older, and frees its copy once the resource reports itself gone. No GL
// call ever happens in a resource's destructor, so resources may die without a current context.
#include <cstdint>
#include <vector>

namespace engine {

class GpuResource {
public:
    uint64_t ResourceId() const { return id_; }
    uint64_t Version() const { return version_; }
    // Call after changing the data, so devices upload it again.
    void MarkChanged() { ++version_; }

    // Each device listens for destroyed resources under its own key and drains the ids destroyed
    // since its last call once a frame. With no listener, nothing is kept.
    static int AddListener();
    static void RemoveListener(int listener);
    static std::vector<uint64_t> TakeReleased(int listener);

protected:
    GpuResource();
    GpuResource(const GpuResource&);
    GpuResource(GpuResource&&) noexcept;
    GpuResource& operator=(const GpuResource&);
    GpuResource& operator=(GpuResource&&) noexcept;
    ~GpuResource();

private:
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace engine
