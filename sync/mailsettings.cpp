/*
 * Keeps the mail settings in two stores, the plain options and the protected one, and writes files
 * that only their owner may read. Loading and storing go through one key table, matched by
 * position with a list of the struct's fields. A password found in the options wins over the
 * protected one, so storing removes it from there.
 */
#include "sync/mailsettings.h"

#include "platform/secrets.h"
#include "platform/settingsstore.h"

#include <QFile>

namespace vls::sync {

namespace {
// Same order as both `fields` arrays: an entry added or moved here needs the same change there,
// and a new count in both loops.
const char* const kPlainKeys[] = {"emailserver", "emailport", "emaillogin",   "emailto",
                                  "usermail",    "username",  "email_ca_file"};
}

MailSettings LoadMailSettings(SettingsStore& store, SecretStore* secrets) {
  MailSettings s;
  QString* fields[] = {&s.server, &s.port, &s.login, &s.to, &s.fromAddress, &s.fromName, &s.caFile};
  for (int i = 0; i < 7; ++i) *fields[i] = store.text(QLatin1String(kPlainKeys[i]));
  const QString key = QLatin1String(MailPasswordKey);
  if (const std::optional<QString> plain = store.value(key)) {
    // Left in the clear by an earlier version: into the protected store with it.
    if (secrets && secrets->write(key, *plain)) {
      // Removed only once the protected store has taken it; after a failed write it stays, and the
      // next load tries again.
      store.remove(key);
      store.sync();
    }
    s.password = *plain;
    return s;
  }
  if (secrets) s.password = secrets->read(key).value_or(QString());
  return s;
}

QString StoreMailSettings(const MailSettings& s, SettingsStore& store, SecretStore* secrets) {
  const QString* fields[] = {&s.server, &s.port, &s.login, &s.to, &s.fromAddress, &s.fromName, &s.caFile};
  for (int i = 0; i < 7; ++i) store.setValue(QLatin1String(kPlainKeys[i]), *fields[i]);
  store.remove(QLatin1String(MailPasswordKey));
  QString error;
  if (!store.sync()) error = store.location();
  if (secrets && !secrets->write(QLatin1String(MailPasswordKey), s.password)) error = secrets->errorText();
  return error;
}

bool WritePrivateFile(const QString& path, const QByteArray& bytes) {
  // NewOnly refuses an existing path, and the permissions given to open() apply only to a file it
  // creates.
  QFile::remove(path);
  QFile file(path);
  // Created readable by the owner only, never readable by others for a moment.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    return false;
  const bool written = file.write(bytes) == bytes.size() && file.flush();
  file.close();
  // A short write or a failed flush leaves no partial file behind.
  if (!written) QFile::remove(path);
  return written;
}

}  // namespace vls::sync
