#pragma once
// The tagged value that the INI reads take as default and return: a kind and a content,
// converted by the default's kind. The installer itself passes and uses text values only.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

enum class VariantKind {
  Empty, Null,
  Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64,
  Single, Double, Currency, Date,
  String, WideString, StrArg,
  Boolean,
  Object, Nested,  // Nested last: the fuzz targets pick any kind up to it
};

class VariantValue {
 public:
  VariantValue() = default;  // Empty
  static VariantValue Text(std::string s);
  // kind: one of the integer kinds (Int64 is not one); any other gives Int32.
  static VariantValue Integer(int32_t v, VariantKind kind = VariantKind::Int32);
  // kind: Single, Double, Currency or Date; any other gives Double.
  static VariantValue Float(double v, VariantKind kind = VariantKind::Double);
  static VariantValue Bool(bool v);
  static VariantValue OfKind(VariantKind kind);  // a content-less value of any kind

  VariantKind kind() const { return kind_; }
  bool IsIntegerKind() const;
  bool IsFloatKind() const;
  bool IsTextKind() const;

  // The text form that WriteValue writes: a text as it is, an integer in decimal, a
  // floating number in its shortest form that reads back to the same double ("." as the
  // decimal point), a boolean as "True" or "False"; a value without content is empty.
  std::string AsText() const;
  // The integer; a boolean as 1 or 0; a text that StrToInt reads; anything else 0.
  int32_t AsInteger() const;
  // The floating or integer content; a text through ValueToFloat; anything else 0.
  double AsFloat() const;
  // The boolean; an integer that is not 0; a text that StrToBool reads; anything else false.
  bool AsBool() const;

  friend bool operator==(const VariantValue&, const VariantValue&) = default;

 private:
  VariantKind kind_ = VariantKind::Empty;
  std::variant<std::monostate, int32_t, double, bool, std::string> content_;
};

// 0 when the text is not a number; "." is the decimal point whatever the locale.
double ValueToFloat(std::string_view text);

// A value text as stored in an INI list, converted by the kind of default_value: integer
// kinds give Int32, floating kinds Double, text kinds String, the boolean kind Boolean.
// A text that does not parse as an integer or boolean keeps default_value, as does a
// default of any other kind, whatever the text.
VariantValue ConvertStoredText(std::string_view stored, const VariantValue& default_value);
