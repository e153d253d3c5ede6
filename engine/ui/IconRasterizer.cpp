#include "engine/ui/IconRasterizer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace vantor {
namespace {

// Signed distances in icon space: the icon spans [-1, 1] on both axes, y up.
float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

float Box(Vec2 p, Vec2 c, Vec2 half, float round = 0.0f) {
  Vec2 d = glm::abs(p - c) - half + Vec2(round);
  return glm::length(glm::max(d, Vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  Vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// A ring of radius r and thickness t, kept to the angles within `halfAngle` of +x.
float Arc(Vec2 p, Vec2 c, float r, float t, float halfAngle) {
  Vec2 q = p - c;
  float ring = std::abs(glm::length(q) - r) - t * 0.5f;
  float angle = std::abs(std::atan2(q.y, q.x));
  float outside = (angle - halfAngle) * glm::length(q);
  return std::max(ring, outside);
}

Vec2 Rotate(Vec2 p, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

struct Layer {
  enum Op { Add, Cut } op;
  float shade;
  std::function<float(Vec2)> sdf;
};

float Speaker(Vec2 p) {
  return std::min(Box(p, {-0.62f, 0.0f}, {0.2f, 0.26f}, 0.04f),
                  Polygon(p, {{-0.5f, 0.26f}, {0.02f, 0.72f}, {0.02f, -0.72f}, {-0.5f, -0.26f}}));
}

float Note(Vec2 p) {
  float heads = std::min(Circle(p, {-0.5f, -0.55f}, 0.26f), Circle(p, {0.48f, -0.38f}, 0.26f));
  float stems = std::min(Box(p, {-0.3f, 0.05f}, {0.07f, 0.6f}), Box(p, {0.68f, 0.22f}, {0.07f, 0.6f}));
  float beam = Polygon(p, {{-0.37f, 0.45f}, {-0.37f, 0.75f}, {0.75f, 0.9f}, {0.75f, 0.6f}});
  return std::min(heads, std::min(stems, beam));
}

float ArrowRight(Vec2 p) {
  return std::min(Polygon(p, {{0.1f, 0.7f}, {0.88f, 0.0f}, {0.1f, -0.7f}}), Box(p, {-0.35f, 0.0f}, {0.5f, 0.17f}));
}

std::vector<Layer> Layers(Icon icon) {
  using V = Vec2;
  switch (icon) {
    case Icon::Coin:
      return {{Layer::Add, 0.72f, [](V p) { return Circle(p, {0, 0}, 0.95f); }},
              {Layer::Add, 1.0f, [](V p) { return Circle(p, {0, 0}, 0.74f); }},
              {Layer::Add, 0.72f, [](V p) { return Box(p, {0, 0}, {0.13f, 0.42f}, 0.08f); }}};
    case Icon::Gem:
      return {{Layer::Add, 0.8f, [](V p) { return Polygon(p, {{-0.92f, 0.3f}, {-0.5f, 0.78f}, {0.5f, 0.78f}, {0.92f, 0.3f}, {0.0f, -0.9f}}); }},
              {Layer::Add, 1.0f, [](V p) { return Polygon(p, {{-0.92f, 0.3f}, {-0.5f, 0.78f}, {0.5f, 0.78f}, {0.92f, 0.3f}}); }},
              {Layer::Add, 0.62f, [](V p) { return Polygon(p, {{0.0f, 0.3f}, {0.92f, 0.3f}, {0.0f, -0.9f}}); }}};
    case Icon::Lock:
      // The shackle: the upper half of a ring, turned so the arc opens downwards into the body.
      return {{Layer::Add, 0.8f, [](V p) { return Arc(Rotate(p - V(0.0f, 0.2f), glm::half_pi<float>()), {0.0f, 0.0f}, 0.42f, 0.17f, 1.75f); }},
              {Layer::Add, 1.0f, [](V p) { return Box(p, {0.0f, -0.35f}, {0.72f, 0.55f}, 0.14f); }},
              {Layer::Cut, 0.0f, [](V p) { return std::min(Circle(p, {0.0f, -0.22f}, 0.14f), Box(p, {0.0f, -0.45f}, {0.06f, 0.2f})); }}};
    case Icon::Crown:
      return {{Layer::Add, 1.0f, [](V p) { return Polygon(p, {{-0.88f, -0.45f}, {-0.88f, 0.5f}, {-0.44f, 0.02f}, {0.0f, 0.66f}, {0.44f, 0.02f}, {0.88f, 0.5f}, {0.88f, -0.45f}}); }},
              {Layer::Add, 1.0f, [](V p) { return std::min(Circle(p, {-0.88f, 0.56f}, 0.12f), std::min(Circle(p, {0.0f, 0.74f}, 0.12f), Circle(p, {0.88f, 0.56f}, 0.12f))); }},
              {Layer::Add, 0.75f, [](V p) { return Box(p, {0.0f, -0.62f}, {0.88f, 0.16f}, 0.05f); }}};
    case Icon::Pause:
      return {{Layer::Add, 1.0f, [](V p) { return std::min(Box(p, {-0.36f, 0.0f}, {0.18f, 0.75f}, 0.07f), Box(p, {0.36f, 0.0f}, {0.18f, 0.75f}, 0.07f)); }}};
    case Icon::Play:
      return {{Layer::Add, 1.0f, [](V p) { return Polygon(p, {{-0.5f, -0.72f}, {-0.5f, 0.72f}, {0.78f, 0.0f}}) - 0.07f; }}};
    case Icon::ArrowRight:
      return {{Layer::Add, 1.0f, [](V p) { return ArrowRight(p); }}};
    case Icon::ArrowLeft:
      return {{Layer::Add, 1.0f, [](V p) { return ArrowRight(Rotate(p, glm::pi<float>())); }}};
    case Icon::ArrowUp:
      return {{Layer::Add, 1.0f, [](V p) { return ArrowRight(Rotate(p, glm::half_pi<float>())); }}};
    case Icon::ArrowDown:
      return {{Layer::Add, 1.0f, [](V p) { return ArrowRight(Rotate(p, -glm::half_pi<float>())); }}};
    case Icon::Gear:
      return {{Layer::Add, 1.0f, [](V p) {
                 float d = Circle(p, {0, 0}, 0.64f);
                 for (int i = 0; i < 8; ++i)
                   d = std::min(d, Box(Rotate(p, i * glm::pi<float>() / 4.0f), {0.0f, 0.78f}, {0.15f, 0.2f}, 0.04f));
                 return d;
               }},
              {Layer::Cut, 0.0f, [](V p) { return Circle(p, {0, 0}, 0.27f); }}};
    case Icon::SoundOn:
      return {{Layer::Add, 1.0f, [](V p) { return Speaker(p); }},
              {Layer::Add, 1.0f, [](V p) { return std::min(Arc(p, {0.0f, 0.0f}, 0.42f, 0.13f, 0.8f), Arc(p, {0.0f, 0.0f}, 0.75f, 0.13f, 0.8f)); }}};
    case Icon::SoundOff:
      return {{Layer::Add, 1.0f, [](V p) { return Speaker(p); }},
              {Layer::Add, 1.0f, [](V p) { return std::min(Segment(p, {0.3f, 0.3f}, {0.86f, -0.3f}, 0.08f), Segment(p, {0.3f, -0.3f}, {0.86f, 0.3f}, 0.08f)); }}};
    case Icon::MusicOn:
      return {{Layer::Add, 1.0f, [](V p) { return Note(p); }}};
    case Icon::MusicOff:
      return {{Layer::Add, 1.0f, [](V p) { return Note(p); }},
              {Layer::Cut, 0.0f, [](V p) { return Segment(p, {-0.85f, 0.85f}, {0.85f, -0.85f}, 0.2f); }},
              {Layer::Add, 1.0f, [](V p) { return Segment(p, {-0.85f, 0.85f}, {0.85f, -0.85f}, 0.09f); }}};
    case Icon::Count: break;
  }
  return {};
}

}  // namespace

IconRasterizer& IconRasterizer::Shared() {
  static IconRasterizer rasterizer;
  return rasterizer;
}

std::vector<uint8_t> IconRasterizer::Rasterise(Icon icon, int size) {
  size = std::clamp(size, 1, kMaxPixelSize);
  std::vector<Layer> layers = Layers(icon);
  std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4, 0);
  float pixelsPerUnit = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Vec2 p((x + 0.5f) / pixelsPerUnit - 1.0f, (y + 0.5f) / pixelsPerUnit - 1.0f);
      float shade = 0.0f, alpha = 0.0f;
      for (const Layer& layer : layers) {
        float coverage = std::clamp(0.5f - layer.sdf(p) * pixelsPerUnit, 0.0f, 1.0f);
        if (layer.op == Layer::Cut) {
          alpha *= 1.0f - coverage;
          continue;
        }
        float newAlpha = coverage + alpha * (1.0f - coverage);
        if (newAlpha > 0.0f) shade = (layer.shade * coverage + shade * alpha * (1.0f - coverage)) / newAlpha;
        alpha = newAlpha;
      }
      uint8_t* px = &out[(static_cast<size_t>(size - 1 - y) * size + x) * 4];
      px[0] = px[1] = px[2] = static_cast<uint8_t>(std::lround(shade * 255.0f));
      px[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
    }
  }
  return out;
}

const UiAtlas::Region& IconRasterizer::Get(Icon icon, int size) {
  size = std::clamp(size, 1, kMaxPixelSize);
  UiAtlas& atlas = UiAtlas::Shared();
  Entry& e = cache_[{static_cast<int>(icon), size}];
  if (e.generation != atlas.generation()) {
    std::vector<uint8_t> pixels = Rasterise(icon, size);
    atlas.Allocate(size, size, e.region);
    e.generation = atlas.generation();
    atlas.Write(e.region, pixels.data());
  }
  return e.region;
}

}  // namespace vantor
