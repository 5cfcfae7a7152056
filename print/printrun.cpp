#include "print/printrun.h"

#include "orders/orderstore.h"
#include "platform/canvas.h"
#include "platform/database.h"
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

  // Saves the image as a file of its own and queues it; the image is white
  // again. The pages of one sheet are one document: each page but the last
  // leads on to the next, and the last names the files before it and the
  // sheet's title, so that a file printer writes the sheet as one file.
  QStringList sheetPages;
  auto save = [&](const QString& stem, const QString& title, bool last, const QString& sheetTitle) {
    const int job = m_queue ? int(m_queue->Jobs().size()) : result.pages;
    const QString file =
        QDir(setup.imageFolder).filePath(k + stem + u'_' + QString::number(job) + QStringLiteral(".png"));
    if (!SaveSheetPng(image, file)) {
      result.errors << file;
    } else {
      result.files << file;
      ++result.pages;
      result.produced = true;
      Printstruct queued{copies, landscape ? 1 : 0, file, title, setup.printerName};
      queued.leadsOn = !last;
      if (last) {
        queued.earlierPages = sheetPages;
        queued.documentTitle = sheetTitle;
      }
      if (m_queue) m_queue->Append(queued);
      if (!last) sheetPages << file;
    }
    if (last) sheetPages.clear();
    image.fill(Qt::white);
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
      save(file, name, false, title);
      ++continuation;
      return qp.begin(&image);
    };
    bool failed = false;
    try {
      painter(page);
    } catch (const std::exception& e) {
      result.errors << Describe(e);
      failed = true;
    }
    if (qp.isActive()) qp.end();
    // A page the painter gave up on is not queued half painted.
    if (failed) {
      image.fill(Qt::white);
      sheetPages.clear();
      return;
    }
    const auto [file, name] = pageNames(stem, title, continuation, true);
    save(file, name, true, title);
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
  if (QString error = doc->Begin(title, Copies(sheet, setup), Landscape(sheet, setup)); !error.isEmpty()) {
    result.errors << error;
    return result;
  }
  QPainter qp(doc->Device());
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
