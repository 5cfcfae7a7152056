// The drawing tabs' tool bars in the running main window, in Russian with real
// fonts: on a window too narrow for a bar, the commands beyond its edge are
// offered by the bar's "»" menu and run from there.

#include "app/shell/formmain.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"
#include "editor/ui/registermounting.h"
#include "editor/ui/registershapes.h"
#include "editor/views/ui/registermulti.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "files/ui/registerfiles.h"
#include "platform/database.h"
#include "tests/support/mainwindowtest.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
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
// that are neither shown on the bar nor offered by its extension menu. A
// button placed on the bar as a widget counts: the menu cannot offer it.
QStringList Unreachable(QToolBar* bar) {
  QToolButton* extension = ExtensionButton(bar);
  const QList<QAction*> offered =
      extension && extension->isVisible() && extension->menu() ? extension->menu()->actions() : QList<QAction*>{};
  QStringList lost;
  for (QAction* action : bar->actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    if (qobject_cast<QWidgetAction*>(action) && !qobject_cast<QAbstractButton*>(bar->widgetForAction(action))) continue;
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
  // With the views and the order files, whose buttons join the construction
  // tab's bar.
  ASSERT_TRUE(run.Start({RegisterConstructionTab, RegisterShapesTab, RegisterCutTab, RegisterMountingTab,
                         RegisterDrawingViews, vls::files::ui::RegisterOrderFileCommands}));
  TFormMain& window = run.window;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The construction tab's controls are made at its first showing, or by the lookup.
  ASSERT_NE(FindConstructionTab(window.parts()), nullptr);
  {
    // The joined buttons end the construction tab's bar in their order: the
    // order files' import first, so the views' windows go into the menu first.
    auto* bar = window.TabBaseForm->findChild<QToolBar*>(QStringLiteral("ToolBar4"));
    ASSERT_NE(bar, nullptr);
    QStringList last;
    for (QAction* action : bar->actions())
      if (QWidget* button = bar->widgetForAction(action)) last << button->objectName();
    last = last.mid(last.size() - 3);
    EXPECT_EQ(last.join(u' ').toStdString(), "ToolImportFromAuto ToolButton100 ToolButton64");
  }

  const struct {
    const char* page;
    std::vector<const char*> bars;
  } pages[] = {
      {"TabBaseForm", {"ToolBar4"}},  {"TabDopForms", {"ToolBar14", "ToolBarFigures"}},
      {"TabSquare", {"ToolBar5"}},    {"TabForms", {"ToolBar6", "ToolBarView"}},
      {"TabMulti", {"ToolBarMulti"}}, {"TabInput", {"ToolBarOrders"}},
  };
  // The window at 1366 pixels, then as narrow as it goes with the order list
  // widened until the tab pages are narrower than their bars.
  for (const bool narrow : {false, true}) {
    window.resize(narrow ? 700 : 1366, 768);
    if (narrow) window.SplitterOrderList->setSizes({300, window.width() - 300});
    QApplication::processEvents();
    const int width = window.PageControlMain->width();
    for (const auto& p : pages) {
      auto* page = window.findChild<QWidget*>(QString::fromLatin1(p.page));
      ASSERT_NE(page, nullptr) << p.page;
      window.PageControlMain->setCurrentWidget(page);
      QApplication::processEvents();
      for (const char* name : p.bars) {
        auto* bar = page->findChild<QToolBar*>(QString::fromLatin1(name));
        ASSERT_NE(bar, nullptr) << name;
        EXPECT_EQ(Unreachable(bar).join(u' ').toStdString(), "") << name << " at " << width;
      }
    }
  }

  // So narrow, the shapes tab's bar cannot show all its commands: those
  // beyond its edge are in its menu.
  window.PageControlMain->setCurrentWidget(window.TabDopForms);
  QApplication::processEvents();
  auto* shapesBar = window.TabDopForms->findChild<QToolBar*>(QStringLiteral("ToolBar14"));
  ASSERT_NE(shapesBar, nullptr);
  EXPECT_GT(InMenu(shapesBar), 0) << shapesBar->width() << " of " << shapesBar->sizeHint().width();
  window.PageControlMain->setCurrentWidget(window.TabBaseForm);
  QApplication::processEvents();
  auto* constructionBar = window.TabBaseForm->findChild<QToolBar*>(QStringLiteral("ToolBar4"));
  ASSERT_NE(constructionBar, nullptr);
  EXPECT_GT(InMenu(constructionBar), 0) << constructionBar->width() << " of " << constructionBar->sizeHint().width();
  // With an order shown the "»" button opens the menu with the commands
  // beyond the edge.
  const qint64 id = run.InsertOrder({.number = 7, .bform = "Last=4;", .steps = 3, .dom = "12"});
  ASSERT_TRUE(run.ShowOrderInTab(id, window.TabBaseForm));
  QApplication::processEvents();
  ASSERT_TRUE(ExtensionButton(constructionBar)->isEnabled());
  QStringList shown;
  QTimer::singleShot(0, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* a : menu->actions()) shown << a->objectName();
      menu->close();
    }
  });
  QTest::mouseClick(ExtensionButton(constructionBar), Qt::LeftButton);
  EXPECT_TRUE(shown.contains("ToolButton64Action")) << shown.join(u' ').toStdString();

  // The order card's bar, on a card narrower than the bar, offers its last
  // commands in its menu; the copy of the order runs from there as from its
  // button.
  window.PageControlMain->setCurrentWidget(window.TabInput);
  QApplication::processEvents();
  auto* orderBar = window.TabInput->findChild<QToolBar*>(QStringLiteral("ToolBarOrders"));
  ASSERT_NE(orderBar, nullptr);
  orderBar->setMaximumWidth(orderBar->sizeHint().width() * 2 / 3);
  QApplication::processEvents();
  ASSERT_GT(InMenu(orderBar), 0) << orderBar->width() << " of " << orderBar->sizeHint().width();
  QAction* copy = nullptr;
  QTimer::singleShot(0, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("ToolButtonCopyOrderAction")) copy = a;
      menu->close();
    }
  });
  QTest::mouseClick(ExtensionButton(orderBar), Qt::LeftButton);
  ASSERT_NE(copy, nullptr) << "the copy is not in the menu";
  ASSERT_TRUE(copy->isEnabled());
  const int orders = run.db().scalar("select count(*) from zakaz").toInt();
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
  });
  copy->trigger();
  EXPECT_EQ(run.db().scalar("select count(*) from zakaz").toInt(), orders + 1);

  // A command runs from its action, which its button and its menu entry
  // share: the construction tab's grid switch.
  window.PageControlMain->setCurrentWidget(window.TabBaseForm);
  QApplication::processEvents();
  ConstructionTab* tab = FindConstructionTab(window.parts());
  ASSERT_NE(tab, nullptr);
  QAction* grid = tab->ToolButtonGrid->defaultAction();
  ASSERT_NE(grid, nullptr);
  const bool before = tab->ToolButtonGrid->isChecked();
  grid->trigger();
  EXPECT_NE(tab->ToolButtonGrid->isChecked(), before);
  EXPECT_EQ(tab->View().grid, !before);
}
