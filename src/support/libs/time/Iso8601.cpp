/*
 * Turns date-time text into an instant and an instant back into UTC text. parse reads the text
 * from left to right through a Cursor into Fields, checks the ranges, then either subtracts the
 * zone's offset or, without a zone, asks the C library which instant the local reading names. Both
 * ways end in inWritableRange, so formatUtc can write what parse returned. Malformed text gives
 * nullopt, and so does anything left over at the end.
 */
#include "support/libs/time/Iso8601.h"

#include <cstdio>
#include <ctime>

namespace iso8601 {
namespace {

using namespace std::chrono;

// Walks the text without copying it, so the text must outlive the cursor. A failed take or number
// leaves the position where it was.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool atEnd() const { return pos_ == text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }
  bool take(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }
  // Exactly `count` digits.
  bool number(int count, int& value) {
    if (text_.size() - pos_ < size_t(count)) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
      const char c = text_[pos_ + size_t(i)];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    pos_ += size_t(count);
    return true;
  }
  // One or more digits; the first six give microseconds.
  bool fraction(int& micros) {
    micros = 0;
    int digits = 0;
    while (peek() >= '0' && peek() <= '9') {
      if (digits < 6) micros = micros * 10 + (peek() - '0');
      ++digits;
      ++pos_;
    }
    // Scales short fractions up to microseconds: ".5" has read 5 and becomes 500000, while
    // ".1234567" has already stopped at 123456.
    for (int i = digits; i < 6; ++i) micros *= 10;
    return digits > 0;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

struct Fields {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0, micros = 0;
};

// Gives the minutes to subtract from the written time to reach UTC: "+0330" gives 210, "-03:30"
// gives -210. The colon is optional, but two digits must follow it.
std::optional<minutes> parseZone(Cursor& in) {
  if (in.take('Z') || in.take('z')) return minutes(0);
  const char sign = in.peek();
  if (sign != '+' && sign != '-') return std::nullopt;
  in.take(sign);
  int hours = 0, mins = 0;
  if (!in.number(2, hours)) return std::nullopt;
  if (!in.atEnd()) {
    in.take(':');
    if (!in.number(2, mins)) return std::nullopt;
  }
  if (hours > 23 || mins > 59) return std::nullopt;
  const minutes offset = hours * 60min + minutes(mins);
  return sign == '-' ? -offset : offset;
}

// mktime may shift a time whose daylight flag does not apply; converting the result back and
// comparing the fields exposes that.
bool sameLocalTime(std::time_t seconds, const std::tm& wanted) {
  std::tm back{};
#if defined(_WIN32)
  if (localtime_s(&back, &seconds) != 0) return false;
#else
  if (!localtime_r(&seconds, &back)) return false;
#endif
  return back.tm_year == wanted.tm_year && back.tm_mon == wanted.tm_mon && back.tm_mday == wanted.tm_mday &&
         back.tm_hour == wanted.tm_hour && back.tm_min == wanted.tm_min && back.tm_sec == wanted.tm_sec;
}

// A local time names one instant, two in the hour that repeats when the clocks go back
// (read as the one nearer to the reference, so "02:50" just before the change and "02:01"
// just after both come out as the moments they were written), or none in the hour that is
// skipped when they go forward (read as the C library moves it, an hour on).
std::optional<Instant> localToInstant(const Fields& f, Instant reference) {
  std::tm wanted{};
  wanted.tm_year = f.year - 1900;
  wanted.tm_mon = f.month - 1;
  wanted.tm_mday = f.day;
  wanted.tm_hour = f.hour;
  wanted.tm_min = f.minute;
  wanted.tm_sec = f.second;
  std::optional<std::time_t> best;
  const auto distance = [&](std::time_t seconds) {
    const auto d = Instant(std::chrono::seconds(seconds)) - reference;
    return d < Instant::duration::zero() ? -d : d;
  };
  for (const int dst : {0, 1}) {
    // mktime rewrites the structure it is given, so each attempt starts from a fresh copy.
    std::tm tm = wanted;
    tm.tm_isdst = dst;
    const std::time_t seconds = std::mktime(&tm);
    if (seconds == std::time_t(-1) || !sameLocalTime(seconds, wanted)) continue;
    // Say clocks go back from 03:00 to 02:00 and "02:50" is read at 02:55, before the change: the
    // daylight instant is 5 minutes away and the standard one 55, so daylight wins. On a tie the
    // standard instant, tried first, stays.
    if (!best || distance(seconds) < distance(*best)) best = seconds;
  }
  if (!best) {
    std::tm tm = wanted;
    tm.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&tm);
    if (seconds == std::time_t(-1) && !(tm.tm_year == 69 && tm.tm_mon == 11 && tm.tm_mday == 31)) return std::nullopt;
    best = seconds;
  }
  return Instant(std::chrono::seconds(*best)) + microseconds(f.micros);
}

// Years that formatUtc writes with four digits, so every parsed instant can be written
// and read back.
std::optional<Instant> inWritableRange(Instant instant) {
  // The zone can push a valid date out of range: "9999-12-31T23:00-02:00" is already 01:00 UTC in
  // the year 10000 and is refused.
  static const Instant first = sys_days(year(0) / January / 1);
  static const Instant last = sys_days(year(10000) / January / 1);
  if (instant < first || instant >= last) return std::nullopt;
  return instant;
}

}  // namespace

std::optional<Instant> parse(std::string_view text) {
  // The system clock may tick finer than microseconds, and such a time does not convert to Instant
  // without explicit rounding.
  return parse(text, floor<microseconds>(system_clock::now()));
}

std::optional<Instant> parse(std::string_view text, Instant reference) {
  Cursor in(text);
  Fields f;
  if (!in.number(4, f.year) || !in.take('-') || !in.number(2, f.month) || !in.take('-') || !in.number(2, f.day))
    return std::nullopt;
  const year_month_day date{year(f.year), month(unsigned(f.month)), day(unsigned(f.day))};
  // Must come before mktime, which would roll 30 February over into March instead of refusing it.
  if (!date.ok()) return std::nullopt;

  std::optional<minutes> zone;
  if (!in.atEnd()) {
    if (!in.take('T') && !in.take('t') && !in.take(' ')) return std::nullopt;
    if (!in.number(2, f.hour) || !in.take(':') || !in.number(2, f.minute)) return std::nullopt;
    if (in.take(':')) {
      if (!in.number(2, f.second)) return std::nullopt;
      if ((in.take('.') || in.take(',')) && !in.fraction(f.micros)) return std::nullopt;
    }
    if (f.hour > 23 || f.minute > 59 || f.second > 59) return std::nullopt;
    if (!in.atEnd()) {
      zone = parseZone(in);
      if (!zone || !in.atEnd()) return std::nullopt;
    }
  }
  // A date alone arrives here with its time fields still zero, so it means local midnight.
  if (!zone) {
    const auto local = localToInstant(f, reference);
    return local ? inWritableRange(*local) : std::nullopt;
  }
  // The offset is how far local time is ahead of UTC, hence the minus: 12:30 at +03:00 is 09:30
  // UTC.
  const auto utc = sys_days(date) + hours(f.hour) + minutes(f.minute) + seconds(f.second) - *zone;
  return inWritableRange(Instant(utc) + microseconds(f.micros));
}

std::string formatUtc(Instant instant) {
  // floor rounds towards the past even before 1970, which keeps the time of day from going
  // negative: one microsecond before the epoch is 23:59:59.999999 on 31 December 1969.
  const auto dayStart = floor<days>(instant);
  const year_month_day date(dayStart);
  const hh_mm_ss<microseconds> time(instant - dayStart);
  const long micros = long(time.subseconds().count());
  char buffer[64];
  // 123000 microseconds are written as ".123" and 123456 as ".123456", so the short form loses
  // nothing.
  if (micros % 1000 == 0)
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02ld:%02ld:%02ld.%03ldZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), long(time.hours().count()),
                  long(time.minutes().count()), long(time.seconds().count()), micros / 1000);
  else
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02ld:%02ld:%02ld.%06ldZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), long(time.hours().count()),
                  long(time.minutes().count()), long(time.seconds().count()), micros);
  return buffer;
}

}  // namespace iso8601
