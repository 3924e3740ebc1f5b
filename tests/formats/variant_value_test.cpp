/*
 * Checks VariantValue, a value tagged with a kind, and the two free functions that read a number
 * from text and convert stored text by the kind of a default. The tests go from building values,
 * through the families of kinds and the content conversions, to those functions. Input that cannot
 * be converted raises no error but gives a zero, a false, an empty text or the default, so the
 * tables pair accepted input with input that ends that way.
 */
#include "formats/variant_value.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A factory keeps a requested kind of its own family and replaces others: Integer given Int64
// makes an Int32, and Float given String makes a Double.
TEST(VariantValue, FactoriesKeepTheirKindWithinTheirFamily) {
  EXPECT_EQ(VariantValue().kind(), VariantKind::Empty);
  EXPECT_EQ(VariantValue::Text("a").kind(), VariantKind::String);
  EXPECT_EQ(VariantValue::Integer(1, VariantKind::UInt16).kind(), VariantKind::UInt16);
  EXPECT_EQ(VariantValue::Integer(1, VariantKind::Int64).kind(), VariantKind::Int32);
  EXPECT_EQ(VariantValue::Float(1, VariantKind::Currency).kind(), VariantKind::Currency);
  EXPECT_EQ(VariantValue::Float(1, VariantKind::String).kind(), VariantKind::Double);
  EXPECT_EQ(VariantValue::Bool(true).kind(), VariantKind::Boolean);
  EXPECT_EQ(VariantValue::OfKind(VariantKind::Object).kind(), VariantKind::Object);
}

TEST(VariantValue, KindFamilies) {
  struct Case {
    VariantKind kind;
    bool integer, floating, text;
  };
  // Int64 is in none of the three families, in line with Integer turning it down above. Date
  // counts as floating and StrArg as text.
  const Case cases[] = {
      {VariantKind::Int8, true, false, false},       {VariantKind::UInt32, true, false, false},
      {VariantKind::Int64, false, false, false},     {VariantKind::Single, false, true, false},
      {VariantKind::Date, false, true, false},       {VariantKind::WideString, false, false, true},
      {VariantKind::StrArg, false, false, true},     {VariantKind::Boolean, false, false, false},
      {VariantKind::Null, false, false, false},      {VariantKind::Nested, false, false, false},
  };
  for (const Case& c : cases) {
    const VariantValue v = VariantValue::OfKind(c.kind);
    EXPECT_EQ(v.IsIntegerKind(), c.integer) << static_cast<int>(c.kind);
    EXPECT_EQ(v.IsFloatKind(), c.floating) << static_cast<int>(c.kind);
    EXPECT_EQ(v.IsTextKind(), c.text) << static_cast<int>(c.kind);
  }
}

TEST(VariantValue, ContentConversions) {
  struct Case {
    const char* name;
    VariantValue value;
    std::string text;
    int32_t integer;
    double floating;
    bool flag;
  };
  // A conversion does not go through another kind. The text $10 is hexadecimal 16 for AsInteger
  // but 0 for AsFloat; Float(1.5) gives 0 and false, not 1 and true; Bool(true) is 1 as an integer
  // but 0 as a float.
  const Case cases[] = {
      {"text", VariantValue::Text("a b"), "a b", 0, 0, false},
      {"numeric text", VariantValue::Text("$10"), "$10", 16, 0, true},
      {"float text", VariantValue::Text(" 2.5"), " 2.5", 0, 2.5, false},
      {"word text", VariantValue::Text("TRUE"), "TRUE", 0, 0, true},
      {"integer", VariantValue::Integer(-5), "-5", -5, -5, true},
      {"zero", VariantValue::Integer(0, VariantKind::UInt8), "0", 0, 0, false},
      {"float", VariantValue::Float(1.5), "1.5", 0, 1.5, false},
      {"tenth", VariantValue::Float(0.1), "0.1", 0, 0.1, false},
      {"true", VariantValue::Bool(true), "True", 1, 0, true},
      {"false", VariantValue::Bool(false), "False", 0, 0, false},
      {"empty", VariantValue(), "", 0, 0, false},
      {"null", VariantValue::OfKind(VariantKind::Null), "", 0, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.AsText(), c.text) << c.name;
    EXPECT_EQ(c.value.AsInteger(), c.integer) << c.name;
    EXPECT_EQ(c.value.AsFloat(), c.floating) << c.name;
    EXPECT_EQ(c.value.AsBool(), c.flag) << c.name;
  }
}

TEST(VariantValue, FloatTextReadsBackToTheSameNumber) {
  // The comparison is exact, so AsText has to write enough digits to restore the same double. Text
  // that ValueToFloat rejects comes back as 0, so the nonzero numbers also show that AsText writes
  // a notation the parser accepts.
  for (double d : {1.0 / 3, -2.5e-300, 1e21, 123456789.125, 0.0})
    EXPECT_EQ(ValueToFloat(VariantValue::Float(d).AsText()), d) << VariantValue::Float(d).AsText();
}

TEST(ValueToFloat, AcceptsPlainDecimalNumbersOnly) {
  struct Case {
    const char* text;
    double value;
  };
  // Leading spaces and a sign are accepted, but the sign must touch the digits, a point needs
  // digits on both sides and an exponent needs digits of its own. The whole text must fit: "1.5 "
  // and "1,5" give 0, not 1.5 or 1. A number too large for a double, such as 1e999, also gives 0
  // instead of infinity.
  const Case cases[] = {
      {"1.5", 1.5},    {" 1.5", 1.5},  {"  -2.5e3", -2500}, {"+2", 2},      {"1E-2", 0.01},
      {"1e+2", 100},   {"0012", 12},   {"1.5 ", 0},         {"1,5", 0},     {"", 0},
      {" ", 0},        {".5", 0},      {"5.", 0},           {"1e", 0},      {"e5", 0},
      {"\t1", 0},      {"- 1", 0},     {"1e999", 0},        {"inf", 0},     {"0x10", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ValueToFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST(ConvertStoredText, ConvertsByTheKindOfTheDefault) {
  // These defaults are neither zero nor false, so falling back on one can be told from a
  // conversion that gives zero.
  const VariantValue int_default = VariantValue::Integer(7, VariantKind::UInt8);
  const VariantValue float_default = VariantValue::Float(9, VariantKind::Currency);
  const VariantValue bool_default = VariantValue::Bool(true);
  struct Case {
    const char* stored;
    VariantValue default_value;
    VariantValue result;
  };
  // Text that does not parse is handled by kind. An integer or Boolean default comes back itself,
  // so "12 " gives 7; a floating default does not, so "1.5 " gives 0 and not 9. With a default of
  // kind Empty, Null or Int64 the stored text is ignored and the default returned.
  const Case cases[] = {
      {"-$10", int_default, VariantValue::Integer(-16)},
      {"0x1F", int_default, VariantValue::Integer(31)},
      {"12 ", int_default, int_default},
      {"", int_default, int_default},
      {"1.5", float_default, VariantValue::Float(1.5)},
      {"1.5 ", float_default, VariantValue::Float(0)},
      {"1,5", float_default, VariantValue::Float(0)},
      {"", float_default, VariantValue::Float(0)},
      {"fAlSe", bool_default, VariantValue::Bool(false)},
      {"-1", VariantValue::Bool(false), VariantValue::Bool(true)},
      {"yes", bool_default, bool_default},
      {" x ", VariantValue::OfKind(VariantKind::WideString), VariantValue::Text(" x ")},
      {"5", VariantValue(), VariantValue()},
      {"5", VariantValue::OfKind(VariantKind::Null), VariantValue::OfKind(VariantKind::Null)},
      {"5", VariantValue::OfKind(VariantKind::Int64), VariantValue::OfKind(VariantKind::Int64)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConvertStoredText(c.stored, c.default_value), c.result)
        << '"' << c.stored << "\" with a default of kind " << static_cast<int>(c.default_value.kind());
}

}  // namespace
