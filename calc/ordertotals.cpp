#include "calc/ordertotals.h"

#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/transaction.h"

#include <cmath>

namespace vls::calc {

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
      if (rates.asDouble(QStringLiteral("sprice4")) != code) continue;
      sum += MoneyRound(static_cast<long double>(order.asDouble(QLatin1StringView(figure))) *
                            rates.asDouble(QStringLiteral("sprice2")),
                        digits);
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
    const int kind = rows.asInt(QStringLiteral("typecomp"));
    calcdataS* line = nullptr;
    if (kind == KindFilm) {
      const int fakt = rows.asInt(QStringLiteral("id_fakt"));
      const int col = rows.asInt(QStringLiteral("id_col"));
      const int i = m_cache.IndexOfCompData(fakt, col, 1);
      const comp_data found = i >= 0 ? m_cache.at(i) : comp_data();
      line = &estimate.AddLine(found.name, found.edizmer, fakt, KindFilm, 0, rows.asDouble(QStringLiteral("sopl")),
                               rows.asDouble(QStringLiteral("sprice")), found.sprice2, found.sprice3, col);
      hasFilm = true;
    } else {
      const int article = rows.asInt(QStringLiteral("id_compnm"));
      const int i = m_cache.IndexOfCompData(article, 0, kind);
      const comp_data found = i >= 0 ? m_cache.at(i) : comp_data();
      const QString unit = kind == KindMarkup || kind == KindDiscount ? QStringLiteral("проц") : found.edizmer;
      line = &estimate.AddLine(found.name, unit, article, kind, static_cast<int>(std::trunc(found.sprice4)),
                               rows.asDouble(QStringLiteral("Lprezerv")), rows.asDouble(QStringLiteral("sprice")),
                               found.sprice2, found.sprice3, 0);
    }
    line->id_index = rows.asInt(QStringLiteral("id_index"));
    line->id_comp = rows.asInt(QStringLiteral("id_comp"));
    line->id_compnm = rows.asInt(QStringLiteral("id_compnm"));
    line->id_sclad = rows.asInt(QStringLiteral("id_sclad"));
    line->Lisp = rows.asDouble(QStringLiteral("Lisp"));
    line->Lspisan = rows.asDouble(QStringLiteral("Lspisan"));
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
  const int client = order.asInt(QStringLiteral("id_client"));
  if (client > 0)
    result.clientPrices =
        !m_db.query(QStringLiteral("select id_index from clientprice where id_client=? order by id_index"), {client})
             .isEmpty();
  result.hasFilm = SumSpecPositions(orderId, estimate);
  const int server = order.asInt(QStringLiteral("id_server"));
  if (server > 0) {
    RowSet children = m_db.query(
        QStringLiteral("select id_zakaz from zakaz where status=0 and parent=? order by id_zakaz"), {server});
    for (children.first(); !children.eof(); children.next())
      SumSpecPositions(children.asInt(QStringLiteral("id_zakaz")), estimate);
  }
  estimate.Recalculate(m_digits);
  estimate.BuildPrintLines(text);
  result.payMount = estimate.payMount;
  result.payWorkshop = estimate.payWorkshop + (result.hasFilm ? CalcWorksPrice(m_db, orderId, m_digits) : 0.0);
  if (order.asInt(QStringLiteral("nsatzak")) < 5)
    orders::OrderStore(m_db).SetTotals(orderId, result.payMount, result.payWorkshop, estimate.total);
  else
    orders::OrderStore(m_db).SetTotal(orderId, estimate.total);
  return result;
}

}  // namespace vls::calc
