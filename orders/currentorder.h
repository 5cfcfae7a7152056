#pragma once

// The order every tab works on: its key, its whole row and its row in the
// order list, the caption above the card and whether the card may be edited.
// The main window owns one for the whole run and hands it to the subsystems
// with the shell's parts; the orders tab attaches its order list once it is
// made after the login, and until then there is no current order.
//
// A user action on the order runs through Run(): one transaction, a failure
// told in the interface language, and the change the action returns applied
// here once. Applying reads the written row and its list row again and sends
// one notice (changed), on which list row, card and caption follow; a failed
// action sends the notice too, so every display shows the row as the
// database holds it rather than what was typed.
//
// Preconditions: Attach() before Load(), Apply() and Run() do anything.
// Failures: Load() and Apply() throw vls::DatabaseError when a read fails;
// Run() never throws for a failure of its action, it tells it.

#include "orders/orderlistrows.h"
#include "platform/rowset.h"
#include "texts/textid.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

namespace vls {
class DatabaseError;
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::orders {

struct OrdersContext;

// What one user action changed: the table, the rows by key and the columns it
// wrote. The action that makes it knows it best; the model only follows.
struct OrderChange {
  QString table;        // the table written ("zakaz" for the order row); empty: nothing written
  QList<int> keys;      // the rows written, by key (id_zakaz for the order row)
  QStringList columns;  // the columns written; empty: whole rows
  // Rows joined or left the order list (a copy, a deletion, a new number
  // that moves the order): the list is read again on the current order.
  bool list = false;
  // The drawing of the order is built again (its material or its parts changed).
  bool drawing = false;
  // The order's client was written in the client base: its fields are read again.
  bool client = false;
  // The rows of the order's client the action read with its choice of the
  // client (a client choice of the card): the current order holds them
  // instead of reading the client again.
  std::optional<vls::RowSet> clientRows;
  // Another order became current, or none (the model's own notice of Load()).
  bool loaded = false;
  // The action failed and wrote nothing: the displays show the row as it was read.
  bool restored = false;
  // Another interface language: the displays show the same row in it.
  bool texts = false;
  // What the action wrote, by column, when it knows the values (figures it
  // computed itself): the current order's row takes them as they are
  // instead of being read again. Only a change whose every column is here
  // is followed so; any other reads the row.
  QVariantMap values;

  // The order row `id` written in `columns` (empty: the whole row).
  static OrderChange OrderRow(int id, QStringList columns = {});
  // The order row `id` written with `values`, by column.
  static OrderChange OrderValues(int id, const QVariantMap& values);
  // Orders of the list written (deleted, archived, copied, moved on a step):
  // the list is read again on the current order.
  static OrderChange ListRows();
  bool isEmpty() const { return table.isEmpty() && !list && !drawing && !client && !loaded && !restored && !texts; }
  // Whether the order row `id` is among the rows written.
  bool writesOrder(int id) const;
  // Both changes as one (an action made of two writes).
  OrderChange& operator+=(const OrderChange& other);
};

// What an action throws, or the model finds at its end, when the order is no
// longer as the card shows it: another workstation deleted or archived it,
// or stored another value in the column the action would overwrite. Nothing
// of the action is stored; the model tells so and shows the order as it is
// stored (a deleted one gives the card over to the next order of the list).
class OrderNotAsShown : public std::runtime_error {
 public:
  enum class Why { Deleted, ColumnChanged };
  // `caption` (with its Russian text) names the field whose column changed.
  explicit OrderNotAsShown(Why why, std::optional<vls::TextId> caption = std::nullopt, const char* russian = nullptr);
  Why why() const { return m_why; }
  std::optional<vls::TextId> caption() const { return m_caption; }
  const char* russian() const { return m_russian; }

 private:
  Why m_why;
  std::optional<vls::TextId> m_caption;
  const char* m_russian;
};

// Whether the order row `stored` (read now; empty when the order is gone)
// stands for an order that was deleted or archived since the card showed
// it as `shown`. A row shown deleted already (a search lists them) is not.
bool DeletedSinceShown(const vls::RowSet& shown, const vls::RowSet& stored);

// The order list the current order stands in (the orders tab's): what the
// model reads of it and what the other subsystems ask of it through the model.
class OrderList {
 public:
  // Whether the list is open and has rows.
  virtual bool HasRows() const = 0;
  // The list row of order `id` read again; null when the list does not hold it.
  virtual const OrderListRow* RefreshRow(int id) = 0;
  // Reads the list again and stays on the current order.
  virtual void Reload() = 0;
  // Makes order `id` current; false when the list does not hold it.
  virtual bool Locate(int id) = 0;
  // Makes order `id`, just made, current: the list takes it in, a search in
  // force giving way to the plain list. False when the list's condition
  // leaves it out (another list mode or filter).
  virtual bool ShowNewOrder(int id) = 0;
  // Rebuilds the list's condition from the settings and reads it again.
  virtual void ApplyMode() = 0;
  // The list narrowed to the orders of one client (its id_server); 0: the plain list.
  virtual void FilterByClient(int clientServerId) = 0;
  // The displayed-number prefix of the list mode ("К-", "B-" or none).
  virtual QString NumberPrefix() const = 0;
  // Whether the list shows component orders, or return orders.
  virtual bool ComponentsMode() const = 0;
  virtual bool ReturnMode() const = 0;
  // Holds the list's own refreshes (a command that writes orders and reads
  // the list itself afterwards) or lets them go again; the former state.
  virtual bool SetHeld(bool held) = 0;

 protected:
  ~OrderList() = default;
};

class CurrentOrder : public QObject {
  Q_OBJECT
 public:
  explicit CurrentOrder(QObject* parent = nullptr);
  ~CurrentOrder() override;

  // The orders tab's list, context and prompt, once it is made.
  void Attach(OrdersContext* ctx, OrderList* list, vls::Prompt* prompt, const vls::TextTable* texts);
  // The list is going: no current order from then on, and no notice to the
  // windows that may be going with it. Nothing when another list took its place.
  void Detach(const OrderList* list);
  bool Attached() const { return m_ctx && m_list; }
  // The orders tab's context (database, settings, session, clock) for the
  // order writes of the actions; null before the tab attached its list.
  OrdersContext* Context() const { return m_ctx; }

  // ---- the order
  int Id() const { return m_id; }
  int ServerId() const { return m_listRow.id_server; }
  // The order's whole row (`zakaz`); empty when there is none.
  const vls::RowSet& Row() const { return m_row; }
  // The order's client as the card shows it: its row of the client base,
  // or in the networked dealer mode the order's own row, which holds its
  // copy of the client's fields (empty: no client). Read with the order's
  // row, so that the displays following a notice read nothing; nothing
  // while the link to the server is lost (the card keeps what it shows).
  // Throws vls::DatabaseError when another read failure comes first here.
  const std::optional<vls::RowSet>& Client();
  // Its row in the order list (an empty row without an order).
  const OrderListRow& ListRow() const { return m_listRow; }
  // The caption above the card ("Клиент: nik Номер:number").
  const QString& Caption() const { return m_caption; }
  // The card may be edited at the order's production step.
  bool Editable() const { return m_editable; }
  // The order's row was found (the drawing of the order may be built).
  bool Loaded() const { return m_loaded; }
  // The order's number as the list shows it with its prefix and version.
  QString NumberText() const;
  // The write-off tab's heading: the number, the status name and the date of
  // the order's production step; nothing for a step without a date of its
  // own (the heading then stays as it was).
  std::optional<QString> WriteOffHeading() const;
  // Set by the import of a designer file, whose seam pair is a side number:
  // the next cut layout with a chosen pair finds that side among the pairs.
  bool SeamSideImported = false;

  // ---- the list it stands in (each does nothing before the orders tab attached it)
  bool ListHasRows() const { return m_list && m_list->HasRows(); }
  void ReloadList();
  // The interface language was changed: the caption is made in it and one
  // notice has the displays show the order in it too. Nothing is read, and
  // nothing happens while the caption already speaks that language.
  void FollowLanguage();
  bool Locate(int orderId);
  void ApplyListMode();
  void FilterByClient(int clientServerId);
  QString NumberPrefix() const { return m_list ? m_list->NumberPrefix() : QString(); }
  bool ComponentsMode() const { return m_list && m_list->ComponentsMode(); }
  bool ReturnMode() const { return m_list && m_list->ReturnMode(); }
  // The list's own refreshes held for the life of the scope.
  class ListHold {
   public:
    explicit ListHold(CurrentOrder& order) : m_list(order.m_list), m_was(m_list && m_list->SetHeld(true)) {}
    ~ListHold() {
      if (m_list) m_list->SetHeld(m_was);
    }
    ListHold(const ListHold&) = delete;
    ListHold& operator=(const ListHold&) = delete;

   private:
    OrderList* m_list;
    bool m_was;
  };

  // ---- loading and changes
  // Makes order `id` current on its list row `row` and reads its row unless
  // `readRow` is false (the list is being read again: the row follows). False
  // when the order has gone from the table, which sends no notice when
  // `quietWhenGone` (the list is read again without it instead). One notice.
  bool Load(int id, const OrderListRow& row, bool readRow = true, bool quietWhenGone = false);
  // No current order (an empty list). One notice.
  void Clear();
  // Follows what an action wrote: the order row and its list row read again
  // when the change wrote the current order's row, the list read again when
  // rows joined or left it. One notice; none for an empty change.
  void Apply(const OrderChange& change);
  // Apply() for a change written elsewhere (a tab's own write that told its
  // failures): a failed read of the order is told, not thrown. False then.
  bool Follow(const OrderChange& change);
  // The list read again on the current order, a failure told. False then.
  bool FollowList();
  // Makes order `orderId` current; an order just made (`newOrder`) is taken
  // into the list first, a search in force giving way to the plain list. A
  // failure told. False when the list does not hold it or a read failed.
  bool Open(int orderId, bool newOrder = false);
  // The displays shown again from the row as it was last read (after a
  // failed write, which left the database as it was).
  void Restore();

  // A user action: writes and returns what it wrote, for the current order.
  using Action = std::function<OrderChange(int orderId)>;
  // Runs `action` on the current order in one transaction and applies what
  // it returns. A database failure rolls it back, tells the user that
  // `what` (the control's or command's caption) was not saved and why, and
  // shows the displays as the database holds them. False when it did not
  // run or failed.
  // `committed` (when given) runs once the commit succeeded and before the
  // change is applied: what the action computed beside the database (an
  // estimate) is taken then, so that the displays following the notice show
  // it and a failed action leaves it as it was.
  bool Run(const QString& what, const Action& action, const std::function<void()>& committed = {});
  // The same for an action that is not tied to one control.
  bool Run(const Action& action) { return Run(QString(), action); }
  // Run() for a command on orders of the list (the chosen ones, a period, a
  // scanned order), which needs no current order: `action` gets the current
  // order's key, 0 without one. Its change is applied as Run() applies it.
  bool RunOnList(const QString& what, const Action& action);
  // Whether an action runs now (its transaction is open).
  bool Running() const { return m_running > 0; }
  // `work` (a box that waits for the user) once the running action has
  // ended, its notice sent or its failure told; at once when none runs. No
  // box waits for the user while the action holds the order's rows.
  void AfterAction(std::function<void()> work);

 signals:
  // The current order changed: another one was loaded, its rows were
  // written, or a failed write put the displays back. Sent once per action.
  void changed(const vls::orders::OrderChange& change);
  // The list was switched between the ceiling orders and the component or return orders.
  void listModeChanged(bool ceilingList);
  // Orders were marked deleted and the list was read again.
  void ordersDeleted();

 private:
  QString Text(vls::TextId id, const QString& fallback) const;
  bool RunAction(const QString& what, const Action& action, const std::function<void()>& committed);
  void FollowListRow(const OrderListRow& row);
  void Tell(const QString& what, const std::exception& error);
  // The order was not as the card showed it: told, and shown as stored.
  void FollowNotAsShown(const OrderNotAsShown& found, const QString& number);
  void TellUnread(const DatabaseError& error, bool afterWrite);
  // The client read again with the order's row (the local mode only: the
  // networked mode's client is the row itself).
  void ReadClient();
  // The change's columns are all among its values: the held row takes them.
  bool KnownValues(const OrderChange& change) const;
  // The client of `row` as Client() holds it, and whether it was read.
  std::pair<std::optional<vls::RowSet>, bool> ClientOf(const vls::RowSet& row) const;

  OrdersContext* m_ctx = nullptr;
  OrderList* m_list = nullptr;
  vls::Prompt* m_prompt = nullptr;
  const vls::TextTable* m_texts = nullptr;
  int m_captionSlot = -1;  // the language slot the caption was made in
  int m_id = 0;
  vls::RowSet m_row;
  std::optional<vls::RowSet> m_client;
  bool m_clientRead = false;  // m_client follows m_row
  OrderListRow m_listRow;
  QString m_caption;
  bool m_editable = false;
  bool m_loaded = false;
  int m_running = 0;  // actions in progress (an action may run another)
  // The current order's row as its action left it, read in the action's
  // transaction; the change's refresh takes it instead of reading it again.
  std::optional<vls::RowSet> m_readInAction;
  QList<std::function<void()>> m_afterAction;
};

}  // namespace vls::orders
