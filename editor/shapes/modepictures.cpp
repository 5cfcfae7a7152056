#include "editor/shapes/modepictures.h"

#include "editor/shapes/figuresketches.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace vls::editor::shapes {

namespace {

// The unit normal to the right of the step a -> b (y down); (0, 0) for no step.
QPointF RightNormal(QPointF a, QPointF b) {
  const QPointF s = b - a;
  const double length = std::hypot(s.x(), s.y());
  if (length == 0) return {};
  return {-s.y() / length, s.x() / length};
}

}  // namespace

std::vector<QPointF> OffsetRun(const std::vector<QPointF>& run, double d, OffsetMode mode) {
  const size_t n = run.size();
  std::vector<QPointF> out(run);
  if (n < 2) return out;
  out.front() = run.front() + d * RightNormal(run[0], run[1]);
  out.back() = run.back() + d * RightNormal(run[n - 2], run[n - 1]);
  for (size_t i = 1; i + 1 < n; ++i) {
    const QPointF before = RightNormal(run[i - 1], run[i]), after = RightNormal(run[i], run[i + 1]);
    const QPointF sum = before + after;
    const double sumLength = std::hypot(sum.x(), sum.y());
    switch (mode) {
      case OffsetMode::Equidistant: {
        // Where the two moved walls meet; a wall turning back on itself keeps the square offset.
        const double dot = QPointF::dotProduct(before, after);
        out[i] = run[i] + (dot > -1 + 1e-9 ? d / (1 + dot) * sum : d * after);
        break;
      }
      case OffsetMode::Bisector:
        out[i] = run[i] + (sumLength > 0 ? d / sumLength * sum : d * after);
        break;
      case OffsetMode::Orthogonal:
        out[i] = run[i] + d * after;
        break;
    }
  }
  return out;
}

QImage LevelTransitionModePicture(OffsetMode mode, const QString& fromHint, const QString& toHint) {
  QImage image(160, 150, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A run of four walls from the top left round an obtuse corner to the bottom left.
  const std::vector<QPointF> run{{50, 32}, {126, 32}, {146, 80}, {126, 128}, {50, 128}};
  const std::vector<QPointF> moved = OffsetRun(run, 18, mode);
  p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
  for (size_t i = 0; i < run.size(); ++i) p.drawLine(run[i], moved[i]);
  p.setPen(QPen(Qt::black, 2));
  p.drawPolyline(run.data(), static_cast<int>(run.size()));
  p.setPen(QPen(QColor(0, 0, 200), 2));
  p.drawPolyline(moved.data(), static_cast<int>(moved.size()));
  DrawPictureHints(p, {{QPoint(15, 25), fromHint}, {QPoint(15, 120), toHint}});
  return image;
}

}  // namespace vls::editor::shapes
