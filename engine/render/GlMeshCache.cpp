/*
 * Turns meshes into interleaved vertex buffers and index buffers and remembers them by mesh
 * address. Get finds or creates the entry and calls Upload when nothing is stored yet or the
 * version differs. Upload builds one float row per vertex, Weld folds equal rows together and
 * rewrites the indices, and Fill sends both to GL and records the attribute layout. The same path
 * runs a second time with bare positions for shadows. Everything that makes or frees GL objects,
 * the destructor included, needs the context current.
 */
#include "engine/render/GlMeshCache.h"

#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Fnv1a.h"
#include "engine/render/GridKey.h"
#include "engine/render/Mesh.h"

namespace vantor {
namespace {

// Must equal the sum of the sizes table in Upload, because Weld steps through the data by this
// count while Fill takes its stride from the table.
constexpr int kFloatsPerVertex = 15;  // position 3, normal 3, colour 4, uv 2, averaged normal 3

// Normals averaged over every vertex at the same place, so an outline pushed
// out along them stays closed around flat-shaded corners.
std::vector<Vec3> AveragedNormals(const Mesh& mesh) {
  const auto& p = mesh.vertices();
  const auto& idx = mesh.triangles();
  // Rounds to thousandths so corners a rounding error apart share one sum: 0.9996 and 1.0004 both
  // give 1000.
  auto key = [](const Vec3& v) {
    return GridKey{static_cast<int>(std::lround(v.x * 1000.0f)), static_cast<int>(std::lround(v.y * 1000.0f)),
                       static_cast<int>(std::lround(v.z * 1000.0f))};
  };
  std::unordered_map<GridKey, Vec3, GridKeyHash> sum;
  // The bound skips an incomplete last triangle: 7 indices give two triangles and the seventh is
  // ignored.
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vec3 &a = p[idx[t]], &b = p[idx[t + 1]], &c = p[idx[t + 2]];
    // Normalised before summing, so a large face counts no more than a small one.
    Vec3 n = math::Normalize(glm::cross(b - a, c - a));
    for (const Vec3* v : {&a, &b, &c}) sum[key(*v)] += n;
  }
  // A vertex at a place no triangle touches keeps this upward normal.
  std::vector<Vec3> out(p.size(), Vec3(0, 1, 0));
  for (size_t i = 0; i < p.size(); ++i)
    if (auto it = sum.find(key(p[i])); it != sum.end()) out[i] = math::Normalize(it->second);
  return out;
}

// A vertex as raw floats, so equal vertices compare and hash bit for bit.
template <size_t N>
struct VertexKey {
  std::array<float, N> v;
  // Comparing bits rather than values keeps equality in step with the hash. It also means 0.0 and
  // -0.0 stay two different vertices.
  bool operator==(const VertexKey& o) const { return std::memcmp(v.data(), o.v.data(), sizeof(v)) == 0; }
};
template <size_t N>
struct VertexKeyHash {
  size_t operator()(const VertexKey<N>& k) const {
    uint32_t bits[N];
    // Copied out as integers because reading floats through an integer pointer would break the
    // aliasing rules.
    std::memcpy(bits, k.v.data(), sizeof(bits));
    Fnv1a f;
    for (uint32_t b : bits) f.Mix(b);
    return static_cast<size_t>(f.h);
  }
};

// `vertices` holds N floats per vertex; leaves one copy of each distinct vertex and
// the triangles' indices into them.
template <size_t N>
void Weld(std::vector<float>& vertices, const std::vector<uint32_t>& triangles, std::vector<uint32_t>& indices) {
  // Every entry of `triangles` must be below the vertex count, since it indexes `remap` unchecked.
  std::unordered_map<VertexKey<N>, uint32_t, VertexKeyHash<N>> seen;
  std::vector<uint32_t> remap(vertices.size() / N);
  std::vector<float> unique;
  unique.reserve(vertices.size());
  for (size_t i = 0; i < remap.size(); ++i) {
    VertexKey<N> key;
    std::memcpy(key.v.data(), vertices.data() + i * N, sizeof(key.v));
    // The offered index is the next free slot: with N = 3 and 6 floats stored it is 2. For a
    // vertex already seen try_emplace changes nothing, so the first copy's index is used.
    auto [it, added] = seen.try_emplace(key, static_cast<uint32_t>(unique.size() / N));
    if (added) unique.insert(unique.end(), key.v.begin(), key.v.end());
    remap[i] = it->second;
  }
  vertices.swap(unique);
  indices.resize(triangles.size());
  // Count and order of the indices stay as they were, so the triangles keep their winding.
  for (size_t i = 0; i < triangles.size(); ++i) indices[i] = remap[triangles[i]];
}

// Attribute i takes location i and sizes[i] floats, packed in order without gaps.
void Fill(GLuint vao, GLuint vbo, GLuint ibo, const std::vector<float>& vertices, const std::vector<uint32_t>& indices,
          std::span<const int> sizes) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding, so it has to be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  int floats = 0;
  for (int n : sizes) floats += n;
  // For the full layout this is 15 floats, 60 bytes, with the attributes starting at bytes 0, 12,
  // 24, 40 and 48.
  const GLsizei stride = floats * static_cast<GLsizei>(sizeof(float));
  size_t offset = 0;
  for (GLuint attr = 0; attr < sizes.size(); ++attr) {
    glEnableVertexAttribArray(attr);
    glVertexAttribPointer(attr, sizes[attr], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(sizes[attr]);
  }
  // Unbound so that a later index buffer binding does not land in this vertex array.
  glBindVertexArray(0);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [mesh, gpu] : meshes_) Free(gpu);
}

// Resetting the whole entry clears the handles, version and owner, so it can be freed again or
// filled anew.
void GlMeshCache::Free(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
  if (gpu.shadowVao) glDeleteVertexArrays(1, &gpu.shadowVao);
  if (gpu.shadowVbo) glDeleteBuffers(1, &gpu.shadowVbo);
  if (gpu.shadowIbo) glDeleteBuffers(1, &gpu.shadowIbo);
  gpu = {};
}

// `mesh` must not be null. The reference outlives later insertions into the map but not a Sweep
// that erases the entry.
const GlMeshCache::GpuMesh& GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
  // A mesh not seen before gets an empty entry, whose zero vao forces the upload below.
  GpuMesh& gpu = meshes_[mesh.get()];
  // An address can be reused by a new mesh after the old one died.
  if (gpu.vao && gpu.owner.expired()) Free(gpu);
  if (!gpu.vao || gpu.version != mesh->version()) {
    // A weak reference, so the cache does not keep the mesh alive.
    gpu.owner = mesh;
    Upload(*mesh, gpu);
  }
  return gpu;
}

void GlMeshCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// A changed mesh keeps its GL objects and only has their contents replaced.
void GlMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glGenVertexArrays(1, &gpu.shadowVao);
    glGenBuffers(1, &gpu.shadowVbo);
    glGenBuffers(1, &gpu.shadowIbo);
  }
  const auto& positions = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& colors = mesh.colors();
  const auto& uvs = mesh.uvs();
  std::vector<Vec3> averaged = AveragedNormals(mesh);
  std::vector<float> data, shadowData;
  data.reserve(positions.size() * kFloatsPerVertex);
  shadowData.reserve(positions.size() * 3);
  for (size_t i = 0; i < positions.size(); ++i) {
    // A normal, colour or uv list that is not empty must cover every position, as it is read with
    // the same index.
    Vec3 n = normals.empty() ? averaged[i] : normals[i];
    Color c = colors.empty() ? Color(1, 1, 1, 1) : colors[i];
    Vec2 uv = uvs.empty() ? Vec2(0.0f) : uvs[i];
    const Vec3& p = positions[i];
    const Vec3& s = averaged[i];
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y, s.x, s.y, s.z});
    shadowData.insert(shadowData.end(), {p.x, p.y, p.z});
  }
  std::vector<uint32_t> indices, shadowIndices;
  Weld<kFloatsPerVertex>(data, mesh.triangles(), indices);
  // Position alone welds further: a flat-shaded cube with 24 vertices comes down to 8 here.
  Weld<3>(shadowData, mesh.triangles(), shadowIndices);
  const int sizes[] = {3, 3, 4, 2, 3};
  Fill(gpu.vao, gpu.vbo, gpu.ibo, data, indices, sizes);
  const int shadowSizes[] = {3};
  Fill(gpu.shadowVao, gpu.shadowVbo, gpu.shadowIbo, shadowData, shadowIndices, shadowSizes);
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  gpu.shadowIndexCount = static_cast<GLsizei>(shadowIndices.size());
  gpu.version = mesh.version();
}

}  // namespace vantor
