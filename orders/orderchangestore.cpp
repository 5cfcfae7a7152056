/*
 * Runs the SQL behind order numbering, the archive's moves and searches, the links between divided
 * ceilings and their part orders, and the small reads and writes on clients and orders. The
 * methods carry no data from one call to the next; what they share is the database handle. Work of
 * several steps, such as RestoreArchivedOrders, relies on a transaction the caller opened, since
 * here only OrderNumberCounters::Take opens one. The second half serves the counters of sdparam:
 * CounterOf maps a counter to its statement texts, and the counter methods run them. A counter
 * holds the next number to hand out, not the last one used.
 */
#include "orders/orderchangestore.h"

#include "orders/store/ordercolumns.h"
#include "orders/ordernumbercounters.h"
#include "orders/numberconditions.h"
#include "orders/store/pendingstatus.h"
#include "platform/database.h"
#include "platform/sqldialect.h"
#include "platform/transaction.h"

#include <limits>

namespace zakaz = vls::records::zakaz;

namespace vls::orders {

// A column name cannot be bound as a value, so it goes into the statement's text; the parameter's
// type admits only int columns of zakaz.
int OrderChangeStore::OrderInt(int orderId, const records::TableColumn<zakaz::Table, int>& column) {
  return variantToInt(
      m_db.scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(OrderColumn(column.name())), {orderId}));
}

// Returned as a variant, as are the days and the note below, so that the caller decides what a
// null means instead of getting an empty text or a zero.
QVariant OrderChangeStore::OrderNick(int orderId) {
  return m_db.scalar(QStringLiteral("select nik from zakaz where id_zakaz=?"), {orderId});
}

QVariant OrderChangeStore::PaymentDay(int orderId) {
  return m_db.scalar(QStringLiteral("select schetdate from zakaz where id_zakaz=?"), {orderId});
}

QVariant OrderChangeStore::DefectDay(int orderId) {
  return m_db.scalar(QStringLiteral("select brakdate from zakaz where id_zakaz=?"), {orderId});
}

QVariant OrderChangeStore::Note(int orderId) {
  return m_db.scalar(QStringLiteral("select prim from zakaz where id_zakaz=?"), {orderId});
}

int OrderChangeStore::ProductionStep(int orderId) {
  return variantToInt(m_db.scalar(QStringLiteral("select nsatzak from zakaz where id_zakaz=?"), {orderId}));
}

// With `children`, the key is matched against the orders' parent, otherwise against their own
// server key. Both forms select the same columns, so one reader of the result serves both.
RowSet OrderChangeStore::LivePendingStatus(int serverId, bool children) {
  const QString select =
      QStringLiteral("select ") + PendingStatusColumns + QStringLiteral(" from zakaz where (status=0)and");
  return m_db.query(select + (children ? QStringLiteral("(parent=?)") : QStringLiteral("(id_server=?)")), {serverId});
}

RowSet OrderChangeStore::ClientTrimming(int clientServerId) {
  // Several client rows may share a server key; the ordering puts the oldest local key first, so a
  // caller that takes the first row gets the same one each time.
  return m_db.query(QStringLiteral("select sobr,ksobr from client where id_server=? order by id_client"),
                    {clientServerId});
}

// The row is found by its local key, because the server key is the very value being written.
void OrderChangeStore::KeyClient(qint64 idClient, int key) {
  m_db.exec(QStringLiteral("update client set id_server=?,typeclient=0,canupdate=1 where id_client=?"),
            {key, idClient});
}

namespace {

// The table to search and the column in it that holds an order's own key. A row of zakar has a key
// of the archive in id_zakaz, so the key the order had of its own is read from id_zakazdb there.
struct CeilingTableNames {
  const char* table;
  const char* ownKey;
};

CeilingTableNames NamesOf(OrderChangeStore::CeilingTable table) {
  return table == OrderChangeStore::CeilingTable::Archive ? CeilingTableNames{"zakar", "id_zakazdb"}
                                                          : CeilingTableNames{"zakaz", "id_zakaz"};
}

QString StatusCondition(OrderChangeStore::RowStatus status) {
  switch (status) {
    case OrderChangeStore::RowStatus::Live:
      return QStringLiteral("status=0");
    case OrderChangeStore::RowStatus::Deleted:
      return QStringLiteral("status=1");
    case OrderChangeStore::RowStatus::Archived:
      return QStringLiteral("status=2");
    case OrderChangeStore::RowStatus::NotDeleted:
      break;
  }
  // Reached for NotDeleted. A row whose status is null fails this comparison too and is left out.
  return QStringLiteral("status<>1");
}

}  // namespace

RowSet OrderChangeStore::CeilingRow(CeilingTable table, int ceilingId) {
  return m_db.query(
      QStringLiteral("select spayk, partm, fpoint, numzak, numzaks from %1 where id_zakaz=?").arg(NamesOf(table).table),
      {ceilingId});
}

// Finds the part orders of a ceiling by the number they share with it, leaving out the ceiling's
// own row. A null number text counts as an empty one, but a null number matches nothing, as SQL
// equality with null is never true. The alias own_key lets callers read the key by one name
// whichever table was asked.
RowSet OrderChangeStore::PartOrdersNumbered(CeilingTable table, RowStatus status, const QVariant& number,
                                            const QString& text, int ceilingId) {
  const CeilingTableNames t = NamesOf(table);
  return m_db.query(
      QStringLiteral("select id_zakaz, %2 as own_key, id_server, numzak, numzaks, dvers from %1 where partm=1 and %3 "
                     "and numzak=? and coalesce(numzaks,'')=? and id_zakaz<>? order by id_zakaz")
          .arg(t.table, t.ownKey, StatusCondition(status)),
      {number, text, ceilingId});
}

// Keeps those of `ids` that are undivided-order rows of a ceiling with parts: spayk set, not a
// part order (a null partm counts as none) and with a part text. The result follows the order the
// database returns, not that of `ids`. An empty list runs no statement, which matters because an
// empty "in ()" is not valid in common SQL dialects.
QList<int> OrderChangeStore::CeilingsAmong(CeilingTable table, const QList<int>& ids) {
  constexpr qsizetype kKeysPerStatement = 500;
  QList<int> out;
  // Splits the keys so that no statement carries more than 500 bound values: 1200 keys make three
  // statements, of 500, 500 and 200. A key repeated in two different portions is returned twice.
  for (qsizetype from = 0; from < ids.size(); from += kKeysPerStatement) {
    QStringList marks;
    QVariantList params;
    for (int id : ids.mid(from, kKeysPerStatement)) {
      marks << QStringLiteral("?");
      params << id;
    }
    const RowSet rows =
        m_db.query(QStringLiteral("select id_zakaz from %1 where spayk<>0 and coalesce(partm,0)=0 and fpoint is not "
                                  "null and id_zakaz in (%2)")
                       .arg(NamesOf(table).table, marks.join(u',')),
                   params);
    for (int r = 0; r < rows.recordCount(); ++r) out << int(zakaz::id_zakaz.valueAt(rows, r).toLongLong());
  }
  return out;
}

QVariant OrderChangeStore::FilmLength(int orderId) {
  return m_db.scalar(QStringLiteral("select splenm from zakaz where id_zakaz=?"), {orderId});
}

RowSet OrderChangeStore::NumberColumns(int orderId) {
  return m_db.query(QStringLiteral("select numzak, numzaks, dvers from zakaz where id_zakaz=?"), {orderId});
}

// A server key may be held by more than one row, hence the ordering in that form; the local key
// names a single row. Both texts take key and status in the same order, so one parameter list fits
// either.
RowSet OrderChangeStore::PartOrderNamed(bool byServerKey, int key, int status) {
  return m_db.query(byServerKey ? QStringLiteral("select id_zakaz, dvers from zakaz where id_server=? "
                                                 "and status=? and partm=1 order by id_zakaz")
                                : QStringLiteral("select id_zakaz, dvers from zakaz where id_zakaz=? "
                                                 "and status=? and partm=1"),
                    {key, status});
}

int OrderChangeStore::FirstClientRow(int clientServerId) {
  // min() answers with one row even when no client has the key; its value is then null.
  return variantToInt(
      m_db.scalar(QStringLiteral("select min(id_client) from client where id_server=?"), {clientServerId}));
}

int OrderChangeStore::LiveChildCount(int parentServerId) {
  return variantToInt(
      m_db.scalar(QStringLiteral("select count(id_zakaz) from zakaz where status=0 and parent=?"), {parentServerId}));
}

QVariant OrderChangeStore::OrderDay(int orderId) {
  return m_db.scalar(QStringLiteral("select zakdate from zakaz where id_zakaz=?"), {orderId});
}

QVariant OrderChangeStore::LiveUserName(int userId) {
  return m_db.scalar(QStringLiteral("select name from movusers where id_man=? and status=0 order by name"), {userId});
}

// Writes the counter back unchanged just to hold the row of sdparam. Within a transaction, other
// workstations that update the row wait until it ends; without one the hold is gone as soon as the
// statement finishes, so call it inside the transaction that goes on to choose the number.
void OrderChangeStore::LockNumbering() { m_db.exec(QStringLiteral("update sdparam set numzak=numzak")); }

// Hands out the client's next number, at least `first`, and raises the counter in the same
// statement. With a stored 0 and `first` 1 it returns 1 and stores 2; with a stored 7 it returns 7
// and stores 8. With `peek` nothing is written and `end` is not checked. An empty result means
// that the client does not exist or, when taking, that the number has reached `end`, which is
// itself never handed out.
RowSet OrderChangeStore::TakeClientNumber(int clientId, int first, bool peek, qint64 end) {
  // This text has two marks, so `first` is bound twice wherever it is inserted: once for the peek,
  // twice over for the update, whose condition repeats it.
  const QString current = QStringLiteral("(case when coalesce(numzak,0)<? then ? else coalesce(numzak,0) end)");
  return peek ? m_db.query(QStringLiteral("select %1 from client where id_client=?").arg(current),
                           {first, first, clientId})
              : m_db.query(QStringLiteral("update client set numzak=%1+1 where id_client=? and %1<? returning numzak-1")
                               .arg(current),
                           {first, first, clientId, first, first, end});
}

QVariant OrderChangeStore::ClientCounter(int clientId) {
  return m_db.scalar(QStringLiteral("select numzak from client where id_client=?"), {clientId});
}

// Touches only a counter that is null or below 1; one already running keeps its value, so the call
// can be repeated.
void OrderChangeStore::StartClientCounter(int clientId) {
  m_db.exec(QStringLiteral("update client set numzak=1 where id_client=? and (numzak is null or numzak<1)"),
            {clientId});
}

// Makes sure `number` will not be handed out again for this client. The counter only moves up: for
// number 15 a counter of 10 becomes 16, while one of 20 stays.
void OrderChangeStore::RaiseClientCounterPast(int clientId, int number) {
  m_db.exec(QStringLiteral("update client set numzak=? where id_client=? and coalesce(numzak,0)<=?"),
            {number + 1, clientId, number});
}

// The same rule for the counter all clients share. There is no key condition, because sdparam is
// used as a table of one row.
void OrderChangeStore::RaiseSharedCounterPast(int number) {
  m_db.exec(QStringLiteral("update sdparam set numzak=? where coalesce(numzak,0)<=?"), {number + 1, number});
}

RowSet OrderChangeStore::SharedCounterRow() {
  return m_db.query(QStringLiteral("select numzak as maxnum from sdparam"));
}

RowSet OrderChangeStore::LiveClientNames(int clientServerId) {
  return m_db.query(
      QStringLiteral("select nik,name,company from client where id_server=? and status=0 order by id_client"),
      {clientServerId});
}

int OrderChangeStore::OrderKind(int orderId) {
  return variantToInt(m_db.scalar(QStringLiteral("select fmultfakt from zakaz where id_zakaz=?"), {orderId}));
}

RowSet OrderChangeStore::OrderClientNames(int orderId) {
  return m_db.query(QStringLiteral("select nik,id_client,name,company from zakaz where id_zakaz=?"), {orderId});
}

// The largest number among the orders that meet every limit set in `scope`; a limit left out does
// not narrow the search. The result is null when no order matches, so the caller must tell that
// from a number.
QVariant OrderChangeStore::LargestNumber(const NumberScope& scope) {
  const SqlDialect& d = m_db.dialect();
  QStringList conds;
  QVariantList params;
  if (scope.period) conds << PeriodCondition(*scope.period, d);
  // Contains an "or", which is why each condition is put in brackets below: without them the "and"
  // of the next condition would bind to status=7 alone.
  if (scope.liveOnly) conds << QStringLiteral("status=0 or status=7");
  if (scope.dealerNick) {
    // Both sides turn null into an empty text, so a missing nick finds the orders without a nick
    // instead of matching nothing.
    conds << d.equalsNoCase(QStringLiteral("coalesce(nik,'')"), QStringLiteral("coalesce(?,'')"));
    params << *scope.dealerNick;
  }
  if (scope.kind) conds << QStringLiteral("fmultfakt=%1").arg(*scope.kind);
  QString sql = QStringLiteral("select max(zakaz.numzak) as maxnum from zakaz");
  if (!conds.isEmpty()) {
    QStringList wrapped;
    for (const QString& c : conds) wrapped << QLatin1Char('(') + c + QLatin1Char(')');
    sql += QStringLiteral(" where ") + wrapped.join(QStringLiteral("and"));
  }
  return m_db.scalar(sql, params);
}

// Leaves out the order being numbered, so its present number does not push up its own next one.
// The period writes its days into the text and binds nothing, so the values are the order's key
// and then, when given, the kind.
QVariant OrderChangeStore::LargestLiveNumber(int orderId, const Period* period, std::optional<int> kind) {
  QString sql = QStringLiteral("select max(numzak) from zakaz where (status=0)and(id_zakaz<>?)");
  QVariantList params{orderId};
  if (period)
    sql += QStringLiteral("and") + QLatin1Char('(') + PeriodCondition(*period, m_db.dialect()) + QLatin1Char(')');
  if (kind) {
    sql += QStringLiteral("and(fmultfakt=?)");
    params << *kind;
  }
  return m_db.scalar(sql, params);
}

namespace {

// The kind condition of the number look-ups: the kind given, or the stored
// kind of the order `orderId` (0 without one), and its value.
QString KindCondition(std::optional<int> fmultfakt) {
  // Either form has exactly one mark, so callers can bind KindValue at the same place whichever is
  // used. The subselect takes max() because an aggregate returns a row even when the order does
  // not exist, and coalesce can then make that null a 0.
  return QStringLiteral("coalesce(fmultfakt,0)=") +
         (fmultfakt ? QStringLiteral("?")
                    : QStringLiteral("(select coalesce(max(fmultfakt),0) from zakaz where "
                                     "id_zakaz=?)"));
}
// Must be given the same `fmultfakt` as KindCondition: the value is a kind in one case and an
// order key in the other, and a mix-up would still run.
QVariant KindValue(std::optional<int> fmultfakt, int orderId) {
  return fmultfakt ? QVariant(*fmultfakt) : QVariant(orderId);
}

}  // namespace

// Asks only whether a row exists: the scalar is valid when another order with status 0 or 7 and of
// the same kind has the text. The order's own row does not count, so saving it with its text
// unchanged is no clash.
bool OrderChangeStore::LiveNumberTextHeld(const QString& text, std::optional<int> kind, int orderId) {
  return m_db
      .scalar(QStringLiteral("select 1 from zakaz where numzaks=? and (status=0 or status=7) and id_zakaz<>? and ") +
                  KindCondition(kind) + m_db.dialect().limit(1),
              {text, orderId, KindValue(kind, orderId)})
      .isValid();
}

// The same test for many texts in one trip, returning those that are taken. The texts are bound
// first, then the order and the kind, following the marks in the statement.
RowSet OrderChangeStore::LiveNumberTextsAmong(const QStringList& texts, std::optional<int> kind, int orderId) {
  const QString sql = QStringLiteral(
      "select numzaks from zakaz where numzaks in (%1) and (status=0 or status=7) and id_zakaz<>? and %2");
  QVariantList params;
  for (const QString& t : texts) params << t;
  params << orderId << KindValue(kind, orderId);
  return m_db.query(sql.arg(SqlDialect::bindMarks(int(texts.size())), KindCondition(kind)), params);
}

namespace {

// The order of these values is that of the columns from name to email in both inserts below;
// change them together.
QVariantList ClientValues(const OrderChangeStore::ClientTexts& t) {
  return {t.name, t.company, t.city, t.street, t.phone, t.email};
}

}  // namespace

qint64 OrderChangeStore::InsertNetworkedClient(const ClientTexts& texts, int repcode) {
  // The representative code is the last mark, so it is appended after the six texts. The row gets
  // no server key here; the returned local key lets the caller set it with KeyClient.
  return m_db.insertReturningKey(
      QStringLiteral("insert into client(status,name,company,gorod,ulica,tel,email,id_clgroup,"
                     "face,typeclient,repcode) values(0,?,?,?,?,?,?,5,1,0,?)"),
      ClientValues(texts) << repcode, QStringLiteral("id_client"));
}

qint64 OrderChangeStore::InsertLocalClient(const ClientTexts& texts) {
  // Unlike the networked insert, starts the client's own order counter at 1, so the first number
  // taken for this client is 1.
  return m_db.insertReturningKey(
      QStringLiteral("insert into client(status,name,company,gorod,ulica,tel,email,id_clgroup,"
                     "face,numzak,typeclient) values(0,?,?,?,?,?,?,5,1,1,0)"),
      ClientValues(texts), QStringLiteral("id_client"));
}

// Clients that already have a server key are left alone, so a second run finds nothing to do.
void OrderChangeStore::KeyClientsWithoutServerId() {
  m_db.exec(QStringLiteral("update client set id_server=id_client where id_server=0 or id_server is null"));
}

RowSet OrderChangeStore::OrderKeys(int orderId) {
  return m_db.query(QStringLiteral("select id_server, id_zakazdb from zakaz where id_zakaz=?"), {orderId});
}

bool OrderChangeStore::HasOrder(int orderId) {
  return variantToInt(m_db.scalar(QStringLiteral("select count(*) from zakaz where id_zakaz=?"), {orderId})) != 0;
}

// The server key identifies the order's positions whatever local key they still carry, so this
// needs no knowledge of the old one.
void OrderChangeStore::RepointPositionsByServerKey(int orderId, int serverId) {
  m_db.exec(QStringLiteral("update speccomp set id_zakaz=? where id_servzak=?"), {orderId, serverId});
}

// Moves the positions from the old key to the new: restored from 40 to 95, rows naming 40 now name
// 95. Rows with a server key are skipped, as they belong to an order known by that key. The caller
// must first check that no order holds the old key now, as RelinkPositions does with HasOrder, or
// that order would lose its positions.
void OrderChangeStore::RepointPositionsByOldKey(int orderId, int oldKey) {
  m_db.exec(QStringLiteral("update speccomp set id_zakaz=? where id_zakaz=? and coalesce(id_servzak,0)=0"),
            {orderId, oldKey});
}

// min() reduces several matches to the lowest key and gives null for none; LivePartOrder then goes
// on to its next way of finding the order.
int OrderChangeStore::LivePartOrderOf(bool byServerKey, int key) {
  return variantToInt(m_db.scalar(
      byServerKey ? QStringLiteral("select min(id_zakaz) from zakaz where status=0 and partm=1 and id_server=?")
                  : QStringLiteral("select min(id_zakaz) from zakaz where status=0 and partm=1 and id_zakaz=?"),
      {key}));
}

RowSet OrderChangeStore::RestoredOrder(int orderId) {
  return m_db.query(
      QStringLiteral("select id_server, id_zakazdb, partm, spayk, numzak, numzaks, fpoint from zakaz where id_zakaz=?"),
      {orderId});
}

RowSet OrderChangeStore::LiveCeilingsNumbered(const QVariant& number, const QString& text) {
  // A null partm counts as not being a part order, and a null number text as an empty one; a null
  // number finds no ceiling.
  return m_db.query(QStringLiteral("select id_zakaz from zakaz where status=0 and coalesce(partm,0)=0 and spayk=1 and "
                                   "numzak=? and coalesce(numzaks,'')=?"),
                    {number, text});
}

// The range takes in `from` and stops short of `before`, so callers pass the day after the last
// one they want. The upper bound comes first in the text, hence the order of the values.
RowSet OrderChangeStore::NotDeletedInPeriod(double from, double before) {
  return m_db.query(QStringLiteral("select id_zakaz from zakaz where (zakdate<?) and (zakdate>=?) and (status<>1)"),
                    {before, from});
}

RowSet OrderChangeStore::ArchiveKeys() {
  return m_db.query(QStringLiteral("select id_server,id_zakaz from zakar order by id_server"));
}

// Call only after the row has been copied back to zakaz, and in the same transaction: this removes
// the archive's copy.
void OrderChangeStore::DropArchived(int archiveId) {
  m_db.exec(QStringLiteral("delete from zakar where id_zakaz=?"), {archiveId});
}

RowReader OrderChangeStore::ReadArchivedOrders(const QString& search) {
  const SqlDialect& d = m_db.dialect();
  // ListArchivedOrders reads these columns by position, from 0 for id_zakaz to 9 for name, so a
  // new column belongs at the end. The left join keeps an order whose production step has no
  // caption.
  QString sql = QStringLiteral(
      "select zakar.id_zakaz, zakar.id_server, zakar.nik, zakar.numzak, zakar.dvers, zakar.company, zakar.zakdate,"
      " zakar.dkoord, zakar.numzaks, zakar.name from zakar left join statuszak on zakar.nsatzak=statuszak.id_statzak"
      " where (zakar.status=2)");
  QVariantList params;
  if (search.isEmpty()) {
    sql += QStringLiteral(" order by zakar.zakdate desc, zakar.numzak, zakar.id_zakaz");
  } else {
    // The number as the list shows it (its number text) or as nick and number.
    const QString number = OrderLabelSql(d, QStringLiteral("zakar.nik"), d.cstr(QStringLiteral("zakar.numzak")));
    sql += QStringLiteral(
               " and (%1 or %2) and (zakar.numzak is not null) order by zakar.numzak, zakar.zakdate desc, "
               "zakar.id_zakaz")
               .arg(d.likeNoCase(number, QStringLiteral("?")),
                    d.likeNoCase(QStringLiteral("zakar.numzaks"), QStringLiteral("?")));
    // The number texts hold no apostrophe: one typed stands for a blank.
    const QString pattern = SqlDialect::likeStartsWith(QString(search).replace(QLatin1Char('\''), QLatin1Char(' ')));
    // Bound once for the label and once for the number text.
    params << pattern << pattern;
  }
  return m_db.read(sql, params);
}

RowReader OrderChangeStore::ReadArchivedInPeriod(double from, double before) {
  return m_db.read(
      QStringLiteral("select id_zakaz from zakar where (status=2) and (zakdate>=?) and (zakdate<?) order by id_zakaz"),
      {from, before});
}

// ---- the numbering counters of sdparam (orders/ordernumbercounters.h)

namespace {

// A counter's column and its writes, each statement naming the column in
// its own text. `take` raises the counter by one and returns the number it
// held with the order-number prefix; the order counter's only below the
// largest number its column holds (bound), as raised past that it would wrap
// to a negative number.
struct Counter {
  const char* column;
  const char* set;
  // Has two marks, both for the same number: the value to write and the limit the present counter
  // must not exceed.
  const char* setNotBelow;
  const char* take;
  // Tells Take to bind the upper limit, so it must be true exactly when the `take` text has a
  // mark.
  bool bounded = false;
};

// The entries are built once and live until the program ends, so the returned reference may be
// kept.
const Counter& CounterOf(SdparamCounter counter) {
  static const Counter order{
      "numzak", "update sdparam set numzak=?", "update sdparam set numzak=? where coalesce(numzak,0)<=?",
      "update sdparam set numzak=coalesce(numzak,0)+1 where coalesce(numzak,0)<? returning numzak-1,forenumzak", true};
  static const Counter production{"zakcount", "update sdparam set zakcount=?",
                                  "update sdparam set zakcount=? where coalesce(zakcount,0)<=?",
                                  "update sdparam set zakcount=coalesce(zakcount,0)+1 returning zakcount-1,forenumzak"};
  static const Counter invoice{
      "schetcount", "update sdparam set schetcount=?",
      "update sdparam set schetcount=? where coalesce(schetcount,0)<=?",
      "update sdparam set schetcount=coalesce(schetcount,0)+1 returning schetcount-1,forenumzak"};
  static const Counter specification{
      "techcount", "update sdparam set techcount=?", "update sdparam set techcount=? where coalesce(techcount,0)<=?",
      "update sdparam set techcount=coalesce(techcount,0)+1 returning techcount-1,forenumzak"};
  static const Counter transfer{"techup", "update sdparam set techup=?",
                                "update sdparam set techup=? where coalesce(techup,0)<=?",
                                "update sdparam set techup=coalesce(techup,0)+1 returning techup-1,forenumzak"};
  switch (counter) {
    case SdparamCounter::OrderNumber:
      return order;
    case SdparamCounter::ProductionNumber:
      return production;
    case SdparamCounter::InvoiceNumber:
      return invoice;
    case SdparamCounter::SpecificationNumber:
      return specification;
    case SdparamCounter::TransferNumber:
      return transfer;
  }
  // Reached only by a value outside the enumeration, such as one cast from a number.
  throw vls::DatabaseError(QStringLiteral("Unknown numbering counter"));
}

QString CounterColumn(SdparamCounter counter) {
  return vls::SqlDialect::identifier(QLatin1String(CounterOf(counter).column));
}

}  // namespace

OrderNumberCounters::OrderNumberCounters(vls::Database& db) : m_db(db) {}

int OrderNumberCounters::GetOrderNumberCounter() {
  return vls::variantToInt(m_db.scalar(QStringLiteral("select numzak from sdparam")));
}

void OrderNumberCounters::SetOrderNumberCounter(int number) {
  m_db.exec(QStringLiteral("update sdparam set numzak=?"), {number});
}

QString OrderNumberCounters::GetOrderNumberPrefix() {
  return vls::variantToString(m_db.scalar(QStringLiteral("select forenumzak from sdparam")));
}

void OrderNumberCounters::SetOrderNumberPrefix(const QString& prefix) {
  // An empty prefix is stored as null, not as an empty text.
  if (prefix.isEmpty())
    m_db.exec(QStringLiteral("update sdparam set forenumzak=null"));
  else
    m_db.exec(QStringLiteral("update sdparam set forenumzak=?"), {prefix});
}

// Only looks: by the time the caller uses the number, another workstation may have taken it. Use
// Take to reserve one.
int OrderNumberCounters::Next(SdparamCounter counter) {
  return vls::variantToInt(
      m_db.scalar(QStringLiteral("select coalesce(%1,0) from sdparam").arg(CounterColumn(counter))));
}

// Writes without comparing, so it can also lower the counter, after which numbers already handed
// out come round again. SetNextNotBelow refuses that.
void OrderNumberCounters::SetNext(SdparamCounter counter, int number) {
  m_db.exec(QLatin1String(CounterOf(counter).set), {number});
}

// True when the counter was written. With the counter at 12, a wish for 10 changes nothing and
// gives false, while 12 or 15 is accepted. A missing sdparam row gives false as well.
bool OrderNumberCounters::SetNextNotBelow(SdparamCounter counter, int number) {
  m_db.exec(QLatin1String(CounterOf(counter).setNotBelow), {number, number});
  return m_db.rowsAffected() > 0;
}

int OrderNumberCounters::Take(SdparamCounter counter, bool peek, QString* orderPrefix) {
  const Counter& of = CounterOf(counter);
  const QString column = CounterColumn(counter);
  const bool bounded = of.bounded;
  // The limit is exclusive: the last order number handed out is 2147483646, which leaves the
  // counter at 2147483647, still within an int.
  const QVariantList end{qint64(std::numeric_limits<int>::max())};
  vls::Transaction tx(m_db);
  // One statement reads and raises the counter: a second workstation's update
  // of the same row waits for this one and then sees the raised value.
  const vls::RowSet rows = peek
                               ? m_db.query(QStringLiteral("select coalesce(%1,0),forenumzak from sdparam").arg(column))
                               : m_db.query(QLatin1String(of.take), bounded ? end : QVariantList());
  // No row back from a bounded take has two possible causes: the counter is at its end, or sdparam
  // is empty. Reading the counter again tells them apart, as it gives a valid value only when the
  // row exists.
  if (rows.isEmpty() && bounded && !peek) {
    const QVariant at = m_db.scalar(QStringLiteral("select coalesce(%1,0) from sdparam").arg(column));
    if (at.isValid()) OrderCounterAtEnd(at.toLongLong(), false);
  }
  if (rows.isEmpty())
    throw vls::DatabaseError(QStringLiteral("The parameter table sdparam has no row: no number can be handed out."));
  // The peek's select has no limit in its text, so the end of the range is checked here; otherwise
  // it would show a number that a real take refuses.
  if (bounded && peek && rows.value(0).toLongLong() >= end.first().toLongLong())
    OrderCounterAtEnd(rows.value(0).toLongLong(), false);
  const int number = vls::variantToInt(rows.value(0));
  if (orderPrefix) *orderPrefix = vls::variantToString(rows.value(1));
  tx.commit();
  return number;
}

}  // namespace vls::orders
