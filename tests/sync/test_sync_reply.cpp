// The reply grammars and the value forms, without a database.

#include "sync/fieldvalue.h"
#include "sync/replyparser.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace vls::sync {
namespace {

constexpr QByteArrayView kCheck = "1234567890";

TEST(CountersReply, CheckValueAtTheHeadMakesItValid) {
  struct Case {
    const char* reply;
    bool valid;
    QList<int> fields;
  } cases[] = {
      {"1234567890x", true, {}},  // the check value and one character: no fields
      {"1234567890", true, {}},
      {"123456789", false, {}},  // shorter than the check value
      {"", false, {}},
      {"1234567891x1&2&", false, {}},
      {"1234567890x0&300&120&45&0&7&0&0&250&900&", true, {0, 300, 120, 45, 0, 7, 0, 0, 250, 900}},
      {"1234567890x 12a&&-3&tail", true, {12, 0, -3}},  // text after the last "&" is dropped
  };
  for (const Case& c : cases) {
    const CountersReply r = ReadCountersReply(QByteArrayView(c.reply), kCheck);
    EXPECT_EQ(r.valid, c.valid) << c.reply;
    EXPECT_EQ(r.fields, c.fields) << c.reply;
  }
}

QList<QByteArray> Fields(const ReplyRecord& r) {
  QList<QByteArray> out;
  for (QByteArrayView f : r.fields) out << f.toByteArray();
  return out;
}

TEST(DataReply, SplitsRecordsAndFields) {
  const QByteArray reply = "lead&x&^2&1&g&15&'A'&^2&1&g&16&&junk^0&1&1234567890&^7&0&40&0&";
  DataReplyReader reader(reply);
  ReplyRecord r;
  QList<QList<QByteArray>> records;
  while (reader.next(r)) records << Fields(r);
  ASSERT_EQ(records.size(), 5);
  EXPECT_EQ(records[0], (QList<QByteArray>{"lead", "x"}));                 // text before the first "^" is a record
  EXPECT_EQ(records[1], (QList<QByteArray>{"2", "1", "g", "15", "'A'"}));  // a "^" cuts the record short
  EXPECT_EQ(records[2], (QList<QByteArray>{"2", "1", "g", "16", ""}));     // "junk" has no "&"
  EXPECT_EQ(records[3], (QList<QByteArray>{"0", "1", "1234567890"}));
  EXPECT_EQ(records[4], (QList<QByteArray>{"7", "0", "40", "0"}));

  // The whole reply keeps the data and summary records and splits each one
  // alike, read by position or in turn.
  const DataReply parsed = ReadDataReply(reply, kCheck);
  ASSERT_TRUE(parsed.valid());
  const QList<QList<QByteArray>> kept{records[1], records[2], records[4]};
  ASSERT_EQ(parsed.records.size(), kept.size());
  QList<QList<QByteArray>> inTurn;
  for (const ReplyRecord& k : parsed.records) inTurn << Fields(k);
  EXPECT_EQ(inTurn, kept);
  ReplyRecord reused;
  for (qsizetype i = kept.size() - 1; i >= 0; --i) {
    parsed.records.read(i, reused);
    EXPECT_EQ(Fields(reused), kept[i]) << i;
    EXPECT_EQ(reused.code, i == 2 ? 7 : 2);
  }
}

TEST(DataReply, CheckRecordDecidesWhetherItIsApplied) {
  struct Case {
    const char* reply;
    bool valid;
    bool checkFailed;
    int records;
  } cases[] = {
      {"^2&1&g&15&^0&1&1234567890&", true, false, 1},
      {"^2&1&g&15&", false, false, 1},                 // no check record: a cut transfer
      {"^2&1&g&15&^0&1&1234567891&", false, true, 1},  // a wrong one after the records
      {"^0&1&1234567890&^0&1&x&", false, true, 0},
      {"^0&1&", false, false, 0},                            // the check record without its value
      {"^23&1&g&^-1&1&g&^0&1&1234567890&", true, false, 0},  // codes 23 and -1 are ignored
      {"^2&-1&g&^2&^0&1&1234567890&", true, false, 0},       // kind -1 or none: neither data nor summary
      {"", false, false, 0},
      // The check record first: a reply broken off later is refused whole.
      {"^0&1&1234567890&^2&1&g&15&'A'&0&255&0&1&g&^2&0&15&1&", true, false, 2},
      {"^0&1&1234567890&^2&1&g&15&'A'&0&255&0&1&g&^2&0&15&1&\r\n", true, false, 2},
      {"^0&1&1234567890&^2&1&g&15&'A'&0&255&0&1&g&^2&0&15&", false, false, 2},  // inside the summary
      {"^0&1&1234567890&^2&1&g&15&'A'&0&255&0&1&g&", false, false, 1},          // before the summary
      {"^0&1&1234567890&^2&1&g&15&'A'&0&2", false, false, 1},                   // inside a field
      {"^0&1&1234567890&^2&1&g&15&'A'&0&255&0&1&g&^2&0&15&1&^", false, false, 2},
  };
  for (const Case& c : cases) {
    const DataReply r = ReadDataReply(QByteArrayView(c.reply), kCheck);
    EXPECT_EQ(r.valid(), c.valid) << c.reply;
    EXPECT_EQ(r.checkFailed, c.checkFailed) << c.reply;
    EXPECT_EQ(r.records.size(), c.records) << c.reply;
  }
}

TEST(DataReply, FieldIntReadsLeniently) {
  EXPECT_EQ(FieldInt(" 12a"), 12);
  EXPECT_EQ(FieldInt("-3"), -3);
  EXPECT_EQ(FieldInt("abc"), 0);
  EXPECT_EQ(FieldInt(""), 0);
  EXPECT_EQ(FieldInt("99999999999"), 2147483647);
}

schema::Column Col(schema::ColumnType type, int size = 0) { return {QLatin1StringView("c"), type, size}; }

TEST(FieldValue, LiteralsBecomeValuesOfTheColumnType) {
  using T = schema::ColumnType;
  const schema::Table& faktura = *schema::FindTable("faktura");
  struct Case {
    const char* field;
    Form form;
    schema::Column column;
    QVariant expected;  // invalid QVariant with refused = true: refused
    bool refused = false;
  } cases[] = {
      {"12.50", Form::Number, Col(T::Float), 12.5},
      {"1,5", Form::Number, Col(T::Float), 1.0},
      {"abc", Form::Number, Col(T::Float), 0.0},
      {" 7x", Form::Integer, Col(T::Int), qint64(7)},
      {" 7 ", Form::Plain, Col(T::Int), qint64(7)},
      {"-3", Form::Plain, Col(T::Int), qint64(-3)},
      {"12.50", Form::Plain, Col(T::Float), 12.5},
      {"7x", Form::Plain, Col(T::Int), QVariant(), true},
      {"abc", Form::Plain, Col(T::Int), QVariant(), true},
      {"1,5", Form::Plain, Col(T::Float), QVariant(), true},
      {"2.5", Form::Plain, Col(T::Int), QVariant(), true},  // no whole number
      {" 12a", Form::Identifier, Col(T::Int), qint64(12)},
      {"null", Form::Literal, Col(T::Int), QVariant()},
      {"NULL", Form::Literal, Col(T::Varchar, 50), QVariant()},
      {"12", Form::Literal, Col(T::Int), qint64(12)},
      {"12.5", Form::Literal, Col(T::Int), QVariant(), true},  // no whole number
      {"'12'", Form::Literal, Col(T::Int), qint64(12)},
      {"'x'", Form::Literal, Col(T::Int), QVariant(), true},
      {"'O''Brien'", Form::Literal, Col(T::Varchar, 50), QStringLiteral("O'Brien")},
      {"'a'b'", Form::Literal, Col(T::Varchar, 50), QVariant(), true},  // a lone quote
      // Doubled quotes at either end and side by side; a lone one at the end.
      {"''", Form::Literal, Col(T::Varchar, 50), QStringLiteral("")},
      {"''''", Form::Literal, Col(T::Varchar, 50), QStringLiteral("'")},
      {"'''a'''", Form::Literal, Col(T::Varchar, 50), QStringLiteral("'a'")},
      {"'a''''b'", Form::Literal, Col(T::Memo), QStringLiteral("a''b")},
      {"'ab''c'''", Form::Literal, Col(T::Varchar, 50), QStringLiteral("ab'c'")},
      {"'ab''", Form::Literal, Col(T::Varchar, 50), QVariant(), true},
      {"'abcdefgh'", Form::Literal, Col(T::Varchar, 5), QStringLiteral("abcde")},
      {"0x4100", Form::Literal, Col(T::Varchar, 50), QStringLiteral("A")},
      {"0x41", Form::Literal, Col(T::Varchar, 50), QVariant(), true},
      {"5000", Form::Literal, Col(T::DateTime), QVariant()},
      {"5001", Form::Literal, Col(T::DateTime), 5001.0},
      {"45000.75", Form::Literal, Col(T::DateTime), 45000.75},
      {"1", Form::Literal, Col(T::Logical), qint64(1)},
      // Number literals: a sign, a bare fraction, an exponent, a decimal
      // digit string longer than the quick read takes; a double's range.
      // A leading-number form into a text column writes the number read.
      {" 0012x", Form::Integer, Col(T::Varchar, 50), QStringLiteral("12")},
      {"9007199254740993", Form::Identifier, Col(T::Varchar, 50), QStringLiteral("9007199254740993")},
      {"2.50 m", Form::Number, Col(T::Varchar, 50), QStringLiteral("2.5")},
      {"0.1", Form::Number, Col(T::Memo), QStringLiteral("0.1")},
      {"+2.25", Form::Literal, Col(T::Float), 2.25},
      {"-.5", Form::Literal, Col(T::Float), -0.5},
      {"5.", Form::Literal, Col(T::Float), 5.0},
      {"1.5E3", Form::Literal, Col(T::Int), qint64(1500)},
      {"0.1000000000000000000000000000000000000000000000000000000000000000001", Form::Literal, Col(T::Float), 0.1},
      {"1e999", Form::Literal, Col(T::Float), QVariant(), true},
      {"1e", Form::Literal, Col(T::Float), QVariant(), true},
      {"1.2.3", Form::Literal, Col(T::Float), QVariant(), true},
      {"'+7'", Form::Literal, Col(T::Int), qint64(7)},
      {"DROP TABLE", Form::Literal, Col(T::Varchar, 50), QVariant(), true},
      {"041804320430043D", Form::HexText, Col(T::Varchar, 50), QStringLiteral("Иван")},
      {"It's", Form::Plain, Col(T::Varchar, 50), QStringLiteral("It's")},
      // Numbers beyond what their column's use holds do not convert either.
      {"1e308", Form::Literal, Col(T::Float), QVariant(), true},
      {"-1e308", Form::Literal, Col(T::Float), QVariant(), true},
      {"0.07", Form::Literal, *faktura.column("kpr"), 0.07},
      {"1", Form::Literal, *faktura.column("kpr"), QVariant(), true},
      {"1e308", Form::Literal, *faktura.column("sfakt"), QVariant(), true},
      {"320", Form::Literal, *faktura.column("sfakt"), 320.0},
      {"-1e308", Form::Literal, *faktura.column("price"), QVariant(), true},
      {"1e10", Form::Literal, *faktura.column("price"), QVariant(), true},
      {"99999999", Form::Literal, Col(T::DateTime), QVariant(), true},
  };
  for (const Case& c : cases) {
    const std::optional<QVariant> v = ColumnValue(QString::fromUtf8(c.field), c.form, c.column);
    if (c.refused) {
      EXPECT_FALSE(v.has_value()) << c.field;
      continue;
    }
    ASSERT_TRUE(v.has_value()) << c.field;
    EXPECT_EQ(*v, c.expected) << c.field;
  }
}

TEST(FieldValue, BooleanWordsCountOnlyInTheirExactCase) {
  EXPECT_EQ(BooleanWordAsDigit(u"True"), u"1");
  EXPECT_EQ(BooleanWordAsDigit(u"False"), u"0");
  EXPECT_EQ(BooleanWordAsDigit(u"true"), u"true");
}

}  // namespace
}  // namespace vls::sync
