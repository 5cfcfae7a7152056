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

constexpr QFileDevice::Permissions GroupOrOther =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::WriteOther | QFileDevice::ExeOther;

TEST(FileSecretStore, KeepsSecretsPerKeyInAFileOnlyItsOwnerCanRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/secrets.json"));
    FileSecretStore store(path);
    EXPECT_FALSE(store.read(QStringLiteral("user_pass")).has_value());

    ASSERT_TRUE(store.write(QStringLiteral("user_pass"), QStringLiteral("Пароль-1")));
    ASSERT_TRUE(store.write(QStringLiteral("p_proxy"), QStringLiteral("proxy secret")));
    ASSERT_TRUE(store.write(QStringLiteral("user_pass"), QStringLiteral("Пароль-2")));
    EXPECT_EQ(store.read(QStringLiteral("user_pass")), QStringLiteral("Пароль-2"));
    EXPECT_EQ(store.read(QStringLiteral("p_proxy")), QStringLiteral("proxy secret"));

    EXPECT_EQ(QFileInfo(path).permissions() & GroupOrOther, QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() & GroupOrOther, QFileDevice::Permissions());

    EXPECT_TRUE(store.remove(QStringLiteral("user_pass")));
    EXPECT_FALSE(store.read(QStringLiteral("user_pass")).has_value());
    EXPECT_EQ(store.read(QStringLiteral("p_proxy")), QStringLiteral("proxy secret"));
    EXPECT_TRUE(store.remove(QStringLiteral("never stored")));
}

TEST(FileSecretStore, GarbledFileReadsAsEmptyAndIsReplacedOnWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secrets.json"));
    QFile garbled(path);
    ASSERT_TRUE(garbled.open(QIODevice::WriteOnly));
    garbled.write("{not json");
    garbled.close();

    FileSecretStore store(path);
    EXPECT_FALSE(store.read(QStringLiteral("user_pass")).has_value());
    ASSERT_TRUE(store.write(QStringLiteral("user_pass"), QStringLiteral("x")));
    EXPECT_EQ(store.read(QStringLiteral("user_pass")), QStringLiteral("x"));
}

TEST(UserSecretStore, WithoutASessionBusSecretsGoToTheUsersConfigFolder)
{
    vls::test::EnsureApplication();
    QStandardPaths::setTestModeEnabled(true);
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    const QString file = QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                             .filePath(QStringLiteral("secrets.json"));
    QFile::remove(file);

    auto store = OpenUserSecretStore();
    ASSERT_TRUE(store->write(QStringLiteral("user_pass"), QStringLiteral("s3cret")));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(OpenUserSecretStore()->read(QStringLiteral("user_pass")), QStringLiteral("s3cret"));
    EXPECT_TRUE(store->remove(QStringLiteral("user_pass")));

    QFile::remove(file);
    if (!bus.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    QStandardPaths::setTestModeEnabled(false);
}

TEST(PasswordHash, StoresNoPasswordAndVerifiesOnlyTheExactPassword)
{
    const QString hash = HashPassword(QStringLiteral("Secret-17"), PasswordCost::Minimal);
    ASSERT_FALSE(hash.isEmpty());
    EXPECT_FALSE(hash.contains(QStringLiteral("Secret-17")));
    EXPECT_LT(hash.size(), 128); // fits movusers.uspass
    EXPECT_NE(hash, HashPassword(QStringLiteral("Secret-17"), PasswordCost::Minimal)) << "salted";

    const struct
    {
        const char *password;
        bool matches;
    } cases[] = {
        {"Secret-17", true},
        {"secret-17", false}, // letter case counts
        {"Secret-1", false},
        {"", false},          // an empty password never matches
    };
    for (const auto &c : cases)
        EXPECT_EQ(VerifyPassword(QString::fromUtf8(c.password), hash), c.matches) << c.password;

    EXPECT_FALSE(VerifyPassword(QStringLiteral("x"), QString()));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("x"), QStringLiteral("x"))) << "a plain stored text is no hash";
    EXPECT_FALSE(VerifyPassword(QStringLiteral("x"), QString(300, QLatin1Char('$'))));
}

} // namespace
