#pragma once
// The pages of the price list window and of the technology links window's
// nomenclature side: what each page lists, its name search, the values shown
// beside the stored columns, the wholesale price levels and the rows of the
// price export. Every search text reaches SQL as a bound parameter.

#include "catalog/pickers.h"

#include "platform/rowset.h"
#include "texts/textid.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

class CDataCatalog;

namespace vls {
class Database;
}

namespace catalog {

// Pages of the price list window, in their order.
enum PricePage : int {
  kFilmPage = 0,
  kHarpoonPage = 1,
  kComponentsPage = 2,
  kExtraWorksPage = 3,
  kMountingPage = 4,
  kMaterialsPage = 5,
  kRatesPage = 6,
  kMarkupsPage = 7,
  kDiscountsPage = 8,
};
constexpr int kPricePageCount = 9;

// The components kind (typecomp) a page lists; kFilmBatch for the film page.
int KindOfPage(int page);

// The rows of a page in the list shape (id_index, id_comp, typecomp, numord,
// namecomp, sprice..sprice4, codok, edizmer, id_faktura, kritost, typecompl,
// sprice11..sprice15), ordered as the page orders them.
//
// search: the trimmed text narrows the list to names that contain it (case
// does not matter); an empty text gives the page's plain list. fromSearch: the
// list is asked for by a search box, also one emptied again. On the mounting
// works page the list of a search box holds every row that is not deleted,
// the list of a page change the live ones only. On the components page a
// search with no type lists articles of every kind (harpoon and materials too);
// componentType > 0 narrows the list (and the search) to that type. filmUnit is
// the unit text of the film rows.
struct PageQuery {
  int page = kFilmPage;
  QString search;
  bool fromSearch = false;
  int componentType = 0;
  QString filmUnit;
};
vls::RowSet LoadPricePage(vls::Database& db, const PageQuery& query);

// The live component types: an empty entry with identifier 0 first, then the
// types by their order in the table.
PickerItems LoadComponentTypes(vls::Database& db);

// The values shown beside the stored columns of a row.
// What a markup or discount applies to (the text of AppliesToIndex, empty for none).
QString AppliesToText(double sprice4, const std::function<QString(vls::TextId)>& text);
// The name of the component type with that identifier among `types`, empty when none.
QString ComponentTypeName(const PickerItems& types, int typecompl);
// The display name of the texture with that identifier, empty when it is not in the catalogue.
QString FilmDisplayName(const CDataCatalog& catalog, int id_server);

// ---- wholesale price levels

// Columns a wholesale price can be written to: 0 the wholesale price, 1..5 the
// levels. The pages that have them: film, components and extra works.
bool HasWholesaleLevels(int page);

// Sets one wholesale column of the page's whole group (every live texture,
// every component article, every live extra work) to the retail price less
// `percent` percent, rounded to `places` decimals (negative: tens, hundreds,
// thousands; an exact half goes to the even number). A row without a retail
// price gets none. The rows are marked for upload. One transaction; returns
// the number of rows written. Throws std::invalid_argument for another page
// or column.
int ApplyWholesaleLevel(vls::Database& db, int page, int column, double percent, int places);
// The new wholesale price of one retail price.
double WholesaleOf(double retail, double percent, int places);

// ---- price export

// One exported row: the four cells of columns 1 to 4 (a null value leaves its cell empty).
using PriceExportRow = std::array<QVariant, 4>;

// The rows the export writes from row 5 down: for each of the film, harpoon,
// components, extra works and mounting works pages that has rows, a heading
// (the page title, "  ", " ", " ") and then one row per list row (" ", the
// name, the retail price, the wholesale price). Film rows are named by their
// display name from the catalogue. `title` gives the heading of a page.
QList<PriceExportRow> CollectPriceExport(vls::Database& db, const CDataCatalog& catalog,
                                         const std::function<QString(int page)>& title);
// The first row the export writes to.
constexpr int kPriceExportFirstRow = 5;

}  // namespace catalog
