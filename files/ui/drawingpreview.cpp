/*
 * Shows a CAD drawing as a picture with a list of its figures and lets the user accept or refuse
 * it. The dialog works on the caller's CadDrawing by reference: choosing another unit changes that
 * drawing in place, and Refresh then rebuilds picture, text and OK button from it. The caller
 * therefore reads the result from its own drawing after the dialog closes, and the drawing must
 * outlive the dialog.
 */
#include "files/ui/drawingpreview.h"

#include "construct/drawing/pointlabels.h"
#include "files/roomrings.h"
#include "platform/numtext.h"
#include "construct/textids.h"
#include "files/textids.h"

#include <QComboBox>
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

#include <cmath>

namespace vls::files::ui {
namespace {

constexpr TextId TextCancel = txt::Cancel;
constexpr TextId TextCaption = txt::DraftLoading;  // "Загрузка чертежа", the caption the language pass gives the dialog
constexpr TextId TextParameters = txt::DrawingParameters;
constexpr TextId TextWidth = txt::WidthImport;
constexpr TextId TextLength = txt::Length;
constexpr TextId TextCorners = txt::Corners;
constexpr TextId TextOpenChains = txt::OpenChains;
constexpr TextId TextUnits = txt::DrawingUnits;
constexpr TextId TextArea = txt::AreaM2;
constexpr TextId TextHoles = txt::CutOuts;
constexpr TextId TextLeftOut = txt::OutlinesLeftOutOutside;

constexpr int kPictureWidth = 520, kPictureHeight = 440;

// Draws one closed ring with its corner names. (x0, y0) is the pixel of the drawing's origin, and
// y is subtracted because pixels count downwards: with y0 = 420 and scale 80, a point at y = 2
// lands on pixel row 260.
void DrawRing(QPainter& painter, const CShape& ring, double x0, double y0, double scale) {
  QPolygonF polygon;
  for (const pointdata& p : ring.Points) polygon << QPointF(x0 + std::round(scale * p.x), y0 - std::round(scale * p.y));
  painter.drawPolygon(polygon);
  // A curve comes in as many close points: only those that stand apart from
  // the last one named get their name, so that the names stay readable.
  constexpr double kNameSpacing = 16;
  QPointF named;
  bool any = false;
  for (qsizetype i = 0; i < polygon.size(); ++i) {
    // polygon was filled point by point from ring.Points, so one index serves both. A point
    // without a name gets neither dot nor text.
    if (ring.Points[i].name.isEmpty()) continue;
    painter.drawEllipse(polygon[i], 2, 2);
    // The distance is taken from the last name drawn, not from the previous point. With points 10
    // pixels apart on a straight line, the first, third and fifth are named.
    if (any && QLineF(named, polygon[i]).length() < kNameSpacing) continue;
    painter.drawText(polygon[i] + QPointF(3, -3), ring.Points[i].name);
    named = polygon[i];
    any = true;
  }
}

}  // namespace

DrawingPreview::DrawingPreview(CadDrawing& drawing, const std::function<QString(vls::TextId)>& text, QWidget* parent)
    : QDialog(parent), m_drawing(drawing), m_text(text) {
  setObjectName(QStringLiteral("TDlgSvgLoag"));
  setWindowTitle(text(TextCaption));
  Image = new QLabel(this);
  Image->setObjectName(QStringLiteral("Image"));
  Image->setFixedSize(kPictureWidth, kPictureHeight);
  MemoParameters = new QPlainTextEdit(this);
  MemoParameters->setObjectName(QStringLiteral("Memo1"));
  MemoParameters->setReadOnly(true);
  MemoParameters->setMaximumWidth(240);
  UnitLabel = new QLabel(text(TextUnits), this);
  UnitBox = new QComboBox(this);
  UnitBox->setObjectName(QStringLiteral("UnitBox"));
  for (DrawingUnit unit : kDrawingUnits) {
    // The unit travels as the item's data, so the change handler does not depend on the order of
    // the list.
    UnitBox->addItem(DrawingUnitName(unit, text), int(unit));
    if (unit == drawing.unit) UnitBox->setCurrentIndex(UnitBox->count() - 1);
  }
  UnitLabel->setVisible(drawing.unitless);
  UnitBox->setVisible(drawing.unitless);
  // Connected only after the list is filled: adding the first item and choosing the current one
  // both change the index, and would otherwise rescale the drawing and call Refresh before Buttons
  // exists.
  connect(UnitBox, &QComboBox::currentIndexChanged, this, [this] {
    SetDrawingUnit(m_drawing, DrawingUnit(UnitBox->currentData().toInt()),
                   [](int i) { return vls::drawing::PointLabel(i, false); });
    Refresh();
  });
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  Buttons->button(QDialogButtonBox::Cancel)->setText(text(TextCancel));
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* side = new QVBoxLayout;
  side->addWidget(MemoParameters, 1);
  side->addWidget(UnitLabel);
  side->addWidget(UnitBox);
  auto* row = new QHBoxLayout;
  row->addWidget(Image);
  row->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(Buttons);
  Refresh();
}

// Rebuilds everything shown from m_drawing, so it has to run after each change of the drawing. The
// constructor calls it last, when all the widgets it writes to exist.
void DrawingPreview::Refresh() {
  const CadShapes& shapes = m_drawing.shapes;
  const AssembledOutline& outline = m_drawing.outline;
  QPixmap picture(kPictureWidth, kPictureHeight);
  picture.fill(Qt::white);
  {
    // The inner block ends the painter before the pixmap is handed to the label.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::blue));
    // Each ring is filled white and so covers what earlier rings drew beneath it; an outline that
    // came after its cut-outs would hide them.
    painter.setBrush(Qt::white);
    const double extent = outline.width > outline.length ? outline.width : outline.length;
    // The larger side is fitted into both picture sides less a margin of 20 pixels all round. For
    // a room 5 by 4 that is min(400 / 5, 480 / 5) = 80 pixels per unit.
    const double scale = std::min((kPictureHeight - 40) / extent, (kPictureWidth - 40) / extent);
    for (size_t i = 0; i < shapes.contours.size(); ++i)
      DrawRing(painter, *shapes.contours[i], 20, kPictureHeight - 20, scale);
  }
  Image->setPixmap(picture);
  const auto line = [this](vls::TextId id, const QString& value) { return QLatin1Char('\n') + m_text(id) + value; };
  QString memo = m_text(TextParameters) + line(TextWidth, vls::FloatToSqlTextF(outline.width, 2)) +
                 line(TextLength, vls::FloatToSqlTextF(outline.length, 2)) +
                 line(TextCorners, QString::number(outline.pointCount)) +
                 line(TextArea, RoomAreaText(outline.mainArea)) + line(TextHoles, QString::number(outline.holes));
  // What of the file is not in the drawing: the user sees it before taking
  // the drawing over.
  const int leftOut = outline.crossing + outline.outside;
  if (leftOut > 0) memo += line(TextLeftOut, QString::number(leftOut));
  if (outline.openChains > 0) memo += line(TextOpenChains, QString::number(outline.openChains));
  const QString problem = CadProblemMessage(m_drawing, m_text);
  if (!problem.isEmpty()) memo += QStringLiteral("\n\n") + problem;
  MemoParameters->setPlainText(memo);
  // A unitless drawing may arrive here as too small; OK then stays disabled until a chosen unit
  // clears the problem.
  Buttons->button(QDialogButtonBox::Ok)->setEnabled(m_drawing.problem == CadDrawing::Problem::None);
}

}  // namespace vls::files::ui
