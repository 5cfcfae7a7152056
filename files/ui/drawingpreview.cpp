#include "files/ui/drawingpreview.h"

#include "platform/numtext.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineF>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPolygonF>
#include <QPushButton>
#include <QVBoxLayout>

namespace vls::files::ui {
namespace {

enum : int {
  TextCancel = 367,
  TextCaption = 842,  // "Загрузка чертежа", the caption the language pass gives the dialog
  TextParameters = 1716,
  TextWidth = 1717,
  TextLength = 1718,
  TextCorners = 1719,
  TextOpenChains = 2505,
};

void DrawRing(QPainter& painter, const CShape& ring, double x0, double y0, double scale) {
  QPolygonF polygon;
  for (const pointdata& p : ring.Points) polygon << QPointF(x0 + std::round(scale * p.x), y0 - std::round(scale * p.y));
  painter.drawPolygon(polygon);
  // A curve comes in as many close points: only those that stand apart from
  // the last one named get their name, so that the names stay readable.
  constexpr double kNameSpacing = 16;
  QPointF named;
  for (qsizetype i = 0; i < polygon.size(); ++i) {
    painter.drawEllipse(polygon[i], 2, 2);
    if (i > 0 && QLineF(named, polygon[i]).length() < kNameSpacing) continue;
    painter.drawText(polygon[i] + QPointF(3, -3), ring.Points[i].name);
    named = polygon[i];
  }
}

}  // namespace

DrawingPreview::DrawingPreview(const CadShapes& shapes, const AssembledOutline& outline,
                               const std::function<QString(int)>& text, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TDlgSvgLoag"));
  setWindowTitle(text(TextCaption));
  const int w = 520, h = 440;
  QPixmap picture(w, h);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::blue));
    painter.setBrush(Qt::white);
    const double extent = outline.width > outline.length ? outline.width : outline.length;
    const double scale = (h - 40) / extent;
    if (outline.mainContour >= 0) DrawRing(painter, *shapes.contours[outline.mainContour], 20, h - 20, scale);
    for (size_t i = 0; i < shapes.contours.size(); ++i)
      if (int(i) != outline.mainContour) DrawRing(painter, *shapes.contours[i], 20, h - 20, scale);
  }
  Image = new QLabel(this);
  Image->setObjectName(QStringLiteral("Image"));
  Image->setPixmap(picture);
  MemoParameters = new QPlainTextEdit(this);
  MemoParameters->setObjectName(QStringLiteral("Memo1"));
  MemoParameters->setReadOnly(true);
  QString memo = text(TextParameters) + QLatin1Char('\n') + text(TextWidth) + vls::FloatToSqlTextF(outline.width, 2) +
                 QLatin1Char('\n') + text(TextLength) + vls::FloatToSqlTextF(outline.length, 2) + QLatin1Char('\n') +
                 text(TextCorners) + QString::number(outline.pointCount);
  // Lines that close no ring are not in the drawing: the user sees that some
  // of the file was left out before taking it over.
  if (outline.openChains > 0) memo += QLatin1Char('\n') + text(TextOpenChains) + QString::number(outline.openChains);
  MemoParameters->setPlainText(memo);
  MemoParameters->setMaximumWidth(220);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(text(TextCancel));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(Image);
  row->addWidget(MemoParameters);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
}

}  // namespace vls::files::ui
