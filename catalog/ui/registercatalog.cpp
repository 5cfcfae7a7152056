#include "catalog/ui/registercatalog.h"

#include "catalog/exchangeimport.h"
#include "catalog/priceexport.h"
#include "catalog/ui/catalogreport.h"
#include "catalog/ui/pricelistwindow.h"
#include "catalog/ui/techlinkswindow.h"
#include "catalog/ui/texturelistswindow.h"
#include "texts/textids.h"

#include "documents/spreadsheet/documentservices.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/settingsstore.h"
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
    request.rows = CollectPriceExport(*shell.ADOConnection, catalog, [&](int page) { return text(titles[page]); });
  } catch (const vls::DatabaseError& e) {
    prompt.failure(e);
    return;
  }
  request.dateLine = PriceDateLine(text(vls::txt::AsOf), QDate::currentDate());
  request.headings = {QString(), text(vls::txt::NameCatalog), text(vls::txt::Retail), text(vls::txt::Wholesale)};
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
    summary +=
        QStringLiteral("\n\n") + ImportReportText(result, text(vls::txt::LinesNotImported).arg(result.badLines.size()));
  return summary;
}

// What the commands share: the interchangeable-texture window once made.
struct CatalogCommands {
  QPointer<TFormfaktChange> textureLists;
};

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

}  // namespace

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
  QWidget* main = parts.mainWindow;
  const std::function<vls::Prompt&()> prompt = parts.prompt;
  auto state = std::make_shared<CatalogCommands>();
  const TextOf text = [&shell](int number) { return shell.text(number); };

  // The item dialogs live for the whole run and remember what was chosen last.
  windows.registerWindow(kItemDialog, [](QWidget* owner) { return new TInsertTech(owner); });
  windows.registerWindow(kMarkupDialog, [](QWidget* owner) { return new TInsertTech1(owner); });
  windows.registerWindow(kWholesaleDialog, [](QWidget* owner) { return new TFormUpdateprice(owner); });

  const CatalogHooks* hooks = &parts.hooks.of<CatalogHooks>();
  auto catalogue = [hooks]() -> CDataCatalog* { return hooks->catalogue ? hooks->catalogue() : nullptr; };
  // The catalogue windows need the order database and the catalogue the pickers keep.
  auto ready = [&shell, catalogue] {
    return shell.ADOConnection && shell.ADOConnection->isOpen() && catalogue() != nullptr;
  };
  auto run = [prompt](const std::function<void()>& work) {
    try {
      work();
    } catch (const vls::DatabaseError& e) {
      prompt().failure(e);
    }
  };

  shell.Commands.setHandler(
      QStringLiteral("prices1"),
      [&shell, &windows, main, prompt, catalogue, hooks, text, run] {
        auto* item = qobject_cast<TInsertTech*>(windows.window(kItemDialog, main));
        auto* markup = qobject_cast<TInsertTech1*>(windows.window(kMarkupDialog, main));
        auto* wholesale = qobject_cast<TFormUpdateprice*>(windows.window(kWholesaleDialog, main));
        CDataCatalog* catalog = catalogue();
        if (!item || !markup || !wholesale || !catalog) return;
        item->ApplyTexts(text);
        markup->ApplyTexts(text);
        wholesale->ApplyTexts(text);
        run([&] {
          TFormTech window({*shell.ADOConnection, prompt(), *catalog, text, *item, *markup, *wholesale}, main);
          window.ExportPrices = [&shell, prompt, catalog, text](TFormTech&) {
            ExportPrices(shell, prompt(), *catalog, text);
          };
          window.FixClientIds = hooks->fixClientIds;
          window.EnableOptionalCommands();
          window.exec();
        });
      },
      ready);

  shell.Commands.setHandler(
      QStringLiteral("MenuBounds"),
      [&shell, &windows, main, prompt, text, run] {
        auto* item = qobject_cast<TInsertTech*>(windows.window(kItemDialog, main));
        if (!item) return;
        item->ApplyTexts(text);
        run([&] {
          TFormTechBounds window(*shell.ADOConnection, prompt(), text, *item, main);
          window.exec();
        });
      },
      ready);

  shell.Commands.setHandler(
      QStringLiteral("MenuChageFakt"),
      [&shell, main, prompt, catalogue, text, state] {
        CDataCatalog* catalog = catalogue();
        if (!catalog) return;
        if (!state->textureLists)
          state->textureLists = new TFormfaktChange(*shell.ADOConnection, prompt(), *catalog, text, main);
        state->textureLists->Open();
        state->textureLists->show();
        state->textureLists->raise();
        state->textureLists->activateWindow();
      },
      ready);

  shell.Commands.setHandler(
      QStringLiteral("MenuFakt"),
      [main, catalogue, text] {
        CDataCatalog* catalog = catalogue();
        if (!catalog || catalog->CheckReport().isEmpty()) return;
        TCatalogReport report(text(vls::txt::Report), catalog->CheckReport(), main);
        report.exec();
      },
      // The command shows the catalogue's check report: with nothing to
      // report it has nothing to do.
      [ready, catalogue] {
        CDataCatalog* catalog = catalogue();
        return ready() && catalog && !catalog->CheckReport().isEmpty();
      });

  shell.Commands.setHandler(
      QStringLiteral("N9"),
      [&shell, main, prompt, text] {
        vls::Prompt& ask = prompt();
        vls::FileDialogRequest request;
        request.title = text(vls::txt::TexturesImport);
        request.folder = SampleCatalogueFolder(shell.State.ProgramFolder);
        request.filter = ImportFilter(text(vls::txt::TexturesDatabaseVelunaris2));
        const std::optional<vls::FileChoice> choice = ask.openFile(request);
        if (choice) {
          // Named as the command; it shows only for an import long enough
          // to wait for.
          QProgressDialog progress(text(vls::txt::TexturesImport), QString(), 0, 100, main);
          progress.setObjectName(QStringLiteral("CatalogueImportProgress"));
          progress.setWindowTitle(text(vls::txt::TexturesImport));
          progress.setWindowModality(Qt::ApplicationModal);
          progress.setMinimumDuration(300);
          const CatalogImportResult result =
              ImportOffMainThread(shell.WorkerConnection(QStringLiteral("catalogue-import")), choice->path, progress);
          progress.reset();  // nor later, from its timer, under the summary
          progress.close();
          if (!result.ok) {
            QString message = result.error;
            if (result.failedLine > 0) message = QStringLiteral("%1: %2").arg(result.failedLine).arg(message);
            ask.error(text(vls::txt::ErrorTexturesDatabase), message);
          } else {
            if (result.offcut && shell.Store &&
                !ApplyOffcutSettings(*result.offcut, shell.State.Settings, *shell.Store))
              ask.error(QString(), shell.text(vls::txt::OptionsCouldNotSaved, {shell.Store->location()}));
            // The lists that show the catalogue follow its tables on their own.
            const QString summary = ImportSummary(*shell.ADOConnection, result, text);
            if (result.badLines.isEmpty())
              ask.information(text(vls::txt::TexturesImport), summary);
            else
              ask.warning(text(vls::txt::TexturesImport), summary);
          }
        }
      },
      ready);
}

}  // namespace catalog::ui
