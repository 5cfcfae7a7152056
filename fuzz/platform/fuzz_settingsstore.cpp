// Arbitrary bytes as the file of the user's stored options: the store reads
// it or calls it unreadable, never crashes, and reads every option name the
// program uses.
#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir dir;
  if (!dir.isValid()) std::abort();
  const QString path = dir.filePath(QStringLiteral("options.conf"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  vls::SettingsStore store(path);
  if (store.isReadable()) {
    static const char* const names[] = {"user_name", "user_pass", "fl_office", "lang",    "ini_path",
                                        "General/x", "a/b/c",     "",          "%General"};
    for (const char* name : names) (void)store.text(QString::fromLatin1(name), QStringLiteral("-"));
  }
  return 0;
}
