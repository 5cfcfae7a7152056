// The import's values without a database: the literal forms of order-file
// lines, the designer program's element records, the linked-order keys of a
// part text, the picture records and the re-pointing of image elements.

#include "files/import/importvalue.h"
#include "files/orderfilecodec.h"
#include "files/import/orderinsert.h"
#include "files/import/orderpictures.h"
#include "files/import/partrecords.h"

#include <gtest/gtest.h>

using namespace vls::files::import;
using Kind = ImportValue::Kind;

namespace {

// The hex rows show how bytes become characters: four digits make one UTF-16 unit, low byte first.
// 0x4100 is the bytes 41 00, so U+0041 or "A"; 0x10044200 gives U+0410 and then "B". 0x410 has
// three digits, no whole unit, and stays undecoded.
TEST(ImportValueLines, LiteralForms) {
  const struct {
    const char* line;
    Kind kind;
    // For a line that is NotAValue this is the line itself, so a later step can still read it; for
    // null it is empty, which only the kind tells apart from the quoted empty text.
    const char16_t* text;
  } cases[] = {
      {"null", Kind::Null, u""},
      {"0.25", Kind::Number, u"0.25"},
      {"-12", Kind::Number, u"-12"},
      {"1E-5", Kind::Number, u"1E-5"},
      {"'a''b'", Kind::Text, u"a'b"},
      {"''", Kind::Text, u""},
      // the order-file writer leaves a lone quote as it stands
      {"'it's'", Kind::Text, u"it's"},
      {"0x4100", Kind::Text, u"A"},
      {"0x10044200", Kind::Text, u"\u0410B"},
      {"true", Kind::Number, u"1"},
      {"False", Kind::Number, u"0"},
      // neither a number nor a text: kept for the steps, refused by a column
      {"12abc", Kind::NotAValue, u"12abc"},
      {"0,25", Kind::NotAValue, u"0,25"},
      {"TRUE", Kind::NotAValue, u"TRUE"},
      {" true", Kind::NotAValue, u" true"},
      {"0x410", Kind::NotAValue, u"0x410"},
      {"'open", Kind::NotAValue, u"'open"},
  };
  for (const auto& c : cases) {
    const ImportValue v = ImportValue::FromLine(QString::fromUtf8(c.line));
    EXPECT_EQ(v.kind(), c.kind) << c.line;
    EXPECT_EQ(v.text(), QString::fromUtf16(c.text)) << c.line;
    EXPECT_EQ(v.source(), QString::fromUtf8(c.line)) << "the line as read stays at hand";
  }
  // A line refused as a value still yields its leading digits: 12 from "12abc".
  EXPECT_EQ(ImportValue::FromLine(QStringLiteral("12abc")).leadingInt(), 12);
  // What the order-file writer quotes, the import reads back as it was.
  for (const char16_t* t :
       {u"It's O'Brien's", u"a''b", u"'", u"''", u"'quoted'", u"0x4100", u"null", u"\u0416 \u20ac"}) {
    const QString text = QString::fromUtf16(t);
    const ImportValue back = ImportValue::FromLine(vls::files::QuotedOrNull(text));
    // The kind is checked besides the text because 0x4100 and null mean something else when
    // unquoted: without quotes they would come back as "A" and as a null.
    EXPECT_EQ(back.kind(), Kind::Text) << text.toStdString();
    EXPECT_EQ(back.text(), text) << text.toStdString();
  }
  // Null and a real 0 look the same through leadingInt, so a caller that must tell them apart has
  // to ask for the kind.
  EXPECT_EQ(ImportValue::Null().leadingInt(), 0);
  EXPECT_EQ(ImportValue::Text(QStringLiteral("a'b")).literal(), QStringLiteral("'a''b'"));
}

// The column decides the bound type, not the look of the line: bare 123 becomes a string for
// numschet, quoted '15' becomes an integer for id_client, and 7 is folded to 1 for fmirror.
TEST(ImportValueLines, BoundByTheColumnsType) {
  const struct {
    const char* column;
    const char* line;
    QVariant bound;
  } cases[] = {
      {"numzak", "12", QVariant(qint64(12))},
      {"kusad", "0.25", QVariant(0.25)},
      {"zakdate", "45000.5", QVariant(45000.5)},
      {"fmirror", "7", QVariant(1)},
      {"nik", "'Ivanov'", QVariant(QStringLiteral("Ivanov"))},
      {"numschet", "123", QVariant(QStringLiteral("123"))},
      {"id_client", "'15'", QVariant(qint64(15))},
      {"numschet", "null", QVariant()},
  };
  for (const auto& c : cases) {
    const QVariant v = BindValue(QStringLiteral("zakaz"), QString::fromLatin1(c.column),
                                 ImportValue::FromLine(QString::fromLatin1(c.line)));
    EXPECT_EQ(v, c.bound) << c.column << " " << c.line;
  }
  // A text longer than its column is cut to the column's size.
  EXPECT_EQ(
      BindValue(QStringLiteral("zakaz"), QStringLiteral("nik"), ImportValue::Text(QString(80, u'x'))).toString().size(),
      50);
  // Refusal depends on the column's type too. "12abc" throws for numzak although leadingInt would
  // read 12 from it, and an unknown column throws even for a plain 1.
  const struct {
    const char* column;
    const char* line;
  } refused[] = {{"kusad", "1.5.2"}, {"numzak", "12abc"}, {"id_client", "'abc'"}, {"no_such_column", "1"}};
  for (const auto& r : refused)
    EXPECT_THROW(BindValue(QStringLiteral("zakaz"), QString::fromLatin1(r.column),
                           ImportValue::FromLine(QString::fromLatin1(r.line))),
                 ImportDataError)
        << r.column << " " << r.line;
}

// The first value maps 11 to 12, 12 to 13, 13 to 14 and 14 to 11, while 15 stays. The mapping is a
// cycle, so a record must be converted once: a second pass would turn the new 12 into 13. In the
// Form5 rows a value counts only when a comma follows it, which is why the final 20 survives as
// "20," but is lost as "20)".
TEST(DesignerRecords, ConvertedToThisProgramsElements) {
  const struct {
    const char* record;
    const char* converted;
  } cases[] = {
      {"Form3(11,0,0,2,15.5,-7.25);", "Form3(12,3,0,2,15.5000,-7.2500);"},
      {"Form7(12,5,5,1,3,4);", "Form7(13,3,0,1,3.0000,4.0000);"},
      {"Form4(13,0,0,1,0.9,30);", "Form4(14,3,0,1,0,30.0000);"},
      {"Form5(14,1,2,0,3,10,20,);", "Form5(11,1,2,0,3,10,20,);"},
      {"Form5(14,7,2,0,3,10,20);", "Form5(11,0,2,0,3,10,);"},
      {"Form6(15,2,4,0,4,0,0,400,0);", "Form6(15,2,4,0,4,0,0,400,0);"},
      {"Last=4;", "Last=4;"},
      // a value the record lacks reads as 0
      {"Form8(11,0,0,3,2.5);", "Form8(12,3,0,3,2.5000,0.0000);"},
      // a blank before the tag: still an element, its number read as 0
      {" Form9(11,0,0,1,1,2);", "Form0(12,3,0,1,1.0000,2.0000);"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConvertDesignerRecord(QString::fromLatin1(c.record)), QString::fromLatin1(c.converted)) << c.record;
}

// The steps value gains the bit 8192 and keeps its others: 31 becomes 31 + 8192 = 8223. It is set,
// not added, so 8223 stays 8223, and null counts as 0 and becomes 8192.
TEST(DesignerRecords, DrawingTextAndConstructionState) {
  const struct {
    const char* drawing;
    const char* steps;
    const char* drawingAfter;
    const char* stepsAfter;
  } cases[] = {
      // the first record is never converted; each record keeps its own values
      {"'Form1(11,0,0,0,1,1);Form2(11,0,0,1,2,3);Form3(11,0,0,2,4,5);'", "31",
       "'Form1(11,0,0,0,1,1);Form2(12,3,0,1,2.0000,3.0000);Form3(12,3,0,2,4.0000,5.0000);'", "8223"},
      // text after the last ";" is dropped when the text is rebuilt
      {"'Form1(15,2,3,0,3,0,0,1,1,2,0);tail'", "8223", "'Form1(15,2,3,0,3,0,0,1,1,2,0);'", "8223"},
      {"''", "null", "''", "8192"},
      {"null", "0", "null", "8192"},
      {"'Last=4;S1=2;'", "8192", "'Last=4;S1=2;'", "8192"},
  };
  for (const auto& c : cases) {
    ImportState state;
    state.kind = ImportFileKind::Designer;
    // The drawing sits at index 11 and the steps at index 15; the remaining lines keep their
    // default value, as the conversion is checked on these two alone.
    QList<ImportValue> lines(47);
    lines[11] = ImportValue::FromLine(QString::fromLatin1(c.drawing));
    lines[15] = ImportValue::FromLine(QString::fromLatin1(c.steps));
    state.lines = ImportValueLines(lines);
    ConvertDesignerDrawingText(state);
    EXPECT_EQ(state.lines.at(11).literal(), QString::fromLatin1(c.drawingAfter)) << c.drawing;
    EXPECT_EQ(state.lines.at(15).literal(), QString::fromLatin1(c.stepsAfter)) << c.drawing;
    // The flag is expected in each row, even where the drawing is null or comes out unchanged.
    EXPECT_TRUE(state.recheckSeamPair);
  }
}

// An entry is six values, each closed by ";". For entries starting with a or b the fifth becomes
// 0, so 731 goes and 902 stays; the x entry keeps its 5. After the last whole entry a single
// leftover character is kept, as "b", but a longer rest such as "xy" or "tail" is dropped.
TEST(PartTexts, LinkedOrderKeysReset) {
  const struct {
    const char* text;
    const char* reset;
  } cases[] = {
      {"a12;1;0;5;731;902;", "a12;1;0;5;0;902;"},
      {"a12;1;0;5;731;902;b13;1;0;5;732;903;", "a12;1;0;5;0;902;b13;1;0;5;0;903;"},
      {"x1;2;3;4;5;6;tail", "x1;2;3;4;5;6;"},
      {"a12;1;0;5;731;902;b", "a12;1;0;5;0;902;b"},
      {"a12;1;0;5;731;902;xy", "a12;1;0;5;0;902;"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResetLinkedOrderIds(QString::fromLatin1(c.text)), QString::fromLatin1(c.reset)) << c.text;

  // Only an own order file brings its part texts, and only texts long enough
  // to hold an entry are reworked.
  const struct {
    ImportFileKind kind;
    // Indexes start at 0, so a file of 53 lines ends at index 52 and has no part text at 53;
    // fpoint is then null.
    int count;
    const char* line53;
    const char* fpoint;
  } files[] = {
      {ImportFileKind::OwnOrder, 54, "'a12;1;0;5;731;902;'", "'a12;1;0;5;0;902;'"},
      {ImportFileKind::OwnOrder, 54, "'a1;2;3;'", "'a1;2;3;'"},
      {ImportFileKind::OwnOrder, 54, "null", "null"},
      {ImportFileKind::OwnOrder, 53, "'a12;1;0;5;731;902;'", "null"},
      {ImportFileKind::Designer, 54, "'a12;1;0;5;731;902;'", "null"},
  };
  for (const auto& f : files) {
    ImportState state;
    state.kind = f.kind;
    QList<ImportValue> lines(f.count);
    lines[52] = ImportValue::Integer(1);
    // The guard keeps the 53-line row from writing past the end of the list.
    if (f.count > 53) lines[53] = ImportValue::FromLine(QString::fromLatin1(f.line53));
    state.lines = ImportValueLines(lines);
    PrepareImportPartTexts(state);
    EXPECT_EQ(state.fpoint.literal(), QString::fromLatin1(f.fpoint)) << f.line53 << " " << f.count;
    // spayk comes from index 52 and does not depend on the part text: the own order of 53 lines
    // still gives 1 while its fpoint is null. A designer file sets neither.
    EXPECT_EQ(state.spayk.literal(), f.kind == ImportFileKind::OwnOrder ? QStringLiteral("1") : QStringLiteral("null"));
  }
}

TEST(OrderPictures, RecordsAndRepointing) {
  QStringList skipped;
  // A name may hold commas, so the first two values are counted from the left and the last three
  // from the right, and what lies between is the name. By that count "7,18,a,b,c,d,e" has "e"
  // where the numeric server key belongs, and "4,x,n,d,00,0" has "x" for the image id.
  const QList<PictureRecord> records = ParsePictureRecords(
      QStringLiteral("3,17,sky.jpg,abc,FFD8,5;bad,record;4,x,n,d,00,0;7,18,a,b,c,d,e;5,19,b.png,,0A0B,0;"
                     "6,20,Кухня, вид 2, окно.jpg,d9,0A0B,7;tail"),
      &skipped);
  // An assertion that stops the test, since the indexes below would run off a shorter list.
  ASSERT_EQ(records.size(), 3);
  EXPECT_EQ(records[0].elementNumber, 3);
  EXPECT_EQ(records[0].sourceImageId, 17);
  EXPECT_EQ(records[0].fileName, QStringLiteral("sky.jpg"));
  EXPECT_EQ(records[0].serverKey, 5);
  EXPECT_EQ(records[1].digest, QString());
  // a name with commas in it
  EXPECT_EQ(records[2].fileName, QStringLiteral("Кухня, вид 2, окно.jpg"));
  EXPECT_EQ(records[2].digest, QStringLiteral("d9"));
  EXPECT_EQ(records[2].pictureHex, QStringLiteral("0A0B"));
  EXPECT_EQ(records[2].serverKey, 7);
  // Refused records are reported in reading order without their ";". The unclosed "tail" appears
  // neither here nor among the records.
  EXPECT_EQ(skipped, (QStringList{QStringLiteral("bad,record"), QStringLiteral("4,x,n,d,00,0"),
                                  QStringLiteral("7,18,a,b,c,d,e")}));

  // Image id 17 gives way to 42, the digest ABC is emptied and the key 5 is written from the last
  // argument.
  const QString expected = QStringLiteral("Form3(16,2,4,1,100.0000,200.0000,50.0000,0.0000,1.0000,42,,5);");
  EXPECT_EQ(RepointImageElements(QStringLiteral("Form3(16,2,4,1,100,200,50,0,1,17,ABC,5);"), 3, 42, 5), expected);
  // The second value 9 comes out as 2, so both inputs share one expected text.
  EXPECT_EQ(RepointImageElements(QStringLiteral("Form3(16,9,4,1,100,200,50,0,1,17,ABC,5);"), 3, 42, 5), expected);
  // numbers compare as integers; two elements of the number both move
  EXPECT_EQ(RepointImageElements(QStringLiteral("Last=4;Form07(16,2,4,1,100,200,50,0,1,17,A,5);"
                                                "Form7(16,2,0,0,1,2,3,4,5,17,A,5);"),
                                 7, 9, 0),
            QStringLiteral("Last=4;Form7(16,2,4,1,100.0000,200.0000,50.0000,0.0000,1.0000,9,,0);"
                           "Form7(16,2,0,0,1.0000,2.0000,3.0000,4.0000,5.0000,9,,0);"));
  // another kind, or too few values, stays
  const QString other = QStringLiteral("Form3(15,2,4,1,100,200,50,0,1,17,ABC,5);Form3(16,2,4,1,100,200);");
  // Unchanged means to the letter: 100 is not even rewritten as 100.0000.
  EXPECT_EQ(RepointImageElements(other, 3, 42, 5), other);
}

}  // namespace
