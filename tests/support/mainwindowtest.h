#pragma once
// The real main window as a person meets it, for the tests that drive a tab
// through it: a private installation, scripted prompts and login answers, the
// orders tab and the tabs under test registered, the window shown on a
// 1366x768 screen and started. An order seeded into its database is opened in
// a tab the way a person does it: refresh the list, pick the order, switch tab.

#include "app/shell/formmain.h"
#include "orders/orderscontroller.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/secrets.h"
#include "platform/settingsstore.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "tests/support/testapp.h"
#include "tests/support/testshell.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace vls::test {

// One order row as another workstation (or an import) would have written it.
// Columns left unset keep the table's defaults; `more` names any further
// column the test needs, each a plain column name of the zakaz table.
struct OrderSeed {
  int number = 1;  // numzak; numzaks is its text unless numberText
  std::optional<QString> numberText{};
  std::optional<QString> client{};  // nik
  int parts = 1;                    // nsatzak
  int status = 0;
  int multiTexture = 0;               // fmultfakt
  double date = 45000;                // zakdate, a day number
  std::optional<QVariant> manager{};  // id_man; the logged-in user when unset
  std::optional<QString> bform{};     // the drawing text
  std::optional<QString> dkoord{};    // the measured corners
  std::optional<int> steps{};
  std::optional<QString> dom{};
  std::optional<int> canupdate{};
  std::optional<QString> dvers{};
  std::vector<std::pair<QString, QVariant>> more{};
};

// Writes `seed` into zakaz with `manager` as id_man unless the seed names
// one; returns the new order's key as the insert reports it.
inline qint64 InsertOrder(vls::Database& db, const OrderSeed& seed, const QVariant& manager) {
  QStringList columns{"numzak", "numzaks", "nsatzak", "status", "fmultfakt", "zakdate", "id_man"};
  QVariantList values{seed.number,
                      seed.numberText.value_or(QString::number(seed.number)),
                      seed.parts,
                      seed.status,
                      seed.multiTexture,
                      seed.date,
                      seed.manager.value_or(manager)};
  const auto add = [&](const char* column, const auto& value) {
    if (value) {
      columns << QString::fromLatin1(column);
      values << QVariant::fromValue(*value);
    }
  };
  add("nik", seed.client);
  add("bform", seed.bform);
  add("dkoord", seed.dkoord);
  add("steps", seed.steps);
  add("dom", seed.dom);
  add("canupdate", seed.canupdate);
  add("dvers", seed.dvers);
  static const QRegularExpression plainName("^[a-z_][a-z0-9_]*$");
  for (const auto& [column, value] : seed.more) {
    if (!plainName.match(column).hasMatch()) {
      ADD_FAILURE() << "not a plain column name: " << column.toStdString();
      return 0;
    }
    columns << column;
    values << value;
  }
  QStringList marks;
  for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  return db.insertReturningKey(
      QStringLiteral("insert into zakaz(%1) values(%2)").arg(columns.join(u','), marks.join(u',')), values,
      QStringLiteral("id_zakaz"));
}

class RunningMainWindow {
  // The application exists before the window is made.
  struct Application {
    Application() { EnsureApplication(); }
  };

 public:
  RunningMainWindow() : window(inst.options()) {
    window.setPrompt(&prompt);
    window.setLoginPort(&login);
  }
  // The window of a desktop in `language` (its interface texts follow it).
  explicit RunningMainWindow(QLocale::Language language) : window(Options(inst, language)) {
    window.setPrompt(&prompt);
    window.setLoginPort(&login);
  }
  // The window of an installation the test keeps itself, for a program
  // started again on the same data and settings.
  explicit RunningMainWindow(const vls::shell::ShellOptions& options) : window(options) {
    window.setPrompt(&prompt);
    window.setLoginPort(&login);
  }

  // The program's mark of a finished start-up is a global: it ends with the
  // window, so the next test starts as a new program does.
  ~RunningMainWindow() { StartupComplete = false; }

  using Registration = std::function<void(vls::shell::ShellParts&)>;

  // Registers the orders tab and `parts`, constructs the window and shows it
  // on the small screen, without starting it: no database is open yet and no
  // page is filled. False when constructing fails.
  bool Construct(std::initializer_list<Registration> parts) {
    vls::orders::ui::RegisterOrdersTab(window.parts());
    for (const auto& registerPart : parts) registerPart(window.parts());
    return ConstructAndShow();
  }
  // Construct() of the whole program: every subsystem registered as the
  // executable registers them (the test links the program's parts).
  bool ConstructWholeProgram() {
    vls::shell::RegisterAllShellParts(window.parts());
    return ConstructAndShow();
  }
  // Runs the start-up of a constructed window: the database opened, the user
  // logged in, the pages filled. False when it does not complete.
  bool StartUp() { return window.TimerStartTimer() == vls::shell::Program::StartupResult::Complete; }
  // Construct() and StartUp() in one.
  bool Start(std::initializer_list<Registration> parts) { return Construct(parts) && StartUp(); }

  vls::Database& db() { return *window.Core.ADOConnection; }

  // Points the installation at a PostgreSQL database, as the server mode
  // names one in the ini file with its user and stored password; called
  // before Start.
  void UseServerDatabase(const vls::PgConnectParams& p) {
    inst.writeIni(Installation::serverIni(p));
    inst.storeOptions({{QStringLiteral("db_user"), p.user}});
    inst.storeServerPassword(p);
  }
  vls::orders::ui::OrdersTab* orders() { return vls::orders::ui::FindOrdersTab(window.parts()); }

  // Writes `seed` for the logged-in user (unless it names a manager); the
  // new order's key.
  qint64 InsertOrder(const OrderSeed& seed) { return vls::test::InsertOrder(db(), seed, window.State.Settings.UserId); }

  // "Обновить" on the order list: it reads the orders again and stays on
  // the order it shows first.
  void RefreshOrders() {
    if (auto* tab = orders(); tab && tab->ListWidget())
      tab->ListWidget()->ToolButtonupdate_order->click();
    else
      ADD_FAILURE() << "the orders tab is missing";
  }

  // "Обновить" on the order list, then the list put on order `id`, as a
  // click on its row does.
  ::testing::AssertionResult RefreshOrders(qint64 id) {
    auto* tab = orders();
    if (!tab || !tab->ListWidget()) return ::testing::AssertionFailure() << "the orders tab is missing";
    RefreshOrders();
    auto& controller = tab->Controller();
    if (controller.CurrentOrderId() != id) {
      const int row = controller.Rows().RowOf(int(id));
      if (row >= 0) controller.SetCurrentRow(row);
    }
    if (controller.CurrentOrderId() != id)
      return ::testing::AssertionFailure()
             << "order " << id << " is not current (current: " << controller.CurrentOrderId() << ")";
    return ::testing::AssertionSuccess();
  }

  // Shows `tab` of the main window's pages and waits until the window is on screen.
  ::testing::AssertionResult ShowTab(QWidget* tab) {
    window.PageControlMain->setCurrentWidget(tab);
    if (window.PageControlMain->currentWidget() != tab)
      return ::testing::AssertionFailure() << "the tab is not one of the main window's pages";
    if (!QTest::qWaitForWindowExposed(&window)) return ::testing::AssertionFailure() << "the main window was not shown";
    return ::testing::AssertionSuccess();
  }

  // Order `id` made current after a refresh of the list, and `tab` shown.
  ::testing::AssertionResult ShowOrderInTab(qint64 id, QWidget* tab) {
    if (auto current = RefreshOrders(id); !current) return current;
    return ShowTab(tab);
  }

 private:
  static vls::shell::ShellOptions Options(const Installation& inst, QLocale::Language language) {
    vls::shell::ShellOptions options = inst.options();
    options.desktopLanguage = language;
    return options;
  }
  bool ConstructAndShow() {
    if (!window.Construct()) return false;
    window.resize(1366, 768);
    window.show();
    return true;
  }
  Application app_;

 public:
  Installation inst;
  ScriptedPrompt prompt;
  ScriptedPort login{};
  TFormMain window;
};

// The fixture of a file whose tests each drive the main window: every test
// starts `run` with the tabs it registers (an installation may be prepared
// first); `window` and db() are the short names its body uses.
class MainWindowTest : public ::testing::Test {
 protected:
  vls::Database& db() { return run.db(); }

  RunningMainWindow run;
  TFormMain& window = run.window;
};

// Types `text` into `widget` key by key, as a person at the keyboard would.
inline void Type(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

}  // namespace vls::test
