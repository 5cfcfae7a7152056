#include "files/accounting/ui/orderexport1c.h"

#include "documents/spreadsheet/documentservices.h"
#include "files/accounting/exporthooks.h"
#include "files/accounting/orderexport.h"
#include "files/accounting/ui/orderchoice.h"
#include "orders/orderlistrows.h"
#include "orders/orderscontroller.h"
#include "orders/orderstatus.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/rowset.h"
#include "platform/settings.h"
#include "platform/settingsstore.h"
#include "print/ui/registerprint.h"
#include "print/ui/tabprint.h"
#include "shell/commandbutton.h"
#include "shell/shell.h"
#include "shell/shellparts.h"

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

const QString kOrderExportTool = QStringLiteral("Tool1С");
const QString kOrderExportList = QStringLiteral("Tool1С_1");
const QString kOrderExportPopup = QStringLiteral("Menu_export_1c");

namespace {

using vls::orders::ui::OrdersTab;

enum : int {
  TextOrderExport = 1305,     // "Экспорт 1C": the buttons' hint and the pop-up item
  TextOrderFileFilter = 515,  // "Файл выгрузки 1C|*.ini|Файл выгрузки 1C XML|*.xml"
  TextPageNotWritten = 518,   // "Файл %1 не записан: %2"
};

// Restores `format1c` and re-enables the order grid on every way out.
class RunScope {
 public:
  RunScope(vls::Settings& settings, OrdersTab& tab, bool disableGrid)
      : m_settings(settings), m_format(settings.format1c) {
    if (auto* list = tab.ListWidget(); list && disableGrid) {
      m_grid = list->GridOrders;
      m_grid->setEnabled(false);
    }
  }
  ~RunScope() {
    m_settings.format1c = m_format;
    if (m_grid) m_grid->setEnabled(true);
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  vls::Settings& m_settings;
  int m_format;
  QPointer<QWidget> m_grid;
};

class OrderExporter {
 public:
  OrderExporter(vls::shell::Shell& shell, const vls::shell::MainWindowParts& pages, QWidget* main, Prompt& prompt,
                const OrderExportHooks& hooks)
      : m_shell(shell), m_pages(pages), m_main(main), m_prompt(prompt), m_hooks(hooks) {}

  // The list moved to the order with this key; false when it is not in the list.
  bool MoveTo(OrdersTab& tab, int idZakaz) {
    int row = -1;
    tab.Run([&] { row = tab.Controller().Rows().RowOf(idZakaz); });
    if (row < 0) return false;
    if (tab.Controller().CurrentRow() != row) tab.Controller().SetCurrentRow(row);
    return tab.Controller().CurrentOrderId() == idZakaz;
  }

  // Exports the list's current order; every failure is shown and the caller
  // goes on with its next order.
  void ExportCurrent(OrdersTab& tab, const QString& folder, const QString& name) {
    vls::orders::OrdersController& c = tab.Controller();
    const int id = c.CurrentOrderId();
    if (id <= 0 || c.CurrentRow() < 0) return;
    print::ui::TabPrint* print = print::ui::FilledTabPrint(m_pages, m_main);
    OrderExportView view;
    view.text = [this](int n) { return m_shell.text(n); };
    view.orderNumber = c.Rows().At(c.CurrentRow()).Verszak;
    view.artPrintArea = LoadedArtPrintArea(id);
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
    const bool read = tab.Run(
        [&] { result = ExportOrderFor1C(*m_shell.ADOConnection, tab.Catalog(), id, folder, name, settings, view); });
    QApplication::restoreOverrideCursor();
    if (!read) return;
    if (result.message) {
      m_prompt.warning(QString(), m_shell.text(result.message));
      return;
    }
    for (const OrderExportError& error : result.errors)
      m_prompt.error(QString(), m_shell.text(TextPageNotWritten, {QDir::toNativeSeparators(error.file), error.reason}));
    const QDir into(folder);
    for (const QString& page : std::as_const(result.pages))
      m_written[folder] << QDir::toNativeSeparators(into.relativeFilePath(page));
    if (!result.orderFile.isEmpty()) m_written[folder] << into.relativeFilePath(result.orderFile);
  }

  // The last word of a run: what it wrote, folder by folder.
  void TellWritten() {
    const auto text = [this](int n) { return m_shell.text(n); };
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

  // The live child orders of the current order (ini-style files), the list
  // left on the last child found in it.
  void ExportChildren(OrdersTab& tab, const QString& folder) {
    vls::orders::OrdersController& c = tab.Controller();
    if (c.CurrentRow() < 0) return;
    const int parent = c.Rows().At(c.CurrentRow()).id_server;
    if (parent <= 0) return;
    m_shell.State.Settings.format1c = 0;
    QList<int> children;
    if (!tab.Run([&] {
          for (const qint64 child : vls::orders::OrderStore(*m_shell.ADOConnection).LiveChildren(parent))
            children << int(child);
        }))
      return;
    // A child that the list does not show (its filter hides it) is skipped.
    for (int child : children)
      if (MoveTo(tab, child)) ExportCurrent(tab, folder, c.Rows().At(c.CurrentRow()).Verszak);
  }

  // The toolbar buttons: the file dialog, then the order and its children.
  void Group(OrdersTab& tab) {
    vls::orders::OrdersController& c = tab.Controller();
    if (c.CurrentRow() < 0) return;
    vls::Settings& s = m_shell.State.Settings;
    FileDialogRequest request;
    request.folder = ExportFolder();
    request.fileName = c.Rows().At(c.CurrentRow()).Verszak;
    request.filter = m_shell.text(TextOrderFileFilter);
    request.filterIndex = s.format1c + 1;
    request.defaultExtension = QStringLiteral("ini");
    const std::optional<FileChoice> choice = m_prompt.saveFile(request);
    if (!choice || choice->path.isEmpty()) return;
    RunScope scope(s, tab, true);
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
    ExportCurrent(tab, folder, name);
    ExportChildren(tab, folder);
    TellWritten();
  }

  // The pop-up item: the current order and its children, or every selected
  // row without children, into `FileSave1` as ini-style files.
  void Popup(OrdersTab& tab) {
    vls::orders::OrdersController& c = tab.Controller();
    vls::Settings& s = m_shell.State.Settings;
    const QString folder = ExportFolder();
    QList<int> selected;
    if (auto* list = tab.ListWidget())
      for (const QModelIndex& i : list->GridOrders->selectionModel()->selectedRows()) selected << i.row();
    if (selected.size() < 2) {
      if (c.CurrentRow() < 0) return;
      const int start = c.CurrentOrderId();
      RunScope scope(s, tab, true);
      s.format1c = 0;
      ExportCurrent(tab, folder, c.Rows().At(c.CurrentRow()).Verszak);
      ExportChildren(tab, folder);
      MoveTo(tab, start);
      TellWritten();
      return;
    }
    std::sort(selected.begin(), selected.end());
    QList<int> keys;
    for (int row : selected) keys << c.Rows().At(row).id_zakaz;
    for (int key : keys) {
      if (!MoveTo(tab, key)) continue;
      RunScope scope(s, tab, false);
      s.format1c = 0;
      ExportCurrent(tab, folder, c.Rows().At(c.CurrentRow()).Verszak);
    }
    TellWritten();
  }

  // The status step: the order whose status changed, found by its key.
  void Status(OrdersTab& tab, const QString& folder, const QString& serverId, int idZakaz) {
    if (MoveTo(tab, idZakaz)) ExportCurrent(tab, folder.trimmed().isEmpty() ? ExportFolder() : folder, serverId);
  }

 private:
  vls::shell::Shell& m_shell;
  const vls::shell::MainWindowParts m_pages;
  QWidget* m_main;
  Prompt& m_prompt;
  const OrderExportHooks& m_hooks;
  QMap<QString, QStringList> m_written;  // files written, by folder
};

// The painters the pages need: the drawing sheet always, the fax sheet too.
// A print tab not made yet registers both when it is made.
bool CanExport(const vls::shell::MainWindowParts& pages, QWidget* main) {
  auto* tab = vls::orders::ui::FindOrdersTab(main);
  if (!tab || tab->Controller().CurrentOrderId() <= 0) return false;
  auto* print = print::ui::FindTabPrint(main);
  if (!print) return print::ui::TabPrintAvailable(pages, main);
  return print->Painters().Has(print::SheetKind::Picture) && print->Painters().Has(print::SheetKind::Fax);
}

QToolButton* ExportButton(vls::shell::Shell& shell, const QString& name, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(shell.text(TextOrderExport));
  b->setToolTip(shell.text(TextOrderExport));
  BindCommandButton(b, shell.Commands, name);
  return b;
}

// The buttons and the pop-up item, once the orders tab's widgets exist.
void AddControls(vls::shell::Shell& shell, QWidget* main) {
  auto* tab = vls::orders::ui::FindOrdersTab(main);
  if (!tab) return;
  // The buttons follow the current order: a new database has none at first,
  // and its first order must not wait for a restart to be exported.
  auto follow = [&shell, tab](QToolButton* button) {
    QObject::connect(&tab->Controller(), &vls::orders::OrdersController::currentOrderLoaded, button,
                     [&shell, button] { button->setEnabled(shell.Commands.isEnabled(button->objectName())); });
    return button;
  };
  if (auto* card = tab->CardWidget(); card && card->ToolBarOrders && !main->findChild<QToolButton*>(kOrderExportTool))
    card->ToolBarOrders->addWidget(follow(ExportButton(shell, kOrderExportTool, card->ToolBarOrders)));
  auto* list = tab->ListWidget();
  if (!list) return;
  if (!main->findChild<QToolButton*>(kOrderExportList)) {
    // Beside the list's other tool buttons.
    for (QBoxLayout* row : list->findChildren<QBoxLayout*>())
      if (int at = row->indexOf(list->Tool_add_polotno); at >= 0) {
        row->insertWidget(at + 1, follow(ExportButton(shell, kOrderExportList, list)));
        break;
      }
  }
  if (list->PopupMenuGrid && !list->PopupMenuGrid->findChild<QAction*>(kOrderExportPopup)) {
    QMenu* menu = list->PopupMenuGrid;
    QAction* item =
        menu->addAction(shell.text(TextOrderExport), menu, [&shell] { shell.Commands.trigger(kOrderExportPopup); });
    item->setObjectName(kOrderExportPopup);
    QObject::connect(menu, &QMenu::aboutToShow, item,
                     [&shell, item] { item->setEnabled(shell.Commands.isEnabled(kOrderExportPopup)); });
  }
}

struct PendingExport {
  QString folder, serverId;
  int idZakaz = 0;
};

}  // namespace

void RegisterOrderExport1C(vls::shell::Shell& shell, const vls::shell::MainWindowParts& pages, QWidget* main,
                           const std::function<Prompt&()>& prompt, const OrderExportHooks* hooks) {
  auto run = [&shell, pages, main, prompt, hooks](auto work) {
    return [&shell, pages, main, prompt, hooks, work] {
      if (auto* tab = vls::orders::ui::FindOrdersTab(main)) {
        OrderExporter exporter(shell, pages, main, prompt(), *hooks);
        work(exporter, *tab);
      }
    };
  };
  const auto enabled = [pages, main] { return CanExport(pages, main); };
  shell.Commands.setHandler(kOrderExportTool, run([](OrderExporter& e, OrdersTab& tab) { e.Group(tab); }), enabled);
  shell.Commands.setHandler(kOrderExportList, run([](OrderExporter& e, OrdersTab& tab) { e.Group(tab); }), enabled);
  shell.Commands.setHandler(kOrderExportPopup, run([](OrderExporter& e, OrdersTab& tab) { e.Popup(tab); }), enabled);

  // The buttons join the order card and list before the main window's language
  // pass, whose dealer layout shows the list's button in networked mode only.
  shell.PagesFilled.append([&shell, main] { AddControls(shell, main); });
  shell.MainBlock.append([&shell, pages, main, prompt, hooks] {
    auto* tab = vls::orders::ui::FindOrdersTab(main);
    if (!tab) return;
    // The status step runs inside its transaction: the exports follow once it
    // has been committed, in the order the step gave the statuses.
    auto pending = std::make_shared<QList<PendingExport>>();
    tab->StatusStep().Hooks.Export1COrder = [&shell, pages, main, prompt, hooks, pending](
                                                const QString& folder, const QString& serverId, int idZakaz) {
      pending->append({folder, serverId, idZakaz});
      if (pending->size() > 1) return;
      QTimer::singleShot(0, main, [&shell, pages, main, prompt, hooks, pending] {
        const QList<PendingExport> orders = std::exchange(*pending, {});
        auto* t = vls::orders::ui::FindOrdersTab(main);
        if (!t) return;
        OrderExporter exporter(shell, pages, main, prompt(), *hooks);
        for (const PendingExport& p : orders) exporter.Status(*t, p.folder, p.serverId, p.idZakaz);
        exporter.TellWritten();
      });
    };
  });
}

}  // namespace vls::files::accounting::ui
