#pragma once
// JsonReader: fills a record's declared fields from a JSON object, field by field and by name.

#include <cmath>
#include <cstdint>
#include <limits>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/json_types.h"

namespace engine {

/// Reading rules, the same for every record:
/// - an absent key leaves the field as it was (the record's default);
/// - keys the record does not declare are ignored;
/// - a value of the wrong type leaves the field as it was and adds one line to the problem list
///   (the caller logs it); inside a list, a bad element becomes a default element so that
///   index-based lists keep their positions;
/// - numbers: an integer is accepted for a float field; a float is accepted for an integer field
///   only when it is integral and fits (1.0 → 1; 1.5 is a problem); integers out of the field's
///   range are problems, never wrapped;
/// - a bool field takes only true/false; a string field only a string; null is a wrong type;
/// - enumerations read their integer code, or a name when the enumeration declares names;
/// - a fixed-size array takes a list of exactly its size;
/// - an optional field is filled when its key is there (absent leaves it as it was, empty by default); inside a
///   list, null is an empty optional.
class JsonReader {
 public:
  /// Reads from `object` (anything other than a JSON object reads no field). `path` prefixes
  /// field names in problem lines; problems are appended to `problems`.
  JsonReader(const Json& object, std::string path, std::vector<std::string>& problems)
      : m_object(object), m_path(std::move(path)), m_problems(problems) {}

  /// One declared field.
  template <class T>
  void operator()(std::string_view name, T& field) {
    if (!m_object.is_object()) return;
    auto it = m_object.find(name);
    if (it == m_object.end()) return;
    Read(*it, field, JoinPath(m_path, name));
  }

  /// A field that is there only sometimes: filled when its key is there and the value fits.
  template <class T>
  void operator()(std::string_view name, std::optional<T>& field) {
    if (!m_object.is_object()) return;
    auto it = m_object.find(name);
    if (it == m_object.end()) return;
    ReadPresent(*it, field, JoinPath(m_path, name));
  }

  /// Reads one value into `out`; on a type mismatch records a problem and leaves `out` untouched.
  template <class T>
  void Read(const Json& value, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
      if (value.is_boolean()) {
        out = value.get<bool>();
      } else {
        Mismatch(path, "true or false", value);
      }
    } else if constexpr (std::is_enum_v<T>) {
      ReadEnum(value, out, path);
    } else if constexpr (std::is_integral_v<T>) {
      static_assert(!std::is_same_v<T, char> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
                        !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>,
                    "character fields are not supported; use std::string or a sized integer");
      ReadInteger(value, out, path);
    } else if constexpr (std::is_floating_point_v<T>) {
      ReadReal(value, out, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (value.is_string()) {
        out = value.get_ref<const std::string&>();
      } else {
        Mismatch(path, "a string", value);
      }
    } else if constexpr (IsVector<T>::value) {
      ReadList(value, out, path);
    } else if constexpr (IsArray<T>::value) {
      ReadArray(value, out, path);
    } else if constexpr (IsOptional<T>::value) {
      if (value.is_null()) {
        out.reset();
      } else {
        ReadPresent(value, out, path);
      }
    } else if constexpr (IsStringMap<T>::value) {
      ReadMap(value, out, path);
    } else if constexpr (JsonRecordFor<T, JsonReader>) {
      if (!value.is_object()) {
        Mismatch(path, "an object", value);
        return;
      }
      JsonReader nested(value, path, m_problems);
      out.Fields(nested);
    } else {
      static_assert(sizeof(T) == 0, "unsupported JSON field type");
    }
  }

  /// True when `value` is the kind of JSON a whole T is read from: an object for records and
  /// string maps, a list for lists.
  template <class T>
  static bool HasShape(const Json& value) {
    if constexpr (IsVector<T>::value) return value.is_array();
    else return value.is_object();
  }

  /// "a.b", "a[3]" style names for problem lines.
  static std::string JoinPath(const std::string& path, std::string_view name);
  static std::string IndexPath(const std::string& path, std::size_t index);
  /// A short description of a JSON value's type for problem lines ("a string", "null", ...).
  static std::string Describe(const Json& value);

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

  void Mismatch(const std::string& path, std::string_view expected, const Json& found);
  void OutOfRange(const std::string& path, std::string_view expected, const Json& found);

  template <class T>
  void ReadInteger(const Json& value, T& out, const std::string& path) {
    if (value.is_number_unsigned()) {
      const auto v = value.get<std::uint64_t>();
      if (std::in_range<T>(v)) {
        out = static_cast<T>(v);
      } else {
        OutOfRange(path, IntegerName<T>(), value);
      }
    } else if (value.is_number_integer()) {
      const auto v = value.get<std::int64_t>();
      if (std::in_range<T>(v)) {
        out = static_cast<T>(v);
      } else {
        OutOfRange(path, IntegerName<T>(), value);
      }
    } else if (value.is_number_float()) {
      // Some data files write 1.0 for integers; accept those, never silently truncate 1.5.
      const double d = value.get<double>();
      const double low = static_cast<double>(std::numeric_limits<T>::min());     // 0 or -2^n, exact
      const double high = std::ldexp(1.0, std::numeric_limits<T>::digits);       // 2^n, exact
      if (std::isfinite(d) && std::trunc(d) == d && d >= low && d < high) {
        out = static_cast<T>(d);
      } else {
        OutOfRange(path, IntegerName<T>(), value);
      }
    } else {
      Mismatch(path, IntegerName<T>(), value);
    }
  }

  template <class T>
  void ReadReal(const Json& value, T& out, const std::string& path) {
    if (!value.is_number()) {
      Mismatch(path, "a number", value);
      return;
    }
    const double d = value.get<double>();
    bool fits = std::isfinite(d);
    if constexpr (sizeof(T) < sizeof(double)) {
      // Everything below the point where rounding reaches infinity becomes a finite T; the
      // shortest text of the largest float (3.4028235e+38) is itself a little above it.
      constexpr int kBits = std::numeric_limits<T>::digits;
      constexpr int kMaxExponent = std::numeric_limits<T>::max_exponent;
      fits = fits && std::fabs(d) < std::ldexp(1.0, kMaxExponent) - std::ldexp(1.0, kMaxExponent - kBits - 1);
    }
    if (!fits) {
      OutOfRange(path, "a finite number", value);
      return;
    }
    out = static_cast<T>(d);
  }

  template <class E>
  void ReadEnum(const Json& value, E& out, const std::string& path) {
    if constexpr (JsonNamedEnum<E>) {
      if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        for (const auto& entry : JsonEnumNames(out)) {
          if (entry.name == text) {
            out = entry.value;
            return;
          }
        }
        OutOfRange(path, "a known name", value);
        return;
      }
    }
    using U = std::underlying_type_t<E>;
    U code = static_cast<U>(out);
    std::size_t before = m_problems.size();
    ReadInteger(value, code, path);
    if (m_problems.size() == before) out = static_cast<E>(code);
  }

  template <class E, class A>
  void ReadList(const Json& value, std::vector<E, A>& out, const std::string& path) {
    if (!value.is_array()) {
      Mismatch(path, "a list", value);
      return;
    }
    std::vector<E, A> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      E item{};
      Read(value[i], item, IndexPath(path, i));
      items.push_back(std::move(item));
    }
    out = std::move(items);
  }

  template <class E, std::size_t N>
  void ReadArray(const Json& value, std::array<E, N>& out, const std::string& path) {
    if (!value.is_array() || value.size() != N) {
      Mismatch(path, "a list of " + std::to_string(N), value);
      return;
    }
    std::array<E, N> items = out;
    for (std::size_t i = 0; i < N; ++i) Read(value[i], items[i], IndexPath(path, i));
    out = std::move(items);
  }

  /// Reads into the optional's value (a default one if empty); a value that does not fit leaves it as it was.
  template <class E>
  void ReadPresent(const Json& value, std::optional<E>& out, const std::string& path) {
    E item = out ? *out : E{};
    const std::size_t before = m_problems.size();
    Read(value, item, path);
    if (m_problems.size() == before) out = std::move(item);
  }

  template <class E, class C, class A>
  void ReadMap(const Json& value, std::map<std::string, E, C, A>& out, const std::string& path) {
    if (!value.is_object()) {
      Mismatch(path, "an object", value);
      return;
    }
    std::map<std::string, E, C, A> items;
    for (auto it = value.begin(); it != value.end(); ++it) {
      E item{};
      Read(it.value(), item, JoinPath(path, it.key()));
      items.insert_or_assign(it.key(), std::move(item));
    }
    out = std::move(items);
  }

  template <class T>
  static constexpr std::string_view IntegerName() {
    if constexpr (std::is_same_v<T, std::int64_t>) return "a 64-bit integer";
    else if constexpr (std::is_same_v<T, std::int32_t>) return "a 32-bit integer";
    else if constexpr (std::is_signed_v<T>) return "a small integer";
    else return "an unsigned integer";
  }

  const Json& m_object;
  std::string m_path;
  std::vector<std::string>& m_problems;
};

}  // namespace engine
