#include "engine/ui/UiAtlas.h"

#include <algorithm>

namespace vantor {
namespace {
constexpr int kPadding = 1;
}

UiAtlas& UiAtlas::Shared() {
  static UiAtlas atlas;
  return atlas;
}

void UiAtlas::Reset() {
  size_ = kInitialSize;
  std::vector<Block>().swap(pending_);
  std::vector<uint8_t>().swap(pendingPixels_);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  uploaded_ = false;
  ++generation_;
}

void UiAtlas::Grow() {
  // The renderer carries what it already holds over into the bigger texture.
  // Shelving goes on below the old content; the strip to its right stays unused.
  shelfX_ = 0;
  shelfY_ += shelfHeight_;
  shelfHeight_ = 0;
  size_ *= 2;
}

bool UiAtlas::Allocate(int width, int height, Region& out) {
  int w = width + 2 * kPadding, h = height + 2 * kPadding;
  if (w > kMaxSize / 4 || h > kMaxSize / 4) return false;
  while (true) {
    if (shelfX_ + w > size_) {
      shelfX_ = 0;
      shelfY_ += shelfHeight_;
      shelfHeight_ = 0;
    }
    if (shelfY_ + h <= size_) break;
    if (size_ < kMaxSize) {
      Grow();
    } else {
      Reset();
    }
  }
  out = Region{shelfX_ + kPadding, shelfY_ + kPadding, width, height};
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

void UiAtlas::Write(const Region& r, const uint8_t* rgba) {
  size_t bytes = static_cast<size_t>(r.width) * r.height * 4;
  pending_.push_back(Block{r, pendingPixels_.size()});
  pendingPixels_.insert(pendingPixels_.end(), rgba, rgba + bytes);
}

void UiAtlas::MarkUploaded() {
  if (!pending_.empty()) uploaded_ = true;
  // Given back, not kept: the first frame's blocks are far more than a later frame's.
  std::vector<Block>().swap(pending_);
  std::vector<uint8_t>().swap(pendingPixels_);
}

}  // namespace vantor
