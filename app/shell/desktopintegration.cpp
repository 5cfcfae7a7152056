/*
 * Registers the program with the desktop by writing a MIME definition and a desktop entry, both
 * made from built-in resources, below a data folder. installedProgram() finds a program outside a
 * build folder, and install() writes the files for the path it is given, or clears away an entry
 * that starts a build. Files whose content is already right are left alone, and the result tells
 * whether something changed. refreshDesktopCaches() is a separate step that install() does not
 * run.
 */
#include "app/shell/desktopintegration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

// Q_INIT_RESOURCE declares a function and must not be used inside a namespace, hence this global
// wrapper.
static void initDesktopResources() { Q_INIT_RESOURCE(desktop); }

namespace vls::shell {

namespace {

QString resourceText(const QString& path) {
  initDesktopResources();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The program path as one quoted argument of an Exec line: inside double
// quotes the characters " ` $ \ are escaped with a backslash, "%" is doubled,
// and then every backslash is doubled once more as the string value demands.
QString execArgument(const QString& path) {
  QString quoted;
  for (const QChar c : path) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
    quoted += c;
  }
  // Has to come after the loop, so that the backslashes added there are doubled too: a $ in the
  // path ends up as \\$, and one backslash as four.
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A line break in the program path would end the Exec line and let the rest be read as further
// lines of the entry.
bool hasControlCharacters(const QString& text) {
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control) return true;
  return false;
}

// Writes `content` unless the file already holds it; sets *changed when written.
bool writeIfDifferent(const QString& path, const QString& content, bool* changed, QString* error) {
  const QByteArray bytes = content.toUtf8();
  QFile current(path);
  // A missing or unreadable file falls through to the write. On a match *changed keeps its value,
  // so one flag can gather the outcome of several calls.
  if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes) return true;
  current.close();
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    *error = QStringLiteral("cannot create the folder of %1").arg(path);
    return false;
  }
  // QSaveFile replaces the target only on commit(), so a failed write leaves the previous file as
  // it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    *error = QStringLiteral("cannot write %1").arg(path);
    return false;
  }
  *changed = true;
  return true;
}

}  // namespace

QString DesktopIntegration::desktopEntry(const QString& programPath) {
  QString text = resourceText(QStringLiteral(":/desktop/vlsdealer.desktop.in"));
  return text.replace(QStringLiteral("@EXEC@"), execArgument(programPath));
}

QString DesktopIntegration::mimeDefinition() { return resourceText(QStringLiteral(":/desktop/vlsdealer-vlq.xml")); }

DesktopIntegration::Result DesktopIntegration::install(const QString& dataHome, const QString& programPath) {
  Result result;
  // An empty program path passes this test; it is the case without an installed program, handled
  // below once the MIME definition is written.
  if (dataHome.isEmpty() || hasControlCharacters(programPath)) {
    result.error = QStringLiteral("no usable program path or data folder");
    return result;
  }
  const QDir home(dataHome);
  if (!writeIfDifferent(home.filePath(QStringLiteral("mime/packages/") + QLatin1String(MimeFileName)), mimeDefinition(),
                        &result.changed, &result.error))
    return result;
  const QString entryPath = home.filePath(QStringLiteral("applications/") + QLatin1String(DesktopFileName));
  if (programPath.isEmpty()) {
    // No installed program: an entry that starts one from a build folder goes.
    QFile entry(entryPath);
    if (entry.open(QIODevice::ReadOnly)) {
      const QString program = programOfEntry(QString::fromUtf8(entry.readAll()));
      entry.close();
      // An entry whose program cannot be read from its Exec line, or lies outside a build folder,
      // stays.
      if (!program.isEmpty() && inBuildFolder(program) && QFile::remove(entryPath)) result.changed = true;
    }
    result.ok = true;
    return result;
  }
  if (!writeIfDifferent(entryPath, desktopEntry(programPath), &result.changed, &result.error)) return result;
  result.ok = true;
  return result;
}

// Looks for CMakeCache.txt in the file's folder and then in each parent until cdUp() fails at the
// root: /src/build/bin/x counts as built when /src/build holds that file.
bool DesktopIntegration::inBuildFolder(const QString& path) {
  QDir dir = QFileInfo(path).absoluteDir();
  while (true) {
    if (QFileInfo::exists(dir.filePath(QStringLiteral("CMakeCache.txt")))) return true;
    if (!dir.cdUp()) return false;
  }
}

QString DesktopIntegration::installedProgram(const QString& programPath, const QStringList& extraFolders) {
  if (!programPath.isEmpty() && !inBuildFolder(programPath)) return programPath;
  const QString name = QStringLiteral("vlsdealer");
  // The search path comes first, then the folders. Given extraFolders replace ~/.local/bin and are
  // not added to it.
  QStringList candidates{QStandardPaths::findExecutable(name)};
  const QStringList folders =
      extraFolders.isEmpty() ? QStringList{QDir::home().filePath(QStringLiteral(".local/bin"))} : extraFolders;
  candidates.append(QStandardPaths::findExecutable(name, folders));
  // The test follows symbolic links, so a link in ~/.local/bin that points into a build folder is
  // refused, yet an accepted candidate is returned with its link unresolved.
  for (const QString& candidate : candidates)
    if (!candidate.isEmpty() && !inBuildFolder(QFileInfo(candidate).canonicalFilePath())) return candidate;
  return {};
}

QString DesktopIntegration::programOfEntry(const QString& entry) {
  for (const QString& line : entry.split(QLatin1Char('\n'))) {
    // Only the quoted form that execArgument() writes is understood, and the first such line
    // decides. The prefix is the six characters cut off below.
    if (!line.startsWith(QLatin1String("Exec=\""))) continue;
    // Undoes execArgument(): the string value's doubled backslashes, then
    // the quoting inside the double quotes.
    const QString value = line.mid(6).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    // For /opt/a$b the entry holds \\$, the replacement above leaves \$, and the loop keeps the $.
    // An unescaped quote ends the path; without one the result is empty.
    QString path;
    for (qsizetype i = 0; i < value.size(); ++i) {
      const QChar c = value[i];
      if (c == QLatin1Char('"')) return path;
      if (c == QLatin1Char('\\') && i + 1 < value.size())
        path += value[++i];
      else if (c == QLatin1Char('%') && i + 1 < value.size() && value[i + 1] == QLatin1Char('%'))
        path += value[++i];
      else
        path += c;
    }
    return {};
  }
  return {};
}

void DesktopIntegration::refreshDesktopCaches(const QString& dataHome) {
  const QDir home(dataHome);
  const QString mimeTool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
  // Started detached, so the caller neither waits for the tool nor learns how it ended; a tool
  // that is not installed is skipped.
  if (!mimeTool.isEmpty()) QProcess::startDetached(mimeTool, {home.filePath(QStringLiteral("mime"))});
  const QString desktopTool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
  if (!desktopTool.isEmpty()) QProcess::startDetached(desktopTool, {home.filePath(QStringLiteral("applications"))});
}

}  // namespace vls::shell
