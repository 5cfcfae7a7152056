// Speed of the multi-texture window: a ceiling of 60 vertices divided into
// 10 parts, with 8 arcs and 4 splines, on a 1600 x 1000 picture. One recorded
// change (the text written, recorded, the drawing rebuilt, the full painting
// with the lists) and one pointer move in every mode (the overlay over the
// backdrop). Then the child orders of 20 parts of 30 vertices each, made
// and rewritten on a temporary SQLite file and, when VLS_PG_HOST and friends
// name a server (`eval "$(scripts/pg start)"`), on PostgreSQL. Prints
// "name: value unit" lines.

#include "bench/support/figures.h"
#include "construct/drawing/multiparts.h"
#include "editor/multi/childorders.h"
#include "editor/multi/multidesign.h"
#include "editor/multi/multieditor.h"
#include "geometry/multifactory.h"
#include "geometry/partcontour.h"
#include "platform/database.h"
#include "platform/schema/schemabuilder.h"
#include "platform/canvas.h"
#include "texts/texttable.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cmath>
#include <numbers>

using namespace vls::editor::multi;

namespace {

// The steady clock never runs backwards, so a change of the system time can't spoil a span. The
// result keeps fractions of a millisecond.
double Millis(const std::chrono::steady_clock::time_point& from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// 20 strips side by side, each of 30 vertices: 15 up its left side, 15 down
// its right side, which the next strip shares.
void StripParts(CMultiFactory& f) {
  // Strip k spans x from 100k to 100(k+1), and both sides take y from the same expression, 1000 *
  // i / 14. The right side of strip 0 therefore has exactly the coordinates of the left side of
  // strip 1 (x = 100, y from 0 to 1000), listed in the opposite order.
  for (int k = 0; k < 20; ++k) {
    auto* part = new CPartContour;
    for (int i = 0; i < 15; ++i) part->AddPoint(QString(), 100.0 * k, 1000.0 * i / 14);
    for (int i = 14; i >= 0; --i) part->AddPoint(QString(), 100.0 * (k + 1), 1000.0 * i / 14);
    part->TextureId = 1;
    part->ColorId = 1;
    part->ShrinkAcross = 0.07;
    f.Parts.append(part);
  }
}

// Needs a database that is already open; both callers hand over a newly made one. The two tables
// are created in that connection's own SQL dialect before anything is timed.
void BenchChildOrders(vls::Database& db, const std::string& backend) {
  for (const char* table : {"zakaz", "movusers"})
    db.exec(vls::schema::CreateTableSql(*vls::schema::FindTable(QLatin1StringView(table)), db.dialect()));
  CMultiFactory f;
  StripParts(f);
  ChildOrderSession session;
  WeldedSides welded;
  std::vector<double> made, rewritten;
  // Each run inserts its own parent order, numbered 100 to 106, so the first call below always
  // works on a parent that has no children yet.
  for (int run = 0; run < 7; ++run) {
    const qint64 parent = db.insertReturningKey(
        QStringLiteral("insert into zakaz(numzak,numzaks,nik,name,status) values(?,?,'D','Client',0)"),
        {100 + run, QString::number(100 + run)}, QStringLiteral("id_zakaz"));
    // The same parts serve all seven runs. Clearing both attributes drops whatever the previous
    // run left in them, so the first call is timed as a creation.
    for (CShape* p : f.Parts) p->PartAttr1 = p->PartAttr2 = 0;
    auto start = std::chrono::steady_clock::now();
    // LiveChildren is evaluated as an argument, so its time counts in the figure too.
    MakeChildOrders(db, session, parent, f, LiveChildren(db, parent, f), QStringLiteral("Стороны спайки"), welded);
    made.push_back(Millis(start));
    start = std::chrono::steady_clock::now();
    // Same parent and same parts with nothing cleared in between: this call is timed on what the
    // first one left behind.
    MakeChildOrders(db, session, parent, f, LiveChildren(db, parent, f), QStringLiteral("Стороны спайки"), welded);
    rewritten.push_back(Millis(start));
  }
  vls::bench::PrintFigure(backend + "_child_orders_20_parts_made_median", vls::bench::Median(made), "ms", 1,
                          "20 parts of 30 vertices, goal under 300 ms");
  vls::bench::PrintFigure(backend + "_child_orders_20_parts_rewritten_median", vls::bench::Median(rewritten), "ms", 1);
}

void BenchChildOrdersOnBothBackends() {
  {
    // Declared before the database, so it is destroyed after it: the folder is removed only once
    // the Database object using its file is gone.
    QTemporaryDir dir;
    vls::Database db(QStringLiteral("bench_multi_sqlite"));
    if (!db.openSqlite(dir.filePath(QStringLiteral("vqrm.db")))) {
      std::fprintf(stderr, "sqlite: %s\n", qPrintable(db.errorText()));
      // Leaves the whole function, so PostgreSQL is not measured either when SQLite can't be
      // opened.
      return;
    }
    BenchChildOrders(db, "sqlite");
  }
  const QByteArray host = qgetenv("VLS_PG_HOST");
  // An unset variable and an empty one look the same here, and both skip the server part.
  if (host.isEmpty()) {
    std::printf("postgres: skipped (no VLS_PG_HOST; run `eval \"$(scripts/pg start)\"`)\n");
    return;
  }
  vls::PgConnectParams admin;
  admin.host = QString::fromUtf8(host);
  admin.port = qEnvironmentVariableIntValue("VLS_PG_PORT");
  admin.user = QString::fromUtf8(qgetenv("VLS_PG_USER"));
  admin.database = QString::fromUtf8(qgetenv("VLS_PG_DB"));
  const QString scratch = QStringLiteral("vls_bench_multitexture");
  {
    // This connection goes to the configured database because PostgreSQL can't drop the database a
    // session is connected to. Dropping first clears a scratch database left by an interrupted
    // run, which would make the create fail.
    vls::Database a(QStringLiteral("bench_multi_admin"));
    if (!a.openPostgres(admin)) {
      std::fprintf(stderr, "postgres: %s\n", qPrintable(a.errorText()));
      return;
    }
    a.exec(QStringLiteral("drop database if exists ") + scratch);
    a.exec(QStringLiteral("create database ") + scratch);
  }
  {
    vls::PgConnectParams p = admin;
    p.database = scratch;
    vls::Database db(QStringLiteral("bench_multi_pg"));
    if (db.openPostgres(p))
      BenchChildOrders(db, "postgres");
    else
      std::fprintf(stderr, "postgres: %s\n", qPrintable(db.errorText()));
  }
  // The scratch connection's object went out of scope with the block above. That order matters, as
  // PostgreSQL refuses to drop a database while other sessions are using it.
  vls::Database a(QStringLiteral("bench_multi_admin_drop"));
  if (a.openPostgres(admin)) a.exec(QStringLiteral("drop database if exists ") + scratch);
}

// The outline the editor's container is rebuilt from, with no catalogue
// and no pictures.
class OutlineRebuild final : public MultiEditorHost {
 public:
  // Keeps references only, so the factory, the rows and the texts must outlive this object; main
  // declares them before it.
  OutlineRebuild(CMultiFactory& f, const DoubleRows& x, const DoubleRows& y, const vls::TextTable& texts)
      : m_f(f), m_x(x), m_y(y), m_texts(texts) {}
  void Rebuild() override { vls::drawing::BuildMultiTextureParts(m_f, m_x, m_y, false, m_texts, {}); }

 private:
  CMultiFactory& m_f;
  const DoubleRows& m_x;
  const DoubleRows& m_y;
  const vls::TextTable& m_texts;
};

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform plugin when constructed. It
  // replaces any value already in the environment.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for the labels

  // The outline clockwise (y up), 60 vertices on a wavy ellipse.
  DoubleRows x(1), y(1);
  // The negative angle makes the order clockwise: i = 0 gives (500, 0) and i = 15 gives (0, -300).
  // The sine term ripples the radius by 3 %, six waves to a turn, and coordinates are rounded to
  // tenths.
  for (int i = 0; i < 60; ++i) {
    const double t = -2.0 * std::numbers::pi * i / 60.0;
    const double r = 1.0 + 0.03 * std::sin(6.0 * t);
    x[0].push_back(std::round(500.0 * r * std::cos(t) * 10.0) / 10.0);
    y[0].push_back(std::round(300.0 * r * std::sin(t) * 10.0) / 10.0);
  }
  vls::TextTable texts;
  CMultiFactory f;
  OutlineRebuild rebuild(f, x, y, texts);
  MultiEditor e(f, rebuild);
  MultiDesign design(e, QStringLiteral("Арка "), QStringLiteral("Сплайн "));
  e.Reload();

  // A centre point (shape 60), 10 fan parts of 6 sides each around it.
  e.Fields.X = QStringLiteral("0");
  e.Fields.Y = QStringLiteral("0");
  e.AddDot();
  for (int k = 0; k < 10; ++k) {
    // Part k takes seven consecutive outline vertices and then the centre, sharing its last vertex
    // with the next part. For k = 9 that is 54 to 59, then 0, then 60; without the remainder the
    // seventh index would be 60, the centre itself.
    e.PickedShapes = {6 * k, 6 * k + 1, 6 * k + 2, 6 * k + 3, 6 * k + 4, 6 * k + 5, (6 * k + 6) % 60, 60};
    e.PickedDirs = QList<int>(e.PickedShapes.size(), 0);
    e.Fields.Texture = 1;
    e.Fields.Colour = 1;
    e.AddPart();
  }
  // Arc k starts 45 degrees further round than the one before. For k = 0 the points are (100, 0),
  // about (176.4, 23.8) and (250, 0); without the 0.2 radian turn of the middle one they would lie
  // on a straight line, which no circle passes through.
  for (int k = 0; k < 8; ++k) {
    const double a = 2.0 * std::numbers::pi * k / 8.0;
    e.Fields.ArcX1 = QString::number(100 * std::cos(a));
    e.Fields.ArcY1 = QString::number(100 * std::sin(a));
    e.Fields.ArcX2 = QString::number(180 * std::cos(a + 0.2));
    e.Fields.ArcY2 = QString::number(120 * std::sin(a + 0.2));
    e.Fields.ArcX3 = QString::number(250 * std::cos(a));
    e.Fields.ArcY3 = QString::number(150 * std::sin(a));
    e.Fields.ArcN = QStringLiteral("30");
    e.AddArc();
  }
  for (int k = 0; k < 4; ++k) {
    e.NewSpline.Active = true;
    // Six points 100 apart from x = -300 to 200, every second one 30 higher, which gives a zigzag.
    // Each further spline lies 80 higher.
    for (int j = 0; j < 6; ++j) e.NewSpline.AddControlPoint(-300 + 100 * j, -150 + 80 * k + (j % 2) * 30);
    e.Fields.SplineN = QStringLiteral("40");
    e.AddSpline();
  }
  const QSize size(1600, 1000);
  QImage picture(size, QImage::Format_RGB32);
  design.Resized(size, false);
  e.GridOn = true;
  design.DrawGrid(size);
  // Painted once before the timing, so the cost of a first painting stays out of the samples.
  design.PaintDesign(picture);

  std::vector<double> change;
  for (int run = 0; run < 15; ++run) {
    e.Fields.DotRow = 0;
    // Alternates 20 and 10, so each run asks for a different position from the run before.
    e.Fields.X = QString::number(run % 2 ? 10 : 20);
    const auto start = std::chrono::steady_clock::now();
    e.MoveDot();
    design.PaintDesign(picture);
    // Building the row texts belongs to the timed change. The list is checked after the clock is
    // read, and an empty one ends the program with code 1.
    const QStringList rows = design.ArcTexts() + design.SplineTexts() + design.DotTexts() + e.PartTexts;
    change.push_back(Millis(start));
    if (rows.isEmpty()) return 1;
  }
  vls::bench::PrintFigure(
      "multitexture_recorded_change_median", vls::bench::Median(change), "ms", 2,
      QStringLiteral("%1 parts, %2 free shapes").arg(f.Parts.size()).arg(f.Shapes.size()).toStdString());

  // Each set function prepares its mode outside the timed span. All modes act on the same editor
  // and design in the order listed, so state left by one carries over to the next.
  struct Mode {
    const char* name;
    std::function<void()> set;
  };
  const Mode modes[] = {
      {"parts_capture",
       [&] {
         e.SetPage(MultiPage::Parts);
         e.ManualPick = false;
       }},
      {"dots", [&] { e.SetPage(MultiPage::Dots); }},
      {"dot_drag",
       [&] {
         e.SetPage(MultiPage::Dots);
         e.SetDotMode(true);
         const QPoint centre = design.ToScreen(0, 0);
         design.Down({centre.x(), centre.y(), true});
         design.Down({centre.x(), centre.y(), true});
       }},
      {"arc_rubber",
       [&] {
         e.SetPage(MultiPage::Arcs);
         design.Down({400, 500, true});
         design.Down({900, 450, true});
       }},
      {"spline_add",
       [&] {
         e.SetPage(MultiPage::Splines);
         for (int j = 0; j < 5; ++j) design.Down({300 + 100 * j, 400 + 20 * j, true});
       }},
      {"ruler",
       [&] {
         e.SetPage(MultiPage::Parts);
         design.ToggleRuler();
         design.PaintDesign(picture);
         design.Down({500, 500, true});
       }},
  };
  double worst = 0;
  for (const Mode& mode : modes) {
    mode.set();
    std::vector<double> moves;
    // The pointer goes from (300, 300) to (937, 643), inside the picture and never twice at the
    // same place.
    for (int run = 0; run < 50; ++run) {
      const int px = 300 + 13 * run, py = 300 + 7 * run;
      const auto start = std::chrono::steady_clock::now();
      design.Move({px, py, true});
      // Making the canvas counts in the sample; its destruction comes after the clock is read and
      // doesn't.
      vls::PainterCanvas canvas(picture);
      design.PaintOverlay(canvas, px, py);
      moves.push_back(Millis(start));
    }
    const double median = vls::bench::Median(moves);
    // The highest of the modes' medians, not the slowest single move.
    worst = std::max(worst, median);
    vls::bench::PrintFigure(std::string("multitexture_pointer_move_") + mode.name + "_median", median, "ms", 2);
  }
  vls::bench::PrintFigure("multitexture_pointer_move_worst_mode_median", worst, "ms", 2);
  // Returns nothing, so a database that can't be opened is reported on stderr while the program
  // still ends with 0.
  BenchChildOrdersOnBothBackends();
  return 0;
}
