/*
 * Holds 16-bit sound samples, given at construction or made on demand by a stored function. For a
 * deferred clip, MakeNow or Reload fills it, ReleaseSamples drops the samples but keeps the
 * format, and Unload, allowed only after that, makes it not ready again. The making flag lets one
 * thread at a time run Produce, while others calling MakeNow wait for its result. A failure in
 * Produce is final, and later MakeNow calls throw the same error.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "engine/audio/AudioDevice.h"

namespace vantor {
namespace {
std::atomic<uint64_t> g_nextId{1};
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)),
      id_(g_nextId.fetch_add(1)) {
  // Divides only for a valid count, as zero channels would divide by zero before the check below.
  if (channels_ == 1 || channels_ == 2) frames_ = static_cast<int>(samples_.size()) / channels_;
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument(fmt::format("audio clip '{}': {} channels, expected 1 or 2", name_, channels_));
  if (frequency_ < 8000 || frequency_ > 192000)
    throw std::invalid_argument(fmt::format("audio clip '{}': frequency {} Hz, expected 8000..192000", name_, frequency_));
  if (samples_.empty()) throw std::invalid_argument(fmt::format("audio clip '{}': no samples", name_));
  if (samples_.size() % static_cast<size_t>(channels_) != 0)
    throw std::invalid_argument(
        fmt::format("audio clip '{}': {} samples do not fill whole {}-channel frames", name_, samples_.size(), channels_));
}

int16_t AudioClip::ToPcm16(float v) {
  // clamp would let NaN through, and its conversion to an integer has no useful result.
  if (std::isnan(v)) return 0;
  // Scaling by 32767 keeps both sides symmetric: 1.0 gives 32767, -1.0 gives -32767, and 2.0 is
  // clamped to 32767.
  return static_cast<int16_t>(std::lrint(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, int channels, int frequency,
                                                 std::span<const float> samples) {
  std::vector<int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm16);
  return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(pcm));
}

struct AudioClip::Pending {
  std::mutex mutex;
  std::condition_variable done;
  bool making = false;
  std::exception_ptr failure;
  std::function<std::shared_ptr<AudioClip>()> make;
  std::thread reloader;
};

// Mono at 8000 Hz only fills the fields until Produce copies the made clip's format.
AudioClip::AudioClip(std::string name, std::function<std::shared_ptr<AudioClip>()> make)
    : name_(std::move(name)), channels_(1), frequency_(8000), id_(g_nextId.fetch_add(1)), ready_(false),
      pending_(std::make_unique<Pending>()) {
  pending_->make = std::move(make);
}

std::shared_ptr<AudioClip> AudioClip::Later(std::string name, std::function<std::shared_ptr<AudioClip>()> make) {
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(make)));
}

void AudioClip::MakeNow() const {
  Pending& p = *pending_;
  std::unique_lock lock(p.mutex);
  if (p.making) p.done.wait(lock, [&] { return ready() || p.failure; });
  if (ready()) return;
  if (p.failure) std::rethrow_exception(p.failure);
  p.making = true;
  // Produce takes the mutex itself once make has run, so it must be free here; the making flag
  // keeps other threads out meanwhile.
  lock.unlock();
  Produce();
  if (!ready()) std::rethrow_exception(p.failure);
}

void AudioClip::Produce() const {
  Pending& p = *pending_;
  std::shared_ptr<AudioClip> made;
  std::exception_ptr failure;
  try {
    made = p.make();
    if (!made) throw std::runtime_error(fmt::format("audio clip '{}' was not made", name_));
  } catch (...) {
    failure = std::current_exception();
  }
  std::lock_guard lock(p.mutex);
  p.making = false;
  if (made) {
    channels_ = made->channels();
    frequency_ = made->frequency();
    samples_ = std::move(made->samples_);
    frames_ = made->frames_;
    released_ = false;
    unloaded_ = false;
    // Set after the fields, with release order, so a thread that sees it through an acquire load
    // also sees them filled.
    ready_.store(true, std::memory_order_release);
  } else {
    p.failure = failure;
  }
  p.done.notify_all();
}

void AudioClip::Reload() const {
  if (!pending_ || ready()) return;
  Pending& p = *pending_;
  std::lock_guard lock(p.mutex);
  if (!unloaded_ || p.making || p.failure) return;
  p.making = true;
  // This cannot deadlock on the mutex held here: Produce clears making under that mutex, so the
  // old thread is already past its locked part.
  if (p.reloader.joinable()) p.reloader.join();  // done: it is no longer making
  p.reloader = std::thread([this] {
    Produce();
  });
}

bool AudioClip::Unload() const {
  if (!pending_ || !ready()) return false;
  std::lock_guard lock(pending_->mutex);
  if (!released_) return false;
  unloaded_ = true;
  ready_.store(false, std::memory_order_release);
  return true;
}

std::span<const int16_t> AudioClip::samples() const {
  Make();
  if (released_) {
    std::lock_guard lock(pending_->mutex);
    // The format was kept, so only the samples are made again. The returned span is valid until
    // ReleaseSamples frees the vector.
    samples_ = pending_->make()->samples_;
    released_ = false;
  }
  return samples_;
}

bool AudioClip::ReleaseSamples() const {
  if (!pending_ || !ready()) return false;
  std::lock_guard lock(pending_->mutex);
  // Swapping with an empty vector frees the memory, which clear() would keep as capacity.
  std::vector<int16_t>().swap(samples_);
  released_ = true;
  return true;
}

AudioClip::~AudioClip() {
  // The reloader works on this object, so it must end before the members go.
  if (pending_ && pending_->reloader.joinable()) pending_->reloader.join();
  if (uploaded_) AudioDevice::ReleaseClip(id_);
}

}  // namespace vantor
