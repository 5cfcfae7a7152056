#pragma once

// The pick lists of the calculation tab, read with their calculated columns:
// the component articles (`Components`), the film and harpoon list
// (`Components2`), the extra works (`Components1`), the markups and discounts
// (`Components3`) and the mounting works (`Components4`). Each list shows
// either the whole catalogue or only what the current store holds, for the
// chosen component type, narrowed by a typed search; prices are the current
// client's at the chosen level. A list is read with a fixed number of
// statements whatever its length (prices and balances are read once per list,
// not once per row). Typed search texts reach SQL only as bound values.

#include "platform/rowset.h"
#include "platform/schema/tablecolumn.h"

#include <QString>

class CDataCatalog;

namespace vls {
class Database;
}

namespace vls::calc {

// What the lists are composed for.
struct PickListContext {
  int catalogMode = 1;    // 1 the catalogue, 0 the stock of `store`
  int store = 0;          // `id_sclad`
  int componentType = 0;  // `typecompl`; 0 every type
  int searchMode = 0;     // "type_search": 0 contains, 1 begins with, 2 equals
  int client = 0;         // the current order's `id_client`
  int level = 0;          // price level (item index of the price-level choice)
};

// The LIKE pattern of a typed text by search mode. "%" and "_" typed by the
// user stay wildcards.
QString SearchPattern(const QString& text, int searchMode);

// The columns the lists compute beside those of `components`: an article's
// client price (Components), a film's or harpoon's shown name and the area
// left in the store (Films).
inline constexpr records::Column<double> kListPrice{u"price"};
inline constexpr records::Column<QString> kShownName{u"namecompout"};
inline constexpr records::Column<double> kAreaLeft{u"SOst"};

class PickLists {
 public:
  explicit PickLists(vls::Database& db) : m_db(db) {}

  // Articles (status 5, typecomp 3) by name; columns of `components` plus the
  // calculated `price` (client price) and `LOst` (the store's stock of the
  // article). A non-blank `search` keeps the names LIKE its pattern (an
  // apostrophe searched as a blank).
  RowSet Components(const PickListContext& ctx, const QString& search = QString());
  // Film (texture-colour links, or the store's rolls) and harpoon articles,
  // by composed name, with `namecompout`, `LOst`, `SOst` and `sprice`. The
  // film search's statement (`searched`) always lists the stock of the store,
  // whatever the mode, also once both its texts are cleared; a non-blank name
  // or colour narrows it.
  RowSet Films(const PickListContext& ctx, const CDataCatalog* catalog, const QString& name = QString(),
               const QString& colour = QString(), bool searched = false);
  // Extra works (typecomp 4, not deleted) by `numord`; `sprice` the client price.
  RowSet ExtraWorks(const PickListContext& ctx);
  // Markups and discounts (typecomp 5 or 6, live) by `numord`; `sprice` is the percentage.
  RowSet Markups();
  // Mounting works (typecomp 9, not deleted) by name, narrowed by `search`
  // (contained anywhere); `sprice` the client price.
  RowSet MountingWorks(const PickListContext& ctx, const QString& search = QString());
  // The live component types (`id_typecompl`, `nametype`) in their list order.
  RowSet ComponentTypes();
  // The batches of an article with stock left (`numord`, `id_comp`), live,
  // in their list order.
  RowSet ComponentBatches(int article);

 private:
  // Replaces `sprice`-like column `target` by the client price of kind `kind`.
  void PriceRows(RowSet& rows, const PickListContext& ctx, int kind, const QString& idField, const QString& target);

  vls::Database& m_db;
};

}  // namespace vls::calc

namespace vls::calc {

// The text number naming a markup's or discount's base in the pick list:
// `sprice4` rounded half to even, 0..5 give texts 1176..1181; 0 for none.
int MarkupBaseTextNumber(double sprice4);

}  // namespace vls::calc
