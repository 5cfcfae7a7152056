#pragma once

// The orders tab's windows around one OrdersController: the order list panel,
// the order card and the dialogs of the order commands. Commands that fail on
// the database show the error and leave the tab usable.

#include "orders/orderscontext.h"
#include "orders/orderscontroller.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace vls {
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::orders::ui {

class OrderListModel;
class TInsertZakazDlg1;
class TFormSortZak;
class TOrderCard;
class TOrderListPanel;

class OrdersTab : public QObject {
  Q_OBJECT
 public:
  OrdersTab(vls::Database& db, vls::Settings& settings, const OrderSession& session, vls::Prompt& prompt,
            const vls::TextTable* texts, QObject* parent = nullptr);
  ~OrdersTab() override;

  OrdersContext& Context() { return m_ctx; }
  OrdersController& Controller() { return *m_controller; }
  OrderListModel* Model() { return m_model; }
  vls::Prompt& Prompt() { return m_prompt; }

  // The widgets, made on first use inside the given containers.
  TOrderListPanel* ListPanel(QWidget* container);
  TOrderCard* Card(QWidget* container);
  TOrderCard* CardWidget() const;
  TOrderListPanel* ListWidget() const;

  // Opens the clients window on a client (`id_server`, 0 for none); empty
  // while that window does not exist, which keeps its commands disabled.
  std::function<void(int clientId)> OpenClientsForm;

  // ---- commands of the tab (each shows its own database failures)
  void NewOrder();        // "Новый заказ" / Insert
  void DeleteOrder();     // "Удалить" / Delete
  void FilterOrders();    // "Фильтр заказов"
  void OpenClients(int clientId);
  void SaveCard();        // the card's OK

  // Runs `work`, showing a database failure as an error message.
  bool Run(const std::function<void()>& work);

 private:
  QWidget* DialogParent() const;

  OrdersContext m_ctx;
  vls::Prompt& m_prompt;
  std::unique_ptr<OrdersController> m_controller;
  OrderListModel* m_model = nullptr;
  QPointer<TOrderListPanel> m_panel;
  QPointer<TOrderCard> m_card;
  QPointer<TInsertZakazDlg1> m_newOrderDialog;
  QPointer<TFormSortZak> m_filterDialog;
  int m_lastChosenClient = 0;
};

}  // namespace vls::orders::ui
