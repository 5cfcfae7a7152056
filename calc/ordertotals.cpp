#include "calc/ordertotals.h"

#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/records/zakaz.h"
#include "platform/transaction.h"

#include <cmath>

namespace vls::calc {

namespace components = vls::records::components;
namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;

double CalcWorksPrice(Database& db, int orderId, int digits) {
  RowSet rates = db.query(
      QStringLiteral("select sprice2,sprice4 from components where typecomp=10 and status=0 order by id_index"));
  const RowSet order =
      db.query(QStringLiteral("select pusad,dang,lpshov,susad,dcut,dscut from zakaz where id_zakaz=?"), {orderId});
  // The figure each rate code names.
  const std::pair<int, const char*> codes[] = {{1, "pusad"},  {2, "dang"},  {3, "lpshov"}, {4, "dscut"},
                                               {11, "susad"}, {12, "dcut"}, {5, "susad"},  {6, "dscut"},
                                               {7, "lpshov"}, {9, "dang"},  {10, "dcut"}};
  double sum = 0;
  for (const auto& [code, figure] : codes) {
    for (rates.first(); !rates.eof(); rates.next()) {
      if (components::sprice4.in(rates) != code) continue;
      sum += MoneyRound(
          static_cast<long double>(order.asDouble(QLatin1StringView(figure))) * components::sprice2.in(rates), digits);
      break;
    }
  }
  return sum;
}

bool OrderTotals::SumSpecPositions(int orderId, MCalcData& estimate) {
  QString sql = QStringLiteral(
      "select sopl,id_spec,Lprezerv,typecomp,sprice,id_compnm,id_col,id_fakt,id_index,id_comp,id_sclad,Lisp,Lspisan "
      "from speccomp where (status=0 or status=3) and id_zakaz=?");
  if (m_viewHarpoon != 1) sql += QStringLiteral(" and id_spec<>2");
  RowSet rows = m_db.query(sql + QStringLiteral(" order by id_spec,id_index"), {orderId});
  bool hasFilm = false;
  for (rows.first(); !rows.eof(); rows.next()) {
    const int kind = speccomp::typecomp.in(rows);
    calcdataS* line = nullptr;
    if (kind == KindFilm) {
      const int fakt = speccomp::id_fakt.in(rows);
      const int col = speccomp::id_col.in(rows);
      const int i = m_cache.IndexOfCompData(fakt, col, 1);
      const comp_data found = i >= 0 ? m_cache.at(i) : comp_data();
      line = &estimate.AddLine(found.name, found.edizmer, fakt, KindFilm, 0, speccomp::Sopl.in(rows),
                               speccomp::sprice.in(rows), found.sprice2, found.sprice3, col);
      hasFilm = true;
    } else {
      const int article = speccomp::id_compnm.in(rows);
      const int i = m_cache.IndexOfCompData(article, 0, kind);
      const comp_data found = i >= 0 ? m_cache.at(i) : comp_data();
      const QString unit = kind == KindMarkup || kind == KindDiscount ? QStringLiteral("проц") : found.edizmer;
      line = &estimate.AddLine(found.name, unit, article, kind, static_cast<int>(std::trunc(found.sprice4)),
                               speccomp::Lprezerv.in(rows), speccomp::sprice.in(rows), found.sprice2, found.sprice3, 0);
    }
    line->id_index = int(speccomp::id_index.in(rows));
    line->id_comp = speccomp::id_comp.in(rows);
    line->id_compnm = speccomp::id_compnm.in(rows);
    line->id_sclad = speccomp::id_sclad.in(rows);
    line->Lisp = speccomp::Lisp.in(rows);
    line->Lspisan = speccomp::Lspisan.in(rows);
  }
  return hasFilm;
}

OrderTotalsResult OrderTotals::RecalcOrderTotals(int orderId, MCalcData& estimate, const MCalcData::TextSource& text) {
  OrderTotalsResult result;
  estimate.Clear();
  const RowSet order =
      m_db.query(QStringLiteral("select id_server,id_client,nsatzak from zakaz where id_zakaz=?"), {orderId});
  if (order.isEmpty()) {
    estimate.Recalculate(m_digits);
    estimate.BuildPrintLines(text);
    return result;
  }
  result.orderFound = true;
  const int client = zakaz::id_client.in(order);
  if (client > 0)
    result.clientPrices =
        !m_db.query(QStringLiteral("select id_index from clientprice where id_client=? order by id_index"), {client})
             .isEmpty();
  result.hasFilm = SumSpecPositions(orderId, estimate);
  const int server = zakaz::id_server.in(order);
  if (server > 0) {
    RowSet children = m_db.query(
        QStringLiteral("select id_zakaz from zakaz where status=0 and parent=? order by id_zakaz"), {server});
    for (children.first(); !children.eof(); children.next())
      SumSpecPositions(int(zakaz::id_zakaz.in(children)), estimate);
  }
  estimate.Recalculate(m_digits);
  estimate.BuildPrintLines(text);
  result.payMount = estimate.payMount;
  result.payWorkshop = estimate.payWorkshop + (result.hasFilm ? CalcWorksPrice(m_db, orderId, m_digits) : 0.0);
  if (zakaz::nsatzak.in(order) < 5)
    orders::OrderStore(m_db).SetTotals(orderId, result.payMount, result.payWorkshop, estimate.total);
  else
    orders::OrderStore(m_db).SetTotal(orderId, estimate.total);
  return result;
}

}  // namespace vls::calc
