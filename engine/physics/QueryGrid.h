#pragma once
// A uniform grid over the ground plane of the broadphase proxies on chosen layers,
// for shape queries that ask about those layers alone (internal to engine/physics).
// It holds each proxy with the broadphase's own leaf volume, so a query meets
// exactly the proxies a walk of the broadphase trees would, without the other
// objects in those trees; a plain shape (box, sphere, capsule) comes placed at its
// pose with its collider's layer and trigger flag, so deciding it reads nothing
// else. Made again from the broadphase when it is stale.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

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
  // box, that the probe touches and the query accepts; hands every other proxy
  // whose leaf volume touches box to decide(proxy), in no particular order.
  template <class Decide>
  void Collect(const btDbvtBroadphase& broadphase, const btDbvtVolume& box, const QueryProbe& probe,
               uint32_t layerMask, bool triggers, std::vector<Collider*>& hits, Decide&& decide) {
    if (stale_) Build(broadphase);
    if (entries_.empty()) return;
    const int x0 = Column(box.Mins().x()), x1 = Column(box.Maxs().x());
    const int z0 = Row(box.Mins().z()), z1 = Row(box.Maxs().z());
    ++stamp_;
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const int cell = z * columns_ + x;
        for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
          Entry& e = entries_[static_cast<size_t>(cellEntries_[static_cast<size_t>(k)])];
          if (e.seen == stamp_) continue;
          e.seen = stamp_;
          if (!Intersect(e.volume, box)) continue;
          if (!e.plain) {
            decide(*e.proxy);
          } else if ((e.group & layerMask) && ((layerMask >> e.layer) & 1u) && (triggers || !e.trigger) &&
                     ProbeTouches(probe, e.shape)) {
            hits.push_back(e.collider);
          }
        }
      }
  }

 private:
  struct Entry {
    btDbvtVolume volume;
    const btBroadphaseProxy* proxy;
    uint64_t seen;
    bool plain;  // the fields below hold what deciding it needs
    uint32_t group;
    Collider* collider;
    int layer;
    bool trigger;
    PlacedShape shape;
  };
  void Build(const btDbvtBroadphase& broadphase);
  void Add(const btDbvtNode& leaf);
  int Column(float x) const;
  int Row(float z) const;

  uint32_t layers_ = 0;
  bool stale_ = true;
  uint64_t stamp_ = 0;
  std::vector<Entry> entries_;
  float minX_ = 0.0f, minZ_ = 0.0f;
  int columns_ = 1, rows_ = 1;
  std::vector<int> cellStart_;  // entries of cell c: cellEntries_[cellStart_[c] .. cellStart_[c + 1])
  std::vector<int> cellEntries_;
  std::vector<int> fill_;
  std::vector<const btDbvtNode*> stack_;
};

}  // namespace vantor
