#include "documents/spreadsheet/documentservices.h"

#include "platform/daynumber.h"
#include "platform/daytext.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace vls::documents {

DocumentDesktop::~DocumentDesktop() = default;
TemplateDialog::~TemplateDialog() = default;

bool SystemDocumentDesktop::OpenDocument(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QStringList TemplateNames(const DocumentServices& services, const QString& baseName) {
  QStringList out;
  for (const QString& folder : {services.userTemplates, services.shippedTemplates}) {
    if (folder.isEmpty()) continue;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
      if (name.startsWith(baseName, Qt::CaseSensitive) && !out.contains(name)) out.append(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

QString TemplatePath(const DocumentServices& services, const QString& name) {
  if (QFileInfo(name).isAbsolute()) return name;
  const QString own = QDir(services.userTemplates).filePath(name);
  if (!services.userTemplates.isEmpty() && QFileInfo::exists(own)) return own;
  return QDir(services.shippedTemplates).filePath(name);
}

}  // namespace vls::documents

namespace vls::documents {

QString DocumentFileName(const QString& text) {
  QString out = text;
  out.removeIf([](QChar c) { return QStringLiteral("\"*?/\\'|<>:").contains(c); });
  return out;
}

QString FieldDateText(const QVariant& dayNumber) {
  if (!dayNumber.isValid() || dayNumber.isNull()) return QString();
  const QDateTime at = fromDayNumber(dayNumber.toDouble());
  QString text = vls::DayText(at.date());
  if (at.time() != QTime(0, 0)) text += u' ' + at.time().toString(QStringLiteral("H:mm:ss"));
  return text;
}

QString DocumentFolder(const QString& dataFolder, const QString& name, const DocumentServices& services) {
  const QString path = QDir(dataFolder).filePath(name);
  if (!QDir().mkpath(path)) {
    const QString text = services.text ? services.text(254) : QString();
    throw DocumentError((text.isEmpty() ? QStringLiteral("Unable to create folder ") : text) + path);
  }
  return path;
}

}  // namespace vls::documents
