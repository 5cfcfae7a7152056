// Speed of the mounting plan: a room of 40 vertices with 200 mounting
// elements of every kind (lights and groups, chandeliers, pipes, split units,
// dimensions, cornices, fans, alarms, walls, transformers, speakers,
// furniture, tiled walls, mounts, sheets), grid on, painted into a 1600 x 1000
// image. Prints "name: value unit" lines.

#include "bench/support/figures.h"
#include "mounting/mountoverlay.h"
#include "mounting/planpainter.h"
#include "platform/canvas.h"

#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cmath>
#include <numbers>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for the labels
  using namespace vls::mounting;

  PlanInput in;
  in.contourX.resize(1);
  in.contourY.resize(1);
  for (int i = 0; i < 40; ++i) {
    const double t = -2.0 * std::numbers::pi * i / 40.0;
    const double r = 1.0 + 0.04 * std::sin(5.0 * t);
    in.contourX[0].push_back(std::round(480.0 * r * std::cos(t) * 10.0) / 10.0);
    in.contourY[0].push_back(std::round(320.0 * r * std::sin(t) * 10.0) / 10.0);
  }
  in.vertexCount = 40;
  in.gridShown = true;
  in.imageSize = QSize(1600, 1000);
  struct Texts final : PlanHost {
    QString Text(vls::TextId id) const override { return QStringLiteral("Элемент %1").arg(id.number()); }
  } texts;
  in.host = &texts;

  // 200 elements cycling through the sixteen kinds, both coordinate modes.
  QString text = QStringLiteral("Last=40;");
  const QString records[] = {
      "(20,0,1,0,%1,%2,4,5,200,0,0)",
      "(20,0,0,%3,%1,%2,4,6,0,0,60)",
      "(21,0,1,0,%1,%2,60,40,30)",
      "(21,1,0,%3,%1,%2,50,0,0)",
      "(22,0,1,0,%1,%2,4)",
      "(23,0,0,%3,%1,%2,11)",
      "(24,0,1,0,%1,%2,80,20,15)",
      "(25,0,0,0,%1,%2,300,400)",
      "(26,0,0,%3,%1,%2,10,200,0)",
      "(27,0,1,0,%1,%2,12)",
      "(28,0,0,%3,%1,%2,8)",
      "(29,0,0,0,%3,)",
      "(30,0,1,0,%1,%2)",
      "(31,0,1,0,%1,%2,40,30,10)",
      "(31,1,0,%3,%1,%2,15,0,0)",
      "(32,0,1,0,%1,%2,60,40,20)",
      "(33,0,0,0,%3,)",
      "(34,0,0,%3,%1,%2)",
      "(35,0,0,0,%3,)",
  };
  for (int i = 0; i < 200; ++i) {
    const QString body = QString(records[i % std::size(records)])
                             .replace(QStringLiteral("%1"), QString::number(30 + (i * 37) % 700))
                             .replace(QStringLiteral("%2"), QString::number(30 + (i * 53) % 500))
                             .replace(QStringLiteral("%3"), QString::number(i % 40));
    text += QStringLiteral("Form%1").arg(i + 1) + body + u';';
  }
  in.drawingText = text;

  QImage image(in.imageSize, QImage::Format_RGB32);
  std::vector<double> times;
  int lines = 0;
  for (int run = 0; run < 60; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const PlanResult plan = PaintPlanImage(in, image);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    lines = static_cast<int>(plan.lines.size());
  }
  vls::bench::PrintFigure("mounting_plan_40_vertices_200_elements_median", vls::bench::Median(times), "ms", 2);
  vls::bench::PrintFigure("mounting_plan_list_lines", lines, "count", 0);

  // One mouse move with a tool armed: the plan copy restored onto the shown
  // picture and a group of four lights drawn over it in green.
  const PlanResult plan = PaintPlanImage(in, image);
  QImage picture = image.copy();
  OverlayInput overlay;
  overlay.page.kind = KindLight;
  overlay.page.mode = 1;
  overlay.page.values = {0, 0, 6, 4, 0, 0, 40};
  overlay.x = plan.planX;
  overlay.y = plan.planY;
  overlay.scale = plan.scale;
  overlay.imageHeight = in.imageSize.height();
  std::vector<double> moves;
  for (int move = 0; move < 400; ++move) {
    overlay.point = QPointF(100 + move % 500, 80 + move % 300);
    const auto start = std::chrono::steady_clock::now();
    {
      vls::PainterCanvas canvas(picture);
      PaintOverlay(overlay, image, canvas);
    }
    moves.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  vls::bench::PrintFigure("mounting_overlay_move_1600x1000_median", vls::bench::Median(moves), "ms", 3);
  return 0;
}
