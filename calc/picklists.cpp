#include "calc/picklists.h"
#include "platform/records/components.h"
#include "platform/records/faktura.h"

#include "calc/clientprice.h"
#include "calc/positionstore.h"
#include "calc/pricestore.h"
#include "catalog/datacatalog.h"
#include "platform/numtext.h"

#include <QHash>
#include <QPair>

namespace vls::calc {

namespace components = vls::records::components;
namespace faktura = vls::records::faktura;

namespace {

// A store's stock of an article or film, as the statements of sums name it,
// and the roll's length left on the film list of the store's rolls.
constexpr records::Column<double> kStockSum{u"s"};
constexpr records::Column<double> kRollLeft{u"rolllost"};

// A copy of `rows` with further columns (null in every row).
RowSet WithColumns(const RowSet& rows, const QStringList& extra) {
  QVector<QVariantList> data;
  data.reserve(rows.recordCount());
  for (int i = 0; i < rows.recordCount(); ++i) {
    QVariantList r = rows.row(i);
    for (qsizetype k = 0; k < extra.size(); ++k) r.append(QVariant());
    data.append(std::move(r));
  }
  return RowSet(rows.fieldNames() + extra, std::move(data));
}

// The level price of a `components` row read with its price columns.
double RowLevelPrice(const RowSet& rows, int kind, int level) {
  const double further[5] = {components::sprice11.in(rows), components::sprice12.in(rows),
                             components::sprice13.in(rows), components::sprice14.in(rows),
                             components::sprice15.in(rows)};
  return LevelPrice(kind, level, components::sprice.in(rows), components::sprice1.in(rows), further);
}

struct LevelPrices {
  double p0 = 0, p1 = 0, further[5] = {0, 0, 0, 0, 0};
};

// Level prices by identifier, the first row of each identifier.
QHash<int, LevelPrices> ReadLevelPrices(RowSet rows, const records::Column<int>& idColumn) {
  QHash<int, LevelPrices> prices;
  for (rows.first(); !rows.eof(); rows.next()) {
    const int id = idColumn.in(rows);
    if (prices.contains(id)) continue;
    LevelPrices p;
    p.p0 = kRetailPrice.in(rows);
    p.p1 = kTradePrice.in(rows);
    for (int k = 0; k < 5; ++k) p.further[k] = rows.asDouble(QStringLiteral("sprice1%1").arg(k + 1));
    prices.insert(id, p);
  }
  return prices;
}

double ToHundredths(double v) { return RoundHalfEven(v, 2); }

}  // namespace

QString SearchPattern(const QString& text, int searchMode) {
  // "!" is the escape character of the LIKE conditions; typed, it is itself.
  QString t = text;
  t.replace(QLatin1Char('!'), QStringLiteral("!!"));
  if (searchMode == 1) return t + QLatin1Char('%');
  if (searchMode == 2) return t;
  return QLatin1Char('%') + t + QLatin1Char('%');
}

void PickLists::PriceRows(RowSet& rows, const PickListContext& ctx, int kind, const QString& idField,
                          const QString& target) {
  const ClientReductions reductions(m_db, kind, ctx.client);
  for (rows.first(); !rows.eof(); rows.next()) {
    const int id = rows.asInt(idField);
    rows.setValue(target, id >= 1 ? reductions.Price(id, RowLevelPrice(rows, kind, ctx.level)) : 0.0);
  }
  rows.first();
}

RowSet PickLists::Components(const PickListContext& ctx, const QString& search) {
  std::optional<QString> pattern;
  if (!search.trimmed().isEmpty()) {
    QString text = search;
    text.replace(QLatin1Char('\''), QLatin1Char(' '));
    pattern = SearchPattern(text, ctx.searchMode);
  }
  PriceStore store(m_db);
  RowSet rows =
      WithColumns(store.ListedArticles(ctx.componentType,
                                       ctx.catalogMode == 0 ? std::optional<int>(ctx.store) : std::nullopt, pattern),
                  {kListPrice.name()});

  QHash<int, double> stock;
  RowSet sums = store.ArticleStock(ctx.store);
  for (sums.first(); !sums.eof(); sums.next()) stock.insert(components::id_compname.in(sums), kStockSum.in(sums));
  PriceRows(rows, ctx, 3, components::id_comp.name(), kListPrice.name());
  for (rows.first(); !rows.eof(); rows.next()) {
    // An article row without an id stands for no batches: no balance shown.
    const int id = components::id_comp.in(rows);
    rows.setValue(components::LOst.name(), id >= 1 ? QVariant(stock.value(id, 0.0)) : QVariant());
  }
  rows.first();
  return rows;
}

RowSet PickLists::Films(const PickListContext& ctx, const CDataCatalog* catalog, const QString& name,
                        const QString& colour, bool searched) {
  QString nameText = name;
  nameText.replace(QLatin1Char('\''), QLatin1Char(' '));
  const bool byName = !nameText.trimmed().isEmpty();
  const bool byColour = !colour.trimmed().isEmpty();
  const bool stockList = ctx.catalogMode == 0 || searched || byName || byColour;
  PriceStore store(m_db);
  RowSet read;
  if (!stockList) {
    read = store.CatalogueFilms();
  } else {
    const QString namePattern = QLatin1Char('%') + SearchPattern(nameText, ctx.searchMode) + QLatin1Char('%');
    const QString colourPattern = QLatin1Char('%') + SearchPattern(colour, ctx.searchMode) + QLatin1Char('%');
    read = store.StockedFilms(ctx.store, byName ? std::optional<QString>(namePattern) : std::nullopt,
                              byColour ? std::optional<QString>(colourPattern) : std::nullopt);
  }
  RowSet rows =
      WithColumns(read, {kShownName.name(), components::LOst.name(), kAreaLeft.name(), components::sprice.name()});

  // Everything the calculated columns need, read once for the list.
  QHash<QPair<int, int>, double> filmStock;
  QHash<int, double> harpoonStock;
  RowSet sums = store.FilmAndHarpoonStock(ctx.store);
  for (sums.first(); !sums.eof(); sums.next()) {
    const double s = kStockSum.in(sums);
    if (components::typecomp.in(sums) == 1)
      filmStock[{components::id_faktura.in(sums), components::id_color.in(sums)}] += s;
    else
      harpoonStock[components::id_compname.in(sums)] += s;
  }
  const QHash<int, LevelPrices> texturePrices = ReadLevelPrices(store.TextureLevelPrices(), faktura::id_server);
  const QHash<int, LevelPrices> harpoonPrices = ReadLevelPrices(store.HarpoonLevelPrices(), components::id_comp);
  const ClientReductions filmReductions(m_db, 1, ctx.client);
  const ClientReductions harpoonReductions(m_db, 2, ctx.client);

  for (rows.first(); !rows.eof(); rows.next()) {
    const bool film = components::typecomp.in(rows) == 1;
    const int texture = components::id_faktura.in(rows);
    const int colourId = components::id_color.in(rows);
    const int id = film ? texture : components::id_comp.in(rows);
    // A column left null shows empty: what cannot be known is not shown as 0.
    QVariant shown, balance, area, price;
    if (film) {
      const double left = ToHundredths(stockList ? kRollLeft.in(rows) : filmStock.value({texture, colourId}, 0.0));
      balance = left;
      const LevelPrices p = texturePrices.value(id);
      price = id >= 1 ? filmReductions.Price(id, LevelPrice(1, ctx.level, p.p0, p.p1, p.further)) : 0.0;
      const int f = catalog ? catalog->IndexOfFactura(texture) : -1;
      if (f >= 0) {
        const int c = catalog->IndexOfColor(colourId);
        shown = c >= 0 ? catalog->Factura(f).displayname + QStringLiteral(" - ") + catalog->Color(c).name
                       : catalog->Factura(f).displayname;
        area = ToHundredths(left * catalog->Factura(f).sfakt * 0.01);
      } else {
        // A texture the catalogue in memory does not hold yet (added at
        // another workstation) keeps its stored name and its list price, so
        // it is never offered nameless at a price of 0; without its roll
        // width it has no area.
        shown = components::namecomp.in(rows).trimmed();
      }
    } else {
      shown = components::namecomp.in(rows).trimmed();
      price = 0.0;
      // An article row without an id stands for no batches at all.
      if (id > 0) {
        balance = ToHundredths(harpoonStock.value(id, 0.0));
        const LevelPrices p = harpoonPrices.value(id);
        price = harpoonReductions.Price(id, LevelPrice(2, ctx.level, p.p0, p.p1, p.further));
      }
    }
    rows.setValue(kShownName.name(), shown);
    rows.setValue(components::LOst.name(), balance);
    rows.setValue(kAreaLeft.name(), area);
    rows.setValue(components::sprice.name(), price);
  }
  rows.first();
  return rows;
}

RowSet PickLists::ExtraWorks(const PickListContext& ctx) {
  RowSet rows = PriceStore(m_db).ExtraWorks();
  PriceRows(rows, ctx, 4, components::id_comp.name(), components::sprice.name());
  return rows;
}

RowSet PickLists::Markups() { return PriceStore(m_db).Markups(); }

RowSet PickLists::MountingWorks(const PickListContext& ctx, const QString& search) {
  const QString text = search.trimmed();
  RowSet rows = PriceStore(m_db).MountingWorks(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
  PriceRows(rows, ctx, 9, components::id_comp.name(), components::sprice.name());
  return rows;
}

}  // namespace vls::calc

namespace vls::calc {

int MarkupBaseTextNumber(double sprice4) {
  const double b = RoundHalfEven(sprice4, 0);
  return b >= 0 && b <= 5 ? 1176 + int(b) : 0;
}

RowSet PickLists::ComponentTypes() { return PriceStore(m_db).ComponentTypes(); }

RowSet PickLists::ComponentBatches(int article) { return PositionStore(m_db).BatchesWithStock(article); }

}  // namespace vls::calc
