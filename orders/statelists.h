#pragma once

// The three order-state lists of "Аналитика": the orders by stage, the
// contracts and the defect inspection. One description per list (columns,
// sort keys, filter controls and their slots, first sort, templates) drives
// one statement builder that gives the list, its pages, its totals and the
// export rows from the same conditions, so the totals are those of the listed
// rows. The statements and the reads that run them are the list store's
// (orders/stateliststore.h); here are the descriptions, the filter, the row
// decoder and the decisions that only weigh numbers.
//
// Every typed text is a bound value matched literally ("%", "_" and a quote
// are plain characters); dates compare as "dd.mm.yyyy" text on both backends;
// the period bounds are bound day numbers.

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
class RowReader;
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

// Whether what the list tests, sorts by first and sums is all held by the
// city's index beside the folded city (prefix_zakaz_gorod_list): a typed
// city alone, with status boxes and a period that test the status or the
// order date only.
bool ReadFromCityIndex(const StateListConfig& config, const StateListFilter& filter);
// Whether what the list tests, sorts by first and sums is all held by the
// order date's index beside the order date (period_label_zakaz): no typed
// filter but a part of the order number, with status boxes and a period that
// test the status or the order date.
bool ReadFromPeriodIndex(const StateListConfig& config, const StateListFilter& filter);

// Turns the rows of the list's statement into listed rows. `multiPrefix` is
// the text put before the number of a multi-texture order ("К-"); the defect
// list puts none.
class StateRowDecoder {
 public:
  StateRowDecoder(const StateListConfig& config, const QString& multiPrefix);
  StateListRow Decode(const vls::RowReader& r) const;

 private:
  const StateListConfig& m_config;
  QString m_prefix;
  bool m_defects;
  QList<bool> m_dates;
};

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
