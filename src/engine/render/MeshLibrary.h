#pragma once
// Meshes by resource path, built by the procedural shapes: "Mesh/Box", "Mesh/Cylinder",
// "Mesh/Sphere", "Mesh/Plane", "Mesh/Ring", "Mesh/Quad", "Mesh/Wedge" (unit sizes; scale them
// with the transform). Subsystems register their own builders for other paths.
#include <functional>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

class Resources;

namespace MeshLibrary {
// The builder for one exact path (a car body, a bridge); replaces an earlier one.
void Define(const std::string& path, std::function<Mesh()> build);
// Installs the loader: Resources::Load<Mesh>(path) then builds each path once.
void Register(Resources& resources);
}  // namespace MeshLibrary

}  // namespace engine
