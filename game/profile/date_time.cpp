/*
 * Converts between a tick count and calendar parts, and does date arithmetic on the tick count
 * alone. Parts go in through DaysFromCivil and come back out through CivilFromDays, its exact
 * inverse over the years 1 to 9999 that FromTicks and FromParts clamp to. The Add methods end in
 * FromTicks, so their results are held to that range as well.
 */
#include "game/profile/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace game {
namespace {

// Days from 0001-01-01 to the given proleptic Gregorian date (the civil-days algorithm, shifted to year 1).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Counting years from March puts the leap day at the very end, so the months before it never
  // shift. For 0001-01-01 y becomes 0, doy is 306 and the result is 306 - 719468 + 719162 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  constexpr int64_t kDaysTo0001 = 719'162;  // 0001-01-01 is day -719162 of the 1970 epoch
  return era * 146'097 + doe - 719'468 + kDaysTo0001;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  int64_t z = days - 719'162 + 719'468;
  const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const int64_t doe = z - era * 146'097;
  // Takes out the leap days passed so far before dividing by 365. Day 146096, the last of an era,
  // gives 145999 / 365 = 399, where a plain division would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(yoe + era * 400 + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

}  // namespace

DateTime DateTime::FromTicks(int64_t ticks) { return DateTime(std::clamp<int64_t>(ticks, 0, kMaxTicks)); }

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  // Needs the clamped year and month: DaysInMonth gives 0 for a bad month, which std::clamp must
  // not get as its upper bound. 2023-02-31 becomes 2023-02-28.
  day = std::clamp(day, 1, DaysInMonth(year, month));
  hour = std::clamp(hour, 0, 23);
  minute = std::clamp(minute, 0, 59);
  second = std::clamp(second, 0, 59);
  return DateTime(DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
                  second * kTicksPerSecond);
}

DateTime DateTime::LocalNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  const int64_t subTicks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceSecond).count() / 100;
  // tm counts years from 1900 and months from 0; a leap second reported as 60 counts as 59.
  return FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   std::min(local.tm_sec, 59))
      .AddTicks(std::clamp<int64_t>(subTicks, 0, kTicksPerSecond - 1));
}

void DateTime::Civil(int& year, int& month, int& day) const { CivilFromDays(m_ticks / kTicksPerDay, year, month, day); }

int DateTime::Year() const {
  int y, m, d;
  Civil(y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  Civil(y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  Civil(y, m, d);
  return d;
}
int DateTime::Hour() const { return static_cast<int>(m_ticks % kTicksPerDay / kTicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(m_ticks % kTicksPerHour / kTicksPerMinute); }
int DateTime::Second() const { return static_cast<int>(m_ticks % kTicksPerMinute / kTicksPerSecond); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((m_ticks / kTicksPerDay + 1) % 7); }

DateTime DateTime::AddSeconds(double seconds) const {
  const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
  if (!std::isfinite(ticks)) return *this;
  // The cast needs a bounded value, and 4e18 plus kMaxTicks (about 3.2e18) still fits an int64_t.
  // As 4e18 exceeds the whole range, huge steps still end at the first or last moment.
  return FromTicks(m_ticks + static_cast<int64_t>(std::clamp(ticks, -4e18, 4e18)));
}

DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86'400.0); }

std::string DateTime::ToString() const {
  int y, m, d;
  Civil(y, m, d);
  char text[64];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
  return text;
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace game
