/*
 * Shows an imported room drawing in a modal dialog and hands back the contours and the typed side
 * length once the user accepts. Choose copies the room into the dialog, DrawPreview fills the view
 * and the memo from that copy, and the same copy is returned after OK. Mirroring changes the copy
 * and runs DrawPreview again, so view, memo and result stay in step. Contour 0 is treated as the
 * room's outline throughout, and the others count as its cut-outs.
 */
#include "files/import/ui/svgpreviewdialog.h"

#include "files/cadimport.h"
#include "files/roomrings.h"
#include "platform/numtext.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "files/textids.h"
#include "files/import/textids.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vls::files::import::ui {

namespace {

constexpr TextId TextCaption = txt::DraftLoading;          // "Загрузка чертежа"
constexpr TextId TextParameters = txt::DrawingParameters;  // "Параметры чертежа:"
constexpr TextId TextWidth = txt::WidthImport;             // "Ширина="
constexpr TextId TextLength = txt::Length;                 // "Длина="
constexpr TextId TextCorners = txt::Corners;               // "Углов="
constexpr TextId TextMirror = txt::MirrorImport;           // "Зеркало"
constexpr TextId TextSideAb = txt::AB;                     // "АВ="
constexpr TextId TextScaling = txt::Scaling;               // "Масштабирование:"
constexpr TextId TextRealSize = txt::ActualSize;           // "Действительный размер"
constexpr TextId TextOk = txt::OK;
constexpr TextId TextArea = txt::AreaM2;    // "Площадь, м2="
constexpr TextId TextHoles = txt::CutOuts;  // "Вырезов="
constexpr TextId TextLeftOut = txt::OutlinesLeftOutOutside;  // "Не взято контуров (вне помещения или на его стенах)="
constexpr TextId TextCancel = txt::Cancel;
// The text under this id needs the places %1 and %2: DrawPreview puts the width and the height
// into them.
constexpr TextId TextSmallDrawing =
    txt::DrawingCmSmallerThan;  // "Чертёж %1 × %2 см меньше любого потолка. Введите ниже ..."

// A, B, ..., Z, then A1, B1, ...
QString VertexLabel(qsizetype i) {
  // Index 25 gives Z, 26 gives A1, 27 gives B1 and 52 gives A2.
  const QChar letter(u'A' + int(i % 26));
  return i < 26 ? QString(letter) : letter + QString::number(i / 26);
}

// The first point sets all four limits, so a drawing far from the origin doesn't get (0, 0) pulled
// into its box. Without points the limits stay 0 and the box has no size. Nothing is flipped here:
// top() is the smallest y, which the mapping in paintEvent relies on.
QRectF Bounds(const QList<SvgContour>& contours) {
  bool any = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const SvgContour& c : contours)
    for (const QPointF& p : c) {
      minX = any ? std::min(minX, p.x()) : p.x();
      maxX = any ? std::max(maxX, p.x()) : p.x();
      minY = any ? std::min(minY, p.y()) : p.y();
      maxY = any ? std::max(maxY, p.y()) : p.y();
      any = true;
    }
  return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

}  // namespace

// Draws the contours fitted to the widget, y up.
class SvgContoursView : public QWidget {
 public:
  explicit SvgContoursView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(400, 300);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
  }
  void SetContours(const QList<SvgContour>& contours) {
    m_contours = contours;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QRectF box = Bounds(m_contours);
    // The code below reads m_contours[0], so an empty list must leave here; the view then stays
    // plain white.
    if (m_contours.isEmpty()) return;
    const double margin = 24;
    // The floor of 1e-9 keeps the divisions below defined for a drawing without width or height.
    const double w = std::max(box.width(), 1e-9), h = std::max(box.height(), 1e-9);
    // One scale serves both axes, so proportions hold, and the smaller ratio lets the whole box
    // fit. A 400 × 300 view leaves 352 × 252 inside the margins; a 500 × 300 room gives 0.704 and
    // 0.84, and 0.704 is used.
    const double scale = std::min((width() - 2 * margin) / w, (height() - 2 * margin) / h);
    const auto map = [&](QPointF p) {
      return QPointF(margin + (p.x() - box.left()) * scale, height() - margin - (p.y() - box.top()) * scale);
    };
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype k = 0; k < m_contours.size(); ++k) {
      QPolygonF poly;
      for (const QPointF& p : m_contours[k]) poly << map(p);
      painter.setPen(QPen(k == 0 ? Qt::black : Qt::blue, k == 0 ? 2 : 1));
      painter.drawPolygon(poly);
    }
    const SvgContour& outline = m_contours[0];
    painter.setPen(Qt::red);
    // A rounded wall comes in as many close points: only the points that
    // stand apart from the last one named get their letter, and only the
    // sides long enough on the screen their length, so that both stay
    // readable (the memo lists every side).
    constexpr double kNameSpacing = 16, kShortestLengthSide = 40;
    // Where the last drawn letter belongs on the screen, not the last point passed. On a straight
    // run of points 5 pixels apart the next letter comes at the fourth step, at 20 pixels. Letters
    // follow the index, so skipped points leave gaps and the rest still match the memo.
    QPointF named;
    for (qsizetype i = 0; i < outline.size(); ++i) {
      const QPointF a = outline[i], b = outline[(i + 1) % outline.size()];
      if (i == 0 || QLineF(named, map(a)).length() >= kNameSpacing) {
        painter.drawText(map(a) + QPointF(3, -3), VertexLabel(i));
        named = map(a);
      }
      // Leaving before the pen changes keeps it red for the next letter.
      if (QLineF(map(a), map(b)).length() < kShortestLengthSide) continue;
      painter.setPen(Qt::darkGreen);
      // A length on a side along the edge stays whole inside the view.
      const QString length = vls::FloatToSqlTextF(std::hypot(a.x() - b.x(), a.y() - b.y()), 2);
      const QRectF text = painter.fontMetrics().boundingRect(length);
      QPointF at = map((a + b) / 2);
      // std::clamp requires a lower limit no greater than the upper one; the inner max secures
      // that when the text is wider than the view.
      at.setX(std::clamp(at.x(), 2.0, std::max(2.0, width() - text.width() - 2)));
      // drawText takes y as the baseline, so the smallest y is the text's height: with 0 the
      // digits would lie above the view.
      at.setY(std::clamp(at.y(), text.height(), std::max(text.height(), height() - 2.0)));
      painter.drawText(at, length);
      painter.setPen(Qt::red);
    }
  }

 private:
  QList<SvgContour> m_contours;
};

// The widgets are children of the dialog, so Qt deletes them with it and the raw pointers need no
// cleanup. The text source is kept in m_text because DrawPreview looks its lines up at every
// redraw.
TDlgSvgLoag::TDlgSvgLoag(const TextOf& text, QWidget* parent) : QDialog(parent), m_text(text) {
  setObjectName(QStringLiteral("DlgSvgLoag"));
  setWindowTitle(text(TextCaption, QStringLiteral("Загрузка чертежа")));
  Preview = new SvgContoursView(this);
  MemoParameters = new QPlainTextEdit(this);
  MemoParameters->setObjectName(QStringLiteral("Memo1"));
  MemoParameters->setReadOnly(true);
  MemoParameters->setMaximumWidth(220);
  LabelScaling = new QLabel(text(TextScaling, QStringLiteral("Масштабирование:")), this);
  LabelScaling->setObjectName(QStringLiteral("Label1"));
  LabelRealSize = new QLabel(text(TextRealSize, QStringLiteral("Действительный размер")), this);
  LabelRealSize->setObjectName(QStringLiteral("Label3"));
  LabelSideAb = new QLabel(text(TextSideAb, QStringLiteral("АВ=")), this);
  EditSideAb = new QLineEdit(this);
  EditSideAb->setObjectName(QStringLiteral("Edit1"));
  ButtonOk = new QPushButton(text(TextOk, QStringLiteral("OK")), this);
  ButtonOk->setObjectName(QStringLiteral("Button1"));
  ButtonCancel = new QPushButton(text(TextCancel, QStringLiteral("Отмена")), this);
  ButtonCancel->setObjectName(QStringLiteral("Button2"));
  ButtonMirror = new QPushButton(text(TextMirror, QStringLiteral("Зеркало")), this);
  ButtonMirror->setObjectName(QStringLiteral("Button3"));
  ButtonOk->setDefault(true);

  auto* side = new QVBoxLayout;
  side->addWidget(MemoParameters, 1);
  side->addWidget(LabelScaling);
  side->addWidget(LabelRealSize);
  auto* ab = new QHBoxLayout;
  ab->addWidget(LabelSideAb);
  ab->addWidget(EditSideAb);
  side->addLayout(ab);
  side->addWidget(ButtonMirror);
  side->addWidget(ButtonOk);
  side->addWidget(ButtonCancel);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Preview, 1);
  layout->addLayout(side);

  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonMirror, &QPushButton::clicked, this, [this] { Mirror(); });
  // textEdited reports the user's typing but not setText or clear, so the setText in LengthEdited
  // doesn't lead back into it.
  connect(EditSideAb, &QLineEdit::textEdited, this, [this] { LengthEdited(); });
  resize(900, 600);
}

// Works on copies, so mirroring leaves the caller's room untouched. The dialog may be shown again
// for another drawing: both fields are overwritten and DrawPreview empties the length field before
// exec blocks, so no earlier length carries over. Cancelling or closing the dialog gives nullopt.
std::optional<SvgAccepted> TDlgSvgLoag::Choose(const SvgRoom& room) {
  m_contours = room.contours;
  m_leftOut = room.leftOut;
  DrawPreview();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return SvgAccepted{m_contours, ParseSideLength(EditSideAb->text())};
}

void TDlgSvgLoag::DrawPreview() {
  Preview->SetContours(m_contours);
  // The room's own numbers: its cut-outs lie inside it.
  const QRectF box = Bounds(m_contours.mid(0, 1));
  // These three lines appear even without contours, when the box is empty and both sizes are 0.
  QStringList lines{m_text(TextParameters, QStringLiteral("Параметры чертежа:")),
                    m_text(TextWidth, QStringLiteral("Ширина=")) + vls::FloatToSqlTextF(box.width(), 2),
                    m_text(TextLength, QStringLiteral("Длина=")) + vls::FloatToSqlTextF(box.height(), 2)};
  if (!m_contours.isEmpty()) {
    const SvgContour& outline = m_contours[0];
    lines << m_text(TextCorners, QStringLiteral("Углов=")) + QString::number(outline.size());
    lines << m_text(TextArea, QStringLiteral("Площадь, м2=")) + vls::files::RoomAreaText(vls::files::RingArea(outline));
    lines << m_text(TextHoles, QStringLiteral("Вырезов=")) + QString::number(m_contours.size() - 1);
    if (m_leftOut > 0)
      lines << m_text(TextLeftOut, QStringLiteral("Не взято контуров (вне помещения или на его стенах)=")) +
                   QString::number(m_leftOut);
    // The index wraps round, so the last side closes the ring: four corners give AB, BC, CD and
    // DA.
    for (qsizetype i = 0; i < outline.size(); ++i) {
      const QPointF a = outline[i], b = outline[(i + 1) % outline.size()];
      lines << VertexLabel(i) + VertexLabel((i + 1) % outline.size()) + u'=' +
                   vls::FloatToSqlTextF(std::hypot(a.x() - b.x(), a.y() - b.y()), 2);
    }
    // A drawing smaller than a ceiling is most often drawn in other units:
    // the user is told that the real length of AB scales it.
    if (box.width() <= vls::files::kSmallestRoomCm && box.height() <= vls::files::kSmallestRoomCm)
      lines << QString()
            << m_text(TextSmallDrawing, QStringLiteral("Чертёж %1 × %2 см меньше любого потолка. Введите "
                                                       "ниже действительную длину стороны AB в "
                                                       "сантиметрах: весь чертёж будет масштабирован "
                                                       "по ней"))
                   .arg(vls::FloatToSqlTextF(box.width(), 2), vls::FloatToSqlTextF(box.height(), 2));
  }
  MemoParameters->setPlainText(lines.join(u'\n'));
  EditSideAb->clear();
  LengthEdited();
}

// The redraw empties the length field too, so a length typed before mirroring has to be typed
// again.
void TDlgSvgLoag::Mirror() {
  MirrorSvgContours(m_contours);
  DrawPreview();
}

void TDlgSvgLoag::LengthEdited() {
  if (EditSideAb->text().contains(u',')) {
    // setText moves the cursor to the end. The replacement is one character for one, so the old
    // position is still valid and typing in the middle of the number can go on.
    const int cursor = EditSideAb->cursorPosition();
    EditSideAb->setText(EditSideAb->text().replace(u',', u'.'));
    EditSideAb->setCursorPosition(cursor);
  }
}

DialogSvgPreview::DialogSvgPreview(const TextOf& text, QWidget* parent) : DlgSvgLoag(new TDlgSvgLoag(text, parent)) {}

// The dialog may also have a Qt parent that deletes it first. The QPointer is null by then, so
// this delete does nothing and Show returns nullopt.
DialogSvgPreview::~DialogSvgPreview() { delete DlgSvgLoag; }

std::optional<SvgAccepted> DialogSvgPreview::Show(const SvgRoom& room) {
  if (!DlgSvgLoag) return std::nullopt;
  return DlgSvgLoag->Choose(room);
}

}  // namespace vls::files::import::ui

#include "moc_svgpreviewdialog.cpp"
