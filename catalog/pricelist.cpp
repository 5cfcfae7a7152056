#include "catalog/pricelist.h"

#include "catalog/priceliststore.h"

#include "platform/databaseerror.h"
#include "platform/numtext.h"
#include "platform/records/components.h"
#include "platform/records/faktura.h"
#include "platform/rowset.h"
#include "platform/schema/rowwrite.h"
#include "platform/transaction.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace components = vls::records::components;
namespace faktura = vls::records::faktura;
namespace records = vls::records;
using records::Set;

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
  vls::RowSet rs = PriceListStore(db).ItemFacts(id_index);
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

// A value as its typed column takes it: a text cut to the column's width
// (so that the same item is stored alike on both databases instead of being
// refused by one of them), a number as a number, a null as a null.
template <class Table, class T, bool Nullable>
records::Assignment<Table> SetValue(const records::TableColumn<Table, T, Nullable>& column, const QVariant& value) {
  if (value.isNull()) return Set(column, std::nullopt);
  if constexpr (std::is_same_v<T, QString>)
    return Set(column, value.toString());
  else if constexpr (std::is_same_v<T, int>)
    return Set(column, vls::variantToInt(value));
  else
    return Set(column, vls::variantToDouble(value));
}

// The typed write of an editable column (EditableColumns) of the price list.
records::Assignment<components::Table> ItemValue(const QString& column, const QVariant& value) {
  using Write = records::Assignment<components::Table> (*)(const QVariant&);
  static const QHash<QString, Write> writes = {
      {QStringLiteral("numord"), [](const QVariant& v) { return SetValue(components::numord, v); }},
      {QStringLiteral("namecomp"), [](const QVariant& v) { return SetValue(components::namecomp, v); }},
      {QStringLiteral("typecompl"), [](const QVariant& v) { return SetValue(components::typecompl, v); }},
      {QStringLiteral("edizmer"), [](const QVariant& v) { return SetValue(components::edizmer, v); }},
      {QStringLiteral("codok"), [](const QVariant& v) { return SetValue(components::codok, v); }},
      {QStringLiteral("sprice"), [](const QVariant& v) { return SetValue(components::sprice, v); }},
      {QStringLiteral("sprice1"), [](const QVariant& v) { return SetValue(components::sprice1, v); }},
      {QStringLiteral("sprice2"), [](const QVariant& v) { return SetValue(components::sprice2, v); }},
      {QStringLiteral("sprice3"), [](const QVariant& v) { return SetValue(components::sprice3, v); }},
      {QStringLiteral("sprice4"), [](const QVariant& v) { return SetValue(components::sprice4, v); }},
      {QStringLiteral("kritost"), [](const QVariant& v) { return SetValue(components::kritost, v); }},
      {QStringLiteral("id_faktura"), [](const QVariant& v) { return SetValue(components::id_faktura, v); }},
      {QStringLiteral("sprice11"), [](const QVariant& v) { return SetValue(components::sprice11, v); }},
      {QStringLiteral("sprice12"), [](const QVariant& v) { return SetValue(components::sprice12, v); }},
      {QStringLiteral("sprice13"), [](const QVariant& v) { return SetValue(components::sprice13, v); }},
      {QStringLiteral("sprice14"), [](const QVariant& v) { return SetValue(components::sprice14, v); }},
      {QStringLiteral("sprice15"), [](const QVariant& v) { return SetValue(components::sprice15, v); }},
  };
  const auto it = writes.constFind(column);
  if (it == writes.cend()) throw std::invalid_argument("not an editable price-list column: " + column.toStdString());
  return (*it)(value);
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
  PriceListStore store(m_db);
  records::Assignments<components::Table> sets = {Set(components::typecomp, typecomp), Set(components::id_comp, 0),
                                                  Set(components::status, LiveStatusOf(typecomp)),
                                                  Set(components::canupdate, true)};
  for (const QString& c : columns) {
    if (typecomp == kMountingWork && c == QLatin1String("sprice4")) continue;  // the code is taken below
    sets.push_back(ItemValue(c, values.value(c)));
  }
  if (typecomp == kMountingWork) {
    // The next code is read and used in one step: no two writers get the same.
    const QVariant top = store.HighestCode(kMountingWork);
    sets.push_back(Set(components::sprice4, top.isNull() ? 1.0 : vls::variantToDouble(top) + 1.0));
  }
  const qint64 key = records::Insert(m_db, sets);
  if (typecomp == kExtraWork)
    records::Update(m_db, components::id_index, key, {Set(components::numord, QString::number(key))});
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

  records::Assignments<components::Table> sets;
  for (auto it = v.cbegin(); it != v.cend(); ++it) sets.push_back(ItemValue(it.key(), it.value()));
  sets.push_back(Set(components::canupdate, true));
  records::Update(m_db, components::id_index, id_index, sets);

  if ((item.typecomp == kHarpoon || item.typecomp == kComponent) && item.id_comp >= 1) {
    PriceListStore store(m_db);
    vls::RowSet rs = store.ItemNaming(id_index);
    const QVariant name = components::namecomp.value(rs);
    const QVariant unit = components::edizmer.value(rs);
    store.RenameBatches(item.id_comp, name, components::codok.value(rs), unit);
    if (item.typecomp == kComponent && renameLinkHeads) store.RenameLinkHeads(item.id_comp, name, unit, kLinkHead);
  }
  FixComponentIds();
  tx.commit();
}

bool PriceList::Delete(qint64 id_index) {
  vls::Transaction tx(m_db);
  const StoredItem item = ReadItem(m_db, id_index);
  if (!IsPriceKind(item.typecomp) || IsBuiltIn(item)) return false;
  records::Update(m_db, components::id_index, id_index,
                  {Set(components::status, int(kDeleted)), Set(components::canupdate, true)});
  if (RemovesClientPrices(item.typecomp)) PriceListStore(m_db).RemoveClientPrices(item.typecomp, item.id_comp);
  FixComponentIds();
  tx.commit();
  return true;
}

void PriceList::SetItemValue(qint64 id_index, const records::Assignment<components::Table>& value) {
  vls::Transaction tx(m_db);
  const StoredItem item = ReadItem(m_db, id_index);
  RequireEditable(item.typecomp, {value.column()});
  records::Update(m_db, components::id_index, id_index, {value, Set(components::canupdate, true)});
  PriceListStore(m_db).MarkItemForUpload(item.id_comp);
  tx.commit();
}

vls::RowSet PriceList::FilmRows(const QString& squareMetreUnit, const QString& search) {
  vls::RowSet rs = PriceListStore(m_db).LiveTextures(search);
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

void PriceList::SetFilmValue(qint64 id_faktura, int id_server, const records::Assignment<faktura::Table>& value) {
  static const QStringList allowed = {"price", "priced", "codok"};
  if (!allowed.contains(value.column()))
    throw std::invalid_argument("not an editable film column: " + value.column().toStdString());
  vls::Transaction tx(m_db);
  records::Update(m_db, faktura::id_faktura, id_faktura, {value, Set(faktura::canupdate, true)});
  PriceListStore(m_db).MarkTextureForUpload(id_server);
  tx.commit();
}

void PriceList::UpdateFilm(qint64 id_faktura, const QVariant& price, const QVariant& priced, const QVariant& codok) {
  records::Update(m_db, faktura::id_faktura, id_faktura,
                  {SetValue(faktura::price, price), SetValue(faktura::priced, priced), SetValue(faktura::codok, codok),
                   Set(faktura::canupdate, true)});
}

void PriceList::DeleteFilm(qint64 id_faktura, int id_server) {
  vls::Transaction tx(m_db);
  records::Update(m_db, faktura::id_faktura, id_faktura,
                  {Set(faktura::status, int(kDeleted)), Set(faktura::canupdate, true)});
  PriceListStore store(m_db);
  store.MarkTextureLinksDeleted(id_server);
  store.RemoveClientPrices(int(kFilmBatch), id_server);
  tx.commit();
}

void PriceList::FixComponentIds() { PriceListStore(m_db).NumberNewItems(); }

}  // namespace catalog
