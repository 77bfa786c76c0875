#pragma once
// Json: the dynamic JSON value of the engine, and the pieces shared by the record reader and writer.

#include <nlohmann/json.hpp>

#include <string_view>
#include <type_traits>

namespace engine {

/// A dynamic JSON value. Objects keep their members in insertion order, so a value read and written
/// back keeps its layout. Game code uses this alias and never names nlohmann directly.
using Json = nlohmann::ordered_json;

/// One name of an enumeration that may also be read from a JSON string. An enumeration opts in by
/// declaring, next to itself, a function found by argument lookup:
///   inline std::span<const engine::JsonEnumName<Direction>> JsonEnumNames(Direction) { ... }
/// Enumerations are always written as their integer codes.
template <class E>
struct JsonEnumName {
  std::string_view name;  ///< the text that stands for `value`
  E value;                ///< the enumerator
};

/// A record declares its fields once, in a member template that both the reader and the writer call:
///   template <class V> void Fields(V& v) { v("kind", kind); v("x", x); v("slots", slots); }
/// The order of the calls is the order of the members in written JSON.
template <class T, class Visitor>
concept JsonRecordFor = requires(T& record, Visitor& visitor) { record.Fields(visitor); };

/// Enumerations that declare `JsonEnumNames(E)` (see JsonEnumName).
template <class E>
concept JsonNamedEnum = std::is_enum_v<E> && requires(E e) {
  { JsonEnumNames(e) };
};

}  // namespace engine
