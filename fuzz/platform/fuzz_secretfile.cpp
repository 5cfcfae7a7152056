// Arbitrary bytes as the protected-store fallback file: the reader accepts a
// JSON object of texts or refuses, never crashes, and an accepted store written
// out as a JSON object reads back the same.
#include "platform/secrets.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<QHash<QString, QString>> secrets = vls::ParseSecretFile(bytes);
  if (!secrets) return 0;
  QJsonObject object;
  for (auto it = secrets->begin(); it != secrets->end(); ++it) object.insert(it.key(), it.value());
  const std::optional<QHash<QString, QString>> back =
      vls::ParseSecretFile(QJsonDocument(object).toJson(QJsonDocument::Compact));
  if (!back || *back != *secrets) std::abort();
  return 0;
}
