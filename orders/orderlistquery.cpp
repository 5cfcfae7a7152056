/*
 * Turns typed search text into LIKE patterns or day-number ranges, and holds the sort keys from
 * which the list's ORDER BY is built. A title click replaces those keys as a whole. The context's
 * cached order number prefix and its numbering rule also stand here.
 */
#include "orders/orderlistquery.h"

#include "orders/ordernumbercounters.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "platform/tablechanges.h"
#include "platform/daynumber.h"
#include "platform/schema/searchindex.h"
#include "platform/settings.h"
#include "platform/sqlitefunctions.h"
#include "platform/sqldialect.h"

#include <cmath>
#include <functional>
#include <string_view>

namespace vls::orders {

QString OrdersContext::numberPrefix() const {
  // The generation is taken before the prefix is read, so a change to sdparam in between makes the
  // next call read again.
  const quint64 generation = vls::ChangesOf(db).Generation(QStringLiteral("sdparam"));
  if (!m_prefix || generation != m_prefixGeneration) {
    m_prefix = OrderNumberCounters(db).GetOrderNumberPrefix();
    m_prefixGeneration = generation;
  }
  return *m_prefix;
}

bool OrdersContext::numbersOwnRows() const { return settings.SqlServerMode == 1 ? ownServerIds() : !networked(); }

QString SearchPattern(const QString& text, int matchMode) {
  switch (matchMode) {
    case 1:
      return SqlDialect::likeStartsWith(text);
    case 2:
      // Without wildcards around it, the escaped text has to equal the whole value.
      return SqlDialect::escapeLike(text);
    default:
      return SqlDialect::likeContains(text);
  }
}

std::optional<QList<std::pair<int, int>>> DayRangesMatching(const QString& text, int matchMode, const QDate& today,
                                                            int maxRanges) {
  QList<std::pair<int, int>> ranges;
  // A date's text holds digits and points only: any other character matches no day.
  QByteArray typed;
  for (const QChar c : text) {
    // An empty list means that no day matches, while nullopt means too many ranges. The bound of
    // 128 shuts out digits of other scripts, which isDigit accepts and the cast to char would
    // garble.
    if (!(c.isDigit() && c.unicode() < 128) && c != u'.') return ranges;
    typed += char(c.unicode());
  }
  const QDate first = dayNumberEpoch(), last = today.addYears(100);
  const int firstDay = int(toDayNumber(first));
  int y = first.year(), m = first.month(), d = first.day();
  char day[11] = "dd.mm.yyyy";
  // `shown` views the buffer itself, so rewriting the digits in the loop is enough; the points at
  // 2 and 5 stay.
  const std::string_view shown(day, 10), wanted(typed.constData(), size_t(typed.size()));
  const int days = int(first.daysTo(last));
  for (int i = 0; i < days; ++i) {
    day[0] = char('0' + d / 10);
    day[1] = char('0' + d % 10);
    day[3] = char('0' + m / 10);
    day[4] = char('0' + m % 10);
    day[6] = char('0' + y / 1000);
    day[7] = char('0' + y / 100 % 10);
    day[8] = char('0' + y / 10 % 10);
    day[9] = char('0' + y % 10);
    const bool match = matchMode == 1   ? shown.starts_with(wanted)
                       : matchMode == 2 ? shown == wanted
                                        : shown.find(wanted) != std::string_view::npos;
    if (match) {
      // Consecutive days extend the last range: "05.2024" found anywhere gives one range of 31
      // days. The limit counts only when a new range must open, so exactly maxRanges ranges are
      // still returned.
      if (!ranges.isEmpty() && ranges.last().second == firstDay + i)
        ++ranges.last().second;
      else if (ranges.size() == maxRanges)
        return std::nullopt;
      else
        ranges.append({firstDay + i, firstDay + i + 1});
    }
    if (++d > QDate(y, m, 1).daysInMonth()) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
  }
  return ranges;
}

namespace {

// Orders of one date last by their keys: a divided ceiling and its part
// orders, which carry its date, stand in the order they were made (the
// ceiling, then its parts 1, 2, 3).
QVector<OrderSortKey> DefaultSort() {
  return {{QStringLiteral("zakaz.zakdate"), true},
          {QStringLiteral("zakaz.parent"), false},
          {QStringLiteral("zakaz.nsatzak"), true},
          {QStringLiteral("zakaz.id_zakaz"), false}};
}

}  // namespace

OrderListQuery::OrderListQuery() : m_sort(DefaultSort()) {}

// An unknown field falls to position 0, the date.
int OrderListQuery::SortPosition(const QString& field) {
  if (field.compare(QLatin1String("ordersdata"), Qt::CaseInsensitive) == 0) return 3;
  if (field.compare(QLatin1String("Verszak"), Qt::CaseInsensitive) == 0) return 2;
  if (field.compare(QLatin1String("Nik"), Qt::CaseInsensitive) == 0) return 1;
  return 0;
}

void OrderListQuery::TitleClick(const QString& field) {
  SortColumnMarks.fill(false);
  const int p = SortPosition(field);
  SortColumnMarks[size_t(p)] = true;
  // Each position keeps its direction while other columns are clicked. The flags start false, so
  // the first click on a column sorts it descending.
  SortDirections[size_t(p)] = !SortDirections[size_t(p)];
  const bool desc = SortDirections[size_t(p)];
  // Rows of equal keys stand in one order, the same at every reading: the
  // parts of a divided ceiling share its number and differ in their part
  // number (3-1, 3-2, 3-3), which sorts with the number; then the key.
  const OrderSortKey byKey{QStringLiteral("zakaz.id_zakaz"), false};
  switch (p) {
    case 1:
      m_sort = {{QStringLiteral("zakaz.nik"), desc}, byKey};
      break;
    case 2:
      m_sort = {{QStringLiteral("zakaz.numzaks"), desc}, {QStringLiteral("zakaz.dvers"), desc}, byKey};
      break;
    case 3:
      m_sort = {{QStringLiteral("zakaz.prim"), desc}, byKey};
      break;
    default:
      // Only the date follows the click. Unlike in DefaultSort, nsatzak ascends here.
      m_sort = {{QStringLiteral("zakaz.zakdate"), desc},
                {QStringLiteral("zakaz.parent"), false},
                {QStringLiteral("zakaz.nsatzak"), false},
                byKey};
  }
}

}  // namespace vls::orders
