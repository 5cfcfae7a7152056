/*
 * Recalculates or clears the specification of an order together with its children: checks first,
 * then one transaction for all of them. The forms that take an id load the row; those that take a
 * held row replace its status with the stored one before testing it. Within the transaction each
 * order is locked, the batches its positions hold are noted, the positions are deleted, and the
 * balances of those batches are brought up to date; a calculation then writes the new positions.
 * Messages go through Tell, which shows or keeps them depending on m_keep.
 */
#include "calc/calccommands.h"

#include "calc/positionstore.h"
#include "platform/prompt.h"
#include "platform/records/speccomp.h"
#include "platform/records/zakaz.h"
#include "platform/schema/rowwrite.h"
#include "platform/transaction.h"
#include "stock/stockbalance.h"
#include "images/textids.h"
#include "calc/textids.h"

namespace vls::calc {

namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;
using vls::records::Set;

namespace {
constexpr TextId kTextInformation = txt::Information;
constexpr TextId kTextDeleteQuestion = txt::Delete;
constexpr TextId kTextOnlyNewOrProcessed = txt::OperationAvailableOrdersStatus;
constexpr TextId kTextMadeOrder = txt::CanNotRecalculateCustom;
}  // namespace

CalcCommands::CalcCommands(Database& db, Prompt& prompt, const CDataCatalog& catalog,
                           std::function<QString(vls::TextId)> text, SpecPlace place, AutoSpecSettings settings,
                           DrawnOrder drawn)
    : m_db(db),
      m_prompt(prompt),
      m_catalog(catalog),
      m_text(std::move(text)),
      m_place(std::move(place)),
      m_settings(std::move(settings)),
      m_drawn(std::move(drawn)) {}

std::vector<zakaz::Row> CalcCommands::Children(int id_server) {
  // Callers pass 0 for an order without a server identifier, so such an order gets no children and
  // costs no query.
  if (id_server <= 0) return {};
  return PositionStore(m_db).ChildOrders(id_server);
}

void CalcCommands::ShowNotices(const QStringList& notices) {
  for (const QString& notice : notices) Tell(notice);
}

void CalcCommands::Tell(const QString& message) {
  if (m_keep)
    m_kept << message;
  else
    m_prompt.information(QString(), message);
}

std::optional<zakaz::Row> CalcCommands::WithStoredStatus(const zakaz::Row& held) {
  const std::optional<int> step = PositionStore(m_db).StoredStep(int(held.id_zakaz));
  if (!step) return std::nullopt;
  zakaz::Row order = held;
  // Only the step is refreshed; the other fields of the copy, such as id_server and bform, are as
  // old as `held`.
  order.nsatzak = *step;
  return order;
}

bool CalcCommands::Calculate(int orderId) {
  const std::optional<zakaz::Row> order = zakaz::Row::Load(m_db, orderId);
  return order && CalculateRow(*order);
}

bool CalcCommands::Calculate(const zakaz::Row& held) {
  const std::optional<zakaz::Row> order = WithStoredStatus(held);
  return order && CalculateRow(*order);
}

bool CalcCommands::CalculateRow(const zakaz::Row& order) {
  // A missing status counts as 0 and passes. The limit is 4 here but 3 in ClearAll, so an order at
  // status 3 can be recalculated but not cleared.
  if (order.nsatzak.value_or(0) >= 4) {
    Tell(Text(kTextMadeOrder));
    return false;
  }
  // The order first, then its children; each calculated from its row as read.
  std::vector<zakaz::Row> children = Children(order.id_server.value_or(0));
  // These pointers refer to `order` and to elements of `children`, so `children` must not grow or
  // be reassigned while they are in use.
  std::vector<const zakaz::Row*> orders = {&order};
  for (const zakaz::Row& child : children) orders.push_back(&child);

  AutoSpec spec(m_db, m_catalog, m_text, m_place, m_settings);
  // Checked for every order before anything is deleted.
  for (const zakaz::Row* o : orders)
    if (const std::optional<QString> refusal = spec.Refusal(*o)) {
      // A refusal for one child stops the whole run, its parent included; the transaction has not
      // been opened yet.
      Tell(*refusal);
      return false;
    }

  stock::StockBalance balance(m_db, m_place.stockBlocked);
  Transaction tx(m_db);
  for (const zakaz::Row* o : orders) {
    const int id = int(o->id_zakaz);
    SpecPositions::LockOrder(m_db, id);
    // The batches of the positions about to go get their stock back; the
    // balance sums only live positions.
    const QList<int> held = PositionStore(m_db).AutomaticBatches(id);
    // The batch list is read while the positions still exist, and the balances are recomputed once
    // they are gone; a recomputation before this call would still count them.
    balance.DeleteOrderSpec(id, true);
    for (const int batch : held) balance.RecalcComponentBalance(batch);
    // The drawing belongs to one order, so the others in the run start from default extras. The
    // test for a positive id keeps an order with id 0 from matching a DrawnOrder that holds none,
    // whose orderId is also 0.
    DrawingExtras extras = id > 0 && id == m_drawn.orderId ? m_drawn.extras : DrawingExtras();
    // Each order's own seam placement, as its accepted cut stored it.
    extras.seamNonStandard = extras.seamNonStandard || SeamMarkupNeeded(o->bform);
    spec.CalcOrderSpec(*o, o->nsatzak.value_or(0), true, extras);
  }
  tx.commit();
  ShowNotices(spec.notices());
  return true;
}

bool CalcCommands::DeleteAll(int orderId) {
  // Loaded before the question, so an order that is not found asks nothing. ClearAll reads the
  // status again, as it may have moved while the question was open.
  const std::optional<zakaz::Row> order = zakaz::Row::Load(m_db, orderId);
  return order && DeleteAll(*order);
}

bool CalcCommands::DeleteAll(const zakaz::Row& held) { return ConfirmDeleteAll() && ClearAll(held); }

bool CalcCommands::ConfirmDeleteAll() {
  return m_prompt.question(Text(kTextInformation), Text(kTextDeleteQuestion), PromptButtons::YesNo) ==
         PromptAnswer::Yes;
}

bool CalcCommands::ClearAll(const zakaz::Row& held) {
  // The status as it is once the user has answered.
  const std::optional<zakaz::Row> order = WithStoredStatus(held);
  if (!order) return false;
  const int orderId = int(order->id_zakaz);
  if (order->nsatzak.value_or(0) >= 3) {
    Tell(Text(kTextOnlyNewOrProcessed));
    return false;
  }
  // With no positions on the order itself the command ends without a message, and its children are
  // not visited.
  if (PositionStore(m_db).PositionCount(orderId) == 0) return false;

  stock::StockBalance balance(m_db, m_place.stockBlocked);
  Transaction tx(m_db);
  // Shared by the order and its children. The batches are collected before the rows are marked and
  // updated after, so that each update sees the positions as deleted.
  const auto clear = [&](int id) {
    SpecPositions::LockOrder(m_db, id);
    const QList<int> held = PositionStore(m_db).BoundBatches(id);
    records::Update(m_db, speccomp::id_zakaz, id, {Set(speccomp::status, 1), Set(speccomp::canupdate, true)});
    for (const int batch : held) balance.UpdateComponentBalance(batch);
  };
  clear(orderId);
  // A child at status 3 or above is skipped silently, whereas the same status on the order itself
  // stops the command. With the order at 1 and children at 2 and 3, the order and the first child
  // are cleared.
  for (const zakaz::Row& child : Children(order->id_server.value_or(0)))
    if (child.nsatzak.value_or(0) < 3) clear(int(child.id_zakaz));
  tx.commit();
  return true;
}

bool CalcCommands::WantsAutoCalculation(Database& db, int orderId, int autoSolveCalc) {
  // Tested first, so any other setting costs no query.
  if (autoSolveCalc != 1) return false;
  return PositionStore(db).LiveAutomaticCount(orderId) == 0;
}

}  // namespace vls::calc
