// The figure dialog's records: the dialog's values in, the record text out,
// and the record read back into the same values; the refusals with their
// messages; adding and replacing an element record in a drawing text.

#include "editor/shapes/figurerecords.h"
#include "editor/shapes/shapeselements.h"

#include <gtest/gtest.h>

using namespace vls::editor::shapes;

namespace {

struct FigureCase {
  const char* name;
  FigureFields in;
  int number;
  bool edit;
  const char* record;     // empty: refused
  int messageText;        // when refused
  const char* suffix;     // when refused
  QStringList readBack;   // the fields as the record reads back (empty: `in.fields`)
};

}  // namespace

TEST(FigureRecords, ComposeAndReadBackEveryKind) {
  const FigureCase cases[] = {
      {"circle from vertex A", {6, 0, 0, {"50", "60", "", "20", "8"}}, 5, false,
       "Form5(6,2,2,0,50.0000,60.0000,0.0000,20.0000,0,8);", 0, "", {"50", "60", "0", "20", "8"}},
      {"circle rewritten: 3rd item 0", {6, 1, 3, {"50", "60", "15", "20", "8"}}, 5, true,
       "Form5(6,2,0,1,50.0000,60.0000,15.0000,20.0000,3,8);", 0, "", {}},
      {"circle of radius 0.5 on add", {6, 0, 0, {"1", "1", "", "0.5", ""}}, 2, false,
       "Form2(6,2,2,0,1.0000,1.0000,0.0000,0.5000,0,0);", 0, "", {"1", "1", "0", "0.5", "0"}},
      {"circle decimal comma, count as parsed", {6, 2, 1, {"12,5", "7,25", "", "10,5", "4);Form9("}}, 3, false,
       "Form3(6,2,2,2,12.5000,7.2500,0.0000,10.5000,1,4);", 0, "", {"12.5", "7.25", "0", "10.5", "4"}},
      {"circle without radius", {6, 0, 0, {"10", "10", "", "", "8"}}, 4, false, "", 144, "", {}},
      {"circle radius 0 on edit", {6, 0, 0, {"10", "10", "", "0", "8"}}, 4, true, "", 144, "", {}},
      {"ellipse R2 empty", {8, 1, 2, {"10", "20", "30", "50", "", "12"}}, 7, false,
       "Form7(8,2,2,1,10.0000,20.0000,30.0000,50.0000,0.0000,12,2);", 0, "",
       {"10", "20", "30", "50", "0", "12"}},
      {"ellipse rewritten", {8, 0, 1, {"10", "20", "0", "50", "30", "12"}}, 7, true,
       "Form7(8,2,0,0,10.0000,20.0000,0.0000,50.0000,30.0000,12,1);", 0, "", {}},
      {"ellipse R1 0.4 on add", {8, 0, 0, {"1", "1", "0", "0.4", "0", "6"}}, 1, false,
       "Form1(8,2,2,0,1.0000,1.0000,0.0000,0.4000,0.0000,6,0);", 0, "", {}},
      {"ellipse without R1 on add", {8, 0, 0, {"1", "1", "0", "", "5", "6"}}, 1, false, "", 144, "", {}},
      {"ellipse R1 0 on edit", {8, 0, 0, {"1", "1", "0", "0", "5", "6"}}, 1, true, "", 18, ": r1", {}},
      {"rhombus from vertex C", {9, 2, 0, {"30", "30", "0", "40", "50"}}, 6, false,
       "Form6(9,2,4,2,30.0000,30.0000,0.0000,40.0000,50.0000);", 0, "", {}},
      {"rhombus diagonal just under twice the side", {9, 0, 0, {"0", "0", "0", "40", "79.99"}}, 6, true,
       "Form6(9,2,4,0,0.0000,0.0000,0.0000,40.0000,79.9900);", 0, "", {}},
      {"rhombus diagonal twice the side", {9, 0, 0, {"0", "0", "0", "40", "80"}}, 6, false, "", 18, "", {}},
      {"rhombus side and diagonal 0", {9, 0, 0, {"0", "0", "0", "", ""}}, 6, false, "", 18, "", {}},
      {"cut corner at D", {5, 3, 0, {"40", "25"}}, 2, false, "Form2(5,0,2,3,40.0000,25.0000);", 0, "", {}},
      {"cut corner rewritten: 3rd item 4", {5, 3, 0, {"40", "25"}}, 2, true, "Form2(5,0,4,3,40.0000,25.0000);", 0,
       "", {}},
      {"cut corner with empty offsets", {5, 1, 0, {"", ""}}, 8, false, "Form8(5,0,2,1,0.0000,0.0000);", 0, "",
       {"0", "0"}},
      {"triangle on the side", {0, 2, 0, {"30", "", "", "100", "60", "50"}}, 7, false,
       "Form7(0,0,3,2,30.0000,0.0000,0.0000,100.0000,60.0000,50.0000);", 0, "",
       {"30", "0", "0", "100", "60", "50"}},
      {"flat triangle", {0, 0, 2, {"1", "2", "3", "90", "40", "50"}}, 1, true,
       "Form1(0,2,3,0,1.0000,2.0000,3.0000,90.0000,40.0000,50.0000);", 0, "", {}},
      {"triangle that cannot close", {0, 0, 0, {"", "", "", "100", "40", "50"}}, 1, false, "", 139, "", {}},
      {"triangle with a side 0", {0, 0, 0, {"", "", "", "100", "", "50"}}, 1, true, "", 139, "", {}},
      {"rectangle cut-out orthogonal", {1, 1, 2, {"10", "20", "30", "40", "12,5"}, true}, 3, false,
       "Form3(1,2,4,1,10.0000,20.0000,30.0000,40.0000,12.5000,1);", 0, "", {"10", "20", "30", "40", "12.5"}},
      {"rectangle with a = 0", {1, 0, 0, {"1", "", "", "0", "5"}}, 3, false, "", 153, "", {}},
      {"parallelogram", {2, 0, 1, {"1", "2", "3", "4", "5", "6"}}, 4, false,
       "Form4(2,1,4,0,1.0000,2.0000,3.0000,4.0000,5.0000,6.0000);", 0, "", {}},
      {"parallelogram l5 0 on add", {2, 0, 1, {"1", "2", "3", "4", "0", "6"}}, 4, false, "", 141, "", {}},
      {"parallelogram l5 0 on edit", {2, 0, 1, {"1", "2", "3", "4", "0", "6"}}, 4, true, "", 140, "", {}},
      {"trapezium", {3, 4, 0, {"1", "2", "3", "4", "5", "6", "7.12346"}}, 9, true,
       "Form9(3,0,4,4,1.0000,2.0000,3.0000,4.0000,5.0000,6.0000,7.1235);", 0, "",
       {"1", "2", "3", "4", "5", "6", "7.1235"}},
      {"trapezium l2 0", {3, 0, 0, {"1", "0", "3", "4", "5", "6", "7"}}, 9, true, "", 141, "", {}},
      {"segment outward from B", {4, 1, 0, {"30", "300", "", "10", ""}}, 3, false,
       "Form3(4,0,4,1,30.0000,300.0000,0.0000,10,0.0000);", 0, "", {"30", "300", "0", "10", "0"}},
      {"segment inward by arc length", {4, 0, 1, {"", "100", "5", "12", "150"}}, 3, true,
       "Form3(4,1,4,0,0.0000,100.0000,5.0000,12,150.0000);", 0, "", {"0", "100", "5", "12", "150"}},
      {"segment with neither height nor arc", {4, 0, 0, {"", "100", "", "10", ""}}, 3, false, "", 143, "", {}},
      {"segment arc not above chord", {4, 0, 0, {"", "150", "", "10", "150"}}, 3, false, "", 142, "", {}},
      {"rounding C outward", {17, 2, 0, {"30", "30", "10"}}, 4, false, "Form4(17,0,3,2,30.0000,30.0000,10);", 0, "",
       {}},
      {"rounding count read as a whole number", {17, 0, 1, {"12,5", "5", "4.9"}}, 4, true,
       "Form4(17,1,3,0,12.5000,5.0000,4);", 0, "", {"12.5", "5", "4"}},
      {"rounding count below 1", {17, 0, 0, {"30", "30", "0.5"}}, 4, false, "", 141, "", {}},
      {"rounding without l2", {17, 0, 0, {"30", "", "10"}}, 4, false, "", 141, "", {}},
      {"removed corner A", {10, 0, 0, {}}, 4, false, "Form4(10,1,0,0);", 0, "", {}},
      {"removed corner rewritten", {10, 5, 0, {}}, 4, true, "Form4(10,1,0,5);", 0, "", {}},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FigureRecord out = ComposeFigure(c.in, c.number, c.edit);
    if (QString(c.record).isEmpty()) {
      EXPECT_FALSE(out.ok());
      EXPECT_TRUE(out.record.isEmpty());
      EXPECT_EQ(out.messageText, c.messageText);
      EXPECT_EQ(out.messageSuffix, QString(c.suffix));
      continue;
    }
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.record, QString(c.record));
    const std::optional<FigureFields> back = ReadFigure(out.record);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->kind, c.in.kind);
    EXPECT_EQ(back->corner, c.in.corner);
    EXPECT_EQ(back->mode, c.in.kind == 5 || c.in.kind == 9 || c.in.kind == 10 ? 0 : c.in.mode);
    EXPECT_EQ(back->flag, c.in.flag);
    EXPECT_EQ(back->fields, c.readBack.isEmpty() ? c.in.fields : c.readBack);
    // Read back and rewritten, the record comes out the same but for the 3rd item.
    const FigureRecord again = ComposeFigure(*back, c.number, c.edit);
    EXPECT_EQ(again.record, out.record);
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
  EXPECT_EQ(ComposeFigure(segment, 5, false).messageText, 142);
  segment.fields[4] = "450";
  EXPECT_EQ(ComposeFigure(segment, 5, false).record, "Form5(4,0,4,0,20.0000,400.0000,0.0000,8,450.0000);");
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
  for (const char* other : {"Form1(11,1,0,2);", "Form2(55,0,0,0,1,2,3,4);", "Last=4;", "0_1=300;"})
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
