#pragma once
// The two reply grammars of the cloud data service, read without touching a
// database (the picture synchronisation reads its replies with them too).
//
// Counters reply: the ten-character check value, one character that is
// skipped, then fields each ended by "&" (text after the last "&" is dropped).
//
// Data reply: records begun by "^", each a run of fields ended by "&": field 0
// the table code, field 1 the kind (0 a summary record, other values a data
// record), field 2 the record's guard, then the table's fields and the
// closing guard. Text before the first "^" is read as a record too; text
// after a record's last "&" is dropped, so a record that a "^" or the end of
// the reply cuts short simply has fewer fields. Table code 0 is the check
// record, whose field 2 must be the check value.
//
// Fields are views into the reply's bytes (Windows-1251); the reply must
// outlive the records read from it.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace vls::sync {

// Table codes of the data reply that carry data, 1 to 22.
inline constexpr int MaxTableCode = 22;

struct CountersReply {
  bool valid = false;
  QList<int> fields;  // each read as a leading integer
};
CountersReply ReadCountersReply(QByteArrayView reply, QByteArrayView checkValue);

struct ReplyRecord {
  int code = -1;                 // table code; -1 when the record has no field 0
  int kind = -1;                 // record kind; -1 when it has no field 1
  QList<QByteArrayView> fields;  // every field ended by "&", numbered from 0
  bool isCheck() const { return code == 0; }
  bool isData() const { return code >= 1 && code <= MaxTableCode && kind != 0 && kind != -1; }
  bool isSummary() const { return code >= 1 && code <= MaxTableCode && kind == 0; }
};

// Reads a data reply record by record.
class DataReplyReader {
 public:
  explicit DataReplyReader(QByteArrayView reply) : m_reply(reply) {}
  // The next record; false when the reply is used up.
  bool next(ReplyRecord& record);
  qsizetype position() const { return m_pos; }
  qsizetype size() const { return m_reply.size(); }

 private:
  QByteArrayView m_reply;
  qsizetype m_pos = 0;
  bool m_started = false;
};

struct DataReply;

// The data and summary records of a data reply, kept as the stretch of the
// reply each one spans: a reply of a million records is not held a second
// time as field lists. A record's fields are split when it is read.
class ReplyRecords {
 public:
  qsizetype size() const { return m_spans.size(); }
  bool isEmpty() const { return m_spans.isEmpty(); }
  // Record `i` into `record`, whose field list is reused (no allocation once
  // it has grown to the widest record).
  void read(qsizetype i, ReplyRecord& record) const;
  ReplyRecord operator[](qsizetype i) const {
    ReplyRecord r;
    read(i, r);
    return r;
  }

  class const_iterator {
   public:
    const_iterator(const ReplyRecords* list, qsizetype i) : m_list(list), m_i(i) { load(); }
    const ReplyRecord& operator*() const { return m_record; }
    const ReplyRecord* operator->() const { return &m_record; }
    const_iterator& operator++() {
      ++m_i;
      load();
      return *this;
    }
    bool operator==(const const_iterator& o) const { return m_i == o.m_i; }
    bool operator!=(const const_iterator& o) const { return m_i != o.m_i; }

   private:
    void load() {
      if (m_i < m_list->size()) m_list->read(m_i, m_record);
    }
    const ReplyRecords* m_list;
    qsizetype m_i;
    ReplyRecord m_record;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  friend DataReply ReadDataReply(QByteArrayView reply, QByteArrayView checkValue);
  struct Span {
    qsizetype begin, end;  // the record's text, without its "^"
  };
  QByteArrayView m_reply;
  QList<Span> m_spans;
};

// A data reply read whole and checked before anything of it is applied.
struct DataReply {
  ReplyRecords records;      // data and summary records, in reply order
  bool hasCheck = false;     // a check record with its field 2 arrived
  bool checkFailed = false;  // a check record carried another value
  // The reply ends where a reply ends: after the "&" that closes a whole
  // check record (three fields) or summary record (four), only blanks after
  // it. Every table's data records are followed by their summary, so a
  // transfer broken off anywhere else (inside a record, or after a data
  // record whose summary never came) leaves the reply incomplete, even when
  // its check record came first.
  bool complete = false;
  // Written only when the reply is complete, carries a check record and
  // every check record holds the check value.
  bool valid() const { return hasCheck && !checkFailed && complete; }
};
DataReply ReadDataReply(QByteArrayView reply, QByteArrayView checkValue);

// The leading integer of a field (blanks skipped, optional sign, digits up
// to the first other character; none give 0).
int FieldInt(QByteArrayView field);
// The same reading in 64 bits, for a caller that must tell a number beyond
// the 32-bit range (which FieldInt clips) from the clipped one.
qint64 FieldInt64(QByteArrayView field);

}  // namespace vls::sync
