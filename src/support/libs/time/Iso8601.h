#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// A point in time with microsecond resolution (UTC based, like the system clock).
using Instant = std::chrono::sys_time<std::chrono::microseconds>;

// ISO 8601 date-times as the link sends them.
namespace iso8601 {

// "2024-05-01", "2024-05-01T12:30", "2024-05-01T12:30:15.1234567", each optionally followed
// by "Z", "+03:00", "+0300" or "+03". Without a zone the time is local time; in the hour
// that repeats when the clocks go back it is the one of its two instants nearer to now
// (nearer to reference in the second form). A blank may stand for "T". Fraction digits
// beyond microseconds are dropped. nullopt when the text is not such a date-time or names
// an impossible date or time.
std::optional<Instant> parse(std::string_view text);
std::optional<Instant> parse(std::string_view text, Instant reference);

// UTC form with milliseconds, or microseconds when there are any: "2024-05-01T09:30:15.123Z".
std::string formatUtc(Instant instant);

}  // namespace iso8601
