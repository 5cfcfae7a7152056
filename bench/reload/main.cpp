// Speed of an order change on the construction tab: the drawing reload of a
// stored order (row, measurements, drawing build) and the painting of the
// construction canvas into a 1000 x 650 bitmap, for a room of 40 vertices with
// 5 element records, on SQLite. Also the first build of the same room solved
// from its measurements, and the picture of an unsolvable room of 60 vertices
// (its sides and diagonals that contradict each other) placed and painted as
// at every typed measurement. Prints "name: value unit" lines.

#include "bench/support/figures.h"
#include "construct/drawing/coordinates.h"
#include "construct/outline.h"
#include "editor/constructionview.h"
#include "editor/drawingreload.h"
#include "editor/partialconstruction.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/schema/schemabuilder.h"
#include "platform/settings.h"
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "construct/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

// A convex room of n corners on an ellipse of 7.6 by 5.4 m, its sides and a
// fan of diagonals from vertex 0 measured, and `elements` element records.
std::pair<QString, QString> MakeOrder(int n, int elements) {
  std::vector<double> x, y;
  for (int i = 0; i < n; ++i) {
    const double t = -2.0 * std::numbers::pi * i / n;
    x.push_back(std::round(380.0 * std::cos(t) * 10.0) / 10.0);
    y.push_back(std::round(270.0 * std::sin(t) * 10.0) / 10.0);
  }
  auto d = [&](int i, int j) { return vls::FloatToSqlTextF(std::hypot(x[i] - x[j], y[i] - y[j]), 1); };
  QString bform = QStringLiteral("Last=%1;").arg(n);
  for (int i = 0; i < n; ++i) bform += QStringLiteral("%1_%2=%3;").arg(i).arg((i + 1) % n).arg(d(i, (i + 1) % n));
  for (int j = 2; j < n - 1; ++j) bform += QStringLiteral("0_%1=%2;").arg(j).arg(d(0, j));
  for (int e = 0; e < elements; ++e) {
    const int corner = (e * 7) % n;
    switch (e % 5) {
      case 0:
        bform += QStringLiteral("Form%1(6,2,0,%2,20,40,0,8,2,16);").arg(e + 1).arg(corner);
        break;
      case 1:
        bform += QStringLiteral("Form%1(50,0,0,%2,5);").arg(e + 1).arg(corner);
        break;
      case 2:
        bform += QStringLiteral("Form%1(1,2,0,%2,10,20,20,15,10,1);").arg(e + 1).arg(corner);
        break;
      case 3:
        bform += QStringLiteral("Form%1(5,0,0,%2,4,4);").arg(e + 1).arg(corner);
        break;
      default:
        bform += QStringLiteral("Form%1(17,0,0,%2,5,5,6);").arg(e + 1).arg(corner);
        break;
    }
  }
  vls::construct::StandardPosition(x, y, true);
  return {bform, vls::drawing::CoordinateText(x, y)};
}

// A room of n corners on an ellipse with its sides, the diagonals skipping one
// vertex, and a fan of diagonals from vertex 0 that are 8 % too long.
DoubleRows ContradictoryRoom(int n) {
  std::vector<double> x, y;
  for (int i = 0; i < n; ++i) {
    const double t = -2.0 * std::numbers::pi * i / n;
    x.push_back(380.0 * std::cos(t));
    y.push_back(270.0 * std::sin(t));
  }
  DoubleRows d(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n), 0.0));
  auto set = [&](int i, int j, double v) {
    d[static_cast<size_t>(i)][static_cast<size_t>(j)] = d[static_cast<size_t>(j)][static_cast<size_t>(i)] = v;
  };
  auto length = [&](int i, int j) { return std::hypot(x[i] - x[j], y[i] - y[j]); };
  for (int i = 0; i < n; ++i) set(i, (i + 1) % n, length(i, (i + 1) % n));
  for (int i = 0; i + 2 < n; ++i) set(i, i + 2, length(i, i + 2));
  for (int j = 3; j < n - 1; j += 2) set(0, j, length(0, j) * 1.08);
  return d;
}

using vls::bench::Median;

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  vls::Database db(QStringLiteral("bench_reload"));
  if (!db.openSqlite(dir.filePath(QStringLiteral("bench.db")))) {
    std::fprintf(stderr, "%s\n", qPrintable(db.errorText()));
    return 1;
  }
  for (const char* table : {"zakaz", "client", "vlnimage", "applyimage"})
    db.exec(vls::schema::CreateTableSql(*vls::schema::FindTable(QString::fromLatin1(table)), db.dialect()));
  vls::TextTable texts;
  vls::FillLanguageTable(texts, vls::BuiltInTexts::Embedded(), {});
  vls::Settings settings;
  settings.f_Peres = true;

  const auto [bform, dkoord] = MakeOrder(40, 5);
  const qint64 stored = db.insertReturningKey(
      QStringLiteral("insert into zakaz (bform, dkoord, steps, status, canupdate) values (?, ?, 28, 0, 0)"),
      {bform, dkoord}, QStringLiteral("id_zakaz"));
  const qint64 other =
      db.insertReturningKey(QStringLiteral("insert into zakaz (bform, steps, status, canupdate) values "
                                           "('Last=4;0_1=300;1_2=400;2_3=300;0_3=400;0_2=500;', 4, 0, 0)"),
                            {}, QStringLiteral("id_zakaz"));

  vls::editor::DrawingReload reload(db, texts, settings);
  vls::editor::ConstructionView view;
  view.bitmapWidth = 1000;
  view.bitmapHeight = 650;
  QImage bitmap(view.bitmapWidth, view.bitmapHeight, QImage::Format_RGB32);

  auto orderChange = [&](qint64 id) {
    const auto t0 = std::chrono::steady_clock::now();
    reload.OrderChanged();
    const vls::editor::ReloadOutcome out = reload.Run(id, vls::editor::ReloadInputs{});
    vls::editor::ConstructionPicture picture;
    picture.outlineBuilt = reload.Drawing().DrawingValid;
    picture.x = reload.Drawing().VertexX;
    picture.y = reload.Drawing().VertexY;
    picture.measured = &reload.Drawing().MeasuredDistances;
    view.Refit(picture);
    {
      vls::PainterCanvas canvas(bitmap);
      view.Paint(canvas, picture);
    }
    const auto t1 = std::chrono::steady_clock::now();
    if (!picture.outlineBuilt) std::fprintf(stderr, "order %lld not built\n", static_cast<long long>(id));
    (void)out;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
  };

  std::vector<double> times;
  for (int run = 0; run < 25; ++run) {
    orderChange(other);
    times.push_back(orderChange(stored));
  }
  std::printf("reload_40_vertices_5_elements_stored_median: %.2f ms\n", Median(times));
  std::printf("reload_40_vertices_5_elements_stored_max: %.2f ms\n", *std::max_element(times.begin(), times.end()));

  // The first build after the measurements changed: solved and stored again.
  std::vector<double> solved;
  for (int run = 0; run < 7; ++run) {
    db.exec(QStringLiteral("update zakaz set dkoord=null where id_zakaz=?"), {stored});
    solved.push_back(orderChange(stored));
  }
  std::printf("reload_40_vertices_5_elements_solved_median: %.2f ms\n", Median(solved));

  // An unsolvable room: what its measurements place, painted with its lists.
  const DoubleRows room = ContradictoryRoom(60);
  const std::vector<AngleRecord> noAngles(60);
  const vls::editor::PartialTexts partialTexts{
      texts.text(vls::txt::UnsolvedAngles), texts.text(vls::txt::DraftSelfIntersecting),
      texts.text(vls::txt::CompleteConstructionDeactivateSetting), true, false};
  std::vector<double> partial;
  int placed = 0;
  for (int run = 0; run < 25; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    const vls::editor::PartialLayout layout = vls::editor::PlacePartial(room, noAngles, 60);
    {
      vls::PainterCanvas canvas(bitmap);
      vls::editor::PaintPartial(canvas, layout, bitmap.width(), bitmap.height(), partialTexts);
    }
    partial.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    placed = static_cast<int>(std::count(layout.placed.begin(), layout.placed.end(), 1));
  }
  std::printf("partial_construction_60_vertices_median: %.2f ms\n", Median(partial));
  std::printf("partial_construction_60_vertices_max: %.2f ms\n", *std::max_element(partial.begin(), partial.end()));
  std::printf("partial_construction_60_vertices_placed: %d vertices\n", placed);
  return 0;
}
