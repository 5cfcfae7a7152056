#include "stock/stockcheck.h"
#include "stock/stockbalance.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"

#include "catalog/datacatalog.h"
#include "platform/database.h"

namespace vls::stock {

namespace components = vls::records::components;
namespace speccomp = vls::records::speccomp;

namespace {
constexpr double kTolerance = 0.01;
}

bool StockCheck::SingleBatchCovers(const QString& condition, const QVariantList& params, double need) {
  QVariantList all = params;
  all << need - kTolerance;
  // Both backends look at the oldest delivery first.
  const RowSet found = m_db.query(QStringLiteral("select id_index from components where status=0 and typecomp=") +
                                      condition + QStringLiteral(" and LOst>?") + OldestBatchFirst(),
                                  all);
  return !found.isEmpty();
}

QString StockCheck::ArticleName(int typecomp, int articleId, bool* found) {
  const RowSet row = m_db.query(
      QStringLiteral("select namecomp from components where status=5 and typecomp=? and id_comp=? order by id_index"),
      {typecomp, articleId});
  *found = !row.isEmpty();
  return components::namecomp.in(row);
}

bool StockCheck::CheckOrderStock(const QList<StockPosition>& positions, const StockCheckContext& context,
                                 QString& lacking) {
  bool result = false;
  for (const StockPosition& p : positions) {
    const double need = p.Lprezerv;
    if (p.typecomp >= 4) continue;
    if (p.typecomp == 1) {
      if (SingleBatchCovers(QStringLiteral("1 and id_faktura=? and id_color=? and id_sclad=?"),
                            {p.id_fakt, p.id_col, p.id_sclad}, need))
        continue;
      const int f = context.catalog ? context.catalog->IndexOfFactura(p.id_fakt) : -1;
      QString name;
      if (f < 0) {
        name = context.unknownFilm;
      } else {
        const int c = context.catalog->IndexOfColor(p.id_col);
        name = context.catalog->Factura(f).displayname;
        if (c >= 0) name += QStringLiteral(" - ") + context.catalog->Color(c).name;
      }
      // Every lacking film is named, each after what was found lacking before it.
      lacking += (lacking.isEmpty() ? QString() : QStringLiteral(" ")) + name;
      result = true;
    } else if (p.typecomp == 2) {
      const int h = context.harpoonCode;
      std::optional<int> article;  // the harpoon article searched for, when any
      bool covered = false;
      if (h >= 10) {
        article = h;
      } else if (h >= 3) {
        if (h - 1 < context.harpoonArticleIds.size()) article = context.harpoonArticleIds.at(h - 1);
      }
      if (h >= 3) {
        covered = article &&
                  SingleBatchCovers(QStringLiteral("2 and id_compname=? and id_sclad=?"), {*article, p.id_sclad}, need);
      } else {
        covered =
            SingleBatchCovers(QStringLiteral("2 and id_faktura=? and id_sclad=?"), {h == 1 ? 1 : 2, p.id_sclad}, need);
      }
      if (covered) continue;
      result = true;
      if (h >= 3) {
        bool found = false;
        const QString name = article ? ArticleName(2, *article, &found) : QString();
        lacking += QLatin1Char(' ') + context.harpoon + QStringLiteral(" - ") + (found ? name : context.notSet);
      } else if (h == 1 || h == 2) {
        lacking += QLatin1Char(' ') + context.harpoon + QStringLiteral(" -") + context.harpoonKindNames.value(h - 1);
      }
    } else {
      const double held =
          m_db.scalar(QStringLiteral("select sum(LOst) from components where status=0 and typecomp=3 and "
                                     "id_compname=? and LOst>0 and id_sclad=?"),
                      {p.id_compnm, p.id_sclad})
              .toDouble();
      if (held >= need - kTolerance) continue;
      result = true;
      bool found = false;
      lacking += QStringLiteral(" ") + ArticleName(3, p.id_compnm, &found);
    }
  }
  return result;
}

QList<StockPosition> StockCheck::OrderPositions(int orderId) {
  RowSet rows = m_db.query(QStringLiteral("select typecomp,Lprezerv,id_fakt,id_col,id_compnm,id_sclad from speccomp "
                                          "where id_zakaz=? and typecomp<4 and status=0 order by id_spec,id_index"),
                           {orderId});
  QList<StockPosition> out;
  for (rows.first(); !rows.eof(); rows.next()) {
    StockPosition p;
    p.typecomp = speccomp::typecomp.in(rows);
    p.Lprezerv = speccomp::Lprezerv.in(rows);
    p.id_fakt = speccomp::id_fakt.in(rows);
    p.id_col = speccomp::id_col.in(rows);
    p.id_compnm = speccomp::id_compnm.in(rows);
    p.id_sclad = speccomp::id_sclad.in(rows);
    out << p;
  }
  return out;
}

std::optional<QString> StockCheck::LackingStock(int orderId, StockCheckContext context) {
  context.harpoonCode = m_db.scalar(QStringLiteral("select id_garpun from zakaz where id_zakaz=?"), {orderId}).toInt();
  QString lacking;
  if (!CheckOrderStock(OrderPositions(orderId), context, lacking)) return std::nullopt;
  return lacking;
}

bool StockRequirementsHook(const QString&) { return false; }

}  // namespace vls::stock
