/*
 * Holds the SQL that documents and reports read their data with, and runs it. DocumentStore
 * methods bind their keys and return the rows of one order, invoice, client, payment or article.
 * ReportStore methods put statements together from shared fragments and run them through
 * ReportContext, which counts them and stops a cancelled report. Order conditions come in as text,
 * which FilterCondition can build, and OrderDays with OrderPasses can cut a long list of orders
 * into date ranges. Many figures exist in two forms, one grouped over every key and one for a
 * single key, and the two must keep the same expressions.
 */
#include "documents/documentstore.h"

#include "catalog/clientname.h"
#include "clients/clientmoneystore.h"
#include "documents/reports/reportstore.h"
#include "platform/database.h"
#include "platform/daynumber.h"

#include <QStringList>
#include <cmath>

namespace vls::documents {

namespace {

// Shared by the lookups by local key and by server key, so both results have the same columns in
// the same places.
const QString kCashOrderColumns = QStringLiteral(
    "formopl, datedost, id_client, proizvnum, ndogovor, datedogovor, name, ulica, fmultfakt, id_zakaz, nik, numzak, "
    "numzaks, dvers, allprice, company, gorod");

// Ends in an open WHERE; OrderHeader appends the key test.
const QString kHeaderColumns = QStringLiteral(
    "SELECT datedost, id_client, proizvnum, ndogovor, datedogovor, name, ulica, fmultfakt, id_zakaz, nik, numzak, "
    "numzaks, dvers, numschet, zakulica, company, gorod, postind, email, tel, telmob FROM zakaz WHERE ");

}  // namespace

// Returns id_zakaz as the invoice line stores it, which is the order's server key and not the
// local key that OrderRequisites expects. The other invoice methods join zakaz to translate it.
RowSet DocumentStore::InvoiceLines(int invoiceIndex) {
  return m_db.query(
      QStringLiteral("SELECT id_zakaz FROM pricedata WHERE status = 0 AND schindex = ? ORDER BY id_index"),
      {invoiceIndex});
}

RowSet DocumentStore::InvoiceFirstLineOrder(int invoiceIndex) {
  // An invoice line keeps the order's server key in id_zakaz.
  return m_db.query(QStringLiteral("SELECT z.id_zakaz FROM pricedata p JOIN zakaz z ON z.id_server = p.id_zakaz "
                                   "WHERE p.status = 0 AND p.schindex = ? AND p.id_index = (SELECT MIN(q.id_index) "
                                   "FROM pricedata q WHERE q.status = 0 AND q.schindex = ?)"),
                    {invoiceIndex, invoiceIndex});
}

// The limit applies after the join, so lines whose order is not in zakaz are passed over. Empty
// only when no live line of the invoice finds an order.
RowSet DocumentStore::InvoiceFirstListedOrder(int invoiceIndex) {
  return m_db.query(QStringLiteral("SELECT z.id_zakaz FROM pricedata p JOIN zakaz z ON z.id_server = p.id_zakaz "
                                   "WHERE p.status = 0 AND p.schindex = ? ORDER BY p.id_index LIMIT 1"),
                    {invoiceIndex});
}

// One row per line: an order standing on two live lines comes twice, and a line whose order is not
// in zakaz is left out.
RowSet DocumentStore::InvoiceOrderNumbers(int invoiceIndex) {
  return m_db.query(QStringLiteral("SELECT z.id_zakaz, z.id_client, z.fmultfakt, z.nik, z.numzak, z.numzaks, z.dvers "
                                   "FROM pricedata p JOIN zakaz z ON z.id_server = p.id_zakaz "
                                   "WHERE p.status = 0 AND p.schindex = ? ORDER BY p.id_index"),
                    {invoiceIndex});
}

RowSet DocumentStore::CashDocumentOrder(int orderId) {
  return m_db.query(QStringLiteral("SELECT ") + kCashOrderColumns + QStringLiteral(" FROM zakaz WHERE id_zakaz = ?"),
                    {orderId});
}

// For callers that hold the server key, such as the one an invoice line keeps. Passing a local
// id_zakaz here would find a different order or none, as the two keys are separate numberings.
RowSet DocumentStore::CashDocumentOrderOfServerId(int orderServerId) {
  return m_db.query(QStringLiteral("SELECT ") + kCashOrderColumns + QStringLiteral(" FROM zakaz WHERE id_server = ?"),
                    {orderServerId});
}

// SaleDocumentRows takes the order's values from this row, so a field added to a sale document has
// to be selected here too.
RowSet DocumentStore::OrderRequisites(int orderId) {
  return m_db.query(QStringLiteral("SELECT proizvnum, ndogovor, datedogovor, name, ulica, allprice, "
                                   "tel, datedost, id_client, fmultfakt, nik, numzak, numzaks, dvers, "
                                   "company, gorod "
                                   "FROM zakaz WHERE id_zakaz = ?"),
                    {orderId});
}

// Takes the server key, unlike OrderRequisites and StatementOrder, which take the local id_zakaz.
RowSet DocumentStore::OrderHeader(int orderServerId) {
  return m_db.query(kHeaderColumns + QStringLiteral("id_server = ?"), {orderServerId});
}

RowSet DocumentStore::StatementOrder(int orderId) {
  return m_db.query(QStringLiteral("SELECT id_zakaz, id_client, fmultfakt, nik, numzak, numzaks, dvers FROM zakaz "
                                   "WHERE id_zakaz = ?"),
                    {orderId});
}

// The test typecomp > 1 leaves the film positions out, and the inner join drops a position whose
// article row is missing. id_spec orders the positions inside a kind.
RowSet DocumentStore::StatementPositions(int orderId) {
  return m_db.query(
      QStringLiteral("SELECT s.Lprezerv, s.edizm, s.typecomp, s.sprice, s.id_compnm, c.namecomp "
                     "FROM speccomp s JOIN components c ON c.id_comp = s.id_compnm "
                     "WHERE s.id_zakaz = ? AND s.status = 0 AND s.typecomp > 1 ORDER BY s.typecomp, s.id_spec"),
      {orderId});
}

// A payment whose status is not 0 gives an empty set, just as an unknown index does, so the caller
// cannot tell the two apart.
RowSet DocumentStore::LivePayment(int paymentIndex) {
  return m_db.query(
      QStringLiteral(
          "SELECT opldate, allprice, formopl, id_formopl, prim FROM opldata WHERE id_index = ? AND status = 0"),
      {paymentIndex});
}

// There is no status test, so a client's requisites are found whatever the status of its row.
RowSet DocumentStore::ClientRequisites(int clientServerId) {
  return m_db.query(
      QStringLiteral("SELECT nik, company, name, gorod, ulica, postind, email, tel, telmob, codokpo, codinn, bank, "
                     "codks, codrs, codbik FROM client WHERE id_server = ?"),
      {clientServerId});
}

// If one id_server stands on several client rows, the lowest id_client comes first, which keeps
// the first row the same from call to call.
RowSet DocumentStore::ClientBuyer(int clientServerId) {
  return m_db.query(QStringLiteral("SELECT nik, name, company, gorod, ulica FROM client WHERE id_server = ? "
                                   "ORDER BY id_client"),
                    {clientServerId});
}

// In these rows the sprice columns are compared as keys and not as prices: sprice with the article
// here, and sprice3 with the head in LinkMembers. The lowest id_comp comes first when several
// heads match.
RowSet DocumentStore::LinkHead(int kind, int headStatus, int article) {
  return m_db.query(QStringLiteral("SELECT id_comp FROM components WHERE typecomp = ? AND status = ? "
                                   "AND sprice = ? ORDER BY id_comp"),
                    {kind, headStatus, article});
}

RowSet DocumentStore::LinkMembers(int kind, int memberStatus, int head) {
  return m_db.query(QStringLiteral("SELECT sprice, sprice1, sprice4 FROM components WHERE typecomp = ? "
                                   "AND status = ? AND sprice3 = ? ORDER BY id_comp"),
                    {kind, memberStatus, head});
}

RowSet DocumentStore::Article(int articleId) {
  return m_db.query(QStringLiteral("SELECT id_comp, typecomp, namecomp, edizmer FROM components WHERE id_comp = ?"),
                    {articleId});
}

}  // namespace vls::documents

namespace vls::documents::reports {

namespace {

// A texture or colour row kept twice under one `id_server` (a deleted row
// beside the live one after a download, or two live rows) must not bring the
// rows joined to it twice. These tables stand in a statement's "from" in
// place of the table itself, aliased by its own name: one row per identity,
// the live one first, then the lowest local key, with `id_server`, `name`
// and `status`. The tables are small, so the ranking costs nothing beside
// the joins over batches and orders.
enum class CatalogTable { Texture, Colour };

QString OneRowPerIdentity(CatalogTable table) {
  // Table and key names come from this fixed pair only.
  const bool texture = table == CatalogTable::Texture;
  const QString name = texture ? QStringLiteral("faktura") : QStringLiteral("mcolor");
  const QString key = texture ? QStringLiteral("id_faktura") : QStringLiteral("id_color");
  // Two rows with id_server 7, one of status 1 and one of status 0, get ranks 2 and 1, and the
  // live one stays. Where every row of an identity is deleted, the lowest key still supplies a
  // name, so a caller that wants live rows tests the status itself. The alias repeats the table's
  // name, which lets the outer statement go on writing faktura.name or mcolor.name.
  return QStringLiteral(
             "(select id_server,name,status from (select id_server,name,status,row_number() over (partition by "
             "id_server order by case when status=0 then 0 else 1 end,%2) as identity_rank from %1) ranked_%1 "
             "where identity_rank=1) %1")
      .arg(name, key);
}

// The texture, colour, texture name and colour name of the batches in
// `components` that meet `batchCondition` (a condition written in the
// program, on "components." columns), once per pair, through
// OneRowPerIdentity, by texture and colour name. The batches are reduced to
// their pairs first, so the names are looked up once per pair, not per batch.
QString FilmPairsSql(const QString& batchCondition) {
  // The three texts go in by one arg call, which does not search inserted text for further
  // markers; chained calls would. The sort is by column position: the two names first, then the
  // two ids to settle equal names. A pair without a texture or colour row drops out at the inner
  // joins.
  return QStringLiteral(
             "select pairs.id_faktura,pairs.id_color,faktura.name,mcolor.name from ((select distinct "
             "components.id_faktura,components.id_color from components where %1) pairs inner join %2 on "
             "faktura.id_server=pairs.id_faktura) inner join %3 on mcolor.id_server=pairs.id_color order by 3, 4, 1, 2")
      .arg(batchCondition, OneRowPerIdentity(CatalogTable::Texture), OneRowPerIdentity(CatalogTable::Colour));
}

// "select `columns`" of the live texture–colour links (`faktwc`) of a live
// texture and colour, through OneRowPerIdentity, by texture and colour name.
// `columns` is a fixed list written in the program.
QString LiveLinksSelect(const QString& columns) {
  // The status tests see only the row that OneRowPerIdentity kept. Since that is the live one
  // whenever it exists, a live link is left out only when its texture or colour has no live row at
  // all.
  return QStringLiteral("select ") + columns +
         QStringLiteral(
             " from (faktwc inner join %1 on faktura.id_server=faktwc.id_faktura) inner join %2 on "
             "mcolor.id_server=faktwc.id_color where (faktwc.status=0)and(faktura.status=0)and"
             "(mcolor.status=0) order by faktura.name,mcolor.name,faktwc.id_num")
             .arg(OneRowPerIdentity(CatalogTable::Texture), OneRowPerIdentity(CatalogTable::Colour));
}

// Ends after "from", so each error list adds its own tables; both have to bring in speccomp and
// zakaz, whose columns are named here.
const QString kErrorColumns = QStringLiteral(
    "select speccomp.id_index,zakaz.zakdate,zakaz.nik,zakaz.numzaks,zakaz.fmultfakt,speccomp.id_compnm,"
    "speccomp.typecomp,speccomp.id_fakt,speccomp.id_col from ");

// Every shipment of the end day counts, whatever its time of day.
QString ShipmentsWithin(qint64 from, qint64 until) {
  // The end is exclusive, so `until` has to be the number of the day after the last one. For a
  // last day of 45000, until is 45001 and a shipment at 45000.75 is still counted.
  return QStringLiteral("(status=0)and(dateotgr>=%1)and(dateotgr<%2)").arg(from).arg(until);
}

// One text for the collected and the streamed list, so both give the same rows, newest first. The
// id_index settles shipments with equal date and number.
QString ShipmentsSql(qint64 from, qint64 until) {
  return QStringLiteral("select id_index,numschet,dateotgr,allprice,id_client,numnakl,prim from specdata where ") +
         ShipmentsWithin(from, until) + QStringLiteral(" order by dateotgr desc,numschet desc,id_index");
}

// The client by the name every list shows it by.
QString ShownClientSql() {
  // Ends in "and": a caller must add at least one bracketed test, or the statement is not valid
  // SQL.
  return QStringLiteral("select id_server,%1 from client where (status=0)and").arg(catalog::ClientDisplayNameSql());
}

// Also ends in "and" and needs a test after it. The inner join leaves out an entry whose id_man
// has no row in movusers.
const QString kSostav = QStringLiteral(
    "SELECT zakaz_sostav.id_zakaz,zakaz_sostav.btype,movusers.id_profile,movusers.id_man,movusers.name from "
    "zakaz_sostav inner join movusers on zakaz_sostav.id_man=movusers.id_man where (zakaz_sostav.status=0)and");

// A column name cannot be bound as a parameter, so it is set into the text. StaffColumn is the
// only form in which a caller can hand one over. The open "where" waits for the caller's
// condition.
QString ColumnPeopleSql(const ReportStore::StaffColumn& roleColumn) {
  return QStringLiteral(
             "SELECT zakaz.id_zakaz,movusers.id_man,movusers.name from zakaz inner join movusers on "
             "zakaz.%1=movusers.id_man where ")
      .arg(roleColumn.name());
}

// The work figures in the order of the pay reports' figure list.
QString DailyPaySql(const QString& orderCondition, qint64 from, qint64 until) {
  // Used by both the collected and the streamed form. Callers read the figures by position, so a
  // column added in the middle shifts those behind it.
  return QStringLiteral("SELECT id_zakaz,id_server,dateizg,pusad,dang,lpshov,dscut,susad,dcut from zakaz where ") +
         ReportStore::MadeWithin(orderCondition, from, until) + QStringLiteral(" order by zakdate, id_zakaz");
}

// The batches the positions of `kind` on the orders of a condition use.
QString BatchesOf(int kind, const QString& orderCondition) {
  // Positions of any status count here, unlike in StockRowsOf, which asks for status 0. The kind
  // is filled in before the condition is joined on, so a percent sign inside the condition is
  // never taken for a marker.
  return QStringLiteral(
             "(id_comp in (SELECT distinct id_comp from speccomp where (typecomp=%1) and (id_zakaz in "
             "(select id_zakaz from zakaz where ")
             .arg(kind) +
         orderCondition + QStringLiteral("))))");
}

// INDEXED BY is no mere hint: SQLite refuses the statement when rep_zakaz is missing or cannot
// serve it. Both index forms are SQLite syntax, so Postgres can only be given Planner, which
// yields the plain table name.
QString OrderTable(OrderScan scan) {
  switch (scan) {
    case OrderScan::ReportIndex:
      return QStringLiteral("zakaz INDEXED BY rep_zakaz");
    case OrderScan::NoIndex:
      return QStringLiteral("zakaz NOT INDEXED");
    case OrderScan::Planner:
      break;
  }
  return QStringLiteral("zakaz");
}

// The filter's condition and the pass's beside it.
QString PassCondition(const QString& orderCondition, const OrderPass& pass) {
  // The brackets keep an "or" in the filter from letting orders of other passes through;
  // pass.condition brings its own leading "and". Its ? markers are filled from pass.params by the
  // caller.
  return pass.condition.isEmpty() ? orderCondition : u'(' + orderCondition + u')' + pass.condition;
}

QString ComponentOrders(const QString& orderCondition) {
  // The column id_zakaz carries no table name, so this suits statements that read speccomp alone.
  // ArticleBatchValue joins components and writes the test out with the table named.
  return QStringLiteral("(id_zakaz in (select id_zakaz from zakaz where ") + orderCondition + QStringLiteral("))");
}

// A film position is listed when its texture and colour rows exist. The
// shared identity of a texture or colour is not unique (a deleted row may
// stand beside the live one), so the rows are asked for, not joined: a join
// would list the position once per row.
const QLatin1StringView kFilmRowsExist(
    "(speccomp.id_fakt in (select id_server from faktura))and(speccomp.id_col in (select id_server from mcolor))");

// The positions of the orders that `orderCondition` names (an SQL condition
// on speccomp.id_zakaz), films with a texture and colour row and others with
// an article row, by order, kind and place; the last column is the batch.
QString PositionsSql(const QString& orderCondition) {
  // Both halves of the union start with these eleven columns. The final ORDER BY counts positions:
  // 1 is id_zakaz, 10 typecomp, 7 id_spec and 2 id_index, so a column inserted here means new
  // numbers there.
  const QString columns = QStringLiteral(
      "speccomp.id_zakaz,speccomp.id_index,speccomp.Lspisan,speccomp.Lobrez,speccomp.Lotxod,speccomp.sopl,"
      "speccomp.id_spec,speccomp.edizm,speccomp.Lprezerv,speccomp.typecomp,speccomp.sprice,");
  // The condition is written into both halves, so one with ? markers would need its values twice.
  // SpecPositions passes a plain number instead, and passes with bound dates go through
  // GroupedPositionsSql, where the condition stands once.
  return QStringLiteral("SELECT ") + columns +
         QStringLiteral(
             "'' as namecomp,0 as sprice4,speccomp.id_fakt as id_compnm,speccomp.id_col,speccomp.id_comp FROM "
             "speccomp WHERE (speccomp.typecomp=1)and(speccomp.status=0)and") +
         kFilmRowsExist + QStringLiteral("and ") + orderCondition + QStringLiteral(" UNION ALL SELECT ") + columns +
         QStringLiteral(
             "components.namecomp,components.sprice4,speccomp.id_compnm,speccomp.id_col,speccomp.id_comp FROM "
             "speccomp "
             "INNER JOIN components on components.id_comp = speccomp.id_compnm WHERE "
             "(speccomp.typecomp>1)and(speccomp.status=0)and ") +
         orderCondition + QStringLiteral(" ORDER BY 1, 10, 7, 2");
}

// The same positions in one pass over the orders' positions instead of two:
// a film is kept when its texture and colour rows exist and any other
// position joins its article row, as the statement above keeps them. The
// rows come in no set order; the columns are the same, an empty name and no
// sprice4 for a film.
QString GroupedPositionsSql(const QString& orderCondition) {
  // The join must be a left one: its own test typecomp>1 matches no article to a film, and an
  // inner join would drop every film. The closing test on components.id_comp then removes the
  // other positions whose article row is missing. The case expression puts the texture id or the
  // article id into one column, as the two halves of PositionsSql do.
  return QStringLiteral(
             "SELECT speccomp.id_zakaz,speccomp.id_index,speccomp.Lspisan,speccomp.Lobrez,speccomp.Lotxod,"
             "speccomp.sopl,speccomp.id_spec,speccomp.edizm,speccomp.Lprezerv,speccomp.typecomp,speccomp.sprice,"
             "components.namecomp,components.sprice4,"
             "case when speccomp.typecomp=1 then speccomp.id_fakt else speccomp.id_compnm end,"
             "speccomp.id_col,speccomp.id_comp FROM speccomp "
             "LEFT JOIN components on (speccomp.typecomp>1)and(components.id_comp = speccomp.id_compnm) "
             "WHERE (speccomp.status=0)and ") +
         orderCondition + QStringLiteral(" and (((speccomp.typecomp=1)and") + kFilmRowsExist +
         QStringLiteral(")or((speccomp.typecomp>1)and(components.id_comp is not null)))");
}

// The columns of one bound position and the join that reads them; a
// statement is "SELECT [key,] " + columns + join + "(condition on speccomp.id_zakaz)".
const QString kStockPositionColumns = QStringLiteral(
    "speccomp.lrezerv+speccomp.lspisan,speccomp.typecomp,components.id_faktura,components.sprice2,"
    "components.sprice3,components.Lall");
// The inner join drops positions without a batch row, and typecomp is tested on the batch, not on
// the position. The trailing "and" waits for the condition on speccomp.id_zakaz.
const QString kStockPositionJoin = QStringLiteral(
    " from speccomp inner join components on components.id_comp=speccomp.id_comp where (speccomp.status=0)and"
    "(components.typecomp<5)and");

// Every column named by its table: the grouped forms join the clients, or
// the textures and colours, as well.
const QString kDealerOrderColumns = QStringLiteral(
    "SELECT zakaz.id_client,zakaz.nik,zakaz.zakdate,zakaz.numzaks,zakaz.id_faktura,zakaz.id_color,zakaz.sopl,"
    "zakaz.splenm,zakaz.dang,zakaz.allprice,zakaz.id_zakaz,zakaz.susad,zakaz.stateopl,zakaz.fmultfakt,zakaz.partm,"
    "zakaz.dvers,zakaz.lprezerv,zakaz.lisp");
// EachMaterialOrder appends the two names behind these columns, so the shared ones keep their
// positions in the single and the grouped form.
const QString kMaterialOrderColumns = QStringLiteral(
    "SELECT zakaz.id_faktura,zakaz.id_color,zakaz.nik,zakaz.zakdate,zakaz.numzaks,zakaz.sopl,zakaz.splenm,"
    "zakaz.susad,zakaz.dang,zakaz.allprice,zakaz.id_zakaz,zakaz.stateopl,zakaz.fmultfakt,zakaz.dvers,"
    "zakaz.lprezerv,zakaz.lisp");

// None of the columns of statuszak is selected by the callers; what the join does is leave out an
// order whose nsatzak has no row there. The outer brackets let the result stand as one table
// inside further joins.
QString StatusJoin(const QString& table) {
  return u'(' + table + QStringLiteral(" INNER JOIN statuszak ON zakaz.nsatzak = statuszak.id_statzak)");
}

// `more` is either empty or starts with "and". The distinct runs over pairs, so a colour ordered
// in two textures gives two rows, while its name is looked up after the orders have been reduced.
QString MaterialColoursSql(const QString& table, const QString& orderCondition, const QString& more) {
  return QStringLiteral(
             "SELECT d.id_faktura,d.id_color,mcolor.name from (SELECT distinct "
             "zakaz.id_faktura,zakaz.id_color from ") +
         table + QStringLiteral(" where (") + orderCondition + u')' + more + QStringLiteral(") d inner join ") +
         OneRowPerIdentity(CatalogTable::Colour) +
         QStringLiteral(" on mcolor.id_server=d.id_color order by mcolor.name, d.id_color");
}

// The single and the grouped queries share these four sums in this order. When no order matches, a
// query without "group by" still returns one row of nulls, while a grouped one returns no row, so
// callers have to handle both.
const QString kSums = QStringLiteral("sum(sopl),sum(susad),sum(splenm-splen),sum(splen-susad)");

// Orders without a nick make one dealer line with an empty name.
const QString kNick = QStringLiteral("coalesce(zakaz.nik,'')");

// The positions of the orders of a condition.
QString PositionsOfOrders(const QString& orderCondition) {
  return QStringLiteral("(id_zakaz in (select id_zakaz from zakaz where ") + orderCondition + QStringLiteral("))");
}

// The stock rows that the chosen orders' valid positions of a kind name.
QString StockRowsOf(const QString& orderCondition, int kind) {
  // An "in" list takes each batch once, however many positions drew on it; a join to speccomp
  // would repeat the batch for every position and multiply any sum over it.
  return QStringLiteral(
             "(id_comp in (SELECT distinct id_comp from speccomp where (speccomp.status=0)and(typecomp=%1) "
             "and ")
             .arg(kind) +
         PositionsOfOrders(orderCondition) + QStringLiteral("))");
}

// The flag swaps the quantity, lprezerv or lspisan, in the first two sums. The third does not
// depend on it, and all three keep their places.
QString PositionSumColumns(bool reserved) {
  return reserved ? QStringLiteral("sum(lprezerv),sum(lprezerv*sprice),sum(sopl*sprice)")
                  : QStringLiteral("sum(lspisan),sum(lspisan*sprice),sum(sopl*sprice)");
}

// For any kind but 1 the text is empty, so the sums then take in positions of every kind and the
// batch alone tells them apart.
QString OnlyFilm(int kind) { return kind == 1 ? QStringLiteral("(typecomp=1)and") : QString(); }

// Tests the kind of the batch, whereas StockRowsOf tests the kind of the position. For kind 2 both
// must agree; for the others only the position's counts.
QString OnlyHarpoon(int kind) { return kind == 2 ? QStringLiteral("(components.typecomp=2)and") : QString(); }

// Callers put "select" and any key columns in front and a condition behind the trailing "and". The
// prices are those of the positions, not of the batches.
const QString kReservedFilm = QStringLiteral(
    "sum(lprezerv),sum(lprezerv*sprice),sum(sopl*sprice) from speccomp "
    "where (typecomp=1)and(speccomp.status=0)and");

}  // namespace

// Postgres needs REPEATABLE READ for the same effect: at its default level each statement sees its
// own snapshot, and two sums of one report could disagree when an order is saved between them.
// EndReadOnly has to follow on every path, failed ones included.
void BeginReadOnly(Database& db) {
  // A deferred transaction on SQLite: it reads one snapshot and never holds
  // the write lock, so other workstations go on writing meanwhile.
  db.exec(db.backend() == Backend::Postgres ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                                            : QStringLiteral("BEGIN"));
}

// A rollback loses nothing, as the transaction only read. A failure, such as no transaction being
// open, is swallowed so that this can run while another exception is unwinding without ending the
// program.
void EndReadOnly(Database& db) noexcept {
  try {
    db.exec(QStringLiteral("ROLLBACK"));
  } catch (...) {
  }
}

namespace {

struct StatusColumn {
  const char* column;
};
// Status k + 1: the date column of that status.
constexpr StatusColumn kStatuses[5] = {{"zakdate"}, {"dateobr"}, {"dateproiz"}, {"dateizg"}, {"dateotgr"}};

QString DayNumberText(const QDate& date, int shift) {
  // The time of day is cut off before the shift is subtracted: 45000.6 with a shift of 2 gives
  // "44998".
  return QString::number(qint64(std::floor(vls::toDayNumber(date))) - shift);
}

}  // namespace

// Joins up to two tests on the chosen statuses, the live test and the optional ids. With a period
// and statuses 1 and 3, an order passes when zakdate or dateproiz lies in the period and its
// nsatzak is 1 or 3. The two tests are not tied together: an order now at status 3 passes by its
// zakdate alone.
QString FilterCondition(const OrderChoice& filter, int dateShift) {
  QString clause;
  if (filter.period) {
    const QString b = DayNumberText(filter.begin, dateShift);
    // One is added to the end day and the test is a strict "less than", so the last day counts in
    // full, whatever the time of day.
    const QString e = QString::number(DayNumberText(filter.end, dateShift).toLongLong() + 1);
    // The period is tested on the date column of each chosen status, so with no status chosen it
    // adds no condition.
    for (int k = 0; k < 5; ++k) {
      if (!filter.statuses[size_t(k)]) continue;
      const QString d = QString::fromLatin1(kStatuses[k].column);
      // The test on 0 keeps out a date stored as 0 even when the begin day is 0 or less. A null
      // date fails the comparisons by itself.
      const QString test = QStringLiteral("((%1<%2) and ( %1>=%3 )and (%1>0))").arg(d, e, b);
      if (!clause.isEmpty())
        clause += (k == 0 ? QStringLiteral("or") : QStringLiteral("or ")) + test;
      else
        clause = test;
    }
  }
  QString list;
  for (int k = 0; k < 5; ++k) {
    if (!filter.statuses[size_t(k)]) continue;
    if (!list.isEmpty())
      list += k == 0 ? QStringLiteral("or(zakaz.nsatzak=1)") : QStringLiteral("or (zakaz.nsatzak=%1)").arg(k + 1);
    else
      list = QStringLiteral("(zakaz.nsatzak=%1)").arg(k + 1);
  }
  // A date clause exists only if a status was chosen, and the same choice fills the list, so the
  // second bracket is never empty when both are joined.
  if (clause.isEmpty())
    clause = list;
  else
    clause = u'(' + clause + QStringLiteral(")and(") + list + u')';
  // The brackets matter: without them "and" would bind to the last "or" term alone, and orders
  // that are not live would pass through the other terms.
  if (clause.isEmpty())
    clause = QStringLiteral("(zakaz.status=0)");
  else
    clause = u'(' + clause + QStringLiteral(") and (zakaz.status=0)");
  // These columns are named with their table because the condition is also used in joins;
  // RolePeopleOfOrders, for one, joins movusers, which has an id_man too.
  if (filter.client) clause += QStringLiteral(" and(zakaz.id_client=%1)").arg(*filter.client);
  if (filter.manager) clause += QStringLiteral(" and(zakaz.id_man=%1)").arg(*filter.manager);
  if (filter.branch) clause += QStringLiteral(" and(zakaz.id_group=%1)").arg(*filter.branch);
  return clause;
}

RowSet ClientsWithLiveOrders(Database& db) {
  // The clients with a live order, each asked for one through the orders by
  // client and status (one seek in an index a client), not every order of
  // the office read for the few thousand clients they name: the dialog opens
  // at once on a million orders, before the user has asked for anything.
  return db.query(QStringLiteral("SELECT distinct %1,client.id_server from client where exists (select 1 from zakaz "
                                 "where zakaz.id_client=client.id_server and zakaz.status=0) order by 1,2")
                      .arg(catalog::ClientDisplayNameSql(QStringLiteral("client."))));
}

RowSet LiveManagers(Database& db) {
  return db.query(QStringLiteral("select name, id_man from movusers where (is_client=0)and(status=0) order by name"));
}

RowSet LiveBranches(Database& db) {
  return db.query(QStringLiteral("select nameg, id_group from movgroup where (status=0) order by nameg"));
}

qint64 OrdersOf(const std::vector<OrderDay>& days) {
  qint64 total = 0;
  for (const OrderDay& d : days) total += d.orders;
  return total;
}

// Groups the days into ranges of at most `most` orders without ever splitting an entry. With most
// = 100 and days of 60, 50 and 130 orders, the passes hold 60, 50 and 130: an entry above the
// limit gets a pass to itself. The days must come in rising order, as OrderDays gives them, or the
// ranges would overlap.
std::vector<OrderPass> OrderPasses(const std::vector<OrderDay>& days, qint64 most) {
  std::vector<OrderPass> passes;
  qint64 inPass = 0;
  double from = 0, to = 0;
  const auto close = [&] {
    // Both bounds are dates taken from the entries and both are inclusive, so neighbouring passes
    // share no order. An empty range writes no pass.
    if (inPass > 0)
      passes.push_back(
          OrderPass{QStringLiteral(" and (zakaz.zakdate>=?) and (zakaz.zakdate<=?)"), QVariantList{from, to}, inPass});
    inPass = 0;
  };
  for (const OrderDay& d : days) {
    // A null zakdate fails every range test, so these orders need a pass of their own, whatever
    // their number. The open range is closed first. SQLite sorts nulls to the front and Postgres
    // to the end, and either place works here.
    if (!d.day) {
      close();
      passes.push_back(OrderPass{QStringLiteral(" and (zakaz.zakdate is null)"), {}, d.orders});
      continue;
    }
    // Tested before the entry is added, and only when the range already holds orders; without that
    // second test an oversized first entry would ask for an empty pass.
    if (inPass > 0 && inPass + d.orders > most) close();
    if (inPass == 0) from = *d.day;
    to = *d.day;
    inPass += d.orders;
  }
  close();
  return passes;
}

// One entry per distinct zakdate value, not per calendar day: two orders with different times on
// one day make two entries. The scan choice should match that of the queries the passes are later
// used with.
std::vector<OrderDay> ReportStore::OrderDays(OrderScan scan, const QString& orderCondition) {
  std::vector<OrderDay> days;
  m_context.ForEachRow(
      QStringLiteral("SELECT zakdate,count(*) from ") + OrderTable(scan) + QStringLiteral(" where ") + orderCondition +
          QStringLiteral(" group by zakdate order by zakdate"),
      [&](const RowReader& r) {
        // A null date stays apart from day 0 by becoming an empty optional, which OrderPasses
        // tests for.
        days.push_back({r.isNull(0) ? std::nullopt : std::optional<double>(r.doubleAt(0)), r.int64At(1)});
      });
  return days;
}

// Finds live positions of kinds below 4, on orders beyond status 2, whose batch row has status 1.
// The test id_comp>0 keeps this list apart from PositionsWithoutBatch, so no position stands in
// both.
RowSet ReportStore::PositionsOnDeletedBatches() {
  return m_context.Query(
      kErrorColumns +
      QStringLiteral("(speccomp inner join zakaz on zakaz.id_zakaz=speccomp.id_zakaz) inner join components on "
                     "components.id_comp=speccomp.id_comp where (speccomp.status=0)and(speccomp.typecomp<4)and"
                     "(speccomp.id_comp>0)and(zakaz.nsatzak>2)and(components.status=1) order by speccomp.id_index"));
}

// No join to components, as there is no batch to read. An id_comp of null meets neither this test
// nor the one for deleted batches.
RowSet ReportStore::PositionsWithoutBatch() {
  return m_context.Query(
      kErrorColumns +
      QStringLiteral("speccomp inner join zakaz on zakaz.id_zakaz=speccomp.id_zakaz where (speccomp.status=0)and"
                     "(speccomp.typecomp<4)and(speccomp.id_comp=0)and(zakaz.nsatzak>2) order by speccomp.id_index"));
}

// Holds the whole list in memory; EachShipment hands over the same rows one at a time.
RowSet ReportStore::Shipments(qint64 from, qint64 until) { return m_context.Query(ShipmentsSql(from, until)); }

void ReportStore::EachShipment(qint64 from, qint64 until, const EachRow& row) {
  m_context.ForEachRow(ShipmentsSql(from, until), row);
}

// Only clients with status 0 are returned, so a shipment may carry an id_client that has no row
// here.
RowSet ReportStore::ShipmentClients(qint64 from, qint64 until) {
  return m_context.Query(ShownClientSql() + QStringLiteral("(id_server in (select id_client from specdata where ") +
                         ShipmentsWithin(from, until) + QStringLiteral(")) order by id_client"));
}

// If one id_server stands on several live client rows, the one with the lowest id_client comes
// first.
RowSet ReportStore::ShownClient(int clientServerId) {
  return m_context.Query(ShownClientSql() + QStringLiteral("(id_server=%1) order by id_client").arg(clientServerId));
}

// The marker stands twice and one arg call fills both, so the list is sorted by the very name it
// shows; id_server settles equal names.
void ReportStore::EachPaymentClient(const EachRow& row) {
  m_context.ForEachRow(QStringLiteral("SELECT id_server,%1,company from client where status=0 order by %1, id_server")
                           .arg(catalog::ClientDisplayNameSql()),
                       row);
}

void ReportStore::EachMoneyMovement(qint64 from, qint64 until, const EachRow& row) {
  // Half open like ShipmentsWithin: `from` is included and `until` is not. The date column differs
  // between the two halves of the union.
  const auto within = [&](const char* date) {
    return QStringLiteral("(%1>=%2)and(%1<%3)").arg(QLatin1String(date)).arg(from).arg(until);
  };
  // Puts payments (type 1) and invoices (type 2) into one list of equal columns; the invoice
  // number fills two of the text columns. A payment of 500 with typeopl 0 arrives as -500. The
  // sort is by position: client, date, then type, so on equal dates a client's payment comes
  // before the invoice.
  const QString sql = QStringLiteral(
                          "SELECT id_client,prim,prim2,formopl,case when typeopl=0 then -allprice else allprice end,"
                          "opldate AS datein,1 as type,id_formopl from opldata where (status=0)and(") +
                      clients::kReceivedCondition + QStringLiteral(" or ") + clients::kRefundCondition +
                      QStringLiteral(")and") + within("opldate") +
                      QStringLiteral(
                          " union all SELECT id_client,numschet as prim,' ' as prim2,numschet as formopl,allprice,"
                          "schetdate AS datein,2 as type,0 from schetdata where (status=0)and") +
                      clients::kInvoicedCondition + QStringLiteral("and") + within("schetdate") +
                      QStringLiteral(" order by 1, 6, 7");
  m_context.ForEachRow(sql, row);
}

RowSet ReportStore::WorkRates() {
  return m_context.Query(
      QStringLiteral("SELECT sprice4,sprice2 from components where (typecomp=10)and(status=0) "
                     "order by id_index"));
}

// Takes the server key: zakaz_sostav.id_zakaz holds it, as the comparison with zakaz.id_server in
// PeopleOnOrders shows.
RowSet ReportStore::PeopleOnOrder(int orderServerId) {
  return m_context.Query(
      kSostav + QStringLiteral("(zakaz_sostav.id_zakaz=%1) order by zakaz_sostav.id_index").arg(orderServerId));
}

// The test id_zakaz>0 keeps out entries that carry no order key, which would otherwise match any
// chosen order whose id_server is 0. Sorting by order keeps the people of one order together.
RowSet ReportStore::PeopleOnOrders(const QString& orderCondition) {
  return m_context.Query(kSostav +
                         QStringLiteral("(zakaz_sostav.id_zakaz>0)and(zakaz_sostav.id_zakaz in "
                                        "(select id_server from zakaz where ") +
                         orderCondition + QStringLiteral(")) order by zakaz_sostav.id_zakaz, zakaz_sostav.id_index"));
}

// Takes the local key, while PeopleOnOrder takes the server key of the same order.
RowSet ReportStore::RolePersonOfOrder(const StaffColumn& roleColumn, int orderId) {
  return m_context.Query(ColumnPeopleSql(roleColumn) +
                         QStringLiteral("(zakaz.id_zakaz=%1) order by movusers.id_index").arg(orderId));
}

// The condition stands in a join with movusers, so a column that both tables have, such as status
// or id_man, must carry its table name, as FilterCondition writes it.
RowSet ReportStore::RolePeopleOfOrders(const StaffColumn& roleColumn, const QString& orderCondition) {
  return m_context.Query(ColumnPeopleSql(roleColumn) + u'(' + orderCondition +
                         QStringLiteral(") order by zakaz.id_zakaz, movusers.id_index"));
}

// Needs at least one profile, since the tests joined by "or" fill a bracket that SQL does not
// accept empty. The key settles equal names.
RowSet ReportStore::WorkshopStaff(const QList<int>& profiles) {
  QStringList tests;
  for (int profile : profiles) tests << QStringLiteral("(id_profile=%1)").arg(profile);
  return m_context.Query(QStringLiteral("SELECT id_man,name from movusers where (status=0)and(is_client=3)and(") +
                         tests.join(QStringLiteral("or")) + QStringLiteral(") order by name, id_man"));
}

// Streams one row per order in order of date, with the key settling equal dates, so two runs over
// the same data list the orders alike.
void ReportStore::EachSalaryOrder(const QString& orderCondition, const EachRow& row) {
  m_context.ForEachRow(QStringLiteral("SELECT id_zakaz,id_server,nik,zakdate,numzaks,dvers,fmultfakt,pusad,dang,"
                                      "lpshov,dscut,susad,dcut,lisp,id_manmont,id_manzamer from zakaz where (") +
                           orderCondition + QStringLiteral(") order by zakdate, id_zakaz"),
                       row);
}

// The brackets stop a condition with a top-level "or" from letting orders through without the date
// test. The range is half open, so `until` is the day after the last one.
QString ReportStore::MadeWithin(const QString& orderCondition, qint64 from, qint64 until) {
  return u'(' + orderCondition + u')' + QStringLiteral("and((dateizg>=%1)and(dateizg<%2))").arg(from).arg(until);
}

RowSet ReportStore::DailyPayOrders(const QString& orderCondition, qint64 from, qint64 until) {
  return m_context.Query(DailyPaySql(orderCondition, from, until));
}

void ReportStore::EachDailyPayOrder(const QString& orderCondition, qint64 from, qint64 until, const EachRow& row) {
  m_context.ForEachRow(DailyPaySql(orderCondition, from, until), row);
}

// Goes from orders to film positions, from those to batches, and from the batches to distinct
// pairs of texture and colour.
RowSet ReportStore::SoldFilmPairs(const QString& orderCondition) {
  return m_context.Query(FilmPairsSql(BatchesOf(1, orderCondition)));
}

// The id_comp here is what WrittenOffByBatch groups by, so the two results can be matched batch by
// batch and added up per texture and colour.
RowSet ReportStore::SoldFilmBatches(const QString& orderCondition) {
  return m_context.Query(QStringLiteral("select id_faktura,id_color,id_comp from components where ") +
                         BatchesOf(1, orderCondition) + QStringLiteral(" order by id_faktura, id_comp"));
}

// Batches with the same namecomp fall into one row. SoldArticleBatches returns each batch with its
// name, which leads from a name back to its batches.
RowSet ReportStore::SoldArticleNames(int kind, const QString& orderCondition) {
  return m_context.Query(QStringLiteral("select distinct components.namecomp from components where ") +
                         BatchesOf(kind, orderCondition) + QStringLiteral(" order by components.namecomp"));
}

RowSet ReportStore::SoldArticleBatches(int kind, const QString& orderCondition) {
  return m_context.Query(QStringLiteral("select id_comp,namecomp from components where ") +
                         BatchesOf(kind, orderCondition) + QStringLiteral(" order by id_comp"));
}

// Sums over every position of the given status, whichever order it belongs to; no order condition
// narrows it. A batch without such positions has no row, whereas WrittenOffOfBatch answers with a
// row of nulls.
RowSet ReportStore::WrittenOffByBatch(int status) {
  return m_context.Query(QStringLiteral("select id_comp,sum(lspisan),sum(lspisan*sprice) from speccomp where "
                                        "(status=%1) group by id_comp")
                             .arg(status));
}

RowSet ReportStore::WrittenOffOfBatch(int batch, int status) {
  return m_context.Query(QStringLiteral("select sum(lspisan),sum(lspisan*sprice) from speccomp where (id_comp=%1)"
                                        "and(status=%2)")
                             .arg(batch)
                             .arg(status));
}

RowSet ReportStore::ComponentArticles(const QString& orderCondition) {
  return m_context.Query(QStringLiteral("select distinct id_compnm from speccomp where (id_compnm>0)and"
                                        "(speccomp.status=0)and(typecomp=3) and ") +
                         ComponentOrders(orderCondition) + QStringLiteral(" order by id_compnm"));
}

// The table components holds articles beside batches, and the article lists here ask for status 5.
// The id_index fixes which row is first if an article has several.
RowSet ReportStore::ComponentArticle(int article) {
  return m_context.Query(
      QStringLiteral("select namecomp,edizmer,sprice2 from components where (id_comp=%1)and(status=5) "
                     "order by id_index")
          .arg(article));
}

// Values the quantity at the price of each position. ArticleBatchValue values the same quantity at
// sprice2 of the batch instead, so the two amounts normally differ.
RowSet ReportStore::ArticleDemand(int article, const QString& orderCondition) {
  return m_context.Query(QStringLiteral("select sum(lprezerv),sum((lprezerv)*sprice) from speccomp where "
                                        "(id_compnm=%1)and(status=0)and ")
                             .arg(article) +
                         ComponentOrders(orderCondition));
}

// The inner join means that a position without a batch row adds nothing to the value, though
// ArticleDemand still counts its quantity.
RowSet ReportStore::ArticleBatchValue(int article, const QString& orderCondition) {
  return m_context.Query(
      QStringLiteral("select sum((speccomp.lprezerv)*(components.sprice2)) from speccomp inner join "
                     "components on speccomp.id_comp=components.id_comp where (speccomp.id_compnm=%1)and"
                     "(speccomp.status=0)and (speccomp.id_zakaz in (select id_zakaz from zakaz where ")
          .arg(article) +
      orderCondition + QStringLiteral("))"));
}

// Gets for all articles at once what ArticleDemand and ArticleBatchValue give for one. Passes cut
// by date, so an article can return in several of them; the caller has to add up the sums and keep
// the flag if any pass sets it.
void ReportStore::EachArticleSums(OrderScan scan, const QString& orderCondition, const OrderPass& pass,
                                  const EachRow& row) {
  // The batches are summed per id_comp before the join, so a key standing on several rows cannot
  // repeat a position. The left join keeps positions without a batch in the first two sums; their
  // null price is skipped by the third. The last column is 1 when at least one position is of kind
  // 3, the kind ComponentArticles lists.
  m_context.ForEachRow(
      QStringLiteral(
          "select speccomp.id_compnm,sum(speccomp.lprezerv),sum((speccomp.lprezerv)*speccomp.sprice),"
          "sum((speccomp.lprezerv)*batches.price),max(case when speccomp.typecomp=3 then 1 else 0 end) "
          "from speccomp left join (select id_comp,sum(sprice2) as price from components group by id_comp) "
          "batches on batches.id_comp=speccomp.id_comp where (speccomp.status=0) and (speccomp.id_compnm>0) and "
          "(speccomp.id_zakaz in (select id_zakaz from ") +
          OrderTable(scan) + QStringLiteral(" where (") + orderCondition + QLatin1Char(')') + pass.condition +
          QStringLiteral(")) group by speccomp.id_compnm"),
      pass.params, row);
}

// An id_comp can come more than once; id_index then decides which name is seen first, as in
// ComponentArticle.
void ReportStore::EachArticleName(const EachRow& row) {
  m_context.ForEachRow(QStringLiteral("select id_comp,namecomp,edizmer from components where status=5 "
                                      "order by id_comp, id_index"),
                       row);
}

// Reads the whole table, whatever the status of a row. Behind the key come the same four figures
// as in BatchOfPosition, also by id_index, so the first row of an id_comp is the same in both.
void ReportStore::EachBatchFigures(const EachRow& row) {
  m_context.ForEachRow(
      QStringLiteral("SELECT id_comp,id_faktura,sprice2,sprice3,Lall from components order by id_index"), row);
}

// The passes are to be run in their own order: each sorts only its own rows by date, and the date
// ranges of OrderPasses follow one another.
void ReportStore::EachSpecOrder(OrderScan scan, const QString& orderCondition, const OrderPass& pass,
                                const EachRow& row) {
  m_context.ForEachRow(QStringLiteral("SELECT id_zakaz,zakdate,dateproiz,dateotgr,nik,dvers,numzaks,fmultfakt,lprezerv,"
                                      "lisp from ") +
                           OrderTable(scan) + QStringLiteral(" where ") + PassCondition(orderCondition, pass) +
                           QStringLiteral(" order by zakdate, id_zakaz"),
                       pass.params, row);
}

// Uses the same scan, condition and pass as EachSpecOrder, so the positions belong to the orders
// of that pass. They arrive unsorted, and id_zakaz in the first column ties each one to its order.
void ReportStore::EachSpecPosition(OrderScan scan, const QString& orderCondition, const OrderPass& pass,
                                   const EachRow& row) {
  const QString inOrders = QStringLiteral("(speccomp.id_zakaz in (select id_zakaz from ") + OrderTable(scan) +
                           QStringLiteral(" where ") + PassCondition(orderCondition, pass) + QStringLiteral("))");
  m_context.ForEachRow(GroupedPositionsSql(inOrders), pass.params, row);
}

// The same positions for a single order, here sorted by kind and place.
RowSet ReportStore::SpecPositions(int orderId) {
  return m_context.Query(PositionsSql(QStringLiteral("(speccomp.id_zakaz=%1)").arg(orderId)));
}

// Starts from the position's own index, not from the batch key. Empty when the position names no
// existing batch.
RowSet ReportStore::BatchOfPosition(int positionIndex) {
  return m_context.Query(QStringLiteral("SELECT components.id_faktura,components.sprice2,"
                                        "components.sprice3,components.Lall from speccomp inner join "
                                        "components on components.id_comp=speccomp.id_comp where "
                                        "(speccomp.id_index=%1) order by components.id_index")
                             .arg(positionIndex));
}

RowSet ReportStore::StockPositionsOfOrder(int orderId) {
  return m_context.Query(QStringLiteral("SELECT ") + kStockPositionColumns + kStockPositionJoin +
                         QStringLiteral("(speccomp.id_zakaz=%1) order by speccomp.id_index").arg(orderId));
}

// The order key stands in front, so every other column lies one place further right than in
// StockPositionsOfOrder. The sort keeps an order's positions together.
void ReportStore::EachStockPositionOfOrders(OrderScan scan, const QString& orderCondition, const EachRow& row) {
  m_context.ForEachRow(QStringLiteral("SELECT speccomp.id_zakaz,") + kStockPositionColumns + kStockPositionJoin +
                           QStringLiteral("(speccomp.id_zakaz in (select id_zakaz from ") + OrderTable(scan) +
                           QStringLiteral(" where ") + orderCondition +
                           QStringLiteral(")) order by speccomp.id_zakaz, speccomp.id_index"),
                       row);
}

// No status test on client, so the dealer of a chosen order is listed even if its row is not live.
// An order whose client has no row adds no dealer.
RowSet ReportStore::Dealers(OrderScan scan, const QString& orderCondition) {
  // A dealer by the name every list shows a client by.
  return m_context.Query(QStringLiteral("SELECT distinct client.id_server,%1 from %2 inner join "
                                        "client on client.id_server=zakaz.id_client where ")
                             .arg(catalog::ClientDisplayNameSql(QStringLiteral("client.")), OrderTable(scan)) +
                         orderCondition + QStringLiteral(" order by 2, 1"));
}

// Also joins statuszak, which Dealers does not, so a dealer listed there can come back without
// orders here.
RowSet ReportStore::DealerOrders(const QString& orderCondition, int dealer) {
  return m_context.Query(
      kDealerOrderColumns +
      QStringLiteral(" from (zakaz INNER JOIN statuszak ON zakaz.nsatzak = statuszak.id_statzak) where (") +
      orderCondition + QStringLiteral(")and(zakaz.id_client=%1) order by zakdate, zakaz.id_zakaz").arg(dealer));
}

// Returns one row in any case, with both values null when no order meets the condition.
RowSet ReportStore::OrderKeySpan(OrderScan scan, const QString& orderCondition) {
  return m_context.Query(QStringLiteral("select min(zakaz.id_zakaz),max(zakaz.id_zakaz) from ") + OrderTable(scan) +
                         QStringLiteral(" where ") + orderCondition);
}

// Sorted by shown name and then by id_server, so two dealers of the same name are not mixed and a
// change of id_server marks the next dealer. The name comes as the last column, behind those
// DealerOrders returns.
void ReportStore::EachDealerOrder(OrderScan scan, const QString& orderCondition, const EachRow& row) {
  const QString shown = catalog::ClientDisplayNameSql(QStringLiteral("client."));
  m_context.ForEachRow(kDealerOrderColumns + u',' + shown + QStringLiteral(" from ((") + OrderTable(scan) +
                           QStringLiteral(" INNER JOIN statuszak ON zakaz.nsatzak = statuszak.id_statzak) "
                                          "inner join client on client.id_server=zakaz.id_client) where (") +
                           orderCondition + QStringLiteral(") order by ") + shown +
                           QStringLiteral(", client.id_server, zakaz.zakdate, zakaz.id_zakaz"),
                       row);
}

RowSet ReportStore::MaterialTextures(OrderScan scan, const QString& orderCondition) {
  // The orders are reduced to their textures before the names are joined,
  // one row per texture even where its row is kept twice.
  return m_context.Query(
      QStringLiteral("SELECT d.id_faktura,faktura.name from (SELECT distinct zakaz.id_faktura from ") +
      OrderTable(scan) + QStringLiteral(" where ") + orderCondition + QStringLiteral(") d inner join ") +
      OneRowPerIdentity(CatalogTable::Texture) +
      QStringLiteral(" on faktura.id_server=d.id_faktura order by faktura.name, d.id_faktura"));
}

RowSet ReportStore::MaterialColours(OrderScan scan, const QString& orderCondition) {
  return m_context.Query(MaterialColoursSql(OrderTable(scan), orderCondition, QString()));
}

RowSet ReportStore::MaterialColoursOfTexture(const QString& orderCondition, int texture) {
  return m_context.Query(MaterialColoursSql(QStringLiteral("zakaz"), orderCondition,
                                            QStringLiteral("and(zakaz.id_faktura=%1)").arg(texture)));
}

RowSet ReportStore::MaterialOrdersOf(const QString& orderCondition, int texture, int colour) {
  return m_context.Query(kMaterialOrderColumns + QStringLiteral(" from ") + StatusJoin(QStringLiteral("zakaz")) +
                         QStringLiteral(" where (") + orderCondition +
                         QStringLiteral(")and(zakaz.id_faktura=%1)and(zakaz.id_color=%2)").arg(texture).arg(colour) +
                         QStringLiteral(" order by zakaz.zakdate, zakaz.id_zakaz"));
}

// Reads the texture id from the order itself, so an order appears even if its texture has no row.
// The rows come in no set order.
void ReportStore::EachOrderTexture(OrderScan scan, const QString& orderCondition, const EachRow& row) {
  m_context.ForEachRow(QStringLiteral("SELECT zakaz.id_zakaz,zakaz.id_faktura from ") + StatusJoin(OrderTable(scan)) +
                           QStringLiteral(" where (") + orderCondition + u')',
                       row);
}

// The id follows each name in the sort, so two textures, or two colours, that share a name stay in
// separate runs and a change of id marks a new group.
void ReportStore::EachMaterialOrder(OrderScan scan, const QString& orderCondition, const EachRow& row) {
  m_context.ForEachRow(
      kMaterialOrderColumns + QStringLiteral(",faktura.name,mcolor.name from ((") + StatusJoin(OrderTable(scan)) +
          QStringLiteral(" inner join faktura on faktura.id_server=zakaz.id_faktura) inner join mcolor on "
                         "mcolor.id_server=zakaz.id_color) where (") +
          orderCondition +
          QStringLiteral(") order by faktura.name, zakaz.id_faktura, mcolor.name, zakaz.id_color, zakaz.zakdate, "
                         "zakaz.id_zakaz"),
      row);
}

RowSet ReportStore::OrderTextures(const QString& orderCondition) {
  // The orders are reduced to their textures before the names are joined,
  // one row per texture even where its row is kept twice.
  return m_context.Query(QStringLiteral("SELECT d.id_faktura,faktura.name from (SELECT distinct zakaz.id_faktura "
                                        "from zakaz where ") +
                         orderCondition + QStringLiteral(") d inner join ") + OneRowPerIdentity(CatalogTable::Texture) +
                         QStringLiteral(" on faktura.id_server=d.id_faktura order by d.id_faktura"));
}

// A texture without chosen orders has no row here, while TextureSumsOf returns a row of nulls for
// it.
RowSet ReportStore::TextureSums(const QString& orderCondition) {
  return m_context.Query(QStringLiteral("select zakaz.id_faktura,") + kSums + QStringLiteral(" from zakaz where ") +
                         orderCondition + QStringLiteral(" group by zakaz.id_faktura"));
}

RowSet ReportStore::TextureSumsOf(const QString& orderCondition, int texture) {
  return m_context.Query(QStringLiteral("select ") + kSums + QStringLiteral(" from zakaz where ") + orderCondition +
                         QStringLiteral(" and(id_faktura=%1)").arg(texture));
}

// The link is tested with "exists" and not joined, so two live links of one pair do not list it
// twice. A pair without a live link is left out.
RowSet ReportStore::LinkedOrderColours(const QString& orderCondition) {
  return m_context.Query(
      QStringLiteral("SELECT d.id_faktura,d.id_color,mcolor.name from (SELECT distinct "
                     "zakaz.id_faktura,zakaz.id_color from zakaz where ") +
      orderCondition +
      QStringLiteral(" and exists (select 1 from faktwc where faktwc.id_faktura=zakaz.id_faktura and "
                     "faktwc.id_color=zakaz.id_color and faktwc.status=0)) d inner join ") +
      OneRowPerIdentity(CatalogTable::Colour) +
      QStringLiteral(" on mcolor.id_server=d.id_color order by mcolor.name, d.id_color"));
}

// Covers every ordered pair, linked or not, so it can hold rows that LinkedOrderColours does not
// name. The sums start at the third column.
RowSet ReportStore::ColourSums(const QString& orderCondition) {
  return m_context.Query(QStringLiteral("select zakaz.id_faktura,zakaz.id_color,") + kSums +
                         QStringLiteral(" from zakaz where ") + orderCondition +
                         QStringLiteral(" group by zakaz.id_faktura,zakaz.id_color"));
}

// Lists colours whether or not a live link exists. LiveLink answers that for one pair, and
// LinkedOrderColours does both steps for all textures at once.
RowSet ReportStore::OrderColoursOfTexture(const QString& orderCondition, int texture) {
  return m_context.Query(QStringLiteral("SELECT d.id_color,mcolor.name from (SELECT distinct zakaz.id_color from zakaz "
                                        "where ") +
                         orderCondition + QStringLiteral(" and(id_faktura=%1)) d inner join ").arg(texture) +
                         OneRowPerIdentity(CatalogTable::Colour) +
                         QStringLiteral(" on mcolor.id_server=d.id_color order by mcolor.name, d.id_color"));
}

RowSet ReportStore::LiveLink(int texture, int colour) {
  return m_context.Query(QStringLiteral("SELECT faktwc.id_num FROM faktwc where (faktwc.id_faktura=%1) "
                                        "and (faktwc.id_color=%2) and(faktwc.status=0)")
                             .arg(texture)
                             .arg(colour));
}

RowSet ReportStore::ColourSumsOf(const QString& orderCondition, int texture, int colour) {
  // The first marker takes the colour and the second the texture, the reverse of the parameter
  // order.
  return m_context.Query(QStringLiteral("select ") + kSums + QStringLiteral(" from zakaz where ") + orderCondition +
                         QStringLiteral(" and(id_color=%1)and(id_faktura=%2)").arg(colour).arg(texture));
}

RowSet ReportStore::OrderNicks(const QString& orderCondition) {
  return m_context.Query(QStringLiteral("SELECT distinct ") + kNick + QStringLiteral(" from zakaz where ") +
                         orderCondition + QStringLiteral(" order by 1"));
}

void ReportStore::EachNickTextureArea(const QString& orderCondition, const EachRow& row) {
  m_context.ForEachRow(QStringLiteral("select zakaz.id_faktura,") + kNick +
                           QStringLiteral(",sum(sopl) from zakaz where ") + orderCondition +
                           QStringLiteral(" group by zakaz.id_faktura,") + kNick,
                       row);
}

// The nick is free text and is therefore bound, while the texture is an integer set into the
// statement. Because kNick turns null into an empty text, an empty nick finds the orders that have
// none.
RowSet ReportStore::NickTextureSums(const QString& orderCondition, const QString& nick, int texture) {
  return m_context.Query(QStringLiteral("select ") + kSums + QStringLiteral(" from zakaz where ") + orderCondition +
                             QStringLiteral(" and(") + kNick + QStringLiteral("=?)") +
                             QStringLiteral(" and(id_faktura=%1)").arg(texture),
                         {nick});
}

// Every stock sum goes through here. `where` must not end in "and", as the store clause brings its
// own, and `group` is either empty or starts with a blank. Clause and parameter depend on the same
// flag, so the number of markers and of values stays equal.
RowSet ReportStore::StockSums(const QString& select, const QString& where, const QString& group, int store) {
  // The store is bound; 0 or less is every store.
  const bool oneStore = store > 0;
  const QString storeClause = oneStore ? QStringLiteral("and(id_sclad=?)") : QString();
  return m_context.Query(select + QStringLiteral(" from components where ") + where + storeClause + group,
                         oneStore ? QVariantList{store} : QVariantList{});
}

RowSet ReportStore::LiveLinks() {
  return m_context.Query(LiveLinksSelect(QStringLiteral("faktwc.id_faktura,faktwc.id_color")));
}

RowSet ReportStore::FilmStockByTexture(int store) {
  return StockSums(QStringLiteral("select id_faktura,sum(coalesce(LOst,0)+coalesce(Lprezerv,0)),sum(Lost*sprice2)"),
                   QStringLiteral("(typecomp=1)and(status=0)"), QStringLiteral(" group by id_faktura"), store);
}

RowSet ReportStore::FilmStockByColour(int store) {
  // The coalesce calls matter: with LOst 12 and Lprezerv null, plain addition gives null and the
  // sum would skip the batch, while here it counts as 12.
  return StockSums(QStringLiteral("select "
                                  "id_faktura,id_color,sum(coalesce(LOst,0)+coalesce(Lprezerv,0)),sum((coalesce(LOst,"
                                  "0)+coalesce(Lprezerv,0))*"
                                  "sprice2)"),
                   QStringLiteral("(typecomp=1)and(status=0)"), QStringLiteral(" group by id_faktura,id_color"), store);
}

RowSet ReportStore::FilmStockOfTexture(int texture, int store) {
  return StockSums(QStringLiteral("select sum(coalesce(LOst,0)+coalesce(Lprezerv,0)),sum(Lost*sprice2)"),
                   QStringLiteral("(typecomp=1)and(status=0)and(id_faktura=%1)").arg(texture), QString(), store);
}

RowSet ReportStore::FilmStockOfColour(int texture, int colour, int store) {
  return StockSums(
      QStringLiteral("select "
                     "sum(coalesce(LOst,0)+coalesce(Lprezerv,0)),sum((coalesce(LOst,0)+"
                     "coalesce(Lprezerv,0))*sprice2)"),
      QStringLiteral("(typecomp=1)and(status=0)and(id_faktura=%1)and(id_color=%2)").arg(texture).arg(colour), QString(),
      store);
}

// Despite its name, id_compname holds the article's id: ArticleStockOf compares the same column
// with an integer.
RowSet ReportStore::ArticleStockByArticle(int kind, int store) {
  return StockSums(QStringLiteral("select "
                                  "id_compname,sum(coalesce(LOst,0)+coalesce(Lprezerv,0)),sum((coalesce(LOst,0)+"
                                  "coalesce(Lprezerv,0))*sprice2)"),
                   QStringLiteral("(status=0)and(typecomp=%1)").arg(kind), QStringLiteral(" group by id_compname"),
                   store);
}

RowSet ReportStore::ArticleStockOf(int kind, int article, int store) {
  return StockSums(
      QStringLiteral("select "
                     "sum(coalesce(LOst,0)+coalesce(Lprezerv,0)),sum(("
                     "coalesce(LOst,0)+coalesce(Lprezerv,0))*sprice2)"),
      QStringLiteral("(status=0)and(typecomp=%1)").arg(kind) + QStringLiteral("and(id_compname=%1)").arg(article),
      QString(), store);
}

RowSet ReportStore::ArticlesOfKind(int kind) {
  return m_context.Query(QStringLiteral("select id_comp,namecomp from components where (typecomp=%1) and "
                                        "(status=5) order by namecomp,id_comp")
                             .arg(kind));
}

// Only the inner select asks for status 5, so other rows with the same id_comp come back as well.
// Sorted by id_index inside a key, the first of them is the one ArticleUnit returns first.
RowSet ReportStore::ArticleUnits(int kind) {
  const QString articleIds =
      QStringLiteral("(select id_comp from components where (typecomp=%1) and (status=5))").arg(kind);
  return m_context.Query(QStringLiteral("select id_comp,edizmer,namecomp from components where id_comp in ") +
                         articleIds + QStringLiteral(" order by id_comp,id_index"));
}

RowSet ReportStore::ArticleUnit(int article) {
  return m_context.Query(QStringLiteral("select edizmer,namecomp from components where (id_comp=%1) "
                                        "order by id_index")
                             .arg(article));
}

// The status is that of the position and is set by the caller; the kind only matters when it is 1.
// The result has rows just for batches with matching positions.
RowSet ReportStore::PositionSumsByBatch(const QString& orderCondition, int kind, int status, bool reserved) {
  return m_context.Query(QStringLiteral("select id_comp,") + PositionSumColumns(reserved) +
                         QStringLiteral(" from speccomp where ") + OnlyFilm(kind) +
                         QStringLiteral("(status=%1)and").arg(status) + PositionsOfOrders(orderCondition) +
                         QStringLiteral(" group by id_comp"));
}

// The batch is selected as a constant, so the columns line up with those of PositionSumsByBatch.
// If nothing matches, there is still one row: the batch number and three nulls.
RowSet ReportStore::PositionSumsOfBatch(const QString& orderCondition, int kind, int status, int batch, bool reserved) {
  return m_context.Query(QStringLiteral("select %1,").arg(batch) + PositionSumColumns(reserved) +
                         QStringLiteral(" from speccomp where ") + OnlyFilm(kind) +
                         QStringLiteral("(id_comp=%1)and(status=%2)and").arg(batch).arg(status) +
                         PositionsOfOrders(orderCondition));
}

// Names are taken from the batches, so batches that share a name give one row;
// TradedArticleBatches lists them one by one with their price sprice2.
RowSet ReportStore::TradedArticleNames(const QString& orderCondition, int kind) {
  return m_context.Query(QStringLiteral("select distinct components.namecomp from components where ") +
                         OnlyHarpoon(kind) + StockRowsOf(orderCondition, kind) +
                         QStringLiteral(" order by components.namecomp"));
}

RowSet ReportStore::TradedArticleBatches(const QString& orderCondition, int kind) {
  return m_context.Query(QStringLiteral("select id_comp,sprice2,namecomp from components where ") + OnlyHarpoon(kind) +
                         StockRowsOf(orderCondition, kind) + QStringLiteral(" order by id_comp"));
}

RowSet ReportStore::TradedFilmPairs(const QString& orderCondition) {
  return m_context.Query(FilmPairsSql(StockRowsOf(orderCondition, 1)));
}

RowSet ReportStore::TradedFilmBatches(const QString& orderCondition) {
  return m_context.Query(QStringLiteral("select id_faktura,id_color,id_comp,sprice2 from components where ") +
                         StockRowsOf(orderCondition, 1) + QStringLiteral(" order by id_faktura, id_comp"));
}

// Groups by the texture and colour of the position, not of its batch, so reserved film that has no
// batch yet is counted too.
RowSet ReportStore::ReservedFilmSums(const QString& orderCondition) {
  return m_context.Query(QStringLiteral("select id_fakt,id_col,") + kReservedFilm + PositionsOfOrders(orderCondition) +
                         QStringLiteral(" group by id_fakt,id_col"));
}

RowSet ReportStore::ReservedFilmSumsOf(const QString& orderCondition, int texture, int colour) {
  return m_context.Query(QStringLiteral("select ") + kReservedFilm +
                         QStringLiteral("(id_fakt=%1)and(id_col=%2)and").arg(texture).arg(colour) +
                         PositionsOfOrders(orderCondition));
}

// Statuses 0 and 2 pass here as they do in StockedBatchesSql, so every pair listed has at least
// one batch in StockedFilmBatches. The "or" needs its bracket beside the kind test.
RowSet ReportStore::StockedFilmPairs() {
  return m_context.Query(FilmPairsSql(QStringLiteral("((components.status=0)or(components.status=2))and(typecomp=1)")));
}

namespace {

// One column list serves films and articles, so the three callers get rows of the same shape.
// `where` must be made of bracketed tests, as it follows an "and" directly.
QString StockedBatchesSql(const QString& where) {
  return QStringLiteral(
             "select id_comp,sprice2,LAll,datepost,id_faktura,id_color,id_compname from "
             "components where ((status=0)or(status=2))and") +
         where + QStringLiteral(" order by id_faktura,id_comp");
}

}  // namespace

RowSet ReportStore::StockedBatchesOfKind(int kind) {
  return m_context.Query(StockedBatchesSql(QStringLiteral("(typecomp=%1)").arg(kind)));
}

RowSet ReportStore::StockedFilmBatches(int texture, int colour) {
  return m_context.Query(
      StockedBatchesSql(QStringLiteral("(typecomp=1)and(id_faktura=%1)and(id_color=%2)").arg(texture).arg(colour)));
}

RowSet ReportStore::StockedArticleBatches(int kind, int article) {
  return m_context.Query(StockedBatchesSql(QStringLiteral("(typecomp=%1)and(id_compname=%2)").arg(kind).arg(article)));
}

// The same rows as ArticlesOfKind with the columns the other way round: the name first, then the
// id.
RowSet ReportStore::TradedArticles(int kind) {
  return m_context.Query(QStringLiteral("select namecomp,id_comp from components where (status=5)and(typecomp=%1) "
                                        "order by namecomp,id_comp")
                             .arg(kind));
}

namespace {

// The key columns of the stock and position tables, the rows a sheet
// reads and the store, as a scope gives them.
QString StockKeys(const MovementScope& s) {
  // The two tables name the same keys differently: a film is id_faktura and id_color in components
  // but id_fakt and id_col in speccomp. A film has two key columns and an article one, so the sums
  // behind them start at the third or at the second column.
  return s.Film() ? QStringLiteral("id_faktura,id_color") : QStringLiteral("id_compname");
}
QString PositionKeys(const MovementScope& s) {
  return s.Film() ? QStringLiteral("id_fakt,id_col") : QStringLiteral("id_compnm");
}
QString StockWhere(const MovementScope& s) {
  // The statuses stand in a bracket because further tests follow with "and".
  return QStringLiteral("(typecomp=%1)and(status=0 or status=2)").arg(s.kind);
}
QString PositionWhere(const MovementScope& s) {
  // Positions with no batch (id_comp 0) are no stock movement and stay out.
  return QStringLiteral("(id_comp>0)and(status=0)and(typecomp=%1)").arg(s.kind);
}
QString StockKeyTest(const MovementScope& s) {
  return s.Film() ? QStringLiteral("and(id_faktura=?)and(id_color=?)") : QStringLiteral("and(id_compname=?)");
}
QString PositionKeyTest(const MovementScope& s) {
  return s.Film() ? QStringLiteral("and(id_fakt=?)and(id_col=?)") : QStringLiteral("and(id_compnm=?)");
}
// Gives one value for each marker that StockKeyTest or PositionKeyTest writes, in the same order.
// All three choose by Film(), so a change to one has to be made in the others.
QVariantList KeyParams(const MovementScope& s, const MovementKey& key) {
  return s.Film() ? QVariantList{key.first, key.second} : QVariantList{key.first};
}
QString InStore(const MovementScope& s) { return s.store > 0 ? QStringLiteral("and(id_sclad=?)") : QString(); }
// Must test the same thing as InStore, which writes the marker. The callers put that clause behind
// every other marker, so this value always goes last.
QVariantList StoreParams(const MovementScope& s) { return s.store > 0 ? QVariantList{s.store} : QVariantList{}; }

}  // namespace

// An ungrouped sum over no rows still returns one row holding null, so that case reaches
// variantToDouble and not the isEmpty branch.
double ReportStore::SumOf(const QString& sql, const QVariantList& params) {
  RowSet r = m_context.Query(sql, params);
  return r.isEmpty() ? 0.0 : variantToDouble(r.row(0).value(0));
}

RowSet ReportStore::StoreName(int store) {
  return m_context.Query(QStringLiteral("select namesclad from sclad where id_sclad=?"), {store});
}

RowSet ReportStore::LiveLinksNamed() {
  return m_context.Query(LiveLinksSelect(QStringLiteral("faktwc.id_faktura,faktwc.id_color,faktura.Name,mcolor.Name")));
}

RowSet ReportStore::ArticlesNamed(int kind) {
  return m_context.Query(QStringLiteral("select distinct id_comp,namecomp from components where (typecomp=%1) "
                                        "and (components.status=5) order by components.namecomp,id_comp")
                             .arg(kind));
}

// Gives per key in one pass what StockBefore and Incoming give for a single key. With begin 100
// and afterEnd 131, a batch of datepost 99.5 falls into the first sum, one of 100 into the second
// and one of 131 into neither. The dates are tested inside the sums, so a key whose batches all
// come later still has a row, with zeros.
RowSet ReportStore::StockMovements(const MovementScope& s) {
  // The markers in the select list come before the one in "where", which is why the three dates
  // precede the store value.
  return m_context.Query(
      QStringLiteral("select ") + StockKeys(s) +
          QStringLiteral(",sum(case when datepost<? then LAll-Lrezerv-Lbrak else 0 end),"
                         "sum(case when (datepost>=?)and(datepost<?) then LAll-Lbrak-Lrezerv else 0 end) "
                         "from components where ") +
          StockWhere(s) + InStore(s) + QStringLiteral(" group by ") + StockKeys(s),
      QVariantList{s.begin, s.begin, s.afterEnd} + StoreParams(s));
}

// Three sums by datespis: Lspisan before the period, then Lrezerv and Lspisan inside it. They
// match WrittenOffBefore and the two columns of PeriodPositions, except that a key with positions
// only outside the period gives 0 here and null there.
RowSet ReportStore::PositionMovements(const MovementScope& s) {
  return m_context.Query(
      QStringLiteral("select ") + PositionKeys(s) +
          QStringLiteral(",sum(case when datespis<? then Lspisan else 0 end),"
                         "sum(case when (datespis>=?)and(datespis<?) then Lrezerv else 0 end),"
                         "sum(case when (datespis>=?)and(datespis<?) then Lspisan else 0 end) from speccomp where ") +
          PositionWhere(s) + InStore(s) + QStringLiteral(" group by ") + PositionKeys(s),
      QVariantList{s.begin, s.begin, s.afterEnd, s.begin, s.afterEnd} + StoreParams(s));
}

// Groups by the exact datespis, so a month can have many rows and the caller sorts them into
// months. The last entry of monthStarts is the exclusive end: twelve months need thirteen entries,
// and the list must not be empty.
RowSet ReportStore::MonthlyWriteOffs(const MovementScope& s) {
  return m_context.Query(QStringLiteral("select ") + PositionKeys(s) +
                             QStringLiteral(",datespis,sum(Lspisan) from speccomp where ") + PositionWhere(s) +
                             QStringLiteral("and(datespis>=?)and(datespis<?)") + InStore(s) +
                             QStringLiteral(" group by ") + PositionKeys(s) + QStringLiteral(",datespis"),
                         QVariantList{s.monthStarts.first(), s.monthStarts.last()} + StoreParams(s));
}

// An existence test for a key: one row if it has a batch of status 0 or 2 in the store, whatever
// its date, and no row otherwise. The dialect supplies the limit clause, as its wording depends on
// the database.
RowSet ReportStore::AnyBatch(const MovementScope& s, const MovementKey& key) {
  return m_context.Query(QStringLiteral("select id_comp from components where ") + StockWhere(s) + StockKeyTest(s) +
                             InStore(s) + m_context.db.dialect().limit(1),
                         KeyParams(s, key) + StoreParams(s));
}

// The values follow the markers in the text: the date, the key, then the store. Moving a clause in
// the statement means moving its value too.
double ReportStore::StockBefore(const MovementScope& s, const MovementKey& key) {
  return SumOf(QStringLiteral("select sum(LAll-Lrezerv-Lbrak)") + QStringLiteral(" from components where ") +
                   StockWhere(s) + QStringLiteral("and(datepost<?)") + StockKeyTest(s) + InStore(s),
               QVariantList{s.begin} + KeyParams(s, key) + StoreParams(s));
}

// Reads positions, so it needs PositionKeyTest; the key test for components names columns that
// speccomp does not use for these keys.
double ReportStore::WrittenOffBefore(const MovementScope& s, const MovementKey& key) {
  return SumOf(QStringLiteral("select sum(Lspisan)") + QStringLiteral(" from speccomp where ") + PositionWhere(s) +
                   QStringLiteral("and(datespis<?)") + PositionKeyTest(s) + InStore(s),
               QVariantList{s.begin} + KeyParams(s, key) + StoreParams(s));
}

// Returns the row itself because it holds two sums; both are null when the key has no position in
// the period.
RowSet ReportStore::PeriodPositions(const MovementScope& s, const MovementKey& key) {
  return m_context.Query(QStringLiteral("select sum(Lrezerv),sum(Lspisan)") + QStringLiteral(" from speccomp where ") +
                             PositionWhere(s) + QStringLiteral("and(datespis>=?)and(datespis<?)") + PositionKeyTest(s) +
                             InStore(s),
                         QVariantList{s.begin, s.afterEnd} + KeyParams(s, key) + StoreParams(s));
}

// The same quantity as the second sum of StockMovements; if one expression changes, the other has
// to follow or the two forms disagree.
double ReportStore::Incoming(const MovementScope& s, const MovementKey& key) {
  return SumOf(QStringLiteral("select sum(LAll-Lbrak-Lrezerv)") + QStringLiteral(" from components where ") +
                   StockWhere(s) + QStringLiteral("and(datepost>=?)and(datepost<?)") + StockKeyTest(s) + InStore(s),
               QVariantList{s.begin, s.afterEnd} + KeyParams(s, key) + StoreParams(s));
}

// Month 0 is the first one, and the next start is its exclusive end, so `month` may go up to the
// number of starts minus 2.
double ReportStore::WrittenOffInMonth(const MovementScope& s, const MovementKey& key, int month) {
  return SumOf(QStringLiteral("select sum(Lspisan)") + QStringLiteral(" from speccomp where ") + PositionWhere(s) +
                   QStringLiteral("and(datespis>=?)and(datespis<?)") + PositionKeyTest(s) + InStore(s),
               QVariantList{s.monthStarts[month], s.monthStarts[month + 1]} + KeyParams(s, key) + StoreParams(s));
}

}  // namespace vls::documents::reports

namespace vls::documents::reports {

// Cancelling is noticed before a statement starts; one already running is not interrupted from
// here. The count goes up before the query, so a failing statement is counted as well.
RowSet ReportContext::Query(const QString& sql, const QVariantList& params) {
  if (cancelled()) throw ReportCancelled();
  ++statements;
  return db.query(sql, params);
}

// Only forwards, so the cancel test and the count happen once, in the other overload.
void ReportContext::ForEachRow(const QString& sql, const std::function<void(const RowReader& row)>& row) {
  ForEachRow(sql, {}, row);
}

// The callback is given the live reader, which the next step moves on, so it must copy whatever it
// needs later.
void ReportContext::ForEachRow(const QString& sql, const QVariantList& params,
                               const std::function<void(const RowReader& row)>& row) {
  if (cancelled()) throw ReportCancelled();
  ++statements;
  RowReader reader = db.stream(sql, params);
  int seen = 0;
  while (reader.next()) {
    row(reader);
    // Asked once per 4096 rows to keep the test cheap in long lists. The row has been handed over
    // by then, so a caller that gets ReportCancelled may hold part of a list and has to discard
    // it.
    if (++seen % 4096 == 0 && cancelled()) throw ReportCancelled();
  }
}

}  // namespace vls::documents::reports
