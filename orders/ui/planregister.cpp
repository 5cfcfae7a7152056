/*
 * Hands the window registry one factory per plan configuration; each factory, when run, checks
 * that the database is open and builds a hidden TPlanWindow from the shell's state at that moment.
 */
#include "orders/ui/planregister.h"

#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "documents/spreadsheet/documentservices.h"
#include "documents/templates/shippedtemplates.h"
#include "orders/ui/planwindow.h"
#include "platform/settingsstore.h"

#include <QDir>

#include <stdexcept>

namespace vls::orders::ui {

void RegisterPlanWindows(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  const std::function<Prompt&()> prompt = parts.prompt;
  for (const planning::PlanConfig* config : {&planning::MountingPlan(), &planning::ProductionPlan()}) {
    // The shell is captured by reference and must outlive the registered factories. The prompt
    // getter and the configuration pointer are captured by value, because both locals are gone
    // once this function has returned.
    parts.windows.registerWindow(config->windowName, [&shell, prompt, config](QWidget* owner) -> QWidget* {
      if (!shell.DatabaseOpen() || !shell.Store) throw std::runtime_error("the order database is not open");
      documents::DocumentServices services;
      services.shippedTemplates = documents::ShippedTemplatesFolder();
      services.userTemplates = QDir(shell.State.DataFolder).filePath(QStringLiteral("templates"));
      const vls::TextTable& texts = shell.State.TextTable;
      auto* w = new TPlanWindow(
          *config, *shell.ADOConnection, *shell.Store, prompt(), [&texts](vls::TextId id) { return texts.text(id); },
          shell.State.DataFolder, documents::TemplatePath(services, config->templateName), owner);
      w->LangIndex = shell.State.Settings.LangIndex;
      w->hide();
      return w;
    });
  }
}

}  // namespace vls::orders::ui
