// An SVG drawing loaded into a new order on SQLite and PostgreSQL: the
// preview scripted, the texture and colour chosen, the order row's drawing
// text and values; the files and choices that end the import with its
// message or without one, storing nothing.

#include "catalog/datacatalog.h"
#include "files/import/importchooser.h"
#include "tests/files/importdbtest.h"
#include "files/import/orderfileloader.h"
#include "files/import/svgimport.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/prompt.h"
#include "tests/orders/ordertestutil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace vls::files::import;

namespace {

// Accepts with `length` (mirrored first when asked; no length typed when
// `typed` is false), or cancels.
class SvgScriptedPreview : public SvgPreview {
 public:
  std::optional<double> length = 600.0;
  bool typed = true;
  bool mirror = false;
  QList<QList<SvgContour>> shown;

  std::optional<SvgAccepted> Show(const SvgRoom& room) override {
    shown << room.contours;
    if (!length) return std::nullopt;
    QList<SvgContour> c = room.contours;
    if (mirror) MirrorSvgContours(c);
    return SvgAccepted{c, typed ? length : std::nullopt};
  }
};

class SvgOrderImportTest : public filestest::ImportDbTest {
 protected:
  ImportOutcome Load(const QByteArray& svg, const char* name = "plan.svg") {
    return LoadFile(svg, QString::fromLatin1(name), {{"svg", MakeSvgImportReader(preview, PromptSource())}});
  }

  SvgScriptedPreview preview;
};

const char SvgRoomWithLamp[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100cm\" height=\"100cm\" viewBox=\"0 0 100 100\">"
    "<polygon points=\"0,0 30,0 30,20 0,20\"/><rect x=\"10\" y=\"5\" width=\"4\" height=\"3\"/></svg>";

TEST_P(SvgOrderImportTest, DrawingBecomesANewOrder) {
  const ImportOutcome out = Load(SvgRoomWithLamp);
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported) << prompt.texts().join(u'|').toStdString();
  EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
  ASSERT_EQ(preview.shown.size(), 1);
  // The preview gets centimetres with y up, the room started at its upright
  // wall (the left one, from the bottom up).
  EXPECT_EQ(preview.shown[0][0], (SvgContour{{0, -20}, {0, 0}, {30, 0}, {30, -20}}));
  // Only live textures, then the live colours of the chosen one.
  ASSERT_EQ(chooser.asked.size(), 2);
  EXPECT_EQ(chooser.asked[0].items, QStringList{QStringLiteral("Matt (320)")});
  EXPECT_EQ(chooser.asked[0].named, QStringLiteral("Выберите фактуру"));
  EXPECT_EQ(chooser.asked[1].items, QStringList{QStringLiteral("Ivory")});

  // AB (20 on the page) typed as 600: every length times 30; the lamp
  // measured into the room from A along AB (12 to 15 up the wall, 10 to 14
  // across).
  EXPECT_EQ(Text("select bform from zakaz"),
            QStringLiteral("Last=4;0_1=600.00;1_2=900.00;2_3=600.00;0_3=900.00;"
                           "0:1.57079633;1:1.57079633;2:1.57079633;3:1.57079633;"
                           "Form1(15,2,4,0,4,300.00,360.00,300.00,450.00,420.00,450.00,420.00,360.00);"));
  EXPECT_EQ(Int("select id_faktura from zakaz"), 8);
  EXPECT_EQ(Int("select id_color from zakaz"), 71);
  EXPECT_EQ(Int("select steps from zakaz"), 63);
  EXPECT_NEAR(OrderValue(out.orderId, "kusad").toDouble(), 0.07, 1e-12);
  EXPECT_NEAR(OrderValue(out.orderId, "kusady").toDouble(), 0.07, 1e-12);
  // The room's corners as drawn, from its lowest corner: it is built from
  // them without a solve.
  EXPECT_EQ(Text("select dkoord from zakaz"), QStringLiteral("0;0;0;600;900;600;900;0;"));
  EXPECT_EQ(Int("select count(*) from client where nik='svg'"), 0) << "the placeholder is no client";
}

TEST_P(SvgOrderImportTest, ValuesOfTheOrderRow) {
  const std::optional<ImportValueLines> v = SvgOrderValues(*ictx, "Last=3;");
  ASSERT_TRUE(v.has_value());
  ASSERT_EQ(v->size(), 52);
  const double stamp = vls::toDayNumber(clock) - db().dialect().sqlDateShift();
  const filestest::OrderValueLine lines[] = {
      {0, ImportValue::Integer(0)},
      {1, ImportValue::Integer(1)},
      {2, ImportValue::Integer(0)},
      {3, ImportValue::Null()},
      {4, ImportValue::Integer(8)},
      {5, ImportValue::Integer(1)},
      {6, ImportValue::Number(stamp)},
      {7, ImportValue::Integer(71)},
      {10, ImportValue::Integer(1)},
      {11, ImportValue::Text(QStringLiteral("Last=3;"))},
      {12, ImportValue::Number(stamp)},
      {15, ImportValue::Integer(63)},
      {16, ImportValue::Integer(0)},
      {20, ImportValue::Integer(12)},
      {21, ImportValue::Text(QStringLiteral("svg"))},
      {22, ImportValue::Text(QStringLiteral("svg"))},
      {36, ImportValue::Text(QStringLiteral("Matt"))},
      {38, ImportValue::Number(320.0)},
      {40, ImportValue::Text(QStringLiteral("Ivory"))},
  };
  // The shrink: kusad, the texture check's copy and kusady.
  for (int line : {17, 37, 51}) {
    EXPECT_TRUE(v->at(line).isNumber()) << line;
    EXPECT_NEAR(v->at(line).text().toDouble(), 0.07, 1e-6) << line;
  }
  filestest::ExpectOrderValueLines(*v, lines, {17, 37, 51});
  // An empty drawing text is stored as no value.
  EXPECT_TRUE(SvgOrderValues(*ictx, QByteArray())->at(11).isNull());
}

TEST_P(SvgOrderImportTest, FailuresAndCancelsStoreNothing) {
  // Each refusal is titled by what failed and says why and what to do.
  const QString title = QStringLiteral("Ошибка импорта данных");
  const QString notRead = QStringLiteral("Файл не прочитан как чертёж SVG (");
  // Why, in the interface language: the reader's own words were English.
  const auto notReadBecause = [](const char* why) {
    return QStringLiteral("Файл не прочитан как чертёж SVG (") + QString::fromUtf8(why) +
           QStringLiteral(
               "). Откройте его в программе, в которой он сделан, сохраните заново как обычный SVG и загрузите ещё "
               "раз.");
  };
  const QString cutOff =
      notReadBecause("файл обрывается, не дойдя до конца чертежа: он повреждён или записан не до конца");
  const QString badEntity = notReadBecause("ошибка в разметке XML в строке 2");
  const QString noDrawing = notReadBecause("в файле нет чертежа SVG");
  const QString noOutline = QStringLiteral(
      "В чертеже SVG нет замкнутого контура, по которому можно построить потолок. Нарисуйте контур комнаты "
      "замкнутой линией и загрузите файл снова.");
  const struct {
    const char* name;
    QByteArray svg;
    const QString& message;  // the whole message, or the start of it
  } files[] = {
      {"not xml", "<svg><polygon", notRead},
      {"cut off", "<svg><polygon", cutOff},
      {"an entity the reader refuses", "<svg>\n<polygon points=\"&outside;\"/></svg>", badEntity},
      {"blank", "\n", noDrawing},
      {"another kind of XML", "<html><body/></html>", noDrawing},
      {"no shape", "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>room</text></svg>", noOutline},
      {"two-point outline", "<svg><polyline points=\"0,0 100,0\"/></svg>", noOutline},
      {"outline cleaned below 3 points and nothing after it",
       "<svg><polygon points=\"0,0 1000,0 1000.5,0.5\"/><polyline points=\"0,0 5,0\"/></svg>", noOutline},
  };
  for (const auto& f : files) {
    const qsizetype before = prompt.asked().size();
    preview.shown.clear();
    const ImportOutcome out = Load(f.svg);
    EXPECT_NE(out.result, ImportOutcome::Result::Imported) << f.name;
    EXPECT_TRUE(preview.shown.isEmpty()) << f.name;
    ASSERT_EQ(prompt.asked().size(), before + 1) << f.name;
    const vls::ScriptedPrompt::Asked& told = prompt.asked().last();
    EXPECT_EQ(told.kind, vls::ScriptedPrompt::Kind::Warning) << f.name;
    EXPECT_EQ(told.title, title) << f.name;
    EXPECT_TRUE(told.text.startsWith(f.message)) << f.name << ": " << told.text.toStdString();
  }
  // Declining the preview, the texture or the colour: no message.
  const struct {
    const char* name;
    std::optional<double> length;
    std::optional<int> texture, colour;
  } declines[] = {
      {"preview", std::nullopt, 0, 0},
      {"texture", 600.0, std::nullopt, 0},
      {"colour", 600.0, 0, std::nullopt},
  };
  for (const auto& d : declines) {
    const qsizetype before = prompt.texts().size();
    preview.length = d.length;
    chooser.texture = d.texture;
    chooser.colour = d.colour;
    const ImportOutcome out = Load(SvgRoomWithLamp);
    EXPECT_EQ(out.result, ImportOutcome::Result::Cancelled) << d.name;
    EXPECT_EQ(prompt.texts().size(), before) << d.name;
  }
  EXPECT_EQ(Orders(), 0);
  // A name in capitals is read alike.
  preview.length = 600.0;
  chooser.texture = chooser.colour = 0;
  EXPECT_EQ(Load(SvgRoomWithLamp, "PLAN.SVG").result, ImportOutcome::Result::Imported);
  EXPECT_EQ(Orders(), 1);
}

// OK without a typed length used to be impossible; the drawing now keeps the
// size its file gives (here one centimetre per unit).
TEST_P(SvgOrderImportTest, NoLengthKeepsTheFileSize) {
  preview.typed = false;
  const ImportOutcome out = Load(SvgRoomWithLamp);
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported) << prompt.texts().join(u'|').toStdString();
  EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
  EXPECT_TRUE(
      Text("select bform from zakaz").startsWith(QStringLiteral("Last=4;0_1=20.00;1_2=30.00;2_3=20.00;0_3=30.00;")))
      << Text("select bform from zakaz").toStdString();
}

TEST_P(SvgOrderImportTest, MirroredDrawingKeepsItsFigureInside) {
  preview.mirror = true;
  const ImportOutcome out = Load(SvgRoomWithLamp);
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported);
  // Mirrored and turned clockwise again, the room starts at its upright wall
  // as before; the lamp is measured into it from the other side.
  EXPECT_EQ(Text("select bform from zakaz"),
            QStringLiteral("Last=4;0_1=600.00;1_2=900.00;2_3=600.00;0_3=900.00;"
                           "0:1.57079633;1:1.57079633;2:1.57079633;3:1.57079633;"
                           "Form1(15,2,4,0,4,600.00,360.00,600.00,450.00,480.00,450.00,480.00,360.00);"));
}

VLS_INSTANTIATE_BACKEND_TEST(SvgOrderImportTest);

}  // namespace
