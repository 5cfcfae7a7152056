// The whole program on the smallest desktop it is made for: the main window
// with each of its pages, every window the subsystems register and every
// window a command of the menu or a tool button opens, in the language of
// each desktop the program speaks, measured with the fonts of a real desktop.
// A window that needs more than a 1366x768 screen, a control its window cuts
// off, a caption its control cuts, or a tool button that shows nothing is a
// finding; the test lists them all.

#include "app/shell/formmain.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "tests/support/captionfit.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/screenfit.h"
#include "texts/languagefill.h"
#include "texts/texttable.h"
#include "tests/support/programinslot.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

// A window that needs more than the screen, a control its window cuts, a
// caption its own control cuts (a title, a column, a list entry), and a tool
// bar whose commands run beyond its edge.
QStringList FitFindings(QWidget* w) {
  return vls::test::FitFindings(w) + vls::test::CaptionFindings(w) + vls::test::ToolBarFindings(w, false);
}

// The main window with one page in front: besides its fit, every command of
// the page's tool bars on the bar, none beyond its edge, each one the bar's
// "»" menu could offer when the tabs are narrowed.
QStringList PageFindings(QWidget* main) {
  return vls::test::FitFindings(main) + vls::test::CaptionFindings(main) + vls::test::ToolBarFindings(main);
}

// PageFindings of each page of `window` in front in turn, each named by its
// page and `when` ("", " with an order"); the page left in front is the last.
QStringList EveryPageFindings(TFormMain& window, const QString& when) {
  QStringList findings;
  for (int page = 0; page < window.PageControlMain->count(); ++page) {
    window.PageControlMain->setCurrentIndex(page);
    QCoreApplication::processEvents();
    for (const QString& finding : PageFindings(&window))
      findings << window.tabPage(page)->objectName() + when + QStringLiteral(" -> ") + finding;
  }
  return findings;
}

// Commands that would end the test rather than open a window.
const QSet<QString>& Skipped() {
  static const QSet<QString> ids{
      vls::cmd::Exit.toString(),          // ends the program
      vls::cmd::CheckUpdates.toString(),  // asks the maker's update server over the network
  };
  return ids;
}

// Watches for the windows a command opens (modal ones run their own event
// loop inside the command): each new one is measured once it is shown and
// then closed as the user would close it.
class WindowWatch {
 public:
  WindowWatch(QWidget* main, QString source, QStringList& findings, QSet<QString>& seen)
      : m_main(main), m_source(std::move(source)), m_findings(findings), m_seen(seen) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) m_before.insert(w);
    // At once, before the window's first paint: a GL view cannot paint
    // on the test's screen.
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { sweep(); });
    m_timer.start();
  }
  ~WindowWatch() { m_timer.stop(); }

  // Measures and closes what is open now (the windows a command leaves
  // open after it returned).
  void sweep() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || w == m_main || m_before.contains(w) || qobject_cast<QMenu*>(w) ||
          (w->windowType() & Qt::Popup) == Qt::Popup || w->windowType() == Qt::ToolTip)
        continue;
      m_seen.insert(vls::test::WidgetName(w));
      for (const QString& finding : FitFindings(w)) m_findings << m_source + QStringLiteral(" -> ") + finding;
      QPointer<QWidget> open(w);
      if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
      else
        w->close();
      if (open && open->isVisible()) open->hide();
    }
  }

 private:
  QWidget* m_main;
  QString m_source;
  QStringList& m_findings;
  QSet<QString>& m_seen;
  QSet<QWidget*> m_before;
  QTimer m_timer;
};

// The parameter is the interface's language slot; the desktop speaks its language.
class EveryWindowFits : public vls::test::ProgramInSlot {};

TEST_P(EveryWindowFits, OnA1366x768Desktop) {
  ASSERT_TRUE(run.ConstructWholeProgram());
  ASSERT_EQ(window.State.TextTable.slot(), GetParam());
  window.resize(vls::test::DesktopArea);
  ASSERT_TRUE(run.StartUp());
  window.resize(vls::test::DesktopArea);

  QStringList findings;
  // The main window with each of its pages in front.
  findings << EveryPageFindings(window, QString());
  window.PageControlMain->setCurrentIndex(TFormMain::PageInput);

  // The registered windows, shown as their commands show them.
  QSet<QString> seen;
  for (const QString& name : window.Windows.windowNames()) {
    QWidget* w = window.Windows.window(name, &window);
    ASSERT_NE(w, nullptr) << qPrintable(name);
    w->show();
    QCoreApplication::processEvents();
    seen.insert(vls::test::WidgetName(w));
    for (const QString& finding : FitFindings(w)) findings << name + QStringLiteral(" -> ") + finding;
    w->hide();
  }

  // Every command that can run now, with each window it opens; then, with
  // an order of a solved rectangular room current, the commands and pages
  // that wait for an order.
  auto runCommands = [&](QSet<QString>& done) {
    for (const vls::shell::CommandId command : window.Commands.commandIds()) {
      const QString id = command.toString();
      if (Skipped().contains(id) || done.contains(id) || !window.Commands.isEnabled(command)) continue;
      done.insert(id);
      WindowWatch watch(&window, id, findings, seen);
      window.Commands.trigger(command);
      watch.sweep();
    }
  };
  QSet<QString> done;
  runCommands(done);

  // Its fields and list cells hold the longest values they show: a number
  // with a long client nick, every date of the card the last day of a year
  // at a time of day (two-digit day and month), and a part order of its
  // ceiling beside it ("-3" after the number).
  const double lastDay = vls::toDayNumber(QDateTime(QDate(2026, 12, 31), QTime(18, 45)));
  const QString number = QStringLiteral("ПотолкиПлюс-1001");
  const qint64 order = run.InsertOrder({.number = 1001,
                                        .numberText = number,
                                        .client = QStringLiteral("R"),
                                        .date = lastDay,
                                        .bform = QStringLiteral("Last=4;0_1=400;1_2=300;2_3=400;3_0=300;0_2=500;"),
                                        .dkoord = QStringLiteral("0;0;0;300;400;300;400;0;"),
                                        .steps = 31,
                                        .dom = QStringLiteral("0"),
                                        .canupdate = 0,
                                        .more = {{"dateplan", lastDay},
                                                 {"datedost", lastDay},
                                                 {"dateotgr", lastDay},
                                                 {"schetdate", lastDay},
                                                 {"datedogovor", lastDay},
                                                 {"brakdate", lastDay},
                                                 {"flbrak", 1},
                                                 {"ndogovor", QStringLiteral("1001")},
                                                 {"proizvnum", 100001}}});
  run.InsertOrder({.number = 1001,
                   .numberText = number,
                   .client = QStringLiteral("R"),
                   .date = lastDay,
                   .dvers = QStringLiteral("3"),
                   .more = {{"parent", order}, {"partm", 1}}});
  // Lists that show their columns only once they hold rows: the order's
  // client with an invoice and a payment, a roll of film and a harpoon in
  // the user's store, the order's written-off harpoon. The invoice and the
  // payment run into millions: the payments tab's balance, debt and rest
  // figures are as wide as they get in use.
  vls::Database& db = run.db();
  const double day = vls::toDayNumber(QDate(2026, 12, 31));
  const int store = window.Core.State.StoreId;
  db.exec("insert into catalog(id_server,namecatalog,status) values(4,'Pongs',0)");
  db.exec(
      "insert into faktura(id_server,name,sfakt,kpr,status,id_basecatalog) values(1,'Matte white 320',320,0.07,0,4)");
  db.exec("insert into mcolor(id_server,name,status) values(101,'Ivory',0)");
  db.exec("insert into faktwc(id_faktura,id_color,status) values(1,101,0)");
  db.exec(
      "insert into client(id_server,nik,name,company,status,typeclient) "
      "values(55,'R','Robert Brown','Brown Ceilings',0,0)");
  db.exec("update zakaz set id_client=55,id_faktura=1,id_color=101,id_catalog=4 where id_zakaz=?", {order});
  db.exec(
      "insert into schetdata(id_server,numschet,schetdate,allprice,status,id_client,stateopl,priceopl,priceost) "
      "values(0,'78',?,1234567.89,0,55,0,0,0)",
      {day});
  db.exec("update schetdata set id_server=id_index");
  db.exec("insert into pricedata(id_zakaz,schindex,status) values(?,(select max(id_index) from schetdata),0)", {order});
  db.exec(
      "insert into opldata(id_client,opldate,allprice,formopl,status,typeopl,id_formopl,priceopl,id_server) "
      "values(55,?,1234567.89,'',0,1,1,0,0)",
      {day});
  db.exec("update opldata set id_server=id_index");
  db.exec(
      "insert into components(id_comp,typecomp,status,id_faktura,id_color,LAll,LOst,id_sclad,numord,datepost) "
      "values(0,1,0,1,101,100,100,?,'R-100',?)",
      {store, day});
  db.exec("update components set id_comp=id_index where numord='R-100'");
  db.exec(
      "insert into components(id_comp,typecomp,status,namecomp,LAll,LOst,id_sclad,numord,datepost) "
      "values(60,2,0,'Harpoon A',50,45,?,'H-7',?)",
      {store, day});
  db.exec(
      "insert into speccomp(id_zakaz,typecomp,id_comp,status,Lprezerv,Lrezerv,Lspisan,datespis,id_sclad) "
      "values(?,2,60,0,5,0,5,?,?)",
      {order, day, store});
  // Its estimate runs into millions: the figures of the calculation tab
  // are as wide as they get in use.
  db.exec("insert into components(id_comp,typecomp,status,namecomp,edizmer,sprice4) values(20,4,0,'Cut','pc',0)");
  db.exec(
      "insert into speccomp(id_zakaz,id_spec,status,typecomp,id_compnm,Lprezerv,sprice) "
      "values(?,3,0,4,20,7,1234567.89)",
      {order});
  ASSERT_TRUE(run.RefreshOrders(order));
  findings << EveryPageFindings(window, QStringLiteral(" with an order"));
  window.PageControlMain->setCurrentIndex(TFormMain::PageInput);
  done.clear();
  runCommands(done);
  // Every page has been shown and every command run: the pages made on
  // their first showing, with what they show now, still leave the window
  // within the screen.
  findings << EveryPageFindings(window, QStringLiteral(" at the end"));
  // Windows of commands with and without an order: the watch saw them.
  for (const char* expected :
       {"vls::settings::TFparamDlg TFparamDlg", "vls::editor::multi::ui::TFormMulti FormMulti",
        "vls::editor::multi::ui::TFormCombpot FormCombpot", "vls::editor::contour::ui::TFormFDesign FormFDesign",
        "vls::view3d::ui::TFormOpenGL FormOpenGL"})
    EXPECT_TRUE(seen.contains(QString::fromLatin1(expected)))
        << expected << " not among " << qPrintable(QStringList(seen.values()).join(QStringLiteral(", ")));
  EXPECT_TRUE(findings.isEmpty()) << qPrintable(findings.join(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryWindowFits, ::testing::Range(0, vls::LanguageSlotCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Slot" + std::to_string(info.param) + "_" +
                                  QLocale::languageToString(vls::LanguageOfSlot(info.param)).toStdString();
                         });

}  // namespace
