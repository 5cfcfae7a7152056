#include "stock/movements/batchdata.h"

#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/transaction.h"

namespace vls::stock {

namespace {

QList<NamedId> ReadNamed(RowSet rows) {
  QList<NamedId> out;
  for (rows.first(); !rows.eof(); rows.next())
    out.append({variantToInt(rows.value(0)), variantToString(rows.value(1))});
  return out;
}

}  // namespace

QList<NamedId> TextureColours(Database& db, int texture) {
  return ReadNamed(db.query(QStringLiteral("select mcolor.id_server,mcolor.name from faktwc "
                                           "inner join mcolor on mcolor.id_server=faktwc.id_color "
                                           "where faktwc.status=0 and faktwc.id_faktura=? order by mcolor.name"),
                            {texture}));
}

QList<NamedId> LiveArticles(Database& db, int typecomp) {
  return ReadNamed(db.query(QStringLiteral("select id_comp,namecomp from components where status=5 and id_comp>0 "
                                           "and typecomp=? order by namecomp,id_index"),
                            {typecomp}));
}

std::optional<int> HarpoonTypeOf(Database& db, int article) {
  const RowSet rows =
      db.query(QStringLiteral("select id_faktura from components where id_comp=? order by id_index"), {article});
  if (rows.isEmpty()) return std::nullopt;
  const int type = variantToInt(rows.value(0));
  if (type < 0 || type > 2) return std::nullopt;
  return type;
}

int AddArticle(Database& db, int typecomp, const QString& name, double retail, double wholesale, int harpoonType) {
  if (name.trimmed().isEmpty()) return 0;
  Transaction tx(db);
  const int key = int(db.insertReturningKey(
      QStringLiteral("insert into components(namecomp,sprice,sprice1,status,typecomp,canupdate,id_faktura) "
                     "values(?,?,?,5,?,1,?)"),
      {name, retail, wholesale, typecomp, typecomp == 2 ? harpoonType : 0}, QStringLiteral("id_index")));
  db.exec(QStringLiteral("update components set id_comp=id_index where id_index=?"), {key});
  tx.commit();
  return key;
}

QString BatchBalanceText(const QString& all, const QString& safety, const QString& defects, const QString& reserved,
                         const QString& writtenOff) {
  return FloatToSqlText(LeadingNumber(all) - LeadingNumber(safety) - LeadingNumber(defects) - LeadingNumber(reserved) -
                        LeadingNumber(writtenOff));
}

}  // namespace vls::stock
