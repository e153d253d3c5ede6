#include "game/scene/MenuNavigationBuilder.h"

#include "engine/app/Automation.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/UiFactory.h"

namespace vantor::game {
using namespace ui;

void BuildMenuNavigation(World& world, Transform& canvas) {
  auto* navigator = canvas.gameObject().AddComponent<FocusNavigator>();
  Image* frame = AddImage(world, canvas, "FocusFrame", kCenter, Vec2(0.0f), {100, 100},
                          Sprite::Panel(30, 6, Color(0.6f, 0.97f, 1.0f, 1.0f)), Color(0.16f, 0.84f, 1.0f, 0.18f));
  frame->raycastTarget = false;
  frame->gameObject().SetActive(false);
  navigator->highlight = frame->GetComponent<RectTransform>();
  Automation::RegisterField("FocusNavigator", "focused", navigator, [navigator] {
    Button* b = navigator->focused();
    return b ? b->gameObject().path() : std::string("none");
  });
  Automation::RegisterField("FocusNavigator", "scope", navigator, [navigator] {
    GameObject* scope = navigator->activeScope();
    return scope ? scope->path() : std::string("none");
  });
  // Lowest first: a pop-up over a panel takes the keys while it is shown.
  struct Screen {
    const char* path;
    const char* window;
  };
  for (const Screen& s : {Screen{"WelcomePanel", nullptr}, Screen{"GaragePanel", nullptr}, Screen{"GameEndPanel", nullptr},
                          Screen{"RevivePopUp", "Window"}, Screen{"PauseMenu", "Window"},
                          Screen{"SettingsScreen", "Window"}, Screen{"SettingsScreen/Window/ResetConfirm", nullptr},
                          Screen{"TouchLayoutEditor/Panel", nullptr}}) {
    Transform* root = canvas.Find(s.path);
    Transform* window = s.window ? root->Find(s.window) : nullptr;
    navigator->AddScope(root->gameObject(), window ? window->gameObject().GetComponent<RectTransform>() : nullptr);
  }
}

}  // namespace vantor::game
