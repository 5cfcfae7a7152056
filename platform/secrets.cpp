/*
 * Keeps named secrets for the desktop user and hashes passwords with libsodium.
 * OpenUserSecretStore picks the store: a JSON file alone, or the desktop keyring with that file as
 * its fallback. The keyring store asks its backend first and turns to the file when no keyring
 * runs; m_keyringDown then sends later calls straight to the file. A secret found only in the file
 * moves into the keyring when it is read. The password functions use neither store.
 */
#include "platform/secrets.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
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
// A folder can be entered only with the execute bit, so the owner keeps it here.
constexpr QFileDevice::Permissions OwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Reads the whole store; false when the file exists but cannot be read or parsed.
bool loadSecrets(const QString& path, QHash<QString, QString>* out) {
  QFile file(path);
  // A store not written yet is an empty one, so the first write or the read of an unknown key is
  // no error.
  if (!file.exists()) {
    out->clear();
    return true;
  }
  if (!file.open(QIODevice::ReadOnly)) return false;
  std::optional<QHash<QString, QString>> secrets = ParseSecretFile(file.readAll());
  if (!secrets) return false;
  *out = std::move(*secrets);
  return true;
}

bool saveSecrets(const QString& path, const QHash<QString, QString>& secrets) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) return false;
  QFile::setPermissions(folder, OwnerOnlyFolder);
  // QSaveFile writes a temporary file that commit() renames over the old one, so a save that fails
  // midway leaves the earlier secrets in place. commit() also returns false after a failed
  // write(), which is why that result is not tested on its own.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // Narrow the permissions before the first byte of a secret is written.
  if (!file.setPermissions(OwnerOnlyFile)) {
    file.cancelWriting();
    return false;
  }
  QJsonObject object;
  for (auto it = secrets.cbegin(); it != secrets.cend(); ++it) object.insert(it.key(), it.value());
  file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
  return file.commit();
}

// Runs a keychain job to its end on a local event loop.
void runJob(QKeychain::Job& job) {
  // The callers keep their jobs on the stack, so a job must not delete itself when it finishes.
  job.setAutoDelete(false);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  // Keys and clicks wait until the job ends, but timers and other events still run, so other code
  // may be entered during this call.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Sorts the library's errors by what the keyring store does next: NotRunning sends it to the file,
// NotFound lets a read look there and a removal succeed, while Refused and Failed end a read or
// write with an error text.
KeyringBackend::Reply replyOf(const QKeychain::Job& job) {
  using Status = KeyringBackend::Status;
  KeyringBackend::Reply reply;
  switch (job.error()) {
    case QKeychain::NoError:
      reply.status = Status::Ok;
      break;
    case QKeychain::EntryNotFound:
      reply.status = Status::NotFound;
      break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
      reply.status = Status::NotRunning;
      break;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
      reply.status = Status::Refused;
      break;
    default:
      reply.status = Status::Failed;
      break;
  }
  if (reply.status != Status::Ok) reply.message = job.errorString();
  return reply;
}

// Each call blocks in runJob until its one job has ended, so callers see a plain synchronous
// interface.
class QtKeychainBackend : public KeyringBackend {
 public:
  Reply read(const QString& service, const QString& key) override {
    QKeychain::ReadPasswordJob job(service);
    job.setKey(key);
    runJob(job);
    Reply reply = replyOf(job);
    if (reply.status == Status::Ok) reply.secret = job.textData();
    return reply;
  }
  Reply write(const QString& service, const QString& key, const QString& secret) override {
    QKeychain::WritePasswordJob job(service);
    job.setKey(key);
    job.setTextData(secret);
    runJob(job);
    return replyOf(job);
  }
  Reply remove(const QString& service, const QString& key) override {
    QKeychain::DeletePasswordJob job(service);
    job.setKey(key);
    runJob(job);
    return replyOf(job);
  }
};

// sodium_init gives 0 at first and 1 when the library is already set up; only -1 is a failure. The
// result is kept for the life of the process.
bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

// Empty bytes are a parse error, not an empty store. Entries whose value is not a string are
// skipped: {"a":"x","b":5} gives only a.
std::optional<QHash<QString, QString>> ParseSecretFile(const QByteArray& bytes) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  QHash<QString, QString> secrets;
  const QJsonObject object = doc.object();
  for (auto it = object.constBegin(); it != object.constEnd(); ++it)
    if (it.value().isString()) secrets.insert(it.key(), it.value().toString());
  return secrets;
}

FileSecretStore::FileSecretStore(QString filePath) : m_path(std::move(filePath)) {}

bool FileSecretStore::write(const QString& key, const QString& secret) {
  m_error.clear();
  QHash<QString, QString> secrets;
  if (!loadSecrets(m_path, &secrets)) secrets.clear();  // an unreadable store is replaced rather than kept half-usable
  // The file is written whole, so the entries loaded above go back with the new one; an existing
  // key takes the new value.
  secrets.insert(key, secret);
  if (saveSecrets(m_path, secrets)) return true;
  m_error = QStringLiteral("The file %1 cannot be written.").arg(m_path);
  return false;
}

std::optional<QString> FileSecretStore::read(const QString& key) {
  m_error.clear();
  QHash<QString, QString> secrets;
  if (!loadSecrets(m_path, &secrets)) {
    m_error = QStringLiteral("The file %1 cannot be read.").arg(m_path);
    return std::nullopt;
  }
  const auto it = secrets.constFind(key);
  // An unknown key leaves m_error empty, which tells it from a file that cannot be read.
  if (it == secrets.cend()) return std::nullopt;
  return *it;
}

bool FileSecretStore::remove(const QString& key) {
  m_error.clear();
  QHash<QString, QString> secrets;
  // Unlike write(), a removal leaves an unreadable file as it is and reports it.
  if (!loadSecrets(m_path, &secrets)) {
    m_error = QStringLiteral("The file %1 cannot be read.").arg(m_path);
    return false;
  }
  // Removing an absent key succeeds without writing the file.
  if (!secrets.contains(key)) return true;
  secrets.remove(key);
  if (saveSecrets(m_path, secrets)) return true;
  m_error = QStringLiteral("The file %1 cannot be written.").arg(m_path);
  return false;
}

std::unique_ptr<KeyringBackend> MakeQtKeychainBackend() { return std::make_unique<QtKeychainBackend>(); }

bool DesktopKeyringRuns() {
  // Without a session bus no keyring can answer; asking would only wait for a timeout.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return false;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  static const char* const services[] = {"org.freedesktop.secrets", "org.kde.kwalletd6", "org.kde.kwalletd5",
                                         "org.kde.kwalletd"};
  QDBusConnectionInterface* names = bus.interface();
  // A service the bus can start on demand counts too, since a keyring may be launched only at its
  // first request.
  const QStringList startable = names->activatableServiceNames().value();
  for (const char* service : services) {
    const QString name = QLatin1String(service);
    if (names->isServiceRegistered(name).value() || startable.contains(name)) return true;
  }
  return false;
}

KeychainSecretStore::KeychainSecretStore(QString service, std::unique_ptr<SecretStore> fallback,
                                         std::unique_ptr<KeyringBackend> backend)
    : m_service(std::move(service)), m_fallback(std::move(fallback)), m_backend(std::move(backend)) {}

// True only for NotRunning, which is also remembered in m_keyringDown. Refused and Failed set
// m_error, and their false tells write() and read() not to go on to the file.
bool KeychainSecretStore::keyringAbsent(const KeyringBackend::Reply& reply) {
  using Status = KeyringBackend::Status;
  if (reply.status == Status::NotRunning) {
    m_keyringDown = true;
    return true;
  }
  if (reply.status == Status::Refused)
    m_error = QStringLiteral("The desktop keyring refused access to the stored passwords (%1).").arg(reply.message);
  else if (reply.status == Status::Failed)
    m_error = QStringLiteral("The desktop keyring failed (%1).").arg(reply.message);
  return false;
}

bool KeychainSecretStore::write(const QString& key, const QString& secret) {
  m_error.clear();
  if (!m_keyringDown) {
    const KeyringBackend::Reply reply = m_backend->write(m_service, key, secret);
    if (reply.status == KeyringBackend::Status::Ok) {
      if (m_fallback) m_fallback->remove(key);  // the keyring copy supersedes an older file copy
      return true;
    }
    // A keyring that refuses or fails ends the write here, so the secret does not land in the file
    // instead.
    if (!keyringAbsent(reply)) return false;
  }
  if (m_fallback && m_fallback->write(key, secret)) return true;
  m_error = m_fallback ? m_fallback->errorText() : QStringLiteral("No keyring runs on this desktop.");
  return false;
}

std::optional<QString> KeychainSecretStore::read(const QString& key) {
  m_error.clear();
  if (!m_keyringDown) {
    const KeyringBackend::Reply reply = m_backend->read(m_service, key);
    if (reply.status == KeyringBackend::Status::Ok) return reply.secret;
    if (reply.status == KeyringBackend::Status::NotFound) {
      // Stored in the file while no keyring ran: it moves into the keyring.
      const std::optional<QString> kept = m_fallback ? m_fallback->read(key) : std::nullopt;
      // The file copy goes only once the keyring has taken the secret. If that write fails, the
      // value is still returned and a later read tries the move again.
      if (kept && m_backend->write(m_service, key, *kept).status == KeyringBackend::Status::Ok) m_fallback->remove(key);
      return kept;
    }
    if (!keyringAbsent(reply)) return std::nullopt;
  }
  if (!m_fallback) return std::nullopt;
  const std::optional<QString> secret = m_fallback->read(key);
  m_error = m_fallback->errorText();
  return secret;
}

bool KeychainSecretStore::remove(const QString& key) {
  m_error.clear();
  bool removed = true;
  if (!m_keyringDown) {
    const KeyringBackend::Reply reply = m_backend->remove(m_service, key);
    // A missing entry counts as removed. keyringAbsent comes last because it has side effects: it
    // runs only for the other statuses, to note an absent keyring or set the error text.
    removed = reply.status == KeyringBackend::Status::Ok || reply.status == KeyringBackend::Status::NotFound ||
              keyringAbsent(reply);
  }
  // A copy in the file goes in any case: removing never exposes a secret.
  if (m_fallback && !m_fallback->remove(key)) {
    // When both removals fail, the keyring's message is the one kept.
    if (m_error.isEmpty()) m_error = m_fallback->errorText();
    removed = false;
  }
  return removed;
}

std::unique_ptr<SecretStore> OpenUserSecretStore() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  auto file = std::make_unique<FileSecretStore>(QDir(folder).filePath(QStringLiteral("secrets.json")));
  if (!DesktopKeyringRuns()) return file;
  // The keyring files the entries under this service name; with another name, those stored before
  // would no longer be found.
  return std::make_unique<KeychainSecretStore>(QStringLiteral("VLS30_VidadUrozir"), std::move(file));
}

// The result holds the algorithm, its limits and a random salt, so VerifyPassword needs nothing
// else and one password gives a different text each time. An empty result means failure, such as
// too little memory, and must not be taken for a hash.
QString HashPassword(const QString& password, PasswordCost cost) {
  if (!sodiumReady()) return {};
  const QByteArray utf8 = password.toUtf8();
  const unsigned long long ops =
      cost == PasswordCost::Minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  const size_t mem = cost == PasswordCost::Minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()), ops, mem) != 0) return {};
  return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& password, const QString& encodedHash) {
  // An empty password matches nothing, not even a hash made of an empty one; nor does the empty
  // text HashPassword returns on failure.
  if (password.isEmpty() || encodedHash.isEmpty() || !sodiumReady()) return false;
  const QByteArray hash = encodedHash.toLatin1();
  // STRBYTES counts the closing zero, so a hash text is at least one character shorter.
  if (hash.size() >= crypto_pwhash_STRBYTES) return false;
  const QByteArray utf8 = password.toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size())) ==
         0;
}

// Judges by the prefix alone: a text that begins this way counts even if the rest is no valid
// hash.
bool IsPasswordHash(const QString& stored) {
  return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

}  // namespace vls
