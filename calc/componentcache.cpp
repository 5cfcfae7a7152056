/*
 * Builds an in-memory list from two statements, film entries before priced rows, and finds entries
 * in it by a linear search. Load fills a local list and moves it in at the end, so an exception on
 * the way leaves the previous entries in place. FilmUnit must be set before Load, which copies it
 * into each film entry. An index from IndexOfCompData holds only until the next Load.
 */
#include "calc/componentcache.h"
#include "platform/records/components.h"

#include "calc/pricestore.h"
#include "catalog/datacatalog.h"

namespace vls::calc {

namespace components = vls::records::components;

void ComponentCache::Load(Database& db, const CDataCatalog& catalog) {
  // Film first, then the articles, then the priced rows: each part in key
  // order so both backends give the same entries in the same places.
  // The film rows' texture, colour and prices, as their statement names them.
  constexpr records::Column<int> kFilmTexture{u"id_comp"};
  constexpr records::Column<int> kFilmColour{u"id_col"};
  constexpr records::Column<double> kFilmRetail{u"sprice"};
  constexpr records::Column<double> kFilmTrade{u"sprice1"};
  PriceStore store(db);
  RowSet film = store.FilmEntries();
  RowSet rows = store.PricedEntries();
  QList<comp_data> entries;
  entries.reserve(film.recordCount() + rows.recordCount());
  for (film.first(); !film.eof(); film.next()) {
    comp_data e;
    e.typecomp = 1;
    e.id_comp = kFilmTexture.in(film);
    e.id_col = kFilmColour.in(film);
    e.edizmer = FilmUnit;
    e.sprice = kFilmRetail.in(film);
    e.sprice1 = kFilmTrade.in(film);
    const int f = catalog.IndexOfFactura(e.id_comp);
    const int c = catalog.IndexOfColor(e.id_col);
    // The colour is named only when the texture is known too. A known texture with an unknown
    // colour gives its display name followed by " - "; an unknown texture gives " - " alone.
    e.name = (f >= 0 ? catalog.Factura(f).displayname : QString()) + QStringLiteral(" - ") +
             (f >= 0 && c >= 0 ? catalog.Color(c).name : QString());
    entries << e;
  }
  for (rows.first(); !rows.eof(); rows.next()) {
    // id_col keeps its default here, as the search compares colours for film only.
    comp_data e;
    e.typecomp = components::typecomp.in(rows);
    e.id_comp = components::id_comp.in(rows);
    e.name = components::namecomp.in(rows);
    e.edizmer = components::edizmer.in(rows);
    e.sprice = components::sprice.in(rows);
    e.sprice1 = components::sprice1.in(rows);
    e.sprice2 = components::sprice2.in(rows);
    e.sprice3 = components::sprice3.in(rows);
    e.sprice4 = components::sprice4.in(rows);
    entries << e;
  }
  m_entries = std::move(entries);
}

int ComponentCache::IndexOfCompData(int id, int id_col, int kind) const {
  for (int i = 0; i < m_entries.size(); ++i) {
    const comp_data& e = m_entries.at(i);
    if (e.id_comp != id) continue;
    // An identifier can occur in several kinds, so a match on it alone is not enough. If a film
    // entry and a kind 2 entry both carry 5, a search for kind 2 passes over the film.
    if (kind == 1 ? (e.typecomp == 1 && e.id_col == id_col) : e.typecomp == kind) return i;
  }
  return -1;
}

}  // namespace vls::calc
