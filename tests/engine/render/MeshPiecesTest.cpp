// Pieces of static meshes: cells that keep every triangle, the facing copy an
// orthographic view draws, and when the draw list uses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPieces.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

// A triangle by what its corners carry, in winding order from its smallest corner.
using Corner = std::tuple<float, float, float, float, float, float, float, float, float, float, float, float>;
using Triangle = std::array<Corner, 3>;

// Makes meshes comparable whatever their vertex numbering, triangle order or starting corners.
// Corners hold values instead of indices, and sorting keeps duplicates, so a lost or doubled
// triangle makes two lists differ.
std::vector<Triangle> TrianglesOf(const Mesh& m) {
  std::vector<Triangle> out;
  auto corner = [&](uint32_t i) {
    auto at = [i](const auto& attribute, auto none) { return attribute.empty() ? none : attribute[i]; };
    const Vec3 p = m.vertices()[i], n = at(m.normals(), Vec3(0.0f));
    const Color c = at(m.colors(), Color(0, 0, 0, 0));
    const Vec2 uv = at(m.uvs(), Vec2(0.0f));
    return Corner{p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y};
  };
  for (size_t t = 0; t + 2 < m.triangles().size(); t += 3) {
    Triangle tri{corner(m.triangles()[t]), corner(m.triangles()[t + 1]), corner(m.triangles()[t + 2])};
    // Rotating keeps the winding, which sorting the corners would lose: c, a, b becomes a, b, c,
    // while the flipped c, b, a becomes a, c, b and stays a different triangle.
    std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());
    out.push_back(tri);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::shared_ptr<Mesh> Scenery() {
  MeshBuilder b;
  b.Box({-40, 2, 10}, {6, 4, 6}, Color(0.8f, 0.2f, 0.1f, 1));
  // Parts added from here on carry alpha 0 in place of the 1 in their colours, so comparing
  // corners covers the paint mask too.
  b.SetPainted(false);
  b.Box({15, 1, -70}, {90, 2, 3}, Color(0.3f, 0.3f, 0.35f, 1));  // spans several cells
  b.Cylinder({60, 1, 60}, 1.5f, 2.0f, 12, Color(0.1f, 0.6f, 0.2f, 1));
  return b.Build("Scenery");
}

TEST(SplitIntoCells, KeepsEveryTriangleWholeInTheCellOfItsCentre) {
  const auto source = Scenery();
  const auto pieces = SplitIntoCells(*source, 32.0f);
  // The long box alone fills three cells: its end faces at x = -30 and 60 fall in columns -1 and
  // 1, and the triangles of its long faces, centred at x = 0 and 30, in column 0.
  ASSERT_GT(pieces.size(), 3u);
  std::vector<Triangle> joined;
  size_t vertices = 0;
  for (const auto& piece : pieces) {
    ASSERT_FALSE(piece->triangles().empty()) << piece->name;
    vertices += piece->vertices().size();
    // Every triangle's centre lies in the cell the piece's name gives.
    int row = 0, column = 0;
    ASSERT_EQ(std::sscanf(piece->name.c_str(), "Scenery %d,%d", &row, &column), 2) << piece->name;
    for (size_t t = 0; t < piece->triangles().size(); t += 3) {
      Vec3 centre{0.0f};
      for (size_t k = 0; k < 3; ++k) centre += piece->vertices()[piece->triangles()[t + k]] / 3.0f;
      // Rows count along z, columns along x. The floor matters below zero: -70 / 32 is about -2.2,
      // which belongs to row -3, while a bare cast would give -2.
      EXPECT_EQ(static_cast<int>(std::floor(centre.z / 32.0f)), row) << piece->name;
      EXPECT_EQ(static_cast<int>(std::floor(centre.x / 32.0f)), column) << piece->name;
    }
    const auto own = TrianglesOf(*piece);
    joined.insert(joined.end(), own.begin(), own.end());
  }
  std::sort(joined.begin(), joined.end());
  EXPECT_EQ(joined, TrianglesOf(*source));
  EXPECT_LE(vertices, source->vertices().size() + 24);  // only the long box's corners are shared out
  EXPECT_THROW(SplitIntoCells(*source, 0.0f), std::invalid_argument);
  EXPECT_THROW(SplitIntoCells(*source, -1.0f), std::invalid_argument);
}

TEST(FacingTriangles, KeepsWhatAViewAlongTheDirectionSeesAndNothingItCannot) {
  MeshBuilder b;
  b.Box({0, 1, 0}, {2, 2, 2}, Color(0.8f, 0.2f, 0.1f, 1));
  const auto box = b.Build("Box");
  struct Case {
    Vec3 direction;
    size_t faces;
  };
  // A face is two triangles, six indices. Straight down the sides are edge-on and only the top
  // counts; a tilt of 1e-8 must not bring a side in. The slanted direction sees the top and the
  // sides towards -x and -z, so 3 * 6 = 18 indices.
  for (const Case& c : {Case{{0, -1, 0}, 1}, Case{{0, -1, 1e-8f}, 1}, Case{{0.3f, -1, 0.2f}, 3}, Case{{0, 1, 0}, 1}}) {
    const auto facing = FacingTriangles(*box, c.direction);
    EXPECT_EQ(facing->triangles().size(), c.faces * 6) << c.direction.x << " " << c.direction.y << " " << c.direction.z;
    for (const Triangle& t : TrianglesOf(*facing)) {  // each kept as it was, turned to the view
      const auto all = TrianglesOf(*box);
      EXPECT_TRUE(std::binary_search(all.begin(), all.end(), t));
      const Vec3 normal{std::get<3>(t[0]), std::get<4>(t[0]), std::get<5>(t[0])};
      EXPECT_LT(glm::dot(normal, c.direction), 0.0f);
    }
  }
}

// One static box seen by two cameras: map_ is orthographic and looks straight down, view_ looks at
// it from a slant without being orthographic. Tests change the block or its renderer and read from
// the triangle count whether the whole mesh or its facing copy was listed.
class FacingDrawList : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* o = tw_.Create("Map Camera");
    o->transform().SetPosition({0, 50, 0});
    o->transform().SetRotation(math::Euler(90, 0, 0));
    map_ = o->AddComponent<Camera>();
    map_->orthographic = true;
    map_->orthographicSize = 20.0f;
    GameObject* v = tw_.Create("View Camera");
    v->transform().SetPosition({0, 10, -20});
    v->transform().LookAt({0, 0, 0});
    view_ = v->AddComponent<Camera>();
    MeshBuilder b;
    b.Box({0, 1, 0}, {2, 2, 2}, Color(1, 1, 1, 1));
    mesh_ = b.Build("Block");
    block_ = tw_.Create("Block");
    block_->AddComponent<MeshFilter>(mesh_);
    renderer_ = block_->AddComponent<MeshRenderer>(Material::Create(ShaderKind::Lit, Color(1, 1, 1, 1)));
    renderer_->staticGeometry = true;
  }
  // Rebuilds list_ for the camera and counts the triangles of its one opaque entry. A failed
  // EXPECT does not stop the test, so the empty list is handled before indexing.
  size_t Drawn(const Camera& camera) {
    RenderSystem::Of(tw_.world()).BuildDrawList(camera, list_);
    EXPECT_EQ(list_.opaque.size(), 1u);
    return list_.opaque.empty() ? 0 : list_.opaque[0].mesh->triangles().size() / 3;
  }
  testing::TestWorld tw_;
  Camera *map_ = nullptr, *view_ = nullptr;
  std::shared_ptr<Mesh> mesh_;
  GameObject* block_ = nullptr;
  MeshRenderer* renderer_ = nullptr;
  DrawList list_;
};

TEST_F(FacingDrawList, OnlyOrthographicViewsOfStaticSceneryDrawTheFacingCopy) {
  EXPECT_EQ(Drawn(*map_), 2u);  // the top
  EXPECT_EQ(Drawn(*view_), 12u);
  renderer_->staticGeometry = false;
  EXPECT_EQ(Drawn(*map_), 12u);
  renderer_->staticGeometry = true;
  MaterialPropertyBlock outlined;  // an outline is drawn from the far side
  outlined.SetFloat("_Outline", 1.0f);
  renderer_->SetPropertyBlock(outlined);
  EXPECT_EQ(Drawn(*map_), 12u);
  // An empty block takes the outline away, so the next case tests the mirrored scale alone.
  renderer_->SetPropertyBlock(MaterialPropertyBlock());
  block_->transform().SetLocalScale({-1, 1, 1});  // mirrored: the view culls the other faces
  EXPECT_EQ(Drawn(*map_), 12u);
  block_->transform().SetLocalScale({1, 1, 1});
  std::vector<Vec3> lower = mesh_->vertices();  // the mesh changed, so is its copy
  for (Vec3& p : lower) p.y -= 1.0f;
  mesh_->SetVertices(lower);
  // A stale copy would also have two triangles, so the bounds are checked instead: the top moved
  // from y = 2 to 1.
  RenderSystem::Of(tw_.world()).BuildDrawList(*map_, list_);
  ASSERT_EQ(list_.opaque.size(), 1u);
  EXPECT_EQ(list_.opaque[0].mesh->bounds().max().y, 1.0f);
}

TEST_F(FacingDrawList, SceneryTurnedOrMadeAnewGetsAFreshCopy) {
  EXPECT_EQ(Drawn(*map_), 2u);
  // The facing set depends on the block's rotation as well as its mesh, so the copy made for the
  // upright block no longer serves.
  block_->transform().SetRotation(math::Euler(0, 0, 30));  // tipped: the top and a side face up
  EXPECT_EQ(Drawn(*map_), 4u);
  MeshBuilder b;  // a new mesh at the old one's address would not be taken for it
  b.Box({0, 1, 0}, {2, 2, 2}, Color(1, 1, 1, 1));
  b.Box({0, 3, 0}, {1, 1, 1}, Color(1, 1, 1, 1));
  block_->GetComponent<MeshFilter>()->mesh = b.Build("Tower");
  // The fixture lets go of the old mesh, and what was kept for it must not serve the new one. Two
  // tipped boxes show two faces each: 2 * 2 * 2 = 8 triangles.
  mesh_.reset();
  EXPECT_EQ(Drawn(*map_), 8u);
}

}  // namespace
}  // namespace vantor
