#pragma once
// The appliers of the data reply: each turns the data records of its table
// code into typed rows and writes them with bound values. The clients,
// orders and the maker's lists hold their records and write a batch of them
// in a few statements (on a server each statement is a round trip); the
// reply has them write what they hold before anything of another table.
//
// Every applier is a table of (field, column, form, value of an empty field);
// the columns' types come from the schema, so each value is converted to its
// column's type (fieldvalue.h) and nothing of a field ever becomes statement
// text. A record whose closing guard repeats its guard (field 2) is taken
// and counted; a taken record whose values do not convert is refused:
// counted, logged and listed in the report, nothing of it written.
//
// The maker's lists (catalogues, component types, textures, colours, links,
// art and component articles) take the service's values and lose their
// upload mark. Clients and user accounts take the service's values whatever
// their upload mark (no upload sends them); a client loses the mark, an
// account keeps it. Orders waiting in the upload queue (`status` 7) are not
// overwritten: they are kept and listed in the report.

#include "platform/secrets.h"
#include "sync/replyparser.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vls {
class Database;
}

namespace vls::sync {

// What the appliers need of the session.
struct ApplyContext {
  int userId = 1;     // the logged-in user: only his own orders are taken
  int userGroup = 1;  // his group: clients of other groups are not created
  PasswordCost passwordCost = PasswordCost::Interactive;
};

// One row the download left alone because the dealer changed it and has not
// uploaded it yet.
struct KeptRow {
  KeptRow(QString table = {}, qint64 key = 0, QString label = {})
      : table(std::move(table)), key(key), label(std::move(label)) {}
  QString table;
  qint64 key = 0;  // the order's service identifier (`id_server`)
  QString label;   // the row as the user knows it (the download fills it in at its end where empty)
  bool operator==(const KeptRow& o) const { return table == o.table && key == o.key; }
};

// What applying records did, summed over a run.
struct ApplyReport {
  int refused = 0;       // taken records whose values did not convert
  QStringList refusals;  // why, one line per refused record (no values)
  QList<KeptRow> kept;   // orders waiting for upload, not overwritten
};

class RecordApplier {
 public:
  virtual ~RecordApplier() = default;
  // The field of the closing guard.
  virtual int lastField() const = 0;
  // Writes a taken record (its guards already match).
  virtual void apply(Database& db, const ReplyRecord& record, ApplyReport& report) = 0;
  // A new reply begins: whatever the applier read of its table is stale,
  // and whatever it still held of an earlier reply is dropped.
  virtual void beginReply() {}
  // Writes the records it holds back. An applier may gather records and
  // write several in one statement; the reply calls this before a record of
  // another table, a summary record and the commit, so that the rows of a
  // table are written in the reply's order between the others'.
  virtual void flush(Database&, ApplyReport&) {}
};

// The appliers by table code; codes without an applier give null.
class Appliers {
 public:
  explicit Appliers(const ApplyContext& context);
  ~Appliers();
  RecordApplier* forCode(int code) const;
  // A new reply begins (see RecordApplier::beginReply).
  void beginReply();

 private:
  std::unique_ptr<RecordApplier> m_byCode[MaxTableCode + 1];
};

// Whether a data record is taken: it reaches its closing guard, which
// repeats its guard exactly.
bool IsTaken(const ReplyRecord& record, int lastField);

}  // namespace vls::sync
