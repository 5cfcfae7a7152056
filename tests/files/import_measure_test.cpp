// Measurement texts without a database: bytes to lines (encodings, binary
// blocks, version and layout), the VerFile blocks, measurement headers,
// additional forms and points, the one converter of every form kind, the
// vertex-label searches, the seam records and the values of the new order.

#include "files/import/measureimport.h"
#include "files/import/measurelabels.h"
#include "files/import/measuretext.h"
#include "files/import/measureverfile.h"
#include "platform/daynumber.h"
#include "tests/files/measurecases.h"
#include "tests/files/wholefile.h"

#include <QDate>

#include <gtest/gtest.h>

#include <limits>

using namespace vls::files::import;
using vls::test::Utf16LeBytes;

namespace {

// Each row gives raw bytes and the lines expected from them. Rows with an embedded NUL pass an
// explicit size, such as 7 for "a\nb\0c\nd", because a QByteArray built from a plain literal would
// stop at the NUL and hide the case. In the UTF-16 block row the position of the Y is counted in
// characters but the count in bytes: 6 takes away XXX, three characters of two bytes each, and K
// stays.
TEST(MeasureTextIntake, EncodingsAndBinaryBlocks) {
  // The text ends in "tail" without a line feed, so the rows that use it expect three lines and no
  // "tail". Its first line keeps the carriage return, while the unmarked rows drop theirs.
  const QString v = QStringLiteral("VerFile\r\nx\nVer2\ntail");
  const struct {
    const char* name;
    QByteArray bytes;
    QStringList lines;
    bool verFile;
  } cases[] = {
      {"line ends of every kind", "a\r\nb\nc\rd", {"a", "b", "c", "d"}, false},
      {"a last line end makes no empty line", "a\n\nb\n", {"a", "", "b"}, false},
      {"an 8-bit text ends at a NUL", QByteArray("a\nb\0c\nd", 7), {"a", "b"}, false},
      {"a text that begins with NUL has no lines", QByteArray("\0a\nb", 4), {}, false},
      {"Windows-1251", "\xCF\xF0\xE8\n", {QStringLiteral("При")}, false},
      {"empty", "", {}, false},
      // VerFile: lines keep their carriage return; no line after the last LF
      {"VerFile text", Utf16LeBytes(v), {"VerFile\r", "x", "Ver2"}, true},
      {"VerFile behind a byte-order mark", "\xFF\xFE" + Utf16LeBytes(v), {"VerFile\r", "x", "Ver2"}, true},
      {"UTF-16 with a mark is read as UTF-16",
       "\xFF\xFE" + Utf16LeBytes(QStringLiteral("Пол\r\nb")),
       {QStringLiteral("Пол"), "b"},
       false},
      {"big-endian mark", QByteArray("\xFE\xFF\0a\0\n\0b", 8), {"a", "b"}, false},
      // a block: 21 characters stay, the 22nd, the count line and 5 bytes
      // go, the byte after them stays unchecked
      {"binary block cut out",
       "Ver2______________Yab#5\nXXXXXKrest\nnext",
       {"Ver2______________YabKrest", "next"},
       false},
      {"two blocks",
       "Ver2______________Yab#1\nXKVer2______________Ycd#0\nLz",
       {"Ver2______________YabKVer2______________YcdLz"},
       false},
      {"a count past the end ends the text", "Ver2______________Yab#99\nXX\nmore", {"Ver2______________Yab"}, false},
      {"no Y at the 19th byte: no block", "Ver2______________Zab#5\nXX", {"Ver2______________Zab#5", "XX"}, false},
      {"a Y past the end: no block", "Ver2_____", {"Ver2_____"}, false},
      {"UTF-16 block counts characters",
       Utf16LeBytes(QStringLiteral("VerFile\nVer2______________Yab#6\nXXXKrest\n")),
       {"VerFile", "Ver2______________YabKrest"},
       true},
  };
  // In the row with two blocks the second one starts right behind the unchecked byte of the first:
  // count 1 removes X, K stays, and the search goes on at "Ver2". There a count of 0 removes
  // nothing after the count line, so L follows "Ycd" directly and all of it ends up on one line.
  for (const auto& c : cases) {
    const MeasureTextIntake in = ReadMeasureText(c.bytes);
    EXPECT_EQ(in.lines, c.lines) << c.name << ": " << in.lines.join(u'|').toStdString();
    EXPECT_EQ(in.verFile, c.verFile) << c.name;
    // The flag and the layout must agree in both directions: a text marked as VerFile gets that
    // layout, and no other row may get it.
    EXPECT_EQ(in.layout == MeasureLayout::VerFile, c.verFile) << c.name;
  }
}

// The version is the integer at the start of the third line, read leniently: blanks before it and
// text after it are ignored, so "  7cm" gives 7, while "x7" and an empty line give 0. It counts
// when at least four lines exist. A version of 10 selects Ver1, and a line that is exactly "Ver1"
// sets the version to 10 whatever the third line says.
TEST(MeasureTextIntake, VersionAndLayout) {
  const struct {
    const char* text;
    int version;
    MeasureLayout layout;
  } cases[] = {
      {"a\nb\n  7cm\nd", 7, MeasureLayout::MarkerLine}, {"a\nb\n-3\nd", -3, MeasureLayout::MarkerLine},
      {"a\nb\nx7\nd", 0, MeasureLayout::MarkerLine},    {"a\nb\n\nd", 0, MeasureLayout::MarkerLine},
      {"a\nb\n10\nd", 10, MeasureLayout::Ver1},         {"a\nb\n11\nd", 11, MeasureLayout::MarkerLine},
      {"a\nb\n7", 0, MeasureLayout::MarkerLine},         // three lines: no version
      {"Ver1\nb\n7", 10, MeasureLayout::Ver1},           // a Ver1 line anywhere
      {"a\nb\n7\nVer1 ", 7, MeasureLayout::MarkerLine},  // a blank behind it: no
      {"a\nb\n7\nver1", 7, MeasureLayout::MarkerLine},
  };
  for (const auto& c : cases) {
    const MeasureTextIntake in = ReadMeasureText(c.text);
    EXPECT_EQ(in.version, c.version) << c.text;
    EXPECT_EQ(in.layout, c.layout) << c.text;
  }
  // A VerFile text with a Ver1 line is still read as VerFile.
  const MeasureTextIntake verFile = ReadMeasureText(Utf16LeBytes(QStringLiteral("VerFile\na\nb\nVer1\n")));
  // The third line here is "b", which alone would give 0, so the 10 can come from the Ver1 line
  // alone. The version changes but the layout does not, so code that chooses a reader has to go by
  // the layout and not by the version.
  EXPECT_EQ(verFile.version, 10);
  EXPECT_EQ(verFile.layout, MeasureLayout::VerFile);
}

// A date is day, month and year parted by points, with blanks and a closing point allowed. A
// two-digit year 14 means 2014, and a missing year is filled from the year passed in. Other
// separators, a time behind the date, an empty part and a day that does not exist, such as 31
// February, give no value instead of a nearby date.
TEST(MeasureTextNumbers, DatesAndLenientNumbers) {
  const double may12 = vls::toDayNumber(QDate(2014, 5, 12));
  const struct {
    const char* text;
    std::optional<double> day;
  } dates[] = {
      {"12.05.2014", may12},
      {" 12 . 5 .2014", may12},
      {"12.05.2014. ", may12},
      {"12.05.14", may12},
      {"12.05", vls::toDayNumber(QDate(2026, 5, 12))},
      {"12/05/2014", std::nullopt},
      {"12.05.2014 10:30", std::nullopt},
      {"31.02.2014", std::nullopt},
      {"", std::nullopt},
      {".05.2014", std::nullopt},
  };
  // The year 2026 is handed in rather than taken from the clock, so the row "12.05" gives the same
  // day whenever the test runs.
  for (const auto& d : dates) EXPECT_EQ(MeasureDate(QString::fromLatin1(d.text), 2026), d.day) << d.text;

  // The two number readers differ in the comma. MeasureNumber stops at it and keeps 12, while
  // MeasureLength takes it as the decimal sign and gives 12.5. Swapping one for the other would
  // silently change measured values.
  EXPECT_EQ(MeasureNumber(u"12,5"), 12.0);
  EXPECT_EQ(MeasureLength(u"12,5"), 12.5);
  EXPECT_EQ(MeasureLength(u"250x"), 250.0);
  // A number too large for a double is read as 0, not as infinity, so no infinite value reaches
  // the later arithmetic.
  EXPECT_EQ(MeasureNumber(u"1e999"), 0.0);
  EXPECT_EQ(TruncToInt(-0.5), 0);
  // A double outside the range of int is undefined behaviour in a plain C++ cast, so the
  // conversion has to clamp: 1e20 becomes the largest int.
  EXPECT_EQ(TruncToInt(1e20), std::numeric_limits<int>::max());
}

// ---- a VerFile text, line by line

QStringList MtLines(std::initializer_list<const char16_t*> lines) {
  QStringList out;
  for (const char16_t* l : lines) out << QString::fromUtf16(l);
  return out;
}

// A Ver2 marker and `count` filler lines after it.
QStringList MtBlock(int count, std::initializer_list<std::pair<int, const char16_t*>> at) {
  // The marker stands at index 0 and the fillers at 1 to count, so an index in the list equals the
  // distance from the marker. The keys in `at` are those distances.
  QStringList out{QStringLiteral("Ver2")};
  for (int i = 1; i <= count; ++i) out << QStringLiteral("-");
  // Overwrites fillers in place, so a key must lie between 0 and count; QStringList does not grow
  // on indexing.
  for (const auto& [line, text] : at) out[line] = QString::fromUtf16(text);
  return out;
}

// Reads a text with the year fixed at 2026. Labels are letters unless `numbers` is set, in which
// case "1" names the first vertex.
MeasureTextValues MtRead(const QStringList& lines, bool numbers = false) {
  MeasureReadOptions options;
  options.numberLabels = numbers;
  options.currentYear = 2026;
  return ReadVerFileText(lines, options);
}

TEST(VerFileBlocks, ClientOrderTextureAndColour) {
  const QStringList first = MtBlock(4, {{3, u"Ivanov"}, {4, u"Stroy"}});
  // One marker: the client only.
  MeasureTextValues one = MtRead(first);
  EXPECT_EQ(one.clientNick, QStringLiteral("Ivanov"));
  EXPECT_EQ(one.clientCompany, QStringLiteral("Stroy"));
  // With no second block the order keeps its defaults: number 1, a number text of one blank and
  // date 0. The blank matters to callers, since an empty-text check would not catch it.
  EXPECT_EQ(one.orderNumber, 1);
  EXPECT_EQ(one.orderNumberText, QStringLiteral(" "));
  EXPECT_EQ(one.orderDate, 0);
  EXPECT_TRUE(one.textureName.isEmpty());
  EXPECT_FALSE(MtRead({QStringLiteral("x")}).clientNick.has_value());

  // The number is the leading integer, so "  042/7" gives 42 and "N12" gives 0, while the text is
  // kept as written. The date needs the prefix "D:" and nothing behind the year. Just the exact
  // line "<Factura>" counts as the tag; a trailing blank or a small letter makes it plain text.
  const struct {
    const char16_t* number;
    int value;
    const char16_t* date;
    std::optional<QDate> day;
    const char16_t* layoutLine;
    bool factura;
  } cases[] = {
      {u"  042/7", 42, u"D:12.05.2014", QDate(2014, 5, 12), u"<Factura>", true},
      {u"-5", -5, u"12.05.2014", std::nullopt, u"<Factura> ", false},
      {u"N12", 0, u"D:12/05/2014", std::nullopt, u"<factura>", false},
      {u"", 0, u"D:12.05.2014 10:30", std::nullopt, u"", false},
  };
  for (const auto& c : cases) {
    const QStringList second = MtBlock(20, {{3, c.number},
                                            {4, c.date},
                                            {8, c.layoutLine},
                                            {9, u"T9"},
                                            {10, u"T10"},
                                            {14, u"C14"},
                                            {15, u"C15"},
                                            {18, u"N18"},
                                            {20, u"N20"}});
    // A third marker reads nothing.
    const MeasureTextValues v = MtRead(first + second + MtBlock(20, {{3, u"999"}, {9, u"other"}}));
    EXPECT_EQ(v.orderNumber, c.value);
    EXPECT_EQ(v.orderNumberText, QString::fromUtf16(c.number));
    // A date that cannot be read leaves 0 in the order, the same value as when no order block
    // exists.
    EXPECT_EQ(v.orderDate, c.day ? vls::toDayNumber(*c.day) : 0.0) << QString::fromUtf16(c.date).toStdString();
    EXPECT_EQ(v.textureName, c.factura ? u"T10" : u"T9");
    EXPECT_EQ(v.colourName, c.factura ? u"C15" : u"C14");
    EXPECT_EQ(v.note, c.factura ? u"N20" : u"N18");
  }

  // Markers that are none: lower case, a blank, a carriage return.
  for (const char16_t* notMarker : {u"ver2", u"Ver2 ", u" Ver2", u"Ver2\r"}) {
    QStringList lines = first;
    lines[0] = QString::fromUtf16(notMarker);
    EXPECT_FALSE(MtRead(lines).clientNick.has_value());
  }
  // An empty client line is a given, empty client.
  EXPECT_EQ(MtRead(MtBlock(4, {{3, u""}})).clientNick, QString());

  // A marker too close to the end: the text is cut short.
  EXPECT_THROW(MtRead(MtBlock(3, {})), MeasureTextReadError);
  EXPECT_THROW(MtRead(first + MtBlock(19, {{8, u"<Factura>"}})), MeasureTextReadError);
  EXPECT_NO_THROW(MtRead(first + MtBlock(18, {})));
}

// A header without the cutting section: seam side, mode, vertex count and
// list count at fixed distances from "NoInvert".
QStringList MtHeader(const char16_t* vertices, QStringList entries, const char16_t* side = u"AB") {
  // Builds the header by position: index 1 holds the seam side, 2 to 7 are fillers, 8 the mode, 9
  // the vertex count, 10 the list count and the list starts at 11. Tests that patch the result by
  // index depend on this order.
  QStringList out{QStringLiteral("NoInvert"), QString::fromUtf16(side)};
  for (int i = 2; i <= 7; ++i) out << QStringLiteral("-");
  // Each list entry takes two lines, a label pair and a length, so the count written is half the
  // number of entry lines.
  out << QStringLiteral("3") << QString::fromUtf16(vertices) << QString::number(entries.size() / 2);
  return out + entries;
}

// Each row gives the drawing text, the seam side and the mode expected from a header. Lengths are
// written with two decimals, so 312.456 becomes 312.46, and the lower vertex comes first, so "DA"
// gives 0_3. With number labels and 12 vertices "112" could be 1 and 12 or 11 and 2; the first
// pair in order is 0_11.
TEST(VerFileHeader, LayoutsAndMeasuredDistances) {
  // One group of six lines, which layout A skips as often as the line after "</Image>" says. With
  // a count of 1 the next line read is the vertex count; a count of -2 skips nothing, so the
  // vertex count follows at once.
  const QStringList sixLines{"g", "g", "g", "g", "g", "g"};
  const filestest::OutlineCase cases[] = {
      {"layout B", MtHeader(u"4", {"BA", "250", "CD", "312.456"}), false, "Last=4;0_1=250.00;2_3=312.46;", "AB", 3},
      {"no record for 0, a negative value or an unknown vertex",
       MtHeader(u"10", {"AC", "0", "AB", "-5", "AZ", "10", "DA", "7"}), false, "Last=10;0_3=7.00;", "AB", 3},
      {"the first pair in order wins", MtHeader(u"12", {"112", "80"}), true, "Last=12;0_11=80.00;", "AB", 3},
      {"one vertex: no pair", MtHeader(u"1", {"AB", "5"}), false, "Last=1;", "AB", 3},
      {"the count is read as an integer", MtHeader(u" 012x", {}), false, "Last=12;", "AB", 3},
      {"no digits", MtHeader(u"many", {}), false, "Last=0;", "AB", 3},
      // layout A: the cutting section, then six-line groups after "</Image>"
      {"layout A",
       QStringList{"NoInvert", "<Raskroy>", "CD", "-", "-", "-", "-", "-", "-", "2", "</Image>", "1"} + sixLines +
           QStringList{"3", "1", "AC", "90"},
       false, "Last=3;0_2=90.00;", "CD", 2},
      {"lines before <Raskroy> are passed over",
       QStringList{"NoInvert", "NoZamerSteny", "Ver2", "NoInvert", "<Raskroy>", "BC", "-", "-", "-", "-", "-", "-", "5",
                   "</Image>", "-2", "4", "0"},
       false, "Last=4;", "BC", 5},
      {"a second header starts the drawing text anew",
       MtHeader(u"4", {"AB", "100"}) + QStringList{"-"} + MtHeader(u"3", {"BC", "40"}, u"CA"), false,
       "Last=3;1_2=40.00;", "CA", 3},
  };
  // The points step after the header reads a line of its own.
  filestest::ExpectOutlines(
      [](const QStringList& lines, bool numbers) { return MtRead(lines + QStringList{"-"}, numbers); }, cases);
  // A blank behind the tag, or small letters: no header.
  QStringList blank = MtHeader(u"4", {});
  blank[0] = QStringLiteral("NoInvert ");
  EXPECT_TRUE(MtRead(blank).formText.isEmpty());

  EXPECT_THROW(MtRead({"NoInvert", "NoZamerSteny", "a", "b"}), MeasureTextReadError);
  // The largest vertex count accepted is 1000. The extra "-" gives the points step its line, so
  // 1001 is refused for the count itself and not because the text ends early.
  EXPECT_THROW(MtRead(MtHeader(u"1001", {}) << "-"), MeasureTextReadError);
  EXPECT_NO_THROW(MtRead(MtHeader(u"1000", {}) << "-"));
  // A header, whole or not, that ends with the text leaves the points step
  // no line to read: the text lost its end.
  EXPECT_THROW(MtRead(MtHeader(u"4", {"AB", "100"})), MeasureTextReadError);
  EXPECT_THROW(MtRead(MtHeader(u"4", {})), MeasureTextReadError);
  // A list cut short after a name line.
  QStringList cut = MtHeader(u"4", {"AB", "100"});
  // Index 10 is the list count. It now promises three entries, but after AB and its 100 just the
  // name BC follows, so the reader runs out of lines where the length of BC should stand.
  cut[10] = QStringLiteral("3");
  cut << QStringLiteral("BC");
  EXPECT_THROW(MtRead(cut), MeasureTextReadError);
  // Six-line groups beyond the text, counted in 64 bits.
  EXPECT_THROW(MtRead({"NoInvert", "<Raskroy>", "AB", "-", "-", "-", "-", "-", "-", "0", "</Image>", "2147483647"}),
               MeasureTextReadError);
}

// One item of an additional-forms section.
QStringList MtItem(const char16_t* start, const char16_t* end, QStringList entries, const char16_t* before,
                   std::array<double, 9> values) {
  // Lays out one item: start label, a filler, end label, entry count, the entries, the line before
  // the marker, "Ver3" and nine values. The last value is the form kind and the one before it the
  // position code.
  QStringList out{QString::fromUtf16(start), QStringLiteral("x"), QString::fromUtf16(end),
                  QString::number(entries.size() / 2)};
  out += entries;
  out << QString::fromUtf16(before) << QStringLiteral("Ver3");
  // QString::number writes six significant digits by default, so values given here must be short
  // to come back unchanged.
  for (double v : values) out << QString::number(v);
  return out;
}

QStringList MtForms(std::initializer_list<QStringList> items) {
  QStringList out{QStringLiteral("<DopForms>"), QString::number(items.size())};
  for (const QStringList& i : items) out += i;
  return out;
}

// A section is its tag, a count and that many items; each item becomes at most one record in the
// drawing text. In the first text, start label C gives vertex 2 and the last value, 2, is the
// kind, which is written as record code 10: hence Form1(10,1,0,2).
TEST(VerFileForms, SectionItemsAndTheirRecords) {
  // The section of the seventeen lines: a removed corner at C.
  EXPECT_EQ(MtRead(MtLines({u"<DopForms>", u"1", u"C", u"x", u"D", u"0", u"5", u"Ver3", u"0", u"0", u"0", u"0", u"0",
                            u"0", u"0", u"0", u"2", u"-"}))
                .formText,
            QStringLiteral("Form1(10,1,0,2);"));

  // In the polygon row AB, CA and BC give lengths. "AC" is dropped for its 0, "AW3" because W3 is
  // vertex 100, "CB" because 0,5 reads as 0, and "Q" because one label makes no pair. In the first
  // row the item of kind 14 writes nothing but still uses up number 2, so the next record is
  // Form3.
  const struct {
    const char* name;
    QStringList lines;
    const char16_t* formText;
    QList<FormWarning> warnings;
  } cases[] = {
      {"numbers follow the items, not the records",
       MtForms({MtItem(u"A", u"A", {}, u"0", {0, 1, 2, 3, 4, 5, 6, 1, 0}),
                MtItem(u"A", u"A", {}, u"0", {0, 0, 0, 0, 0, 0, 0, 0, 14}),
                MtItem(u"B", u"A", {}, u"0", {0, 0, 0, 0, 0, 0, 0, 0, 2})}),
       u"Form1(0,0,3,0,1.0000,2.0000,3.0000,4.0000,5.0000,6.0000);Form3(10,1,0,1);",
       {}},
      {"a polygon keeps plain length texts; others are written as their number, 0,5 reads as 0",
       MtForms({MtItem(u"B", u"Q",
                       {"AB", "100", "CA", "12,5", "AC", "0", "AW3", "9", "BC", "111.80", "CB", "0,5", "Q", "4"}, u"4",
                       {0, 10, 20, 30, 0, 0, 0, 0, 9})}),
       u"Form1(7,2,4,1,10.0000,20.0000,30.0000,0,1,100,0,2,12.5,1,2,111.80,555,555,1);",
       {}},
      {"the line before the marker is the point count, whatever stands between",
       MtForms({MtItem(u"A1", u"A", {}, u"junk\n7", {0, 1, 2, 0, 0, 0, 0, 0, 10})}),
       u"Form1(17,1,3,26,1.0000,2.0000,7);",
       {}},
      {"kinds are truncated; unknown kinds and lower-case labels give nothing",
       MtForms({MtItem(u"b", u"c", {}, u"3", {0, 7, 0, 0, 0, 0, 0, 0, 5.9}),
                MtItem(u"A", u"A", {}, u"0", {0, 0, 0, 0, 0, 0, 0, 0, 17}),
                MtItem(u"C", u"B", {}, u"0", {0, 2, 3, 0, 0, 0, 0, 0, 6})}),
       u"Form1(6,2,2,0,7.0000,0.0000,0,0.0000,1,3);Form3(51,0,3,2,2,1,2.0000,3.0000);",
       {FormWarning::FigureBreak}},
  };
  for (const auto& c : cases) {
    QStringList lines;
    // A row may put a line feed into the line before the marker. Splitting here turns "junk\n7"
    // into two lines, and the reader takes the 7 next to "Ver3" as the point count.
    for (const QString& l : c.lines) lines += l.split(u'\n');
    // The added line feeds the points step that follows a section; without it the read would throw
    // before any record could be compared.
    const MeasureTextValues v = MtRead(lines << "-");
    EXPECT_EQ(v.formText, QString::fromUtf16(c.formText)) << c.name;
    EXPECT_EQ(v.warnings, c.warnings) << c.name;
  }

  // A count of 0 ends the section; the line after the count line is a
  // points section of its own.
  EXPECT_EQ(MtRead({"<DopForms>", "0", "<XY>", "1", "2", "</XY>"}).pointsText, QStringLiteral("1;2;"));
  // The text ends right after the last item: the points step finds no line
  // to read, and the text is refused like one cut inside an item.
  EXPECT_THROW(MtRead(MtForms({MtItem(u"A", u"A", {}, u"0", {0, 0, 0, 0, 0, 0, 0, 0, 2})})), MeasureTextReadError);
  // It ends right after the section's count line: the reading is done.
  EXPECT_NO_THROW(MtRead({"<DopForms>", "1"}));
  // The text ends inside an item: cut short.
  QStringList cut = MtForms({MtItem(u"A", u"A", {}, u"0", {0, 0, 0, 0, 0, 0, 0, 0, 2})});
  // Removes the ninth value, the form kind, so the item is incomplete even though its marker and
  // eight values are there.
  cut.removeLast();
  EXPECT_THROW(MtRead(cut), MeasureTextReadError);
  // Two sections both number from 1.
  const QStringList one = MtForms({MtItem(u"A", u"A", {}, u"0", {0, 0, 0, 0, 0, 0, 0, 0, 2})});
  // The "-" between the sections is used up by the points step of the first one, so the second tag
  // is still seen as a section start. Both records are named Form1, which means a form number is
  // not unique within a drawing text.
  EXPECT_EQ(MtRead(one + QStringList{"-"} + one + QStringList{"-"}).formText,
            QStringLiteral("Form1(10,1,0,0);Form1(10,1,0,0);"));
}

// Lines are read in pairs of x and y. In the second row "</XY>" falls on a y, so it is copied as a
// value and the reading runs on to the end, taking in the "Ver2" block; that is why no client is
// expected there. A section without a closing tag is accepted, and a second section adds its
// values to the first.
TEST(VerFilePoints, ValuesBetweenTheTags) {
  const struct {
    QStringList lines;
    const char* points;
    const char* nick;  // a "Ver2" block after the section
  } cases[] = {
      {{"<XY>", "0", "0", "300", "0", "300", "200", "</XY>", "Ver2", "-", "-", "N", "C"}, "0;0;300;0;300;200;", "N"},
      // the closing tag is looked for only where an x stands
      {{"<XY>", "1", "2", "3", "</XY>", "Ver2", "-", "-", "N", "C"}, "1;2;3;</XY>;Ver2;-;-;N;C;", nullptr},
      {{"<XY>"}, "", nullptr},
      // values are copied as written
      {{"<XY>", "</XY>", "<XY>", "12,5", " 7", "", "x"}, "12,5; 7;;x;", nullptr},
      {{"<xy>", "1", "2"}, "", nullptr},
      {{"<XY>", "1", "2", "</XY>", "<XY>", "3", "4", "</XY>"}, "1;2;3;4;", nullptr},
  };
  for (const auto& c : cases) {
    const MeasureTextValues v = MtRead(c.lines);
    EXPECT_EQ(v.pointsText, QString::fromLatin1(c.points)) << c.lines.join(u'|').toStdString();
    // A row without a client has a null nick. Both a missing and an empty client compare here as
    // empty text.
    EXPECT_EQ(v.clientNick.value_or(QString()), QString::fromLatin1(c.nick ? c.nick : ""));
  }
}

// ---- the converter of every form kind

MeasureFormItem MtFormItem(int number, int start, std::array<double, 9> values, int points = 0, int end = 0) {
  // Builds an item directly, without a text. In `values`, index 0 is a mode switch for some kinds,
  // 1 to 6 are measures, 7 is the position code and 8 the kind. The point count comes before the
  // end vertex in the arguments, and the lengths stay empty.
  MeasureFormItem item;
  item.number = number;
  item.startVertex = start;
  item.endVertex = end;
  item.pointCount = points;
  item.values = values;
  return item;
}

// The kind picks both the record code and the order of the measures, so fields cannot be copied
// straight through: kind 3 with 15 and 20.5 writes 20.5 first. Kind 7 repeats its measure once for
// each vertex from start to end, three times for 0 to 2 and not at all for 5 to 2. Some kinds give
// a warning instead of a record, while 14 and -1 give neither.
TEST(MeasureFormConverter, RecordOfEveryKind) {
  MeasureFormItem polygon = MtFormItem(3, 1, {0, 10, 20, 30, 0, 0, 0, 0, 9}, 4);
  polygon.lengths = {{0, 1, 100}, {1, 2, 50}, {0, 2, 111.8}};
  MeasureFormItem bare = MtFormItem(2, 0, {0, 0, 0, 0, 0, 0, 0, 0, 9}, 3);
  // Side lengths are indexed by start vertex, so an item at vertex 2 takes the 300; the two 1s
  // would show up if the wrong side were taken. For a cut-out with 10 and 20 the first lengths are
  // the root of 10² + 20², 22.3607, and of 290² + 20², 290.6888. An item at vertex 3 has no side
  // here and keeps its values as given.
  const std::vector<double> sides{1, 1, 300};
  // The side for items at vertex 0: with 30 and 40 it gives 50 and, from 96 and 40, 104. The
  // position code must be exactly 2 for this; 2.5 is written as 2 as well but leaves the measures
  // unchanged.
  const std::vector<double> side126{126};
  MeasureFormOptions markerLine;
  // With the switch on, a circle's first value of 0, or -0.0, writes mode 1 and any other value in
  // the rows writes 3. With it off a first value of 2 still writes 1.
  markerLine.circleModeFromFirstValue = false;
  const struct {
    MeasureFormItem item;
    std::vector<double> sides;
    MeasureFormOptions options;
    const char* record;
    QList<FormWarning> warnings;
  } cases[] = {
      // triangles: a cut-out takes the side that begins at its vertex
      {MtFormItem(3, 2, {0, 10, 20, 30, 40, 50, 60, 2, 0}),
       sides,
       {},
       "Form3(0,2,3,2,22.3607,290.6888,253.0547,40.0000,50.0000,60.0000);",
       {}},
      {MtFormItem(3, 2, {0, 10, 20, 30, 40, 50, 60, 0, 0}),
       sides,
       {},
       "Form3(0,1,3,2,10.0000,20.0000,30.0000,40.0000,50.0000,60.0000);",
       {}},
      {MtFormItem(1, 0, {0, 30, 40, 40, 54, 60, 70, 2, 0}),
       side126,
       {},
       "Form1(0,2,3,0,50.0000,104.0000,58.0000,54.0000,60.0000,70.0000);",
       {}},
      {MtFormItem(1, 3, {0, 10, 20, 30, 40, 50, 60, 2, 0}),
       sides,
       {},
       "Form1(0,2,3,3,10.0000,20.0000,30.0000,40.0000,50.0000,60.0000);",
       {}},
      {MtFormItem(1, 0, {0, 10, 20, 30, 40, 50, 60, 2.5, 0}),
       side126,
       {},
       "Form1(0,2,3,0,10.0000,20.0000,30.0000,40.0000,50.0000,60.0000);",
       {}},
      {MtFormItem(1, 0, {0, 10, 20, 30, 40, 50, 60, 1, 1}),
       {},
       {},
       "Form1(1,0,3,0,10.0000,20.0000,30.0000,40.0000,50.0000,1);",
       {}},
      {MtFormItem(1, 0, {0, 10, 20, 30, 40, 50, 60, 2, 1}),
       side126,
       {},
       "Form1(1,2,3,0,10.0000,20.0000,30.0000,40.0000,50.0000,1);",
       {}},
      {MtFormItem(3, 2, {9, 9, 9, 9, 9, 9, 9, 9, 2}, 7), {}, {}, "Form3(10,1,0,2);", {}},
      {MtFormItem(2, 0, {0, 15, 20.5, 0, 0, 0, 0, 0, 3}), {}, {}, "Form2(5,0,2,0,20.5000,15.0000);", {}},
      {MtFormItem(5, 1, {0, 10, 300, 320, 25, 0, 0, 0, 4}, 12),
       {},
       {},
       "Form5(4,1,4,1,25.0000,300.0000,10.0000,12,320.0000);",
       {}},
      {MtFormItem(5, 1, {0, 10, 300, 320, 25, 0, 0, 1, 4}, -3),
       {},
       {},
       "Form5(4,0,4,1,25.0000,300.0000,10.0000,-3,320.0000);",
       {}},
      // circles: the offset mode from the first value, or always 1
      {MtFormItem(3, 1, {0, 30, 45.5, 12.25, 0, 0, 0, 0, 5}, 24),
       {},
       {},
       "Form3(6,2,2,1,30.0000,45.5000,0,12.2500,1,24);",
       {}},
      {MtFormItem(3, 1, {-0.0, 30, 45.5, 12.25, 0, 0, 0, 0, 5}, 24),
       {},
       {},
       "Form3(6,2,2,1,30.0000,45.5000,0,12.2500,1,24);",
       {}},
      {MtFormItem(3, 1, {0.0001, 30, 45.5, 12.25, 0, 0, 0, 0, 5}, 24),
       {},
       {},
       "Form3(6,2,2,1,30.0000,45.5000,0,12.2500,3,24);",
       {}},
      {MtFormItem(3, 1, {2, 30, 45.5, 12.25, 0, 0, 0, 0, 5}, 24),
       {},
       markerLine,
       "Form3(6,2,2,1,30.0000,45.5000,0,12.2500,1,24);",
       {}},
      {MtFormItem(2, 1, {0, 25, 40, 0, 0, 0, 0, 0, 6}, 0, 3),
       {},
       {},
       "Form2(51,0,3,1,1,3,25.0000,40.0000);",
       {FormWarning::FigureBreak}},
      {MtFormItem(3, 0, {0, 5, 0, 0, 0, 0, 0, 0, 7}, 0, 2), {}, {}, "Form3(11,0,2,0,2,5.0000,5.0000,5.0000,);", {}},
      {MtFormItem(4, 5, {0, 5, 0, 0, 0, 0, 0, 0, 7}, 0, 2), {}, {}, "Form4(11,0,2,5,2,);", {}},
      {MtFormItem(1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 8}), {}, {}, "", {FormWarning::CurvedSection}},
      {polygon, {}, {}, "Form3(7,2,4,1,10.0000,20.0000,30.0000,0,1,100,1,2,50,0,2,111.8,555,555,1);", {}},
      {bare, {}, {}, "Form2(7,2,3,0,0.0000,0.0000,0.0000,555,555,1);", {}},
      {MtFormItem(2, 0, {1, 0, 0, 0, 0, 0, 0, 0, 9}, 3), {}, {}, "Form2(7,2,3,0,0.0000,0.0000,0.0000,555,555,0);", {}},
      {MtFormItem(6, 2, {0, 15, 25, 0, 0, 0, 0, 0, 10}, 8), {}, {}, "Form6(17,1,3,2,15.0000,25.0000,8);", {}},
      {MtFormItem(6, 2, {0, 15, 25, 0, 0, 0, 0, 1, 10}, 8), {}, {}, "Form6(17,0,3,2,15.0000,25.0000,8);", {}},
      {MtFormItem(4, 2, {0, 80, 1, 2, 3, 4, 5, 6, 11}, 9, 7), {}, {}, "Form4(50,0,3,2,80.0000);", {}},
      {MtFormItem(5, 2, {0, 30, 45, 7, 60, 40, 0, 0, 12}, 36),
       {},
       {},
       "Form5(8,2,2,2,30.0000,45.0000,0,60.0000,40.0000,36,1,1);",
       {}},
      {MtFormItem(5, 2, {1, 30, 45, 7, 60, 40, 0, 0, 12}, 36), {}, {}, "", {FormWarning::TwoPointEllipse}},
      {MtFormItem(1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 13}), {}, {}, "", {FormWarning::WallShift}},
      {MtFormItem(1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 16}), {}, {}, "", {FormWarning::Lights}},
      {MtFormItem(1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 14}), {}, {}, "", {}},
      {MtFormItem(1, 0, {0, 0, 0, 0, 0, 0, 0, 0, -1}), {}, {}, "", {}},
      {MtFormItem(1, 0, {0, 12.34567, 1234.56789, 0.00004, 0, 0, 0, 0, 3}),
       {},
       {},
       "Form1(5,0,2,0,1234.5679,12.3457);",
       {}},
  };
  for (const auto& c : cases) {
    // The text starts filled so that a converter which replaced it, or which touched it for a kind
    // without a record, would fail the comparison.
    QString text = QStringLiteral("Last=4;");
    QList<FormWarning> warnings;
    ConvertMeasureForm(c.item, c.sides, c.options, text, warnings);
    EXPECT_EQ(text, QStringLiteral("Last=4;") + QString::fromLatin1(c.record)) << c.record;
    EXPECT_EQ(warnings, c.warnings) << c.record;
  }
}

// The item with the lengths measured between its own points.
MeasureFormItem MtWithLengths(MeasureFormItem item, QList<FormLength> lengths) {
  // The item is taken by value, so the caller's own item keeps its lengths and the changed copy is
  // returned.
  item.lengths = lengths;
  return item;
}

// The worked records of the Ver1 and marker-line layouts.
TEST(MeasureFormConverter, WorkedRecordsOfVer1AndMarkerLine) {
  MeasureFormOptions ver1;
  MeasureFormOptions marker;
  marker.circleModeFromFirstValue = false;
  // In the Ver1 cut-out this side gives 111.8034 from 100 and 50, and 206.1553 from the remaining
  // 200 and 50. The inward triangle has position code 0 and keeps its measures although a side is
  // present.
  const std::vector<double> side300{300};
  const std::vector<double> side126{126};
  // The figures of the marker-line examples: n, a, b, k and p1 to p8.
  const auto p604 = [](double kind) { return MtFormItem(3, 1, {0, 35, 120.5, 128.25, 14.75, 0, 0, 0, kind}, 12, 2); };
  // The same figures are used for several kinds, so the rows show which of them each kind picks.
  // The first value is left open because it changes the result: for kind 9 it turns the last field
  // from 1 to 0, and for kind 12 it removes the record.
  const auto p605 = [](double p1, double kind) {
    return MtWithLengths(MtFormItem(4, 2, {p1, 25, 30.5, 12.25, 80, 45, 0, 0, kind}, 6, 4),
                         {{0, 2, 350.5}, {1, 3, 120}});
  };
  // The options are held by reference, so they must be named objects that outlive the table; a
  // temporary must not be put into a row.
  const struct {
    const char* name;
    MeasureFormItem item;
    std::vector<double> sides;
    const MeasureFormOptions& options;
    const char* record;
  } cases[] = {
      {"Ver1 inward triangle", MtFormItem(1, 0, {0, 100, 50, 30, 80, 60, 70, 0, 0}, 0, 0), side300, ver1,
       "Form1(0,1,3,0,100.0000,50.0000,30.0000,80.0000,60.0000,70.0000);"},
      {"Ver1 cut-out with a negative radicand", MtFormItem(1, 0, {0, 100, 50, 30, 10, 60, 70, 2, 0}, 0, 0), side300,
       ver1, "Form1(0,2,3,0,111.8034,206.1553,185.1264,10.0000,60.0000,70.0000);"},
      {"Ver1 removed corner", MtFormItem(3, 2, {1, 2, 3, 4, 5, 6, 7, 8, 2}, 0, 0), {}, ver1, "Form3(10,1,0,2);"},
      {"Ver1 cut corner",
       MtFormItem(3, 2, {0, 15, 20, 0, 0, 0, 0, 0, 3}, 0, 0),
       {},
       ver1,
       "Form3(5,0,2,2,20.0000,15.0000);"},
      {"Ver1 segment",
       MtFormItem(3, 2, {0, 50, 120, 135.5, 25, 0, 0, 1, 4}, 10, 0),
       {},
       ver1,
       "Form3(4,0,4,2,25.0000,120.0000,50.0000,10,135.5000);"},
      {"Ver1 circle",
       MtFormItem(3, 1, {0, 50, 30, 15, 0, 0, 0, 0, 5}, 24, 0),
       {},
       ver1,
       "Form3(6,2,2,1,50.0000,30.0000,0,15.0000,1,24);"},
      {"Ver1 circle from adjacent corners",
       MtFormItem(3, 1, {2, 50, 30, 15, 0, 0, 0, 0, 5}, 24, 0),
       {},
       ver1,
       "Form3(6,2,2,1,50.0000,30.0000,0,15.0000,3,24);"},
      {"Ver1 side point",
       MtFormItem(5, 2, {0, 35.25, 0, 0, 0, 0, 0, 0, 11}, 0, 0),
       {},
       ver1,
       "Form5(50,0,3,2,35.2500);"},
      {"Ver1 figure break",
       MtFormItem(4, 0, {0, 10.5, 20, 0, 0, 0, 0, 0, 6}, 0, 2),
       {},
       ver1,
       "Form4(51,0,3,0,0,2,10.5000,20.0000);"},
      {"Ver1 level transition",
       MtFormItem(4, 2, {0, 8, 0, 0, 0, 0, 0, 0, 7}, 0, 5),
       {},
       ver1,
       "Form4(11,0,2,2,5,8.0000,8.0000,8.0000,8.0000,);"},
      {"Ver1 polygon",
       MtWithLengths(MtFormItem(3, 1, {0, 10, 20, 0, 0, 0, 0, 0, 9}, 5, 0), {{0, 2, 150}}),
       {},
       ver1,
       "Form3(7,2,5,1,10.0000,20.0000,0.0000,0,2,150,555,555,1);"},
      {"Ver1 rounded corner",
       MtFormItem(4, 1, {0, 25, 30.25, 0, 0, 0, 0, 0, 10}, 10, 0),
       {},
       ver1,
       "Form4(17,1,3,1,25.0000,30.2500,10);"},
      {"Ver1 ellipse",
       MtFormItem(3, 2, {0, 40, 55.5, 0, 60, 35, 0, 0, 12}, 36, 0),
       {},
       ver1,
       "Form3(8,2,2,2,40.0000,55.5000,0,60.0000,35.0000,36,1,1);"},
      {"marker cut-out", MtFormItem(1, 0, {0, 30, 40, 40, 54, 60, 70, 2, 0}, 0, 0), side126, marker,
       "Form1(0,2,3,0,50.0000,104.0000,58.0000,54.0000,60.0000,70.0000);"},
      {"marker cut corner",
       MtFormItem(1, 0, {0, 30, 40, 40, 54, 60, 70, 0, 3}, 0, 0),
       {},
       marker,
       "Form1(5,0,2,0,40.0000,30.0000);"},
      {"marker segment", p604(4), {}, marker, "Form3(4,1,4,1,14.7500,120.5000,35.0000,12,128.2500);"},
      {"marker circle", p604(5), {}, marker, "Form3(6,2,2,1,35.0000,120.5000,0,128.2500,1,12);"},
      {"marker figure break", p604(6), {}, marker, "Form3(51,0,3,1,1,2,35.0000,120.5000);"},
      {"marker side point", p604(11), {}, marker, "Form3(50,0,3,1,35.0000);"},
      {"marker level transition", p605(0, 7), {}, marker, "Form4(11,0,2,2,4,25.0000,25.0000,25.0000,);"},
      {"marker polygon", p605(0, 9), {}, marker, "Form4(7,2,6,2,25.0000,30.5000,12.2500,0,2,350.5,1,3,120,555,555,1);"},
      {"marker polygon without orthogonal offsets",
       p605(1, 9),
       {},
       marker,
       "Form4(7,2,6,2,25.0000,30.5000,12.2500,0,2,350.5,1,3,120,555,555,0);"},
      {"marker rounded corner", p605(0, 10), {}, marker, "Form4(17,1,3,2,25.0000,30.5000,6);"},
      {"marker ellipse", p605(0, 12), {}, marker, "Form4(8,2,2,2,25.0000,30.5000,0,80.0000,45.0000,6,1,1);"},
      {"marker two-point ellipse", p605(1, 12), {}, marker, ""},
  };
  for (const auto& c : cases) {
    QString text;
    QList<FormWarning> warnings;
    ConvertMeasureForm(c.item, c.sides, c.options, text, warnings);
    // Warnings are collected because the call needs the list, but just the record is compared
    // here. The table of every kind checks the warnings.
    EXPECT_EQ(text, QString::fromLatin1(c.record)) << c.name;
  }
}

// Position codes 0 and 1 change places: exactly 0, also as -0.0, is written as 1, and exactly 1 as
// 0. Anything else is truncated and clamped to int, so 0.5 gives 0 although 0 itself gives 1, and
// 1.0000001 gives 1.
TEST(MeasureFormConverter, PositionCodes) {
  const struct {
    double code;
    int written;
  } cases[] = {{0, 1},   {-0.0, 1},      {1, 0},   {2, 2},    {0.5, 0},
               {1.5, 1}, {1.0000001, 1}, {-1, -1}, {-0.5, 0}, {1e30, 2147483647}};
  for (const auto& c : cases) {
    QString text;
    QList<FormWarning> warnings;
    // Kind 10 writes the position code as its second field and takes its two measures unchanged,
    // so the code is the single part of the record that varies.
    ConvertMeasureForm(MtFormItem(1, 0, {0, 1, 2, 0, 0, 0, 0, c.code, 10}, 5), {}, {}, text, warnings);
    EXPECT_EQ(text, QStringLiteral("Form1(17,%1,3,0,1.0000,2.0000,5);").arg(c.written)) << c.code;
  }
}

// ---- vertex labels and the seam

TEST(MeasureVertexLabels, VerticesAndPairs) {
  // Letter labels run from A to Z and then repeat with a number behind them, so A1 is 26 and L38
  // is 11 + 38 * 26 = 999. Number labels start at 1 for vertex 0. FindVertex answers 0 for an
  // unknown label, which cannot be told from the first vertex.
  const VertexLabels letters(false), numbers(true);
  EXPECT_EQ(letters.FindVertex(u"B"), 1);
  EXPECT_EQ(letters.FindVertex(u"A1"), 26);
  EXPECT_EQ(letters.FindVertex(u"L38"), 999);
  EXPECT_EQ(letters.FindVertex(u"b"), 0);
  EXPECT_EQ(letters.FindVertex(u"B "), 0);
  EXPECT_EQ(numbers.FindVertex(u"2"), 1);
  // the entry search: either order, vertices below 100, the last i wins
  EXPECT_EQ(letters.LastPairBelow100(u"CA"), (std::pair{0, 2}));
  EXPECT_EQ(letters.LastPairBelow100(u"AC"), (std::pair{0, 2}));
  EXPECT_EQ(letters.LastPairBelow100(u"AW3"), (std::pair{0, 0}));  // W3 is vertex 100
  // "112" can be read as 1 and 12, vertices 0 and 11, or as 11 and 2, vertices 10 and 1. The pair
  // with the larger lower vertex wins, so the result is 1 and 10.
  EXPECT_EQ(numbers.LastPairBelow100(u"112"), (std::pair{1, 10}));
  // the measured-distance search: the first pair wins
  EXPECT_EQ(numbers.FirstPair(u"112", 12), (std::pair{0, 11}));
  // Z is vertex 25, outside the 10 given. This search reports a miss as no value, whereas
  // LastPairBelow100 answers 0 and 0, so the two need different checks.
  EXPECT_FALSE(letters.FirstPair(u"AZ", 10).has_value());
}

// Neighbours i and i + 1 get the number i; the other pairs are counted on from n in order. With
// four vertices AC is 4, AD 5 and BD 6, so the closing side DA is 5 and not 3. With 12 vertices
// "112" is taken as 0 and 11: the pairs from vertex 0 start at 12 for 0 and 2, which puts it at
// 21. An unmatched side gives 0, the same as AB.
TEST(MeasureSeam, PairNumbers) {
  const VertexLabels letters(false), numbers(true);
  const struct {
    const VertexLabels& labels;
    const char16_t* side;
    int n;
    int pair;
  } cases[] = {
      {letters, u"AB", 4, 0},    {letters, u"CB", 4, 1}, {letters, u"CD", 4, 2}, {letters, u"AC", 4, 4},
      {letters, u"BD", 4, 6},    {letters, u"DA", 4, 5}, {letters, u"AD", 4, 5}, {letters, u"XY", 4, 0},
      {letters, u"CA", 3, 3},    {letters, u"AB", 0, 0}, {numbers, u"AB", 4, 0}, {numbers, u"23", 4, 1},
      {numbers, u"112", 12, 21}, {letters, u"", 4, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.labels.SeamPairNumber(c.side, c.n), c.pair) << QString::fromUtf16(c.side).toStdString() << c.n;
}

// Each positive shift gives a record of its own, with 0 or 1 in the fifth field for the first or
// second shift, so 12.5 and 35 give two records. If both shifts are 0 one record with shift 0 is
// written, but -5 and 0 give none. A mode outside the known range falls back to the record of mode
// 0 and its shift is dropped.
TEST(MeasureSeam, RecordsAndDescriptions) {
  const struct {
    int mode;
    double shift1, shift2;
    const char* records;
  } cases[] = {
      {0, 0, 0, "Shov(0,0,2,1,0,0);"},
      {3, 20, 0, "Shov(1,1,2,1,0,20);"},
      {1, 12.5, 35, "Shov(1,0,2,1,0,12.5);Shov(1,0,2,1,1,35);"},
      {4, 0, 7, "Shov(1,6,2,1,1,7);"},
      {2, 0, 0, "Shov(1,2,2,1,0,0);"},
      {5, -5, 0, ""},
      {9, 20, 0, "Shov(0,0,2,1,0,0);"},
      {-1, 0, 0, "Shov(0,0,2,1,0,0);"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SeamRecords({QStringLiteral("AB"), c.mode, c.shift1, c.shift2}, 2), QString::fromLatin1(c.records))
        << c.mode;

  // Returns the Russian text it is handed and ignores the text id, so the expected messages do not
  // depend on a loaded translation.
  const MeasureTexts russian = [](vls::TextId, const QString& r) { return r; };
  const struct {
    int mode;
    const char16_t* text;
  } words[] = {
      {0, u"Параллельно BC"},
      {1, u"Перпендикулярно BC"},
      {2, u"Перпендикулярно BC. Полотно от центра стороны."},
      {3, u"Перпендикулярно BC. Шов от центра стороны."},
      {4, u"Перпендикулярно BC. Полотно от центра фигуры."},
      {5, u"Перпендикулярно BC. Шов от центра фигуры."},
      {6, u""},
      {-1, u""},
  };
  // Modes outside 0 to 5 give an empty description, not the text of mode 0, although the seam
  // records do fall back to mode 0.
  for (const auto& w : words)
    EXPECT_EQ(SeamDescription({QStringLiteral("BC"), w.mode, 0, 0}, russian), QString::fromUtf16(w.text));
  EXPECT_EQ(SeamCheckMessage(QString(), russian), QStringLiteral("Проверьте прокладку швов.\nВ заказе задан:"));
  // Without warnings there is no heading either, so an empty result can be taken as nothing to
  // report.
  EXPECT_EQ(FormWarningMessage({}, russian), QString());
  // The lines follow the order of the list, and each one ends in a blank and a line feed, the last
  // one too.
  EXPECT_EQ(
      FormWarningMessage({FormWarning::Lights, FormWarning::WallShift, FormWarning::CurvedSection}, russian),
      QStringLiteral("Возможны ошибки дополнительных форм:\nСветильники \nСдвиг стены \nКриволинейный участок \n"));
}

}  // namespace
