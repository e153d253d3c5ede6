/*
 * Runs the interface each frame: it keeps the registered canvases, the modal screens and the
 * focused input field, and ties layout, input and drawing together. RoutePointers lays everything
 * out, offers the pointers to the canvases from the topmost down, then deals with the back key and
 * typed text. DrawOverlay lays out again, builds the mesh and hands it to the renderer. Both rest
 * on one cached canvas order, read forwards for drawing and backwards for hits.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Modal.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTree.h"

namespace vantor {
namespace {

// The chain from the root down to the element.
std::vector<const Transform*> PathOf(const Transform& element) {
  std::vector<const Transform*> path;
  for (const Transform* t = &element; t; t = t->parent()) path.push_back(t);
  return {path.rbegin(), path.rend()};
}

// Within one canvas, shown screens draw in the order of a depth-first walk: a screen
// inside another right after it, a later sibling after an earlier one.
bool WalkedBefore(const Transform& a, const Transform& b) {
  // At the first difference the two are siblings, so their indices decide; different roots (i is
  // 0) have no order and give false. If one path is the start of the other, the ancestor comes
  // first, and an element is not before itself.
  const auto pa = PathOf(a), pb = PathOf(b);
  for (size_t i = 0; i < pa.size() && i < pb.size(); ++i)
    if (pa[i] != pb[i]) return i > 0 && pa[i]->GetSiblingIndex() < pb[i]->GetSiblingIndex();
  return pa.size() < pb.size();
}

}  // namespace

// The router's callback and the overlay list both hold this object's address, so it must stay
// where it is until the destructor unregisters it.
UiSystem::UiSystem(World& world) : world_(world) {
  router_.onPress = [this](GameObject* pressed) { OnPress(pressed); };
  RegisterOverlayDrawer(this);
}

UiSystem::~UiSystem() {
  UnregisterOverlayDrawer(this);
  if (focused_) TextInput::EndCapture();
}

// Adding a canvas twice changes nothing and keeps its first registration number, which settles
// ties in the draw order.
void UiSystem::AddCanvas(Canvas* canvas) {
  for (const auto& c : canvases_)
    if (c == canvas) return;
  canvas->registration_ = nextRegistration_++;
  canvases_.emplace_back(canvas);
  canvas->UpdateLayout();
}

// Also clears out references whose canvas is gone.
void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c == canvas; });
}

std::vector<Canvas*> UiSystem::DrawOrder() const { return Ordered(); }

void UiSystem::AddModal(Modal* modal) {
  for (const auto& m : modals_)
    if (m == modal) return;
  modals_.emplace_back(modal);
}

void UiSystem::RemoveModal(Modal* modal) {
  std::erase_if(modals_, [modal](const Ref<Modal>& m) { return !m || m == modal; });
}

// The shown modal drawn last wins: the later root canvas decides, and within one canvas the later
// place in the walk. Modals without a root canvas are passed over; null when none is left.
Modal* UiSystem::TopModal() const {
  const std::vector<Canvas*>& order = Ordered();
  auto canvasIndex = [&order](const Modal& m) {
    const Canvas* root = UiTree::RootCanvasOf(m.transform());
    return std::find(order.begin(), order.end(), root) - order.begin();
  };
  Modal* top = nullptr;
  for (const auto& ref : modals_) {
    Modal* m = ref.get();
    if (!m || !m->IsShown() || !UiTree::RootCanvasOf(m->transform())) continue;
    if (!top) {
      top = m;
      continue;
    }
    const auto a = canvasIndex(*top), b = canvasIndex(*m);
    if (b > a || (b == a && WalkedBefore(top->transform(), m->transform()))) top = m;
  }
  return top;
}

// Sorting only when the roots or their keys changed since the last call.
const std::vector<Canvas*>& UiSystem::Ordered() const {
  roots_.clear();
  for (const auto& c : canvases_)
    if (Canvas* canvas = c.get(); canvas && canvas->isRootCanvas())
      roots_.push_back({canvas, canvas->registrationOrder(), canvas->renderMode == RenderMode::ScreenSpaceOverlay,
                        canvas->sortingOrder});
  if (roots_ == sortedFrom_) return order_;
  sortedFrom_ = roots_;
  // A copy is sorted, so sortedFrom_ keeps the registration order the next call compares with.
  std::vector<OrderKey> keys = roots_;
  std::stable_sort(keys.begin(), keys.end(), [](const OrderKey& a, const OrderKey& b) {
    // Overlay canvases come after all others whatever their sorting order: an overlay at 0 still
    // draws over a camera canvas at 10.
    if (a.overlay != b.overlay) return b.overlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.registration < b.registration;
  });
  order_.clear();
  for (const OrderKey& k : keys) order_.push_back(k.canvas);
  return order_;
}

// What is drawn last lies on top and must be hit first.
std::vector<Canvas*> UiSystem::HitOrder() const {
  const std::vector<Canvas*>& order = Ordered();
  return std::vector<Canvas*>(order.rbegin(), order.rend());
}

void UiSystem::LayoutAll() {
  // A copy: a layout may add or remove canvases.
  const std::vector<Canvas*> order = Ordered();
  for (Canvas* canvas : order) canvas->UpdateLayout();
}

const UiMesh& UiSystem::BuildMesh() {
  LayoutAll();
  // Read after layout, so only a restart during the build counts. Quads made before such a restart
  // point at atlas places that no longer hold, hence the second build from scratch.
  uint32_t generation = UiAtlas::Shared().generation();
  mesh_.Clear();
  batcher_.Build(DrawOrder(), mesh_);
  if (UiAtlas::Shared().generation() != generation) {  // the atlas started over mid-frame
    mesh_.Clear();
    batcher_.Build(DrawOrder(), mesh_);
  }
  return mesh_;
}

void UiSystem::SetFocus(InputField* field, bool submitted) {
  InputField* previous = focused_.get();
  if (previous == field) return;
  // Changed before EndEdit, so anything that call sets off already sees the new focus. `submitted`
  // concerns the field being left, not the new one.
  focused_ = field;
  if (previous) previous->EndEdit(submitted);
  if (field) field->Focus();
}

// A press on the field or anything inside it keeps the focus; a press elsewhere, or on nothing,
// ends it.
void UiSystem::OnPress(GameObject* pressed) {
  InputField* field = focused_.get();
  if (!field) return;
  for (Transform* t = pressed ? &pressed->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &field->gameObject()) return;
  SetFocus(nullptr);
}

void UiSystem::RoutePointers() {
  LayoutAll();
  // Found before routing, so the back key below goes to the screen that was on top when the frame
  // began, and only if routing has not hidden it. While a field has focus, the key does not close
  // the screen.
  Modal* top = TopModal();
  router_.Route(HitOrder(), Input::pointers(), top);
  // Once a frame, so the screen under one that just closed does not close with the same press.
  if (top && top->onBack && !focused_.get() && top->IsShown() &&
      (Input::GetKeyDown(Key::Escape) || Input::GetPadButtonDown(PadButton::East)))
    top->onBack();
  // Read afresh, since the routing or onBack may have moved the focus.
  if (InputField* field = focused_.get()) {
    if (!field->isActiveAndEnabled() || !field->interactable) SetFocus(nullptr);
    else field->ApplyEdits(TextInput::Take());
  } else {
    // Text typed with no field focused is dropped, or the next field to gain focus would receive
    // it.
    TextInput::Clear();
  }
}

void UiSystem::DrawOverlay(int framebufferWidth, int framebufferHeight) {
  if (framebufferWidth <= 0 || framebufferHeight <= 0 || Screen::width <= 0 || Screen::height <= 0) return;
  // Made at the first draw rather than in the constructor, because it needs a current GL context.
  if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
  // A new renderer's texture is empty: what an earlier one was given is rasterised again.
  if (!renderer_->HoldsAtlasOf(UiAtlas::Shared()) && UiAtlas::Shared().uploadedBefore()) UiAtlas::Shared().Reset();
  // Built after any atlas reset above, so the mesh refers to the places given out since.
  const UiMesh& mesh = BuildMesh();
  renderer_->Draw(mesh, UiAtlas::Shared(), framebufferWidth, framebufferHeight);
}

}  // namespace vantor
