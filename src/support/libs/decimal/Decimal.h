#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Exact decimal number: an unscaled big integer and a count of digits after the point.
// The value is always kept normalised (no trailing zeros after the point), so equal
// numbers have equal representations: 150, 150.0 and 1.5e2 are the same Decimal.
class Decimal {
 public:
  using BigInt = boost::multiprecision::cpp_int;

  // Guards against inputs such as "1e999999999" that would take unbounded memory or time.
  static constexpr int maxDigits = 1000;

  Decimal() = default;
  Decimal(int64_t value);  // NOLINT: implicit on purpose, Decimal(0), amount + 1
  Decimal(BigInt unscaled, int scale);

  // Plain or exponent text: "-12.50", "+3", ".5", "1e3", "1.5E-2". No blanks, no
  // thousands separators. nullopt for anything else or beyond maxDigits.
  static std::optional<Decimal> tryParse(std::string_view text);
  // As tryParse, but throws std::invalid_argument.
  static Decimal parse(std::string_view text);
  // Through the shortest text that reads back as the same double, so 0.1 gives 0.1.
  // nullopt for NaN and infinities.
  static std::optional<Decimal> fromDouble(double value);

  // Plain text without exponent and without trailing zeros: "-12.5", "1000", "0.015".
  std::string toString() const;
  // Nearest double, for drawing only; never for arithmetic on money.
  double toDouble() const;

  const BigInt& unscaled() const { return unscaled_; }
  int scale() const { return scale_; }
  bool isZero() const { return unscaled_.is_zero(); }
  bool isInteger() const { return scale_ == 0; }
  int sign() const { return unscaled_.sign(); }

  Decimal operator-() const;
  Decimal operator+(const Decimal& other) const;
  Decimal operator-(const Decimal& other) const;
  Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
  Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

  bool operator==(const Decimal& other) const = default;
  std::strong_ordering operator<=>(const Decimal& other) const;

  // To `places` digits after the point (places >= 0).
  Decimal floor(int places = 0) const;
  Decimal ceil(int places = 0) const;
  // Halves away from zero: 2.5 -> 3, -2.5 -> -3.
  Decimal round(int places = 0) const;

 private:
  enum class Rounding { Floor, Ceil, HalfAwayFromZero };
  Decimal rounded(int places, Rounding mode) const;
  void normalise();

  BigInt unscaled_;
  int scale_ = 0;
};
