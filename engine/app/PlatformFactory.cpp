#include "engine/app/Platform.h"
#include "engine/app/WindowPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace vantor {

bool HeadlessPlatform::PumpEvents() {
  for (bool hasFocus : focusNotices_) {
    // As a window does: what was held when the focus went would never see its release.
    if (!hasFocus) Input::QueueReleaseAll();
    if (world_) world_->BroadcastApplicationFocus(hasFocus);
  }
  focusNotices_.clear();
  return true;
}

std::unique_ptr<Platform> CreatePlatform(const AppOptions& options) {
  if (options.headless) return std::make_unique<HeadlessPlatform>();
  std::string error;
  if (auto window = WindowPlatform::Create(options, error)) {
    window->windowSizeGiven = options.sizeGiven;
    return window;
  }
  Log::Warning("no window (" + error + "), running headless");
  return std::make_unique<HeadlessPlatform>();
}

}  // namespace vantor
