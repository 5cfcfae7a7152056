// The drawing tabs' tool bars in the running main window, in Russian with real
// fonts: on a window too narrow for a bar, the commands beyond its edge are
// offered by the bar's "»" menu and run from there.

#include "app/shell/formmain.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"
#include "editor/ui/registermounting.h"
#include "editor/ui/registershapes.h"
#include "tests/support/mainwindowtest.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

using namespace vls::editor::ui;

namespace {

QToolButton* ExtensionButton(QToolBar* bar) {
  return bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
}

// The commands of `bar` (its buttons, not the edits and lists placed on it)
// that are neither shown on the bar nor offered by its extension menu.
QStringList Unreachable(QToolBar* bar) {
  QToolButton* extension = ExtensionButton(bar);
  const QList<QAction*> offered =
      extension && extension->isVisible() && extension->menu() ? extension->menu()->actions() : QList<QAction*>{};
  QStringList lost;
  for (QAction* action : bar->actions()) {
    if (action->isSeparator() || !action->isVisible() || qobject_cast<QWidgetAction*>(action)) continue;
    QWidget* button = bar->widgetForAction(action);
    if (button && button->isVisible()) continue;
    if (!offered.contains(action)) lost << (button ? button->objectName() : action->text());
  }
  return lost;
}

// The commands of `bar` that went into its extension menu.
int InMenu(QToolBar* bar) {
  QToolButton* extension = ExtensionButton(bar);
  return extension && extension->isVisible() && extension->menu() ? int(extension->menu()->actions().size()) : 0;
}

}  // namespace

TEST(DrawingToolBarsInMainWindow, CommandsBeyondTheEdgeAreOfferedByTheExtensionMenu) {
  vls::test::RunningMainWindow run(QLocale::Russian);
  ASSERT_TRUE(run.Start({RegisterConstructionTab, RegisterShapesTab, RegisterCutTab, RegisterMountingTab}));
  TFormMain& window = run.window;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  const struct {
    const char* page;
    std::vector<const char*> bars;
  } pages[] = {
      {"TabBaseForm", {"ToolBar4"}},
      {"TabDopForms", {"ToolBar14", "ToolBarFigures"}},
      {"TabSquare", {"ToolBar5"}},
      {"TabForms", {"ToolBar6", "ToolBarView"}},
  };
  for (int width : {1366, 700}) {
    window.resize(width, 768);
    for (const auto& p : pages) {
      auto* page = window.findChild<QWidget*>(QString::fromLatin1(p.page));
      ASSERT_NE(page, nullptr) << p.page;
      window.PageControl1->setCurrentWidget(page);
      QApplication::processEvents();
      for (const char* name : p.bars) {
        auto* bar = page->findChild<QToolBar*>(QString::fromLatin1(name));
        ASSERT_NE(bar, nullptr) << name;
        EXPECT_EQ(Unreachable(bar).join(u' ').toStdString(), "") << name << " at " << width;
      }
    }
  }

  // At 700 pixels the construction bar cannot show all its commands; the grid
  // switch runs from the menu as from its button.
  window.PageControl1->setCurrentWidget(window.TabBaseForm);
  QApplication::processEvents();
  ConstructionTab* tab = FindConstructionTab(&window);
  ASSERT_NE(tab, nullptr);
  auto* bar = window.TabBaseForm->findChild<QToolBar*>(QStringLiteral("ToolBar4"));
  ASSERT_GT(InMenu(bar), 0);
  QAction* grid = tab->ToolButton33->defaultAction();
  const bool before = tab->ToolButton33->isChecked();
  grid->trigger();
  EXPECT_NE(tab->ToolButton33->isChecked(), before);
  EXPECT_EQ(tab->View().grid, !before);
}
