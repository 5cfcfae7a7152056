#pragma once

// The accounting exports' statements: what the four exchange files read of
// clients, stock batches (`components`), orders and their positions
// (`speccomp`), the read snapshot they are written in, the order rows of the
// XML exports and the per-order export, and the client an order names. Every
// function throws vls::DatabaseError when its statement fails.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::files::accounting {

// The days of an exchange file as day numbers: from `from` on and before
// `before`, either end open when empty.
struct DayRange {
  std::optional<double> from;
  std::optional<double> before;
};

// ---- the exchange files

// One read-only transaction over the four files, so that they show one state
// of the database, where the caller holds none. It takes no write lock: on
// SQLite a deferred transaction reads one snapshot of the file while the
// program goes on writing; on PostgreSQL a repeatable-read transaction sees
// one snapshot for all its statements. Nothing is written, so it ends in a
// rollback.
class ReadSnapshot {
 public:
  explicit ReadSnapshot(vls::Database& db);
  ~ReadSnapshot();
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;

 private:
  vls::Database& m_db;
  bool m_own;
};

// Every client by row: id_server, id_client, company, codinn, nik, name.
vls::RowSet ExchangeClients(vls::Database& db);
// Every batch's article name by row: id_comp, namecomp.
vls::RowSet ArticleNames(vls::Database& db);
// Every texture's roll width by row: id_server, sfakt.
vls::RowSet RollWidths(vls::Database& db);

// The stock balances: the textures and colours of the live film batches by
// their names (id_faktura, id_color, namefakt, namecol), what is left of each
// (id_faktura, id_color, rest), the articles (status 5) and the works.
vls::RowSet StockFilmPairs(vls::Database& db);
vls::RowSet StockFilmRests(vls::Database& db);
vls::RowSet StockArticles(vls::Database& db);
vls::RowSet StockWorks(vls::Database& db);

// The incoming batches delivered in the days: the film rolls with their area
// and the parts.
vls::RowSet IncomingFilms(vls::Database& db, const DayRange& delivered);
vls::RowSet IncomingParts(vls::Database& db, const DayRange& delivered);

// The positions written off with the orders made in the days.
vls::RowSet WrittenOffPositions(vls::Database& db, const DayRange& made);

// The live orders in production (`nsatzak` over 2) in the days, by key.
vls::RowSet ExchangeOrders(vls::Database& db, const DayRange& produced);
// The four line lists of those orders, by order and position.
enum class ExchangeLines { Films, Parts, Works, Markups };
vls::RowSet ExchangeOrderLines(vls::Database& db, ExchangeLines list, const DayRange& produced);

// ---- the XML exports and the per-order export

// The order rows of the XML export under a server key, or of one order.
vls::RowSet XmlOrdersOfServerKey(vls::Database& db, qint64 serverId);
vls::RowSet XmlOrder(vls::Database& db, qint64 idZakaz);
// The client under a server key as the XML export names it, oldest first:
// id_client, nik, name, company, codinn.
vls::RowSet XmlClientOfServerKey(vls::Database& db, int serverId);
// The client under a server key as the plain export names it, oldest first:
// id_client, company, name, gorod, tel, ulica.
vls::RowSet PlainClientOfServerKey(vls::Database& db, int serverId);
// The whole order row.
vls::RowSet WholeOrder(vls::Database& db, int idZakaz);
// The order columns the per-order export reads.
extern const QString OrderExportColumns;
// Those columns of one order.
vls::RowSet OrderForExport(vls::Database& db, qint64 idZakaz);

}  // namespace vls::files::accounting
