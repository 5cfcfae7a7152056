#include "documents/creportgenerator.h"
#include "platform/daynumber.h"
#include "tests/support/schematest.h"
#include "tests/support/qstring_print.h"

#include <QDate>

#include <tuple>

#include <gtest/gtest.h>

using namespace vls::documents;

namespace {

class OrderHeaderTest : public vls::test::SchemaTest {
 protected:
  void SetUp() override {
    SchemaTest::SetUp();
    if (!Ready()) return;
    services.currency = QStringLiteral("р.");
  }

  void AddOrder(int idServer, int fmultfakt, const QString& dvers, int idClient) {
    db().exec(QStringLiteral("INSERT INTO zakaz (id_server, id_client, fmultfakt, nik, numzak, dvers, proizvnum, "
                             "ndogovor, datedogovor, name, ulica, datedost, numschet, zakulica) "
                             "VALUES (?, ?, ?, 'AB', 125, ?, 7, 'Д-15', ?, 'Иванов', 'ул. Мира, 1', ?, 'С-3', "
                             "'пр. Ленина, 5')"),
              {idServer, idClient, fmultfakt, dvers, vls::toDayNumber(QDate(2024, 3, 5)),
               vls::toDayNumber(QDate(2024, 4, 1))});
  }

  // Column A of the second sheet as the engine queued it, by row: literal
  // texts (the template's formulas join them into theirs), the amount of
  // row 7 a number.
  QMap<int, QString> Queued(const CreportGenerator& e) {
    QMap<int, QString> out;
    for (const celldata& c : e.Cells) {
      EXPECT_EQ(c.sheet, 1);
      EXPECT_EQ(c.column, 1);
      EXPECT_EQ(c.flags, 0);
      EXPECT_EQ(c.kind, c.row == 7 ? CreportGenerator::Number : CreportGenerator::Literal) << c.row;
      out.insert(c.row, c.text);
    }
    return out;
  }

  CreportGenerator Engine() { return CreportGenerator(QString(), QString(), QString(), QString(), true, services); }

  DocumentServices services;
};

}  // namespace

TEST_P(OrderHeaderTest, OrderAndClientRequisitesFillTheDataColumn) {
  AddOrder(501, 1, QStringLiteral("2"), 77);
  db().exec(
      QStringLiteral("INSERT INTO client (id_server, nik, company, name, gorod, ulica, postind, email, tel, "
                     "telmob, codokpo, codinn, bank, codks, codrs, codbik) VALUES (77, 'AB', 'ООО Потолки', "
                     "'Петров', 'Казань', 'ул. Баумана, 2', '420000', '', '123', '456', '0011', '1655000000', "
                     "'Банк', '30101810000000000001', '40702810900000012345', '049205001')"));
  CreportGenerator e = Engine();
  e.FillOrderHeader(db(), 501, 1500.5);
  const QMap<int, QString> rows = Queued(e);
  const QMap<int, QString> expected = {
      {1, QStringLiteral("К-AB-125-2")},
      {2, QStringLiteral("7")},
      {3, QStringLiteral("Д-15")},
      {4, QStringLiteral("05.03.2024")},
      {5, QStringLiteral("Иванов")},
      {6, QStringLiteral("ул. Мира, 1")},
      {7, QStringLiteral("1500,5")},
      {8, QStringLiteral("( одна тысяча пятьсот р. 50  коп)")},
      {9, QStringLiteral("01.04.2024")},
      {10, QStringLiteral("AB")},
      {11, QStringLiteral("ООО Потолки")},
      {12, QStringLiteral("Петров")},
      {13, QStringLiteral("Казань")},
      {14, QStringLiteral("ул. Баумана, 2")},
      {15, QStringLiteral("420000")},
      {16, QString()},  // an empty e-mail clears the template's cell
      {17, QStringLiteral("123")},
      {18, QStringLiteral("456")},
      {19, QStringLiteral("0011")},
      {20, QStringLiteral("1655000000")},
      {21, QStringLiteral("Банк")},
      {22, QStringLiteral("30101810000000000001")},
      {23, QStringLiteral("40702810900000012345")},
      {24, QStringLiteral("049205001")},
      {25, QStringLiteral("С-3")},
      {26, QStringLiteral("пр. Ленина, 5")},
      // The buyer: the client's company, his city and street.
      {40, QStringLiteral("ООО Потолки")},
      {41, QStringLiteral("Казань, ул. Баумана, 2")},
  };
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(e.Cells.size(), 28);  // row 16 is queued, though empty
}

TEST_P(OrderHeaderTest, OrderNumberFormsAndMissingRows) {
  const struct {
    int fmultfakt;
    const char* dvers;
    const char* number;
  } cases[] = {{1, "2", "К-AB-125-2"}, {1, "", "К-AB-125"}, {0, "2", "AB-125-2"}};
  int id = 600;
  for (const auto& c : cases) {
    AddOrder(++id, c.fmultfakt, QString::fromUtf8(c.dvers), 999);  // client 999 does not exist
    CreportGenerator e = Engine();
    e.DecimalSeparator = u'.';
    e.FillOrderHeader(db(), id, 12.05);
    const QMap<int, QString> rows = Queued(e);
    EXPECT_EQ(rows.value(1), QString::fromUtf8(c.number));
    EXPECT_EQ(rows.value(7), "12.05");
    // A missing client leaves its rows to the template; the buyer is the
    // customer the order records.
    EXPECT_EQ(rows.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 25, 26, 40, 41}));
    EXPECT_EQ(rows.value(40), "Иванов");
    EXPECT_EQ(rows.value(41), "ул. Мира, 1");
  }
  // The number is the one the order list shows: its number text, which in
  // the local mode may carry the client's name ("Заказ: Сидоров-1", never "1").
  for (const auto& [nik, text, shown] : {std::tuple{"", "Сидоров-1", "Сидоров-1"}, std::tuple{"AB", "AB-7", "AB-7"},
                                         std::tuple{"AB", "A-7", "AB-A-7"}}) {
    AddOrder(++id, 0, QString(), 999);
    db().exec(QStringLiteral("UPDATE zakaz SET nik = ?, numzaks = ? WHERE id_server = ?"),
              {QString::fromUtf8(nik), QString::fromUtf8(text), id});
    CreportGenerator e = Engine();
    e.FillOrderHeader(db(), id, 1);
    EXPECT_EQ(Queued(e).value(1), QString::fromUtf8(shown)) << text;
  }
  // An order without a client leaves the client's rows to the template,
  // unless the document asks for the order card's own contacts.
  AddOrder(++id, 0, QString(), 0);
  // A client row an older version left without its server key is not the order's.
  db().exec(QStringLiteral("INSERT INTO client (id_server, company) VALUES (0, 'Чужой')"));
  db().exec(QStringLiteral("UPDATE zakaz SET company = 'ООО Заказчик' WHERE id_server = ?"), {id});
  for (const bool contacts : {false, true}) {
    CreportGenerator e = Engine();
    e.OrderContactsWithoutClient = contacts;
    e.FillOrderHeader(db(), id, 1);
    const QMap<int, QString> rows = Queued(e);
    EXPECT_EQ(rows.contains(11), contacts);
    if (contacts) {
      EXPECT_EQ(rows.value(11), "ООО Заказчик");
    }
  }

  // A client still waiting for its server number (a negative one) is the
  // order's client.
  AddOrder(++id, 0, QString(), -4);
  db().exec(QStringLiteral("INSERT INTO client (id_server, nik, company) VALUES (-4, 'Новый', 'ООО Новый')"));
  CreportGenerator waiting = Engine();
  waiting.FillOrderHeader(db(), id, 1);
  EXPECT_EQ(Queued(waiting).value(11), "ООО Новый");

  // A missing order queues nothing.
  CreportGenerator none = Engine();
  none.FillOrderHeader(db(), 4242, 1);
  EXPECT_TRUE(none.Cells.isEmpty());
}

VLS_INSTANTIATE_BACKEND_TEST(OrderHeaderTest);
