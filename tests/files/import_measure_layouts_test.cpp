// The Ver1 and marker-line measurement texts without a database: the layout
// chosen for a text (UTF-16 or 8-bit), the header tags counted across both
// markers, the outline with its measured distances, the forms and figure
// blocks through the one converter (the Ver4 flag carried between blocks),
// and the coordinates taken from the end of the text, whatever the vertex
// count says.

#include "files/import/measureblocks.h"
#include "files/import/measureimport.h"
#include "files/import/measuremarker.h"
#include "files/import/measuretext.h"
#include "files/import/measurever1.h"
#include "platform/daynumber.h"
#include "tests/files/measurecases.h"
#include "tests/files/wholefile.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>

using namespace vls::files::import;
using vls::test::Utf16LeBytes;

namespace {

MeasureReadOptions MlOptions(bool numbers = false) {
  MeasureReadOptions options;
  options.numberLabels = numbers;
  options.currentYear = 2026;
  return options;
}

MeasureTextValues MlVer1(const QStringList& lines, bool numbers = false) {
  return ReadVer1Text(lines, MlOptions(numbers));
}

MeasureTextValues MlMarker(const QStringList& lines, bool numbers = false) {
  return ReadMarkerLineText(lines, MlOptions(numbers));
}

// Splits "a|b|c" into lines; "~" stands for an empty line.
QStringList MlLines(const char* text) {
  QStringList out = QString::fromUtf8(text).split(u'|');
  for (QString& l : out)
    if (l == u"~") l.clear();
  return out;
}

TEST(MeasureLayoutChoice, EncodingAndMarkers) {
  const struct {
    const char* name;
    QByteArray bytes;
    MeasureLayout layout;
    QStringList lines;
  } cases[] = {
      {"8-bit Ver1", "x\nVer1\n\xCF\xEE\xEB\n", MeasureLayout::Ver1, {"x", "Ver1", QStringLiteral("Пол")}},
      {"UTF-16 Ver1 without a mark",
       Utf16LeBytes(QStringLiteral("Ver1\r\nПол\r\n")),
       MeasureLayout::Ver1,
       {"Ver1", QStringLiteral("Пол")}},
      {"UTF-16 Ver1 with a mark",
       "\xFF\xFE" + Utf16LeBytes(QStringLiteral("a\nVer1\n")),
       MeasureLayout::Ver1,
       {"a", "Ver1"}},
      {"UTF-16 marker-line text",
       Utf16LeBytes(QStringLiteral("Ver2\n-\n3\nVer3\n")),
       MeasureLayout::MarkerLine,
       {"Ver2", "-", "3", "Ver3"}},
      {"version 10 on line 2", "a\nb\n10\nVer2", MeasureLayout::Ver1, {"a", "b", "10", "Ver2"}},
      {"version 10 on a text of three lines is none", "a\nb\n10", MeasureLayout::MarkerLine, {"a", "b", "10"}},
      {"Ver1 within a longer line", "a\nVer1 \nVer2\n3", MeasureLayout::MarkerLine, {"a", "Ver1 ", "Ver2", "3"}},
      {"VerFile wins over a Ver1 line",
       Utf16LeBytes(QStringLiteral("VerFile\nVer1\n")),
       MeasureLayout::VerFile,
       {"VerFile", "Ver1"}},
  };
  for (const auto& c : cases) {
    const MeasureTextIntake in = ReadMeasureText(c.bytes);
    EXPECT_EQ(in.layout, c.layout) << c.name;
    EXPECT_EQ(in.lines, c.lines) << c.name << ": " << in.lines.join(u'|').toStdString();
  }
}

// ---- header tags: "Ver1" and "Ver2" counted together

TEST(Ver1HeaderTags, OccurrenceTable) {
  const double march15 = vls::toDayNumber(QDate(2013, 3, 15));
  const struct {
    const char* name;
    const char* text;
    std::optional<QString> nick, company;
    int number;
    const char* numberText;
    double date;
    const char *texture, *colour, *note, *seam;
  } cases[] = {
      {"short forms", "Ver1|x|No|K-12|Ceilings Ltd|Ver1|x|No|1234|xx15.03.2013", QStringLiteral("K-12"),
       QStringLiteral("Ceilings Ltd"), 1234, "1234", march15, "", "", "", ""},
      {"long forms: lines t+3 and t+4 are not read", "Ver1|x|Yes|a|b|A'B|~|Ver1|x|no|a|b|-7|xx15.03.2013",
       QStringLiteral("A'B"), QString(), -7, " ", march15, "", "", "", ""},
      {"No followed by a blank is the long form", "Ver1|x|No |a|b|N|C", QStringLiteral("N"), QStringLiteral("C"), 1,
       " ", 0, "", "", "", ""},
      {"a date from its third character only", "Ver1|x|No|N|C|Ver1|x|No|12ab|15.03.2013", QStringLiteral("N"),
       QStringLiteral("C"), 12, "12ab", 0, "", "", "", ""},
      {"the date line may be missing", "Ver1|x|No|N|C|Ver1|x|No|5", QStringLiteral("N"), QStringLiteral("C"), 5, "5", 0,
       "", "", "", ""},
      {"a Ver2 before the first Ver1 makes it the order block", "Ver2|x|No|N|C|Ver1|x|No|9|xx15.03.2013",
       QStringLiteral("N"), QStringLiteral("C"), 9, "9", march15, "", "", "", ""},
      {"the third tag on Ver1: texture above, colour and note below",
       "Ver2|x|No|N|C|Ver1|x|No|9|~|Tex|-|Ver1|-|Col|Note", QStringLiteral("N"), QStringLiteral("C"), 9, "9", 0, "Tex",
       "Col", "Note", ""},
      {"the third tag on Ver2: texture three lines above, colour two", "Ver1|x|No|N|C|Ver1|x|No|9|~|Tex|Col|-|Ver2",
       QStringLiteral("N"), QStringLiteral("C"), 9, "9", 0, "Tex", "Col", "", ""},
      {"the fourth tag on Ver1: the seam side six lines below, the fifth nothing",
       "Ver1|x|No|N|C|Ver1|x|No|9|~|T|-|Ver1|-|Col|No|Ver1|-|-|-|-|-|BC|Ver1|Ver2", QStringLiteral("N"),
       QStringLiteral("C"), 9, "9", 0, "T", "Col", "No", "BC"},
      {"the fourth tag on Ver2 reads nothing", "Ver1|x|No|N|C|Ver1|x|No|9|~|T|-|Ver1|-|Col|No|Ver2",
       QStringLiteral("N"), QStringLiteral("C"), 9, "9", 0, "T", "Col", "No", ""},
      {"no tag: the start values", "a|b|c", std::nullopt, std::nullopt, 1, " ", 0, "", "", "", ""},
  };
  for (const auto& c : cases) {
    const MeasureTextValues v = MlVer1(MlLines(c.text));
    EXPECT_EQ(v.clientNick, c.nick) << c.name;
    EXPECT_EQ(v.clientCompany, c.company) << c.name;
    EXPECT_EQ(v.orderNumber, c.number) << c.name;
    EXPECT_EQ(v.orderNumberText, QString::fromUtf8(c.numberText)) << c.name;
    EXPECT_EQ(v.orderDate, c.date) << c.name;
    EXPECT_EQ(v.textureName, QString::fromUtf8(c.texture)) << c.name;
    EXPECT_EQ(v.colourName, QString::fromUtf8(c.colour)) << c.name;
    EXPECT_EQ(v.note, QString::fromUtf8(c.note)) << c.name;
    EXPECT_EQ(v.seam.side, QString::fromUtf8(c.seam)) << c.name;
  }
  // Lines a tag needs lie outside the text: cut short.
  for (const char* cut : {"a|Ver1|x", "Ver1|x|No|N", "Ver1|x|Yes|a|b|N", "Ver1|x|No|N|C|Ver2|x|No",
                          "Ver1|Ver1|Ver2|x|y|z|w|v", "Ver1|x|No|N|C|Ver1|x|No|1|d|T|-|Ver1|-|Col"})
    EXPECT_THROW(MlVer1(MlLines(cut)), MeasureTextReadError) << cut;
}

TEST(MarkerLineHeaders, BlocksAndSeamOffsets) {
  const MeasureTextValues v = MlMarker(
      MlLines("Ver2|-|No|N|C|Ver2|-|Yes|a|b|77|D:01.02.2020|Tex|-|Ver2|-|Col|Note|Ver2|-|-|-|-|-|BC|Ver2|Ver3|-|-|"
              "12.5|7"));
  EXPECT_EQ(v.clientNick, QStringLiteral("N"));
  EXPECT_EQ(v.orderNumber, 77);
  EXPECT_EQ(v.orderNumberText, QStringLiteral(" "));
  EXPECT_EQ(v.orderDate, vls::toDayNumber(QDate(2020, 2, 1)));
  EXPECT_EQ(v.textureName, QStringLiteral("Tex"));
  EXPECT_EQ(v.colourName, QStringLiteral("Col"));
  EXPECT_EQ(v.note, QStringLiteral("Note"));
  EXPECT_EQ(v.seam.side, QStringLiteral("BC"));
  EXPECT_EQ(v.seam.shift1, 12.5);
  EXPECT_EQ(v.seam.shift2, 7.0);
  // One "Ver3" alone: no drawing and no coordinates.
  EXPECT_TRUE(v.formText.isEmpty());
  EXPECT_TRUE(v.pointsText.isEmpty());
  // A fourth "Ver2" and a seam-offset block too near the end.
  EXPECT_THROW(MlMarker(MlLines("Ver2|-|No|N|C|Ver2|-|No|1|d|Ver2|-|-|-|Ver2|-|-|-|-|-")), MeasureTextReadError);
  EXPECT_THROW(MlMarker(MlLines("Ver3|-|-|1")), MeasureTextReadError);
}

// ---- the outline

// A Ver1 outline: "NoInvert", the seam side, [Ver3 shift], the seam mode on
// line 8+s, the vertex count, the wall count and the walls.
QStringList MlOutline(const char* side, bool shift, const char* mode, const char* vertices, QStringList walls,
                      const char* wallCount = nullptr) {
  QStringList out{QStringLiteral("NoInvert"), QString::fromUtf8(side), shift ? QStringLiteral("Ver3") : "-"};
  for (int i = 3; i <= 5 + (shift ? 3 : 0); ++i) out << QStringLiteral("-");
  out << "1.5"
      << "2.5" << QString::fromUtf8(mode) << QString::fromUtf8(vertices)
      << (wallCount ? QString::fromUtf8(wallCount) : QString::number(walls.size() / 2));
  return out + walls;
}

TEST(Ver1Outline, RecordsSeamAndScan) {
  const filestest::OutlineCase cases[] = {
      {"sides and diagonals, either order, lower index first",
       MlOutline("AB", false, "2.9", "5", {"EA", "412.5", "BD", "300", "AF", "10", "CB", "123.456"}) << "0", false,
       "Last=5;0_4=412.50;1_3=300.00;1_2=123.46;", "AB", 2},
      {"a Ver3 line shifts the numbers by three", MlOutline("CD", true, "-1.5", "4", {"AB", "12,5"}) << "0", false,
       "Last=4;0_1=12.00;", "CD", -1},
      {"the vertex count line is copied as written", MlOutline("AB", false, "0", " 6.0", {}) << "-", false,
       "Last= 6.0;", "AB", 0},
      {"a count line holding a record end gives its number", MlOutline("AB", false, "0", "3;0_1=5", {}) << "-", false,
       "Last=3;", "AB", 0},
      {"no length, a negative one or no number: no record",
       MlOutline("AB", false, "0", "4", {"AB", "0", "BC", "-5", "CD", "x", "DA", "7"}) << "0", false,
       "Last=4;0_3=7.00;", "AB", 0},
      {"number labels: the first pair wins", MlOutline("12", false, "1", "12", {"112", "80"}) << "0", true,
       "Last=12;0_11=80.00;", "12", 1},
      {"only the first NoInvert opens the outline",
       MlOutline("AB", false, "0", "3", {}) << "x"
                                            << "NoInvert"
                                            << "BC",
       false, "Last=3;", "AB", 0},
  };
  filestest::ExpectOutlines(MlVer1, cases);

  // A wall count of 0: the scan goes on two lines behind it, where a fourth
  // tag still finds its seam side.
  const QStringList noWalls = MlOutline("AB", false, "0", "4", {}) + MlLines("Ver1|Ver1|Ver1|Ver1|Ver1|-|-|-|-|-|CD");
  const MeasureTextValues v = MlVer1(noWalls);
  EXPECT_EQ(v.formText, QStringLiteral("Last=4;"));
  EXPECT_EQ(v.seam.side, QStringLiteral("CD"));
  EXPECT_TRUE(v.pointsText.isEmpty());

  // Too near the end for its numbers; walls that run to the end leave no
  // form count; too many vertices.
  EXPECT_THROW(MlVer1(MlOutline("AB", false, "0", "4", {}).mid(0, 10)), MeasureTextReadError);
  EXPECT_THROW(MlVer1(MlOutline("AB", false, "0", "4", {"AB", "100"}, "5")), MeasureTextReadError);
  EXPECT_THROW(MlVer1(MlOutline("AB", false, "0", "1001", {"AB", "100"}) << "0"), MeasureTextReadError);
  EXPECT_THROW(MlVer1(MlOutline("AB", false, "0", "2147483647", {"AB", "100"}) << "0"), MeasureTextReadError);
}

// ---- coordinates from the end

TEST(MeasureCoordinatesFromTheEnd, StartAndValues) {
  QStringList twelve;
  for (int i = 0; i < 12; ++i) twelve << QString::number(i);
  QStringList trailing = twelve;
  trailing << ""
           << "";
  QStringList blank = twelve.mid(0, 11);
  blank << ""
        << ""
        << "";
  const struct {
    const char* name;
    const QStringList& lines;
    qint64 n;
    qint64 start;
  } cases[] = {
      {"two lines per vertex up to the last", twelve, 4, 4},
      {"empty lines at the end are passed over", trailing, 4, 4},
      {"the search stops at line 10", blank, 2, 7},
      {"too many vertices for the text", twelve, 6, 0},
      {"a negative count starts beyond the end", twelve, -3, 18},
      {"a huge count does not wrap", twelve, std::numeric_limits<int>::max(),
       12 - 2 * qint64(std::numeric_limits<int>::max())},
      {"nor does the smallest", twelve, std::numeric_limits<int>::min(), 12 + 2 * (qint64(1) << 31)},
      {"counts beyond any text are held", twelve, std::numeric_limits<qint64>::max(), 12 - (qint64(1) << 41)},
  };
  for (const auto& c : cases) {
    const MeasureLines lines(c.lines);
    EXPECT_EQ(CoordinateStart(lines, c.n), c.start) << c.name;
  }
  // Lines are copied as written; an empty line is an empty value, and a
  // line holding the field end ";" gives its number instead.
  MeasureTextValues v;
  const QStringList values{"x", " 12,5", "300.0", "1;2", ""};
  AppendCoordinates(MeasureLines(values), 1, v);
  EXPECT_EQ(v.pointsText, QStringLiteral(" 12,5;300.0;1;;"));
}

TEST(Ver1Outline, CoordinatesAfterTheForms) {
  const QStringList outline = MlOutline("AB", false, "0", "3", {"AB", "300", "BC", "400", "CA", "500"}) << "0";
  const MeasureTextValues v = MlVer1(outline + MlLines("0|0|300|0|300|400|~"));
  EXPECT_EQ(v.pointsText, QStringLiteral("0;0;300;0;300;400;;"));
  // Fewer lines than the coordinates need: none, and the reading ends.
  EXPECT_TRUE(MlVer1(MlOutline("AB", false, "0", "30", {"AB", "300"}) << "0"
                                                                      << "1")
                  .pointsText.isEmpty());
  // A huge vertex count is refused before its coordinates are looked for.
  EXPECT_THROW(MlVer1(MlOutline("AB", false, "0", "99999999", {"AB", "300"}) << "0"
                                                                             << "1"),
               MeasureTextReadError);
}

// ---- the Ver1 forms

// One Ver1 form entry: side label, an unread line, second label, the
// distance count and entries, the line before the marker, "Ver3", values 1
// to 8 and the kind code.
QStringList MlEntry(const char* side, const char* second, QStringList entries, const char* before,
                    std::array<double, 8> values, const char* kind) {
  QStringList out{QString::fromUtf8(side), QStringLiteral("x"), QString::fromUtf8(second),
                  QString::number(entries.size() / 2)};
  out += entries;
  out << QString::fromUtf8(before) << QStringLiteral("Ver3");
  for (double v : values) out << QString::number(v);
  out << QString::fromUtf8(kind);
  return out;
}

QStringList MlVer1Forms(std::initializer_list<QStringList> entries, const char* count = nullptr) {
  QStringList out = MlOutline("AB", false, "0", "4", {"AB", "300", "BC", "200", "CD", "300", "DA", "200"});
  out << (count ? QString::fromUtf8(count) : QString::number(entries.size()));
  for (const QStringList& e : entries) out += e;
  return out;
}

constexpr const char* MlLast = "Last=4;0_1=300.00;1_2=200.00;2_3=300.00;0_3=200.00;";

// Form lines of a text and what the one converter of both text versions
// makes of them: the records after the outline's, and the warnings.
struct MlFormsCase {
  const char* name;
  QStringList lines;
  const char* records;
  QList<FormWarning> warnings;
};

// Each case read by `read`: its form text is `outline` and the case's records.
template <std::size_t N>
void MlExpectForms(MeasureTextValues (*read)(const QStringList&, bool), const char* outline,
                   const MlFormsCase (&cases)[N]) {
  for (const MlFormsCase& c : cases) {
    const MeasureTextValues v = read(c.lines, false);
    EXPECT_EQ(v.formText, QString::fromUtf8(outline) + QString::fromUtf8(c.records)) << c.name;
    EXPECT_EQ(v.warnings, c.warnings) << c.name;
  }
}

TEST(Ver1Forms, EntriesThroughTheSharedConverter) {
  const MlFormsCase cases[] = {
      {"numbers follow the entries, not the records",
       MlVer1Forms({MlEntry("C", "A", {}, "0", {}, "2"), MlEntry("A", "A", {}, "0", {}, "8"),
                    MlEntry("C", "A", {}, "0", {0, 15, 20}, "3")}),
       "Form1(10,1,0,2);Form3(5,0,2,2,20.0000,15.0000);",
       {FormWarning::CurvedSection}},
      {"a cut-out takes the wall that begins at its vertex",
       MlVer1Forms({MlEntry("A", "A", {}, "0", {0, 100, 50, 30, 80, 60, 70, 2}, "0")}),
       "Form1(0,2,3,0,111.8034,206.1553,126.1592,80.0000,60.0000,70.0000);",
       {}},
      {"distance entries: pairs found, lengths parsed",
       MlVer1Forms({MlEntry("B", "A", {"CA", "350", "AB", "0", "BD", "12,5", "AW3", "9"}, "5", {0, 10, 20}, "9")}),
       "Form1(7,2,5,1,10.0000,20.0000,0.0000,0,2,350,1,3,12.5,555,555,1);",
       {}},
      {"the circle's offset mode follows its first value",
       MlVer1Forms(
           {MlEntry("B", "A", {}, "24", {0, 50, 30, 15}, "5"), MlEntry("B", "A", {}, "24", {2, 50, 30, 15}, "5")}),
       "Form1(6,2,2,1,50.0000,30.0000,0,15.0000,1,24);Form2(6,2,2,1,50.0000,30.0000,0,15.0000,3,24);",
       {}},
      {"kind codes truncated; 14, 15, 17 and -1 use their number only",
       MlVer1Forms({MlEntry("A", "A", {}, "0", {}, "14"), MlEntry("A", "A", {}, "0", {}, "-1"),
                    MlEntry("A", "A", {}, "0", {}, "2.9"), MlEntry("A", "A", {}, "0", {}, "17"),
                    MlEntry("B", "A", {}, "0", {}, "-0.5")}),
       "Form3(10,1,0,0);Form5(0,1,3,1,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000);",
       {}},
      {"level transition and figure break over the second side",
       MlVer1Forms({MlEntry("C", "F", {}, "0", {0, 8}, "7"), MlEntry("A", "C", {}, "0", {0, 10.5, 20}, "6")}),
       "Form1(11,0,2,2,5,8.0000,8.0000,8.0000,8.0000,);Form2(51,0,3,0,0,2,10.5000,20.0000);",
       {FormWarning::FigureBreak}},
      {"a form count of 0 or no number reads no entry",
       MlVer1Forms({MlEntry("A", "A", {}, "0", {}, "2")}, "x"),
       "",
       {}},
      {"more entries declared than written: the cut entry converts nothing",
       MlVer1Forms({MlEntry("A", "A", {}, "0", {}, "2"), MlEntry("B", "A", {}, "0", {}, "2").mid(0, 9)}, "5"),
       "Form1(10,1,0,0);",
       {}},
      {"no Ver3: the point count from the last line, nothing converted",
       MlVer1Forms({QStringList{"A", "x", "A", "0", "7"}}),
       "",
       {}},
  };
  MlExpectForms(MlVer1, MlLast, cases);
  // The form count is the last line: no entry and no coordinates.
  const MeasureTextValues last = MlVer1(MlVer1Forms({}, "3"));
  EXPECT_EQ(last.formText, QString::fromUtf8(MlLast));
  EXPECT_TRUE(last.pointsText.isEmpty());
  // Distance entries that run to the end leave the marker search nothing.
  EXPECT_THROW(MlVer1(MlVer1Forms({QStringList{"A", "x", "A", "2", "AB", "10", "BC", "20"}})), MeasureTextReadError);
}

// ---- the marker-line figure blocks

// The outline of a marker-line text: the seam-offset "Ver3", then the
// outline "Ver3" with the seam mode, vertex count and segments.
QStringList MlMarkerOutline(const char* vertices, QStringList segments) {
  QStringList out = MlLines("Ver3|-|-|0|0|Ver3|-|-|-|0");
  out << QString::fromUtf8(vertices) << QString::number(segments.size() / 2);
  return out + segments;
}

// A figure block with a version line, [a second vertex], a count and entries,
// the point count line, "Ver3" and nine parameters.
QStringList MlFigure(const char* anchor, const char* version, const char* second, QStringList entries,
                     const char* points, std::array<double, 8> params, const char* kind) {
  QStringList out{QString::fromUtf8(anchor), QString::fromUtf8(version)};
  if (second) out << QString::fromUtf8(second);
  out << QString::number(entries.size() / 2) << entries << QString::fromUtf8(points) << QStringLiteral("Ver3");
  for (double p : params) out << QString::number(p);
  out << QString::fromUtf8(kind);
  return out;
}

QStringList MlMarkerFigures(std::initializer_list<QStringList> blocks) {
  QStringList out = MlMarkerOutline("5", {"AB", "126", "BC", "200", "CD", "300", "DE", "200", "EA", "150"});
  out << QString::number(blocks.size());
  for (const QStringList& b : blocks) out += b;
  return out;
}

constexpr const char* MlMarkerLast = "Last=5;0_1=126.00;1_2=200.00;2_3=300.00;3_4=200.00;0_4=150.00;";

TEST(MarkerLineFigures, BlocksThroughTheSharedConverter) {
  const QStringList none = MlFigure("A", "Ver3", nullptr, {"AC", "1"}, "0", {}, "14");
  const MlFormsCase cases[] = {
      {"kinds 2, 8 and 2 at B, C and D",
       MlMarkerFigures({MlFigure("B", "Ver3", nullptr, {"AC", "1"}, "3", {}, "2"),
                        MlFigure("C", "Ver3", nullptr, {"AC", "1"}, "3", {}, "8"),
                        MlFigure("D", "Ver3", nullptr, {"AC", "1"}, "3", {}, "2")}),
       "Form1(10,1,0,1);Form3(10,1,0,3);",
       {FormWarning::CurvedSection}},
      {"the cut-out of the worked example",
       MlMarkerFigures({MlFigure("A", "Ver3", nullptr, {"AC", "1"}, "3", {0, 30, 40, 40, 54, 60, 70, 2}, "0"),
                        MlFigure("A", "Ver3", nullptr, {"AC", "1"}, "3", {0, 30, 40, 40, 54, 60, 70, 1}, "1")}),
       "Form1(0,2,3,0,50.0000,104.0000,58.0000,54.0000,60.0000,70.0000);"
       "Form2(1,0,3,0,30.0000,40.0000,40.0000,54.0000,60.0000,1);",
       {}},
      {"every circle has the offset mode to the edge",
       MlMarkerFigures({MlFigure("B", "Ver3", nullptr, {"AC", "1"}, "12", {2, 35, 120.5, 128.25}, "5")}),
       "Form1(6,2,2,1,35.0000,120.5000,0,128.2500,1,12);",
       {}},
      {"Ver4 carries over: a later Ver3 block still has a second vertex",
       MlMarkerFigures({none, MlFigure("A", "Ver4", "E", {}, "0", {0, 25}, "7"),
                        MlFigure("C", "Ver3", "E", {"AC", "350.5", "BD", "120"}, "6", {0, 25, 30.5, 12.25}, "9"),
                        MlFigure("C", "x", "E", {}, "6", {0, 25}, "7")}),
       "Form2(11,0,2,0,4,25.0000,25.0000,25.0000,25.0000,25.0000,);"
       "Form3(7,2,6,2,25.0000,30.5000,12.2500,0,2,350.5,1,3,120,555,555,1);"
       "Form4(11,0,2,2,4,25.0000,25.0000,25.0000,);",
       {}},
      {"without Ver4 and entries: the second vertex, the marker at A+5, the point count from parameter 1",
       MlMarkerFigures({MlLines("B|Ver3|0|C|unread|Ver3|12.9|10|20|0|0|0|0|0|5")}),
       "Form1(6,2,2,1,10.0000,20.0000,0,0.0000,1,12);",
       {}},
      {"without Ver4, entries or a marker at A+5: parameters right after the second vertex",
       MlMarkerFigures({MlLines("B|Ver3|0|C|3|10|20|0|0|0|0|0|7"), none}),
       "Form1(11,0,2,1,2,10.0000,10.0000,);",
       {}},
      {"a Ver4 block without a marker ends the figures",
       MlMarkerFigures({MlFigure("B", "Ver3", nullptr, {"AC", "1"}, "3", {}, "2"), MlLines("B|Ver4|C|0|1|2|3")}),
       "Form1(10,1,0,1);",
       {}},
      {"a block cut off in its parameters is dropped",
       MlMarkerFigures({MlFigure("B", "Ver3", nullptr, {"AC", "1"}, "3", {}, "2"),
                        MlFigure("B", "Ver3", nullptr, {"AC", "1"}, "3", {}, "2").mid(0, 9)}),
       "Form1(10,1,0,1);",
       {}},
  };
  MlExpectForms(MlMarker, MlMarkerLast, cases);
  // A block without Ver4 whose marker search finds nothing, and entries
  // that run to the end: the text is cut short.
  EXPECT_THROW(MlMarker(MlMarkerFigures({MlLines("B|Ver3|1|AC|1|3|x|x")})), MeasureTextReadError);
  EXPECT_THROW(MlMarker(MlMarkerFigures({MlLines("B|Ver3|2|AC|1|AB")})), MeasureTextReadError);
  EXPECT_THROW(MlMarker(MlLines("Ver3|-|-|0|0|Ver3|-|-|-|0|4|1|AB|100")), MeasureTextReadError);
}

TEST(MarkerLineFigures, OutlineEndsAndCoordinates) {
  // A room of four and its coordinates after the figures.
  QStringList room = MlMarkerOutline("4", {"AB", "300", "BC", "200"}) << "1";
  room += MlFigure("B", "Ver3", nullptr, {"AC", "1"}, "3", {}, "2");
  room += MlLines("0|0|300|0|300|200|0|200");
  const MeasureTextValues v = MlMarker(room);
  EXPECT_EQ(v.formText, QStringLiteral("Last=4;0_1=300.00;1_2=200.00;Form1(10,1,0,1);"));
  EXPECT_EQ(v.pointsText, QStringLiteral("0;0;300;0;300;200;0;200;"));

  // The figure count on the last line: no coordinates.
  EXPECT_TRUE(MlMarker(MlMarkerOutline("4", {"AB", "300"}) << "0").pointsText.isEmpty());
  // No segments: the walk goes on, later "Ver3" lines read nothing, a
  // later "Ver2" still counts.
  const MeasureTextValues bare = MlMarker(MlMarkerOutline(" 3x", {}) + MlLines("-|Ver3|Ver2|-|No|N|C"));
  // The "Last=" record keeps the count line as written.
  EXPECT_EQ(bare.formText, QStringLiteral("Last= 3x;"));
  EXPECT_EQ(bare.clientNick, QStringLiteral("N"));
  // Too few lines for the coordinates: the walk goes on where they would
  // begin, here the first line, and ends with the text.
  const MeasureTextValues resumed = MlMarker(MlMarkerOutline("8", {"AB", "300"}) << "0"
                                                                                 << "x");
  EXPECT_TRUE(resumed.pointsText.isEmpty());
  EXPECT_EQ(resumed.formText, QStringLiteral("Last=8;0_1=300.00;"));
  // Where they would begin lies before the first line: cut short.
  EXPECT_THROW(MlMarker(MlMarkerOutline("40", {"AB", "300"}) << "0"
                                                             << "x"),
               MeasureTextReadError);
}

TEST(MeasureLayoutReading, TextsCutAtAnyLineEndOrAreRefused) {
  // Every prefix of a whole text of each layout either reads or is refused
  // as cut short; none reads past its lines or runs on.
  QStringList ver1 = MlLines("Ver1|x|No|N|C|Ver1|x|No|17|D:01.02.2020|Satin|-|Ver1|-|White|note|Ver1|-|-|-|-|-|BC");
  ver1 += MlVer1Forms(
      {MlEntry("B", "C", {"AC", "120"}, "24", {0, 30, 45.5, 12.25}, "9"), MlEntry("A", "C", {}, "0", {0, 8}, "7")});
  ver1 += MlLines("0|0|300|0|300|200|0|200");
  QStringList marker = MlLines("Ver2|-|No|N|C|Ver2|-|Yes|a|b|77|D:01.02.2020|Matt|-|Ver2|-|Ivory|note");
  marker += MlMarkerFigures({MlFigure("B", "Ver4", "C", {"AC", "1"}, "3", {0, 25}, "7"),
                             MlFigure("B", "x", "C", {}, "3", {}, "2"), MlLines("B|Ver3|0|C|3|10|20|0|0|0|0|0|7")});
  marker += MlLines("0|0|300|0|300|200|0|200|0|100");
  for (const QStringList* text : {&ver1, &marker})
    for (qsizetype n = 0; n <= text->size(); ++n)
      for (const auto read : {&ReadVer1Text, &ReadMarkerLineText}) try {
          read(text->mid(0, n), MlOptions());
        } catch (const MeasureTextReadError&) {
        }
  EXPECT_EQ(MlVer1(ver1).pointsText, QStringLiteral("0;0;300;0;300;200;0;200;"));
  EXPECT_EQ(MlMarker(marker).pointsText, QStringLiteral("0;0;300;0;300;200;0;200;0;100;"));
}

TEST(MeasureLayoutReading, ChosenByTheIntake) {
  // One reading per layout behind the same entry.
  const MeasureTextIntake ver1 = ReadMeasureText("Ver1\nx\nNo\nN\nC\n");
  EXPECT_EQ(ReadMeasureLayout(ver1, MlOptions()).clientNick, QStringLiteral("N"));
  const MeasureTextIntake marker = ReadMeasureText("Ver2\nx\nNo\nN\nC\n");
  EXPECT_EQ(ReadMeasureLayout(marker, MlOptions()).clientNick, QStringLiteral("N"));
  EXPECT_THROW(ReadMeasureLayout(ReadMeasureText("a\nb\n3\nVer2\n"), MlOptions()), MeasureTextReadError);
}

}  // namespace

// A marker-line text ends with its outline, every figure it announces and
// the vertex coordinates; a text that lost any of them is marked cut short,
// and the import refuses it.
TEST(MarkerLineEnd, TextsThatLostTheirEndAreCutShort) {
  const QString whole = QStringLiteral(
      "Ver2|-|No|Petrov|Stroy|Ver2|-|Yes|a|b|77|D:01.02.2020|Matt|-|Ver2|-|Ivory|note|Ver2|-|-|-|-|-|AB|Ver3|-|-|"
      "12.5|0|Ver3|-|0|0|0|3|2|AB|400|BC|300|2|B|Ver4|C|1|AC|1|3|Ver3|0|0|0|0|0|0|0|0|7|B|Ver3|0|C|x|Ver3|12|10|20|"
      "0|0|0|0|0|5|0|0|400|0|0|300");
  const QStringList lines = whole.split(u'|');
  const qsizetype outline = lines.indexOf(QStringLiteral("Ver3"), lines.indexOf(QStringLiteral("Ver3")) + 1);
  const struct {
    const char* name;
    QStringList lines;
    bool cutShort;
  } cases[] = {
      {"whole", lines, false},
      {"with empty lines after it", lines + QStringList{QString(), QString()}, false},
      {"before its outline", lines.mid(0, outline), true},
      {"in half", lines.mid(0, lines.size() / 2), true},
      {"inside the figures", lines.mid(0, lines.size() - 14), true},
      {"inside the coordinates", lines.mid(0, lines.size() - 2), true},
      {"a figure count on the last line that announces figures",
       lines.mid(0, outline) + QStringList{"Ver3", "-", "0", "0", "0", "3", "2", "AB", "400", "BC", "300", "2"}, true},
  };
  for (const auto& c : cases) {
    try {
      EXPECT_EQ(MlMarker(c.lines).cutShort, c.cutShort) << c.name;
    } catch (const MeasureTextReadError&) {
      EXPECT_TRUE(c.cutShort) << c.name << ": refused while read";
    }
  }
}

// Regression guard: an outline of no segments, and a figure count of 0 on the
// last line, were refused as cut short; the layout ends there in both and the
// text imports with what it gives.
TEST(MarkerLineEnd, AnOutlineOfNoSegmentsOrAFigureCountOnTheLastLineIsWhole) {
  const QStringList head = MlLines("Ver2|-|No|Petrov|Stroy|Ver3|-|-|12.5|0");
  const struct {
    const char* name;
    QStringList outline;
    const char* drawing;
  } cases[] = {
      {"no segments", {"Ver3", "-", "0", "0", "0", "4", "0", "x", "Ver3", "y"}, "Last=4;"},
      {"no segments, the count last", {"Ver3", "-", "0", "0", "0", "4", "0"}, "Last=4;"},
      {"a figure count of 0 last",
       {"Ver3", "-", "0", "0", "0", "3", "2", "AB", "400", "BC", "300", "0"},
       "Last=3;0_1=400.00;1_2=300.00;"},
  };
  for (const auto& c : cases) {
    const MeasureTextValues v = MlMarker(head + c.outline);
    EXPECT_FALSE(v.cutShort) << c.name;
    EXPECT_EQ(v.formText, QString::fromLatin1(c.drawing)) << c.name;
    EXPECT_TRUE(v.pointsText.isEmpty()) << c.name;
  }
}
