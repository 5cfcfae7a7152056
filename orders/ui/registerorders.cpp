#include "orders/ui/registerorders.h"

#include "app/shell/shell.h"
#include "app/shell/shellparts.h"
#include "app/shell/windowregistry.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"

#include <QDialog>
#include <QWidget>

namespace vls::orders::ui {

namespace {

const QString kClientsWindow = QStringLiteral("TFormClient2");

// Shows a window of another subsystem modally.
void ShowModal(QWidget* window) {
  if (auto* dialog = qobject_cast<QDialog*>(window)) {
    dialog->exec();
    return;
  }
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
}

}  // namespace

OrdersTab* FindOrdersTab(QObject* mainWindow) {
  return mainWindow ? mainWindow->findChild<OrdersTab*>(QStringLiteral("OrdersTab"), Qt::FindDirectChildrenOnly)
                    : nullptr;
}

void RegisterOrdersTab(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  vls::shell::WindowRegistry& windows = parts.windows;
  QWidget* main = parts.mainWindow;
  const std::function<Prompt&()> prompt = parts.prompt;

  // The tab is made with its first page, after the login: then the database,
  // the user and the session are known.
  auto tab = [&shell, &windows, main, prompt]() -> OrdersTab* {
    if (OrdersTab* existing = FindOrdersTab(main)) return existing;
    if (!shell.ADOConnection || !shell.ADOConnection->isOpen()) return nullptr;
    OrderSession session;
    session.UserId = shell.State.Settings.UserId;
    session.UserGroup = shell.State.UserGroup;
    session.DealerCode = shell.State.DealerCode;
    auto* t = new OrdersTab(*shell.ADOConnection, shell.State.Settings, session, prompt(),
                            &shell.State.TextTable, main);
    t->setObjectName(QStringLiteral("OrdersTab"));
    if (windows.hasWindow(kClientsWindow)) {
      t->OpenClientsForm = [&windows, main](int) {
        if (QWidget* w = windows.window(kClientsWindow, main)) ShowModal(w);
      };
    }
    return t;
  };
  windows.registerPage(QStringLiteral("TabInput"), [tab](QWidget* page) {
    if (OrdersTab* t = tab()) t->Card(page);
  });
  windows.registerPage(QStringLiteral("Panel18"), [tab](QWidget* page) {
    if (OrdersTab* t = tab()) t->ListPanel(page);
  });
  shell.MainBlock.append([main] {
    if (OrdersTab* t = FindOrdersTab(main)) t->Run([t] { t->Controller().ApplyOrderListMode(); });
  });

  auto exists = [main] { return FindOrdersTab(main) != nullptr; };
  shell.Commands.setHandler(
      QStringLiteral("menu_new_zak"),
      [main] {
        if (OrdersTab* t = FindOrdersTab(main)) t->NewOrder();
      },
      exists);
  shell.Commands.setHandler(
      QStringLiteral("menu_del_zak"),
      [main] {
        if (OrdersTab* t = FindOrdersTab(main)) t->DeleteOrder();
      },
      exists);
  shell.Commands.setHandler(
      QStringLiteral("N14"),
      [main] {
        if (OrdersTab* t = FindOrdersTab(main)) t->OpenClients(0);
      },
      [&windows, exists] { return exists() && windows.hasWindow(kClientsWindow); });
}

}  // namespace vls::orders::ui
