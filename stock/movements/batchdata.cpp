#include "stock/movements/batchdata.h"

#include "platform/numtext.h"
#include "platform/records/components.h"
#include "platform/schema/rowwrite.h"
#include "platform/transaction.h"

namespace vls::stock {

namespace components = vls::records::components;
using records::Set;

int AddArticle(Database& db, int typecomp, const QString& name, double retail, double wholesale, int harpoonType) {
  if (name.trimmed().isEmpty()) return 0;
  Transaction tx(db);
  const int key = int(records::Insert(
      db, {Set(components::namecomp, name), Set(components::sprice, retail), Set(components::sprice1, wholesale),
           Set(components::status, 5), Set(components::typecomp, typecomp), Set(components::canupdate, true),
           Set(components::id_faktura, typecomp == 2 ? harpoonType : 0)}));
  records::Update(db, components::id_index, key, {Set(components::id_comp, key)});
  tx.commit();
  return key;
}

QString BatchBalanceText(const QString& all, const QString& safety, const QString& defects, const QString& reserved,
                         const QString& writtenOff) {
  return FloatToSqlText(LeadingNumber(all) - LeadingNumber(safety) - LeadingNumber(defects) - LeadingNumber(reserved) -
                        LeadingNumber(writtenOff));
}

}  // namespace vls::stock
