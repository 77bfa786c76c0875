#pragma once
// UndoSubscription: an object's restore callback on one of the scene's undo events, and its entry in the
// BackFeature list of registered objects of its kind (the list UnsubscribeAll walks before the next move).

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "game/puzzle/back_feature.h"

namespace game {

class UndoSubscription {
 public:
  /// What a second registration in the same move does.
  enum class Repeat {
    kReplace,    // drops the earlier restore and subscribes the new one (a nail: one restore per move)
    kKeepFirst,  // keeps the earlier restore (a hole: a pull after a move only refreshes its snapshot)
    kStack,      // subscribes again; only the newest is remembered and left, older ones go at the next stage load
  };

  explicit UndoSubscription(engine::Event<> BackFeature::*event = &BackFeature::EventBackFeature) : m_event(event) {}

  /// Subscribes restore as repeat says and lists owner (once) in its BackFeature list. False (nothing done) when
  /// the scene has no undo.
  template <class T>
  bool Join(std::vector<T*> BackFeature::*list, T* owner, std::function<void()> restore, Repeat repeat) {
    BackFeature* back = BackFeature::get_Instance();
    if (!back) return false;
    Subscribe(*back, std::move(restore), repeat);
    std::vector<T*>& listed = back->*list;
    if (std::find(listed.begin(), listed.end(), owner) == listed.end()) listed.push_back(owner);
    return true;
  }
  /// Subscribes restore as repeat says, without a list (a second event of the same object).
  bool Subscribe(std::function<void()> restore, Repeat repeat) {
    BackFeature* back = BackFeature::get_Instance();
    if (!back) return false;
    Subscribe(*back, std::move(restore), repeat);
    return true;
  }
  /// Leaves the event; the object stays listed.
  void Unsubscribe() {
    if (BackFeature* back = BackFeature::get_Instance()) (back->*m_event).Unsubscribe(m_handle);
    m_handle = 0;
  }
  /// Leaves the event and the list.
  template <class T>
  void Leave(std::vector<T*> BackFeature::*list, T* owner) {
    Unsubscribe();
    if (BackFeature* back = BackFeature::get_Instance()) std::erase(back->*list, owner);
  }
  bool subscribed() const { return m_handle != 0; }

 private:
  void Subscribe(BackFeature& back, std::function<void()> restore, Repeat repeat) {
    engine::Event<>& event = back.*m_event;
    if (repeat == Repeat::kKeepFirst && subscribed()) return;
    if (repeat == Repeat::kReplace) event.Unsubscribe(m_handle);
    m_handle = event.Subscribe(std::move(restore));
  }

  engine::Event<> BackFeature::*m_event;
  engine::EventHandle m_handle = 0;
};

}  // namespace game
