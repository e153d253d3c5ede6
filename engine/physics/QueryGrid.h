#pragma once
// A uniform grid over the ground plane of the broadphase proxies on chosen layers,
// for shape queries that ask about those layers alone (internal to engine/physics).
// It holds each proxy with the broadphase's own leaf volume, so a query meets
// exactly the proxies a walk of the broadphase trees would, without the other
// objects in those trees; a plain shape (box, sphere, capsule) comes placed at its
// pose with its collider's layer and trigger flag, so deciding it reads nothing
// else. Made again from the broadphase when it is stale.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/physics/ShapeOverlap.h"

namespace vantor {

class Collider;

class QueryGrid {
 public:
  uint32_t layers() const { return layers_; }
  void SetLayers(uint32_t layers) {
    layers_ = layers;
    stale_ = true;
  }
  // The broadphase changed for these layers (a proxy added, removed, moved or made again).
  void Touch(int group) {
    if (static_cast<uint32_t>(group) & layers_) stale_ = true;
  }
  void Invalidate() { stale_ = true; }
  // Whether a query over layerMask may be answered here.
  bool Covers(uint32_t layerMask) const { return layers_ != 0 && (layerMask & ~layers_) == 0; }

  // Adds to hits every collider of a plain shape whose proxy's leaf volume touches
  // box, that the probe touches and the query accepts, in registration order; hands
  // every other proxy whose leaf volume touches box to decide(proxy), in no
  // particular order. True when no proxy went to decide, so hits holds only the
  // plain ones, in order and each once.
  template <class Decide>
  bool Collect(const btDbvtBroadphase& broadphase, const btDbvtVolume& box, const QueryProbe& probe,
               uint32_t layerMask, bool triggers, std::vector<QueryHit>& hits, Decide&& decide) {
    if (stale_) Build(broadphase);
    if (entries_.empty()) return true;
    std::fill(found_.begin(), found_.end(), 0);
    bool allPlain = true;
    ForEachEntryIn(box, layerMask, [&](int index, const Entry& e) {
      if (!e.plain) {
        allPlain = false;
        decide(*e.proxy);
      } else if ((e.group & layerMask) && ((layerMask >> e.layer) & 1u) && (triggers || !e.trigger) &&
                 ProbeTouches(probe, e.shape)) {
        found_[static_cast<size_t>(index) / 64] |= uint64_t{1} << (index % 64);
      }
    });
    // Entries stand in registration order, so reading the marks in turn sorts the hits.
    for (size_t word = 0; word < found_.size(); ++word)
      for (uint64_t bits = found_[word]; bits; bits &= bits - 1) {
        const Entry& e = entries_[word * 64 + static_cast<size_t>(std::countr_zero(bits))];
        hits.push_back({e.id, e.collider});
      }
    return allPlain;
  }

  // Every proxy on layerMask's layers whose leaf volume touches box, once each, with
  // that volume, until visit(proxy, volume) returns false.
  template <class Visit>
  void ForEachProxyIn(const btDbvtBroadphase& broadphase, const btDbvtVolume& box, uint32_t layerMask,
                      Visit&& visit) {
    if (stale_) Build(broadphase);
    bool more = true;
    ForEachEntryIn(box, layerMask, [&](int, const Entry& e) {
      if (more) more = visit(*e.proxy, e.volume);
    });
  }

 private:
  struct Entry {
    btDbvtVolume volume;
    const btBroadphaseProxy* proxy;
    bool plain;  // the fields below hold what deciding it needs
    uint32_t group;
    Collider* collider;
    uint64_t id;
    int layer;
    bool trigger;
    PlacedShape shape;
  };
  // One entry in one of its cells: what the first look at it needs, side by side.
  struct CellItem {
    btDbvtVolume volume;
    int entry;
    int16_t firstColumn, firstRow;  // the entry's own first cell
    uint32_t group;
  };
  // A proxy whose group has none of layerMask's layers is never an answer (the walk
  // drops it first too), so it is passed over before anything else is looked at.
  template <class F>
  void ForEachEntryIn(const btDbvtVolume& box, uint32_t layerMask, F&& f) const {
    if (entries_.empty()) return;
    const int x0 = Column(box.Mins().x()), x1 = Column(box.Maxs().x());
    const int z0 = Row(box.Mins().z()), z1 = Row(box.Maxs().z());
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const int cell = z * columns_ + x;
        for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
          const CellItem& item = cellItems_[static_cast<size_t>(k)];
          if (!(item.group & layerMask)) continue;
          // An entry spanning several cells is taken in the first of them the query covers.
          if (std::max<int>(item.firstColumn, x0) != x || std::max<int>(item.firstRow, z0) != z) continue;
          if (Intersect(item.volume, box)) f(item.entry, entries_[static_cast<size_t>(item.entry)]);
        }
      }
  }
  void Build(const btDbvtBroadphase& broadphase);
  void Add(const btDbvtNode& leaf);
  int Column(float x) const;
  int Row(float z) const;

  uint32_t layers_ = 0;
  bool stale_ = true;
  std::vector<Entry> entries_;
  std::vector<Entry> sorted_;  // kept for its storage
  std::vector<int> order_;
  float minX_ = 0.0f, minZ_ = 0.0f;
  int columns_ = 1, rows_ = 1;
  std::vector<int> cellStart_;  // entries of cell c: cellItems_[cellStart_[c] .. cellStart_[c + 1])
  std::vector<CellItem> cellItems_;
  std::vector<int> fill_;
  std::vector<uint64_t> found_;  // a query's hits: one bit per entry
  std::vector<const btDbvtNode*> stack_;
};

}  // namespace vantor
