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
#include "platform/databaseerror.h"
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
                      const std::function<QString(vls::TextId)>& text) {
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

// The warehouse window's view of the running program while it is open: its
// documents, the consumption lists, the store transfer and the remnants report.
class WindowServices final : public WarehouseServices {
 public:
  WindowServices(WarehouseEnv& env, TFormComp& window, vls::Database& db, vls::Prompt& ask, bool catalogueRead)
      : m_env(env), m_window(window), m_db(db), m_ask(ask), m_catalogueRead(catalogueRead) {}

  void ShowConsumption(StockKind kind, const vls::RowSet& row) override {
    if (row.eof()) return;
    if (kind == StockKind::Film)
      ShowFilmMaterialConsumption(m_db, Texts(), Folder(), m_window.Store(), components::id_faktura.in(row),
                                  components::id_color.in(row), m_ask, &m_window);
    else
      ShowArticleItemConsumption(m_db, Texts(), Folder(), int(kind), components::id_comp.in(row), m_window.Store(),
                                 components::namecomp.in(row), m_ask, &m_window);
  }

  void ShowBatchConsumption(StockKind kind, int batch, const QString& name) override {
    if (kind == StockKind::Film)
      ShowFilmConsumption(m_db, Texts(), Folder(), m_window.Store(), batch, m_ask, &m_window);
    else
      ShowArticleConsumption(m_db, Texts(), Folder(), int(kind), batch, name, m_ask, &m_window);
  }

  // The transfer reads the catalogue, which is read once the orders tab is made.
  bool CanTransferStores() const override { return m_catalogueRead; }
  bool TransferStores() override {
    return OpenStoreTransfer(m_env.shell, m_env.current, m_env.catalogue, m_ask, &m_window);
  }

  void PrintReceipt(const std::optional<ReceiptLine>& line) override {
    try {
      vls::documents::ui::DocumentSession session(m_env.shell.State, &m_window, m_ask);
      PrintReceiptInvoice(line, session.WorkingFolder(), session.Services());
    } catch (const vls::documents::DocumentError& e) {
      m_ask.failure(e);
    }
  }

  void PrintIntake(const QList<IntakeLine>& lines, const QDate& day, const QString& supplier) override {
    try {
      vls::documents::ui::DocumentSession session(m_env.shell.State, &m_window, m_ask);
      PrintIntakeSheet(lines, day, supplier, session.WorkingFolder(), session.Services());
    } catch (const vls::documents::DocumentError& e) {
      m_ask.failure(e);
    }
  }

  void OpenDocument(const QString& path) override {
    vls::documents::SystemDocumentDesktop desktop;
    const auto text = [this](vls::TextId n) { return m_env.shell.text(n); };
    if (vls::documents::OpenOrOfferFolder(desktop, m_ask, text, path))
      vls::documents::TellWritten(m_ask, text, QFileInfo(path).absolutePath(), {QFileInfo(path).fileName()});
  }

  void ReportRemnants(int store) override { vls::documents::reports::ui::RunRemnantsReport(m_env.hooks, store); }

  void ShowUnserved(const QStringList& lines) override {
    vls::shell::Shell& shell = m_env.shell;
    ShowUnservedFile(shell.State.DataFolder, lines, m_ask, [&shell](vls::TextId n) { return shell.text(n); });
  }

 private:
  const vls::TextTable& Texts() const { return m_env.shell.State.TextTable; }
  const QString& Folder() const { return m_env.shell.State.DataFolder; }

  WarehouseEnv& m_env;
  TFormComp& m_window;
  vls::Database& m_db;
  vls::Prompt& m_ask;
  const bool m_catalogueRead;
};

// «Склад»: the warehouse window over the main window, maximised.
void OpenWarehouse(WarehouseEnv& env) {
  vls::shell::Shell& shell = env.shell;
  const bool read = env.current.Attached();  // the catalogue is read once the orders tab is made
  vls::Prompt& ask = env.prompt();
  WarehouseContext ctx{*shell.ADOConnection,
                       ask,
                       [&shell](vls::TextId n) { return shell.text(n); },
                       read ? env.catalogue : nullptr,
                       shell.State.StoreId,
                       shell.State.Settings.sclad_block,
                       shell.State.DataFolder,
                       shell.State.Settings.LangIndex,
                       vls::CurrencyText(shell.State.Settings)};
  try {
    TFormComp window(ctx, env.main);
    WindowServices services(env, window, ctx.db, ask, read);
    window.Services = &services;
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

bool WarehouseOpen(WarehouseEnv& env) { return env.shell.DatabaseOpen(); }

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
