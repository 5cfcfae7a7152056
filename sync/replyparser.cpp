#include "sync/replyparser.h"

#include "platform/numtext.h"

#include <cstring>
#include <limits>

namespace vls::sync {

int FieldInt(QByteArrayView field) {
  qsizetype i = 0;
  const qsizetype n = field.size();
  while (i < n && (field[i] == ' ' || field[i] == '\t' || field[i] == '\n' || field[i] == '\r' || field[i] == '\v' ||
                   field[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < n && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  qint64 value = 0;
  for (; i < n && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = value * 10 + (field[i] - '0');
    if (value > qint64(std::numeric_limits<int>::max()) + 1) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return int(value);
}

qint64 FieldInt64(QByteArrayView field) { return LeadingInt64(QString::fromLatin1(field)); }

CountersReply ReadCountersReply(QByteArrayView reply, QByteArrayView checkValue) {
  CountersReply out;
  if (checkValue.isEmpty() || reply.size() < checkValue.size() || reply.first(checkValue.size()) != checkValue)
    return out;
  out.valid = true;
  qsizetype start = checkValue.size() + 1;  // the character after the check value is skipped
  for (qsizetype i = start; i < reply.size(); ++i) {
    if (reply[i] == '&') {
      out.fields.append(FieldInt(reply.sliced(start, i - start)));
      start = i + 1;
    }
  }
  return out;
}

namespace {

// The fields of the record text reply[begin, end) into `record`.
void SplitRecord(QByteArrayView reply, qsizetype begin, qsizetype end, ReplyRecord& record) {
  record.code = -1;
  record.kind = -1;
  record.fields.clear();
  const char* base = reply.data();
  qsizetype start = begin;
  while (start <= end) {
    const void* amp = std::memchr(base + start, '&', size_t(end - start));
    if (!amp) break;  // text after the last "&" is no field
    const qsizetype stop = static_cast<const char*>(amp) - base;
    record.fields.append(reply.sliced(start, stop - start));
    start = stop + 1;
  }
  if (!record.fields.isEmpty()) record.code = FieldInt(record.fields[0]);
  if (record.fields.size() > 1) record.kind = FieldInt(record.fields[1]);
}

// The end of the record text that begins at `begin`: the next "^" or the end.
qsizetype RecordEnd(QByteArrayView reply, qsizetype begin) {
  const void* caret = std::memchr(reply.data() + begin, '^', size_t(reply.size() - begin));
  return caret ? static_cast<const char*>(caret) - reply.data() : reply.size();
}

}  // namespace

bool DataReplyReader::next(ReplyRecord& record) {
  record.code = -1;
  record.kind = -1;
  record.fields.clear();
  if (m_pos >= m_reply.size()) return false;
  if (m_started || m_reply[m_pos] == '^') ++m_pos;  // skip the record's "^"
  m_started = true;
  const qsizetype end = RecordEnd(m_reply, m_pos);
  SplitRecord(m_reply, m_pos, end, record);
  m_pos = end;
  return true;
}

void ReplyRecords::read(qsizetype i, ReplyRecord& record) const {
  const Span& s = m_spans[i];
  SplitRecord(m_reply, s.begin, s.end, record);
}

DataReply ReadDataReply(QByteArrayView reply, QByteArrayView checkValue) {
  DataReply out;
  out.records.m_reply = reply;
  // Only each record's table code and kind are read here (and a check
  // record's value); the rest is split when the record is applied.
  const char* const base = reply.data();
  ReplyRecord check;
  // Whether the last record is a whole check or summary record: a reply cut
  // short ends inside a record.
  bool lastWhole = false;
  qsizetype pos = 0;
  bool started = false;
  while (pos < reply.size()) {
    if (started || reply[pos] == '^') ++pos;
    started = true;
    const qsizetype end = RecordEnd(reply, pos);
    const void* first = std::memchr(base + pos, '&', size_t(end - pos));
    lastWhole = false;
    if (first) {
      const qsizetype firstEnd = static_cast<const char*>(first) - base;
      const int code = FieldInt(reply.sliced(pos, firstEnd - pos));
      if (code == 0) {
        SplitRecord(reply, pos, end, check);
        lastWhole = check.fields.size() >= 3;
        if (check.fields.size() > 2) {
          out.hasCheck = true;
          if (check.fields[2] != checkValue) out.checkFailed = true;
        }
      } else if (code >= 1 && code <= MaxTableCode) {
        // A record without its kind (field 1), or of kind -1, is neither
        // data nor summary.
        const void* second = std::memchr(base + firstEnd + 1, '&', size_t(end - firstEnd - 1));
        if (second) {
          const qsizetype kindBegin = firstEnd + 1;
          const int kind = FieldInt(reply.sliced(kindBegin, static_cast<const char*>(second) - base - kindBegin));
          if (kind != -1) out.records.m_spans.append({pos, end});
          if (kind == 0) {
            SplitRecord(reply, pos, end, check);
            lastWhole = check.fields.size() >= 4;
          }
        }
      }
    }
    pos = end;
  }
  qsizetype end = reply.size();
  while (end > 0 &&
         (reply[end - 1] == ' ' || reply[end - 1] == '\t' || reply[end - 1] == '\r' || reply[end - 1] == '\n'))
    --end;
  out.complete = lastWhole && end > 0 && reply[end - 1] == '&';
  return out;
}

}  // namespace vls::sync
