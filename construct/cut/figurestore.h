#pragma once
// Writes the cut figures into the order row (table zakaz), only the ones that
// changed, in one transaction. The figures are derived values: the write
// leaves the upload mark (canupdate) as it is. A seam record rewritten by the
// layout goes into bform in the same transaction and marks the row for upload.
// Values reach SQL only as bound parameters; failures throw vls::DatabaseError.

#include "construct/cut/cutfigures.h"

#include <QString>

#include <array>
#include <optional>

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::cut {

class CutFiguresStore {
 public:
  explicit CutFiguresStore(vls::Database& db) : m_db(db) {}

  // The figures the row holds; a null column reads as nothing, which never
  // equals a computed figure. Nothing when the row does not exist.
  struct RowFigures {
    std::optional<double> values[19];
  };
  std::optional<RowFigures> Read(qint64 idZakaz);

  // Writes the columns of `figures` that differ from the row (without the
  // columns sopl .. lpshov for a ceiling joined from parts), and `drawingText`
  // when given and different. Returns whether anything was written.
  bool Store(qint64 idZakaz, const StoredCutFigures& figures, bool joinedFromParts,
             const std::optional<QString>& drawingText = std::nullopt);

 private:
  vls::Database& m_db;
};

// What the cut reads of an order and of the tables around it, in one place
// with the figures' writes: the order's cut columns (ReadCutOrderRow,
// ordercut.h), a client's trimming values (sobr, ksobr) by its server id,
// and the roll width of a texture by its server id (null when the
// catalogue has none).
vls::RowSet ReadCutOrderColumns(vls::Database& db, qint64 idZakaz);
vls::RowSet ReadClientTrimColumns(vls::Database& db, qint64 clientServerId);
std::optional<double> ReadRollWidth(vls::Database& db, qint64 texture);

// Column names in the order the figures are written.
inline constexpr const char* CutFigureColumns[19] = {"sform",  "pform", "pusad", "susad",  "pdug",   "pcut",   "sopl",
                                                     "dcut",   "dscut", "splen", "splenm", "lotxod", "lobrez", "pshov",
                                                     "lpshov", "dang",  "nang",  "lapply", "sfoto"};

// The figures in that column order.
std::array<double, 19> FigureValues(const StoredCutFigures& f);

}  // namespace vls::cut
