// The order-state lists in the running main window: "Аналитика" opens them,
// a typed city narrows the list and its totals, the export writes a file that
// the desktop is asked to open, and the filters are found again at the next
// opening. The contracts export asks for its columns first.

#include "documents/spreadsheet/xlsxworkbook.h"
#include "orders/orderscontroller.h"
#include "orders/stateliststore.h"
#include "orders/ui/archivewindow.h"
#include "orders/ui/documentnumbers.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorderwindows.h"
#include "orders/ui/statelistwindow.h"
#include "platform/daynumber.h"
#include "platform/prompt.h"
#include "platform/transaction.h"
#include "tests/documents/documentcatcher.h"
#include "tests/support/cancelunderway.h"
#include "tests/support/dbtest.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/screenfit.h"
#include "texts/languagefill.h"
#include "texts/plural.h"
#include "texts/textids.h"
#include "documents/spreadsheet/textids.h"
#include "construct/textids.h"
#include "orders/textids.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QAbstractButton>
#include <QComboBox>
#include <QTableWidget>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vls::orders;
using namespace vls::orders::ui;

namespace {

// Runs `step` on the modal window once it shows, then closes it unless the
// step did.
template <typename Window = TStateListForm>
void OnModal(std::function<void(Window&)> step) {
  QTimer::singleShot(0, [step] {
    auto* form = qobject_cast<Window*>(QApplication::activeModalWidget());
    if (!form) {
      OnModal<Window>(step);
      return;
    }
    step(*form);
    if (form->isVisible()) form->reject();
  });
}

}  // namespace

// "Номера документов" of the databases menu shows the numbers the next
// orders get and stores what was changed, in one go; the window fits the
// smallest screen with every caption whole.
TEST(DocumentNumbersInMainWindow, ShowsAndSetsTheNextNumbers) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterOrderWindows}));
  vls::Database& db = *run.window.Core.ADOConnection;
  db.exec("update sdparam set zakcount=17, numzak=230");
  ASSERT_TRUE(run.window.Commands.isEnabled(vls::cmd::DocumentNumbers));
  bool shown = false;
  OnModal<TFormParamSrv>([&](TFormParamSrv& w) {
    shown = true;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Номера документов"));
    EXPECT_EQ(w.EditProductionNumber->value(), 17);
    EXPECT_EQ(w.EditOrderNumber->value(), 230);
    EXPECT_TRUE(vls::test::FitFindings(&w).isEmpty()) << vls::test::FitFindings(&w).join(u'\n').toStdString();
    w.EditProductionNumber->setValue(40);
    w.ButtonOk->click();
    EXPECT_FALSE(w.isVisible());
  });
  ASSERT_TRUE(run.window.Commands.trigger(vls::cmd::DocumentNumbers));
  ASSERT_TRUE(shown);
  EXPECT_EQ(db.scalar("select zakcount from sdparam").toInt(), 40);
  EXPECT_EQ(db.scalar("select numzak from sdparam").toInt(), 230) << "a number left alone is not written";
  // Cancel stores nothing.
  OnModal<TFormParamSrv>([](TFormParamSrv& w) {
    w.EditOrderNumber->setValue(1);
    w.ButtonCancel->click();
  });
  ASSERT_TRUE(run.window.Commands.trigger(vls::cmd::DocumentNumbers));
  EXPECT_EQ(db.scalar("select numzak from sdparam").toInt(), 230);

  // A counter set back would give its numbers a second time: refused, told,
  // nothing of the window written and the window still open; the same for
  // a counter another workstation raised past the number typed meanwhile.
  const struct {
    const char* what;
    int production, order;  // typed
    const char* meanwhile;  // what another workstation does after the window read
    QString told;
  } refused[] = {
      {"set back", 40, 229, "",
       QStringLiteral("«Номер потолка»: 229 меньше номера, который счётчик выдаст следующим (230)")},
      {"passed meanwhile", 41, 231, "update sdparam set numzak=240",
       QStringLiteral("«Номер потолка»: 231 меньше номера, который счётчик выдаст следующим (240)")},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    const qsizetype before = run.prompt.texts().size();
    const int production = db.scalar("select zakcount from sdparam").toInt();
    const int order = db.scalar("select numzak from sdparam").toInt();
    bool stayed = false;
    OnModal<TFormParamSrv>([&](TFormParamSrv& w) {
      w.EditProductionNumber->setValue(c.production);
      w.EditOrderNumber->setValue(c.order);
      if (*c.meanwhile) db.exec(QString::fromLatin1(c.meanwhile));
      w.ButtonOk->click();
      stayed = w.isVisible();
      w.reject();
    });
    ASSERT_TRUE(run.window.Commands.trigger(vls::cmd::DocumentNumbers));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(run.prompt.texts().size(), before + 1);
    EXPECT_TRUE(run.prompt.texts().last().startsWith(c.told)) << run.prompt.texts().last().toStdString();
    EXPECT_EQ(db.scalar("select zakcount from sdparam").toInt(), production) << "nothing of the window is written";
    EXPECT_EQ(db.scalar("select numzak from sdparam").toInt(), *c.meanwhile ? 240 : order);
  }
}

// The list windows of the running program, the documents they open caught
// instead of shown.
class StateListsOfTheRunningProgram : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run.Start({RegisterOrderWindows})); }

  vls::test::RunningMainWindow run;
  vls::test::CaughtDocuments caught;
};

TEST_F(StateListsOfTheRunningProgram, OrdersStateFiltersByCityAndExports) {
  TFormMain& window = run.window;
  vls::Database& db = *window.Core.ADOConnection;
  // Two orders of an earlier year and one of this month.
  const double thisMonth = vls::toDayNumber(QDate::currentDate());
  for (const auto& [city, day] : {std::pair{"Moscow", 45000.0}, {"Kazan", thisMonth}, {"Kaluga", 45000.0}})
    db.exec(
        "insert into zakaz(numzak,numzaks,nik,gorod,nsatzak,status,fmultfakt,zakdate,sopl) "
        "values(1,'1','N',?,1,0,0,?,2.5)",
        {QString::fromUtf8(city), day});
  auto action = [&](vls::shell::CommandId id) { return window.MainMenuBar()->findChild<QAction*>(id.toString()); };
  for (const vls::shell::CommandId id :
       {vls::cmd::OrderStates, vls::cmd::ContractControl, vls::cmd::DefectInspection}) {
    ASSERT_NE(action(id), nullptr) << id;
    EXPECT_TRUE(action(id)->isEnabled()) << id;
  }

  OnModal<TStateListForm>([&](TStateListForm& form) {
    EXPECT_EQ(form.windowTitle(), window.Core.text(vls::txt::OrdersStates));
    // The heading over the grid, in the language's text.
    ASSERT_NE(form.LabelHeading, nullptr);
    EXPECT_EQ(form.LabelHeading->text(), window.Core.text(vls::txt::OrdersOrders));
    EXPECT_TRUE(form.LabelHeading->isVisible());
    EXPECT_LT(form.LabelHeading->geometry().bottom(), form.GridOrders->geometry().top());
    const QSize screen(1366, 768);
    EXPECT_LE(form.width(), screen.width());
    EXPECT_LE(form.height(), screen.height());
    EXPECT_LE(form.minimumSizeHint().width(), screen.width());
    // It opens on the current month; the user unticks the period for every order.
    EXPECT_TRUE(form.CheckBoxDateSol->isChecked());
    const QDate today = QDate::currentDate();
    EXPECT_EQ(form.DateBeg->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(form.DateEnd->date(), today);
    EXPECT_EQ(form.Model().rowCount(), 1);
    // The month's order has no corners, perimeter or sum: each total reads
    // 0 like the area does, none is left blank.
    EXPECT_EQ(form.EditTotalArea->text(), "2.50");
    EXPECT_EQ(form.EditTotalPerimeter->text(), "0.00");
    EXPECT_EQ(form.EditTotalCorners->text(), "0");
    EXPECT_EQ(form.EditTotalSum->text(), "0.00");
    form.CheckBoxDateSol->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Model().rowCount(), 3);
    EXPECT_EQ(form.EditTotalArea->text(), "7.50");
    EXPECT_EQ(form.EditTotalCorners->text(), "0");
    // Numbers read from the left like every other cell of these lists.
    EXPECT_EQ(form.Model().data(form.Model().index(0, 5), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              int(Qt::AlignLeft));
    // Keystrokes that arrive together, as those typed while the list was
    // being read, read the list once, for the last of them.
    int reads = 0;
    db.setStatementObserver([&reads](const QString& sql, const QVariantList&) {
      if (sql.startsWith(QLatin1String("select count(*)"))) ++reads;
    });
    QList<int> widths;
    for (int c = 0; c < form.Model().columnCount(); ++c) widths << form.GridOrders->columnWidth(c);
    QTest::keyClicks(form.FilterEdit("Edit1"), "Ka");
    EXPECT_EQ(reads, 0);
    QCoreApplication::processEvents();
    db.setStatementObserver({});
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(form.Model().rowCount(), 2);
    EXPECT_EQ(form.EditTotalArea->text(), "5.00");
    EXPECT_EQ(form.LabelCount->text(), window.Core.text(vls::txt::InTotal) + " 2 заказа");
    // The columns stand still while the user types.
    for (int c = 0; c < form.Model().columnCount(); ++c) EXPECT_EQ(form.GridOrders->columnWidth(c), widths[c]) << c;
    // A city's cell shows its column's band and its text in the status
    // colour of the order.
    const QModelIndex cityCell = form.Model().index(1, 1);
    const QColor band = form.Model().data(cityCell, Qt::BackgroundRole).value<QColor>();
    const QColor ink = form.Model().data(cityCell, Qt::ForegroundRole).value<QColor>();
    ASSERT_TRUE(band.isValid() && ink.isValid());
    const QRect rect = form.GridOrders->visualRect(cityCell);
    const QImage shot = form.GridOrders->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(rect.right() - 2, rect.top() + 1).rgb(), band.rgb());
    int inked = 0;
    for (int x = rect.left(); x < rect.right(); ++x)
      for (int y = rect.top(); y < rect.bottom(); ++y) {
        const QColor p = shot.pixelColor(x, y);
        inked +=
            std::abs(p.red() - ink.red()) + std::abs(p.green() - ink.green()) + std::abs(p.blue() - ink.blue()) < 60;
      }
    EXPECT_GT(inked, 5);
    form.ToolButtonExport->click();
  });
  action(vls::cmd::OrderStates)->trigger();
  ASSERT_EQ(caught.opened.size(), 1) << run.prompt.texts().join('|').toStdString();
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(caught.opened[0]));
  QStringList cities{book.Sheet(0).Cell(5, 2).text, book.Sheet(0).Cell(6, 2).text};
  cities.sort();
  EXPECT_EQ(cities, (QStringList{"Kaluga", "Kazan"}));
  EXPECT_DOUBLE_EQ(book.Sheet(0).Cell(7, 6).number, 5.0);  // the totals row

  // The typed city is there again at the next opening.
  OnModal<TStateListForm>([](TStateListForm& form) {
    EXPECT_EQ(form.FilterEdit("Edit1")->text(), "Ka");
    EXPECT_EQ(form.Model().rowCount(), 2);
    form.ButtonReset->click();  // reset
    EXPECT_EQ(form.Model().rowCount(), 3);
    EXPECT_TRUE(form.FilterEdit("Edit1")->text().isEmpty());
  });
  action(vls::cmd::OrderStates)->trigger();
  // The export's one word: where the workbook went.
  ASSERT_EQ(run.prompt.asked().size(), 1);
  EXPECT_EQ(run.prompt.asked().first().kind, vls::ScriptedPrompt::Kind::Information);
  EXPECT_EQ(run.prompt.texts().first(),
            window.Core.text(vls::txt::WrittenIntoFolder)
                    .arg(QDir::toNativeSeparators(QFileInfo(caught.opened[0]).absolutePath())) +
                "\n" + QFileInfo(caught.opened[0]).fileName());
  EXPECT_TRUE(QFileInfo(caught.opened[0]).fileName().startsWith(QStringLiteral("заказы_")));

  // The defect list starts every opening on the last 30 days by order number.
  // It has no orders heading.
  OnModal<TStateListForm>([](TStateListForm& form) {
    EXPECT_EQ(form.LabelHeading, nullptr);
    EXPECT_EQ(form.findChild<QLabel*>("Label1"), nullptr);
    EXPECT_TRUE(form.CheckBoxDateSol->isChecked());
    EXPECT_EQ(form.DateBeg->date(), form.DateEnd->date().addDays(-30));
    form.GridOrders->horizontalHeader()->sectionClicked(0);
    form.CheckBoxDateSol->click();
    EXPECT_EQ(form.Filter().sortColumn, 0);
  });
  action(vls::cmd::DefectInspection)->trigger();
  OnModal<TStateListForm>([](TStateListForm& form) {
    EXPECT_TRUE(form.CheckBoxDateSol->isChecked());
    EXPECT_EQ(form.Filter().sortColumn, 1);
    EXPECT_EQ(form.Filter().orderClause, "zakaz.numzak DESC");
  });
  action(vls::cmd::DefectInspection)->trigger();
}

// A whole history is read a page at a time as the user scrolls, with the
// count and totals of every row; a date's arrow steps read the list once when
// they rest; the export writes every row; closing lets go of the rows.
// Four copies of a calculated order, made with "Копіювати" in the
// Ukrainian interface: a copy takes its source's drawing, not its
// positions, so it carries no amount, and the list says so where it read
// "0.00 ₴" beside the source's sum. Counted in the language's form.
TEST_F(StateListsOfTheRunningProgram, CopiesSayTheyAreNotCalculated) {
  TFormMain& window = run.window;
  window.State.TextTable.setSlot(vls::SlotUkrainian);
  vls::Database& db = *window.Core.ADOConnection;
  const qint64 source = run.InsertOrder({.number = 7, .client = QStringLiteral("K")});
  db.exec("update zakaz set allprice=1250, zakdate=? where id_zakaz=?",
          {vls::toDayNumber(QDate::currentDate()), source});
  ASSERT_TRUE(run.RefreshOrders(source));
  OrdersTab* tab = FindOrdersTab(window.parts());
  ASSERT_NE(tab, nullptr);
  for (int copy = 0; copy < 4; ++copy) {
    ASSERT_TRUE(run.RefreshOrders(source));
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    tab->CardWidget()->ToolButtonCopyOrder->click();
  }
  ASSERT_EQ(vls::variantToInt(db.scalar("select count(*) from zakaz where status=0")), 5);

  QStringList amounts;
  QString count;
  OnModal<TStateListForm>([&](TStateListForm& form) {
    int sum = -1;
    for (int c = 0; c < form.Model().columnCount(); ++c)
      if (form.Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() ==
          window.Core.text(vls::txt::AmountOrders))
        sum = c;
    ASSERT_GE(sum, 0);
    for (int r = 0; r < form.Model().rowCount(); ++r) amounts << form.Model().index(r, sum).data().toString();
    count = form.LabelCount->text();
  });
  window.MainMenuBar()->findChild<QAction*>(vls::cmd::OrderStates.toString())->trigger();
  const QString none = window.Core.text(vls::txt::NotCalculated);
  EXPECT_EQ(amounts.count(none), 4) << amounts.join(" | ").toStdString();
  EXPECT_EQ(amounts.filter(QStringLiteral("1250.00")).size(), 1) << amounts.join(" | ").toStdString();
  EXPECT_TRUE(count.endsWith(QStringLiteral("5 замовлень"))) << count.toStdString();
}

TEST_F(StateListsOfTheRunningProgram, AWholeHistoryIsReadAPageAtATime) {
  TFormMain& window = run.window;
  vls::Database& db = *window.Core.ADOConnection;
  const int orders = 2 * StateListModel::PageRows + 50;
  {
    vls::Transaction t(db);
    // One order a day, the newest today, each of 1.5 m².
    for (int n = 0; n < orders; ++n)
      db.exec(
          "insert into zakaz(numzak,numzaks,nik,gorod,nsatzak,status,fmultfakt,zakdate,sopl) "
          "values(?,?,'N','Tula',1,0,0,?,1.5)",
          {n + 1, QString::number(n + 1), vls::toDayNumber(QDate::currentDate().addDays(-n))});
    t.commit();
  }
  OnModal<TStateListForm>([&](TStateListForm& form) {
    form.ButtonReset->click();
    EXPECT_FALSE(form.CheckBoxDateSol->isChecked());
    EXPECT_EQ(form.Model().rowCount(), StateListModel::PageRows);
    EXPECT_EQ(form.LabelCount->text(), window.Core.text(vls::txt::InTotal) + QStringLiteral(" %1 заказов").arg(orders));
    EXPECT_EQ(form.EditTotalArea->text(), TotalText(1.5 * orders));
    // Scrolling to the end reads the rest, page by page, in the list's order.
    for (int i = 0; i < 5 && form.Model().rowCount() < orders; ++i) {
      form.GridOrders->scrollToBottom();
      QCoreApplication::processEvents();
    }
    ASSERT_EQ(form.Model().rowCount(), orders);
    EXPECT_EQ(form.Model().Rows().first().values[3].toDate(), QDate::currentDate());
    EXPECT_EQ(form.Model().Rows().last().values[3].toDate(), QDate::currentDate().addDays(1 - orders));

    // A city typed while the grid is at its end: the new list shows from its
    // first row, one page read, not every key of it at each letter.
    QLineEdit* city = form.FilterEdit(QStringLiteral("Edit1"));
    QTest::keyClicks(city, QStringLiteral("Tu"));
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(form.GridOrders->verticalScrollBar()->value(), 0);
    EXPECT_EQ(form.Model().rowCount(), StateListModel::PageRows);
    EXPECT_EQ(form.LabelCount->text(), window.Core.text(vls::txt::InTotal) + QStringLiteral(" %1 заказов").arg(orders));
    city->clear();
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();

    // Ten steps of a date's arrow, then a rest: one read of the list.
    form.CheckBoxDateSol->click();
    int reads = 0;
    db.setStatementObserver([&reads](const QString& sql, const QVariantList&) {
      if (sql.startsWith(QLatin1String("select count(*)"))) ++reads;
    });
    form.DateBeg->setDate(QDate::currentDate().addDays(-orders));
    for (int i = 0; i < 10; ++i) {
      form.DateBeg->stepBy(1);
      QCoreApplication::processEvents();
    }
    EXPECT_EQ(reads, 0);
    QTest::qWait(600);
    db.setStatementObserver({});
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(form.Filter().begin, QDate::currentDate().addDays(10 - orders));
    EXPECT_EQ(form.Model().rowCount(), StateListModel::PageRows);

    // The export writes every row of the period, not just those read.
    form.CheckBoxDateSol->click();
    const QString path = form.Export();
    ASSERT_FALSE(path.isEmpty());
    vls::documents::XlsxWorkbook book;
    ASSERT_TRUE(book.Open(path));
    EXPECT_EQ(book.Sheet(0).Cell(5 + orders - 1, 2).text, "Tula");
    EXPECT_DOUBLE_EQ(book.Sheet(0).Cell(5 + orders, 6).number, 1.5 * orders);  // the totals row
    form.reject();
    EXPECT_EQ(form.Model().rowCount(), 0);
  });
  window.MainMenuBar()->findChild<QAction*>(vls::cmd::OrderStates.toString())->trigger();
}

// A cell's text stays within its column: a city too long for it is cut
// short, and so is a short one once the grid's font grows past its column,
// however often the texts were drawn before in the smaller font.
TEST_F(StateListsOfTheRunningProgram, ACellsTextStaysWithinItsColumnWhateverTheFont) {
  TFormMain& window = run.window;
  vls::Database& db = *window.Core.ADOConnection;
  const QString shortCity = QStringLiteral("Kazan");
  const QString longCity = QStringLiteral("Petropavlovsk-Kamchatsky of the far east coast");
  const double day = vls::toDayNumber(QDate::currentDate());
  for (const QString& city : {shortCity, longCity})
    db.exec(
        "insert into zakaz(numzak,numzaks,nik,gorod,nsatzak,status,fmultfakt,zakdate) "
        "values(1,'1','N',?,1,0,0,?)",
        {city, day});
  OnModal<TStateListForm>([&](TStateListForm& form) {
    ASSERT_EQ(form.Model().rowCount(), 2);
    const QList<StateListColumn>& columns = form.Config().columns;
    int cityColumn = -1;
    for (int c = 0; c < columns.size(); ++c)
      if (columns[c].field == QLatin1String("gorod")) cityColumn = c;
    ASSERT_GE(cityColumn, 0);
    ASSERT_LT(cityColumn + 1, columns.size());
    const auto rowOf = [&](const QString& city) {
      for (int r = 0; r < form.Model().rowCount(); ++r)
        if (form.Model().Rows()[r].values[cityColumn].toString() == city) return r;
      return -1;
    };
    // Pixels unlike the band's in the last two columns of pixels of a cell,
    // which a text cut short to its column leaves blank: the next cell's
    // band would paint over a text run on beyond them.
    const auto inkAtRightEdge = [&](int row, int column) {
      form.GridOrders->viewport()->repaint();
      const QImage shot = form.GridOrders->viewport()->grab().toImage();
      const QRect cell = form.GridOrders->visualRect(form.Model().index(row, column)).adjusted(0, 2, 0, -2);
      const QRgb band = shot.pixel(cell.left() + 1, cell.top());
      int n = 0;
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.right() - 1; x <= cell.right(); ++x) n += shot.pixel(x, y) != band;
      return n;
    };
    // The city's column about as wide as the short city (the header may keep
    // it a little wider).
    form.GridOrders->setColumnWidth(cityColumn,
                                    QFontMetrics(form.GridOrders->font()).horizontalAdvance(shortCity) + 10);
    const int shortRow = rowOf(shortCity);
    const int longRow = rowOf(longCity);
    ASSERT_GE(shortRow, 0);
    ASSERT_GE(longRow, 0);
    EXPECT_EQ(inkAtRightEdge(shortRow, cityColumn), 0);
    EXPECT_EQ(inkAtRightEdge(longRow, cityColumn), 0) << "the long city runs on beyond its column";
    QFont larger = form.GridOrders->font();
    // Just large enough that the short city no longer fits its column.
    larger.setPixelSize(QFontInfo(larger).pixelSize());
    while (QFontMetrics(larger).horizontalAdvance(shortCity) <= form.GridOrders->columnWidth(cityColumn))
      larger.setPixelSize(larger.pixelSize() + 1);
    form.GridOrders->setFont(larger);
    EXPECT_EQ(inkAtRightEdge(shortRow, cityColumn), 0) << "the short city in the larger font runs on beyond its column";
    EXPECT_EQ(inkAtRightEdge(longRow, cityColumn), 0);
  });
  window.MainMenuBar()->findChild<QAction*>(vls::cmd::OrderStates.toString())->trigger();
}

// The export of a whole history goes under a progress window with Cancel,
// as a person uses it: Cancel pressed while the rows are written stops it,
// the user is told that no file was made and the exports folder holds none;
// run again to its end, the workbook holds every row and is opened.
// On the program's database file the rows are read on a worker with a
// connection of its own; on the server database on the window's thread,
// the window answering every few rows.
// The running program on the program's database file or on a server
// database, the documents it opens caught.
class StateListsOnEitherBackend : public ::testing::TestWithParam<vls::Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == vls::Backend::Postgres) {
      VLS_REQUIRE_PG_SERVER();
      pg = std::make_unique<vls::test::PgTestDatabase>();
      ASSERT_TRUE(pg->isValid()) << pg->errorText().toStdString();
      run.UseServerDatabase(pg->params());
    }
    ASSERT_TRUE(run.Start({RegisterOrderWindows})) << run.prompt.texts().join(u'|').toStdString();
  }

  std::unique_ptr<vls::test::PgTestDatabase> pg;  // made before the window, gone after it
  vls::test::RunningMainWindow run;
  vls::test::CaughtDocuments caught;
};

class StateListExportInMainWindow : public StateListsOnEitherBackend {};

TEST_P(StateListExportInMainWindow, CancelStopsALongExportAndLeavesNoFile) {
  TFormMain& window = run.window;
  vls::Database& db = *window.Core.ADOConnection;
  const int orders = 40000;
  {
    vls::Transaction tx(db);
    for (int first = 0; first < orders; first += 500) {
      QStringList rows;
      for (int i = first; i < first + 500; ++i)
        rows << QStringLiteral("(%1,'%1','N%2','Tula',1,0,0,%3,1.5)").arg(i + 1).arg(i % 50).arg(45000 + i % 300);
      db.exec("insert into zakaz(numzak,numzaks,nik,gorod,nsatzak,status,fmultfakt,zakdate,sopl) values " +
              rows.join(u','));
    }
    tx.commit();
  }
  const QDir exports(QDir(window.State.DataFolder).filePath(QStringLiteral("exports")));
  vls::test::CancelUnderWay press(window.Core.text(vls::txt::Cancel), [&](QProgressDialog& p) {
    EXPECT_EQ(p.labelText(), window.Core.text(vls::txt::ExportingListFile));
  });
  OnModal<TStateListForm>([&](TStateListForm& form) {
    form.ButtonReset->click();
    QCoreApplication::processEvents();
    press.start();
    EXPECT_TRUE(form.Export().isEmpty());
    press.stop();
    EXPECT_TRUE(press.pressed());
    EXPECT_EQ(run.prompt.texts(), QList<QString>{window.Core.text(vls::txt::ExportCancelledNoFile)});
    EXPECT_TRUE(caught.opened.isEmpty());
    EXPECT_TRUE(exports.entryList(QDir::Files | QDir::Hidden).isEmpty())
        << exports.entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();

    const QString path = form.Export();
    ASSERT_FALSE(path.isEmpty()) << run.prompt.texts().join('|').toStdString();
    ASSERT_EQ(caught.opened.size(), 1);
    EXPECT_EQ(caught.opened[0], path);
    EXPECT_EQ(exports.entryList(QDir::Files | QDir::Hidden).size(), 1);
    vls::documents::XlsxWorkbook book;
    ASSERT_TRUE(book.Open(path));
    EXPECT_EQ(book.Sheet(0).Cell(5 + orders - 1, 2).text, "Tula");
    EXPECT_DOUBLE_EQ(book.Sheet(0).Cell(5 + orders, 6).number, 1.5 * orders);  // the totals row
  });
  window.MainMenuBar()->findChild<QAction*>(vls::cmd::OrderStates.toString())->trigger();
}

TEST_F(StateListsOfTheRunningProgram, ContractsExportAsksForColumns) {
  TFormMain& window = run.window;
  window.Core.ADOConnection->exec(
      "insert into zakaz(numzak,numzaks,nik,gorod,nsatzak,status,fmultfakt,zakdate,ndogovor) "
      "values(1,'1','N','Тверь',1,0,0,45000,'Д-1')");
  auto choose = [](bool ok, int keep) {
    QTimer::singleShot(0, [ok, keep] {
      auto* dialog = qobject_cast<TExecDlg*>(QApplication::activeModalWidget());
      if (!dialog) return;
      // The common confirm and cancel captions, not a yes/no question.
      EXPECT_EQ(dialog->OKBtn->text(), QStringLiteral("OK"));
      EXPECT_EQ(dialog->CancelBtn->text(), QStringLiteral("Отмена"));
      for (int i = 0; i < dialog->CheckListBoxColumns->count(); ++i)
        if (i >= keep) dialog->CheckListBoxColumns->item(i)->setCheckState(Qt::Unchecked);
      (ok ? dialog->OKBtn : dialog->CancelBtn)->click();
    });
  };
  OnModal<TStateListForm>([&](TStateListForm& form) {
    EXPECT_EQ(form.Model().rowCount(), 1);
    ASSERT_NE(form.LabelHeading, nullptr);
    EXPECT_EQ(form.LabelHeading->text(), window.Core.text(vls::txt::OrdersOrders));
    choose(false, 21);
    EXPECT_TRUE(form.Export().isEmpty());  // cancelled: no file
    choose(true, 2);
    const QString path = form.Export();
    ASSERT_FALSE(path.isEmpty());
    vls::documents::XlsxWorkbook book;
    ASSERT_TRUE(book.Open(path));
    EXPECT_EQ(book.Sheet(0).Cell(2, 1).text, window.Core.text(vls::txt::AgreementsNum));
    EXPECT_EQ(book.Sheet(0).Cell(3, 1).text, QString::fromUtf8("Д-1"));
    EXPECT_EQ(book.Sheet(0).Cell(3, 3).kind, vls::documents::XlsxCell::Kind::Empty);
  });
  window.MainMenuBar()->findChild<QAction*>(vls::cmd::ContractControl.toString())->trigger();
  EXPECT_EQ(caught.opened.size(), 1);
}

// The archive window of the running program over orders of the logged-in
// user moved to the archive.
class ArchiveInMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.Start({RegisterOrderWindows}));
    extract = run.window.MainMenuBar()->findChild<QAction*>(vls::cmd::OpenArchive.toString());
    ASSERT_NE(extract, nullptr);
  }
  vls::Database& db() { return *run.window.Core.ADOConnection; }
  // Order `number` of `nik` on day `day`, in the archive.
  void Archived(int number, const char* nik, double day, const QVariant& company = {}, const QVariant& corners = {}) {
    db().exec(
        "insert into zakar(numzak,numzaks,nik,nsatzak,status,fmultfakt,zakdate,id_man,company,dkoord) "
        "values(?,?,?,1,2,0,?,?,?,?)",
        {number, QString::number(number), nik, day, run.window.State.Settings.UserId, company, corners});
  }

  vls::test::RunningMainWindow run;
  QAction* extract = nullptr;  // "Извлечь из архива"
};

TEST_F(ArchiveInMainWindow, ExtractFromArchiveRestoresTheChosenOrder) {
  vls::Database& db = this->db();
  Archived(4, "Ivanov", 45000, QStringLiteral("Ko"), QStringLiteral("0;0;0;200;300;200;300;0;"));
  Archived(5, "Petrov", 45000);
  ASSERT_TRUE(extract->isEnabled());
  OnModal<TFormZakArch>([](TFormZakArch& form) {
    EXPECT_EQ(form.RowCount(), 2);
    QLabel* criterion = form.findChild<QLabel*>("Label4");
    ASSERT_NE(criterion, nullptr);
    EXPECT_EQ(criterion->text(), "Критерий поиска");
    QTest::keyClicks(form.EditSearch, "Ivanov-4");
    EXPECT_EQ(form.RowCount(), 2);  // typing alone does not search
    form.ToolButtonSearch->click();
    ASSERT_EQ(form.RowCount(), 1);
    EXPECT_TRUE(form.PreviewPainted());
    form.GridOrders->selectRow(0);
    form.ButtonOk->click();
    EXPECT_FALSE(form.isVisible());
  });
  extract->trigger();
  EXPECT_EQ(db.scalar("select count(*) from zakar").toInt(), 1);
  EXPECT_EQ(db.scalar("select nik from zakaz where status=0").toString(), "Ivanov");
  EXPECT_TRUE(run.prompt.asked().isEmpty());
}

// A period moves every archived order of its days, under a progress window
// that is gone when the window closes.
TEST_F(ArchiveInMainWindow, ExtractFromArchiveByPeriod) {
  vls::Database& db = this->db();
  for (int n : {4, 5}) Archived(n, "Ivanov", 45000.5);
  OnModal<TFormZakArch>([](TFormZakArch& form) {
    ASSERT_EQ(form.RowCount(), 2);
    form.CheckBoxPeriod->setChecked(true);
    EXPECT_FALSE(form.GridOrders->isEnabled());
    form.DateBeg->setDate(vls::dateFromDayNumber(45000));
    form.DateEnd->setDate(vls::dateFromDayNumber(45000));
    form.ButtonOk->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Restored(), 2);
    EXPECT_TRUE(form.findChildren<QProgressDialog*>().isEmpty());
  });
  extract->trigger();
  EXPECT_EQ(db.scalar("select count(*) from zakar").toInt(), 0);
  EXPECT_EQ(db.scalar("select count(*) from zakaz where status=0").toInt(), 2);
  EXPECT_TRUE(run.prompt.asked().isEmpty());
}

// The way an office archives an order from the list: a question first
// (declining keeps it), then the order leaves the list and the archive menu,
// shown in the menu bar, brings it back under its plain number.
TEST_F(ArchiveInMainWindow, TheListAsksThenTheArchiveMenuBringsTheOrderBack) {
  TFormMain& window = run.window;
  run.InsertOrder({.number = 7});
  OrdersTab* tab = FindOrdersTab(window.parts());
  ASSERT_NE(tab, nullptr);
  TOrderListPanel* list = tab->ListWidget();
  run.RefreshOrders();
  OrdersController& c = tab->Controller();
  ASSERT_EQ(c.Rows().Count(), 1);
  QAction* archive = list->PopupMenuGrid->findChild<QAction*>("MenuItem1");
  ASSERT_NE(archive, nullptr);

  run.prompt.answer(vls::PromptAnswer::No);
  archive->trigger();
  EXPECT_EQ(c.Rows().Count(), 1);
  ASSERT_EQ(run.prompt.texts().size(), 1);
  EXPECT_TRUE(run.prompt.texts()[0].contains("1")) << run.prompt.texts()[0].toStdString();
  run.prompt.answer(vls::PromptAnswer::Yes);
  archive->trigger();
  EXPECT_EQ(c.Rows().Count(), 0);

  QAction* menu = window.MainMenuBar()->findChild<QAction*>(vls::cmd::ArchiveMenu.toString());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  OnModal<TFormZakArch>([](TFormZakArch& form) {
    ASSERT_EQ(form.RowCount(), 1);
    EXPECT_EQ(form.GridOrders->item(0, 0)->text(), "7");  // no nick: the plain number
    form.GridOrders->selectRow(0);
    form.ButtonOk->click();
  });
  extract->trigger();
  EXPECT_EQ(c.Rows().Count(), 1);
  EXPECT_EQ(c.Rows().At(0).Verszak, "7");
}

namespace {

// Every caption of a window and of its grid titles and combo items.
QStringList Captions(QWidget& w) {
  QStringList out{w.windowTitle()};
  for (auto* l : w.findChildren<QLabel*>()) out << l->text();
  for (auto* b : w.findChildren<QAbstractButton*>()) out << b->text() << b->toolTip();
  for (auto* c : w.findChildren<QComboBox*>())
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  for (auto* v : w.findChildren<QTableView*>())
    for (int i = 0; i < v->model()->columnCount(); ++i) out << v->model()->headerData(i, Qt::Horizontal).toString();
  return out;
}

bool Cyrillic(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

}  // namespace

TEST(StateListsInMainWindow, EnglishListsShowNoRussianAndFitTheScreen) {
  vls::test::RunningMainWindow run(QLocale::English);
  ASSERT_TRUE(run.Start({RegisterOrderWindows}));
  TFormMain& window = run.window;
  ASSERT_EQ(window.State.TextTable.slot(), 1);
  for (const vls::shell::CommandId id :
       {vls::cmd::OrderStates, vls::cmd::ContractControl, vls::cmd::DefectInspection, vls::cmd::OpenArchive}) {
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
      auto* w = QApplication::activeModalWidget();
      if (!w) return;
      seen = true;
      for (const QString& caption : Captions(*w)) EXPECT_FALSE(Cyrillic(caption)) << caption.toStdString();
      // Dates read day.month.year as everywhere else in the program, not in
      // the desktop's English short form (12/18/26).
      static const QRegularExpression dayMonthYear(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
      for (const QDateEdit* date : w->findChildren<QDateEdit*>())
        EXPECT_TRUE(dayMonthYear.match(date->text()).hasMatch()) << date->text().toStdString();
      const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
      EXPECT_LE(least.width(), 1366);
      EXPECT_LE(least.height(), 768 - 40);
      qobject_cast<QDialog*>(w)->reject();
    });
    window.MainMenuBar()->findChild<QAction*>(id.toString())->trigger();
    EXPECT_TRUE(seen) << id;
  }
}

VLS_INSTANTIATE_BACKEND_TEST(StateListExportInMainWindow);

// A key typed into the order number over a period shows the list's first rows
// at once; the totals and the count, which sum every order of the period,
// come from a connection of their own and follow. A later key's totals
// replace any still to come, and the export waits for none of them.
class StateListKeysInMainWindow : public StateListsOnEitherBackend {};

TEST_P(StateListKeysInMainWindow, TheFirstRowsShowAtOnceAndTheTotalsFollow) {
  TFormMain& window = run.window;
  vls::Database& db = *window.Core.ADOConnection;
  const int orders = 2 * StateListModel::PageRows + 50;
  {
    vls::Transaction tx(db);
    QStringList rows;
    for (int i = 1; i <= orders; ++i)
      rows << QStringLiteral("(%1,'%1','N','Tula',1,0,0,%2,1.5)")
                  .arg(i)
                  .arg(vls::toDayNumber(QDate::currentDate().addDays(-(i % 300))));
    db.exec("insert into zakaz(numzak,numzaks,nik,gorod,nsatzak,status,fmultfakt,zakdate,sopl) values " +
            rows.join(u','));
    tx.commit();
  }
  // The orders whose number "N-<n>" holds the text.
  const auto holding = [orders](const QString& text) {
    int n = 0;
    for (int i = 1; i <= orders; ++i) n += QStringLiteral("N-%1").arg(i).contains(text);
    return n;
  };
  const QString prefix = window.Core.text(vls::txt::C);
  const auto countText = [&](int n) {
    return window.Core.text(vls::txt::InTotal) + QLatin1Char(' ') +
           vls::CountWithNoun(n, vls::OrderFormsText, [&](vls::TextId id) { return window.Core.text(id); });
  };
  const auto settle = [] {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  };
  OnModal<TStateListForm>([&](TStateListForm& form) {
    form.ButtonReset->click();
    form.DateBeg->setDate(QDate::currentDate().addDays(-400));
    form.CheckBoxDateSol->click();
    settle();
    ASSERT_EQ(form.LabelCount->text(), countText(orders));
    QLineEdit* number = form.FilterEdit(QStringLiteral("EditDil"));
    // Typed on, then back, then to a text no order holds: each list is the
    // one the filter gives, whether read as a long or as a short one.
    for (const char* typed : {"4", "45", "450", "45", "4", "0000"}) {
      SCOPED_TRACE(typed);
      int totalsOnWindow = 0;
      db.setStatementObserver([&](const QString& sql, const QVariantList&) {
        if (sql.startsWith(QLatin1String("select count(*)"))) ++totalsOnWindow;
      });
      number->setText(QString::fromLatin1(typed));
      settle();
      db.setStatementObserver({});
      EXPECT_EQ(totalsOnWindow, 0) << "the totals are summed aside";
      const int listed = holding(QString::fromLatin1(typed));
      QList<int> shown, expected;
      for (const StateListRow& r : form.Model().Rows()) shown << r.orderId;
      for (const StateListRow& r :
           ReadStateListFirstRows(db, form.Config(), form.Filter(), prefix, StateListModel::PageRows, listed))
        expected << r.orderId;
      EXPECT_EQ(shown, expected);
      ASSERT_TRUE(vls::test::SpinUntil([&] { return !form.TotalsWaiting(); }));
      EXPECT_EQ(form.LabelCount->text(), countText(listed));
      EXPECT_EQ(form.EditTotalArea->text(), TotalText(1.5 * listed));
    }
    // Two keys, the second read before the first's totals came: only the
    // second's are shown.
    ASSERT_NE(holding(QStringLiteral("1")), holding(QStringLiteral("12")));
    number->setText(QStringLiteral("1"));
    settle();
    QStringList counts;
    const QMetaObject::Connection seen =
        QObject::connect(form.LabelCount, &QLineEdit::textChanged, [&counts](const QString& text) { counts << text; });
    number->setText(QStringLiteral("12"));
    settle();
    ASSERT_TRUE(vls::test::SpinUntil([&] { return !form.TotalsWaiting(); }));
    vls::test::SpinUntil([] { return false; }, 200);
    QObject::disconnect(seen);
    EXPECT_EQ(form.LabelCount->text(), countText(holding(QStringLiteral("12"))));
    for (const QString& c : counts) EXPECT_EQ(c, countText(holding(QStringLiteral("12"))));
    // Exported at once after a key: the workbook's totals are the key's.
    number->setText(QStringLiteral("7"));
    settle();
    const QString path = form.Export();
    ASSERT_FALSE(path.isEmpty()) << run.prompt.texts().join('|').toStdString();
    const int sevens = holding(QStringLiteral("7"));
    vls::documents::XlsxWorkbook book;
    ASSERT_TRUE(book.Open(path));
    EXPECT_DOUBLE_EQ(book.Sheet(0).Cell(5 + sevens, 6).number, 1.5 * sevens);  // the totals row
    EXPECT_EQ(form.LabelCount->text(), countText(sevens));
    form.reject();
    EXPECT_FALSE(form.TotalsWaiting());
  });
  window.MainMenuBar()->findChild<QAction*>(vls::cmd::OrderStates.toString())->trigger();
  // Nothing failed: the export's own message is the only one.
  EXPECT_EQ(run.prompt.texts().size(), 1) << run.prompt.texts().join('|').toStdString();
}

VLS_INSTANTIATE_BACKEND_TEST(StateListKeysInMainWindow);

// The drop-down calendar of a date names its month and days in the interface
// language, not in the desktop's: English on a Russian desktop and Russian on
// an English one.
TEST(StateListsInMainWindow, TheCalendarOfADateSpeaksTheInterfaceLanguage) {
  const QLocale desktopBefore;
  const struct {
    QLocale desktop;
    int slot;
  } cases[] = {{QLocale(QLocale::Russian, QLocale::Russia), 1}, {QLocale(QLocale::English, QLocale::UnitedStates), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    QLocale::setDefault(c.desktop);
    vls::test::RunningMainWindow run(c.desktop.language());
    run.inst.writeIni("interface_lang=" + QByteArray::number(c.slot) + '\n');
    ASSERT_TRUE(run.Start({RegisterOrderWindows}));
    ASSERT_EQ(run.window.State.TextTable.slot(), c.slot);
    const QLocale spoken(vls::LanguageOfSlot(c.slot));
    QStringList shown, expected;
    OnModal<TStateListForm>([&](TStateListForm& form) {
      QDateEdit* date = form.DateBeg;
      QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 4, date->height() / 2));
      QCalendarWidget* calendar = date->calendarWidget();
      ASSERT_TRUE(calendar && calendar->isVisible());
      if (auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton")))
        shown << month->text();
      if (auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))) {
        for (int column = 0; column < view->model()->columnCount(); ++column)
          if (const QString day = view->model()->index(0, column).data().toString(); !day.isEmpty()) shown << day;
        shown << view->selectionModel()->currentIndex().data().toString();
      }
      expected << spoken.standaloneMonthName(date->date().month());
      for (int i = 0; i < 7; ++i)
        expected << spoken.dayName((int(spoken.firstDayOfWeek()) - 1 + i) % 7 + 1, QLocale::ShortFormat);
      // The day marked is the field's own, in the language's layout of the month.
      expected << QString::number(date->date().day());
      calendar->window()->hide();
    });
    run.window.MainMenuBar()->findChild<QAction*>(vls::cmd::OrderStates.toString())->trigger();
    EXPECT_EQ(shown, expected);
  }
  QLocale::setDefault(desktopBefore);
}
