// Arbitrary bytes as the protected-store fallback file: the reader accepts a
// JSON object or refuses, never crashes, and an accepted store written out the
// way the store writes it reads back the same.
#include "platform/secrets.h"

#include <QJsonDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QJsonObject> secrets = vls::ParseSecretFile(bytes);
    if (!secrets)
        return 0;
    for (auto it = secrets->begin(); it != secrets->end(); ++it)
        (void)it.value().toString();
    const std::optional<QJsonObject> back =
        vls::ParseSecretFile(QJsonDocument(*secrets).toJson(QJsonDocument::Compact));
    if (!back || *back != *secrets)
        std::abort();
    return 0;
}
