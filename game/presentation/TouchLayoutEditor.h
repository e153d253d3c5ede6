#pragma once
// Where the touch controls sit: the stick's area and the boost button can be
// dragged and resized in the editor (opened from the settings), kept per screen
// orientation and applied to the match's controls at once. "Reset layout" puts
// back the authored places and size.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace vantor

namespace vantor::game {

class TouchLayoutEditor : public Component {
 public:
  enum Control { Stick = 0, Boost = 1 };
  static constexpr int kMinScale = 60, kMaxScale = 150, kScaleStep = 10;  // percent

  static inline TouchLayoutEditor* Instance = nullptr;

  // Scene: the match's controls and their stand-ins in the editor, on panels of the same size.
  std::array<RectTransform*, 2> controls{};
  std::array<RectTransform*, 2> ghosts{};
  std::array<Image*, 2> ghostImages{};
  Text* sizeValue = nullptr;
  GameObject* panel = nullptr;  // scene: the editor's screen, shown while it is open

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Open();
  void Done();
  void ResetLayout();
  void Select(Control control);
  void Bigger();
  void Smaller();
  // Moves a control by a distance in interface units, kept on the screen; Commit stores where it ended.
  void MoveBy(Control control, Vec2 units);
  void Commit();

  bool isOpen() const;
  Control selected() const { return selected_; }
  // "landscape" or "portrait": the layout in use.
  static std::string Orientation();

 private:
  struct Place {
    Vec2 position{0.0f};
    int scale = 100;
  };
  std::string Key(Control control, const char* what) const;
  void Load();
  void Store() const;
  void Apply();
  Vec2 Clamp(Control control, Vec2 position, int scale) const;
  void Refresh();

  std::array<Place, 2> authored_{}, places_{};
  Control selected_ = Stick;
  std::string orientation_;
};

}  // namespace vantor::game
