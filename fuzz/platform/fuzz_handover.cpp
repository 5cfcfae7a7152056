// Arbitrary bytes as the hand-over a second start sends over the local socket:
// the reader never reads past what arrived, accepts only a message that fits
// its own limit, and what it accepts written out again reads back the same.
#include "platform/singleinstance.h"

#include <QtEndian>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const vls::HandOverMessage m = vls::HandOverMessage::read(bytes);
  if (m.status != vls::HandOverMessage::Status::Complete) return 0;
  if (m.bytes < 4 || m.bytes > bytes.size() || m.bytes - 4 > vls::SingleInstance::MaxMessageBytes ||
      m.path.contains(QChar(0)))
    std::abort();
  const QByteArray body = m.path.toUtf8();
  QByteArray again(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(body.size()), again.data());
  again += body;
  const vls::HandOverMessage back = vls::HandOverMessage::read(again);
  if (back.status != vls::HandOverMessage::Status::Complete || back.path != m.path || back.bytes != again.size())
    std::abort();
  return 0;
}
