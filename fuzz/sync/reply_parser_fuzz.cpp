// Feeds arbitrary bytes to the two reply grammars of the cloud data service,
// as the download reads a counters reply and a data reply. A reply taken as
// valid ends where a reply ends (after the "&" of a whole check or summary
// record), and the 64-bit field reading agrees with the 32-bit one wherever
// the number fits.

#include "sync/replyparser.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView reply(reinterpret_cast<const char*>(data), qsizetype(size));
  vls::sync::ReadCountersReply(reply, "1234567890");
  const vls::sync::DataReply parsed = vls::sync::ReadDataReply(reply, "1234567890");
  if (parsed.valid()) {
    qsizetype end = reply.size();
    while (end > 0 &&
           (reply[end - 1] == ' ' || reply[end - 1] == '\t' || reply[end - 1] == '\r' || reply[end - 1] == '\n'))
      --end;
    if (end == 0 || reply[end - 1] != '&') std::abort();
  }
  for (const vls::sync::ReplyRecord& r : parsed.records)
    for (QByteArrayView f : r.fields) {
      const int narrow = vls::sync::FieldInt(f);
      const qint64 wide = vls::sync::FieldInt64(f);
      if (wide > std::numeric_limits<int>::min() && wide < std::numeric_limits<int>::max() && wide != narrow)
        std::abort();
    }
  return 0;
}
