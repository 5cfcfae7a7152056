// The order file's field codec: the field text table, the hexadecimal forms,
// the quoted lines and their exact round trip, the line framing and the key
// byte.

#include "files/orderfilecodec.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

using namespace vls::files;

namespace {

// FieldToText picks its form by the kind, not by the type the QVariant holds. A null value
// therefore has two answers: "null" for texts, dates and autoincrements, "0" for integers,
// booleans and floats.
TEST(FieldCodec, FieldTextTable) {
  struct Case {
    const char* name;
    QVariant value;
    FieldKind kind;
    const char* text;
  };
  // Text is written as UTF-16 with the low byte first: A is U+0041 and becomes 4100, U+0410
  // becomes 1004. Dates are day numbers with the time as a fraction, so 18:00 adds 18/24 = 0.75 to
  // day 45000. Day numbers 0 and 100 both count as no date.
  const Case cases[] = {
      {"text AB", QString("AB"), FieldKind::Text, "0x41004200"},
      {"Cyrillic A", QString(QChar(0x0410)), FieldKind::Text, "0x1004"},
      {"empty text", QString(), FieldKind::Text, "null"},
      {"empty but not null text", QString(""), FieldKind::Text, "null"},
      {"null integer", QVariant(), FieldKind::Integer, "0"},
      {"null boolean", QVariant(), FieldKind::Boolean, "0"},
      {"null float", QVariant(), FieldKind::Float, "0"},
      {"null date", QVariant(), FieldKind::DateTime, "null"},
      {"null autoincrement", QVariant(), FieldKind::AutoIncrement, "null"},
      {"integer", 1234, FieldKind::Integer, "1234"},
      {"negative integer", -17, FieldKind::Integer, "-17"},
      {"autoincrement", 9, FieldKind::AutoIncrement, "9"},
      {"true", true, FieldKind::Boolean, "1"},
      {"false", false, FieldKind::Boolean, "0"},
      {"float rounded to four decimals", 12.34567, FieldKind::Float, "12.3457"},
      {"whole float", 3.0, FieldKind::Float, "3"},
      {"negative float", -2.5, FieldKind::Float, "-2.5"},
      {"float tie to even down", 0.00125, FieldKind::Float, "0.0012"},
      {"day number with time", 45000.75, FieldKind::DateTime, "45000.75"},
      {"zero date", 0.0, FieldKind::DateTime, "null"},
      {"first hundred days", 100.0, FieldKind::DateTime, "null"},
      {"date value", QDate(2023, 3, 15), FieldKind::DateTime, "45000"},
      {"date and time value", QDateTime(QDate(2023, 3, 15), QTime(18, 0)), FieldKind::DateTime, "45000.75"},
      {"other type", QByteArray("\x01\x02"), FieldKind::Other, "0x"},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldToText(c.value, c.kind), QString(c.text)) << c.name;
}

// Decoding gets no kind, so the spelling alone decides: quotes are stripped, 0x is read as
// low-byte-first words, the rest is trimmed and passed on. An unfinished word such as 0x410 is
// dropped, doubled apostrophes stay doubled, and a lone apostrophe is not taken for a quoted text.
TEST(FieldCodec, DecodeTable) {
  const struct {
    const char* in;
    QString out;
  } cases[] = {
      {"'abc'", "abc"},
      {"0x41004200", "AB"},
      {"0x", ""},
      {"0x410", ""},
      {" 12 ", "12"},
      {"null", "null"},
      {"0x4a00", "J"},
      {"0x4A00\r\n", "J"},
      {"45000.75", "45000.75"},
      // a quoted text that looks like a field text stays a text
      {"'0x4100'", "0x4100"},
      {"'It''s'", "It''s"},
      {"'", "'"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeFieldText(QString(c.in)), c.out) << c.in;
}

// The two readers differ in byte order: HexWordsToText takes 4100 as A, HexToText takes 0041. Both
// drop a last group of fewer than four digits, and BytesOfHexText drops a lone last digit.
TEST(FieldCodec, HexForms) {
  EXPECT_EQ(HexWordsToText(u"4100420"), "A");
  EXPECT_EQ(HexToText(u"00410042"), "AB");
  EXPECT_EQ(HexToText(u"0041004"), "A");
  EXPECT_EQ(HexToText(u""), "");
  EXPECT_EQ(TextToWordHex(u"A\u0416"), "00410416");
  EXPECT_EQ(HexBytesOfText("Az"), "417A");
  // The length is given because the bytes start with NUL: measured as a C string, they would be
  // empty.
  EXPECT_EQ(HexBytesOfText(QByteArray("\x00\xff", 2)), "00FF");
  EXPECT_EQ(BytesOfHexText("417a0"), "Az");
  EXPECT_EQ(HexBytesOfText(""), "");
}

// Texts that once came back changed: apostrophes turned into NUL characters,
// line breaks and blanks trimmed away, characters lost to the 8-bit page.
TEST(FieldCodec, RoundTripsExactly) {
  const QString texts[] = {
      QString::fromUtf8("Потолок Иванова"),
      "It's O'Brien's",
      "'quoted'",
      "a''b",
      "two\r\nlines\n",
      " padded ",
      QString::fromUtf8("emoji \xF0\x9F\x98\x80 and \xE2\x82\xAC"),
      "0x4100",
      "null",
      "\t",
  };
  for (const QString& t : texts) {
    EXPECT_EQ(DecodeFieldText(FieldToText(t, FieldKind::Text)), t) << t.toStdString();
    const QString line = QuotedOrNull(t);
    // A line break inside the line would split one field into two when the file is cut into lines.
    EXPECT_FALSE(line.contains('\n') || line.contains('\r')) << t.toStdString();
    EXPECT_EQ(DecodeFieldText(line), t) << t.toStdString();
    // and through the 8-bit file
    const QStringList back = SplitOrderFileLines(JoinOrderFileLines({line}));
    // An assertion that stops the test, because back[0] is read next.
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(DecodeFieldText(back[0]), t) << t.toStdString();
    EXPECT_FALSE(DecodeFieldText(line).contains(QChar(0)));
    EXPECT_EQ(HexToText(TextToWordHex(t)), t);
  }
  EXPECT_EQ(QuotedOrNull(u""), "null");
  // Apostrophes inside the text are not doubled. This has to match DecodeFieldText, which takes
  // off the outer pair and leaves the inner ones as they are.
  EXPECT_EQ(QuotedOrNull(u"It's"), "'It's'");
  EXPECT_EQ(QuotedOrNull(QString::fromUtf8("Слой")), QString::fromUtf8("'Слой'"));
}

TEST(FieldCodec, LinesAndScrambling) {
  const QByteArray text = JoinOrderFileLines({"0", QString::fromUtf8("'Ж'"), ""});
  // Each line, the last one included, ends with CR LF, and Ж is the single byte C6 of
  // Windows-1251. The final CR LF closes the last line, so the empty third line comes back as a
  // line and no fourth one appears.
  EXPECT_EQ(text, QByteArray("0\r\n'\xC6'\r\n\r\n"));
  EXPECT_EQ(SplitOrderFileLines(text), (QStringList{"0", QString::fromUtf8("'Ж'"), ""}));
  // Reading also takes a bare LF and a last line without a break.
  EXPECT_EQ(SplitOrderFileLines("a\nb"), (QStringList{"a", "b"}));

  QByteArray all(256, Qt::Uninitialized);
  // Each byte holds its own index, so once[i] shows what the value i turns into.
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
  const QByteArray once = ScrambleOrderFile(all);
  EXPECT_NE(once, all);
  // The same call scrambles and restores. The value equal to the key byte becomes 0, as it does
  // under an exclusive or.
  EXPECT_EQ(ScrambleOrderFile(once), all);
  EXPECT_EQ(once[OrderFileKeyByte], '\0');
}

}  // namespace
