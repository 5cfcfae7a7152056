#include "images/ui/registerimages.h"

#include "images/picturesource.h"
#include "images/ui/applyimagesdialog.h"
#include "images/ui/dbimagesdialog.h"
#include "platform/databaseerror.h"
#include "platform/prompt.h"
#include "shell/commandtable.h"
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

// What the picture catalogue commands need of the running program.
struct PicturesEnv {
  vls::shell::Shell& shell;
  QWidget* main;
  std::function<vls::Prompt&()> prompt;
};

bool DatabaseOpen(PicturesEnv& env) { return env.shell.DatabaseOpen(); }

// "Каталог Арт-Печати"
void OpenArtCatalogue(PicturesEnv& env) {
  vls::shell::Shell& shell = env.shell;
  shell.State.PictureTableName = TableName(PictureTable::Art);
  Guarded(env.prompt(), [&] {
    TFormDBImages window(*shell.ADOConnection, shell.State.TextTable, env.prompt(), PictureTable::Art,
                         shell.State.Settings.id_imageorder, env.main);
    window.exec();
  });
}

// "Каталог Apply"
void OpenApplyCatalogue(PicturesEnv& env) {
  Guarded(env.prompt(), [&] {
    TFormApplyImages window(*env.shell.ADOConnection, env.shell.State.TextTable, env.prompt(), env.main);
    window.exec();
  });
}

const vls::shell::CommandRow<PicturesEnv> PictureCommands[] = {
    {cmd::ArtPrintCatalogue, &OpenArtCatalogue, &DatabaseOpen},
    {cmd::ApplyCatalogue, &OpenApplyCatalogue, &DatabaseOpen},
};

}  // namespace

void RegisterPictureWindows(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  auto env = std::make_shared<PicturesEnv>(PicturesEnv{shell, parts.mainWindow, parts.prompt});
  vls::shell::AttachCommands(shell.Commands, env, PictureCommands);
  // The painters find pictures through one source on the order database.
  auto source = std::make_shared<std::unique_ptr<DatabasePictureSource>>();
  shell.SessionSetUp.append([&shell, source] {
    if (!shell.ADOConnection) return;
    *source = std::make_unique<DatabasePictureSource>(*shell.ADOConnection);
    SetSharedPictureSource(source->get());
  });
}

}  // namespace vls::images::ui
