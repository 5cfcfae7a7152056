#pragma once
// An order of a running main window taken from its card to its cut as a
// person does: the room measured on the construction tab, then the cut tab's
// strips accepted (both of its questions answered yes).

#include "app/shell/formmain.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/cuttab.h"
#include "platform/prompt.h"
#include "tests/support/mainwindowtest.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace vls::test {

// `lengths` as typed into the construction tab's lengths ("AB=400;BC=300;...").
// Ends on the cut tab and gives it; null (a failure added) when a tab is missing.
inline vls::editor::ui::CutTab* MeasureAndAcceptTheCut(RunningMainWindow& run, qint64 order, const char* lengths) {
  TFormMain& window = run.window;
  if (auto shown = run.ShowOrderInTab(order, window.TabBaseForm); !shown) {
    ADD_FAILURE() << shown.message();
    return nullptr;
  }
  auto* construction = vls::editor::ui::FindConstructionTab(window.parts());
  if (!construction) {
    ADD_FAILURE() << "no construction tab";
    return nullptr;
  }
  construction->MemoLength->setPlainText(QString::fromUtf8(lengths));
  construction->ButtonApplyLength->click();
  window.PageControlMain->setCurrentWidget(window.TabSquare);
  auto* cut = vls::editor::ui::FindCutTab(window.parts());
  if (!cut) {
    ADD_FAILURE() << "no cut tab";
    return nullptr;
  }
  run.prompt.answer(vls::PromptAnswer::Yes).answer(vls::PromptAnswer::Yes);
  cut->ButtonShovApply->click();
  return cut;
}

}  // namespace vls::test
