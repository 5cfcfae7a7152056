#pragma once

// The live stores (`sclad` rows of status 0) by name, as the store choices of
// the calculation tab, the write-off page and the reports list them.

#include <QList>
#include <QString>

namespace vls {
class Database;
}

namespace vls::stock {

struct StoreRow {
  int id_sclad = 0;
  QString namesclad;
};

// How stores of one name follow each other: as the database returns them,
// or by key.
enum class StoreTies { AsStored, ByKey };

// Throws vls::DatabaseError when the statement fails.
QList<StoreRow> LiveStores(vls::Database& db, StoreTies ties = StoreTies::AsStored);

}  // namespace vls::stock
