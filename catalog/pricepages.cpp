#include "catalog/pricepages.h"

#include "catalog/blanks.h"
#include "catalog/datacatalog.h"
#include "catalog/pricelist.h"

#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/transaction.h"
#include "platform/records/typecompl.h"
#include "platform/records/components.h"

#include <stdexcept>

namespace components = vls::records::components;
namespace typecompl = vls::records::typecompl;

namespace catalog {

namespace {

const QString kPageColumns = QStringLiteral(
    "id_index, id_comp, typecomp, numord, namecomp, sprice, sprice1, sprice2, sprice3, sprice4, codok, edizmer, "
    "id_faktura, kritost, typecompl, sprice11, sprice12, sprice13, sprice14, sprice15");

// The wholesale columns by entry of the column list, for textures and for components.
const char* const kFilmWholesale[] = {"priced", "sprice11", "sprice12", "sprice13", "sprice14", "sprice15"};
const char* const kItemWholesale[] = {"sprice1", "sprice11", "sprice12", "sprice13", "sprice14", "sprice15"};

QString ItemsOrder(const vls::Database& db, int page) {
  // Markups and discounts by their sort key, a row without one first on both backends.
  if (page == kMarkupsPage || page == kDiscountsPage) return QStringLiteral("(numord IS NULL) DESC, numord, id_index");
  return db.dialect().lower(QStringLiteral("namecomp")) + QStringLiteral(", namecomp, id_index");
}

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
  const bool searching = !text.isEmpty();
  QStringList where;
  QVariantList params;
  if (query.page == kComponentsPage) {
    if (query.componentType > 0) {
      where << QStringLiteral("typecompl=?");
      params << query.componentType;
    }
    // A name search finds articles of every kind.
    if (!searching) {
      where << QStringLiteral("typecomp=?");
      params << kind;
    }
    where << QStringLiteral("status=?");
    params << int(kLiveArticle);
  } else {
    where << QStringLiteral("typecomp=?");
    params << kind;
    if (query.page == kExtraWorksPage || (query.page == kMountingPage && (searching || query.fromSearch))) {
      where << QStringLiteral("status<>?");
      params << int(kDeleted);
    } else {
      where << QStringLiteral("status=?");
      params << LiveStatusOf(kind);
    }
  }
  if (searching) {
    where << db.dialect().likeNoCase(QStringLiteral("namecomp"), QStringLiteral("?"));
    params << vls::SqlDialect::likeContains(text);
  }
  return db.query(QStringLiteral("SELECT %1 FROM components WHERE %2 ORDER BY %3")
                      .arg(kPageColumns, where.join(QStringLiteral(" AND ")), ItemsOrder(db, query.page)),
                  params);
}

PickerItems LoadComponentTypes(vls::Database& db) {
  PickerItems items{{QString(), 0}};
  vls::RowSet rs =
      db.query(QStringLiteral("SELECT id_typecompl, nametype FROM typecompl WHERE status=0 ORDER BY id_index"));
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
  QString table, key, retail, where;
  QVariantList whereParams;
  if (page == kFilmPage) {
    table = QStringLiteral("faktura");
    key = QStringLiteral("id_faktura");
    retail = QStringLiteral("price");
    where = QStringLiteral("status=0");
  } else {
    table = QStringLiteral("components");
    key = QStringLiteral("id_index");
    retail = QStringLiteral("sprice");
    where = QStringLiteral("typecomp=? AND status=?");
    whereParams << KindOfPage(page) << LiveStatusOf(KindOfPage(page));
  }
  const QString target = QString::fromLatin1(page == kFilmPage ? kFilmWholesale[column] : kItemWholesale[column]);

  // Rounded here rather than by the database: its round() takes no negative places
  // on SQLite and rounds halves differently on the two backends.
  vls::Transaction tx(db);
  vls::RowSet rs =
      db.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4").arg(key, retail, table, where), whereParams);
  const QString update = QStringLiteral("UPDATE %1 SET %2=?, canupdate=1 WHERE %3=?").arg(table, target, key);
  for (rs.first(); !rs.eof(); rs.next()) {
    const QVariant price = rs.value(retail);
    const QVariant value = price.isNull() ? QVariant(QMetaType::fromType<double>())
                                          : QVariant(WholesaleOf(vls::variantToDouble(price), percent, places));
    db.exec(update, {value, rs.value(key)});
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
