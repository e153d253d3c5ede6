#include "engine/app/Platform.h"
#include "engine/app/WindowPlatform.h"
#include "engine/core/Log.h"

namespace vantor {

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
