#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiRenderer.h"

namespace vantor {

UiSystem::UiSystem(World& world) : world_(world) {
  router_.onPress = [this](GameObject* pressed) { OnPress(pressed); };
  RegisterOverlayDrawer(this);
}

UiSystem::~UiSystem() {
  UnregisterOverlayDrawer(this);
  if (focused_) TextInput::EndCapture();
}

void UiSystem::AddCanvas(Canvas* canvas) {
  for (const auto& c : canvases_)
    if (c == canvas) return;
  canvas->registration_ = nextRegistration_++;
  canvases_.emplace_back(canvas);
  canvas->UpdateLayout();
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c == canvas; });
}

std::vector<Canvas*> UiSystem::DrawOrder() const {
  std::vector<Canvas*> out;
  for (const auto& c : canvases_)
    if (Canvas* canvas = c.get(); canvas && canvas->isRootCanvas()) out.push_back(canvas);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    bool overlayA = a->renderMode == RenderMode::ScreenSpaceOverlay;
    bool overlayB = b->renderMode == RenderMode::ScreenSpaceOverlay;
    if (overlayA != overlayB) return overlayB;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->registrationOrder() < b->registrationOrder();
  });
  return out;
}

std::vector<Canvas*> UiSystem::HitOrder() const {
  std::vector<Canvas*> out = DrawOrder();
  std::reverse(out.begin(), out.end());
  return out;
}

void UiSystem::LayoutAll() {
  for (Canvas* canvas : DrawOrder()) canvas->UpdateLayout();
}

const UiMesh& UiSystem::BuildMesh() {
  LayoutAll();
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
  focused_ = field;
  if (previous) previous->EndEdit(submitted);
  if (field) field->Focus();
}

void UiSystem::OnPress(GameObject* pressed) {
  InputField* field = focused_.get();
  if (!field) return;
  for (Transform* t = pressed ? &pressed->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &field->gameObject()) return;
  SetFocus(nullptr);
}

void UiSystem::RoutePointers() {
  LayoutAll();
  router_.Route(HitOrder(), Input::pointers());
  if (InputField* field = focused_.get()) {
    if (!field->isActiveAndEnabled() || !field->interactable) SetFocus(nullptr);
    else field->ApplyEdits(TextInput::Take());
  } else {
    TextInput::Clear();
  }
}

void UiSystem::DrawOverlay(int framebufferWidth, int framebufferHeight) {
  if (framebufferWidth <= 0 || framebufferHeight <= 0 || Screen::width <= 0 || Screen::height <= 0) return;
  const UiMesh& mesh = BuildMesh();
  if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
  renderer_->Draw(mesh, UiAtlas::Shared(), framebufferWidth, framebufferHeight);
}

}  // namespace vantor
