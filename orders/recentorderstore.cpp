/*
 * Builds the order pickers' statements and reads their rows into RecentOrderRow. RecentOrderSearch
 * takes its columns and number column from a table keyed by the list, and adds a filter only for a
 * typed text; CombinedOpeningList is fixed and binds nothing. Both public reads build their
 * statement with the dialect of the connection that runs it, then share LoadRecentOrders, which
 * copes with column lists of differing order and extent.
 */
#include "orders/recentorderstore.h"

#include "orders/ordernumbering.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/records/zakaz.h"
#include "platform/sqldialect.h"

namespace vls::orders {

namespace zakaz = vls::records::zakaz;

namespace {

struct RecentOrderMember {
  RecentOrderList list;
  // Both strings are pasted into the SQL as they stand, so they must stay constants and never
  // carry typed text.
  const char* columns;
  const char* numberColumn;  // not null when filtered; the second sort key then
};

constexpr char PickerColumns[] =
    "zakaz.id_zakaz, zakaz.id_server, zakaz.nik, zakaz.name, zakaz.numzaks, zakaz.zakdate, zakaz.status, "
    "zakaz.dvers, zakaz.company, zakaz.steps";
constexpr char DrawingColumns[] =
    "zakaz.id_zakaz, zakaz.id_server, zakaz.nik, zakaz.name, zakaz.numzaks, zakaz.zakdate, zakaz.status, "
    "zakaz.dvers, zakaz.company, zakaz.dkoord, zakaz.bform, zakaz.steps";
constexpr char CombinedColumns[] =
    "zakaz.numzaks, zakaz.id_zakaz, zakaz.id_server, zakaz.nik, zakaz.name, zakaz.numzak, zakaz.zakdate, "
    "zakaz.status, zakaz.dvers, zakaz.company, zakaz.dkoord, zakaz.bform, zakaz.steps";

// A new RecentOrderList value needs its own row here, or MemberOf gives it the first row's
// columns, which have no drawing texts.
constexpr RecentOrderMember RecentOrderMembers[] = {
    {RecentOrderList::OrderPicker, PickerColumns, "zakaz.numzaks"},
    {RecentOrderList::PolygonPicker, DrawingColumns, "zakaz.numzaks"},
    {RecentOrderList::FigurePicker, CombinedColumns, "zakaz.numzak"},
    {RecentOrderList::CombinedFirst, CombinedColumns, "zakaz.numzak"},
    {RecentOrderList::CombinedSecond, CombinedColumns, "zakaz.numzak"},
};

const RecentOrderMember& MemberOf(RecentOrderList list) {
  for (const RecentOrderMember& m : RecentOrderMembers)
    if (m.list == list) return m;
  return RecentOrderMembers[0];
}

}  // namespace

SqlStatement RecentOrderSearch(const SqlDialect& dialect, RecentOrderList list, const QString& text) {
  const RecentOrderMember& member = MemberOf(list);
  SqlStatement s;
  s.sql = QStringLiteral(
              "select %1 from zakaz inner join statuszak on zakaz.nsatzak = statuszak.id_statzak "
              "where (zakaz.status=0 and zakaz.fmultfakt=0)")
              .arg(QLatin1String(member.columns));
  // Without a text every list sorts by numzak within a date. With one, the list's own number
  // column takes over, so PolygonPicker changes to numzaks while FigurePicker stays on numzak.
  QString secondKey = QStringLiteral("zakaz.numzak");
  if (!text.isEmpty()) {
    const QString number =
        OrderLabelSql(dialect, QStringLiteral("zakaz.nik"), dialect.cstr(QStringLiteral("zakaz.numzaks")));
    // The filter holds one "?" and the next line binds its one value, so the two must change
    // together. Passing both strings to a single arg call keeps a "%" sequence inside the first
    // from being taken for a placeholder.
    s.sql += QStringLiteral(" and %1 and not(%2 is null)")
                 .arg(dialect.likeNoCase(number, QStringLiteral("?")), QLatin1String(member.numberColumn));
    s.params << SqlDialect::likeContains(text);
    secondKey = QLatin1String(member.numberColumn);
  }
  s.sql += QStringLiteral(" order by zakaz.zakdate desc, %1 desc").arg(secondKey) + dialect.limit(100);
  return s;
}

// Unlike the search, this has no statuszak join and no fmultfakt test, so it can list orders the
// search leaves out. Within one date numzak runs upwards here, downwards there.
SqlStatement CombinedOpeningList(const SqlDialect& dialect) {
  SqlStatement s;
  s.sql = QStringLiteral("select %1 from zakaz where zakaz.status=0 order by zakaz.zakdate desc, zakaz.numzak")
              .arg(QLatin1String(CombinedColumns)) +
          dialect.limit(1000);
  return s;
}

namespace {

QVector<RecentOrderRow> LoadRecentOrders(vls::Database& db, const SqlStatement& statement) {
  vls::RowSet rows = db.query(statement.sql, statement.params);
  // One test answers for dkoord and bform together, because each column list here has both or
  // neither.
  const bool drawing = rows.hasField(zakaz::dkoord.name());
  QVector<RecentOrderRow> out;
  out.reserve(rows.recordCount());
  for (rows.first(); !rows.eof(); rows.next()) {
    RecentOrderRow r;
    r.id_zakaz = zakaz::id_zakaz.in(rows);
    r.id_server = variantToInt64(zakaz::id_server.value(rows));
    r.nik = zakaz::nik.in(rows);
    r.name = zakaz::name.in(rows);
    r.numzaks = zakaz::numzaks.in(rows);
    // A null date leaves zakdate an invalid QDateTime instead of turning it into a real day.
    if (!zakaz::zakdate.isNull(rows)) r.zakdate = vls::fromDayNumber(zakaz::zakdate.in(rows));
    r.dvers = zakaz::dvers.in(rows);
    r.company = zakaz::company.in(rows);
    r.steps = zakaz::steps.in(rows);
    if (drawing) {
      // Keeps a null dkoord apart from an empty one; the flag also stays true when the list does
      // not select the column.
      r.dkoordNull = zakaz::dkoord.isNull(rows);
      r.dkoord = zakaz::dkoord.in(rows);
      r.bform = zakaz::bform.in(rows);
    }
    out.append(r);
  }
  return out;
}

}  // namespace

QVector<RecentOrderRow> ReadRecentOrders(vls::Database& db, RecentOrderList list, const QString& text) {
  return LoadRecentOrders(db, RecentOrderSearch(db.dialect(), list, text));
}

QVector<RecentOrderRow> ReadCombinedOpeningList(vls::Database& db) {
  return LoadRecentOrders(db, CombinedOpeningList(db.dialect()));
}

}  // namespace vls::orders
