/*
 * Joins a stock check to the orders' status step. RegisterStockCheck puts one
 * StockBeforeProduction into the step's hooks; when called, it collects the catalogue and
 * translated texts in a context and lets StockCheck work out what the order lacks.
 */
#include "stock/ui/registerstock.h"

#include "catalog/datacatalog.h"
#include "orders/currentorder.h"
#include "orders/orderstatus.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "stock/stockcheck.h"
#include "orders/textids.h"
#include "stock/textids.h"

#include <memory>

namespace vls::stock::ui {

namespace {

// The harpoon kinds as the order card lists them: visible, invisible.
constexpr TextId kTextHarpoonVisible = txt::Visible;
constexpr TextId kTextHarpoonInvisible = txt::Invisible;

// The stock check of the orders tab's step to production, over the balances
// of the running program's database.
class StockBeforeProduction final : public vls::orders::StatusStockCheck {
 public:
  StockBeforeProduction(vls::shell::Shell& shell, const vls::orders::CurrentOrder& current,
                        const CDataCatalog* catalogue)
      : m_shell(shell), m_current(current), m_catalogue(catalogue) {}

  // Returns no value when the current order is not attached or there is no database connection,
  // which differs from a check that ran. The context is built anew on each call, so its texts are
  // those the shell gives at that moment.
  std::optional<QString> AllocateStockBatches(int orderId) override {
    if (!m_current.Attached() || !m_shell.ADOConnection) return std::nullopt;
    StockCheckContext context;
    context.catalog = m_catalogue;
    context.unknownFilm = m_shell.text(txt::FilmRequiredArticle);
    context.harpoon = m_shell.text(txt::Harpoon);
    context.notSet = m_shell.text(txt::NotSetStock);
    context.harpoonKindNames << m_shell.text(kTextHarpoonVisible) << m_shell.text(kTextHarpoonInvisible);
    return StockCheck(*m_shell.ADOConnection).LackingStock(orderId, context);
  }
  QString Text(vls::TextId id) const override { return m_shell.text(id); }

 private:
  vls::shell::Shell& m_shell;
  const vls::orders::CurrentOrder& m_current;
  const CDataCatalog* m_catalogue;
};

}  // namespace

void RegisterStockCheck(vls::shell::ShellParts& parts) {
  // Assigning replaces a check stored there before; the hooks share ownership of the new one.
  parts.hooks.of<vls::orders::StatusStepHooks>().stock =
      std::make_shared<StockBeforeProduction>(parts.shell, *parts.currentOrder, parts.catalogue);
}

}  // namespace vls::stock::ui
