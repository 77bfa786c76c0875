#pragma once
// JsonResult: the outcome of reading JSON — a value, or an error text when the input was unusable.

#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A value read from JSON. When `Ok()` is false the text could not be used at all (not JSON,
/// truncated, not an object where a record was expected) and `Value()` is a default-constructed T.
/// When `Ok()` is true, `Problems()` lists the fields that had the wrong type and kept their
/// defaults; the value is still usable.
template <class T>
class JsonResult {
 public:
  JsonResult() = default;

  static JsonResult Success(T value, std::vector<std::string> problems = {}) {
    JsonResult r;
    r.m_ok = true;
    r.m_value = std::move(value);
    r.m_problems = std::move(problems);
    return r;
  }

  static JsonResult Failure(std::string error) {
    JsonResult r;
    r.m_ok = false;
    r.m_error = std::move(error);
    return r;
  }

  bool Ok() const { return m_ok; }
  explicit operator bool() const { return m_ok; }

  /// Why the text was unusable; empty when `Ok()`.
  const std::string& Error() const { return m_error; }

  /// Fields that kept their defaults because their JSON value had the wrong type (one line each).
  const std::vector<std::string>& Problems() const { return m_problems; }
  bool HasProblems() const { return !m_problems.empty(); }

  /// The value read; a default-constructed T when `Ok()` is false.
  const T& Value() const& { return m_value; }
  T& Value() & { return m_value; }
  T&& Value() && { return std::move(m_value); }

  /// The value read, or `fallback` when the text was unusable.
  T ValueOr(T fallback) const& { return m_ok ? m_value : std::move(fallback); }
  T ValueOr(T fallback) && { return m_ok ? std::move(m_value) : std::move(fallback); }

 private:
  bool m_ok = false;
  T m_value{};
  std::string m_error;
  std::vector<std::string> m_problems;
};

}  // namespace engine
