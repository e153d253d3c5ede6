// A transform's world matrix, kept between reads, follows every change above it: a
// parent's pose, a new parent, a parent let go, a parent destroyed and another made.
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

// Worked out afresh from the local poses, the same products in the same order.
Mat4 Expected(const Transform& t) {
  const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                     glm::scale(Mat4(1.0f), t.localScale());
  return t.parent() ? Expected(*t.parent()) * local : local;
}

void ExpectFresh(const Transform& t, const char* after) {
  EXPECT_EQ(t.localToWorldMatrix(), Expected(t)) << after;
  const Vec3 position = t.parent() ? Vec3(Expected(*t.parent()) * Vec4(t.localPosition(), 1.0f)) : t.localPosition();
  EXPECT_EQ(t.position(), position) << after;
}

TEST(TransformWorldMatrix, FollowsEveryChangeAboveIt) {
  testing::TestWorld tw;
  GameObject* root = tw.Create("Root");
  GameObject* middle = tw.Create("Middle", &root->transform());
  GameObject* leaf = tw.Create("Leaf", &middle->transform());
  Transform& t = leaf->transform();
  t.SetLocalPosition({1, 2, 3});
  ExpectFresh(t, "first read");

  root->transform().SetPosition({10, 0, -4});
  ExpectFresh(t, "root moved");
  root->transform().SetRotation(math::Euler(0, 30, 0));
  ExpectFresh(t, "root turned");
  middle->transform().SetLocalScale({2, 1, 0.5f});
  ExpectFresh(t, "middle scaled");
  ExpectFresh(t, "read again, nothing changed");

  GameObject* other = tw.Create("Other");
  other->transform().SetPosition({-7, 1, 9});
  middle->transform().SetParent(&other->transform(), false);
  ExpectFresh(t, "middle given a new parent");
  middle->transform().SetParent(nullptr, false);
  ExpectFresh(t, "middle let go");

  // A parent destroyed and new objects made, perhaps where it lay in memory.
  middle->transform().SetParent(&other->transform(), false);
  ExpectFresh(t, "middle back under other");
  t.SetParent(nullptr, false);
  Destroy(middle);
  tw.StepFrames(1);
  std::vector<GameObject*> made;
  for (int i = 0; i < 8; ++i) {
    made.push_back(tw.Create("New", &other->transform()));
    made.back()->transform().SetLocalPosition({static_cast<float>(i), 5, 0});
  }
  t.SetParent(&made.back()->transform(), false);
  ExpectFresh(t, "under a newly made parent");
  other->transform().SetRotation(math::Euler(10, 0, 20));
  ExpectFresh(t, "the new parent's parent turned");
}

}  // namespace
}  // namespace vantor
