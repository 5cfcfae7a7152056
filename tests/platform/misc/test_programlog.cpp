// The program's log in the data folder: every message as a line, nothing
// secret, and a full file moved aside so that the log never fills the disk.
#include "platform/programlog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

namespace {

using vls::ProgramLog;

// A file that cannot be opened reads as an empty string, just like an empty file.
QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The log is static state, so one of these lives at a time. The destructor's body runs before dir
// is destroyed, so logging ends before the folder is removed.
struct LogInFolder {
  QTemporaryDir dir;
  LogInFolder() { EXPECT_TRUE(ProgramLog::Start(dir.path())); }
  ~LogInFolder() { ProgramLog::Stop(); }
  QString path(const QString& suffix = QString()) const { return dir.filePath(ProgramLog::FileName() + suffix); }
};

TEST(ProgramLog, WritesEveryMessageWithoutSecrets) {
  LogInFolder log;
  EXPECT_EQ(ProgramLog::Path(), log.path());
  // An unquoted password ends at the blank, so user=vls must survive; a quoted one is masked up to
  // its closing quote, blank included.
  qWarning("the server refused: password=Geheim-1 user=vls");
  qInfo("connect with PASSWORD = 'two words'");
  QLoggingCategory category("vls.test");
  qCInfo(category) << "a notice";
  const QString text = Read(log.path());
  EXPECT_TRUE(text.contains("warning: the server refused: password=*** user=vls")) << text.toStdString();
  EXPECT_TRUE(text.contains("PASSWORD = ***")) << text.toStdString();
  EXPECT_FALSE(text.contains("Geheim-1"));
  EXPECT_FALSE(text.contains("two words"));
  // A named category is written after the level; the default one above leaves just "warning:".
  EXPECT_TRUE(text.contains("info vls.test: a notice"));
  EXPECT_EQ(QFile(log.path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

  // The fixture's destructor stops the log again, so a second Stop must be harmless.
  ProgramLog::Stop();
  EXPECT_TRUE(ProgramLog::Path().isEmpty());
  qInfo("after the stop");
  EXPECT_FALSE(Read(log.path()).contains("after the stop"));
}

TEST(ProgramLog, AFullFileIsMovedAsideAndTheOldestDropped) {
  LogInFolder log;
  const QByteArray line(1000, 'x');
  // Enough for six files: four old ones are kept besides the current one.
  for (int i = 0; i < 6 * 1100; ++i) qInfo("%d %s", i, line.constData());
  for (int n = 1; n <= ProgramLog::KeptOldFiles; ++n)
    EXPECT_TRUE(QFile::exists(log.path(u'.' + QString::number(n)))) << n;
  // With four kept, ".5" must not exist although six files' worth was written.
  EXPECT_FALSE(QFile::exists(log.path(u'.' + QString::number(ProgramLog::KeptOldFiles + 1))));
  // The slack of 2000 bytes leaves room for one whole line of this test, a little over 1000 bytes.
  for (const QString& name : QDir(log.dir.path()).entryList(QDir::Files))
    EXPECT_LE(QFileInfo(log.dir.filePath(name)).size(), ProgramLog::MaxFileBytes + 2000) << name.toStdString();
  EXPECT_TRUE(Read(log.path(QStringLiteral(".1"))).contains(line));
}

}  // namespace
