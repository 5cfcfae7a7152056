#include "calc/ui/calccommandsui.h"

#include "calc/calccommands.h"
#include "calc/ui/calctab.h"
#include "calc/ui/registercalc.h"
#include "orders/orderscontroller.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "shell/shell.h"
#include "shell/shellparts.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace vls::calc::ui {

namespace {

constexpr int kTextCalculate = 1124;  // "Рассчитать"
constexpr int kTextDeleteAll = 1190;  // "Удалить все"

// Runs the commands for the main window's loaded order.
class CalcCommandRunner : public QObject {
 public:
  CalcCommandRunner(vls::shell::ShellParts parts, QObject* owner) : QObject(owner), m_parts(std::move(parts)) {
    setObjectName(QStringLiteral("CalcCommandRunner"));
  }

  int OrderId() const { return vls::orders::ui::CurrentOrderOf(vls::orders::ui::FindOrdersTab(m_parts.mainWindow)); }

  // The commands with the running program's store, price level and settings.
  std::unique_ptr<CalcCommands> Commands() const {
    vls::shell::Shell& shell = m_parts.shell;
    auto* orders = vls::orders::ui::FindOrdersTab(m_parts.mainWindow);
    if (!orders || !shell.ADOConnection || !shell.ADOConnection->isOpen()) return nullptr;
    SpecPlace place;
    place.id_sclad = shell.State.StoreId;
    place.repcode = shell.State.DealerCode;
    place.stockBlocked = shell.State.Settings.sclad_block;
    // The price-level chooser, where the tab has one.
    CalcTab* tab = FindCalcTab(m_parts.mainWindow);
    if (QComboBox* level = tab ? tab->CheckBoxDealer : nullptr) place.priceLevel = std::max(0, level->currentIndex());
    const vls::TextTable& texts = shell.State.TextTable;
    // The loaded order's level transitions and pictures give it their works.
    QObject* main = m_parts.mainWindow;
    return std::make_unique<CalcCommands>(
        *shell.ADOConnection, m_parts.prompt(), orders->Catalog(), [&texts](int n) { return texts.text(n); }, place,
        AutoSpecSettings::From(shell.State.Settings),
        [main, hooks = &m_parts.hooks.of<CalcHooks>()](int orderId) {
          return LoadedDrawingExtras(main, *hooks, orderId);
        });
  }

  void Run(bool calculate) {
    const int order = OrderId();
    std::unique_ptr<CalcCommands> commands = Commands();
    if (order <= 0 || !commands) return;
    try {
      const bool done = calculate ? commands->Calculate(order) : commands->DeleteAll(order);
      if (!done) return;
    } catch (const vls::DatabaseError& e) {
      m_parts.prompt().failure(e);
      return;
    }
    // The totals follow the new estimate, also when the tab was never opened.
    if (CalcTab* tab = FilledCalcTab(m_parts.main, m_parts.mainWindow)) tab->RecalcOrderTotals();
  }

  bool AutoCalculate() {
    vls::shell::Shell& shell = m_parts.shell;
    const int order = OrderId();
    if (order <= 0 || !shell.ADOConnection ||
        !CalcCommands::WantsAutoCalculation(*shell.ADOConnection, order, shell.State.Settings.auto_solve_calc))
      return false;
    Run(true);
    return true;
  }

 private:
  vls::shell::ShellParts m_parts;
};

CalcCommandRunner* FindRunner(QObject* mainWindow) {
  return mainWindow ? mainWindow->findChild<CalcCommandRunner*>(QStringLiteral("CalcCommandRunner"),
                                                                Qt::FindDirectChildrenOnly)
                    : nullptr;
}

CalcCommandRunner* Runner(const vls::shell::ShellParts& parts) {
  CalcCommandRunner* runner = FindRunner(parts.mainWindow);
  return runner ? runner : new CalcCommandRunner(parts, parts.mainWindow);
}

// Puts the command row on the tab once it exists.
void Attach(const vls::shell::ShellParts& parts) {
  CalcTab* tab = FindCalcTab(parts.mainWindow);
  if (!tab || !tab->ToolBarCalc || tab->findChild<QToolButton*>(QStringLiteral("ToolButton5"))) return;
  CalcCommandRunner* runner = Runner(parts);

  const vls::TextTable& texts = parts.shell.State.TextTable;
  // On the tab's tool bar: "Рассчитать" first, "Удалить все" after "Удалить позицию".
  QToolBar* bar = tab->ToolBarCalc;
  auto* calculate = new QToolButton(bar);
  calculate->setObjectName(QStringLiteral("ToolButton5"));
  calculate->setText(texts.text(kTextCalculate));
  calculate->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* deleteAll = new QPushButton(texts.text(kTextDeleteAll), bar);
  deleteAll->setObjectName(QStringLiteral("BitBtn40"));
  bar->insertWidget(tab->CommandAnchor, calculate);
  QAction* afterDelete = nullptr;
  for (QAction* a : bar->actions())
    if (bar->widgetForAction(a) == tab->ToolButtonExport) afterDelete = a;
  bar->insertWidget(afterDelete, deleteAll);

  QObject::connect(calculate, &QToolButton::clicked, runner, [runner] { runner->Run(true); });
  QObject::connect(deleteAll, &QPushButton::clicked, runner, [runner] { runner->Run(false); });
  const auto enable = [runner, calculate, deleteAll] {
    const bool loaded = runner->OrderId() > 0;
    calculate->setEnabled(loaded);
    deleteAll->setEnabled(loaded);
  };
  enable();
  if (auto* orders = vls::orders::ui::FindOrdersTab(parts.mainWindow))
    QObject::connect(&orders->Controller(), &vls::orders::OrdersController::currentOrderLoaded, calculate, enable);
}

}  // namespace

bool AutoCalculateAfterSeams(QObject* mainWindow) {
  CalcCommandRunner* runner = FindRunner(mainWindow);
  return runner && runner->AutoCalculate();
}

void RegisterCalcCommands(vls::shell::ShellParts& parts) {
  const vls::shell::ShellParts copy = parts;
  // With the pages, so the main window's language pass reaches the row too.
  parts.shell.PagesFilled.append([copy] { Attach(copy); });
  parts.shell.TabChanged.append([copy](int) { Attach(copy); });
  // An accepted cut is calculated at once when the settings ask for it,
  // whether or not the tab has been opened.
  parts.shell.MainBlock.append([copy] {
    CalcCommandRunner* runner = Runner(copy);
    if (auto* orders = vls::orders::ui::FindOrdersTab(copy.mainWindow))
      orders->Controller().Hooks.SeamsAccepted = [runner] { runner->AutoCalculate(); };
  });
}

}  // namespace vls::calc::ui
