#pragma once

// The orders tab without its windows: the order list (its statement, its rows
// and its current row), the guards of the tab, and the commands that change
// orders and then rebuild the list. The list's current row is the current
// order (CurrentOrder), which the controller loads and which every other tab
// reads. The windows show what it holds and call its commands; tests drive it
// directly.
//
// Preconditions: the order database is open with the whole schema. Failures:
// database errors of the commands throw vls::DatabaseError after the guards
// are given back, so the list never stays suspended.

#include "orders/currentorder.h"
#include "orders/neworder.h"
#include "orders/orderlistquery.h"
#include "orders/orderlistrows.h"
#include "platform/keptqueries.h"
#include "platform/rowset.h"
#include "texts/textid.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <optional>

namespace vls {
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::orders {

struct OrdersContext;

// The client base's windows that the order card opens (the clients
// subsystem, or the client base window alone, implements them).
class OrderClientWindows {
 public:
  virtual ~OrderClientWindows() = default;
  // The client base, on client `clientId`.
  virtual void OpenClientsForm(int clientId) = 0;
  // Whether there is a client picker, and the picker on the order's client
  // (its id_server): the chosen client's id_server (below 1: a client
  // without one), or nothing.
  virtual bool CanPickClient() const { return false; }
  virtual std::optional<int> PickClient(int clientServerId) { return std::nullopt; }
  // Whether there is a window of the client data stored in the order, and
  // that window shown beside `at` or closed again.
  virtual bool CanShowClientData() const { return false; }
  virtual void ShowClientData(QPoint at) {}
};

// What other subsystems do when the orders tab asks them; each may be empty
// (its subsystem is not part of the program, and the commands it serves stay
// disabled). A later subsystem sets them in its registration
// (parts.hooks.of<vls::orders::OrderTabHooks>()).
struct OrderTabHooks {
  std::shared_ptr<OrderClientWindows> clients;
  std::function<void()> RecalcOrderTotals;     // recalculate the current order's totals
  std::function<void()> SeamsAccepted;         // the cut was accepted: the calculation may follow
  std::function<void()> UploadOrdersToServer;  // the cloud exchange's upload
  // The projector's step for the order a scan located.
  std::function<void()> ProjectorStep;
};

// The order card's values that its save compares with the order row.
struct OrderCardValues {
  bool multiTexture = false;  // DBCheckBox1 "Многофактурность"
  QString prim;               // DBMemoPrim
  QString number;             // DBEdit1
  QString productionNumber;   // DBEdit4
  QString ndogovor;           // DBEdit49
  QString dvers;              // DBEdit28
  QString nik;                // DBEdit2 (the client list's text)
  QString company;            // DBEdit35
  QString name;               // DBEdit50
  QString gorod;              // DBEdit6
  QString zakulica;           // DBEdit5
  QString tel;                // DBEdit10
  QString email;              // DBEdit13
};

class OrdersController : public QObject, public OrderList, private OrderListRows::Owner {
  Q_OBJECT
  // What the controller keeps itself when the program hands it none (made
  // before the members that refer to them).
  std::unique_ptr<CurrentOrder> m_ownCurrent;
  std::unique_ptr<OrderTabHooks> m_ownHooks;

 public:
  // `current` is the running program's current order and `hooks` what the
  // other subsystems set; without them the controller keeps its own.
  OrdersController(OrdersContext& ctx, vls::Prompt& prompt, const vls::TextTable* texts, QObject* parent = nullptr,
                   CurrentOrder* current = nullptr, OrderTabHooks* hooks = nullptr);
  ~OrdersController() override;

  OrdersContext& Context() { return m_ctx; }
  OrderListQuery& Query() { return m_query; }
  OrderListRows& Rows() { return m_rows; }
  // Whether the list is open and has rows.
  bool ListHasRows() const { return m_rows.IsOpen() && m_rows.Count() > 0; }
  // Whether the list has keys not read yet, and reading them (the grid
  // scrolled to the end of what it has).
  bool CanFetchMore() const;
  void FetchMore();
  // The current order, which follows the list's current row.
  CurrentOrder& Order() { return m_current; }
  const CurrentOrder& Order() const { return m_current; }
  OrderTabHooks& Hooks;

  // Guards of the tab (names as the whole system knows them).
  bool OrderListReady = true;     // false while the list is re-queried
  bool OrderCommandBusy = false;  // an order command rebuilds the list itself
  bool OrderCardReady = true;     // false while the card is filled
  bool ContractWarningArmed = true;

  // Text `number` of the interface texts, `fallback` without a text table.
  QString Text(vls::TextId id, const QString& fallback) const;

  // ---- the list
  // The search box's field and text (an empty text is the plain list).
  SearchField SearchItem = SearchField::Number;
  QString SearchText;
  // Rebuilds the condition from the list mode and reloads the list through
  // the search (the tick boxes and the login call it).
  void ApplyOrderListMode();
  // The search button: the list narrowed by the search box, or the plain list.
  void Search();
  // The search box emptied by the user: a search in force gives way to the
  // plain list at once, as the search button on an empty box does, and the
  // list's refresh reads the plain list from then on. Nothing without one.
  void SearchCleared();
  // A title click on the column bound to `field`: sorts and reloads (a search
  // in force is dropped and its text cleared; later searches keep the new
  // ordering).
  void TitleClick(const QString& field);
  // The filter dialog's OK: the base condition narrowed by its ticks.
  void ApplyFilterChoice(const OrderFilterChoice& choice);
  // The payments tab's "Фильтр заказов по клиенту": the list narrowed to the
  // orders of one client (its id_server), the condition rebuilt first; with
  // 0 the plain list again, its condition as it stands. The first order of
  // the new list becomes the current one.
  void FilterByClient(int clientServerId) override;
  // Reopens the list with the statement it holds and returns to the same
  // order; nothing while an order command runs.
  void ReloadOrderListKeepPosition();
  // The displayed-number prefix of the list mode ("К-", "B-" or none).
  QString NumberPrefix() const override;

  // ---- the list as the current order sees it
  bool HasRows() const override { return ListHasRows(); }
  const OrderListRow* RefreshRow(int id) override;
  void Reload() override { ReloadOrderListKeepPosition(); }
  bool Locate(int id) override;
  bool ShowNewOrder(int id) override;
  void ApplyMode() override { ApplyOrderListMode(); }
  bool ComponentsMode() const override { return m_query.ComponentsMode; }
  bool ReturnMode() const override { return m_query.ReturnMode; }
  bool SetHeld(bool held) override { return std::exchange(OrderCommandBusy, held); }

  // ---- the current order
  int CurrentRow() const { return m_currentRow; }
  int CurrentOrderId() const;
  // The current order's whole row; empty when there is none.
  const vls::RowSet& TableZakaz() const { return m_current.Row(); }
  // One column of the current order; null without one.
  QVariant Current(const QString& column) const;
  // A change of the list's current row: loads that order.
  void SetCurrentRow(int row);
  // The keys of the chosen orders: the grid's selection when it has one,
  // otherwise the current order.
  QList<int> ChosenOrders(const QList<int>& selectedRows) const;

  // ---- commands
  // New order after the add-order dialog's OK: writes it, rebuilds the list
  // (keeping the chosen sort; a search in force gives way to the plain list
  // and its text is cleared) and moves to it. Returns its key.
  int CreateOrder(const NewOrderRequest& request);
  // Deletes the current order after the confirmation (rows are only marked).
  void DeleteCurrentOrder();
  // The card's OK: the changed fields and the totals they give as one
  // action on the current order, the list read again on it.
  void SaveCard(const OrderCardValues& card);
  // The order card's columns that changed, in one statement with canupdate=1.
  void SaveOrderCard(int orderId, const OrderCardValues& card);

 signals:
  void aboutToReopen();
  void reopened();                                  // the list holds new rows
  void rowsAboutToBeAppended(int first, int last);  // the rest of the keys arrives
  void rowsAppended();
  void rowRefreshed(int row);  // one row was read again
  // The list dropped the search in force for the plain list: SearchText is
  // empty now, and so is the search box.
  void searchDropped();
  void currentRowChanged(int row);  // the list's current row moved (-1: none)
  // A new order came with a new client: the client lists are read again.
  void clientAdded();
  // The card was stored for the dealer `nik`, which the user's options keep
  // as the last one ("nikdealer").
  void dealerNickStored(const QString& nik);

 private:
  void Growing(int first, int last, const OrderListRows::Change& apply) override;
  void Replacing(const OrderListRows::Change& apply) override;
  void Reopen(const SqlStatement& keys, int locateId);
  // The search text cleared, and told, when the list leaves the search for
  // another statement: the box never shows a search the list does not.
  void DropSearch();
  // Puts new orders (an order and the part orders it came with) into the
  // plain list in their places by the list's ordering (two small statements
  // each instead of reading the list again) and makes the first current.
  // False when the list holds something else (a search).
  bool JoinNewOrders(const QList<int>& ids);
  // The row of the list that an order with these values of the ordering's
  // columns takes (beyond the head when it comes after every row read of a
  // list that has only its head).
  int RowForNewOrder(const QVariantList& sortValues);
  void LoadCurrentOrder();
  void RowChanged();
  SqlStatement SearchKeys();

  CurrentOrder& m_current;
  OrdersContext& m_ctx;
  vls::Prompt& m_prompt;
  const vls::TextTable* m_texts;
  OrderListQuery m_query;
  OrderListRows m_rows;
  SqlStatement m_listKeys;  // the statement the list holds
  // The reads of every new order and current row, kept prepared while the
  // list keeps its statement.
  vls::KeptQueries m_kept;
  bool m_searchIndexChecked = false;
  int m_currentRow = -1;
  bool m_droppingGone = false;  // the list is read again for an order gone from the table
};

}  // namespace vls::orders
