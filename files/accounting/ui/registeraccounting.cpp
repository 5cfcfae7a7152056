#include "files/accounting/ui/registeraccounting.h"

#include "catalog/catalogcache.h"
#include "catalog/datacatalog.h"
#include "documents/spreadsheet/documentservices.h"
#include "files/accounting/exchangefiles.h"
#include "files/accounting/plainexport.h"
#include "files/accounting/ui/orderchoice.h"
#include "files/accounting/ui/orderexport1c.h"
#include "orders/orderlistrows.h"
#include "orders/orderscontroller.h"
#include "orders/ui/exportdialog.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/secrets.h"
#include "platform/settingsstore.h"
#include "files/accounting/exporthooks.h"
#include "shell/shell.h"
#include "shell/shellparts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <memory>

namespace vls::files::accounting::ui {
namespace {

enum : int {
  TextExportOneC = 440,     // "Экспорт 1С": the progress window
  TextExportXml = 441,      // "Экспорт XML"
  TextXmlFilter = 515,      // the save dialog's filters
  TextNoFolder = 516,       // no export folder chosen
  TextFolderMissing = 517,  // the folder does not exist
  TextNotWritten = 518,     // a file that was not written, and why
  TextAllCatalogs = 1531,
  TextOrdersFile = 2211,  // "%1 (orders: %2)"
};

const QString kExchangeCommand = QStringLiteral("N1C1");
const QString kXmlCommand = QStringLiteral("XML1");

// Where the worker opens its own connection to the order database.
struct ConnectionTarget {
  Backend backend = Backend::Sqlite;
  QString sqlitePath;
  PgConnectParams pg;
};

ConnectionTarget TargetOf(vls::shell::Shell& shell) {
  ConnectionTarget t;
  t.backend = shell.ADOConnection->backend();
  if (t.backend == Backend::Sqlite) {
    t.sqlitePath = shell.ADOConnection->filePath();
    return t;
  }
  const vls::shell::ServerTarget server = vls::shell::ServerTargetOf(shell.State.Settings, shell.State.DbUser);
  t.pg.host = server.host;
  t.pg.port = server.port;
  t.pg.database = server.database;
  t.pg.user = server.user;
  t.pg.sslMode = server.sslMode;
  // The same password the program connected with, from the protected store.
  if (shell.Secrets) t.pg.password = shell.Secrets->read(vls::shell::ServerPasswordKey(server)).value_or(QString());
  return t;
}

bool Open(Database& db, ConnectionTarget& target) {
  const bool ok = target.backend == Backend::Sqlite ? db.openSqlite(target.sqlitePath) : db.openPostgres(target.pg);
  target.pg.password.clear();
  return ok;
}

// Runs the exchange on a worker thread with its own connection while the
// progress window moves; returns how it ended.
ExchangeResult RunInBackground(vls::shell::Shell& shell, QWidget* main, const CDataCatalog& catalog,
                               const QString& folder, const ExchangePeriod& period) {
  QProgressDialog progress(main);
  progress.setObjectName(QStringLiteral("FormInfo"));
  progress.setWindowTitle(shell.text(TextExportOneC));
  progress.setLabelText(shell.text(TextExportOneC));
  progress.setCancelButton(nullptr);
  progress.setRange(0, 100);
  progress.setValue(0);
  progress.setMinimumDuration(0);
  progress.setWindowModality(Qt::ApplicationModal);
  progress.show();

  ConnectionTarget target = TargetOf(shell);
  const QDate today = QDate::currentDate();
  ExchangeResult result;
  QPointer<QProgressDialog> window(&progress);
  QThread* worker = QThread::create([&] {
    Database db(QStringLiteral("accounting-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!Open(db, target)) {
      result = {QString(), db.errorText()};
      return;
    }
    result = RunExchange(db, catalog, folder, period, today, [window](int, int percent) {
      QMetaObject::invokeMethod(
          qApp,
          [window, percent] {
            if (window) window->setValue(percent);
          },
          Qt::QueuedConnection);
    });
  });
  QEventLoop loop;
  QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  loop.exec();
  worker->wait();
  delete worker;
  QApplication::sendPostedEvents();  // the last progress steps, before the window goes
  return result;
}

// The catalogue the exports name textures and colours from: the orders tab's
// cache, or a fresh one when the tab has none.
CDataCatalog CatalogOf(vls::shell::Shell& shell, QWidget* main) {
  if (auto* tab = vls::orders::ui::FindOrdersTab(main)) return tab->Catalog();
  CDataCatalog catalog;
  ::catalog::LoadCatalogCache(*shell.ADOConnection, catalog, shell.text(TextAllCatalogs));
  return catalog;
}

void ExportExchange(vls::shell::Shell& shell, Prompt& prompt, QWidget* main) {
  auto text = [&shell](int n, const char*) { return shell.text(n); };
  vls::orders::ui::TFormSaveDlg dialog(prompt, text, main);
  dialog.Prepare(shell.State.Settings.FileSave2, QDate::currentDate(),
                 vls::documents::DefaultExportFolder(shell.State.DataFolder));
  if (dialog.exec() != QDialog::Accepted) return;

  const QString folder = dialog.Folder().trimmed();
  shell.State.Settings.FileSave2 = folder;
  if (shell.Store) {
    shell.Store->setValue(QStringLiteral("FileSave2"), folder);
    shell.Store->sync();
  }
  if (folder.trimmed().isEmpty()) {
    prompt.warning(QString(), shell.text(TextNoFolder));
    return;
  }
  if (!QFileInfo(folder).isDir()) {
    prompt.warning(QString(), shell.text(TextFolderMissing, {QDir::toNativeSeparators(folder)}));
    return;
  }
  const CDataCatalog catalog = CatalogOf(shell, main);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ExchangeResult result = RunInBackground(shell, main, catalog, folder, {dialog.First(), dialog.Last()});
  QApplication::restoreOverrideCursor();
  // A finished export names the folder and its files; one that failed says
  // which file and why.
  if (!result.ok()) {
    const QString file = result.file.isEmpty() ? folder : QDir(folder).filePath(result.file);
    prompt.error(QString(), shell.text(TextNotWritten, {QDir::toNativeSeparators(file), result.error}));
    return;
  }
  QStringList written = ExchangeFileNames();
  written.last() = shell.text(TextOrdersFile, {written.last(), QString::number(result.orders)});
  vls::documents::TellWritten(
      prompt, [&shell](int n) { return shell.text(n); }, folder, written);
}

// The keys of the selected rows in the list's order, or the current order.
QList<int> ExportedOrders(vls::orders::ui::OrdersTab& tab) {
  QList<int> rows;
  if (auto* list = tab.ListWidget())
    for (const QModelIndex& i : list->GridOrders->selectionModel()->selectedRows()) rows << i.row();
  std::sort(rows.begin(), rows.end());
  return tab.Controller().ChosenOrders(rows);
}

void ExportPlainXml(vls::shell::Shell& shell, Prompt& prompt, vls::orders::ui::OrdersTab& tab) {
  vls::orders::OrdersController& c = tab.Controller();
  if (c.CurrentOrderId() <= 0 || c.CurrentRow() < 0) return;
  const QList<int> orders = ExportedOrders(tab);
  PlainExportOptions options;
  options.nDigit = shell.State.Settings.nDigit;
  // Only the order whose drawing is loaded has its art prints measured.
  options.artPrintAreaOf = [](int orderId) { return LoadedArtPrintArea(orderId); };
  options.text = [&shell](int n) { return shell.text(n); };
  AccountingLines lines;
  if (!tab.Run([&] { lines = PlainOrdersXml(*shell.ADOConnection, tab.Catalog(), orders, options); })) return;

  const vls::orders::OrderListRow& row = c.Rows().At(c.CurrentRow());
  FileDialogRequest request;
  request.folder = shell.State.Settings.FileSave1.trimmed().isEmpty()
                       ? vls::documents::DefaultExportFolder(shell.State.DataFolder)
                       : shell.State.Settings.FileSave1;
  request.fileName = PlainExportFileName(row.nik, row.Verszak);
  request.filter = shell.text(TextXmlFilter);
  request.filterIndex = 2;
  request.defaultExtension = QStringLiteral("ini");
  request.confirmOverwrite = true;
  const std::optional<FileChoice> choice = prompt.saveFile(request);
  if (!choice || choice->path.isEmpty()) return;
  QString error;
  if (!WriteFileReplacing(choice->path, lines.encoded(TextEncoding::Utf8), &error)) {
    prompt.error(QString(), shell.text(TextNotWritten, {QDir::toNativeSeparators(choice->path), error}));
    return;
  }
  vls::documents::TellWritten(prompt, [&shell](int n) { return shell.text(n); }, QFileInfo(choice->path).absolutePath(),
                              {QFileInfo(choice->path).fileName()});
}

// "Экспорт XML" at the end of the order list's pop-up menu.
void AddXmlEntry(vls::shell::Shell& shell, QWidget* main) {
  auto* tab = vls::orders::ui::FindOrdersTab(main);
  auto* list = tab ? tab->ListWidget() : nullptr;
  if (!list || !list->PopupMenuGrid || list->PopupMenuGrid->findChild<QAction*>(kXmlCommand)) return;
  QMenu* menu = list->PopupMenuGrid;
  QAction* xml = menu->addAction(shell.text(TextExportXml), menu, [&shell] { shell.Commands.trigger(kXmlCommand); });
  xml->setObjectName(kXmlCommand);
  xml->setVisible(shell.State.Settings.xml_export == 1);
  QObject::connect(menu, &QMenu::aboutToShow, xml,
                   [&shell, xml] { xml->setEnabled(shell.Commands.isEnabled(kXmlCommand)); });
}

}  // namespace

void RegisterAccountingExports(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  const std::function<Prompt&()> prompt = parts.prompt;

  shell.Commands.setHandler(
      kExchangeCommand, [&shell, main, prompt] { ExportExchange(shell, prompt(), main); },
      [&shell] { return shell.ADOConnection && shell.ADOConnection->isOpen(); });
  shell.Commands.setHandler(
      kXmlCommand,
      [&shell, main, prompt] {
        if (auto* t = vls::orders::ui::FindOrdersTab(main)) ExportPlainXml(shell, prompt(), *t);
      },
      [main] {
        auto* t = vls::orders::ui::FindOrdersTab(main);
        return t && t->Controller().CurrentOrderId() > 0;
      });
  shell.PagesFilled.append([&shell, main] { AddXmlEntry(shell, main); });
  RegisterOrderExport1C(shell, parts.main, main, prompt, &parts.hooks.of<vls::files::accounting::OrderExportHooks>());
}

}  // namespace vls::files::accounting::ui
