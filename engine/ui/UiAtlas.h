#pragma once
// The interface's one RGBA texture, glyphs and icons packed in shelves. Regions
// are addressed in pixels (the shader divides by the texture size), so the atlas
// can grow without moving what is already placed. When it is full at its largest
// size it starts over and bumps its generation, and every cached region of an
// older generation is rasterised again.
//
// Only the texture holds the pixels: the atlas keeps the blocks written since the
// last upload, which the renderer copies in and then lets go.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantor {

class UiAtlas {
 public:
  struct Region {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // A written block; its RGBA rows start at pendingPixels() + offset, row 0 on top.
  struct Block {
    Region region;
    size_t offset = 0;
  };
  static constexpr int kInitialSize = 1024;
  static constexpr int kMaxSize = 4096;

  static UiAtlas& Shared();

  // Places a width x height block (with a transparent border); false never
  // happens for blocks up to kMaxSize / 4, which is larger than any glyph.
  bool Allocate(int width, int height, Region& out);
  // Keeps RGBA pixels for the next upload; row 0 is the top of the image.
  void Write(const Region& region, const uint8_t* rgba);

  int size() const { return size_; }
  uint32_t generation() const { return generation_; }
  const std::vector<Block>& pendingBlocks() const { return pending_; }
  const uint8_t* pendingPixels() const { return pendingPixels_.data(); }
  // True when blocks of this generation were already handed to a texture: a
  // renderer without that texture cannot show them and must start the atlas over.
  bool uploadedBefore() const { return uploaded_; }
  // The pending blocks are in the texture.
  void MarkUploaded();
  void Reset();

 private:
  UiAtlas() = default;
  void Grow();

  int size_ = kInitialSize;
  std::vector<Block> pending_;
  std::vector<uint8_t> pendingPixels_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool uploaded_ = false;
  uint32_t generation_ = 1;
};

}  // namespace vantor
