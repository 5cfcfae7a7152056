/*
 * Sends the queued orders to the service in batches and stores the identifiers it answers with.
 * UploadQueuedOrders examines each order, fills server identifiers into its part records, turns it
 * into a text row and posts the batch. ApplyWriteBack then reads the reply, writes the new
 * identifiers and moves references in other tables to them. One UploadReport runs through it all
 * and keeps an entry for each order looked at. An order goes out at most once in a run.
 */
#include "sync/upload.h"

#include "sync/rowlabels.h"
#include "sync/syncstore.h"

#include "files/orderfilecodec.h"
#include "orders/store/orderstore.h"
#include "platform/codepage.h"
#include "platform/numtext.h"
#include "platform/rowset.h"
#include "platform/schema/schematables.h"
#include "platform/transaction.h"
#include "platform/records/zakaz.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcUpload, "vls.sync.upload")

namespace zakaz = vls::records::zakaz;

namespace vls::sync {

namespace {

// The 116 columns of the queue; null: a constant (6 the user's client, 20 status 0).
constexpr const char* kColumns[] = {
    "id_zakaz",   "id_server",   "id_man",      "id_group",    "id_zakazdb",   "numzak",     nullptr,      "id_art",
    "id_faktura", "id_garpun",   "zakdate",     "id_color",    "numschet",     "schetdate",  "nsatzak",    "bform",
    "datenew",    "dateproiz",   "dateizg",     "steps",       nullptr,        "kusad",      "mshov",      "nang",
    "prim",       "id_manproiz", "id_manizg",   "dkoord",      "dvers",        "dang",       "dcut",       "dscut",
    "qang",       "sopl",        "susad",       "pusad",       "pcut",         "pdiag",      "cod",        "nik",
    "name",       "company",     "ulica",       "dom",         "gorod",        "postind",    "strana",     "email",
    "tel",        "telmob",      "faks",        "primcl",      "fpoint",       "spayk",      "splen",      "splenm",
    "namezamer",  "namesost",    "nameizg",     "kusady",      "shovshift",    "formopl",    "dost",       "datezamer",
    "dateobr",    "dateotgr",    "idmanobr",    "nameotgr",    "allprice",     "proizvnum",  "id_fabrik",  "stateopl",
    "decor",      "datedost",    "angcurv",     "pform",       "sform",        "lprezerv",   "lisp",       "lotxod",
    "lspisan",    "lobrez",      "id_comp",     "garpunshift", "id_comp1",     "compdata",   "fmultfakt",  "fldealer",
    "flbrak",     "primbrak",    "dateplan",    "brakman",     "brakdate",     "sobr",       "ksobr",      "fmirror",
    "partm",      "ndogovor",    "numzaks",     "primmont",    "primproiz",    "primspis",   "id_manmont", "id_brig",
    "trudmont",   "statezak",    "datedogovor", "id_manzamer", "id_mangarpun", "id_manshov", "pshov",      "lpshov",
    "id_catalog", "zakulica",    "repcode",     "parent"};
// UploadValueList picks values by position in this list, so one column more or less would shift
// the later values of a row. The check guards the number of columns, not their order.
static_assert(std::size(kColumns) == 116);

// The schema decides how a value is written as text. A column it does not know is treated as an
// integer; the table zakaz itself must be in the schema, as the result of FindTable is used at
// once.
files::FieldKind KindOf(QAnyStringView column) {
  const schema::Column* c = schema::FindTable(u"zakaz")->column(column);
  using T = schema::ColumnType;
  switch (c ? c->type : T::Int) {
    case T::Counter:
      return files::FieldKind::AutoIncrement;
    case T::Int:
    case T::BigInt:
      return files::FieldKind::Integer;
    case T::Logical:
      return files::FieldKind::Boolean;
    case T::Float:
      return files::FieldKind::Float;
    case T::DateTime:
      return files::FieldKind::DateTime;
    case T::Varchar:
    case T::Memo:
      return files::FieldKind::Text;
    default:
      return files::FieldKind::Other;
  }
}

QVariant V(const RowSet& rows, int row, const char* column) { return rows.valueAt(row, QLatin1String(column)); }
// The protocol's column tables name their columns; a single read names its
// typed column.
template <class T, bool Nullable>
QVariant V(const RowSet& rows, int row, const records::Column<T, Nullable>& column) {
  return column.valueAt(rows, row);
}
// The three helpers differ on null: Plain leaves the field empty, Int writes "0" and Num writes
// the number 0.0. Swapping one for another changes what the service receives for an unset value.
QString Plain(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }
QString Int(const QVariant& v) { return v.isNull() ? QStringLiteral("0") : QString::number(v.toLongLong()); }
QString Num(const QVariant& v) { return FloatToSqlText(v.isNull() ? 0.0 : v.toDouble()); }

// Tables of the write-back by code: table, key, column that takes the identifier.
struct WriteBackTable {
  const char* table;
  const char* key;
  const char* column;
};
// The index is the table code of a reply record, so the order of the entries is part of the
// protocol; entry 0 only fills the unused code. A record with code 7, row 15 and identifier 512
// puts 512 into id_server of the client whose id_client is 15.
constexpr WriteBackTable kTables[] = {{nullptr, nullptr, nullptr},
                                      {"zakaz", "id_zakaz", "id_server"},
                                      {"components", "id_index", "id_comp"},
                                      {"schetdata", "id_index", "id_server"},
                                      {"opldata", "id_index", "id_server"},
                                      {"specdata", "id_index", "id_server"},
                                      {"speccomp", "id_index", "id_server"},
                                      {"client", "id_client", "id_server"},
                                      {"faktura", "id_faktura", "id_server"},
                                      {"mcolor", "id_color", "id_server"},
                                      {"faktwc", "id_num", "id_server"},
                                      {"priceopl", "id_index", "id_server"},
                                      {"movusers", "id_index", "id_man"},
                                      {"personal", "id_index", "id_personal"},
                                      {"typecompl", "id_index", "id_typecompl"},
                                      {"brigada", "id_index", "id_brigada"},
                                      {"brigada_sostav", "id_index", "id_server"},
                                      {"zakaz_sostav", "id_index", "id_server"},
                                      {"catalog", "id_index", "id_server"}};

// Columns that hold a table's identifier (the references between tables).
// An order's column (`order`) is written by the order store.
struct Reference {
  const char* table;
  const char* column;
  // Set for the columns of zakaz and null for the other tables; Repoint chooses the store by it.
  const records::TableColumn<zakaz::Table, int>* order = nullptr;
};
// A new column that holds one of these identifiers has to be added here, or its rows keep the old
// value after a write-back. Some tables refer to themselves, such as zakaz through parent and
// movusers through id_manager. A table without an entry gives an empty list and nothing is moved.
QList<Reference> ReferencesOf(const QString& table) {
  if (table == QLatin1String("zakaz"))
    return {{"zakaz", "parent", &zakaz::parent},
            {"speccomp", "id_servzak"},
            {"pricedata", "id_zakaz"},
            {"speczak", "id_zakaz"},
            {"zakaz_sostav", "id_zakaz"}};
  if (table == QLatin1String("client"))
    return {{"zakaz", "id_client", &zakaz::id_client},
            {"schetdata", "id_client"},
            {"specdata", "id_client"},
            {"opldata", "id_client"},
            {"pricedata", "id_client"},
            {"clientprice", "id_client"},
            {"movusers", "id_client"},
            {"sclad", "id_client"}};
  if (table == QLatin1String("faktura"))
    return {{"zakaz", "id_faktura", &zakaz::id_faktura},
            {"components", "id_faktura"},
            {"speccomp", "id_fakt"},
            {"faktwc", "id_faktura"}};
  if (table == QLatin1String("mcolor"))
    return {{"zakaz", "id_color", &zakaz::id_color},
            {"components", "id_color"},
            {"speccomp", "id_col"},
            {"faktwc", "id_color"}};
  if (table == QLatin1String("catalog"))
    return {{"zakaz", "id_catalog", &zakaz::id_catalog}, {"faktura", "id_basecatalog"}};
  if (table == QLatin1String("movusers"))
    return {{"zakaz", "id_man", &zakaz::id_man},
            {"zakaz", "id_manproiz", &zakaz::id_manproiz},
            {"zakaz", "id_manizg", &zakaz::id_manizg},
            {"zakaz", "idmanobr", &zakaz::idmanobr},
            {"zakaz", "id_manmont", &zakaz::id_manmont},
            {"zakaz", "id_brig", &zakaz::id_brig},
            {"zakaz", "id_manzamer", &zakaz::id_manzamer},
            {"zakaz", "id_mangarpun", &zakaz::id_mangarpun},
            {"zakaz", "id_manshov", &zakaz::id_manshov},
            {"zakaz_sostav", "id_man"},
            {"brigada_sostav", "id_man"},
            {"movusers", "id_manager"},
            {"schetdata", "id_man"},
            {"specdata", "id_man"},
            {"opldata", "id_man"}};
  if (table == QLatin1String("personal")) return {{"movusers", "id_profile"}};
  if (table == QLatin1String("brigada")) return {{"brigada_sostav", "id_brigada"}};
  if (table == QLatin1String("typecompl")) return {{"components", "typecompl"}};
  if (table == QLatin1String("components"))
    return {
        {"speccomp", "id_comp"}, {"speccomp", "id_compnm"}, {"components", "id_compname"}, {"clientprice", "id_comp"}};
  if (table == QLatin1String("schetdata")) return {{"pricedata", "id_schet"}, {"opldata", "id_schet"}};
  // The settlements and refunds drawn on a payment name it by its identifier.
  if (table == QLatin1String("opldata")) return {{"opldata", "id_opl"}};
  return {};
}

void Repoint(Database& db, const QString& table, qint64 oldId, qint64 newId) {
  // An old identifier of 0 means the row had none yet; moving it would catch every row whose
  // reference is 0 and tie them all to this one.
  if (oldId == 0 || oldId == newId) return;
  for (const Reference& r : ReferencesOf(table))
    if (r.order)
      orders::OrderStore(db).RepointReference(*r.order, oldId, newId);
    else
      SyncStore(db).Repoint(r.table, r.column, oldId, newId);
}

// Cuts towards zero without rounding: 7.9 gives "7" and -2.5 gives "-2".
QString IntegerPart(double v) { return QString::number(qint64(std::trunc(v))); }

// Part records of the current form: "Form<n>(2,p0,p1,...);".
QString RewriteCurrentForm(const QString& text, const std::function<std::optional<int>(int)>& serverIdOf, bool* waits) {
  // p[4] names the order a part comes from and p[5] takes its server identifier. If order 41 has
  // server identifier 900, "Form3(2,10,20,1.5,2.5,41,0,7);" becomes
  // "Form3(2,10,20,1.5,2.5,41,900,7);". When serverIdOf gives no value, p[5] stays 0; when it
  // gives 0, the part's order is still waiting for its identifier.
  QString out;
  qsizetype start = 0;
  for (qsizetype end = text.indexOf(QLatin1Char(';')); end >= 0; end = text.indexOf(QLatin1Char(';'), start)) {
    const QString record = text.mid(start, end - start + 1);
    start = end + 1;
    QStringList tokens;
    QString token;
    // Starts after the four letters of "Form", so tokens[0] is the form number, tokens[1] the kind
    // and the parameters begin at tokens[2].
    for (qsizetype i = 4; i < record.size(); ++i) {
      const QChar c = record[i];
      if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',')) {
        tokens << token;
        token.clear();
      } else if (c != QLatin1Char(';')) {
        token += c;
      }
    }
    QList<double> p;
    for (qsizetype i = 2; i < tokens.size(); ++i)
      if (!tokens[i].isEmpty()) p << LeadingNumber(tokens[i]);
    // Copied as they stand: records of a kind other than 2, those with fewer than seven
    // parameters, and those whose p[5] is already filled.
    if (tokens.size() < 2 || LeadingInt(tokens[1]) != 2 || p.size() <= 6 || qint64(std::trunc(p[5])) != 0) {
      out += record;
      continue;
    }
    const std::optional<int> server = serverIdOf(int(std::trunc(p[4])));
    if (server && *server == 0) {
      *waits = true;
      out += record;
      continue;
    }
    if (server) p[5] = *server;
    QString rewritten = QStringLiteral("Form") + tokens[0] + QStringLiteral("(2");
    for (qsizetype i = 0; i < p.size(); ++i)
      rewritten += QLatin1Char(',') + ((i == 2 || i == 3) ? QString::number(p[i], 'g', 15) : IntegerPart(p[i]));
    out += rewritten + QStringLiteral(");");
  }
  return out;
}

// Part records of the older form: "a"/"b" start a record of ";"-ended fields.
QString RewriteOlderForm(const QString& text, const std::function<std::optional<int>(int)>& serverIdOf, bool* waits) {
  // Fields are counted from the letter that opens a record, which is field 1; field 5 names the
  // part's order and field 6 takes the server identifier. If order 41 has server identifier 900,
  // "a;1;2;3;41;0;9;" becomes "a;1;2;3;41;900;9;".
  QString out;
  QString field;
  bool inPart = false;
  int count = 0;
  QString partOrder;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // The letter opens a record only at the start of a field; in "12a" it is ordinary text.
    if ((c == QLatin1Char('a') || c == QLatin1Char('b')) && field.isEmpty()) {
      inPart = true;
      count = 0;
      field = c;
      if (i == text.size() - 1) out += field;
      continue;
    }
    if (c != QLatin1Char(';')) {
      field += c;
      continue;
    }
    ++count;
    if (inPart && count == 5) partOrder = field;
    // A sixth field that already holds a number is kept. The part's order was remembered one field
    // earlier, because its text has been written out by now.
    if (inPart && count == 6 && LeadingInt(field) == 0) {
      const std::optional<int> server = serverIdOf(LeadingInt(partOrder));
      if (server && *server == 0)
        *waits = true;
      else if (server)
        field = QString::number(*server);
    }
    out += field + QLatin1Char(';');
    field.clear();
  }
  return out;
}

}  // namespace

RowSet QueuedOrder(Database& db, int orderId);

// Finds the entry or appends a new one. The reference points into the list, so it must not be kept
// across another call, which may append and move the entries.
UploadedOrder& UploadReport::order(int orderId) {
  for (UploadedOrder& o : orders)
    if (o.orderId == orderId) return o;
  orders.append(UploadedOrder{});
  orders.last().orderId = orderId;
  return orders.last();
}

// Unlike order(), this adds nothing, so it can tell whether the run has looked at an order at all.
const UploadedOrder* UploadReport::find(int orderId) const {
  for (const UploadedOrder& o : orders)
    if (o.orderId == orderId) return &o;
  return nullptr;
}

// One transaction holds the three writes, so the order enters the queue together with its
// replication code and original.
void QueueOrder(Database& db, int orderId, int replicationCode) {
  Transaction tx(db);
  orders::OrderStore store(db);
  store.SetQueued(orderId);
  store.SetReplicationCodeIfNone(orderId, replicationCode);
  store.SetOwnOriginalIfNone(orderId);
  tx.commit();
}

// Does for the orders already in the queue what QueueOrder does after queuing one; it puts no
// order into the queue itself.
void StampQueuedOrders(Database& db, int replicationCode) {
  Transaction tx(db);
  orders::OrderStore store(db);
  store.SetQueuedReplicationCodesIfNone(replicationCode);
  store.SetQueuedOwnOriginalsIfNone();
  tx.commit();
}

// The queue's columns (the constants left out).
QStringList QueueColumns() {
  // Leaving out the two constants gives 114 names, so positions here differ from those in kColumns
  // and the values have to be read by name.
  QStringList names;
  for (const char* c : kColumns)
    if (c) names << QString::fromLatin1(c);
  return names;
}

// The queued order `orderId` read whole.
RowSet QueuedOrder(Database& db, int orderId) { return SyncStore(db).QueuedOrder(QueueColumns(), orderId); }

QString UploadSelection() { return SyncStore::QueueSelection(QueueColumns()); }

QString UploadValueList(const RowSet& rows, int row, int userClientId) {
  QString out;
  // The first five columns travel outside this list: UploadRow writes four of them ahead of it and
  // id_zakazdb at the very end. That leaves 111 values, each followed by "|", the last one too.
  for (int i = 5; i < 116; ++i) {
    if (i == 6)
      out += QString::number(userClientId);
    else if (i == 20)
      out += QStringLiteral("0");
    else
      out += files::FieldToText(V(rows, row, kColumns[i]), KindOf(kColumns[i]));
    out += QLatin1Char('|');
  }
  return out;
}

// The service gets the fields by position, so their order must not change. They are joined by ":"
// and the row ends in ";", which lets the rows of a batch simply be strung together. The row must
// come from a read with QueueColumns, as the value list needs all those columns.
QString UploadRow(const RowSet& rows, int row, const UploadConfig& config, int multiMark) {
  auto eft = [&](const auto& column) { return files::FieldToText(V(rows, row, column), KindOf(column.name())); };
  // This flag has three states in the row: empty for null, "True" for a value other than 0 and
  // "False" for 0.
  const QVariant flbrak = V(rows, row, zakaz::flbrak);
  const QStringList fields = {
      Plain(V(rows, row, zakaz::id_zakaz)),
      Plain(V(rows, row, zakaz::id_man)),
      Plain(V(rows, row, zakaz::id_group)),
      Plain(V(rows, row, zakaz::id_server)),
      UploadValueList(rows, row, config.userClientId),
      Plain(V(rows, row, zakaz::nsatzak)),
      QString::number(config.userId),
      QString::number(config.userFactory),
      Plain(V(rows, row, zakaz::stateopl)),
      eft(zakaz::dost),
      eft(zakaz::formopl),
      eft(zakaz::numschet),
      Num(V(rows, row, zakaz::schetdate)),
      Num(V(rows, row, zakaz::allprice)),
      Int(V(rows, row, zakaz::proizvnum)),
      Num(V(rows, row, zakaz::datedost)),
      Num(V(rows, row, zakaz::trudmont)),
      Num(V(rows, row, zakaz::dateotgr)),
      Int(V(rows, row, zakaz::id_manmont)),
      Int(V(rows, row, zakaz::id_brig)),
      Num(V(rows, row, zakaz::dateproiz)),
      Num(V(rows, row, zakaz::dateizg)),
      Int(V(rows, row, zakaz::id_manizg)),
      Int(V(rows, row, zakaz::id_manproiz)),
      Int(V(rows, row, zakaz::idmanobr)),
      Num(V(rows, row, zakaz::dateobr)),
      Int(V(rows, row, zakaz::statezak)),
      flbrak.isNull() ? QString() : (flbrak.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False")),
      eft(zakaz::brakman),
      Num(V(rows, row, zakaz::brakdate)),
      eft(zakaz::primbrak),
      eft(zakaz::primspis),
      QStringLiteral("0"),
      QString::number(multiMark),
      Int(V(rows, row, zakaz::repcode)),
      Int(V(rows, row, zakaz::parent)),
      Int(V(rows, row, zakaz::id_zakazdb))};
  return fields.join(QLatin1Char(':')) + QLatin1Char(';');
}

// The beginning of the text decides the form for all its records. The result is meant for use only
// when *waits comes back false: otherwise some records may be filled in while others still wait
// for an order without a server identifier.
QString RewritePartText(const QString& fpoint, const std::function<std::optional<int>(int)>& serverIdOf, bool* waits) {
  *waits = false;
  return fpoint.startsWith(QLatin1String("Form")) ? RewriteCurrentForm(fpoint, serverIdOf, waits)
                                                  : RewriteOlderForm(fpoint, serverIdOf, waits);
}

// Gives the readable text of a reply that holds no records, and an empty text when it is blank or
// has some. For example "<h1>Wrong password</h1>" gives "Wrong password".
QString ServiceWordsOf(const QByteArray& reply, const QString& checkValue) {
  if (reply.trimmed().isEmpty()) return QString();
  if (!checkValue.isEmpty()) {
    // The "&" is part of the search, so the check value "12" is not found in a record that begins
    // with "123&".
    const QByteArray check = checkValue.toLatin1() + '&';
    // A record opens the reply or follows the "*" that ends the one before.
    if (reply.startsWith(check) || reply.contains('*' + check)) return QString();
  }
  // UTF-8 must be tried first, because wrong bytes show up as errors there, while a single-byte
  // code page accepts nearly anything.
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(reply);
  if (utf8.hasError()) text = fromCp1251(reply);
  static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
  // A space takes the place of each tag so that "a<br>b" does not become "ab"; simplified() then
  // removes the surplus spaces.
  text.replace(markup, QStringLiteral(" "));
  text = text.simplified();
  constexpr qsizetype kMostShown = 300;
  // 299 characters and the ellipsis make up the limit of 300.
  if (text.size() > kMostShown) text = text.left(kMostShown - 1) + QChar(0x2026);
  return text;
}

// Each field of a record ends in "&" and the record in "*". With the check value "k",
// "k&1&41&900&&1&77&*" gives order 41 the server identifier 900 and the production number 77.
// Records are judged one by one: a refused one is counted and skipped, and the others still take
// effect. All changes are committed together at the end.
void ApplyWriteBack(Database& db, const QByteArray& reply, const QString& checkValue, const QHash<int, QString>& sent,
                    const UploadConfig& config, UploadReport& report) {
  const QString text = QString::fromLatin1(reply);
  Transaction tx(db);
  QStringList recordSlots;
  QString field;
  auto reset = [&] {
    // A record with fewer fields keeps these defaults: code 0 belongs to no table, and production
    // number 0 leaves the order's number alone.
    recordSlots = {QString(), QStringLiteral("0"), QString(), QString(), QString(), QString(), QStringLiteral("0")};
    field.clear();
  };
  reset();
  int completed = 0;
  auto refuse = [&](const QString& why) {
    ++report.refused;
    qCWarning(lcUpload).noquote() << "write-back refused:" << why;
  };
  for (const QChar c : text) {
    if (c == QLatin1Char('&')) {
      // Fields beyond the seventh are counted but not kept.
      if (completed <= 6) recordSlots[completed] = field;
      field.clear();
      ++completed;
      continue;
    }
    if (c != QLatin1Char('*')) {
      field += c;
      continue;
    }
    // A whole record.
    const int count = completed;
    completed = 0;
    // Copied before reset(), which clears the slots for the next record.
    const QStringList s = recordSlots;
    reset();
    if (count == 0 || s[0] != checkValue || checkValue.isEmpty()) continue;
    const int code = LeadingInt(s[1]);
    const qint64 local = LeadingInt(s[2]);
    // Read in 64 bits: an identifier beyond the 32-bit key columns is refused,
    // never stored clipped to 2147483647.
    const qint64 server = LeadingInt64(s[3]);
    if (server > std::numeric_limits<int>::max()) {
      // Codes outside 1 to 18 are passed over without being counted as refused, the same as for
      // identifiers that fit.
      if (code < 1 || code > 18) continue;
      refuse(QStringLiteral("table code %1, row %2: server identifier %3 is beyond the key column")
                 .arg(code)
                 .arg(local)
                 .arg(server));
      continue;
    }
    if (code == 1) {
      // Only orders of the request just sent can go live; a record that names another order is
      // ignored, as is one without a positive sixth field or identifier.
      if (LeadingInt(s[5]) <= 0 || server <= 0 || !sent.contains(int(local))) continue;
      // References find an order by this identifier, so two orders with the same one could not be
      // told apart. The order keeps its old state and the report says why.
      if (SyncStore(db).ServerIdHeldByAnother(server, local)) {
        refuse(QStringLiteral("order %1: server identifier %2 is held by another order").arg(local).arg(server));
        report.order(int(local)).outcome = UploadedOrder::Outcome::IdentifierTaken;
        continue;
      }
      // Read before SetSent, because Repoint needs the identifier the order had until now. On a
      // first upload that is 0 and no reference is moved.
      const RowSet now = QueuedOrder(db, int(local));
      if (now.isEmpty()) continue;
      // Live with the server's identifier; its `canupdate` stays as it is.
      const qint64 old = zakaz::id_server.valueAt(now, 0).toLongLong();
      const int production = LeadingInt(s[6]);
      orders::OrderStore(db).SetSent(local, server);
      if (production > 0) orders::OrderStore(db).SetProductionNumber(local, production);
      SyncStore(db).SetPositionsServerOrder(local, server);
      Repoint(db, QStringLiteral("zakaz"), old, server);
      ++report.madeLive;
      report.order(int(local)).outcome = UploadedOrder::Outcome::MadeLive;
      continue;
    }
    if (code < 2 || code > 18 || server <= 0) continue;
    const WriteBackTable& t = kTables[code];
    // Code 12 is movusers: there identifier 1 is refused and counted, though the other tables
    // accept it. Values of 0 and below have already been passed over.
    if (code == 12 && server < 2) {
      refuse(QStringLiteral("user identifier %1").arg(server));
      continue;
    }
    // Every table written back marks a changed row in its canupdate.
    constexpr records::Column<int> kCanUpdate{u"canupdate"};
    const RowSet row = SyncStore(db).WrittenBackRow(t.table, t.key, t.column, local);
    // A record for an unknown row, or for one whose canupdate is not 1, is ignored without
    // counting as refused.
    if (row.isEmpty() || kCanUpdate.valueAt(row, 0).toInt() != 1) continue;
    if (SyncStore(db).IdentifierHeldByAnother(t.table, t.key, t.column, server, local)) {
      refuse(QStringLiteral("%1 %2: identifier %3 is held by another row")
                 .arg(QLatin1String(t.table))
                 .arg(local)
                 .arg(server));
      continue;
    }
    // Taken from the row read before the write. If a client held 37 and now gets 512, the
    // id_client values of 37 in orders, invoices and the other listed tables become 512.
    const qint64 old = row.valueAt(0, QString::fromLatin1(t.column)).toLongLong();
    SyncStore(db).SetWrittenBackIdentifier(t.table, t.key, t.column, server, local);
    Repoint(db, QString::fromLatin1(t.table), old, server);
  }
  tx.commit();
}

UploadReport UploadQueuedOrders(Database& db, const UploadConfig& config, const std::atomic_bool* cancel,
                                const UploadProgress& progress) {
  UploadReport report;
  HttpClient http(config.http);
  http.setCancelFlag(cancel);
  const int queued = SyncStore(db).QueuedCount();
  // Rounds up and adds one pass: with a batch size of 10, 25 orders would give (25 + 9) / 10 + 1 =
  // 4. The further pass gives an order put off for a waiting part another look, after earlier
  // replies may have brought that part's identifier. With an empty queue one pass remains.
  const int batches = (queued + UploadBatch - 1) / UploadBatch + 1;
  // An order the service did not accept is still in the queue at the next pass; without this set
  // it would be sent again and again in the same run.
  QSet<int> sentInRun;
  // Asks the database each time, so identifiers written back by an earlier batch are seen at once.
  auto serverIdOf = [&db](int orderId) -> std::optional<int> { return SyncStore(db).LiveServerId(orderId); };
  QString base = config.serviceUrl.trimmed();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  using Outcome = UploadedOrder::Outcome;
  // Notes an order looked at: a reason it was not sent replaces an earlier
  // one (a later batch looks at it again).
  auto note = [&report](int id, const RowSet& row, Outcome outcome, const QString& part = QString()) {
    // The part label is set each time, so the label from an earlier wait disappears when the order
    // gets another outcome.
    UploadedOrder& o = report.order(id);
    o.label = OrderLabelOf(row, 0);
    o.outcome = outcome;
    o.partLabel = part;
  };
  for (int b = 0; b < batches; ++b) {
    // Checked between batches; during a request the client watches the same flag.
    if (cancel && cancel->load()) {
      report.cancelled = true;
      break;
    }
    if (progress) progress(b, batches);
    // The queue's keys first; each order is read whole only when examined.
    const RowSet queue = SyncStore(db).QueuedKeys();
    QString raw;
    QHash<int, QString> sent;
    // The limit counts the orders taken into the batch, so those skipped for some reason do not
    // use up its places.
    for (int q = 0; q < queue.recordCount() && sent.size() < UploadBatch; ++q) {
      const int id = zakaz::id_zakaz.valueAt(queue, q).toInt();
      if (sentInRun.contains(id)) continue;
      const RowSet rows = QueuedOrder(db, id);
      if (rows.isEmpty()) continue;
      const int r = 0;
      const bool multi = zakaz::fmultfakt.valueAt(rows, r).toInt() != 0;
      // An order counts as drawn when bform begins with "Last"; with fmultfakt set it counts as
      // drawn without that.
      const bool drawn = zakaz::bform.valueAt(rows, r).toString().left(4) == QLatin1String("Last") || multi;
      int mark = 0;
      RowSet one = rows;
      int at = r;
      // For an order with spayk set, the part records come first: lacking parts or a waiting part
      // is reported before a lacking drawing. Its mark stays 0.
      if (zakaz::spayk.valueAt(rows, r).toInt() != 0) {
        const QString fpoint = zakaz::fpoint.valueAt(rows, r).toString();
        if (fpoint.isEmpty()) {
          note(id, rows, Outcome::NoParts);
          continue;
        }
        bool waits = false;
        int waitingPart = 0;
        const QString rewritten = RewritePartText(
            fpoint,
            [&](int part) {
              const std::optional<int> server = serverIdOf(part);
              // The first waiting part is remembered, as the report names one part even when
              // several wait.
              if (server && *server == 0 && waitingPart == 0) waitingPart = part;
              return server;
            },
            &waits);
        if (waits) {
          note(id, rows, Outcome::PartWaits, OrderLabelOf(db, waitingPart));
          continue;
        }
        // The changed text is stored and the order read again, so the row sent matches the
        // database. This happens before the drawing check, so the filled identifiers are kept even
        // if the order is not sent now.
        if (rewritten != fpoint) {
          orders::OrderStore(db).SetPartsRecord(id, rewritten);
          one = QueuedOrder(db, id);
          at = 0;
          if (one.isEmpty()) continue;
        }
        if (!drawn) {
          note(id, rows, Outcome::NotDrawn);
          continue;
        }
      } else {
        if (!drawn) {
          note(id, rows, Outcome::NotDrawn);
          continue;
        }
        // An order with fmultfakt set may go without any steps; another one needs at least one.
        if (zakaz::steps.valueAt(rows, r).toInt() <= 0 && !multi) {
          note(id, rows, Outcome::NotBuilt);
          continue;
        }
        mark = multi || zakaz::partm.valueAt(rows, r).toInt() != 0 ? 1 : 0;
      }
      const QString row = UploadRow(one, at, config, mark);
      // Sent: what its reply does with it is noted by the write-back.
      note(id, one, Outcome::NotAccepted);
      raw += row;
      sent.insert(id, row);
      sentInRun.insert(id);
    }
    // A pass that found nothing to send makes no request, and the loop moves on to the next.
    if (raw.isEmpty()) continue;
    const FormFields form = {{QStringLiteral("prog"), QStringLiteral("vls_dat")},
                             {QStringLiteral("logus"), config.loginNumber},
                             {QStringLiteral("test"), config.checkValue},
                             {QStringLiteral("raw_data"), raw},
                             {QStringLiteral("id_man_s"), QString::number(config.dealerServerId)},
                             {QStringLiteral("user_log"), config.login},
                             {QStringLiteral("user_pass"), config.password}};
    // Counted before the answer is known, so requests and sent include those that fail.
    ++report.requests;
    report.sent += sent.size();
    const HttpResult r = http.postForm(base + QLatin1String(UploadScript), form);
    if (!r.ok) {
      // A cancelled request ends the run at the next pass, where the flag is read again; after a
      // failed one the remaining batches are still tried.
      if (r.cancelled)
        report.cancelled = true;
      else
        report.failed = true;
      report.error = r.error;
      qCWarning(lcUpload).noquote() << "upload request failed:" << r.error;
      for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
        UploadedOrder& o = report.order(it.key());
        // These orders stay in sentInRun, so they are not tried again in this run.
        o.outcome = r.cancelled ? Outcome::NotSent : Outcome::RequestFailed;
        o.failure = r.failure;
        o.status = r.status;
      }
      continue;
    }
    // The orders keep the outcome NotAccepted that was noted when they were added to the batch.
    if (r.body.isEmpty()) continue;
    ApplyWriteBack(db, r.body, config.checkValue, sent, config, report);
    // A service that refuses the request (a wrong password, its own fault)
    // says so in words instead of records: those words go to the user.
    if (const QString words = ServiceWordsOf(r.body, config.checkValue); !words.isEmpty()) {
      qCWarning(lcUpload).noquote() << "the service answered without records:" << words;
      // Orders that already have another outcome, such as MadeLive or IdentifierTaken, do not get
      // the service's words.
      for (auto it = sent.cbegin(); it != sent.cend(); ++it)
        if (UploadedOrder& o = report.order(it.key()); o.outcome == Outcome::NotAccepted) o.serviceWords = words;
    }
  }
  // Orders the run never came to (it was cancelled) stay queued.
  const RowSet left = SyncStore(db).QueuedOrderLabels();
  for (int i = 0; i < left.recordCount(); ++i) {
    const int id = zakaz::id_zakaz.valueAt(left, i).toInt();
    // An order with an entry keeps the outcome found during the run; one queued while the run was
    // going on has none and is listed as not sent.
    if (report.find(id)) continue;
    UploadedOrder& o = report.order(id);
    o.label = OrderLabelOf(left, i);
    o.outcome = Outcome::NotSent;
  }
  return report;
}

}  // namespace vls::sync
