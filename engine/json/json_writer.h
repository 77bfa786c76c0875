#pragma once
// JsonWriter: turns a record's declared fields into a JSON object, in declaration order.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/json_types.h"

namespace engine {

/// Writing rules: members appear in the order the record declares them; enumerations are written
/// as integer codes; floats and doubles as the shortest text that reads back to the same value;
/// lists and fixed-size arrays as arrays (an empty list as []); string maps as objects (keys sorted); nested records
/// as objects. An empty optional field is left out (an empty optional inside a list is null). JSON has no NaN or
/// infinity: such a value is written as null and logged.
class JsonWriter {
 public:
  /// Writes members into `object`, which becomes an object if it is not one yet.
  explicit JsonWriter(Json& object) : m_object(object) {
    if (!m_object.is_object()) m_object = Json::object();
  }

  /// One declared field.
  template <class T>
  void operator()(std::string_view name, const T& field) {
    m_object[std::string(name)] = Value(field, name);
  }

  /// A field that is there only sometimes: left out while empty.
  template <class T>
  void operator()(std::string_view name, const std::optional<T>& field) {
    if (field) m_object[std::string(name)] = Value(*field, name);
  }

  /// The JSON form of one value; `name` only labels the log line of a non-finite number.
  template <class T>
  static Json Value(const T& value, std::string_view name = {}) {
    if constexpr (std::is_same_v<T, bool>) {
      return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
      return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
      return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
      return Real(ShortestFloat(value), name);
    } else if constexpr (std::is_same_v<T, double>) {
      return Real(value, name);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return Json(value);
    } else if constexpr (IsVector<T>::value) {
      Json list = Json::array();
      for (const auto& item : value) list.push_back(Value(static_cast<const typename T::value_type&>(item), name));
      return list;
    } else if constexpr (IsArray<T>::value) {
      Json list = Json::array();
      for (const auto& item : value) list.push_back(Value(item, name));
      return list;
    } else if constexpr (IsOptional<T>::value) {
      return value ? Value(*value, name) : Json(nullptr);
    } else if constexpr (IsStringMap<T>::value) {
      Json object = Json::object();
      for (const auto& [key, item] : value) object[key] = Value(item, name);
      return object;
    } else if constexpr (JsonRecordFor<T, JsonWriter>) {
      Json object = Json::object();
      JsonWriter nested(object);
      // Fields() is one declaration for reading and writing, so it is not const; writing only reads it.
      const_cast<T&>(value).Fields(nested);
      return object;
    } else {
      static_assert(sizeof(T) == 0, "unsupported JSON field type");
    }
  }

  /// The double whose shortest text is the shortest text of `value` as a float (0.1f → 0.1, not
  /// 0.10000000149011612), chosen so that converting it back to float gives `value` exactly.
  static double ShortestFloat(float value);

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class E, class A>
  struct IsVector<std::vector<E, A>> : std::true_type {};
  template <class T>
  struct IsArray : std::false_type {};
  template <class E, std::size_t N>
  struct IsArray<std::array<E, N>> : std::true_type {};
  template <class T>
  struct IsOptional : std::false_type {};
  template <class E>
  struct IsOptional<std::optional<E>> : std::true_type {};
  template <class T>
  struct IsStringMap : std::false_type {};
  template <class E, class C, class A>
  struct IsStringMap<std::map<std::string, E, C, A>> : std::true_type {};

  static Json Real(double value, std::string_view name);

  Json& m_object;
};

}  // namespace engine
