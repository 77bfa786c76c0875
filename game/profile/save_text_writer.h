#pragma once
// SaveTextWriter: writes a record's declared fields straight into compact JSON text, for the save record that is
// rewritten in full after every change. The text reads back with engine::JsonRead exactly like the engine
// writer's: members in declaration order, enumerations as integer codes, lists as arrays, nested records as
// objects, numbers in their shortest round-trip form, non-finite numbers as null.

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/json.h"

namespace game {

class SaveTextWriter {
 public:
  template <class T>
  static std::string Write(const T& record) {
    SaveTextWriter w;
    w.m_out.reserve(8192);
    w.Value(record);
    return std::move(w.m_out);
  }

  /// One declared field (called by the record's Fields).
  template <class T>
  void operator()(std::string_view name, const T& field) {
    m_out += m_first ? '"' : ',';
    if (!m_first) m_out += '"';
    m_first = false;
    m_out += name;  // field names are plain identifiers
    m_out += "\":";
    Value(field);
  }

 private:
  SaveTextWriter() = default;

  template <class T>
  void Value(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      m_out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
      Integer(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
      Integer(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(value)) {
        m_out += "null";  // JSON has no NaN or infinity; reading it back keeps the fresh value
        return;
      }
      char buffer[64];
      const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
      m_out.append(buffer, result.ptr);
    } else if constexpr (std::is_same_v<T, std::string>) {
      m_out += engine::JsonDump(engine::Json(value));  // escaping and UTF-8 repair as the engine does them
    } else if constexpr (IsVector<T>::value) {
      m_out += '[';
      bool first = true;
      for (const auto& item : value) {
        if (!first) m_out += ',';
        first = false;
        Value(static_cast<const typename T::value_type&>(item));
      }
      m_out += ']';
    } else {
      SaveTextWriter nested;
      nested.m_out.swap(m_out);
      nested.m_out += '{';
      // Fields() is one declaration for reading and writing, so it is not const; writing only reads it.
      const_cast<T&>(value).Fields(nested);
      nested.m_out += '}';
      m_out.swap(nested.m_out);
    }
  }

  template <class I>
  void Integer(I value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    m_out.append(buffer, result.ptr);
  }

  template <class T>
  struct IsVector : std::false_type {};
  template <class E, class A>
  struct IsVector<std::vector<E, A>> : std::true_type {};

  std::string m_out;
  bool m_first = true;
};

}  // namespace game
