#pragma once

// The statements of the order-state lists and the reads that run them: the
// list, its first rows, its keys, the rows of some keys and its totals, each
// from the same conditions so the totals are those of the listed rows. Each
// read throws vls::DatabaseError when its statement fails.
// Its statements are in orders/orderliststore.cpp with the subsystem's others.

#include "orders/orderlistquery.h"
#include "orders/statelists.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vls {
class Database;
class SqlDialect;
}  // namespace vls

namespace vls::orders {

// The statements of a list and the rows they read.
class StateListStatements {
 public:
  // `labelIndex`: the SQLite search index holds the order label, which then
  // narrows a typed part of the number (no effect on PostgreSQL, whose
  // trigram index the list's comparison finds by itself).
  StateListStatements(const StateListConfig& config, const vls::SqlDialect& dialect, bool labelIndex = false);

  // The condition of the filter, after "where" (never empty). `helpers`:
  // with the conditions that lead SQLite to an index narrowing the rows: a
  // typed beginning's range of its folded index, which is the beginning's
  // test itself and stands in for its LIKE, and the label's search index
  // beside its LIKE. Without them every typed text is tested by its LIKE.
  SqlStatement Condition(const StateListFilter& filter, bool helpers = true) const;
  SqlStatement List(const StateListFilter& filter) const;
  // The keys of the first `limit` rows of the list: what the grid shows
  // first. `dense`: the list holds so many of the orders that walking the
  // index of its order finds the first rows sooner than reading and sorting
  // every listed row (see StateListIsDense).
  SqlStatement FirstKeys(const StateListFilter& filter, int limit, bool dense = false) const;
  // The keys of the listed orders in the list's order: the grid holds them
  // once it scrolls past its first rows and reads the rows of the part it
  // shows by them.
  SqlStatement Keys(const StateListFilter& filter, bool helpers = true) const;
  // The list's rows of the given orders, in no order.
  SqlStatement RowsOf(const QList<int>& keys) const;
  // The count of the listed rows and the sums of the area (the defect list's
  // written-off area), perimeter, corners and sum, in one statement;
  // `helpers` as for Condition.
  SqlStatement Totals(const StateListFilter& filter, bool helpers = true) const;
  // On SQLite, for a filter whose only narrowing is one typed beginning of a
  // column with a folded index: how many orders that index names for it, up
  // to `cap` (the index alone is read). Empty when the filter is another.
  SqlStatement BeginningCount(const StateListFilter& filter, qint64 cap) const;

 private:
  // `names`: with the catalogue and manager names the list shows; a count or
  // a key list that neither tests nor sorts by them reads without.
  QString From(bool names = true) const;
  QString Select() const;
  // `firstRows`: for the first rows only (see FirstKeys).
  QString OrderBy(const StateListFilter& filter, bool firstRows = false, bool dense = false) const;
  // Whether a condition or sort reads the names.
  bool NeedsNames(const QString& sql) const;
  const StateListConfig& m_config;
  const vls::SqlDialect& m_dialect;
  bool m_labelIndex = false;
};

// Reads the rows of the list. `multiPrefix` is the text put before the
// number of a multi-texture order ("К-"); the defect list puts none.
QList<StateListRow> ReadStateList(vls::Database& db, const StateListConfig& config, const StateListFilter& filter,
                                  const QString& multiPrefix);
// The first `limit` rows of the list. `listed`, when known (the totals'
// count), lets a list that holds many of the orders walk the index of its
// order (StateListIsDense).
QList<StateListRow> ReadStateListFirstRows(vls::Database& db, const StateListConfig& config,
                                           const StateListFilter& filter, const QString& multiPrefix, int limit,
                                           int listed = -1);
// The keys of the listed orders, in the list's order.
QList<int> ReadStateListKeys(vls::Database& db, const StateListConfig& config, const StateListFilter& filter);
// The rows of the given orders in the given order; an order no longer there
// (archived or deleted meanwhile) is left out.
QList<StateListRow> ReadStateListRows(vls::Database& db, const StateListConfig& config, const QList<int>& keys,
                                      const QString& multiPrefix);
// Every row of the list handed to `take` as it is read, none kept: the
// export of a whole history.
void ForEachStateListRow(vls::Database& db, const StateListConfig& config, const StateListFilter& filter,
                         const QString& multiPrefix, const std::function<void(const StateListRow&)>& take);
// The first `limit` rows of such a list while its count is not known. With
// `narrowedFrom`, the count of a list it narrows, a list that the count shows
// to be short is found through the typed text's own tests and sorted;
// otherwise it is read as a long one, walking the period's index in the
// list's order.
QList<StateListRow> ReadStateListFirstRowsOfLongList(vls::Database& db, const StateListConfig& config,
                                                     const StateListFilter& filter, const QString& multiPrefix,
                                                     int limit, std::optional<qint64> narrowedFrom);
// The totals of the list as the database sums them over its rows.
StateListTotals ReadStateListTotals(vls::Database& db, const StateListConfig& config, const StateListFilter& filter);

}  // namespace vls::orders
