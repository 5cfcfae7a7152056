/*
 * Checks where secrets are kept and how login passwords are hashed. FileSecretStore keeps them in
 * a JSON file, while KeychainSecretStore puts a keyring in front of such a file and uses the file
 * only when the keyring reports NotRunning. FakeKeyring plays the keyring, and its State stays
 * with the test, which sets the answers and looks at what arrived. OpenUserSecretStore is run
 * against the real environment with the session bus hidden. The last test covers HashPassword,
 * VerifyPassword and IsPasswordHash.
 */
#include "tests/support/filepermissions.h"
#include "platform/secrets.h"

#include "tests/support/testapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vls;

namespace {

using vls::test::GroupOrOther;

TEST(FileSecretStore, KeepsSecretsPerKeyInAFileOnlyItsOwnerCanRead) {
  QTemporaryDir dir;
  // The config folder does not exist yet: reading must cope with that, and the first write has to
  // create it.
  const QString path = dir.filePath(QStringLiteral("config/secrets.json"));
  FileSecretStore store(path);
  EXPECT_FALSE(store.read(QStringLiteral("user_pass")).has_value());

  ASSERT_TRUE(store.write(QStringLiteral("user_pass"), QStringLiteral("Пароль-1")));
  ASSERT_TRUE(store.write(QStringLiteral("p_proxy"), QStringLiteral("proxy secret")));
  // Writing a key again replaces its value and must leave the other keys of the file alone.
  ASSERT_TRUE(store.write(QStringLiteral("user_pass"), QStringLiteral("Пароль-2")));
  EXPECT_EQ(store.read(QStringLiteral("user_pass")), QStringLiteral("Пароль-2"));
  EXPECT_EQ(store.read(QStringLiteral("p_proxy")), QStringLiteral("proxy secret"));

  // The mask keeps the group and other bits, and none may be left. The folder is held to the same
  // rule as the file.
  EXPECT_EQ(QFileInfo(path).permissions() & GroupOrOther, QFileDevice::Permissions());
  EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() & GroupOrOther, QFileDevice::Permissions());

  EXPECT_TRUE(store.remove(QStringLiteral("user_pass")));
  EXPECT_FALSE(store.read(QStringLiteral("user_pass")).has_value());
  EXPECT_EQ(store.read(QStringLiteral("p_proxy")), QStringLiteral("proxy secret"));
  // Removing a key that was never stored counts as success, since the key is absent afterwards
  // either way.
  EXPECT_TRUE(store.remove(QStringLiteral("never stored")));
}

TEST(FileSecretStore, GarbledFileReadsAsEmptyAndIsReplacedOnWrite) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("secrets.json"));
  QFile garbled(path);
  ASSERT_TRUE(garbled.open(QIODevice::WriteOnly));
  garbled.write("{not json");
  // Closing flushes the bytes, so the store really meets the broken text on disk.
  garbled.close();

  FileSecretStore store(path);
  EXPECT_FALSE(store.read(QStringLiteral("user_pass")).has_value());
  ASSERT_TRUE(store.write(QStringLiteral("user_pass"), QStringLiteral("x")));
  EXPECT_EQ(store.read(QStringLiteral("user_pass")), QStringLiteral("x"));
}

TEST(UserSecretStore, WithoutASessionBusSecretsGoToTheUsersConfigFolder) {
  vls::test::EnsureApplication();
  // Test mode moves the standard paths away from the user's real configuration. It has to be on
  // before the path is computed, or the removal below would delete the real secrets file.
  QStandardPaths::setTestModeEnabled(true);
  const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  // With no bus address there is no keyring to reach, which forces the store onto the file. The
  // old value is put back at the end for the tests that follow.
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  const QString file = QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                           .filePath(QStringLiteral("secrets.json"));
  QFile::remove(file);

  auto store = OpenUserSecretStore();
  ASSERT_TRUE(store->write(QStringLiteral("user_pass"), QStringLiteral("s3cret")));
  EXPECT_TRUE(QFile::exists(file));
  // A second store reads the value back, so it must have come from the file and not from the
  // memory of the first store.
  EXPECT_EQ(OpenUserSecretStore()->read(QStringLiteral("user_pass")), QStringLiteral("s3cret"));
  EXPECT_TRUE(store->remove(QStringLiteral("user_pass")));

  QFile::remove(file);
  if (!bus.isEmpty()) qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
  QStandardPaths::setTestModeEnabled(false);
}

// A keyring whose answers the test sets; records what reached it.
class FakeKeyring : public KeyringBackend {
 public:
  // Kept apart from the backend because the store takes ownership of the backend; through this
  // object the test can still change the status or read the secrets. It must outlive the store.
  struct State {
    Status status = Status::Ok;
    QHash<QString, QString> secrets;
    int calls = 0;
  };
  explicit FakeKeyring(State& state) : m_state(state) {}

  Reply read(const QString&, const QString& key) override {
    ++m_state.calls;
    // A status other than Ok is returned before the secrets are looked at, and the call is counted
    // even then.
    if (m_state.status != Status::Ok) return {m_state.status, {}, QStringLiteral("answer of the keyring")};
    if (!m_state.secrets.contains(key)) return {Status::NotFound, {}, {}};
    return {Status::Ok, m_state.secrets.value(key), {}};
  }
  Reply write(const QString&, const QString& key, const QString& secret) override {
    ++m_state.calls;
    if (m_state.status != Status::Ok) return {m_state.status, {}, QStringLiteral("answer of the keyring")};
    m_state.secrets.insert(key, secret);
    return {Status::Ok, {}, {}};
  }
  Reply remove(const QString&, const QString& key) override {
    ++m_state.calls;
    if (m_state.status != Status::Ok) return {m_state.status, {}, QStringLiteral("answer of the keyring")};
    // Unlike the file store, an absent key is reported here, as NotFound.
    return {m_state.secrets.remove(key) ? Status::Ok : Status::NotFound, {}, {}};
  }

 private:
  State& m_state;
};

// A keyring that refused access once made the store fall back to the plain
// file without a word: the file serves only where no keyring runs.
TEST(KeychainSecretStore, RefusalOrFailureNeverFallsBackToTheFile) {
  for (const auto status : {KeyringBackend::Status::Refused, KeyringBackend::Status::Failed}) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("secrets.json"));
    // Seeds the file so that a fallback would show: the read below would then return this text
    // instead of nothing.
    ASSERT_TRUE(FileSecretStore(file).write(QStringLiteral("user_pass"), QStringLiteral("kept in the file")));
    FakeKeyring::State keyring;
    keyring.status = status;
    KeychainSecretStore store(QStringLiteral("svc"), std::make_unique<FileSecretStore>(file),
                              std::make_unique<FakeKeyring>(keyring));

    EXPECT_FALSE(store.read(QStringLiteral("user_pass")).has_value());
    EXPECT_TRUE(store.errorText().contains(QStringLiteral("answer of the keyring"))) << store.errorText().toStdString();
    EXPECT_FALSE(store.write(QStringLiteral("p_proxy"), QStringLiteral("new secret")));
    EXPECT_FALSE(store.errorText().isEmpty());
    EXPECT_FALSE(FileSecretStore(file).read(QStringLiteral("p_proxy")).has_value()) << "nothing went to the file";

    // Once the keyring answers again, it is asked again (no sticky fallback).
    keyring.status = KeyringBackend::Status::Ok;
    EXPECT_TRUE(store.write(QStringLiteral("p_proxy"), QStringLiteral("new secret")));
    // A successful call clears the error text left by the failed one.
    EXPECT_TRUE(store.errorText().isEmpty());
    EXPECT_EQ(keyring.secrets.value(QStringLiteral("p_proxy")), QStringLiteral("new secret"));
  }
}

TEST(KeychainSecretStore, FileServesWhereNoKeyringRunsAndItsSecretsMoveIntoTheKeyring) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("secrets.json"));
  {
    FakeKeyring::State keyring;
    // NotRunning is the one status that opens the way to the file. The write asks the keyring
    // once, and the read after it goes directly to the file, so the count stays at 1.
    keyring.status = KeyringBackend::Status::NotRunning;
    KeychainSecretStore store(QStringLiteral("svc"), std::make_unique<FileSecretStore>(file),
                              std::make_unique<FakeKeyring>(keyring));
    ASSERT_TRUE(store.write(QStringLiteral("user_pass"), QStringLiteral("s3cret")));
    EXPECT_EQ(store.read(QStringLiteral("user_pass")), QStringLiteral("s3cret"));
    EXPECT_EQ(keyring.calls, 1) << "an absent keyring is not asked again";
  }
  FakeKeyring::State keyring;
  // A new store starts without the earlier finding that no keyring runs, so it asks again. The
  // keyring does not know the key, the file does: the read returns the secret, copies it into the
  // keyring and removes it from the file.
  KeychainSecretStore store(QStringLiteral("svc"), std::make_unique<FileSecretStore>(file),
                            std::make_unique<FakeKeyring>(keyring));
  EXPECT_EQ(store.read(QStringLiteral("user_pass")), QStringLiteral("s3cret"));
  EXPECT_EQ(keyring.secrets.value(QStringLiteral("user_pass")), QStringLiteral("s3cret"));
  EXPECT_FALSE(FileSecretStore(file).read(QStringLiteral("user_pass")).has_value());
}

TEST(PasswordHash, StoresNoPasswordAndVerifiesOnlyTheExactPassword) {
  const QString hash = HashPassword(QStringLiteral("Secret-17"), PasswordCost::Minimal);
  ASSERT_FALSE(hash.isEmpty());
  EXPECT_FALSE(hash.contains(QStringLiteral("Secret-17")));
  EXPECT_LT(hash.size(), 128);  // fits movusers.uspass
  // The same password gives a different hash each time, so hashes cannot be compared as text;
  // VerifyPassword has to be used.
  EXPECT_NE(hash, HashPassword(QStringLiteral("Secret-17"), PasswordCost::Minimal)) << "salted";

  const struct {
    const char* password;
    bool matches;
  } cases[] = {
      {"Secret-17", true},
      {"secret-17", false},  // letter case counts
      {"Secret-1", false},
      {"", false},  // an empty password never matches
  };
  for (const auto& c : cases) EXPECT_EQ(VerifyPassword(QString::fromUtf8(c.password), hash), c.matches) << c.password;

  // Stored text that is no hash must be refused, not compared: empty, equal to the password typed,
  // or longer than a real hash.
  EXPECT_FALSE(VerifyPassword(QStringLiteral("x"), QString()));
  EXPECT_FALSE(VerifyPassword(QStringLiteral("x"), QStringLiteral("x"))) << "a plain stored text is no hash";
  EXPECT_FALSE(VerifyPassword(QStringLiteral("x"), QString(300, QLatin1Char('$'))));

  // Tells a hash from a clear password; an empty text counts as no hash.
  EXPECT_TRUE(IsPasswordHash(hash));
  EXPECT_FALSE(IsPasswordHash(QStringLiteral("Secret-17")));
  EXPECT_FALSE(IsPasswordHash(QString()));
}

}  // namespace
