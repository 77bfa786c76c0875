// Board materials as shipped: their stain and grain are read, keys they lack keep their defaults, and a broken or
// missing file leaves the board without a material.

#include "game/stage_builder/board_material_library.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/render/material.h"
#include "game/puzzle/resource_text.h"

namespace {

// Loads board materials through BoardMaterialLibrary, first from texts held in memory and then
// from the shipped files. The fixture puts a loader over its files map, where a path that is
// absent counts as a missing file. The library keeps what it has loaded, and both it and the
// loader are static, so the cache is cleared before and after each test.
class BoardMaterialLibraryTest : public ::testing::Test {
 protected:
  std::map<std::string, std::string, std::less<>> files;
  void SetUp() override {
    game::BoardMaterialLibrary::Clear();
    game::ResourceText::SetLoader([this](std::string_view path) -> std::optional<std::string> {
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
  }
  void TearDown() override {
    // The loader captures this fixture, so it must be removed before the fixture is destroyed.
    game::ResourceText::SetLoader({});
    game::BoardMaterialLibrary::Clear();
  }
};

TEST_F(BoardMaterialLibraryTest, ReadsStainGrainAndTheDissolveAmount) {
  files["m\\blue"] =
      R"({"floats": {"_DissoleAmount": 1, "_Grain": 0.75}, "colors": {"_WoodColor": {"r": 0.3, "g": 0.5, "b": 0.8}}})";
  files["m\\old"] = R"({"floats": {"_DissoleAmount": 1}})";
  // The text stops after the key, so it is not valid JSON and the load must give null.
  files["m\\broken"] = R"({"floats": )";
  auto blue = game::BoardMaterialLibrary::Load("m\\blue");
  ASSERT_NE(blue, nullptr);
  EXPECT_FLOAT_EQ(blue->GetFloat("_Grain"), 0.75f);
  EXPECT_FLOAT_EQ(blue->GetFloat("_DissoleAmount"), 1.0f);
  ASSERT_TRUE(blue->HasColor("_WoodColor"));
  const engine::Color c = blue->GetColor("_WoodColor");
  EXPECT_FLOAT_EQ(c.r, 0.3f);
  EXPECT_FLOAT_EQ(c.b, 0.8f);
  EXPECT_FLOAT_EQ(c.a, 1.0f) << "an absent alpha is opaque";
  // Compares pointers: a second load of the same path returns the same object, so a change to it
  // would show on all its users.
  EXPECT_EQ(game::BoardMaterialLibrary::Load("m\\blue"), blue) << "materials are shared";
  // A file of the older form still reads; it names no wood.
  auto old = game::BoardMaterialLibrary::Load("m\\old");
  ASSERT_NE(old, nullptr);
  EXPECT_TRUE(old->dissolves());
  EXPECT_FALSE(old->HasColor("_WoodColor"));
  EXPECT_EQ(game::BoardMaterialLibrary::Load("m\\broken"), nullptr);
  EXPECT_EQ(game::BoardMaterialLibrary::Load("m\\missing"), nullptr);
}

// Every material the shipped levels name is a stained wood of its own.
TEST_F(BoardMaterialLibraryTest, TheShippedMaterialsEachNameTheirWood) {
  // Drops the in-memory loader, so the names below are read from the shipped resources.
  game::ResourceText::SetLoader({});
  std::map<std::string, engine::Color> seen;
  for (const char* name : {"wood", "wood_blue", "wood_red", "wood_green", "wood_honey", "wood_light", "wood_dark"}) {
    auto m = game::BoardMaterialLibrary::Load(std::string("Wexo\\MaterialsBoard\\") + name);
    // An assert, since the lines below use the pointer.
    ASSERT_NE(m, nullptr) << name;
    ASSERT_TRUE(m->HasColor("_WoodColor")) << name;
    EXPECT_TRUE(m->dissolves()) << name;
    seen[name] = m->GetColor("_WoodColor");
  }
  EXPECT_GT(seen["wood_blue"].b, seen["wood_blue"].r + 0.2f);
  EXPECT_GT(seen["wood_red"].r, seen["wood_red"].b + 0.2f);
  EXPECT_GT(seen["wood_green"].g, seen["wood_green"].r + 0.1f);
  // Brightness with green weighted most; the weights add up to 1, so white gives 1 and black 0.
  auto lum = [](engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
  EXPECT_GT(lum(seen["wood_light"]), lum(seen["wood_honey"]));
  EXPECT_GT(lum(seen["wood_honey"]), lum(seen["wood_dark"]) + 0.2f);
}

}  // namespace
