/*
 * Fills a LiveState from JSON by letting the record drive the reading: FromJson passes a Reader to
 * Fields, which calls it back with a field's name and a reference to its storage. The C++ type of
 * that storage selects the check and conversion at compile time, and nested records get a Reader
 * of their own. The readers share one problem list, which belongs to the state being filled, so a
 * single pass gathers the faults of the whole answer.
 */
#include "tools/levelverify/live_state.h"

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace levelverify {
namespace {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

/// Walks a declared record and fills it from one JSON object; problems name the record ("state", "board 2") and
/// the field. A list's elements are named after the list without its "s".
class Reader {
 public:
  // The JSON object and the problem list are held by reference and must outlive the reader.
  Reader(const engine::Json& object, std::string where, std::vector<std::string>& problems)
      : m_object(object), m_where(std::move(where)), m_problems(problems) {}

  template <class T>
  void operator()(std::string_view name, T& out) {
    // Null here means the key is absent. A key holding a JSON null is present, so it is reported
    // as a mismatch even for an optional field.
    const engine::Json* v = Find(name);
    if constexpr (IsOptional<T>::value) {
      if (!v) return;  // a field a reader does without
      // Read into a temporary first, so a value that does not fit leaves the optional unset.
      typename T::value_type item{};
      if (Take(*v, item, name)) out = std::move(item);
    } else if (!v) {
      m_problems.push_back(m_where + (IsVector<T>::value ? ": no list \"" : ": no \"") + std::string(name) + "\"");
    } else {
      Take(*v, out, name);
    }
  }

 private:
  const engine::Json* Find(std::string_view name) const {
    // List elements reach a nested reader unchecked; one that is not an object ends here and has
    // its required fields reported as missing.
    if (!m_object.is_object()) return nullptr;
    auto it = m_object.find(name);
    return it == m_object.end() ? nullptr : &*it;
  }

  template <class T>
  bool Take(const engine::Json& v, T& out, std::string_view name) {
    if constexpr (IsVector<T>::value) {
      if (!v.is_array()) {
        m_problems.push_back(m_where + ": no list \"" + std::string(name) + "\"");
        return false;
      }
      std::string element(name);
      if (!element.empty() && element.back() == 's') element.pop_back();
      T items;
      bool ok = true;
      for (size_t i = 0; i < v.size(); ++i) {
        typename T::value_type item{};
        // Records report their own faults under their index and leave `ok` alone; plain values
        // only clear `ok`, which gives one report for the whole list.
        if constexpr (requires(typename T::value_type& e, Reader& r) { e.Fields(r); }) {
          Reader nested(v[i], element + " " + std::to_string(i), m_problems);
          item.Fields(nested);
        } else {
          ok = Fits(v[i], item) && ok;
        }
        // Added even when it did not fit, so indexes still match the game's list.
        items.push_back(std::move(item));
      }
      out = std::move(items);
      if (!ok) WrongType(name);
      return ok;
    } else if constexpr (requires(T& t, Reader& r) { t.Fields(r); }) {
      if (!v.is_object()) return WrongType(name);
      Reader nested(v, std::string(name), m_problems);
      out.Fields(nested);
      return true;
    } else {
      return Fits(v, out) || WrongType(name);
    }
  }

  // Reports nothing itself. On a mismatch a plain value keeps what it had, while a list is
  // refilled with defaults in place of the elements that do not fit.
  template <class T>
  static bool Fits(const engine::Json& v, T& out) {
    bool fits = false;
    // Tested before the arithmetic branch because bool is an arithmetic type too, and that branch
    // would demand a JSON number.
    if constexpr (std::is_same_v<T, bool>) {
      if ((fits = v.is_boolean())) out = v.get<bool>();
    } else if constexpr (std::is_arithmetic_v<T>) {
      if ((fits = v.is_number())) out = v.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if ((fits = v.is_string())) out = v.get<std::string>();
    } else if constexpr (std::is_same_v<T, levelgen::Point2>) {
      // [x, y]: the game writes a point as a pair.
      if ((fits = v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number()))
        out = {v[0].get<double>(), v[1].get<double>()};
    } else if constexpr (IsVector<T>::value) {
      // A list inside a list (a board's inner outline loops): every element must fit.
      if ((fits = v.is_array())) {
        out.clear();
        for (const engine::Json& e : v) {
          typename T::value_type item{};
          fits = Fits(e, item) && fits;
          out.push_back(std::move(item));
        }
      }
    } else {
      // The condition depends on T, so it fails only when a field of an unsupported type is
      // actually read.
      static_assert(sizeof(T) == 0, "the state reader does not know this field type");
    }
    return fits;
  }

  // Returns false so that callers can report and fail in one expression.
  bool WrongType(std::string_view name) {
    m_problems.push_back(m_where + ": \"" + std::string(name) + "\" has the wrong type");
    return false;
  }

  const engine::Json& m_object;
  std::string m_where;
  std::vector<std::string>& m_problems;
};

}  // namespace

LiveState LiveState::FromJson(const engine::Json& s) {
  LiveState out;
  if (!s.is_object()) {
    out.problems.push_back("state: not an object");
    return out;
  }
  Reader reader(s, "state", out.problems);
  out.Fields(reader);
  return out;
}

int LiveState::BoardsLeft() const {
  int n = 0;
  for (const LiveBoard& b : boards) n += !b.destroyed;
  return n;
}

// Points into `screws`, so it is invalid once this state is overwritten. A screw with no `active`
// field counts as active.
const LiveScrew* LiveState::Selected() const {
  for (const LiveScrew& s : screws)
    if (s.selected && s.active.value_or(true)) return &s;
  return nullptr;
}

std::string LiveState::Exploded(bool standingOnly) const {
  if (!bombs) return "";
  for (const auto& b : *bombs)
    if (b.exploded && (!standingOnly || b.kind != "Board")) return b.kind;
  return "";
}

}  // namespace levelverify
