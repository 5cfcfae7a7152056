#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace vls {

// The user's protected store of remembered credentials (a remembered login
// password, the proxy password, the mail password). Nothing stored here ever
// goes into the settings file. Keys are short fixed names such as "user_pass".
class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // False when the secret could not be stored.
    virtual bool write(const QString &key, const QString &secret) = 0;
    // Empty when nothing is stored under the key (or the store cannot be read).
    virtual std::optional<QString> read(const QString &key) = 0;
    // True when nothing is stored under the key afterwards.
    virtual bool remove(const QString &key) = 0;
};

// A file readable by its owner only (mode 0600, in a folder of mode 0700),
// for desktops where no keyring runs. The file holds a JSON object of
// key -> secret; it is replaced atomically on every change.
class FileSecretStore : public SecretStore
{
public:
    explicit FileSecretStore(QString filePath);
    bool write(const QString &key, const QString &secret) override;
    std::optional<QString> read(const QString &key) override;
    bool remove(const QString &key) override;
    QString filePath() const { return m_path; }

private:
    QString m_path;
};

// The content of a FileSecretStore file: its JSON object of key -> secret;
// nullopt when the bytes are no JSON object (a damaged or foreign file).
std::optional<QJsonObject> ParseSecretFile(const QByteArray &bytes);

// The desktop keyring (Secret Service or KWallet, through QtKeychain) under
// `service`; where the keyring cannot be reached, the fallback store serves.
// A secret found in neither gives an empty result.
class KeychainSecretStore : public SecretStore
{
public:
    KeychainSecretStore(QString service, std::unique_ptr<SecretStore> fallback);
    bool write(const QString &key, const QString &secret) override;
    std::optional<QString> read(const QString &key) override;
    bool remove(const QString &key) override;

private:
    QString m_service;
    std::unique_ptr<SecretStore> m_fallback;
    bool m_keyringDown = false;
};

// The store of the current user: the keyring when a session bus runs, with
// the 0600 file "secrets.json" of the user's configuration folder as fallback.
std::unique_ptr<SecretStore> OpenUserSecretStore();

// Password hashing of user accounts (libsodium's Argon2id, encoded form of at
// most 127 characters: algorithm, cost, salt and hash in one text).
enum class PasswordCost { Interactive, Minimal };
// Empty text when hashing failed (out of memory).
QString HashPassword(const QString &password, PasswordCost cost = PasswordCost::Interactive);
// True when `password` matches `encodedHash`. An empty password or an empty
// or malformed hash never matches.
bool VerifyPassword(const QString &password, const QString &encodedHash);

} // namespace vls
