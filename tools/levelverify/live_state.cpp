#include "tools/levelverify/live_state.h"

#include <type_traits>
#include <utility>

namespace levelverify {
namespace {

class Reader {
 public:
  Reader(const engine::Json& object, std::string where, std::vector<std::string>& problems)
      : m_object(object), m_where(std::move(where)), m_problems(problems) {}

  template <class T>
  void Get(const char* name, T& out) {
    if (!m_object.is_object() || !m_object.contains(name)) {
      m_problems.push_back(m_where + ": no \"" + name + "\"");
      return;
    }
    const engine::Json& v = m_object[name];
    if constexpr (std::is_same_v<T, bool>) {
      if (v.is_boolean()) return void(out = v.get<bool>());
    } else if constexpr (std::is_arithmetic_v<T>) {
      if (v.is_number()) return void(out = v.get<T>());
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (v.is_string()) return void(out = v.get<std::string>());
    } else if constexpr (std::is_same_v<T, levelgen::Point2>) {
      if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number())
        return void(out = {v[0].get<double>(), v[1].get<double>()});
    }
    m_problems.push_back(m_where + ": \"" + name + "\" has the wrong type");
  }
  /// Optional fields: absent is fine, the wrong type is not.
  template <class T>
  void Maybe(const char* name, T& out) {
    if (m_object.is_object() && m_object.contains(name)) Get(name, out);
  }

 private:
  const engine::Json& m_object;
  std::string m_where;
  std::vector<std::string>& m_problems;
};

const engine::Json& ListOf(const engine::Json& s, const char* name, std::vector<std::string>& problems) {
  static const engine::Json kEmpty = engine::Json::array();
  if (s.is_object() && s.contains(name) && s[name].is_array()) return s[name];
  problems.push_back(std::string("state: no list \"") + name + "\"");
  return kEmpty;
}

}  // namespace

LiveState LiveState::FromJson(const engine::Json& s) {
  LiveState out;
  if (!s.is_object()) {
    out.problems.push_back("state: not an object");
    return out;
  }
  Reader r(s, "state", out.problems);
  r.Get("scene", out.scene);
  r.Get("level", out.level);
  r.Get("stage", out.stage);
  r.Maybe("timer", out.timer);
  r.Maybe("paused", out.paused);
  r.Get("wins", out.wins);
  r.Get("losses", out.losses);
  r.Get("lost", out.lost);
  r.Get("boardsGone", out.boardsGone);
  const engine::Json& boards = ListOf(s, "boards", out.problems);
  for (size_t i = 0; i < boards.size(); ++i) {
    LiveBoard b;
    Reader br(boards[i], "board " + std::to_string(i), out.problems);
    br.Get("kind", b.kind);
    br.Get("position", b.position);
    br.Get("rotation", b.rotation);
    br.Get("layer", b.layer);
    br.Get("destroyed", b.destroyed);
    br.Get("pinned", b.pinned);
    out.boards.push_back(b);
  }
  const engine::Json& holes = ListOf(s, "holes", out.problems);
  for (size_t i = 0; i < holes.size(); ++i) {
    LiveHole h;
    Reader hr(holes[i], "hole " + std::to_string(i), out.problems);
    hr.Get("key", h.key);
    hr.Get("position", h.position);
    hr.Get("hasNail", h.hasNail);
    hr.Get("locked", h.locked);
    hr.Get("adLocked", h.adLocked);
    out.holes.push_back(h);
  }
  const engine::Json& screws = ListOf(s, "screws", out.problems);
  for (size_t i = 0; i < screws.size(); ++i) {
    LiveScrew n;
    Reader nr(screws[i], "screw " + std::to_string(i), out.problems);
    nr.Get("key", n.key);
    nr.Get("position", n.position);
    nr.Get("selected", n.selected);
    nr.Maybe("active", n.active);
    out.screws.push_back(n);
  }
  if (s.contains("panels") && s["panels"].is_array())
    for (const auto& p : s["panels"])
      if (p.is_string()) out.panels.push_back(p.get<std::string>());
  return out;
}

int LiveState::BoardsLeft() const {
  int n = 0;
  for (const LiveBoard& b : boards) n += !b.destroyed;
  return n;
}

const LiveScrew* LiveState::Selected() const {
  for (const LiveScrew& s : screws)
    if (s.selected && s.active) return &s;
  return nullptr;
}

}  // namespace levelverify
