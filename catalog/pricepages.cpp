#include "catalog/pricepages.h"

#include "catalog/blanks.h"
#include "catalog/datacatalog.h"
#include "catalog/pricelist.h"
#include "catalog/priceliststore.h"

#include "platform/numtext.h"
#include "platform/records/components.h"
#include "platform/records/faktura.h"
#include "platform/records/typecompl.h"
#include "platform/schema/rowwrite.h"
#include "platform/transaction.h"

#include <optional>
#include <stdexcept>

namespace components = vls::records::components;
namespace faktura = vls::records::faktura;
namespace typecompl = vls::records::typecompl;
namespace records = vls::records;
using records::Set;

namespace catalog {

namespace {

// The wholesale columns by entry of the column list, for textures and for components.
const records::TableColumn<faktura::Table, double>* const kFilmWholesale[] = {&faktura::priced,   &faktura::sprice11,
                                                                              &faktura::sprice12, &faktura::sprice13,
                                                                              &faktura::sprice14, &faktura::sprice15};
const records::TableColumn<components::Table, double>* const kItemWholesale[] = {
    &components::sprice1,  &components::sprice11, &components::sprice12,
    &components::sprice13, &components::sprice14, &components::sprice15};

}  // namespace

int KindOfPage(int page) {
  static const int kinds[kPricePageCount] = {kFilmBatch, kHarpoon, kComponent, kExtraWork, kMountingWork,
                                             kMaterial,  kRate,    kMarkup,    kDiscount};
  if (page < 0 || page >= kPricePageCount) throw std::invalid_argument("no such price-list page");
  return kinds[page];
}

vls::RowSet LoadPricePage(vls::Database& db, const PageQuery& query) {
  const QString text = TrimBlanks(query.search);
  if (query.page == kFilmPage) return PriceList(db).FilmRows(query.filmUnit, text);

  const int kind = KindOfPage(query.page);
  PriceItemFilter filter;
  filter.search = text;
  if (query.page == kComponentsPage) {
    if (query.componentType > 0) filter.componentType = query.componentType;
    // A name search finds articles of every kind.
    if (text.isEmpty()) filter.kind = kind;
    filter.status = kLiveArticle;
  } else {
    filter.kind = kind;
    if (query.page == kExtraWorksPage || (query.page == kMountingPage && (!text.isEmpty() || query.fromSearch))) {
      filter.status = kDeleted;
      filter.allButStatus = true;
    } else {
      filter.status = LiveStatusOf(kind);
    }
  }
  filter.bySortKey = query.page == kMarkupsPage || query.page == kDiscountsPage;
  return PriceListStore(db).Items(filter);
}

PickerItems LoadComponentTypes(vls::Database& db) {
  PickerItems items{{QString(), 0}};
  vls::RowSet rs = PriceListStore(db).LiveComponentTypes();
  for (rs.first(); !rs.eof(); rs.next()) items.append({typecompl::nametype.in(rs), typecompl::id_typecompl.in(rs)});
  return items;
}

QString AppliesToText(double sprice4, const std::function<QString(vls::TextId)>& text) {
  const int index = AppliesToIndex(sprice4);
  return index < 0 ? QString() : text(AppliesToTexts[index]);
}

QString ComponentTypeName(const PickerItems& types, int typecompl) {
  for (qsizetype i = 1; i < types.size(); ++i)
    if (types[i].id == typecompl) return types[i].text;
  return QString();
}

QString FilmDisplayName(const CDataCatalog& catalog, int id_server) {
  const int index = catalog.IndexOfFactura(id_server);
  return index < 0 ? QString() : catalog.Factura(index).displayname;
}

bool HasWholesaleLevels(int page) { return page == kFilmPage || page == kComponentsPage || page == kExtraWorksPage; }

double WholesaleOf(double retail, double percent, int places) {
  const double f = percent * 0.01;
  return vls::RoundHalfEven(retail - f * retail, places);
}

int ApplyWholesaleLevel(vls::Database& db, int page, int column, double percent, int places) {
  if (!HasWholesaleLevels(page) || column < 0 || column > 5)
    throw std::invalid_argument("no wholesale price column there");
  const auto wholesale = [&](const std::optional<double>& retail) {
    return retail ? std::optional<double>(WholesaleOf(*retail, percent, places)) : std::nullopt;
  };

  // Rounded here rather than by the database: its round() takes no negative places
  // on SQLite and rounds halves differently on the two backends.
  vls::Transaction tx(db);
  PriceListStore store(db);
  vls::RowSet rs;
  if (page == kFilmPage) {
    rs = store.LiveTexturePrices();
    for (rs.first(); !rs.eof(); rs.next())
      records::Update(
          db, faktura::id_faktura, faktura::id_faktura.in(rs),
          {Set(*kFilmWholesale[column], wholesale(faktura::price.read(rs))), Set(faktura::canupdate, true)});
  } else {
    const int kind = KindOfPage(page);
    rs = store.ItemRetailPrices(kind, LiveStatusOf(kind));
    for (rs.first(); !rs.eof(); rs.next())
      records::Update(
          db, components::id_index, components::id_index.in(rs),
          {Set(*kItemWholesale[column], wholesale(components::sprice.read(rs))), Set(components::canupdate, true)});
  }
  tx.commit();
  return rs.recordCount();
}

QList<PriceExportRow> CollectPriceExport(vls::Database& db, const CDataCatalog& catalog,
                                         const std::function<QString(int page)>& title) {
  QList<PriceExportRow> rows;
  const auto number = [](const QVariant& v) { return v.isNull() ? QVariant() : QVariant(vls::variantToDouble(v)); };
  for (int page : {kFilmPage, kHarpoonPage, kComponentsPage, kExtraWorksPage, kMountingPage}) {
    PageQuery q;
    q.page = page;
    vls::RowSet rs = LoadPricePage(db, q);
    if (rs.isEmpty()) continue;
    rows.append({title(page), QStringLiteral("  "), QStringLiteral(" "), QStringLiteral(" ")});
    for (rs.first(); !rs.eof(); rs.next()) {
      const QString name =
          page == kFilmPage ? FilmDisplayName(catalog, components::id_comp.in(rs)) : components::namecomp.in(rs);
      rows.append(
          {QStringLiteral(" "), name, number(components::sprice.value(rs)), number(components::sprice1.value(rs))});
    }
  }
  return rows;
}

}  // namespace catalog
