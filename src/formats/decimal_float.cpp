#include "formats/decimal_float.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace decimal_float {

namespace {

// A natural number in 32-bit limbs, lowest first, without high zero limbs. Both directions
// work on exact values: a double's decimal expansion has at most 767 significant digits,
// and a number read is kept to 800 digits, so these stay a few hundred limbs long.
class Natural {
 public:
  explicit Natural(uint64_t value = 0) {
    for (; value; value >>= 32) limbs_.push_back(static_cast<uint32_t>(value));
  }

  bool IsZero() const { return limbs_.empty(); }
  int BitLength() const {
    return limbs_.empty() ? 0 : static_cast<int>(limbs_.size() * 32) - std::countl_zero(limbs_.back());
  }
  void MultiplyAdd(uint32_t factor, uint32_t addend = 0) {
    uint64_t carry = addend;
    for (uint32_t& limb : limbs_) {
      carry += static_cast<uint64_t>(limb) * factor;
      limb = static_cast<uint32_t>(carry);
      carry >>= 32;
    }
    if (carry) limbs_.push_back(static_cast<uint32_t>(carry));
  }
  // Times base to the power, the power taken in steps that fit a limb.
  void MultiplyPower(uint32_t base, int power) {
    uint32_t step = 1;
    int step_power = 0;
    while (step_power < power && step <= UINT32_MAX / base) {
      step *= base;
      ++step_power;
    }
    for (; power >= step_power && step_power > 0; power -= step_power) MultiplyAdd(step);
    for (; power > 0; --power) MultiplyAdd(base);
  }

  void ShiftLeft(int bits) {
    if (IsZero() || bits == 0) return;
    const size_t limbs = static_cast<size_t>(bits / 32);
    const int rest = bits % 32;
    if (rest) {
      uint32_t carry = 0;
      for (uint32_t& limb : limbs_) {
        const uint32_t next = limb >> (32 - rest);
        limb = limb << rest | carry;
        carry = next;
      }
      if (carry) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), limbs, 0);
  }
  void ShiftRightOne() {
    for (size_t i = 0; i < limbs_.size(); ++i)
      limbs_[i] = limbs_[i] >> 1 | (i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0);
    Trim();
  }

  // this -= other, where other is not larger.
  void Subtract(const Natural& other) {
    int64_t borrow = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
      int64_t difference = static_cast<int64_t>(limbs_[i]) - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
      borrow = difference < 0;
      limbs_[i] = static_cast<uint32_t>(difference + (borrow << 32));
    }
    Trim();
  }

  // The remainder; the quotient is left in place.
  uint32_t DivideSmall(uint32_t divisor) {
    uint64_t remainder = 0;
    for (size_t i = limbs_.size(); i-- > 0;) {
      remainder = remainder << 32 | limbs_[i];
      limbs_[i] = static_cast<uint32_t>(remainder / divisor);
      remainder %= divisor;
    }
    Trim();
    return static_cast<uint32_t>(remainder);
  }

  friend bool operator<(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size();
    return std::lexicographical_compare(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin(), b.limbs_.rend());
  }

  // All decimal digits, the most significant first.
  std::string Digits() const {
    Natural rest = *this;
    std::string digits;
    while (!rest.IsZero()) {
      uint32_t group = rest.DivideSmall(1000000000);
      for (int i = 0; i < 9; ++i, group /= 10) digits.push_back(static_cast<char>('0' + group % 10));
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits.empty()) digits = "0";
    std::reverse(digits.begin(), digits.end());
    return digits;
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<uint32_t> limbs_;
};

constexpr int kMantissaBits = 52;
constexpr int kExponentBias = 1023;
// Digits read beyond this many can no longer decide a rounding but through being zero or
// not; a 1 in their place stands for any that are not.
constexpr size_t kKeptDigits = 800;

double WithSign(bool negative, double value) { return negative ? -value : value; }

// q, 55 bits with the top one set, times 2 to the power exponent - 54, with sticky standing
// for a rest below q's last bit: the nearest double, ties to even; empty beyond the range.
std::optional<double> Round(uint64_t q, bool sticky, int exponent) {
  // Bits that do not fit the mantissa: 2 for a normal number, more below the normal range.
  const int dropped = 2 + std::max(0, 1 - kExponentBias - exponent);
  if (dropped > 55) return 0.0;
  const uint64_t rest = q & ((uint64_t{1} << dropped) - 1);
  const uint64_t half = uint64_t{1} << (dropped - 1);
  uint64_t mantissa = q >> dropped;
  if (rest > half || (rest == half && (sticky || (mantissa & 1)))) ++mantissa;
  // A carry out of the mantissa lands in the exponent field, which is what it means.
  const uint64_t bits = dropped > 2 ? mantissa
                                    : (static_cast<uint64_t>(exponent + kExponentBias) << kMantissaBits) +
                                          (mantissa - (uint64_t{1} << kMantissaBits));
  if (bits >= uint64_t{0x7FF} << kMantissaBits) return std::nullopt;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// numerator * 2^shift / denominator for the long division: the denominator is kept times
// 2^54, the value of the quotient's first bit, and halved for each bit after it.
struct Fraction {
  Natural numerator;
  Natural top;
};
Fraction Scaled(Natural numerator, Natural denominator, int shift) {
  if (shift >= 0) numerator.ShiftLeft(shift);
  else denominator.ShiftLeft(-shift);
  denominator.ShiftLeft(54);
  return {std::move(numerator), std::move(denominator)};
}

}  // namespace

std::optional<double> Read(std::string_view number) {
  size_t at = 0;
  const bool negative = at < number.size() && number[at] == '-';
  if (at < number.size() && (number[at] == '-' || number[at] == '+')) ++at;
  std::string digits;
  long long point = 0;  // the number is digits times 10 to this power
  bool dropped_non_zero = false;
  bool after_point = false;
  for (; at < number.size(); ++at) {
    const char c = number[at];
    if (c == '.') {
      after_point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    if (digits.empty() && c == '0') {
      if (after_point) --point;
      continue;
    }
    if (digits.size() < kKeptDigits) {
      digits.push_back(c);
      if (after_point) --point;
    } else {
      dropped_non_zero |= c != '0';
      if (!after_point) ++point;
    }
  }
  if (dropped_non_zero) {
    digits.push_back('1');
    --point;
  }
  if (at < number.size()) {  // the exponent, held back from overflowing
    ++at;
    const bool exponent_negative = at < number.size() && number[at] == '-';
    if (at < number.size() && (number[at] == '-' || number[at] == '+')) ++at;
    long long exponent = 0;
    for (; at < number.size() && number[at] >= '0' && number[at] <= '9'; ++at)
      exponent = std::min(exponent * 10 + (number[at] - '0'), 100000LL);
    point += exponent_negative ? -exponent : exponent;
  }
  if (digits.empty()) return WithSign(negative, 0.0);
  // The leading digit's decimal exponent: past 308 no double, below -324 not even half the
  // smallest one.
  const long long leading = point + static_cast<long long>(digits.size()) - 1;
  if (leading > 309 || leading < -325) return std::nullopt;

  Natural numerator;
  for (const char c : digits) numerator.MultiplyAdd(10, static_cast<uint32_t>(c - '0'));
  Natural denominator(1);
  if (point >= 0) numerator.MultiplyPower(10, static_cast<int>(point));
  else denominator.MultiplyPower(10, static_cast<int>(-point));

  // Scaled by 2 to the power shift, the quotient's top bit is bit 54: the estimate from the
  // lengths is that or one below it.
  int shift = 54 - (numerator.BitLength() - denominator.BitLength());
  Fraction scaled = Scaled(numerator, denominator, shift);
  if (scaled.numerator < scaled.top) scaled = Scaled(numerator, denominator, ++shift);
  uint64_t q = 0;
  for (int bit = 54; bit >= 0; --bit, scaled.top.ShiftRightOne()) {
    if (!(scaled.numerator < scaled.top)) {
      scaled.numerator.Subtract(scaled.top);
      q |= uint64_t{1} << bit;
    }
  }
  const std::optional<double> value = Round(q, !scaled.numerator.IsZero(), 54 - shift);
  if (!value || *value == 0) return std::nullopt;
  return WithSign(negative, *value);
}

std::string FormatGeneral(double value, int precision) {
  if (std::isnan(value)) return "nan";
  const bool negative = std::signbit(value);
  const std::string sign = negative ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  precision = std::max(precision, 1);
  if (value == 0) return sign + "0";

  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> kMantissaBits & 0x7FF);
  uint64_t mantissa = bits & ((uint64_t{1} << kMantissaBits) - 1);
  if (biased) mantissa |= uint64_t{1} << kMantissaBits;
  // value = mantissa * 2^binary = mantissa * 5^-binary * 10^binary
  const int binary = std::max(biased, 1) - kExponentBias - kMantissaBits;
  Natural exact(mantissa);
  if (binary >= 0) exact.ShiftLeft(binary);
  else exact.MultiplyPower(5, -binary);
  std::string digits = exact.Digits();
  int exponent = static_cast<int>(digits.size()) - 1 + std::min(binary, 0);

  const size_t kept = static_cast<size_t>(precision);
  if (digits.size() > kept) {
    const char next = digits[kept];
    const bool beyond_half = digits.find_first_not_of('0', kept + 1) != std::string::npos;
    const bool up = next > '5' || (next == '5' && (beyond_half || (digits[kept - 1] - '0') % 2));
    digits.resize(kept);
    if (up) {
      size_t i = kept;
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i > 0) {
        ++digits[i - 1];
      } else {  // all nines: one more digit in front, one fewer behind
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text = sign;
  if (exponent < -4 || exponent >= precision) {
    text += digits[0];
    if (digits.size() > 1) text += '.' + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    text += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (exponent < 0) {
    text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else {
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) text += digits + std::string(whole - digits.size(), '0');
    else text += digits.substr(0, whole) + '.' + digits.substr(whole);
  }
  return text;
}

}  // namespace decimal_float
