// Levels of detail: when a group switches, what its simpler meshes keep of the
// original, and what the frame's draw list holds at each level.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSimplifier.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

TEST(LodGroupLevels, SwitchesOnlyPastTheHysteresisBand) {
  // switch at 60 px, band 15 %: simpler below 51, full again above 69.
  struct Case {
    bool simplerNow;
    float pixels;
    bool simpler;
  };
  // Between 51 and 69 the answer is the level already held, so 60 px appears twice: full stays
  // full and simpler stays simpler. With a single threshold, an object hovering around 60 px could
  // switch back and forth every frame.
  const Case cases[] = {
      {false, 200.0f, false}, {false, 60.0f, false}, {false, 52.0f, false}, {false, 50.0f, true},
      {true, 50.0f, true},    {true, 60.0f, true},   {true, 68.0f, true},   {true, 70.0f, false},
      {false, 0.0f, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LodGroup::NextSimpler(c.simplerNow, c.pixels, 60.0f, 0.15f), c.simpler)
        << "from " << (c.simplerNow ? "simpler" : "full") << " at " << c.pixels << " px";
}

TEST(LodGroupLevels, ScreenPixelsFollowDistanceAndTheViewsHeight) {
  testing::TestWorld tw;
  Screen::SetSize(1280, 720);
  GameObject* eye = tw.Create("Eye");
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 90.0f;  // half the view is as tall as the distance
  // At distance 10 half the view is 10 units tall and covers 360 pixels, so one unit takes 36. The
  // radius of 1 spans two units, which gives 72; twice the distance halves it.
  EXPECT_NEAR(LodGroup::ScreenPixels(*camera, {0, 0, 10}, 1.0f), 72.0f, 0.01f);
  EXPECT_NEAR(LodGroup::ScreenPixels(*camera, {0, 0, 20}, 1.0f), 36.0f, 0.01f);
  Screen::SetSize(720, 1280);
  // Only the height counts: 640 pixels for 10 units, times 2, is 128. Had the width been used,
  // this would come out smaller than before.
  EXPECT_NEAR(LodGroup::ScreenPixels(*camera, {0, 0, 10}, 1.0f), 128.0f, 0.01f);
  EXPECT_GT(LodGroup::ScreenPixels(*camera, {0, 0, 0.5f}, 1.0f), 1e6f);  // the camera inside it
}

// A low-poly car as the game builds them: a chamfered painted shell, a glass cabin,
// lights and four twelve-sided wheels.
std::shared_ptr<Mesh> Car() {
  MeshBuilder b;
  b.RoundedBox({0, 0.6f, 0}, {2.0f, 0.6f, 4.4f}, 0.14f, Color(1, 1, 1));
  b.RoundedBox({0, 1.1f, -0.3f}, {1.6f, 0.5f, 2.0f}, 0.16f, Color(1, 1, 1));
  // The setting holds for the parts added after it, so the two shells must come first to keep
  // their paint.
  b.SetPainted(false);
  b.RoundedBox({0, 1.12f, -0.3f}, {1.65f, 0.36f, 1.7f}, 0.1f, Color(0.1f, 0.2f, 0.3f));
  for (float s : {-1.0f, 1.0f}) b.Box({s * 0.7f, 0.7f, 2.21f}, {0.42f, 0.16f, 0.06f}, Color(1, 0.9f, 0.7f));
  for (float x : {-0.9f, 0.9f})
    for (float z : {-1.4f, 1.4f}) b.Cylinder({x, 0.4f, z}, 0.4f, 0.32f, 12, Color(0.1f, 0.1f, 0.1f), {0, 0, 90});
  return b.Build("car");
}

// Share of a grid of sight lines along `axis` that meet the mesh: its silhouette.
std::vector<bool> Silhouette(const Mesh& mesh, int axis, const Bounds& box, int n) {
  // The two axes across the line of sight: looking along x (0) they are y and z, along y (1) they
  // are z and x.
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  std::vector<bool> hit(static_cast<size_t>(n * n), false);
  const auto& p = mesh.vertices();
  const auto& t = mesh.triangles();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Each sight line passes through the middle of its cell; with n = 40 the first lies 1/80 of
      // the box in from its edge. The box is passed in, not taken from the mesh, so that two
      // meshes share one grid and can be compared cell by cell.
      const float x = box.min()[u] + (static_cast<float>(i) + 0.5f) / static_cast<float>(n) * box.size()[u];
      const float y = box.min()[v] + (static_cast<float>(j) + 0.5f) / static_cast<float>(n) * box.size()[v];
      // One hit settles a cell, so the search stops at the first triangle that covers it.
      for (size_t k = 0; k + 2 < t.size() && !hit[static_cast<size_t>(i * n + j)]; k += 3) {
        const Vec2 a(p[t[k]][u], p[t[k]][v]), b(p[t[k + 1]][u], p[t[k + 1]][v]), c(p[t[k + 2]][u], p[t[k + 2]][v]);
        // The sign tells on which side of the edge from e0 to e1 the sight line passes; zero is on
        // the edge itself.
        auto side = [&](const Vec2& e0, const Vec2& e1) { return (e1.x - e0.x) * (y - e0.y) - (e1.y - e0.y) * (x - e0.x); };
        const float d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
        // The point is inside when all three signs agree. Both signs are accepted because
        // triangles facing away from the viewer belong to the outline too.
        if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) hit[static_cast<size_t>(i * n + j)] = true;
      }
    }
  return hit;
}

TEST(MeshSimplifier, KeepsBoundsSilhouettePaintAndFewerTriangles) {
  const auto car = Car();
  // The car is about 4.44 long with its lights, which makes a cell of about 0.32.
  const auto simpler = SimplifyMesh(*car, car->bounds().size().z / 14.0f);
  EXPECT_EQ(simpler->name, "car (simpler)");
  // triangles() holds three indices for each triangle, so the ratio of the sizes is also the ratio
  // of the triangle counts.
  EXPECT_LT(static_cast<float>(simpler->triangles().size()), 0.6f * static_cast<float>(car->triangles().size()));
  // The bounds are compared exactly: moving the outermost vertices inward by even a little fails
  // here.
  EXPECT_EQ(simpler->bounds().min(), car->bounds().min());
  EXPECT_EQ(simpler->bounds().max(), car->bounds().max());
  // Seen from the side, the top and the back, the outlines agree but for a rim of
  // about half a cell (the wheels' twelve sides turn into fewer).
  for (int axis = 0; axis < 3; ++axis) {
    const auto a = Silhouette(*car, axis, car->bounds(), 40), b = Silhouette(*simpler, axis, car->bounds(), 40);
    int both = 0, either = 0;
    // Cells covered in both outlines are divided by cells covered in at least one. 900 shared out
    // of 1000 gives 0.9 and passes; both missing and surplus area lower the result.
    for (size_t i = 0; i < a.size(); ++i) {
      both += a[i] && b[i];
      either += a[i] || b[i];
    }
    EXPECT_GT(static_cast<float>(both) / static_cast<float>(either), 0.85f) << "along axis " << axis;
  }
  // Every colour and paint mask comes from the original; painted parts stay painted.
  std::set<std::tuple<float, float, float, float>> original;
  // Colours are matched as exact floats, so a simplifier that averaged neighbouring colours would
  // produce values outside this set and fail.
  for (const Color& c : car->colors()) original.insert({c.r, c.g, c.b, c.a});
  int painted = 0;
  for (const Color& c : simpler->colors()) {
    EXPECT_TRUE(original.count({c.r, c.g, c.b, c.a}));
    painted += c.a > 0.5f;
  }
  EXPECT_GT(painted, 0);
  ASSERT_EQ(simpler->normals().size(), simpler->vertices().size());
}

TEST(MeshSimplifier, RefusesACellSizeThatIsNotPositive) {
  const auto car = Car();
  // NaN compares false with everything, so a plain "cell <= 0" test would let it through; it needs
  // to be refused as well.
  for (float cell : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    EXPECT_THROW(SimplifyMesh(*car, cell), std::invalid_argument) << cell;
}

// A camera at the origin looking along +z, and cars assembled from three renderers. The tests move
// a car or flip a setting, then call Drawn() or Casters() to see which meshes the render system
// picks.
class LodGroupScene : public ::testing::Test {
 protected:
  testing::TestWorld tw;
  Camera* camera = nullptr;
  // Each mesh is built once per test and shared by all of its cars, which lets the tests compare
  // meshes by pointer.
  std::shared_ptr<Mesh> body = Car(), wheel = [] {
    MeshBuilder b;
    b.Cylinder({0, 0, 0}, 0.4f, 0.3f, 12, Color(0.1f, 0.1f, 0.1f), {0, 0, 90});
    return b.Build("wheel");
  }();
  std::shared_ptr<Mesh> turret = [] {
    MeshBuilder b;
    b.Cylinder({0, 0, 0}, 0.3f, 0.3f, 10, Color(0.3f, 0.3f, 0.3f));
    b.Box({0, 0.05f, 0.6f}, {0.12f, 0.12f, 1.0f}, Color(0.2f, 0.2f, 0.2f));
    return b.Build("turret");
  }();
  std::shared_ptr<Material> paint = Material::Create(ShaderKind::Lit, Color(0.9f, 0.2f, 0.1f));

  void SetUp() override {
    Screen::SetSize(1280, 720);
    GameObject* eye = tw.Create("Eye");
    camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 70.0f;
  }
  MeshRenderer* Part(const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh, const Vec3& at) {
    GameObject* o = tw.Create(name, parent);
    o->transform().SetLocalPosition(at);
    o->AddComponent<MeshFilter>(mesh);
    return o->AddComponent<MeshRenderer>(paint);
  }
  struct Rig {
    GameObject* root;
    LodGroup* levels;
    Transform* gun;
  };
  // The gun is named as a separate part, so what hangs below it is simplified apart from the rest.
  // A car is three draws at full detail and two when simpler: body with wheel, and the turret.
  Rig AddCar(const Vec3& at) {
    GameObject* root = tw.Create("Car");
    root->transform().SetPosition(at);
    Part("Body", &root->transform(), body, Vec3(0.0f));
    Part("Wheel", &root->transform(), wheel, {1.0f, 0.4f, 1.4f});
    GameObject* gun = tw.Create("Gun", &root->transform());
    gun->transform().SetLocalPosition({0, 1.4f, 0});
    Part("Turret", &gun->transform(), turret, Vec3(0.0f));
    auto* levels = root->AddComponent<LodGroup>();
    levels->separateParts.emplace_back(gun);
    return {root, levels, &gun->transform()};
  }
  std::vector<DrawItem> Casters() {
    RenderSystem& render = RenderSystem::Of(tw.world());
    // Levels have to be selected before the casters are collected, as no frame is stepped here and
    // the choice would otherwise date from before the car was moved.
    render.SelectLevelsOfDetail();
    std::vector<DrawItem> casters;
    // The light looks straight down from 300 above z = 100 and covers z from -200 to 400, so cars
    // at 20 to 200 are all inside. Its up vector is +z because +y would be parallel to the view
    // direction.
    render.CollectShadowCasters(glm::ortho(-300.0f, 300.0f, -300.0f, 300.0f, 0.1f, 1000.0f) *
                                    glm::lookAt(Vec3(0, 300, 100), Vec3(0, 0, 100), Vec3(0, 0, 1)),
                                casters);
    return casters;
  }
  std::vector<DrawItem> Drawn() {
    RenderSystem& render = RenderSystem::Of(tw.world());
    render.SelectLevelsOfDetail();
    DrawList list;
    render.BuildDrawList(*camera, list);
    return list.opaque;
  }
};

TEST_F(LodGroupScene, AFarCarDrawsOneSharedMergedMeshAndItsTurretStillTurns) {
  Rig a = AddCar({-3, 0, 200}), b = AddCar({3, 0, 200});
  std::vector<DrawItem> far = Drawn();
  ASSERT_EQ(far.size(), 4u);  // each car: body and wheel as one, the turret on its own
  // simpler() is also true at the coarse level, which a car at this distance takes.
  EXPECT_TRUE(a.levels->simpler() && b.levels->simpler());
  std::set<const Mesh*> meshes;
  for (const DrawItem& item : far) meshes.insert(item.mesh.get());
  EXPECT_EQ(meshes.size(), 2u) << "both cars share their simpler meshes";
  for (const Mesh* m : meshes) EXPECT_NE(m->name.find("(simpler)"), std::string::npos);

  // The turret sits at the gun's origin, so its full mesh would be drawn with this same matrix.
  // The check on the mesh pointer below makes sure that it is the simplified one that turned.
  a.gun->SetLocalRotation(math::Euler(0, 90, 0));
  bool turned = false;
  for (const DrawItem& item : Drawn())
    turned |= item.model == a.gun->localToWorldMatrix() && item.mesh.get() != turret.get();
  EXPECT_TRUE(turned) << "the far turret follows its transform";
}

TEST_F(LodGroupScene, ComesBackToFullDetailNearOrWithLevelsOff) {
  Rig car = AddCar({0, 0, 200});
  EXPECT_EQ(Drawn().size(), 2u);
  car.root->transform().SetPosition({0, 0, 20});
  std::vector<DrawItem> near = Drawn();
  ASSERT_EQ(near.size(), 3u);
  std::set<const Mesh*> meshes;
  for (const DrawItem& item : near) meshes.insert(item.mesh.get());
  // Comparing pointers shows that the original meshes are back, not full-detail copies of them.
  EXPECT_EQ(meshes, (std::set<const Mesh*>{body.get(), wheel.get(), turret.get()}));

  car.root->transform().SetPosition({0, 0, 200});
  EXPECT_EQ(Drawn().size(), 2u);
  RenderSystem::Of(tw.world()).SetLevelsOfDetail(false);
  EXPECT_EQ(Drawn().size(), 3u);
  // The group changed back during the Drawn() call just above, since that is where levels are
  // selected again.
  EXPECT_FALSE(car.levels->simpler());
  RenderSystem::Of(tw.world()).SetLevelsOfDetail(true);
  EXPECT_EQ(Drawn().size(), 2u);
  car.levels->SetEnabled(false);  // a switched-off group leaves every part as it was
  EXPECT_EQ(Drawn().size(), 3u);
}

TEST_F(LodGroupScene, ANearCarsShadowIsCastBySimplerMeshesUnlessLevelsAreOff) {
  AddCar({0, 0, 20});
  ASSERT_EQ(Drawn().size(), 3u);
  std::vector<DrawItem> casters = Casters();
  // The view takes three draws while the shadow takes two, so the level of each is chosen on its
  // own.
  ASSERT_EQ(casters.size(), 2u);
  for (const DrawItem& item : casters) EXPECT_NE(item.mesh->name.find("(simpler)"), std::string::npos);
  RenderSystem::Of(tw.world()).SetLevelsOfDetail(false);
  casters = Casters();
  std::set<const Mesh*> meshes;
  for (const DrawItem& item : casters) meshes.insert(item.mesh.get());
  EXPECT_EQ(meshes, (std::set<const Mesh*>{body.get(), wheel.get(), turret.get()}));
}

// Near: full view, simpler shadow; farther: simpler view, coarse shadow; far: coarse
// both, with fewer triangles than the simpler level.
TEST_F(LodGroupScene, AFartherCarTakesTheCoarseMeshesForItsShadowThenForItsView) {
  Rig car = AddCar({0, 0, 20});
  auto triangles = [](const std::vector<DrawItem>& items) {
    size_t n = 0;
    for (const DrawItem& item : items) n += item.mesh->triangles().size() / 3;
    return n;
  };
  struct Case {
    float distance;
    LodGroup::Level view;
  };
  size_t simplerShadow = 0, coarseShadow = 0, simplerView = 0, coarseView = 0;
  // The order matters: the coarse shadow count is stored at 80 and compared at 200. At each stop
  // the shadow uses the next coarser level than the view, until both are coarse.
  for (const Case& c : {Case{20, LodGroup::Level::Full}, Case{80, LodGroup::Level::Simpler},
                        Case{200, LodGroup::Level::Coarse}}) {
    car.root->transform().SetPosition({0, 0, c.distance});
    // Both calls select levels anew, but the car stands still between them, so they describe the
    // same state.
    const std::vector<DrawItem> drawn = Drawn(), casters = Casters();
    EXPECT_EQ(car.levels->level(), c.view) << c.distance;
    ASSERT_EQ(casters.size(), 2u) << c.distance;
    if (c.view == LodGroup::Level::Full) simplerShadow = triangles(casters);
    if (c.view == LodGroup::Level::Simpler) {
      coarseShadow = triangles(casters);
      simplerView = triangles(drawn);
    }
    if (c.view == LodGroup::Level::Coarse) {
      EXPECT_EQ(triangles(casters), coarseShadow) << "the far shadow keeps the coarse meshes";
      coarseView = triangles(drawn);
    }
  }
  EXPECT_EQ(simplerView, simplerShadow) << "the simpler view and a near car's shadow share their meshes";
  EXPECT_EQ(coarseView, coarseShadow);
  // Without this, a coarse level that merely repeated the simpler meshes would satisfy the two
  // equalities above.
  EXPECT_LT(coarseView, simplerView);
}

TEST_F(LodGroupScene, AWorldWithoutADeviceNeverSwitches) {
  Rig car = AddCar({0, 0, 200});
  // Only frames are stepped; neither Drawn() nor Casters() runs. At this distance either would
  // have switched the car.
  tw.StepFrames(3);
  EXPECT_FALSE(car.levels->simpler());
  for (MeshRenderer* r : car.root->GetComponentsInChildren<MeshRenderer>(true)) {
    for (const MeshRenderer::DrawnLevel* level : {&r->viewLevel, &r->shadowLevel}) {
      // No replacement mesh and not hidden is the state of a renderer that still draws its own
      // mesh. View and shadow are checked separately because each has its own level.
      EXPECT_EQ(level->mesh, nullptr);
      EXPECT_FALSE(level->hidden);
    }
  }
}

}  // namespace
}  // namespace vantor
