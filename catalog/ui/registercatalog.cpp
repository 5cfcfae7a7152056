#include "catalog/ui/registercatalog.h"

#include "catalog/exchangeimport.h"
#include "shell/failuretext.h"
#include "texts/texttable.h"
#include "catalog/priceexport.h"
#include "catalog/ui/catalogreport.h"
#include "catalog/ui/pricelistwindow.h"
#include "catalog/ui/techlinkswindow.h"
#include "catalog/ui/texturelistswindow.h"
#include "catalog/textids.h"

#include "documents/spreadsheet/documentservices.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/settingsstore.h"
#include "shell/commandtable.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

#include <algorithm>
#include <memory>

namespace catalog::ui {

namespace {

const QString kItemDialog = QStringLiteral("TInsertTech");
const QString kMarkupDialog = QStringLiteral("TInsertTech1");
const QString kWholesaleDialog = QStringLiteral("TFormUpdateprice");

// The file type of the catalogue exchange text. The stored filter text names
// the type; the pattern of this program's files is put first.
QString ImportFilter(const QString& filterText) {
  const QStringList parts = filterText.split(QLatin1Char('|'));
  QString patterns = QStringLiteral("*.xkr");
  if (parts.size() > 1 && !parts[1].isEmpty() && parts[1] != patterns) patterns += QLatin1Char(';') + parts[1];
  return parts.value(0) + QLatin1Char('|') + patterns;
}

// Writes the price export into the user's data folder and shows it with the
// desktop's spreadsheet program. The user's own price template, in the
// templates folder of the data folder, is filled when there is one.
void ExportPrices(vls::shell::Shell& shell, vls::Prompt& prompt, const CDataCatalog& catalog, const TextOf& text) {
  static const int titles[] = {207, 191, 1034, 1159, 1160};
  PriceExportRequest request;
  try {
    request.rows = CollectPriceExport(*shell.ADOConnection, catalog,
                                      [&](int page) { return text(vls::TextId::FromNumber(titles[page])); });
  } catch (const vls::DatabaseError& e) {
    prompt.failure(e);
    return;
  }
  request.dateLine = PriceDateLine(text(vls::txt::AsOf), QDate::currentDate());
  request.headings = {QString(), text(vls::txt::NameCatalog), text(vls::txt::Retail), text(vls::txt::Wholesale)};
  request.sheetName = vls::documents::NewSheetName(text);
  const QDir data(shell.State.DataFolder);
  request.templatePath = data.filePath(QStringLiteral("templates/") + PriceTemplateName(text(vls::txt::PricesXls)));
  // The first working copy that no spreadsheet program holds open.
  for (int k = 1; k <= 9 && request.outputPath.isEmpty(); ++k) {
    const QString name = QStringLiteral("temp%1.xlsx").arg(k);
    if (!QFileInfo::exists(data.filePath(QStringLiteral(".~lock.") + name + QLatin1Char('#'))))
      request.outputPath = data.filePath(name);
  }
  if (request.outputPath.isEmpty()) request.outputPath = data.filePath(QStringLiteral("temp1.xlsx"));
  QString error;
  if (!WritePriceExport(request, &error)) {
    prompt.error(QString(), text(vls::txt::UnableSaveDocument) + request.outputPath + QLatin1Char('\n') + error);
    return;
  }
  vls::documents::SystemDocumentDesktop desktop;
  if (vls::documents::OpenOrOfferFolder(desktop, prompt, text, request.outputPath))
    vls::documents::TellWritten(prompt, text, QFileInfo(request.outputPath).absolutePath(),
                                {QFileInfo(request.outputPath).fileName()});
}

// What a catalogue import stored, told once it is done. The textures,
// colours, links and catalogues are emptied and filled by the run, so their
// rows now are what it stored; the rest of its rows went to the components.
QString ImportSummary(vls::Database& db, const CatalogImportResult& result, const TextOf& text) {
  const CatalogImportCounts counts = CountImportedRows(db, result);
  QString summary =
      text(vls::txt::ImportedTexturesColoursComponents).arg(counts.textures).arg(counts.colours).arg(counts.components);
  if (!result.badLines.isEmpty())
    summary += QStringLiteral("\n\n") +
               ImportReportText(result, text(vls::txt::LinesNotImported).arg(result.badLines.size()),
                                text(vls::txt::LinesNotAddedStatus), text(vls::txt::MoreLinesNotListed));
  return summary;
}

// What the commands share: the interchangeable-texture window once made.
// The import runs on a thread of its own with a connection of its own while
// the progress window moves. The main thread goes on serving the program's
// events (the automation service, the barcode scanner, an order file handed
// over), and none of them may run inside the import's transaction: a change
// made there would be undone with a failed import after it was reported done.
CatalogImportResult ImportOffMainThread(const vls::shell::Shell::ConnectionOpener& open, const QString& path,
                                        QProgressDialog& progress) {
  CatalogImportResult result;
  QPointer<QProgressDialog> window(&progress);
  // Steps that arrive once the work is over move a window already up; one
  // not shown yet is not shown for them, as it would show only to close at
  // once, an empty frame before its contents are painted.
  auto working = std::make_shared<bool>(true);
  QThread* worker = QThread::create([&] {
    QString error;
    std::unique_ptr<vls::Database> db = open(&error);
    if (!db) {
      result.error = error;
      return;
    }
    result = ImportCatalogExchangeFile(*db, path, [window, working](int percent) {
      QMetaObject::invokeMethod(
          qApp,
          [window, working, percent] {
            if (window && (*working || window->isVisible())) window->setValue(percent);
          },
          Qt::QueuedConnection);
    });
    db.reset();  // the connection ends on the thread that opened it
  });
  QEventLoop loop;
  QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker->wait();
  delete worker;
  *working = false;
  QCoreApplication::sendPostedEvents();  // the last progress steps, before the window goes
  return result;
}

// What the catalogue commands need of the running program, made once by the
// registration and handed to each command.
struct CatalogueEnv {
  vls::shell::Shell& shell;
  vls::shell::WindowRegistry& windows;
  QWidget* main;
  std::function<vls::Prompt&()> prompt;
  const CatalogHooks& hooks;
  TextOf text;
  // The texture lists window lives for the whole run once opened.
  QPointer<TFormfaktChange> textureLists;

  // The catalogue the pickers keep; none before the orders tab attached it.
  CDataCatalog* Catalogue() const { return hooks.catalogue ? hooks.catalogue() : nullptr; }
  template <class Dialog>
  Dialog* Window(const QString& name) const {
    auto* dialog = qobject_cast<Dialog*>(windows.window(name, main));
    if (dialog) dialog->ApplyTexts(text);
    return dialog;
  }
  // Runs `work`; a database failure is told.
  void Attempt(const std::function<void()>& work) const {
    try {
      work();
    } catch (const vls::DatabaseError& e) {
      prompt().failure(e);
    }
  }
};

// The catalogue windows need the order database and the catalogue the pickers keep.
bool CatalogueReady(CatalogueEnv& env) { return env.shell.DatabaseOpen() && env.Catalogue() != nullptr; }

// The price window's export, and the fix of the client identifiers where the
// clients subsystem gives it.
class PriceListCommands final : public PriceWindowCommands {
 public:
  PriceListCommands(CatalogueEnv& env, const CDataCatalog& catalog) : m_env(env), m_catalog(catalog) {}
  bool HasFixClientIds() const override { return bool(m_env.hooks.fixClientIds); }
  void FixClientIds() override { m_env.hooks.fixClientIds(); }
  bool HasExportPrices() const override { return true; }
  void ExportPrices(TFormTech&) override {
    ::catalog::ui::ExportPrices(m_env.shell, m_env.prompt(), m_catalog, m_env.text);
  }

 private:
  CatalogueEnv& m_env;
  const CDataCatalog& m_catalog;
};

// "Цены и расценки": the price list with its item, markup and wholesale dialogs.
void OpenPrices(CatalogueEnv& env) {
  auto* item = env.Window<TInsertTech>(kItemDialog);
  auto* markup = env.Window<TInsertTech1>(kMarkupDialog);
  auto* wholesale = env.Window<TFormUpdateprice>(kWholesaleDialog);
  CDataCatalog* catalog = env.Catalogue();
  if (!item || !markup || !wholesale || !catalog) return;
  env.Attempt([&] {
    TFormTech window({*env.shell.ADOConnection, env.prompt(), *catalog, env.text, *item, *markup, *wholesale},
                     env.main);
    PriceListCommands commands(env, *catalog);
    window.SetCommands(&commands);
    window.exec();
  });
}

// "Связи": the links between the price items.
void OpenLinks(CatalogueEnv& env) {
  auto* item = env.Window<TInsertTech>(kItemDialog);
  if (!item) return;
  env.Attempt([&] {
    TFormTechBounds window(*env.shell.ADOConnection, env.prompt(), env.text, *item, env.main);
    window.exec();
  });
}

// "Взаимозаменяемые фактуры": one window for the run, raised when open.
void OpenTextureLists(CatalogueEnv& env) {
  CDataCatalog* catalog = env.Catalogue();
  if (!catalog) return;
  if (!env.textureLists)
    env.textureLists = new TFormfaktChange(*env.shell.ADOConnection, env.prompt(), *catalog, env.text, env.main);
  env.textureLists->Open();
  env.textureLists->show();
  env.textureLists->raise();
  env.textureLists->activateWindow();
}

// "Редактор фактур" shows the catalogue's check report.
void ShowCheckReport(CatalogueEnv& env) {
  CDataCatalog* catalog = env.Catalogue();
  if (!catalog || catalog->CheckReport().isEmpty()) return;
  TCatalogReport report(env.text(vls::txt::Report), catalog->CheckReport(), env.main);
  report.exec();
}

// With nothing to report the check report has nothing to do.
bool HasCheckReport(CatalogueEnv& env) {
  CDataCatalog* catalog = env.Catalogue();
  return CatalogueReady(env) && catalog && !catalog->CheckReport().isEmpty();
}

// What an import ended with: its failure, or its summary (a warning when
// it left lines out), and the offcut settings it brought.
void TellImport(CatalogueEnv& env, const CatalogImportResult& result) {
  vls::shell::Shell& shell = env.shell;
  vls::Prompt& ask = env.prompt();
  if (!result.ok) {
    // What happened and that the catalogue is as it was, in the user's
    // words; the statement goes to the log.
    if (result.failure) vls::shell::LogFailure(&*result.failure, "catalogue import");
    ask.error(env.text(vls::txt::ErrorTexturesDatabase), CatalogImportFailureText(result, shell.State.TextTable));
    return;
  }
  if (result.offcut && shell.Store && !ApplyOffcutSettings(*result.offcut, shell.State.Settings, *shell.Store))
    ask.error(QString(), shell.text(vls::txt::OptionsCouldNotSaved, {shell.Store->location()}));
  // The lists that show the catalogue follow its tables on their own.
  const QString summary = ImportSummary(*shell.ADOConnection, result, env.text);
  if (result.badLines.isEmpty())
    ask.information(env.text(vls::txt::TexturesImport), summary);
  else
    ask.warning(env.text(vls::txt::TexturesImport), summary);
}

// "Импорт фактур": a catalogue file chosen by the user, imported off the main thread.
void ImportCatalogue(CatalogueEnv& env) {
  const TextOf& text = env.text;
  vls::FileDialogRequest request;
  request.title = text(vls::txt::TexturesImport);
  request.folder = SampleCatalogueFolder(env.shell.State.ProgramFolder);
  request.filter = ImportFilter(text(vls::txt::TexturesDatabaseVelunaris2));
  const std::optional<vls::FileChoice> choice = env.prompt().openFile(request);
  if (!choice) return;
  // Named as the command; it shows only for an import long enough to wait for.
  QProgressDialog progress(text(vls::txt::TexturesImport), QString(), 0, 100, env.main);
  progress.setObjectName(QStringLiteral("CatalogueImportProgress"));
  progress.setWindowTitle(text(vls::txt::TexturesImport));
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setMinimumDuration(300);
  const CatalogImportResult result =
      ImportOffMainThread(env.shell.WorkerConnection(QStringLiteral("catalogue-import")), choice->path, progress);
  progress.reset();  // nor later, from its timer, under the summary
  progress.close();
  TellImport(env, result);
}

const vls::shell::CommandRow<CatalogueEnv> CatalogueCommands[] = {
    {vls::cmd::Prices, &OpenPrices, &CatalogueReady},
    {vls::cmd::Links, &OpenLinks, &CatalogueReady},
    {vls::cmd::InterchangeableTextures, &OpenTextureLists, &CatalogueReady},
    {vls::cmd::TextureEditor, &ShowCheckReport, &HasCheckReport},
    {vls::cmd::ImportTextures, &ImportCatalogue, &CatalogueReady},
};

}  // namespace

QString CatalogImportFailureText(const CatalogImportResult& result, const vls::TextTable& texts) {
  if (!result.failure)
    return result.failedLine > 0 ? QStringLiteral("%1: %2").arg(result.failedLine).arg(result.error) : result.error;
  const QString what = result.failedLine > 0 ? texts.text(vls::txt::CatalogueNotImportedLine).arg(result.failedLine)
                                             : texts.text(vls::txt::CatalogueNotImported);
  return what + u'\n' + vls::shell::FailureText(texts, &*result.failure);
}

QString SampleCatalogueFolder(const QString& programFolder) {
  const QDir program(programFolder);
  for (const QString& candidate :
       {program.filePath(QStringLiteral("samples")), program.filePath(QStringLiteral("../share/vlsdealer/samples"))})
    if (QFileInfo(candidate).isDir()) return QDir::cleanPath(candidate);
  return programFolder;
}

void RegisterCatalogWindows(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  vls::shell::WindowRegistry& windows = parts.windows;
  // The item dialogs live for the whole run and remember what was chosen last.
  windows.registerWindow(kItemDialog, [](QWidget* owner) { return new TInsertTech(owner); });
  windows.registerWindow(kMarkupDialog, [](QWidget* owner) { return new TInsertTech1(owner); });
  windows.registerWindow(kWholesaleDialog, [](QWidget* owner) { return new TFormUpdateprice(owner); });
  auto env = std::shared_ptr<CatalogueEnv>(
      new CatalogueEnv{shell, windows, parts.mainWindow, parts.prompt, parts.hooks.of<CatalogHooks>(),
                       [&shell](vls::TextId id) { return shell.text(id); }, nullptr});
  vls::shell::AttachCommands(shell.Commands, env, CatalogueCommands);
}

}  // namespace catalog::ui
