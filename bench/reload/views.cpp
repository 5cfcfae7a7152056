// Speed of the drawing views: painting the multi-texture page of a ceiling
// welded from six parts (each part order's seams laid again, the parts grid
// read in one statement, the parent's sums stored) into a 1000 x 700 bitmap on
// SQLite; and repainting the construction canvas while a room of 100 vertices
// with grid and dimensions is panned at 1000 x 800. Prints "name: value unit".

#include "bench/support/figures.h"
#include "editor/constructionview.h"
#include "editor/views/multitexture.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "platform/schema/schemabuilder.h"
#include "texts/languagefill.h"
#include "texts/textdata.h"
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

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

using vls::bench::Median;

// Six parts of 200 x 400 cm side by side; every part order accepted with its
// own measured room, so each paint lays its strips again.
double MultiPage(vls::Database& db, const vls::TextTable& texts) {
  vls::drawing::DrawingState drawing;
  drawing.ContourX = {{0, 0, 1200, 1200}};
  drawing.ContourY = {{0, 400, 400, 0}};
  // Free points 0..3 are the outline; the division points follow: top 4..8, bottom 9..13.
  QString fpoint;
  int number = 1;
  for (int k = 1; k <= 5; ++k) fpoint += QStringLiteral("Form%1(1,%2,400);").arg(number++).arg(200 * k);
  for (int k = 1; k <= 5; ++k) fpoint += QStringLiteral("Form%1(1,%2,0);").arg(number++).arg(200 * k);
  auto top = [](int k) { return k == 0 ? 1 : k == 6 ? 2 : 3 + k; };
  auto bottom = [](int k) { return k == 0 ? 0 : k == 6 ? 3 : 8 + k; };
  for (int p = 0; p < 6; ++p) {
    const qint64 child = db.insertReturningKey(
        QStringLiteral("insert into zakaz (status, steps, sopl, susad, splen, splenm, dang, pform, nik, numzak, dvers, "
                       "bform, kusad, kusady, shovshift) values (0, 63, 8, 8.2, 8.5, 8.6, 4, 12, 'N', ?, '1', "
                       "'Last=4;0_1=400;1_2=200;2_3=400;0_3=200;0_2=447.21;Shov(0,0,1,1,0,0);', 0.07, 0.01, 0)"),
        {QString::number(p + 1)}, QStringLiteral("id_zakaz"));
    fpoint += QStringLiteral("Form%1(2,1,1,0.07,0.01,%2,0,%3,0,%4,0,%5,0,%6,0);")
                  .arg(number++)
                  .arg(child)
                  .arg(bottom(p))
                  .arg(top(p))
                  .arg(top(p + 1))
                  .arg(bottom(p + 1));
  }
  const qint64 parent =
      db.insertReturningKey(QStringLiteral("insert into zakaz (status, spayk, fpoint) values (0, 1, ?)"), {fpoint},
                            QStringLiteral("id_zakaz"));
  vls::drawing::FilmLookup films;
  films.texture = [](int) { return std::optional<vls::drawing::PartFilm>({QStringLiteral("Film (150)"), 150}); };
  films.colourName = [](int) { return std::optional<QString>(QStringLiteral("white")); };
  vls::editor::MultiTextureView view(db, texts, films);
  view.GridOn = true;
  QImage bitmap(1000, 700, QImage::Format_RGB32);
  std::vector<double> times;
  std::size_t parts = 0;
  for (int run = 0; run < 21; ++run) {
    const auto start = Clock::now();
    vls::PainterCanvas canvas(bitmap);
    const vls::editor::MultiPage page =
        view.Paint(canvas, bitmap.width(), bitmap.height(), true, drawing, {parent, true, fpoint});
    times.push_back(Ms(Clock::now() - start));
    parts = page.keys.size();
  }
  if (parts != 6) std::fprintf(stderr, "multi-texture page: %zu parts instead of 6\n", parts);
  return Median(times);
}

// A room of 100 vertices on an ellipse, its sides and a fan of diagonals
// measured, panned by 200 mouse moves of 3 pixels.
double PanConstruction() {
  const int n = 100;
  vls::editor::ConstructionPicture picture;
  picture.outlineBuilt = true;
  for (int i = 0; i < n; ++i) {
    const double t = -2.0 * std::numbers::pi * i / n;
    picture.x.push_back(600 + 580 * std::cos(t));
    picture.y.push_back(400 + 390 * std::sin(t));
  }
  DoubleRows measured(n, std::vector<double>(n, 0.0));
  auto d = [&](int i, int j) { return std::hypot(picture.x[i] - picture.x[j], picture.y[i] - picture.y[j]); };
  for (int i = 0; i < n; ++i) measured[i][(i + 1) % n] = measured[(i + 1) % n][i] = d(i, (i + 1) % n);
  for (int j = 2; j < n - 1; ++j) measured[0][j] = measured[j][0] = d(0, j);
  picture.measured = &measured;
  vls::editor::ConstructionView view;
  view.grid = true;
  view.showSizes = true;
  view.Resize(1000, 800, picture);
  QImage bitmap(1000, 800, QImage::Format_RGB32);
  std::vector<double> times;
  view.MouseDown(500, 400);
  for (int step = 1; step <= 200; ++step) {
    const auto start = Clock::now();
    view.MouseMove(500 + 3 * step % 300, 400 + step % 50);
    vls::PainterCanvas canvas(bitmap);
    view.Paint(canvas, picture);
    times.push_back(Ms(Clock::now() - start));
  }
  view.MouseUp();
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  vls::Database db(QStringLiteral("bench_views"));
  if (!db.openSqlite(dir.filePath(QStringLiteral("views.db")))) {
    std::fprintf(stderr, "cannot open the benchmark database\n");
    return 1;
  }
  db.exec(vls::schema::CreateTableSql(*vls::schema::FindTable(QStringLiteral("zakaz")), db.dialect()));
  vls::TextTable texts;
  vls::FillLanguageTable(texts, vls::BuiltInTexts::Embedded(), {});
  vls::bench::PrintFigure("multitexture_page_6_parts_median", MultiPage(db, texts), "ms", 2, "goal under 50 ms");
  vls::bench::PrintFigure("construction_canvas_pan_100_vertices_grid_sizes_1000x800_median", PanConstruction(), "ms", 2,
                          "goal under 8 ms");
  return 0;
}
