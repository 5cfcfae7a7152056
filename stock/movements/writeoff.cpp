#include "stock/movements/writeoff.h"

#include "catalog/datacatalog.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/transaction.h"
#include "stock/stockbalance.h"

namespace vls::stock {

namespace components = vls::records::components;
namespace speccomp = vls::records::speccomp;

QString StoreNames::NameOf(int storeId) const {
  const int at = int(ids.indexOf(storeId));
  return at >= 0 && at < names.size() ? names.at(at) : QString();
}

WriteOff::WriteOff(Database& db, StockBalance& balance, const CDataCatalog* catalog, StoreNames stores, QString noBatch,
                   QString unnamedHarpoon, std::function<QString(const QDate&)> shortDate)
    : m_db(db),
      m_balance(balance),
      m_catalog(catalog),
      m_stores(std::move(stores)),
      m_noBatch(std::move(noBatch)),
      m_unnamedHarpoon(std::move(unnamedHarpoon)),
      m_shortDate(std::move(shortDate)) {}

QList<WriteOffRow> WriteOff::Positions(int orderId) {
  RowSet rows = m_db.query(
      QStringLiteral("select id_index,id_spec,id_comp,typecomp,Lprezerv,Lrezerv,Lisp,Lspisan,id_fakt,id_col,id_compnm,"
                     "id_sclad,datespis from speccomp where typecomp<4 and status=0 and id_zakaz=? "
                     "order by id_spec,id_index"),
      {orderId});
  QList<WriteOffRow> out;
  for (rows.first(); !rows.eof(); rows.next()) {
    WriteOffRow r;
    r.id_index = int(speccomp::id_index.in(rows));
    r.id_spec = speccomp::id_spec.in(rows);
    r.id_comp = speccomp::id_comp.in(rows);
    r.typecomp = speccomp::typecomp.in(rows);
    r.Lprezerv = speccomp::Lprezerv.in(rows);
    r.Lrezerv = speccomp::Lrezerv.in(rows);
    r.Lisp = speccomp::Lisp.in(rows);
    r.Lspisan = speccomp::Lspisan.in(rows);
    r.id_fakt = speccomp::id_fakt.in(rows);
    r.id_col = speccomp::id_col.in(rows);
    r.id_compnm = speccomp::id_compnm.in(rows);
    r.id_sclad = speccomp::id_sclad.in(rows);
    r.datespis = speccomp::datespis.value(rows);
    r.Kol = r.Lspisan;
    r.numpart = m_noBatch;
    if (r.id_comp >= 1) {
      // A batch without a number shows its empty number; "Нет" is for no batch.
      const RowSet batch =
          m_db.query(QStringLiteral("select numord from components where id_comp=? order by id_index"), {r.id_comp});
      if (!batch.isEmpty()) r.numpart = components::numord.in(batch);
    }
    r.namesclad = m_stores.NameOf(r.id_sclad);
    if (r.typecomp == 1) {
      const int f = m_catalog ? m_catalog->IndexOfFactura(r.id_fakt) : -1;
      const int c = m_catalog ? m_catalog->IndexOfColor(r.id_col) : -1;
      if (f >= 0 && c >= 0)
        r.namecomp = m_catalog->Factura(f).displayname + QLatin1Char('-') + m_catalog->Color(c).name;
    } else {
      const QVariant name =
          r.id_compnm < 1 ? QVariant()
                          : m_db.scalar(QStringLiteral("select namecomp from components where status=5 and typecomp=? "
                                                       "and id_comp=? order by id_index"),
                                        {r.typecomp, r.id_compnm});
      if (r.typecomp == 2)
        r.namecomp = name.isNull() ? m_unnamedHarpoon : variantToString(name);
      else
        r.namecomp = name.isNull() ? QStringLiteral(" ") : variantToString(name);
    }
    out.append(r);
  }
  return out;
}

bool WriteOff::Accept(const WriteOffRow& row, const QString& typed) {
  const double value = LeadingNumber(typed);
  const double stored =
      variantToDouble(m_db.scalar(QStringLiteral("select Lspisan from speccomp where id_index=?"), {row.id_index}));
  if (value == stored) return false;
  Transaction tx(m_db);
  m_db.exec(QStringLiteral("update speccomp set Lspisan=?,Lisp=?,canupdate=1 where id_index=?"),
            {value, value, row.id_index});
  const int batch = m_balance.BatchOfPosition(row.id_index);
  if (batch > 0) m_balance.UpdateComponentBalance(batch);
  tx.commit();
  return true;
}

QList<WriteOffBatch> WriteOff::Batches(const WriteOffRow& row) {
  QString condition;
  QVariantList params;
  if (row.typecomp == 3) {
    condition = QStringLiteral("typecomp=3 and id_compname=?");
    params << row.id_compnm;
  } else if (row.typecomp == 2) {
    condition = QStringLiteral("typecomp=2");
    if (row.id_compnm >= 1) {
      condition += QStringLiteral(" and id_compname=?");
      params << row.id_compnm;
    }
  } else {
    condition = QStringLiteral("typecomp=1 and id_faktura=? and id_color=?");
    params << row.id_fakt << row.id_col;
  }
  RowSet rows = m_db.query(QStringLiteral("select numord,id_comp,id_sclad,datepost,LOst from components "
                                          "where status=0 and LOst>0 and ") +
                               condition + OldestBatchFirst(),
                           params);
  QList<WriteOffBatch> out;
  for (rows.first(); !rows.eof(); rows.next()) {
    const QVariant day = components::datepost.value(rows);
    const QString date = day.isNull() || !m_shortDate ? QString() : m_shortDate(fromDayNumber(day.toDouble()).date());
    out.append({components::id_comp.in(rows), m_stores.NameOf(components::id_sclad.in(rows)) + QStringLiteral(" - [") +
                                                  components::numord.in(rows) + QStringLiteral("] ") + date +
                                                  QStringLiteral(" (") + FloatToSqlText(components::LOst.in(rows)) +
                                                  QLatin1Char(')')});
  }
  return out;
}

bool WriteOff::ChangeBatch(const WriteOffRow& row, int batchId) {
  Transaction tx(m_db);
  const int given = m_balance.BatchOfPosition(row.id_index);
  if (batchId == given) return false;
  const RowSet batch =
      m_db.query(QStringLiteral("select id_sclad from components where id_comp=? order by id_index"), {batchId});
  if (batch.isEmpty()) return false;
  m_db.exec(QStringLiteral("update speccomp set id_comp=?,id_sclad=?,canupdate=1 where id_index=?"),
            {batchId, components::id_sclad.in(batch), row.id_index});
  m_balance.UpdateComponentBalance(batchId);
  if (given > 0) m_balance.UpdateComponentBalance(given);
  tx.commit();
  return true;
}

}  // namespace vls::stock
