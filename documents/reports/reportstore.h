#pragma once

// The statements of the analytical reports, each a named read of what one
// report takes. A report hands in the condition its filter made on the order
// rows (`FilterTexts::clause`, numbers only) and plain values; the rows come
// back as read, or one by one to `row` for the large reads, each statement
// counted and cancellable through the report's context.
// Its statements are in documents/sheetstore.cpp with the subsystem's others.

#include "documents/reports/reportsheet.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"

#include <QDate>

#include <QList>
#include <QPair>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vls {
class RowReader;
}

namespace vls::documents::reports {

// How a statement reaches the order rows on SQLite: as the planner
// chooses (always so on PostgreSQL), through the report index `rep_zakaz`
// (status, zakdate, then the filter's columns), or by one scan of the table.
enum class OrderScan { Planner, ReportIndex, NoIndex };

// The orders of a report's filter in parts: a condition on zakaz beside the
// filter's, with its values (empty: every order of the filter).
struct OrderPass {
  QString condition;
  QVariantList params;
  qint64 orders = 0;  // how many orders of the filter the pass holds
};
// The orders of a report's filter counted by order day (zakdate), in the
// days' order; the orders without a date are a day of their own (no day).
struct OrderDay {
  std::optional<double> day;
  qint64 orders = 0;
};
qint64 OrdersOf(const std::vector<OrderDay>& days);
// Passes over runs of whole days, in the days' order, each of at most
// `most` orders unless one day has more; the orders without a date make a
// pass of their own.
std::vector<OrderPass> OrderPasses(const std::vector<OrderDay>& days, qint64 most);

// The stock movement of a period read for one sheet: the kind (1 film, by
// texture and colour; else articles), the period's day bounds, the first
// day of each month of the span and of the month after, and the store
// (0 or less: every store).
struct MovementScope {
  int kind = 1;
  double begin = 0;     // first day of the period
  double afterEnd = 0;  // the day after the last: the whole end day counts, whatever its time
  QList<double> monthStarts;
  int store = 0;
  bool Film() const { return kind == 1; }
  int Months() const { return std::max<int>(0, int(monthStarts.size()) - 1); }
};
// A texture and colour, or an article and 0.
using MovementKey = QPair<int, int>;

// The choices a report's condition on `zakaz` is made of: the statuses
// 1..5 (with a period, each on its own date column within the period),
// and the client, manager and branch asked for (none: any).
struct OrderChoice {
  bool period = false;
  QDate begin, end;
  std::array<bool, 5> statuses{};
  std::optional<int> client, manager, branch;
};
// The condition: the statuses (and their days), live orders only, the
// client, manager and branch. `dateShift` is subtracted from every day
// number. Only whole numbers enter its text.
QString FilterCondition(const OrderChoice& choice, int dateShift);

// The combos of the report parameters dialog: the clients with a live
// order by their display name, the live managers and the live branches by
// name; each row a name and its identifier.
RowSet ClientsWithLiveOrders(Database& db);
RowSet LiveManagers(Database& db);
RowSet LiveBranches(Database& db);

class ReportStore {
 public:
  using EachRow = std::function<void(const RowReader& row)>;

  explicit ReportStore(ReportContext& context) : m_context(context) {}

  // Write-off errors: positions of orders in production or further on a
  // deleted batch, and those on no batch.
  RowSet PositionsOnDeletedBatches();
  RowSet PositionsWithoutBatch();

  // Shipments: the live specifications shipped from day `from` to before
  // `until`, newest first; the shown names of their clients, or of one client.
  RowSet Shipments(qint64 from, qint64 until);
  void EachShipment(qint64 from, qint64 until, const EachRow& row);
  RowSet ShipmentClients(qint64 from, qint64 until);
  RowSet ShownClient(int clientServerId);

  // Payments: every live client by shown name; the money received, refunded
  // and invoiced from day `from` to before `until`, by client and day.
  void EachPaymentClient(const EachRow& row);
  void EachMoneyMovement(qint64 from, qint64 until, const EachRow& row);

  // Pay: the work rates of the catalogue; the people on an order (its
  // server key) or on the orders of a condition; the people an order's
  // staff column of a role names, of one order or of a condition's.
  RowSet WorkRates();
  RowSet PeopleOnOrder(int orderServerId);
  RowSet PeopleOnOrders(const QString& orderCondition);
  using StaffColumn = vls::records::TableColumn<vls::records::zakaz::Table, int>;
  RowSet RolePersonOfOrder(const StaffColumn& roleColumn, int orderId);
  RowSet RolePeopleOfOrders(const StaffColumn& roleColumn, const QString& orderCondition);
  // The live workshop staff of the given profiles, by name.
  RowSet WorkshopStaff(const QList<int>& profiles);
  // The orders of the salary report, by day, and of the daily pay made
  // from day `from` to before `until`.
  void EachSalaryOrder(const QString& orderCondition, const EachRow& row);
  // The orders of a condition made from day `from` to before `until`, as a
  // condition for the functions above.
  static QString MadeWithin(const QString& orderCondition, qint64 from, qint64 until);
  RowSet DailyPayOrders(const QString& orderCondition, qint64 from, qint64 until);
  void EachDailyPayOrder(const QString& orderCondition, qint64 from, qint64 until, const EachRow& row);

  // Sales: of the batches the positions of `kind` on the orders of a
  // condition use, the texture-colour pairs (the film), the film batches
  // by texture, and the article names and batches of the other kinds; the
  // written-off sums of every batch at a status, or of one batch.
  RowSet SoldFilmPairs(const QString& orderCondition);
  RowSet SoldFilmBatches(const QString& orderCondition);
  RowSet SoldArticleNames(int kind, const QString& orderCondition);
  RowSet SoldArticleBatches(int kind, const QString& orderCondition);
  RowSet WrittenOffByBatch(int status);
  RowSet WrittenOffOfBatch(int batch, int status);

  // The orders of a condition counted by order day, read as `scan` says.
  // One statement.
  std::vector<OrderDay> OrderDays(OrderScan scan, const QString& orderCondition);

  // Components: the component articles of the orders of a condition; an
  // article's name, unit and price row; its required quantity and amount
  // on those orders, and the value of its bound batches; per pass, each
  // article's sums at once; every article's name and unit, by article.
  RowSet ComponentArticles(const QString& orderCondition);
  RowSet ComponentArticle(int article);
  RowSet ArticleDemand(int article, const QString& orderCondition);
  RowSet ArticleBatchValue(int article, const QString& orderCondition);
  void EachArticleSums(OrderScan scan, const QString& orderCondition, const OrderPass& pass, const EachRow& row);
  void EachArticleName(const EachRow& row);

  // Specifications: every stock row's batch figures, by key; the orders of
  // a pass, and their positions at once; one order's positions, ordered;
  // the batch of one position.
  void EachBatchFigures(const EachRow& row);
  void EachSpecOrder(OrderScan scan, const QString& orderCondition, const OrderPass& pass, const EachRow& row);
  void EachSpecPosition(OrderScan scan, const QString& orderCondition, const OrderPass& pass, const EachRow& row);
  RowSet SpecPositions(int orderId);
  RowSet BatchOfPosition(int positionIndex);

  // The bound positions of one order (its stock figures, as
  // materialcost.h reads them), and of the orders of a condition with the
  // order's key first, by order.
  RowSet StockPositionsOfOrder(int orderId);
  void EachStockPositionOfOrders(OrderScan scan, const QString& orderCondition, const EachRow& row);

  // Dealers: the clients of the orders of a condition by shown name; one
  // dealer's orders; the lowest and highest order key; every order with
  // its dealer's shown name, in the report's order.
  RowSet Dealers(OrderScan scan, const QString& orderCondition);
  RowSet DealerOrders(const QString& orderCondition, int dealer);
  RowSet OrderKeySpan(OrderScan scan, const QString& orderCondition);
  void EachDealerOrder(OrderScan scan, const QString& orderCondition, const EachRow& row);

  // Materials by order: the textures of the orders of a condition by name;
  // their colours (all, or of one texture); the orders of one texture and
  // colour; each order's texture; every order with its texture's and
  // colour's names, in the report's order.
  RowSet MaterialTextures(OrderScan scan, const QString& orderCondition);
  RowSet MaterialColours(OrderScan scan, const QString& orderCondition);
  RowSet MaterialColoursOfTexture(const QString& orderCondition, int texture);
  RowSet MaterialOrdersOf(const QString& orderCondition, int texture, int colour);
  void EachOrderTexture(OrderScan scan, const QString& orderCondition, const EachRow& row);
  void EachMaterialOrder(OrderScan scan, const QString& orderCondition, const EachRow& row);

  // Textures: the textures of the orders of a condition that have a
  // texture row, by identifier; the four area sums (charged, mounted, the
  // bought length's excess and the waste) per texture, of one texture,
  // per texture and colour, of one texture and colour, and of one texture
  // for one dealer nick; the colours with a live link to their texture, of
  // all the orders or of one texture; a texture-colour link; the dealer
  // nicks of the orders, and their charged area per texture.
  RowSet OrderTextures(const QString& orderCondition);
  RowSet TextureSums(const QString& orderCondition);
  RowSet TextureSumsOf(const QString& orderCondition, int texture);
  RowSet LinkedOrderColours(const QString& orderCondition);
  RowSet ColourSums(const QString& orderCondition);
  RowSet OrderColoursOfTexture(const QString& orderCondition, int texture);
  RowSet LiveLink(int texture, int colour);
  RowSet ColourSumsOf(const QString& orderCondition, int texture, int colour);
  RowSet OrderNicks(const QString& orderCondition);
  void EachNickTextureArea(const QString& orderCondition, const EachRow& row);
  RowSet NickTextureSums(const QString& orderCondition, const QString& nick, int texture);

  // Remnants: the live texture-colour links, by names; what lies in stock
  // (free and reserved) and its value, in one store (`store` > 0) or all:
  // film per texture, per texture and colour, of one texture, of one
  // texture and colour; the articles of a kind per article and of one
  // article; the article rows of a kind by name, their units, and one's.
  RowSet LiveLinks();
  RowSet FilmStockByTexture(int store);
  RowSet FilmStockByColour(int store);
  RowSet FilmStockOfTexture(int texture, int store);
  RowSet FilmStockOfColour(int texture, int colour, int store);
  RowSet ArticleStockByArticle(int kind, int store);
  RowSet ArticleStockOf(int kind, int article, int store);
  RowSet ArticlesOfKind(int kind);
  RowSet ArticleUnits(int kind);
  RowSet ArticleUnit(int article);

  // Purchase and sale: the sums (quantity written off, or reserved with
  // `reserved`, its amount and its priced area) of the positions of `kind`
  // at `status` on the orders of a condition, per batch or of one batch;
  // of the batches those orders' live positions of `kind` use, the names
  // and rows (harpoon rows only for the harpoon), the film's texture-colour
  // pairs and film rows; the film reserved per texture and colour, or of
  // one; every texture-colour pair with a live or written-off batch, and
  // such batches of a kind, of one film or of one article; the article
  // rows of a kind by name.
  RowSet PositionSumsByBatch(const QString& orderCondition, int kind, int status, bool reserved);
  RowSet PositionSumsOfBatch(const QString& orderCondition, int kind, int status, int batch, bool reserved);
  RowSet TradedArticleNames(const QString& orderCondition, int kind);
  RowSet TradedArticleBatches(const QString& orderCondition, int kind);
  RowSet TradedFilmPairs(const QString& orderCondition);
  RowSet TradedFilmBatches(const QString& orderCondition);
  RowSet ReservedFilmSums(const QString& orderCondition);
  RowSet ReservedFilmSumsOf(const QString& orderCondition, int texture, int colour);
  RowSet StockedFilmPairs();
  RowSet StockedBatchesOfKind(int kind);
  RowSet StockedFilmBatches(int texture, int colour);
  RowSet StockedArticleBatches(int kind, int article);
  RowSet TradedArticles(int kind);

  // Materials for a period: a store's name; the live links with their
  // texture's and colour's names; the article rows of a kind by name. Per
  // key of a scope: the stock before the period and come in it, the
  // positions written off before it and reserved and written off in it,
  // and the write-offs of the months' span per write-off time. Of one key:
  // whether a batch exists, the stock before the period, written off
  // before it, reserved and written off in it, come in it, written off in
  // month `month`.
  RowSet StoreName(int store);
  RowSet LiveLinksNamed();
  RowSet ArticlesNamed(int kind);
  RowSet StockMovements(const MovementScope& scope);
  RowSet PositionMovements(const MovementScope& scope);
  RowSet MonthlyWriteOffs(const MovementScope& scope);
  RowSet AnyBatch(const MovementScope& scope, const MovementKey& key);
  double StockBefore(const MovementScope& scope, const MovementKey& key);
  double WrittenOffBefore(const MovementScope& scope, const MovementKey& key);
  RowSet PeriodPositions(const MovementScope& scope, const MovementKey& key);
  double Incoming(const MovementScope& scope, const MovementKey& key);
  double WrittenOffInMonth(const MovementScope& scope, const MovementKey& key, int month);

 private:
  double SumOf(const QString& sql, const QVariantList& params);
  RowSet StockSums(const QString& select, const QString& where, const QString& group, int store);

  ReportContext& m_context;
};

}  // namespace vls::documents::reports
