// Captions that must show their whole text, in Russian, English and German,
// measured with the fonts of a real desktop: the main window with an order
// whose number carries a long client nick, a long texture and plan dates with
// their time, and the dialogs users met with a cut title, column or list.
// Each case brings its window into the state a person sees and lists every
// caption of it that its control cuts.

#include "app/shell/formmain.h"
#include "calc/ui/calccommandsui.h"
#include "calc/ui/registercalc.h"
#include "clients/ui/clientwindows.h"
#include "clients/ui/registerclients.h"
#include "editor/ui/figuredialog.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"
#include "finance/ui/paymentstab.h"
#include "finance/ui/registerfinance.h"
#include "orders/orderscontroller.h"
#include "orders/ui/neworderdialog.h"
#include "orders/ui/orderlistmodel.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorderwindows.h"
#include "platform/daynumber.h"
#include "platform/database.h"
#include "tests/support/captionfit.h"
#include "tests/support/mainwindowtest.h"
#include "construct/textids.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using vls::test::CaptionFindings;

// Measures the first modal dialog `run` opens, after `prepare` put it in the
// state to measure, and closes it as a person would.
QStringList FindingsOfModal(const std::function<void()>& run, const char* className, bool* shown,
                            const std::function<void(QWidget&)>& prepare = {}) {
  QStringList findings;
  *shown = false;
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->inherits(className)) return;
    timer->stop();
    *shown = true;
    if (prepare) {
      prepare(*modal);
      QCoreApplication::processEvents();
    }
    findings = CaptionFindings(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  });
  timer->start(10);
  run();
  delete timer;
  return findings;
}

class CaptionsFit : public ::testing::TestWithParam<QLocale::Language> {};

TEST_P(CaptionsFit, InTheWindowsUsersMet) {
  vls::test::RunningMainWindow run(GetParam());
  ASSERT_TRUE(run.Start({vls::orders::ui::RegisterOrderWindows, vls::clients::ui::RegisterClients,
                         vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterCutTab,
                         vls::calc::ui::RegisterCalcTab, vls::calc::ui::RegisterCalcCommands}));
  TFormMain& window = run.window;
  window.resize(vls::test::DesktopArea);

  // An order as an office takes it: a client with a long nick in its number,
  // a texture of the catalogue, a laid cut, plan and delivery dates at 18:00
  // and a defect mark.
  vls::Database& db = run.db();
  db.exec("insert into catalog(id_server,namecatalog,status) values(4,'Pongs',0)");
  db.exec(
      "insert into faktura(id_server,name,sfakt,kpr,status,id_basecatalog) values(1,'Матовый белый 320',320,0.07,0,4)");
  db.exec("insert into mcolor(id_server,name,status) values(101,'Слоновая кость',0)");
  db.exec("insert into faktwc(id_faktura,id_color,status) values(1,101,0)");
  db.exec(
      "insert into client(id_server,nik,name,company,status,typeclient,numzak) "
      "values(55,'Кузнецова','Кузнецова Анна Петровна','ООО Потолки Кузнецовой',0,0,2)");
  const double plan = vls::toDayNumber(QDateTime(QDate(2026, 12, 28), QTime(18, 0)));
  db.exec(
      "insert into zakaz(numzak,numzaks,nik,name,company,id_client,nsatzak,status,fmultfakt,id_man,zakdate,dateplan,"
      "datedost,bform,dkoord,steps,dom,canupdate,id_faktura,id_color,id_catalog,flbrak,primbrak,brakman,brakdate,"
      "sopl,pform) values(125,'Кузнецова-А-125','Кузнецова','Кузнецова Анна Петровна','ООО Потолки Кузнецовой',55,1,"
      "0,0,?,?,?,?,'Last=4;0_1=400;1_2=300;2_3=400;3_0=300;0_2=500;','0;0;0;300;400;300;400;0;',63,'0',0,1,101,4,1,"
      "'Царапина на полотне у окна','Иванов Пётр',?,12,14)",
      {window.State.Settings.UserId, plan, plan, plan, plan});
  auto* orders = run.orders();
  ASSERT_NE(orders, nullptr);
  run.RefreshOrders();
  ASSERT_GT(orders->Controller().CurrentOrderId(), 0);

  const auto page = [&](QWidget* tab) {
    return [&window, tab] {
      window.PageControlMain->setCurrentWidget(tab);
      QCoreApplication::processEvents();
      return CaptionFindings(&window);
    };
  };
  const auto registered = [&](const char* name, const std::function<void(QWidget&)>& prepare = {}) {
    return [&window, name, prepare] {
      QWidget* w = window.Windows.window(QString::fromLatin1(name), &window);
      if (!w) return QStringList{QStringLiteral("%1 is not registered").arg(QLatin1String(name))};
      if (prepare) prepare(*w);
      w->show();
      QCoreApplication::processEvents();
      const QStringList findings = CaptionFindings(w);
      w->hide();
      return findings;
    };
  };
  const auto command = [&](vls::shell::CommandId id, const char* className) {
    return [&window, id, className] {
      bool shown = false;
      QStringList findings = FindingsOfModal([&] { window.Commands.trigger(id); }, className, &shown);
      // A list window the command leaves open is measured as it shows.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (!shown && w->isVisible() && w->inherits(className)) {
          shown = true;
          findings = CaptionFindings(w);
          w->close();
        }
      if (!shown) findings << QStringLiteral("%1 opened no %2").arg(id.toString(), QLatin1String(className));
      return findings;
    };
  };

  const struct {
    const char* what;
    std::function<QStringList()> findings;
  } cases[] = {
      // «Номер» with the client's nick, the card's plan and delivery dates.
      {"orders page", page(window.TabInput)},
      // The texture list and the chosen texture.
      {"cutting page", page(window.TabSquare)},
      {"construction page", page(window.TabBaseForm)},
      {"calculation page", page(window.TabCalc)},
      // «Состояние заказов» and the defect list with the order in them.
      {"order states", command(vls::cmd::OrderStates, "vls::orders::ui::TStateListForm")},
      {"defect list", command(vls::cmd::DefectInspection, "vls::orders::ui::TStateListForm")},
      // «Экспортировать в офисную программу».
      {"export columns", registered("TExecDlg")},
      {"new order dialog",
       [&] {
         bool shown = false;
         // The client list of the base, with the client's long name and company.
         QStringList f = FindingsOfModal([&] { orders->NewOrder(); }, "vls::orders::ui::TInsertZakazDlg1", &shown,
                                         [](QWidget& w) {
                                           auto& d = static_cast<vls::orders::ui::TInsertZakazDlg1&>(w);
                                           d.PageControlClient->setCurrentWidget(d.TabSheetClientBase);
                                         });
         if (!shown) f << QStringLiteral("no new-order dialog");
         return f;
       }},
      // «Добавить клиента» of the clients window.
      {"add client dialog",
       [&] {
         QWidget* base = window.Windows.window(QStringLiteral("TFormClient2"), &window);
         auto* clients = qobject_cast<vls::clients::ui::TFormClient2*>(base);
         if (!clients) return QStringList{QStringLiteral("no clients window")};
         clients->show();
         bool shown = false;
         QStringList f = FindingsOfModal([&] { clients->InsertClientButton->click(); },
                                         "vls::clients::ui::TInsertClientDlg", &shown);
         clients->hide();
         if (!shown) f << QStringLiteral("no add-client dialog");
         return f;
       }},
      // The measured polygon's page of the figure dialog: "Стороны и диагонали".
      {"figure dialog, polygon page",
       [&] {
         vls::editor::ui::TFormEditF dialog(window.State.TextTable, &window);
         dialog.ComboBoxF->setCurrentIndex(dialog.ComboBoxF->findText(window.State.TextTable.text(vls::txt::Polygon)));
         dialog.show();
         QCoreApplication::processEvents();
         return CaptionFindings(&dialog);
       }},
  };
  QStringList findings;
  for (const auto& c : cases)
    for (const QString& f : c.findings()) findings << QString::fromLatin1(c.what) + QStringLiteral(" -> ") + f;
  EXPECT_TRUE(findings.isEmpty()) << qPrintable(findings.join(QLatin1Char('\n')));

  // The cases reached what they are about.
  window.PageControlMain->setCurrentWidget(window.TabInput);
  EXPECT_EQ(orders->ListWidget()->GridOrders->model()->index(0, 2).data().toString(),
            QStringLiteral("Кузнецова-А-125"));
  StartupComplete = false;
}

// At 1366×768 the order list beside the card claims no more than a panel
// beside the tabs may, and a number made of a client's full name stays whole
// and in sight within it: the client column gives way, its name wrapped over
// two lines, where the number stood past the panel's edge, reached only by
// the sideways scroll bar.
TEST_P(CaptionsFit, TheOrderListKeepsANumberOfAFullNameInSight) {
  vls::test::RunningMainWindow run(GetParam());
  ASSERT_TRUE(run.Start({vls::orders::ui::RegisterOrderWindows}));
  TFormMain& window = run.window;
  window.resize(vls::test::DesktopArea);
  // Newest first: the short name is the list's last row.
  const struct {
    const char* client;  // a private client's full name; no nick, no company
    const char* number;
  } cases[] = {
      {"Кузнецова Анна Петровна", "Кузнецова Анна Петровна-1"},
      {"Воробьёва Екатерина Сергеевна", "Воробьёва Екатерина Сергеевна-12"},
      {"Константинопольская Анна-Мария Викторовна", "Константинопольская Анна-Мария Викторовна-7"},
      {"Li Bo", "Li Bo-3"},
  };
  vls::Database& db = run.db();
  int id = 60;
  for (const auto& c : cases) {
    ++id;
    const QString name = QString::fromUtf8(c.client);
    db.exec(QStringLiteral("insert into client(id_server,name,status,typeclient) values(?,?,0,0)"), {id, name});
    const qint64 order = run.InsertOrder(
        {.number = id, .numberText = QString::fromUtf8(c.number), .client = QString(), .date = 45100.0 - id});
    db.exec(QStringLiteral("update zakaz set id_client=?, name=? where id_zakaz=?"), {id, name, order});
  }
  run.RefreshOrders();
  auto* orders = run.orders();
  ASSERT_NE(orders, nullptr);
  window.PageControlMain->setCurrentWidget(window.TabInput);
  QCoreApplication::processEvents();
  vls::orders::ui::OrderGrid* grid = orders->ListWidget()->GridOrders;
  const QAbstractItemModel* model = grid->model();
  using vls::orders::ui::OrderListModel;
  EXPECT_LE(grid->width(), vls::orders::ui::OrderGrid::MaxListWidth) << "the card's tabs keep their room";
  EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "the number is reached without a sideways scroll";
  EXPECT_LE(grid->columnViewportPosition(OrderListModel::ColNumber) + grid->columnWidth(OrderListModel::ColNumber),
            grid->viewport()->width() + 1)
      << "the number within the panel";
  // The rows of the long names grew to show them, the short one kept its line.
  EXPECT_GT(grid->rowHeight(0), grid->verticalHeader()->defaultSectionSize());
  EXPECT_EQ(grid->rowHeight(model->rowCount() - 1), grid->verticalHeader()->defaultSectionSize());
  // Every cell whole: the client's name wrapped within its taller row, and
  // so the number where even that leaves it too little room.
  const QStringList findings = vls::test::CaptionFindings(grid);
  EXPECT_TRUE(findings.isEmpty()) << qPrintable(findings.join(QLatin1Char('\n')));
  // The client column still shows its title whole.
  EXPECT_GE(grid->columnWidth(OrderListModel::ColNik),
            qMin(grid->horizontalHeader()->sectionSizeHint(OrderListModel::ColNik),
                 grid->WholeWidth(OrderListModel::ColNik)));
  StartupComplete = false;
}

// At 1366×768 the payments tab's client list shows a long full name or
// company whole within its pane, wrapped over the lines its taller row
// gives it, where it was cut («Воробьёва Екатерина С…») and the list
// scrolled sideways; a short name keeps its one line, and every kind of
// client (full name only, nick and full name, nick only, company) is named.
TEST_P(CaptionsFit, ThePaymentsClientListKeepsLongNamesWhole) {
  vls::test::RunningMainWindow run(GetParam());
  ASSERT_TRUE(run.Start({vls::finance::ui::RegisterFinanceTabs}));
  TFormMain& window = run.window;
  window.resize(vls::test::DesktopArea);
  const struct {
    const char *nik, *name, *company;
    bool wraps;  // a name too long for the pane's one line
  } cases[] = {
      {"", "Воробьёва Екатерина Сергеевна", "", true},
      {"Кузя", "Кузнецова Анна Петровна", "", false},
      {"", "Константинопольская Анна-Мария Викторовна", "", true},
      {"Li Bo", "", "", false},
      {"Пётр", "", "Общество с ограниченной ответственностью «Потолки Сибири и Дальнего Востока»", true},
  };
  vls::Database& db = run.db();
  for (const auto& c : cases)
    db.exec(QStringLiteral("insert into client(nik,name,company,status,typeclient,saldo) values(?,?,?,0,0,0)"),
            {QString::fromUtf8(c.nik), QString::fromUtf8(c.name), QString::fromUtf8(c.company)});
  db.exec(QStringLiteral("update client set id_server=id_client where id_server is null or id_server=0"));
  window.PageControlMain->setCurrentWidget(window.TabPayment);
  vls::finance::ui::PaymentsTab* payments = vls::finance::ui::FindPaymentsTab(&window);
  ASSERT_NE(payments, nullptr);
  payments->LoadClients();
  QCoreApplication::processEvents();
  QTableWidget* grid = payments->GridClients;
  EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "no name reached by a sideways scroll";
  EXPECT_LE(grid->columnViewportPosition(1) + grid->columnWidth(1), grid->viewport()->width() + 1)
      << "the company within the pane";
  const int line = grid->verticalHeader()->defaultSectionSize();
  for (const auto& c : cases) {
    const QString shown = QString::fromUtf8(*c.nik ? c.nik : c.name);
    SCOPED_TRACE(shown.toStdString());
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
      if (grid->item(r, 0) && grid->item(r, 0)->text() == shown) row = r;
    ASSERT_GE(row, 0);
    if (c.wraps)
      EXPECT_GT(grid->rowHeight(row), line) << "the row grew to show the name";
    else
      EXPECT_EQ(grid->rowHeight(row), line);
  }
  // Every cell whole: a long name wrapped within its taller row.
  const QStringList findings = vls::test::CaptionFindings(grid);
  EXPECT_TRUE(findings.isEmpty()) << qPrintable(findings.join(QLatin1Char('\n')));
  StartupComplete = false;
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionsFit, ::testing::Values(QLocale::Russian, QLocale::English, QLocale::German),
                         [](const ::testing::TestParamInfo<QLocale::Language>& info) {
                           return QLocale::languageToString(info.param).toStdString();
                         });

}  // namespace
