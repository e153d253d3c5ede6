#include "engine/physics/QueryGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsObjects.h"

namespace vantor {
namespace {

// A car's detection sphere spans three or four cells and a car one or two: with
// smaller cells a query visits more cells and meets each car in more of them.
constexpr float kCellSize = 16.0f;
// Cells per side at most, so a stray far object cannot make a huge grid.
constexpr int kMaxCells = 256;

int CellOf(float value, float origin, int count) {
  const float cell = std::floor((value - origin) / kCellSize);
  if (!(cell >= 0.0f)) return 0;  // also NaN
  return std::min(static_cast<int>(std::min(cell, static_cast<float>(count - 1))), count - 1);
}

}  // namespace

int QueryGrid::Column(float x) const { return CellOf(x, minX_, columns_); }
int QueryGrid::Row(float z) const { return CellOf(z, minZ_, rows_); }

void QueryGrid::Add(const btDbvtNode& leaf) {
  const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf.data);
  const auto group = static_cast<uint32_t>(proxy->m_collisionFilterGroup);
  if (!(group & layers_)) return;
  Entry e{leaf.volume, proxy, false, group, nullptr, 0, 0, false, {}};
  const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const btCollisionShape& shape = *object.getCollisionShape();
  if (!shape.isCompound()) {
    if (auto placed = Place(shape, object.getWorldTransform())) {
      // As the walk decides it: not ours, or no collider of its own, finds nothing.
      e.collider = IsTagged(object) ? ColliderOf(object, -1) : nullptr;
      if (!e.collider) return;
      e.plain = true;
      e.id = e.collider->state().id;
      e.layer = e.collider->state().layer;
      e.trigger = e.collider->isTrigger();
      e.shape = *placed;
    }
  }
  entries_.push_back(e);
}

void QueryGrid::Build(const btDbvtBroadphase& broadphase) {
  stale_ = false;
  entries_.clear();
  for (const btDbvt& tree : broadphase.m_sets) {
    if (!tree.m_root) continue;
    stack_.assign(1, tree.m_root);
    while (!stack_.empty()) {
      const btDbvtNode* node = stack_.back();
      stack_.pop_back();
      if (node->isinternal()) {
        stack_.push_back(node->childs[0]);
        stack_.push_back(node->childs[1]);
        continue;
      }
      Add(*node);
    }
  }
  // Plain entries by registration order (the order of the answers), the others after
  // them: sorted as indices, then moved once, as an entry is large.
  order_.resize(entries_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
  std::sort(order_.begin(), order_.end(), [this](int x, int y) {
    const Entry &a = entries_[static_cast<size_t>(x)], &b = entries_[static_cast<size_t>(y)];
    return a.plain != b.plain ? a.plain : a.id < b.id;
  });
  sorted_.clear();
  for (int i : order_) sorted_.push_back(entries_[static_cast<size_t>(i)]);
  entries_.swap(sorted_);
  found_.assign((entries_.size() + 63) / 64, 0);
  cellStart_.assign(2, 0);
  columns_ = rows_ = 1;
  if (entries_.empty()) return;
  float minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
  for (const Entry& e : entries_) {
    minX = std::min(minX, e.volume.Mins().x());
    minZ = std::min(minZ, e.volume.Mins().z());
    maxX = std::max(maxX, e.volume.Maxs().x());
    maxZ = std::max(maxZ, e.volume.Maxs().z());
  }
  // A volume that is not finite lands in the edge cells, where every query of them still sees it.
  minX_ = std::isfinite(minX) ? minX : 0.0f;
  minZ_ = std::isfinite(minZ) ? minZ : 0.0f;
  const auto span = [](float lo, float hi) {
    return std::isfinite(hi - lo) ? std::clamp(static_cast<int>((hi - lo) / kCellSize) + 1, 1, kMaxCells) : kMaxCells;
  };
  columns_ = span(minX_, maxX);
  rows_ = span(minZ_, maxZ);
  const auto cells = static_cast<size_t>(columns_ * rows_);
  cellStart_.assign(cells + 1, 0);
  // Two passes: count each cell's entries, then place them.
  const auto eachCell = [this](const Entry& e, auto&& f) {
    for (int z = Row(e.volume.Mins().z()); z <= Row(e.volume.Maxs().z()); ++z)
      for (int x = Column(e.volume.Mins().x()); x <= Column(e.volume.Maxs().x()); ++x) f(z * columns_ + x);
  };
  for (const Entry& e : entries_) eachCell(e, [this](int c) { ++cellStart_[static_cast<size_t>(c) + 1]; });
  for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  // Only ever grown: each item below the cells' end is written again below.
  if (cellItems_.size() < static_cast<size_t>(cellStart_[cells])) cellItems_.resize(static_cast<size_t>(cellStart_[cells]));
  fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    const CellItem item{e.volume, static_cast<int>(i), static_cast<int16_t>(Column(e.volume.Mins().x())),
                        static_cast<int16_t>(Row(e.volume.Mins().z())), e.group};
    eachCell(e, [&](int c) { cellItems_[static_cast<size_t>(fill_[static_cast<size_t>(c)]++)] = item; });
  }
}

}  // namespace vantor
