#pragma once
// The interface's one RGBA texture on the CPU side: glyphs and icons packed in
// shelves. Regions are addressed in pixels (the shader divides by the texture
// size), so the atlas can grow without moving what is already placed. When it
// is full at its largest size it starts over and bumps its generation, and
// every cached region of an older generation is rasterised again.
#include <cstdint>
#include <vector>

namespace vantor {

class UiAtlas {
 public:
  struct Region {
    int x = 0, y = 0, width = 0, height = 0;
  };
  static constexpr int kInitialSize = 1024;
  static constexpr int kMaxSize = 4096;

  static UiAtlas& Shared();

  // Places a width x height block (with a transparent border); false never
  // happens for blocks up to kMaxSize / 4, which is larger than any glyph.
  bool Allocate(int width, int height, Region& out);
  // Copies RGBA pixels; row 0 is the top of the image.
  void Write(const Region& region, const uint8_t* rgba);

  int size() const { return size_; }
  uint32_t generation() const { return generation_; }
  const uint8_t* pixels() const { return pixels_.data(); }
  // Rows changed since the last upload, [dirtyMin, dirtyMax); empty when equal.
  int dirtyMin() const { return dirtyMin_; }
  int dirtyMax() const { return dirtyMax_; }
  // True once after the texture size changed (the renderer then recreates it).
  bool resized() const { return resized_; }
  void MarkUploaded();
  void Reset();

 private:
  UiAtlas();
  void Grow();

  int size_ = kInitialSize;
  std::vector<uint8_t> pixels_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int dirtyMin_ = 0, dirtyMax_ = 0;
  bool resized_ = true;
  uint32_t generation_ = 1;
};

}  // namespace vantor
