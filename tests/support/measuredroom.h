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
// Ends on the cut tab; the test fails when a tab is missing.
inline void MeasureAndAcceptTheCut(RunningMainWindow& run, qint64 order, const char* lengths) {
  TFormMain& window = run.window;
  ASSERT_TRUE(run.ShowOrderInTab(order, window.TabBaseForm));
  auto* construction = vls::editor::ui::FindConstructionTab(window.parts());
  ASSERT_NE(construction, nullptr);
  construction->MemoLength->setPlainText(QString::fromUtf8(lengths));
  construction->ButtonApplyLength->click();
  window.PageControlMain->setCurrentWidget(window.TabSquare);
  auto* cut = vls::editor::ui::FindCutTab(window.parts());
  ASSERT_NE(cut, nullptr);
  run.prompt.answer(vls::PromptAnswer::Yes).answer(vls::PromptAnswer::Yes);
  cut->ButtonShovApply->click();
}

}  // namespace vls::test
