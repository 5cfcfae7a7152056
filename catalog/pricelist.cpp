#include "catalog/pricelist.h"

#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/records/components.h"
#include "platform/records/faktura.h"
#include "platform/rowset.h"
#include "platform/schema/schematables.h"
#include "platform/transaction.h"

#include <cmath>
#include <stdexcept>

namespace components = vls::records::components;
namespace faktura = vls::records::faktura;

namespace catalog {

namespace {

const QStringList kLevels = {"sprice11", "sprice12", "sprice13", "sprice14", "sprice15"};

QHash<int, QStringList> BuildEditable() {
  QHash<int, QStringList> e;
  e[kHarpoon] = {"namecomp", "edizmer", "codok", "sprice", "sprice1", "kritost", "id_faktura"};
  e[kComponent] = QStringList{"namecomp", "typecompl", "edizmer", "codok", "sprice", "sprice1", "kritost"} + kLevels;
  e[kExtraWork] =
      QStringList{"numord", "namecomp", "edizmer", "codok", "sprice", "sprice1", "sprice2", "sprice3"} + kLevels;
  e[kMarkup] = {"numord", "namecomp", "sprice", "sprice4"};
  e[kDiscount] = e[kMarkup];
  e[kMountingWork] = {"namecomp", "edizmer", "codok", "sprice", "sprice3", "sprice4"};
  e[kRate] = {"namecomp", "edizmer", "codok", "sprice", "sprice2"};
  e[kMaterial] = {"namecomp", "edizmer", "codok", "sprice", "sprice1", "kritost"};
  return e;
}

const QHash<int, QStringList>& Editable() {
  static const QHash<int, QStringList> e = BuildEditable();
  return e;
}

// The stored facts of a row that decide what an operation may do.
struct StoredItem {
  int typecomp = 0;
  int id_comp = 0;
  QString numord;
  double sprice4 = 0;
};

StoredItem ReadItem(vls::Database& db, qint64 id_index) {
  vls::RowSet rs = db.query(
      QStringLiteral("SELECT typecomp, id_comp, numord, sprice4 FROM components WHERE id_index=?"), {id_index});
  if (rs.isEmpty()) throw vls::DatabaseError(QStringLiteral("No price-list row with key %1").arg(id_index));
  return StoredItem{components::typecomp.in(rs), components::id_comp.in(rs), components::numord.in(rs),
                    components::sprice4.in(rs)};
}

bool IsBuiltIn(const StoredItem& item) {
  return (item.typecomp == kExtraWork && IsBuiltInExtraWork(item.numord)) ||
         (item.typecomp == kMountingWork && IsBuiltInMountingWork(item.sprice4));
}

// Checks every column against the kind's fixed list; the names then go into SQL.
void RequireEditable(int typecomp, const QStringList& columns) {
  const QStringList& allowed = EditableColumns(typecomp);
  for (const QString& c : columns)
    if (!allowed.contains(c)) throw std::invalid_argument("not an editable price-list column: " + c.toStdString());
}

// A typed text as its column holds it, so that the same item is stored alike
// on both databases instead of being refused by one of them.
QVariant WithinColumn(const char* table, const QString& column, const QVariant& value) {
  if (value.isNull() || value.typeId() != QMetaType::QString) return value;
  return vls::schema::WithinTextColumn(QLatin1StringView(table), column, value.toString());
}

bool RemovesClientPrices(int typecomp) {
  return typecomp == kHarpoon || typecomp == kComponent || typecomp == kExtraWork;
}

}  // namespace

bool IsPriceKind(int typecomp) { return Editable().contains(typecomp); }

int LiveStatusOf(int typecomp) {
  return (typecomp == kHarpoon || typecomp == kComponent || typecomp == kMaterial) ? kLiveArticle : kLive;
}

const QStringList& EditableColumns(int typecomp) {
  static const QStringList none;
  const auto it = Editable().constFind(typecomp);
  return it == Editable().cend() ? none : *it;
}

int AppliesToIndex(double sprice4) {
  if (!std::isfinite(sprice4)) return -1;
  const double t = std::trunc(sprice4);
  return (t >= 0 && t <= 5) ? int(t) : -1;
}

bool IsBuiltInExtraWork(const QString& numord) { return vls::LeadingInt(numord) <= 5; }

bool IsBuiltInMountingWork(double sprice4) { return vls::RoundHalfEven(sprice4, 0) <= 14; }

QVariant TypedPrice(const QString& text) {
  if (text.isEmpty()) return QVariant(QMetaType::fromType<double>());
  return TypedNumber(text);
}

double TypedNumber(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return vls::LeadingNumber(t);
}

QVariant TypedText(const QString& text) {
  return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

qint64 PriceList::Insert(int typecomp, const PriceValues& values) {
  if (!IsPriceKind(typecomp)) throw std::invalid_argument("not a price-list kind");
  const QStringList columns = values.keys();
  RequireEditable(typecomp, columns);

  vls::Transaction tx(m_db);
  QStringList names = {"typecomp", "id_comp", "status", "canupdate"};
  QVariantList params = {typecomp, 0, LiveStatusOf(typecomp), 1};
  for (const QString& c : columns) {
    if (typecomp == kMountingWork && c == QLatin1String("sprice4")) continue;  // the code is taken below
    names.append(c);
    params.append(WithinColumn("components", c, values.value(c)));
  }
  if (typecomp == kMountingWork) {
    // The next code is read and used in one step: no two writers get the same.
    if (m_db.dialect().isPostgres()) m_db.exec(QStringLiteral("LOCK TABLE components IN SHARE ROW EXCLUSIVE MODE"));
    const QVariant top =
        m_db.scalar(QStringLiteral("SELECT MAX(sprice4) FROM components WHERE typecomp=?"), {int(kMountingWork)});
    names.append(QStringLiteral("sprice4"));
    params.append(top.isNull() ? 1.0 : vls::variantToDouble(top) + 1.0);
  }
  QStringList marks;
  for (qsizetype i = 0; i < names.size(); ++i) marks.append(QStringLiteral("?"));
  const qint64 key = m_db.insertReturningKey(
      QStringLiteral("INSERT INTO components (%1) VALUES (%2)").arg(names.join(','), marks.join(',')), params,
      QStringLiteral("id_index"));
  if (typecomp == kExtraWork)
    m_db.exec(QStringLiteral("UPDATE components SET numord=? WHERE id_index=?"), {QString::number(key), key});
  FixComponentIds();
  tx.commit();
  return key;
}

void PriceList::Update(qint64 id_index, const PriceValues& values, bool renameLinkHeads) {
  vls::Transaction tx(m_db);
  const StoredItem item = ReadItem(m_db, id_index);
  RequireEditable(item.typecomp, values.keys());
  PriceValues v = values;
  if (IsBuiltIn(item)) v.remove(QStringLiteral("namecomp"));

  QStringList sets;
  QVariantList params;
  for (auto it = v.cbegin(); it != v.cend(); ++it) {
    sets.append(it.key() + QStringLiteral("=?"));
    params.append(WithinColumn("components", it.key(), it.value()));
  }
  sets.append(QStringLiteral("canupdate=1"));
  params.append(id_index);
  m_db.exec(QStringLiteral("UPDATE components SET %1 WHERE id_index=?").arg(sets.join(',')), params);

  if ((item.typecomp == kHarpoon || item.typecomp == kComponent) && item.id_comp >= 1) {
    vls::RowSet rs =
        m_db.query(QStringLiteral("SELECT namecomp, codok, edizmer FROM components WHERE id_index=?"), {id_index});
    const QVariant name = components::namecomp.value(rs);
    const QVariant unit = components::edizmer.value(rs);
    m_db.exec(QStringLiteral("UPDATE components SET namecomp=?, codok=?, edizmer=?, canupdate=1 WHERE id_compname=?"),
              {name, components::codok.value(rs), unit, item.id_comp});
    if (item.typecomp == kComponent && renameLinkHeads)
      m_db.exec(QStringLiteral("UPDATE components SET namecomp=?, edizmer=?, canupdate=1 "
                               "WHERE typecomp IN (15,16) AND status=6 AND sprice=?"),
                {name, unit, item.id_comp});
  }
  FixComponentIds();
  tx.commit();
}

bool PriceList::Delete(qint64 id_index) {
  vls::Transaction tx(m_db);
  const StoredItem item = ReadItem(m_db, id_index);
  if (!IsPriceKind(item.typecomp) || IsBuiltIn(item)) return false;
  m_db.exec(QStringLiteral("UPDATE components SET status=1, canupdate=1 WHERE id_index=?"), {id_index});
  if (RemovesClientPrices(item.typecomp))
    m_db.exec(QStringLiteral("DELETE FROM clientprice WHERE id_comp=? AND typecomp=?"), {item.id_comp, item.typecomp});
  FixComponentIds();
  tx.commit();
  return true;
}

void PriceList::SetItemValue(qint64 id_index, const QString& column, const QVariant& value) {
  vls::Transaction tx(m_db);
  const StoredItem item = ReadItem(m_db, id_index);
  RequireEditable(item.typecomp, {column});
  m_db.exec(QStringLiteral("UPDATE components SET %1=?, canupdate=1 WHERE id_index=?").arg(column),
            {WithinColumn("components", column, value), id_index});
  m_db.exec(QStringLiteral("UPDATE components SET canupdate=1 WHERE id_comp=?"), {item.id_comp});
  tx.commit();
}

vls::RowSet PriceList::FilmRows(const QString& squareMetreUnit, const QString& search) {
  QString where = QStringLiteral("status=0");
  QVariantList params;
  if (!search.isEmpty()) {
    where += QStringLiteral(" AND ") + m_db.dialect().likeNoCase(QStringLiteral("name"), QStringLiteral("?"));
    params.append(vls::SqlDialect::likeContains(search));
  }
  vls::RowSet rs =
      m_db.query(QStringLiteral("SELECT id_faktura, id_server, name, price, priced, codok, kritost, "
                                "sprice11, sprice12, sprice13, sprice14, sprice15 FROM faktura WHERE %1 ORDER BY ")
                         .arg(where) +
                     m_db.dialect().lower(QStringLiteral("name")) + QStringLiteral(", name"),
                 params);
  const QStringList names = {"id_index", "id_comp",  "typecomp", "numord",   "namecomp", "edizmer", "codok",
                             "sprice",   "sprice1",  "sprice2",  "sprice3",  "sprice4",  "kritost", "sprice11",
                             "sprice12", "sprice13", "sprice14", "sprice15", "typecompl"};
  QVector<QVariantList> rows;
  rows.reserve(rs.recordCount());
  for (rs.first(); !rs.eof(); rs.next()) {
    const QVariant priced = faktura::priced.value(rs);
    QVariantList row = {faktura::id_faktura.value(rs),
                        faktura::id_server.value(rs),
                        int(kFilmBatch),
                        QStringLiteral(" "),
                        faktura::name.value(rs),
                        squareMetreUnit,
                        faktura::codok.value(rs),
                        faktura::price.value(rs),
                        priced,
                        priced,
                        priced,
                        priced,
                        faktura::kritost.value(rs)};
    for (const QString& level : kLevels) row.append(rs.value(level));
    row.append(0);
    rows.append(std::move(row));
  }
  return vls::RowSet(names, std::move(rows));
}

void PriceList::SetFilmValue(qint64 id_faktura, int id_server, const QString& column, const QVariant& value) {
  static const QStringList allowed = {"price", "priced", "codok"};
  if (!allowed.contains(column)) throw std::invalid_argument("not an editable film column: " + column.toStdString());
  vls::Transaction tx(m_db);
  m_db.exec(QStringLiteral("UPDATE faktura SET %1=?, canupdate=1 WHERE id_faktura=?").arg(column),
            {WithinColumn("faktura", column, value), id_faktura});
  m_db.exec(QStringLiteral("UPDATE faktura SET canupdate=1 WHERE id_server=?"), {id_server});
  tx.commit();
}

void PriceList::UpdateFilm(qint64 id_faktura, const QVariant& price, const QVariant& priced, const QVariant& codok) {
  m_db.exec(QStringLiteral("UPDATE faktura SET price=?, priced=?, codok=?, canupdate=1 WHERE id_faktura=?"),
            {price, priced, WithinColumn("faktura", QStringLiteral("codok"), codok), id_faktura});
}

void PriceList::DeleteFilm(qint64 id_faktura, int id_server) {
  vls::Transaction tx(m_db);
  m_db.exec(QStringLiteral("UPDATE faktura SET status=1, canupdate=1 WHERE id_faktura=?"), {id_faktura});
  m_db.exec(QStringLiteral("UPDATE faktwc SET status=1, canupdate=1 WHERE id_faktura=?"), {id_server});
  m_db.exec(QStringLiteral("DELETE FROM clientprice WHERE id_comp=? AND typecomp=?"), {id_server, int(kFilmBatch)});
  tx.commit();
}

void PriceList::FixComponentIds() {
  m_db.exec(QStringLiteral("UPDATE components SET id_comp=id_index WHERE canupdate=1 AND id_comp=0"));
}

}  // namespace catalog
