/*
 * Checks the two halves of the Windows-1251 codec, toCp1251 and fromCp1251, against each other and
 * against fixed byte values. Characters that have a code run in both directions, so a table that
 * is right one way only still fails. Input without a counterpart is checked apart, since that
 * conversion loses the original.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1251, EveryCyrillicLetterMapsBothWays) {
  // А..я are the bytes 0xC0..0xFF in alphabet order.
  for (int i = 0; i < 64; ++i) {
    const QChar letter(static_cast<char16_t>(0x0410 + i));
    const QByteArray byte(1, static_cast<char>(0xC0 + i));
    EXPECT_EQ(vls::toCp1251(QString(letter)), byte) << i;
    EXPECT_EQ(vls::fromCp1251(byte), QString(letter)) << i;
  }
}

TEST(Cp1251, LettersOutsideTheBlockAndSigns) {
  struct Case {
    char16_t unit;
    unsigned char byte;
  };
  const Case cases[] = {
      {u'Ё', 0xA8}, {u'ё', 0xB8}, {u'№', 0xB9}, {u'Є', 0xAA},
      {u'і', 0xB3}, {u'€', 0x88}, {u'«', 0xAB}, {u'\u00A0', 0xA0},
  };
  for (const auto& c : cases) {
    const QByteArray byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(vls::toCp1251(QString(QChar(c.unit))), byte) << int(c.byte);
    EXPECT_EQ(vls::fromCp1251(byte), QString(QChar(c.unit))) << int(c.byte);
  }
}

TEST(Cp1251, MixedTextRoundTrips) {
  const QString text = QStringLiteral("Ёлка, ёжик и 12.5 м² — \"Потолок\"\r\n");
  const QByteArray bytes = vls::toCp1251(text);
  EXPECT_EQ(bytes.size(), text.size());  // one byte per character
  // Only the superscript two has no code here, so the way back differs from the source in that one
  // place; the long dash survives.
  EXPECT_EQ(vls::fromCp1251(bytes), QString(text).replace(u'²', u'?'));
}

TEST(Cp1251, CharactersWithoutCodeBecomeQuestionMarks) {
  EXPECT_EQ(vls::toCp1251(u"aąb"), QByteArray("a?b"));
  // A character outside the BMP is one "?", not two.
  EXPECT_EQ(vls::toCp1251(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
  // A lone surrogate has no code either.
  EXPECT_EQ(vls::toCp1251(QString(QChar(0xD800))), QByteArray("?"));
  EXPECT_EQ(vls::toCp1251(u""), QByteArray());
}

TEST(Cp1251, TheUndefinedByteDecodesAsReplacement) {
  EXPECT_EQ(vls::fromCp1251(QByteArray("a\x98z")), QString::fromUtf16(u"a\uFFFDz"));
  // Built by count, because a literal holding only a NUL would give an empty array.
  EXPECT_EQ(vls::fromCp1251(QByteArray(1, '\0')), QString(QChar(0)));
}

}  // namespace
