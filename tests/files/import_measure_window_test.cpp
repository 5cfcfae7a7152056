// "Загрузить заказ из файла" on a .qwc measurement text in the running main
// window: the seam message, the texture and colour dialogs showing the file's
// names, the client dialog and the new order in the order list.

#include "app/shell/formmain.h"
#include "editor/ui/registerconstruction.h"
#include "files/import/ui/importdialogs.h"
#include "files/import/ui/registerimport.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "tests/support/mainwindowtest.h"
#include "tests/files/importanswers.h"
#include "tests/files/wholefile.h"
#include "tests/support/modalanswers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vls::files::import::ui;

namespace {

// Answers the dialogs of a measurement-text import as a person would.
class MeasureDialogAnswers : public vls::test::ModalAnswers {
 public:
  QStringList seen;

 private:
  void Answer(QWidget* modal) override {
    if (auto* replace = qobject_cast<TFormZagrColor*>(modal)) {
      seen << replace->objectName() + u':' + replace->Label->text();
      vls::test::TakeFirstItem(replace);
    } else if (auto* client = qobject_cast<TGetClientZ*>(modal)) {
      seen << client->objectName();
      vls::test::NewClientNamed(client, QStringLiteral("Sidorov"));
    }
  }
};

QByteArray MeasureWindowText() {
  QStringList t{"VerFile", "x", "2", "Ver2", "-", "-", "Petrov", "Stroy", "Ver2", "-", "-", "17", "D:01.02.2020"};
  for (int i = 5; i <= 18; ++i)
    t << (i == 9 ? QStringLiteral("Satin") : i == 14 ? QStringLiteral("White") : QStringLiteral("-"));
  t << "NoInvert"
    << "AB"
    << "-"
    << "-"
    << "-"
    << "-"
    << "-"
    << "-"
    << "0"
    << "3"
    << "2"
    << "AB"
    << "400"
    << "BC"
    << "300";
  t << "<XY>"
    << "0"
    << "0"
    << "400"
    << "0"
    << "0"
    << "300"
    << "</XY>";
  return vls::test::Utf16LeBytes(t.join(u'\n') + u'\n');
}

TEST(MeasureImportInMainWindow, MeasurementTextBecomesAnOrder) {
  vls::test::ImportProgram run;
  ASSERT_TRUE(run.Start());
  vls::Database& db = run.db();
  MeasureDialogAnswers answers;
  ASSERT_TRUE(run.Load(QStringLiteral("room.qwc"), MeasureWindowText()));
  EXPECT_EQ(answers.seen, (QStringList{QStringLiteral("FormZagrFakt:Satin"), QStringLiteral("FormZagrColor:White"),
                                       QStringLiteral("GetClientZ")}));
  EXPECT_EQ(run.prompt.texts(),
            QList<QString>{QStringLiteral("Проверьте прокладку швов.\nВ заказе задан:Параллельно AB")});
  ASSERT_EQ(db.scalar("select count(*) from zakaz").toInt(), 1);
  EXPECT_EQ(db.scalar("select bform from zakaz").toString(),
            QStringLiteral("Last=3;0_1=400.00;1_2=300.00;Shov(0,0,0,1,0,0);"));
  EXPECT_EQ(db.scalar("select dkoord from zakaz").toString(), QStringLiteral("0;0;400;0;0;300;"));
  EXPECT_EQ(db.scalar("select id_color from zakaz").toInt(), 71);
  EXPECT_EQ(run.tab->Controller().CurrentOrderId(), db.scalar("select id_zakaz from zakaz").toInt());
}

// A Ver1 text (8-bit) and a marker-line text loaded one after the other by
// the same command: each becomes an order with its drawing.
TEST(MeasureImportInMainWindow, Ver1AndMarkerLineTextsBecomeOrders) {
  vls::test::ImportProgram run;
  ASSERT_TRUE(run.Start());
  // The Ver1 text's vertex count and coordinates stand in the drawing as
  // the file wrote them.
  const struct {
    const char* file;
    QByteArray bytes;
    const char* bform;
    const char* dkoord;
  } texts[] = {
      {"ver1.qwc",
       "Ver1\nx\nNo\nPetrov\nStroy\nVer1\nx\nNo\n17\nD:01.02.2020\nSatin\n-\nVer1\n-\nWhite\nnote\n"
       "NoInvert\nAB\n-\n-\n-\n-\n-\n-\n0\n3.0\n2\nAB\n400\nBC\n300\n0\n0\n0\n400.0\n0\n0\n300\n",
       "Last=3.0;0_1=400.00;1_2=300.00;Shov(0,0,0,1,0,0);", "0;0;400.0;0;0;300;"},
      {"marker.gu",
       "Ver2\n-\nNo\nPetrov\nStroy\nVer3\n-\n-\n0\n0\nVer3\n-\n0\n0\n0\n3\n2\nAB\n400\nBC\n300\n1\n"
       "B\nVer3\n1\nAC\n1\n3\nVer3\n0\n0\n0\n0\n0\n0\n0\n0\n2\n0\n0\n400\n0\n0\n300\n",
       "Last=3;0_1=400.00;1_2=300.00;Form1(10,1,0,1);Shov(0,0,0,1,0,0);", "0;0;400;0;0;300;"},
  };
  for (const auto& t : texts) {
    MeasureDialogAnswers answers;
    const int before = run.Orders();
    ASSERT_TRUE(run.Load(QString::fromLatin1(t.file), t.bytes)) << t.file;
    ASSERT_EQ(run.Orders(), before + 1) << t.file;
    const int id = run.NewestOrder();
    EXPECT_EQ(run.db().scalar(QStringLiteral("select bform from zakaz where id_zakaz=?"), {id}).toString(),
              QString::fromLatin1(t.bform))
        << t.file;
    EXPECT_EQ(run.db().scalar(QStringLiteral("select dkoord from zakaz where id_zakaz=?"), {id}).toString(),
              QString::fromLatin1(t.dkoord))
        << t.file;
    EXPECT_EQ(run.tab->Controller().CurrentOrderId(), id) << t.file;
  }
}

// While the construction tab names points by numbers ("A/1" down), the
// sides, figures and seam of a measurement text are named so too.
TEST(MeasureImportInMainWindow, NumberedPointsFollowTheDrawingsLabelMode) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, RegisterFileImport}));
  TFormMain& window = run.window;
  vls::Database& db = *window.Core.ADOConnection;
  ASSERT_NE(vls::test::CatalogueWithMattInIvory(window), nullptr);
  // The construction tab's controls are made at its first showing, or by the lookup.
  ASSERT_NE(vls::editor::ui::FindConstructionTab(window.parts()), nullptr);
  auto* numbers = window.findChild<QAbstractButton*>(QStringLiteral("ToolButton111"));
  ASSERT_NE(numbers, nullptr);
  // The tab's tools wait for an order (disabled); the command's own handler
  // switches, reached through the action the tool bar made the button for.
  auto* tool = qobject_cast<QToolButton*>(numbers);
  ASSERT_TRUE(tool && tool->defaultAction());
  emit tool->defaultAction()->triggered(true);
  ASSERT_TRUE(numbers->isChecked());

  const QByteArray marker =
      "Ver2\n-\nNo\nPetrov\nStroy\nVer2\n-\nNo\n5\nD:01.02.2020\nVer2\n-\n-\n-\n"
      "Ver2\n-\n-\n-\n-\n-\n23\nVer3\n-\n-\n0\n0\nVer3\n-\n0\n0\n0\n3\n2\n12\n400\n"
      "32\n300\n1\n2\nVer3\n1\n13\n1\n3\nVer3\n0\n0\n0\n0\n0\n0\n0\n0\n2\n0\n0\n"
      "400\n0\n0\n300\n";
  const vls::test::FilesToLoad files;
  MeasureDialogAnswers answers;
  ASSERT_TRUE(vls::test::LoadFileFromMenu(run, files, QStringLiteral("numbers.qwc"), marker));
  ASSERT_EQ(db.scalar("select count(*) from zakaz").toInt(), 1) << run.prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(db.scalar("select bform from zakaz").toString(),
            QStringLiteral("Last=3;0_1=400.00;1_2=300.00;Form1(10,1,0,1);Shov(0,0,1,1,0,0);"));
}

// A VerFile text that ends right after its header has lost its points: the
// command refuses it with the data error and stores no order.
TEST(MeasureImportInMainWindow, TextThatLostItsPointsIsRefused) {
  vls::test::ImportProgram run;
  ASSERT_TRUE(run.Start());
  QByteArray bytes = MeasureWindowText();
  const QByteArray points = vls::test::Utf16LeBytes(QStringLiteral("<XY>"));
  bytes.truncate(bytes.indexOf(points));
  MeasureDialogAnswers answers;
  ASSERT_TRUE(run.Load(QStringLiteral("room.qwc"), bytes));
  EXPECT_TRUE(answers.seen.isEmpty());
  ASSERT_EQ(run.prompt.texts().size(), 1);
  EXPECT_TRUE(run.prompt.texts().first().startsWith(QStringLiteral("Ошибки данных файла")))
      << run.prompt.texts().first().toStdString();
  EXPECT_EQ(run.Orders(), 0);
}

}  // namespace
