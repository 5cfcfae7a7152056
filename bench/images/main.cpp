// Speed of the picture databases: the shapes view at 1200 x 800 with ten art
// prints of 707 x 707 and ten Apply strips (first paint, which decodes, and a
// repaint from the picture cache), the same pictures on a drawing sheet at
// 300 dpi through the work bitmap, the pixel scans, and the import of a
// 24-megapixel JPEG. Pictures are stored in an SQLite file and found through
// the database picture source. Prints "name: value unit" lines.

#include "bench/support/figures.h"
#include "images/artprint.h"
#include "images/pictureimage.h"
#include "images/picturesource.h"
#include "images/picturestore.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "platform/schema/schemabuilder.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <chrono>
#include <vector>

namespace {

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

QImage Photo(int w, int h, int seed) {
  QImage image(w, h, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 200, 230));
  g.setColorAt(1, QColor::fromHsv((seed * 91) % 360, 160, 90));
  p.fillRect(image.rect(), g);
  p.setPen(Qt::black);
  for (int i = 0; i < 40; ++i) p.drawLine(0, i * h / 40, w, h - i * h / 40);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  using vls::bench::PrintFigure;
  using namespace vls::images;
  QTemporaryDir dir;
  vls::Database db(QStringLiteral("bench_images"));
  if (!db.openSqlite(dir.filePath(QStringLiteral("bench.db")))) return 1;
  vls::schema::CreateMissing(db);

  // Ten art prints of 707 x 707 and ten Apply strips.
  PictureStore store(db);
  std::vector<int> ids;
  for (int i = 0; i < 10; ++i)
    ids.push_back(store.ImportImage(PictureTable::Art, Photo(707, 707, i), QStringLiteral("art")).id_image);
  for (int i = 0; i < 10; ++i)
    db.exec(QStringLiteral("insert into applyimage (data,filname,id_server,status,kl,blocksize) values (?,?,?,0,1,1)"),
            {EncodePng(Photo(600, 150, 20 + i)), QStringLiteral("strip"), 100 + i});

  QString text = QStringLiteral("Last=4;");
  for (int i = 0; i < 10; ++i)
    text += QStringLiteral("Form%1(16,2,4,0,%2,%3,%4,90,1,%5,,0);")
                .arg(i + 1)
                .arg(60 + 35 * i)
                .arg(80 + 40 * (i % 5))
                .arg(i * 17)
                .arg(ids[std::size_t(i)]);
  for (int i = 0; i < 10; ++i)
    text +=
        QStringLiteral("Form%1(54,2,4,1,%2,%3,0,200,0.25,%4,0);").arg(11 + i).arg(40 * i).arg(30 + 20 * i).arg(100 + i);
  const DoubleRows x{{0, 0, 600, 600}}, y{{0, 400, 400, 0}};

  DatabasePictureSource source(db);
  ArtPrintInput in;
  in.drawingText = text;
  in.outlineX = &x;
  in.outlineY = &y;
  in.settings.autoMeasure = true;
  vls::drawing::PaintView view;
  view.extentWidth = 600;
  view.extentHeight = 400;
  view.scale = 1.8;
  view.originX = 40;
  view.originY = 760;
  view.collect = true;

  QImage screen(1200, 800, QImage::Format_RGB32);
  auto paint = [&] {
    screen.fill(Qt::white);
    vls::PainterCanvas canvas(screen);
    return DrawPhotoPrint(canvas, view, in, source);
  };
  auto t = std::chrono::steady_clock::now();
  paint();
  PrintFigure("shapes view first paint (20 pictures, 1200x800)", Ms(t), "ms");
  std::vector<double> repaints;
  for (int i = 0; i < 5; ++i) {
    t = std::chrono::steady_clock::now();
    paint();
    repaints.push_back(Ms(t));
  }
  PrintFigure("shapes view repaint from the cache", vls::bench::Median(repaints), "ms");

  // A drawing sheet at 300 dpi: about 118 pixels per cm of paper, the drawing fitted into 17 cm.
  QImage sheet(2480, 3507, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  vls::drawing::PaintView paper;
  paper.extentWidth = 600;
  paper.extentHeight = 400;
  paper.scale = 17.0 * 118.11 / 600;
  paper.originX = 230;
  paper.originY = 600;
  paper.cutView = true;
  paper.viaBitmap = true;
  t = std::chrono::steady_clock::now();
  {
    vls::PainterCanvas canvas(sheet);
    DrawPhotoPrint(canvas, paper, in, source);
  }
  PrintFigure("drawing sheet at 300 dpi", Ms(t), "ms");

  std::vector<double> scans;
  for (int i = 0; i < 5; ++i) {
    t = std::chrono::steady_clock::now();
    volatile double dark = CountDarkPixels(sheet, 200);
    (void)dark;
    scans.push_back(Ms(t));
  }
  PrintFigure("CountDarkPixels on 2480x3507", vls::bench::Median(scans), "ms", 2);

  const QImage art = Photo(707, 707, 3);
  std::vector<double> bounds;
  for (int i = 0; i < 5; ++i) {
    FramePoints points{};
    t = std::chrono::steady_clock::now();
    FindPictureBounds(art, true, 0, 0, points);
    bounds.push_back(Ms(t));
  }
  PrintFigure("FindPictureBounds on 707x707", vls::bench::Median(bounds), "ms", 3);

  const QString jpeg = dir.filePath(QStringLiteral("big.jpg"));
  Photo(6000, 4000, 7).save(jpeg, "JPEG", 90);
  t = std::chrono::steady_clock::now();
  const ImportOutcome imported = store.Import(PictureTable::Art, jpeg);
  PrintFigure("import of a 24-megapixel JPEG", Ms(t), "ms", 1, imported.id_image > 0 ? "" : "FAILED");
  return 0;
}
