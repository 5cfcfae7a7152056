// A VerFile measurement text loaded into a new order on SQLite and
// PostgreSQL: the client, number, date and remark of its blocks, the outline,
// forms, coordinates and seam of its drawing, the box of forms to check and
// the seam message; the texture and colour asked of the user; texts that end
// the import with the data message or without one, storing nothing.

#include "catalog/datacatalog.h"
#include "files/import/importchooser.h"
#include "tests/files/importdbtest.h"
#include "files/import/measureimport.h"
#include "files/import/orderfileloader.h"
#include "platform/codepage.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/prompt.h"
#include "tests/files/wholefile.h"
#include "tests/orders/ordertestutil.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace vls::files::import;

namespace {

QByteArray VerFileBytes(const QStringList& lines) { return vls::test::Utf16LeBytes(lines.join(u'\n') + u'\n'); }

// The 300 by 200 room as both text versions write it: its four sides, its
// two forms (a curve from B to C, a plain corner at A) and its corners.
QStringList RoomSides() { return {"4", "4", "AB", "300", "BC", "200", "CD", "300", "DA", "200"}; }
QStringList RoomForms() {
  return {"B", "x", "C", "0", "24", "Ver3", "0", "30", "45.5", "12.25", "0", "0", "0", "0", "5",
          "A", "x", "A", "0", "0",  "Ver3", "0", "0",  "0",    "0",     "0", "0", "0", "0", "8"};
}
QStringList RoomCorners() { return {"0", "0", "300", "0", "300", "200", "0", "200"}; }

// A whole text: client, order, a header of a 300 by 200 room, two forms and
// the coordinates.
QStringList RoomText(const QString& seamMode = QStringLiteral("2")) {
  QStringList t{QStringLiteral("VerFile"), QStringLiteral("x"), QStringLiteral("2")};
  t << "Ver2"
    << "-"
    << "-" << QStringLiteral("Иванов") << "O'Brien Ltd";
  t << "Ver2"
    << "-"
    << "-"
    << "  042/7"
    << "D:12.05.2014"
    << "-"
    << "-"
    << "-"
    << "<Factura>"
    << "-" << QStringLiteral("Матовая") << "-"
    << "-"
    << "-"
    << "-"
    << "Ivory"
    << "-"
    << "-"
    << "-"
    << "-"
    << "call 'first'";
  t << "NoInvert"
    << "BC";
  for (int i = 2; i <= 7; ++i) t << "-";
  t << seamMode << RoomSides() << "<DopForms>"
    << "2" << RoomForms() << "<XY>" << RoomCorners() << "</XY>";
  return t;
}

class MeasureOrderImportTest : public filestest::ImportDbTest {
 protected:
  void AddFilms() override { db().exec("insert into faktura (id_server,name,kpr,status) values (7,'Gloss',0.05,0)"); }

  ImportOutcome Load(const QByteArray& bytes, const char* name = "room.qwc") {
    return LoadFile(bytes, QString::fromLatin1(name),
                    {{"qwc", MakeMeasureTextReader(PromptSource(), nullptr)},
                     {"gu", MakeMeasureTextReader(PromptSource(), nullptr)}});
  }
};

TEST_P(MeasureOrderImportTest, TextBecomesANewOrder) {
  chooser.texture = 1;  // "Matt" after "Gloss"
  const ImportOutcome out = Load(VerFileBytes(RoomText()));
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported) << prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(prompt.texts(),
            (QList<QString>{QStringLiteral("Возможны ошибки дополнительных форм:\nКриволинейный участок \n"),
                            QStringLiteral("Проверьте прокладку швов.\nВ заказе задан:Перпендикулярно BC. "
                                           "Полотно от центра стороны.")}));
  // Every live texture, the file's name above the list; a texture without a
  // width shows nothing between the brackets.
  ASSERT_EQ(chooser.asked.size(), 2);
  EXPECT_EQ(chooser.asked[0].items, (QStringList{QStringLiteral("Gloss ()"), QStringLiteral("Matt (320)")}));
  EXPECT_EQ(chooser.asked[0].named, QStringLiteral("Матовая"));
  EXPECT_EQ(chooser.asked[0].heading, QStringLiteral("В загружаемом заказе задана фактура"));
  EXPECT_EQ(chooser.asked[1].items, QStringList{QStringLiteral("Ivory")});
  EXPECT_EQ(chooser.asked[1].named, QStringLiteral("Ivory"));
  EXPECT_TRUE(chooser.clientHeading.contains(QStringLiteral("Иванов"))) << chooser.clientHeading.toStdString();

  EXPECT_EQ(Text("select bform from zakaz"),
            QStringLiteral("Last=4;0_1=300.00;1_2=200.00;2_3=300.00;0_3=200.00;"
                           "Form1(6,2,2,1,30.0000,45.5000,0,12.2500,1,24);Shov(1,2,1,1,0,0);"));
  EXPECT_EQ(Text("select dkoord from zakaz"), QStringLiteral("0;0;300;0;300;200;0;200;"));
  EXPECT_EQ(Int("select id_faktura from zakaz"), 8);
  EXPECT_EQ(Int("select id_color from zakaz"), 71);
  EXPECT_EQ(Int("select steps from zakaz"), 63);
  EXPECT_EQ(OrderValue(out.orderId, "datenew").toDouble(), vls::toDayNumber(QDate(2014, 5, 12)));
  EXPECT_EQ(Text("select prim from zakaz"), QStringLiteral("Номер QWC:  042/7 \ncall 'first' "));
  EXPECT_NEAR(OrderValue(out.orderId, "kusady").toDouble(), 0.07, 1e-12);
}

TEST_P(MeasureOrderImportTest, ValuesOfTheOrderRow) {
  MeasureTextValues values;
  values.formText = QStringLiteral("Last=3;");
  values.clientNick = QString();
  MeasureMaterial material{8,  QStringLiteral("Matt"), ImportValue::Number(0.07), ImportValue::Number(320.0),
                           71, QStringLiteral("Ivory")};
  const ImportValueLines v = MeasureOrderValues(*ictx, values, material);
  ASSERT_EQ(v.size(), 52);
  // No date in the text: day 0, not the moment of the import.
  const ImportValue noDate = ImportValue::Number(0);
  const filestest::OrderValueLine lines[] = {
      {0, ImportValue::Integer(0)},
      {1, ImportValue::Integer(1)},
      {2, ImportValue::Integer(0)},
      {4, ImportValue::Integer(8)},
      {5, ImportValue::Integer(1)},
      {6, noDate},
      {7, ImportValue::Integer(71)},
      {10, ImportValue::Integer(1)},
      {11, ImportValue::Text(QStringLiteral("Last=3;"))},
      {12, noDate},
      {15, ImportValue::Integer(63)},
      {16, ImportValue::Integer(0)},
      {17, ImportValue::Number(0.07)},
      {37, ImportValue::Number(0.07)},
      {51, ImportValue::Number(0.07)},
      // the remark with neither number nor note
      {19, ImportValue::Text(QStringLiteral("Номер QWC:  \n "))},
      {20, ImportValue::Integer(12)},
      // a given, empty nick is a text; no company block: null
      {22, ImportValue::Text(QString())},
      {36, ImportValue::Text(QStringLiteral("Matt"))},
      {38, ImportValue::Number(320.0)},
      {40, ImportValue::Text(QStringLiteral("Ivory"))},
  };
  filestest::ExpectOrderValueLines(v, lines);
  // No drawing and no points: no values.
  EXPECT_TRUE(MeasureOrderValues(*ictx, MeasureTextValues{}, material).at(11).isNull());
  EXPECT_TRUE(MeasureOrderValues(*ictx, MeasureTextValues{}, material).at(42).isNull());
}

TEST_P(MeasureOrderImportTest, FailuresAndCancelsStoreNothing) {
  // The message says why the file is refused.
  const QString whatToDo = QStringLiteral(
      "\nЗаказ не загружен: в файле нет данных, нужных для заказа, или он повреждён. Проверьте файл или попросите "
      "прислать его заново.");
  const QString dataError =
      QStringLiteral("Ошибки данных файла:\nФайл обрезан, или числа в нём вне допустимых пределов.") + whatToDo;
  const QString cutShort =
      QStringLiteral("Ошибки данных файла:\nФайл обрезан: он кончается раньше, чем его формат.") + whatToDo;
  QStringList cut = RoomText();
  cut.erase(cut.end() - 12, cut.end());  // inside the second form
  // Ends right after its forms: the points section is lost.
  QStringList noPoints = RoomText();
  noPoints.erase(noPoints.end() - 10, noPoints.end());
  QStringList tooMany = RoomText();
  tooMany[tooMany.indexOf(QStringLiteral("NoInvert")) + 9] = QStringLiteral("1001");
  const struct {
    const char* name;
    QByteArray bytes;
    QList<QString> messages;
  } files[] = {
      {"text cut short", VerFileBytes(cut), {dataError}},
      {"text that ends right after its forms", VerFileBytes(noPoints), {dataError}},
      {"more than 1000 vertices", VerFileBytes(tooMany), {dataError}},
      {"a marker-line text cut short", "a\nb\n3\nVer2\n", {dataError}},
      {"a marker-line text without its outline", "a\nb\n3\nVer2\n-\nNo\nN\nC\nVer3\n-\n-\n1\n2\n", {cutShort}},
      {"a Ver1 text cut short", "Ver1\nx\nNo\nN\n", {dataError}},
  };
  for (const auto& f : files) {
    const qsizetype before = prompt.texts().size();
    EXPECT_NE(Load(f.bytes).result, ImportOutcome::Result::Imported) << f.name;
    EXPECT_EQ(prompt.texts().mid(before), f.messages) << f.name;
    EXPECT_TRUE(chooser.asked.isEmpty()) << f.name;
  }
  // Declining the texture or the colour: after the seam message, nothing.
  for (auto [texture, colour] :
       {std::pair<std::optional<int>, std::optional<int>>{std::nullopt, 0}, {0, std::nullopt}}) {
    chooser.texture = texture;
    chooser.colour = colour;
    const qsizetype before = prompt.texts().size();
    EXPECT_EQ(Load(VerFileBytes(RoomText(QStringLiteral("7")))).result, ImportOutcome::Result::Cancelled);
    // A seam mode outside 0 to 5 has no words.
    EXPECT_EQ(prompt.texts().mid(before).last(), QStringLiteral("Проверьте прокладку швов.\nВ заказе задан:"));
  }
  EXPECT_EQ(Orders(), 0);
  // The .gu suffix reads alike.
  chooser.texture = 1;
  chooser.colour = 0;
  EXPECT_EQ(Load(VerFileBytes(RoomText()), "room.gu").result, ImportOutcome::Result::Imported);
  EXPECT_EQ(Orders(), 1);
}

// A Ver1 text in 8-bit and a marker-line text in UTF-16 without a mark: the
// same common end as a VerFile text.
TEST_P(MeasureOrderImportTest, Ver1AndMarkerLineTextsBecomeOrders) {
  QStringList ver1{"Ver1",
                   "x",
                   "No",
                   "K-12",
                   "Ceilings Ltd",
                   "Ver1",
                   "x",
                   "No",
                   "1234",
                   "xx15.03.2013",
                   QStringLiteral("Матовая"),
                   "-",
                   "Ver1",
                   "-",
                   "Ivory",
                   "call me",
                   "Ver1",
                   "-",
                   "-",
                   "-",
                   "-",
                   "-",
                   "CD",
                   "NoInvert",
                   "BC"};
  for (int i = 2; i <= 7; ++i) ver1 << "-";
  ver1 << "1" << RoomSides() << "2" << RoomForms() << RoomCorners();
  const QByteArray ver1Bytes = vls::toCp1251(ver1.join(u'\n'));

  const QStringList marker{
      "Ver2",  "-",    "No",   "Petrov", "Stroy", "Ver2", "-",  "Yes", "a",   "b",    "77", "D:01.02.2020", "Matt",
      "-",     "Ver2", "-",    "Ivory",  "note",  "Ver2", "-",  "-",   "-",   "-",    "-",  "AB",           "Ver3",
      "-",     "-",    "12.5", "0",      "Ver3",  "-",    "0",  "0",   "0",   "3",    "2",  "AB",           "400",
      "BC",    "300",  "1",    "B",      "Ver3",  "1",    "AC", "1",   "24",  "Ver3", "2",  "30",           "45.5",
      "12.25", "0",    "0",    "0",      "0",     "5",    "0",  "0",   "400", "0",    "0",  "300"};
  const QByteArray markerBytes = VerFileBytes(marker);

  const struct {
    const char* name;
    QByteArray bytes;
    const char16_t* texture;
    QList<QString> messages;
    const char16_t* bform;
    const char* dkoord;
    QDate date;
    const char16_t* prim;
  } cases[] = {
      {"Ver1",
       ver1Bytes,
       u"Матовая",
       {QStringLiteral("Возможны ошибки дополнительных форм:\nКриволинейный участок \n"),
        QStringLiteral("Проверьте прокладку швов.\nВ заказе задан:Перпендикулярно BC")},
       u"Last=4;0_1=300.00;1_2=200.00;2_3=300.00;0_3=200.00;Form1(6,2,2,1,30.0000,45.5000,0,12.2500,1,24);"
       u"Shov(1,0,1,1,0,0);",
       "0;0;300;0;300;200;0;200;",
       QDate(2013, 3, 15),
       u"Номер QWC:1234 \ncall me "},
      {"marker-line",
       markerBytes,
       u"Matt",
       {QStringLiteral("Проверьте прокладку швов.\nВ заказе задан:Параллельно AB")},
       u"Last=3;0_1=400.00;1_2=300.00;Form1(6,2,2,1,30.0000,45.5000,0,12.2500,1,24);Shov(0,0,0,1,0,12.5);",
       "0;0;400;0;0;300;",
       QDate(2020, 2, 1),
       u"Номер QWC:  \nnote "},
  };
  chooser.texture = 1;
  chooser.colour = 0;
  for (const auto& c : cases) {
    chooser.asked.clear();
    const qsizetype before = prompt.texts().size();
    const ImportOutcome out = Load(c.bytes);
    ASSERT_EQ(out.result, ImportOutcome::Result::Imported) << c.name << prompt.texts().join(u'|').toStdString();
    EXPECT_EQ(prompt.texts().mid(before), c.messages) << c.name;
    ASSERT_EQ(chooser.asked.size(), 2) << c.name;
    EXPECT_EQ(chooser.asked[0].named, QString::fromUtf16(c.texture)) << c.name;
    EXPECT_EQ(chooser.asked[1].named, QStringLiteral("Ivory")) << c.name;
    EXPECT_EQ(OrderValue(out.orderId, "bform").toString(), QString::fromUtf16(c.bform)) << c.name;
    EXPECT_EQ(OrderValue(out.orderId, "dkoord").toString(), QString::fromLatin1(c.dkoord)) << c.name;
    EXPECT_EQ(OrderValue(out.orderId, "datenew").toDouble(), vls::toDayNumber(c.date)) << c.name;
    EXPECT_EQ(OrderValue(out.orderId, "prim").toString(), QString::fromUtf16(c.prim)) << c.name;
  }
  EXPECT_EQ(Orders(), 2);
}

VLS_INSTANTIATE_BACKEND_TEST(MeasureOrderImportTest);

}  // namespace
