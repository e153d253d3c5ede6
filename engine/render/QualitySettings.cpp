#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <array>

namespace vantor {
namespace {
constexpr std::array kLevels = {
    QualityLevel{"Very Low", 0, 1, 0.25f}, QualityLevel{"Low", 1024, 1, 0.5f},
    QualityLevel{"Medium", 1024, 1, 1.0f}, QualityLevel{"High", 2048, 4, 1.0f},
    QualityLevel{"Ultra", 4096, 4, 1.0f},
};
// Medium keeps a 1280x720 match of 32 enemies at 60 frames a second on a software
// rasteriser: a 2048 shadow map there cost 3 ms a frame for edges that look the
// same from the match camera.
constexpr int kDefaultLevel = 2;
}  // namespace

int QualitySettings::level_ = kDefaultLevel;

std::span<const QualityLevel> QualitySettings::levels() { return kLevels; }

void QualitySettings::SetQualityLevel(int level, bool) {
  level_ = std::clamp(level, 0, static_cast<int>(kLevels.size()) - 1);
}

const QualityLevel& QualitySettings::current() { return kLevels[static_cast<size_t>(level_)]; }

void QualitySettings::Reset() { level_ = kDefaultLevel; }

}  // namespace vantor
