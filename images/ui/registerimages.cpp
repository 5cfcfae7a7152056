#include "images/ui/registerimages.h"

#include "images/picturesource.h"
#include "images/ui/applyimagesdialog.h"
#include "images/ui/dbimagesdialog.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "shell/shell.h"
#include "shell/shellparts.h"

#include <memory>

namespace vls::images::ui {

namespace {

// Opening a window reads its list: a failure is told, not thrown out of the menu.
void Guarded(vls::Prompt& prompt, const std::function<void()>& open) {
  try {
    open();
  } catch (const vls::DatabaseError& e) {
    prompt.failure(e);
  }
}

}  // namespace

void RegisterPictureWindows(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  auto prompt = parts.prompt;
  auto source = std::make_shared<std::unique_ptr<DatabasePictureSource>>();

  auto open = [&shell] { return shell.ADOConnection && shell.ADOConnection->isOpen(); };
  shell.Commands.setHandler(
      QStringLiteral("Menu_image_db"),
      [&shell, main, prompt] {
        shell.State.PictureTableName = TableName(PictureTable::Art);
        Guarded(prompt(), [&] {
          TFormDBImages window(*shell.ADOConnection, shell.State.TextTable, prompt(), PictureTable::Art,
                               shell.State.Settings.id_imageorder, main);
          window.exec();
        });
      },
      open);
  shell.Commands.setHandler(
      QStringLiteral("DBApply"),
      [&shell, main, prompt] {
        Guarded(prompt(), [&] {
          TFormApplyImages window(*shell.ADOConnection, shell.State.TextTable, prompt(), main);
          window.exec();
        });
      },
      open);

  // The painters find pictures through one source on the order database.
  shell.SessionSetUp.append([&shell, source] {
    if (!shell.ADOConnection) return;
    *source = std::make_unique<DatabasePictureSource>(*shell.ADOConnection);
    SetSharedPictureSource(source->get());
  });
}

}  // namespace vls::images::ui
