#pragma once

#include <QList>
#include <QString>

namespace vls {
class Database;
}

namespace vls::shell {

// A material whose stock in a store is below its critical amount.
struct CriticalStockRow {
  QString name;      // "texture - colour", "Гарпун: name" or the component's name
  QString critical;  // the critical amount, one decimal ("12.5")
  QString left;      // what the store holds, one decimal
};

// The start-up's check of the store `storeId`: every texture colour with a
// critical stock above 0 whose film batches in the store hold less than it
// (a colour without any batch there is not reported), then every harpoon and
// component article the same way by its batches. Colours ordered by texture
// and colour name, articles by name; a harpoon article's name follows
// `harpoon` ("Гарпун" in Russian), `colon` (the interface language's colon
// after a caption) and a blank. Throws vls::DatabaseError on a failed
// statement.
QList<CriticalStockRow> FindStockBelowCritical(Database& db, int storeId,
                                               const QString& harpoon = QStringLiteral("Гарпун"),
                                               const QString& colon = QStringLiteral(":"));

}  // namespace vls::shell
