#pragma once
// The remembered settings of the order mail: seven values in the user's
// options ("emailserver", "emailport", "emaillogin", "emailto", "usermail",
// "username" and the certificate file of a mail server whose certificate an
// authority of its own signs, "email_ca_file") and the account password in
// the protected store ("emailpass"). A password that an earlier version left in the options is
// moved into the protected store and removed from the options.

#include <QString>

namespace vls {
class SecretStore;
class SettingsStore;
}  // namespace vls

namespace vls::sync {

struct MailSettings {
  QString server;
  QString port;  // as typed: digits
  QString login;
  QString password;  // secret
  QString to;
  QString fromAddress;
  QString fromName;
  QString caFile;  // PEM of the mail server's own authority; empty: the system's roots
};

inline constexpr const char* MailPasswordKey = "emailpass";

MailSettings LoadMailSettings(SettingsStore& store, SecretStore* secrets);
// Empty on success, else why the settings could not be stored.
QString StoreMailSettings(const MailSettings& settings, SettingsStore& store, SecretStore* secrets);

// Writes `bytes` to `path` readable by the owner only (0600), replacing an
// earlier file; false when it cannot.
bool WritePrivateFile(const QString& path, const QByteArray& bytes);

}  // namespace vls::sync
