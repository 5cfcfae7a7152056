#include "print/printrun.h"

#include "orders/store/orderstore.h"
#include "platform/canvas.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/schema/ordersteps.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vls::print {

namespace zakaz = vls::records::zakaz;

namespace {

QString Describe(const std::exception& e) { return QString::fromUtf8(e.what()); }

bool OnlyGrey(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qRed(line[x]) != qGreen(line[x]) || qGreen(line[x]) != qBlue(line[x])) return false;
  }
  return true;
}

}  // namespace

bool SaveSheetPng(const QImage& image, const QString& file) {
  // A sheet without colour is kept as 8-bit grey: a quarter of the pixels to
  // compress now and to decode when the printing thread loads it. A fast
  // compression level: the files live only until the program closes.
  constexpr int FastCompression = 80;
  if (image.format() == QImage::Format_RGB32 && OnlyGrey(image))
    return image.convertToFormat(QImage::Format_Grayscale8).save(file, "PNG", FastCompression);
  return image.save(file, "PNG", FastCompression);
}

SheetProducer::SheetProducer(const SheetPainterRegistry& painters, PrintJobQueue* queue, DirectDocumentFactory direct)
    : m_painters(painters), m_queue(queue), m_direct(std::move(direct)) {}

bool SheetProducer::Landscape(SheetKind sheet, const PrintSetup& setup) {
  return sheet == SheetKind::Panels && setup.panelsLayout == PanelsOnSeparateSheets;
}

int SheetProducer::Copies(SheetKind sheet, const PrintSetup& setup) {
  const int setting = InfoOf(sheet).copiesSetting;
  if (setting <= 0) return 1;
  return std::max(1, setup.copies[std::size_t(setting - 1)]);
}

SheetResult SheetProducer::Produce(SheetKind sheet, const OrderToPrint& order, const PrintSetup& setup) {
  const SheetPainter* painter = m_painters.Find(sheet);
  if (!painter) return {};
  return setup.direct ? ProduceDirect(sheet, *painter, order, setup) : ProduceImages(sheet, *painter, order, setup);
}

SheetResult SheetProducer::ProduceImages(SheetKind sheet, const SheetPainter& painter, const OrderToPrint& order,
                                         const PrintSetup& setup) {
  SheetResult result;
  if (setup.imageFolder.isEmpty() || !QDir().mkpath(setup.imageFolder)) {
    result.folderMissing = true;
    return result;
  }
  const SheetInfo& info = InfoOf(sheet);
  const bool landscape = Landscape(sheet, setup);
  const SheetImageLayout layout = ImageSheetLayout(setup.printer, setup.sheetDpi, landscape);
  QImage image(layout.size, QImage::Format_RGB32);
  const int dotsPerMeter = int(std::lround(setup.sheetDpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  const QString k = QString::number(order.id);
  const int copies = Copies(sheet, setup);

  // Saves the image as a file of its own; the image is white again. The
  // pages of one sheet are one document: each page but the last leads on to
  // the next, and the last names the files before it and the sheet's title,
  // so that a file printer writes the sheet as one file. The sheet's jobs are
  // queued together once its last page is written: a page that cannot be
  // written ends the sheet, and nothing of it is queued or left on disk.
  QList<Printstruct> sheetJobs;
  bool unwritten = false;
  auto save = [&](const QString& stem, const QString& title, bool last, const QString& sheetTitle) {
    const int job = (m_queue ? int(m_queue->Jobs().size()) : result.pages) + int(sheetJobs.size());
    const QString file =
        QDir(setup.imageFolder).filePath(k + stem + u'_' + QString::number(job) + QStringLiteral(".png"));
    const bool written = SaveSheetPng(image, file);
    image.fill(Qt::white);
    if (!written) {
      QFile::remove(file);
      result.unwritten << file;
      unwritten = true;
      return false;
    }
    Printstruct queued{copies, landscape ? 1 : 0, file, title, setup.printerName};
    queued.orderId = order.id;
    queued.leadsOn = !last;
    if (last) {
      for (const Printstruct& page : sheetJobs) queued.earlierPages << page.filename;
      queued.documentTitle = sheetTitle;
    }
    sheetJobs.append(queued);
    return true;
  };
  auto dropSheet = [&] {
    for (const Printstruct& page : sheetJobs) QFile::remove(page.filename);
    sheetJobs.clear();
    image.fill(Qt::white);
  };
  auto queueSheet = [&] {
    for (const Printstruct& page : sheetJobs) {
      result.files << page.filename;
      ++result.pages;
      if (m_queue) m_queue->Append(page);
    }
    result.produced = result.produced || !sheetJobs.isEmpty();
    sheetJobs.clear();
  };

  // The file stem and job title of a sheet's page. The mounting sheet numbers
  // the pages its list breaks off ("_mont_1", "_mont_2") and its last page is
  // the sheet's own; other sheets number their further pages from 2.
  auto pageNames = [&](const QString& stem, const QString& title, int continuation, bool last) {
    if (sheet == SheetKind::Mounting)
      return last ? std::pair(stem, title)
                  : std::pair(stem + QString::number(continuation + 1),
                              title + u'_' + QString::number(continuation + 1));
    return continuation == 0
               ? std::pair(stem, title)
               : std::pair(stem + QString::number(continuation), title + QString::number(continuation + 1));
  };

  auto paintPages = [&](int coordinatesPage, const QString& stem, const QString& title) {
    QPainter qp(&image);
    PainterCanvas canvas(qp);
    int continuation = 0;
    SheetPage page;
    page.canvas = &canvas;
    page.geometry = layout.geometry;
    page.printing = true;
    page.orderId = order.id;
    page.orderNumber = order.number;
    page.coordinatesPage = coordinatesPage;
    page.NextPage = [&]() {
      qp.end();
      const auto [file, name] = pageNames(stem, title, continuation, false);
      if (!save(file, name, false, title)) return false;
      ++continuation;
      return qp.begin(&image);
    };
    unwritten = false;
    bool failed = false;
    try {
      painter(page);
    } catch (const std::exception& e) {
      // A sheet stopped by its unwritten page is reported by that page.
      if (!unwritten) result.errors << Describe(e);
      failed = true;
    }
    if (qp.isActive()) qp.end();
    // A page the painter gave up on is not queued half painted.
    if (failed || unwritten) {
      dropSheet();
      return;
    }
    const auto [file, name] = pageNames(stem, title, continuation, true);
    if (save(file, name, true, title))
      queueSheet();
    else
      dropSheet();
  };

  if (sheet == SheetKind::Coordinates) {
    const int pages = setup.coordinates.PageCount();
    for (int n = 0; n < pages; ++n)
      paintPages(n + 1, QLatin1StringView(info.fileStem) + QString::number(n),
                 k + QLatin1StringView(info.titleSuffix) + QString::number(n));
  } else {
    paintPages(1, QLatin1StringView(info.fileStem), k + QLatin1StringView(info.titleSuffix));
  }
  return result;
}

SheetResult SheetProducer::ProduceDirect(SheetKind sheet, const SheetPainter& painter, const OrderToPrint& order,
                                         const PrintSetup& setup) {
  SheetResult result;
  std::unique_ptr<DirectDocument> doc = m_direct ? m_direct() : nullptr;
  if (!doc) {
    result.errors << QStringLiteral("no printer");
    return result;
  }
  const SheetInfo& info = InfoOf(sheet);
  const QString title = QLatin1StringView(info.directTitle) + QString::number(order.id);
  // A file that cannot be written is told as such, and nothing is printed.
  const auto notBegun = [&](const QString& error) {
    if (!doc->WrittenFile().isEmpty())
      result.unwritten << doc->WrittenFile();
    else
      result.errors << error;
    return result;
  };
  if (QString error = doc->Begin(title, Copies(sheet, setup), Landscape(sheet, setup)); !error.isEmpty())
    return notBegun(error);
  QPainter qp;
  if (!doc->Device() || !qp.begin(doc->Device())) {
    notBegun(doc->PrinterName().isEmpty() ? title : doc->PrinterName());
    doc->Abort();
    return result;
  }
  SheetPage page;
  page.geometry = DirectGeometry(doc->Metrics());
  page.printing = true;
  page.orderId = order.id;
  page.orderNumber = order.number;
  // The pages of the sheet count once, however many copies the file holds.
  bool counting = true;
  page.NextPage = [&]() {
    if (counting) ++result.pages;
    return doc->NewPage();
  };
  const int pages = sheet == SheetKind::Coordinates ? setup.coordinates.PageCount() : 1;
  const int copies = std::max(1, doc->PaintedCopies());
  bool stopped = false;
  for (int copy = 0; copy < copies && !stopped; ++copy) {
    if (copy > 0) {
      counting = false;
      if (!doc->NewPage()) break;
    }
    // Every copy starts from the painter state the first one started from.
    qp.save();
    {
      PainterCanvas canvas(qp);
      page.canvas = &canvas;
      for (int n = 0; n < pages; ++n) {
        if (n > 0 && !page.NextPage()) {
          stopped = true;
          break;
        }
        page.coordinatesPage = n + 1;
        try {
          painter(page);
        } catch (const std::exception& e) {
          if (copy == 0) result.errors << Describe(e);
        }
      }
      page.canvas = nullptr;
    }
    qp.restore();
  }
  qp.end();
  doc->End();
  ++result.pages;
  result.produced = true;
  return result;
}

QList<int> MissingCardTexts(const RowSet& order) {
  QList<int> texts;
  if (zakaz::id_faktura.in(order) <= 0) texts << 124;
  if (zakaz::id_color.in(order) <= 0) texts << 86;
  if (zakaz::nik.in(order).isEmpty() || zakaz::company.in(order).isEmpty()) texts << 121;
  if (zakaz::tel.in(order).isEmpty()) texts << 1618;
  if (zakaz::zakulica.in(order).isEmpty()) texts << 1619;
  if (zakaz::name.in(order).isEmpty()) texts << 1620;
  return texts;
}

int MarkPrinted(Database& db, qint64 idZakaz, int steps) {
  if (steps & OrderSteps::Printed) return steps;
  steps += OrderSteps::Printed;
  if (idZakaz > 0) vls::orders::OrderStore(db).SetStepsForUpload(idZakaz, steps);
  return steps;
}

bool WritePrintErrorLog(const QString& path, const QStringList& lines) {
  if (lines.isEmpty()) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  file.write((lines.join(u'\n') + u'\n').toUtf8());
  return file.commit();
}

}  // namespace vls::print
