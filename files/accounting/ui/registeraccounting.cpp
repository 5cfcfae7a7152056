#include "files/accounting/ui/registeraccounting.h"

#include "catalog/catalogcache.h"
#include "catalog/datacatalog.h"
#include "documents/spreadsheet/documentservices.h"
#include "files/accounting/exchangefiles.h"
#include "files/accounting/plainexport.h"
#include "files/accounting/ui/exportdialog.h"
#include "files/accounting/ui/notwritten.h"
#include "files/accounting/ui/orderchoice.h"
#include "files/accounting/ui/orderexport1c.h"
#include "images/loadeddrawing.h"
#include "orders/currentorder.h"
#include "orders/orderlistrows.h"
#include "orders/ordertabservices.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/settingsstore.h"
#include "files/accounting/exporthooks.h"
#include "shell/commandtable.h"
#include "shell/places.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "orders/textids.h"
#include "files/accounting/textids.h"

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

constexpr TextId TextExportOneC = txt::N1CExport;                       // "Экспорт 1С": the progress window
constexpr TextId TextExportXml = txt::XMLExport;                        // "Экспорт XML"
constexpr TextId TextXmlFilter = txt::N1CExportFileIni;                 // the save dialog's filters
constexpr TextId TextNoFolder = txt::NoExportFolderChosen;              // no export folder chosen
constexpr TextId TextFolderMissingMake = txt::ExportFolderMissingMake;  // the folder is not there: make it?
constexpr TextId TextFolderNotMade = txt::ExportFolderNotMade;          // the folder could not be made
constexpr TextId TextNotWritten = txt::FileNotWritten;                  // a file that was not written, and why
constexpr TextId TextAllCatalogs = txt::AllCatalogs;
constexpr TextId TextOrdersFile = txt::OrdersAccounting;  // "%1 (orders: %2)"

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

  const vls::shell::Shell::ConnectionOpener open =
      shell.WorkerConnection(QStringLiteral("accounting-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
  const QDate today = QDate::currentDate();
  ExchangeResult result;
  QPointer<QProgressDialog> window(&progress);
  QThread* worker = QThread::create([&] {
    QString why;
    const std::unique_ptr<Database> db = open(&why);
    if (!db) {
      result = {QString(), why};
      return;
    }
    result = RunExchange(*db, catalog, folder, period, today, [window](int, int percent) {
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
CDataCatalog CatalogOf(vls::shell::Shell& shell, const vls::shell::ShellParts& parts) {
  if (parts.currentOrder->Attached()) return *parts.catalogue;
  CDataCatalog catalog;
  ::catalog::LoadCatalogCache(*shell.ADOConnection, catalog, shell.text(TextAllCatalogs));
  return catalog;
}

void ExportExchange(vls::shell::Shell& shell, Prompt& prompt, const vls::shell::ShellParts& parts) {
  QWidget* main = parts.mainWindow;
  auto text = [&shell](vls::TextId n, const char*) { return shell.text(n); };
  TFormSaveDlg dialog(prompt, text, main);
  dialog.Prepare(shell.State.Settings.FileSave2, QDate::currentDate(),
                 vls::documents::DefaultExportFolder(shell.State.DataFolder));
  // A folder that is not there is made when the user wants it; otherwise
  // the dialog comes back with what was chosen, for another folder.
  QString folder;
  for (;;) {
    if (dialog.exec() != QDialog::Accepted) return;
    folder = dialog.Folder().trimmed();
    shell.State.Settings.FileSave2 = folder;
    if (shell.Store) {
      shell.Store->setValue(QStringLiteral("FileSave2"), folder);
      shell.Store->sync();
    }
    if (folder.isEmpty()) {
      prompt.warning(QString(), shell.text(TextNoFolder));
      continue;
    }
    if (QFileInfo(folder).isDir()) break;
    const QString shown = QDir::toNativeSeparators(folder);
    if (prompt.question(QString(), shell.text(TextFolderMissingMake, {shown}), PromptButtons::YesNo) !=
        PromptAnswer::Yes)
      continue;
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir()) break;
    prompt.warning(QString(), shell.text(TextFolderNotMade, {shown}));
  }
  const CDataCatalog catalog = CatalogOf(shell, parts);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ExchangeResult result = RunInBackground(shell, main, catalog, folder, {dialog.First(), dialog.Last()});
  QApplication::restoreOverrideCursor();
  // A finished export names the folder and its files; one that failed says
  // which file and why.
  if (!result.ok()) {
    const QString file = QDir::toNativeSeparators(result.file.isEmpty() ? folder : QDir(folder).filePath(result.file));
    const auto message = [&](const QString& why) { return shell.text(TextNotWritten, {file, why}); };
    TellNotWritten(prompt, message, result.error, result.failure);
    return;
  }
  QStringList written = ExchangeFileNames();
  written.last() = shell.text(TextOrdersFile, {written.last(), QString::number(result.orders)});
  vls::documents::TellWritten(
      prompt, [&shell](vls::TextId n) { return shell.text(n); }, folder, written);
}

// The plain export's texts in the interface language; only the order whose
// drawing is loaded has its art prints measured.
class ProgramPlainExport final : public PlainExportHost {
 public:
  ProgramPlainExport(const vls::shell::Shell& shell, const vls::images::LoadedDrawing& drawing)
      : m_shell(shell), m_drawing(drawing) {}
  QString text(vls::TextId id) const override { return m_shell.text(id); }
  double artPrintAreaOf(int orderId) const override { return LoadedArtPrintArea(m_drawing, orderId); }

 private:
  const vls::shell::Shell& m_shell;
  const vls::images::LoadedDrawing& m_drawing;
};

void ExportPlainXml(vls::shell::Shell& shell, Prompt& prompt, const vls::shell::ShellParts& parts) {
  const vls::orders::CurrentOrder& current = *parts.currentOrder;
  if (!current.Attached() || current.Id() <= 0) return;
  // The keys of the selected rows in the list's order, or the current order.
  const vls::orders::OrderTabServices& list = parts.hooks.of<vls::orders::OrderTabServices>();
  const QList<int> orders = list.tab ? list.tab->ChosenOrders() : QList<int>{current.Id()};
  PlainExportOptions options;
  options.nDigit = shell.State.Settings.nDigit;
  const ProgramPlainExport host(shell, *parts.loadedDrawing);
  AccountingLines lines;
  try {
    lines = PlainOrdersXml(*shell.ADOConnection, *parts.catalogue, orders, options, host);
  } catch (const vls::DatabaseError& e) {
    prompt.failure(e);
    return;
  }

  const vls::orders::OrderListRow& row = current.ListRow();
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
  vls::documents::TellWritten(prompt, [&shell](vls::TextId n) { return shell.text(n); },
                              QFileInfo(choice->path).absolutePath(), {QFileInfo(choice->path).fileName()});
}

// What the export commands need of the running program.
struct AccountingEnv {
  vls::shell::Shell& shell;
  const vls::shell::ShellParts& parts;
  const vls::orders::CurrentOrder& current;
};

void RunExchangeExport(AccountingEnv& env) { ExportExchange(env.shell, env.parts.prompt(), env.parts); }
bool DatabaseOpen(AccountingEnv& env) { return env.shell.DatabaseOpen(); }
void RunPlainExport(AccountingEnv& env) { ExportPlainXml(env.shell, env.parts.prompt(), env.parts); }
bool OrderOpen(AccountingEnv& env) { return env.current.Id() > 0; }

const vls::shell::CommandRow<AccountingEnv> AccountingCommands[] = {
    {cmd::ExchangeExport, &RunExchangeExport, &DatabaseOpen},
    {cmd::ExportOrderXml, &RunPlainExport, &OrderOpen},
};

}  // namespace

void RegisterAccountingExports(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  auto env = std::make_shared<AccountingEnv>(AccountingEnv{shell, parts, *parts.currentOrder});
  vls::shell::AttachCommands(shell.Commands, env, AccountingCommands);
  // "Экспорт XML" at the end of the order list's pop-up menu, where the settings ask for it.
  shell.Commands.place({.place = vls::shell::places::OrderListMenu,
                        .command = cmd::ExportOrderXml,
                        .text = TextExportXml,
                        .shown = [&shell] { return shell.State.Settings.xml_export == 1; }});
  RegisterOrderExport1C(parts);
}

}  // namespace vls::files::accounting::ui
