/*
 * Holds the SQL behind the calculation: PositionStore works on an order's positions, their stock
 * batches and the order rows, PriceStore on the catalogue, its prices and the client's reductions.
 * Apart from the two stamping updates and the row lock, the methods only read, and none opens a
 * transaction, so a caller that needs several steps to hold together must open one itself. Values
 * are bound to placeholders, while the text joined into a statement consists of constants, column
 * names and dialect fragments. In `components` a catalogue article (status 5) and its stock
 * batches (status 0) are separate rows: a batch's id_compname holds the article's id_comp. Many
 * lookups take the first row, so their sort order decides the answer.
 */
#include "calc/positionstore.h"

#include "calc/pricestore.h"
#include "platform/database.h"
#include "platform/records/speccomp.h"
#include "platform/schema/schematables.h"
#include "platform/sqldialect.h"
#include "stock/stockbalance.h"

namespace vls::calc {

namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;

namespace {

// Reads by row index and leaves the row set's cursor alone. The statement handed in must select
// id_comp.
QList<int> BatchKeysOf(const RowSet& rows) {
  QList<int> out;
  for (int i = 0; i < rows.recordCount(); ++i) out << variantToInt(speccomp::id_comp.valueAt(rows, i));
  return out;
}

}  // namespace

// The lock lasts until the surrounding transaction ends, so outside one it protects nothing
// afterwards. PostgreSQL refuses "for update" on an aggregate such as max(id_spec), so the order
// row is locked in place of the numbers. On another backend this does nothing.
void PositionStore::LockOrder(int orderId) {
  if (m_db.backend() == Backend::Postgres)
    m_db.query(QStringLiteral("select id_zakaz from zakaz where id_zakaz=? for update"), {orderId});
}

// Deleted positions count too: live numbers 1 and 2 beside a deleted 5 give 5, so the next number
// does not collide with the deleted row. Two sessions can read the same maximum unless the order
// was locked first.
int PositionStore::HighestNumber(int orderId) {
  return variantToInt(m_db.scalar(QStringLiteral("select max(id_spec) from speccomp where id_zakaz=?"), {orderId}));
}

// Has no order filter of its own: whichever rows meet the shared condition are stamped, each
// taking its own id_index as id_specdb.
void PositionStore::StampUnstamped(int repcode) {
  // Through the index of the unstamped positions: its condition word for word.
  m_db.exec(QStringLiteral("update speccomp set id_specdb=id_index,repcode=? where ") + schema::UnstampedPositions,
            {repcode});
}

// Restamps the order's positions whether or not they were stamped before, deleted ones included.
// The values are bound in the order of the statement, so orderId comes last although it is the
// first parameter.
void PositionStore::StampOrder(int orderId, int orderServerId, int repcode) {
  m_db.exec(QStringLiteral("update speccomp set id_servzak=?,id_specdb=id_index,repcode=? where id_zakaz=?"),
            {orderServerId, repcode, orderId});
}

// No status condition, so deleted positions count and 0 means that the order has no position rows
// at all.
int PositionStore::PositionCount(int orderId) {
  return variantToInt(m_db.scalar(QStringLiteral("select count(*) from speccomp where id_zakaz=?"), {orderId}));
}

// Unlike PositionCount this leaves deleted rows out: an order whose numcomp 1 positions are all
// deleted gives 0 here but not there.
int PositionStore::LiveAutomaticCount(int orderId) {
  return variantToInt(m_db.scalar(
      QStringLiteral("select count(*) from speccomp where id_zakaz=? and status=0 and numcomp=1"), {orderId}));
}

// Batches named by deleted positions are included, since status is not tested; a balance that must
// drop such a position can thus still be found. Kinds below 4 are those bound to stock, and
// id_comp 0 means no batch was assigned. Each batch comes once, however many positions share it.
QList<int> PositionStore::BoundBatches(int orderId) {
  return BatchKeysOf(m_db.query(QStringLiteral("select distinct id_comp from speccomp where id_zakaz=? and typecomp<4 "
                                               "and id_comp>0 order by id_comp"),
                                {orderId}));
}

// Narrows BoundBatches to numcomp 1, and like it keeps the batches of deleted positions.
QList<int> PositionStore::AutomaticBatches(int orderId) {
  return BatchKeysOf(m_db.query(QStringLiteral("select distinct id_comp from speccomp where id_zakaz=? and numcomp=1 "
                                               "and typecomp<4 and id_comp>0 order by id_comp"),
                                {orderId}));
}

// Differs from AutomaticBatches in more than the numcomp value: status=0 leaves out batches that
// only deleted positions name.
QList<int> PositionStore::MountingBatches(int orderId) {
  return BatchKeysOf(m_db.query(QStringLiteral("select distinct id_comp from speccomp where id_zakaz=? and numcomp=2 "
                                               "and status=0 and typecomp<4 and id_comp>0 order by id_comp"),
                                {orderId}));
}

// An article used in two positions comes back twice, each time with its own Lprezerv, so a caller
// can treat the quantities separately or add them. The numcomp value is bound first, against the
// parameter order.
RowSet PositionStore::LinkOwners(int orderId, int numcomp) {
  return m_db.query(QStringLiteral("select id_compnm,Lprezerv from speccomp where id_compnm>0 and "
                                   "Lprezerv>0 and numcomp=? and status=0 and id_zakaz=? order by id_index"),
                    {numcomp, orderId});
}

// The parentheses around the two status tests are needed: "and" binds tighter than "or", so
// without them the status 0 positions of other orders would be read too. Sorting by id_index after
// id_spec keeps positions that share a number in a fixed order.
RowSet PositionStore::EstimatePositions(int orderId, bool withHarpoon) {
  QString sql = QStringLiteral(
      "select sopl,id_spec,Lprezerv,typecomp,sprice,id_compnm,id_col,id_fakt,id_index,id_comp,id_sclad,Lisp,Lspisan "
      "from speccomp where (status=0 or status=3) and id_zakaz=?");
  // Position number 2 is the harpoon line; it is left out by its number, not by its typecomp.
  if (!withHarpoon) sql += QStringLiteral(" and id_spec<>2");
  return m_db.query(sql + QStringLiteral(" order by id_spec,id_index"), {orderId});
}

// Finds a deleted position as well, so an empty result means the row does not exist, not that it
// was deleted.
RowSet PositionStore::KindAndBatch(int positionIndex) {
  return m_db.query(QStringLiteral("select typecomp,id_comp from speccomp where id_index=?"), {positionIndex});
}

// Gives both ways to look for other batches: id_fakt with id_col for a film, id_compnm for another
// article. id_comp is the batch now assigned.
RowSet PositionStore::BatchKeys(int positionIndex) {
  return m_db.query(QStringLiteral("select typecomp,id_comp,id_compnm,id_fakt,id_col from speccomp where id_index=?"),
                    {positionIndex});
}

int PositionStore::BatchOfPosition(int positionIndex) {
  return variantToInt(m_db.scalar(QStringLiteral("select id_comp from speccomp where id_index=?"), {positionIndex}));
}

// The comparison is strict: with `more` 5 a roll holding exactly 5 is passed over and one holding
// 5.1 qualifies. Among those that qualify, the shared oldest-first order picks the roll.
int PositionStore::FilmBatch(int texture, int colour, double more, int store) {
  return variantToInt(m_db.scalar(
      QStringLiteral("select id_comp from components where status=0 and typecomp=1 and id_faktura=? and id_color=? "
                     "and LOst>? and id_sclad=?") +
          stock::OldestBatchFirst(),
      {texture, colour, more, store}));
}

// For harpoon rows id_faktura holds the kind rather than a texture. Several articles can share a
// kind, so the article is returned along with the batch. `more` is bound before `kind`, following
// the placeholders.
RowSet PositionStore::HarpoonBatchOfKind(int kind, double more, int store) {
  return m_db.query(QStringLiteral("select id_comp,id_compname from components where status=0 and typecomp=2 and "
                                   "LOst>? and id_faktura=? and id_sclad=?") +
                        stock::OldestBatchFirst(),
                    {more, kind, store});
}

// The same search with the article already fixed; both forms return the same columns, so a caller
// can handle either result alike.
RowSet PositionStore::HarpoonBatchOfArticle(int article, double more, int store) {
  return m_db.query(QStringLiteral("select id_comp,id_compname from components where status=0 and typecomp=2 and "
                                   "LOst>? and id_compname=? and id_sclad=?") +
                        stock::OldestBatchFirst(),
                    {more, article, store});
}

// Looks across the stores and takes the lowest id_index with enough stock, not the order that
// OldestBatchFirst gives the neighbouring lookups.
int PositionStore::ArticleBatch(int article, double more) {
  return variantToInt(
      m_db.scalar(QStringLiteral("select id_comp from components where status=0 and typecomp=3 and id_compname=? and "
                                 "LOst>? order by id_index"),
                  {article, more}));
}

// Does not test LOst, so a batch that is used up still qualifies. A search for remaining stock
// would miss it, though it can take goods back.
int PositionStore::ReturnBatch(int article) {
  return variantToInt(
      m_db.scalar(QStringLiteral("select id_comp from components where status=0 and typecomp=3 and id_compname=?") +
                      stock::OldestBatchFirst(),
                  {article}));
}

// Tests a batch that is already known: a row is found only if that batch is live, lies in the
// store and holds more than `more`, and its id_comp is then the `batch` passed in.
int PositionStore::BatchHolding(int batch, int store, double more) {
  return variantToInt(m_db.scalar(QStringLiteral("select id_comp from components where status=0 and typecomp=3 and "
                                                 "id_comp=? and id_sclad=? and LOst>?") +
                                      stock::OldestBatchFirst(),
                                  {batch, store, more}));
}

// Searches the article's batches in one store, where BatchHolding tests a single batch and
// ArticleBatch ignores the store.
int PositionStore::ArticleBatchHolding(int article, int store, double more) {
  return variantToInt(m_db.scalar(QStringLiteral("select id_comp from components where status=0 and typecomp=3 and "
                                                 "id_compname=? and id_sclad=? and LOst>?") +
                                      stock::OldestBatchFirst(),
                                  {article, store, more}));
}

// Goes from the batch to its catalogue article; a batch whose status is no longer 0 finds no row.
int PositionStore::ArticleOfBatch(int batch) {
  return variantToInt(
      m_db.scalar(QStringLiteral("select id_compname from components where id_comp=? and status=0"), {batch}));
}

// Matches texture and colour together, since a roll of the same texture in another colour is a
// different film. Rolls with nothing left are not offered.
RowSet PositionStore::Rolls(int texture, int colour, int store) {
  return m_db.query(QStringLiteral("select numord,id_comp,datepost from components where (typecomp=1)and(status=0)"
                                   "and(LOst>0)and(id_faktura=?)and(id_color=?)and(id_sclad=?)") +
                        stock::OldestBatchFirst(),
                    {texture, colour, store});
}

// Has no typecomp test, so it serves harpoons and components alike; the article id does the
// selecting.
RowSet PositionStore::Batches(int article, int store) {
  return m_db.query(QStringLiteral("select numord,id_comp from components where (status=0)and(LOst>0)and"
                                   "(id_compname=?)and(id_sclad=?) order by id_index"),
                    {article, store});
}

// The same list as Batches but across the stores, so batches from different stores can stand side
// by side.
RowSet PositionStore::BatchesWithStock(int article) {
  return m_db.query(QStringLiteral("select numord,id_comp from components where (status=0)and(LOst>0)and"
                                   "(id_compname=?) order by id_index"),
                    {article});
}

// Uses the conditions of Rolls but returns LOst with each batch, so a caller can see how much each
// roll covers.
RowSet PositionStore::FilmRollsHolding(int texture, int colour, int store) {
  return m_db.query(QStringLiteral("select id_comp,LOst from components where (status=0)and(typecomp=1)and"
                                   "(id_faktura=?)and(id_color=?)and(LOst>0)and(id_sclad=?)") +
                        stock::OldestBatchFirst(),
                    {texture, colour, store});
}

// Selects by article, as harpoon batches are linked by id_compname; the columns match those of
// FilmRollsHolding.
RowSet PositionStore::HarpoonBatchesHolding(int article, int store) {
  return m_db.query(QStringLiteral("select id_comp,LOst from components where (status=0)and(typecomp=2)and"
                                   "(id_compname=?)and(LOst>0)and(id_sclad=?)") +
                        stock::OldestBatchFirst(),
                    {article, store});
}

// Leaves status and stock untested, so the number of a batch that is empty or no longer live can
// still be shown as a position's present one.
QString PositionStore::BatchNumber(int batch) {
  return m_db.scalar(QStringLiteral("select numord from components where id_comp=? order by id_index"), {batch})
      .toString();
}

// An SQL sum over no rows is null, not 0, so the value passes through the conversion before it is
// returned.
double PositionStore::ArticleStock(int article, int store) {
  return variantToDouble(
      m_db.scalar(QStringLiteral("select sum(LOst) from components where status=0 and typecomp=3 and id_compname=? and "
                                 "id_sclad=?"),
                  {article, store}));
}

// The columns are those ReadOrderRef copies, so a field added there needs its column here. Status
// is returned rather than filtered.
RowSet PositionStore::OrderRefColumns(int orderId) {
  return m_db.query(QStringLiteral("select id_zakaz,id_server,nsatzak,status,id_faktura,id_color,id_client "
                                   "from zakaz where id_zakaz=?"),
                    {orderId});
}

// An empty result keeps a missing order apart from one whose stored step is 0.
std::optional<int> PositionStore::StoredStep(int orderId) {
  const RowSet r = m_db.query(QStringLiteral("select nsatzak from zakaz where id_zakaz=?"), {orderId});
  if (r.isEmpty()) return std::nullopt;
  return zakaz::nsatzak.in(r);
}

// The column list comes from the record type itself, so the statement and ReadAll stay in step
// when a field is added. Only direct children are found, not children of children.
std::vector<zakaz::Row> PositionStore::ChildOrders(int parent) {
  return zakaz::Row::ReadAll(m_db.query(
      QStringLiteral("select %1 from zakaz where status=0 and parent=? order by id_zakaz").arg(zakaz::Row::Columns()),
      {parent}));
}

// Selects and sorts like ChildOrders but reads just the keys, for callers that do not need the
// whole rows.
QList<int> PositionStore::ChildOrderKeys(int parent) {
  const RowSet rows =
      m_db.query(QStringLiteral("select id_zakaz from zakaz where status=0 and parent=? order by id_zakaz"), {parent});
  QList<int> keys;
  for (int i = 0; i < rows.recordCount(); ++i) keys << variantToInt(zakaz::id_zakaz.valueAt(rows, i));
  return keys;
}

namespace {
// Shared by the two queries below, so an order and its child orders deliver the same fields and
// can be read by the same code.
const QString kManualColumns =
    QStringLiteral("id_server,id_faktura,id_color,sopl,pform,dang,pdug,pcut,nik,dvers,numzaks");
}  // namespace

RowSet PositionStore::ManualFigures(int orderId) {
  return m_db.query(QStringLiteral("select ") + kManualColumns + QStringLiteral(" from zakaz where id_zakaz=?"),
                    {orderId});
}

// Child orders must have status 0, whereas ManualFigures returns the order asked for whatever its
// status.
RowSet PositionStore::ManualChildFigures(int parent) {
  return m_db.query(QStringLiteral("select ") + kManualColumns +
                        QStringLiteral(" from zakaz where (status=0)and(parent=?) order by id_zakaz"),
                    {parent});
}

// The flag decides which identifier `key` is: id_server or the local id_zakaz. The same number can
// name different orders in the two columns. Both statements must keep the same column list.
RowSet PositionStore::PartOrder(bool byServerId, int key) {
  return m_db.query(byServerId ? QStringLiteral("select id_faktura,id_color,splenm,sopl,Lobrez,Lotxod,numzak,numzaks,"
                                                "dvers from zakaz where status=0 and id_server=? order by id_zakaz")
                               : QStringLiteral("select id_faktura,id_color,splenm,sopl,Lobrez,Lotxod,numzak,numzaks,"
                                                "dvers from zakaz where status=0 and id_zakaz=? order by id_zakaz"),
                    {key});
}

}  // namespace vls::calc

namespace vls::calc {

namespace {

// The harpoon articles the film list adds to its films.
QString HarpoonPart(const SqlDialect& d) {
  // A union matches columns by position, so this list must have the number, order and types of the
  // film selects before it. The text ends inside the WHERE without an ORDER BY, which lets
  // StockedFilms append further conditions and both callers sort the joined result.
  return QStringLiteral(
             " UNION ALL SELECT components.id_compname, components.id_index, components.id_comp, components.typecomp, "
             "components.id_faktura, components.id_color, ") +
         d.concat({QStringLiteral("' '"), QStringLiteral("components.namecomp")}) +
         QStringLiteral(
             " AS namecomp, 0 AS rolllost FROM components WHERE (components.typecomp=2) AND "
             "(components.status=5)");
}

// A film's shown name: its texture and colour.
QString FilmName(const SqlDialect& d) {
  // Texture "Matt" and colour "White" give " Matt - White". The leading blank matches the one
  // HarpoonPart puts before its names, so films and harpoons sort on equal terms.
  return d.concat(
      {QStringLiteral("' '"), QStringLiteral("faktura.name"), QStringLiteral("' - '"), QStringLiteral("mcolor.name")});
}

// A condition that `expr` is like the bound pattern, case aside.
QString Like(const SqlDialect& d, const QString& expr) {
  // `expr` goes into the statement as text, so it must be a column name from the code, never typed
  // input. Each call adds one placeholder, and the caller must append the pattern to its
  // parameters at the same point.
  return QStringLiteral("and(") + d.likeNoCase(expr, QStringLiteral("?")) + QLatin1Char(')');
}

}  // namespace

// The aliases p0 and p1 hide that films keep these prices in `faktura` as price and priced, other
// articles in `components` as sprice and sprice1. `id` is a texture's id_server for a film and an
// id_comp otherwise.
RowSet PriceStore::LevelPrices(int id, bool film) {
  return m_db.query(film ? QStringLiteral("select price as p0,priced as p1,sprice11,sprice12,sprice13,"
                                          "sprice14,sprice15 from faktura where id_server=? order by id_faktura")
                         : QStringLiteral("select sprice as p0,sprice1 as p1,sprice11,sprice12,sprice13,"
                                          "sprice14,sprice15 from components where id_comp=? order by id_index"),
                    {id});
}

// The id alone is not enough, because textures and components are numbered in different tables;
// typecomp tells them apart. With duplicate rows the lowest id_index wins.
std::optional<double> PriceStore::ClientReduction(int typecomp, int id, int client) {
  const QVariant reduction = m_db.scalar(
      QStringLiteral("select sprice from clientprice where typecomp=? and id_comp=? and id_client=? order by id_index"),
      {typecomp, id, client});
  // A stored 0 is returned as a reduction of 0, while a null gives no value, so callers can tell
  // the two cases apart.
  if (reduction.isNull()) return std::nullopt;
  return reduction.toDouble();
}

// Reads the whole kind at once for lists. The sort matches ClientReduction, so a reader that keeps
// the first row of each id_comp gets the same figure as the single lookup.
RowSet PriceStore::ClientReductions(int typecomp, int client) {
  return m_db.query(
      QStringLiteral("select id_comp,sprice from clientprice where typecomp=? and id_client=? order by id_index"),
      {typecomp, client});
}

// Looks across the kinds, so one row of any typecomp is enough.
bool PriceStore::HasClientPrices(int client) {
  return !m_db.query(QStringLiteral("select id_index from clientprice where id_client=? order by id_index"), {client})
              .isEmpty();
}

// The sort matters: of several rates with the same code the first one counts, so another order
// could change the works price.
RowSet PriceStore::WorkshopRates() {
  return m_db.query(
      QStringLiteral("select sprice2,sprice4 from components where typecomp=10 and status=0 order by id_index"));
}

// Here id_comp carries the texture's id_server, not a component's key, and id_col must go with it
// to identify a film. The price belongs to the texture, so it repeats for each of its colours.
RowSet PriceStore::FilmEntries() {
  return m_db.query(QStringLiteral(
      "select faktwc.id_faktura as id_comp,faktwc.id_color as id_col,faktura.price as sprice,faktura.priced as sprice1 "
      "from (faktwc inner join faktura on faktwc.id_faktura=faktura.id_server) "
      "inner join mcolor on mcolor.id_server=faktwc.id_color "
      "where faktwc.status=0 and faktura.status=0 and mcolor.status=0 order by faktwc.id_num"));
}

// Goods count as catalogue entries at status 5, works and markups at status 0, so the status is
// tested together with the kind. The case expression puts the goods first.
RowSet PriceStore::PricedEntries() {
  return m_db.query(
      QStringLiteral("select id_comp,typecomp,namecomp,edizmer,sprice,sprice1,sprice2,sprice3,sprice4 from components "
                     "where (status=5 and typecomp in (2,3,17)) or (status=0 and typecomp in (4,5,6,9)) "
                     "order by case when status=5 then 0 else 1 end,id_index"));
}

// Conditions and parameters grow side by side, because placeholders are filled by position. With
// type 7, store 2 and a pattern, the parameters are 7, 2, pattern; type 0 adds neither condition
// nor value.
RowSet PriceStore::ListedArticles(int componentType, std::optional<int> stockedIn,
                                  const std::optional<QString>& namePattern) {
  QString sql = QStringLiteral("SELECT * FROM components where ");
  QVariantList params;
  if (componentType > 0) {
    sql += QStringLiteral("(typecompl=?)and");
    params << componentType;
  }
  sql += QStringLiteral("(typecomp=3)and(status=5)");
  if (stockedIn) {
    // The outer row is the article and the inner rows are its batches, hence id_comp is compared
    // with id_compname.
    sql += QStringLiteral(
        "and(id_comp in (select distinct(id_compname) from components where "
        "(typecomp=3)and(status=0)and(Lost>0)and(id_sclad=?)))");
    params << *stockedIn;
  }
  if (namePattern) {
    sql += Like(m_db.dialect(), QStringLiteral("namecomp"));
    params << *namePattern;
  }
  sql += stockedIn && !namePattern ? QStringLiteral(" order by namecomp, Lost desc")
                                   : QStringLiteral(" order by namecomp");
  return m_db.query(sql, params);
}

// An article without live batches in the store has no row here, and the caller has to supply the
// 0.
RowSet PriceStore::ArticleStock(int store) {
  return m_db.query(QStringLiteral("select id_compname,sum(LOst) as s from components where status=0 and "
                                   "typecomp=3 and id_sclad=? group by id_compname"),
                    {store});
}

// Film rows come from texture-colour links and have no component behind them, so their three
// component keys are constant 0 and typecomp is constant 1. Identify such a row by id_faktura and
// id_color. The final sort applies to films and harpoons together.
RowSet PriceStore::CatalogueFilms() {
  const SqlDialect& d = m_db.dialect();
  return m_db.query(
      QStringLiteral("SELECT 0 as id_compname, 0 as id_index, 0 as id_comp, 1 as typecomp, faktura.id_server as "
                     "id_faktura, mcolor.id_server as id_color, ") +
      FilmName(d) +
      QStringLiteral(" AS namecomp, 0 AS rolllost FROM ((faktwc INNER JOIN faktura ON "
                     "((faktwc.id_faktura = faktura.id_server)and(faktura.status=0))) INNER JOIN mcolor ON "
                     "faktwc.id_color = mcolor.id_server) WHERE (faktwc.status=0)") +
      HarpoonPart(d) + QStringLiteral(" order by namecomp"));
}

// Lists one row per roll, so a film with three rolls in the store appears three times.
// Placeholders run in the order name, colour, store, store, name; with both searches set, five
// values are bound in exactly that order.
RowSet PriceStore::StockedFilms(int store, const std::optional<QString>& namePattern,
                                const std::optional<QString>& colourPattern) {
  const SqlDialect& d = m_db.dialect();
  QVariantList params;
  QString sql = QStringLiteral(
                    "SELECT components.id_compname, components.id_index, components.id_comp, "
                    "components.typecomp, components.id_faktura, components.id_color, ") +
                FilmName(d) +
                QStringLiteral(
                    " AS namecomp, components.LOst AS rolllost FROM ((components INNER JOIN faktura ON "
                    "((components.id_faktura = faktura.id_server)and(faktura.status=0)");
  // The join condition is still open here, so the test lands inside its parentheses, which the
  // next piece of text closes.
  if (namePattern) {
    sql += Like(d, QStringLiteral("faktura.name"));
    params << *namePattern;
  }
  sql += QStringLiteral(")) INNER JOIN mcolor ON ((components.id_color = mcolor.id_server)and(mcolor.status=0)");
  if (colourPattern) {
    sql += Like(d, QStringLiteral("mcolor.name"));
    params << *colourPattern;
  }
  // Rolls with 0.01 or less left are treated as used up, while the harpoon part below accepts any
  // stock above 0.
  sql += QStringLiteral(
      ")) WHERE (components.status=0)and(components.typecomp=1)and(components.LOst>0.01)and("
      "components.id_sclad=?)");
  params << store;
  sql += HarpoonPart(d) + QStringLiteral(
                              " and(components.id_comp in (select distinct(id_compname) from components where "
                              "(typecomp=2)and(status=0)and(Lost>0)and(id_sclad=?)))");
  params << store;
  // The name search applies to harpoons too and needs its pattern bound a second time. The colour
  // search does not touch them, so they stay listed when only a colour was typed.
  if (namePattern) {
    sql += Like(d, QStringLiteral("components.namecomp"));
    params << *namePattern;
  }
  return m_db.query(sql + QStringLiteral(" order by namecomp"), params);
}

// Grouping by four columns can split one film over several rows that differ in id_compname, and
// one harpoon over rows that differ in texture or colour. A reader must therefore add the sums up
// per key, not overwrite them.
RowSet PriceStore::FilmAndHarpoonStock(int store) {
  return m_db.query(
      QStringLiteral("select typecomp,id_faktura,id_color,id_compname,sum(LOst) as s from components where "
                     "status=0 and (typecomp=1 or typecomp=2) and id_sclad=? "
                     "group by typecomp,id_faktura,id_color,id_compname"),
      {store});
}

RowSet PriceStore::TextureLevelPrices() {
  return m_db.query(
      QStringLiteral("select id_server,price as p0,priced as p1,sprice11,sprice12,sprice13,sprice14,sprice15 from "
                     "faktura order by id_faktura"));
}

// Without a status test, batch rows come along with the catalogue articles. A reader keyed by
// id_comp that keeps the first row gets the one with the lowest id_index.
RowSet PriceStore::HarpoonLevelPrices() {
  return m_db.query(
      QStringLiteral("select id_comp,sprice as p0,sprice1 as p1,sprice11,sprice12,sprice13,sprice14,sprice15 from "
                     "components where typecomp=2 order by id_index"));
}

// Admits any status but 1, not just 0. A null status is dropped as well, since "not" of an unknown
// comparison is not true in SQL.
RowSet PriceStore::ExtraWorks() {
  return m_db.query(QStringLiteral("SELECT * FROM components where (typecomp=4)and(not(status=1)) order by numord"));
}

RowSet PriceStore::Markups() {
  return m_db.query(
      QStringLiteral("SELECT * FROM components where ((typecomp=5)or(typecomp=6)) and(status=0) order by numord"));
}

// Takes the plain text and builds the "contains" pattern itself, whereas ListedArticles and
// StockedFilms expect a finished pattern. Passing one here would wrap it again.
RowSet PriceStore::MountingWorks(const std::optional<QString>& containing) {
  QString sql = QStringLiteral("SELECT * FROM components where (typecomp=9)and(not(status=1))");
  QVariantList params;
  if (containing) {
    sql += Like(m_db.dialect(), QStringLiteral("namecomp"));
    params << SqlDialect::likeContains(*containing);
  }
  return m_db.query(sql + QStringLiteral(" order by namecomp"), params);
}

RowSet PriceStore::ComponentTypes() {
  return m_db.query(QStringLiteral("select id_typecompl,nametype from typecompl where (status=0) order by id_index"));
}

// Returns the catalogue article of a kind, not a batch; HarpoonBatchOfKind is the counterpart for
// stock.
int PriceStore::HarpoonArticleOfKind(int kind) {
  return variantToInt(m_db.scalar(QStringLiteral("select id_comp from components where status=5 and typecomp=2 "
                                                 "and id_faktura=? order by id_index"),
                                  {kind}));
}

// Checks an id rather than searching for one: the row found carries the same `id`, and no row
// means it is not a harpoon in the catalogue.
int PriceStore::ListedHarpoon(int id) {
  return variantToInt(m_db.scalar(
      QStringLiteral("select id_comp from components where status=5 and typecomp=2 and id_comp=? order by id_index"),
      {id}));
}

RowSet PriceStore::Article(int id) {
  return m_db.query(
      QStringLiteral("select id_comp,namecomp from components where typecomp=3 and id_comp=? order by id_index"), {id});
}

// The value is handed on unconverted, so a caller can still tell a null from an empty name.
QVariant PriceStore::ArticleName(int id) {
  return m_db.scalar(QStringLiteral("select namecomp from components where typecomp=3 and id_comp=? order by id_index"),
                     {id});
}

// Requires status 5, which Article and ArticleName do not, so an article can have a name there and
// yet not be listed.
bool PriceStore::IsListedArticle(int id) {
  return !m_db.query(QStringLiteral("select id_comp from components where typecomp=3 and status=5 and id_comp=?"), {id})
              .isEmpty();
}

// The number is compared as text, so "07" and "7" are different entries.
int PriceStore::NumberedEntry(int typecomp, const QString& number) {
  return variantToInt(m_db.scalar(QStringLiteral("select id_comp from components where status=0 and typecomp=? and "
                                                 "numord=? order by id_index"),
                                  {typecomp, number}));
}

// Each kind is tested with its own live status, 5 for articles and 0 for extra works; one status
// for both would lose one of the kinds.
RowSet PriceStore::DefaultEntry(int id) {
  return m_db.query(QStringLiteral("select id_comp,typecomp from components where ((typecomp=3 and status=5) or "
                                   "(status=0 and typecomp=4)) and id_comp=? order by id_index"),
                    {id});
}

// For these rows sprice4 is a code to match, not an amount of money.
RowSet PriceStore::MountingWorkOfCode(int code) {
  return m_db.query(QStringLiteral("select id_comp,edizmer from components where status=0 and typecomp=9 "
                                   "and sprice4=? order by id_index"),
                    {code});
}

// Ignores kind and status, so a deleted entry still counts as existing.
bool PriceStore::EntryExists(int id) {
  return !m_db.query(QStringLiteral("select id_comp from components where id_comp=?"), {id}).isEmpty();
}

RowSet PriceStore::LinkedEntry(int id) {
  return m_db.query(QStringLiteral("select id_comp,typecomp,edizmer from components where id_comp=? order by id_index"),
                    {id});
}

RowSet PriceStore::MarkupEntry(int id) {
  return m_db.query(
      QStringLiteral(
          "select id_comp,typecomp,edizmer,sprice,sprice1 from components where id_comp=? order by id_index"),
      {id});
}

// Link rows (typecomp 15) reuse price columns as keys: a head has status 6 and its owner's id in
// sprice. If the head 900 holds sprice 40, LinkHead(40) gives 900, which LinkMembers then takes.
QVariant PriceStore::LinkHead(int owner) {
  return m_db.scalar(
      QStringLiteral("select id_comp from components where typecomp=15 and status=6 and sprice=? order by id_index"),
      {owner});
}

// Members have status 7 and name their head in sprice3, so head 900 finds the rows with sprice3
// 900. Pass the head's id here, not the owner's.
RowSet PriceStore::LinkMembers(int head) {
  return m_db.query(QStringLiteral("select sprice,sprice1,sprice4 from components "
                                   "where typecomp=15 and status=7 and sprice3=? order by id_index"),
                    {head});
}

// `client` is compared with id_server; the local id_client only settles which row comes first
// among duplicates.
QString PriceStore::ClientParams(int client) {
  return m_db.scalar(QStringLiteral("select params from client where id_server=? order by id_client"), {client})
      .toString();
}

}  // namespace vls::calc
