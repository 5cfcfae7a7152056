#include "calc/clientprice.h"

#include "platform/database.h"

#include <algorithm>

namespace vls::calc {

double GetClientPrice(Database& db, int id, int typecomp, int id_client, int level) {
  const bool film = typecomp == 1;
  const RowSet row = db.query(film ? QStringLiteral("select price as p0,priced as p1,sprice11,sprice12,sprice13,"
                                                    "sprice14,sprice15 from faktura where id_server=? order by id_faktura")
                                   : QStringLiteral("select sprice as p0,sprice1 as p1,sprice11,sprice12,sprice13,"
                                                    "sprice14,sprice15 from components where id_comp=? order by id_index"),
                              {id});
  if (row.isEmpty()) return 0.0;
  double price = 0.0;
  if (typecomp >= 9)
    price = row.asDouble(QStringLiteral("p0"));
  else if (level == 0 || level == 1)
    price = row.asDouble(level == 0 ? QStringLiteral("p0") : QStringLiteral("p1"));
  else if (level >= 2 && level <= 6)
    price = row.asDouble(QStringLiteral("sprice1%1").arg(level - 1));
  const QVariant reduction = db.scalar(
      QStringLiteral("select sprice from clientprice where typecomp=? and id_comp=? and id_client=? order by id_index"),
      {typecomp, id, id_client});
  if (!reduction.isNull()) price -= reduction.toDouble();
  return std::max(price, 0.0);
}

}  // namespace vls::calc
