#pragma once
// DateTime: a local calendar date and time counted in ticks (100 ns since 0001-01-01 00:00), as saves store it.

#include <cstdint>
#include <string>

namespace game {

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
  /// Ticks of 9999-12-31 23:59:59.9999999, the last representable moment.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  /// 0001-01-01 00:00.
  constexpr DateTime() = default;
  /// Ticks outside 0..kMaxTicks are clamped into it (damaged saves never produce an impossible date).
  static DateTime FromTicks(int64_t ticks);
  /// A calendar date and time; out-of-range parts are clamped to the nearest valid value.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  /// The device's local date and time now.
  static DateTime LocalNow();

  int64_t Ticks() const { return m_ticks; }
  int Year() const;
  /// 1..12.
  int Month() const;
  /// 1..31.
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  /// 0 = Sunday .. 6 = Saturday.
  int DayOfWeek() const;
  /// Midnight of the same day.
  DateTime Date() const { return DateTime(m_ticks - m_ticks % kTicksPerDay); }

  DateTime AddTicks(int64_t ticks) const { return FromTicks(m_ticks + ticks); }
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const;

  /// "yyyy-MM-dd HH:mm:ss".
  std::string ToString() const;

  static bool IsLeapYear(int year);
  /// Days of a month of the Gregorian calendar (28..31); 0 for a month outside 1..12.
  static int DaysInMonth(int year, int month);

  friend bool operator==(DateTime a, DateTime b) { return a.m_ticks == b.m_ticks; }
  friend auto operator<=>(DateTime a, DateTime b) { return a.m_ticks <=> b.m_ticks; }
  /// Difference in ticks.
  friend int64_t operator-(DateTime a, DateTime b) { return a.m_ticks - b.m_ticks; }

 private:
  explicit constexpr DateTime(int64_t ticks) : m_ticks(ticks) {}
  void Civil(int& year, int& month, int& day) const;
  int64_t m_ticks = 0;
};

}  // namespace game
