/*
 * Reads the few database rows the settings code needs. Each function runs its own select and keeps
 * no state between calls; a line or company row that is not there comes back as nothing or as an
 * empty set, and the caller decides what that means.
 */
#include "app/settings/settingsdialogstore.h"

#include "platform/database.h"
#include "platform/records/pricedata.h"
#include "platform/records/speczak.h"
#include "platform/rowset.h"
#include "platform/sqldialect.h"

namespace vls::settings {

StoredNames ReadStoredNames(vls::Database& db) {
  StoredNames names;
  const auto into = [](QHash<int, QString>& found) {
    return [&found](vls::RowReader& rows) {
      while (rows.next()) found.insert(rows.intAt(0), rows.textAt(1));
    };
  };
  db.readTogether({{QStringLiteral("select id_statzak,statuszak from statuszak"), into(names.statuses)},
                   {QStringLiteral("select id_index,name from clgroup"), into(names.groups)}});
  return names;
}

std::optional<int> ReadInvoiceLineOrder(vls::Database& db, int line) {
  const vls::RowSet order = db.query(QStringLiteral("select id_zakaz from pricedata where id_index=?"), {line});
  if (order.isEmpty()) return std::nullopt;
  return records::pricedata::id_zakaz.in(order);
}

std::optional<int> ReadShippingLineOrder(vls::Database& db, int line) {
  const vls::RowSet order = db.query(QStringLiteral("select id_zakaz from speczak where id_index=?"), {line});
  if (order.isEmpty()) return std::nullopt;
  return records::speczak::id_zakaz.in(order);
}

bool IsLiveBaguette(vls::Database& db, int component) {
  // The pattern is bound before the component because its placeholder stands first in the
  // statement; the % on both sides finds the word anywhere in the name.
  return vls::variantToInt(db.scalar(QStringLiteral("select count(*) from components where status=5 and ") +
                                         db.dialect().likeNoCase(QStringLiteral("namecomp"), QStringLiteral("?")) +
                                         QStringLiteral(" and id_comp=?"),
                                     {QStringLiteral("%багет%"), component})) > 0;
}

// The columns are pasted into the statement text, so they must be names fixed in code, and at
// least one: an empty list would leave two commas in a row. Each result row holds id_client, then
// the columns, then datalogo.
vls::RowSet ReadOwnCompanyRow(vls::Database& db, const QStringList& columns) {
  return db.query(QStringLiteral("select id_client,%1,datalogo from client where id_server=1 order by id_client")
                      .arg(columns.join(QLatin1Char(','))));
}

}  // namespace vls::settings
