/*
 * Reads the rows behind the accounting and exchange files, with day limits and keys bound as
 * parameters. The dated queries take their condition from FilterOn() and must pass its text and
 * parameters together, as the two match by position. ExchangeOrders() and ExchangeOrderLines()
 * share one order condition, so the same days select lines of the same orders. A caller running
 * several queries for one file can hold a ReadSnapshot around them to read one state of the
 * database.
 */
#include "files/accounting/accountingstore.h"

#include "platform/database.h"
#include "platform/rowset.h"

#include <QVariantList>

namespace vls::files::accounting {

namespace {

// The days' condition on one date column, with its bound day numbers.
struct PeriodFilter {
  QString sql;  // empty, or " and (...)" to append to a where clause
  QVariantList params;
};

// The range is half open: from 100 and before 107 take days 100 to 106. Parameters are added in
// the order of their question marks, which any change must keep. With neither bound the text is
// empty and dates are not tested; with one, rows whose date is null drop out.
PeriodFilter FilterOn(const QString& column, const DayRange& days) {
  PeriodFilter f;
  if (days.from) {
    f.sql += QStringLiteral(" and (%1>=?)").arg(column);
    f.params << *days.from;
  }
  if (days.before) {
    f.sql += QStringLiteral(" and (%1<?)").arg(column);
    f.params << *days.before;
  }
  return f;
}

// The orders an exchange file takes, `%1` standing for the days' condition.
const QString kExchangeOrders = QStringLiteral("(zakaz.status=0) and (zakaz.nsatzak>2)%1");

}  // namespace

const QString OrderExportColumns = QStringLiteral(
    "steps,proizvnum,lobrez,lotxod,id_color,id_faktura,numzak,fpoint,zakulica,ulica,tel,id_catalog,dang,sopl,lspayk,"
    "dateplan,spayk,pdug,sform,pform,susad,pusad,splen,splenm,dscut,pcut,dcut,lpshov,kusad,kusady,id_server,nik,"
    "numzaks,zakdate,company,ndogovor,allprice,id_client,fmultfakt,id_zakaz,name,dvers,prim,primproiz,repcode,"
    "id_garpun");

// Begins a transaction only when none is open; inside a caller's transaction the reads follow that
// one's isolation. PostgreSQL needs repeatable read named, because its default, read committed,
// gives each statement a fresh snapshot, and orders and their lines could then disagree.
ReadSnapshot::ReadSnapshot(vls::Database& db) : m_db(db), m_own(!db.inTransaction()) {
  if (m_own)
    m_db.exec(db.backend() == Backend::Postgres
                  ? QStringLiteral("begin transaction isolation level repeatable read read only")
                  : QStringLiteral("begin deferred"));
}

// Leaves a transaction begun elsewhere open, because rolling it back would discard its owner's
// changes.
ReadSnapshot::~ReadSnapshot() {
  if (m_own) m_db.tryExec(QStringLiteral("rollback"));  // nothing was written
}

vls::RowSet ExchangeClients(vls::Database& db) {
  return db.query(QStringLiteral("select id_server,id_client,company,codinn,nik,name from client order by id_client"));
}

vls::RowSet ArticleNames(vls::Database& db) {
  return db.query(QStringLiteral("select id_comp,namecomp from components order by id_index"));
}

vls::RowSet RollWidths(vls::Database& db) {
  return db.query(QStringLiteral("select id_server,sfakt from faktura order by id_faktura"));
}

// Distinct folds the component rows of one id_faktura and id_color into one. The inner joins leave
// out components whose keys have no row in faktura or mcolor.
vls::RowSet StockFilmPairs(vls::Database& db) {
  return db.query(QStringLiteral(
      "select distinct components.id_faktura,components.id_color,faktura.name as namefakt,mcolor.name as namecol "
      "from components inner join faktura on faktura.id_server=components.id_faktura "
      "inner join mcolor on mcolor.id_server=components.id_color "
      "where components.typecomp=1 and components.status=0 order by namefakt,namecol"));
}

// Takes the component rows of StockFilmPairs() without its joins, so it may hold a pair that list
// lacks. Two rows of one pair with LOst 10 and 15 give one row with rest 25. No order is asked
// for, so match rows by both keys, not by position.
vls::RowSet StockFilmRests(vls::Database& db) {
  return db.query(
      QStringLiteral("select id_faktura,id_color,sum(LOst) as rest from components where typecomp=1 and status=0 "
                     "group by id_faktura,id_color"));
}

// Selects status 5, where the film and work lists beside it take status 0.
vls::RowSet StockArticles(vls::Database& db) {
  return db.query(
      QStringLiteral("select id_comp,typecomp,namecomp,edizmer,LAll from components "
                     "where status=5 and id_comp>0 and typecomp in (2,3) order by id_index"));
}

vls::RowSet StockWorks(vls::Database& db) {
  return db.query(
      QStringLiteral("select id_comp,typecomp,namecomp,edizmer from components "
                     "where status=0 and id_comp>0 and typecomp=4 order by id_index"));
}

// The database works out the area: LAll 20 and sfakt 3 give 60, and a null in either gives null.
// The days' text goes between the fixed conditions and the order by, which is why it starts with
// its own "and".
vls::RowSet IncomingFilms(vls::Database& db, const DayRange& delivered) {
  const PeriodFilter filter = FilterOn(QStringLiteral("components.datepost"), delivered);
  return db.query(
      QStringLiteral("select components.id_faktura,components.id_color,components.datepost,components.numord,"
                     "components.postav,components.LAll*faktura.sfakt as area,components.sprice2 "
                     "from components inner join faktura on faktura.id_server=components.id_faktura "
                     "where components.status=0 and components.id_comp>0 and components.typecomp=1") +
          filter.sql + QStringLiteral(" order by components.id_index"),
      filter.params);
}

vls::RowSet IncomingParts(vls::Database& db, const DayRange& delivered) {
  const PeriodFilter filter = FilterOn(QStringLiteral("components.datepost"), delivered);
  return db.query(QStringLiteral("select id_comp,id_compname,datepost,numord,postav,LAll,sprice2,namecomp,typecomp "
                                 "from components where status=0 and id_comp>0 and typecomp in (2,3)") +
                      filter.sql + QStringLiteral(" order by id_index"),
                  filter.params);
}

// The period tests the order's dateizg, not a date of the position. Orders need nsatzak above 3
// here, while the exchange condition asks for above 2 and zakaz.status 0, so the two can cover
// different orders.
vls::RowSet WrittenOffPositions(vls::Database& db, const DayRange& made) {
  const PeriodFilter filter = FilterOn(QStringLiteral("zakaz.dateizg"), made);
  return db.query(
      QStringLiteral("select zakaz.id_server,zakaz.zakdate,speccomp.id_fakt,speccomp.typecomp,speccomp.id_col,"
                     "speccomp.id_compnm,speccomp.lspisan from speccomp "
                     "inner join zakaz on zakaz.id_zakaz=speccomp.id_zakaz "
                     "where speccomp.status=0 and zakaz.nsatzak>3") +
          filter.sql + QStringLiteral(" order by speccomp.id_index"),
      filter.params);
}

vls::RowSet ExchangeOrders(vls::Database& db, const DayRange& produced) {
  const PeriodFilter filter = FilterOn(QStringLiteral("zakaz.dateproiz"), produced);
  return db.query(QStringLiteral("select id_server,nik,numzak,zakdate,ndogovor,id_client,fmultfakt,id_zakaz,name,dvers,"
                                 "company from zakaz where ") +
                      kExchangeOrders.arg(filter.sql) + QStringLiteral(" order by id_zakaz"),
                  filter.params);
}

// The statement is put together first and the days' condition filled in last. With just a first
// day, %1 in the shared condition becomes " and (zakaz.dateproiz>=?)" and the list's own
// conditions follow. Those hold no question marks, so filter.params is the whole list to bind.
vls::RowSet ExchangeOrderLines(vls::Database& db, ExchangeLines list, const DayRange& produced) {
  const PeriodFilter filter = FilterOn(QStringLiteral("zakaz.dateproiz"), produced);
  const QString join = QStringLiteral(" inner join zakaz on zakaz.id_zakaz=speccomp.id_zakaz where ") + kExchangeOrders;
  QString sql;
  switch (list) {
    // Tests the line's own typecomp and joins no components, so a line without a matching
    // component row still appears here.
    case ExchangeLines::Films:
      sql = QStringLiteral(
                "select speccomp.id_zakaz,speccomp.Lprezerv,speccomp.sopl,speccomp.id_comp,speccomp.Lrezerv,"
                "speccomp.Lisp,speccomp.typecomp,speccomp.sprice,speccomp.id_fakt,speccomp.id_col,"
                "speccomp.id_compnm from speccomp") +
            join +
            QStringLiteral(
                " and (speccomp.typecomp<3) and (speccomp.status=0) "
                "order by speccomp.id_zakaz,speccomp.id_index");
      break;
    // Parts find their component through id_compnm, while works and markups go through id_comp.
    // Should several components share the key, the line comes out once for each, sorted by
    // components.id_index.
    case ExchangeLines::Parts:
      sql = QStringLiteral(
                "select speccomp.id_zakaz,speccomp.Lprezerv,speccomp.id_comp,speccomp.sprice,"
                "components.namecomp,speccomp.id_compnm from speccomp "
                "inner join components on components.id_comp=speccomp.id_compnm") +
            join +
            QStringLiteral(
                " and (speccomp.status=0) and (components.typecomp=3) "
                "order by speccomp.id_zakaz,speccomp.id_index,components.id_index");
      break;
    case ExchangeLines::Works:
      sql = QStringLiteral(
                "select speccomp.id_zakaz,speccomp.id_comp,speccomp.Lrezerv,speccomp.Lisp,speccomp.sprice,"
                "components.namecomp from speccomp "
                "inner join components on components.id_comp=speccomp.id_comp") +
            join +
            QStringLiteral(
                " and (components.typecomp=4) and (speccomp.status=0) "
                "order by speccomp.id_zakaz,speccomp.id_index,components.id_index");
      break;
    case ExchangeLines::Markups:
      sql = QStringLiteral(
                "select speccomp.id_zakaz,components.sprice4,speccomp.id_comp,speccomp.Lrezerv,speccomp.Lisp,"
                "speccomp.typecomp,speccomp.sprice,components.namecomp from speccomp "
                "inner join components on components.id_comp=speccomp.id_comp") +
            join +
            QStringLiteral(
                " and ((components.typecomp=5) or (components.typecomp=6)) and (speccomp.status=0) "
                "order by speccomp.id_zakaz,speccomp.id_index,components.id_index");
      break;
  }
  return db.query(sql.arg(filter.sql), filter.params);
}

namespace {

// `where` is one of the two fixed conditions of the callers, with one parameter.
vls::RowSet XmlOrders(vls::Database& db, const QString& where, qint64 key) {
  // One column list serves both lookups, so their rows can be read by the same code. The condition
  // is pasted in as text and must stay a constant; the key is bound.
  return db.query(
      QStringLiteral("select id_server,nik,numzak,numzaks,zakdate,ndogovor,name,sopl,dang,sform,splenm,susad,pusad,"
                     "pdug,dscut,pcut,dcut,lpshov,kusady,lspayk,id_client,fmultfakt,dvers,id_garpun,id_faktura,"
                     "id_color,company from zakaz where ") +
          where + QStringLiteral(" order by id_zakaz"),
      {key});
}

}  // namespace

vls::RowSet XmlOrdersOfServerKey(vls::Database& db, qint64 serverId) {
  return XmlOrders(db, QStringLiteral("id_server=?"), serverId);
}

vls::RowSet XmlOrder(vls::Database& db, qint64 idZakaz) { return XmlOrders(db, QStringLiteral("id_zakaz=?"), idZakaz); }

vls::RowSet XmlClientOfServerKey(vls::Database& db, int serverId) {
  return db.query(
      QStringLiteral("select id_client,nik,name,company,codinn from client where id_server=? order by id_client"),
      {serverId});
}

vls::RowSet PlainClientOfServerKey(vls::Database& db, int serverId) {
  return db.query(
      QStringLiteral("select id_client,company,name,gorod,tel,ulica from client where id_server=? order by id_client"),
      {serverId});
}

vls::RowSet WholeOrder(vls::Database& db, int idZakaz) {
  return db.query(QStringLiteral("select * from zakaz where id_zakaz=?"), {idZakaz});
}

// Naming the columns keeps the result the same when zakaz gains one, unlike WholeOrder(), whose
// select * follows the table.
vls::RowSet OrderForExport(vls::Database& db, qint64 idZakaz) {
  return db.query(QStringLiteral("select ") + OrderExportColumns + QStringLiteral(" from zakaz where id_zakaz=?"),
                  {idZakaz});
}

}  // namespace vls::files::accounting
