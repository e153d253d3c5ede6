/*
 * Describes each icon as a stack of layers and registers it with the shared rasteriser when it is
 * first asked for. A layer adds or cuts a shape, given as a function from a point to a distance,
 * in coordinates of roughly -1 to 1 with y pointing up. Taking the minimum of two distances joins
 * their shapes, and layers are listed from bottom to top, so their order matters. The icon's name
 * is the key under which the rasteriser finds it again.
 */
#include "game/content/GameIcons.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/ui/IconRasterizer.h"
#include "engine/ui/IconShapes.h"

namespace vantor::game {
namespace {

using namespace vantor::icon;

// The box is the magnet and the polygon the cone. The box ends at x = -0.42, past the cone's edge
// at -0.5, so the two overlap without a seam.
float Speaker(Vec2 p) {
  return std::min(Box(p, {-0.62f, 0.0f}, {0.2f, 0.26f}, 0.04f),
                  Polygon(p, {{-0.5f, 0.26f}, {0.02f, 0.72f}, {0.02f, -0.72f}, {-0.5f, -0.26f}}));
}

float Note(Vec2 p) {
  float heads = std::min(Circle(p, {-0.5f, -0.55f}, 0.26f), Circle(p, {0.48f, -0.38f}, 0.26f));
  // The stems' outer edges, -0.3 - 0.07 = -0.37 and 0.68 + 0.07 = 0.75, are also the ends of the
  // beam below. Moving a stem means moving the beam's corners too.
  float stems = std::min(Box(p, {-0.3f, 0.05f}, {0.07f, 0.6f}), Box(p, {0.68f, 0.22f}, {0.07f, 0.6f}));
  float beam = Polygon(p, {{-0.37f, 0.45f}, {-0.37f, 0.75f}, {0.75f, 0.9f}, {0.75f, 0.6f}});
  return std::min(heads, std::min(stems, beam));
}

float ArrowRight(Vec2 p) {
  // The shaft runs from x = -0.85 to 0.15 and so reaches 0.05 into the head, which starts at 0.1.
  return std::min(Polygon(p, {{0.1f, 0.7f}, {0.88f, 0.0f}, {0.1f, -0.7f}}), Box(p, {-0.35f, 0.0f}, {0.5f, 0.17f}));
}

// One corner bracket of the full-screen sign, in the upper right quarter.
float Corner(Vec2 p) {
  // The two bars overlap around (0.78, 0.78) and form an L with its bend at the outer corner.
  return std::min(Box(p, {0.58f, 0.78f}, {0.34f, 0.17f}, 0.05f), Box(p, {0.78f, 0.58f}, {0.17f, 0.34f}, 0.05f));
}

IconDrawing Drawing(Icon icon) {
  using V = Vec2;
  constexpr auto Add = IconLayer::Add;
  constexpr auto Cut = IconLayer::Cut;
  switch (icon) {
    case Icon::Coin:
      // The smaller disc covers the larger one except for a rim 0.95 - 0.74 = 0.21 wide; the bar
      // then goes on top.
      return {{Add, 0.72f, [](V p) { return Circle(p, {0, 0}, 0.95f); }},
              {Add, 1.0f, [](V p) { return Circle(p, {0, 0}, 0.74f); }},
              {Add, 0.72f, [](V p) { return Box(p, {0, 0}, {0.13f, 0.42f}, 0.08f); }}};
    case Icon::Gem:
      // The whole outline comes first, then the part above y = 0.3, then the lower right facet.
      // The lower left facet is what remains visible of the first layer.
      return {{Add, 0.8f, [](V p) { return Polygon(p, {{-0.92f, 0.3f}, {-0.5f, 0.78f}, {0.5f, 0.78f}, {0.92f, 0.3f}, {0.0f, -0.9f}}); }},
              {Add, 1.0f, [](V p) { return Polygon(p, {{-0.92f, 0.3f}, {-0.5f, 0.78f}, {0.5f, 0.78f}, {0.92f, 0.3f}}); }},
              {Add, 0.62f, [](V p) { return Polygon(p, {{0.0f, 0.3f}, {0.92f, 0.3f}, {0.0f, -0.9f}}); }}};
    case Icon::Lock:
      // The shackle: the upper half of a ring, turned so the arc opens downwards into the body.
      return {{Add, 0.8f, [](V p) { return Arc(Rotate(p - V(0.0f, 0.2f), glm::half_pi<float>()), {0.0f, 0.0f}, 0.42f, 0.17f, 1.75f); }},
              {Add, 1.0f, [](V p) { return Box(p, {0.0f, -0.35f}, {0.72f, 0.55f}, 0.14f); }},
              {Cut, 0.0f, [](V p) { return std::min(Circle(p, {0.0f, -0.22f}, 0.14f), Box(p, {0.0f, -0.45f}, {0.06f, 0.2f})); }}};
    case Icon::Crown:
      // The balls are centred just above the three points, and the band ends at y = -0.46, a hair
      // under the body's lower edge at -0.45.
      return {{Add, 1.0f, [](V p) { return Polygon(p, {{-0.88f, -0.45f}, {-0.88f, 0.5f}, {-0.44f, 0.02f}, {0.0f, 0.66f}, {0.44f, 0.02f}, {0.88f, 0.5f}, {0.88f, -0.45f}}); }},
              {Add, 1.0f, [](V p) { return std::min(Circle(p, {-0.88f, 0.56f}, 0.12f), std::min(Circle(p, {0.0f, 0.74f}, 0.12f), Circle(p, {0.88f, 0.56f}, 0.12f))); }},
              {Add, 0.75f, [](V p) { return Box(p, {0.0f, -0.62f}, {0.88f, 0.16f}, 0.05f); }}};
    case Icon::Pause:
      return {{Add, 1.0f, [](V p) { return std::min(Box(p, {-0.36f, 0.0f}, {0.18f, 0.75f}, 0.07f), Box(p, {0.36f, 0.0f}, {0.18f, 0.75f}, 0.07f)); }}};
    case Icon::Play:
      // Subtracting from the distance pushes the outline outwards by 0.07, which softens the
      // triangle's corners.
      return {{Add, 1.0f, [](V p) { return Polygon(p, {{-0.5f, -0.72f}, {-0.5f, 0.72f}, {0.78f, 0.0f}}) - 0.07f; }}};
    case Icon::ArrowRight:
      return {{Add, 1.0f, [](V p) { return ArrowRight(p); }}};
    case Icon::ArrowLeft:
      // Turning the sampled point turns the drawing the other way. The other three arrows reuse
      // the right arrow like this, so a change to its shape reaches all four.
      return {{Add, 1.0f, [](V p) { return ArrowRight(Rotate(p, glm::pi<float>())); }}};
    case Icon::ArrowUp:
      return {{Add, 1.0f, [](V p) { return ArrowRight(Rotate(p, glm::half_pi<float>())); }}};
    case Icon::ArrowDown:
      return {{Add, 1.0f, [](V p) { return ArrowRight(Rotate(p, -glm::half_pi<float>())); }}};
    case Icon::Gear:
      return {{Add, 1.0f, [](V p) {
                 float d = Circle(p, {0, 0}, 0.64f);
                 // Eight teeth, one every 45 degrees. Each spans 0.58 to 0.98 from the centre and
                 // so overlaps the disc of radius 0.64; the hole is cut after the teeth are
                 // joined.
                 for (int i = 0; i < 8; ++i)
                   d = std::min(d, Box(Rotate(p, i * glm::pi<float>() / 4.0f), {0.0f, 0.78f}, {0.15f, 0.2f}, 0.04f));
                 return d;
               }},
              {Cut, 0.0f, [](V p) { return Circle(p, {0, 0}, 0.27f); }}};
    case Icon::FullScreen:
      // Four corners pointing out: the sign every player knows for "fill the screen".
      return {{Add, 1.0f, [](V p) { return Corner(V(std::abs(p.x), std::abs(p.y))); }}};
    case Icon::Dice:
      // A die showing five: a random pick.
      return {{Add, 1.0f, [](V p) { return Box(p, {0, 0}, {0.8f, 0.8f}, 0.22f); }},
              {Cut, 0.0f, [](V p) {
                 // Folding the point into the upper right quarter makes the one circle at (0.4,
                 // 0.4) appear in all four corners; the centre pip uses the unfolded point.
                 const V q(std::abs(p.x), std::abs(p.y));
                 return std::min(Circle(p, {0, 0}, 0.15f), Circle(q, {0.4f, 0.4f}, 0.15f));
               }}};
    case Icon::SoundOn:
      return {{Add, 1.0f, [](V p) { return Speaker(p); }},
              {Add, 1.0f, [](V p) { return std::min(Arc(p, {0.0f, 0.0f}, 0.42f, 0.13f, 0.8f), Arc(p, {0.0f, 0.0f}, 0.75f, 0.13f, 0.8f)); }}};
    case Icon::SoundOff:
      // Two crossing strokes take the place of the sound waves beside the same speaker.
      return {{Add, 1.0f, [](V p) { return Speaker(p); }},
              {Add, 1.0f, [](V p) { return std::min(Segment(p, {0.3f, 0.3f}, {0.86f, -0.3f}, 0.08f), Segment(p, {0.3f, -0.3f}, {0.86f, 0.3f}, 0.08f)); }}};
    case Icon::MusicOn:
      return {{Add, 1.0f, [](V p) { return Note(p); }}};
    case Icon::MusicOff:
      // The cut follows the same line as the stroke but is wider, 0.2 against 0.09, which leaves a
      // gap on both sides of it. With the last two layers swapped, the cut would remove the
      // stroke.
      return {{Add, 1.0f, [](V p) { return Note(p); }},
              {Cut, 0.0f, [](V p) { return Segment(p, {-0.85f, 0.85f}, {0.85f, -0.85f}, 0.2f); }},
              {Add, 1.0f, [](V p) { return Segment(p, {-0.85f, 0.85f}, {0.85f, -0.85f}, 0.09f); }}};
    case Icon::Count: break;
  }
  // Reached for Count and for a number cast to Icon that matches no case.
  throw std::invalid_argument("not an icon");
}

}  // namespace

// Names must stay unique: GameIcon looks icons up by name, so a second icon with the same name
// would get the first one's drawing.
const char* IconName(Icon icon) {
  switch (icon) {
    case Icon::Coin: return "coin";
    case Icon::Gem: return "gem";
    case Icon::Lock: return "lock";
    case Icon::Crown: return "crown";
    case Icon::Pause: return "pause";
    case Icon::Play: return "play";
    case Icon::ArrowLeft: return "arrow_left";
    case Icon::ArrowRight: return "arrow_right";
    case Icon::ArrowUp: return "arrow_up";
    case Icon::ArrowDown: return "arrow_down";
    case Icon::Gear: return "gear";
    case Icon::SoundOn: return "sound_on";
    case Icon::SoundOff: return "sound_off";
    case Icon::MusicOn: return "music_on";
    case Icon::MusicOff: return "music_off";
    case Icon::FullScreen: return "full_screen";
    case Icon::Dice: return "dice";
    case Icon::Count: break;
  }
  throw std::invalid_argument("not an icon");
}

IconId GameIcon(Icon icon) {
  IconRasterizer& icons = IconRasterizer::Shared();
  const char* name = IconName(icon);
  // The drawing is built only when the name is not registered yet; later calls return the id
  // already there.
  if (auto id = icons.Find(name)) return *id;
  return icons.Register(name, Drawing(icon));
}

Sprite IconSprite(Icon icon) { return Sprite::IconShape(GameIcon(icon)); }

}  // namespace vantor::game
