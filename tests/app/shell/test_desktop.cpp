#include "app/shell/desktopintegration.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vls::shell::DesktopIntegration;

namespace {

QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString execLine(const QString &entry)
{
    for (const QString &line : entry.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Exec=")))
            return line;
    return {};
}

TEST(DesktopIntegration, ExecLineQuotesTheProgramPathAsOneArgument)
{
    const struct
    {
        const char *path;
        const char *exec;
    } cases[] = {
        {"/opt/vls/vlsdealer", R"(Exec="/opt/vls/vlsdealer" %f)"},
        {"/home/u/my apps/vlsdealer", R"(Exec="/home/u/my apps/vlsdealer" %f)"},
        {"/x/$HOME`id`\"q\"/vlsdealer", R"(Exec="/x/\\$HOME\\`id\\`\\"q\\"/vlsdealer" %f)"},
        {"/x/100%/vlsdealer", R"(Exec="/x/100%%/vlsdealer" %f)"},
        {"/x/back\\slash", R"(Exec="/x/back\\\\slash" %f)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(execLine(DesktopIntegration::desktopEntry(QString::fromUtf8(c.path))), QString::fromUtf8(c.exec))
            << c.path;
    EXPECT_TRUE(DesktopIntegration::desktopEntry(QStringLiteral("/p")).contains(QStringLiteral("MimeType=application/x-vlq;")));
}

TEST(DesktopIntegration, InstallsTheMimeTypeAndTheEntryOnceInTheUsersDataFolder)
{
    QTemporaryDir home;
    const DesktopIntegration::Result first = DesktopIntegration::install(home.path(), QStringLiteral("/opt/vls/vlsdealer"));
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_TRUE(first.changed);
    const QString mime = readFile(home.filePath(QStringLiteral("mime/packages/vlsdealer-vlq.xml")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.vlq\"/>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("type=\"application/x-vlq\"")));
    EXPECT_TRUE(readFile(home.filePath(QStringLiteral("applications/vlsdealer.desktop")))
                    .contains(QStringLiteral("Exec=\"/opt/vls/vlsdealer\" %f")));

    const DesktopIntegration::Result again = DesktopIntegration::install(home.path(), QStringLiteral("/opt/vls/vlsdealer"));
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.changed);

    // Another program path (the program was moved) rewrites the entry.
    EXPECT_TRUE(DesktopIntegration::install(home.path(), QStringLiteral("/usr/bin/vlsdealer")).changed);

    EXPECT_FALSE(DesktopIntegration::install(home.path(), QStringLiteral("/opt/a\nExec=evil")).ok);
}

} // namespace
