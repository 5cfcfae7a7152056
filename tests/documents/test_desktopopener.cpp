// The desktop's opener as the program meets it on Linux: an xdg-open that
// hands the file to a program, one that finds no program for it (a desktop
// where nothing is set for .xlsx files: "no method available"), and one that
// waits for the program it started (xdg-open without a desktop session).

#include "documents/spreadsheet/documentservices.h"
#include "xlsxtestutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vls::documents::SystemDocumentDesktop;

TEST(DesktopOpener, AFileIsOpenUnlessTheOpenerGivesUp) {
  vls::documents::test::EnsureGuiApplication();
  const struct {
    const char* what;
    const char* then;
    bool opened;
  } cases[] = {
      {"a program took the file", "exit 0\n", true},
      {"no program is set for the file", "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n",
       false},
      {"the opener waits for the program it started", "sleep 4\n", true},
  };
  QTemporaryDir bin;
  const QString log = bin.filePath(QStringLiteral("given.txt"));
  const QString document = bin.filePath(QStringLiteral("акт 1.xlsx"));
  QFile(document).open(QIODevice::WriteOnly);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile script(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"" + log.toUtf8() + "\"\n" + c.then);
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::remove(log);
    EXPECT_EQ(SystemDocumentDesktop().OpenDocument(document), c.opened);
    QFile given(log);
    ASSERT_TRUE(given.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(given.readAll()), document);  // the whole path, blanks and all
  }
  qputenv("PATH", path);
}
