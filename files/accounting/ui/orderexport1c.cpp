#include "files/accounting/ui/orderexport1c.h"

#include "documents/spreadsheet/documentservices.h"
#include "files/accounting/childorders.h"
#include "files/accounting/exporthooks.h"
#include "files/accounting/orderexport.h"
#include "files/accounting/ui/notwritten.h"
#include "files/accounting/ui/orderchoice.h"
#include "catalog/datacatalog.h"
#include "images/loadeddrawing.h"
#include "orders/currentorder.h"
#include "orders/orderlistrows.h"
#include "orders/orderscontext.h"
#include "orders/orderstatus.h"
#include "orders/ordertabservices.h"
#include "platform/databaseerror.h"
#include "platform/prompt.h"
#include "platform/rowset.h"
#include "platform/settings.h"
#include "platform/settingsstore.h"
#include "print/ui/registerprint.h"
#include "print/ui/tabprint.h"
#include "shell/commandbutton.h"
#include "shell/places.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "files/accounting/textids.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <utility>

namespace vls::files::accounting::ui {

namespace {

using vls::orders::CurrentOrder;

constexpr TextId TextOrderExport = txt::Export1C;  // "Экспорт 1C": the buttons' hint and the pop-up item
constexpr TextId TextOrderFileFilter = txt::N1CExportFileIni;  // "Файл выгрузки 1C|*.ini|Файл выгрузки 1C XML|*.xml"
constexpr TextId TextPageNotWritten = txt::FileNotWritten;  // "Файл %1 не записан: %2"

// Restores `format1c` and gives the order list back on every way out.
class RunScope {
 public:
  RunScope(vls::Settings& settings, const vls::orders::OrderTabServices& list, bool holdList)
      : m_settings(settings), m_format(settings.format1c), m_list(list), m_held(holdList && list.tab) {
    if (m_held) m_list.tab->EnableList(false);
  }
  ~RunScope() {
    m_settings.format1c = m_format;
    if (m_held) m_list.tab->EnableList(true);
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  vls::Settings& m_settings;
  int m_format;
  const vls::orders::OrderTabServices& m_list;
  bool m_held;
};

// What the export works with in the running program.
struct ExportParts {
  const vls::shell::ShellParts& parts;
  vls::shell::Shell& shell;
  vls::shell::MainWindowParts pages;
  QWidget* main;
  std::function<Prompt&()> prompt;
  const OrderExportHooks& hooks;
  CurrentOrder& current;
  const vls::orders::OrderTabServices& list;
  const vls::images::LoadedDrawing& drawing;
  const CDataCatalog& catalogue;
};

class OrderExporter {
 public:
  explicit OrderExporter(const ExportParts& parts)
      : m_parts(parts.parts),
        m_shell(parts.shell),
        m_pages(parts.pages),
        m_main(parts.main),
        m_prompt(parts.prompt()),
        m_hooks(parts.hooks),
        m_current(parts.current),
        m_list(parts.list),
        m_drawing(parts.drawing),
        m_catalogue(parts.catalogue) {}

  // The list moved to the order with this key; false when it is not in the list.
  bool MoveTo(int idZakaz) { return m_current.Id() == idZakaz || m_current.Open(idZakaz); }

  // Exports the list's current order; every failure is shown and the caller
  // goes on with its next order.
  void ExportCurrent(const QString& folder, const QString& name) {
    const int id = m_current.Id();
    if (id <= 0) return;
    print::ui::TabPrint* print = print::ui::FilledTabPrint(m_parts);
    OrderExportView view;
    view.text = [this](vls::TextId n) { return m_shell.text(n); };
    view.orderNumber = m_current.ListRow().Verszak;
    view.artPrintArea = LoadedArtPrintArea(m_drawing, id);
    if (print) {
      // Counts the coordinate rows of the current order, as the page shows them.
      print->TabKoordShow();
      view.coordinatePages = print->Paging().PageCount();
      view.painters = &print->Painters();
    }
    if (m_hooks.cutSeam)
      if (const std::optional<SeamControls> seam = m_hooks.cutSeam()) view.seam = *seam;
    const vls::Settings& s = m_shell.State.Settings;
    OrderExportSettings settings;
    settings.format1c = s.format1c;
    settings.export_jpg = s.export_jpg;
    settings.pdf_print = {s.pdf_print1, s.pdf_print2, s.pdf_print3, s.pdf_print4, s.pdf_print5};
    settings.type_out_1c = s.type_out_1c;
    settings.type_ind_1c = s.type_ind_1c;
    settings.id_faktura_def = s.id_faktura_def;
    settings.id_color_def = s.id_color_def;
    settings.mont_adres1c = s.mont_adres1c;
    settings.nDigit = s.nDigit;

    OrderExportResult result;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool read = true;
    try {
      result = ExportOrderFor1C(*m_shell.ADOConnection, m_catalogue, id, folder, name, settings, view);
    } catch (const vls::DatabaseError& e) {
      read = false;
      m_prompt.failure(e);
    }
    QApplication::restoreOverrideCursor();
    if (!read) return;
    if (result.message) {
      m_prompt.warning(QString(), m_shell.text(*result.message));
      return;
    }
    for (const OrderExportError& error : result.errors) {
      const QString file = QDir::toNativeSeparators(error.file);
      const auto message = [&](const QString& why) { return m_shell.text(TextPageNotWritten, {file, why}); };
      TellNotWritten(m_prompt, message, error.reason, error.failure);
    }
    const QDir into(folder);
    for (const QString& page : std::as_const(result.pages))
      m_written[folder] << QDir::toNativeSeparators(into.relativeFilePath(page));
    if (!result.orderFile.isEmpty()) m_written[folder] << into.relativeFilePath(result.orderFile);
  }

  // The last word of a run: what it wrote, folder by folder.
  void TellWritten() {
    const auto text = [this](vls::TextId n) { return m_shell.text(n); };
    for (auto it = m_written.cbegin(); it != m_written.cend(); ++it)
      if (!it.value().isEmpty()) documents::TellWritten(m_prompt, text, it.key(), it.value());
    m_written.clear();
  }

  // The folder of the exports without a dialog: the one set (or last used),
  // else the user's documents folder.
  QString ExportFolder() const {
    const QString set = m_shell.State.Settings.FileSave1;
    return set.trimmed().isEmpty() ? documents::DefaultExportFolder(m_shell.State.DataFolder) : set;
  }

  // Whether the current order has live child orders (a read that fails
  // counts as having some: the export goes on and tells what it meets).
  bool HasLiveChildren() {
    const int parent = m_current.ListRow().id_server;
    if (parent <= 0) return false;
    try {
      return !vls::files::accounting::LiveChildOrders(*m_shell.ADOConnection, parent).isEmpty();
    } catch (const vls::DatabaseError&) {
      return true;
    }
  }

  // The live child orders of the current order (ini-style files), the list
  // left on the last child found in it.
  void ExportChildren(const QString& folder) {
    if (m_current.Id() <= 0) return;
    const int parent = m_current.ListRow().id_server;
    if (parent <= 0) return;
    m_shell.State.Settings.format1c = 0;
    QList<int> children;
    try {
      for (const qint64 child : vls::files::accounting::LiveChildOrders(*m_shell.ADOConnection, parent))
        children << int(child);
    } catch (const vls::DatabaseError& e) {
      m_prompt.failure(e);
      return;
    }
    // A child that the list does not show (its filter hides it) is skipped.
    for (int child : children)
      if (MoveTo(child)) ExportCurrent(folder, m_current.ListRow().Verszak);
  }

  // The toolbar buttons: the file dialog, then the order and its children.
  void Group() {
    if (m_current.Id() <= 0) return;
    // An order that cannot be exported, with no child order to export, is
    // refused before its file is named, not after.
    if (const std::optional<TextId> refusal = OrderExportRefusal(m_current.Row()); refusal && !HasLiveChildren()) {
      m_prompt.warning(QString(), m_shell.text(*refusal));
      return;
    }
    vls::Settings& s = m_shell.State.Settings;
    FileDialogRequest request;
    request.folder = ExportFolder();
    request.fileName = m_current.ListRow().Verszak;
    request.filter = m_shell.text(TextOrderFileFilter);
    request.filterIndex = s.format1c + 1;
    request.defaultExtension = QStringLiteral("ini");
    const std::optional<FileChoice> choice = m_prompt.saveFile(request);
    if (!choice || choice->path.isEmpty()) return;
    RunScope scope(s, m_list, true);
    s.format1c = choice->filterIndex - 1;
    const QFileInfo file(choice->path);
    const QString folder = file.absolutePath();
    // The folder chosen is where the next export starts (and where the
    // exports without a dialog go).
    s.FileSave1 = folder;
    if (m_shell.Store) {
      m_shell.Store->setValue(QStringLiteral("FileSave1"), folder);
      m_shell.Store->sync();
    }
    // The chosen name less its dot and three-letter extension.
    const QString name = file.fileName().left(std::max<qsizetype>(0, file.fileName().size() - 4));
    ExportCurrent(folder, name);
    ExportChildren(folder);
    TellWritten();
  }

  // The pop-up item: the current order and its children, or every selected
  // row without children, into `FileSave1` as ini-style files.
  void Popup() {
    vls::Settings& s = m_shell.State.Settings;
    const QString folder = ExportFolder();
    const QList<int> keys = m_list.tab ? m_list.tab->ChosenOrders() : QList<int>{m_current.Id()};
    if (keys.size() < 2) {
      if (m_current.Id() <= 0) return;
      const int start = m_current.Id();
      RunScope scope(s, m_list, true);
      s.format1c = 0;
      ExportCurrent(folder, m_current.ListRow().Verszak);
      ExportChildren(folder);
      MoveTo(start);
      TellWritten();
      return;
    }
    for (int key : keys) {
      if (!MoveTo(key)) continue;
      RunScope scope(s, m_list, false);
      s.format1c = 0;
      ExportCurrent(folder, m_current.ListRow().Verszak);
    }
    TellWritten();
  }

  // The status step: the order whose status changed, found by its key.
  void Status(const QString& folder, const QString& serverId, int idZakaz) {
    if (MoveTo(idZakaz)) ExportCurrent(folder.trimmed().isEmpty() ? ExportFolder() : folder, serverId);
  }

 private:
  const vls::shell::ShellParts& m_parts;
  vls::shell::Shell& m_shell;
  const vls::shell::MainWindowParts m_pages;
  QWidget* m_main;
  Prompt& m_prompt;
  const OrderExportHooks& m_hooks;
  CurrentOrder& m_current;
  const vls::orders::OrderTabServices& m_list;
  const vls::images::LoadedDrawing& m_drawing;
  const CDataCatalog& m_catalogue;
  QMap<QString, QStringList> m_written;  // files written, by folder
};

// The painters the pages need: the drawing sheet always, the fax sheet too.
// A print tab not made yet registers both when it is made.
bool CanExport(const vls::shell::ShellParts& parts) {
  if (parts.currentOrder->Id() <= 0) return false;
  auto* print = print::ui::FindTabPrint(parts);
  if (!print) return print::ui::TabPrintAvailable(parts);
  return print->Painters().Has(print::SheetKind::Picture) && print->Painters().Has(print::SheetKind::Fax);
}

struct PendingExport {
  QString folder, serverId;
  int idZakaz = 0;
};

}  // namespace

void RegisterOrderExport1C(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  const auto exportParts = std::make_shared<const ExportParts>(
      ExportParts{parts, shell, parts.main, parts.mainWindow, parts.prompt,
                  parts.hooks.of<vls::files::accounting::OrderExportHooks>(), *parts.currentOrder,
                  parts.hooks.of<vls::orders::OrderTabServices>(), *parts.loadedDrawing, *parts.catalogue});
  auto run = [exportParts](auto work) {
    return [exportParts, work] {
      if (!exportParts->current.Attached()) return;
      OrderExporter exporter(*exportParts);
      work(exporter);
    };
  };
  const vls::shell::ShellParts* running = &parts;
  const auto enabled = [running] { return CanExport(*running); };
  shell.Commands.setHandler(cmd::ExportOrderToolCard, run([](OrderExporter& e) { e.Group(); }), enabled);
  shell.Commands.setHandler(cmd::ExportOrderToolList, run([](OrderExporter& e) { e.Group(); }), enabled);
  shell.Commands.setHandler(cmd::ExportOrderPopup, run([](OrderExporter& e) { e.Popup(); }), enabled);

  // The buttons on the order card's bar and beside the order list's tools,
  // the item in the list's pop-up menu. The list's button is the networked
  // dealer's only, and its hint names the export.
  namespace places = vls::shell::places;
  shell.Commands.place({.place = places::OrderCardTools, .command = cmd::ExportOrderToolCard, .text = TextOrderExport});
  shell.Commands.place({.place = places::OrderListTools,
                        .command = cmd::ExportOrderToolList,
                        .text = TextOrderExport,
                        .after = QStringLiteral("Tool_add_polotno"),
                        .shown = [&shell] { return shell.State.Settings.NetDealerMode == 1; }});
  shell.Commands.place({.place = places::OrderListMenu, .command = cmd::ExportOrderPopup, .text = TextOrderExport});

  // The status step runs inside its transaction: the exports follow once it
  // has been committed, in the order the step gave the statuses.
  auto pending = std::make_shared<QList<PendingExport>>();
  parts.hooks.of<vls::orders::StatusStepHooks>().Export1COrder =
      [exportParts, pending](const QString& folder, const QString& serverId, int idZakaz) {
        pending->append({folder, serverId, idZakaz});
        if (pending->size() > 1) return;
        QTimer::singleShot(0, exportParts->main, [exportParts, pending] {
          const QList<PendingExport> orders = std::exchange(*pending, {});
          if (!exportParts->current.Attached()) return;
          OrderExporter exporter(*exportParts);
          for (const PendingExport& p : orders) exporter.Status(p.folder, p.serverId, p.idZakaz);
          exporter.TellWritten();
        });
      };
}

}  // namespace vls::files::accounting::ui
