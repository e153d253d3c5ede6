#pragma once
// Pieces of a large static mesh that let a pass draw less of it. Every triangle
// kept keeps its corners' positions, normals, colours and UVs and its winding;
// each piece holds only the corners its triangles use.
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace vantor {

// Cuts the mesh on a grid of square cells over the ground plane (x and z), each
// triangle going whole to the cell its centre lies in, so that each camera and the
// shadow pass leave out the cells they do not see. The pieces come in cell order
// (rows along z, then x), empty cells left out, each named "<name> <row>,<column>".
// `cellSize` > 0 (std::invalid_argument otherwise).
std::vector<std::shared_ptr<Mesh>> SplitIntoCells(const Mesh& mesh, float cellSize);

// The triangles an orthographic view looking along `viewDirection` (in the mesh's
// own space) shows: those turned to it. It culls those turned away anyway, and one
// seen edge-on (a wall seen from straight above) covers no pixel.
std::shared_ptr<Mesh> FacingTriangles(const Mesh& mesh, const Vec3& viewDirection);

}  // namespace vantor
