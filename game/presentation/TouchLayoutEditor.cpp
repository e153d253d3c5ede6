/*
 * Keeps one place, a position and a percent scale, for each touch control in the current
 * orientation, and gives it to both the match's control and its ghost. An edit changes places_, is
 * clamped to the control's parent, then goes out through Apply to the rectangles and through Store
 * to the settings. Start has to read the authored places before the first Load, because Load falls
 * back on them and ends in Apply, which overwrites the rectangles they come from.
 */
#include "game/presentation/TouchLayoutEditor.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vantor::game {
namespace {
SettingsStore& Settings() { return SettingsStore::Current(); }
const Color kIdle(1, 1, 1, 0.28f), kChosen(0.16f, 0.84f, 1.0f, 0.6f);
// Indexed by Control. The names are also part of the settings keys, so renaming one orphans the
// layouts already stored.
constexpr const char* kNames[2] = {"STICK", "BOOST"};
}  // namespace

void TouchLayoutEditor::Awake() {
  Instance = this;
  RegisterOperation("Open", [this] { Open(); });
  RegisterOperation("Done", [this] { Done(); });
  RegisterOperation("ResetLayout", [this] { ResetLayout(); });
  RegisterOperation("SelectStick", [this] { Select(Stick); });
  RegisterOperation("SelectBoost", [this] { Select(Boost); });
  RegisterOperation("Bigger", [this] { Bigger(); });
  RegisterOperation("Smaller", [this] { Smaller(); });
  const std::string cls = "TouchLayoutEditor";
  Automation::RegisterField(cls, "isOpen", this, [this] { return Automation::FormatBool(isOpen()); });
  Automation::RegisterField(cls, "selected", this, [this] { return std::string(kNames[selected_]); });
  Automation::RegisterField(cls, "orientation", this, [] { return Orientation(); });
  for (Control c : {Stick, Boost}) {
    const std::string name = c == Stick ? "stick" : "boost";
    // Where the match's control is now: "x y" in interface units, and its size in percent.
    Automation::RegisterField(cls, name + "Position", this, [this, c] {
      const Vec2 p = controls[c]->anchoredPosition();
      return std::to_string(static_cast<int>(std::lround(p.x))) + " " + std::to_string(static_cast<int>(std::lround(p.y)));
    });
    Automation::RegisterField(cls, name + "Scale", this, [this, c] {
      return std::to_string(static_cast<int>(std::lround(controls[c]->transform().localScale().x * 100.0f)));
    });
  }
}

void TouchLayoutEditor::OnDestroy() {
  // Another instance may have taken the slot in its own Awake; only the current holder clears it.
  if (Instance == this) Instance = nullptr;
}

// A square screen counts as landscape.
std::string TouchLayoutEditor::Orientation() { return Screen::width >= Screen::height ? "landscape" : "portrait"; }

void TouchLayoutEditor::Start() {
  // The authored scale is taken as 100 percent without reading the scene's local scale, which
  // Apply then replaces.
  for (Control c : {Stick, Boost}) authored_[c] = {controls[c]->anchoredPosition(), 100};
  Load();
}

// A turned screen brings its own layout.
void TouchLayoutEditor::Update() {
  // Load updates orientation_, so this runs once per turn and not on each frame.
  if (Orientation() != orientation_) Load();
}

// Built from orientation_, so that has to be current: Boost in portrait with "X" gives
// "TOUCH_LAYOUT_PORTRAIT_BOOST_X".
std::string TouchLayoutEditor::Key(Control control, const char* what) const {
  return "TOUCH_LAYOUT_" + std::string(orientation_ == "landscape" ? "LANDSCAPE_" : "PORTRAIT_") + kNames[control] +
         "_" + what;
}

void TouchLayoutEditor::Load() {
  orientation_ = Orientation();
  for (Control c : {Stick, Boost}) {
    Place p = authored_[c];
    // X stands for all three values, since Store writes them together. Without it the authored
    // place is used as it is, unclamped.
    if (Settings().HasKey(Key(c, "X"))) {
      p.scale = std::clamp(Settings().GetInt(Key(c, "SCALE"), 100), kMinScale, kMaxScale);
      // Clamped again on loading, because the parent may have another size than when the place was
      // stored. The scale is read first, as the limits depend on it.
      p.position = Clamp(c, Vec2(static_cast<float>(Settings().GetInt(Key(c, "X"))),
                                 static_cast<float>(Settings().GetInt(Key(c, "Y")))), p.scale);
    }
    places_[c] = p;
  }
  Apply();
}

void TouchLayoutEditor::Store() const {
  for (Control c : {Stick, Boost}) {
    // Positions are kept as whole units, so a reloaded place can differ from the dragged one by up
    // to half a unit.
    Settings().SetInt(Key(c, "X"), static_cast<int>(std::lround(places_[c].position.x)));
    Settings().SetInt(Key(c, "Y"), static_cast<int>(std::lround(places_[c].position.y)));
    Settings().SetInt(Key(c, "SCALE"), places_[c].scale);
  }
  Settings().Save();
}

void TouchLayoutEditor::Apply() {
  for (Control c : {Stick, Boost}) {
    for (RectTransform* rect : {ghosts[c], controls[c]}) {
      rect->SetAnchoredPosition(places_[c].position);
      rect->transform().SetLocalScale(Vec3(places_[c].scale / 100.0f, places_[c].scale / 100.0f, 1.0f));
    }
  }
  Refresh();
}

// The whole control stays on the screen: its rectangle, scaled about its pivot, within its parent's.
Vec2 TouchLayoutEditor::Clamp(Control control, Vec2 position, int scale) const {
  // Measured on the match's control, not the ghost. sizeDelta is read as the full size and
  // anchorMin as the anchor, which suits a control anchored to a single point.
  const RectTransform* rect = controls[control];
  const auto* parent = rect->transform().parent()->gameObject().GetComponent<RectTransform>();
  if (!parent) return position;
  const Rect area = parent->rect();
  const Vec2 size = rect->sizeDelta() * (scale / 100.0f), anchor = rect->anchorMin(), pivot = rect->pivot();
  const Vec2 parentSize(area.width, area.height);
  Vec2 out = position;
  for (int axis = 0; axis < 2; ++axis) {
    // With a parent 1920 wide, pivot 0.5 and a width of 300 at 120 percent (360), anchor 0 allows
    // 180 to 1740 and anchor 1 allows -1740 to -180.
    const float low = pivot[axis] * size[axis] - anchor[axis] * parentSize[axis];
    const float high = parentSize[axis] - (1.0f - pivot[axis]) * size[axis] - anchor[axis] * parentSize[axis];
    // A control larger than its parent makes low exceed high, which std::clamp does not allow; the
    // midpoint centres it instead.
    out[axis] = low <= high ? std::clamp(position[axis], low, high) : (low + high) * 0.5f;
  }
  return out;
}

void TouchLayoutEditor::Refresh() {
  for (Control c : {Stick, Boost})
    if (ghostImages[c]) ghostImages[c]->color = c == selected_ ? kChosen : kIdle;
  if (sizeValue) sizeValue->text = std::string(kNames[selected_]) + " " + std::to_string(places_[selected_].scale) + "%";
}

bool TouchLayoutEditor::isOpen() const { return panel && panel->activeSelf(); }

void TouchLayoutEditor::Open() {
  if (isOpen()) return;
  panel->SetActive(true);
  Apply();
}

void TouchLayoutEditor::Done() {
  if (!isOpen()) return;
  // Writes both controls even if neither was touched, so this orientation has stored values from
  // now on.
  Store();
  panel->SetActive(false);
}

void TouchLayoutEditor::ResetLayout() {
  // Stores the authored places over the old ones instead of removing the keys, and only for the
  // orientation in use.
  places_ = authored_;
  Store();
  Apply();
}

void TouchLayoutEditor::Commit() { Store(); }

void TouchLayoutEditor::Select(Control control) {
  selected_ = control;
  Refresh();
}

void TouchLayoutEditor::Bigger() {
  Place& p = places_[selected_];
  p.scale = std::min(kMaxScale, p.scale + kScaleStep);
  // Growing near an edge pushes the control inwards, so the position is clamped with the new
  // scale.
  p.position = Clamp(selected_, p.position, p.scale);
  Store();
  Apply();
}

void TouchLayoutEditor::Smaller() {
  Place& p = places_[selected_];
  p.scale = std::max(kMinScale, p.scale - kScaleStep);
  p.position = Clamp(selected_, p.position, p.scale);
  Store();
  Apply();
}

void TouchLayoutEditor::MoveBy(Control control, Vec2 units) {
  Place& p = places_[control];
  // Adds to the clamped position, so after pushing against an edge a drag back moves the control
  // at once. Nothing is stored here, as this runs for each drag event.
  p.position = Clamp(control, p.position + units, p.scale);
  Apply();
}

}  // namespace vantor::game
