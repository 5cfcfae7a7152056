#include "sync/replyparser.h"

#include "platform/numtext.h"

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
  DataReplyReader reader(reply);
  ReplyRecord record;
  bool lastWhole = false;
  while (reader.next(record)) {
    lastWhole = (record.isCheck() && record.fields.size() >= 3) || (record.isSummary() && record.fields.size() >= 4);
    if (record.isCheck()) {
      if (record.fields.size() > 2) {
        out.hasCheck = true;
        if (record.fields[2] != checkValue) out.checkFailed = true;
      }
    } else if (record.isData() || record.isSummary()) {
      out.records.append(record);
    }
  }
  qsizetype end = reply.size();
  while (end > 0 && (reply[end - 1] == ' ' || reply[end - 1] == '\t' || reply[end - 1] == '\r' || reply[end - 1] == '\n'))
    --end;
  out.complete = lastWhole && end > 0 && reply[end - 1] == '&';
  return out;
}

}  // namespace vls::sync
