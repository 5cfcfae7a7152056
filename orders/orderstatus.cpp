/*
 * Moves the orders of PendingStatusList to status 3 or 4 in two passes. SetOrderStatus writes
 * nsatzak for the entries whose step is allowed and sets their apply to 1; ApplyOrderStatusDialog
 * then writes the dialog's filled values and, for entries with apply 1, the step's columns. Run
 * puts both passes into one transaction, and SetStatusByScan builds the list from a scanned key
 * and calls Run. Orders sent to production are collected in m_exports and handed on by
 * HandOnExports after the commit.
 */
#include "orders/orderstatus.h"

#include "orders/currentorder.h"

#include "orders/orderchangestore.h"
#include "orders/ordernumbercounters.h"
#include "orders/orderscontext.h"
#include "orders/store/orderstore.h"
#include "orders/store/orderwriter.h"
#include "orders/skippedstep.h"
#include "platform/daynumber.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "platform/sqldialect.h"
#include "platform/transaction.h"
#include "platform/records/zakaz.h"
#include "platform/schema/rowwrite.h"
#include "images/textids.h"
#include "orders/textids.h"

#include <QScopedValueRollback>
#include <QTime>

#include <utility>

namespace vls::orders {

namespace zakaz = vls::records::zakaz;
using records::Set;

// Hooks is a reference into either the caller's object or m_ownHooks, so m_ownHooks must stay
// declared before it: members are initialised in declaration order. A caller's hooks object must
// outlive the step.
OrderStatusStep::OrderStatusStep(OrdersContext& ctx, Prompt& prompt, StatusStepHooks* hooks)
    : m_ownHooks(hooks ? nullptr : std::make_unique<StatusStepHooks>()),
      Hooks(hooks ? *hooks : *m_ownHooks),
      m_ctx(ctx),
      m_prompt(prompt) {}

int OrderStatusStep::UpdateOrderStatusField(Database& db, int orderId, int status) {
  OrderStore(db).SetProcessingState(orderId, status);
  return orderId;
}

// True lets the order go on: when nothing is lacking, when no stock hook is set, or on a database
// other than PostgreSQL.
bool OrderStatusStep::CheckStockForWriteOff(int orderId) {
  // Only the server database checks the stock before the step to production.
  if (!vls::DialectOf(m_ctx.db).isPostgres()) return true;
  if (!Hooks.stock) {
    SkippedStep("AllocateStockBatches",
                "the stock movements are not part of the program yet: the stock check "
                "before the step to production lets every order pass");
    return true;
  }
  const std::optional<QString> lacking = Hooks.stock->AllocateStockBatches(orderId);
  if (!lacking) return true;
  // StatusStockCheck::Text returns an empty string by default, so the Russian wording appears
  // unless the hook overrides it.
  auto say = [this](TextId id, const QString& russian) {
    const QString text = Hooks.stock->Text(id);
    return text.isEmpty() ? russian : text;
  };
  const QString head =
      say(txt::NotEnoughMaterialsStock, QStringLiteral("На складе недостаточно материалов для списания!")) +
      QLatin1Char('\n') + *lacking;
  // These groups may go on despite the shortage, but an answer other than Yes still refuses. The
  // other groups get a warning and no choice.
  const int group = m_ctx.session.UserGroup;
  if (group == 1 || group == 2 || group == 16)
    return m_prompt.question(say(txt::Information, QStringLiteral("Информация")),
                             head + QLatin1Char('\n') + say(txt::Continue, QStringLiteral("Продолжить?")),
                             PromptButtons::YesNo) == PromptAnswer::Yes;
  m_prompt.warning(QString(), head + QLatin1Char('\n') +
                                  say(txt::StatusCannotChanged, QStringLiteral("Перевод статуса невозможен!")));
  return false;
}

// The entry's nsatzak is left at its old value on purpose of the second pass: an entry at 1 with
// target 3 now has 3 in its row, but WriteStep still sees 1 and can tell which earlier columns to
// fill. A target other than 3 or 4 passes nothing.
void OrderStatusStep::SetOrderStatus() {
  for (zakaz_lstate& e : PendingStatusList) {
    bool through = false;
    // The stock check comes last in the condition, so an order that is already at 3 or 4 raises no
    // stock message.
    if (e.target == 3)
      through =
          (e.nsatzak == 1 || e.nsatzak == 2) && (m_ctx.settings.check_mater != 1 || CheckStockForWriteOff(e.id_zakaz));
    else if (e.target == 4)
      through = e.nsatzak != 4;
    if (!through) continue;
    UpdateOrderStatusField(m_ctx.db, e.id_zakaz, e.target);
    e.apply = 1;
  }
}

// Gathers the filled values into one update. The delivery date, dost and a statezak that differs
// from the entry's raise `changed`; the other values are written without raising it.
bool OrderStatusStep::WriteBlock(const zakaz_lstate& e, const StatusDialogValues& d) {
  records::Assignments<zakaz::Table> sets;
  bool changed = false;
  // This value comes from the entry, not the dialog, so an update can happen even when the dialog
  // was left blank.
  if (e.id_fabrik > 0) sets.push_back(Set(zakaz::id_fabrik, e.id_fabrik));
  if (d.deliveryDate && d.deliveryDate->isValid()) {
    // "14:30" is read as 14:30:00. An empty text, or one that gives no valid time such as "25:00",
    // becomes 18:00.
    const QTime time = d.deliveryTime.isEmpty()
                           ? QTime(18, 0)
                           : QTime::fromString(d.deliveryTime + QStringLiteral(":00"), QStringLiteral("hh:mm:ss"));
    sets.push_back(Set(zakaz::datedost, toDayNumber(QDateTime(*d.deliveryDate, time.isValid() ? time : QTime(18, 0)))));
    changed = true;
  }
  if (!d.dost.isEmpty()) {
    sets.push_back(Set(zakaz::dost, d.dost));
    changed = true;
  }
  if (!d.productionName.isEmpty()) sets.push_back(Set(zakaz::namesost, d.productionName));
  if (d.measurerId && *d.measurerId > 0) sets.push_back(Set(zakaz::id_manzamer, *d.measurerId));
  if (d.mounterId && *d.mounterId > 0) sets.push_back(Set(zakaz::id_manmont, *d.mounterId));
  if (d.measureDate && d.measureDate->isValid()) sets.push_back(Set(zakaz::datezamer, toDayNumber(*d.measureDate)));
  if (!d.measurerName.isEmpty()) sets.push_back(Set(zakaz::namezamer, d.measurerName));
  if (!d.mounterName.isEmpty()) sets.push_back(Set(zakaz::nameotgr, d.mounterName));
  if (!d.makerName.isEmpty()) sets.push_back(Set(zakaz::nameizg, d.makerName));
  // 0 is a real state here, so the test is whether a value is set, not whether it is above zero.
  if (d.statezak) {
    sets.push_back(Set(zakaz::statezak, *d.statezak));
    if (*d.statezak != e.statezak) changed = true;
  }
  if (sets.empty()) return false;
  // A change the user made goes to the upload; the rest is written as it is.
  OrderStore(m_ctx.db).SetFields(e.id_zakaz, sets, changed);
  return changed;
}

// Relies on e.nsatzak being the status before SetOrderStatus ran; a refreshed entry would fail
// both conditions and write nothing.
bool OrderStatusStep::WriteStep(const zakaz_lstate& e, const StatusDialogValues* d) {
  Database& db = m_ctx.db;
  const int user = m_ctx.session.UserId;
  auto now = [this] { return toDayNumber(m_ctx.now()); };
  if (e.target == 3 && e.nsatzak != 3) {
    const int number = OrderNumberCounters(db).Take(SdparamCounter::ProductionNumber);
    records::Assignments<zakaz::Table> sets{Set(zakaz::nsatzak, 3)};
    // An order coming straight from 1 has no processing entry yet, so the user and time are filled
    // in now; one coming from 2 keeps what it has.
    if (e.nsatzak == 1) {
      sets.push_back(Set(zakaz::idmanobr, user));
      sets.push_back(Set(zakaz::dateobr, now()));
    }
    for (auto&& set :
         {Set(zakaz::proizvnum, number), Set(zakaz::id_manproiz, user), Set(zakaz::dateproiz, now()),
          Set(zakaz::dateizg, std::nullopt), Set(zakaz::id_manizg, std::nullopt), Set(zakaz::nameizg, std::nullopt),
          Set(zakaz::nameotgr, std::nullopt), Set(zakaz::dateotgr, std::nullopt)})
      sets.push_back(set);
    OrderStore(db).SetFields(e.id_zakaz, sets, true);
    // Only an order that has just gone to production goes to the accounting
    // system; one the stock check kept back or that was there already does not.
    if (m_ctx.settings.flag1c == 1 && Hooks.Export1COrder)
      m_exports << PendingExport{m_ctx.settings.FileSave1, QString::number(e.id_server), e.id_zakaz};
    return true;
  }
  if (e.target == 4 && e.nsatzak != 4) {
    // A scanned maker goes before the session's user. With ScanMakerId 7 and user 3, id_manizg
    // becomes 7 under the name looked up for 7, and the dialog's box text is ignored.
    const int maker = ScanMakerId >= 1 ? ScanMakerId : user;
    std::optional<QString> name = OptionalText(variantToString(OrderChangeStore(db).LiveUserName(maker)));
    if (ScanMakerId < 1 && d && !d->makerBoxText.isEmpty()) name = d->makerBoxText;
    records::Assignments<zakaz::Table> sets{Set(zakaz::nsatzak, 4)};
    // From 2 or lower the order skips production, so those columns are filled with the current
    // user and time; from 3 they stay as they are.
    if (e.nsatzak <= 2)
      for (auto&& set : {Set(zakaz::idmanobr, user), Set(zakaz::dateobr, now()), Set(zakaz::id_manproiz, user),
                         Set(zakaz::dateproiz, now())})
        sets.push_back(set);
    for (auto&& set : {Set(zakaz::id_manizg, maker), Set(zakaz::nameizg, name), Set(zakaz::dateizg, now())})
      sets.push_back(set);
    OrderStore(db).SetFields(e.id_zakaz, sets, true);
    return true;
  }
  return false;
}

// True means that the order was found, not that its status moved: SetOrderStatus may still refuse
// the step. Keys of 0 or less are turned away because orders not yet uploaded share 0.
bool OrderStatusStep::SetStatusByScan(int serverId, int target, int makerId) {
  if (serverId <= 0) return false;
  Database& db = m_ctx.db;
  OrderChangeStore store(db);
  RowSet rows = store.LivePendingStatus(serverId, false);
  if (rows.isEmpty()) return false;
  PendingStatusList.clear();
  PendingStatusList << PendingStatusEntry(rows, target);
  if (m_ctx.settings.status_parent == 1) {
    RowSet children = store.LivePendingStatus(serverId, true);
    for (children.first(); !children.eof(); children.next()) {
      const zakaz_lstate child = PendingStatusEntry(children, target);
      bool listed = false;
      // A second entry for the same order would also carry the old nsatzak, pass SetOrderStatus
      // again and, for target 3, take a second production number.
      for (const zakaz_lstate& e : PendingStatusList) listed = listed || e.id_zakaz == child.id_zakaz;
      if (!listed) PendingStatusList << child;
    }
  }
  ScanMakerId = makerId;
  // WriteStep reads the maker from the field, so it must be back at 0 even when Run throws;
  // otherwise the next step without a scan would be credited to this maker.
  struct ResetMaker {
    int& maker;
    ~ResetMaker() { maker = 0; }
  } reset{ScanMakerId};
  Run();
  return true;
}

bool OrderStatusStep::Run(const StatusDialogValues* dialog) {
  // A run that threw can leave entries of orders whose step was rolled back; they must not reach
  // the next hand-on.
  m_exports.clear();
  bool changed = false;
  {
    // The plain status and the step's columns go in together: an order never
    // stays at its new status without its production number, staff and dates.
    const QScopedValueRollback<bool> inRun(m_inRun, true);
    Transaction tx(m_ctx.db);
    SetOrderStatus();
    changed = ApplyOrderStatusDialog(dialog);
    tx.commit();
  }
  HandOnExports();
  return changed;
}

// Called by itself, it depends on the apply marks of an earlier SetOrderStatus. The dialog's
// values go to the listed orders whether or not their step was allowed.
bool OrderStatusStep::ApplyOrderStatusDialog(const StatusDialogValues* dialog) {
  if (!m_inRun) m_exports.clear();
  Transaction tx(m_ctx.db);
  bool changed = false;
  for (const zakaz_lstate& e : PendingStatusList) {
    if (dialog && WriteBlock(e, *dialog)) changed = true;
    if (e.apply == 1 && WriteStep(e, dialog)) changed = true;
  }
  tx.commit();
  // Inside Run the outer transaction is still open at this point, so Run does the handing on.
  if (!m_inRun) HandOnExports();
  return changed;
}

void OrderStatusStep::HandOnExports() {
  if (m_exports.isEmpty()) return;
  // The list moves into the closure, leaving m_exports empty for the next step while this work may
  // still be waiting. The closure also holds `this`, so the step must exist until the work has
  // run.
  auto work = [this, exports = std::exchange(m_exports, {})] {
    for (const PendingExport& x : exports) {
      // The action that sent the order to production may have been undone
      // since: only an order still there goes to the accounting.
      int nsatzak = 0;
      try {
        nsatzak = OrderChangeStore(m_ctx.db).ProductionStep(x.idZakaz);
      } catch (const DatabaseError& e) {
        // A failed read ends the loop, so the remaining orders are not exported either.
        m_prompt.failure(e);
        return;
      }
      // An order put back to 2 in the meantime is passed over, and the loop goes on with the next.
      if (nsatzak != 3) continue;
      if (m_ctx.settings.status_parent == 1 && Current) Current->Open(x.idZakaz);
      if (Hooks.Export1COrder) Hooks.Export1COrder(x.folder, x.serverId, x.idZakaz);
    }
  };
  if (Current && Current->Running())
    Current->AfterAction(std::move(work));
  else
    work();
}

}  // namespace vls::orders
