/*
 * Builds the exchange's SQL and runs it on a Database that SyncStore borrows by reference. Names
 * handed in as parameters go through the dialect's identifier function, and values are bound in
 * the order of the marks in the text. KeyedUpdate and PassLookup keep their SQL between runs, so
 * one object serves many records. Only SetReplicationCode opens a transaction here; a caller whose
 * writes must hold together has to open its own.
 */
#include "sync/syncstore.h"

#include "platform/database.h"
#include "platform/sqldialect.h"
#include "platform/transaction.h"
#include "sync/replyparser.h"

namespace vls::sync {

namespace {

QString Id(const char* name) { return SqlDialect::identifier(QString::fromLatin1(name)); }

// Keeps the order of the names, because KeyedUpdate binds its values by position.
QStringList Ids(const QStringList& names) {
  QStringList out;
  out.reserve(names.size());
  for (const QString& n : names) out << SqlDialect::identifier(n);
  return out;
}

// The stamp columns of `sdparam` by table code.
constexpr const char* kStampColumns[MaxTableCode + 1] = {
    nullptr,     nullptr,      "updatecolor", "updatefakt", "upfaktwc",       "updategr",     "updateuser", "upclient",
    "updatezak", "upstrar",    "oplup",       "schetup",    "techup",         "specup",       "upfabrik",   "upsclad",
    "priceup",   "personalup", "typecomplup", "brigadaup",  "brigada_sostup", "zakaz_sostup", "upcatalog"};

// "in (?,?,...)" with `count` marks.
QString InMarks(int count) { return QStringLiteral("in (") + SqlDialect::bindMarks(count) + QLatin1Char(')'); }

}  // namespace

// ---- the replication code

std::optional<qint64> SyncStore::ReplicationCode() {
  // A stored 0 comes back as 0, not as nothing, so a caller that needs a positive code must test
  // for it.
  const QVariant code = m_db.scalar(QStringLiteral("select repcode from regpar"));
  if (code.isNull()) return std::nullopt;
  return code.toLongLong();
}

// The count and the write share one transaction, so the choice between insert and update rests on
// the state being written to. The update has no where clause and sets the code in whatever rows
// exist.
void SyncStore::SetReplicationCode(qint64 code) {
  Transaction tx(m_db);
  if (m_db.scalar(QStringLiteral("select count(*) from regpar")).toInt() == 0)
    m_db.exec(QStringLiteral("insert into regpar (repcode) values (?)"), {code});
  else
    m_db.exec(QStringLiteral("update regpar set repcode=?"), {code});
  tx.commit();
}

// ---- the orders as the exchange names them

RowSet SyncStore::OrderLabel(qint64 key, bool byServerId) {
  // Only the column name is put into the text, chosen from two literals; the key itself is bound.
  return m_db.query(QStringLiteral("select id_zakaz,nik,numzaks,dvers,fmultfakt,name from zakaz where %1=?")
                        .arg(byServerId ? QStringLiteral("id_server") : QStringLiteral("id_zakaz")),
                    {key});
}

// The queue condition is repeated in QueueSelection, QueuedCount and QueuedKeys. Change all four
// together, or the labels will not match the orders counted and read.
RowSet SyncStore::QueuedOrderLabels() {
  return m_db.query(QStringLiteral(
      "select id_zakaz,nik,numzaks,dvers,fmultfakt,name from zakaz where status=7 and repcode>0 and id_zakazdb>0 "
      "order by id_zakaz"));
}

// ---- the download's stamps

RowSet SyncStore::DownloadStamps() { return m_db.query(QStringLiteral("select * from sdparam")); }

// The code is the array index: 2 gives "updatecolor" and 22 "upcatalog". Codes 0 and 1 hold null
// pointers, which must be caught before fromLatin1, as must codes outside the array.
QString SyncStore::StampColumn(int code) {
  return code >= 0 && code <= MaxTableCode && kStampColumns[code] ? QString::fromLatin1(kStampColumns[code])
                                                                  : QString();
}

void SyncStore::SetDownloadStamp(int tableCode, qint64 value) {
  const QString column = StampColumn(tableCode);
  // Without a column name the statement below would be malformed, so it is not built at all.
  if (column.isEmpty()) return;
  m_db.exec(QStringLiteral("update %1 set %2=?")
                .arg(SqlDialect::identifier(QStringLiteral("sdparam")), SqlDialect::identifier(column)),
            {value});
}

// ---- the picture exchange

SyncStore::PictureStamps SyncStore::ReadPictureStamps() {
  // With no row in the table both stamps keep their default of 0, and a null column also reads as
  // 0.
  auto r = m_db.read(QStringLiteral("select applyup,applyimageup from sdparam"));
  PictureStamps s;
  if (r.next()) {
    s.rows = r.value(0).toLongLong();
    s.data = r.value(1).toLongLong();
  }
  return s;
}

void SyncStore::SetPictureStamp(PictureStamp which, qint64 value) {
  if (which == PictureStamp::Rows)
    m_db.exec(QStringLiteral("update sdparam set applyup=?"), {value});
  else
    m_db.exec(QStringLiteral("update sdparam set applyimageup=?"), {value});
}

// The key is the last of the eight values because its mark stands in the where clause. A key that
// no row holds changes nothing, so the caller must know beforehand whether to update or insert.
void SyncStore::UpdatePictureRow(const QVariantList& values) {
  m_db.exec(QStringLiteral("update applyimage set status=?,blocksize=?,md5=?,filname=?,lmin=?,kl=?,deltamin=?,"
                           "canupdate=0 where id_server=?"),
            values);
}

// Takes the same eight values in the same order as UpdatePictureRow, so one list fits both. The
// picture bytes are not among them; StorePicture writes those.
void SyncStore::InsertPictureRow(const QVariantList& values) {
  m_db.exec(QStringLiteral("insert into applyimage (status,blocksize,md5,filname,lmin,kl,deltamin,id_server,canupdate) "
                           "values (?,?,?,?,?,?,?,?,0)"),
            values);
}

QSet<qint64> SyncStore::PictureKeys() {
  QSet<qint64> keys;
  auto known = m_db.read(QStringLiteral("select distinct id_server from applyimage where id_server>0"));
  while (known.next()) keys.insert(known.value(0).toLongLong());
  return keys;
}

// The selected literal 1 is never null, so a null result can only mean that no row matched.
bool SyncStore::HasPicture(qint64 idServer) {
  return !m_db.scalar(QStringLiteral("select 1 from applyimage where id_server=? limit 1"), {idServer}).isNull();
}

// The bytes and the cleared `updateimage` go in one statement, so neither is stored without the
// other. The row must already exist.
void SyncStore::StorePicture(qint64 idServer, const QByteArray& bytes) {
  m_db.exec(QStringLiteral("update applyimage set data=?,updateimage=0 where id_server=?"), {bytes, idServer});
}

int SyncStore::AutoCheckpointPages() { return m_db.scalar(QStringLiteral("PRAGMA wal_autocheckpoint")).toInt(); }

void SyncStore::SetAutoCheckpointPages(int pages) {
  m_db.scalar(QStringLiteral("PRAGMA wal_autocheckpoint=%1").arg(pages));
}

// A passive checkpoint copies what it can without blocking, so part of the log may remain
// afterwards; the result is ignored.
void SyncStore::CheckpointPassive() { m_db.scalar(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")); }

// ---- what the publication sends

RowSet SyncStore::Textures() { return m_db.query(QStringLiteral("select * from faktura order by id_faktura")); }

RowSet SyncStore::Colours() { return m_db.query(QStringLiteral("select * from mcolor order by id_color")); }

RowSet SyncStore::TextureColours() { return m_db.query(QStringLiteral("select * from faktwc order by id_num")); }

// The accepted status depends on the type: with status 0 a component of typecomp 4 or 9 is taken,
// but one of typecomp 3 is not, as it needs 5 or 1. The comparisons on price, name and key also
// drop nulls.
RowSet SyncStore::PublishedComponents() {
  return m_db.query(
      QStringLiteral("select * from components where ((typecomp=3 and (status=5 or status=1)) or (typecomp=4 "
                     "and (status=0 or status=1)) "
                     "or (typecomp=9 and (status=0 or status=1))) and (sprice>0) and (namecomp>'') and "
                     "(id_comp>0) order by id_index"));
}

// The ordering settles which address is used if several rows have id_server 1: the one with the
// lowest id_client.
QVariant SyncStore::OwnEmail() {
  return m_db.scalar(QStringLiteral("select email from client where id_server=1 order by id_client"));
}

// ---- the upload queue

QString SyncStore::QueueSelection(const QStringList& columns) {
  // `columns` must not be empty. QueuedOrder edits this text by searching for " where status=7",
  // so that wording and its spacing must stay in step with it.
  QStringList names;
  for (const QString& c : columns) names << SqlDialect::identifier(c);
  return QStringLiteral("select %1 from zakaz where status=7 and repcode>0 and id_zakazdb>0 order by id_zakaz")
      .arg(names.join(QLatin1Char(',')));
}

int SyncStore::QueuedCount() {
  return m_db.scalar(QStringLiteral("select count(*) from zakaz where status=7 and repcode>0 and id_zakazdb>0"))
      .toInt();
}

RowSet SyncStore::QueuedKeys() {
  return m_db.query(
      QStringLiteral("select id_zakaz from zakaz where status=7 and repcode>0 and id_zakazdb>0 order by id_zakaz"));
}

// The replacement turns the condition into "where id_zakaz=? and status=7 and repcode>0 ...",
// which keeps the rest of the queue test. If the searched text were not found, the bound key would
// have no mark.
RowSet SyncStore::QueuedOrder(const QStringList& columns, int orderId) {
  return m_db.query(QueueSelection(columns).replace(QStringLiteral(" where status=7"),
                                                    QStringLiteral(" where id_zakaz=? and status=7")),
                    {orderId});
}

std::optional<int> SyncStore::LiveServerId(int orderId) {
  const QVariant v =
      m_db.scalar(QStringLiteral("select id_server from zakaz where status=0 and id_zakaz=?"), {orderId});
  // A null means either no live order or a live order whose id_server is null. The count, run only
  // in this case, tells them apart; the second returns 0.
  if (v.isNull() &&
      m_db.scalar(QStringLiteral("select count(*) from zakaz where status=0 and id_zakaz=?"), {orderId}).toInt() == 0)
    return std::nullopt;
  return v.toInt();
}

bool SyncStore::ServerIdHeldByAnother(qint64 serverId, qint64 orderId) {
  return m_db.scalar(QStringLiteral("select count(*) from zakaz where id_server=? and id_zakaz<>? and status=0"),
                     {serverId, orderId})
             .toInt() > 0;
}

// Fills id_servzak from id_zakaz; LinkWaitingPositions goes the other way.
void SyncStore::SetPositionsServerOrder(qint64 orderId, qint64 serverId) {
  m_db.exec(QStringLiteral("update speccomp set id_servzak=? where id_zakaz=?"), {serverId, orderId});
}

// Value 0 of the row is the identifier and value 1 the upload mark.
RowSet SyncStore::WrittenBackRow(const char* table, const char* key, const char* column, qint64 local) {
  return m_db.query(
      QStringLiteral("select %1, %2 from %3 where %4=?").arg(Id(column), Id("canupdate"), Id(table), Id(key)), {local});
}

// The table must have a `status` column. Unlike ServerIdHeldByAnother, which looks at status 0
// alone, this counts other statuses too, except 1.
bool SyncStore::IdentifierHeldByAnother(const char* table, const char* key, const char* column, qint64 serverId,
                                        qint64 local) {
  return m_db.scalar(QStringLiteral("select count(*) from %1 where %2=? and %3<>? and status<>1")
                         .arg(Id(table), Id(column), Id(key)),
                     {serverId, local})
             .toInt() > 0;
}

// Identifier and mark change in one statement, so a row cannot lose its mark without receiving the
// identifier.
void SyncStore::SetWrittenBackIdentifier(const char* table, const char* key, const char* column, qint64 serverId,
                                         qint64 local) {
  m_db.exec(QStringLiteral("update %1 set %2=?, %3=0 where %4=?").arg(Id(table), Id(column), Id("canupdate"), Id(key)),
            {serverId, local});
}

// The same column is both set and searched, with the new value bound first. An oldId of 0 would
// repoint every row that holds 0 there.
void SyncStore::Repoint(const char* table, const char* column, qint64 oldId, qint64 newId) {
  m_db.exec(QStringLiteral("update %1 set %2=? where %2=?").arg(Id(table), Id(column)), {newId, oldId});
}

// ---- the data reply's statements

KeyedUpdate::KeyedUpdate(const char* table, const QStringList& columns, UploadMarkWrite mark, const char* key) {
  // Columns a and b with Clear and key k give "set a=?,b=?,canupdate=0 where k=?". The mark's part
  // adds no bound value, so run always takes one value more than there are columns. With Keep, at
  // least one column is needed.
  QStringList sets;
  for (const QString& c : Ids(columns)) sets << c + QStringLiteral("=?");
  if (mark == UploadMarkWrite::Clear) sets << Id("canupdate") + QStringLiteral("=0");
  // The coalesce keeps a kind the client already has and turns only a null into 0, without reading
  // the row first.
  if (mark == UploadMarkWrite::ClearAndClientKind)
    sets << Id("canupdate") + QStringLiteral("=0,") + Id("typeclient") + QStringLiteral("=") +
                QStringLiteral("coalesce(%1,0)").arg(Id("typeclient"));
  m_sql = QStringLiteral("update %1 set %2 where %3=?").arg(Id(table), sets.join(QLatin1Char(',')), Id(key));
}

// A default-constructed object has no SQL, so it must be assigned a built one before this runs.
void KeyedUpdate::run(Database& db, const QVariantList& values) const { db.exec(m_sql, values); }

// The number of marks is fixed in the text, so one prepared statement serves batches of different
// fill. With 4 marks, keys 5 and 8 can be bound as 5, 8, 5, 5; repeats in the list bring no extra
// rows.
PassLookup PassLookup::ClientsByServerId(int marks) {
  return PassLookup(QStringLiteral("select %1 from %2 where %1 ").arg(Id("id_server"), Id("client")) + InMarks(marks));
}

PassLookup PassLookup::UserById() {
  return PassLookup(QStringLiteral("select %1 from %2 where %1=?").arg(Id("id_man"), Id("movusers")));
}

// The service key is returned as the fourth column so that each row can be matched to its key in
// the batch.
PassLookup PassLookup::OrdersByServerId(int marks) {
  return PassLookup(QStringLiteral("select %1,%2,%3,%4 from %5 where %4 ")
                        .arg(Id("id_zakaz"), Id("canupdate"), Id("status"), Id("id_server"), Id("zakaz")) +
                    InMarks(marks) + QStringLiteral(" order by %1").arg(Id("id_zakaz")));
}

// The replication code is bound after the keys, because its mark follows theirs: with 3 marks it
// is the fourth value.
PassLookup PassLookup::OwnQueuedOrders(int marks) {
  return PassLookup(QStringLiteral("select %1 from %2 where %1 ").arg(Id("id_zakaz"), Id("zakaz")) + InMarks(marks) +
                    QStringLiteral(" and %1=%2 and %3=? and coalesce(%4,0)=0 and %5=7")
                        .arg(Id("id_zakazdb"), Id("id_zakaz"), Id("repcode"), Id("id_server"), Id("status")));
}

// An order may have many waiting positions; distinct returns its key once.
PassLookup PassLookup::OrdersWithWaitingPositions(int marks) {
  return PassLookup(QStringLiteral("select distinct %1 from %2 where %1 ").arg(Id("id_servzak"), Id("speccomp")) +
                    InMarks(marks));
}

// These are defined here because the header only declares PreparedQuery, and unique_ptr needs the
// complete type to destroy it.
PassLookup::PassLookup() = default;
PassLookup::~PassLookup() = default;
PassLookup::PassLookup(PassLookup&&) noexcept = default;
PassLookup& PassLookup::operator=(PassLookup&&) noexcept = default;
PassLookup::PassLookup(QString sql) : m_sql(std::move(sql)) {}

RowSet PassLookup::query(Database& db, const QVariantList& params) {
  // Prepares again when there is no usable statement or when the caller passes another Database,
  // since a statement belongs to the connection it was prepared on.
  if (!m_query || !m_query->isPrepared() || m_db != &db) {
    m_query = std::make_unique<PreparedQuery>(db.prepare(m_sql));
    m_db = &db;
  }
  return m_query->query(params);
}

// The SQL text stays, so the object can be used again and the next query prepares afresh.
void PassLookup::release() {
  m_query.reset();
  m_db = nullptr;
}

// Reads the whole key column once, so a caller can test keys in memory. The set is a snapshot and
// does not follow later inserts; a null key would appear as 0.
QSet<qint64> TableKeys(Database& db, const char* table, const char* key) {
  QSet<qint64> keys;
  vls::RowReader rows = db.read(QStringLiteral("select %1 from %2").arg(Id(key), Id(table)));
  while (rows.next()) keys.insert(rows.value(0).toLongLong());
  return keys;
}

// `paddedKeys` must hold exactly `marks` values; a repeated key deletes nothing more.
void DeleteClientPrices(Database& db, int marks, const QVariantList& paddedKeys) {
  db.exec(QStringLiteral("delete from %1 where %2 ").arg(Id("clientprice"), Id("id_client")) + InMarks(marks),
          paddedKeys);
}

// Every position with this id_servzak gets the local key, whatever its id_zakaz held before, so a
// second run with the same values changes nothing.
void LinkWaitingPositions(Database& db, const QVariant& orderId, int serverId) {
  db.exec(QStringLiteral("update %1 set %2=? where %3=?").arg(Id("speccomp"), Id("id_zakaz"), Id("id_servzak")),
          {orderId, serverId});
}

}  // namespace vls::sync
