// Box2D stays inside engine/physics: its public headers bring none of it along, and no other code names it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/physics/bounds_2d.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/contact_point_2d.h"
#include "engine/physics/convex_decomposition.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

#if defined(B2_API_H) || defined(B2_MATH_H) || defined(B2_WORLD_H) || defined(B2_BODY_H) || defined(BOX2D_H)
// One defined include guard among those tested is enough: the preprocessor sees whatever the
// headers above pulled in, directly or through other headers.
constexpr bool kBox2DVisible = true;
#else
constexpr bool kBox2DVisible = false;
#endif

TEST(PublicHeadersTest, NoBox2DHeaderComesThroughThePublicPhysicsHeaders) { EXPECT_FALSE(kBox2DVisible); }

// Reads the source tree from disk at run time, so it also covers files that no build target
// compiles.
TEST(PublicHeadersTest, NoSourceOutsideThePhysicsFolderNamesBox2D) {
  namespace fs = std::filesystem;
  // The parent of the resources folder is taken as the source root; a trailing slash in the macro
  // would make this yield the resources folder itself.
  const fs::path root = fs::path(SCREWFALL_SOURCE_RESOURCES).parent_path();
  ASSERT_TRUE(fs::exists(root / "engine" / "physics")) << root;
  // Spelled in pieces so that this file does not match itself.
  const std::string prefix = std::string("b") + "2";
  std::vector<std::string> needles{std::string("box") + "2d/"};
  // The search is for case-sensitive substrings, so longer names that begin with one of these
  // count too, even inside comments and strings.
  for (const char* name : {"World", "Body", "Vec2", "Fixture", "Shape", "Joint", "Contact", "Rot", "Transform"})
    needles.push_back(prefix + name);
  std::vector<std::string> offenders;
  int scanned = 0;
  // The physics benchmark is the one outside user: it measures our layer against a raw Box2D world.
  for (const char* top : {"engine", "game", "app", "tools", "tests"}) {
    // The directory iterator throws on a missing folder, so absent ones are skipped.
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_regular_file()) continue;
      const fs::path& p = entry.path();
      const std::string ext = p.extension().string();
      if (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".cc") continue;
      // Forward slashes on every platform let the prefix test below work.
      const std::string rel = fs::relative(p, root).generic_string();
      // Matches only at position 0, so tests/engine/physics/ is still scanned.
      if (rel.rfind("engine/physics/", 0) == 0) continue;
      std::ifstream in(p);
      // The extra parentheses keep this from being parsed as a function declaration.
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      ++scanned;
      for (const std::string& n : needles)
        if (text.find(n) != std::string::npos) {
          offenders.push_back(rel + " (" + n + ")");
          break;
        }
    }
  }
  // Without this, a scan that found no files would pass.
  EXPECT_GT(scanned, 10);
  EXPECT_TRUE(offenders.empty()) << "Box2D named in: " << ::testing::PrintToString(offenders);
}

}  // namespace
}  // namespace engine
