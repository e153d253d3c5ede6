#pragma once
// Simpler stand-ins for meshes seen from afar, by vertex clustering: every corner
// moves to a representative of its grid cell and triangles that fold flat drop out.
// A closed part stays closed, the box around the mesh stays exactly the same
// (corners on the box keep their place along that axis), and each triangle keeps
// the colour, paint mask and UV of the one it came from; normals are the new faces'.
#include <memory>

#include "engine/render/Mesh.h"

namespace vantor {

// A new mesh named "<name> (simpler)"; `cellSize` in the mesh's own units (> 0).
std::shared_ptr<Mesh> SimplifyMesh(const Mesh& mesh, float cellSize);

}  // namespace vantor
