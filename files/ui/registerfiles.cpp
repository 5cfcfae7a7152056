#include "files/ui/registerfiles.h"

#include "construct/drawing/pointlabels.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/outlinetools.h"
#include "editor/ui/registerconstruction.h"
#include "files/cadimport.h"
#include "files/ordersave.h"
#include "files/ui/cadreadingwindow.h"
#include "files/ui/drawingpreview.h"
#include "orders/orderlistrows.h"
#include "orders/orderscontroller.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/ui/toolbar.h"
#include "shell/commandbutton.h"
#include "shell/shell.h"
#include "shell/shellparts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace vls::files::ui {
namespace {

enum : int {
  TextImportHint = 1139,
  TextDxfFilter = 1713,
  TextTooLarge = 2502,
  TextCannotRead = 1720,
  TextSaveOrder = 521,
};

const QString kImportCommand = QStringLiteral("ToolImportFromAuto");

QString ExistingFolder(const QString& wanted, const QString& fallback) {
  return !wanted.isEmpty() && QFileInfo(wanted).isDir() ? wanted : fallback;
}

void SaveCurrentOrder(vls::shell::Shell& shell, Prompt& prompt, vls::orders::ui::OrdersTab& tab) {
  vls::orders::OrdersController& c = tab.Controller();
  const int orderId = c.CurrentOrderId();
  if (orderId <= 0 || c.CurrentRow() < 0) return;
  const vls::orders::OrderListRow& row = c.Rows().At(c.CurrentRow());
  SaveOrderRequest request;
  request.orderId = orderId;
  request.clientName = row.name;
  request.number = row.Verszak;
  request.folder = ExistingFolder(shell.State.Settings.FileSave5, shell.State.DataFolder);
  tab.Run([&] {
    SaveOrderFile(
        *shell.ADOConnection, prompt, [&shell](int n) { return shell.text(n); }, OrderFileOptionsOf(shell), request);
    // The positions copy was renewed: the list and card show the row as written.
    c.Rows().Refresh(orderId);
  });
}

void ImportCadDrawing(vls::shell::Shell& shell, Prompt& prompt, QWidget* main, vls::editor::ui::ConstructionTab& tab) {
  const qint64 orderId = tab.Order();
  if (orderId <= 0) return;
  auto text = [&shell](int n) { return shell.text(n); };
  FileDialogRequest dialog;
  dialog.title = text(TextImportHint);
  dialog.folder = ExistingFolder(shell.State.Settings.FileSave4, shell.State.DataFolder);
  dialog.filter = text(TextDxfFilter);
  const std::optional<FileChoice> choice = prompt.openFile(dialog);
  if (!choice || choice->path.isEmpty()) return;
  QFile file(choice->path);
  if (!file.open(QIODevice::ReadOnly)) {
    prompt.error(QString(), text(TextCannotRead).arg(QDir::toNativeSeparators(choice->path)));
    return;
  }
  if (file.size() > CadLimits().bytes) {
    prompt.warning(QString(), text(TextTooLarge));
    return;
  }
  const QByteArray bytes = file.readAll();
  CadReadingWindow reading(text, main);
  CadDrawing drawing = reading.Read(bytes);
  if (drawing.problem != CadDrawing::Problem::None) {
    const QString why = CadProblemMessage(drawing, text);
    if (!why.isEmpty()) prompt.warning(QString(), why);
    return;
  }
  CadShapes& shapes = drawing.shapes;
  const AssembledOutline& outline = drawing.outline;
  DrawingPreview preview(shapes, outline, text, main);
  if (preview.exec() != QDialog::Accepted) return;
  const OutlineTexts texts = BuildOutlineTexts(shapes, outline);
  if (!tab.GuardedWrite([&] { WriteImportedDrawing(*shell.ADOConnection, int(orderId), texts); })) return;
  if (!texts.drawing.isEmpty()) tab.AfterWrite();
}

// The import's tool button at the end of the construction tab's tool bar.
void AddImportButton(vls::shell::Shell& shell, QWidget* main) {
  if (main->findChild<QToolButton*>(kImportCommand)) return;
  vls::editor::ui::ConstructionTab* construction = vls::editor::ui::FindConstructionTab(main);
  QToolButton* neighbour = construction ? construction->Tools().ToolButtonReorient : nullptr;
  auto* bar = neighbour ? qobject_cast<QToolBar*>(neighbour->parentWidget()) : nullptr;
  if (!bar) return;
  QToolButton* button = vls::ui::AddToolCommand(bar, kImportCommand, QStringLiteral("DXF"), shell.text(TextImportHint));
  vls::shell::BindCommandButton(button, shell.Commands, kImportCommand);
}

// "Сохранить заказ" in the order list's pop-up menu runs the same command.
void AddPopupSave(vls::shell::Shell& shell, QWidget* main) {
  auto* tab = vls::orders::ui::FindOrdersTab(main);
  auto* list = tab ? tab->ListWidget() : nullptr;
  if (!list || !list->PopupMenuGrid || list->PopupMenuGrid->findChild<QAction*>(QStringLiteral("menupopup_save_zak")))
    return;
  QMenu* menu = list->PopupMenuGrid;
  QAction* save = menu->addAction(shell.text(TextSaveOrder), menu,
                                  [&shell] { shell.Commands.trigger(QStringLiteral("menu_save_zak")); });
  save->setObjectName(QStringLiteral("menupopup_save_zak"));
  QObject::connect(menu, &QMenu::aboutToShow, save,
                   [&shell, save] { save->setEnabled(shell.Commands.isEnabled(QStringLiteral("menu_save_zak"))); });
}

}  // namespace

OrderFileOptions OrderFileOptionsOf(const vls::shell::Shell& shell) {
  const vls::Settings& s = shell.State.Settings;
  OrderFileOptions o;
  o.replaceClient = s.replace_client;
  o.dealerNick = s.nikdealer.isEmpty() ? QStringLiteral(" ") : s.nikdealer;
  o.sobr = s.SObr;
  o.ksobr = s.KSObr;
  o.picturesFromData = s.SqlServerMode == 1;
  return o;
}

void RegisterOrderFileCommands(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  const std::function<Prompt&()> prompt = parts.prompt;

  auto hasOrder = [main] {
    auto* t = vls::orders::ui::FindOrdersTab(main);
    return t && t->Controller().CurrentOrderId() > 0;
  };
  shell.Commands.setHandler(
      QStringLiteral("menu_save_zak"),
      [&shell, main, prompt] {
        if (auto* t = vls::orders::ui::FindOrdersTab(main)) SaveCurrentOrder(shell, prompt(), *t);
      },
      hasOrder);

  shell.Commands.setHandler(
      kImportCommand,
      [&shell, main, prompt] {
        if (auto* t = vls::editor::ui::FindConstructionTab(main)) ImportCadDrawing(shell, prompt(), main, *t);
      },
      [main] {
        auto* t = vls::editor::ui::FindConstructionTab(main);
        return t && t->Order() > 0;
      });
  shell.MainBlock.append([&shell, main] {
    AddImportButton(shell, main);
    AddPopupSave(shell, main);
  });
}

}  // namespace vls::files::ui
