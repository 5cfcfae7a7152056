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
constexpr int kTextNoProgramToShow = 1746;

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

ReportWriter::ReportWriter(int langIndex, const DocumentServices& services, const QString& dataFolder,
                           const QDateTime& when)
    : m_langIndex(langIndex), m_services(services), m_caller(services), m_dataFolder(dataFolder), m_when(when) {
  // What the engine tells while it writes waits for Show(): the rows may be
  // written off the window's thread. The desktop opens the file in Show().
  m_services.report = [this](const QString& message) { m_told.append(message); };
  m_services.notOpened = nullptr;
  m_services.progress = nullptr;
}

ReportWriter::~ReportWriter() = default;

void ReportWriter::Open(const ReportSheet& sheet) {
  const QString name = sheet.TemplateName(m_langIndex);
  const QString folder = DocumentFolder(m_dataFolder, QStringLiteral("reports"), m_services);
  QString source = name;
  if (sheet.newWorkbook) {
    // An empty one-sheet workbook stands in for the template.
    m_scratch = std::make_unique<QTemporaryDir>();
    source = QDir(m_scratch->path()).filePath(QStringLiteral("new.xlsx"));
    QString why;
    if (!m_scratch->isValid() || !XlsxWorkbook::Create({QStringLiteral("Лист1")}).Save(source, &why))
      throw DocumentError(QStringLiteral("Unable to create file ") + source + QStringLiteral(": ") + why);
  }
  m_engine = std::make_unique<CreportGenerator>(QString(), source, folder, QStringLiteral(" "), true, m_services);
  m_engine->ReportFile = ReportFileName(folder, ReportFileBase(name, m_langIndex) + QStringLiteral(".xlsx"), m_when);
  m_engine->SheetCount = sheet.sheetCount;
  m_engine->HeadingRow = sheet.headingRow;
  // Nothing is shown from the engine: Show() opens the saved file.
  m_engine->ShowSaved = false;
}

std::function<void(ReportSheet& sheet, QVariantList&& row)> ReportWriter::Rows(std::function<bool()> cancelled) {
  return [this, cancelled = std::move(cancelled)](ReportSheet& sheet, QVariantList&& row) {
    if (sheet.rowsHandedOn % 256 == 0 && cancelled && cancelled()) throw ReportCancelled();
    if (!m_engine) {
      Open(sheet);
      if (sheet.blockRow <= 0 || !m_engine->BeginBlock(sheet.blockRow))
        throw DocumentError(QStringLiteral("Unable to create file ") + m_engine->ReportFile);
    }
    // The cells queued since the last row come along.
    m_engine->Cells.append(sheet.cells.mid(m_engine->Cells.size()));
    m_engine->AppendBlockRow(row);
  };
}

QString ReportWriter::Save(const ReportSheet& sheet) {
  const bool streaming = m_engine != nullptr;
  if (!streaming) Open(sheet);
  CreportGenerator& engine = *m_engine;
  try {
    if (sheet.blockRow > 0) {
      if (!streaming && !engine.BeginBlock(sheet.blockRow)) return QString();
      engine.Cells.append(sheet.cells.mid(engine.Cells.size()));
      for (const QVariantList& row : sheet.block) engine.AppendBlockRow(row);
      engine.EndBlock();
    } else {
      engine.Cells = sheet.cells;
      engine.AutoFitColumns();
    }
  } catch (...) {
    engine.Release();
    throw;
  }
  engine.Release();
  m_saved = engine.ResultCode == 0;
  return engine.OutputFile;
}

void ReportWriter::Show() {
  for (const QString& message : std::as_const(m_told))
    if (m_caller.report) m_caller.report(message);
  m_told.clear();
  if (!m_saved || !m_engine) return;
  const QString path = m_engine->OutputFile;
  // The workbook's model goes before the spreadsheet program starts.
  m_engine.reset();
  m_scratch.reset();
  if (!m_caller.desktop || !m_caller.desktop->OpenDocument(path)) {
    const QString why =
        TextOr(m_caller, kTextNoProgramToShow, QStringLiteral("No program could open the document ")) + path;
    if (m_caller.notOpened)
      m_caller.notOpened(path);
    else if (m_caller.report)
      m_caller.report(why);
  }
}

QString WriteReport(const ReportSheet& sheet, int langIndex, const DocumentServices& services,
                    const QString& dataFolder, const QDateTime& when) {
  ReportWriter writer(langIndex, services, dataFolder, when);
  const QString path = writer.Save(sheet);
  writer.Show();
  return path;
}

}  // namespace vls::documents::reports
