/*
 * Checks how the program registers itself with the desktop: the text of its desktop entry, the
 * MIME type and entry files written under a data folder, and which program path the entry should
 * start. A temporary folder stands in for the user's data folder, and results are judged both by
 * the returned Result and by the files read back from it. The last test joins two steps:
 * installedProgram picks a path, and install is then given that path, where an empty one means
 * that no installed copy was found.
 */
#include "app/shell/desktopintegration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vls::shell::DesktopIntegration;

namespace {

// A file that can't be opened reads as an empty string, so a missing file fails the contains()
// checks that follow instead of needing a check of its own.
QString readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Returns the first Exec line whole, key included, so that quotes and field codes can be compared
// exactly; empty if the entry has none.
QString execLine(const QString& entry) {
  for (const QString& line : entry.split(QLatin1Char('\n')))
    if (line.startsWith(QStringLiteral("Exec="))) return line;
  return {};
}

TEST(DesktopIntegration, ExecLineQuotesTheProgramPathAsOneArgument) {
  // Two layers of escaping meet here. Inside the quotes a backslash goes before $, `, " and \, and
  // the entry's string format then doubles each backslash. So $HOME becomes \\$HOME, and the one
  // backslash in the path /x/back\slash becomes four. A percent sign is doubled because a single
  // one starts a field code such as the %f that follows the quotes.
  const struct {
    const char* path;
    const char* exec;
  } cases[] = {
      {"/opt/vls/vlsdealer", R"(Exec="/opt/vls/vlsdealer" %f)"},
      {"/home/u/my apps/vlsdealer", R"(Exec="/home/u/my apps/vlsdealer" %f)"},
      {"/x/$HOME`id`\"q\"/vlsdealer", R"(Exec="/x/\\$HOME\\`id\\`\\"q\\"/vlsdealer" %f)"},
      {"/x/100%/vlsdealer", R"(Exec="/x/100%%/vlsdealer" %f)"},
      {"/x/back\\slash", R"(Exec="/x/back\\\\slash" %f)"},
  };
  for (const auto& c : cases) {
    const QString entry = DesktopIntegration::desktopEntry(QString::fromUtf8(c.path));
    EXPECT_EQ(execLine(entry), QString::fromUtf8(c.exec)) << c.path;
    // Reading the program back must undo both layers: the path has to survive the round trip
    // unchanged.
    EXPECT_EQ(DesktopIntegration::programOfEntry(entry), QString::fromUtf8(c.path)) << c.path;
  }
  EXPECT_TRUE(
      DesktopIntegration::desktopEntry(QStringLiteral("/p")).contains(QStringLiteral("MimeType=application/x-vlq;")));
}

TEST(DesktopIntegration, InstallsTheMimeTypeAndTheEntryOnceInTheUsersDataFolder) {
  QTemporaryDir home;
  const DesktopIntegration::Result first =
      DesktopIntegration::install(home.path(), QStringLiteral("/opt/vls/vlsdealer"));
  ASSERT_TRUE(first.ok) << first.error.toStdString();
  EXPECT_TRUE(first.changed);
  const QString mime = readFile(home.filePath(QStringLiteral("mime/packages/vlsdealer-vlq.xml")));
  EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.vlq\"/>")));
  EXPECT_TRUE(mime.contains(QStringLiteral("type=\"application/x-vlq\"")));
  // The file dialogs name the type in the interface language, as the open
  // filter of each language does ("Velunaris File" stood in a French one).
  for (const char* comment :
       {"<comment xml:lang=\"ru\">Файл Velunaris</comment>", "<comment xml:lang=\"fr\">Fichier Velunaris</comment>",
        "<comment xml:lang=\"uk\">Файл Velunaris</comment>"})
    EXPECT_TRUE(mime.contains(QString::fromUtf8(comment))) << comment;
  EXPECT_TRUE(readFile(home.filePath(QStringLiteral("applications/vlsdealer.desktop")))
                  .contains(QStringLiteral("Exec=\"/opt/vls/vlsdealer\" %f")));

  // The same path again finds its files already in place: that is a success, reported with ok true
  // and changed false.
  const DesktopIntegration::Result again =
      DesktopIntegration::install(home.path(), QStringLiteral("/opt/vls/vlsdealer"));
  EXPECT_TRUE(again.ok);
  EXPECT_FALSE(again.changed);

  // Another program path (the program was moved) rewrites the entry.
  EXPECT_TRUE(DesktopIntegration::install(home.path(), QStringLiteral("/usr/bin/vlsdealer")).changed);

  // A line break would end the Exec value and start a second Exec line, so install refuses the
  // path and reports ok as false.
  EXPECT_FALSE(DesktopIntegration::install(home.path(), QStringLiteral("/opt/a\nExec=evil")).ok);
}

// The first start from the build folder registered the build folder's program,
// which a clean build removes: the entry starts the installed program.
TEST(DesktopIntegration, EntryStartsTheInstalledProgramNeverOneOfABuildFolder) {
  QTemporaryDir root;
  // Creates a small executable script below root, making its parent folders first because QFile
  // does not. The check inside is EXPECT, not ASSERT, since ASSERT returns without a value and
  // this lambda returns the path.
  auto makeProgram = [&](const QString& relative) {
    const QString path = root.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
  };
  // CMake leaves this cache file at the top of a build tree. The built program lies one folder
  // deeper, in src/build/app, so looking in its own folder alone would not find the cache.
  QFile cache(root.filePath(QStringLiteral("src/build/CMakeCache.txt")));
  QDir().mkpath(root.filePath(QStringLiteral("src/build")));
  ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
  cache.close();
  const QString built = makeProgram(QStringLiteral("src/build/app/vlsdealer"));
  const QString installed = makeProgram(QStringLiteral("prefix/bin/vlsdealer"));
  const QString nowhere = root.filePath(QStringLiteral("empty"));
  QDir().mkpath(nowhere);

  EXPECT_TRUE(DesktopIntegration::inBuildFolder(built));
  EXPECT_FALSE(DesktopIntegration::inBuildFolder(installed));
  // A program outside a build folder is its own answer, even though the folder to search is empty;
  // a built one gives way to the copy found in the folder listed.
  EXPECT_EQ(DesktopIntegration::installedProgram(installed, {nowhere}), installed);
  EXPECT_EQ(DesktopIntegration::installedProgram(built, {QFileInfo(installed).absolutePath()}), installed);

  // An entry an older start wrote for the build folder goes when no installed copy exists.
  QTemporaryDir home;
  // install writes an entry for a build folder's program when handed one: the choice of path
  // belongs to installedProgram. Here that sets up the stale entry.
  ASSERT_TRUE(DesktopIntegration::install(home.path(), built).ok);
  const QString entry = home.filePath(QStringLiteral("applications/vlsdealer.desktop"));
  ASSERT_TRUE(QFile::exists(entry));
  // The empty folder given does not rule out a copy on the machine's PATH; if one turns up, the
  // steps below have no empty path to work with and the test is skipped.
  const QString none = DesktopIntegration::installedProgram(built, {nowhere});
  if (!none.isEmpty()) GTEST_SKIP() << "a vlsdealer is installed on this machine's PATH: " << none.toStdString();
  // The empty path removes the stale entry and still counts as success, while the MIME type stays
  // registered.
  const DesktopIntegration::Result result = DesktopIntegration::install(home.path(), none);
  EXPECT_TRUE(result.ok);
  EXPECT_FALSE(QFile::exists(entry));
  EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("mime/packages/vlsdealer-vlq.xml"))));

  // An entry of an installed program is left alone.
  ASSERT_TRUE(DesktopIntegration::install(home.path(), installed).ok);
  EXPECT_TRUE(DesktopIntegration::install(home.path(), QString()).ok);
  EXPECT_TRUE(readFile(entry).contains(installed));
}

}  // namespace
