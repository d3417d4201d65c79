// The numeric edit's rules without a widget: what a text checks as, how many decimals values
// are written with, steps within the limits, and how an edit is judged.

#include "common/controls/num_edit_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using zov::controls::NumCheck;
using zov::controls::NumEditModel;
using zov::controls::Refusal;

namespace {

constexpr float Lowest = NumEditModel::LowestLimit;
constexpr float Highest = NumEditModel::HighestLimit;

TEST(NumEditCheck, GivesTheResultOfEveryKindOfText) {
  struct Case {
    const char* text;
    float minimum;
    float maximum;
    NumCheck expected;
  };
  const Case cases[] = {
      {"", Lowest, Highest, NumCheck::NotANumber},
      {"+", Lowest, Highest, NumCheck::Started},
      {"-", Lowest, Highest, NumCheck::Started},
      {"12", Lowest, Highest, NumCheck::Valid},
      {"12a", Lowest, Highest, NumCheck::NotANumber},
      {"12 3", Lowest, Highest, NumCheck::NotANumber},
      {" 12 ", Lowest, Highest, NumCheck::Valid}, // blanks around one number, as the conversion reads them
      {"1e5", 0, 100, NumCheck::OutOfRange},
      {"1E-2", 0, 100, NumCheck::Valid},
      {"1e", Lowest, Highest, NumCheck::NotANumber},
      {"inf", Lowest, Highest, NumCheck::NotANumber},
      {"-inf", Lowest, Highest, NumCheck::NotANumber},
      {"INFINITY", Lowest, Highest, NumCheck::NotANumber},
      {"nan", Lowest, Highest, NumCheck::NotANumber},
      {"0x10", Lowest, Highest, NumCheck::NotANumber},
      {"0x1p3", Lowest, Highest, NumCheck::NotANumber},
      {"1,5", Lowest, Highest, NumCheck::NotANumber}, // a text the program wrote; the user's comma becomes a point
      {"1.5", Lowest, Highest, NumCheck::Valid},
      {".5", Lowest, Highest, NumCheck::Valid},
      {"5.", Lowest, Highest, NumCheck::Valid},
      {".", Lowest, Highest, NumCheck::Started},
      {"-.", Lowest, Highest, NumCheck::Started},
      {"+.", Lowest, Highest, NumCheck::Started},
      {"..", Lowest, Highest, NumCheck::NotANumber},
      {".-", Lowest, Highest, NumCheck::NotANumber},
      {" .", Lowest, Highest, NumCheck::NotANumber},
      {"+-1", Lowest, Highest, NumCheck::NotANumber},
      {"+7", 0, 10, NumCheck::Valid},
      {"\xd9\xa1", Lowest, Highest, NumCheck::NotANumber}, // an Arabic-Indic digit one
      {"1e39", Lowest, Highest, NumCheck::OutOfRange},     // beyond every float
      {"-1e39", Lowest, Highest, NumCheck::OutOfRange},
      {"1e-60", Lowest, Highest, NumCheck::Valid}, // below every float: zero
      {"100", 0, 100, NumCheck::Valid},
      {"0", 0, 100, NumCheck::Valid},
      {"100.001", 0, 100, NumCheck::OutOfRange},
      {"-0.001", 0, 100, NumCheck::OutOfRange},
  };
  NumEditModel model;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    model.set_limits(c.minimum, c.maximum);
    EXPECT_EQ(model.check(c.text), c.expected);
  }
}

TEST(NumEditCheck, ReadsTheNumberOfAValidTextAndTheMinimumOfAnyOther) {
  NumEditModel model;
  model.set_limits(-5, 50);
  EXPECT_FLOAT_EQ(model.number_of("12.5"), 12.5f);
  EXPECT_FLOAT_EQ(model.number_of("-"), -5);
  EXPECT_FLOAT_EQ(model.number_of("51"), -5);
  EXPECT_FLOAT_EQ(model.number_of("x"), -5);
  EXPECT_EQ(NumEditModel::message(NumCheck::OutOfRange), "Given value is out of range.\n");
  EXPECT_EQ(NumEditModel::message(NumCheck::NotANumber), "Characters must be a number.\n");
  EXPECT_TRUE(NumEditModel::message(NumCheck::Started).empty());
}

TEST(NumEditDecimals, GrowWithTheValuesWrittenAndNeverShrink) {
  struct Step {
    float value;
    const char* text;
  };
  const Step steps[] = {{0.5f, "0.5"}, {1.25f, "1.25"}, {0.5f, "0.50"}, {3, "3.00"}, {0.125f, "0.125"}, {2, "2.000"}};
  NumEditModel model;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    EXPECT_EQ(model.text_of(s.value), s.text);
  }
  EXPECT_EQ(model.make_format(7), "%.3f");
}

TEST(NumEditDecimals, AValueInExponentFormAddsNone) {
  NumEditModel model;
  EXPECT_EQ(model.make_format(1e-05f), "%.0f");
  EXPECT_EQ(model.make_format(1.5e-05f), "%.0f");
  EXPECT_EQ(model.make_format(-2.5e+07f), "%.0f");
  EXPECT_EQ(model.text_of(1e-05f), "0");
  EXPECT_EQ(model.decimals(), 0u);
}

TEST(NumEditSetNumber, RefusesValuesOutsideTheLimitsOrNotFinite) {
  NumEditModel model;
  model.set_limits(-1, 1);
  for (float value : {1.5f, -1.01f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(value);
    EXPECT_FALSE(model.text_of(value));
  }
  EXPECT_EQ(model.text_of(-1), "-1");
  EXPECT_EQ(model.decimals(), 0u); // a refused value adds no decimals
}

TEST(NumEditSetNumber, WritesABoundOfManyDigitsSoThatItReadsBackInRange) {
  NumEditModel model;
  model.set_limits(-1234.5678f, 1234.5678f);
  for (float bound : {1234.5678f, -1234.5678f}) {
    SCOPED_TRACE(bound);
    const std::optional<std::string> text = model.text_of(bound);
    ASSERT_TRUE(text);
    EXPECT_EQ(model.check(*text), NumCheck::Valid) << *text;
  }
  // The largest float is written in plain digits and reads back as itself.
  NumEditModel wide;
  const std::optional<std::string> highest = wide.text_of(Highest);
  ASSERT_TRUE(highest);
  EXPECT_EQ(highest->find_first_not_of("0123456789"), std::string::npos);
  EXPECT_EQ(wide.number_of(*highest), Highest);
}

TEST(NumEditStep, AddsStepsAndKeepsTheLimits) {
  struct Case {
    float number;
    float step;
    int count;
    float expected;
  };
  const Case cases[] = {
      {2.5f, 0.5f, 1, 3.0f}, {2.5f, 0.5f, -3, 1.0f}, {10, 1, 1, 10}, // at the maximum
      {-2, 1, -1, -1},                                             // below the minimum
      {5, 1, 1000000, 10},   {5, 1e38f, -2000000000, -1},
  };
  NumEditModel model;
  model.set_limits(-1, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " + " << c.count << " x " << c.step);
    model.set_step(c.step);
    EXPECT_FLOAT_EQ(model.stepped(c.number, c.count), c.expected);
  }
  model.set_step(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(model.text_of(model.stepped(5, 1)));
}

TEST(NumEditEdit, KeepsValidTextsAndStartedNumbersAndRestoresThePreviousTextOtherwise) {
  struct Case {
    const char* before;
    const char* after;
    NumCheck check;
    const char* restore;     // null: the edit stands
    const char* with_points = nullptr; // the text that stands in place of one with a comma
  };
  const Case cases[] = {
      {"12", "12a", NumCheck::NotANumber, "12"},
      {"1", "12", NumCheck::Valid, nullptr},
      {"", "-", NumCheck::Started, nullptr},
      {"-", "-a", NumCheck::NotANumber, "-"}, // the text before stands as it was
      {"5", "", NumCheck::NotANumber, "5"},
      {"99", "999", NumCheck::OutOfRange, "99"},
      {"1", "1.5", NumCheck::Valid, nullptr},
      {"", ".", NumCheck::Started, nullptr},
      {"-", "-.", NumCheck::Started, nullptr},
      {"1", "1,", NumCheck::Valid, nullptr, "1."},
      {"2.", "2.,", NumCheck::NotANumber, "2."},
      {"", ",", NumCheck::Started, nullptr, "."},
      {"42", "-1,75", NumCheck::Valid, nullptr, "-1.75"},
      {"42", "1,5,0", NumCheck::NotANumber, "42"},
      {"99", "99,9", NumCheck::Valid, nullptr, "99.9"},
      {"99", "999,5", NumCheck::OutOfRange, "99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.before << "\" -> \"" << c.after << '"');
    NumEditModel model;
    model.set_limits(-100, 100);
    const NumEditModel::EditOutcome outcome = model.settle_edit(c.before, c.after);
    EXPECT_EQ(outcome.check, c.check);
    EXPECT_EQ(outcome.restore.value_or("(stands)"), c.restore ? c.restore : "(stands)");
    EXPECT_EQ(outcome.with_points.value_or("(as typed)"), c.with_points ? c.with_points : "(as typed)");
  }
}

TEST(NumEditEdit, ATypedNumberCountsItsDecimals) {
  NumEditModel model;
  model.settle_edit("1.2", "1.25");
  EXPECT_EQ(model.decimals(), 2u);
  EXPECT_EQ(model.text_of(4), "4.00");
}

TEST(NumEditEdit, WithLimitsThatHoldNoNumberTheTextBeforeComesBack) {
  NumEditModel model;
  model.set_limits(5, 1);
  const NumEditModel::EditOutcome outcome = model.settle_edit("3", "3x");
  ASSERT_TRUE(outcome.restore);
  EXPECT_EQ(*outcome.restore, "3");
}

// A field of whole numbers, or of a count of decimals, takes no text with more decimals (nor
// one in exponent form, which could hide them); a whole-number field no point at all.
TEST(NumEditDecimalLimit, RefusesEveryTextWithMoreDecimalsThanTheFieldTakes) {
  struct Case {
    unsigned limit;
    const char* text;
    NumCheck check;
  };
  const Case cases[] = {
      {0, "25", NumCheck::Valid},       {0, "-", NumCheck::Started},      {0, ".", NumCheck::NotANumber},
      {0, "-.", NumCheck::NotANumber},  {0, "2.", NumCheck::NotANumber},  {0, "2.5", NumCheck::NotANumber},
      {0, "2.0", NumCheck::NotANumber}, {0, "1e3", NumCheck::NotANumber}, {0, " 7 ", NumCheck::Valid},
      {2, "2.", NumCheck::Valid},       {2, "2.34", NumCheck::Valid},     {2, "2.345", NumCheck::NotANumber},
      {2, ".", NumCheck::Started},      {2, "1.5e-3", NumCheck::NotANumber}, {2, "999", NumCheck::OutOfRange},
      {2, "0.050000", NumCheck::Valid}, {2, "2.3401", NumCheck::NotANumber}, {0, "2.000", NumCheck::NotANumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.limit << " decimals: \"" << c.text << '"');
    NumEditModel model;
    model.set_limits(-100, 100);
    model.set_decimal_limit(c.limit);
    EXPECT_EQ(model.check(c.text), c.check);
  }
  NumEditModel whole;
  whole.set_decimal_limit(0u);
  EXPECT_EQ(whole.settle_edit("2", "2,").restore, "2");
  EXPECT_FLOAT_EQ(whole.number_of("2.5"), whole.minimum());
}

TEST(NumEditDecimalLimit, ValuesAreWrittenWithNoMoreDecimalsThanTheFieldTakes) {
  NumEditModel model;
  model.set_decimal_limit(1u);
  EXPECT_EQ(model.text_of(2.34f), "2.3");
  EXPECT_EQ(model.text_of(3), "3.0");
  NumEditModel whole;
  whole.make_format(1.5f);
  whole.set_decimal_limit(0u);
  EXPECT_EQ(whole.text_of(40), "40");
  whole.set_limits(0.2f, 0.8f); // no whole number lies within: the nearest text is not valid
  EXPECT_EQ(whole.text_of(0.6f), "1");
}

} // namespace

// Why an edit is refused, by the field's rule: a decimal sign beside the number's own is a
// doubled key, whatever else the field takes; the others by the rule the edit broke.
TEST(NumEditRefusal, NamesTheRuleTheEditBroke) {
  struct Case {
    std::optional<unsigned> decimal_limit;
    const char* before;
    const char* after;
    Refusal why;
  };
  const Case cases[] = {
      {std::nullopt, "1.", "1..", Refusal::DoubledDecimalSign},  {std::nullopt, "1.", "1.,", Refusal::DoubledDecimalSign},
      {std::nullopt, "1.5", "1..5", Refusal::DoubledDecimalSign}, {std::nullopt, ".", "..", Refusal::DoubledDecimalSign},
      {2u, "1.2", "1.,2", Refusal::DoubledDecimalSign},           {std::nullopt, "1.2", "1.2.", Refusal::NotANumber},
      {std::nullopt, "1.2", ".1.2", Refusal::NotANumber},         {std::nullopt, "12", "12a", Refusal::NotANumber},
      {std::nullopt, "15", "150", Refusal::OutOfRange},           {0u, "2", "2,", Refusal::WholeNumbersOnly},
      {0u, "2", "2e", Refusal::NotANumber},                       {0u, "2", "2e3", Refusal::WholeNumbersOnly},
      {2u, "1.23", "1.234", Refusal::TooManyDecimals},            {2u, "1.2", "1.2x", Refusal::NotANumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
    NumEditModel model;
    model.set_limits(-100, 100);
    model.set_decimal_limit(c.decimal_limit);
    EXPECT_EQ(model.refusal_of(c.before, c.after), c.why);
  }
}

// What an edit put into the text, whole UTF-8 characters only.
TEST(NumEditRefusal, FindsWhatTheEditInserted) {
  EXPECT_EQ(NumEditModel::inserted("12", "1x2"), "x");
  EXPECT_EQ(NumEditModel::inserted("1.", "1.."), ".");
  EXPECT_EQ(NumEditModel::inserted("12", "12abc"), "abc");
  EXPECT_EQ(NumEditModel::inserted("100", "00"), "");
  EXPECT_EQ(NumEditModel::inserted("5", "5\xC3\xA4"), "\xC3\xA4");     // ä after the number
  // ö before ä shares a byte with it at either end: never half a character, so both are named.
  EXPECT_EQ(NumEditModel::inserted("\xC3\xA4", "\xC3\xB6\xC3\xA4"), "\xC3\xB6\xC3\xA4");
  EXPECT_EQ(NumEditModel::inserted("\xC3\xA4", "\xC3\xA4\xC3\xA4"), "\xC3\xA4");
}
