/*
 * Keeps a table from path to builder function and gives the resource system a loader that runs the
 * matching builder and wraps the result in a shared pointer.
 */
#include "engine/render/MeshLibrary.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
std::map<std::string, std::function<Mesh()>>& Builders() {
    // Created on first use, so Define works even while other statics are still being initialised.
    static std::map<std::string, std::function<Mesh()>> b{
        {"Mesh/Box", [] { return Mesh::Box(); }},
        {"Mesh/Cylinder", [] { return Mesh::Cylinder(); }},
        {"Mesh/Sphere", [] { return Mesh::Sphere(); }},
        {"Mesh/Plane", [] { return Mesh::Plane(1, 1); }},
        {"Mesh/Ring", [] { return Mesh::Ring(); }},
        {"Mesh/Quad", [] { return Mesh::Quad(); }},
        {"Mesh/Wedge", [] { return Mesh::Wedge(); }},
    };
    return b;
}
}  // namespace

void MeshLibrary::Define(const std::string& path, std::function<Mesh()> build) { Builders()[path] = std::move(build); }

void MeshLibrary::Register(Resources& resources) {
    resources.RegisterLoader<Mesh>([](const std::string& path) -> std::shared_ptr<Mesh> {
        // The lookup happens at load time, so builders defined after Register are found too; an
        // unknown path logs a warning and gives null.
        auto it = Builders().find(path);
        if (it == Builders().end()) {
            Log::Warn("MeshLibrary: no mesh at ", path);
            return nullptr;
        }
        return std::make_shared<Mesh>(it->second());
    });
}

}  // namespace engine
