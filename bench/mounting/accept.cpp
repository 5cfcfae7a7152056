// Speed of "Принять" on the mounting tab: a drawing text of 300 element
// records, one light rebuilt from its page values, the text stored through
// the drawing tabs' store step on SQLite, the row read back and the plan
// repainted. Prints "name: value unit" lines.

#include "bench/support/figures.h"
#include "editor/drawingedits.h"
#include "editor/mounting/mountedits.h"
#include "editor/mounting/planpainter.h"
#include "editor/shapes/shapeselements.h"
#include "platform/database.h"
#include "platform/schema/schemabuilder.h"
#include "platform/schema/schematables.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  using namespace vls::mounting;

  QTemporaryDir dir;
  vls::Database db(QStringLiteral("bench_mounting_accept"));
  if (!db.openSqlite(dir.filePath(QStringLiteral("accept.db")))) {
    std::fprintf(stderr, "cannot open the benchmark database\n");
    return 1;
  }
  for (const char* table : {"zakaz", "client", "movusers", "sdparam"})
    db.exec(vls::schema::CreateTableSql(*vls::schema::FindTable(QString::fromLatin1(table)), db.dialect()));

  QString text = QStringLiteral("Last=4;");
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
  in.text = [](int n) { return QStringLiteral("Элемент %1").arg(n); };
  QImage image(in.imageSize, QImage::Format_RGB32);
  in.drawingText = text;
  PlanResult plan = PaintPlanImage(in, image);

  std::vector<double> times;
  for (int run = 0; run < 40; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const int line = 150;
    const ListedRecord listed{plan.recordIndices[line], plan.elementNumbers[line], plan.elementKinds[line]};
    MountElement e = *ListedElement(in.drawingText, listed);
    e.values[2] = 5 + run % 2;
    const QString changed = ReplaceListedRecord(in.drawingText, listed, ElementRecord(e));
    vls::editor::shapes::StoreDrawingText(db, edits, id, vls::editor::shapes::StoreCaller::Mounting, in.drawingText,
                                          changed);
    in.drawingText = db.scalar(QStringLiteral("select bform from zakaz where id_zakaz=?"), {id}).toString();
    plan = PaintPlanImage(in, image);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  vls::bench::PrintFigure("mounting_accept_300_records_median", vls::bench::Median(times), "ms", 2);
  return 0;
}
