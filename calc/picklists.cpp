#include "calc/picklists.h"
#include "platform/records/components.h"
#include "platform/records/faktura.h"

#include "calc/clientprice.h"
#include "catalog/datacatalog.h"
#include "platform/database.h"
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
QHash<int, LevelPrices> ReadLevelPrices(Database& db, const QString& sql, const records::Column<int>& idColumn) {
  QHash<int, LevelPrices> prices;
  RowSet rows = db.query(sql);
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
  const SqlDialect& d = m_db.dialect();
  QString sql = QStringLiteral("SELECT * FROM components where ");
  QVariantList params;
  if (ctx.componentType > 0) {
    sql += QStringLiteral("(typecompl=?)and");
    params << ctx.componentType;
  }
  sql += QStringLiteral("(typecomp=3)and(status=5)");
  if (ctx.catalogMode == 0) {
    sql += QStringLiteral(
        "and(id_comp in (select distinct(id_compname) from components where "
        "(typecomp=3)and(status=0)and(Lost>0)and(id_sclad=?)))");
    params << ctx.store;
  }
  const bool searching = !search.trimmed().isEmpty();
  if (searching) {
    QString text = search;
    text.replace(QLatin1Char('\''), QLatin1Char(' '));
    sql += QStringLiteral("and(") + d.likeNoCase(QStringLiteral("namecomp"), QStringLiteral("?")) + QLatin1Char(')');
    params << SearchPattern(text, ctx.searchMode);
  }
  sql += ctx.catalogMode == 0 && !searching ? QStringLiteral(" order by namecomp, Lost desc")
                                            : QStringLiteral(" order by namecomp");
  RowSet rows = WithColumns(m_db.query(sql, params), {kListPrice.name()});

  QHash<int, double> stock;
  RowSet sums = m_db.query(QStringLiteral("select id_compname,sum(LOst) as s from components where status=0 and "
                                          "typecomp=3 and id_sclad=? group by id_compname"),
                           {ctx.store});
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
  const SqlDialect& d = m_db.dialect();
  QString nameText = name;
  nameText.replace(QLatin1Char('\''), QLatin1Char(' '));
  const bool byName = !nameText.trimmed().isEmpty();
  const bool byColour = !colour.trimmed().isEmpty();
  const bool stockList = ctx.catalogMode == 0 || searched || byName || byColour;
  const QString filmName = d.concat(
      {QStringLiteral("' '"), QStringLiteral("faktura.name"), QStringLiteral("' - '"), QStringLiteral("mcolor.name")});
  const QString harpoonPart =
      QStringLiteral(
          " UNION ALL SELECT components.id_compname, components.id_index, components.id_comp, components.typecomp, "
          "components.id_faktura, components.id_color, ") +
      d.concat({QStringLiteral("' '"), QStringLiteral("components.namecomp")}) +
      QStringLiteral(
          " AS namecomp, 0 AS rolllost FROM components WHERE (components.typecomp=2) AND "
          "(components.status=5)");
  QString sql;
  QVariantList params;
  if (!stockList) {
    sql = QStringLiteral(
              "SELECT 0 as id_compname, 0 as id_index, 0 as id_comp, 1 as typecomp, faktura.id_server as "
              "id_faktura, mcolor.id_server as id_color, ") +
          filmName +
          QStringLiteral(
              " AS namecomp, 0 AS rolllost FROM ((faktwc INNER JOIN faktura ON "
              "((faktwc.id_faktura = faktura.id_server)and(faktura.status=0))) INNER JOIN mcolor ON "
              "faktwc.id_color = mcolor.id_server) WHERE (faktwc.status=0)") +
          harpoonPart;
  } else {
    const QString namePattern = QLatin1Char('%') + SearchPattern(nameText, ctx.searchMode) + QLatin1Char('%');
    const QString colourPattern = QLatin1Char('%') + SearchPattern(colour, ctx.searchMode) + QLatin1Char('%');
    sql = QStringLiteral(
              "SELECT components.id_compname, components.id_index, components.id_comp, "
              "components.typecomp, components.id_faktura, components.id_color, ") +
          filmName +
          QStringLiteral(
              " AS namecomp, components.LOst AS rolllost FROM ((components INNER JOIN faktura ON "
              "((components.id_faktura = faktura.id_server)and(faktura.status=0)");
    if (byName) {
      sql +=
          QStringLiteral("and(") + d.likeNoCase(QStringLiteral("faktura.name"), QStringLiteral("?")) + QLatin1Char(')');
      params << namePattern;
    }
    sql += QStringLiteral(")) INNER JOIN mcolor ON ((components.id_color = mcolor.id_server)and(mcolor.status=0)");
    if (byColour) {
      sql +=
          QStringLiteral("and(") + d.likeNoCase(QStringLiteral("mcolor.name"), QStringLiteral("?")) + QLatin1Char(')');
      params << colourPattern;
    }
    sql += QStringLiteral(
        ")) WHERE (components.status=0)and(components.typecomp=1)and(components.LOst>0.01)and("
        "components.id_sclad=?)");
    params << ctx.store;
    sql += harpoonPart + QStringLiteral(
                             " and(components.id_comp in (select distinct(id_compname) from components where "
                             "(typecomp=2)and(status=0)and(Lost>0)and(id_sclad=?)))");
    params << ctx.store;
    if (byName) {
      sql += QStringLiteral("and(") + d.likeNoCase(QStringLiteral("components.namecomp"), QStringLiteral("?")) +
             QLatin1Char(')');
      params << namePattern;
    }
  }
  sql += QStringLiteral(" order by namecomp");
  RowSet rows = WithColumns(m_db.query(sql, params),
                            {kShownName.name(), components::LOst.name(), kAreaLeft.name(), components::sprice.name()});

  // Everything the calculated columns need, read once for the list.
  QHash<QPair<int, int>, double> filmStock;
  QHash<int, double> harpoonStock;
  RowSet sums =
      m_db.query(QStringLiteral("select typecomp,id_faktura,id_color,id_compname,sum(LOst) as s from components where "
                                "status=0 and (typecomp=1 or typecomp=2) and id_sclad=? "
                                "group by typecomp,id_faktura,id_color,id_compname"),
                 {ctx.store});
  for (sums.first(); !sums.eof(); sums.next()) {
    const double s = kStockSum.in(sums);
    if (components::typecomp.in(sums) == 1)
      filmStock[{components::id_faktura.in(sums), components::id_color.in(sums)}] += s;
    else
      harpoonStock[components::id_compname.in(sums)] += s;
  }
  const QHash<int, LevelPrices> texturePrices = ReadLevelPrices(
      m_db,
      QStringLiteral("select id_server,price as p0,priced as p1,sprice11,sprice12,sprice13,sprice14,sprice15 from "
                     "faktura order by id_faktura"),
      faktura::id_server);
  const QHash<int, LevelPrices> harpoonPrices = ReadLevelPrices(
      m_db,
      QStringLiteral("select id_comp,sprice as p0,sprice1 as p1,sprice11,sprice12,sprice13,sprice14,sprice15 from "
                     "components where typecomp=2 order by id_index"),
      components::id_comp);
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
  RowSet rows =
      m_db.query(QStringLiteral("SELECT * FROM components where (typecomp=4)and(not(status=1)) order by numord"));
  PriceRows(rows, ctx, 4, components::id_comp.name(), components::sprice.name());
  return rows;
}

RowSet PickLists::Markups() {
  return m_db.query(
      QStringLiteral("SELECT * FROM components where ((typecomp=5)or(typecomp=6)) and(status=0) order by numord"));
}

RowSet PickLists::MountingWorks(const PickListContext& ctx, const QString& search) {
  QString sql = QStringLiteral("SELECT * FROM components where (typecomp=9)and(not(status=1))");
  QVariantList params;
  const QString text = search.trimmed();
  if (!text.isEmpty()) {
    sql += QStringLiteral("and(") + m_db.dialect().likeNoCase(QStringLiteral("namecomp"), QStringLiteral("?")) +
           QLatin1Char(')');
    params << SqlDialect::likeContains(text);
  }
  RowSet rows = m_db.query(sql + QStringLiteral(" order by namecomp"), params);
  PriceRows(rows, ctx, 9, components::id_comp.name(), components::sprice.name());
  return rows;
}

}  // namespace vls::calc

namespace vls::calc {

int MarkupBaseTextNumber(double sprice4) {
  const double b = RoundHalfEven(sprice4, 0);
  return b >= 0 && b <= 5 ? 1176 + int(b) : 0;
}

RowSet PickLists::ComponentTypes() {
  return m_db.query(QStringLiteral("select id_typecompl,nametype from typecompl where (status=0) order by id_index"));
}

RowSet PickLists::ComponentBatches(int article) {
  return m_db.query(QStringLiteral("select numord,id_comp from components where (status=0)and(LOst>0)and"
                                   "(id_compname=?) order by id_index"),
                    {article});
}

}  // namespace vls::calc
