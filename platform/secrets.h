#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace vls {

// The user's protected store of remembered credentials (a remembered login
// password, the proxy password, the mail password, the server database
// password). Nothing stored here ever goes into the settings file. Keys are
// short fixed names such as "user_pass".
class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // False when the secret could not be stored.
  virtual bool write(const QString& key, const QString& secret) = 0;
  // Empty when nothing is stored under the key or the store cannot be read
  // (errorText() tells the second case apart).
  virtual std::optional<QString> read(const QString& key) = 0;
  // True when nothing is stored under the key afterwards.
  virtual bool remove(const QString& key) = 0;
  // Why the last operation failed, for the user; empty when it did not fail
  // (a read that finds nothing is no failure).
  QString errorText() const { return m_error; }

 protected:
  QString m_error;
};

// The secrets of a fallback file (a JSON object of key -> secret); nothing when
// the bytes are no such object. Values that are no text are left out.
std::optional<QHash<QString, QString>> ParseSecretFile(const QByteArray& bytes);

// A file readable by its owner only (mode 0600, in a folder of mode 0700),
// for desktops where no keyring runs. The file holds a JSON object of
// key -> secret; it is replaced atomically on every change.
class FileSecretStore : public SecretStore {
 public:
  explicit FileSecretStore(QString filePath);
  bool write(const QString& key, const QString& secret) override;
  std::optional<QString> read(const QString& key) override;
  bool remove(const QString& key) override;
  QString filePath() const { return m_path; }

 private:
  QString m_path;
};

// The desktop keyring as the store sees it: the program talks to it through
// QtKeychain, tests give one of their own.
class KeyringBackend {
 public:
  enum class Status {
    Ok,
    NotFound,    // nothing stored under the key
    NotRunning,  // no keyring service runs on this desktop
    Refused,     // the keyring (or the user) refused access
    Failed,      // any other failure
  };
  struct Reply {
    Status status = Status::Failed;
    QString secret;   // read: the secret found
    QString message;  // the keyring's own words on a failure
  };
  virtual ~KeyringBackend() = default;
  virtual Reply read(const QString& service, const QString& key) = 0;
  virtual Reply write(const QString& service, const QString& key, const QString& secret) = 0;
  virtual Reply remove(const QString& service, const QString& key) = 0;
};

// The keyring of the desktop session through QtKeychain.
std::unique_ptr<KeyringBackend> MakeQtKeychainBackend();

// Whether a keyring service (Secret Service or KWallet) runs, or can be
// started, on the session bus.
bool DesktopKeyringRuns();

// The desktop keyring under `service`. The fallback file serves only where no
// keyring runs: when the keyring refuses access or fails otherwise the
// operation fails and says why, and the secret never goes to the file instead.
// A secret kept in the file while no keyring ran moves into the keyring when
// it is read.
class KeychainSecretStore : public SecretStore {
 public:
  KeychainSecretStore(QString service, std::unique_ptr<SecretStore> fallback,
                      std::unique_ptr<KeyringBackend> backend = MakeQtKeychainBackend());
  bool write(const QString& key, const QString& secret) override;
  std::optional<QString> read(const QString& key) override;
  bool remove(const QString& key) override;

 private:
  // Records a refusal or failure; true when the reply means "no keyring runs".
  bool keyringAbsent(const KeyringBackend::Reply& reply);

  QString m_service;
  std::unique_ptr<SecretStore> m_fallback;
  std::unique_ptr<KeyringBackend> m_backend;
  bool m_keyringDown = false;
};

// The store of the current user: the keyring when one runs on the session
// bus, with the 0600 file "secrets.json" of the user's configuration folder as
// fallback; the file alone where no keyring runs.
std::unique_ptr<SecretStore> OpenUserSecretStore();

// Password hashing of user accounts (libsodium's Argon2id, encoded form of at
// most 127 characters: algorithm, cost, salt and hash in one text).
enum class PasswordCost { Interactive, Minimal };
// Empty text when hashing failed (out of memory).
QString HashPassword(const QString& password, PasswordCost cost = PasswordCost::Interactive);
// True when `password` matches `encodedHash`. An empty password or an empty
// or malformed hash never matches.
bool VerifyPassword(const QString& password, const QString& encodedHash);
// Whether a stored account password is a hash of HashPassword (and not a
// password kept in the clear by an older installation).
bool IsPasswordHash(const QString& stored);

}  // namespace vls
