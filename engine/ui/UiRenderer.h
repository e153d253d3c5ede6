#pragma once
// Draws the interface mesh with one small GL program: atlas-textured quads
// (glyphs, icons) and shapes evaluated per pixel (rounded panels, borders,
// circles, rings, radial fills). Needs a current GL 3.3 core context in the
// overlay's state (SetOverlayState).
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vantor {

class GlProgram;
class UiAtlas;
class UiMesh;

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Draw(const UiMesh& mesh, UiAtlas& atlas, int framebufferWidth, int framebufferHeight);
  bool ready() const { return program_ != nullptr; }
  // Whether this renderer's texture holds the atlas's present generation.
  bool HoldsAtlasOf(const UiAtlas& atlas) const;

 private:
  void Upload(UiAtlas& atlas);
  // Writes `bytes` into the buffer bound at `target`, growing it past `capacity` when needed.
  static void Fill(uint32_t target, size_t& capacity, const void* data, size_t bytes);
  // A fresh, transparent texture of size x size, with the old one's content when kept.
  void ReplaceTexture(int size, bool keepContent);

  std::unique_ptr<GlProgram> program_;
  uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0, texture_ = 0, framebuffer_ = 0;
  size_t vertexBytes_ = 0, indexBytes_ = 0;
  int textureSize_ = 0;
  uint32_t textureGeneration_ = 0;
};

}  // namespace vantor
