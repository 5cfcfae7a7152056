#include "stock/ui/registerwarehouse.h"

#include "stock/ui/consumptionwindow.h"
#include "stock/ui/registermovements.h"
#include "stock/ui/warehousewindow.h"

#include "shell/commandtable.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "documents/spreadsheet/documentservices.h"
#include "documents/reports/ui/registerreports.h"
#include "documents/russianwords.h"
#include "documents/ui/documentsession.h"
#include "orders/currentorder.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/records/components.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTextStream>

#include <memory>

namespace vls::stock::ui {

namespace components = vls::records::components;

namespace {

// The positions left waiting, one per line, in a text file of the data
// folder, opened with the desktop's editor.
void ShowUnservedFile(const QString& folder, const QStringList& lines, vls::Prompt& prompt,
                      const std::function<QString(int)>& text) {
  const QString path = QDir(folder).filePath(QStringLiteral("ws_error.txt"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    prompt.error(QString(), file.errorString() + QLatin1Char('\n') + path);
    return;
  }
  QTextStream out(&file);
  for (const QString& line : lines) out << line << '\n';
  file.close();
  vls::documents::SystemDocumentDesktop desktop;
  vls::documents::OpenOrOfferFolder(desktop, prompt, text, path);
}

// What the warehouse command needs of the running program, made once by the
// registration.
struct WarehouseEnv {
  vls::shell::Shell& shell;
  QWidget* main;
  std::function<vls::Prompt&()> prompt;
  vls::orders::CurrentOrder& current;
  const CDataCatalog* catalogue;
  vls::shell::Hooks hooks;
};

// The warehouse window's documents: the waiting positions, the receipt and
// intake sheets and the documents it wrote.
void JoinWarehouseDocuments(WarehouseEnv& env, TFormComp& window, vls::Prompt& ask) {
  vls::shell::Shell& shell = env.shell;
  window.ShowUnserved = [&shell, &ask](const QStringList& lines) {
    ShowUnservedFile(shell.State.DataFolder, lines, ask, [&shell](int n) { return shell.text(n); });
  };
  window.PrintReceipt = [&shell, &ask, &window](const std::optional<ReceiptLine>& line) {
    try {
      vls::documents::ui::DocumentSession session(shell.State, &window, ask);
      PrintReceiptInvoice(line, session.WorkingFolder(), session.Services());
    } catch (const vls::documents::DocumentError& e) {
      ask.failure(e);
    }
  };
  window.PrintIntake = [&shell, &ask, &window](const QList<IntakeLine>& lines, const QDate& day,
                                               const QString& supplier) {
    try {
      vls::documents::ui::DocumentSession session(shell.State, &window, ask);
      PrintIntakeSheet(lines, day, supplier, session.WorkingFolder(), session.Services());
    } catch (const vls::documents::DocumentError& e) {
      ask.failure(e);
    }
  };
  window.OpenDocument = [&ask, &shell](const QString& path) {
    vls::documents::SystemDocumentDesktop desktop;
    const auto text = [&shell](int n) { return shell.text(n); };
    if (vls::documents::OpenOrOfferFolder(desktop, ask, text, path))
      vls::documents::TellWritten(ask, text, QFileInfo(path).absolutePath(), {QFileInfo(path).fileName()});
  };
}

// The consumption windows of a stock row or one batch.
void JoinConsumption(WarehouseEnv& env, TFormComp& window, vls::Database& db, vls::Prompt& ask) {
  const vls::TextTable& texts = env.shell.State.TextTable;
  const QString& folder = env.shell.State.DataFolder;
  window.ShowConsumption = [&db, &texts, &folder, &ask, &window](StockKind kind, const vls::RowSet& row) {
    if (row.eof()) return;
    if (kind == StockKind::Film)
      ShowFilmMaterialConsumption(db, texts, folder, window.Store(), components::id_faktura.in(row),
                                  components::id_color.in(row), ask, &window);
    else
      ShowArticleItemConsumption(db, texts, folder, int(kind), components::id_comp.in(row), window.Store(),
                                 components::namecomp.in(row), ask, &window);
  };
  window.ShowBatchConsumption = [&db, &texts, &folder, &ask, &window](StockKind kind, int batch, const QString& name) {
    if (kind == StockKind::Film)
      ShowFilmConsumption(db, texts, folder, window.Store(), batch, ask, &window);
    else
      ShowArticleConsumption(db, texts, folder, int(kind), batch, name, ask, &window);
  };
}

// «Склад»: the warehouse window over the main window, maximised.
void OpenWarehouse(WarehouseEnv& env) {
  vls::shell::Shell& shell = env.shell;
  const bool read = env.current.Attached();  // the catalogue is read once the orders tab is made
  vls::Prompt& ask = env.prompt();
  WarehouseContext ctx{*shell.ADOConnection,
                       ask,
                       [&shell](int n) { return shell.text(n); },
                       read ? env.catalogue : nullptr,
                       shell.State.StoreId,
                       shell.State.Settings.sclad_block,
                       shell.State.DataFolder,
                       shell.State.Settings.LangIndex,
                       vls::CurrencyText(shell.State.Settings)};
  try {
    TFormComp window(ctx, env.main);
    JoinWarehouseDocuments(env, window, ask);
    if (read)
      window.TransferStores = [&env, &ask, &window] {
        return OpenStoreTransfer(env.shell, *env.current.Context(), env.catalogue, ask, &window);
      };
    JoinConsumption(env, window, ctx.db, ask);
    window.ReportRemnants = [hooks = env.hooks](int store) {
      vls::documents::reports::ui::RunRemnantsReport(hooks, store);
    };
    window.EnableOptionalCommands();
    window.PagesStockKindChange();
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.exec();
    // The window may have moved orders on (the store transfer ships an
    // order): the list and the current order show them as stored, and
    // the commands that go by the order's status see the new one.
    if (read) env.current.FollowList();
  } catch (const vls::DatabaseError& e) {
    ask.failure(e);
  }
}

bool WarehouseOpen(WarehouseEnv& env) { return env.shell.ADOConnection && env.shell.ADOConnection->isOpen(); }

const vls::shell::CommandRow<WarehouseEnv> WarehouseCommands[] = {
    {cmd::Warehouse, &OpenWarehouse, &WarehouseOpen},
};

}  // namespace

void RegisterWarehouse(vls::shell::ShellParts& parts) {
  auto env = std::shared_ptr<WarehouseEnv>(
      new WarehouseEnv{parts.shell, parts.mainWindow, parts.prompt, *parts.currentOrder, parts.catalogue, parts.hooks});
  vls::shell::AttachCommands(parts.shell.Commands, env, WarehouseCommands);
}

}  // namespace vls::stock::ui
