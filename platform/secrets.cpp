#include "platform/secrets.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <qt6keychain/keychain.h>
#include <sodium.h>

namespace vls {

namespace {

constexpr QFileDevice::Permissions OwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions OwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Reads the whole store; false when the file exists but cannot be read or parsed.
bool loadSecrets(const QString &path, QJsonObject *out)
{
    QFile file(path);
    if (!file.exists()) {
        *out = {};
        return true;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<QJsonObject> secrets = ParseSecretFile(file.readAll());
    if (!secrets)
        return false;
    *out = *secrets;
    return true;
}

bool saveSecrets(const QString &path, const QJsonObject &secrets)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, OwnerOnlyFolder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Narrow the permissions before the first byte of a secret is written.
    if (!file.setPermissions(OwnerOnlyFile)) {
        file.cancelWriting();
        return false;
    }
    file.write(QJsonDocument(secrets).toJson(QJsonDocument::Compact));
    return file.commit();
}

// Runs a keychain job to its end on a local event loop.
void runJob(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool keyringUnreachable(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented
        || error == QKeychain::OtherError || error == QKeychain::AccessDenied;
}

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

std::optional<QJsonObject> ParseSecretFile(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

FileSecretStore::FileSecretStore(QString filePath) : m_path(std::move(filePath)) {}

bool FileSecretStore::write(const QString &key, const QString &secret)
{
    QJsonObject secrets;
    if (!loadSecrets(m_path, &secrets))
        secrets = {}; // an unreadable store is replaced rather than kept half-usable
    secrets.insert(key, secret);
    return saveSecrets(m_path, secrets);
}

std::optional<QString> FileSecretStore::read(const QString &key)
{
    QJsonObject secrets;
    if (!loadSecrets(m_path, &secrets))
        return std::nullopt;
    const QJsonValue value = secrets.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

bool FileSecretStore::remove(const QString &key)
{
    QJsonObject secrets;
    if (!loadSecrets(m_path, &secrets))
        return false;
    if (!secrets.contains(key))
        return true;
    secrets.remove(key);
    return saveSecrets(m_path, secrets);
}

KeychainSecretStore::KeychainSecretStore(QString service, std::unique_ptr<SecretStore> fallback)
    : m_service(std::move(service)), m_fallback(std::move(fallback))
{
}

bool KeychainSecretStore::write(const QString &key, const QString &secret)
{
    if (!m_keyringDown) {
        QKeychain::WritePasswordJob job(m_service);
        job.setKey(key);
        job.setTextData(secret);
        runJob(job);
        if (job.error() == QKeychain::NoError) {
            if (m_fallback)
                m_fallback->remove(key); // the keyring copy supersedes an older file copy
            return true;
        }
        m_keyringDown = keyringUnreachable(job.error());
        if (!m_keyringDown)
            return false;
    }
    return m_fallback && m_fallback->write(key, secret);
}

std::optional<QString> KeychainSecretStore::read(const QString &key)
{
    if (!m_keyringDown) {
        QKeychain::ReadPasswordJob job(m_service);
        job.setKey(key);
        runJob(job);
        if (job.error() == QKeychain::NoError)
            return job.textData();
        m_keyringDown = keyringUnreachable(job.error());
    }
    // Either no keyring runs, or the secret was stored while none ran.
    return m_fallback ? m_fallback->read(key) : std::nullopt;
}

bool KeychainSecretStore::remove(const QString &key)
{
    bool removed = true;
    if (!m_keyringDown) {
        QKeychain::DeletePasswordJob job(m_service);
        job.setKey(key);
        runJob(job);
        m_keyringDown = keyringUnreachable(job.error());
        removed = job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound
               || m_keyringDown;
    }
    if (m_fallback)
        removed = m_fallback->remove(key) && removed;
    return removed;
}

std::unique_ptr<SecretStore> OpenUserSecretStore()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    auto file = std::make_unique<FileSecretStore>(QDir(folder).filePath(QStringLiteral("secrets.json")));
    // Without a session bus no keyring can answer; asking would only wait for a timeout.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return file;
    return std::make_unique<KeychainSecretStore>(QStringLiteral("VLS30_VidadUrozir"), std::move(file));
}

QString HashPassword(const QString &password, PasswordCost cost)
{
    if (!sodiumReady())
        return {};
    const QByteArray utf8 = password.toUtf8();
    const unsigned long long ops = cost == PasswordCost::Minimal ? crypto_pwhash_OPSLIMIT_MIN
                                                                 : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = cost == PasswordCost::Minimal ? crypto_pwhash_MEMLIMIT_MIN
                                                     : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()), ops, mem) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString &password, const QString &encodedHash)
{
    if (password.isEmpty() || encodedHash.isEmpty() || !sodiumReady())
        return false;
    const QByteArray hash = encodedHash.toLatin1();
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

} // namespace vls
