#pragma once

// The statements of the order list: its column list, its condition (the list
// mode of the three tick boxes, the user, the day limit and the filter dialog's
// steps and states), its ordering (the title clicks) and the search.
//
// Everything the program writes itself (column names, user and day numbers)
// is SQL text; everything typed by the user (the search text) is a bound
// parameter matched literally, "%" and "_" included.
// Its statements are in orders/orderliststore.cpp with the subsystem's others.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <array>
#include <optional>
#include <utility>

namespace vls {
class Database;
class SqlDialect;
}  // namespace vls

namespace vls::orders {

struct OrdersContext;

// An SQL text with its positional parameters.
struct SqlStatement {
  QString sql;
  QVariantList params;
  // The same rows in the same order read another way, for their first rows
  // only (a limit after it); empty: `sql` itself. A search of a text that
  // many orders hold walks the list in its order for the first screen,
  // which finds it after a few thousand orders, instead of sorting every
  // order the index finds.
  QString headSql;
  QVariantList headParams;
};

// The column list of every order-list statement (it names zakaz.id_group twice,
// first and last, and ends with a blank).
extern const QString OrderListColumns;
// The joined tables of the plain list.
extern const QString OrderListFrom;

// Typed as the whole search text, this lists the deleted orders (status 1)
// instead of searching, within the user's own orders as the list's user
// narrowing gives them ("Заказы всех групп" widens it as it widens the list).
inline constexpr QLatin1StringView DeletedOrdersKeyword{"qelvin482"};

// The search box's choice of field (ComboSearch), item numbers as in the list.
enum class SearchField {
  Number = 0,        // "Поиск по номеру"
  Note = 1,          // "Поиск по заказу"
  Version = 2,       // "По расш. номеру"
  Company = 3,       // "По компании"
  Street = 4,        // "По адресу"
  Name = 5,          // "По ФИО"
  ProductionNo = 6,  // "По произв. номеру"
  ShipDate = 7,      // "По дате монтажа"
  PlanDate = 8,      // "По дате планирования"
  OrderDate = 9,     // "По дате заказа"
  Invoice = 10,      // "По номеру счета"
  Phone = 11,        // "По телефону"
  MountAddress = 12  // "По адресу"
};
inline constexpr int SearchFieldCount = 13;

// The LIKE pattern of a typed text by the match mode (`type_search`): 0 and
// any unknown value "anywhere", 1 "from the start", 2 "the whole value". The
// text itself is matched literally.
QString SearchPattern(const QString& text, int matchMode);

// The whole days, from day 0 (1899-12-30) up to a hundred years after `today`, whose
// "dd.mm.yyyy" text a typed text matches by the match mode (as
// SearchPattern), as day-number ranges [first, end); nothing when they are
// more than `maxRanges` (a digit or two matches most days).
std::optional<QList<std::pair<int, int>>> DayRangesMatching(const QString& text, int matchMode, const QDate& today,
                                                            int maxRanges = 400);

// One key of the list's ordering: a column of zakaz and its direction.
struct OrderSortKey {
  QString column;  // "zakaz.<name>"
  bool descending = false;
};

// The ticks of the order filter dialog.
struct OrderFilterChoice {
  std::array<bool, 5> steps{};  // "новые" .. "отгруженные": nsatzak 1..5
  bool postponed = false;       // "отложенные": statezak 1
  bool refused = false;         // "отказ": statezak 2
};

// The three texts from which every order-list statement is made, with the list
// mode and the sort marks they depend on.
class OrderListQuery {
 public:
  OrderListQuery();

  // The tick boxes above the grid.
  bool ComponentsMode = false;  // "Комплектующие": orders of components (fmultfakt 1)
  bool ReturnMode = false;      // "Возврат": return orders (status 4)
  bool AllGroups = false;       // "Заказы всех групп": every user's orders

  // Searches on SQLite narrow their rows through the trigram index first
  // (PostgreSQL uses its index by itself), and a text of one or two
  // characters on either backend first asks the short-text table whether any
  // order holds it. The controller sets it from the database; results are the
  // same either way.
  bool SearchIndex = false;

  // One flag per column position (0 date, 1 Nik, 2 Verszak, 3 ordersdata).
  std::array<bool, 30> SortColumnMarks{};
  std::array<bool, 30> SortDirections{};  // set = descending

  // Rebuilds the condition from the list mode, the user, the networked mode
  // and the day limit (`flDayR`, `n_day`) of the context.
  void OrderListFilterSQL(const OrdersContext& ctx);
  // Narrows the condition by the filter dialog's ticks (appended to it).
  void ApplyFilterChoice(const OrderFilterChoice& choice);
  // A click on the title of the column bound to `field`: marks its position,
  // toggles its direction and replaces the ordering.
  void TitleClick(const QString& field);
  static int SortPosition(const QString& field);

  // The list's condition (without WHERE) and ordering ("order by ..."), as the
  // statements use them. The condition is made only by OrderListFilterSQL and
  // ApplyFilterChoice.
  const QString& OrderListFilter() const { return m_filter; }
  QString OrderListOrderBy() const;
  const QVector<OrderSortKey>& SortKeys() const { return m_sort; }

  // What a statement selects: the list's columns, or only the key
  // `id_zakaz` (the list model reads the keys first and the rows it shows later).
  enum class Select { Columns, Keys };

  // The plain list: the condition and the ordering.
  SqlStatement ListStatement(Select select = Select::Columns) const;
  // The plain list narrowed to the orders of one client (its id_server).
  SqlStatement ClientStatement(int clientServerId, Select select = Select::Columns) const;
  // The deleted orders inside the user narrowing of the last
  // OrderListFilterSQL, newest first.
  SqlStatement DeletedStatement(Select select = Select::Columns) const;
  // The list narrowed by a search of `text` in `field`. An empty text gives
  // the plain list; DeletedOrdersKeyword the deleted orders. `commonText`
  // (CommonSearchText): the statement also has a head that walks the list
  // without the search index (on SQLite, for the fields of the search index
  // and for a company).
  // `named`: the keys of every order the search index names for the text,
  // read by LookUpSearchText: the first screen reads those orders by their
  // keys instead of asking the index again (the whole list still asks it).
  SqlStatement SearchStatement(const vls::SqlDialect& dialect, SearchField field, const QString& text, int matchMode,
                               Select select = Select::Columns, bool commonText = false,
                               const QList<int>* named = nullptr) const;

  // For an order written just now: its values of the ordering's columns when
  // the list's condition holds it (no row otherwise), followed by the columns
  // `rowColumns` (an SQL column list) when given.
  SqlStatement MemberStatement(int id_zakaz, const QString& rowColumns = {}) const;
  // How many of the list's rows with the keys `among` come before an order
  // with these values of the ordering's columns (in SortKeys() order). Asked
  // of a few rows of a list at a time (each looked up by its key), it places
  // a new order in a list of any length without counting the rows before it.
  SqlStatement RowsBeforeStatement(const vls::SqlDialect& dialect, const QVariantList& sortValues,
                                   const QVector<int>& among) const;

 private:
  // " FROM ... where " and the list's condition of a list statement.
  QString ListFromWhere(Select select) const;
  QString m_filter;
  QString m_userScope;    // "and(...)" narrowing to the user; empty for every group
  bool m_server = false;  // the filter was made for a PostgreSQL database
  QVector<OrderSortKey> m_sort;
};

// Whether SQLite finds `text` of `field` in so many orders that the list's
// first `headRows` rows are found sooner by walking the list in its order and
// comparing each order than by sorting every order found first: more than the
// square root of headRows times the orders there are, where the two cost as
// many row reads. For the fields of the search index (the text looked for
// anywhere, `matchMode` 0) one look at the index, which stops counting there;
// for a company the share of the clients whose company matches. False where
// neither serves the search, and on PostgreSQL, whose planner weighs it.
bool CommonSearchText(vls::Database& db, SearchField field, const QString& text, int matchMode, int headRows);
// The same look, with what the search index named when it named few: every
// order whose text may hold `text` (the search's comparison picks among
// them), so that the first screen does not ask the index a second time (a
// long text's trigrams are looked up in the index in their places, two
// thirds of a search of a rare address at a million orders).
struct SearchTextLook {
  bool common = false;
  std::optional<QList<int>> named;  // the index's keys, when it was asked and named few
};
SearchTextLook LookUpSearchText(vls::Database& db, SearchField field, const QString& text, int matchMode, int headRows);

// The keys (`id_zakaz`) of a statement's rows, in order; read straight from the
// result without building a row set, so a list of many orders opens quickly.
QVector<int> LoadOrderKeys(vls::Database& db, const SqlStatement& keys);

}  // namespace vls::orders
