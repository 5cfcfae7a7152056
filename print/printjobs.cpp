/*
 * Turns PNG sheets into PDF files and runs queued jobs one at a time on worker threads. Tick takes
 * the job at the cursor and starts a thread with its own copies of what it needs; the finished
 * signal brings control back to the queue's thread, which clears m_thread and emits JobFinished.
 * While m_thread is set no other job starts, and WaitForRunning does the same ending itself when
 * the signal is not delivered.
 */
#include "print/printjobs.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>
#include <QTimer>

namespace vls::print {

QString LoadSheetImage(const QString& filename, QImage& image) {
  QImageReader reader(filename);
  if (!reader.read(&image))
    return reader.errorString().isEmpty() ? filename : filename + QStringLiteral(": ") + reader.errorString();
  // Grey sheets are stored with 8 bits; devices take them fastest as RGB.
  if (image.format() != QImage::Format_RGB32 && !image.hasAlphaChannel())
    image = image.convertToFormat(QImage::Format_RGB32);
  return {};
}

void SetUpSheetPdf(QPdfWriter& writer, const QString& title, int dpi, bool landscape) {
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("Velunaris"));
  writer.setResolution(dpi > 0 ? dpi : 300);
  writer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
}

// Characters other than letters, digits, _ and - become _, so a slash in the title does not name a
// folder: "15/2 a" gives 15_2_a.pdf.
QString PdfJobPrinter::OutputPath(const QString& folder, const QString& title) {
  QString name = title;
  for (QChar& c : name)
    if (!c.isLetterOrNumber() && c != u'_' && c != u'-') c = u'_';
  if (name.isEmpty()) name = QStringLiteral("sheet");
  return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

QString PdfJobPrinter::Print(const Printstruct& job) {
  // The page waits for the sheet's last page, which writes the document.
  if (job.leadsOn) return {};
  QList<QImage> pages;
  // All images are loaded before the PDF is opened, so an unreadable page starts no document. The
  // job's own file is always in the list, which keeps pages.last() valid.
  for (const QString& file : job.earlierPages + QStringList{job.filename}) {
    QImage image;
    if (QString error = LoadSheetImage(file, image); !error.isEmpty()) return error;
    pages.append(image);
  }
  if (!QDir().mkpath(m_folder)) return m_folder;
  const QString title = job.DocumentTitle();
  const QString path = OutputPath(m_folder, title);
  const QImage& last = pages.last();
  QPdfWriter pdf(path);
  // Adding 0.5 rounds instead of truncating: 11811 dots per metre give 299.9994, which becomes 300
  // dpi and not 299.
  SetUpSheetPdf(pdf, title, int(last.dotsPerMeterX() > 0 ? last.dotsPerMeterX() * 0.0254 + 0.5 : 300),
                job.landscape == 1);
  QPainter painter;
  if (!painter.begin(&pdf)) return path;
  const int copies = std::max(1, job.copies);
  bool first = true;
  for (int i = 0; i < copies; ++i)
    for (const QImage& image : pages) {
      if (!first) pdf.newPage();
      first = false;
      painter.drawImage(QRect(QPoint(0, 0), QSize(pdf.width(), pdf.height())), image);
    }
  painter.end();
  return {};
}

PrintJobQueue::PrintJobQueue(JobPrinterFactory printers, QObject* parent)
    : QObject(parent), m_printers(std::move(printers)), m_timer(new QTimer(this)) {
  qRegisterMetaType<Printstruct>();
  m_timer->setObjectName(QStringLiteral("TimerPrintJobs"));
  m_timer->setInterval(TickMs);
  connect(m_timer, &QTimer::timeout, this, &PrintJobQueue::Tick);
}

PrintJobQueue::~PrintJobQueue() { WaitForRunning(); }

void PrintJobQueue::Append(const Printstruct& job) { m_jobs.append(job); }

void PrintJobQueue::Start() { m_timer->start(); }
void PrintJobQueue::Stop() { m_timer->stop(); }
bool PrintJobQueue::TimerActive() const { return m_timer->isActive(); }

void PrintJobQueue::Tick() {
  if (m_cursor >= m_jobs.size() || m_thread) return;
  const bool wasActive = m_timer->isActive();
  m_timer->stop();
  // The cursor moves before printing, so a job that fails is not tried again.
  const Printstruct job = m_jobs.at(m_cursor++);
  auto result = std::make_shared<QString>();
  JobPrinterFactory printers = m_printers;
  m_thread = QThread::create([job, result, printers] {
    // An exception leaving the thread function would end the program, so it becomes the job's
    // error text instead.
    try {
      std::unique_ptr<JobPrinter> printer = printers ? printers(job) : nullptr;
      *result = printer ? printer->Print(job) : QStringLiteral("no printer");
    } catch (const std::exception& e) {
      *result = QString::fromUtf8(e.what());
    } catch (...) {
      *result = QStringLiteral("unknown error");
    }
  });
  m_result = result;
  // With this as context, the handler runs on the queue's thread. m_thread is cleared and the
  // timer restarted before the report, so a receiver of JobFinished finds the queue ready and can
  // still stop it.
  connect(m_thread, &QThread::finished, this, [this, job, result, wasActive] {
    m_thread->deleteLater();
    m_thread = nullptr;
    m_result.reset();
    if (wasActive) m_timer->start();
    Finished(job, *result);
  });
  m_thread->start();
}

void PrintJobQueue::WaitForRunning() {
  if (!m_thread) return;
  m_thread->wait();
  // The finished signal waits in the event queue: deliver it now.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  if (m_thread) {  // not delivered (no event loop): report here
    QThread* thread = m_thread;
    // The running job is the one just before the cursor, since no other is taken while m_thread is
    // set.
    const Printstruct job = m_jobs.at(m_cursor - 1);
    const QString error = m_result ? *m_result : QString();
    m_thread = nullptr;
    m_result.reset();
    // Disconnecting keeps the finished handler from reporting the same job a second time.
    thread->disconnect(this);
    delete thread;
    Finished(job, error);
  }
}

void PrintJobQueue::Finished(const Printstruct& job, const QString& error) { emit JobFinished(job, error); }

}  // namespace vls::print

#include "moc_printjobs.cpp"
