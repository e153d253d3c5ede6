#include "engine/render/MeshPieces.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace vantor {
namespace {

// One piece being gathered: the source's corners it uses, each once, and its triangles.
struct Piece {
  std::vector<uint32_t> sourceOf;        // piece vertex -> source vertex
  std::map<uint32_t, uint32_t> pieceOf;  // source vertex -> piece vertex
  std::vector<uint32_t> indices;

  void AddTriangle(const std::vector<uint32_t>& source, size_t first) {
    for (size_t k = first; k < first + 3; ++k) {
      auto [it, added] = pieceOf.try_emplace(source[k], static_cast<uint32_t>(sourceOf.size()));
      if (added) sourceOf.push_back(source[k]);
      indices.push_back(it->second);
    }
  }
};

template <class T>
std::vector<T> Pick(const std::vector<T>& from, const std::vector<uint32_t>& sourceOf) {
  if (from.empty()) return {};
  std::vector<T> out;
  out.reserve(sourceOf.size());
  for (uint32_t i : sourceOf) out.push_back(from[i]);
  return out;
}

std::shared_ptr<Mesh> MakeMesh(const Mesh& source, Piece& piece, std::string name) {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  mesh->SetVertices(Pick(source.vertices(), piece.sourceOf));
  mesh->SetNormals(Pick(source.normals(), piece.sourceOf));
  mesh->SetColors(Pick(source.colors(), piece.sourceOf));
  mesh->SetUVs(Pick(source.uvs(), piece.sourceOf));
  mesh->SetTriangles(std::move(piece.indices));
  return mesh;
}

}  // namespace

std::vector<std::shared_ptr<Mesh>> SplitIntoCells(const Mesh& mesh, float cellSize) {
  if (!(cellSize > 0.0f) || !std::isfinite(cellSize))
    throw std::invalid_argument(fmt::format("mesh \"{}\": the cell size must be above 0", mesh.name));
  const std::vector<Vec3>& positions = mesh.vertices();
  const std::vector<uint32_t>& indices = mesh.triangles();
  std::map<std::pair<int, int>, Piece> pieces;  // (row, column), in cell order
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    Vec3 centre = (positions[indices[t]] + positions[indices[t + 1]] + positions[indices[t + 2]]) / 3.0f;
    auto cell = std::make_pair(static_cast<int>(std::floor(centre.z / cellSize)),
                               static_cast<int>(std::floor(centre.x / cellSize)));
    pieces[cell].AddTriangle(indices, t);
  }
  std::vector<std::shared_ptr<Mesh>> out;
  out.reserve(pieces.size());
  for (auto& [cell, piece] : pieces)
    out.push_back(MakeMesh(mesh, piece, fmt::format("{} {},{}", mesh.name, cell.first, cell.second)));
  return out;
}

std::shared_ptr<Mesh> FacingTriangles(const Mesh& mesh, const Vec3& viewDirection) {
  // Turned to the view by less than this share of its size, a triangle is seen
  // edge-on: across a 300-unit mesh it is under 0.003 units wide on the picture.
  constexpr float kEdgeOn = 1e-5f;
  const Vec3 towardViewer = -math::Normalize(viewDirection);
  const std::vector<Vec3>& p = mesh.vertices();
  const std::vector<uint32_t>& indices = mesh.triangles();
  Piece piece;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vec3 a = p[indices[t]], b = p[indices[t + 1]], c = p[indices[t + 2]];
    // Fronts wind clockwise seen from outside, in a left-handed world: (b - a) x (c - a) points out.
    const Vec3 outward = glm::cross(b - a, c - a);
    if (glm::dot(outward, towardViewer) > kEdgeOn * glm::length(outward)) piece.AddTriangle(indices, t);
  }
  return MakeMesh(mesh, piece, mesh.name + " (facing)");
}

}  // namespace vantor
