/*
 * Feeds ParseTextData small tables held in memory, one numbered and quoted text a line, and checks
 * the map or the error message it fills in. QuoteTextData is tested through the parser, since what
 * it writes must read back unchanged. A fresh map and error string go into each parse, so no case
 * sees another's entries.
 */
#include "texts/textdata.h"

#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

using namespace vls;

TEST(TextData, ReadsNumbersAndEscapedTexts) {
  const QByteArray data =
      "# comment line\n"
      "\n"
      "0001 \"Angles: \"\n"
      "0089 \"\\n already defined\\n\"\n"
      "1182 \"\\\\prices.xls\"\n"
      "0512 \"Dimensions in \\\"Coordinates\\\"\"\r\n"
      "1491 \"deux\\u00A0: tab\\there\\r\"\n"
      "7 \"\xd0\x9a\xd1\x83\xd1\x82\xd0\xb8\"\n";
  QMap<int, QString> texts;
  QString error;
  ASSERT_TRUE(ParseTextData(data, &texts, &error)) << error.toStdString();
  // Eight lines give six texts: the comment and the empty line add no entry.
  EXPECT_EQ(texts.size(), 6);
  EXPECT_EQ(texts.value(1), QStringLiteral("Angles: "));
  EXPECT_EQ(texts.value(89), QStringLiteral("\n already defined\n"));
  EXPECT_EQ(texts.value(1182), QStringLiteral("\\prices.xls"));
  EXPECT_EQ(texts.value(512), QStringLiteral("Dimensions in \"Coordinates\""));
  EXPECT_EQ(texts.value(1491), QStringLiteral("deux\u00A0: tab\there\r"));
  EXPECT_EQ(texts.value(7), QStringLiteral("Кути"));
}

TEST(TextData, QuotedFormReadsBackToTheSameText) {
  const QString samples[] = {
      QStringLiteral(""),
      QStringLiteral(" "),
      QStringLiteral("\n - client already defined\n"),
      QStringLiteral("a\\b\"c\td\re"),
      QStringLiteral("Pour terminer\u00A0!"),
      QStringLiteral("За период от          по"),
  };
  for (const QString& sample : samples) {
    const QByteArray line = "0042 " + QuoteTextData(sample).toUtf8() + "\n";
    // The only line feed allowed is the one appended above, so tabs and line feeds of the sample
    // must leave as escapes.
    EXPECT_FALSE(line.contains('\t'));
    EXPECT_EQ(line.count('\n'), 1) << "one text a line";
    QMap<int, QString> texts;
    QString error;
    ASSERT_TRUE(ParseTextData(line, &texts, &error)) << error.toStdString();
    EXPECT_EQ(texts.value(42), sample);
  }
  // The round trip would also pass with a raw no-break space; this pins the escape and its capital
  // digits.
  EXPECT_EQ(QuoteTextData(QStringLiteral("a\u00A0b")), QStringLiteral("\"a\\u00A0b\""));
}

TEST(TextData, RejectsMalformedLinesWithTheirLineNumber) {
  const struct {
    const char* data;
    // A fragment of the message, not the whole: lines count from 1, and a repeated number is an
    // error instead of replacing the first text.
    const char* expected;
  } cases[] = {
      {"0001 \"ok\"\nx001 \"bad\"\n", "line 2"},  {"0001 no quotes\n", "line 1"},
      {"0001 \"unterminated\n", "line 1"},        {"0001 \"a\" trailing\n", "line 1"},
      {"0001 \"a\"\n0001 \"b\"\n", "twice"},      {"5000 \"beyond\"\n", "outside"},
      {"12345 \"five digits\"\n", "line 1"},      {"0001 \"\\q\"\n", "escape"},
      {"0001 \"\\u00G0\"\n", "four hexadecimal"}, {"0001\"no blank\"\n", "line 1"},
  };
  for (const auto& c : cases) {
    QMap<int, QString> texts;
    QString error;
    EXPECT_FALSE(ParseTextData(c.data, &texts, &error)) << c.data;
    EXPECT_TRUE(error.contains(QLatin1String(c.expected))) << c.data << " -> " << error.toStdString();
  }
}
