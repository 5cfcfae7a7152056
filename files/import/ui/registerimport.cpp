#include "files/import/ui/registerimport.h"

#include "catalog/datacatalog.h"
#include "files/import/dxforder.h"
#include "files/import/measureimport.h"
#include "files/import/orderfileloader.h"
#include "files/import/tarvel.h"
#include "files/import/ui/dxfpreviewdialog.h"
#include "files/import/ui/importdialogs.h"
#include "files/import/ui/svgpreviewdialog.h"
#include "files/import/zendarick.h"
#include "orders/currentorder.h"
#include "platform/databaseerror.h"
#include "platform/prompt.h"
#include "platform/settingsstore.h"
#include "platform/userfolders.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "texts/languagefill.h"
#include "texts/textids.h"
#include "orders/textids.h"
#include "files/import/textids.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

#include <functional>
#include <memory>

namespace vls::files::import::ui {

namespace {

constexpr TextId TextOrderFileFilter = txt::FileVelunarisVlqFile;
constexpr TextId TextAllFiles = txt::AllFiles;
constexpr TextId TextReadableFiles = txt::AllOrderDrawingFiles;

// The import of the running program: its dialogs live as long as the window.
struct RunningImport {
  vls::shell::Shell& shell;
  QWidget* main;
  std::function<vls::Prompt&()> prompt;
  vls::orders::CurrentOrder& current;
  CDataCatalog& catalogue;
  std::unique_ptr<DialogImportChooser> chooser;
  std::unique_ptr<DialogSvgPreview> svgPreview;
  ImportReaders readers = StandardImportReaders();
  std::unique_ptr<DialogDxfPreview> dxfPreview;
  // The file type last chosen in "Загрузить заказ из файла", for the next opening.
  int orderFileFilter = 1;

  QString Text(vls::TextId id, const QString& russian) const {
    const QString t = shell.text(id);
    return t.isEmpty() ? russian : t;
  }

  bool Ready() const { return current.Attached() && shell.DatabaseOpen(); }

  // Loads `path` into a new order and shows it in the order list.
  void Load(const QString& path) {
    if (!Ready()) return;
    if (!chooser)
      chooser = std::make_unique<DialogImportChooser>([this](vls::TextId n, const QString& r) { return Text(n, r); },
                                                      prompt(), main,
                                                      [this] { return CaptionColon(shell.State.TextTable.slot()); });
    if (!svgPreview) {
      svgPreview =
          std::make_unique<DialogSvgPreview>([this](vls::TextId n, const QString& r) { return Text(n, r); }, main);
      readers.Register(QStringLiteral("svg"), MakeSvgImportReader(*svgPreview, prompt));
    }
    if (!dxfPreview) {
      dxfPreview = std::make_unique<DialogDxfPreview>([this](vls::TextId n) { return shell.text(n); }, main);
      readers.Register(QStringLiteral("dxf"), MakeDxfImportReader(*dxfPreview, prompt));
      readers.Register(QStringLiteral("zdq"), MakeZendarickImportReader());
      readers.Register(QStringLiteral("trq"), MakeTarvelImportReader(prompt));
    }
    ImportContext ctx(*shell.ADOConnection, shell.State.Settings, catalogue, *chooser);
    ctx.texts = &shell.State.TextTable;
    ctx.session.UserId = shell.State.Settings.UserId;
    ctx.session.UserGroup = shell.State.UserGroup;
    ctx.session.FactoryId = shell.State.FactoryId;
    ctx.session.RepCode = shell.State.DealerCode;
    // The new order's writes are the user's action on the order list: one
    // transaction, a failure told and the displays shown as stored. The new
    // order joins the list and becomes current below, with one notice.
    ctx.runWrites = [this](const std::function<void()>& writes) {
      return current.RunOnList(QString(), [&writes](int) {
        writes();
        return vls::orders::OrderChange();
      });
    };
    ImportOutcome outcome;
    {
      // The list is not refreshed under the import.
      const vls::orders::CurrentOrder::ListHold held(current);
      try {
        outcome = LoadOrderFile(ctx, readers, prompt(), path);
      } catch (const vls::DatabaseError& e) {
        prompt().failure(e);
        return;
      } catch (const std::exception& e) {
        prompt().failure(e);
        return;
      }
    }
    if (outcome.result != ImportOutcome::Result::Imported) return;
    // A client the file brought joins the card's lists as the orders tab
    // follows the client table.
    if (outcome.recheckSeamPair) current.SeamSideImported = true;
    // The imported order joins the list as a new order does, and becomes current.
    current.Open(outcome.orderId, true);
  }

  // "Загрузить заказ из файла": the file dialog in the folder of order files.
  void OpenOrderFile() {
    vls::FileDialogRequest request;
    request.title = Text(txt::LoadOrderFile, QStringLiteral("Загрузить заказ из файла"));
    request.folder = shell.State.Settings.FileSave4.trimmed().isEmpty()
                         ? vls::UserDocumentsFolder(shell.State.DataFolder)
                         : shell.State.Settings.FileSave4;
    // The filter is the language's own text: the Russian one lists the
    // measurement and VA designer files only when the ini keys ask for them.
    // First every type of the list together, and every drawing the import
    // reads by its name (the German list names no DXF); the measurement and
    // VA designer files only where the list offers them (the ini keys).
    const QString types = Text(TextOrderFileFilter, QStringLiteral("Файл Velunaris|*.vlq"));
    QStringList readable;
    for (const QString& suffix : ImportSuffixes()) {
      const QString pattern = QStringLiteral("*.") + suffix;
      const bool asked = suffix == u"qwc" || suffix == u"gu" || suffix == u"kqa";
      if (!asked || types.contains(pattern)) readable << pattern;
    }
    request.filter = Text(TextReadableFiles, QStringLiteral("Все файлы заказов и чертежей")) + u'|' +
                     readable.join(u';') + u'|' + types + u'|' + Text(TextAllFiles, QStringLiteral("Все файлы")) +
                     QStringLiteral("|*");
    request.filterIndex = orderFileFilter;
    const std::optional<vls::FileChoice> chosen = prompt().openFile(request);
    if (!chosen || chosen->path.isEmpty()) return;
    orderFileFilter = chosen->filterIndex;
    const QString folder = QFileInfo(chosen->path).absolutePath();
    if (!folder.isEmpty()) {
      shell.State.Settings.FileSave4 = folder;
      if (shell.Store) {
        shell.Store->setValue(QStringLiteral("FileSave4"), folder);
        shell.Store->sync();
      }
    }
    Load(chosen->path);
  }
};

}  // namespace

void RegisterFileImport(vls::shell::ShellParts& parts) {
  auto import = std::make_shared<RunningImport>(RunningImport{parts.shell,
                                                              parts.mainWindow,
                                                              parts.prompt,
                                                              *parts.currentOrder,
                                                              *parts.catalogue,
                                                              {},
                                                              {},
                                                              StandardImportReaders(),
                                                              {},
                                                              1});
  // Measurement texts name vertices as the drawing does at the moment: by
  // letters, or by numbers.
  const ImportHooks* hooks = &parts.hooks.of<ImportHooks>();
  const auto numberLabels = [hooks] { return hooks->numberedVertices && hooks->numberedVertices(); };
  for (const char* suffix : {"qwc", "gu"})
    import->readers.Register(QString::fromLatin1(suffix), MakeMeasureTextReader(parts.prompt, numberLabels));
  parts.shell.LoadOrderFile = [import](const QString& path) { import->Load(path); };
  parts.shell.Commands.setHandler(
      cmd::LoadOrderFile, [import] { import->OpenOrderFile(); }, [import] { return import->Ready(); });
}

}  // namespace vls::files::import::ui
