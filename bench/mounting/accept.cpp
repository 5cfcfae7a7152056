// Speed of "Принять" on the mounting tab: a drawing text of 300 element
// records, one light rebuilt from its page values, the text stored through
// the drawing tabs' store step on SQLite, the row read back and the plan
// repainted. Prints "name: value unit" lines.

#include "bench/support/figures.h"
#include "editor/drawingedits.h"
#include "editor/mounting/mountedits.h"
#include "editor/mounting/mountmouse.h"
#include "mounting/planpainter.h"
#include "editor/shapes/shapeselements.h"
#include "platform/database.h"
#include "platform/schema/schemabuilder.h"
#include "platform/schema/schematables.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

// Two timed loops of 40 runs share one stored order, one plan input and one paint result. Each run
// ends with the drawing text read back from the row and the plan painted from that text, so the
// record lists the next run starts from match the text it edits.
int main(int argc, char** argv) {
  // Qt picks its platform plugin while the application object is built, so the variable has to be
  // set first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  using namespace vls::mounting;

  // Declared before the database so that it is destroyed after it: the connection is gone by the
  // time the directory and its file are removed.
  QTemporaryDir dir;
  vls::Database db(QStringLiteral("bench_mounting_accept"));
  if (!db.openSqlite(dir.filePath(QStringLiteral("accept.db")))) {
    std::fprintf(stderr, "cannot open the benchmark database\n");
    return 1;
  }
  for (const char* table : {"zakaz", "client", "movusers", "sdparam"})
    db.exec(vls::schema::CreateTableSql(*vls::schema::FindTable(QString::fromLatin1(table)), db.dialect()));

  QString text = QStringLiteral("Last=4;");
  // Positions stay inside the 600 x 400 room: record 1 lies at 21, 27 and record 300 at 320, 320,
  // since 2100 % 360 is 300.
  for (int i = 1; i <= 300; ++i)
    text += QStringLiteral("Form%1(20,0,1,0,%2.0000,%3.0000,4.0000);").arg(i).arg(20 + i % 560).arg(20 + (i * 7) % 360);
  const qint64 id = db.insertReturningKey(QStringLiteral("insert into zakaz (bform, steps, status) values (?, 4, 0)"),
                                          {text}, QStringLiteral("id_zakaz"));
  vls::editor::DrawingEdits edits(db);

  PlanInput in;
  in.orderLoaded = true;
  in.contourX = {{0, 600, 600, 0}};
  in.contourY = {{0, 0, 400, 400}};
  in.vertexCount = 4;
  in.imageSize = QSize(1200, 800);
  struct Texts final : PlanHost {
    QString Text(vls::TextId id) const override { return QStringLiteral("Элемент %1").arg(id.number()); }
  } texts;
  // The input keeps only a pointer, so the texts object must outlive every paint below.
  in.host = &texts;
  QImage image(in.imageSize, QImage::Format_RGB32);
  in.drawingText = text;
  // This untimed paint fills the three parallel lists from which the first run picks its record.
  PlanResult plan = PaintPlanImage(in, image);

  std::vector<double> times;
  for (int run = 0; run < 40; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const int line = 150;
    const ListedRecord listed{plan.recordIndices[line], plan.elementNumbers[line], plan.elementKinds[line]};
    // The result is dereferenced unchecked, which relies on the plan having been painted from this
    // very text.
    MountElement e = *ListedElement(in.drawingText, listed);
    // The value alternates between 5 and 6, and the generated text holds 4, so every run hands the
    // store step a text that differs from the stored one: 4 to 5, 5 to 6, 6 to 5.
    e.values[2] = 5 + run % 2;
    const QString changed = ReplaceListedRecord(in.drawingText, listed, AcceptedRecord(e));
    vls::editor::shapes::StoreDrawingText(db, edits, id, vls::editor::shapes::StoreCaller::Mounting, in.drawingText,
                                          changed);
    in.drawingText = db.scalar(QStringLiteral("select bform from zakaz where id_zakaz=?"), {id}).toString();
    plan = PaintPlanImage(in, image);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  vls::bench::PrintFigure("mounting_accept_300_records_median", vls::bench::Median(times), "ms", 2);

  // A drag of the 150th light: two presses on it, then the release stores the
  // moved record, reads the row back and repaints the plan (the timed part).
  int selected = -1;
  // A local struct cannot use the variables of main directly, so it takes references to them; what
  // a store or a selection changes here is seen at once by the loop below.
  struct Host final : MountMouseHost {
    Host(PlanInput& in, PlanResult& plan, QImage& image, vls::Database& db, vls::editor::DrawingEdits& edits, qint64 id,
         int& selected)
        : in(in), plan(plan), image(image), db(db), edits(edits), id(id), selected(selected) {}
    MountScene scene() const override {
      MountScene scene;
      scene.scale = plan.scale;
      scene.imageHeight = in.imageSize.height();
      scene.x = plan.planX;
      scene.y = plan.planY;
      scene.drawingText = in.drawingText;
      // Lines keep the order of the plan's lists, so the selected line indexes both alike.
      for (size_t line = 0; line < plan.recordIndices.size(); ++line)
        scene.lines.push_back({plan.recordIndices[line], plan.elementNumbers[line], plan.elementKinds[line]});
      scene.selectedLine = selected;
      return scene;
    }
    MountElement pageElement(int) const override {
      const ListedRecord listed{plan.recordIndices[150], plan.elementNumbers[150], plan.elementKinds[150]};
      return *ListedElement(in.drawingText, listed);
    }
    // The row is read back and the plan repainted whatever the outcome, which keeps text and
    // record lists in step; only a written text counts as success.
    bool store(const QString& changed) override {
      const auto outcome = vls::editor::shapes::StoreDrawingText(
          db, edits, id, vls::editor::shapes::StoreCaller::Mounting, in.drawingText, changed);
      in.drawingText = db.scalar(QStringLiteral("select bform from zakaz where id_zakaz=?"), {id}).toString();
      plan = PaintPlanImage(in, image);
      return outcome == vls::editor::shapes::StoreOutcome::Written;
    }
    void selectLine(int line) override { selected = line; }
    PlanInput& in;
    PlanResult& plan;
    QImage& image;
    vls::Database& db;
    vls::editor::DrawingEdits& edits;
    qint64 id;
    int& selected;
  } host(in, plan, image, db, edits, id, selected);
  MountMouse mouse(host);
  std::vector<double> releases;
  for (int run = 0; run < 40; ++run) {
    // Looked up anew in each run, because the previous release moved the light and repainted the
    // plan.
    const ListedRecord listed{plan.recordIndices[150], plan.elementNumbers[150], plan.elementKinds[150]};
    const MountElement light = *ListedElement(in.drawingText, listed);
    const QPoint at = PlanPixel(light.value(0), light.value(1), plan.scale, in.imageSize.height());
    selected = -1;  // the first press selects, the second arms the drag
    mouse.Press({QPointF(at)});
    mouse.Press({QPointF(at)});
    // The shift alternates between 12 pixels right and 12 left, so the light swings about its
    // place instead of drifting across the room over 40 runs.
    const QPointF to = QPointF(at) + QPointF(run % 2 ? -12 : 12, 0);
    const auto start = std::chrono::steady_clock::now();
    mouse.Release({to});
    releases.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  vls::bench::PrintFigure("mounting_drag_release_300_records_median", vls::bench::Median(releases), "ms", 2);
  return 0;
}
