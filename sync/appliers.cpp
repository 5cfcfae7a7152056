#include "sync/appliers.h"

#include "files/orderfilecodec.h"
#include "orders/store/orderstore.h"
#include "platform/codepage.h"
#include "platform/numtext.h"
#include "platform/batchedinsert.h"
#include "platform/schema/schematables.h"
#include "sync/fieldvalue.h"
#include "sync/replicationcode.h"
#include "sync/rowlabels.h"
#include "sync/syncstore.h"
#include "platform/records/client.h"
#include "platform/records/speccomp.h"
#include "platform/records/zakaz.h"

#include <QLoggingCategory>
#include <QSet>

#include <limits>
#include <optional>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcSyncApply, "vls.sync.apply")

namespace client = vls::records::client;
namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;

namespace vls::sync {

namespace {

// One field of a record and the column it fills. `empty` is the literal an
// empty or missing field gives.
struct FieldRule {
  int field;
  const char* column;
  Form form;
  const char* empty = "null";
  double firstDay = FirstDayNumber;  // a date column: the first day number taken
};

// A refused record: says which column did not take its value.
struct Refusal {
  QString column;
};

const schema::Column& ColumnOf(const schema::Table& table, const char* name) {
  const schema::Column* c = table.column(QLatin1StringView(name));
  if (!c)
    throw std::logic_error(std::string("no column ") + name + " in " +
                           std::string(table.name.data(), table.name.size()));
  return *c;
}

const schema::Table& TableOf(const char* name) {
  const schema::Table* t = schema::FindTable(QLatin1StringView(name));
  if (!t) throw std::logic_error(std::string("no table ") + name);
  return *t;
}

QString FieldText(const ReplyRecord& r, int field) {
  return field < r.fields.size() ? fromCp1251(r.fields[field]) : QString();
}

QVariant EmptyValue(const char* literal, const schema::Column& column, const char* columnName) {
  const std::optional<QVariant> v = ColumnValue(QString::fromLatin1(literal), Form::Literal, column);
  if (!v) throw std::logic_error(std::string("bad default for ") + columnName);
  return *v;
}

// A list of rules bound to one table: the columns in statement order and
// the typed values of a record.
class RowRules {
 public:
  RowRules(const char* table, std::vector<FieldRule> rules) : m_table(TableOf(table)), m_rules(std::move(rules)) {
    for (const FieldRule& r : m_rules) {
      m_columns.push_back(&ColumnOf(m_table, r.column));
      m_defaults.append(EmptyValue(r.empty, *m_columns.back(), r.column));
    }
  }
  const std::vector<FieldRule>& rules() const { return m_rules; }
  const schema::Table& table() const { return m_table; }
  // The values of a record (booleanWords: "True"/"False" count as 1/0).
  QVariantList values(const ReplyRecord& record, bool booleanWords = false) const {
    QVariantList out;
    appendValues(record, out, booleanWords);
    return out;
  }
  // The same appended to `out`: an applier refills one list record after
  // record, so that a record costs no new list.
  void appendValues(const ReplyRecord& record, QVariantList& out, bool booleanWords = false) const {
    for (size_t i = 0; i < m_rules.size(); ++i) {
      const FieldRule& r = m_rules[i];
      QString text = FieldText(record, r.field);
      if (booleanWords) text = BooleanWordAsDigit(text).toString();
      if (text.isEmpty()) {
        out.append(m_defaults[int(i)]);
        continue;
      }
      const std::optional<QVariant> v = ColumnValue(text, r.form, *m_columns[i], r.firstDay);
      if (!v) throw Refusal{QString::fromLatin1(r.column)};
      out.append(*v);
    }
  }
  QStringList columnNames(const QList<int>& skip = {}) const {
    QStringList names;
    for (size_t i = 0; i < m_rules.size(); ++i)
      if (!skip.contains(int(i))) names << QString::fromLatin1(m_rules[i].column);
    return names;
  }

 private:
  const schema::Table& m_table;
  std::vector<FieldRule> m_rules;
  std::vector<const schema::Column*> m_columns;
  QVariantList m_defaults;
};

// Keys for a look-up of `count` marks: fewer keys than marks repeat the
// first, so that one statement text serves every batch.
QVariantList PaddedKeys(const QList<int>& keys, int count) {
  Q_ASSERT(!keys.isEmpty() && keys.size() <= count);
  QVariantList out;
  out.reserve(count);
  for (int i = 0; i < count; ++i) out << keys[i < keys.size() ? i : 0];
  return out;
}

// The records an applier holds for its next batch, in the reply's order,
// with their keys (each record has an int `key`).
template <typename Held>
class HeldRecords {
 public:
  explicit HeldRecords(int batch) : m_batch(batch) {}
  bool isEmpty() const { return m_records.isEmpty(); }
  bool holds(int key) const { return m_keys.contains(key); }
  // Holds a record; true when that fills the batch.
  bool add(Held held) {
    m_keys.insert(held.key);
    m_records.append(std::move(held));
    return m_records.size() == m_batch;
  }
  // The held keys for a look-up with a mark for each record of a batch.
  QVariantList paddedKeys() const {
    QList<int> keys;
    for (const Held& h : m_records) keys << h.key;
    return PaddedKeys(keys, m_batch);
  }
  QList<Held>& records() { return m_records; }
  void clear() {
    m_records.clear();
    m_keys.clear();
  }

 private:
  int m_batch;
  QList<Held> m_records;
  QSet<int> m_keys;
};

void Refuse(ApplyReport& report, int code, qint64 key, const QString& column) {
  ++report.refused;
  const QString line =
      QStringLiteral("table code %1, key %2: the value of %3 does not fit its column").arg(code).arg(key).arg(column);
  report.refusals << line;
  qCWarning(lcSyncApply).noquote() << "refused record:" << line;
}

// The record's key (field 3) as the key columns (32-bit) hold it. A number
// beyond them gives nothing: the record is refused, never stored under the
// clipped key 2147483647 (which would even merge unrelated records).
std::optional<int> RecordKey(const ReplyRecord& record) {
  const qint64 key = FieldInt64(record.fields[3]);
  if (key < std::numeric_limits<int>::min() || key > std::numeric_limits<int>::max()) return std::nullopt;
  return int(key);
}

// ---- the maker's lists: catalogues, component types, textures, colours,
// links, art, component articles

enum class KeyTest { NonZero, Positive, Any };

// What an update does to a row's upload mark: the catalogues, component
// types and component articles drop a local change that waits for upload;
// textures, colours, links and art keep the mark on the row that now holds
// the service's values.
enum class UploadMark { Clear, Keep };

class ListApplier : public RecordApplier {
 public:
  ListApplier(int code, const char* table, int last, const char* key, KeyTest test, std::vector<FieldRule> rules,
              UploadMark mark, QList<int> insertOnly = {})
      : m_code(code),
        m_last(last),
        m_test(test),
        m_rules(table, std::move(rules)),
        m_insertOnly(std::move(insertOnly)),
        m_keyColumn(QString::fromLatin1(key)),
        m_table(table),
        m_key(key),
        m_update(table, m_rules.columnNames(m_insertOnly),
                 mark == UploadMark::Clear ? UploadMarkWrite::Clear : UploadMarkWrite::Keep, key),
        m_inserts(table, m_rules.columnNames(), {}, {QStringLiteral("canupdate")}, kRowsPerInsert) {}
  int lastField() const override { return m_last; }
  void beginReply() override {
    m_keysRead = false;
    m_inserts.clear();
    m_heldInserts.clear();
  }
  void flush(Database& db, ApplyReport&) override {
    m_inserts.write(db);
    m_heldInserts.clear();
  }
  void apply(Database& db, const ReplyRecord& record, ApplyReport& report) override {
    const std::optional<int> key = RecordKey(record);
    if (!key) {
      Refuse(report, m_code, FieldInt64(record.fields[3]), m_keyColumn);
      return;
    }
    const int n = *key;
    if ((m_test == KeyTest::NonZero && n == 0) || (m_test == KeyTest::Positive && n < 1)) return;
    if (!accepts(record)) return;
    QVariantList& values = m_values;
    values.clear();
    try {
      m_rules.appendValues(record, values);
    } catch (const Refusal& r) {
      Refuse(report, m_code, n, r.column);
      return;
    }
    // The table's keys are read once per reply: one statement per record.
    if (!m_keysRead) {
      m_keys = TableKeys(db, m_table, m_key);
      m_keysRead = true;
    }
    if (m_keys.contains(n)) {
      // A row of this reply still held is written before it is updated.
      if (m_heldInserts.contains(n)) flush(db, report);
      // Every row with the key takes the values.
      QVariantList& set = m_set;
      set.clear();
      for (int i = 0; i < values.size(); ++i)
        if (!m_insertOnly.contains(i)) set << values[i];
      set << n;
      m_update.run(db, set);
    } else {
      m_keys.insert(n);
      m_heldInserts.insert(n);
      if (m_inserts.add(db, values)) m_heldInserts.clear();
    }
  }

 protected:
  virtual bool accepts(const ReplyRecord&) const { return true; }

 private:
  int m_code;
  int m_last;
  KeyTest m_test;
  RowRules m_rules;
  QList<int> m_insertOnly;
  QString m_keyColumn;
  static constexpr int kRowsPerInsert = 64;

  const char* m_table;
  const char* m_key;
  KeyedUpdate m_update;
  BatchedInsert m_inserts;
  QSet<int> m_heldInserts;  // keys of the rows m_inserts holds
  bool m_keysRead = false;
  QSet<qint64> m_keys;
  QVariantList m_values, m_set;  // refilled for each record
};

// Component records: only articles of film, harpoon and components (kind 3
// or less with status 5) and every row of the other kinds; stock batches are
// counted and dropped. The store of an existing row is never changed.
class ComponentApplier : public ListApplier {
 public:
  ComponentApplier()
      : ListApplier(9, "components", 39, "id_comp", KeyTest::Positive,
                    {{3, "id_comp", Form::Identifier, "0"}, {4, "typecomp", Form::Literal},
                     {5, "numord", Form::Literal},          {6, "postav", Form::Literal},
                     {7, "id_faktura", Form::Literal},      {8, "id_color", Form::Literal},
                     {9, "datepost", Form::Literal},        {10, "datespis", Form::Literal},
                     {11, "LAll", Form::Literal, "0"},      {12, "Lbrak", Form::Literal, "0"},
                     {13, "Lrezerv", Form::Literal, "0"},   {14, "Lprezerv", Form::Literal, "0"},
                     {15, "Lisp", Form::Literal, "0"},      {16, "Lotxod", Form::Literal, "0"},
                     {17, "Lspisan", Form::Literal, "0"},   {18, "Lobrez", Form::Literal, "0"},
                     {19, "LOst", Form::Literal, "0"},      {20, "SOst", Form::Literal, "0"},
                     {21, "status", Form::Literal, "0"},    {22, "namecomp", Form::Literal},
                     {23, "edizmer", Form::Literal},        {24, "sprice", Form::Literal, "0"},
                     {25, "sprice1", Form::Literal, "0"},   {26, "sprice2", Form::Literal, "0"},
                     {27, "sprice3", Form::Literal, "0"},   {28, "sprice4", Form::Literal, "0"},
                     {29, "id_compname", Form::Literal},    {30, "codok", Form::Literal},
                     {31, "id_sclad", Form::Literal, "1"},  {32, "kritost", Form::Literal, "0"},
                     {33, "typecompl", Form::Integer, "0"}, {34, "sprice11", Form::Number, "0"},
                     {35, "sprice12", Form::Number, "0"},   {36, "sprice13", Form::Number, "0"},
                     {37, "sprice14", Form::Number, "0"},   {38, "sprice15", Form::Number, "0"}},
                    UploadMark::Clear, {28}) {}  // rule 28 is `id_sclad`

 protected:
  bool accepts(const ReplyRecord& record) const override {
    const int kind = FieldInt(record.fields[4]);
    const int status = FieldInt(record.fields[21]);
    return kind > 3 || status == 5;
  }
};

// ---- clients with their price lists

class ClientApplier : public RecordApplier {
 public:
  explicit ClientApplier(const ApplyContext& ctx)
      : m_ctx(ctx),
        m_rules("client", {{4, "cod", Form::Literal},
                           {5, "nik", Form::Literal},
                           {6, "company", Form::Literal},
                           {7, "name", Form::Literal},
                           {8, "ulica", Form::Literal},
                           {9, "dom", Form::Literal},
                           {10, "gorod", Form::Literal},
                           {11, "postind", Form::Literal},
                           {12, "strana", Form::Literal},
                           {13, "email", Form::Literal},
                           {14, "tel", Form::Literal},
                           {15, "telmob", Form::Literal},
                           {16, "faks", Form::Literal},
                           {17, "prim", Form::Literal},
                           {18, "status", Form::Literal, "0"},
                           {19, "id_clgroup", Form::Literal},
                           {20, "face", Form::Literal},
                           {21, "saldo", Form::Literal, "0"},
                           {22, "id_group", Form::Literal, "1"},
                           {23, "codinn", Form::Literal},
                           {24, "bank", Form::Literal},
                           {25, "codks", Form::Literal},
                           {26, "codrs", Form::Literal},
                           {27, "codbik", Form::Literal},
                           {28, "codokpo", Form::Literal},
                           {29, "balance", Form::Literal, "0"},
                           {30, "idopl", Form::Literal},
                           {31, "idotgr", Form::Literal},
                           {32, "idprice", Form::Literal, "0"},
                           {33, "flprice", Form::Literal, "0"},
                           {35, "params", Form::Plain}}) {
    m_lookup = PassLookup::ClientsByServerId(kClientsPerBatch);
    // A client comes as a client of the base (`typeclient` 0), never as the
    // store's own row; one stored earlier without its kind gets it, so that
    // the pickers, which leave the store's row out, offer it.
    m_update = KeyedUpdate("client", m_rules.columnNames(), UploadMarkWrite::ClearAndClientKind, "id_server");
  }
  int lastField() const override { return 36; }
  void beginReply() override {
    m_lookup.release();
    m_held.clear();
    m_inserts.clear();
    m_prices.clear();
  }
  // A client is held until a batch is full, a record of a client already
  // held comes, or the reply goes on to another table or a summary: then
  // the batch's clients are looked up, their prices removed and the new
  // clients and prices inserted in a few statements.
  void apply(Database& db, const ReplyRecord& record, ApplyReport& report) override {
    const std::optional<int> key = RecordKey(record);
    if (!key) {
      Refuse(report, 7, FieldInt64(record.fields[3]), QStringLiteral("id_server"));
      return;
    }
    const int n = *key;
    if (n < 1) return;
    HeldClient held{n, FieldInt(record.fields[22]) == m_ctx.userGroup, {}, {}};
    try {
      m_rules.appendValues(record, held.values);
    } catch (const Refusal& r) {
      Refuse(report, 7, n, r.column);
      return;
    }
    const QByteArrayView prices = record.fields[34];
    QList<QByteArrayView> tokens;
    qsizetype start = 0;
    for (qsizetype i = 0; i < prices.size(); ++i) {
      if (prices[i] != '|') continue;
      tokens.append(prices.sliced(start, i - start));
      start = i + 1;
    }
    for (qsizetype i = 0; i + 2 < tokens.size(); i += 3)
      held.prices << n << FieldInt(tokens[i]) << FieldInt(tokens[i + 1])
                  << LeadingNumber(QString::fromLatin1(tokens[i + 2]));
    // A second record of a client in the batch sees the first one's row.
    if (m_held.holds(n)) flush(db, report);
    if (m_held.add(std::move(held))) flush(db, report);
  }
  void flush(Database& db, ApplyReport& report) override {
    if (m_held.isEmpty()) return;
    // The clients here take the service's copy whatever their upload mark:
    // no upload ever sends a client row, so a client changed here (a card
    // saved, even unchanged) would otherwise never be refreshed again, and
    // every later change at the service would be passed over for good.
    QSet<int> here;
    const RowSet found = m_lookup.query(db, m_held.paddedKeys());
    for (int i = 0; i < found.recordCount(); ++i) here.insert(client::id_server.valueAt(found, i).toInt());
    QList<int> priced;  // the clients whose price lists are replaced
    for (HeldClient& c : m_held.records()) {
      c.values << c.key;
      if (here.contains(c.key))
        m_update.run(db, c.values);
      else if (c.inGroup)
        m_inserts.add(db, c.values);
      if (!c.inGroup) continue;
      priced << c.key;
      c.pricesReplaced = true;
    }
    m_inserts.write(db);
    if (!priced.isEmpty()) {
      DeleteClientPrices(db, kClientsPerBatch, PaddedKeys(priced, kClientsPerBatch));
      for (const HeldClient& c : m_held.records()) {
        if (!c.pricesReplaced) continue;
        for (qsizetype i = 0; i < c.prices.size(); i += 4) m_prices.add(db, c.prices.mid(i, 4));
      }
      m_prices.write(db);
    }
    m_held.clear();
  }

 private:
  // A client's record as read, waiting for its batch.
  struct HeldClient {
    int key;
    bool inGroup;                 // of the user's group: created when missing, prices replaced
    QVariantList values;          // the columns of m_rules
    QVariantList prices;          // four values a price: client, component, kind, price
    bool pricesReplaced = false;  // by this batch: the client is of the user's group
  };
  static constexpr int kClientsPerBatch = 64;
  static constexpr int kPricesPerInsert = 128;

  ApplyContext m_ctx;
  RowRules m_rules;
  PassLookup m_lookup;
  KeyedUpdate m_update;
  BatchedInsert m_inserts{"client",
                          m_rules.columnNames(),
                          {QStringLiteral("id_server")},
                          {QStringLiteral("canupdate"), QStringLiteral("typeclient")},
                          kClientsPerBatch};
  BatchedInsert m_prices{
      "clientprice",
      {QStringLiteral("id_client"), QStringLiteral("id_comp"), QStringLiteral("typecomp"), QStringLiteral("sprice")},
      {},
      {QStringLiteral("status")},
      kPricesPerInsert};
  HeldRecords<HeldClient> m_held{kClientsPerBatch};
};

// ---- user accounts: refreshed, never created; a password arrives as a
// word-hex text and is kept only as its hash. A number field that is not
// wholly a number refuses the record: that account stays as it was, the
// record still counts as received and the rest of the reply goes on.

class UserApplier : public RecordApplier {
 public:
  explicit UserApplier(const ApplyContext& ctx)
      : m_ctx(ctx),
        m_rules("movusers", {{4, "name", Form::HexText},
                             {5, "uslog", Form::HexText},
                             {8, "status", Form::Plain, "0"},
                             {9, "id_group", Form::Plain, "0"},
                             {10, "id_manager", Form::Plain},
                             {11, "is_client", Form::Plain, "0"},
                             {12, "id_client", Form::Plain, "0"},
                             {13, "nikdealer", Form::HexText},
                             {17, "id_fabrik", Form::Plain, "0"},
                             {18, "id_sclad", Form::Plain, "0"},
                             {19, "id_profile", Form::Integer, "0"}}) {
    m_lookup = PassLookup::UserById();
    m_update = KeyedUpdate("movusers", m_rules.columnNames(), UploadMarkWrite::Keep, "id_man");
    m_updatePassword =
        KeyedUpdate("movusers", m_rules.columnNames() << QStringLiteral("uspass"), UploadMarkWrite::Keep, "id_man");
  }
  int lastField() const override { return 20; }
  void beginReply() override { m_lookup.release(); }
  void apply(Database& db, const ReplyRecord& record, ApplyReport& report) override {
    const std::optional<int> key = RecordKey(record);
    if (!key) {
      Refuse(report, 6, FieldInt64(record.fields[3]), QStringLiteral("id_man"));
      return;
    }
    const int n = *key;
    if (n < 1) return;
    // An account here takes the service's copy and keeps its upload mark:
    // no upload sends an account, so one changed here would otherwise never
    // be refreshed again.
    const RowSet found = m_lookup.query(db, {n});
    if (found.isEmpty()) return;
    QVariantList values;
    try {
      if (record.fields[10].isEmpty()) throw Refusal{QStringLiteral("id_manager")};
      values = m_rules.values(record);
    } catch (const Refusal& r) {
      Refuse(report, 6, n, r.column);
      return;
    }
    // An empty password keeps the stored hash.
    const QString password = HexTextOf(record.fields[6]);
    if (password.isEmpty()) {
      values << n;
      m_update.run(db, values);
      return;
    }
    const QString hash = HashPassword(password, m_ctx.passwordCost);
    if (hash.isEmpty()) {
      Refuse(report, 6, n, QStringLiteral("uspass"));
      return;
    }
    values << hash << n;
    m_updatePassword.run(db, values);
  }

 private:
  static QString HexTextOf(QByteArrayView field) { return files::HexToText(QString::fromLatin1(field)); }
  ApplyContext m_ctx;
  RowRules m_rules;
  PassLookup m_lookup;
  KeyedUpdate m_update, m_updatePassword;
};

// ---- orders of the logged-in user

// The values of the order text (field 6), numbered from 0, and their columns.
struct TextValue {
  int index;
  const char* column;
  double firstDay = FirstDayNumber;  // a date column: the first day number taken
};
constexpr TextValue kOrderText[] = {{0, "Numzak"},
                                    {1, "Id_Client"},
                                    {2, "Id_Art"},
                                    {3, "Id_faktura"},
                                    {4, "Id_Garpun"},
                                    {5, "ZakDate"},
                                    {6, "Id_color"},
                                    {10, "BForm"},
                                    {11, "DateNew"},
                                    {14, "Steps"},
                                    {16, "Kusad"},
                                    {17, "MShov"},
                                    {18, "Nang"},
                                    {19, "prim"},
                                    {22, "DKoord"},
                                    {23, "Dvers"},
                                    {24, "DAng"},
                                    {25, "DCut"},
                                    {26, "DScut"},
                                    {27, "QAng"},
                                    {28, "Sopl"},
                                    {29, "Susad"},
                                    {30, "Pusad"},
                                    {31, "PCut"},
                                    {32, "pdiag"},
                                    {33, "cod"},
                                    {34, "nik"},
                                    {35, "name"},
                                    {36, "company"},
                                    {37, "ulica"},
                                    {38, "dom"},
                                    {39, "gorod"},
                                    {40, "postind"},
                                    {41, "strana"},
                                    {42, "email"},
                                    {43, "tel"},
                                    {44, "telmob"},
                                    {45, "faks"},
                                    {46, "primcl"},
                                    {47, "fpoint"},
                                    {48, "spayk"},
                                    {49, "splen"},
                                    {50, "splenm"},
                                    {51, "namezamer"},
                                    {52, "namesost"},
                                    {53, "nameizg"},
                                    {54, "kusady"},
                                    {55, "shovshift"},
                                    {58, "datezamer"},
                                    {62, "nameotgr"},
                                    {65, "id_fabrik"},
                                    {67, "decor"},
                                    {69, "angcurv"},
                                    {70, "PForm"},
                                    {71, "SForm"},
                                    {72, "Lprezerv"},
                                    {73, "Lisp"},
                                    {74, "Lotxod"},
                                    {75, "Lspisan"},
                                    {76, "Lobrez"},
                                    {77, "id_comp"},
                                    {78, "garpunshift"},
                                    {79, "id_comp1"},
                                    {80, "compdata"},
                                    {81, "fmultfakt"},
                                    {82, "fldealer"},
                                    {85, "dateplan", NoDayLimit},
                                    {88, "sobr"},
                                    {89, "ksobr"},
                                    {90, "fmirror"},
                                    {91, "partm"},
                                    {92, "ndogovor"},
                                    {93, "numzaks"},
                                    {94, "primmont"},
                                    {95, "primproiz"},
                                    {101, "datedogovor"},
                                    {102, "id_manzamer"},
                                    {103, "id_mangarpun"},
                                    {104, "id_manshov"},
                                    {105, "pshov"},
                                    {106, "lpshov"},
                                    {107, "id_catalog"},
                                    {108, "zakulica"}};
// Values 109 and beyond are not read.
constexpr int kOrderTextValues = 109;

const char* OrderTextDefault(const char* column) {
  const QLatin1StringView c(column);
  if (c == QLatin1StringView("Numzak")) return "'0'";
  if (c == QLatin1StringView("spayk") || c == QLatin1StringView("pshov") || c == QLatin1StringView("lpshov") ||
      c == QLatin1StringView("id_catalog"))
    return "0";
  return "null";
}

// The upload sends an order without an invoice date as day 0, so day 0 (and
// below) reads back as no date; every later day is the invoice date itself.
constexpr double FirstInvoiceDay = 1;

class OrderApplier : public RecordApplier {
 public:
  explicit OrderApplier(const ApplyContext& ctx)
      : m_ctx(ctx),
        m_fields("zakaz", {{8, "stateopl", Form::Literal, "0"},
                           {9, "dost", Form::Literal},
                           {10, "formopl", Form::Literal},
                           {11, "NumSchet", Form::Literal},
                           {12, "SchetDate", Form::Literal, "null", FirstInvoiceDay},
                           {13, "allprice", Form::Literal},
                           {14, "NSatzak", Form::Literal, "1"},
                           {15, "proizvnum", Form::Literal},
                           {16, "datedost", Form::Literal},
                           {17, "trudmont", Form::Literal},
                           {18, "dateotgr", Form::Literal},
                           {19, "id_manmont", Form::Literal, "0"},
                           {20, "id_brig", Form::Literal, "0"},
                           {21, "Dateproiz", Form::Literal},
                           {22, "DateIzg", Form::Literal},
                           {23, "id_manizg", Form::Literal},
                           {24, "id_manproiz", Form::Literal},
                           {25, "idmanobr", Form::Literal},
                           {26, "dateobr", Form::Literal},
                           {27, "statezak", Form::Literal, "0"},
                           {28, "flbrak", Form::Literal, "0"},
                           {29, "brakman", Form::Literal},
                           {30, "brakdate", Form::Literal},
                           {31, "primbrak", Form::Literal},
                           {32, "primspis", Form::Literal},
                           {33, "Status", Form::Literal, "0"},
                           {36, "parent", Form::Literal, "-1"}}),
        m_created("zakaz", {{4, "id_man", Form::Literal},
                            {5, "id_group", Form::Literal},
                            {34, "repcode", Form::Integer, "0"},
                            {35, "id_zakazdb", Form::Integer, "0"}}) {
    const schema::Table& zakaz = TableOf("zakaz");
    QStringList textColumns;
    for (const TextValue& v : kOrderText) {
      m_textColumns.push_back(&ColumnOf(zakaz, v.column));
      m_textDefaults.append(EmptyValue(OrderTextDefault(v.column), *m_textColumns.back(), v.column));
      textColumns << QString::fromLatin1(v.column);
    }
    m_kusad = IndexOf("Kusad");
    m_kusady = IndexOf("kusady");
    m_fmultfakt = IndexOf("fmultfakt");
    m_numzak = IndexOf("Numzak");
    m_numzaks = IndexOf("numzaks");
    const QStringList updateColumns = m_fields.columnNames() + textColumns;
    m_lookup = PassLookup::OrdersByServerId(kOrdersPerBatch);
    // This database's own orders that the service has not numbered for it yet.
    m_ownLookup = PassLookup::OwnQueuedOrders(kOrdersPerBatch);
    m_specLookup = PassLookup::OrdersWithWaitingPositions(kOrdersPerBatch);
    m_orders =
        std::make_unique<orders::OrderStore::ReceivedOrders>(updateColumns, m_created.columnNames(), kOrdersPerBatch);
  }
  int lastField() const override { return 37; }
  void beginReply() override {
    m_lookup.release();
    m_ownLookup.release();
    m_ownCode.reset();
    m_specLookup.release();
    m_held.clear();
    m_orders->DropHeld();
  }
  // An order is held until a batch is full, a record of an order already
  // held comes, or the reply goes on to another table or a summary: then
  // the batch's orders and the specification rows that wait for them are
  // looked up together, and new orders without such rows are inserted
  // several a statement. A refusal writes the batch first, so that the
  // refusals of the reply are listed in its order.
  void apply(Database& db, const ReplyRecord& record, ApplyReport& report) override {
    const QString text = fromCp1251(record.fields[6]);
    if (FieldInt(record.fields[4]) != m_ctx.userId || text.size() < 10) return;
    const std::optional<int> recordKey = RecordKey(record);
    if (!recordKey) {
      flush(db, report);
      Refuse(report, 8, FieldInt64(record.fields[3]), QStringLiteral("id_server"));
      return;
    }
    const int n = *recordKey;
    if (n < 1) return;
    HeldOrder held;
    held.key = n;
    try {
      m_fields.appendValues(record, held.values, true);
      appendOrderTextValues(text, held.values);
    } catch (const Refusal& r) {
      flush(db, report);
      Refuse(report, 8, n, r.column);
      return;
    }
    // What a new order needs besides; it matters only when the order is not here.
    held.deleted = FieldInt(BooleanWordAsDigitBytes(record.fields[33])) != 0;
    held.origin = {FieldInt(record.fields[34]), FieldInt(record.fields[35])};
    try {
      m_created.appendValues(record, held.created, true);
    } catch (const Refusal& r) {
      held.createdRefusal = r.column;
    }
    // A second record of an order in the batch sees the first one's row.
    if (m_held.holds(n)) flush(db, report);
    if (m_held.add(std::move(held))) flush(db, report);
  }
  void flush(Database& db, ApplyReport& report) override {
    if (m_held.isEmpty()) return;
    const QVariantList padded = m_held.paddedKeys();
    // Per order here: its first row, and whether a row of it waits for upload.
    struct Here {
      QVariant firstRow;
      bool waiting = false;
    };
    QHash<int, Here> here;
    const RowSet found = m_lookup.query(db, padded);
    for (int i = 0; i < found.recordCount(); ++i) {
      Here& h = here[zakaz::id_server.valueAt(found, i).toInt()];
      if (!h.firstRow.isValid()) h.firstRow = zakaz::id_zakaz.valueAt(found, i);
      // An order waiting in the upload queue is not overwritten: its changes
      // would leave the queue unsent. Any other order takes the service's
      // copy, as the write-back leaves an uploaded order's `canupdate` as it
      // was and so does not tell an order sent from one changed since.
      h.waiting = h.waiting || zakaz::status.valueAt(found, i).toInt() == 7;
    }
    // The held orders not here by their service identifier that this
    // database made (its replication code and its own key in `id_zakazdb`)
    // and holds in the upload queue without one yet, by id_zakaz.
    QSet<int> own;
    QList<int> ownKeys;
    for (const HeldOrder& o : m_held.records())
      if (!here.contains(o.key) && o.origin.second > 0 && o.origin.first > 0 && o.origin.first == ownCode(db))
        ownKeys << o.origin.second;
    if (!ownKeys.isEmpty()) {
      const RowSet rows = m_ownLookup.query(db, PaddedKeys(ownKeys, kOrdersPerBatch) << *m_ownCode);
      for (int i = 0; i < rows.recordCount(); ++i) own.insert(zakaz::id_zakaz.valueAt(rows, i).toInt());
    }
    QSet<int> specified;  // orders whose specification rows wait for their key
    const RowSet specs = m_specLookup.query(db, padded);
    for (int i = 0; i < specs.recordCount(); ++i) specified.insert(speccomp::id_servzak.valueAt(specs, i).toInt());
    for (HeldOrder& o : m_held.records()) {
      const int n = o.key;
      const auto h = here.constFind(n);
      if (h != here.cend() && h->waiting) {
        report.kept.append({QStringLiteral("zakaz"), n, {}});
        continue;
      }
      if (h != here.cend()) {
        if (specified.contains(n)) LinkWaitingPositions(db, h->firstRow, n);
        o.values << n;
        m_orders->Update(db, o.values);
        continue;
      }
      // The service's copy of an order this database sent, whose reply never
      // came back: it is that order, still queued, never a second one beside
      // it. It is kept; the next upload makes it live with its number.
      if (h == here.cend() && own.contains(o.origin.second)) {
        // Named here: the row does not carry the service's identifier yet.
        report.kept.append({QStringLiteral("zakaz"), n, OrderLabelOf(db, o.origin.second)});
        continue;
      }
      if (o.deleted) continue;
      if (o.createdRefusal) {
        Refuse(report, 8, n, *o.createdRefusal);
        continue;
      }
      o.values << o.created << n;
      if (!specified.contains(n)) {
        m_orders->Hold(db, o.values);
        continue;
      }
      // The rows held so far are written first: keys follow the reply's order.
      const qint64 key = m_orders->InsertNow(db, o.values);
      LinkWaitingPositions(db, key, n);
    }
    m_orders->WriteHeld(db);
    m_held.clear();
  }

 private:
  // This database's replication code, read once a reply (0: none).
  int ownCode(Database& db) {
    if (!m_ownCode) m_ownCode = int(ReadReplicationCode(db).value_or(0));
    return *m_ownCode;
  }
  static QByteArrayView BooleanWordAsDigitBytes(QByteArrayView field) {
    if (field == "True") return "1";
    if (field == "False") return "0";
    return field;
  }
  int IndexOf(const char* column) const {
    for (size_t i = 0; i < std::size(kOrderText); ++i)
      if (qstrcmp(kOrderText[i].column, column) == 0) return int(i);
    throw std::logic_error(column);
  }
  // Appends the values of the order text to `out`.
  void appendOrderTextValues(const QString& text, QVariantList& out) {
    const qsizetype base = out.size();
    out.append(m_textDefaults);
    QList<QStringView>& pieces = m_pieces;
    pieces.clear();
    for (qsizetype start = 0; pieces.size() < kOrderTextValues;) {
      const qsizetype bar = text.indexOf(QLatin1Char('|'), start);
      if (bar < 0) break;
      pieces.append(QStringView(text).sliced(start, bar - start));
      start = bar + 1;
    }
    const auto value = [&out, base](int i) -> QVariant& { return out[base + i]; };
    bool kusadyWord = true;  // kusady still holds no value of its own
    for (size_t i = 0; i < std::size(kOrderText); ++i) {
      const int index = kOrderText[i].index;
      if (index >= pieces.size() || pieces[index].isEmpty()) continue;
      if (int(i) == m_kusady && pieces[index] != QLatin1String("null")) kusadyWord = false;
      const std::optional<QVariant> v =
          ColumnValue(pieces[index], Form::Literal, *m_textColumns[i], kOrderText[i].firstDay);
      if (!v) throw Refusal{QString::fromLatin1(kOrderText[i].column)};
      value(int(i)) = *v;
    }
    if (pieces.size() > kOrderText[m_fmultfakt].index && value(m_fmultfakt).isNull()) value(m_fmultfakt) = qint64(0);
    if (kusadyWord) value(m_kusady) = value(m_kusad);
    // An order the service holds without its number text (made there, or
    // by an earlier version) is shown and searched by its number: the
    // number's digits stand in for the text, as a new order of a client
    // without nick or prefix reads.
    if (const QVariant& text = value(m_numzaks); text.isNull() || text.toString().trimmed().isEmpty())
      if (const qint64 number = value(m_numzak).toLongLong(); number > 0) value(m_numzaks) = QString::number(number);
  }

  ApplyContext m_ctx;
  RowRules m_fields;
  RowRules m_created;
  std::vector<const schema::Column*> m_textColumns;
  QVariantList m_textDefaults;
  int m_kusad = 0, m_kusady = 0, m_fmultfakt = 0, m_numzak = 0, m_numzaks = 0;
  // An order's record as read, waiting for its batch.
  struct HeldOrder {
    int key = 0;
    QVariantList values;                    // the columns of m_fields and of the order text
    QVariantList created;                   // the columns of m_created, for a new order
    std::optional<QString> createdRefusal;  // the column of m_created that did not convert
    bool deleted = false;                   // deleted at the service: not created here
    std::pair<int, int> origin;             // the record's `repcode` and `id_zakazdb`
  };
  static constexpr int kOrdersPerBatch = 32;

  PassLookup m_lookup, m_ownLookup, m_specLookup;
  std::optional<int> m_ownCode;
  std::unique_ptr<orders::OrderStore::ReceivedOrders> m_orders;
  HeldRecords<HeldOrder> m_held{kOrdersPerBatch};
  QList<QStringView> m_pieces;  // the pieces of the record's order text
};

}  // namespace

bool IsTaken(const ReplyRecord& record, int lastField) {
  return lastField > 2 && record.fields.size() > lastField && record.fields[lastField] == record.fields[2];
}

Appliers::Appliers(const ApplyContext& context) {
  m_byCode[22] = std::make_unique<ListApplier>(22, "catalog", 6, "id_server", KeyTest::NonZero,
                                               std::vector<FieldRule>{{3, "id_server", Form::Identifier, "0"},
                                                                      {4, "namecatalog", Form::Literal},
                                                                      {5, "status", Form::Literal, "0"}},
                                               UploadMark::Clear);
  m_byCode[18] = std::make_unique<ListApplier>(18, "typecompl", 6, "id_typecompl", KeyTest::NonZero,
                                               std::vector<FieldRule>{{3, "id_typecompl", Form::Identifier, "0"},
                                                                      {4, "nametype", Form::Literal},
                                                                      {5, "status", Form::Literal, "0"}},
                                               UploadMark::Clear);
  m_byCode[3] = std::make_unique<ListApplier>(3, "faktura", 14, "id_server", KeyTest::Positive,
                                              std::vector<FieldRule>{{3, "id_server", Form::Identifier, "0"},
                                                                     {4, "name", Form::Literal},
                                                                     {5, "kpr", Form::Literal, "0"},
                                                                     {6, "sfakt", Form::Literal, "0"},
                                                                     {7, "status", Form::Literal, "0"},
                                                                     {8, "price", Form::Literal, "0"},
                                                                     {9, "priced", Form::Literal, "0"},
                                                                     {10, "codok", Form::Literal},
                                                                     {11, "kritost", Form::Literal, "0"},
                                                                     {12, "id_catalog", Form::Literal, "1"},
                                                                     {13, "id_basecatalog", Form::Literal, "0"}},
                                              UploadMark::Keep);
  m_byCode[2] = std::make_unique<ListApplier>(2, "mcolor", 9, "id_server", KeyTest::Positive,
                                              std::vector<FieldRule>{{3, "id_server", Form::Identifier, "0"},
                                                                     {4, "name", Form::Literal},
                                                                     {5, "status", Form::Literal, "0"},
                                                                     {6, "cod", Form::Literal, "0"},
                                                                     {7, "kritost", Form::Literal, "0"},
                                                                     {8, "id_catalog", Form::Literal, "1"}},
                                              UploadMark::Keep);
  m_byCode[4] = std::make_unique<ListApplier>(4, "faktwc", 9, "id_server", KeyTest::Positive,
                                              std::vector<FieldRule>{{3, "id_server", Form::Identifier, "0"},
                                                                     {4, "id_faktura", Form::Literal, "0"},
                                                                     {5, "id_color", Form::Literal, "0"},
                                                                     {6, "status", Form::Literal, "0"},
                                                                     {7, "id_catalog", Form::Literal, "1"},
                                                                     {8, "typechange", Form::Literal, "0"}},
                                              UploadMark::Keep);
  m_byCode[1] = std::make_unique<ListApplier>(
      1, "mart", 6, "id_server", KeyTest::Any,
      std::vector<FieldRule>{
          {3, "id_server", Form::Identifier, "0"}, {4, "name", Form::Plain}, {5, "status", Form::Literal, "0"}},
      UploadMark::Keep);
  m_byCode[9] = std::make_unique<ComponentApplier>();
  m_byCode[7] = std::make_unique<ClientApplier>(context);
  m_byCode[6] = std::make_unique<UserApplier>(context);
  m_byCode[8] = std::make_unique<OrderApplier>(context);
}

Appliers::~Appliers() = default;

void Appliers::beginReply() {
  for (auto& applier : m_byCode)
    if (applier) applier->beginReply();
}

RecordApplier* Appliers::forCode(int code) const {
  return code >= 0 && code <= MaxTableCode ? m_byCode[code].get() : nullptr;
}

}  // namespace vls::sync
