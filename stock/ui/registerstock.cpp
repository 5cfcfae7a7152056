#include "stock/ui/registerstock.h"

#include "catalog/datacatalog.h"
#include "orders/currentorder.h"
#include "orders/orderstatus.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "stock/stockcheck.h"
#include "texts/textids.h"

namespace vls::stock::ui {

namespace {

// The harpoon kinds as the order card lists them: visible, invisible.
constexpr TextId kTextHarpoonVisible = txt::Visible;
constexpr TextId kTextHarpoonInvisible = txt::Invisible;

}  // namespace

void RegisterStockCheck(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  const vls::orders::CurrentOrder* current = parts.currentOrder;
  const CDataCatalog* catalogue = parts.catalogue;
  vls::orders::StatusStepHooks& step = parts.hooks.of<vls::orders::StatusStepHooks>();
  step.AllocateStockBatches = [&shell, current, catalogue](int orderId) -> std::optional<QString> {
    if (!current->Attached() || !shell.ADOConnection) return std::nullopt;
    StockCheckContext context;
    context.catalog = catalogue;
    context.unknownFilm = shell.text(txt::FilmRequiredArticle);
    context.harpoon = shell.text(txt::Harpoon);
    context.notSet = shell.text(txt::NotSetStock);
    context.harpoonKindNames << shell.text(kTextHarpoonVisible) << shell.text(kTextHarpoonInvisible);
    return StockCheck(*shell.ADOConnection).LackingStock(orderId, context);
  };
  step.Text = [&shell](int number) { return shell.text(number); };
}

}  // namespace vls::stock::ui
