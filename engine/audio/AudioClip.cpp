#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/audio/AudioDevice.h"

namespace vantor {
namespace {
std::atomic<uint64_t> g_nextId{1};
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)),
      id_(g_nextId.fetch_add(1)) {
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument(fmt::format("audio clip '{}': {} channels, expected 1 or 2", name_, channels_));
  if (frequency_ < 8000 || frequency_ > 192000)
    throw std::invalid_argument(fmt::format("audio clip '{}': frequency {} Hz, expected 8000..192000", name_, frequency_));
  if (samples_.empty()) throw std::invalid_argument(fmt::format("audio clip '{}': no samples", name_));
  if (samples_.size() % static_cast<size_t>(channels_) != 0)
    throw std::invalid_argument(
        fmt::format("audio clip '{}': {} samples do not fill whole {}-channel frames", name_, samples_.size(), channels_));
}

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, int channels, int frequency,
                                                 std::span<const float> samples) {
  std::vector<int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float v) {
    if (std::isnan(v)) return int16_t{0};
    return static_cast<int16_t>(std::lrint(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  });
  return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(pcm));
}

AudioClip::~AudioClip() {
  if (uploaded_) AudioDevice::ReleaseClip(id_);
}

}  // namespace vantor
