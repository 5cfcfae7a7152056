// The print-job queue with a fake printer and with the PDF target, and the
// sheet production of the print commands (files, jobs, landscape per sheet,
// sheet resolution, continuation pages, the direct mode).
#include "platform/canvas.h"
#include "platform/rowset.h"
#include "print/printjobs.h"
#include "print/printrun.h"
#include "tests/support/testapp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QPaintDevice>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

using namespace vls::print;

namespace {

// What the fake printers saw, in the order they printed.
struct PrintLog {
  // Guards the list because a job can still be printing while the test's own thread reads it, as
  // the polling lambda of the timer test does.
  QMutex mutex;
  QStringList printed;  // title and orientation
  // Takes the lock itself, and QMutex is not recursive, so a caller that already holds the mutex
  // would deadlock here.
  void add(const QString& line) {
    QMutexLocker lock(&mutex);
    printed << line;
  }
};

// Prints nothing; fails a job whose file name says "bad".
class FakePrinter : public JobPrinter {
 public:
  explicit FakePrinter(PrintLog& log, int delayMs = 0) : m_log(log), m_delayMs(delayMs) {}
  // An empty return means the job printed; any text is the reason it failed. A failing job returns
  // before the log call, so the log holds successful jobs only.
  QString Print(const Printstruct& job) override {
    // The wait comes before the log entry, so a line in the log proves that the whole delay has
    // run out.
    if (m_delayMs > 0) QThread::msleep(static_cast<unsigned long>(m_delayMs));
    if (job.filename.contains(QStringLiteral("bad"))) return QStringLiteral("cannot load ") + job.filename;
    m_log.add(job.title + (job.landscape == 1 ? QStringLiteral(" landscape") : QStringLiteral(" portrait")));
    return {};
  }

 private:
  // Held by reference: the log must outlive the queue and its printers, which is why the tests
  // declare it before the queue.
  PrintLog& m_log;
  int m_delayMs;
};

// The defaults, no pages and portrait, are also what a file that cannot be opened yields, so a
// missing PDF shows up as a wrong page count.
struct PdfPages {
  int count = 0;
  bool landscape = false;
};

// Page count and orientation read back from a PDF file.
PdfPages ReadPdf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Latin-1 turns each byte into one character, so the binary streams in the file cannot upset the
  // text search.
  const QString text = QString::fromLatin1(file.readAll());
  PdfPages pages;
  // The [^s] keeps the page tree node "/Type /Pages" out of the count: a file with one such node
  // and two "/Type /Page" entries gives 2.
  pages.count = int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
  // Looks at the first page box alone, so one orientation stands for the whole file. A box of [0 0
  // 842 595] is landscape because 842 > 595; no match leaves the answer at portrait.
  const auto box =
      QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)")).match(text);
  pages.landscape = box.hasMatch() && box.captured(1).toDouble() > box.captured(2).toDouble();
  return pages;
}

QString WriteSheet(const QString& folder, const QString& name, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QString path = QDir(folder).filePath(name);
  image.save(path, "PNG");
  return path;
}

// A fake direct-mode printer document on a PDF writer.
class FakeDocument : public DirectDocument {
 public:
  explicit FakeDocument(QStringList& log, const QString& path) : m_log(log), m_writer(path) {}
  // The logged line carries all that the producer decided for the document, for example "Cut42 x4
  // landscape". The empty return reports success, as with a job printer.
  QString Begin(const QString& title, int copies, bool landscape) override {
    m_log << QStringLiteral("%1 x%2 %3").arg(title).arg(copies).arg(landscape ? "landscape" : "portrait");
    return {};
  }
  QPaintDevice* Device() override { return &m_writer; }
  vls::print::PrinterMetrics Metrics() const override { return {600, 600, 0, 0}; }
  bool NewPage() override {
    m_log << QStringLiteral("new page");
    return m_writer.newPage();
  }
  void End() override { m_log << QStringLiteral("end"); }

 private:
  QStringList& m_log;
  QPdfWriter m_writer;
};

}  // namespace

TEST(PrintJobQueue, TicksStartJobsOneAfterAnotherAndDropFailures) {
  vls::test::EnsureApplication();
  QTemporaryDir dir;
  PrintLog log;
  PrintJobQueue queue([&log](const Printstruct&) { return std::make_unique<FakePrinter>(log); });
  QStringList reported;
  QObject::connect(&queue, &PrintJobQueue::JobFinished, [&](const Printstruct& job, const QString& error) {
    reported << job.title + u':' + (error.isEmpty() ? QStringLiteral("ok") : QStringLiteral("failed"));
  });

  // An empty list: a tick does nothing and the timer stays on.
  queue.Start();
  queue.Tick();
  EXPECT_TRUE(queue.TimerActive());
  EXPECT_EQ(queue.Cursor(), 0);
  // From here on the test's own ticks alone start jobs, so the cursor can be checked after each
  // step.
  queue.Stop();

  const QString good = WriteSheet(dir.path(), QStringLiteral("1f.png"), {40, 60});
  // The first four values are the copies, the landscape flag, the image file and the title.
  queue.Append({1, 0, good, QStringLiteral("first"), {}});
  queue.Append({1, 1, dir.filePath(QStringLiteral("bad.png")), QStringLiteral("second"), {}});
  queue.Append({2, 0, good, QStringLiteral("third"), {}});
  // One job at a time: a tick while one prints starts nothing.
  queue.Tick();
  queue.Tick();
  // The cursor counts jobs started, not finished: the first tick moved it to 1 and the second left
  // it there.
  EXPECT_EQ(queue.Cursor(), 1);
  // The first pass waits for "first" and starts "second", the next waits for that and starts
  // "third", and the last finds the list used up. The failure in the middle must not stop the
  // cursor from reaching 3.
  for (int i = 0; i < 3; ++i) {
    queue.WaitForRunning();
    queue.Tick();
  }
  queue.WaitForRunning();
  EXPECT_EQ(queue.Cursor(), 3);
  EXPECT_FALSE(queue.Printing());
  // The failing landscape job is dropped and reported; the next prints portrait.
  EXPECT_EQ(reported, QStringList({"first:ok", "second:failed", "third:ok"}));
  EXPECT_EQ(log.printed, QStringList({"first portrait", "third portrait"}));
}

TEST(PrintJobQueue, TimerRunsTheQueueWithoutBeingAsked) {
  vls::test::EnsureApplication();
  QTemporaryDir dir;
  PrintLog log;
  PrintJobQueue queue([&log](const Printstruct&) { return std::make_unique<FakePrinter>(log); });
  const QString sheet = WriteSheet(dir.path(), QStringLiteral("s.png"), {40, 60});
  for (const char* title : {"a", "b", "c"}) queue.Append({1, 0, sheet, QString::fromLatin1(title), {}});
  queue.Start();
  // Both conditions are needed: a printer writes its log line before its job has ended, so three
  // lines alone could still leave the third job running.
  vls::test::SpinUntil([&] {
    QMutexLocker lock(&log.mutex);
    return log.printed.size() == 3 && !queue.Printing();
  });
  EXPECT_EQ(log.printed, QStringList({"a portrait", "b portrait", "c portrait"}));
  EXPECT_TRUE(queue.TimerActive());
}

TEST(PrintJobQueue, ClosingWaitsForTheRunningJob) {
  vls::test::EnsureApplication();
  QTemporaryDir dir;
  PrintLog log;
  QStringList reported;
  {
    // The queue lives in an inner block so that its destructor runs before the checks, while the
    // log and the reports outlive it. The 300 ms keep the job busy when the block ends.
    PrintJobQueue queue([&log](const Printstruct&) { return std::make_unique<FakePrinter>(log, 300); });
    QObject::connect(&queue, &PrintJobQueue::JobFinished,
                     [&](const Printstruct& job, const QString& error) { reported << job.title + u':' + error; });
    queue.Append({1, 0, WriteSheet(dir.path(), QStringLiteral("s.png"), {40, 60}), QStringLiteral("slow"), {}});
    queue.Tick();
    EXPECT_TRUE(queue.Printing());
  }
  EXPECT_EQ(log.printed, QStringList({"slow portrait"}));
  // The destructor must do more than wait: the finished signal has to arrive too. Nothing follows
  // the colon because the error text is empty.
  EXPECT_EQ(reported, QStringList({"slow:"}));
}

TEST(PrintJobQueue, PdfTargetWritesCopiesInTheJobsOrientation) {
  vls::test::EnsureApplication();
  QTemporaryDir dir;
  // The test does not create this folder, so the first job succeeds only if the printing side
  // makes it.
  const QString out = dir.filePath(QStringLiteral("pdf"));
  PrintJobQueue queue([out](const Printstruct&) { return std::make_unique<PdfJobPrinter>(out); });
  QStringList errors;
  QObject::connect(&queue, &PrintJobQueue::JobFinished,
                   [&](const Printstruct&, const QString& error) { errors << error; });
  queue.Append({2, 1, WriteSheet(dir.path(), QStringLiteral("wide.png"), {350, 248}), QStringLiteral("7_cut"), {}});
  queue.Append({1, 0, WriteSheet(dir.path(), QStringLiteral("tall.png"), {248, 350}), QStringLiteral("7_fax"), {}});
  queue.Append({1, 0, dir.filePath(QStringLiteral("missing.png")), QStringLiteral("7_Image"), {}});
  // Each pass starts one job and waits for it, so the errors line up with the order of appending:
  // cut, fax, then the missing image.
  for (int i = 0; i < 3; ++i) {
    queue.Tick();
    queue.WaitForRunning();
  }
  ASSERT_EQ(errors.size(), 3);
  EXPECT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
  EXPECT_TRUE(errors[1].isEmpty());
  EXPECT_FALSE(errors[2].isEmpty());
  const PdfPages cut = ReadPdf(PdfJobPrinter::OutputPath(out, QStringLiteral("7_cut")));
  // The two copies appear as two pages inside one file, not as two files.
  EXPECT_EQ(cut.count, 2);
  EXPECT_TRUE(cut.landscape);
  const PdfPages fax = ReadPdf(PdfJobPrinter::OutputPath(out, QStringLiteral("7_fax")));
  EXPECT_EQ(fax.count, 1);
  EXPECT_FALSE(fax.landscape);
  EXPECT_FALSE(QFile::exists(PdfJobPrinter::OutputPath(out, QStringLiteral("7_Image"))));
}

class SheetProduction : public ::testing::Test {
 protected:
  void SetUp() override {
    vls::test::EnsureApplication();
    setup.imageFolder = dir.filePath(QStringLiteral("images/img"));
    // The last two numbers shrink the picture: 2480 x 3507 pixels, A4 at 300 dpi, becomes 2380 x
    // 3387, that is 100 less across and 120 less down. With zeros the full size stays.
    setup.printer = {600, 600, 100, 120};
    setup.printerName = QStringLiteral("Office");
  }
  QTemporaryDir dir;
  // Painters may be registered after a producer has been built on the registry; the failing
  // mounting sheet below relies on that.
  SheetPainterRegistry painters;
  // The factory can return null because these tests never start or tick the queue: jobs just stay
  // in the list, where they are inspected.
  PrintJobQueue queue{[](const Printstruct&) { return nullptr; }};
  PrintSetup setup;
  OrderToPrint order{42, QStringLiteral("42")};
};

TEST_F(SheetProduction, ImagesCarryTheirResolutionAndEachJobItsOwnFile) {
  painters.Register(SheetKind::Fax, [](SheetPage& page) {
    page.canvas->TextOut(page.geometry.MapX(2), page.geometry.MapY(2), QStringLiteral("title"));
    ASSERT_TRUE(page.NextPage());
    page.canvas->TextOut(page.geometry.MapX(2), page.geometry.MapY(2), QStringLiteral("lines"));
  });
  // The first number belongs to the fax sheet; the direct mode test shows the fourth going to the
  // coordinates and the fifth to the panels.
  setup.copies = {3, 1, 1, 1, 1};
  SheetProducer producer(painters, &queue, {});
  const SheetResult first = producer.Produce(SheetKind::Fax, order, setup);
  const SheetResult again = producer.Produce(SheetKind::Fax, order, setup);
  ASSERT_TRUE(first.produced);
  ASSERT_EQ(first.files.size(), 2);
  // Two prints of a two-page sheet. The titles repeat between the prints, but the file names must
  // not.
  ASSERT_EQ(queue.Jobs().size(), 4);
  EXPECT_EQ(queue.Jobs()[0].title, "42_fax");
  EXPECT_EQ(queue.Jobs()[1].title, "42_fax2");
  EXPECT_EQ(queue.Jobs()[0].copies, 3);
  EXPECT_EQ(queue.Jobs()[0].printerName, "Office");
  // Printing the same sheet again never overwrites a queued image.
  QSet<QString> files;
  for (const Printstruct& job : queue.Jobs()) files.insert(job.filename);
  EXPECT_EQ(files.size(), 4);
  EXPECT_NE(first.files, again.files);
  QImageReader reader(first.files[0]);
  const QImage image = reader.read();
  EXPECT_EQ(image.size(), QSize(2380, 3387));
  // Dots per metre times 0.0254 gives dots per inch. The image stores a whole number, 11811 for
  // 300 dpi, which reads back as 299.9994, hence the tolerance.
  EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300.0, 0.5);
  EXPECT_NEAR(image.dotsPerMeterY() * 0.0254, 300.0, 0.5);
}

TEST_F(SheetProduction, LandscapeOnlyForPanelsOnSeparateSheets) {
  for (SheetKind sheet : {SheetKind::Panels, SheetKind::Fax}) painters.Register(sheet, [](SheetPage&) {});
  setup.printer = {600, 600, 0, 0};
  SheetProducer producer(painters, &queue, {});
  // Landscape needs both the panels sheet and the separate-sheets layout; the second and third
  // cases each take one of the two away.
  const struct {
    SheetKind sheet;
    int layout;
    int landscape;
  } cases[] = {{SheetKind::Panels, PanelsOnSeparateSheets, 1},
               {SheetKind::Panels, 0, 0},
               {SheetKind::Fax, PanelsOnSeparateSheets, 0}};
  for (const auto& c : cases) {
    setup.panelsLayout = c.layout;
    const SheetResult r = producer.Produce(c.sheet, order, setup);
    ASSERT_EQ(r.files.size(), 1);
    // The queue keeps the jobs of the earlier cases, so the last one is the job just produced.
    EXPECT_EQ(queue.Jobs().last().landscape, c.landscape);
    const QSize size = QImageReader(r.files[0]).size();
    EXPECT_EQ(size, c.landscape ? QSize(3507, 2480) : QSize(2480, 3507));
  }
}

TEST_F(SheetProduction, CoordinatesSheetGivesOneFilePerPage) {
  QList<int> painted;
  painters.Register(SheetKind::Coordinates, [&painted](SheetPage& page) { painted << page.coordinatesPage; });
  // 95 at 40 to a page makes three pages: 40, 40 and 15.
  setup.coordinates.Reset(95, 40);
  SheetProducer producer(painters, &queue, {});
  const SheetResult r = producer.Produce(SheetKind::Coordinates, order, setup);
  EXPECT_EQ(r.files.size(), 3);
  // The painter is told page numbers from 1, while the titles and file names count from 0.
  EXPECT_EQ(painted, QList<int>({1, 2, 3}));
  QStringList titles;
  for (const Printstruct& job : queue.Jobs()) titles << job.title;
  EXPECT_EQ(titles, QStringList({"42_coord_0", "42_coord_1", "42_coord_2"}));
  EXPECT_TRUE(QFileInfo(r.files[2]).fileName().startsWith(QStringLiteral("42c2")));
}

TEST_F(SheetProduction, NothingWithoutPainterOrFolderAndNoHalfPaintedPage) {
  SheetProducer producer(painters, &queue, {});
  EXPECT_FALSE(producer.Produce(SheetKind::Warranty, order, setup).produced);

  painters.Register(SheetKind::Warranty, [](SheetPage&) {});
  // The images folder cannot be made under a plain file.
  QFile blocker(dir.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  setup.imageFolder = dir.filePath(QStringLiteral("plain/img"));
  const SheetResult missing = producer.Produce(SheetKind::Warranty, order, setup);
  EXPECT_TRUE(missing.folderMissing);
  EXPECT_FALSE(missing.produced);

  setup.imageFolder = dir.filePath(QStringLiteral("img"));
  // An exception from a painter must not leave the producer: its text becomes an entry in the
  // errors and the sheet counts as not produced.
  painters.Register(SheetKind::Mounting, [](SheetPage&) { throw std::runtime_error("no logo"); });
  const SheetResult failed = producer.Produce(SheetKind::Mounting, order, setup);
  EXPECT_FALSE(failed.produced);
  EXPECT_EQ(failed.errors, QStringList({"no logo"}));
  EXPECT_TRUE(queue.Jobs().isEmpty());
}

// A page that cannot be written ends its sheet: no job of the sheet is
// queued and none of its files is left; printed again once the file can be
// written, the sheet's pages are whole pictures under their page numbers.
TEST_F(SheetProduction, AnUnwrittenPageQueuesNothingOfItsSheet) {
  painters.Register(SheetKind::Mounting, [](SheetPage& page) {
    page.canvas->TextOut(page.geometry.MapX(2), page.geometry.MapY(2), QStringLiteral("page 1"));
    if (!page.NextPage()) throw std::runtime_error("no further page");
    page.canvas->TextOut(page.geometry.MapX(2), page.geometry.MapY(2), QStringLiteral("page 2"));
    if (!page.NextPage()) throw std::runtime_error("no further page");
  });
  SheetProducer producer(painters, &queue, {});
  const QDir images(setup.imageFolder);
  // The images folder has to exist first, so that the obstacle can be placed inside it before the
  // producer runs.
  ASSERT_TRUE(images.mkpath(QStringLiteral(".")));
  // A folder under the second page's name: that page cannot be written.
  const QString second = images.filePath(QStringLiteral("42m2_1.png"));
  // The name must match the one the producer picks for the second page; with any other name
  // nothing would be blocked.
  ASSERT_TRUE(QDir().mkpath(second));
  const SheetResult failed = producer.Produce(SheetKind::Mounting, order, setup);
  EXPECT_FALSE(failed.produced);
  EXPECT_EQ(failed.unwritten, QStringList({second}));
  // The painter throws once NextPage returns false, yet that exception is not reported as well:
  // the unwritten file already tells the cause.
  EXPECT_TRUE(failed.errors.isEmpty()) << failed.errors.join(u'\n').toStdString();
  EXPECT_TRUE(queue.Jobs().isEmpty());
  // Listing plain files only leaves out the blocking folder, whose name also ends in .png.
  EXPECT_EQ(images.entryList({QStringLiteral("*.png")}, QDir::Files), QStringList());

  ASSERT_TRUE(QDir(second).removeRecursively());
  const SheetResult printed = producer.Produce(SheetKind::Mounting, order, setup);
  ASSERT_TRUE(printed.produced);
  EXPECT_TRUE(printed.unwritten.isEmpty());
  QStringList names, titles;
  for (const Printstruct& job : queue.Jobs()) {
    names << QFileInfo(job.filename).fileName();
    titles << job.title;
    const QImage page(job.filename);
    // An image that cannot be loaded is null and has size 0 x 0, so this also catches a missing or
    // unreadable file.
    EXPECT_EQ(page.size(), QSize(2380, 3387)) << job.filename.toStdString();
  }
  // Three pages, because the painter calls NextPage after its second text as well. Earlier pages
  // carry their number after the "m", the last page has none, and the part after the underscore
  // counts from 0.
  EXPECT_EQ(names, QStringList({"42m1_0.png", "42m2_1.png", "42m_2.png"}));
  EXPECT_EQ(titles, QStringList({"42_mont_1", "42_mont_2", "42_mont"}));
  // The last job also names the files of the pages before it, here the first two of three.
  EXPECT_EQ(queue.Jobs().last().earlierPages, printed.files.mid(0, 2));
}

TEST_F(SheetProduction, DirectModeOneDocumentPerSheetWithItsCopies) {
  QStringList log;
  setup.direct = true;
  setup.copies = {1, 1, 1, 2, 4};
  setup.panelsLayout = PanelsOnSeparateSheets;
  setup.coordinates.Reset(95, 40);
  const QString pdf = dir.filePath(QStringLiteral("direct.pdf"));
  painters.Register(SheetKind::Coordinates, [](SheetPage&) {});
  painters.Register(SheetKind::Panels, [](SheetPage&) {});
  SheetProducer producer(painters, &queue, [&] { return std::make_unique<FakeDocument>(log, pdf); });
  EXPECT_TRUE(producer.Produce(SheetKind::Coordinates, order, setup).produced);
  EXPECT_TRUE(producer.Produce(SheetKind::Panels, order, setup).produced);
  // Copies go to the document as a number instead of repeating pages. Begin already provides the
  // first page, so three coordinates pages log two "new page" lines, and each sheet ends its
  // document before the next begins.
  EXPECT_EQ(log, QStringList({"Coord42 x2 portrait", "new page", "new page", "end", "Cut42 x4 landscape", "end"}));
  EXPECT_TRUE(queue.Jobs().isEmpty());
}

TEST(OrderCardCheck, GapsInTheCardsOrder) {
  const QStringList fields = {"id_faktura", "id_color", "nik", "company", "tel", "zakulica", "name"};
  const struct {
    const char* what;
    QVariantList row;
    // The order of the numbers matters, since whole lists are compared. In the last case 0 and a
    // null value both count as unfilled, and seven unfilled fields give six numbers, so not every
    // field adds one of its own.
    QList<int> texts;
  } cases[] = {
      {"complete", {5, 7, "Nik", "Firm", "123", "Street 1", "Ivanov"}, {}},
      {"phone and address empty", {5, 7, "Nik", "Firm", "", "", "Ivanov"}, {1618, 1619}},
      {"company alone missing", {5, 7, "Nik", "", "123", "Street 1", "Ivanov"}, {121}},
      {"nothing filled", {0, QVariant(), "", "", "", "", ""}, {124, 86, 121, 1618, 1619, 1620}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MissingCardTexts(vls::RowSet(fields, {c.row})), c.texts);
  }
}
