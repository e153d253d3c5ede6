#pragma once
// Puts a post-effect profile on the picture of every camera. Volumes blend in
// ascending priority; each overridden parameter moves toward its value by `weight`.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/PostProcessProfile.h"

namespace vantor {

class PostProcessVolume : public Component {
 public:
  PostProcessVolume() : profile(std::make_shared<PostProcessProfile>()) {}
  explicit PostProcessVolume(std::shared_ptr<PostProcessProfile> p) : profile(std::move(p)) {}

  std::shared_ptr<PostProcessProfile> profile;
  float weight = 1.0f;
  float priority = 0.0f;

  // The blend of the enabled volumes of a list (in their order of priority).
  static PostProcessSettings Resolve(const std::vector<PostProcessVolume*>& volumes);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace vantor
