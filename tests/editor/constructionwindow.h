#pragma once
// The running main window with the construction tab, for the tests that
// drive that tab and its tools as a person does.

#include "app/shell/formmain.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/registerconstruction.h"
#include "platform/database.h"
#include "tests/support/mainwindowtest.h"

#include <gtest/gtest.h>

namespace vls::editor::ui {

// The main window with the construction tab registered, started; the tab
// is made at the start, its controls by the lookup.
class ConstructionWindowTest : public ::testing::Test {
 protected:
  // False when the window did not start or made no construction tab.
  bool Start() {
    if (!run.Start({RegisterConstructionTab})) return false;
    tab = FindConstructionTab(window.parts());
    return tab != nullptr;
  }
  vls::Database& db() const { return *window.Core.ADOConnection; }

  vls::test::RunningMainWindow run;
  TFormMain& window = run.window;
  vls::ScriptedPrompt& prompt = run.prompt;
  ConstructionTab* tab = nullptr;
};

// The suite of the construction tab's tests, which live in more than one file.
class ConstructionTabInMainWindow : public ConstructionWindowTest {};

}  // namespace vls::editor::ui
