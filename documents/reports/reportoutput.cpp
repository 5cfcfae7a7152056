#include "documents/reports/reportoutput.h"

#include "documents/spreadsheet/xlsxworkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

namespace vls::documents::reports {

namespace {

constexpr int kTextTemplateUnreadable = 1748;

QString TextOr(const DocumentServices& services, int number, const QString& fallback) {
  const QString t = services.text ? services.text(number) : QString();
  return t.isEmpty() ? fallback : t;
}

}  // namespace

void CheckReportTemplate(const DocumentServices& services, const QString& name) {
  const QString path = TemplatePath(services, name);
  QFile f(path);
  XlsxWorkbook book;
  QString why;
  if (!f.open(QIODevice::ReadOnly) || !book.Load(f.readAll(), &why))
    throw DocumentError(TextOr(services, kTextTemplateUnreadable, QStringLiteral("Unable to read the template ")) +
                        path + (why.isEmpty() ? QString() : QStringLiteral(": ") + why));
}

QString ReportFileBase(const QString& templateName, int langIndex) {
  const QString base = QFileInfo(templateName).completeBaseName();
  if (langIndex == 0) return base;
  static const QHash<QString, QString> english = {
      {QStringLiteral("заказы_зп"), QStringLiteral("salary")},
      {QStringLiteral("заказы_зп1"), QStringLiteral("daily_pay")},
      {QStringLiteral("отгрузки"), QStringLiteral("shipments")},
      {QStringLiteral("ошибки_списания"), QStringLiteral("write_off_errors")}};
  return english.value(base, base);
}

QString ReportFileName(const QString& folder, const QString& templateName, const QDateTime& when) {
  const QString base =
      QFileInfo(templateName).completeBaseName() + u'_' + when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
  const QDir dir(folder);
  QString path = dir.filePath(base + QStringLiteral(".xlsx"));
  for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(base + QStringLiteral("_%1.xlsx").arg(n));
  return path;
}

QString WriteReport(const ReportSheet& sheet, int langIndex, const DocumentServices& services,
                    const QString& dataFolder, const QDateTime& when) {
  const QString name = sheet.TemplateName(langIndex);
  const QString folder = DocumentFolder(dataFolder, QStringLiteral("reports"), services);
  QTemporaryDir scratch;
  QString source = name;
  if (sheet.newWorkbook) {
    // An empty one-sheet workbook stands in for the template.
    source = QDir(scratch.path()).filePath(QStringLiteral("new.xlsx"));
    QString why;
    if (!scratch.isValid() || !XlsxWorkbook::Create({QStringLiteral("Лист1")}).Save(source, &why))
      throw DocumentError(QStringLiteral("Unable to create file ") + source + QStringLiteral(": ") + why);
  }
  CreportGenerator engine(QString(), source, folder, QStringLiteral(" "), true, services);
  engine.ReportFile = ReportFileName(folder, ReportFileBase(name, langIndex) + QStringLiteral(".xlsx"), when);
  engine.SheetCount = sheet.sheetCount;
  engine.HeadingRow = sheet.headingRow;
  engine.Cells = sheet.cells;
  engine.Block = sheet.block;
  if (sheet.blockRow > 0)
    engine.WriteBlock(sheet.blockRow);
  else
    engine.AutoFitColumns();
  return engine.OutputFile;
}

}  // namespace vls::documents::reports
