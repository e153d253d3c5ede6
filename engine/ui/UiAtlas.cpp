#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <cstring>

namespace vantor {
namespace {
constexpr int kPadding = 1;
}

UiAtlas& UiAtlas::Shared() {
  static UiAtlas atlas;
  return atlas;
}

UiAtlas::UiAtlas() : pixels_(static_cast<size_t>(size_) * size_ * 4, 0) {}

void UiAtlas::Reset() {
  size_ = kInitialSize;
  pixels_.assign(static_cast<size_t>(size_) * size_ * 4, 0);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  dirtyMin_ = 0;
  dirtyMax_ = size_;
  resized_ = true;
  ++generation_;
}

void UiAtlas::Grow() {
  int bigger = size_ * 2;
  std::vector<uint8_t> grown(static_cast<size_t>(bigger) * bigger * 4, 0);
  for (int y = 0; y < size_; ++y)
    std::memcpy(&grown[static_cast<size_t>(y) * bigger * 4], &pixels_[static_cast<size_t>(y) * size_ * 4],
                static_cast<size_t>(size_) * 4);
  pixels_ = std::move(grown);
  // Shelving goes on below the old content; the strip to its right stays unused.
  shelfX_ = 0;
  shelfY_ += shelfHeight_;
  shelfHeight_ = 0;
  size_ = bigger;
  dirtyMin_ = 0;
  dirtyMax_ = size_;
  resized_ = true;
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
  for (int row = 0; row < r.height; ++row)
    std::memcpy(&pixels_[(static_cast<size_t>(r.y + row) * size_ + r.x) * 4], rgba + static_cast<size_t>(row) * r.width * 4,
                static_cast<size_t>(r.width) * 4);
  if (dirtyMin_ == dirtyMax_) {
    dirtyMin_ = r.y;
    dirtyMax_ = r.y + r.height;
  } else {
    dirtyMin_ = std::min(dirtyMin_, r.y);
    dirtyMax_ = std::max(dirtyMax_, r.y + r.height);
  }
}

void UiAtlas::MarkUploaded() {
  dirtyMin_ = dirtyMax_ = 0;
  resized_ = false;
}

}  // namespace vantor
