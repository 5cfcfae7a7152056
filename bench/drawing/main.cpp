// Speed of the drawing build of a stored order: a room of 60 vertices with its
// coordinate text and 50 element records, built from its order row in an
// SQLite file as the main window builds it when the order is shown. Prints
// "name: value unit" lines.

#include "bench/support/figures.h"
#include "construct/drawing/orderdrawingbuild.h"
#include "construct/drawing/orderrow.h"
#include "construct/drawing/coordinates.h"
#include "construct/outline.h"
#include "construct/vlsconstructunit.h"
#include "geometry/recordparser.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/schema/schemabuilder.h"
#include "platform/settings.h"
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "texts/texttable.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

using vls::drawing::DrawingBuildReport;

// The two text columns of an order row. MakeOrder writes both from the same corners, main stores
// them in zakaz, and the builder is then given only the store and the row's id, so the text has to
// be read and parsed again to become a drawing.
struct Order {
  QString bform;
  QString dkoord;
};

// A convex room of n corners on an ellipse of 7.6 by 5.4 m, clockwise, its
// sides and the diagonals of a fan from vertex 0 measured to 0.1 cm, and
// `elements` element records of the usual kinds spread over its corners.
Order MakeOrder(int n, int elements) {
  std::vector<double> x, y;
  for (int i = 0; i < n; ++i) {
    const double t = -2.0 * std::numbers::pi * i / n;
    x.push_back(std::round(380.0 * std::cos(t) * 10.0) / 10.0);
    y.push_back(std::round(270.0 * std::sin(t) * 10.0) / 10.0);
  }
  // Distance between two corners as text with one decimal. For n = 60, corner 0 is (380, 0) and
  // corner 15 is (0, -270), about 466.2 apart.
  auto d = [&](int i, int j) { return vls::FloatToSqlTextF(std::hypot(x[i] - x[j], y[i] - y[j]), 1); };
  Order o;
  o.bform = QStringLiteral("Last=%1;").arg(n);
  // The modulo closes the outline: with 60 corners the last side is written as 59_0.
  for (int i = 0; i < n; ++i) o.bform += QStringLiteral("%1_%2=%3;").arg(i).arg((i + 1) % n).arg(d(i, (i + 1) % n));
  // Starts at 2 and stops at n - 2, because 0_1 and the side between n - 1 and 0 are already
  // written as sides. For 60 corners that makes 57 diagonals, which with the 60 sides split the
  // room into 58 triangles.
  for (int j = 2; j < n - 1; ++j) o.bform += QStringLiteral("0_%1=%2;").arg(j).arg(d(0, j));
  for (int e = 0; e < elements; ++e) {
    // 7 and 60 share no factor, so the 50 elements of this benchmark land on 50 different corners.
    // Element 9, for example, goes to 63 % 60 = 3. A corner count divisible by 7 would crowd them
    // onto fewer corners.
    const int corner = (e * 7) % n;
    // The five kinds take turns, so 50 elements give ten of each. Record names count from 1, and
    // the corner is the fourth number in every kind: e = 5 writes Form6 with corner 35.
    switch (e % 5) {
      case 0:
        o.bform += QStringLiteral("Form%1(6,2,0,%2,20,40,0,8,2,16);").arg(e + 1).arg(corner);
        break;
      case 1:
        o.bform += QStringLiteral("Form%1(50,0,0,%2,5);").arg(e + 1).arg(corner);
        break;
      case 2:
        o.bform += QStringLiteral("Form%1(1,2,0,%2,10,20,20,15,10,1);").arg(e + 1).arg(corner);
        break;
      case 3:
        o.bform += QStringLiteral("Form%1(5,0,0,%2,4,4);").arg(e + 1).arg(corner);
        break;
      default:
        o.bform += QStringLiteral("Form%1(17,0,0,%2,5,5,6);").arg(e + 1).arg(corner);
        break;
    }
  }
  // StandardPosition works on copies, which are then written out as the coordinate text; x and y
  // keep the corners that the measurements were taken from.
  std::vector<double> sx = x, sy = y;
  vls::construct::StandardPosition(sx, sy, true);
  o.dkoord = vls::drawing::CoordinateText(sx, sy);
  return o;
}

using vls::bench::Median;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  vls::Database db(QStringLiteral("bench_drawing"));
  if (!db.openSqlite(dir.filePath(QStringLiteral("bench.db")))) {
    std::fprintf(stderr, "%s\n", qPrintable(db.errorText()));
    return 1;
  }
  // Only the order table is created, as the one row inserted below is all the data this benchmark
  // supplies.
  db.exec(vls::schema::CreateTableSql(*vls::schema::FindTable(QStringLiteral("zakaz")), db.dialect()));
  const Order order = MakeOrder(60, 50);
  const qint64 id = db.insertReturningKey(
      QStringLiteral("insert into zakaz (bform, dkoord, steps, canupdate, status) values (?, ?, 28, 0, 0)"),
      {order.bform, order.dkoord}, QStringLiteral("id_zakaz"));

  vls::TextTable texts;
  vls::FillLanguageTable(texts, vls::BuiltInTexts::Embedded(), {});
  texts.setSlot(vls::SlotRussian);
  vls::Settings settings;
  // Engine, parser, store, builder and state are made once and reused by every run, so their
  // construction is not timed. Work done only on the first build would show in the maximum rather
  // than in the median.
  CVLSConstruct engine;
  RecordParser parser;
  vls::drawing::OrderDrawingStore store(db);
  vls::drawing::OrderDrawingBuilder builder(engine, parser, texts, settings);
  vls::drawing::DrawingViewInputs view;
  vls::drawing::DrawingState state;

  std::vector<double> times;
  DrawingBuildReport report;
  // An odd number of runs, so the median is the time of one real run and not a mean of two.
  for (int run = 0; run < 21; ++run) {
    const auto start = std::chrono::steady_clock::now();
    report = builder.Build(store, id, view, state);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  // Checked once after the loop, since report and state hold the outcome of the last run. On
  // failure the errors go to stderr and no figure is printed, so a failed build cannot pass as a
  // fast one.
  if (!state.DrawingValid || !report.errors.isEmpty()) {
    std::fprintf(stderr, "the order was not built: %s\n", qPrintable(report.errors.join(u'\n')));
    return 1;
  }
  vls::bench::PrintFigure("build_order_60_vertices_50_elements_median", Median(times), "ms", 2);
  vls::bench::PrintFigure("build_order_60_vertices_50_elements_max", *std::max_element(times.begin(), times.end()),
                          "ms", 2);
  // The size of what was built, not a time: a change here means that the timings compare different
  // amounts of work.
  vls::bench::PrintFigure("build_order_60_vertices_50_elements_contour_points",
                          static_cast<double>(state.ContourPointIndex.size()), "points", 0);
  return 0;
}
