#pragma once
// What the warehouse window lists: for each kind of stock (film rolls,
// harpoon batches, component batches) a remnants page that sums the live
// batches per texture and colour or per article, and a receipts page with
// one row per batch, for one store or for all stores.
//
// The statements are built from the page's state (BuildPageQuery,
// stock/warehouse/warehousestore.h): the kind, the store,
// the written-off toggle and the one filter or search the user changed last.
// Typed text only ever reaches the database as a bound parameter; the
// wildcards a user types keep their meaning, the text matches from its start
// (the component name search anywhere in the name).

#include "platform/schema/tablecolumn.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vls::stock {

enum class StockKind { Film = 1, Harpoon = 2, Component = 3 };

// A WHERE condition (without the word) with its bound values.
struct Condition {
  QString sql;
  QVariantList params;
};

// The filter or search that the user changed last on a page; only that one
// narrows the page (the others keep their text on screen without effect).
enum class PageSearch {
  None,
  Texture,     // film pages: texture display name begins with `texture`
  Colour,      // film pages: colour name begins with `colour` (and the texture when both hold text)
  Number,      // film receipts: roll number begins with `text`
  Date,        // film and component receipts: delivery date text begins with (contains) `text`
  Name,        // article name begins with (component receipts: contains) `text`
  WrittenOff,  // receipts: the written-off toggle changed last (no search; component receipts by number)
};

struct PageRequest {
  StockKind kind = StockKind::Film;
  bool receipts = false;
  int store = 0;            // 0: all stores
  bool writtenOff = false;  // receipts: list the written-off batches instead of the live ones
  PageSearch search = PageSearch::None;
  QString texture;  // text of the page's texture box
  QString colour;   // text of the page's colour box
  QString text;     // text of the search field that changed
};

struct PageQuery {
  QString sql;
  QVariantList params;
  // The batches the store totals sum (film and harpoon pages).
  Condition totals;
};

// The texture's and the colour's names on a film page, as its statement
// names them.
inline constexpr records::Column<QString> kFilmTextureName{u"Name"};
inline constexpr records::Column<QString> kFilmColourName{u"Name_1"};

// Sums over the batches of a totals condition (SumTotals,
// stock/warehouse/warehousestore.h).
struct StockTotals {
  double all = 0, brak = 0, rezerv = 0, ost = 0, sost = 0, prezerv = 0, isp = 0, otxod = 0, spisan = 0, obrez = 0;
  double overspend() const { return spisan - isp; }
};

// The value labels under a remnants grid, in the order of their captions:
// film "Всего", "Брак", "Резерв", "На заказы", "Перерасход", "Списано",
// "Остаток" (running metres), "Остаток", "Отход", "Обрезки" (square metres);
// harpoon "Всего", "Брак", "Резерв", "На заказ", "Списано", "Перерасход",
// "Остаток". Every value carries the stock lists' two decimals at most.
QStringList TotalsTexts(StockKind kind, const StockTotals& totals, const QString& metres, const QString& squareMetres);

// The balances of one remnants row: the sums over its live batches
// (SumRemnant, stock/warehouse/warehousestore.h).
struct RemnantBalances {
  double all = 0, brak = 0, rezerv = 0, prezerv = 0, spisan = 0, isp = 0, ost = 0, otxod = 0, obrez = 0;
  double overspend() const { return spisan - isp; }
  double actual() const { return ost + prezerv; }  // still in the store, promised or not
};

// Name of the harpoon type of an article or batch: text 106 "видимый" for 1,
// 107 "невидимый" for 2, empty otherwise; `typeNames` holds those two texts.
QString HarpoonTypeName(int type, const QStringList& typeNames);

}  // namespace vls::stock
