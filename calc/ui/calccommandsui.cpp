#include "calc/ui/calccommandsui.h"

#include "calc/calccommands.h"
#include "calc/ui/estimatesource.h"
#include "calc/ui/registercalc.h"
#include "images/loadeddrawing.h"
#include "orders/currentorder.h"
#include "orders/orderscontroller.h"
#include "platform/prompt.h"
#include "shell/commandtable.h"
#include "shell/places.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "calc/textids.h"

#include <memory>

namespace vls::calc::ui {

namespace {

constexpr TextId kTextCalculate = txt::Calculate;  // "Рассчитать"
constexpr TextId kTextDeleteAll = txt::DeleteAll;  // "Удалить все"

// Runs the commands for the current order.
class CalcCommandRunner {
 public:
  explicit CalcCommandRunner(vls::shell::ShellParts parts)
      : m_parts(std::move(parts)), m_estimate(m_parts.hooks.of<CurrentEstimate>()) {}

  int OrderId() const { return m_parts.currentOrder->Id(); }

  // The commands with the running program's store, price level and settings.
  std::unique_ptr<CalcCommands> Commands() const {
    vls::shell::Shell& shell = m_parts.shell;
    if (!m_parts.currentOrder->Attached() || !shell.DatabaseOpen()) return nullptr;
    SpecPlace place;
    place.id_sclad = shell.State.StoreId;
    place.repcode = shell.State.DealerCode;
    place.stockBlocked = shell.State.Settings.sclad_block;
    // The price level chosen on the calculation tab.
    place.priceLevel = std::max(0, m_estimate.priceLevel);
    const vls::TextTable& texts = shell.State.TextTable;
    // The built order's level transitions and pictures give it their works.
    const int drawn = int(m_parts.loadedDrawing->Order());
    return std::make_unique<CalcCommands>(
        *shell.ADOConnection, m_parts.prompt(), *m_parts.catalogue, [&texts](vls::TextId n) { return texts.text(n); },
        place, AutoSpecSettings::From(shell.State.Settings),
        DrawnOrder{drawn, LoadedDrawingExtras(*m_parts.loadedDrawing, drawn)});
  }

  // One action through the current order's runner: the positions written,
  // the estimate computed and the totals stored in one transaction, then
  // one notice on which card, list, caption and the calculation tab follow.
  void Perform(bool calculate) {
    vls::orders::CurrentOrder& current = *m_parts.currentOrder;
    vls::shell::Shell& shell = m_parts.shell;
    std::unique_ptr<CalcCommands> commands = Commands();
    if (OrderId() <= 0 || !commands) return;
    // The question is asked before the transaction opens, and what the
    // command tells is told after it ends.
    if (!calculate && !commands->ConfirmDeleteAll()) return;
    commands->KeepMessages();
    const CurrentEstimate::Outcome outcome = m_estimate.Run(
        current, EstimateSource(*shell.ADOConnection, shell.State, *m_parts.catalogue), QString(), [&](int orderId) {
          // The order as the orders tab holds it: the command reads only its stored status.
          std::optional<vls::records::zakaz::Row> record = CurrentOrderRecord(current);
          if (!record) record = vls::records::zakaz::Row::Load(*shell.ADOConnection, orderId);
          if (!record) return false;
          return calculate ? commands->Calculate(*record) : commands->ClearAll(*record);
        });
    // A failure rolled the positions back and was told: what the calculation
    // noticed on the way belongs to nothing stored.
    const QStringList messages = commands->TakeMessages();
    if (outcome == CurrentEstimate::Outcome::Failed) return;
    for (const QString& message : messages) m_parts.prompt().information(QString(), message);
  }

  bool AutoCalculate() {
    vls::shell::Shell& shell = m_parts.shell;
    const int order = OrderId();
    if (order <= 0 || !shell.ADOConnection ||
        !CalcCommands::WantsAutoCalculation(*shell.ADOConnection, order, shell.State.Settings.auto_solve_calc))
      return false;
    Perform(true);
    return true;
  }

 private:
  vls::shell::ShellParts m_parts;
  CurrentEstimate& m_estimate;
};

void Calculate(CalcCommandRunner& runner) { runner.Perform(true); }
void DeleteAll(CalcCommandRunner& runner) { runner.Perform(false); }
// The tab's calculation controls are on exactly while an order is loaded.
bool OrderLoaded(CalcCommandRunner& runner) { return runner.OrderId() > 0; }

const vls::shell::CommandRow<CalcCommandRunner> CalcCommandRows[] = {
    {cmd::Calculate, &Calculate, &OrderLoaded},
    {cmd::DeleteAllPositions, &DeleteAll, &OrderLoaded},
};

// On the tab's tool bar: "Рассчитать" first, "Удалить все" after the export
// (placed by the documents before or after it, whichever registers first).
void PlaceOnCalcTools(vls::shell::CommandRegistry& commands) {
  commands.place({.place = vls::shell::places::CalcTools,
                  .command = cmd::Calculate,
                  .text = kTextCalculate,
                  .before = vls::shell::places::CalcToolsAnchor});
  commands.place({.place = vls::shell::places::CalcTools,
                  .command = cmd::DeleteAllPositions,
                  .text = kTextDeleteAll,
                  .after = cmd::ExportFullCalc.toString(),
                  .pushButton = true});
}

}  // namespace

void RegisterCalcCommands(vls::shell::ShellParts& parts) {
  auto runner = std::make_shared<CalcCommandRunner>(parts);
  vls::shell::AttachCommands(parts.shell.Commands, runner, CalcCommandRows);
  PlaceOnCalcTools(parts.shell.Commands);
  // An accepted cut is calculated at once when the settings ask for it,
  // whether or not the tab has been opened.
  parts.hooks.of<vls::orders::OrderTabHooks>().SeamsAccepted = [runner] { runner->AutoCalculate(); };
}

}  // namespace vls::calc::ui
