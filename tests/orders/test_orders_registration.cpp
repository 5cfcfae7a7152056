// The orders tab inside the real main window: its pages are filled at
// start-up, the list opens, and the order commands of the menu are attached
// (the clients command stays off while the clients window does not exist).

#include "app/shell/formmain.h"
#include "app/shell/shellparts.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "tests/support/testapp.h"
#include "tests/support/testshell.h"

#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vls::orders::ui;

TEST(OrdersTabInMainWindow, PagesCommandsAndListAtStartUp) {
  vls::test::EnsureApplication();
  vls::test::Installation inst;
  vls::ScriptedPrompt prompt;
  vls::test::ScriptedPort login{};
  TFormMain window(inst.options());
  window.setPrompt(&prompt);
  window.setLoginPort(&login);
  RegisterOrdersTab(window.parts());
  ASSERT_TRUE(window.Construct());
  EXPECT_EQ(FindOrdersTab(&window), nullptr);
  window.show();
  ASSERT_EQ(window.TimerStartTimer(), vls::shell::Shell::StartupResult::Complete);

  OrdersTab* tab = FindOrdersTab(&window);
  ASSERT_NE(tab, nullptr);
  EXPECT_NE(window.TabInput->findChild<TOrderCard*>(), nullptr);
  EXPECT_NE(window.Panel18->findChild<TOrderListPanel*>(), nullptr);
  EXPECT_TRUE(tab->Controller().Rows().IsOpen());
  EXPECT_TRUE(window.Commands.isEnabled("menu_new_zak"));
  EXPECT_TRUE(window.Commands.isEnabled("menu_del_zak"));
  EXPECT_TRUE(window.Commands.isEnabled("menu_copy_zak"));
  EXPECT_TRUE(window.Commands.isEnabled("N16"));
  // Windows of other subsystems that do not exist yet keep their commands off.
  for (const char* id : {"N14", "N17", "N29", "menu_plan_mount"}) EXPECT_FALSE(window.Commands.isEnabled(id)) << id;

  // An order made by another workstation shows after a refresh.
  window.Core.ADOConnection->exec(
      "insert into zakaz(numzak,numzaks,nsatzak,status,fmultfakt,id_man,zakdate) values(5,'5',1,0,0,?,45000)",
      {window.State.Settings.UserId});
  tab->ListWidget()->ToolButtonupdate_order->click();
  EXPECT_EQ(tab->Controller().Rows().Count(), 1);
  EXPECT_EQ(tab->CardWidget()->DBEdit1->text(), "5");
  EXPECT_TRUE(prompt.asked().isEmpty()) << (prompt.texts().isEmpty() ? "" : prompt.texts().first().toStdString());
  StartupComplete = false;
}
