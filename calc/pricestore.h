#pragma once
// Every statement the calculation reads the catalogue with: the level
// prices of a texture or an article and the client's own reductions, the
// workshop rates, the entries the component cache and the estimate name
// positions by, the pick lists of the calculation tab with the stock sums
// they show, and the catalogue entries the automatic specification and the
// technology links take (works by number or code, harpoon and baguette
// articles, a client's own terms). Reads only; every value is bound, a
// typed search reaches SQL only as a bound pattern. Failures throw
// vls::DatabaseError.
// Its statements are in calc/positionstore.cpp with the subsystem's others.

#include "platform/rowset.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace vls {
class Database;
}

namespace vls::calc {

class PriceStore {
 public:
  explicit PriceStore(vls::Database& db) : m_db(db) {}

  // ---- prices
  // The level prices of one catalogue row as `p0`, `p1` and sprice11..15:
  // of the texture with this id_server (`film`), else of the components row
  // with this id_comp; the first row by key, none when there is none.
  RowSet LevelPrices(int id, bool film);
  // The client's reduction of one item of a kind; nothing when it has none.
  std::optional<double> ClientReduction(int typecomp, int id, int client);
  // Every reduction of the client for a kind (id_comp, sprice), by key.
  RowSet ClientReductions(int typecomp, int client);
  // Whether the client has prices of its own.
  bool HasClientPrices(int client);
  // The workshop rates (sprice2 the rate, sprice4 its code), by key.
  RowSet WorkshopRates();

  // ---- the component cache
  // The live texture-colour links with their texture's prices
  // (id_comp the texture, id_col the colour, sprice, sprice1), in link order.
  RowSet FilmEntries();
  // The priced articles and works the estimate names, articles first.
  RowSet PricedEntries();

  // ---- the pick lists (`components` rows with their columns)
  // The live articles (typecomp 3, status 5) by name: of one component type
  // (0 every type), only those `stockedIn` a store still holds, and only
  // those whose name is like `namePattern` (escaped by "!").
  RowSet ListedArticles(int componentType, std::optional<int> stockedIn, const std::optional<QString>& namePattern);
  // The store's stock of each article (id_compname, its sum as "s").
  RowSet ArticleStock(int store);
  // The film list of the catalogue (every live texture-colour link) or of
  // the store's rolls (the films `store` holds, named like `namePattern`
  // and coloured like `colourPattern` when given), then the harpoon
  // articles (those of the store and like `namePattern` with the rolls), by
  // composed name; the roll's length left as "rolllost".
  RowSet CatalogueFilms();
  RowSet StockedFilms(int store, const std::optional<QString>& namePattern,
                      const std::optional<QString>& colourPattern);
  // The store's stock of each film (typecomp 1, by texture and colour) and
  // harpoon (typecomp 2, by article), summed as "s".
  RowSet FilmAndHarpoonStock(int store);
  // The level prices of every texture (by id_server) and harpoon article
  // (by id_comp) as `p0`, `p1` and sprice11..15.
  RowSet TextureLevelPrices();
  RowSet HarpoonLevelPrices();
  // The extra works (typecomp 4, not deleted) and the live markups and
  // discounts (typecomp 5 or 6), by their number.
  RowSet ExtraWorks();
  RowSet Markups();
  // The mounting works (typecomp 9, not deleted) by name, only those whose
  // name contains `containing` when given.
  RowSet MountingWorks(const std::optional<QString>& containing);
  // The live component types (id_typecompl, nametype) in their list order.
  RowSet ComponentTypes();

  // ---- single entries
  // The first live harpoon article of a kind (id_faktura 1 or 2), and the
  // live harpoon article with this id; 0 when none.
  int HarpoonArticleOfKind(int kind);
  int ListedHarpoon(int id);
  // The article with this id (typecomp 3): its id_comp and namecomp; and its
  // name alone (null when none).
  RowSet Article(int id);
  QVariant ArticleName(int id);
  // Whether the live article (typecomp 3, status 5) with this id is listed.
  bool IsListedArticle(int id);
  // The first live entry of a kind with this number (numord); 0 when none.
  int NumberedEntry(int typecomp, const QString& number);
  // A default component of the settings: a live article or a live extra
  // work with this id (id_comp, typecomp).
  RowSet DefaultEntry(int id);
  // The first live mounting work (typecomp 9) of a code (id_comp, edizmer).
  RowSet MountingWorkOfCode(int code);
  // Whether any catalogue row has this id.
  bool EntryExists(int id);
  // The entry with this id as a position takes it: id_comp, typecomp,
  // edizmer; with its two prices (sprice, sprice1) for a markup.
  RowSet LinkedEntry(int id);
  RowSet MarkupEntry(int id);
  // The technology link owned by catalogue entry `owner` (null: none), and
  // its members (sprice the rate, sprice1 its decimals, sprice4 the entry).
  QVariant LinkHead(int owner);
  RowSet LinkMembers(int head);
  // The parameters of the client with this id_server (empty: none).
  QString ClientParams(int client);

 private:
  vls::Database& m_db;
};

}  // namespace vls::calc
