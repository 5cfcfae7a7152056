// Feeds arbitrary bytes to the two reply grammars of the cloud data service,
// as the download reads a counters reply and a data reply.

#include "sync/replyparser.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView reply(reinterpret_cast<const char *>(data), qsizetype(size));
    vls::sync::ReadCountersReply(reply, "1234567890");
    const vls::sync::DataReply parsed = vls::sync::ReadDataReply(reply, "1234567890");
    for (const vls::sync::ReplyRecord &r : parsed.records)
        for (QByteArrayView f : r.fields)
            vls::sync::FieldInt(f);
    return 0;
}
