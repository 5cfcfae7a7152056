#pragma once

// The production status step: a list of orders moved to a requested status
// (3 "Отправлен в производство" or 4 "Изготовлен"), with the staff, dates and
// production number that belong to the step. The print command asks for 3,
// the barcode scanner for 4.
//
// SetOrderStatus decides per order whether the step may follow its current
// status (3 from 1 or 2 after the stock check, 4 from any other status) and
// writes the plain status; ApplyOrderStatusDialog then writes the step's
// columns. The values of the order status dialog are written only when a
// dialog was shown and only where it was filled: an order never receives a
// value left over from another order, and no stored value is lost to an
// empty field.

#include "orders/store/pendingstatus.h"
#include "texts/textid.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vls {
class Database;
class Prompt;
class RowSet;
}  // namespace vls

namespace vls::orders {

class CurrentOrder;

struct OrdersContext;

// What the order status dialog holds for the state and delivery block.
// Every field is optional: an unset one leaves the order's column as it is.
struct StatusDialogValues {
  std::optional<int> statezak;        // state buttons: 0 "В работе ", 1 "Отложен", 2 "Отказ"
  std::optional<QDate> measureDate;   // datezamer
  std::optional<int> measurerId;      // id_manzamer
  QString measurerName;               // namezamer (the measurer box's text)
  std::optional<int> mounterId;       // id_manmont
  QString mounterName;                // nameotgr (the installer box's text)
  QString productionName;             // namesost
  QString makerName;                  // nameizg (the maker-name field)
  QString makerBoxText;               // Combonameizg: replaces the maker's name without a scanned maker
  std::optional<QDate> deliveryDate;  // datedost, with deliveryTime
  QString deliveryTime;               // "hh:mm"; empty: 18:00
  QString dost;                       // way of shipment
};

// The stock check before the step to production (the stock subsystem implements it).
class StatusStockCheck {
 public:
  virtual ~StatusStockCheck() = default;
  // The batch search: the material that no batch covers, or nothing when
  // every position of the order (id_zakaz) is covered.
  virtual std::optional<QString> AllocateStockBatches(int orderId) = 0;
  // The interface text of a number for the check's messages; empty: the
  // Russian wording.
  virtual QString Text(vls::TextId id) const { return QString(); }
};

// What the step needs of other subsystems; each may be empty.
struct StatusStepHooks {
  std::shared_ptr<StatusStockCheck> stock;
  // The accounting export of an order the step has just sent to production
  // (folder, server id as the file's name, the order's key: orders not yet
  // uploaded share server id 0).
  std::function<void(const QString& folder, const QString& serverId, int idZakaz)> Export1COrder;
};

// The time of day added to planned dates without a time: 18:00.
inline constexpr double DefaultPlanTime = 18.0 / 24.0;

class OrderStatusStep {
  std::unique_ptr<StatusStepHooks> m_ownHooks;  // without the program's hooks

 public:
  // `hooks`: what the other subsystems set (parts.hooks.of<StatusStepHooks>());
  // without them the step keeps its own.
  OrderStatusStep(OrdersContext& ctx, vls::Prompt& prompt, StatusStepHooks* hooks = nullptr);

  QList<zakaz_lstate> PendingStatusList;
  int ScanMakerId = 0;  // the maker recorded by the scanner, 0 none
  StatusStepHooks& Hooks;
  // The list positioned on each order before its export (with
  // `status_parent` 1); none without a list.
  CurrentOrder* Current = nullptr;

  void SetOrderStatus();
  // `dialog`: the status dialog's values when it was shown; nothing otherwise.
  bool ApplyOrderStatusDialog(const StatusDialogValues* dialog = nullptr);
  // SetOrderStatus and ApplyOrderStatusDialog on the pending list as one
  // transaction; what ApplyOrderStatusDialog returns.
  bool Run(const StatusDialogValues* dialog = nullptr);
  // Whether the stock allows the step to production (asks or refuses itself).
  bool CheckStockForWriteOff(int orderId);
  // A scanned order: the live order with this server key (and its live
  // children with `status_parent` 1, each once) moved to `target`, with
  // `makerId` as the maker. False when no live order has the key.
  bool SetStatusByScan(int serverId, int target, int makerId);

  // The plain status write of the stock-transfer window; no canupdate.
  static int UpdateOrderStatusField(vls::Database& db, int orderId, int status);

 private:
  bool WriteBlock(const zakaz_lstate& e, const StatusDialogValues& dialog);
  bool WriteStep(const zakaz_lstate& e, const StatusDialogValues* dialog);
  // The accounting exports of the orders the step sent to production, handed
  // on once the step is stored (after the order's running action, when one
  // runs): the export shows its refusals and writes the order's files, so no
  // box waits while the step holds the orders' rows, and an order whose step
  // was undone does not go to the accounting.
  void HandOnExports();

  struct PendingExport {
    QString folder;
    QString serverId;
    int idZakaz = 0;
  };
  QList<PendingExport> m_exports;
  bool m_inRun = false;  // Run() hands the exports on after its own commit

  OrdersContext& m_ctx;
  vls::Prompt& m_prompt;
};

}  // namespace vls::orders
