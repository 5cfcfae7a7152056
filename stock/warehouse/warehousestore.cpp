/*
 * Turns requests for warehouse data into SQL and runs it, mostly against the components table,
 * where articles and stock batches share the rows and status tells them apart: 0 live, 1 deleted,
 * 2 written off, 5 an article. The functions keep no state of their own; what links them is the
 * stored row, addressed by id_index as its key and by id_comp from the positions that draw on it.
 * For a page, a request first becomes a statement plus a totals condition, and these are then run
 * separately with the same kind. A batch from the dialog is inserted with id_comp 0 and has to be
 * given one before the reads that ask for id_comp above 0 can find it. Writes that change what a
 * user entered set canupdate, while the steps that recompute a roll leave that mark to a separate
 * call.
 */
#include "stock/warehouse/warehousestore.h"

#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/records/components.h"
#include "platform/records/faktura.h"
#include "platform/schema/rowwrite.h"
#include "platform/sqldialect.h"
#include "stock/quantitytext.h"
#include "stock/stockstore.h"

namespace vls::stock {

namespace components = vls::records::components;
namespace faktura = vls::records::faktura;

namespace {

// The names every list statement gives its columns: an entry's key and name,
// and where a list has them, its extra key and its width.
constexpr records::Column<int> kEntryId{u"id"};
constexpr records::Column<QString> kEntryName{u"name"};
constexpr records::Column<int> kEntryExtra{u"extra"};
constexpr records::Column<double> kEntryWidth{u"width"};

// Finds columns by alias, so a statement passed here must name its key `id` and its text `name`,
// whatever the table calls them.
QList<ListEntry> Read(Database& db, const QString& sql, const QVariantList& params = {}) {
  RowSet rows = db.query(sql, params);
  QList<ListEntry> list;
  for (rows.first(); !rows.eof(); rows.next()) {
    ListEntry e;
    e.id = kEntryId.in(rows);
    e.name = kEntryName.in(rows);
    // Lists differ in whether they select these two columns. Where one is absent the entry keeps
    // the 0 of ListEntry's initialiser instead of reading a field that the row does not have.
    if (rows.hasField(kEntryExtra.name())) e.extra = kEntryExtra.in(rows);
    if (rows.hasField(kEntryWidth.name())) e.width = kEntryWidth.in(rows);
    list << e;
  }
  return list;
}

}  // namespace

QList<ListEntry> StoreList(Database& db) {
  QList<ListEntry> list;
  for (const StoreRow& store : LiveStores(db, StoreTies::ByKey)) list.append({store.id_sclad, store.namesclad});
  return list;
}

// The entry's id is id_server, but the order is that of id_client. Clients with id_server 0 are
// left out, as several of them would share one id in the list.
QList<ListEntry> SupplierList(Database& db) {
  return Read(db, QStringLiteral("select id_server as id, company as name from client where id_clgroup=4 and "
                                 "status=0 and id_server<>0 order by id_client"));
}

QList<ListEntry> TextureList(Database& db) {
  return Read(db, QStringLiteral("select id_server as id, name, sfakt as width from faktura where status=0 "
                                 "order by name, id_server"));
}

// Has no status condition, unlike TextureList, so it also answers for textures no longer offered.
// If an id_server occurs twice, the later row replaces the earlier one in the hash.
QHash<int, double> TextureWidths(Database& db) {
  RowSet rows = db.query(QStringLiteral("select id_server, sfakt from faktura"));
  QHash<int, double> widths;
  for (rows.first(); !rows.eof(); rows.next()) widths.insert(faktura::id_server.in(rows), faktura::sfakt.in(rows));
  return widths;
}

QList<ListEntry> ColourList(Database& db, int texture) {
  return Read(db,
              QStringLiteral("select faktwc.id_color as id, mcolor.name as name from faktwc inner join mcolor on "
                             "mcolor.id_server=faktwc.id_color and faktwc.status=0 where faktwc.id_faktura=? "
                             "order by mcolor.name"),
              {texture});
}

// The statement has no order by, so a caller that needs a sequence has to sort the links itself.
QList<ListEntry> FilmLinks(Database& db) {
  return Read(db, QStringLiteral("select faktwc.id_faktura as id, mcolor.name as name, faktwc.id_color as extra "
                                 "from faktwc inner join mcolor on mcolor.id_server=faktwc.id_color "
                                 "where faktwc.status=0"));
}

// The enumerator's number is bound as typecomp, so the values of StockKind and those stored in the
// table have to stay equal. The id handed out is the article's id_comp, which is what its batches
// hold in id_compname.
QList<ListEntry> ArticleList(Database& db, StockKind kind) {
  return Read(db,
              QStringLiteral("select id_comp as id, namecomp as name, id_faktura as extra from components "
                             "where status=5 and id_comp>0 and typecomp=? order by namecomp, id_comp"),
              {int(kind)});
}

// Only null units are filtered out; a unit stored as empty text would still come back as an entry.
QStringList ComponentUnits(Database& db) {
  RowSet rows =
      db.query(QStringLiteral("select distinct edizmer from components where typecomp=3 and status=0 "
                              "and edizmer is not null order by edizmer"));
  QStringList units;
  for (rows.first(); !rows.eof(); rows.next()) units << components::edizmer.in(rows);
  return units;
}

// Compares the whole number exactly and looks at batches of every kind. Deleted and written-off
// batches do not count, so a number used only by them is free again.
bool ReceiptNumberTaken(Database& db, const QString& number) {
  return db.scalar(QStringLiteral("select count(*) from components where status=0 and numord=?"), {number}).toInt() > 0;
}

// Returns each article of that name, harpoon or component, with the lowest id_index first. A
// caller that wants one article takes the first row.
RowSet ArticleNamed(Database& db, const QString& name) {
  return db.query(QStringLiteral("select id_comp, namecomp, edizmer from components where status=5 and namecomp=? "
                                 "order by id_index"),
                  {name});
}

// Without a match the scalar holds no number and toInt gives 0, which is the "none" answer. With
// several live textures of one name, the one with the lowest id_faktura is taken.
int LiveTextureNamed(Database& db, const QString& name) {
  return db
      .scalar(QStringLiteral("select id_server from faktura where status=0 and name=? order by id_faktura"), {name})
      .toInt();
}

int LinkedColourNamed(Database& db, int texture, const QString& name) {
  return db
      .scalar(QStringLiteral("select mcolor.id_server from faktwc inner join mcolor on "
                             "mcolor.id_server=faktwc.id_color where faktwc.status=0 and "
                             "faktwc.id_faktura=? and mcolor.name=? order by faktwc.id_num"),
              {texture, name})
      .toInt();
}

// The quantity is bound twice, as LAll and as LOst: a receipt of 50 starts with LAll 50, LOst 50
// and zeros between them. The bound values follow the order of the column list, so a new column
// needs its value at the same place in both.
qint64 InsertReceivedBatch(Database& db, const ReceivedBatch& b) {
  const qint64 key = db.insertReturningKey(
      QStringLiteral("insert into components (id_comp,typecomp,edizmer,namecomp,id_compname,numord,id_faktura,"
                     "id_color,sprice2,datepost,LAll,Lbrak,Lrezerv,Lprezerv,Lisp,Lspisan,LOst,status,canupdate,"
                     "id_sclad) values (0,?,?,?,?,?,?,?,?,?,?,0,0,0,0,0,?,0,1,?)"),
      {b.typecomp, b.edizmer, b.namecomp, b.id_compname, b.numord, b.id_faktura, b.id_color, b.sprice2, b.datepost,
       b.quantity, b.quantity, b.id_sclad},
      QStringLiteral("id_index"));
  // The key exists only after the insert, so id_comp goes in as 0 and is set here. Until then the
  // reads that require id_comp above 0 pass over the batch.
  records::Update(db, components::id_index, key, {records::Set(components::id_comp, int(key))});
  return key;
}

// The statement grows by conditions, and each placeholder's value has to be appended in the same
// order as its text. The inner joins of the film form mean that a roll without a texture row or
// colour row is not listed.
RowSet DeliveredBatches(Database& db, int kind, int store, std::optional<int> supplier, const QDate& day) {
  QString sql;
  if (kind == 1)
    sql = QStringLiteral(
        "select components.LAll, components.edizmer, components.sprice2, faktura.sfakt as width, "
        "faktura.name as texture, mcolor.name as colour from (components inner join faktura on "
        "faktura.id_server=components.id_faktura) inner join mcolor on mcolor.id_server=components.id_color "
        "where typecomp=1 and components.status=0");
  else
    sql = QStringLiteral(
              "select components.LAll, components.edizmer, components.sprice2, components.namecomp from components "
              "where typecomp=%1 and components.status=0")
              .arg(kind);
  QVariantList params;
  if (store > 0) {
    sql += QStringLiteral(" and components.id_sclad=?");
    params << store;
  }
  if (supplier) {
    sql += QStringLiteral(" and components.postav=?");
    // postav is compared as text, so supplier 12 is bound as "12" and not as a number.
    params << QString::number(*supplier);
  }
  // The delivery day, whatever time of day a date carries.
  sql += QStringLiteral(" and components.datepost>=? and components.datepost<?");
  // The day number is moved by the backend's own shift before it is compared with stored dates.
  // The range is half open: with `from` at 45000, a delivery at 45000.75 counts and one at 45001
  // belongs to the next day.
  const double from = toDayNumber(day) - db.dialect().sqlDateShift();
  params << from << from + 1;
  sql += kind == 1 ? QStringLiteral(" order by faktura.name, mcolor.name, components.id_index")
                   : QStringLiteral(" order by components.namecomp, components.id_index");
  return db.query(sql, params);
}

RowSet LiveTexturesWithPrices(Database& db) {
  return db.query(
      QStringLiteral("select id_server, name, price, priced from faktura where status=0 order by name, id_server"));
}

RowSet LiveArticlesWithPrices(Database& db) {
  return db.query(
      QStringLiteral("select id_index, id_comp, typecomp, namecomp, sprice, sprice1 from components where "
                     "(typecomp=3 or typecomp=2) and status=5 order by namecomp, id_index"));
}

// The inner join to sclad leaves out batches whose store has no row; film batches also need their
// texture and colour rows. The kind goes into the text as an integer, after the column list has
// filled %1.
RowSet LiveBatchesByStore(Database& db, int kind) {
  const QString columns = QStringLiteral(
      "components.id_index, components.id_comp, components.typecomp, components.numord, components.datepost, "
      "components.LAll, components.Lbrak, components.Lrezerv, components.Lspisan, components.LOst, "
      "components.namecomp, components.id_compname, components.id_faktura, components.id_color, sclad.namesclad");
  if (kind == 1)
    return db.query(QStringLiteral("select %1, mcolor.name as colorname from ((components inner join faktura on "
                                   "faktura.id_server=components.id_faktura) inner join mcolor on "
                                   "mcolor.id_server=components.id_color) inner join sclad on "
                                   "sclad.id_sclad=components.id_sclad where typecomp=1 and components.status=0 "
                                   "order by sclad.namesclad, faktura.name, mcolor.name, components.id_index")
                        .arg(columns));
  return db.query(QStringLiteral("select %1 from components inner join sclad on sclad.id_sclad=components.id_sclad "
                                 "where typecomp=%2 and components.status=0 "
                                 "order by sclad.namesclad, components.namecomp, components.id_index")
                      .arg(columns)
                      .arg(kind));
}

RowSet LiveTexturePrices(Database& db) {
  return db.query(QStringLiteral("select id_server, price, priced from faktura where status=0"));
}

// Articles and batches come mixed and in no set order, so the reader has to tell them apart by
// status.
RowSet StockBaseStoredRows(Database& db) {
  return db.query(QStringLiteral(
      "select id_index, id_comp, status, namecomp, sprice, sprice1, LAll, Lbrak, Lrezerv from components "
      "where (status=0 or status=5) and typecomp in (1,2,3)"));
}

// Matches on id_server without looking at status. A null price is bound as null and clears the
// stored one.
void SetTexturePrices(Database& db, int texture, const QVariant& price, const QVariant& priced) {
  db.exec(QStringLiteral("update faktura set canupdate=1, price=?, priced=? where id_server=?"),
          {price, priced, texture});
}

// Changes just the article's own row. Batches carry their own copy of the name, which
// RenameArticleBatches brings into line.
void SetArticleNameAndPrices(Database& db, int index, const QString& name, const QVariant& retail,
                             const QVariant& wholesale) {
  db.exec(QStringLiteral("update components set canupdate=1, namecomp=?, sprice=?, sprice1=? where id_index=?"),
          {name, retail, wholesale, index});
}

// Batches refer to their article through id_compname, so `article` is the article's id_comp and
// not its id_index. Written-off and deleted batches are renamed too; status<>5 keeps article rows
// out.
void RenameArticleBatches(Database& db, int article, const QString& name) {
  db.exec(QStringLiteral("update components set canupdate=1, namecomp=? where id_compname=? and "
                         "typecomp in (2,3) and status<>5"),
          {name, article});
}

// Writes only the entered quantities and the status. LOst and the other balances stay as they were
// and have to be recomputed separately.
void SetBatchQuantities(Database& db, int index, int status, double all, double brak, double rezerv) {
  db.exec(QStringLiteral("update components set canupdate=1, status=?, LAll=?, Lbrak=?, Lrezerv=? "
                         "where id_index=?"),
          {status, all, brak, rezerv, index});
}

// The condition makes a repeated call harmless: a batch that already has an id_comp keeps it, so
// positions bound to it stay bound. canupdate is not touched here.
void AddressBatchByKey(Database& db, int index) {
  db.exec(QStringLiteral("update components set id_comp=id_index where id_index=? and "
                         "(id_comp is null or id_comp=0)"),
          {index});
}

// An unknown key and a row whose id_comp is null or 0 give the same answer, 0.
int BatchIdOfRow(Database& db, int index) {
  return db.scalar(QStringLiteral("select id_comp from components where id_index=?"), {index}).toInt();
}

// ---------------------------------------------------------------- pages

namespace {

// FilmPage and SumTotals both select from this join. A film condition may name faktura and mcolor
// columns, so it can only run against a source that contains both tables.
const QString kFilmSource = QStringLiteral(
    "(components inner join faktura on faktura.id_server=components.id_faktura) "
    "inner join mcolor on mcolor.id_server=components.id_color");

// The stored balances come with every batch row: the receipts pages show
// them as they are (the balance rule keeps them).
const QString kBatchColumns = QStringLiteral(
    "components.id_index, components.id_comp, components.typecomp, components.numord, components.postav, "
    "components.id_faktura, components.id_color, components.datepost, components.datespis, components.LAll, "
    "components.Lbrak, components.Lrezerv, components.Lprezerv, components.Lisp, components.Lspisan, "
    "components.LOst, components.status, components.canupdate, components.sprice, components.sprice1, "
    "components.sprice2, components.sprice3, components.id_sclad");

// A LIKE pattern for bound text: the text as typed (its % and _ keep their
// meaning), the escape character made literal.
QString Pattern(const QString& text, bool anywhere) {
  QString escaped = text;
  // Must come before the wildcards are added. If the escape character were "!", the text a!b would
  // become a!!b% as a prefix search and %a!!b% as a search anywhere.
  escaped.replace(SqlDialect::likeEscape(), QString(2, SqlDialect::likeEscape()));
  return (anywhere ? QStringLiteral("%") : QString()) + escaped + QLatin1Char('%');
}

// Decides only whether there is something to search for. The pattern is built from the untrimmed
// text, so a leading space typed by the user is part of what has to match.
bool Active(const QString& text) { return !text.trimmed().isEmpty(); }

// Collects condition texts and their bound values side by side, so the nth placeholder belongs to
// the nth value. Each method that adds a placeholder adds exactly one value with it; column names
// and expressions go into the SQL as they are and must come from the code, not from user input.
class ConditionBuilder {
 public:
  explicit ConditionBuilder(const SqlDialect& dialect) : m_dialect(dialect) {}
  // For a part without placeholders, since no value is recorded for it.
  void Add(const QString& part) { m_parts << part; }
  void AddInt(const QString& column, int value) {
    m_parts << QStringLiteral("(%1=?)").arg(column);
    m_params << value;
  }
  void AddLike(const QString& expr, const QString& text, bool anywhere = false) {
    m_parts << m_dialect.likeNoCase(expr, QStringLiteral("?"));
    m_params << Pattern(text, anywhere);
  }
  // Parts are joined by a bare "and" without spaces, giving for example
  // (typecomp=1)and(id_sclad=?), which is why the parts written here carry their own brackets.
  // With no parts the text would be empty and a "where" before it invalid; each page adds at least
  // its typecomp.
  Condition Build() const { return {m_parts.join(QStringLiteral("and")), m_params}; }

 private:
  // Held by reference, so the dialect has to outlive the builder.
  const SqlDialect& m_dialect;
  QStringList m_parts;
  QVariantList m_params;
};

// The texture's display name as the lists show it: name, " (", the width
// without a trailing ".0", ")".
QString TextureDisplayName(const SqlDialect& dialect) {
  // The added # marks the end of the number, so only a trailing .0 is cut. "320.0" becomes
  // "320.0#" and then "320"; "320.5" becomes "320.5#" and then "320.5"; "320.05" keeps its digits
  // because ".05#" does not contain ".0#".
  const QString width = QStringLiteral("replace(replace(%1 || '#', '.0#', ''), '#', '')")
                            .arg(dialect.sqlCStr() + QStringLiteral("(faktura.sfakt)"));
  return dialect.concat({QStringLiteral("faktura.name"), QStringLiteral("' ('"), width, QStringLiteral("')'")});
}

// One condition serves both shapes of the page. Receipts list each batch; otherwise distinct pairs
// of texture and colour are listed, one row per remnant, and SumRemnant can supply the balances of
// such a pair.
PageQuery FilmPage(const SqlDialect& dialect, const PageRequest& r) {
  ConditionBuilder where(dialect);
  where.Add(QStringLiteral("(typecomp=1)"));
  // A store of 0 or less adds no condition, so the page covers every store.
  if (r.store > 0) where.AddInt(QStringLiteral("id_sclad"), r.store);
  where.AddInt(QStringLiteral("components.status"), r.receipts && r.writtenOff ? 2 : 0);
  const bool texture = Active(r.texture);
  const bool colour = Active(r.colour);
  // A search whose text is blank adds nothing, and the page then shows its unfiltered rows.
  switch (r.search) {
    case PageSearch::Texture:
      if (texture) where.AddLike(TextureDisplayName(dialect), r.texture);
      break;
    case PageSearch::Colour:
      // Under a colour search the texture text only narrows further. With the colour left blank,
      // the texture text is ignored as well.
      if (colour) {
        if (texture) where.AddLike(TextureDisplayName(dialect), r.texture);
        where.AddLike(QStringLiteral("mcolor.name"), r.colour);
      }
      break;
    // Receipt numbers belong to single batches, so on the remnants page this search has no effect.
    case PageSearch::Number:
      if (r.receipts && Active(r.text)) where.AddLike(QStringLiteral("numord"), r.text);
      break;
    // The text must have at least eight characters and then works as a prefix of dd.mm.yyyy:
    // "01.02.20" is searched and matches that day in the years 2000 to 2099, while "01.02.2"
    // leaves the page unfiltered.
    case PageSearch::Date:
      // A delivery date is searched once it can be a whole date.
      if (r.receipts && r.text.trimmed().size() > 7) {
        where.AddLike(dialect.dateToText(QStringLiteral("components.datepost"), QStringLiteral("dd.mm.yyyy")), r.text);
        where.Add(QStringLiteral("(components.datepost is not null)"));
      }
      break;
    default:
      break;
  }
  const Condition c = where.Build();
  // Fits both statements: select distinct needs its sort keys in the select list, and both names
  // are selected in each form.
  const QString order = QStringLiteral(" order by faktura.name,mcolor.name");
  PageQuery q;
  // The texts are handed to one arg call, which fills the markers in a single pass. Chained calls
  // could replace a percent marker that the dialect put into the condition text.
  if (r.receipts)
    q.sql = QStringLiteral("select %1, faktura.Name as Name, mcolor.Name as Name_1 from %2 where %3")
                .arg(kBatchColumns, kFilmSource, c.sql) +
            order;
  else
    q.sql = QStringLiteral(
                "select distinct components.id_faktura, components.id_color, faktura.Name as Name, "
                "mcolor.Name as Name_1 from %1 where %2")
                .arg(kFilmSource, c.sql) +
            order;
  q.params = c.params;
  // The totals reuse the condition with its values, so they cover the batches the page stands for.
  // It may refer to the joined tables, so SumTotals has to be called with the film kind.
  q.totals = c;
  return q;
}

// Remnants and receipts differ in what a row is. A remnant row is an article with status 5, so its
// totals need a second condition over batches; a receipt row is itself a batch, and one condition
// does for both.
PageQuery ArticlePage(const SqlDialect& dialect, const PageRequest& r) {
  const int kind = int(r.kind);
  const bool component = r.kind == StockKind::Component;
  PageQuery q;
  if (!r.receipts) {
    ConditionBuilder rows(dialect);
    rows.AddInt(QStringLiteral("typecomp"), kind);
    rows.Add(QStringLiteral("(components.status=5)"));
    ConditionBuilder batches(dialect);
    batches.AddInt(QStringLiteral("typecomp"), kind);
    batches.Add(QStringLiteral("(components.status=0)"));
    // The store narrows only the totals. The articles are listed even when the chosen store holds
    // no batch of them.
    if (r.store > 0) batches.AddInt(QStringLiteral("id_sclad"), r.store);
    // The search goes into both conditions, so the totals follow the listed articles. It relies on
    // batches carrying the same name as their article.
    if (r.search == PageSearch::Name && Active(r.text)) {
      rows.AddLike(QStringLiteral("namecomp"), r.text);
      batches.AddLike(QStringLiteral("namecomp"), r.text);
    }
    const Condition c = rows.Build();
    q.sql = QStringLiteral(
                "select components.id_faktura, components.namecomp, components.id_comp from components "
                "where %1 order by namecomp")
                .arg(c.sql);
    q.params = c.params;
    q.totals = batches.Build();
    return q;
  }
  ConditionBuilder where(dialect);
  where.AddInt(QStringLiteral("typecomp"), kind);
  if (r.store > 0) where.AddInt(QStringLiteral("id_sclad"), r.store);
  where.AddInt(QStringLiteral("components.status"), r.writtenOff ? 2 : 0);
  bool searched = false;
  // Components are matched anywhere in the name, harpoons only from its beginning: "ring" finds a
  // component called "O-ring" but not a harpoon of that name.
  if (r.search == PageSearch::Name && Active(r.text)) {
    where.AddLike(QStringLiteral("namecomp"), r.text, component);
    searched = true;
  } else if (r.search == PageSearch::Date && component && Active(r.text)) {
    // One store: the date text begins with what was typed; all stores: it
    // holds it anywhere (a year finds every delivery of that year).
    where.AddLike(dialect.dateToText(QStringLiteral("components.datepost"), QStringLiteral("dd.mm.yyyy")), r.text,
                  r.store <= 0);
    where.Add(QStringLiteral("(components.datepost is not null)"));
    if (r.store <= 0) where.Add(QStringLiteral("(components.datepost>10000)"));
    searched = true;
  }
  const Condition c = where.Build();
  // The component receipts list the newest deliveries first, except after
  // the written-off toggle, which lists them by number as the other pages do.
  // A receipt without a date comes last on both backends, as SQLite sorts it.
  QString order = component && r.search != PageSearch::WrittenOff
                      ? QStringLiteral(" order by datepost desc nulls last,numord")
                      : QStringLiteral(" order by numord");
  // A search that was really applied sorts by name, a date search included. Blank text leaves the
  // order chosen above.
  if (searched) order = QStringLiteral(" order by namecomp");
  q.sql = QStringLiteral(
              "select %1, components.namecomp, components.edizmer, components.id_compname from components "
              "where %2")
              .arg(kBatchColumns, c.sql) +
          order;
  q.params = c.params;
  q.totals = c;
  return q;
}

}  // namespace

// The resulting condition fits only the source of its own kind, so the same kind has to be passed
// on to SumTotals.
PageQuery BuildPageQuery(const SqlDialect& dialect, const PageRequest& request) {
  return request.kind == StockKind::Film ? FilmPage(dialect, request) : ArticlePage(dialect, request);
}

// The sums the totals of a page and of a remnant read, by the names their
// statements give them.
namespace stocksum {
constexpr records::Column<double> all{u"a"};
constexpr records::Column<double> brak{u"b"};
constexpr records::Column<double> rezerv{u"r"};
constexpr records::Column<double> ost{u"o"};
// Only SumTotals selects this alias; SumRemnant has no area, which is why the shared reader leaves
// it out.
constexpr records::Column<double> sost{u"so"};
constexpr records::Column<double> prezerv{u"p"};
constexpr records::Column<double> isp{u"i"};
constexpr records::Column<double> otxod{u"x"};
constexpr records::Column<double> spisan{u"s"};
constexpr records::Column<double> obrez{u"ob"};

// The sums a page's totals and a remnant's balances share, from their row.
template <class Sums>
void ReadSharedSums(const RowSet& r, Sums& s) {
  // Works for any struct with these member names. A statement whose row is read here must give its
  // sums exactly the aliases above, so a renamed alias has to change in both statements.
  s.all = all.in(r);
  s.brak = brak.in(r);
  s.rezerv = rezerv.in(r);
  s.ost = ost.in(r);
  s.prezerv = prezerv.in(r);
  s.isp = isp.in(r);
  s.otxod = otxod.in(r);
  s.spisan = spisan.in(r);
  s.obrez = obrez.in(r);
}
}  // namespace stocksum

// The condition must come from a page of the same kind, because film conditions can name joined
// columns. For film the area is summed roll by roll: LOst 25 at width 320 adds 25*320*0.01 = 80.
// For the other kinds it is the constant 0.
StockTotals SumTotals(Database& db, StockKind kind, const Condition& condition) {
  const bool film = kind == StockKind::Film;
  const QString source = film ? kFilmSource : QStringLiteral("components");
  // The remaining area follows the remaining length and the roll's width, as
  // on the remnant rows; a stored area would lag behind the balance rule.
  const QString area = film ? QStringLiteral("sum(components.LOst*faktura.sfakt*0.01)") : QStringLiteral("0");
  const RowSet r = db.query(
      QStringLiteral("select sum(components.LAll) as a, sum(components.Lbrak) as b, sum(components.Lrezerv) as r, "
                     "sum(components.LOst) as o, %3 as so, sum(components.Lprezerv) as p, "
                     "sum(components.Lisp) as i, sum(components.Lotxod) as x, sum(components.Lspisan) as s, "
                     "sum(components.Lobrez) as ob from %1 where %2")
          .arg(source, condition.sql, area),
      condition.params);
  StockTotals t;
  // A sum without grouping returns one row even when no batch matches, with null sums in it. This
  // return covers a row set that holds nothing, and the totals then keep their initial values.
  if (r.isEmpty()) return t;
  stocksum::ReadSharedSums(r, t);
  t.sost = stocksum::sost.in(r);
  return t;
}

// Reads components without joins, so the plain column names are unambiguous and a roll counts even
// without its texture row. `colour` is used for film only.
RemnantBalances SumRemnant(Database& db, StockKind kind, int item, int colour, int store) {
  QString where;
  QVariantList params;
  if (kind == StockKind::Film) {
    where = QStringLiteral("typecomp=1 and status=0 and id_faktura=? and id_color=?");
    params = {item, colour};
  } else {
    where = QStringLiteral("typecomp=? and status=0 and id_compname=?");
    params = {int(kind), item};
  }
  // Appended after the material's condition, so the store's value must also be the last one bound.
  if (store > 0) {
    where += QStringLiteral(" and id_sclad=?");
    params << store;
  }
  const RowSet r =
      db.query(QStringLiteral("select sum(Lprezerv) as p,sum(Lisp) as i,sum(Lotxod) as x,sum(Lspisan) as s,"
                              "sum(Lobrez) as ob,sum(LAll) as a,sum(Lrezerv) as r,sum(LOst) as o,sum(Lbrak) as b "
                              "from components where ") +
                   where,
               params);
  RemnantBalances b;
  if (r.isEmpty()) return b;
  stocksum::ReadSharedSums(r, b);
  return b;
}

RowSet ReadPage(Database& db, const PageQuery& page) { return db.query(page.sql, page.params); }

// ---------------------------------------------------------------- batch commands

RowSet BatchOfRow(Database& db, qint64 index) {
  // Status is not filtered: articles, deleted and written-off batches are returned as well, and a
  // caller that needs a live batch has to check the status it gets.
  return db.query(QStringLiteral("select id_comp,status,id_compname,typecomp,id_sclad,LOst,Lspisan,Lprezerv,edizmer "
                                 "from components where id_index=?"),
                  {index});
}

// Each added piece ends with a space because the next one follows directly. The order is joined
// through id_servzak here and must be live, whereas WaitingPositionsInProduction joins through
// id_zakaz and sets no condition on the order's status, so the two reads are not interchangeable.
RowSet WaitingPositions(Database& db, StockKind kind, int store, std::optional<int> item, int colour) {
  QString sql = QStringLiteral(
      "select speccomp.id_index, speccomp.Lprezerv from speccomp inner join zakaz "
      "on speccomp.id_servzak=zakaz.id_server where speccomp.id_sclad=? and zakaz.status=0 "
      "and zakaz.nsatzak>2 and speccomp.status=0 and speccomp.typecomp=? and speccomp.id_comp=0 ");
  QVariantList params{store, int(kind)};
  // A film always gets both conditions, and no item means texture 0. For the other kinds a missing
  // item drops the condition and widens the read to every article, and `colour` is ignored.
  if (kind == StockKind::Film) {
    sql += QStringLiteral("and speccomp.id_fakt=? and speccomp.id_col=? ");
    params << item.value_or(0) << colour;
  } else if (item) {
    sql += QStringLiteral("and speccomp.id_compnm=? ");
    params << *item;
  }
  return db.query(sql + QStringLiteral("order by speccomp.id_index"), params);
}

RowSet WaitingPositionsInProduction(Database& db) {
  return db.query(
      QStringLiteral("select speccomp.id_index, zakaz.dateproiz, zakaz.nik, zakaz.numzak, zakaz.numzaks, zakaz.dvers, "
                     "zakaz.fmultfakt, "
                     "speccomp.id_compnm, "
                     "speccomp.typecomp, speccomp.id_fakt, speccomp.id_col, speccomp.Lprezerv, speccomp.id_sclad "
                     "from speccomp inner join zakaz on zakaz.id_zakaz=speccomp.id_zakaz where speccomp.status=0 "
                     "and speccomp.typecomp<4 and speccomp.id_comp=0 and zakaz.nsatzak>2 order by speccomp.id_index"));
}

namespace {

// The live addressable batches of a material in a store, as a condition.
Condition MaterialInStore(StockKind kind, int store, int item, int colour) {
  const bool film = kind == StockKind::Film;
  const QString itemColumns = film ? QStringLiteral("id_faktura=? and id_color=?") : QStringLiteral("id_compname=?");
  // Holds the values in the order of the placeholders: store, kind, item, then the colour for
  // film. Callers append only text without placeholders, so the list stays complete.
  QVariantList params{store, int(kind), item};
  if (film) params << colour;
  return {
      QStringLiteral("id_sclad=? and typecomp=? and status=0 and ") + itemColumns + QStringLiteral(" and id_comp>0"),
      params};
}

}  // namespace

RowSet LiveBatchesOfMaterial(Database& db, StockKind kind, int store, int item, int colour) {
  const Condition where = MaterialInStore(kind, store, item, colour);
  return db.query(
      QStringLiteral("select id_comp from components where ") + where.sql + QStringLiteral(" order by id_index"),
      where.params);
}

RowSet OverdrawnBatchesOfMaterial(Database& db, StockKind kind, int store, int item, int colour) {
  const Condition where = MaterialInStore(kind, store, item, colour);
  return db.query(QStringLiteral("select id_comp,LOst from components where ") + where.sql +
                      QStringLiteral(" and LOst<0 order by id_index"),
                  where.params);
}

// Subtracting a negative balance raises the received quantity: LAll 100 with LOst -5 becomes LAll
// 105 and LOst 0. In standard SQL both expressions see the old row, so setting LOst to 0 does not
// disturb the first one. The statement does not test the sign, and a balance of 5 would lower LAll
// to 95, so it is meant for batches that OverdrawnBatchesOfMaterial returned.
void LevelOverdrawnBatch(Database& db, int batch) {
  db.exec(QStringLiteral("update components set LAll=LAll-LOst,LOst=0,canupdate=1 where id_comp=?"), {batch});
}

// Unlike InsertReceivedBatch, LOst and SOst are stored as given and not derived from LAll. The
// price columns stand in the order 3, 1, 2, and the values have to follow it. AddressBatchByKey
// must be called with the returned key afterwards.
qint64 InsertNewBatch(Database& db, const NewBatch& b) {
  return db.insertReturningKey(
      QStringLiteral("insert into components (id_comp,typecomp,edizmer,numord,namecomp,id_compname,postav,"
                     "id_faktura,id_color,sprice3,sprice1,sprice2,datepost,datespis,LAll,Lrezerv,Lbrak,Lprezerv,"
                     "Lisp,Lspisan,Lobrez,Lotxod,SOst,LOst,status,canupdate,id_sclad) values "
                     "(0,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,0,?,?,?,?,0,1,?)"),
      {b.typecomp, b.edizmer, b.numord,  b.namecomp, b.id_compname, b.postav,   b.id_faktura,
       b.id_color, b.sprice3, b.sprice1, b.sprice2,  b.datepost,    b.datespis, b.LAll,
       b.Lrezerv,  b.Lbrak,   b.Lobrez,  b.Lotxod,   b.SOst,        b.LOst,     b.id_sclad},
      QStringLiteral("id_index"));
}

// Leaves the store, the kind and the computed balances alone, so after a change of LAll, Lbrak or
// Lrezerv the stored LOst still reflects the old figures until it is recomputed.
void UpdateBatch(Database& db, qint64 index, StockKind kind, const BatchEdit& e) {
  QString sql = QStringLiteral(
      "update components set numord=?,postav=?,datepost=?,datespis=?,LAll=?,Lbrak=?,Lrezerv=?,sprice3=?,"
      "sprice1=?,sprice2=?,canupdate=1");
  QVariantList params{e.numord, e.postav,  e.datepost, e.datespis, e.LAll,
                      e.Lbrak,  e.Lrezerv, e.sprice3,  e.sprice1,  e.sprice2};
  if (kind == StockKind::Film) {
    sql += QStringLiteral(",id_faktura=?,id_color=?");
    params << e.id_faktura << e.id_color;
  } else {
    sql += QStringLiteral(",namecomp=?,id_compname=?");
    params << e.namecomp << e.id_compname;
    // For a harpoon id_faktura holds its type, not a texture, and its unit is left unchanged.
    if (kind == StockKind::Harpoon) {
      sql += QStringLiteral(",id_faktura=?");
      params << e.id_faktura;
    } else {
      sql += QStringLiteral(",edizmer=?");
      params << e.edizmer;
    }
  }
  // The key belongs to the closing where clause, so it is added after every set value.
  params << index;
  db.exec(sql + QStringLiteral(" where id_index=?"), params);
}

// Matches the position by key alone and does not check that it is still waiting; a batch already
// recorded there is replaced. `batch` is the batch's id_comp.
void BindPositionToBatch(Database& db, qint64 position, qint64 batch, double day) {
  db.exec(QStringLiteral("update speccomp set id_comp=?,datespis=?,canupdate=1 where id_index=?"),
          {batch, day, position});
}

// Needed where positions were read without regard to the article: the position may name another
// article than the batch it now takes.
void BindPositionToArticleBatch(Database& db, qint64 position, int batch, int article, double day) {
  db.exec(QStringLiteral("update speccomp set id_comp=?,id_compnm=?,datespis=?,canupdate=1 where id_index=?"),
          {batch, article, day, position});
}

int LivePositionsOnBatch(Database& db, int batch) {
  return db.scalar(QStringLiteral("select count(*) from speccomp where id_comp=? and status=0 and typecomp<4"), {batch})
      .toInt();
}

// The row stays in the table, and reads that ask for status 0, 2 or 5 no longer return it. Its
// quantities are left as they were.
void MarkBatchDeleted(Database& db, qint64 index) {
  db.exec(QStringLiteral("update components set status=1,canupdate=1 where id_index=?"), {index});
}

// The former reserve is overwritten: Lrezerv 3 and LOst 12 become Lrezerv 12 and LOst 0. The
// status condition matters, since a second run would copy the zero balance over the kept quantity.
bool WriteOffLiveBatch(Database& db, qint64 index) {
  db.exec(QStringLiteral("update components set status=2,Lrezerv=LOst,LOst=0,canupdate=1 "
                         "where id_index=? and status=0"),
          {index});
  // Refers to the statement just run, so no other statement may come between the two.
  return db.rowsAffected() > 0;
}

// Only the status goes back. The quantity that WriteOffLiveBatch moved stays in Lrezerv and LOst
// stays 0 until the batch is given new figures.
bool ReturnWrittenOffBatch(Database& db, qint64 index) {
  db.exec(QStringLiteral("update components set status=0,canupdate=1 where id_index=? and status=2"), {index});
  return db.rowsAffected() > 0;
}

// The single source of these names: BatchBalanceFigures builds its select from this list, so a
// column added here is read as well. SOst is not in it, so a change of the area alone does not
// show in these figures.
QStringList BatchBalanceColumns() {
  return {QStringLiteral("LOst"),    QStringLiteral("Lprezerv"), QStringLiteral("Lisp"),
          QStringLiteral("Lspisan"), QStringLiteral("Lotxod"),   QStringLiteral("Lobrez")};
}

RowSet BatchBalanceFigures(Database& db, qint64 index) {
  return db.query(QStringLiteral("select ") + BatchBalanceColumns().join(QLatin1Char(',')) +
                      QStringLiteral(" from components where id_index=?"),
                  {index});
}

// Takes both identifiers because positions refer to id_comp while the row is updated by id_index.
// Positions with 1.5 and 2 of waste give 3.5; with no live position the sum is null, and coalesce
// turns it into 0.
void SumRollCutsIntoBatch(Database& db, int batch, qint64 index) {
  db.exec(QStringLiteral("update components set "
                         "Lotxod=(select coalesce(sum(Lotxod),0) from speccomp where status=0 and id_comp=?),"
                         "Lobrez=(select coalesce(sum(Lobrez),0) from speccomp where status=0 and id_comp=?) "
                         "where id_index=?"),
          {batch, batch, index});
}

// Uses the stored LOst, so it has to run after the balance is up to date: LOst 25 at width 320
// gives 80. Without the exists condition a roll lacking a texture row would get a null area. The
// limit keeps the subquery to one row, and its text follows the column name directly, so it must
// bring its own leading space.
void FollowRollArea(Database& db, qint64 index) {
  db.exec(QStringLiteral("update components set SOst=(select faktura.sfakt from faktura where "
                         "faktura.id_server=components.id_faktura"
                         "%1)*LOst*0.01 where id_index=? and exists (select 1 from faktura where "
                         "faktura.id_server=components.id_faktura)")
              .arg(db.dialect().limit(1)),
          {index});
}

// Sets the mark that SumRollCutsIntoBatch and FollowRollArea leave untouched, so a recomputation
// that changed nothing need not cause an upload.
void MarkBatchForUpload(Database& db, qint64 index) {
  db.exec(QStringLiteral("update components set canupdate=1 where id_index=?"), {index});
}

// The balance must exceed `floor`: at 10 a batch holding exactly 10 is passed over and one holding
// 10.5 qualifies. Only the first batch in the order given by OldestBatchFirst is taken.
std::optional<int> OldestBatchHolding(Database& db, int kind, int item, int colour, double floor, int store) {
  QString sql;
  QVariantList params;
  if (kind == 1) {
    sql = QStringLiteral("typecomp=1 and id_faktura=? and id_color=?");
    params = {item, colour};
  } else if (item > 0) {
    sql = QStringLiteral("typecomp=? and id_compname=?");
    params = {kind, item};
  } else {
    // Reached for every kind but 1 when no article is given, and it asks for typecomp 2
    // regardless, so a component (kind 3) has to come with its article.
    sql = QStringLiteral("typecomp=2");
  }
  // These follow the material's values because their placeholders come later in the text.
  params << floor << store;
  const QVariant batch = db.scalar(QStringLiteral("select id_comp from components where status=0 and ") + sql +
                                       QStringLiteral(" and LOst>? and id_sclad=? and id_comp>0") + OldestBatchFirst() +
                                       db.dialect().limit(1),
                                   params);
  // Has to be tested before the conversion, since toInt would turn "no batch" into 0, which could
  // pass for an id_comp.
  if (batch.isNull()) return std::nullopt;
  return batch.toInt();
}

}  // namespace vls::stock
