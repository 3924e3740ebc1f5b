/*
 * Holds a value as a kind and a content, and converts between text, numbers and booleans. The
 * factories set both; the As methods go by the content alone and fall back to 0, false or an empty
 * text where it does not convert. ConvertStoredText picks the target from the default's kind and
 * builds the result through the same factories, and ValueToFloat reads floating text for both it
 * and AsFloat.
 */
#include "formats/variant_value.h"

#include <string>

#include "common/text.h"
#include "formats/decimal_float.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Moves at past a run of decimal digits; false when there is none.
bool SkipDigits(std::string_view s, size_t& at) {
  const size_t start = at;
  while (at < s.size() && IsDigit(s[at])) ++at;
  return at > start;
}

// An optional sign, digits, optionally "." and digits, optionally an exponent, nothing
// after: "." is the decimal point whatever the locale, as the preference files hold it.
bool IsFloatText(std::string_view s) {
  size_t at = 0;
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
  // Digits are required before the point and after it: ".5" and "5." are both refused.
  if (!SkipDigits(s, at)) return false;
  if (at < s.size() && s[at] == '.' && !SkipDigits(s, ++at)) return false;
  if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
    ++at;
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
    if (!SkipDigits(s, at)) return false;
  }
  return at == s.size();
}

}  // namespace

double ValueToFloat(std::string_view text) {
  // Only leading spaces are passed over: " 1.5" gives 1.5, but "1.5 " fails the check below and
  // gives 0.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  std::string_view number = text.substr(first);
  if (!IsFloatText(number)) return 0;
  // Out of the double range: not a number the system can hold.
  return decimal_float::Read(number).value_or(0);
}

VariantValue VariantValue::Text(std::string s) {
  VariantValue v;
  v.kind_ = VariantKind::String;
  v.content_ = std::move(s);
  return v;
}

VariantValue VariantValue::Integer(int32_t value, VariantKind kind) {
  VariantValue v = OfKind(kind);
  if (!v.IsIntegerKind()) v.kind_ = VariantKind::Int32;
  // The value is not narrowed to its kind: 300 as UInt8 stays 300.
  v.content_ = value;
  return v;
}

VariantValue VariantValue::Float(double value, VariantKind kind) {
  VariantValue v = OfKind(kind);
  if (!v.IsFloatKind()) v.kind_ = VariantKind::Double;
  v.content_ = value;
  return v;
}

VariantValue VariantValue::Bool(bool value) {
  VariantValue v = OfKind(VariantKind::Boolean);
  v.content_ = value;
  return v;
}

VariantValue VariantValue::OfKind(VariantKind kind) {
  VariantValue v;
  // The content stays monostate, which the As methods read as empty, 0 or false.
  v.kind_ = kind;
  return v;
}

bool VariantValue::IsIntegerKind() const {
  switch (kind_) {
    case VariantKind::Int8: case VariantKind::UInt8: case VariantKind::Int16:
    case VariantKind::UInt16: case VariantKind::Int32: case VariantKind::UInt32:
      return true;
    default:
      return false;
  }
}

bool VariantValue::IsFloatKind() const {
  switch (kind_) {
    case VariantKind::Single: case VariantKind::Double: case VariantKind::Currency: case VariantKind::Date:
      return true;
    default:
      return false;
  }
}

bool VariantValue::IsTextKind() const {
  return kind_ == VariantKind::String || kind_ == VariantKind::WideString || kind_ == VariantKind::StrArg;
}

std::string VariantValue::AsText() const {
  if (const auto* s = std::get_if<std::string>(&content_)) return *s;
  if (const auto* i = std::get_if<int32_t>(&content_)) return std::to_string(*i);
  if (const auto* b = std::get_if<bool>(&content_)) return *b ? "True" : "False";
  if (const auto* d = std::get_if<double>(&content_)) {
    // The fewest digits that read back as the same number.
    std::string text;
    // 17 digits are enough for any finite double: 0.1 reads back at 15, while 0.1 + 0.2 needs 17,
    // since 15 and 16 digits give 0.3, another double.
    for (int precision = 15; precision <= 17; ++precision) {
      text = decimal_float::FormatGeneral(*d, precision);
      if (decimal_float::Read(text) == *d) break;
    }
    return text;
  }
  return {};
}

int32_t VariantValue::AsInteger() const {
  if (const auto* i = std::get_if<int32_t>(&content_)) return *i;
  if (const auto* b = std::get_if<bool>(&content_)) return *b ? 1 : 0;
  if (const auto* s = std::get_if<std::string>(&content_)) return text::StrToInt(*s).value_or(0);
  // A floating content gives 0 too; it is not rounded.
  return 0;
}

double VariantValue::AsFloat() const {
  if (const auto* d = std::get_if<double>(&content_)) return *d;
  if (const auto* i = std::get_if<int32_t>(&content_)) return *i;
  if (const auto* s = std::get_if<std::string>(&content_)) return ValueToFloat(*s);
  // A boolean gives 0 even when true, though AsInteger gives 1 for it.
  return 0;
}

bool VariantValue::AsBool() const {
  if (const auto* b = std::get_if<bool>(&content_)) return *b;
  if (const auto* i = std::get_if<int32_t>(&content_)) return *i != 0;
  if (const auto* s = std::get_if<std::string>(&content_)) return text::StrToBool(*s).value_or(false);
  // Floating content ends here too, so even 1.5 is false.
  return false;
}

VariantValue ConvertStoredText(std::string_view stored, const VariantValue& default_value) {
  if (default_value.IsTextKind()) return VariantValue::Text(std::string(stored));
  // Unlike the kinds below, text that is no number does not keep the default: "abc" with a default
  // of 1.5 gives 0.
  if (default_value.IsFloatKind()) return VariantValue::Float(ValueToFloat(stored));
  if (default_value.IsIntegerKind()) {
    const auto number = text::StrToInt(stored);
    // Parsed text gives Int32 even for a UInt8 default, while text that fails returns the default
    // with its own kind.
    return number ? VariantValue::Integer(*number) : default_value;
  }
  if (default_value.kind() == VariantKind::Boolean) {
    const auto flag = text::StrToBool(stored);
    return flag ? VariantValue::Bool(*flag) : default_value;
  }
  return default_value;
}
