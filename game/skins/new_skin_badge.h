#pragma once
// NewSkinBadge: a dot on a button that shows while any of its skin kinds has a skin the player has not looked at.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/profile/item_name.h"

namespace engine {
class GameObject;
}

namespace game {

class NewSkinBadge : public engine::Component {
 public:
  /// The kinds this dot stands for (the skins tab of home: all three; a kind tab: its own).
  std::vector<ItemName> kinds;
  /// The dot, kept off this object so hiding it does not stop the listening.
  engine::GameObject* dot = nullptr;

  /// The dot shown while one of the kinds is new.
  void Refresh();
  bool Shown() const;

  void OnEnable() override;
  /// Again once the fields are set (they are set after the component is added).
  void Start() override { Refresh(); }
  void OnDisable() override;
  std::string TypeName() const override { return "NewSkinBadge"; }

 private:
  engine::EventHandle m_handle = 0;
};

}  // namespace game
