#include "platform/numtext.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

struct GeneralCase {
  double value;
  const char* text;
};

TEST(FloatToSqlText, WritesTheGeneralForm) {
  const GeneralCase cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {0.1, "0.1"},
      {100.0, "100"},
      {-2.25, "-2.25"},
      {2.5, "2.5"},
      {3.0, "3"},
      {1500.0, "1500"},
      {0.05, "0.05"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {-0.000012345, "-1.2345E-5"},
      {1e16, "1E16"},
      {1.5e20, "1.5E20"},
      {1e15, "1E15"},                          // 16 integer digits
      {999999999999999.0, "999999999999999"},  // 15 integer digits stay fixed
      {1.0 / 3.0, "0.333333333333333"},        // 15 significant digits
      {2.0 / 3.0, "0.666666666666667"},        // 5 or more rounds up
      {0.1 + 0.2, "0.3"},                      // binary noise beyond 15 digits vanishes
      {123456789012344.5, "123456789012345"},  // a 5 rounds away from zero, not to even
      {-123456789012344.5, "-123456789012345"},
      {9.9999999999999999, "10"},  // carry into a new digit
      {1e-300, "1E-300"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {12345.678, "12345.678"},
      // Where the shortest form has 15 digits or fewer it is the rounding; a
      // longer one, or a subnormal (whose spacing is wider than its digits),
      // is rounded from the exact value.
      {0.123456789012345, "0.123456789012345"},
      {0.1234567890123456, "0.123456789012346"},
      {1234567890123455.0, "1.23456789012346E15"},  // an exact tie at the 16th digit
      {2.2250738585072014e-308, "2.2250738585072E-308"},
      {2.225073858507201e-308, "2.2250738585072E-308"},
      {5e-324, "4.94065645841247E-324"},
      {-5e-324, "-4.94065645841247E-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(vls::FloatToSqlText(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(FloatToSqlText, NonFiniteValuesHaveAText) {
  EXPECT_EQ(vls::FloatToSqlText(std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(vls::FloatToSqlText(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(vls::FloatToSqlText(-std::numeric_limits<double>::infinity()), "-INF");
}

struct FixedCase {
  double value;
  int digits;
  const char* text;
};

TEST(FloatToSqlTextF, WritesTheFixedForm) {
  const FixedCase cases[] = {
      {3.0, 2, "3.00"},
      {2.5, 2, "2.50"},
      {-0.125, 2, "-0.13"},  // exact half rounds away from zero
      {0.125, 2, "0.13"},
      {2.675, 2, "2.67"},  // the double lies just below the half
      {0.0, 2, "0.00"},
      {12.3, 4, "12.3000"},
      {1234567.891, 2, "1234567.89"},  // no thousands separator
      {0.999, 2, "1.00"},
      {0.05, 2, "0.05"},
      {0.006, 2, "0.01"},
      {0.004, 2, "0.00"},
      {-0.004, 2, "0.00"},  // rounds to zero: no sign
      {999.999, 2, "1000.00"},
      {7.5, 0, "8"},
      {-7.5, 0, "-8"},
      {123.456, 1, "123.5"},
      {0.5, 8, "0.50000000"},
      {1234567890123.4567, 5, "1234567890123.45700"},  // 16 significant digits kept
      {1e20, 2, "1E20"},                               // more integer digits than the precision
      {12345678901234567.0, 2, "1.234567890123457E16"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vls::FloatToSqlTextF(c.value, c.digits), QString::fromLatin1(c.text))
        << c.value << " digits " << c.digits;
}

TEST(FloatToSqlTextF, RoundsTheExactValueAtEveryScale) {
  // The texts round the double's exact decimal expansion: the longest ones
  // (the smallest values), values just beside a power of ten, and digits
  // past the shortest text that reads back the same double.
  const struct {
    double value;
    const char *general, *fixed2, *fixed6of18;
  } cases[] = {
      {5e-324, "4.94065645841247E-324", "0.00", "0.000000"},
      {2.2250738585072014e-308, "2.2250738585072E-308", "0.00", "0.000000"},
      {std::ldexp(1.0, -30), "9.31322574615479E-10", "0.00", "0.000000"},
      {std::nextafter(1000.0, 0.0), "1000", "1000.00", "1000.000000"},
      {std::nextafter(0.001, 1.0), "0.001", "0.00", "0.001000"},
      {0.30000000000000004, "0.3", "0.30", "0.300000"},
      {0.125, "0.125", "0.13", "0.125000"},  // a short exact tie: its last digit decides
      {2.5, "2.5", "2.50", "2.500000"},
      {1e23, "1E23", "9.999999999999999E22", "9.99999999999999916E22"},
      {std::ldexp(1.0, 63), "9.22337203685478E18", "9.223372036854776E18", "9.22337203685477581E18"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vls::FloatToSqlText(c.value), QString::fromLatin1(c.general)) << c.value;
    EXPECT_EQ(vls::FloatToSqlTextF(c.value, 2), QString::fromLatin1(c.fixed2)) << c.value;
    EXPECT_EQ(vls::FloatToSqlTextF(c.value, 6, 18), QString::fromLatin1(c.fixed6of18)) << c.value;
  }
}

TEST(NumberTexts, IgnoreTheUserLocale) {
  // A default locale with "," and a grouping separator must change nothing.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

  EXPECT_EQ(vls::FloatToSqlText(1234.5), "1234.5");
  EXPECT_EQ(vls::FloatToSqlTextF(1234567.891, 2), "1234567.89");
  EXPECT_EQ(vls::LeadingNumber(u"1.5"), 1.5);
  EXPECT_EQ(vls::GridWidthText({1200, 80}), "1200;80;");

  QLocale::setDefault(saved);
}

struct HexCase {
  const char16_t* text;
  unsigned word;
  unsigned byte;
};

TEST(HexText, ReadsDigitRunsIntoTheResultWidth) {
  const HexCase cases[] = {
      {u"", 0, 0},           {u"00E4", 228, 0xE4},
      {u"1a2B", 6699, 0x2B}, {u"12345", 9029, 0x45},  // only the last four (two) digits count
      {u"1FF", 0x1FF, 255},  {u"1 2", 258, 0x02},     // a blank is a zero digit
      {u"x1", 1, 1},                                  // so are letters that are no digit
      {u"-F", 15, 15},       {u"g7", 7, 7},
      {u"FFFF", 65535, 255}, {u"\u0661\u0662", 0, 0},  // non-Latin digits count as zero
  };
  for (const auto& c : cases) {
    const QStringView text(c.text);
    EXPECT_EQ(vls::HexTextToWord(text), c.word) << text.toString().toStdString();
    EXPECT_EQ(vls::HexTextToInt(text), c.word) << text.toString().toStdString();
    EXPECT_EQ(vls::HexTextToByte(text), c.byte) << text.toString().toStdString();
  }
}

TEST(RoundHalfEven, ExactHalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int decimals;
    double expected;
  };
  const Case cases[] = {
      {0.125, 2, 0.12}, {0.375, 2, 0.38},     {-0.125, 2, -0.12}, {2.5, 0, 2.0}, {3.5, 0, 4.0},
      {-2.5, 0, -2.0},  {1.23456, 4, 1.2346}, {0.285, 2, 0.28},   // 0.285 * 100 lies just below the half
      {2.675, 2, 2.68},                                           // 2.675 * 100 is exactly 267.5 in binary: to even
      {25.0, -1, 20.0},                                           // tens
      {35.0, -1, 40.0}, {0.0, 3, 0.0},        {1e300, 4, 1e300},  // too large to scale: unchanged
  };
  for (const auto& c : cases) EXPECT_EQ(vls::RoundHalfEven(c.value, c.decimals), c.expected) << c.value;
  EXPECT_TRUE(std::isnan(vls::RoundHalfEven(std::nan(""), 2)));
}

TEST(LeadingInt, ReadsLikeTheRunTimeConversion) {
  struct Case {
    const char16_t* text;
    int expected;
  };
  const Case cases[] = {
      {u"", 0},
      {u"abc", 0},
      {u"12abc", 12},
      {u" -5", -5},
      {u"+7", 7},
      {u"\t 3", 3},
      {u"- 3", 0},
      {u"120px", 120},
      {u"1.9", 1},
      {u"99999999999", 2147483647},
      {u"-99999999999", -2147483647 - 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vls::LeadingInt(QStringView(c.text)), c.expected) << QStringView(c.text).toString().toStdString();
}

TEST(LeadingNumber, TakesTheNumberAtTheStartWithDotOnly) {
  struct Case {
    const char16_t* text;
    double expected;
  };
  const Case cases[] = {
      {u"0.5", 0.5},        {u"0,5", 0.0},
      {u"1.5e3x", 1500.0},  {u" 2.25", 2.25},
      {u"abc", 0.0},        {u"-3", -3.0},
      {u"1e", 1.0},         {u".5", 0.5},
      {u"5.", 5.0},         {u"1E-2", 0.01},
      {u"inf", 0.0},        {u"nan", 0.0},
      {u"1e999", HUGE_VAL}, {u"-1e999", -HUGE_VAL},
      {u"1e-999", 0.0},     {u"4.94065645841247E-324", 4.94065645841247e-324},  // subnormal
  };
  for (const auto& c : cases)
    EXPECT_EQ(vls::LeadingNumber(QStringView(c.text)), c.expected) << QStringView(c.text).toString().toStdString();
}

TEST(ParseNumberText, AcceptsDotOrCommaAndRejectsTheRest) {
  struct Case {
    const char16_t* text;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {u"1.5", 1.5},
      {u"1,5", 1.5},
      {u" -2,25 ", -2.25},
      {u"1E-5", 1e-5},
      {u"100", 100.0},
      {u"", std::nullopt},
      {u"  ", std::nullopt},
      {u"1,234.5", std::nullopt},
      {u"12abc", std::nullopt},
      {u"-", std::nullopt},
      {u"1.5.", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vls::ParseNumberText(QStringView(c.text)), c.expected) << QStringView(c.text).toString().toStdString();
  EXPECT_EQ(vls::NumberTextOr(u"x", 7.0), 7.0);
}

TEST(GridWidthText, WritesAndSplitsPieces) {
  EXPECT_EQ(vls::GridWidthText({70, 90, 70}), "70;90;70;");
  EXPECT_EQ(vls::GridWidthText({}), "");

  struct Case {
    const char16_t* text;
    QList<int> pieces;
  };
  const Case cases[] = {
      {u"", {}},
      {u"80;90", {80}},  // text after the last ";" is no piece
      {u";abc;-5;", {0, 0, -5}},
      {u"120; 120px;", {120, 120}},
      {u"80;;120;", {80, 0, 120}},
  };
  for (const auto& c : cases) EXPECT_EQ(vls::GridWidthPieces(QStringView(c.text)), c.pieces);
}

TEST(GridWidthText, RestoresByPositionLeavingNonPositivePieces) {
  struct Case {
    const char16_t* text;
    QList<int> expected;
  };
  const QList<int> start{10, 20, 30};
  const Case cases[] = {
      {u"80;;120;", {80, 20, 120}}, {u"80;90", {80, 20, 30}},  {u"1;2;3;4;5;", {1, 2, 3}},
      {u"", {10, 20, 30}},          {u"-5;0;7;", {10, 20, 7}},
  };
  for (const auto& c : cases) {
    QList<int> widths = start;
    vls::ApplyGridWidthText(QStringView(c.text), widths);
    EXPECT_EQ(widths, c.expected) << QStringView(c.text).toString().toStdString();
  }
}

TEST(OrderGridWidthText, IsKeptByFieldName) {
  // The fourth column was rebound to the street field: its width is not saved.
  const QList<vls::GridColumnWidth> grid{{"Nik", 90}, {"ZakDate", 70}, {"Verszak", 60}, {"ulica", 150}, {"Name", 200}};
  EXPECT_EQ(vls::OrderGridWidthText(grid), "70;90;60;");
  EXPECT_EQ(vls::OrderGridWidthText({}), "");
  EXPECT_EQ(vls::OrderGridWidthText({{"zakdate", 70}}), "");  // names are case-sensitive

  QList<vls::GridColumnWidth> restored{{"Nik", 1}, {"ZakDate", 1}, {"Verszak", 1}, {"ulica", 1}, {"ordersdata", 1}};
  vls::ApplyOrderGridWidthText(u"70;90;0;55;33;", restored);
  EXPECT_EQ(restored[0].width, 90);
  EXPECT_EQ(restored[1].width, 70);
  EXPECT_EQ(restored[2].width, 1);   // 0 leaves the column
  EXPECT_EQ(restored[3].width, 1);   // a column of another field is never set
  EXPECT_EQ(restored[4].width, 55);  // piece 3 belongs to "ordersdata"; piece 4 is ignored
}

}  // namespace
