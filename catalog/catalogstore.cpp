/*
 * Holds the SQL of the catalogue tables: the joint catalogue load, the rows of the exchange, the
 * component links, the texture lists and the price list. Reads hand back rows whose column order
 * the callers rely on, and most changes set canupdate=1 with the new values. Deleting is mostly a
 * change of status to 1, so the row stays in its table. No method here opens a transaction, so
 * steps that belong together, such as finding the next list number and using it, need one from the
 * caller.
 */
#include "catalog/catalogstore.h"

#include "catalog/priceliststore.h"
#include "platform/database.h"
#include "platform/records/faktwc.h"

#include <iterator>

namespace faktwc = vls::records::faktwc;

namespace catalog {

namespace {

// Shared by LinkHeads and LinkMembers, so the rows of both have the same columns in the same
// positions.
const QString kLinkColumns = QStringLiteral(
    "id_index, id_comp, typecomp, numord, namecomp, sprice, sprice1, sprice2, sprice3, sprice4, codok, edizmer, "
    "id_faktura, kritost");

// The update and insert of an exchange table, from its fixed column lists.
QString RowUpdateSql(ExchangeTable table) {
  // For columns a and b with key k this gives "SET a=?,b=? WHERE k=?". The key is the last
  // placeholder, which is why UpdateExchangeRow appends it after the values.
  QStringList sets;
  for (const QString& c : ExchangeUpdateColumns(table)) sets.append(c + QStringLiteral("=?"));
  return QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
      .arg(ExchangeTableName(table), sets.join(QLatin1Char(',')), ExchangeKeyColumn(table));
}

QString RowInsertSql(ExchangeTable table) {
  const QStringList& ins = ExchangeInsertColumns(table);
  QStringList marks;
  // One placeholder for each insert column, so the values must come in the order of that column
  // list.
  for (qsizetype i = 0; i < ins.size(); ++i) marks.append(QStringLiteral("?"));
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(ExchangeTableName(table), ins.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

// Built once: an import runs them for every line.
const QString& ExchangeRowSql(ExchangeTable table, bool update) {
  // A local static is filled at the first call and reused afterwards.
  static const QHash<int, QString> updates = [] {
    QHash<int, QString> s;
    for (ExchangeTable t : {ExchangeTable::Faktura, ExchangeTable::Mcolor, ExchangeTable::Faktwc,
                            ExchangeTable::Components, ExchangeTable::Catalog})
      s.insert(int(t), RowUpdateSql(t));
    return s;
  }();
  static const QHash<int, QString> inserts = [] {
    QHash<int, QString> s;
    for (ExchangeTable t : {ExchangeTable::Faktura, ExchangeTable::Mcolor, ExchangeTable::Faktwc,
                            ExchangeTable::Components, ExchangeTable::Catalog})
      s.insert(int(t), RowInsertSql(t));
    return s;
  }();
  // The lookup expects the table to be present, so a table added to the exchange has to be listed
  // in both loops above.
  return *(update ? updates : inserts).constFind(int(table));
}

}  // namespace

// Sends the four catalogue reads and the caller's own in one call. The column order of each
// statement is a contract with the callback that reads it by position. The links stay fourth
// because LoadCatalogCache joins them with the colour and texture rows taken by the callbacks
// before.
void CatalogStore::ReadCatalogue(TakeRows catalogs, TakeRows colours, TakeRows textures, TakeRows links,
                                 std::vector<vls::TogetherRead> alongside, std::exception_ptr* alongsideFailure) {
  std::vector<vls::TogetherRead> reads{
      {QStringLiteral("SELECT id_index, id_server, status, namecatalog FROM catalog"), std::move(catalogs)},
      {QStringLiteral("SELECT id_color, id_server, status, cod, name FROM mcolor"), std::move(colours)},
      {QStringLiteral("SELECT id_faktura, id_server, status, id_basecatalog, sfakt, kpr, price, priced, name "
                      "FROM faktura"),
       std::move(textures)},
      {QStringLiteral("SELECT typechange, id_server, id_num, id_faktura, id_color, status FROM faktwc"),
       std::move(links)},
  };
  // Taken before the caller's reads are added, so it is 4 and separates the two groups. A failure
  // at index 2 is the textures' and is thrown on; one at index 5 is the caller's second read and
  // goes to alongsideFailure when that is given.
  const size_t own = reads.size();
  reads.insert(reads.end(), std::make_move_iterator(alongside.begin()), std::make_move_iterator(alongside.end()));
  try {
    m_db.readTogether(reads);
  } catch (const vls::Database::ReadFailed& e) {
    // A read of the caller's failed: the catalogue's own were read all the same.
    if (e.failedAt < own || !alongsideFailure) throw;
    *alongsideFailure = std::current_exception();
  }
}

// LoadClientCache reads these columns by position. A comparison with NULL is not true in SQL, so a
// client with a null in one of the three tested columns is left out.
vls::RowReader CatalogStore::OfferedClients() {
  return m_db.stream(
      QStringLiteral("SELECT id_client, id_server, status, name, company, ulica, nik "
                     "FROM client WHERE status=0 AND id_server<>0 AND typeclient<>1"));
}

// Components are not emptied here, although they are an exchange table too. These are real
// deletions, not changes of status.
void CatalogStore::ClearCatalogueTables() {
  for (ExchangeTable t : {ExchangeTable::Faktwc, ExchangeTable::Mcolor, ExchangeTable::Faktura, ExchangeTable::Catalog})
    m_db.exec(QStringLiteral("DELETE FROM ") + ExchangeTableName(t));
}

QSet<int> CatalogStore::ComponentIds() {
  QSet<int> ids;
  // Nulls are filtered out because toInt() would turn them into an identifier 0.
  vls::RowSet rs = m_db.query(QStringLiteral("SELECT DISTINCT id_comp FROM components WHERE id_comp IS NOT NULL"));
  for (rs.first(); !rs.eof(); rs.next()) ids.insert(rs.value(0).toInt());
  return ids;
}

// The list is taken by value, so appending the key leaves the caller's list unchanged.
void CatalogStore::UpdateExchangeRow(ExchangeTable table, QVariantList values, const QVariant& key) {
  values.append(key);
  m_db.exec(ExchangeRowSql(table, true), values);
}

void CatalogStore::InsertExchangeRow(ExchangeTable table, const QVariantList& values) {
  m_db.exec(ExchangeRowSql(table, false), values);
}

// Counts the rows of every status, those marked deleted included.
int CatalogStore::RowCount(ExchangeTable table) {
  return m_db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(ExchangeTableName(table))).toInt();
}

// Sorted by name without regard to case, then by exact name, then by id_index, so that rows of the
// same name keep a fixed order.
vls::RowSet CatalogStore::LinkHeads(int kind, int headStatus) {
  return m_db.query(
      QStringLiteral("SELECT %1 FROM components WHERE typecomp=? AND status=? ORDER BY %2, namecomp, id_index")
          .arg(kLinkColumns, m_db.dialect().lower(QStringLiteral("namecomp"))),
      {kind, headStatus});
}

// A member row holds the key of its head in sprice3.
vls::RowSet CatalogStore::LinkMembers(int kind, int memberStatus, int headKey) {
  return m_db.query(
      QStringLiteral(
          "SELECT %1 FROM components WHERE typecomp=? AND status=? AND sprice3=? ORDER BY %2, namecomp, id_index")
          .arg(kLinkColumns, m_db.dialect().lower(QStringLiteral("namecomp"))),
      {kind, memberStatus, headKey});
}

// In a head row sprice holds the base element, not a price.
QVariant CatalogStore::LinkHeadOf(int kind, int headStatus, int baseElement) {
  return m_db.scalar(QStringLiteral("SELECT id_index FROM components WHERE status=? AND typecomp=? AND sprice=?"),
                     {headStatus, kind, baseElement});
}

// Heads and members share the components table and reuse its price columns. A head stores its base
// element in sprice and zeros in sprice1 and sprice4.
qint64 CatalogStore::InsertLinkHead(int kind, int headStatus, int baseElement, const QVariant& name,
                                    const QVariant& unit) {
  return m_db.insertReturningKey(
      QStringLiteral("INSERT INTO components (edizmer, namecomp, codok, id_comp, typecomp, sprice, sprice1, sprice4, "
                     "status, canupdate) VALUES (?, ?, ' ', 0, ?, ?, 0, 0, ?, 1)"),
      {unit, name, kind, baseElement, headStatus}, QStringLiteral("id_index"));
}

// In a member row sprice is the quantity, sprice1 the places, sprice4 the linked element and
// sprice3 the head's key. The values are bound in the order of the column list, which differs from
// the order of the parameters.
qint64 CatalogStore::InsertLinkMember(int kind, int memberStatus, int headKey, int element, double quantity,
                                      double places, const QVariant& name, const QVariant& unit) {
  return m_db.insertReturningKey(
      QStringLiteral("INSERT INTO components (edizmer, namecomp, codok, id_comp, typecomp, sprice, sprice1, sprice4, "
                     "sprice3, status, canupdate) VALUES (?, ?, ' ', 0, ?, ?, ?, ?, ?, ?, 1)"),
      {unit, name, kind, quantity, places, element, headKey, memberStatus}, QStringLiteral("id_index"));
}

// For member rows only: in a head the same sprice column holds the base element, which this would
// overwrite.
void CatalogStore::SetLinkQuantity(qint64 memberIndex, double quantity, double places) {
  m_db.exec(QStringLiteral("UPDATE components SET sprice=?, sprice1=?, canupdate=1 WHERE id_index=?"),
            {quantity, places, memberIndex});
}

void CatalogStore::MarkDeleted(qint64 id_index) {
  m_db.exec(QStringLiteral("UPDATE components SET status=1, canupdate=1 WHERE id_index=?"), {id_index});
}

// Marks the members alone. The head has no part in this condition and needs its own MarkDeleted.
void CatalogStore::MarkLinkRowsDeleted(int memberStatus, int headKey) {
  m_db.exec(QStringLiteral("UPDATE components SET status=1, canupdate=1 WHERE status=? AND sprice3=?"),
            {memberStatus, headKey});
}

QList<int> CatalogStore::TextureListNumbers() {
  QList<int> lists;
  // Status is not tested, so a list whose links are all marked deleted is still returned.
  vls::RowSet rs =
      m_db.query(QStringLiteral("SELECT DISTINCT typechange FROM faktwc WHERE typechange>0 ORDER BY typechange"));
  for (rs.first(); !rs.eof(); rs.next()) lists.append(faktwc::typechange.in(rs));
  return lists;
}

// The condition is placed in the statement as text, so it must be fixed SQL with its values passed
// in params. The inner joins drop a link whose texture or colour row is missing.
vls::RowSet CatalogStore::TextureLinkRows(const QString& where, const QVariantList& params) {
  return m_db.query(QStringLiteral("SELECT faktwc.id_num, faktwc.id_faktura, faktwc.id_color FROM faktwc "
                                   "INNER JOIN faktura ON faktura.id_server=faktwc.id_faktura "
                                   "INNER JOIN mcolor ON mcolor.id_server=faktwc.id_color "
                                   "WHERE %1 ORDER BY %2, faktura.name, %3, mcolor.name, faktwc.id_num")
                        .arg(where, m_db.dialect().lower(QStringLiteral("faktura.name")),
                             m_db.dialect().lower(QStringLiteral("mcolor.name"))),
                    params);
}

vls::RowSet CatalogStore::LinksInNoList(const QString& search) {
  // Both 0 and NULL in typechange mean that the link belongs to no list.
  QString where = QStringLiteral(
      "faktwc.status=0 AND (faktwc.typechange=0 OR faktwc.typechange IS NULL) "
      "AND faktura.status=0");
  QVariantList params;
  if (!search.isEmpty()) {
    // The search runs over texture name, hyphen and colour name as one text, so "oak-r" finds
    // texture "Oak" with colour "Red".
    const QString joined =
        m_db.dialect().concat({QStringLiteral("faktura.name"), QStringLiteral("'-'"), QStringLiteral("mcolor.name")});
    where += QStringLiteral(" AND ") + m_db.dialect().likeNoCase(joined, QStringLiteral("?"));
    params.append(vls::SqlDialect::likeContains(search));
  }
  return TextureLinkRows(where, params);
}

vls::RowSet CatalogStore::LinksOfList(int list) {
  return TextureLinkRows(QStringLiteral("faktwc.status=0 AND faktwc.typechange=?"), {list});
}

// The number is only computed, not reserved: it counts as taken once SetTextureList has written it
// to a link.
int CatalogStore::NextTextureList() {
  // This lock conflicts with itself and with writers but lets plain reads through, and it lasts
  // until the transaction ends. Two sessions therefore cannot get the same number if the links are
  // written in the same transaction.
  if (m_db.dialect().isPostgres()) m_db.exec(QStringLiteral("LOCK TABLE faktwc IN SHARE ROW EXCLUSIVE MODE"));
  // A highest number of 7 gives 8. An empty table gives a null maximum, read as 0, and so list 1;
  // a negative maximum is also raised to 1.
  const int list = m_db.scalar(QStringLiteral("SELECT MAX(typechange) FROM faktwc")).toInt() + 1;
  return list < 1 ? 1 : list;
}

void CatalogStore::SetTextureList(int id_num, int list) {
  m_db.exec(QStringLiteral("UPDATE faktwc SET typechange=?, canupdate=1 WHERE id_num=?"), {list, id_num});
}

// The links themselves remain and, if live, come up in LinksInNoList again.
void CatalogStore::EmptyTextureList(int list) {
  m_db.exec(QStringLiteral("UPDATE faktwc SET typechange=0, canupdate=1 WHERE typechange=?"), {list});
}

}  // namespace catalog

namespace catalog {

namespace {

// The first fourteen columns are those of kLinkColumns in the same order; the price list's extra
// ones follow.
const QString kPriceItemColumns = QStringLiteral(
    "id_index, id_comp, typecomp, numord, namecomp, sprice, sprice1, sprice2, sprice3, sprice4, codok, edizmer, "
    "id_faktura, kritost, typecompl, sprice11, sprice12, sprice13, sprice14, sprice15");

}  // namespace

// Each condition is added together with its value, because placeholders are matched by position.
// Kind 15 with status 0 gives "typecomp=? AND status=?" with the values 15 and 0. The status
// condition is always present; the others depend on the filter.
vls::RowSet PriceListStore::Items(const PriceItemFilter& filter) {
  QStringList where;
  QVariantList params;
  if (filter.componentType) {
    where << QStringLiteral("typecompl=?");
    params << *filter.componentType;
  }
  if (filter.kind) {
    where << QStringLiteral("typecomp=?");
    params << *filter.kind;
  }
  where << (filter.allButStatus ? QStringLiteral("status<>?") : QStringLiteral("status=?"));
  params << filter.status;
  if (!filter.search.isEmpty()) {
    where << m_db.dialect().likeNoCase(QStringLiteral("namecomp"), QStringLiteral("?"));
    params << vls::SqlDialect::likeContains(filter.search);
  }
  // Markups and discounts by their sort key, a row without one first on both backends.
  const QString order = filter.bySortKey
                            ? QStringLiteral("(numord IS NULL) DESC, numord, id_index")
                            : m_db.dialect().lower(QStringLiteral("namecomp")) + QStringLiteral(", namecomp, id_index");
  return m_db.query(QStringLiteral("SELECT %1 FROM components WHERE %2 ORDER BY %3")
                        .arg(kPriceItemColumns, where.join(QStringLiteral(" AND ")), order),
                    params);
}

vls::RowSet PriceListStore::LiveTextures(const QString& search) {
  QString where = QStringLiteral("status=0");
  QVariantList params;
  if (!search.isEmpty()) {
    where += QStringLiteral(" AND ") + m_db.dialect().likeNoCase(QStringLiteral("name"), QStringLiteral("?"));
    params.append(vls::SqlDialect::likeContains(search));
  }
  return m_db.query(QStringLiteral("SELECT id_faktura, id_server, name, price, priced, codok, kritost, "
                                   "sprice11, sprice12, sprice13, sprice14, sprice15 FROM faktura WHERE %1 ORDER BY ")
                            .arg(where) +
                        m_db.dialect().lower(QStringLiteral("name")) + QStringLiteral(", name"),
                    params);
}

vls::RowSet PriceListStore::LiveComponentTypes() {
  return m_db.query(QStringLiteral("SELECT id_typecompl, nametype FROM typecompl WHERE status=0 ORDER BY id_index"));
}

vls::RowSet PriceListStore::ItemFacts(qint64 id_index) {
  return m_db.query(QStringLiteral("SELECT typecomp, id_comp, numord, sprice4 FROM components WHERE id_index=?"),
                    {id_index});
}

vls::RowSet PriceListStore::ItemNaming(qint64 id_index) {
  return m_db.query(QStringLiteral("SELECT namecomp, codok, edizmer FROM components WHERE id_index=?"), {id_index});
}

vls::RowSet PriceListStore::LiveTexturePrices() {
  return m_db.query(QStringLiteral("SELECT id_faktura, price FROM faktura WHERE status=0"));
}

vls::RowSet PriceListStore::ItemRetailPrices(int kind, int status) {
  return m_db.query(QStringLiteral("SELECT id_index, sprice FROM components WHERE typecomp=? AND status=?"),
                    {kind, status});
}

// Rows of every status count, so the code of an item marked deleted still raises the maximum. The
// lock serves the same purpose as in NextTextureList and needs the new row inserted in the same
// transaction.
QVariant PriceListStore::HighestCode(int kind) {
  if (m_db.dialect().isPostgres()) m_db.exec(QStringLiteral("LOCK TABLE components IN SHARE ROW EXCLUSIVE MODE"));
  return m_db.scalar(QStringLiteral("SELECT MAX(sprice4) FROM components WHERE typecomp=?"), {kind});
}

// Batches are found by id_compname, which refers to the item they belong to, not by their own
// id_comp.
void PriceListStore::RenameBatches(int id_comp, const QVariant& name, const QVariant& code, const QVariant& unit) {
  m_db.exec(QStringLiteral("UPDATE components SET namecomp=?, codok=?, edizmer=?, canupdate=1 WHERE id_compname=?"),
            {name, code, unit, id_comp});
}

// A head names its base element in sprice. The status test matters because a member keeps its
// quantity there: without it, a member with quantity 12 would be renamed along with item 12.
void PriceListStore::RenameLinkHeads(int id_comp, const QVariant& name, const QVariant& unit, int headStatus) {
  m_db.exec(QStringLiteral("UPDATE components SET namecomp=?, edizmer=?, canupdate=1 "
                           "WHERE typecomp IN (15,16) AND status=? AND sprice=?"),
            {name, unit, headStatus, id_comp});
}

void PriceListStore::MarkItemForUpload(int id_comp) {
  m_db.exec(QStringLiteral("UPDATE components SET canupdate=1 WHERE id_comp=?"), {id_comp});
}

void PriceListStore::MarkTextureForUpload(int id_server) {
  m_db.exec(QStringLiteral("UPDATE faktura SET canupdate=1 WHERE id_server=?"), {id_server});
}

// Links refer to a texture by its id_server, not by its local id_faktura.
void PriceListStore::MarkTextureLinksDeleted(int id_server) {
  m_db.exec(QStringLiteral("UPDATE faktwc SET status=1, canupdate=1 WHERE id_faktura=?"), {id_server});
}

// Removes the rows outright, with no status left behind.
void PriceListStore::RemoveClientPrices(int kind, int id_comp) {
  m_db.exec(QStringLiteral("DELETE FROM clientprice WHERE id_comp=? AND typecomp=?"), {id_comp, kind});
}

// Gives rows inserted with id_comp 0 their own id_index as number. The kind is not tested, so this
// covers link rows as well as price items.
void PriceListStore::NumberNewItems() {
  m_db.exec(QStringLiteral("UPDATE components SET id_comp=id_index WHERE canupdate=1 AND id_comp=0"));
}

}  // namespace catalog
