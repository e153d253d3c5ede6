/*
 * Keeps a local pose and works out the world pose from it by walking up the parents. World setters
 * turn their value into the parent's space and end in the local setters, which raise changeCount_.
 * That count, the parent pointer and the parent's version decide whether the cached matrix still
 * holds, so a change higher up is noticed on the next read with nothing pushed down to the
 * children. Reparenting goes through the world, which keeps its root list and the active states in
 * step with the links.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace vantor {

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  ++changeCount_;
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  ++changeCount_;
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  ++changeCount_;
}

namespace {
// Shared by all transforms, so two results do not carry the same version; raised before use, which
// leaves 0 to mean not yet worked out.
uint64_t g_lastWorldVersion = 0;
}  // namespace

const Mat4& Transform::CachedLocalToWorld() const {
  const Mat4* parentWorld = parent_ ? &parent_->CachedLocalToWorld() : nullptr;
  // Read after the recursive call above, which may have given the parent a new version.
  const uint64_t parentVersion = parent_ ? parent_->worldVersion_ : 0;
  // SetParent changes the link without raising changeCount_, so the parent pointer is compared
  // too.
  if (worldVersion_ != 0 && worldChangeCount_ == changeCount_ && worldParent_ == parent_ &&
      worldParentVersion_ == parentVersion)
    return world_;
  // Scale applies first, then rotation, then translation: with position (5,0,0), scale 2 and no
  // rotation, local point (1,0,0) lands on (7,0,0).
  const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
  world_ = parentWorld ? *parentWorld * local : local;
  worldChangeCount_ = changeCount_;
  worldParent_ = parent_;
  worldParentVersion_ = parentVersion;
  worldVersion_ = ++g_lastWorldVersion;
  return world_;
}

Mat4 Transform::localToWorldMatrix() const { return CachedLocalToWorld(); }

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
  return Vec3(CachedLocalToWorld() * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::TransformVector(const Vec3& v) const {
  return Vec3(CachedLocalToWorld() * Vec4(v, 0.0f));
}

void Transform::Translate(const Vec3& delta, Space space) {
  // TransformDirection rotates without scaling, so a Self move covers the length of delta even
  // under a scaled parent.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  Quat r = math::Euler(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
  Quat r = math::AngleAxis(degrees, axis);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::LookAt(const Vec3& worldPosition, const Vec3& worldUp) {
  Vec3 d = worldPosition - position();
  if (glm::length(d) > 1e-6f) SetRotation(math::LookRotation(d, worldUp));
}

// Leaves the world's root list alone; SetParent and World::DestroyNow see to that themselves.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
  World& world = owner_.world();
  // The world pose is read before the links change, since afterwards it would be worked out under
  // the new parent.
  Vec3 p = position();
  Quat q = rotation();
  Vec3 s = lossyScale();
  bool wasRoot = parent_ == nullptr;
  DetachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  world.OnParentChanged(owner_, wasRoot);
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(q);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1.0f);
    // World scale 6 under a parent of scale 2 gives local 3; on an axis where the parent's scale
    // is 0 the world value is taken as it is.
    SetLocalScale(Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z));
  }
  world.TellParentChanged(owner_);
}

// An empty path gives this transform. Among children of the same name the first is followed, with
// no return to the others if the rest of the path fails below it.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_)
      if (child->owner_.name == part) {
        next = child;
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : owner_.world().roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == this) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : owner_.world().mutableRoots();
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the removal, so the end is a valid place: moving A to 2 in A,B,C leaves B,C, and
  // inserting at 2 gives B,C,A.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

}  // namespace vantor
