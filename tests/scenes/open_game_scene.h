#pragma once
// The start of a scene test: the game scene opened headless at level 1 on a fresh save folder, seeded and on the
// virtual clock.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/storage/key_value_store.h"
#include "game/scenes/save_level_link.h"

namespace scenes_test {

inline ::testing::AssertionResult OpenGameScene(const std::filesystem::path& data) {
  std::filesystem::remove_all(data);
  engine::KeyValueStore::SetDataDir(data.string());
  engine::Random::Seed(0x5eed);
  engine::Time::SetClockMode(engine::ClockMode::Virtual);
  game::SaveLevelLink::requestedLevel = 1;
  engine::WindowSettings headless;
  headless.headless = true;
  if (!engine::Renderer::Open(headless)) return ::testing::AssertionFailure() << "no headless renderer";
  engine::SceneManager::LoadSceneNow("scn_game");
  if (engine::SceneManager::activeSceneName() != "scn_game")
    return ::testing::AssertionFailure() << "the game scene did not open";
  return ::testing::AssertionSuccess();
}

}  // namespace scenes_test
