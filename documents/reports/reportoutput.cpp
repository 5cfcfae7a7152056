#include "documents/reports/reportoutput.h"

#include "documents/spreadsheet/xlsxworkbook.h"
#include "documents/spreadsheet/textids.h"
#include "orders/textids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace vls::documents::reports {

namespace {

constexpr TextId kTextTemplateUnreadable = txt::UnableReadTemplate;
constexpr TextId kTextNoProgramToShow = txt::NoProgramFoundOpen;

QString TextOr(const DocumentServices& services, vls::TextId id, const QString& fallback) {
  const QString t = services.text ? services.text(id) : QString();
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
  return StampedFileName(folder, QFileInfo(templateName).completeBaseName(), when);
}

ReportWriter::ReportWriter(int langIndex, const DocumentServices& services, const QString& dataFolder,
                           const QDateTime& when)
    : m_langIndex(langIndex), m_services(services), m_caller(services), m_dataFolder(dataFolder), m_when(when) {
  // What the engine tells while it writes waits for Show(): the rows may be
  // written off the window's thread. The desktop opens the file in Show().
  m_services.teller = &m_told;
}

// The writing thread stops before the engine it writes into goes.
ReportWriter::~ReportWriter() { m_pipe.reset(); }

void ReportWriter::Open(const ReportSheet& sheet) {
  const QString name = sheet.TemplateName(m_langIndex);
  const QString folder = DocumentFolder(m_dataFolder, QStringLiteral("reports"), m_services);
  QString source = name;
  if (sheet.newWorkbook) {
    // An empty one-sheet workbook stands in for the template.
    m_scratch = std::make_unique<QTemporaryDir>();
    source = QDir(m_scratch->path()).filePath(QStringLiteral("new.xlsx"));
    QString why;
    if (!m_scratch->isValid() || !XlsxWorkbook::Create({NewSheetName(m_services)}).Save(source, &why))
      throw DocumentError(QStringLiteral("Unable to create file ") + source + QStringLiteral(": ") + why);
  }
  m_engine = std::make_unique<CreportGenerator>(QString(), source, folder, QStringLiteral(" "), true, m_services);
  m_engine->ReportFile = ReportFileName(folder, ReportFileBase(name, m_langIndex) + QStringLiteral(".xlsx"), m_when);
  m_engine->SheetCount = sheet.sheetCount;
  m_engine->HeadingRow = sheet.headingRow;
  // Nothing is shown from the engine: Show() opens the saved file.
  m_engine->ShowSaved = false;
}

// The rows on their way from the report to the thread that writes them:
// the report reads and lays out its rows while the workbook takes the
// earlier ones, each at its own pace, a bounded number between them.
struct ReportWriter::Pipe {
  struct Item {
    QVariantList row;
    QList<celldata> cells;  // queued since the row before
  };
  static constexpr size_t kMaxWaiting = 2048;

  std::mutex lock;
  std::condition_variable changed;
  std::deque<Item> items;
  // Rows written, let go on the report's thread where they were made: their
  // texts are that thread's, shared with the rows it goes on making.
  std::deque<Item> spent;
  bool ended = false;    // no more rows come
  bool stopped = false;  // the rows are no longer wanted
  std::exception_ptr failure;
  std::thread thread;

  void Run(CreportGenerator& engine) {
    std::deque<Item> taken;
    for (;;) {
      {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return !items.empty() || ended || stopped; });
        if (stopped || (items.empty() && ended)) return;
        taken.swap(items);
      }
      changed.notify_all();  // room for the report's next rows
      try {
        for (Item& item : taken) {
          engine.Cells.append(item.cells);
          engine.AppendBlockRow(item.row);
        }
      } catch (...) {
        const std::lock_guard guard(lock);
        failure = std::current_exception();
        stopped = true;
        changed.notify_all();
        return;
      }
      {
        const std::lock_guard guard(lock);
        for (Item& item : taken) spent.push_back(std::move(item));
      }
      taken.clear();
    }
  }
  void Push(Item item) {
    std::deque<Item> written;
    std::unique_lock guard(lock);
    written.swap(spent);
    changed.wait(guard, [&] { return items.size() < kMaxWaiting || stopped; });
    if (failure) std::rethrow_exception(failure);
    if (stopped) return;
    const bool wasEmpty = items.empty();
    items.push_back(std::move(item));
    guard.unlock();
    if (wasEmpty) changed.notify_all();
  }
  // Waits for the rows handed over to be written; the writing's failure
  // comes out here.
  void Finish() {
    {
      const std::lock_guard guard(lock);
      ended = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
    if (failure) std::rethrow_exception(failure);
  }
  ~Pipe() {
    {
      const std::lock_guard guard(lock);
      stopped = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
  }
};

ReportRowSink* ReportWriter::Rows(const ReportRun* cancelFrom) {
  m_cancelFrom = cancelFrom;
  return this;
}

void ReportWriter::take(ReportSheet& sheet, QVariantList&& row) {
  if (sheet.rowsHandedOn % 256 == 0 && m_cancelFrom && m_cancelFrom->cancelled()) throw ReportCancelled();
  if (!m_engine) {
    Open(sheet);
    if (sheet.blockRow <= 0 || !m_engine->BeginBlock(sheet.blockRow))
      throw DocumentError(QStringLiteral("Unable to create file ") + m_engine->ReportFile);
    m_pipe = std::make_unique<Pipe>();
    m_pipe->thread = std::thread([pipe = m_pipe.get(), engine = m_engine.get()] { pipe->Run(*engine); });
  }
  // The cells queued since the last row come along.
  Pipe::Item item{std::move(row), {}};
  if (m_cellsHanded < sheet.cells.size()) {
    item.cells = sheet.cells.mid(m_cellsHanded);
    m_cellsHanded = sheet.cells.size();
  }
  m_pipe->Push(std::move(item));
}

QString ReportWriter::Save(const ReportSheet& sheet) {
  const bool streaming = m_engine != nullptr;
  if (!streaming) Open(sheet);
  CreportGenerator& engine = *m_engine;
  try {
    // The rows handed over are in first; the rest is written here.
    if (m_pipe) {
      const std::unique_ptr<Pipe> pipe = std::move(m_pipe);
      pipe->Finish();
    }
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
  for (const QString& message : std::as_const(m_told.messages))
    if (m_caller.teller) m_caller.teller->report(message);
  m_told.messages.clear();
  if (!m_saved || !m_engine) return;
  const QString path = m_engine->OutputFile;
  // The workbook's model goes before the spreadsheet program starts.
  m_engine.reset();
  m_scratch.reset();
  if (!m_caller.desktop || !m_caller.desktop->OpenDocument(path)) {
    const QString why =
        TextOr(m_caller, kTextNoProgramToShow, QStringLiteral("No program could open the document ")) + path;
    if (m_caller.teller && !m_caller.teller->notOpened(path)) m_caller.teller->report(why);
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
