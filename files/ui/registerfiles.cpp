#include "files/ui/registerfiles.h"

#include "construct/drawing/pointlabels.h"
#include "files/cadimport.h"
#include "files/ordersave.h"
#include "files/ui/cadreadingwindow.h"
#include "files/ui/drawingpreview.h"
#include "platform/prompt.h"
#include "platform/ui/toolbar.h"
#include "platform/userfolders.h"
#include "shell/commandbutton.h"
#include "shell/commandtable.h"
#include "shell/places.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "files/textids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <memory>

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
      *shell.ADOConnection, prompt, [&shell](vls::TextId id) { return shell.text(id); }, OrderFileOptionsOf(shell),
      request, &written, [&list](const std::function<void()>& write) { return list.RunOnOrder(write); });
  // The user is told where the order went, as after a sheet written to PDF.
  if (!written.isEmpty() && status)
    status(shell.text(filetext::OrderFileWritten).arg(QDir::toNativeSeparators(written)));
}

void ImportCadDrawing(vls::shell::Shell& shell, Prompt& prompt, QWidget* main, const OrderFileHooks& hooks) {
  const qint64 orderId = hooks.drawingOrder();
  if (orderId <= 0) return;
  auto text = [&shell](vls::TextId id) { return shell.text(id); };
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
  // A room larger than any ceiling asks whether the units are right; No
  // shows the preview again.
  DrawingPreview preview(drawing, text, main);
  do {
    if (preview.exec() != QDialog::Accepted || drawing.problem != CadDrawing::Problem::None) return;
  } while (!TakesDrawingOfItsSize(prompt, drawing, text));
  const OutlineTexts texts = BuildOutlineTexts(drawing.shapes, drawing.outline);
  hooks.storeDrawing([&](qint64 order) { return WriteImportedDrawing(*shell.ADOConnection, int(order), texts); });
}

}  // namespace

OrderFileOptions OrderFileOptionsOf(const vls::shell::Shell& shell) {
  return vls::files::OrderFileOptionsOf(shell.State.Settings);
}

namespace {

// What the order file commands need of the running program.
struct OrderFileEnv {
  vls::shell::Shell& shell;
  const vls::shell::ShellParts& parts;
  const OrderFileHooks& hooks;
};

bool OrderListThere(OrderFileEnv& env) { return env.hooks.orderList != nullptr; }
bool ConstructionThere(OrderFileEnv& env) { return env.hooks.drawingOrder && env.hooks.storeDrawing; }

void RunSaveOrderFile(OrderFileEnv& env) {
  if (!OrderListThere(env)) return;
  // The line stays until the next one takes its place or another order is
  // shown: gone after a few seconds, it told nothing to a user who looked up
  // a moment later.
  const vls::shell::MainWindowParts& main = env.parts.main;
  SaveCurrentOrder(env.shell, env.parts.prompt(), env.hooks,
                   [&main](const QString& text) { main.showAboutOrder(text); });
}
bool CanSaveOrderFile(OrderFileEnv& env) { return OrderListThere(env) && env.hooks.orderList->CurrentOrderId() > 0; }

void RunImportDrawing(OrderFileEnv& env) {
  if (ConstructionThere(env)) ImportCadDrawing(env.shell, env.parts.prompt(), env.parts.mainWindow, env.hooks);
}
bool CanImportDrawing(OrderFileEnv& env) { return ConstructionThere(env) && env.hooks.drawingOrder() > 0; }

const vls::shell::CommandRow<OrderFileEnv> OrderFileCommands[] = {
    {cmd::SaveOrderFile, &RunSaveOrderFile, &CanSaveOrderFile},
    {cmd::ImportDrawing, &RunImportDrawing, &CanImportDrawing},
};

}  // namespace

void RegisterOrderFileCommands(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  auto env = std::make_shared<OrderFileEnv>(OrderFileEnv{shell, parts, parts.hooks.of<OrderFileHooks>()});
  vls::shell::AttachCommands(shell.Commands, env, OrderFileCommands);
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
                        .text = TextSaveOrder});
}

}  // namespace vls::files::ui
