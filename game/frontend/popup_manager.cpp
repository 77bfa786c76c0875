/*
 * Keeps one object per popup name and switches it between shown and hidden. ShowPopup starts the
 * Show coroutine, which takes the popup from the dictionary or makes it a frame later, activates
 * it, lists its name and fades its backdrop in. HidePopup deactivates it but leaves it in the
 * dictionary for the next show. The dictionary, the showing list and the events are static, while
 * the coroutine handle and the loading flag sit on the single manager object.
 */
#include "game/frontend/popup_manager.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/prefabs.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/popup_base.h"

namespace game {

std::vector<PopupName>& PopupManager::ListPopupShowing() {
  static std::vector<PopupName> list;
  return list;
}

std::map<PopupName, PopupModule>& PopupManager::PopupsDict() {
  static std::map<PopupName, PopupModule> dict;
  return dict;
}

engine::Event<PopupName>& PopupManager::OnPopupShow() {
  static engine::Event<PopupName> e;
  return e;
}

engine::Event<PopupName>& PopupManager::OnPopupClose() {
  static engine::Event<PopupName> e;
  return e;
}

engine::Event<PopupName>& PopupManager::OnPopupFailedToShow() {
  static engine::Event<PopupName> e;
  return e;
}

PopupManager* PopupManager::Instance() {
  if (s_instance) return s_instance;
  engine::GameObject* root = engine::GameObject::Create("PopupManager");
  root->DontDestroyOnLoad();
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->referenceResolution = {1080, 1920};
  canvas->matchWidthOrHeight = 0.0f;
  canvas->sortingOrder = 20000;  // over every screen, under the scene fade
  s_instance = root->AddComponent<PopupManager>();
  s_instance->container = root->transform();
  return s_instance;
}

// Only the current manager resets the shared state; the next Instance() call then builds a new one
// with an empty dictionary.
void PopupManager::OnDestroy() {
  if (s_instance != this) return;
  s_instance = nullptr;
  // The popups were children of this object and are gone with it.
  PopupsDict().clear();
  ListPopupShowing().clear();
}

// A new request replaces one still waiting: asking for A, not made yet, and then for B in the same
// frame shows only B.
void PopupManager::ShowPopup(PopupName popupName, float fade, std::function<void(const PopupModule&)> onPopupShow,
                             std::function<void()> onPopupFailedToShow) {
  PopupManager* m = Instance();
  CancelLoading();
  m->m_showRoutine =
      engine::Routines::Start(m, m->Show(popupName, fade, std::move(onPopupShow), std::move(onPopupFailedToShow)));
}

bool PopupManager::IsLoading() { return s_instance && s_instance->m_loading; }

void PopupManager::CancelLoading() {
  if (!s_instance) return;
  if (s_instance->m_showRoutine) engine::Routines::Stop(s_instance->m_showRoutine);
  s_instance->m_showRoutine = 0;
  // The stopped coroutine never reaches its own reset of this flag, so it is cleared here.
  s_instance->m_loading = false;
}

engine::Routine PopupManager::Show(PopupName popupName, float fade,
                                   std::function<void(const PopupModule&)> onPopupShow,
                                   std::function<void()> onPopupFailedToShow) {
  PopupModule* module = nullptr;
  if (auto it = PopupsDict().find(popupName); it != PopupsDict().end()) {
    module = &it->second;
  } else {
    // Popups are made a frame after they are asked for, as a loaded resource would be.
    m_loading = true;
    co_await engine::NextFrame{};
    m_loading = false;
    std::string path = PopupResourcePath(popupName);
    // A frame has passed since the first search, so the dictionary is searched again and an entry
    // made meanwhile is reused.
    if (auto it = PopupsDict().find(popupName); it != PopupsDict().end()) {
      module = &it->second;
    } else if (engine::Prefabs::Has(path)) {
      engine::GameObject* object = engine::Prefabs::Instantiate(path, container);
      // Kept inactive during setup, so that the first show switches it on below just as later
      // shows do.
      object->SetActive(false);
      PopupModule made;
      made.popupName = popupName;
      made.popupObject = object;
      made.iBlackLayer = object->GetComponent<engine::ui::Image>();
      made.popupBase = object->GetComponent<PopupBase>();
      if (!made.popupBase) {
        // Every popup closes itself; a template without the behaviour still gets the plain one.
        made.popupBase = object->AddComponent<PopupBase>();
      }
      made.popupBase->popupName = popupName;
      module = &PopupsDict().emplace(popupName, made).first->second;
    }
  }
  // With the handle cleared, a listener or callback below can call ShowPopup without CancelLoading
  // stopping this coroutine while it runs.
  m_showRoutine = 0;
  if (!module) {
    OnPopupFailedToShow().Raise(popupName);
    if (onPopupFailedToShow) onPopupFailedToShow();
    co_return;
  }
  PopupModule shown = *module;
  shown.popupObject->transform()->SetAsLastSibling();
  shown.popupObject->SetActive(true);
  ListPopupShowing().push_back(popupName);
  if (engine::ui::Image* back = shown.iBlackLayer) {
    // An older fade would go on writing the alpha, so it is ended before the new one starts from
    // 0.
    engine::Tweens::Kill(back);
    back->color.a = 0;
    auto t = engine::Tweens::To<float>([back] { return back->color.a; }, [back](float a) { back->color.a = a; }, fade,
                                       kFadeSeconds);
    t->SetUpdate(true).SetTarget(back->lifeToken());
  }
  // By now the popup is active and listed, so listeners, and the caller's callback after them, can
  // already use it.
  OnPopupShow().Raise(popupName);
  if (onPopupShow) onPopupShow(shown);
}

void PopupManager::HidePopup(PopupName popupName) {
  auto it = PopupsDict().find(popupName);
  if (it == PopupsDict().end()) return;
  PopupModule m = it->second;
  // The two tween callbacks hold separate copies of `forget`, so the flag is shared. If completion
  // and kill both fire, the second call does nothing; otherwise it could erase the entry of a
  // later show of the same name.
  auto done = std::make_shared<bool>(false);
  auto forget = [popupName, done] {
    if (*done) return;
    *done = true;
    auto& list = ListPopupShowing();
    if (auto at = std::find(list.begin(), list.end(), popupName); at != list.end()) list.erase(at);
  };
  if (engine::ui::Image* back = m.iBlackLayer) {
    engine::Tweens::Kill(back);
    back->color.a = 0;
    m.popupObject->SetActive(false);
    // The name is still listed here: IsPopupShowing stays true for close listeners and for the 0.4
    // s that follow.
    OnPopupClose().Raise(popupName);
    // The popup counts as showing until its backdrop's fade-out would have ended.
    auto t = engine::Tweens::To<float>([back] { return back->color.a; }, [back](float a) { back->color.a = a; }, 0.0f,
                                       kFadeSeconds);
    t->SetUpdate(true).OnComplete(forget).OnKill(forget);
    return;
  }
  // Without a backdrop there is no fade to wait for, so this entry leaves the list before the
  // close event is raised.
  forget();
  m.popupObject->SetActive(false);
  OnPopupClose().Raise(popupName);
}

void PopupManager::HideAllPopup() {
  // HidePopup can erase from the live list at once, which would break a loop running over it, so
  // the loop walks a copy.
  std::vector<PopupName> copy = ListPopupShowing();
  for (PopupName n : copy) HidePopup(n);
}

bool PopupManager::IsPopupShowing(PopupName popupName) {
  const auto& list = ListPopupShowing();
  return std::find(list.begin(), list.end(), popupName) != list.end();
}

}  // namespace game
