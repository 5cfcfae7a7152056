// Speed of the pickers that take a figure from another order, on 100,000
// generated orders (a temporary SQLite file and, when VLS_PG_HOST and friends
// name a server, a scratch PostgreSQL database). The newest orders carry a
// 60-vertex drawing with 20 figures.
//
// Figures, each the median of several runs:
//   <backend>_keystroke_to_preview  a search text typed: the list's statement
//                                   run, its rows read, the first row's
//                                   drawing rebuilt and its preview painted
//                                   (goal: 30 ms SQLite, 60 ms PostgreSQL)
//   reconstruction                  the 60-vertex drawing rebuilt alone (goal: 5 ms)
//
// Usage: bench_pickers [order count] (else VLS_BENCH_ORDERS, else 100,000)

#include "app/upgrade/startupupgrade.h"
#include "bench/support/benchdatabases.h"
#include "bench/support/figures.h"
#include "construct/drawing/storeddrawing.h"
#include "editor/pickers/orderpicker.h"
#include "platform/canvas.h"
#include "platform/database.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vls;

namespace {

constexpr int kRuns = 9;
constexpr int kDrawnOrders = 2000;  // the newest orders carry the large drawing

// A 60-vertex room (a circle of 5 m) and 20 figures: cut-out circles and
// rectangles, cut corners, side points and a curve.
void LargeDrawing(QString& dkoord, QString& bform) {
  dkoord.clear();
  const int n = 60;
  for (int i = 0; i < n; ++i) {
    const double a = -2 * M_PI * i / n;
    dkoord += QStringLiteral("%1;%2;").arg(500 + 500 * std::cos(a), 0, 'f', 4).arg(500 + 500 * std::sin(a), 0, 'f', 4);
  }
  bform = QStringLiteral("Last=%1;").arg(n);
  for (int i = 0; i < n; ++i) bform += QStringLiteral("%1_%2=52.3;").arg(i).arg((i + 1) % n);
  int element = 1;
  for (int k = 0; k < 5; ++k) {
    bform += QStringLiteral("Form%1(6,2,0,%2,10,60,0,15,1,16);").arg(element++).arg(k * 11);
    bform += QStringLiteral("Form%1(1,2,0,%2,5,80,80,30,20,1);").arg(element++).arg(k * 11 + 3);
    bform += QStringLiteral("Form%1(5,0,0,%2,5,5);").arg(element++).arg(k * 11 + 6);
    bform += QStringLiteral("Form%1(50,0,0,%2,20);").arg(element++).arg(k * 11 + 8);
  }
}

void Fill(Database& db, int orders) {
  const QString numbers = db.dialect().isPostgres()
                              ? QStringLiteral("select n from generate_series(1, %1) as g(n)")
                              : QStringLiteral(
                                    "with recursive g(n) as (select 1 union all select n+1 from g "
                                    "where n < %1) select n from g");
  QString dkoord, bform;
  LargeDrawing(dkoord, bform);
  db.exec(QStringLiteral("insert into zakaz(id_server,numzak,numzaks,nik,zakdate,nsatzak,status,fmultfakt,id_man,"
                         "dkoord,bform,steps) "
                         "select n, n, cast(n as text), 'Дилер' || (n % 40), 44000 + n * 0.01, 1 + n % 5, "
                         "case when n % 25 = 0 then 1 else 0 end, 0, 1, "
                         "case when n > %2 then ? else '0;0;0;300;400;300;400;0;' end, "
                         "case when n > %2 then ? else 'Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;' end, 31 "
                         "from (%1) s")
              .arg(numbers.arg(orders))
              .arg(orders - kDrawnOrders),
          {dkoord, bform});
  db.exec(db.dialect().isPostgres() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
}

double TimeMs(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  work();
  return double(t.nsecsElapsed()) / 1e6;
}

double MedianMs(const std::function<void()>& work) {
  std::vector<double> t;
  for (int i = 0; i < kRuns; ++i) t.push_back(TimeMs(work));
  return vls::bench::Median(t);
}

void Preview(const editor::pickers::RecentOrderPicker& picker, QImage& image) {
  PainterCanvas canvas(image);
  drawing::PaintPreview(canvas, image.width(), image.height(), picker.OutlineX(), picker.OutlineY(),
                        drawing::PreviewScale(picker.Extent(), image.width(), image.height()));
}

void Run(Database& db, const char* backend, int orders) {
  const StartupUpgradeResult up = RunStartupUpgrade(db, {});
  if (!up.ok) {
    std::fprintf(stderr, "%s: upgrade failed: %s\n", backend, qPrintable(up.errorText));
    return;
  }
  QElapsedTimer fill;
  fill.start();
  Fill(db, orders);
  vls::bench::PrintFigure(std::string(backend) + "_generate_" + std::to_string(orders) + "_orders",
                          double(fill.elapsed()), "ms", 0);
  editor::pickers::RecentOrderPicker picker(db, orders::RecentOrderList::PolygonPicker);
  QImage image(264, 261, QImage::Format_RGB32);
  // The texts typed one key after the other; each matches among the newest orders.
  const QStringList keys{QStringLiteral("Дилер1"), QStringLiteral("Дилер1-"), QStringLiteral("Дилер1-9"),
                         QStringLiteral("Дилер1-99")};
  int shown = 0;
  size_t points = 0;
  int key = 0;
  const double keystroke = MedianMs([&] {
    const QString& text = keys[key++ % keys.size()];
    if (!picker.Search(text)) return;
    Preview(picker, image);
    shown = static_cast<int>(picker.Rows().size());
    points = picker.OutlineX().size();
  });
  vls::bench::PrintFigure(std::string(backend) + "_keystroke_to_preview", keystroke, "ms", 1,
                          std::to_string(shown) + " rows listed, outline of " + std::to_string(points) + " points");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  int orders = std::max(kDrawnOrders + 100, vls::bench::OrdersToGenerate(100000));
  if (argc > 1) orders = std::max(kDrawnOrders + 100, atoi(argv[1]));

  {
    QString dkoord, bform;
    LargeDrawing(dkoord, bform);
    drawing::StoredDrawingReader reader;
    size_t contours = 0, points = 0;
    const double rebuild = MedianMs([&] {
      const drawing::StoredDrawing d = reader.Rebuild({dkoord, bform, 31});
      contours = d.ContourX.size();
      points = d.ContourX[0].size();
    });
    vls::bench::PrintFigure("reconstruction", rebuild, "ms", 2,
                            std::to_string(contours) + " contours, outline of " + std::to_string(points) + " points");
  }
  return vls::bench::RunOnBackends(QStringLiteral("vls_bench_pickers"),
                                   [orders](Database& db, const char* backend) { Run(db, backend, orders); });
}
