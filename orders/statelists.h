#pragma once

// The three order-state lists of "Аналитика": the orders by stage, the
// contracts and the defect inspection. One description per list (columns,
// sort keys, filter controls and their slots, first sort, templates) drives
// one statement builder that gives the list, its pages, its totals and the
// export rows from the same conditions, so the totals are those of the listed
// rows.
//
// Every typed text is a bound value matched literally ("%", "_" and a quote
// are plain characters); dates compare as "dd.mm.yyyy" text on both backends;
// the period bounds are bound day numbers.

#include "orders/orderlistquery.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

namespace vls {
class Database;
class SqlDialect;
}  // namespace vls

namespace vls::orders {

enum class StateListKind { OrdersState = 0, Contracts = 1, Defects = 2 };

// How a column shows its value.
enum class StateCellFormat {
  Text,
  Integer,
  ShortDate,   // the program's day.month.year date, as every list shows it
  LocaleDate,  // the same: a date never follows the desktop's locale
  Decimal2,    // two decimals
  Money,       // two decimals and the currency text
};

struct StateListColumn {
  QString field;   // the row value's name ("gorod", "Verszak", ...)
  int title = -1;  // text number of the title
  StateCellFormat format = StateCellFormat::Text;
  QString sortAsc;   // ORDER BY text for ascending; empty: the column does not sort
  QString sortDesc;  // ORDER BY text for descending
};

// How a filter control compares its text.
enum class StateFilterMatch {
  StartsWith,  // the column's text begins with the typed text
  Contains,    // anywhere
  DateStarts,  // the date's "dd.mm.yyyy" text begins with the typed text
  Equals,      // a combo box item
};

struct StateListFilterControl {
  QString name;     // "Edit1", "ComboBox1", ...
  int slot = 0;     // its place in the condition
  int label = -1;   // text number of its label
  int column = -1;  // the grid column it stands under
  StateFilterMatch match = StateFilterMatch::StartsWith;
  QString expression;  // the SQL expression compared (program text)
  QStringList items;   // the fixed items of a combo box
};

struct StateListConfig {
  StateListKind kind = StateListKind::OrdersState;
  QString windowClass;  // "TContrZakForm", ...
  int caption = -1;
  QList<StateListColumn> columns;
  QList<StateListFilterControl> filters;
  bool statusBoxes = true;  // the defect list has only its period
  int initialSortColumn = 0;
  QString initialOrder;  // ORDER BY text of the first sort
  // Templates of the export by language: [0] Russian, [1] every other.
  QString templateRu;
  QString templateOther;
  int firstDataRow = 3;        // spreadsheet row of the first record
  bool chooseColumns = false;  // the export asks which columns (contracts)
  bool totalsRow = false;      // the export ends with the totals row
};

const StateListConfig& StateListConfigOf(StateListKind kind);

constexpr int StateFilterSlots = 30;
constexpr int StatusPeriodSlot = 18;

// What the user set in one list window: typed filters, status boxes, period
// and sort. The main window owns one per list, so reopening a list finds it
// as it was left.
struct StateListFilter {
  explicit StateListFilter(StateListKind kind = StateListKind::OrdersState, QDate today = QDate::currentDate());

  StateListKind kind;
  QMap<QString, QString> texts;                                // control name -> typed text or chosen item
  std::array<bool, 5> statuses{true, true, true, true, true};  // Check1..Check5
  bool period = false;                                         // "За период"
  QDate begin;
  QDate end;
  int sortColumn = 0;                               // column showing the sort arrow
  std::array<bool, StateFilterSlots> descending{};  // per column: next sort goes descending
  QString orderClause;

  // A click on a column title: the first click sorts ascending, the next
  // descending; a column without a key keeps the order.
  void ClickTitle(int column);
  // The reset button: every text, every status box ticked, no period; the
  // sort stays.
  void Reset();
  // The text of a control, empty when none.
  QString Text(const QString& control) const { return texts.value(control); }
};

// One listed order: the values of the list's columns (typed: numbers,
// dates, texts; null for an empty field) and what the painter needs.
struct StateListRow {
  int orderId = 0;
  int step = 0;            // nsatzak: the status colour
  QList<QVariant> values;  // one per column of the description
};

struct StateListTotals {
  int count = 0;
  double area = 0;  // Sopl (defects: the area column)
  double perimeter = 0;
  qint64 corners = 0;
  double sum = 0;
};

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
// Whether the first `limit` of `listed` rows, in the list's first order,
// are found sooner by walking that order's index over the office's `orders`
// (about limit * orders / listed rows visited) than by reading and sorting
// every listed row: true from listed² ≥ limit · orders on, for the
// order-state list in its first order (the order date, which has an index).
// A typed city read from its own index alone (which holds the order date)
// sorts its listed orders some twenty times sooner than the walk visits
// them: true from listed² ≥ 20 · limit · orders on. A list whose every test
// the order date's index holds (a typed part of the order number, the status
// boxes, a period of the order date) reads its first rows from that index in
// its order whenever it lists more than a page: true.
bool StateListIsDense(const StateListConfig& config, const StateListFilter& filter, qint64 listed, qint64 orders,
                      int limit);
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
// Whether the list's first rows can be read before its totals are known: a
// list read from the order date's index over a period, whose first rows
// walk that index (never more of it than the period holds, which the totals
// read anyway). The window then shows them at once and its totals when they
// come (ReadStateListFirstRowsOfLongList).
bool TotalsMayFollow(const StateListConfig& config, const StateListFilter& filter);
// Whether `after` lists no order that `before` does not: the same boxes,
// period and sort, and each text of `before` held in the same control's text
// of `after` (as a part of it for a text matched anywhere, as its beginning
// otherwise). A key typed onto the end of a filter narrows it.
bool StateListNarrows(const StateListConfig& config, const StateListFilter& after, const StateListFilter& before);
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
// The totals of the given rows (area, perimeter, corners, sum; the defect
// list's area is its area column): what ReadStateListTotals gives for them.
StateListTotals TotalsOf(const StateListConfig& config, const QList<StateListRow>& rows);

// A total as the total edits show it: two decimals with "." ("0.00").
QString TotalText(double value);

// The texts of the totals edits, all made here: area, perimeter and sum with
// two decimals, the corners as a whole number. Rows without the figure give
// "0.00" or "0"; over no rows the corners are empty, the others "0.00".
struct StateListTotalTexts {
  QString area;
  QString perimeter;
  QString corners;
  QString sum;
};
StateListTotalTexts TotalTexts(const StateListTotals& totals);

// The display text of a value in a column format. An amount an order does
// not carry (none, or 0: the order was never calculated, as a copy, which
// takes its source's drawing and not its positions) reads `noAmount` where
// one is given, not "0.00".
QString StateCellText(const QVariant& value, StateCellFormat format, const QString& currency,
                      const QString& noAmount = QString());

}  // namespace vls::orders
