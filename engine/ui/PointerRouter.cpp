/*
 * Follows each pointer from press to release and turns its movement into events. A press raycasts
 * for the topmost graphic, then climbs the hierarchy to find who takes the press and, separately,
 * who takes the drag. Both are remembered per pointer id until release, so later events go to
 * those objects wherever the pointer moves. Handlers run in the middle of this and may destroy
 * objects, which is why targets are held as Ref and read again before use.
 */
#include "engine/ui/PointerRouter.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiTree.h"

namespace vantor {
namespace {

// A component that is not a PointerReceiver counts as taking each kind of event, so any enabled
// one can make its object the handler.
bool Takes(const Component& c, PointerEventKind kind) {
  if (!c.isActiveAndEnabled()) return false;
  auto* receiver = dynamic_cast<const PointerReceiver*>(&c);
  return receiver ? receiver->HandlesPointer(kind) : true;
}

// The part of a hit test that stays the same down the tree; the clip and world matrix change per
// node and travel in UiNodeSpace.
struct HitQuery {
  Vec2 screen;
  Ray ray;
  bool screenSpace;
};

// Depth first, with the last child tried first and an object's own graphics after its children, so
// the search meets what is drawn on top before what lies beneath. An inactive object ends the
// search for its whole subtree.
Graphic* HitTree(const Transform& t, const UiNodeSpace& space, const HitQuery& query) {
  const GameObject& object = t.gameObject();
  if (!object.activeSelf()) return nullptr;
  const Vec2 screen = query.screen;
  const auto& children = t.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Graphic* hit = HitTree(**it, UiTree::Child(space, **it, query.screenSpace), query)) return hit;
  // The clip is tested after the children because each child is judged by its own clip, computed
  // by UiTree::Child.
  if (!UiTree::InClip(space.clip, screen)) return nullptr;
  Vec2 local;
  bool projected = false, onPlane = false;
  for (const auto& c : object.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    // The projection onto the element's plane is done once, and only when there is a graphic to
    // test; further graphics on the object share the result.
    if (!projected) {
      onPlane = RectTransformUtility::ScreenToLocal(space.world, query.ray, local);
      projected = true;
    }
    if (onPlane && g->HitTestLocal(local)) return g;
  }
  return nullptr;
}

void Call(Component& c, PointerEventKind kind, PointerEventData& data) {
  switch (kind) {
    case PointerEventKind::Down: c.OnPointerDown(data); break;
    case PointerEventKind::Up: c.OnPointerUp(data); break;
    case PointerEventKind::Click: c.OnPointerClick(data); break;
    case PointerEventKind::BeginDrag: c.OnBeginDrag(data); break;
    case PointerEventKind::Drag: c.OnDrag(data); break;
    case PointerEventKind::EndDrag: c.OnEndDrag(data); break;
  }
}

}  // namespace

// The first canvas with a hit wins, so the list order decides. Canvases listed before the modal's
// own are still tried; the search ends at the modal's canvas, hit or miss.
UiHit PointerRouter::Raycast(const std::vector<Canvas*>& canvases, Vec2 screen, const Modal* modal) {
  const Canvas* modalCanvas = modal ? UiTree::RootCanvasOf(modal->transform()) : nullptr;
  for (Canvas* canvas : canvases) {
    if (!canvas->isActiveAndEnabled()) continue;
    Camera* camera = canvas->eventCamera();
    // Without a camera a world canvas has no ray to be hit by.
    if (!canvas->screenSpace() && !camera) continue;
    HitQuery query{screen, RectTransformUtility::ScreenRay(camera, screen), canvas->screenSpace()};
    if (canvas == modalCanvas) {
      // The screen on top and nothing under it: a miss here is a miss everywhere.
      Graphic* g = HitTree(modal->transform(), UiTree::SpaceOf(*canvas, modal->transform()), query);
      return g ? UiHit{g, canvas, camera} : UiHit{};
    }
    if (Graphic* g = HitTree(canvas->transform(), UiTree::Root(*canvas), query)) return {g, canvas, camera};
  }
  return {};
}

// Climbs from the element hit to its parents, so pressing a label inside a button can reach the
// button. A null start gives null.
GameObject* PointerRouter::HandlerFor(GameObject* start, PointerEventKind kind) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
    GameObject& object = t->gameObject();
    if (!object.activeInHierarchy()) continue;
    for (const auto& c : object.components())
      if (Takes(*c, kind)) return &object;
  }
  return nullptr;
}

void PointerRouter::Deliver(GameObject* target, PointerEventKind kind, PointerEventData& data) {
  if (!target || !target->activeInHierarchy()) return;
  // Handlers may add or remove components: call a stable list, skipping any that went away.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : target->components())
    if (Takes(*c, kind)) receivers.emplace_back(c.get());
  for (const Ref<Component>& r : receivers)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) Call(*c, kind, data);
}

void PointerRouter::Route(const std::vector<Canvas*>& canvases, const std::vector<Pointer>& pointers,
                          const Modal* modal) {
  // State lasts only while its id keeps appearing in the list; a pointer that vanishes is dropped
  // with no further events.
  for (auto it = states_.begin(); it != states_.end();) {
    bool present = false;
    for (const Pointer& p : pointers) present = present || p.id == it->first;
    it = present ? std::next(it) : states_.erase(it);
  }
  for (const Pointer& p : pointers) {
    if (p.pressedThisFrame) {
      // Starts from a blank state, so nothing left from an earlier press with the same id carries
      // over.
      State& s = states_[p.id] = State{};
      PointerEventData& e = s.data;
      UiHit hit = Raycast(canvases, p.position, modal);
      GameObject* over = hit ? &hit.graphic->gameObject() : nullptr;
      e.pointerId = p.id;
      e.button = PointerButton::Left;
      e.position = e.pressPosition = p.position;
      e.delta = Vec2(0.0f);
      e.pointerCurrent = over;
      e.pressEventCamera = e.enterEventCamera = hit.camera;
      e.eligibleForClick = true;
      s.overElement = over != nullptr;
      // Runs even when nothing was hit, with null, and before the press and drag targets are
      // looked up.
      if (onPress) onPress(over);
      GameObject* pressTarget = HandlerFor(over, PointerEventKind::Down);
      // An element that takes clicks but not downs still has to be remembered as pressed, or its
      // release could not become a click.
      if (!pressTarget) pressTarget = HandlerFor(over, PointerEventKind::Click);
      s.press = pressTarget;
      // Looked up apart from the press, so a button inside a scrolling list can take the press
      // while the list takes the drag.
      s.drag = HandlerFor(over, PointerEventKind::Drag);
      e.pointerPress = pressTarget;
      e.pointerDrag = s.drag.get();
      Deliver(pressTarget, PointerEventKind::Down, e);
    }
    auto found = states_.find(p.id);
    // A pointer already held when the states were reset has no entry and is ignored until it is
    // pressed again.
    if (found == states_.end()) continue;
    State& s = found->second;
    PointerEventData& e = s.data;
    e.delta = p.pressedThisFrame ? Vec2(0.0f) : p.position - e.position;
    e.position = p.position;
    e.used = false;
    // Measured from where the pointer went down, not frame by frame, so slow movement adds up: at
    // a threshold of 10, an offset of (6, 8) starts the drag.
    if (s.drag && !e.dragging && glm::length(e.position - e.pressPosition) >= dragThreshold) {
      e.dragging = true;
      Deliver(s.drag.get(), PointerEventKind::BeginDrag, e);
      // When another object takes the drag, the pressed one gets its Up now and loses the click,
      // so scrolling a list does not trigger the button under the finger. If one object has both
      // roles, it keeps the press and can still be clicked.
      if (s.press != s.drag) {
        Deliver(s.press.get(), PointerEventKind::Up, e);
        e.eligibleForClick = false;
        s.press = nullptr;
        e.pointerPress = nullptr;
      }
    }
    if (e.dragging && s.drag && e.delta != Vec2(0.0f)) Deliver(s.drag.get(), PointerEventKind::Drag, e);
    if (p.releasedThisFrame) {
      // Release works on the map entry itself, so the erase has to come after it.
      Release(s, canvases, modal);
      states_.erase(found);
    }
  }
}

// Up goes to the pressed object even if the pointer has left it; Click follows only if the element
// now under the pointer leads to that same object. EndDrag comes last.
void PointerRouter::Release(State& s, const std::vector<Canvas*>& canvases, const Modal* modal) {
  PointerEventData& e = s.data;
  UiHit hit = Raycast(canvases, e.position, modal);
  e.pointerCurrent = hit ? &hit.graphic->gameObject() : nullptr;
  GameObject* press = s.press.get();
  Deliver(press, PointerEventKind::Up, e);
  // s.press is read again because the Up handler may have destroyed the object, leaving the plain
  // pointer stale.
  if (press && e.eligibleForClick && s.press && HandlerFor(e.pointerCurrent, PointerEventKind::Click) == press)
    Deliver(press, PointerEventKind::Click, e);
  if (e.dragging && s.drag) Deliver(s.drag.get(), PointerEventKind::EndDrag, e);
}

// Gives the object that took the press, not the graphic hit; null for an unknown id, or once a
// drag by another object has ended the press.
GameObject* PointerRouter::PressedBy(int pointerId) const {
  auto it = states_.find(pointerId);
  return it == states_.end() ? nullptr : it->second.press.get();
}

// Reports what was found at the press and does not change as the pointer moves; an unknown id
// gives false.
bool PointerRouter::IsPointerOverElement(int pointerId) const {
  auto it = states_.find(pointerId);
  return it != states_.end() && it->second.overElement;
}

}  // namespace vantor
