// The figure dialog's records: the dialog's values in, the record text out,
// and the record read back into the same values; the refusals with their
// messages; adding and replacing an element record in a drawing text; the
// names the page sketches give the lengths.

#include "construct/drawing/drawingstate.h"
#include "construct/drawing/figureapplication.h"
#include "construct/vlsconstructunit.h"
#include "editor/shapes/figurerecords.h"
#include "geometry/measuretext.h"
#include "geometry/recordparser.h"
#include "editor/shapes/figuresketches.h"
#include "editor/shapes/modepictures.h"
#include "editor/shapes/shapeselements.h"
#include "editor/textids.h"
#include "tests/support/qstring_print.h"
#include "tests/support/testapp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace vls::editor::shapes;

namespace {

struct FigureCase {
  const char* name;
  FigureFields in;
  int number;
  bool edit;
  const char* record;                        // empty: refused
  std::optional<vls::TextId> messageText{};  // when refused
  const char* suffix = "";                   // when refused
  QStringList readBack{};                    // the fields as the record reads back (empty: `in.fields`)
};

FigureFields Figure(int kind, int corner, int mode, QStringList fields, bool flag = false) {
  FigureFields f;
  f.kind = kind;
  f.corner = corner;
  f.mode = mode;
  f.fields = std::move(fields);
  f.flag = flag;
  return f;
}

// Composes `in` as element `number` (added, or edited when `edit`): the
// record `record`, or a refusal with `messageText` (and `suffix`, when
// given) when `record` is empty. A composed record reads back into fields
// of its kind that compose the same record again. The fields read back;
// nothing when refused or when a check failed on the way.
std::optional<FigureFields> ComposesAsExpected(const FigureFields& in, int number, bool edit, const QString& record,
                                               std::optional<vls::TextId> messageText, const char* suffix = nullptr) {
  const FigureRecord out = ComposeFigure(in, number, edit);
  if (record.isEmpty()) {
    EXPECT_FALSE(out.ok());
    EXPECT_TRUE(out.record.isEmpty());
    EXPECT_EQ(out.messageText, messageText);
    if (suffix) {
      EXPECT_EQ(out.messageSuffix, QString(suffix));
    }
    return std::nullopt;
  }
  EXPECT_TRUE(out.ok()) << testing::PrintToString(out.messageText);
  if (!out.ok()) return std::nullopt;
  EXPECT_EQ(out.record, record);
  std::optional<FigureFields> back = ReadFigure(out.record);
  EXPECT_TRUE(back.has_value());
  if (!back) return std::nullopt;
  EXPECT_EQ(back->kind, in.kind);
  // Read back and written again, the record comes out the same.
  EXPECT_EQ(ComposeFigure(*back, number, edit).record, out.record);
  return back;
}

}  // namespace

TEST(FigureRecords, ComposeAndReadBackEveryKind) {
  const FigureCase cases[] = {
      {"circle from vertex A",
       Figure(6, 0, 0, {"50", "60", "", "20", "8"}),
       5,
       false,
       "Form5(6,2,2,0,50.0000,60.0000,0.0000,20.0000,0,8);",
       {},
       "",
       QStringList{"50", "60", "0", "20", "8"}},
      {"circle rewritten: 3rd item 0", Figure(6, 1, 3, {"50", "60", "15", "20", "8"}), 5, true,
       "Form5(6,2,0,1,50.0000,60.0000,15.0000,20.0000,3,8);"},
      // A new circle needs a whole radius of at least 1 cm; an edit takes 0.5.
      {"circle of radius 0.5 on add", Figure(6, 0, 0, {"1", "1", "", "0.5", ""}), 2, false, "",
       vls::txt::RadiusMustDefine},
      {"circle of radius 0.5 on edit",
       Figure(6, 0, 0, {"1", "1", "", "0.5", ""}),
       2,
       true,
       "Form2(6,2,0,0,1.0000,1.0000,0.0000,0.5000,0,0);",
       {},
       "",
       QStringList{"1", "1", "0", "0.5", "0"}},
      {"circle of radius 1.5 on add",
       Figure(6, 0, 0, {"1", "1", "", "1.5", ""}),
       2,
       false,
       "Form2(6,2,2,0,1.0000,1.0000,0.0000,1.5000,0,0);",
       {},
       "",
       QStringList{"1", "1", "0", "1.5", "0"}},
      {"circle decimal comma, count as parsed",
       Figure(6, 2, 1, {"12,5", "7,25", "", "10,5", "4);Form9("}),
       3,
       false,
       "Form3(6,2,2,2,12.5000,7.2500,0.0000,10.5000,1,4);",
       {},
       "",
       QStringList{"12.5", "7.25", "0", "10.5", "4"}},
      {"circle without radius", Figure(6, 0, 0, {"10", "10", "", "", "8"}), 4, false, "", vls::txt::RadiusMustDefine},
      {"circle radius 0 on edit", Figure(6, 0, 0, {"10", "10", "", "0", "8"}), 4, true, "", vls::txt::RadiusMustDefine},
      {"ellipse R2 empty",
       Figure(8, 1, 2, {"10", "20", "30", "50", "", "12"}),
       7,
       false,
       "Form7(8,2,2,1,10.0000,20.0000,30.0000,50.0000,0.0000,12,2);",
       {},
       "",
       QStringList{"10", "20", "30", "50", "0", "12"}},
      {"ellipse rewritten", Figure(8, 0, 1, {"10", "20", "0", "50", "30", "12"}), 7, true,
       "Form7(8,2,0,0,10.0000,20.0000,0.0000,50.0000,30.0000,12,1);"},
      {"ellipse R1 0.4 on add", Figure(8, 0, 0, {"1", "1", "0", "0.4", "0", "6"}), 1, false, "",
       vls::txt::RadiusMustDefine},
      {"ellipse R1 0.4 on edit", Figure(8, 0, 0, {"1", "1", "0", "0.4", "0", "6"}), 1, true,
       "Form1(8,2,0,0,1.0000,1.0000,0.0000,0.4000,0.0000,6,0);"},
      {"ellipse without R1 on add", Figure(8, 0, 0, {"1", "1", "0", "", "5", "6"}), 1, false, "",
       vls::txt::RadiusMustDefine},
      {"ellipse R1 0 on edit", Figure(8, 0, 0, {"1", "1", "0", "0", "5", "6"}), 1, true, "", vls::txt::DataError,
       ": r1"},
      {"rhombus from vertex C", Figure(9, 2, 0, {"30", "30", "0", "40", "50"}), 6, false,
       "Form6(9,2,4,2,30.0000,30.0000,0.0000,40.0000,50.0000);"},
      {"rhombus diagonal just under twice the side", Figure(9, 0, 0, {"0", "0", "0", "40", "79.99"}), 6, true,
       "Form6(9,2,4,0,0.0000,0.0000,0.0000,40.0000,79.9900);"},
      {"rhombus diagonal twice the side", Figure(9, 0, 0, {"0", "0", "0", "40", "80"}), 6, false, "",
       vls::txt::DataError},
      {"rhombus side and diagonal 0", Figure(9, 0, 0, {"0", "0", "0", "", ""}), 6, false, "", vls::txt::DataError},
      {"cut corner at D", Figure(5, 3, 0, {"40", "25"}), 2, false, "Form2(5,0,2,3,40.0000,25.0000);"},
      {"cut corner rewritten: 3rd item 4", Figure(5, 3, 0, {"40", "25"}), 2, true, "Form2(5,0,4,3,40.0000,25.0000);"},
      {"cut corner with empty offsets",
       Figure(5, 1, 0, {"", ""}),
       8,
       false,
       "Form8(5,0,2,1,0.0000,0.0000);",
       {},
       "",
       QStringList{"0", "0"}},
      {"triangle on the side",
       Figure(0, 2, 0, {"30", "", "", "100", "60", "50"}),
       7,
       false,
       "Form7(0,0,3,2,30.0000,0.0000,0.0000,100.0000,60.0000,50.0000);",
       {},
       "",
       QStringList{"30", "0", "0", "100", "60", "50"}},
      {"flat triangle", Figure(0, 0, 2, {"1", "2", "3", "90", "40", "50"}), 1, true,
       "Form1(0,2,3,0,1.0000,2.0000,3.0000,90.0000,40.0000,50.0000);"},
      {"triangle that cannot close", Figure(0, 0, 0, {"", "", "", "100", "40", "50"}), 1, false, "",
       vls::txt::TrianglesDataError},
      {"triangle with a side 0", Figure(0, 0, 0, {"", "", "", "100", "", "50"}), 1, true, "",
       vls::txt::TrianglesDataError},
      {"rectangle cut-out orthogonal",
       Figure(1, 1, 2, {"10", "20", "30", "40", "12,5"}, true),
       3,
       false,
       "Form3(1,2,4,1,10.0000,20.0000,30.0000,40.0000,12.5000,1);",
       {},
       "",
       QStringList{"10", "20", "30", "40", "12.5"}},
      {"rectangle with a = 0", Figure(1, 0, 0, {"1", "", "", "0", "5"}), 3, false, "", vls::txt::RectanglesSidesError},
      {"parallelogram", Figure(2, 0, 1, {"1", "2", "3", "4", "5", "6"}), 4, false,
       "Form4(2,1,4,0,1.0000,2.0000,3.0000,4.0000,5.0000,6.0000);"},
      {"parallelogram l5 0 on add", Figure(2, 0, 1, {"1", "2", "3", "4", "0", "6"}), 4, false, "",
       vls::txt::DataErrorShapes},
      {"parallelogram l5 0 on edit", Figure(2, 0, 1, {"1", "2", "3", "4", "0", "6"}), 4, true, "",
       vls::txt::IndentNotDefine},
      {"trapezium",
       Figure(3, 4, 0, {"1", "2", "3", "4", "5", "6", "7.12346"}),
       9,
       true,
       "Form9(3,0,4,4,1.0000,2.0000,3.0000,4.0000,5.0000,6.0000,7.1235);",
       {},
       "",
       QStringList{"1", "2", "3", "4", "5", "6", "7.1235"}},
      {"trapezium l2 0", Figure(3, 0, 0, {"1", "0", "3", "4", "5", "6", "7"}), 9, true, "", vls::txt::DataErrorShapes},
      {"segment outward from B",
       Figure(4, 1, 0, {"30", "300", "", "10", ""}),
       3,
       false,
       "Form3(4,0,4,1,30.0000,300.0000,0.0000,10,0.0000);",
       {},
       "",
       QStringList{"30", "300", "0", "10", "0"}},
      {"segment inward by arc length",
       Figure(4, 0, 1, {"", "100", "5", "12", "150"}),
       3,
       true,
       "Form3(4,1,4,0,0.0000,100.0000,5.0000,12,150.0000);",
       {},
       "",
       QStringList{"0", "100", "5", "12", "150"}},
      {"segment with neither height nor arc", Figure(4, 0, 0, {"", "100", "", "10", ""}), 3, false, "",
       vls::txt::ArcHeightLengthMust},
      {"segment arc not above chord", Figure(4, 0, 0, {"", "150", "", "10", "150"}), 3, false, "",
       vls::txt::ArcLengthMustLarger},
      {"rounding C outward", Figure(17, 2, 0, {"30", "30", "10"}), 4, false, "Form4(17,0,3,2,30.0000,30.0000,10);"},
      {"rounding count read as a whole number",
       Figure(17, 0, 1, {"12,5", "5", "4.9"}),
       4,
       true,
       "Form4(17,1,3,0,12.5000,5.0000,4);",
       {},
       "",
       QStringList{"12.5", "5", "4"}},
      {"rounding count below 1", Figure(17, 0, 0, {"30", "30", "0.5"}), 4, false, "", vls::txt::DataErrorShapes},
      {"rounding without l2", Figure(17, 0, 0, {"30", "", "10"}), 4, false, "", vls::txt::DataErrorShapes},
      {"removed corner A", Figure(10, 0, 0, {}), 4, false, "Form4(10,1,0,0);"},
      {"removed corner rewritten", Figure(10, 5, 0, {}), 4, true, "Form4(10,1,0,5);"},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<FigureFields> back =
        ComposesAsExpected(c.in, c.number, c.edit, QString(c.record), c.messageText, c.suffix);
    if (!back) continue;
    EXPECT_EQ(back->corner, c.in.corner);
    EXPECT_EQ(back->mode, c.in.kind == 5 || c.in.kind == 9 || c.in.kind == 10 ? 0 : c.in.mode);
    EXPECT_EQ(back->flag, c.in.flag);
    EXPECT_EQ(back->fields, c.readBack.isEmpty() ? c.in.fields : c.readBack);
  }
}

TEST(FigureRecords, ReadsStoredRecordsOfOtherShapes) {
  // Six values: an ellipse stored before it had a mode is measured the first way.
  std::optional<FigureFields> old = ReadFigure("Form4(8,2,0,3,10,20,0,50,30,12);");
  ASSERT_TRUE(old.has_value());
  EXPECT_EQ(old->mode, 0);
  EXPECT_EQ(old->corner, 3);
  EXPECT_EQ(old->fields, (QStringList{"10", "20", "0", "50", "30", "12"}));
  // A fractional mode counts by its whole part.
  std::optional<FigureFields> circle = ReadFigure("Form5(6,2,0,1,50,60,0,20,2.0000,8);");
  ASSERT_TRUE(circle.has_value());
  EXPECT_EQ(circle->mode, 2);
  EXPECT_EQ(circle->fields.last(), "8");
  // An empty chord takes the side's length, and the arc is checked against it.
  FigureFields segment{4, 0, 0, {"20", "", "0", "8", ""}};
  segment.sideLength = 400;
  EXPECT_EQ(ComposeFigure(segment, 5, false).record, "Form5(4,0,4,0,20.0000,400.0000,0.0000,8,0.0000);");
  segment.fields[4] = "350";
  EXPECT_EQ(ComposeFigure(segment, 5, false).messageText, vls::txt::ArcLengthMustLarger);
  segment.fields[4] = "450";
  EXPECT_EQ(ComposeFigure(segment, 5, false).record, "Form5(4,0,4,0,20.0000,400.0000,0.0000,8,450.0000);");
  // The chord with its indent must stay on the side: on a 40 cm side an
  // indent of 100 and a chord of 200 would cross the outline; the side's
  // length is told.
  const struct {
    const char* indent;
    const char* chord;
    std::optional<vls::TextId> refusal;
  } fits[] = {{"100", "200", vls::txt::ChordIndentDoesNot},
              {"0", "40", {}},
              {"10", "30", {}},
              {"10", "31", vls::txt::ChordIndentDoesNot},
              {"-5", "20", vls::txt::ChordIndentDoesNot}};
  for (const auto& c : fits) {
    FigureFields onShort{4, 0, 0, {"5", c.chord, c.indent, "8", ""}};
    onShort.sideLength = 40;
    const FigureRecord out = ComposeFigure(onShort, 5, false);
    EXPECT_EQ(out.messageText, c.refusal) << c.indent << " + " << c.chord;
    if (c.refusal) {
      EXPECT_EQ(out.messageSuffix, ": 40");
    }
  }
  // A rectangle cut-out by orthogonal offsets: an empty l3 keeps the base
  // parallel to the side; a far end beyond the base's reach is refused
  // instead of a figure that folds over itself.
  FigureFields box{1, 0, 2, {"250", "100", "", "60", "40"}};
  box.flag = true;
  EXPECT_EQ(ComposeFigure(box, 3, false).record, "Form3(1,2,4,0,250.0000,100.0000,100.0000,60.0000,40.0000,1);");
  box.fields[2] = "0";
  EXPECT_EQ(ComposeFigure(box, 3, false).messageText, vls::txt::FarEndBaseLies);
  box.fields[2] = "130";
  EXPECT_FALSE(ComposeFigure(box, 3, false).messageText) << "a base tilted within its length is laid";
  // A segment of four values reads its arc length as 0.
  std::optional<FigureFields> short4 = ReadFigure("Form3(4,1,4,2,30,300,0,10);");
  ASSERT_TRUE(short4.has_value());
  EXPECT_EQ(short4->mode, 1);
  EXPECT_EQ(short4->fields, (QStringList{"30", "300", "0", "10", "0"}));

  // A rectangle stored without the flag gains it when rewritten.
  std::optional<FigureFields> rect = ReadFigure("Form2(1,0,4,1,5,0,0,40,30);");
  ASSERT_TRUE(rect.has_value());
  EXPECT_FALSE(rect->flag);
  EXPECT_EQ(ComposeFigure(*rect, 2, true).record, "Form2(1,0,4,1,5.0000,0.0000,0.0000,40.0000,30.0000,0);");
  // Kinds outside the dialog's codec and texts that are no element.
  for (const char* other : {"Form1(20,1,0,2);", "Form3(53,0,0,1);", "Form2(55,0,0,0,1,2,3,4);", "Last=4;", "0_1=300;"})
    EXPECT_FALSE(ReadFigure(other).has_value()) << other;
}

TEST(FigureRecords, AddAndReplaceInTheDrawingText) {
  const QString text = "Last=4;0_1=300;Form2(6,2,2,0,1,1,0,5,0,8);Form9(9,2,4,0,1,1,1,4,5);";
  EXPECT_EQ(ElementKindOf(text, 9), 9);
  EXPECT_EQ(ElementKindOf(text, 2), 6);
  EXPECT_EQ(ElementKindOf(text, 3), -1);
  EXPECT_EQ(ElementKindOf("Last=4;Form12(10,1,0,2);", 12), 10);
  EXPECT_EQ(ElementRecordOf(text, 9), "Form9(9,2,4,0,1,1,1,4,5);");

  EXPECT_EQ(AppendElementRecord(text, "Form10(6,2,2,1,1,1,0,2,0,4);"), text + "Form10(6,2,2,1,1,1,0,2,0,4);");
  // Text after the last ";" stays last.
  EXPECT_EQ(AppendElementRecord("Last=4;0_1=300;tail", "Form1(9,2,4,0,1,1,1,4,5);"),
            "Last=4;0_1=300;Form1(9,2,4,0,1,1,1,4,5);tail");

  // Replaced in place; the first record is never taken for an element.
  EXPECT_EQ(ReplaceElementRecord(text, 2, "Form2(6,2,0,0,1,1,0,6,0,8);"),
            "Last=4;0_1=300;Form2(6,2,0,0,1,1,0,6,0,8);Form9(9,2,4,0,1,1,1,4,5);");
  const QString firstIsForm = "Form2(6,2,2,0,1,1,0,5,0,8);Form2(6,2,2,0,1,1,0,5,0,8);";
  EXPECT_EQ(ReplaceElementRecord(firstIsForm, 2, "X;"), "Form2(6,2,2,0,1,1,0,5,0,8);X;");
}

namespace {

// The fields of the kinds with a second corner, grid rows or picture keys.
FigureFields Contour(int kind, int corner, int mode, QStringList fields, int corner2 = 0,
                     std::vector<QStringList> rows = {}, bool flag = false) {
  FigureFields f = Figure(kind, corner, mode, std::move(fields), flag);
  f.corner2 = corner2;
  f.rows = std::move(rows);
  return f;
}

FigureFields WithPicture(FigureFields f, const char* image, const char* digest, const char* server,
                         double minLength = 0) {
  f.picture = {image, digest, server};
  f.minLength = minLength;
  return f;
}

}  // namespace

TEST(FigureRecords, ComposeAndReadBackContourKinds) {
  const std::vector<QStringList> square = {{"0", "1", "100"}, {"0", "2", "128.06"}, {"1", "2", "80"},
                                           {"1", "3", ""},    {"2", "3", "100"},    {"0", "3", "80"}};
  const FigureCase cases[] = {
      {"polygon of four with one diagonal", Contour(7, 0, 0, {"20", "30", "", "4"}, 0, square), 7, false,
       "Form7(7,2,4,0,20.0000,30.0000,0.0000,0,1,100.0000,0,2,128.0600,1,2,80.0000,2,3,100.0000,0,3,80.0000,555,555,"
       "0);"},
      {"polygon rewritten lists every pair", Contour(7, 1, 0, {"20", "30", "", "4"}, 0, square, true), 7, true,
       "Form7(7,2,4,1,20.0000,30.0000,0.0000,0,1,100.0000,0,2,128.0600,1,2,80.0000,1,3,0.0000,2,3,100.0000,0,3,"
       "80.0000,555,555,1);"},
      {"polygon count as parsed, no lengths", Contour(7, 0, 0, {"", "", "", "4);Form9("}), 3, false,
       "Form3(7,2,4,0,0.0000,0.0000,0.0000,555,555,0);"},
      {"polygon of two points", Contour(7, 0, 0, {"1", "1", "1", "2"}), 3, false, "",
       vls::txt::PointsQuantityNotDefined},
      {"level transition B to D", Contour(11, 1, 0, {}, 3, {{"20"}, {"20"}, {"15"}}, true), 5, false,
       "Form5(11,1,0,1,3,20,20,15);"},
      {"level transition single offset doubled", Contour(11, 0, 0, {}, 0, {{"25"}}), 5, false,
       "Form5(11,0,0,0,0,25,25);"},
      {"level transition decimal comma, empty cell", Contour(11, 0, 2, {}, 1, {{"12,5"}, {""}}), 5, true,
       "Form5(11,0,2,0,1,12.5,0);"},
      {"point shift of C", Contour(12, 2, 0, {"10", "-5"}), 7, false, "Form7(12,3,0,2,10.0000,-5.0000);"},
      {"point shift with an empty DY", Contour(12, 0, 0, {"5", ""}), 7, true, "Form7(12,3,0,0,5.0000,0.0000);"},
      {"contour shift", Contour(13, 0, 0, {"0,5", "3"}, 1), 2, false, "Form2(13,3,0,1,0.5000,3.0000);"},
      {"contour shift without contour on add", Contour(13, 0, 0, {"1", "3"}, -1), 2, false, "",
       vls::txt::ChooseContour},
      {"contour shift without contour on edit", Contour(13, 0, 0, {"1", "3"}, -1), 2, true,
       "Form2(13,3,0,-1,1.0000,3.0000);"},
      {"contour rotation about A", Contour(14, 0, 0, {"90"}, 0), 8, false, "Form8(14,3,0,0,0,90.0000);"},
      {"contour rotation clockwise", Contour(14, 5, 0, {"-30"}, 1), 8, true, "Form8(14,3,0,5,1,-30.0000);"},
      {"contour rotation without contour", Contour(14, 5, 0, {"30"}, -1), 8, false, "", vls::txt::ChooseContour},
      {"side shift DA", Contour(18, 3, 0, {"", "7"}), 4, false, "Form4(18,3,0,3,0.0000,7.0000);"},
      {"polygon by points", Contour(15, 0, 0, {"3"}, 0, {{"0", "0"}, {"100", "0"}, {"0", "50"}}), 6, false,
       "Form6(15,2,2,0,3,0,0,100,0,0,50);"},
      {"polygon by points count 3.7, decimals", Contour(15, 1, 0, {"3.7"}, 0, {{"12,5", ""}, {"10.0", "-4"}}), 6, true,
       "Form6(15,2,2,1,3,12.5,0,10,-4);"},
      {"polygon by points count -2", Contour(15, 0, 0, {"-2"}, 0, {{"1", "1"}}), 6, false, "",
       vls::txt::PointsQuantityNotDefinedShapes},
      {"contour transition outward on add", Contour(19, 0, 0, {"-20"}), 2, false, "Form2(19,0,3,0,-20.0000);"},
      {"contour transition outward on edit", Contour(19, 0, 0, {"-20"}), 2, true, "Form2(19,2,0,0,-20.0000);"},
      {"contour transition 0", Contour(19, 0, 0, {""}), 2, true, "", vls::txt::DataErrorShapes},
      {"new point 1.5 from D", Contour(50, 3, 0, {"1,5"}), 4, false, "Form4(50,0,3,3,1.5000);"},
      {"new point 1 cm", Contour(50, 3, 0, {"1"}), 4, true, "", vls::txt::ShiftPointMustLonger},
      {"break between B and F", Contour(51, 1, 0, {"40", "60"}, 5), 3, false, "Form3(51,0,3,1,1,5,40.0000,60.0000);"},
      {"curve of four points", Contour(52, 0, 0, {"4", "4"}, 0, CurveDefaultPoints(4, 300)), 5, false,
       "Form5(52,0,3,0,4,4,60,0,120,0,180,0,240,0);"},
      {"bezier counts as parsed", Contour(52, 2, 1, {"2;x", "3.9"}, 0, {{"1", "12,5", "-3"}, {"2", "", ""}}), 5, true,
       "Form5(52,1,3,2,2,3,12.5,-3,0,0);"},
      {"wall shift C to D", Contour(56, 2, 0, {"10"}, 3), 6, false, "Form6(56,0,3,2,3,10.0000);"},
      {"corner cut on E, side L", Contour(57, 4, 1, {"5", "8"}), 9, false, "Form9(57,1,3,4,5.0000,8.0000);"},
      {"picture on AB", WithPicture(Contour(16, 0, 0, {"150", "100", "30", "120", "0.75"}), "12", "a3f9", "41"), 9,
       false, "Form9(16,2,4,0,150.0000,100.0000,30.0000,120.0000,0.7500,12,a3f9,41);"},
      {"picture mirrored", WithPicture(Contour(16, 1, 0, {"1", "2", "", "3", "1"}, 0, {}, true), "7", "ff00", "0"), 2,
       true, "Form2(16,2,5,1,1.0000,2.0000,0.0000,3.0000,1.0000,7,ff00,0);"},
      {"picture without a picture list", Contour(16, 0, 0, {"1", "1", "0", "10", "1"}), 2, false, "",
       vls::txt::ImageNotDefine},
      {"picture digest that would end the record",
       WithPicture(Contour(16, 0, 0, {"1", "1", "0", "10", "1"}), "7", "ab);Form3(10", "1"), 2, false, "",
       vls::txt::PictureIdentifierNotValid},
      {"picture key not a number", WithPicture(Contour(16, 0, 0, {"1", "1", "0", "10", "1"}), "7,8", "ab", "1"), 2,
       false, "", vls::txt::PictureIdentifierNotValid},
      {"apply strip", WithPicture(Contour(54, 0, 0, {"10", "20", "0", "200", "0.5"}), "", "", "33"), 4, false,
       "Form4(54,2,4,0,10.0000,20.0000,0.0000,200.0000,0.5000,33,0);"},
      {"apply strip default length", WithPicture(Contour(54, 0, 0, {"10", "20", "0", "", "0.5"}), "", "", "33"), 4,
       false, "Form4(54,2,4,0,10.0000,20.0000,0.0000,100.0000,0.5000,33,0);"},
      {"apply strip without length on edit", WithPicture(Contour(54, 0, 0, {"10", "20", "0", "", "0.5"}), "", "", "33"),
       4, true, "", vls::txt::RectangleError},
      {"apply strip not yet sent", WithPicture(Contour(54, 0, 0, {"10", "20", "0", "50", "1"}), "", "", "0"), 4, false,
       "", vls::txt::ImageNotDefine},
      {"apply strip server key not a number",
       WithPicture(Contour(54, 0, 0, {"10", "20", "0", "50", "1"}), "", "", "3x"), 4, false, "",
       vls::txt::PictureIdentifierNotValid},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ComposesAsExpected(c.in, c.number, c.edit, QString(c.record), c.messageText);
  }
}

TEST(FigureRecords, ReadsContourKindsIntoTheirPages) {
  // The polygon's pairs come back with their lengths, the closing triple as the flag.
  std::optional<FigureFields> polygon = ReadFigure("Form7(7,2,4,2,20,30,0,0,1,100,1,3,0,0,3,80,555,555,1);");
  ASSERT_TRUE(polygon.has_value());
  EXPECT_EQ(polygon->corner, 2);
  EXPECT_EQ(polygon->fields, (QStringList{"20", "30", "0", "4"}));
  EXPECT_TRUE(polygon->flag);
  EXPECT_EQ(polygon->rows, (std::vector<QStringList>{{"0", "1", "100"}, {"1", "3", "0"}, {"0", "3", "80"}}));

  std::optional<FigureFields> transition = ReadFigure("Form5(11,1,2,1,3.9,20,12.5,15);");
  ASSERT_TRUE(transition.has_value());
  EXPECT_TRUE(transition->flag);
  EXPECT_EQ(transition->mode, 2);
  EXPECT_EQ(transition->corner2, 3);
  EXPECT_EQ(transition->rows, (std::vector<QStringList>{{"20"}, {"12.5"}, {"15"}}));

  // A contour shift names its contour where the others name a corner.
  std::optional<FigureFields> shift = ReadFigure("Form2(13,3,0,1,0.5,3);");
  ASSERT_TRUE(shift.has_value());
  EXPECT_EQ(shift->corner2, 1);
  std::optional<FigureFields> rotation = ReadFigure("Form8(14,3,0,5,1.7,-30);");
  ASSERT_TRUE(rotation.has_value());
  EXPECT_EQ(rotation->corner, 5);
  EXPECT_EQ(rotation->corner2, 1);
  EXPECT_EQ(rotation->fields, QStringList{"-30"});

  // More points counted than stored: only the stored ones come back.
  std::optional<FigureFields> points = ReadFigure("Form6(15,2,2,0,4,0,0,100,0);");
  ASSERT_TRUE(points.has_value());
  EXPECT_EQ(points->fields, QStringList{"4"});
  EXPECT_EQ(points->rows, (std::vector<QStringList>{{"0", "0"}, {"100", "0"}}));

  // A curve whose last x has no y leaves that point out.
  std::optional<FigureFields> curve = ReadFigure("Form5(52,1,3,0,3,3,10,1,20,2,30);");
  ASSERT_TRUE(curve.has_value());
  EXPECT_EQ(curve->mode, 1);
  EXPECT_EQ(curve->rows, (std::vector<QStringList>{{"1", "10", "1"}, {"2", "20", "2"}}));

  // The break takes its corners from its values.
  std::optional<FigureFields> split = ReadFigure("Form3(51,0,3,9,1,5,40,60);");
  ASSERT_TRUE(split.has_value());
  EXPECT_EQ(split->corner, 1);
  EXPECT_EQ(split->corner2, 5);

  // The picture's keys come back as stored.
  std::optional<FigureFields> picture = ReadFigure("Form9(16,2,5,0,150,100,30,120,0.75,12,9fe1,41);");
  ASSERT_TRUE(picture.has_value());
  EXPECT_TRUE(picture->flag);
  EXPECT_EQ(picture->picture.image, "12");
  EXPECT_EQ(picture->picture.digest, "9fe1");
  EXPECT_EQ(picture->picture.server, "41");
  std::optional<FigureFields> shortApply = ReadFigure("Form4(54,2,4,0,10,20,0,200,0.5);");
  ASSERT_TRUE(shortApply.has_value());
  EXPECT_TRUE(shortApply->picture.server.isEmpty());

  // Records their pages cannot take are not edited: a ruler's four-value kind
  // 56, a break of three values, a corner cut of one.
  for (const char* other : {"Form2(56,0,3,0,10,20,30,40);", "Form3(51,0,3,1,1,5,40);", "Form9(57,1,3,4,5);"})
    EXPECT_FALSE(ReadFigure(other).has_value()) << other;
}

TEST(FigureRecords, PolygonPairsAndCurveDefaults) {
  using Pairs = std::vector<std::pair<int, int>>;
  EXPECT_EQ(PolygonPairs(4), (Pairs{{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}, {0, 3}}));
  EXPECT_EQ(PolygonPairs(3), (Pairs{{0, 1}, {1, 2}, {0, 2}}));
  EXPECT_TRUE(PolygonPairs(2).empty());
  EXPECT_EQ(PolygonPairs(6).size(), 15u);

  const auto xs = [](const std::vector<QStringList>& rows) {
    QStringList out;
    for (const QStringList& row : rows) out << row[1];
    return out;
  };
  EXPECT_EQ(xs(CurveDefaultPoints(3, 100)), (QStringList{"25", "50", "75"}));
  EXPECT_EQ(xs(CurveDefaultPoints(6, 100)), (QStringList{"14.29", "28.57", "42.86", "57.14", "71.43", "85.71"}));
  // Fewer than two points count as two; a count of 0 or below leaves no
  // length to divide, so both points sit at the corner.
  EXPECT_EQ(xs(CurveDefaultPoints(1, 300)), (QStringList{"100", "200"}));
  EXPECT_EQ(xs(CurveDefaultPoints(0, 300)), (QStringList{"0", "0"}));
  EXPECT_EQ(xs(CurveDefaultPoints(-1, 300)), (QStringList{"0", "0"}));
}

TEST(FigureRecords, ProposedPointCountsOfArcs) {
  const struct {
    const char* name;
    double arc, height, chord, offset, side;
    std::optional<int> points;
  } segments[] = {
      {"neither arc nor height", 0, 0, 100, 0, 300, std::nullopt},
      {"half circle by its height", 0, 50, 100, 0, 300, 12},
      {"flat by its height", 0, 10, 100, 0, 300, 6},
      {"high by its height", 0, 80, 0, 0, 100, 14},
      {"chord from the side less the offset", 0, 20, 0, 100, 300, 6},
      {"offset beyond the side takes the side", 0, 30, 0, 400, 300, 6},
      {"by the arc over the side", 120, 0, 0, 0, 100, 9},
      {"very long arc", 1000, 0, 100, 0, 0, 17},
  };
  for (const auto& c : segments)
    EXPECT_EQ(SegmentPointCount(c.arc, c.height, c.chord, c.offset, c.side), c.points) << c.name;

  const std::pair<double, int> circles[] = {{0, 8}, {39, 8}, {60, 12}, {100, 20}};
  for (const auto& [radius, points] : circles) EXPECT_EQ(CirclePointCount(radius), points) << radius;
  EXPECT_EQ(EllipsePointCount(70, 50), 12);
  EXPECT_EQ(EllipsePointCount(100, 50), 12);
  EXPECT_EQ(EllipsePointCount(200, 120), 32);
  EXPECT_EQ(EllipsePointCount(100, 100), 20);
}

TEST(FigureRecords, ApplyStripMinimumLengthIsRaisedWithANotice) {
  FigureFields strip = WithPicture(Contour(54, 1, 0, {"10", "20", "0", "100", "0.5"}), "", "", "33", 1.5);
  for (bool edit : {false, true}) {
    const FigureRecord out = ComposeFigure(strip, 4, edit);
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.record, "Form4(54,2,4,1,10.0000,20.0000,0.0000,150.0000,0.5000,33,0);");
    EXPECT_EQ(out.noticeText, vls::txt::MinimumAllowedLengthSet);
  }
  strip.fields[3] = "160";
  EXPECT_FALSE(ComposeFigure(strip, 4, false).noticeText);
}

TEST(FigureRecords, PictureDefaultsFromTheDrawing) {
  // All boxes empty on a drawing 400 wide and 300 high from x 0: the length
  // is the smaller extent, the centre in the middle.
  FigureFields picture = WithPicture(Contour(16, 0, 0, {"", "", "", "", "1.3333", ""}), "12", "9fe1", "41");
  picture.drawingWidth = 400;
  picture.drawingHeight = 300;
  EXPECT_EQ(ComposeFigure(picture, 9, false).record,
            "Form9(16,2,4,0,150.0000,200.0000,0.0000,300.0000,1.3333,12,9fe1,41);");
  // On edit the offsets stay as typed.
  EXPECT_EQ(ComposeFigure(picture, 9, true).record, "Form9(16,2,4,0,0.0000,0.0000,0.0000,300.0000,1.3333,12,9fe1,41);");
  // A drawing no more than 20 across gives a length of 100.
  picture.drawingHeight = 20;
  EXPECT_TRUE(ComposeFigure(picture, 9, false).record.contains(",100.0000,1.3333,"));
  // A typed width sets the proportion; read back, the width shows again.
  picture.fields = {"1", "1", "0", "120", "", "90"};
  const FigureRecord typed = ComposeFigure(picture, 9, false);
  EXPECT_TRUE(typed.record.contains(",120.0000,0.7500,12,")) << typed.record.toStdString();
  EXPECT_EQ(ReadFigure(typed.record)->fields.value(5), "90");

  // The Apply strip's locked scaling ignores a typed width.
  FigureFields strip = WithPicture(Contour(54, 0, 0, {"1", "1", "0", "200", "0.25", "100"}), "", "", "33");
  EXPECT_TRUE(ComposeFigure(strip, 4, false).record.contains(",200.0000,0.5000,33,0);"));
  strip.lockedScale = true;
  EXPECT_TRUE(ComposeFigure(strip, 4, false).record.contains(",200.0000,0.2500,33,0);"));
}

TEST(LevelTransitionModes, OffsetRunsAndTheirPictures) {
  using vls::editor::shapes::OffsetMode;
  using vls::editor::shapes::OffsetRun;
  // A wall along +x, then one turned 90 degrees down (y down): the corner at (10, 0).
  const std::vector<QPointF> run{{0, 0}, {10, 0}, {10, 10}};
  struct Case {
    const char* what;
    OffsetMode mode;
    QPointF corner;
  } cases[] = {
      {"equidistant: both walls moved by 2", OffsetMode::Equidistant, {8, 2}},
      {"bisector: 2 along the corner's bisector", OffsetMode::Bisector, {10 - std::sqrt(2.0), std::sqrt(2.0)}},
      {"orthogonal: square to the next wall", OffsetMode::Orthogonal, {8, 0}},
  };
  for (const Case& c : cases) {
    const std::vector<QPointF> moved = OffsetRun(run, 2, c.mode);
    ASSERT_EQ(moved.size(), 3u) << c.what;
    EXPECT_NEAR(moved[0].x(), 0, 1e-9) << c.what;
    EXPECT_NEAR(moved[0].y(), 2, 1e-9) << c.what;
    EXPECT_NEAR(moved[1].x(), c.corner.x(), 1e-9) << c.what;
    EXPECT_NEAR(moved[1].y(), c.corner.y(), 1e-9) << c.what;
    EXPECT_NEAR(moved[2].x(), 8, 1e-9) << c.what;
    EXPECT_NEAR(moved[2].y(), 10, 1e-9) << c.what;
  }
  // Each mode has a picture of its own.
  vls::test::EnsureApplication();
  const QImage a = LevelTransitionModePicture(OffsetMode::Equidistant, "From ", "to ");
  const QImage b = LevelTransitionModePicture(OffsetMode::Bisector, "From ", "to ");
  const QImage c = LevelTransitionModePicture(OffsetMode::Orthogonal, "From ", "to ");
  EXPECT_EQ(a.size(), QSize(160, 150));
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);
}

// The sketches name each length as the field's label does: its symbol when
// the label ends in one, the whole label otherwise.
TEST(FigureSketches, NameTheLengthsAsTheirFieldLabels) {
  const struct {
    QString label, name;
  } cases[] = {
      {"Отступ l1", "l1"},         {"Сторона а ", "а"},          {"Radius R1", "R1"},
      {"Хорда l1", "l1"},          {"Длина дуги", "Длина дуги"}, {"Arcs length", "Arcs length"},
      {"Indent forward l1", "l1"}, {"Угол 45", "Угол 45"},       {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SketchName(c.label), c.name) << c.label.toStdString();
  // A label of another language draws another sketch.
  vls::test::EnsureApplication();
  const QStringList russian{"Высота h", "Хорда l1", "Отступ c", "Количество точек", "Длина дуги"};
  QStringList english = russian;
  english[4] = "Arcs length";
  EXPECT_NE(FigureSketch(Sketch::Segment, russian, {}), FigureSketch(Sketch::Segment, english, {}));
  EXPECT_EQ(FigureSketch(Sketch::Segment, russian, {}).size(), SketchSize(Sketch::Segment));
}

namespace {

// The 400 x 300 room as the construction tab builds it: A (0,0), B (0,400),
// C (300,400), D (300,0), clockwise. From corner A the side AB runs up (u =
// (0,1)) and the room lies to its right (n = (1,0)).
const std::vector<double> kRoomX{0, 0, 300, 300};
const std::vector<double> kRoomY{0, 400, 400, 0};

// The contour the figure dialog's values add to the room: the record as the
// shapes tab composes it, applied by the drawing build's figure stage.
std::vector<std::pair<double, double>> CutOutOf(const FigureFields& fields, int steps = 0) {
  static CVLSConstruct engine;
  static RecordParser parser;
  FigureFields f = fields;
  f.sideLength = 400;
  const FigureRecord composed = ComposeFigure(f, 1, false);
  EXPECT_TRUE(composed.ok()) << testing::PrintToString(composed.messageText);
  vls::drawing::DrawingState state;
  state.ContourX = {kRoomX};
  state.ContourY = {kRoomY};
  vls::drawing::FigureStageOptions options;
  options.steps = steps;
  vls::drawing::FigureStage(engine, parser, nullptr)
      .Apply(vls::geo::DrawingRecords(QStringLiteral("Last=4;") + composed.record), state, options);
  std::vector<std::pair<double, double>> points;
  if (state.ContourX.size() < 2) return points;
  for (size_t i = 0; i < state.ContourX.back().size(); ++i)
    points.push_back({state.ContourX.back()[i], state.ContourY.back()[i]});
  return points;
}

}  // namespace

// Regression: figures placed from corner A of a rectangle room were expected
// where their offsets say; every kind is checked against the placement rules
// on that room, and placements whose distances cannot meet are refused.
TEST(FigurePlacement, CutOutsOnARectangleRoomLandWhereTheirValuesSay) {
  const double d100 = std::hypot(50.0, 100.0), d300 = std::hypot(50.0, 300.0), d200 = std::hypot(50.0, 200.0);
  const double r = std::hypot(100.0, 200.0);
  const auto text = [](double v) { return QString::number(v, 'f', 6); };
  const struct {
    const char* name;
    FigureFields fields;
    std::vector<std::pair<double, double>> want;
  } cases[] = {
      {"rectangle by orthogonal offsets: 100 along AB, 50 into the room",
       {1, 0, 2, {"100", "50", "50", "100", "60"}, true},
       {{50, 100}, {50, 200}, {110, 200}, {110, 100}}},
      {"rectangle by its corners' distances from A and B",
       {1, 0, 2, {text(d100), text(d300), text(d200), "100", "60"}, false},
       {{50, 100}, {50, 200}, {110, 200}, {110, 100}}},
      {"parallelogram by three corners",
       {2, 0, 2, {"100", "50", "100", "150", "200", "150"}},
       {{50, 100}, {50, 200}, {150, 200}, {150, 100}}},
      {"trapezium by three corners and its top",
       {3, 0, 2, {"100", "50", "100", "150", "200", "150", "100"}},
       {{50, 100}, {50, 200}, {150, 200}, {150, 100}}},
      {"circle: l1 along AB, l2 into the room to the centre",
       {6, 0, 2, {"150", "200", "", "30", "4"}},
       {{170, 150}, {200, 180}, {230, 150}, {200, 120}}},
      {"circle: l1 along AB, l2 into the room to the edge",
       {6, 0, 1, {"150", "200", "", "30", "4"}},
       {{200, 150}, {230, 180}, {260, 150}, {230, 120}}},
      {"circle: its edge at distances from A and B",
       {6, 0, 0, {text(r), text(r), "", "30", "4"}},
       {{100, 200}, {130, 230}, {160, 200}, {130, 170}}},
      {"circle: its centre at distances from A and B",
       {6, 0, 3, {text(r), text(r), "", "30", "4"}},
       {{70, 200}, {100, 230}, {130, 200}, {100, 170}}},
  };
  for (const auto& c : cases) {
    const auto got = CutOutOf(c.fields);
    ASSERT_EQ(got.size(), c.want.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, c.want[i].first, 1e-3) << c.name << " point " << i;
      EXPECT_NEAR(got[i].second, c.want[i].second, 1e-3) << c.name << " point " << i;
    }
    for (const auto& [x, y] : got) {
      EXPECT_TRUE(x > 0 && x < 300 && y > 0 && y < 400) << c.name << ": (" << x << ", " << y << ") outside the room";
    }
  }

  // Distances from A and from B that cannot meet on the 400 cm side would put
  // the figure on the wall: the dialog says so instead.
  const struct {
    const char* name;
    FigureFields fields;
    bool refused;
  } checks[] = {
      {"rectangle, l1 = 100 alone", {1, 0, 2, {"100", "", "", "100", "50"}, false}, true},
      {"the same by orthogonal offsets", {1, 0, 2, {"100", "", "", "100", "50"}, true}, false},
      {"rectangle standing on the side", {1, 0, 0, {"100", "", "", "100", "50"}, false}, false},
      {"circle 150 from A and 200 from B", {6, 0, 0, {"150", "200", "", "30", "10"}}, true},
      {"circle centre 150 from A and 200 from B", {6, 0, 3, {"150", "200", "", "30", "10"}}, true},
      {"circle 150 along and 200 across", {6, 0, 2, {"150", "200", "", "30", "10"}}, false},
      {"circle 250 from A and 300 from B", {6, 0, 0, {"250", "300", "", "30", "10"}}, false},
      {"circle 100 from A and 550 from B", {6, 0, 0, {"100", "550", "", "30", "10"}}, true},
      {"ellipse by distances", {8, 0, 0, {"150", "200", "", "30", "20", "10"}}, true},
      {"ellipse by offsets", {8, 0, 2, {"150", "200", "", "30", "20", "10"}}, false},
      {"rectangle whose second corner cannot be reached",
       {1, 0, 2, {text(d100), text(d300), "10", "100", "60"}, false},
       true},
  };
  for (const auto& c : checks) {
    FigureFields f = c.fields;
    f.sideLength = 400;
    const FigureRecord composed = ComposeFigure(f, 1, false);
    EXPECT_EQ(composed.ok(), !c.refused) << c.name;
    if (c.refused) {
      EXPECT_EQ(composed.messageText, vls::txt::OffsetsL1L2Distances) << c.name;
      EXPECT_EQ(composed.messageSuffix, " 400") << c.name;
    }
  }
  // The same distances are the user's to choose once the order places cut-outs by offsets.
  FigureFields byState{6, 0, 0, {"150", "200", "", "30", "10"}};
  byState.sideLength = 400;
  byState.offsetsByState = true;
  EXPECT_TRUE(ComposeFigure(byState, 1, false).ok());
}
