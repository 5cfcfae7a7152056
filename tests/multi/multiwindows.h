#pragma once
// The divided ceiling's windows in the running main window, as a person
// reaches them: the program started with the construction tab, the drawing
// views and the multi-texture windows; an order opened on the multi-texture
// page and its design window opened from there; the construction tab's
// "Комбинированный потолок".

#include "app/shell/formmain.h"
#include "editor/multi/ui/formmulti.h"
#include "editor/multi/ui/registermultiwindow.h"
#include "editor/ui/registerconstruction.h"
#include "editor/views/ui/multitexturetab.h"
#include "editor/views/ui/registermulti.h"
#include "shell/commandids.h"
#include "tests/support/actionwatch.h"
#include "tests/support/mainwindowtest.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace vls::test::multi {

// Starts the main window with the construction tab, the drawing views and
// the multi-texture windows, and `more` when given.
inline bool StartMultiWindows(RunningMainWindow& run, const RunningMainWindow::Registration& more = {}) {
  if (more)
    return run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterDrawingViews,
                      vls::editor::multi::ui::RegisterMultiWindow, more});
  return run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterDrawingViews,
                    vls::editor::multi::ui::RegisterMultiWindow});
}

// A joined ceiling as the multi-texture windows take it: its room drawn
// (`bform`, corners `dkoord`, built), divided into `parts` (its fpoint
// records; none when empty).
inline qint64 InsertJoinedCeiling(RunningMainWindow& run, int number, const QString& bform, const QString& dkoord,
                                  const QString& parts = QString("")) {
  return run.InsertOrder({.number = number,
                          .bform = bform,
                          .dkoord = dkoord,
                          .steps = 31,
                          .dom = "0",
                          .canupdate = 0,
                          .more = {{"spayk", 1}, {"fpoint", parts}}});
}

// Order 7: a joined ceiling of 810 x 405 cm without parts yet.
inline qint64 InsertCeilingWithoutParts(RunningMainWindow& run) {
  return InsertJoinedCeiling(run, 7, "Last=4;0_1=405;1_2=810;2_3=405;0_3=810;0_2=905.5;", "0;0;0;405;810;405;810;0;");
}

// Order `id` made current from the order card, then the multi-texture page
// shown, which is made then; null (a failure added) when it is not.
inline vls::editor::ui::MultiTextureTab* ShowOnMultiPage(RunningMainWindow& run, qint64 id) {
  TFormMain& window = run.window;
  if (auto shown = run.ShowTab(window.TabInput); !shown) {
    ADD_FAILURE() << shown.message();
    return nullptr;
  }
  if (auto shown = run.ShowOrderInTab(id, window.TabMulti); !shown) {
    ADD_FAILURE() << shown.message();
    return nullptr;
  }
  auto* page = vls::editor::ui::FindMultiTextureTab(window.parts());
  if (!page) ADD_FAILURE() << "the multi-texture page was not made";
  return page;
}

// The page's design button clicked: the multi-texture window it opened, or
// null (a failure added).
inline vls::editor::multi::ui::TFormMulti* OpenDesignWindow(RunningMainWindow& run,
                                                            vls::editor::ui::MultiTextureTab& page) {
  page.ButtonDesign->click();
  auto* form = run.window.findChild<vls::editor::multi::ui::TFormMulti*>();
  if (!form) ADD_FAILURE() << "the design button opened no multi-texture window";
  return form;
}

// The construction tab's "Комбинированный потолок" once the commands were
// refreshed; null (a failure added) when it is missing or cannot be pressed.
inline QToolButton* CombinedCeilingButton(RunningMainWindow& run) {
  auto* button = run.window.findChild<QToolButton*>(vls::cmd::CombinedCeiling.toString());
  if (!button) {
    ADD_FAILURE() << "no button " << vls::cmd::CombinedCeiling.toString().toStdString();
    return nullptr;
  }
  run.window.Commands.refresh();
  if (!button->isEnabled()) {
    ADD_FAILURE() << vls::cmd::CombinedCeiling.toString().toStdString() << " is disabled";
    return nullptr;
  }
  return button;
}

// Runs what a person does (`act`) and checks that it is one action on the
// current order: its writes in one transaction, none outside it, one notice.
inline void ExpectOneAction(RunningMainWindow& run, const std::function<void()>& act) {
  vls::test::ActionWatch watch(run.db(), *run.window.parts().currentOrder);
  act();
  watch.Stop();
  EXPECT_EQ(watch.writingTransactions, 1) << watch.seen.join(u'\n').toStdString();
  EXPECT_EQ(watch.writesOutside, 0) << watch.seen.join(u'\n').toStdString();
  EXPECT_EQ(watch.notices, 1);
}

}  // namespace vls::test::multi
