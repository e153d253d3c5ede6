/*
 * Checks the laid-out interface for text that does not fit or is cut by a mask, and for pointer
 * targets that overlap or leave the screen or its safe area. Run splits the screen-space canvases
 * into layers in drawing order, drops those before the top modal screen and walks the rest with
 * one Walker. The Walker records faults as it goes and also gathers the targets. These are
 * compared in pairs only after the walk, since two targets from different layers or canvases can
 * overlap.
 */
#include "engine/ui/UiCheck.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Modal.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace vantor {
namespace {

constexpr float kTolerance = UiCheck::kTolerance, kCatcherFraction = UiCheck::kCatcherFraction;

struct Box {
  float x0, y0, x1, y1;  // screen pixels
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
};

// Box around the rectangle after its transform. It starts inverted so the first corner sets all
// four sides, and it takes every corner because rotation can make any of them the outermost: a
// 100x20 element turned by 90 degrees gives a 20x100 box. The result is in pixels only for
// screen-space canvases, the only ones Run passes on.
Box ScreenBox(const Mat4& world, const Rect& r) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec2 c : {Vec2(r.x, r.y), Vec2(r.x, r.y + r.height), Vec2(r.x + r.width, r.y), Vec2(r.x + r.width, r.y + r.height)}) {
    const Vec2 p(world * Vec4(c, 0.0f, 1.0f));
    b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  }
  return b;
}

std::string Pixels(const Box& b) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f,%.0f)-(%.0f,%.0f)", b.x0, b.y0, b.x1, b.y1);
  return text;
}

struct Layer {
  const Transform* root;
  UiNodeSpace space;
};

// Shown screens under a layer's root (not those inside one another), in walking order.
void FindScreens(const Transform& t, const UiNodeSpace& space, const Transform& layerRoot, std::vector<Layer>& out) {
  if (!t.gameObject().activeSelf()) return;
  // The layer's root may itself be a shown modal. Without the exception it would find itself, and
  // AddLayers would recurse without end.
  if (&t != &layerRoot && UiTree::IsShownModal(t)) {
    out.push_back({&t, space});
    // Screens nested in this one are left for AddLayers, which searches it as a layer of its own.
    return;
  }
  for (const Transform* child : t.children()) FindScreens(*child, UiTree::Child(space, *child, true), layerRoot, out);
}

// A layer and, after it, each screen over it with its own screens after it: the drawing order.
void AddLayers(const Layer& layer, std::vector<Layer>& order) {
  // For a canvas holding screens A and B, with C inside A, the order is canvas, A, C, B.
  order.push_back(layer);
  std::vector<Layer> above;
  FindScreens(*layer.root, layer.space, *layer.root, above);
  for (const Layer& l : above) AddLayers(l, order);
}

struct Target {
  const GameObject* object;
  Box box;
  bool drawn;  // an invisible touch area (a stick's, a drag surface) clashes with nothing a player sees
};

bool Draws(const GameObject& object) {
  for (const auto& c : object.components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->isActiveAndEnabled() && g->drawColor().a > 0.01f)
      return true;
  return false;
}

// Targets and faults pile up over all the layers visited, while pixelsPerUnit belongs to one
// canvas and must be set before each Visit.
struct Walker {
  float pixelsPerUnit = 1.0f;
  std::vector<Target> targets;
  std::vector<UiFault> faults;
  // A pointer target: something on the object itself takes presses or drags, through a graphic pointers hit.
  static bool IsTarget(const GameObject& object) {
    bool hittable = false;
    for (const auto& c : object.components()) {
      if (dynamic_cast<const Modal*>(c.get())) return false;  // a screen's dim stops taps; it is no target
      if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget && g->isActiveAndEnabled()) hittable = true;
    }
    if (!hittable) return false;
    GameObject* self = const_cast<GameObject*>(&object);
    // The handler must be the object itself. A label whose presses are handled by the button above
    // it is therefore no second target, and does not count as overlapping that button.
    for (PointerEventKind kind : {PointerEventKind::Down, PointerEventKind::Click, PointerEventKind::Drag})
      if (PointerRouter::HandlerFor(self, kind) == self) return true;
    return false;
  }

  void CheckText(Text& text, const UiNodeSpace& space) {
    if (text.text.empty() || !text.isActiveAndEnabled() || text.drawColor().a <= 0.0f) return;
    const RectTransform* rt = text.rectTransform();
    const Rect r = rt->rect();
    // Laid out at the canvas scale, so glyph sizes and line breaks are measured for the pixel size
    // that canvas uses.
    const TextLayout& layout = text.Layout(pixelsPerUnit);
    const Vec2 size = layout.contentSize();
    const std::string path = text.gameObject().path();
    // The tolerance is in pixels but the sizes below are in units: at scale 2 the slack is half
    // the tolerance. The lower bound keeps a zero scale from dividing by zero.
    const float slack = kTolerance / std::max(pixelsPerUnit, 1e-3f);
    // A line's height holds room above and below the letters: a fifth of the size may stick out unseen.
    if (size.x > r.width + slack || size.y > r.height + 0.2f * text.fontSize + slack) {
      char detail[160];
      std::snprintf(detail, sizeof detail, "\"%s\" needs %.0fx%.0f units in %.0fx%.0f", text.text.c_str(), size.x,
                    size.y, r.width, r.height);
      faults.push_back({UiFault::Kind::TextTooLarge, path, {}, detail});
      // A label gets one fault at most: one that is too large is not tested against the masks as
      // well.
      return;
    }
    // What is drawn of the glyphs must lie inside every mask above the label.
    Box glyphs{1e9f, 1e9f, -1e9f, -1e9f};
    for (const PlacedGlyph& g : layout.glyphs()) {
      const Box b = ScreenBox(space.world, g.quad);
      glyphs = {std::min(glyphs.x0, b.x0), std::min(glyphs.y0, b.y0), std::max(glyphs.x1, b.x1), std::max(glyphs.y1, b.y1)};
    }
    // Text without visible glyphs, such as spaces alone, leaves the box inverted and has nothing
    // to compare.
    if (layout.glyphs().empty()) return;
    // The clip holds left, bottom, right and top in screen pixels, the same space as the glyph
    // box.
    const Vec4& clip = space.clip;
    if (glyphs.x0 < clip.x - kTolerance || glyphs.y0 < clip.y - kTolerance || glyphs.x1 > clip.z + kTolerance ||
        glyphs.y1 > clip.w + kTolerance)
      faults.push_back({UiFault::Kind::TextMasked, path, {},
                        "\"" + text.text + "\" drawn at " + Pixels(glyphs) + " is cut by a mask"});
  }

  void CheckTarget(const GameObject& object, const Box& box) {
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    // A target covering this fraction of the screen in both directions counts as a background
    // catcher. It is not added to the targets either, or it would clash with everything in front
    // of it.
    if (box.width() >= w * kCatcherFraction && box.height() >= h * kCatcherFraction) return;
    const std::string path = object.path();
    // Leaving the screen takes precedence, so a target gets one of the two position faults, not
    // both.
    if (box.x0 < -kTolerance || box.y0 < -kTolerance || box.x1 > w + kTolerance || box.y1 > h + kTolerance) {
      faults.push_back({UiFault::Kind::OffScreen, path, {}, Pixels(box) + " reaches past the screen's edge"});
    } else {
      const Rect& safe = Screen::safeArea;
      if (box.x0 < safe.x - kTolerance || box.y0 < safe.y - kTolerance ||
          box.x1 > safe.x + safe.width + kTolerance || box.y1 > safe.y + safe.height + kTolerance)
        faults.push_back({UiFault::Kind::OutsideSafeArea, path, {}, Pixels(box) + " is outside the safe area"});
    }
    // Recorded even after a position fault, so its overlaps are still found.
    targets.push_back({&object, box, Draws(object)});
  }

  // A layer's own elements; the screens over it are layers of their own.
  void Visit(const Transform& t, const UiNodeSpace& space, const Transform& layerRoot) {
    const GameObject& object = t.gameObject();
    if (!object.activeSelf()) return;
    if (&t != &layerRoot && UiTree::IsShownModal(t)) return;
    // An empty clip means masks hide everything here, so the whole subtree is skipped.
    if (space.clip.x >= space.clip.z || space.clip.y >= space.clip.w) return;
    // The layer's root is not checked itself, only what lies below it. An object without a
    // RectTransform is not checked either, but its children still are.
    if (const RectTransform* rt = object.GetComponent<RectTransform>(); rt && &t != &layerRoot) {
      const Box box = ScreenBox(space.world, rt->rect());
      const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
      // Shrunk means scaled down to almost nothing although the rectangle has a size. A container
      // whose rectangle is itself 0x0 does not count as shrunk, so its children are still visited.
      const bool shrunk = box.width() < 0.5f && box.height() < 0.5f && (rt->rect().width > 0 || rt->rect().height > 0);
      const bool offScreen = box.x1 <= 0.0f || box.y1 <= 0.0f || box.x0 >= w || box.y0 >= h;
      // Leaves out the children too. An element only partly off screen passes this test and is
      // reported by CheckTarget if it is a target.
      if (shrunk || offScreen) return;  // hidden: a closed window, a menu slid away
      if (IsTarget(object)) CheckTarget(object, box);
      if (auto* text = object.GetComponent<Text>()) CheckText(*text, space);
    }
    for (const Transform* child : t.children()) Visit(*child, UiTree::Child(space, *child, true), layerRoot);
  }
};

// The shared extent has to exceed the tolerance on both axes. Boxes that merely touch share 0, and
// boxes apart give a negative extent.
bool Overlaps(const Box& a, const Box& b) {
  return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > kTolerance &&
         std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > kTolerance;
}

bool Holds(const GameObject& a, const GameObject& b) { return b.transform().IsChildOf(&a.transform()); }

}  // namespace

// The second element is named only for overlaps; the other kinds concern a single element and
// leave it empty.
std::string UiFault::Describe() const {
  switch (kind) {
    case Kind::Overlap: return "overlap: " + element + " and " + other + " " + detail;
    case Kind::TextTooLarge: return "text too large: " + element + " " + detail;
    case Kind::TextMasked: return "text cut: " + element + " " + detail;
    case Kind::OffScreen: return "off screen: " + element + " " + detail;
    case Kind::OutsideSafeArea: return "outside safe area: " + element + " " + detail;
  }
  return element;
}

// One line per fault, each ended by a newline; no faults give an empty string.
std::string UiCheck::Describe(const std::vector<UiFault>& faults) {
  std::string out;
  for (const UiFault& f : faults) out += f.Describe() + "\n";
  return out;
}

std::vector<UiFault> UiCheck::Run(UiSystem& ui) {
  // Must come first: the rectangles, transforms and canvas scales read below depend on the layout.
  ui.LayoutAll();
  const Modal* top = ui.TopModal();
  // The layers of the screen-space canvases in drawing order, with each one's canvas scale.
  std::vector<std::pair<Layer, float>> layers;
  for (Canvas* canvas : ui.DrawOrder()) {
    // World-space canvases are left out because the checks compare boxes with the screen's edges
    // in pixels.
    if (!canvas->isActiveAndEnabled() || !canvas->screenSpace()) continue;
    std::vector<Layer> order;
    AddLayers({&canvas->transform(), UiTree::Root(*canvas)}, order);
    for (const Layer& l : order) layers.emplace_back(l, canvas->scaleFactor());
  }
  size_t first = 0;  // what lies under the screen on top cannot be reached
  // With layers canvas, A, C, B and A on top, first becomes 1, so C and B are still checked. It
  // stays 0 when there is no top screen or its layer is not in the list.
  for (size_t i = 0; i < layers.size(); ++i)
    if (top && layers[i].first.root == &top->transform()) first = i;
  Walker walker;
  for (size_t i = first; i < layers.size(); ++i) {
    walker.pixelsPerUnit = layers[i].second;
    walker.Visit(*layers[i].first.root, layers[i].first.space, *layers[i].first.root);
  }
  // Starting j after i compares each pair once and never a target with itself.
  for (size_t i = 0; i < walker.targets.size(); ++i)
    for (size_t j = i + 1; j < walker.targets.size(); ++j) {
      const Target &a = walker.targets[i], &b = walker.targets[j];
      // Targets nested one in the other are allowed to overlap, whichever of the two is the
      // parent.
      if (!a.drawn || !b.drawn || !Overlaps(a.box, b.box) || Holds(*a.object, *b.object) || Holds(*b.object, *a.object))
        continue;
      walker.faults.push_back({UiFault::Kind::Overlap, a.object->path(), b.object->path(),
                               Pixels(a.box) + " " + Pixels(b.box)});
    }
  return walker.faults;
}

}  // namespace vantor
