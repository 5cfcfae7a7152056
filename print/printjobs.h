#pragma once
// The print-job queue: sheets rendered as PNG files are queued as jobs, and a
// 200 ms timer hands them one after another, in the order appended, to a
// printing thread, so the window never waits for a printer and at most one job
// prints at a time. Each job carries the name of the printer chosen when it was
// queued and gets a printer object of its own for that printer, with its own
// orientation and copies, so nothing of one job carries over to the next.
//
// A job that cannot be loaded or printed is dropped and reported through
// JobFinished; the queue goes on with the next. The destructor (closing)
// waits for the job that is printing.
//
// The queue and its signals live on the main thread; the printer objects are
// made and used on the printing thread only.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QThread;
class QPdfWriter;
class QTimer;

namespace vls::print {

// One print job, held by value.
struct Printstruct {
  int copies = 1;
  int landscape = 0;    // 1: landscape; anything else portrait
  QString filename;     // the PNG sheet
  QString title;        // the document title the spooler shows
  QString printerName;  // the printer chosen when the job was queued; empty: the system's default
  // A sheet of several pages: every page but the last leads on, and the
  // last lists the pages before it and the sheet's title, so that a file
  // printer writes the whole sheet as one document. A printer prints each
  // page as the job it is.
  bool leadsOn = false;
  QStringList earlierPages;
  QString documentTitle;  // empty: the title
  QString DocumentTitle() const { return documentTitle.isEmpty() ? title : documentTitle; }
  // The order the sheet was printed for: what its end tells is about that order.
  qint64 orderId = 0;
};

// Prints one job; made for the job on the printing thread and dropped after it.
class JobPrinter {
 public:
  virtual ~JobPrinter() = default;
  // Empty on success; otherwise what went wrong, in words for the user.
  virtual QString Print(const Printstruct& job) = 0;
};

// Makes the printer object of a job (called on the printing thread).
using JobPrinterFactory = std::function<std::unique_ptr<JobPrinter>(const Printstruct& job)>;

// Loads a job's PNG; an error text when it cannot.
QString LoadSheetImage(const QString& filename, class QImage& image);

// The one set-up of every PDF file of sheets the program writes (the print
// queue's PDF printer, direct printing to PDF, the 1C export's pages): A4
// without margins at `dpi`, turned as asked, titled, made by this program.
void SetUpSheetPdf(QPdfWriter& writer, const QString& title, int dpi, bool landscape);

// Writes each sheet as a PDF file named after its document title into a
// folder: the pages that lead on wait for the sheet's last, which writes them
// all in their order, each copy of the sheet after the other, the pages
// turned as the job asks, each sheet image stretched over its page.
class PdfJobPrinter : public JobPrinter {
 public:
  explicit PdfJobPrinter(QString folder) : m_folder(std::move(folder)) {}
  QString Print(const Printstruct& job) override;
  // The file a document of that title is written to.
  static QString OutputPath(const QString& folder, const QString& title);

 private:
  QString m_folder;
};

class PrintJobQueue : public QObject {
  Q_OBJECT
 public:
  explicit PrintJobQueue(JobPrinterFactory printers, QObject* parent = nullptr);
  ~PrintJobQueue() override;

  static constexpr int TickMs = 200;

  // Jobs are only appended; the cursor only grows.
  void Append(const Printstruct& job);
  const QList<Printstruct>& Jobs() const { return m_jobs; }
  int Cursor() const { return m_cursor; }
  int Pending() const { return int(m_jobs.size()) - m_cursor; }
  bool Printing() const { return m_thread != nullptr; }

  // Starts or stops the timer (enabled at the end of start-up).
  void Start();
  void Stop();
  bool TimerActive() const;

  // One tick: with a job waiting and none printing, the timer stops and the
  // next job starts on its thread; otherwise nothing changes.
  void Tick();
  // Waits until the job that is printing has finished and been reported.
  void WaitForRunning();

 signals:
  // On the main thread, after each job: `error` is empty when it printed.
  void JobFinished(const vls::print::Printstruct& job, const QString& error);

 private:
  void Finished(const Printstruct& job, const QString& error);

  JobPrinterFactory m_printers;
  QList<Printstruct> m_jobs;
  int m_cursor = 0;
  QTimer* m_timer;
  QThread* m_thread = nullptr;
  std::shared_ptr<QString> m_result;
};

}  // namespace vls::print

Q_DECLARE_METATYPE(vls::print::Printstruct)
