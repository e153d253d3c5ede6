#include "engine/app/Platform.h"

namespace vantor {

std::unique_ptr<Platform> CreatePlatform(const AppOptions&) { return std::make_unique<HeadlessPlatform>(); }

}  // namespace vantor
