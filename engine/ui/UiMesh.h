#pragma once
// The interface geometry of one frame: quads in one vertex and index array,
// drawn with one program and the shared atlas.
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Screen.h"

namespace vantor {

struct PlacedGlyph;

struct UiVertex {
  Vec4 position;           // clip space
  Vec2 local;              // units, relative to the shape's centre
  Vec2 uv;                 // atlas pixels (textured quads)
  uint32_t color;          // RGBA8
  uint32_t borderColor;    // RGBA8
  Vec4 shape;              // half width, half height, corner radius, border width (units)
  Vec4 fill;               // radial amount (1: whole), start angle (rad), direction (+1 ccw), mode
  Vec4 clip;               // screen pixels: min x, min y, max x, max y
};

enum class UiQuadMode { Textured = 0, Shape = 1 };

// Where and how the current element is drawn.
struct UiDrawContext {
  Mat4 toClip{1.0f};        // element space to clip space
  Mat4 toScreen{1.0f};      // element space to screen pixels (screen-space canvases)
  Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
  float pixelsPerUnit = 1.0f;  // of the canvas, for rasterising text and icons
  bool screenSpace = true;
};

// One quad as an element describes it, in its own space.
struct UiQuad {
  Rect rect;                       // the part drawn (may be a cropped part of the shape)
  Vec2 shapeCenter{0.0f};
  Vec2 shapeHalf{0.0f};
  Color corner[4];                 // bottom-left, top-left, top-right, bottom-right
  Vec4 uv{0.0f};                   // atlas pixels of the rect: left, bottom, right, top
  Color borderColor{0, 0, 0, 0};
  float radius = 0.0f, border = 0.0f;
  float radialAmount = 1.0f, radialStart = 0.0f, radialDirection = -1.0f;
  UiQuadMode mode = UiQuadMode::Shape;
};

// A plain filled rectangle.
UiQuad SolidQuad(const Rect& rect, const Color& color);

uint32_t PackColor(const Color& c);
Color Multiply(const Color& a, const Color& b);

class UiMesh {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  void Add(const UiDrawContext& context, const UiQuad& quad);
  // Glyphs moved by `offset`, each a quad like `style` but for its rectangle, shape centre
  // (the rectangle's corner) and atlas place: the colour and shape are packed once.
  void AddGlyphs(const UiDrawContext& context, const UiQuad& style, const std::vector<PlacedGlyph>& glyphs,
                 Vec2 offset);
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t quadCount() const { return vertices_.size() / 4; }

 private:
  // What a quad's four vertices share, packed once.
  struct Packed {
    bool oneColor;
    uint32_t first, border;
    Vec4 shape, fill;
  };
  static Packed Pack(const UiQuad& q);
  void Emit(const UiDrawContext& context, const UiQuad& q, const Packed& packed);
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace vantor
