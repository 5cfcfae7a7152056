#pragma once

// The film page's "Добавить": a film or harpoon position put into the order
// by hand. Below production status 3 one position records the need; from 3
// on the need is taken from the current store's batches, oldest delivery
// first, one position per batch drawn on (reserving at status 3, written off
// above), each batch's balance following at once. Everything of one addition
// is one transaction.

#include <QList>
#include <QString>

class CDataCatalog;

namespace vls {
class Database;
}
namespace vls::stock {
class StockBalance;
}

namespace vls::calc {

struct OrderRef;
class SpecPositions;

// What the page adds: the list row's kind, texture, colour and article, the
// typed count (m² of film, m of harpoon) and price.
struct FilmRequest {
  int typecomp = 0;  // 1 film, 2 harpoon
  int texture = 0;
  int colour = 0;
  int article = 0;  // harpoon article; ignored for film
  double count = 0;
  double price = 0;
  QString unit;  // the unit caption stored with the positions (" м2" / " м")
};

// The roll width in metres of a film texture (1 when unknown or of width 0,
// and for every other kind): the count divided by it is the length of roll.
double FilmWidthFactor(const CDataCatalog* catalog, int typecomp, int texture);

struct FilmAddResult {
  bool shortOfStock = false;  // nothing written: the store holds less than the need
  QList<int> positions;       // id_index of the rows written, in order
};

// The rows go to the place's store, dated `today` (a day number) when they
// reserve or write off, and are stamped for upload.
FilmAddResult AddFilmPosition(vls::Database& db, vls::stock::StockBalance& balance, SpecPositions& positions,
                              const OrderRef& order, const FilmRequest& request, double widthFactor, double today);

}  // namespace vls::calc
