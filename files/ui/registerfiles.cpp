#include "files/ui/registerfiles.h"

#include "construct/drawing/pointlabels.h"
#include "files/cadimport.h"
#include "files/ordersave.h"
#include "files/ui/cadreadingwindow.h"
#include "files/ui/drawingpreview.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/ui/toolbar.h"
#include "platform/userfolders.h"
#include "shell/commandbutton.h"
#include "shell/places.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "texts/textids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace vls::files::ui {
namespace {

constexpr TextId TextImportHint = txt::ImportAutoCAD;
constexpr TextId TextDxfFilter = txt::DXFDrawingDxf;
constexpr TextId TextTooLarge = txt::DrawingTooLargeFile;
constexpr TextId TextCannotRead = txt::CannotReadFile;
constexpr TextId TextSaveOrder = txt::SaveOrderFile;

QString ExistingFolder(const QString& wanted, const QString& fallback) {
  return !wanted.isEmpty() && QFileInfo(wanted).isDir() ? wanted : fallback;
}

void SaveCurrentOrder(vls::shell::Shell& shell, Prompt& prompt, const OrderFileHooks& hooks,
                      const std::function<void(const QString&)>& status) {
  OrderListAccess& list = *hooks.orderList;
  const int orderId = list.CurrentOrderId();
  if (orderId <= 0) return;
  const std::optional<CurrentOrderRow> row = list.CurrentRow();
  if (!row) return;
  SaveOrderRequest request;
  request.orderId = orderId;
  request.clientName = row->clientName;
  request.number = row->number;
  request.folder = ExistingFolder(shell.State.Settings.FileSave5, vls::UserDocumentsFolder(shell.State.DataFolder));
  QString written;
  // The positions copy renewed is one action on the order, after the questions.
  SaveOrderFile(
      *shell.ADOConnection, prompt, [&shell](int n) { return shell.text(n); }, OrderFileOptionsOf(shell), request,
      &written, [&list](const std::function<void()>& write) { return list.RunOnOrder(write); });
  // The user is told where the order went, as after a sheet written to PDF.
  if (!written.isEmpty() && status)
    status(shell.text(filetext::OrderFileWritten).arg(QDir::toNativeSeparators(written)));
}

void ImportCadDrawing(vls::shell::Shell& shell, Prompt& prompt, QWidget* main, const OrderFileHooks& hooks) {
  const qint64 orderId = hooks.drawingOrder();
  if (orderId <= 0) return;
  auto text = [&shell](int n) { return shell.text(n); };
  FileDialogRequest dialog;
  dialog.title = text(TextImportHint);
  dialog.folder = ExistingFolder(shell.State.Settings.FileSave4, vls::UserDocumentsFolder(shell.State.DataFolder));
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
  // A drawing too small in the unit guessed for a file without one goes to
  // the preview, where another unit may make it a room.
  const bool unitChoice = drawing.problem == CadDrawing::Problem::TooSmall && drawing.unitless;
  if (drawing.problem != CadDrawing::Problem::None && !unitChoice) {
    const QString why = CadProblemMessage(drawing, text);
    if (!why.isEmpty()) prompt.warning(QString(), why);
    return;
  }
  DrawingPreview preview(drawing, text, main);
  if (preview.exec() != QDialog::Accepted || drawing.problem != CadDrawing::Problem::None) return;
  const OutlineTexts texts = BuildOutlineTexts(drawing.shapes, drawing.outline);
  hooks.storeDrawing([&](qint64 order) { return WriteImportedDrawing(*shell.ADOConnection, int(order), texts); });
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
  const OrderFileHooks* hooks = &parts.hooks.of<OrderFileHooks>();

  auto orderList = [hooks] { return hooks->orderList != nullptr; };
  // The line stays until the next one takes its place: gone after a few
  // seconds, it told nothing to a user who looked up a moment later.
  const auto status = [main](const QString& text) {
    if (auto* window = qobject_cast<QMainWindow*>(main); window && window->statusBar())
      window->statusBar()->showMessage(text);
  };
  shell.Commands.setHandler(
      cmd::SaveOrderFile,
      [&shell, prompt, hooks, orderList, status] {
        if (orderList()) SaveCurrentOrder(shell, prompt(), *hooks, status);
      },
      [hooks, orderList] { return orderList() && hooks->orderList->CurrentOrderId() > 0; });

  auto construction = [hooks] { return hooks->drawingOrder && hooks->storeDrawing; };
  shell.Commands.setHandler(
      cmd::ImportDrawing,
      [&shell, main, prompt, hooks, construction] {
        if (construction()) ImportCadDrawing(shell, prompt(), main, *hooks);
      },
      [hooks, construction] { return construction() && hooks->drawingOrder() > 0; });
  // The import's tool button at the end of the construction tab's tool bar,
  // "Сохранить заказ" in the order list's pop-up menu.
  shell.Commands.place({.place = vls::shell::places::DrawingTools,
                        .command = cmd::ImportDrawing,
                        .caption = QStringLiteral("DXF"),
                        .before = cmd::CombinedCeiling.toString(),
                        .hint = [&shell] { return shell.text(TextImportHint); }});
  shell.Commands.place({.place = vls::shell::places::OrderListMenu,
                        .name = QStringLiteral("menupopup_save_zak"),
                        .command = cmd::SaveOrderFile,
                        .textNumber = TextSaveOrder});
}

}  // namespace vls::files::ui
