#pragma once
// GPU copies of meshes, refreshed when a mesh's version changes and freed once
// the mesh itself is gone. Vertices that are equal in every attribute are stored
// once, and the shadow pass gets its own copy welded by position alone: a software
// rasteriser shades every vertex a draw fetches, and flat-shaded meshes repeat
// each corner on every face that meets there.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

namespace vantor {

class Mesh;

class GlMeshCache {
 public:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    GLuint shadowVao = 0, shadowVbo = 0, shadowIbo = 0;  // positions only
    GLsizei shadowIndexCount = 0;
    uint32_t version = 0;
    std::weak_ptr<const Mesh> owner;
  };

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
  // Frees the copies of meshes that no longer exist.
  void Sweep();
  size_t size() const { return meshes_.size(); }

 private:
  static void Upload(const Mesh& mesh, GpuMesh& gpu);
  static void Free(GpuMesh& gpu);
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace vantor
