#pragma once
// Every statement of the cloud exchange: the replication code (`regpar`),
// the download's stamps (`sdparam`), the picture exchange's rows
// (`applyimage`), what the publication sends of the maker's lists, the
// upload queue and its write-back, and the labels the exchange names orders
// by. The order rows themselves are written by the order store. Every value
// is bound; table and column names come from the schema or from the fixed
// lists of the exchange, never from a reply. Failures throw
// vls::DatabaseError.

#include "platform/rowset.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

namespace vls {
class Database;
class PreparedQuery;
}  // namespace vls

namespace vls::sync {

class SyncStore {
 public:
  explicit SyncStore(vls::Database& db) : m_db(db) {}

  // ---- the replication code
  // The stored code; nothing when the table has no row or the row no code.
  std::optional<qint64> ReplicationCode();
  // Stores the code: into the row there is, or a new row when the table has
  // none, in one transaction.
  void SetReplicationCode(qint64 code);

  // ---- the orders as the exchange names them
  // The columns an order's label is made of (id_zakaz, nik, numzaks, dvers,
  // fmultfakt, name), by `id_zakaz` or by `id_server`.
  RowSet OrderLabel(qint64 key, bool byServerId);
  // The same for every order of the upload queue, in key order.
  RowSet QueuedOrderLabels();

  // ---- the download's stamps: the one row of `sdparam`, every column
  RowSet DownloadStamps();
  // The stamp column of a table code of the data reply; empty for codes without one.
  static QString StampColumn(int tableCode);
  // The stamp of a table code takes a value (nothing for a code without one).
  void SetDownloadStamp(int tableCode, qint64 value);

  // ---- the picture exchange
  enum class PictureStamp { Rows, Data };  // `applyup`, `applyimageup`
  struct PictureStamps {
    qint64 rows = 0;
    qint64 data = 0;
  };
  PictureStamps ReadPictureStamps();
  void SetPictureStamp(PictureStamp which, qint64 value);
  // A picture row's status, blocksize, md5, filname, lmin, kl, deltamin and
  // id_server, in that order; written with its upload mark cleared.
  void UpdatePictureRow(const QVariantList& values);
  void InsertPictureRow(const QVariantList& values);
  // The service keys of the picture rows there are.
  QSet<qint64> PictureKeys();
  bool HasPicture(qint64 idServer);
  void StorePicture(qint64 idServer, const QByteArray& bytes);
  // SQLite's write-ahead log: the pages past which it checkpoints by itself
  // (0: never), and one checkpoint that waits for no reader.
  int AutoCheckpointPages();
  void SetAutoCheckpointPages(int pages);
  void CheckpointPassive();

  // ---- what the publication sends: every texture, colour and link row in
  // key order, the components it offers, the e-mail of the dealer's own row
  RowSet Textures();
  RowSet Colours();
  RowSet TextureColours();
  RowSet PublishedComponents();
  QVariant OwnEmail();

  // ---- the upload queue (orders of status 7 with a replication code and an original)
  // The statement that reads the queue's `columns` (named as the schema names them).
  static QString QueueSelection(const QStringList& columns);
  int QueuedCount();
  RowSet QueuedKeys();
  // The queued order `orderId`'s `columns`; empty when it is not queued.
  RowSet QueuedOrder(const QStringList& columns, int orderId);
  // The service identifier of a live order; nothing when no live order has the key.
  std::optional<int> LiveServerId(int orderId);
  // Whether a live order other than `orderId` holds the service identifier.
  bool ServerIdHeldByAnother(qint64 serverId, qint64 orderId);
  // The positions of an order take its service identifier.
  void SetPositionsServerOrder(qint64 orderId, qint64 serverId);
  // A row of a table written back: its identifier column and its upload mark.
  // The names come from the write-back's fixed list of tables.
  RowSet WrittenBackRow(const char* table, const char* key, const char* column, qint64 local);
  // Whether another row not deleted holds the identifier.
  bool IdentifierHeldByAnother(const char* table, const char* key, const char* column, qint64 serverId, qint64 local);
  // The row takes the service's identifier and loses its upload mark.
  void SetWrittenBackIdentifier(const char* table, const char* key, const char* column, qint64 serverId, qint64 local);
  // Every reference of `column` in `table` (the fixed list of references)
  // to `oldId` becomes `newId`; the order rows' references are repointed by
  // the order store.
  void Repoint(const char* table, const char* column, qint64 oldId, qint64 newId);

 private:
  vls::Database& m_db;
};

// ---- the data reply's statements. The appliers write the rows of their
// tables through these: each is made once from the names of the schema (the
// appliers' fixed lists of columns) and run for record after record.

// What an update of a row by its key does besides taking the record's values.
enum class UploadMarkWrite {
  Keep,                // the row's upload mark stays
  Clear,               // `canupdate` 0
  ClearAndClientKind,  // `canupdate` 0, and a client without its kind becomes one of the base (`typeclient` 0)
};

// An update of every row of `table` whose `key` is the last value bound:
// the `columns` take the values before it.
class KeyedUpdate {
 public:
  KeyedUpdate() = default;
  KeyedUpdate(const char* table, const QStringList& columns, UploadMarkWrite mark, const char* key);
  void run(vls::Database& db, const QVariantList& values) const;

 private:
  QString m_sql;
};

// A look-up that runs once per record, prepared at its first run in a reply
// and kept until the next reply begins: one prepare a pass instead of one a
// record (on PostgreSQL a prepare and a release are round trips of their own).
// The look-ups of a batch take `marks` keys (fewer keys repeat the first).
class PassLookup {
 public:
  PassLookup();
  ~PassLookup();
  PassLookup(PassLookup&&) noexcept;
  PassLookup& operator=(PassLookup&&) noexcept;
  // The clients here among a batch's service keys (id_server).
  static PassLookup ClientsByServerId(int marks);
  // The user account of a key (id_man).
  static PassLookup UserById();
  // The orders here among a batch's service keys: id_zakaz, canupdate,
  // status, id_server, in key order.
  static PassLookup OrdersByServerId(int marks);
  // Of a batch's local originals (`id_zakazdb`) then a replication code:
  // this database's own orders (their original their own key) of that code
  // waiting in the upload queue without a service key yet (id_zakaz).
  static PassLookup OwnQueuedOrders(int marks);
  // Of a batch's service keys, the orders whose positions wait for the
  // order's key (id_servzak).
  static PassLookup OrdersWithWaitingPositions(int marks);

  RowSet query(vls::Database& db, const QVariantList& params);
  void release();

 private:
  explicit PassLookup(QString sql);
  QString m_sql;
  std::unique_ptr<PreparedQuery> m_query;  // prepared at the first run
  vls::Database* m_db = nullptr;
};

// Every key of a table (`key` of `table`, the names of an applier's list).
QSet<qint64> TableKeys(vls::Database& db, const char* table, const char* key);
// The price lists of a batch of clients (`marks` keys, fewer repeating the first) go.
void DeleteClientPrices(vls::Database& db, int marks, const QVariantList& paddedKeys);
// The positions that waited for an order's key (by its service key) take it.
void LinkWaitingPositions(vls::Database& db, const QVariant& orderId, int serverId);

}  // namespace vls::sync
