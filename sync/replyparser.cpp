#include "sync/replyparser.h"

#include <cstring>
#include <limits>

namespace vls::sync {

int FieldInt(QByteArrayView field) {
  qsizetype i = 0;
  const qsizetype n = field.size();
  while (i < n && (field[i] == ' ' || field[i] == '\t' || field[i] == '\n' || field[i] == '\r' ||
                   field[i] == '\v' || field[i] == '\f'))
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

bool DataReplyReader::next(ReplyRecord& record) {
  record.code = -1;
  record.kind = -1;
  record.fields.clear();
  if (m_pos >= m_reply.size()) return false;
  if (m_started || m_reply[m_pos] == '^') ++m_pos;  // skip the record's "^"
  m_started = true;
  const char* base = m_reply.data();
  const qsizetype size = m_reply.size();
  const void* caret = std::memchr(base + m_pos, '^', size_t(size - m_pos));
  const qsizetype end = caret ? static_cast<const char*>(caret) - base : size;
  qsizetype start = m_pos;
  while (start <= end) {
    const void* amp = std::memchr(base + start, '&', size_t(end - start));
    if (!amp) break;  // text after the last "&" is no field
    const qsizetype stop = static_cast<const char*>(amp) - base;
    record.fields.append(m_reply.sliced(start, stop - start));
    start = stop + 1;
  }
  m_pos = end;
  if (!record.fields.isEmpty()) record.code = FieldInt(record.fields[0]);
  if (record.fields.size() > 1) record.kind = FieldInt(record.fields[1]);
  return true;
}

DataReply ReadDataReply(QByteArrayView reply, QByteArrayView checkValue) {
  DataReply out;
  // One record a "^": the list is made once at its size, and each record's
  // fields once at the size of the record before it (the records of a table
  // come one after another), so reading allocates about once a record.
  qsizetype records = 1;  // text before the first "^" is read as a record too
  const char* const end = reply.data() + reply.size();
  for (const char* at = reply.data(); at < end; ++at, ++records) {
    at = static_cast<const char*>(std::memchr(at, '^', size_t(end - at)));
    if (!at) break;
  }
  out.records.reserve(records);
  DataReplyReader reader(reply);
  qsizetype fieldsBefore = 0;
  for (;;) {
    ReplyRecord record;
    record.fields.reserve(fieldsBefore);
    if (!reader.next(record)) break;
    fieldsBefore = record.fields.size();
    if (record.isCheck()) {
      if (record.fields.size() > 2) {
        out.hasCheck = true;
        if (record.fields[2] != checkValue) out.checkFailed = true;
      }
    } else if (record.isData() || record.isSummary()) {
      out.records.append(std::move(record));
    }
  }
  return out;
}

}  // namespace vls::sync
