/*
 * Turns database rows into the four accounting exchange files: stock balances, incoming batches,
 * write-offs and orders. Each writer runs its statements through a Reader, joins the rows in
 * memory through hashes and emits elements in a fixed sequence into an AccountingLines. The same
 * writers serve two paths: the single-file functions collect the lines in memory, while
 * RunExchange streams them as UTF-16 into temporary files. RunExchange holds one read snapshot
 * over all four files and renames them over their targets after the last one is complete, so a
 * failed statement or write leaves the earlier files in the folder as they were.
 */
#include "files/accounting/exchangefiles.h"

#include "calc/linefigures.h"
#include "catalog/datacatalog.h"
#include "files/accounting/accountingstore.h"
#include "files/accounting/numbertexts.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/records/client.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/records/zakaz.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace client = vls::records::client;
namespace components = vls::records::components;
namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;

namespace vls::files::accounting {
namespace {

// Stands in for a texture or colour name the catalog does not hold.
const QString OneBlank = QStringLiteral(" ");
// Fills both supplier elements of an incoming batch whose supplier is not found.
const QString TwoBlanks = QStringLiteral("  ");

// The period as the days of the store's statements: from its first day on,
// before the day after its last.
DayRange Days(const ExchangePeriod& period) {
  // A period of 1 to 31 March gives `from` the day number of 1 March and `before` that of 1 April,
  // so a value with a time of day on 31 March still falls inside. An absent end stays empty and
  // leaves the range open.
  DayRange days;
  if (period.first) days.from = toDayNumber(*period.first);
  if (period.last) days.before = toDayNumber(period.last->addDays(1));
  return days;
}

// Counts the statements a writer runs: each read of the store it is handed.
class Reader {
 public:
  // `stats` may be null, in which case nothing is counted. The database is held by reference and
  // has to outlive the reader.
  Reader(Database& db, ExchangeStats* stats) : m_db(db), m_stats(stats) {}
  template <class Read>
  RowSet operator()(const Read& read) {
    // Counted before the call, so a statement that throws is counted too.
    if (m_stats) ++m_stats->statements;
    return read(m_db);
  }

 private:
  Database& m_db;
  ExchangeStats* m_stats;
};

// The catalog reports an unknown identifier as a negative index; that yields a blank name and the
// record is still written.
QString TextureName(const CDataCatalog& catalog, int id_server) {
  const int i = catalog.IndexOfFactura(id_server);
  return i < 0 ? OneBlank : catalog.Factura(i).displayname;
}

QString ColorName(const CDataCatalog& catalog, int id_server) {
  const int i = catalog.IndexOfColor(id_server);
  return i < 0 ? OneBlank : catalog.Color(i).name;
}

// Drops whatever `out` holds and opens the root element. The writer that calls this closes
// `</data>` itself at its end.
void Begin(AccountingLines& out) {
  out.clear();
  out.fixed(Utf16Declaration());
  out.fixed(QStringLiteral("<data>"));
}

// The product is taken in 64 bits because `i * 100` would overflow an int from about 21.5 million
// rows on. Row 50 of 200 reports 25 and the last one, index 199, reports 99, so the loops never
// report 100. The check on `n` keeps the division from a zero count.
void Report(const ExchangeProgress& progress, int i, int n) {
  if (progress && n > 0) progress(int(qint64(i) * 100 / n));
}

// The client rows by server identifier; the first row of each identifier wins,
// as a search from the top of the table finds it.
struct ClientRow {
  // The client's own row key, not the server identifier the hash is keyed by.
  qint64 id_client = 0;
  QString company;
  QString codinn;
  QString nik, name;
};

QHash<int, ClientRow> LoadClients(Reader& db) {
  QHash<int, ClientRow> clients;
  const RowSet rows = db(ExchangeClients);
  for (int r = 0; r < rows.recordCount(); ++r) {
    const int id = variantToInt(client::id_server.valueAt(rows, r));
    // QHash::insert would replace the earlier row, so a repeated identifier has to be skipped here
    // for the first one to win.
    if (clients.contains(id)) continue;
    // The values fill ClientRow by position. Four of the fields are strings, so a changed order
    // here or in the struct would still compile and put values under the wrong names.
    clients.insert(
        id, {variantToInt64(client::id_client.valueAt(rows, r)), variantToString(client::company.valueAt(rows, r)),
             variantToString(client::codinn.valueAt(rows, r)), variantToString(client::nik.valueAt(rows, r)),
             variantToString(client::name.valueAt(rows, r))});
  }
  return clients;
}

// The second column by the first column, first row of each key winning, as a
// search from the top of the table finds it (`namecomp` by `id_comp`, the roll
// width by the texture's `id_server`).
QHash<int, QVariant> FirstValueByKey(const RowSet& rows) {
  // Columns are taken by position, not by name: a statement used here must select its key first
  // and its value second.
  QHash<int, QVariant> values;
  for (int r = 0; r < rows.recordCount(); ++r) {
    const int key = variantToInt(rows.row(r).at(0));
    if (!values.contains(key)) values.insert(key, rows.row(r).at(1));
  }
  return values;
}

QHash<int, QVariant> LoadComponentNames(Reader& db) { return FirstValueByKey(db(ArticleNames)); }

QHash<int, QVariant> LoadRollWidths(Reader& db) { return FirstValueByKey(db(RollWidths)); }

// `postav` is text that begins with the supplier's server identifier; the number is cut off its
// front and looked up among the clients. Both elements are written in every case, so the records
// keep the same shape.
void SupplierLines(AccountingLines& out, const QString& postav, const QHash<int, ClientRow>& clients) {
  if (!postav.isEmpty()) {
    const auto c = clients.constFind(LeadingInt(postav));
    if (c != clients.cend()) {
      out.leaf(QStringLiteral("postav"), c->company);
      out.leaf(QStringLiteral("innpostav"), c->codinn);
      return;
    }
  }
  // Reached for an empty `postav` as well as for a number no client row has.
  out.raw(QStringLiteral("postav"), TwoBlanks);
  out.raw(QStringLiteral("innpostav"), TwoBlanks);
}

}  // namespace

// Writes the film balances first, then the articles, then the works. The films need two
// statements, one for the texture and colour pairs and one for the sums, which are joined here by
// the pair of identifiers.
static void WriteStockBalances(AccountingLines& out, Database& database, const CDataCatalog& catalog,
                               const QDate& today, ExchangeStats* stats) {
  Reader db(database, stats);
  Begin(out);
  out.raw(QStringLiteral("date"), today.toString(QStringLiteral("yyyy-MM-dd")));

  const RowSet pairs = db(StockFilmPairs);
  // The stock left of a texture and colour, as the sums name it.
  constexpr records::Column<double> kRest{u"rest"};
  const RowSet sums = db(StockFilmRests);
  // A sum row with texture 12, colour 3 and rest 45.5 is stored under {12, 3} and fetched again
  // when the pair row 12, 3 is written.
  QHash<QPair<int, int>, double> rest;
  for (int r = 0; r < sums.recordCount(); ++r)
    rest.insert(
        {variantToInt(components::id_faktura.valueAt(sums, r)), variantToInt(components::id_color.valueAt(sums, r))},
        variantToDouble(kRest.valueAt(sums, r)));

  // The pairs decide which records appear and in what order; a sum without a pair row is not
  // written.
  for (int r = 0; r < pairs.recordCount(); ++r) {
    const int fakt = variantToInt(components::id_faktura.valueAt(pairs, r));
    const int color = variantToInt(components::id_color.valueAt(pairs, r));
    out.fixed(QStringLiteral("<comp>"));
    out.fixed(QStringLiteral("<priznak>1</priznak>"));
    out.raw(QStringLiteral("id_comp"), QString::number(fakt));
    out.raw(QStringLiteral("id_color"), QString::number(color));
    // The names come from the catalog by identifier, not from the name columns of the pair rows.
    out.leaf(QStringLiteral("name_comp"), TextureName(catalog, fakt));
    out.leaf(QStringLiteral("name_color"), ColorName(catalog, color));
    out.fixed(QStringLiteral("<edizmer>м</edizmer>"));
    // A pair without a sum row gets 0.0, the default of QHash::value, so its record still appears
    // with a zero balance.
    out.raw(QStringLiteral("kol"), QuantityText(rest.value({fakt, color})));
    out.fixed(QStringLiteral("</comp>"));
  }

  // Writes one record without a colour: the colour elements are constants, identifier 0 and a
  // blank name. For a work the quantity is the constant 0 and `LAll` is not read.
  auto article = [&out](const RowSet& rows, int r, bool work) {
    out.fixed(QStringLiteral("<comp>"));
    out.raw(QStringLiteral("priznak"), IntegerColumnText(components::typecomp.valueAt(rows, r)));
    out.raw(QStringLiteral("id_comp"), IntegerColumnText(components::id_comp.valueAt(rows, r)));
    out.leaf(QStringLiteral("name_comp"), variantToString(components::namecomp.valueAt(rows, r)));
    out.fixed(QStringLiteral("<id_color>0</id_color>"));
    out.fixed(QStringLiteral("<name_color> </name_color>"));
    out.leaf(QStringLiteral("edizmer"), variantToString(components::edizmer.valueAt(rows, r)));
    out.raw(QStringLiteral("kol"),
            work ? QStringLiteral("0") : QuantityText(variantToDouble(components::LAll.valueAt(rows, r))));
    out.fixed(QStringLiteral("</comp>"));
  };
  const RowSet articles = db(StockArticles);
  for (int r = 0; r < articles.recordCount(); ++r) article(articles, r, false);
  const RowSet works = db(StockWorks);
  for (int r = 0; r < works.recordCount(); ++r) article(works, r, true);

  out.fixed(QStringLiteral("</data>"));
}

// Writes the film rolls and then the parts delivered in the period. The clients are loaded ahead
// of both loops because each record looks its supplier up in them. Progress is reported from the
// parts loop alone.
static void WriteIncomingBatches(AccountingLines& out, Database& database, const CDataCatalog& catalog,
                                 const ExchangePeriod& period, const ExchangeProgress& progress, ExchangeStats* stats) {
  Reader db(database, stats);
  Begin(out);
  const QHash<int, ClientRow> clients = LoadClients(db);
  const DayRange delivered = Days(period);

  // Reader passes nothing but the database, so the lambda carries the day range along. Capturing
  // it by reference is enough because the statement runs within this call.
  const RowSet films = db([&delivered](Database& d) { return IncomingFilms(d, delivered); });
  // A roll's area, as the statement computes it.
  constexpr records::Column<double> kArea{u"area"};
  for (int r = 0; r < films.recordCount(); ++r) {
    const int fakt = variantToInt(components::id_faktura.valueAt(films, r));
    const int color = variantToInt(components::id_color.valueAt(films, r));
    out.fixed(QStringLiteral("<compin>"));
    out.leaf(QStringLiteral("numpart"), variantToString(components::numord.valueAt(films, r)));
    out.raw(QStringLiteral("datepost"), DateColumnText(components::datepost.valueAt(films, r)));
    SupplierLines(out, variantToString(components::postav.valueAt(films, r)), clients);
    out.fixed(QStringLiteral("<priznak>1</priznak>"));
    out.raw(QStringLiteral("id_comp"), QString::number(fakt));
    out.raw(QStringLiteral("id_color"), QString::number(color));
    out.leaf(QStringLiteral("name_comp"), TextureName(catalog, fakt));
    out.leaf(QStringLiteral("name_color"), ColorName(catalog, color));
    // The computed area is divided by 100 before it is formatted: an area of 1250 goes out as
    // 12.5. The parts below print their `LAll` undivided.
    out.raw(QStringLiteral("kol"), QuantityText(variantToDouble(kArea.valueAt(films, r)) / 100));
    out.raw(QStringLiteral("pricezakup"), GeneralColumnText(components::sprice2.valueAt(films, r)));
    out.fixed(QStringLiteral("</compin>"));
  }

  const RowSet parts = db([&delivered](Database& d) { return IncomingParts(d, delivered); });
  const int n = parts.recordCount();
  for (int r = 0; r < n; ++r) {
    // Called before the row is written, so the first call reports 0.
    Report(progress, r, n);
    out.fixed(QStringLiteral("<compin>"));
    out.leaf(QStringLiteral("numpart"), variantToString(components::numord.valueAt(parts, r)));
    out.raw(QStringLiteral("id_part"), IntegerColumnText(components::id_comp.valueAt(parts, r)));
    out.raw(QStringLiteral("datepost"), DateColumnText(components::datepost.valueAt(parts, r)));
    SupplierLines(out, variantToString(components::postav.valueAt(parts, r)), clients);
    out.raw(QStringLiteral("priznak"), IntegerColumnText(components::typecomp.valueAt(parts, r)));
    // The element `id_comp` carries the column `id_compname` here, while the row's own `id_comp`
    // has already gone out as `id_part`. Film records have no `id_part` at all.
    out.raw(QStringLiteral("id_comp"), IntegerColumnText(components::id_compname.valueAt(parts, r)));
    out.leaf(QStringLiteral("name_comp"), variantToString(components::namecomp.valueAt(parts, r)));
    out.fixed(QStringLiteral("<id_color>0</id_color>"));
    out.fixed(QStringLiteral("<name_color> </name_color>"));
    out.raw(QStringLiteral("kol"), GeneralColumnText(components::LAll.valueAt(parts, r)));
    out.raw(QStringLiteral("pricezakup"), GeneralColumnText(components::sprice2.valueAt(parts, r)));
    out.fixed(QStringLiteral("</compin>"));
  }
  out.fixed(QStringLiteral("</data>"));
}

// Writes one record for each position with a positive written-off quantity. Films are named from
// the catalog, everything else from the article names.
static void WriteWriteOffs(AccountingLines& out, Database& database, const CDataCatalog& catalog,
                           const ExchangePeriod& period, const ExchangeProgress& progress, ExchangeStats* stats) {
  Reader db(database, stats);
  Begin(out);
  const DayRange made = Days(period);
  const RowSet rows = db([&made](Database& d) { return WrittenOffPositions(d, made); });
  const int n = rows.recordCount();
  QHash<int, QVariant> articles;
  // With no positions the name statement is spared and the empty hash is never consulted.
  if (n > 0) articles = LoadComponentNames(db);
  for (int r = 0; r < n; ++r) {
    Report(progress, r, n);
    const double written = variantToDouble(speccomp::Lspisan.valueAt(rows, r));
    // Zero and negative quantities are left out. Written as a negation, the test also drops a NaN,
    // which `written <= 0` would let through.
    if (!(written > 0)) continue;
    out.fixed(QStringLiteral("<compout>"));
    out.raw(QStringLiteral("id_zakaz"), IntegerColumnText(zakaz::id_server.valueAt(rows, r)));
    out.raw(QStringLiteral("datezakaz"), DateColumnText(zakaz::zakdate.valueAt(rows, r)));
    // Type 1 is a film, identified by texture and colour; every other type is identified by its
    // article number.
    const int typecomp = variantToInt(speccomp::typecomp.valueAt(rows, r));
    if (typecomp == 1) {
      const int fakt = variantToInt(speccomp::id_fakt.valueAt(rows, r));
      const int color = variantToInt(speccomp::id_col.valueAt(rows, r));
      out.fixed(QStringLiteral("<priznak>1</priznak>"));
      out.raw(QStringLiteral("id_comp"), QString::number(fakt));
      out.raw(QStringLiteral("id_color"), QString::number(color));
      out.leaf(QStringLiteral("name_comp"), TextureName(catalog, fakt));
      out.leaf(QStringLiteral("name_color"), ColorName(catalog, color));
      out.raw(QStringLiteral("kol"), QuantityText(written));
    } else {
      const int article = variantToInt(speccomp::id_compnm.valueAt(rows, r));
      // An article number of 0 or below is not looked up and counts as not found, as does a
      // positive number without a name row. Such a position keeps its type and quantity but goes
      // out with `id_comp` 0 and a blank name.
      const auto found = article > 0 ? articles.constFind(article) : articles.cend();
      out.raw(QStringLiteral("priznak"), IntegerColumnText(speccomp::typecomp.valueAt(rows, r)));
      if (found != articles.cend()) {
        out.raw(QStringLiteral("id_comp"), QString::number(article));
        out.leaf(QStringLiteral("name_comp"), variantToString(*found));
      } else {
        out.fixed(QStringLiteral("<id_comp>0</id_comp>"));
        out.fixed(QStringLiteral("<name_comp> </name_comp>"));
      }
      out.fixed(QStringLiteral("<id_color>0</id_color>"));
      out.fixed(QStringLiteral("<name_color> </name_color>"));
      out.raw(QStringLiteral("kol"), GeneralText(written));
    }
    out.fixed(QStringLiteral("</compout>"));
  }
  out.fixed(QStringLiteral("</data>"));
}

namespace {

// The rows of one line list, grouped by order key in list order.
struct LineList {
  // The numbers in `byOrder` index into `rows`, so the two belong together and must come from the
  // same read.
  RowSet rows;
  QHash<qint64, QVector<int>> byOrder;
};

// Reads one list for all orders of the period with a single statement and sorts its rows into
// orders in memory, so no statement is needed per order.
LineList ReadLineList(Reader& db, ExchangeLines kind, const DayRange& produced) {
  LineList list;
  list.rows = db([&](Database& d) { return ExchangeOrderLines(d, kind, produced); });
  // Rows are appended in the order the statement returns them, which keeps the positions of an
  // order in sequence. Rows 0, 1 and 2 with the order keys 7, 7 and 9 give 7 the list 0, 1 and 9
  // the list 2.
  for (int r = 0; r < list.rows.recordCount(); ++r)
    list.byOrder[variantToInt64(speccomp::id_zakaz.valueAt(list.rows, r))] << r;
  return list;
}

// Opens two elements and closes neither: the caller ends `tovar` after the article's details and
// `stroka` after the quantities. `m` is taken by reference and advanced, so the next line gets the
// next number.
void OpenLine(AccountingLines& out, int& m) {
  out.fixed(QStringLiteral("<stroka numer=\"%1\">").arg(m++));
  out.fixed(QStringLiteral("<tovar>"));
}

// The price is printed from its column, while the amount is calculated from the quantity the
// caller passes. That quantity has to be the one from calc::LineQuantity for the line's kind. The
// values stand between blanks inside their elements.
void MoneyLines(AccountingLines& out, const QVariant& sprice, double quantity) {
  out.fixed(QStringLiteral("<price> ") + GeneralColumnText(sprice) + QStringLiteral(" </price>"));
  out.fixed(QStringLiteral("<allprice> ") + GeneralText(calc::LineAmount(quantity, variantToDouble(sprice))) +
            QStringLiteral(" </allprice>"));
}

}  // namespace

// Reads the orders, the lookups and the four line lists first and then writes order by order from
// memory. With orders present it runs eight statements, however many orders there are: one for the
// orders, three for the lookups and four for the lines.
static void WriteOrders(AccountingLines& out, Database& database, const CDataCatalog& catalog,
                        const ExchangePeriod& period, const ExchangeProgress& progress, ExchangeStats* stats) {
  using calc::LineListKind;
  Reader db(database, stats);
  // The declaration goes out without a clear() before it, so `out` has to arrive empty.
  out.fixed(Utf16Declaration());
  const DayRange produced = Days(period);
  const RowSet orders = db([&produced](Database& d) { return ExchangeOrders(d, produced); });
  out.fixed(QStringLiteral("<data>"));
  const int n = orders.recordCount();
  // Set ahead of the early return, so an empty period reports 0 orders.
  if (stats) stats->orders = n;
  // Without orders the file is an empty `data` element, and the seven remaining statements are not
  // run.
  if (n == 0) {
    out.fixed(QStringLiteral("</data>"));
    return;
  }
  const QHash<int, ClientRow> clients = LoadClients(db);
  const QHash<int, QVariant> names = LoadComponentNames(db);
  const QHash<int, QVariant> widths = LoadRollWidths(db);

  // The four line lists of every order of the file, read at once.
  const LineList films = ReadLineList(db, ExchangeLines::Films, produced);
  // Each list must be read with the same day range as the orders; with another range, orders would
  // miss their lines or lines would find no order.
  const LineList parts = ReadLineList(db, ExchangeLines::Parts, produced);
  const LineList works = ReadLineList(db, ExchangeLines::Works, produced);
  const LineList markups = ReadLineList(db, ExchangeLines::Markups, produced);

  for (int i = 0; i < n; ++i) {
    Report(progress, i, n);
    // Reads a column of the current order; the row number is captured by value, the row set by
    // reference.
    auto col = [&orders, i](const auto& column) { return column.valueAt(orders, i); };
    const bool multi = FlagColumn(col(zakaz::fmultfakt));
    out.fixed(QStringLiteral("<zakaz numer=\"%1\">").arg(i + 1));
    out.fixed(multi ? QStringLiteral("<type>2</type>") : QStringLiteral("<type>1</type>"));
    out.raw(QStringLiteral("id_zakaz"), IntegerColumnText(col(zakaz::id_server)));
    out.leaf(QStringLiteral("nik"), variantToString(col(zakaz::nik)));
    // The number is put together from up to three parts. Order 125 with the flag set and `dvers` 2
    // becomes 125К-2; without the flag and with an empty `dvers` it stays 125.
    QString number = IntegerColumnText(col(zakaz::numzak));
    if (multi) number += QStringLiteral("К");
    const QString dvers = variantToString(col(zakaz::dvers));
    if (!dvers.isEmpty()) number += QLatin1Char('-') + dvers;
    out.leaf(QStringLiteral("numzak"), number);
    out.raw(QStringLiteral("datezak"), IsoDateColumnText(col(zakaz::zakdate)));
    OrderClientBlock block;
    // The order's `id_client` is text that begins with the client's server identifier. It is
    // matched against the `id_server` key of the hash, not against the client's own `id_client`.
    block.clientServerId = LeadingInt(variantToString(col(zakaz::id_client)));
    if (const auto client = clients.constFind(block.clientServerId); client != clients.cend()) {
      block.found = true;
      block.id_client = client->id_client;
      block.nik = client->nik;
      block.name = client->name;
      block.company = client->company;
      block.codinn = client->codinn;
    }
    // The order's own company and name are handed over whether or not a client row was found, so
    // WriteClientBlock has both sources at hand.
    block.orderCompany = variantToString(col(zakaz::company));
    block.orderName = variantToString(col(zakaz::name));
    WriteClientBlock(out, block);
    out.leaf(QStringLiteral("ndogovor"), variantToString(col(zakaz::ndogovor)));
    out.leaf(QStringLiteral("fio"), variantToString(col(zakaz::name)));
    out.fixed(QStringLiteral("<sostav>"));

    // The lines hang on the order's own key `id_zakaz`, whereas the element `id_zakaz` above
    // carries its `id_server`. Mixing the two up would attach the lines to the wrong orders.
    const qint64 key = variantToInt64(col(zakaz::id_zakaz));
    // One count runs through all four lists of an order: two films and one part are numbered 1 and
    // 2, then 3. It starts again at 1 for the next order.
    int m = 1;
    // An order without lines in a list gets an empty vector from value(), so the loop is simply
    // passed over. The same holds for the three loops below.
    for (int r : films.byOrder.value(key)) {
      const RowSet& s = films.rows;
      auto v = [&s, r](const auto& column) { return column.valueAt(s, r); };
      const int typecomp = variantToInt(v(speccomp::typecomp));
      // The last two arguments are the figures works and markups are calculated from, so they are
      // zero for this list.
      const double quantity =
          calc::LineQuantity(LineListKind::FilmOrHarpoon, typecomp, variantToDouble(v(speccomp::Sopl)),
                             variantToDouble(v(speccomp::Lprezerv)), 0, 0);
      OpenLine(out, m);
      // This list mixes two kinds of line: type 1 is a film with texture and colour, any other
      // type is written as a harpoon with `priznak` 2.
      if (typecomp == 1) {
        const int fakt = variantToInt(v(speccomp::id_fakt));
        const int color = variantToInt(v(speccomp::id_col));
        out.fixed(QStringLiteral("<priznak>1</priznak>"));
        // `cod` and `id_comp` both carry the texture's identifier; the `id_comp` column of the
        // position goes out as `cod_comp`.
        out.raw(QStringLiteral("cod"), IntegerColumnText(v(speccomp::id_fakt)));
        out.raw(QStringLiteral("cod_comp"), IntegerColumnText(v(speccomp::id_comp)));
        out.raw(QStringLiteral("id_comp"), IntegerColumnText(v(speccomp::id_fakt)));
        out.raw(QStringLiteral("id_color"), IntegerColumnText(v(speccomp::id_col)));
        out.leaf(QStringLiteral("name"), TextureName(catalog, fakt));
        // A texture without a width row passes an invalid QVariant on to the formatter.
        out.raw(QStringLiteral("sfakt"), GeneralColumnText(widths.value(fakt)));
        out.fixed(QStringLiteral("<color>"));
        out.raw(QStringLiteral("cod"), IntegerColumnText(v(speccomp::id_col)));
        out.leaf(QStringLiteral("name"), ColorName(catalog, color));
        out.fixed(QStringLiteral("</color>"));
        out.fixed(QStringLiteral("</tovar>"));
        // For a film the two quantities come from different columns, `kolspis` from `Lprezerv` and
        // `kol` from `Sopl`. The harpoon branch prints `Lprezerv` in both.
        out.raw(QStringLiteral("kolspis"), QuantityColumnText(v(speccomp::Lprezerv)));
        out.raw(QStringLiteral("kol"), GeneralColumnText(v(speccomp::Sopl)));
      } else {
        const int article = variantToInt(v(speccomp::id_compnm));
        // The general name stays in place when the line has no article number or the number has no
        // name row. In the second case `cod` still shows the number.
        QString name = QStringLiteral("Гарпун");
        if (article >= 1 && names.contains(article)) name = variantToString(names.value(article));
        out.fixed(QStringLiteral("<priznak>2</priznak>"));
        out.raw(QStringLiteral("cod"), article >= 1 ? QString::number(article) : QStringLiteral("0"));
        out.raw(QStringLiteral("cod_comp"), IntegerColumnText(v(speccomp::id_comp)));
        out.leaf(QStringLiteral("name"), name);
        out.fixed(QStringLiteral("</tovar>"));
        out.raw(QStringLiteral("kolspis"), GeneralColumnText(v(speccomp::Lprezerv)));
        out.raw(QStringLiteral("kol"), GeneralColumnText(v(speccomp::Lprezerv)));
      }
      MoneyLines(out, v(speccomp::sprice), quantity);
      out.fixed(QStringLiteral("</stroka>"));
    }
    for (int r : parts.byOrder.value(key)) {
      const RowSet& s = parts.rows;
      auto v = [&s, r](const auto& column) { return column.valueAt(s, r); };
      OpenLine(out, m);
      out.fixed(QStringLiteral("<priznak>3</priznak>"));
      out.raw(QStringLiteral("cod"), IntegerColumnText(v(speccomp::id_compnm)));
      out.raw(QStringLiteral("cod_comp"), IntegerColumnText(v(speccomp::id_comp)));
      // The name comes with the line's own row, so the article names loaded above are not needed
      // for parts, works and markups.
      out.leaf(QStringLiteral("name"), variantToString(v(components::namecomp)));
      out.fixed(QStringLiteral("</tovar>"));
      out.raw(QStringLiteral("kolspis"), GeneralColumnText(v(speccomp::Lprezerv)));
      out.raw(QStringLiteral("kol"), GeneralColumnText(v(speccomp::Lprezerv)));
      // The kind and type 3 are fixed for this list, and `Lprezerv` is the single figure handed
      // over.
      MoneyLines(out, v(speccomp::sprice),
                 calc::LineQuantity(LineListKind::Component, 3, 0, variantToDouble(v(speccomp::Lprezerv)), 0, 0));
      out.fixed(QStringLiteral("</stroka>"));
    }
    for (int r : works.byOrder.value(key)) {
      const RowSet& s = works.rows;
      auto v = [&s, r](const auto& column) { return column.valueAt(s, r); };
      // Works are calculated from `Lrezerv` and `Lisp`. The result is used twice, as the printed
      // quantity and as the base of the amount, so the two cannot drift apart.
      const double quantity = calc::LineQuantity(LineListKind::Work, 4, 0, 0, variantToDouble(v(speccomp::Lrezerv)),
                                                 variantToDouble(v(speccomp::Lisp)));
      OpenLine(out, m);
      out.fixed(QStringLiteral("<priznak>4</priznak>"));
      out.raw(QStringLiteral("cod"), IntegerColumnText(v(speccomp::id_comp)));
      out.leaf(QStringLiteral("name"), variantToString(v(components::namecomp)));
      out.fixed(QStringLiteral("</tovar>"));
      out.raw(QStringLiteral("kol"), GeneralText(quantity));
      MoneyLines(out, v(speccomp::sprice), quantity);
      out.fixed(QStringLiteral("</stroka>"));
    }
    for (int r : markups.byOrder.value(key)) {
      const RowSet& s = markups.rows;
      auto v = [&s, r](const auto& column) { return column.valueAt(s, r); };
      // The calculation gets the fixed type 5, while the `priznak` element below prints the type
      // stored in the row.
      const double quantity =
          calc::LineQuantity(LineListKind::MarkupOrDiscount, 5, 0, 0, variantToDouble(v(speccomp::Lrezerv)),
                             variantToDouble(v(speccomp::Lisp)));
      OpenLine(out, m);
      out.raw(QStringLiteral("priznak"), IntegerColumnText(v(speccomp::typecomp)));
      out.raw(QStringLiteral("cod"), IntegerColumnText(v(speccomp::id_comp)));
      out.leaf(QStringLiteral("name"), variantToString(v(components::namecomp)));
      out.raw(QStringLiteral("uroven"), GeneralColumnText(v(components::sprice4)));
      out.fixed(QStringLiteral("</tovar>"));
      // A markup line ends with its quantity: it has no price or amount elements and carries
      // `uroven`, read from `sprice4`, among its details.
      out.raw(QStringLiteral("kol"), GeneralText(quantity));
      out.fixed(QStringLiteral("</stroka>"));
    }
    out.fixed(QStringLiteral("</sostav>"));
    out.fixed(QStringLiteral("</zakaz>"));
  }
  out.fixed(QStringLiteral("</data>"));
}

namespace {

// A file written beside its target under a temporary name, renamed over the
// target by commit() and removed when never committed. Its bytes go in as
// they are made (open(), append(), finish()) or at once (write()).
class StagedFile {
 public:
  // The temporary name is built from `m_target`, so that member has to stay declared before
  // `m_temp`. Appending to the full target path keeps both files in one folder, where a rename
  // needs no copying. QTemporaryFile replaces the XXXXXX with characters that make the name
  // unique.
  explicit StagedFile(QString target) : m_target(std::move(target)), m_temp(m_target + QStringLiteral(".XXXXXX")) {}
  ~StagedFile() {
    if (!m_committed) m_temp.remove();
  }
  bool open(QString* error) {
    // Removal is left to the destructor of this class, which knows whether the file was committed;
    // QTemporaryFile would otherwise delete by itself.
    m_temp.setAutoRemove(false);
    if (!m_temp.open()) {
      *error = m_temp.errorString();
      return false;
    }
    return true;
  }
  bool append(const QByteArray& bytes, QString* error) {
    // A short write counts as a failure just like the -1 of an error.
    if (m_temp.write(bytes) != bytes.size()) {
      *error = m_temp.errorString();
      return false;
    }
    return true;
  }
  // Flushes explicitly so that a failure to write the last buffered bytes is still reported before
  // the file is closed. Has to succeed before commit(), or the target could be replaced by an
  // incomplete file.
  bool finish(QString* error) {
    if (!m_temp.flush()) {
      *error = m_temp.errorString();
      return false;
    }
    // QTemporaryFile creates its file for the owner alone. The rename keeps the permissions, so
    // they are widened here to let other accounts read the finished file.
    m_temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther);
    m_temp.close();
    return true;
  }
  // Stops at the first step that fails, and `error` holds that step's message.
  bool write(const QByteArray& bytes, QString* error) { return open(error) && append(bytes, error) && finish(error); }
  bool commit(QString* error) {
    // rename() replaces the target in one step.
    if (std::rename(QFile::encodeName(m_temp.fileName()).constData(), QFile::encodeName(m_target).constData()) != 0) {
      *error = QString::fromLocal8Bit(std::strerror(errno));
      return false;
    }
    // From here on the temporary name no longer exists and the destructor leaves the file alone.
    // After a failed rename the flag stays false, so the temporary file is removed and the old
    // target remains.
    m_committed = true;
    return true;
  }

 private:
  QString m_target;
  QTemporaryFile m_temp;
  bool m_committed = false;
};

// A file that could not be written while its lines were handed on: the
// writer stops at once and the run reports the file.
struct NotWritten {
  // The struct does not derive from std::exception, so the general handler in RunExchange would
  // not catch it; the inner handler there must.
  QString error;
};

}  // namespace

// Returns false with the reason in `error`, which must not be null. On failure the existing target
// keeps its content.
bool WriteFileReplacing(const QString& path, const QByteArray& bytes, QString* error) {
  StagedFile file(path);
  return file.write(bytes, error) && file.commit(error);
}

// Collects the whole file in memory, as do the three functions below; RunExchange uses the writers
// directly to avoid that.
AccountingLines StockBalancesFile(Database& db, const CDataCatalog& catalog, const QDate& today, ExchangeStats* stats) {
  AccountingLines out;
  WriteStockBalances(out, db, catalog, today, stats);
  return out;
}

AccountingLines IncomingBatchesFile(Database& db, const CDataCatalog& catalog, const ExchangePeriod& period,
                                    const ExchangeProgress& progress, ExchangeStats* stats) {
  AccountingLines out;
  WriteIncomingBatches(out, db, catalog, period, progress, stats);
  return out;
}

AccountingLines WriteOffsFile(Database& db, const CDataCatalog& catalog, const ExchangePeriod& period,
                              const ExchangeProgress& progress, ExchangeStats* stats) {
  AccountingLines out;
  WriteWriteOffs(out, db, catalog, period, progress, stats);
  return out;
}

// When given, `stats` receives the number of orders besides the statement count.
AccountingLines OrdersFile(Database& db, const CDataCatalog& catalog, const ExchangePeriod& period,
                           const ExchangeProgress& progress, ExchangeStats* stats) {
  AccountingLines out;
  WriteOrders(out, db, catalog, period, progress, stats);
  return out;
}

// Works in two phases: all files are written in full under temporary names, then all are renamed.
// Each return before the second phase destroys `staged`, which removes the temporary files and
// leaves the targets untouched.
ExchangeResult RunExchange(Database& db, const CDataCatalog& catalog, const QString& folder,
                           const ExchangePeriod& period, const QDate& today,
                           const std::function<void(int file, int percent)>& progress) {
  const QStringList& names = ExchangeFileNames();
  if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir()) return {QString(), QStringLiteral("no folder")};
  const QDir dir(folder);
  std::vector<std::unique_ptr<StagedFile>> staged;
  // Declared outside the try block so that the handler can name the file being written when an
  // exception arrives.
  int fileAt = 0;
  ExchangeStats orderStats;
  try {
    // Lives until the end of the try block, so the four files are read from one state and the
    // snapshot is over before the renames begin.
    const ReadSnapshot snapshot(db);
    for (fileAt = 0; fileAt < names.size(); ++fileAt) {
      const ExchangeProgress step = [&progress, fileAt](int percent) {
        if (progress) progress(fileAt, percent);
      };
      // Announces each file at 0 percent. For the stock balances this is the sole report, as their
      // writer takes no progress.
      step(0);
      // StagedFile cannot be copied or moved, so the vector holds pointers; that also keeps `file`
      // valid when the vector grows.
      staged.push_back(std::make_unique<StagedFile>(dir.filePath(names[fileAt])));
      StagedFile& file = *staged.back();
      QString error;
      if (!file.open(&error)) return {names[fileAt], error};
      // The lines go into the file as they are made: a period of many
      // orders is never held whole, neither as text nor as its bytes.
      AccountingLines lines;
      // The callback has no return value to stop the writer with, so a failed append leaves it by
      // an exception.
      lines.handOn([&file](const QString& text) {
        QString why;
        if (!file.append(AccountingLines::Encoded(text, TextEncoding::Utf16Le), &why)) throw NotWritten{why};
      });
      try {
        // The case numbers follow the order of ExchangeFileNames(); a change there has to be made
        // here as well, or content lands under the wrong name.
        switch (fileAt) {
          case 0:
            WriteStockBalances(lines, db, catalog, today, nullptr);
            break;
          case 1:
            WriteIncomingBatches(lines, db, catalog, period, step, nullptr);
            break;
          case 2:
            WriteWriteOffs(lines, db, catalog, period, step, nullptr);
            break;
          default:
            WriteOrders(lines, db, catalog, period, step, &orderStats);
            break;
        }
        // Passes on the lines still held back. It must come before finish(), which closes the
        // file, and inside this try block because it can throw NotWritten too.
        lines.flush();
      } catch (const NotWritten& failed) {
        return {names[fileAt], failed.error};
      }
      if (!file.finish(&error)) return {names[fileAt], error};
    }
  } catch (const std::exception& e) {
    // A snapshot that cannot be opened is reported under the first file's name, since `fileAt` is
    // still 0 then. The exception itself travels along for a caller that wants more than its text.
    return {fileAt < names.size() ? names[fileAt] : QString(), QString::fromUtf8(e.what()), std::current_exception()};
  }
  // Reached once every file is complete. A rename that fails ends the run with its file's name;
  // the files before it are already in place.
  for (int i = 0; i < int(staged.size()); ++i) {
    QString error;
    if (!staged[i]->commit(&error)) return {names[i], error};
  }
  ExchangeResult done;
  done.orders = orderStats.orders;
  return done;
}

}  // namespace vls::files::accounting
