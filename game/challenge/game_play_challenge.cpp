/*
 * Runs one scene of the colour sort from build to win or time-out. Start prepares the camera,
 * music and event handlers and deals through StartGame, which calls Build only while the holder
 * has no holes, so a replay reuses the hole objects already made. The flags m_dealt, m_won and
 * m_timedOut together decide whether taps count. The shared Timer reports expiry to EndTime, while
 * CheckWin ends the deal once NumberNotDestroy reaches zero.
 */
#include "game/challenge/game_play_challenge.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefabs.h"
#include "engine/core/random.h"
#include "engine/core/scene_instance.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/key_value_store.h"
#include "game/challenge/challenge_colors.h"
#include "game/challenge/challenge_hole.h"
#include "game/challenge/challenge_level_file.h"
#include "game/challenge/level_holder_challenge.h"
#include "game/challenge/nail_challenge.h"
#include "game/challenge/tutorial_challenge.h"
#include "game/features/timer.h"
#include "game/frontend/lum_scene_manager.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/popup_setting.h"
#include "game/frontend/sound_manager.h"
#include "game/profile/daily_quest_manager.h"
#include "game/profile/game_manager.h"
#include "game/services/lum_analytics.h"

namespace game {

GamePlayChallenge* GamePlayChallenge::Instance() {
  return engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive);
}

void GamePlayChallenge::Awake() { engine::SceneInstance::Register(s_instance, this); }

void GamePlayChallenge::OnDestroy() {
  // Both callbacks capture this, so they must be gone before the object is.
  PopupSettingReplay().Unsubscribe(m_replay);
  m_replay = 0;
  PopupManager::OnPopupClose().Unsubscribe(m_popupClosed);
  m_popupClosed = 0;
  engine::SceneInstance::Unregister(s_instance, this);
}

void GamePlayChallenge::Start() {
  screenHeight = static_cast<float>(engine::Screen::height());
  screenWidth = static_cast<float>(engine::Screen::width());
  if (!mainCamera) mainCamera = engine::Camera::main();
  // The view size follows height over width: 1080 by 1920 gives 1.778 * 8.435, about 15.0. A zero
  // width would divide by zero, so the camera then keeps its size.
  if (mainCamera && screenWidth > 0) mainCamera->orthographicSize = screenHeight / screenWidth * 8.435f;
  SoundManager::Instance().StopMusic();
  SoundManager::Instance().PlayMusic(AudioClipType::SFX_BGM5, true);
  if (WinUI) WinUI->SetActive(false);
  // Counted here and not in StartGame, so replays within the scene do not add to the quest.
  DailyQuestManager::RaiseDailyQuestValue(DailyQuestType::PLAY_DAILY_CHALLENGE, 1);
  StartGame();
  if (Timer* timer = Timer::instance()) timer->SetEndTime([this] { EndTime(); });
  m_replay = PopupSettingReplay().Subscribe([this] { Replay(); });
  m_popupClosed = PopupManager::OnPopupClose().Subscribe([this](PopupName name) {
    // Resumes the clock that ShowPopUpSetting paused, but only for a deal still in play. While the
    // tutorial is open the clock stays paused, because closing the tutorial resumes it.
    if (name != PopupName::POPUP_SETTING || !Playing()) return;
    if (tutorialChallenge && tutorialChallenge->gameObject()->activeSelf()) return;
    if (Timer* timer = Timer::instance()) timer->Resume();
  });
}

engine::Event<>& GamePlayChallenge::PopupSettingReplay() { return POPUP_SETTING::OnClickReplayAction(); }

void GamePlayChallenge::Build() {
  const int today = GameManager::Now().Day();
  // The day is kept in the member because the win screen marks that same day complete. Values such
  // as 0 or 32 fall back to today.
  day = GameManager::dataSave().currentDailyChallengeDay;
  if (day < 1 || day > 31) {
    engine::Log::Warning("GamePlayChallenge: day " + std::to_string(day) +
                         " is not a day of the month; playing today (" + std::to_string(today) + ")");
    day = today;
  }
  std::optional<ChallengeLevel> level = ChallengeLevelFile::Load(day);
  // The holes stay empty, so StartGame logs the missing day and deals nothing; the next StartGame
  // tries to build again.
  if (!level) return;
  // A colour's position in this table is its id, so the order of the level's colours must be kept.
  GamePlayMain->colorMain.clear();
  for (const ColorWexo& c : level->colors) GamePlayMain->colorMain.push_back(ChallengeColors::HoleColor(c));
  const int colours = static_cast<int>(GamePlayMain->colorMain.size());
  for (const BaseHole& record : level->holes) {
    // A colour id outside the table would index past it; such a hole is left out (logged) rather than played.
    if (record.id < 0 || record.id >= colours) {
      engine::Log::Error("GamePlayChallenge: day " + std::to_string(day) + " has a hole of colour " +
                         std::to_string(record.id) + " outside its " + std::to_string(colours) +
                         " colours; the hole is left out");
      continue;
    }
    engine::GameObject* object = engine::Prefabs::Instantiate(kHoleTemplate, GamePlayMain->transform());
    auto* hole = object ? object->GetComponent<ChallengeHole>() : nullptr;
    if (!hole) {
      engine::Log::Error(std::string("GamePlayChallenge: no hole template '") + kHoleTemplate + "'");
      return;
    }
    object->transform()->SetPosition({record.pos.x, record.pos.y, 0});
    GamePlayMain->holes.push_back(hole);
    hole->SetColor(record.id, GamePlayMain->colorMain[static_cast<size_t>(record.id)]);
  }
  for (ChallengeHole* h : GamePlayMain->holes) h->checkholehidescrew = false;
  // One hole stays without a screw; a level of one hole has nothing to sort and is not started.
  if (GamePlayMain->holes.size() < 2) {
    // Emptying the list as well as hiding the hole makes StartGame take its path for a day without
    // holes.
    for (ChallengeHole* h : GamePlayMain->holes) h->gameObject()->SetActive(false);
    GamePlayMain->holes.clear();
    return;
  }
  // The draw is used directly as an index, so it must stay below the hole count: 0 to 4 for five
  // holes.
  const int empty = engine::Random::Range(0, static_cast<int>(GamePlayMain->holes.size()));
  GamePlayMain->holes[static_cast<size_t>(empty)]->checkholehidescrew = true;
}

void GamePlayChallenge::StartGame() {
  // A screw still lifted from the previous deal is put at rest, so no stale target carries over.
  if (TargetNailChallenge) {
    TargetNailChallenge->ResetImage();
    TargetNailChallenge = nullptr;
  }
  Timer* timer = Timer::instance();
  // The clock stops and the flags clear before the early returns below, so a failed start leaves
  // no running clock and Playing() stays false.
  if (timer) timer->Stop();
  m_dealt = m_won = m_timedOut = false;
  moves = 0;
  if (!GamePlayMain) {
    engine::Log::Error("GamePlayChallenge: the scene has no level holder");
    return;
  }
  if (GamePlayMain->holes.empty()) Build();
  if (DefaultGameObject) DefaultGameObject->SetActive(false);
  if (WinUI) WinUI->SetActive(false);
  std::vector<ChallengeHole*>& holes = GamePlayMain->holes;
  if (holes.empty()) {
    engine::Log::Error(kMissingDayLog);
    return;
  }
  // One hole has no screw, so 13 holes give a count of 12.
  NumberNotDestroy = static_cast<int>(holes.size()) - 1;
  // A uniform shuffle: every entry is sorted by a fresh random key from the game's one source.
  std::vector<std::pair<uint64_t, int>> keyed;
  // Only the keys are compared, so equal keys keep hole order. Keys 9, 3, 5 drawn for ids 0, 1, 2
  // sort to 3, 5, 9 and give ids 1, 2, 0. The list holds one id per hole, the one without a screw
  // included.
  for (ChallengeHole* h : holes) keyed.emplace_back(engine::Random::NextU64(), h->holeTypeId);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  holeTypeIdsRandom.clear();
  for (const auto& [key, id] : keyed) holeTypeIdsRandom.push_back(id);
  for (size_t i = 0; i < holes.size(); ++i) holes[i]->Setup(static_cast<int>(i));
  if (timer) {
    timer->SetTextTime(kSeconds);
    // The extra second covers the tick that counts down at once: 301 becomes 300, matching the
    // text just set.
    timer->Run(kSeconds + 1);
  }
  m_dealt = true;
  engine::KeyValueStore& store = GameManager::Store();
  // This must follow Run, because switching the tutorial on pauses the clock. The key is stored
  // even when the scene has no tutorial object.
  if (store.GetInt(playerprefs_tutorialchallenge, 0) == 0) {
    store.SetInt(playerprefs_tutorialchallenge, 1);
    if (tutorialChallenge) tutorialChallenge->gameObject()->SetActive(true);
  }
}

// A failing report is only logged, so it cannot keep the player from a new deal.
void GamePlayChallenge::Replay() {
  try {
    LumAnalytics::LogEventLevelEnd(GameManager::dataSave().level, "", false, "Replay_Challenge");
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("GamePlayChallenge: replay report failed: ") + e.what());
  }
  StartGame();
}

void GamePlayChallenge::EndTime() {
  // An expiry without a deal, or after the win, is ignored, so the time-out screen cannot cover
  // the win screen.
  if (!m_dealt || m_won) return;
  m_timedOut = true;
  ++timeOuts;
  if (TargetNailChallenge) {
    TargetNailChallenge->ResetImage();
    TargetNailChallenge = nullptr;
  }
  if (DefaultGameObject) DefaultGameObject->SetActive(true);
}

// Clears only the flag; the clock and the time-out screen are not touched here.
void GamePlayChallenge::ContinueAfterTimeOut() { m_timedOut = false; }

void GamePlayChallenge::CheckWin() {
  if (NumberNotDestroy != 0) return;
  if (Timer* timer = Timer::instance()) timer->Pause();
  // Must be set before WinUI is switched on: its OnEnable returns without marking the day unless
  // won() is already true.
  m_won = true;
  ++wins;
  SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_WIN);
  if (WinUI) WinUI->SetActive(true);
}

void GamePlayChallenge::ShowPopUpSetting() {
  // The clock waits while the settings cover the holes.
  if (Playing())
    if (Timer* timer = Timer::instance()) timer->Pause();
  PopupManager::ShowPopup(PopupName::POPUP_SETTING, 0.9f);
}

void GamePlayChallenge::Home() { LumSceneManager::LoadScene(SceneName::scn_home); }

}  // namespace game
