#include "calc/ui/calccommandsui.h"

#include "calc/calccommands.h"
#include "calc/ui/calctab.h"
#include "calc/ui/registercalc.h"
#include "orders/currentorder.h"
#include "orders/orderscontroller.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "shell/places.h"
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

// Runs the commands for the current order.
class CalcCommandRunner : public QObject {
 public:
  CalcCommandRunner(vls::shell::ShellParts parts, QObject* owner) : QObject(owner), m_parts(std::move(parts)) {}

  int OrderId() const { return m_parts.currentOrder->Id(); }

  // The commands with the running program's store, price level and settings.
  std::unique_ptr<CalcCommands> Commands() const {
    vls::shell::Shell& shell = m_parts.shell;
    if (!m_parts.currentOrder->Attached() || !shell.ADOConnection || !shell.ADOConnection->isOpen()) return nullptr;
    SpecPlace place;
    place.id_sclad = shell.State.StoreId;
    place.repcode = shell.State.DealerCode;
    place.stockBlocked = shell.State.Settings.sclad_block;
    // The price-level chooser, where the tab has one.
    CalcTab* tab = FindCalcTab(m_parts.mainWindow);
    if (QComboBox* level = tab ? tab->CheckBoxDealer : nullptr) place.priceLevel = std::max(0, level->currentIndex());
    const vls::TextTable& texts = shell.State.TextTable;
    // The built order's level transitions and pictures give it their works.
    return std::make_unique<CalcCommands>(
        *shell.ADOConnection, m_parts.prompt(), *m_parts.catalogue, [&texts](int n) { return texts.text(n); }, place,
        AutoSpecSettings::From(shell.State.Settings),
        [drawing = m_parts.loadedDrawing](int orderId) { return LoadedDrawingExtras(*drawing, orderId); });
  }

  void Run(bool calculate) {
    const int order = OrderId();
    std::unique_ptr<CalcCommands> commands = Commands();
    if (order <= 0 || !commands) return;
    try {
      // The order as the orders tab holds it: the command reads only its stored status.
      const std::optional<vls::records::zakaz::Row> record = CurrentOrderRecord(*m_parts.currentOrder);
      const bool done = record ? (calculate ? commands->Calculate(*record) : commands->DeleteAll(*record))
                               : (calculate ? commands->Calculate(order) : commands->DeleteAll(order));
      if (!done) return;
    } catch (const vls::DatabaseError& e) {
      m_parts.prompt().failure(e);
      return;
    }
    // The totals follow the new estimate, also when the tab was never opened;
    // the current order takes the totals stored as they were computed.
    vls::orders::OrderChange change = vls::orders::OrderChange::OrderRow(order);
    if (CalcTab* tab = FilledCalcTab(m_parts.main, m_parts.mainWindow))
      if (const OrderTotalsResult totals = tab->RecalcOrderTotals(false); totals.orderFound)
        change = vls::orders::OrderChange::OrderValues(order, totals.StoredValues());
    // The card, the list and the caption show the new amount at once.
    try {
      m_parts.currentOrder->Apply(change);
    } catch (const vls::DatabaseError& e) {
      m_parts.prompt().failure(e);
    }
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

}  // namespace

void RegisterCalcCommands(vls::shell::ShellParts& parts) {
  auto* runner = new CalcCommandRunner(parts, parts.mainWindow);
  // On the tab's tool bar: "Рассчитать" first, "Удалить все" after the
  // export; both while an order is loaded and the tab's controls are on.
  QWidget* main = parts.mainWindow;
  const auto enabled = [runner, main] {
    CalcTab* tab = FindCalcTab(main);
    return runner->OrderId() > 0 && (!tab || tab->PanelEstimate->isEnabled());
  };
  vls::shell::CommandRegistry& commands = parts.shell.Commands;
  commands.setHandler(
      QStringLiteral("ToolButton5"), [runner] { runner->Run(true); }, enabled);
  commands.setHandler(
      QStringLiteral("BitBtn40"), [runner] { runner->Run(false); }, enabled);
  commands.place({.place = vls::shell::places::CalcTools,
                  .command = QStringLiteral("ToolButton5"),
                  .textNumber = kTextCalculate,
                  .before = QStringLiteral("CommandAnchor")});
  commands.place({.place = vls::shell::places::CalcTools,
                  .command = QStringLiteral("BitBtn40"),
                  .textNumber = kTextDeleteAll,
                  .after = QStringLiteral("ToolButton72"),
                  .pushButton = true});
  // An accepted cut is calculated at once when the settings ask for it,
  // whether or not the tab has been opened.
  parts.hooks.of<vls::orders::OrderTabHooks>().SeamsAccepted = [runner] { runner->AutoCalculate(); };
}

}  // namespace vls::calc::ui
