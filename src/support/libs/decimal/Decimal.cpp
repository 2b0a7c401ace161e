/*
 * Implements exact decimal arithmetic on a big integer and a count of decimal places: 1.25 is held
 * as 125 with scale 2. The constructor that takes a scale brings its result to one normal form,
 * with a scale of at least 0 and no trailing zero among the decimals, so equal numbers have equal
 * fields. Addition and comparison first bring both sides to the larger scale. Doubles are
 * converted through text in both directions, which makes tryParse() and toString() the basis of
 * those conversions.
 */
#include "support/libs/decimal/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

using BigInt = Decimal::BigInt;

// The exponent must not be negative, since it indexes the table directly. Callers pass a scale
// difference they have already found to be positive.
BigInt pow10(int exponent) {
  static const BigInt small[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
  if (exponent < 10) return small[exponent];
  return boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(exponent));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits from text[pos]; returns the run.
std::string_view digitRun(std::string_view text, size_t& pos) {
  const size_t start = pos;
  while (pos < text.size() && isDigit(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

// Eighteen digits always fit into 64 bits, which avoids the slower string conversion. Longer runs
// must come without leading zeros, because the BigInt string constructor reads a leading 0 as
// octal; tryParse() strips them.
BigInt fromDigits(std::string_view digits) {
  if (digits.size() <= 18) {
    uint64_t value = 0;
    for (char c : digits) value = value * 10 + uint64_t(c - '0');
    return BigInt(value);
  }
  return BigInt(std::string(digits));
}

}  // namespace

Decimal::Decimal(int64_t value) : unscaled_(value) {}

Decimal::Decimal(BigInt unscaled, int scale) : unscaled_(std::move(unscaled)), scale_(scale) {
  // A negative scale stands for trailing integer zeros: 5 with scale -2 becomes 500 with scale 0.
  if (scale_ < 0) {
    unscaled_ *= pow10(-scale_);
    scale_ = 0;
  }
  normalise();
}

// Strips decimal zeros one at a time: 1500 with scale 3 goes through 150 and 2 to 15 and 1, which
// is 1.5. It stops at scale 0, so a whole 100 stays 100. Zero always gets scale 0.
void Decimal::normalise() {
  if (unscaled_.is_zero()) {
    scale_ = 0;
    return;
  }
  while (scale_ > 0) {
    BigInt quotient, remainder;
    boost::multiprecision::divide_qr(unscaled_, BigInt(10), quotient, remainder);
    if (!remainder.is_zero()) break;
    unscaled_ = std::move(quotient);
    --scale_;
  }
}

// Accepts an optional sign, digits with an optional point and an optional exponent, so ".5", "5."
// and "+1e3" are valid. The text must be used up completely; a space or a trailing letter gives
// nullopt.
std::optional<Decimal> Decimal::tryParse(std::string_view text) {
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  std::string_view integerDigits = digitRun(text, pos);
  std::string_view fractionDigits;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    fractionDigits = digitRun(text, pos);
  }
  if (integerDigits.empty() && fractionDigits.empty()) return std::nullopt;

  int64_t exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    bool negativeExponent = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negativeExponent = text[pos++] == '-';
    std::string_view exponentDigits = digitRun(text, pos);
    if (exponentDigits.empty()) return std::nullopt;
    for (char c : exponentDigits) {
      exponent = exponent * 10 + (c - '0');
      if (exponent > 10 * int64_t(maxDigits)) exponent = 10 * int64_t(maxDigits);  // clamp; checked below
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (pos != text.size()) return std::nullopt;

  // Significant digits: integer and fraction digits without leading zeros or trailing
  // fraction zeros.
  while (!fractionDigits.empty() && fractionDigits.back() == '0') fractionDigits.remove_suffix(1);
  std::string digits;
  digits.reserve(integerDigits.size() + fractionDigits.size());
  digits.append(integerDigits).append(fractionDigits);
  const size_t firstNonZero = digits.find_first_not_of('0');
  // Zero in any spelling, such as "-0.00" or "0e99", returns here as plain zero, before the range
  // checks.
  if (firstNonZero == std::string::npos) return Decimal();
  std::string_view significant = std::string_view(digits).substr(firstNonZero);

  // "12.5e-3" has one fraction digit and exponent -3, so the scale is 4 and the digits 125 mean
  // 0.0125. "5e2" gives scale -2 and three integer places.
  const int64_t scale = int64_t(fractionDigits.size()) - exponent;
  const int64_t integerPlaces = int64_t(significant.size()) - scale;
  // Checked before the number is built, so that a short text with a huge exponent cannot make
  // pow10() produce an enormous integer.
  if (int64_t(significant.size()) > maxDigits || scale > maxDigits || integerPlaces > maxDigits) return std::nullopt;

  Decimal result(fromDigits(significant), static_cast<int>(scale));
  if (negative) result.unscaled_ = -result.unscaled_;
  return result;
}

Decimal Decimal::parse(std::string_view text) {
  auto value = tryParse(text);
  // The message quotes at most 60 characters of the input, which keeps it short for long texts.
  if (!value) throw std::invalid_argument("not a decimal number: " + std::string(text.substr(0, 60)));
  return *value;
}

std::optional<Decimal> Decimal::fromDouble(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return tryParse(std::string_view(buffer, size_t(result.ptr - buffer)));
}

namespace {

std::string absoluteDigits(const BigInt& value) {
  // Amounts fit a machine word almost always; BigInt::str() is far slower.
  static const BigInt largest(INT64_MAX), smallest(-INT64_MAX);
  if (value >= smallest && value <= largest) {
    char buffer[24];
    const int64_t small = value.convert_to<int64_t>();
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, small < 0 ? -small : small).ptr;
    return std::string(buffer, end);
  }
  return BigInt(boost::multiprecision::abs(value)).str();
}

}  // namespace

std::string Decimal::toString() const {
  std::string digits = absoluteDigits(unscaled_);
  if (scale_ > 0) {
    // Pads so that a digit stands before the point: 5 with scale 3 becomes "0005" and then
    // "0.005". The sign is added last so that it does not count as a digit here.
    if (digits.size() <= size_t(scale_)) digits.insert(0, size_t(scale_) + 1 - digits.size(), '0');
    digits.insert(digits.size() - size_t(scale_), 1, '.');
  }
  if (unscaled_.sign() < 0) digits.insert(0, 1, '-');
  return digits;
}

double Decimal::toDouble() const {
  const std::string text = toString();
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

Decimal Decimal::operator-() const {
  Decimal result = *this;
  result.unscaled_ = -result.unscaled_;
  return result;
}

Decimal Decimal::operator+(const Decimal& other) const {
  if (scale_ == other.scale_) return Decimal(unscaled_ + other.unscaled_, scale_);
  // For 1.5 + 0.25 this computes 15 * 10 + 25 = 175 with scale 2. The constructor then drops zeros
  // that the sum created, as in 0.5 + 0.5.
  if (scale_ < other.scale_) return Decimal(unscaled_ * pow10(other.scale_ - scale_) + other.unscaled_, other.scale_);
  return Decimal(unscaled_ + other.unscaled_ * pow10(scale_ - other.scale_), scale_);
}

Decimal Decimal::operator-(const Decimal& other) const { return *this + -other; }

// Compares the integers at a common scale: 1.5 against 1.25 is 150 against 125. Nothing is
// rounded, so numbers that differ in the last place stay different.
std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
  int comparison;
  if (scale_ == other.scale_) comparison = unscaled_.compare(other.unscaled_);
  else if (scale_ < other.scale_) comparison = BigInt(unscaled_ * pow10(other.scale_ - scale_)).compare(other.unscaled_);
  else comparison = unscaled_.compare(BigInt(other.unscaled_ * pow10(scale_ - other.scale_)));
  return comparison < 0 ? std::strong_ordering::less
                        : comparison > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

// Negative places count as 0, and a number that already has few enough decimals is returned
// unchanged.
Decimal Decimal::rounded(int places, Rounding mode) const {
  places = std::max(places, 0);
  if (scale_ <= places) return *this;
  const BigInt divisor = pow10(scale_ - places);
  BigInt quotient, remainder;
  boost::multiprecision::divide_qr(unscaled_, divisor, quotient, remainder);  // truncates toward zero
  // The remainder has the sign of the number, which decides the direction. For -1.25 at one place
  // the quotient is -12 and the remainder -5: Floor gives -1.3, Ceil keeps -1.2, and
  // HalfAwayFromZero gives -1.3 because twice 5 reaches the divisor 10.
  switch (mode) {
    case Rounding::Floor:
      if (remainder.sign() < 0) quotient -= 1;
      break;
    case Rounding::Ceil:
      if (remainder.sign() > 0) quotient += 1;
      break;
    case Rounding::HalfAwayFromZero:
      if (BigInt(boost::multiprecision::abs(remainder) * 2) >= divisor) quotient += remainder.sign();
      break;
  }
  // The result is normalised again, so 1.96 rounded to one place is 2 and prints without a
  // decimal.
  return Decimal(std::move(quotient), places);
}

Decimal Decimal::floor(int places) const { return rounded(places, Rounding::Floor); }
Decimal Decimal::ceil(int places) const { return rounded(places, Rounding::Ceil); }
Decimal Decimal::round(int places) const { return rounded(places, Rounding::HalfAwayFromZero); }
