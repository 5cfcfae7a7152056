#include "calc/calccommands.h"

#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/records/speccomp.h"
#include "platform/records/zakaz.h"
#include "platform/transaction.h"
#include "stock/stockbalance.h"

namespace vls::calc {

namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;

namespace {
constexpr int kTextInformation = 52;
constexpr int kTextDeleteQuestion = 85;
constexpr int kTextOnlyNewOrProcessed = 1197;
constexpr int kTextMadeOrder = 1199;
}  // namespace

CalcCommands::CalcCommands(Database& db, Prompt& prompt, const CDataCatalog& catalog, std::function<QString(int)> text,
                           SpecPlace place, AutoSpecSettings settings, std::function<DrawingExtras(int)> extras)
    : m_db(db),
      m_prompt(prompt),
      m_catalog(catalog),
      m_text(std::move(text)),
      m_place(std::move(place)),
      m_settings(std::move(settings)),
      m_extras(std::move(extras)) {}

bool CalcCommands::ReadState(int orderId, OrderState& state, int* id_server) {
  const RowSet r = m_db.query(QStringLiteral("select nsatzak,spayk,id_server from zakaz where id_zakaz=?"), {orderId});
  if (r.isEmpty()) return false;
  state.id_zakaz = orderId;
  state.nsatzak = zakaz::nsatzak.in(r);
  state.spayk = zakaz::spayk.in(r);
  *id_server = zakaz::id_server.in(r);
  return true;
}

QList<CalcCommands::OrderState> CalcCommands::Children(int id_server) {
  QList<OrderState> children;
  if (id_server <= 0) return children;
  RowSet rows = m_db.query(
      QStringLiteral("select id_zakaz,nsatzak,spayk from zakaz where status=0 and parent=? order by id_zakaz"),
      {id_server});
  for (rows.first(); !rows.eof(); rows.next())
    children.append({int(zakaz::id_zakaz.in(rows)), zakaz::nsatzak.in(rows), zakaz::spayk.in(rows)});
  return children;
}

void CalcCommands::ShowNotices(const QStringList& notices) {
  for (const QString& notice : notices) m_prompt.information(QString(), notice);
}

bool CalcCommands::Calculate(int orderId) {
  OrderState order;
  int id_server = 0;
  if (!ReadState(orderId, order, &id_server)) return false;
  if (order.nsatzak >= 4) {
    m_prompt.information(QString(), Text(kTextMadeOrder));
    return false;
  }
  QList<OrderState> orders = {order};
  orders += Children(id_server);

  AutoSpec spec(m_db, m_catalog, m_text, m_place, m_settings);
  // Checked for every order before anything is deleted.
  for (const OrderState& o : orders)
    if (const std::optional<QString> refusal = spec.Refusal(o.id_zakaz)) {
      m_prompt.information(QString(), *refusal);
      return false;
    }

  stock::StockBalance balance(m_db, m_place.stockBlocked);
  Transaction tx(m_db);
  for (const OrderState& o : orders) {
    SpecPositions::LockOrder(m_db, o.id_zakaz);
    // The batches of the positions about to go get their stock back; the
    // balance sums only live positions.
    RowSet held = m_db.query(QStringLiteral("select distinct id_comp from speccomp where id_zakaz=? and numcomp=1 "
                                            "and typecomp<4 and id_comp>0 order by id_comp"),
                             {o.id_zakaz});
    balance.DeleteOrderSpec(o.id_zakaz, true);
    for (held.first(); !held.eof(); held.next()) balance.RecalcComponentBalance(speccomp::id_comp.in(held));
    DrawingExtras extras = m_extras ? m_extras(o.id_zakaz) : DrawingExtras();
    // Each order's own seam placement, as its accepted cut stored it.
    extras.seamNonStandard =
        extras.seamNonStandard ||
        SeamMarkupNeeded(
            m_db.scalar(QStringLiteral("select bform from zakaz where id_zakaz=?"), {o.id_zakaz}).toString());
    spec.CalcOrderSpec(o.id_zakaz, o.nsatzak, true, extras);
  }
  tx.commit();
  ShowNotices(spec.notices());
  return true;
}

bool CalcCommands::DeleteAll(int orderId) {
  if (m_prompt.question(Text(kTextInformation), Text(kTextDeleteQuestion), PromptButtons::YesNo) != PromptAnswer::Yes)
    return false;
  OrderState order;
  int id_server = 0;
  if (!ReadState(orderId, order, &id_server)) return false;
  if (order.nsatzak >= 3) {
    m_prompt.information(QString(), Text(kTextOnlyNewOrProcessed));
    return false;
  }
  if (variantToInt(m_db.scalar(QStringLiteral("select count(*) from speccomp where id_zakaz=?"), {orderId})) == 0)
    return false;

  stock::StockBalance balance(m_db, m_place.stockBlocked);
  Transaction tx(m_db);
  const auto clear = [&](int id) {
    SpecPositions::LockOrder(m_db, id);
    RowSet held = m_db.query(QStringLiteral("select distinct id_comp from speccomp where id_zakaz=? and typecomp<4 "
                                            "and id_comp>0 order by id_comp"),
                             {id});
    m_db.exec(QStringLiteral("update speccomp set status=1,canupdate=1 where id_zakaz=?"), {id});
    for (held.first(); !held.eof(); held.next()) balance.UpdateComponentBalance(speccomp::id_comp.in(held));
  };
  clear(orderId);
  for (const OrderState& child : Children(id_server))
    if (child.nsatzak < 3) clear(child.id_zakaz);
  tx.commit();
  return true;
}

bool CalcCommands::WantsAutoCalculation(Database& db, int orderId, int autoSolveCalc) {
  if (autoSolveCalc != 1) return false;
  return variantToInt(db.scalar(
             QStringLiteral("select count(*) from speccomp where id_zakaz=? and status=0 and numcomp=1"), {orderId})) ==
         0;
}

}  // namespace vls::calc
