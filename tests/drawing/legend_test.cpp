// Element legend: the line of every element kind, the contour names of the
// cut-outs, the pairing of lines and element numbers, and the selection.

#include "construct/drawing/legend.h"
#include "construct/drawing/picturenames.h"
#include "geometry/recordparser.h"
#include "platform/database.h"
#include "tests/drawing/drawingtexts.h"

#include <gtest/gtest.h>

#include <map>

using namespace vls::drawing;

namespace {

// Pictures known by number; a lookup of number 99 fails like a broken query.
class FakePictures : public PictureNames {
 public:
  std::optional<QString> ArtPrintName(int id) override { return find(art, id); }
  std::optional<QString> ApplyName(int id) override { return find(apply, id); }
  std::map<int, QString> art{{5, QStringLiteral("sky.jpg")}, {6, QString()}};
  std::map<int, QString> apply{{8, QStringLiteral("rose.png")}};

 private:
  std::optional<QString> find(const std::map<int, QString>& names, int id) {
    if (id == 99) throw vls::DatabaseError(QStringLiteral("picture query failed"));
    const auto it = names.find(id);
    if (it == names.end()) return std::nullopt;
    return it->second;
  }
};

// A four-vertex outline A B C D.
const DoubleRows kSquareX{{0, 0, 400, 400}};

struct LegendCase {
  const char* record;
  const char* line;         // "" when the record gets no line
  const char* contourName;  // "" when it names no contour
  int digits = 1;
};

class LegendLineTest : public ::testing::TestWithParam<LegendCase> {};

TEST_P(LegendLineTest, LineAndContourName) {
  const LegendCase& c = GetParam();
  RecordParser parser;
  FakePictures pictures;
  LegendContext context;
  context.contours = &kSquareX;
  context.texts = &vls::test::RussianTexts();
  context.digits = c.digits;
  context.pictures = &pictures;
  const auto record = ReadElementRecord(parser, QString::fromUtf8(c.record), nullptr);
  std::optional<LegendLine> line;
  if (record) line = ElementLegendLine(*record, context);
  EXPECT_EQ(line ? line->line : QString(), QString::fromUtf8(c.line));
  EXPECT_EQ(line && line->contourName ? *line->contourName : QString(), QString::fromUtf8(c.contourName));
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, LegendLineTest,
    ::testing::Values(
        LegendCase{"Form1(0,0,0,0,100,50,80,30,40,20);",
                   "Треугольник (наружу) AB=[l1=100.0,l2=50.0,l3=80.0,a=30.0,b=40.0,c=20.0]", ""},
        // The side of the last vertex closes to vertex A.
        LegendCase{"Form1(0,0,0,3,100,80,60,0,0,0);",
                   "Треугольник (наружу) DA=[l1=100.0,l2=80.0,l3=60.0,a=0.0,b=0.0,c=0.0]", ""},
        LegendCase{"Form1(0,2,0,3,100,80,60,0,0,0);",
                   "Треугольник (вырез) DA=[l1=100.0,l2=80.0,l3=60.0,a=0.0,b=0.0,c=0.0]", "Треугольник (вырез) DA"},
        LegendCase{"Form1(0,3,0,3,100,80,60,0,0,0);", "", ""},
        LegendCase{"Form2(1,1,0,1,10,20,30,40,50);",
                   "Прямоугольник (внутрь) BC=[l1=10.0,l2=20.0,l3=30.0,a=40.0,b=50.0]", ""},
        LegendCase{"Form2(1,0,0,0,10,20,30,40,50);", "Прямоугольник (наружу) AB=[l1=10,l2=20,l3=30,a=40,b=50]", "", 0},
        LegendCase{"Form2(1,0,0,0,120.5,20,30,40,50);",
                   "Прямоугольник (наружу) AB=[l1=120.50,l2=20.00,l3=30.00,a=40.00,b=50.00]", "", 2},
        LegendCase{"Form3(2,2,0,0,1,2,3,4,5,6);",
                   "Параллелограмм (вырез) AB=[l1=1.0,l2=2.0,l3=3.0,l4=4.0,l5=5.0,l6=6.0]",
                   "Параллелограмм (вырез) AB"},
        LegendCase{"Form4(3,0,0,2,1,2,3,4,5,6,7);",
                   "Трапеция (наружу) CD=[l1=1.0,l2=2.0,l3=3.0,l4=4.0,l5=5.0,l6=6.0,a=7.0]", ""},
        LegendCase{"Form5(4,0,0,1,20,100,0,11);", "Сегмент (наружу) BC=[S=0.0,h=20.0,l1=100.0,c=0.0,N=11]", ""},
        LegendCase{"Form5(4,1,0,1,20,100,0,11,150);", "Сегмент (внутрь) BC=[S=150.0,h=20.0,l1=100.0,c=0.0,N=11]", ""},
        LegendCase{"Form5(4,2,0,1,20,100,0,11);", "", ""},
        // A cut corner is always inward, whatever its placement says.
        LegendCase{"Form6(5,0,0,0,10,20);", "Срезать угол (внутрь) AB=[l1=10.0,l2=20.0]", ""},
        LegendCase{"Form7(6,0,0,1,50,60,0,25,4,12);", "Круг (вырез) BC=[l1=50.0,l2=60.0,a=0.0,R=25.0,N=12]",
                   "Круг (вырез) BC"},
        LegendCase{"Form8(7,2,4,0,10,20,30,0,1,100);", "Многоугольник (вырез) AB=[l1=10.0,l2=20.0,l3=30.0,Кол-во=4]",
                   "Многоугольник (вырез) AB"},
        LegendCase{"Form9(8,2,0,0,1,2,3,4,5,16);", "Эллипс (вырез) AB=[l1=1.0,l2=2.0,a=3.0,r1=4.0,r2=5.0,N=16]",
                   "Эллипс (вырез) AB"},
        LegendCase{"Form10(9,2,0,0,1,2,3,4,5);", "Ромб (вырез) AB=[l1=1.0,l2=2.0,l3=3.0,a=4.0,d=5.0]",
                   "Ромб (вырез) AB"},
        LegendCase{"Form11(10,1,0,2);", "Удаленный угол -C", ""},
        LegendCase{"Form12(11,0,2,0,2,100,50,7);", "Переход на  другой уровень A - C [l1=100.0,l2=50.0]", ""},
        LegendCase{"Form12(11,0,2,0,2,150);", "Переход на  другой уровень A - C [", ""},
        LegendCase{"Form12(11,0,2,0,2);", "", ""},
        LegendCase{"Form13(12,3,0,1,5,-2.5);", "Сдвиг -B [DX=5.0,DY=-2.5]", ""},
        // A contour shift names its contour by number.
        LegendCase{"Form14(13,3,0,2,5,6);", "Сдвиг контура -2 [DX=5.0,DY=6.0]", ""},
        LegendCase{"Form15(14,3,0,1,0,90);", "Вращение контура -0 Относительно  B [Угол=90.0]", ""},
        LegendCase{"Form16(15,2,0,0,3,10,0,10,50,60,50);", "Полигон по точкам -A [Точки=3]",
                   "Полигон по точкам -A[Точки=3]"},
        LegendCase{"Form17(16,0,0,0,1,2,3,4,0,17);", "Изображение[17] - A [l1=1.0,l2=2.0,Угол=3.0,a=4.0]", ""},
        LegendCase{"Form17(16,0,0,0,1,2,3,4,0,5);", "Изображение[sky.jpg] - A [l1=1.0,l2=2.0,Угол=3.0,a=4.0]", ""},
        LegendCase{"Form17(16,0,0,0,1,2,3,4,0,6);", "Изображение[] - A [l1=1.0,l2=2.0,Угол=3.0,a=4.0]", ""},
        LegendCase{"Form17(16,0,0,0,1,2,3,4,0,99);", "Изображение[99] - A [l1=1.0,l2=2.0,Угол=3.0,a=4.0]", ""},
        LegendCase{"Form18(17,0,0,1,30,30,5);", "Скруглить угол (наружу) B=[l1=30.0,l2=30.0,N=5]", ""},
        LegendCase{"Form18(17,2,0,1,30,30,5);", "", ""},
        LegendCase{"Form19(18,3,0,3,1,2);", "Сдвиг стороны -DA [DX=1.0,DY=2.0]", ""},
        LegendCase{"Form19(18,3,0,9,1,2);", "", ""},
        LegendCase{"Form20(19,0,3,2,15);", "Переход на другой уровень по контуру  -C [l1=15.0]", ""},
        LegendCase{"Form21(50,0,0,1,40);", "Добавить точку на сторону -BC [l1=40.0]", ""},
        LegendCase{"Form22(51,0,0,0,0,5,10,20);", "Добавить разрез к контуру -A l1=10.0, до F l2=20.0]", ""},
        LegendCase{"Form23(52,0,0,3,2,5,50,10);", "Добавить сплайн на сторону  -DA Точки: базовые=2, по кривой =5", ""},
        LegendCase{"Form23(52,0,0,7,2,5,50,10);", "", ""},
        LegendCase{"Form24(54,0,0,0,1,2,3,4,0,8);", "Apply=[rose.png] - A [l1=1.0,l2=2.0,Угол=3.0,a=4.0]", ""},
        LegendCase{"Form24(54,0,0,0,1,2,3,4,0,7);", "Apply=[7] - A [l1=1.0,l2=2.0,Угол=3.0,a=4.0]", ""},
        LegendCase{"Form25(55,0,0,0,0,0,300,400);", "Размер=[500]", ""},
        LegendCase{"Form25(55,0,0,0,0,0,100,100);", "Размер=[141.42]", ""},
        LegendCase{"Form25(55,0,0,0,0,0,300);", "", ""},
        LegendCase{"Form26(56,0,3,1,2,10);", "Сдвиг стены=[BC L=10.0]", ""},
        LegendCase{"Form27(57,0,0,1,10,5);", "Разрез угла-R=[B, L1=10.0,L2=5.0]", ""},
        LegendCase{"Form27(57,1,0,1,10,5);", "Разрез угла-L=[B, L1=10.0,L2=5.0]", ""},
        LegendCase{"Form27(57,5,0,1,10,5);", "Разрез угла-L=[B, L1=10.0,L2=5.0]", ""},
        // Mounting elements and unknown kinds have no line.
        LegendCase{"Form28(20,0,0,1,10,5);", "", ""}, LegendCase{"Form28(53,0,0,1,10,5);", "", ""},
        LegendCase{"Form28(58,0,0,1,10,5);", "", ""}));

// The records of a drawing text, split as the build splits it.
QStringList Records(const char* text) {
  QStringList records;
  SplitBySemicolon(records, QString::fromUtf8(text));
  return records;
}

ElementLegend Legend(const char* text, int previousSelection = -1, PictureNames* pictures = nullptr) {
  static RecordParser parser;
  LegendContext context;
  context.contours = &kSquareX;
  context.texts = &vls::test::RussianTexts();
  context.pictures = pictures;
  const QStringList records = Records(text);
  int elements = 0;
  for (qsizetype i = 1; i < records.size(); ++i) elements += IsElementRecord(records[i]) ? 1 : 0;
  return BuildElementLegend(records, elements, parser, context, previousSelection);
}

// Every word of a legend line speaks the interface language, also the words
// between the values of a slit and of a curve on a side.
TEST(ElementLegend, LinesSpeakTheInterfaceLanguage) {
  vls::TextTable english = vls::test::RussianTexts();
  english.setSlot(vls::SlotEnglish);
  RecordParser parser;
  LegendContext context;
  context.contours = &kSquareX;
  context.texts = &english;
  const struct {
    const char* record;
    const char* line;
  } cases[] = {
      {"Form22(51,0,0,0,0,5,10,20);", "Add cut -A l1=10.0, to F l2=20.0]"},
      {"Form23(52,0,0,3,2,5,50,10);", "Add curve  -DA Points: base=2, on the curve =5"},
  };
  for (const auto& c : cases) {
    const auto record = ReadElementRecord(parser, QString::fromUtf8(c.record), nullptr);
    ASSERT_TRUE(record) << c.record;
    const auto line = ElementLegendLine(*record, context);
    ASSERT_TRUE(line) << c.record;
    EXPECT_EQ(line->line, QString::fromUtf8(c.line)) << c.record;
  }
}

TEST(ElementLegend, LinesStayPairedWithTheirElementsAcrossRecordsWithoutLines) {
  // The first record is never an element, "form" is not "Form", kind 20 is a
  // mounting element, placement 3 of a triangle is refused, and a record that
  // reuses no values of the record before it.
  const ElementLegend legend = Legend(
      "Form9(10,1,0,1);Last=4;Form1(10,1,0,1);form2(10,1,0,2);Form3(20,0,0,1,5,5);"
      "Form4(0,3,0,0,1,2,3,4,5,6);  Form5(10,1,0,2);Form6(5,0,0,0,10);Form7(12,3,0,1,1,2);");
  ASSERT_EQ(legend.lines, (QStringList{"Удаленный угол -B", "Удаленный угол -C", "Сдвиг -B [DX=1.0,DY=2.0]"}));
  // Entries are as many as element records; the first three belong to the lines.
  ASSERT_EQ(legend.elementNumbers.size(), 6u);
  EXPECT_EQ(legend.elementNumbers[0], 1);
  // Read from its fifth character, as every reader of the records reads it,
  // the record with leading blanks has no element number.
  EXPECT_EQ(legend.elementNumbers[1], 0);
  EXPECT_EQ(legend.elementNumbers[2], 7);
  // The triangle with placement 3 and the cut corner without its second value
  // are refused with a reason; the mounting element is not.
  ASSERT_EQ(legend.messages.size(), 2);
  EXPECT_TRUE(legend.messages[0].contains(QStringLiteral("Form4(0,3,0,0,1,2,3,4,5,6);")));
  EXPECT_TRUE(legend.messages[1].contains(QStringLiteral("Form6(5,0,0,0,10);")));
}

TEST(ElementLegend, RecordCutShortIsRefusedInsteadOfTakingTheTokensBeforeIt) {
  const ElementLegend legend = Legend("Last=4;Form1(12,3,0,1,1,2);Form2(12,3,0;");
  EXPECT_EQ(legend.lines, QStringList{"Сдвиг -B [DX=1.0,DY=2.0]"});
  EXPECT_EQ(legend.messages.size(), 1);
}

TEST(ElementLegend, CutOutsNameTheirContoursInRecordOrder) {
  const ElementLegend legend =
      Legend("Last=4;Form1(6,0,0,1,50,60,0,25,4,12);Form2(0,0,0,0,1,2,3,4,5,6);Form3(2,2,0,2,1,2,3,4,5,6);");
  EXPECT_EQ(legend.contourNames, (QStringList{"Круг (вырез) BC", "Параллелограмм (вырез) CD"}));
}

TEST(ElementLegend, PictureElementsAreCountedAndShowTheCentreButton) {
  FakePictures pictures;
  const ElementLegend legend = Legend(
      "Last=4;Form1(16,0,0,0,1,2,3,4,0,5);Form2(16,0,0,0,1,2,3,4,0,99);Form3(54,0,0,0,1,2,3,4,0,8);", -1, &pictures);
  EXPECT_EQ(legend.imageElementCount, 2);
  EXPECT_EQ(legend.applyElementCount, 1);
  EXPECT_TRUE(legend.showCenterButton);
  EXPECT_EQ(legend.errors, QStringList{"picture query failed"});
  const ElementLegend plain = Legend("Last=4;Form1(10,1,0,1);");
  EXPECT_EQ(plain.imageElementCount + plain.applyElementCount, 0);
  EXPECT_FALSE(plain.showCenterButton);
}

TEST(ElementLegend, SelectionSurvivesWhileItsLineExists) {
  const char* three = "Last=4;Form1(10,1,0,1);Form2(10,1,0,2);Form3(10,1,0,3);";
  struct Case {
    int before;
    int after;
  };
  for (const Case c : {Case{2, 2}, Case{5, -1}, Case{-1, -1}, Case{0, 0}}) {
    const ElementLegend legend = Legend(three, c.before);
    EXPECT_EQ(legend.selectedLine, c.after) << c.before;
    EXPECT_EQ(legend.editEnabled, c.after >= 0) << c.before;
  }
  const ElementLegend empty = Legend("Last=4;0_1=300;", 0);
  EXPECT_TRUE(empty.lines.isEmpty());
  EXPECT_EQ(empty.selectedLine, -1);
  EXPECT_FALSE(empty.editEnabled);
}

}  // namespace
