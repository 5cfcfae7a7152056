// Files loaded as new orders while another order with a full client is open
// in the running main window: the new order takes the client its file and
// the user's choices give it - never the open order's - and the client base
// gets no row for a drawing that names no client.

#include "app/shell/formmain.h"
#include "files/import/ui/importdialogs.h"
#include "files/import/ui/registerimport.h"
#include "files/import/ui/svgpreviewdialog.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "tests/support/mainwindowtest.h"
#include "tests/files/importanswers.h"
#include "tests/files/wholefile.h"
#include "tests/support/modalanswers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vls::files::import::ui;

namespace {

// Answers each dialog as a person who only confirms would: OK on the
// previews (with the first side's length for an SVG), the first texture and
// colour, and OK on the page the client dialog shows.
class ConfirmingAnswers : public vls::test::ModalAnswers {
 public:
  QStringList clientPages;  // the page the client dialog opened on

 private:
  void Answer(QWidget* modal) override {
    if (auto* svg = qobject_cast<TDlgSvgLoag*>(modal)) {
      QTest::keyClicks(svg->EditSideAb, QStringLiteral("400"));
      svg->ButtonOk->click();
    } else if (modal->objectName() == QLatin1String("TDlgSvgLoag")) {
      static_cast<QDialog*>(modal)->accept();  // the DXF preview
    } else if (auto* replace = qobject_cast<TFormZagrColor*>(modal)) {
      vls::test::TakeFirstItem(replace);
    } else if (auto* client = qobject_cast<TGetClientZ*>(modal)) {
      clientPages << client->PageControlClient->currentWidget()->objectName();
      client->OKBtn->click();
    }
  }
};

const char* const SvgRoomText =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40cm\" height=\"30cm\" "
    "viewBox=\"0 0 400 300\"><path d=\"m 10,10 h 300 v 200 h -300 z\"/></svg>";

const char* const DxfRoom =
    "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n 90\n4\n 70\n1\n"
    " 10\n0\n 20\n0\n 10\n400\n 20\n0\n 10\n400\n 20\n300\n 10\n0\n 20\n300\n"
    "  0\nENDSEC\n  0\nEOF\n";

// A marker-line measurement text that names its client (Petrov of Stroy) and
// nothing else of one.
const char* const MeasureRoom =
    "Ver2\n-\nNo\nPetrov\nStroy\nVer2\n-\nYes\na\nb\n77\nD:01.02.2020\nMatt\n-\nVer2\n-\n"
    "Ivory\nnote\nVer2\n-\n-\n-\n-\n-\nAB\nVer3\n-\n-\n12.5\n0\nVer3\n-\n0\n0\n0\n3\n2\n"
    "AB\n400\nBC\n300\n0\n0\n0\n400\n0\n0\n300\n";

TEST(ImportClientInMainWindow, NewOrdersTakeNoClientOfTheOpenOrder) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterFileImport}));
  vls::Database& db = run.db();
  vls::test::AddMattInIvory(db);
  db.exec(
      "insert into client (id_server,nik,name,company,ulica,gorod,tel,email,status,typeclient) "
      "values (41,'Ivanov','Иванов Иван','Stroy','Lenina 5','Omsk','123-45','iv@a.b',0,0)");
  const int open = int(run.InsertOrder({.number = 5,
                                        .numberText = "Ivanov-5",
                                        .client = "Ivanov",
                                        .bform = "Last=4;0_1=300.00;1_2=200.00;",
                                        .steps = 31,
                                        .more = {{"id_client", 41},
                                                 {"name", "Иванов Иван"},
                                                 {"company", "Stroy"},
                                                 {"ulica", "Lenina 5"},
                                                 {"zakulica", "Mira 7"},
                                                 {"gorod", "Omsk"},
                                                 {"tel", "123-45"},
                                                 {"email", "iv@a.b"},
                                                 {"id_faktura", 8},
                                                 {"id_color", 71}}}));
  vls::orders::ui::OrdersTab* tab = run.orders();
  ASSERT_NE(tab, nullptr);
  QApplication::processEvents();  // the lists follow the tables written
  ASSERT_TRUE(run.RefreshOrders(open));
  ASSERT_EQ(tab->CardWidget()->EditFullName->text(), QStringLiteral("Иванов Иван")) << "the open order's client shows";

  const vls::test::FilesToLoad files;
  const struct {
    const char* file;
    const char* bytes;
    const char *nik, *company;  // what the new order's client is
  } loaded[] = {
      {"room.svg", SvgRoomText, "", ""},
      {"room.dxf", DxfRoom, "", ""},
      {"room.gu", MeasureRoom, "Petrov", "Stroy"},
  };
  const int clients = db.scalar("select count(*) from client").toInt();
  const QString placeholders = QStringLiteral(
      "select count(*) from client where nik in ('DXF','svg') or company in ('DXF','svg') "
      "or (coalesce(nik,'')='' and coalesce(name,'')='' and coalesce(company,'')='')");
  const int blankBefore = db.scalar(placeholders).toInt();
  for (const auto& f : loaded) {
    const int before = db.scalar("select max(id_zakaz) from zakaz").toInt();
    ConfirmingAnswers answers;
    ASSERT_TRUE(vls::test::LoadFileFromMenu(run, files, QString::fromLatin1(f.file), f.bytes)) << f.file;
    const int made = db.scalar("select max(id_zakaz) from zakaz").toInt();
    ASSERT_GT(made, before) << f.file << run.prompt.texts().join(u'|').toStdString();
    EXPECT_EQ(tab->Controller().CurrentOrderId(), made) << f.file;
    QApplication::processEvents();

    const vls::RowSet order = db.query(
        "select nik,company,name,ulica,zakulica,gorod,tel,email,id_client from zakaz where id_zakaz=?", {made});
    EXPECT_EQ(order.asString("nik"), QString::fromUtf8(f.nik)) << f.file;
    EXPECT_EQ(order.asString("company"), QString::fromUtf8(f.company)) << f.file;
    for (const char* column : {"name", "ulica", "zakulica", "gorod", "tel", "email"})
      EXPECT_EQ(order.asString(QString::fromLatin1(column)), QString()) << f.file << " " << column;
    if (QByteArray(f.nik).isEmpty()) {
      EXPECT_EQ(answers.clientPages, QStringList{QStringLiteral("TabSheet2")}) << f.file;
      EXPECT_EQ(order.asInt("id_client"), 0) << f.file;
      EXPECT_EQ(db.scalar("select count(*) from client").toInt(), clients)
          << f.file << ": a drawing that names no client adds none";
    }
    // The card shows the new order, not the client of the one open before.
    EXPECT_EQ(tab->CardWidget()->EditFullName->text(), QString()) << f.file;
  }
  // The order that was open keeps its own client.
  const vls::RowSet kept = db.query("select name,zakulica,tel from zakaz where id_zakaz=?", {open});
  EXPECT_EQ(kept.asString("name"), QStringLiteral("Иванов Иван"));
  EXPECT_EQ(kept.asString("zakulica"), QStringLiteral("Mira 7"));
  EXPECT_EQ(kept.asString("tel"), QStringLiteral("123-45"));
  EXPECT_EQ(db.scalar(placeholders).toInt(), blankBefore) << "no placeholder or empty client is made";
}

}  // namespace
