/*
 * Runs the import's SQL on the database handed in and keeps no state between calls. The client
 * lists share one filter, one column list and one order, so a search first yields keys and the
 * rows are then read by key under the same filter. The texture, colour, order and picture
 * functions each run a single statement. Adding a client takes two, so its caller has to hold a
 * transaction around it.
 */
#include "files/import/importstore.h"

#include "catalog/clientname.h"
#include "platform/database.h"
#include "platform/rowset.h"
#include "platform/sqldialect.h"

namespace vls::files::import {

namespace {

// The clients the dialog offers: live, not store clients. Written as the
// client pickers write it, so that one index gives every such list in its
// order.
const QString kOffered = QStringLiteral("status=0 and (typeclient is null or typeclient<>1)");

// The id_client tie-break keeps clients with equal display names in a fixed order. The text starts
// with a space because it is appended straight to a condition.
QString ByShown() {
  return QStringLiteral(" order by ") + catalog::ClientDisplayNameSql() + QStringLiteral(",id_client");
}

// RowAt reads these columns by position, so a column added or moved here must be added or moved
// there too.
const QString kRowColumns = QStringLiteral("id_client,id_server,nik,company,name,tel,ulica,gorod,email");

ImportClientRow RowAt(vls::RowReader& r) {
  return {r.intAt(0),  r.intAt(1),  r.textAt(2), r.textAt(3), r.textAt(4),
          r.textAt(5), r.textAt(6), r.textAt(7), r.textAt(8)};
}

// The offered clients that meet `condition` (one bound `value`), in the
// list's order.
QList<ImportClientRow> Candidates(vls::Database& db, const QString& condition, const QVariant& value) {
  QList<ImportClientRow> out;
  // The three texts are filled in before the order is appended, so arg() never touches a percent
  // sign in the display-name expression.
  for (RowReader r = db.read(
           QStringLiteral("select %1 from client where %2 and %3").arg(kRowColumns, kOffered, condition) + ByShown(),
           {value});
       r.next();)
    out.append(RowAt(r));
  return out;
}

}  // namespace

vls::RowSet LiveTexturesByName(vls::Database& db) {
  return db.query(
      QStringLiteral("select id_server,name,kpr,sfakt from faktura where status=0 order by name,id_server"));
}

vls::RowSet LiveTexturesByNameAndRow(vls::Database& db) {
  return db.query(
      QStringLiteral("select id_server,name,kpr,sfakt from faktura where status=0 order by name,id_faktura"));
}

vls::RowSet LiveTextureWidths(vls::Database& db) {
  // ChooseReplacementTexture shows these rows as a list and takes the chosen texture by its
  // position in the same row set.
  return db.query(QStringLiteral("select id_server,name,sfakt from faktura where status=0 order by name,id_server"));
}

vls::RowSet LiveColoursOfTexture(vls::Database& db, const QVariant& textureId) {
  // Only the link's status is tested. A link whose colour is not in mcolor drops out through the
  // join.
  return db.query(QStringLiteral("select f.id_color as id_color,m.name as name from faktwc f join mcolor m on "
                                 "m.id_server=f.id_color where f.status=0 and f.id_faktura=? order by m.name,f.id_num"),
                  {textureId});
}

QVariant ColourOfTextureNamed(vls::Database& db, const QVariant& textureId, const QString& name, int preferredKey) {
  // The case puts the preferred colour first. With links to colours 5 (id_num 1) and 9 (id_num 2)
  // of the same name, preferredKey 9 gives 9, while preferredKey 3 matches neither and gives 5.
  return db.scalar(QStringLiteral("select m.id_server from faktwc f join mcolor m on m.id_server=f.id_color "
                                  "where f.status=0 and f.id_faktura=? and m.name=? "
                                  "order by case when m.id_server=? then 0 else 1 end,f.id_num"),
                   {textureId, name, preferredKey});
}

QString ImportClientKeysSql(const SqlDialect& dialect, const QString& search, QVariantList* params) {
  QString sql = QStringLiteral("select id_client from client where ") + kOffered;
  // An empty search adds neither mark nor parameter, so `params` is left untouched and every
  // offered client is listed.
  if (!search.isEmpty()) {
    sql += QStringLiteral(" and ") + dialect.likeFolded(catalog::ClientDisplayNameSql(), QStringLiteral("?"));
    *params << SqlDialect::likeContains(search);
  }
  return sql + ByShown();
}

// The rows have no set order and a key may bring none, so `each` must go by id_client and not by
// the position in `keys`.
void ReadImportClients(vls::Database& db, const QVariantList& keys, const std::function<void(ImportClientRow)>& each) {
  // A client deleted or made a store meanwhile is not read.
  for (RowReader r = db.read(QStringLiteral("select %1 from client where %2 and id_client in (%3)")
                                 .arg(kRowColumns, kOffered, SqlDialect::bindMarks(keys.size())),
                             keys);
       r.next();)
    each(RowAt(r));
}

// New clients are inserted with id_server 0, so key 0 can match many unrelated clients.
QList<ImportClientRow> ImportClientsUnderServerKey(vls::Database& db, int serverKey) {
  return Candidates(db, QStringLiteral("id_server=?"), serverKey);
}

QList<ImportClientRow> ImportClientsHolding(vls::Database& db, ClientText column, const QString& text) {
  // The column name comes from the enum and the searched text is bound, so file text never becomes
  // part of the statement.
  const QString name = column == ClientText::Nick ? QStringLiteral("nik") : QStringLiteral("name");
  return Candidates(db, db.dialect().likeNoCase(name, QStringLiteral("?")), SqlDialect::likeContains(text));
}

// Store clients count here too, unlike in the offered lists. ChooseImportClient takes the first
// row, the lowest id_client.
vls::RowSet LiveClientsWithNick(vls::Database& db, const QString& nik) {
  return db.query(QStringLiteral("select id_client,id_server,nik,name,company,ulica,gorod,email,tel from client "
                                 "where status=0 and nik=? order by id_client"),
                  {nik});
}

int InsertImportClient(vls::Database& db, const NewImportClient& c) {
  // Status 0 and typeclient 0 meet the offered filter, so later imports list this client.
  const int key = int(db.insertReturningKey(
      QStringLiteral("insert into client (id_server,nik,name,company,gorod,ulica,tel,email,id_clgroup,face,"
                     "status,canupdate,typeclient,repcode) values (0,?,?,?,?,?,?,?,1,1,0,1,0,?)"),
      {c.nik, c.name, c.company, c.gorod, c.ulica, c.tel, c.email, c.repCode}, QStringLiteral("id_client")));
  // The key exists only after the insert, hence a second statement. Without a transaction, a
  // failure here would leave a client with no id_clientdb.
  db.exec(QStringLiteral("update client set id_clientdb=? where id_client=?"), {key, key});
  return key;
}

vls::RowSet ImportedOrderNaming(vls::Database& db, int orderId) {
  return db.query(QStringLiteral("select nik,name,company,id_client,numzak,prim,fmultfakt from zakaz where id_zakaz=?"),
                  {orderId});
}

// StoreLinkedOrders gives this date to the part orders and leaves theirs alone when it is null.
QVariant ImportedOrderDate(vls::Database& db, int orderId) {
  return db.scalar(QStringLiteral("select zakdate from zakaz where id_zakaz=?"), {orderId});
}

// A null drawing comes back as an empty string.
QString ImportedOrderDrawing(vls::Database& db, int orderId) {
  return db.scalar(QStringLiteral("select bform from zakaz where id_zakaz=?"), {orderId}).toString();
}

void LinkSpecificationRows(vls::Database& db, int orderId, int serverKey) {
  // Rows are found by the local order key, so they must already be stored, and the server key must
  // be settled first.
  db.exec(QStringLiteral("update speccomp set id_servzak=? where id_zakaz=?"), {serverKey, orderId});
}

vls::RowSet PicturesUnderServerKey(vls::Database& db, int serverKey) {
  return db.query(QStringLiteral("select id_image,md5 from vlnimage where id_server=? order by id_image"), {serverKey});
}

int InsertImportedPicture(vls::Database& db, const QString& fileName, const QByteArray& jpeg) {
  // The cut counts from the left, so a name of 120 characters loses its last 20, extension
  // included.
  return int(db.insertReturningKey(
      QStringLiteral("insert into vlnimage (id_server,canupdate,filname,status,type,data) values (0,0,?,0,2,?)"),
      {fileName.left(100), jpeg}, QStringLiteral("id_image")));
}

}  // namespace vls::files::import
