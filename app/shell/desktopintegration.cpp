#include "app/shell/desktopintegration.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

static void initDesktopResources()
{
    Q_INIT_RESOURCE(desktop);
}

namespace vls::shell {

namespace {

QString resourceText(const QString &path)
{
    initDesktopResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The program path as one quoted argument of an Exec line: inside double
// quotes the characters " ` $ \ are escaped with a backslash, "%" is doubled,
// and then every backslash is doubled once more as the string value demands.
QString execArgument(const QString &path)
{
    QString quoted;
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool hasControlCharacters(const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// Writes `content` unless the file already holds it; sets *changed when written.
bool writeIfDifferent(const QString &path, const QString &content, bool *changed, QString *error)
{
    const QByteArray bytes = content.toUtf8();
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return true;
    current.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    *changed = true;
    return true;
}

} // namespace

QString DesktopIntegration::desktopEntry(const QString &programPath)
{
    QString text = resourceText(QStringLiteral(":/desktop/vlsdealer.desktop.in"));
    return text.replace(QStringLiteral("@EXEC@"), execArgument(programPath));
}

QString DesktopIntegration::mimeDefinition()
{
    return resourceText(QStringLiteral(":/desktop/vlsdealer-vlq.xml"));
}

DesktopIntegration::Result DesktopIntegration::install(const QString &dataHome, const QString &programPath)
{
    Result result;
    if (dataHome.isEmpty() || programPath.isEmpty() || hasControlCharacters(programPath)) {
        result.error = QStringLiteral("no usable program path or data folder");
        return result;
    }
    const QDir home(dataHome);
    if (!writeIfDifferent(home.filePath(QStringLiteral("mime/packages/") + QLatin1String(MimeFileName)),
                          mimeDefinition(), &result.changed, &result.error))
        return result;
    if (!writeIfDifferent(home.filePath(QStringLiteral("applications/") + QLatin1String(DesktopFileName)),
                          desktopEntry(programPath), &result.changed, &result.error))
        return result;
    result.ok = true;
    return result;
}

void DesktopIntegration::refreshDesktopCaches(const QString &dataHome)
{
    const QDir home(dataHome);
    const QString mimeTool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (!mimeTool.isEmpty())
        QProcess::startDetached(mimeTool, {home.filePath(QStringLiteral("mime"))});
    const QString desktopTool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (!desktopTool.isEmpty())
        QProcess::startDetached(desktopTool, {home.filePath(QStringLiteral("applications"))});
}

} // namespace vls::shell
