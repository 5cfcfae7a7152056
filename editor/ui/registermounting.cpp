#include "editor/ui/registermounting.h"

#include "app/shell/shell.h"
#include "app/shell/shellparts.h"
#include "app/shell/windowregistry.h"
#include "editor/drawingedits.h"
#include "editor/drawingreload.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/mountingtab.h"
#include "editor/ui/registerconstruction.h"
#include "orders/orderscontroller.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/prompt.h"

#include <QTabWidget>

namespace vls::editor::ui {

void RegisterMountingTab(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  auto construction = [main] { return FindConstructionTab(main); };
  auto orders = [main] { return vls::orders::ui::FindOrdersTab(main); };
  const std::function<vls::Prompt&()> prompt = parts.prompt;

  // Every drawing reload repaints the plan, after the cut layout.
  auto hookUp = [main, construction] {
    MountingTab* tab = FindMountingTab(main);
    ConstructionTab* c = construction();
    if (!tab || !c) return false;
    c->Reload().Stages().Add(QStringLiteral("mountingplan"), RankMountingPlan,
                             [tab](const ReloadContext& context) { tab->OrderReloaded(context); });
    return true;
  };

  parts.windows.registerPage(QStringLiteral("TabForms"), [&shell, main, construction, orders, prompt,
                                                          hookUp](QWidget* page) {
    if (!shell.ADOConnection || !shell.ADOConnection->isOpen() || FindMountingTab(main)) return;
    MountingHost host;
    host.Drawing = [construction]() -> vls::drawing::DrawingState* {
      auto* c = construction();
      return c ? &c->Reload().Drawing() : nullptr;
    };
    host.OrderListHasRows = [orders] {
      auto* t = orders();
      return t && t->Controller().Rows().IsOpen() && t->Controller().Rows().Count() > 0;
    };
    host.TabCurrent = [main, page] {
      auto* pages = main->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
      return pages && pages->currentWidget() == page;
    };
    host.Db = shell.ADOConnection.get();
    host.Prompt = &prompt();
    host.Edits = [construction]() -> DrawingEdits* {
      auto* c = construction();
      return c ? &c->Edits() : nullptr;
    };
    host.CurrentOrder = [orders]() -> qint64 {
      auto* t = orders();
      return t ? t->Controller().CurrentOrderId() : 0;
    };
    host.LoadOrderDrawing = [construction] {
      if (auto* c = construction()) c->LoadOrderDrawing();
    };
    host.Undo = [construction] {
      if (auto* c = construction()) c->ToolUndoClick();
    };
    host.Redo = [construction] {
      if (auto* c = construction()) c->ToolRedoClick();
    };
    host.OrderRowChanged = [orders] {
      if (auto* t = orders()) t->Run([t] { t->Controller().ReloadCurrentOrder(false); });
    };
    host.ReopenOrderList = [orders] {
      if (auto* t = orders()) t->Run([t] { t->Controller().ReloadOrderListKeepPosition(); });
    };
    // The overlay of the chosen element comes with the mouse editor.
    host.ShowElement = [](QPointF) {};
    auto* tab = new MountingTab(shell.State.Settings, shell.State.TextTable, page, std::move(host));
    tab->setParent(main);
    hookUp();
  });

  // The construction page may be filled after this one: hook up once the order list opens.
  shell.MainBlock.append([hookUp] { hookUp(); });
}

}  // namespace vls::editor::ui
