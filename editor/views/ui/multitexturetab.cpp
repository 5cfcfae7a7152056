/*
 * Builds the page's controls and keeps its picture and parts grid in step with the current order.
 * The zoom, the grid button, the step edit and a settled resize all end in PaintMultiView, which
 * sizes the canvas widget, lets the view paint into a fresh image and copies the returned rows
 * into the table. The last result stays in m_page, where a double click finds the order behind a
 * row. The host supplies the drawing and the order, and switches orders.
 */
#include "editor/views/ui/multitexturetab.h"

#include "geometry/shape.h"
#include "platform/canvas.h"
#include "platform/numtext.h"
#include "platform/ui/toolbar.h"
#include "print/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vls::editor::ui {

namespace {

constexpr TextId TextDesign = txt::Design;      // "Дизайн"
constexpr TextId TextZoom = txt::Scale;         // "Масштаб"
constexpr TextId TextGrid = txt::ShowHideGrid;  // "Показать/скрыть сетку"
const QColor PendingRow(255, 230, 180);

template <typename T>
T* NamedWidget(T* w, const char* name) {
  w->setObjectName(QLatin1StringView(name));
  return w;
}

}  // namespace

TMultiCanvas::TMultiCanvas(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("ImageMulti")); }

void TMultiCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Until the first paint the bitmap is null and nothing is drawn; afterwards it is shown pixel
  // for pixel from the top left, as it was made at the widget's size.
  if (!Bitmap.isNull()) p.drawImage(0, 0, Bitmap);
}

MultiTextureTab::MultiTextureTab(vls::Database& db, const vls::TextTable& texts, vls::drawing::FilmLookup films,
                                 int lengthDecimals, bool noSelfCrossing, QWidget* page,
                                 std::unique_ptr<MultiHost> host, double& viewZoom)
    : QObject(page),
      ViewZoom(viewZoom),
      m_db(db),
      m_texts(texts),
      m_host(std::move(host)),
      m_view(db, texts, std::move(films)) {
  setObjectName(QStringLiteral("MultiTextureTab"));
  m_view.LengthDecimals = lengthDecimals;
  m_view.NoSelfCrossing = noSelfCrossing;

  auto* root = new QVBoxLayout(page);
  root->setContentsMargins(2, 2, 2, 2);
  auto* bar = NamedWidget(new QToolBar(page), "ToolBarMulti");
  ComboBoxZoom = NamedWidget(new QComboBox(bar), "ComboBox4");
  // Any positive zoom is taken: the list offers the steps below 100 % too.
  ComboBoxZoom->addItems({QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                          QStringLiteral("200%"), QStringLiteral("400%")});
  // No signal is connected yet, so choosing the entry here neither paints nor changes ViewZoom,
  // which may already hold another zoom.
  ComboBoxZoom->setCurrentIndex(ComboBoxZoom->findText(QStringLiteral("100%")));
  ComboBoxZoom->setEditable(true);
  ComboBoxZoom->setToolTip(texts.text(TextZoom));
  bar->addWidget(ComboBoxZoom);
  // The bar's buttons are its actions, which its "»" menu offers when the
  // window is too narrow for them.
  ToolButtonGrid =
      vls::ui::AddToolCommand(bar, QStringLiteral("ToolButton20"), QStringLiteral("#"), texts.text(TextGrid), true);
  EditStep = NamedWidget(new QLineEdit(bar), "EditStep3");
  EditStep->setMaximumWidth(60);
  bar->addWidget(EditStep);
  ButtonDesign = vls::ui::AddToolCommand(bar, QStringLiteral("BitBtn3"), texts.text(TextDesign));
  root->addWidget(bar);

  auto* split = NamedWidget(new QSplitter(Qt::Vertical, page), "SplitterMulti");
  ScrollBoxMulti = NamedWidget(new QScrollArea(split), "ScrollBoxMulti");
  ImageMulti = new TMultiCanvas(ScrollBoxMulti);
  // The scroll area takes ownership of the canvas but does not resize it, as widgetResizable is
  // off by default; FitToScrollBox sets its size.
  ScrollBoxMulti->setWidget(ImageMulti);
  StringMulti = NamedWidget(new QTableWidget(2, 7, split), "StringMulti");
  StringMulti->horizontalHeader()->hide();
  StringMulti->verticalHeader()->hide();
  StringMulti->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringMulti->setSelectionBehavior(QAbstractItemView::SelectRows);
  split->addWidget(ScrollBoxMulti);
  split->addWidget(StringMulti);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  // The picture opens with three quarters of the height, the list of parts
  // below it with the rest: by their size hints alone the list took nearly all.
  split->setSizes({3000, 1000});
  root->addWidget(split, 1);

  // The picture follows its box: a dragged splitter or a resized window
  // repaints it at the new size once the size has settled.
  m_resizeRepaint.setSingleShot(true);
  m_resizeRepaint.setInterval(60);
  connect(&m_resizeRepaint, &QTimer::timeout, this, [this] { PaintMultiView(); });
  // The viewport is watched rather than the scroll area, because its size is what the picture is
  // measured from and it also changes when a scroll bar appears or goes.
  ScrollBoxMulti->viewport()->installEventFilter(this);

  connect(ComboBoxZoom, &QComboBox::currentTextChanged, this, [this] { ComboBoxZoomChange(); });
  connect(ToolButtonGrid->defaultAction(), &QAction::triggered, this, [this] { ToolButtonGridClick(); });
  // textEdited fires for typing only, so clearing the edit from code does not cause another paint.
  connect(EditStep, &QLineEdit::textEdited, this, [this] { PaintMultiView(); });
  connect(StringMulti, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { StringMultiDblClick(row); });
}

bool MultiTextureTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ScrollBoxMulti->viewport() && event->type() == QEvent::Resize && ScrollBoxMulti->isVisible()) {
    // This must stay the same formula as in FitToScrollBox, otherwise the comparison below would
    // ask for repaints of a picture that already fits. A viewport 800 wide at zoom 1.5 gives 1200
    // - 10 = 1190.
    const QSize wanted(std::max(50, vls::geo::TruncToInt(ScrollBoxMulti->viewport()->width() * ViewZoom) - 10),
                       std::max(50, vls::geo::TruncToInt(ScrollBoxMulti->viewport()->height() * ViewZoom) - 10));
    // Starting a running timer again restarts its interval, so a drag gives one repaint 60 ms
    // after its last size change.
    if (wanted != ImageMulti->size()) m_resizeRepaint.start();
  }
  return QObject::eventFilter(watched, event);
}

void MultiTextureTab::FitToScrollBox() {
  const QSize box = ScrollBoxMulti->viewport()->size();
  // The 10 pixels taken off keep the picture inside the viewport at 100 %, so no scroll bars show;
  // the floor of 50 keeps the image from becoming empty in a tiny box or at a very small zoom.
  ImageMulti->resize(std::max(50, vls::geo::TruncToInt(box.width() * ViewZoom) - 10),
                     std::max(50, vls::geo::TruncToInt(box.height() * ViewZoom) - 10));
}

void MultiTextureTab::PaintMultiView() { PaintMultiView(m_host->Order()); }

void MultiTextureTab::PaintMultiView(const MultiOrder& order) {
  vls::drawing::DrawingState* drawing = m_host->Drawing();
  if (!drawing) return;
  FitToScrollBox();
  // The image takes the widget's size, so it has to be created after FitToScrollBox.
  QImage bitmap(ImageMulti->size(), QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  m_view.GridOn = ToolButtonGrid->isChecked();
  m_view.StepText = EditStep->text();
  {
    // The canvas paints into the local image, so the block ends its life before that image is
    // moved into the widget.
    vls::PainterCanvas canvas(bitmap);
    m_page = m_view.Paint(canvas, bitmap.width(), bitmap.height(), m_host->DrawingLoaded(), *drawing, order);
  }
  ImageMulti->Bitmap = std::move(bitmap);
  ImageMulti->update();
  // Without a painted drawing the table keeps its former rows, although m_page has already been
  // replaced.
  if (!m_page.painted) return;
  StringMulti->setRowCount(static_cast<int>(m_page.rows.size()));
  for (int r = 0; r < m_page.rows.size(); ++r)
    for (int c = 0; c < 7; ++c) {
      // value(c) gives an empty text where a row has fewer than seven columns.
      auto* item = new QTableWidgetItem(m_page.rows[r].value(c));
      // pending may be shorter than rows; a row beyond its end counts as not pending.
      if (r < static_cast<int>(m_page.pending.size()) && m_page.pending[static_cast<size_t>(r)])
        item->setBackground(PendingRow);
      // The table owns the item and deletes the one it replaces, so repainting does not pile up
      // items.
      StringMulti->setItem(r, c, item);
    }
  // Every cell whole: the film names and the order numbers are read, not guessed.
  StringMulti->resizeColumnsToContents();
}

void MultiTextureTab::ComboBoxZoomChange() {
  const double zoom = vls::LeadingNumber(ComboBoxZoom->currentText());
  // Written as a negation so that a NaN is turned away as well. "150%" gives 150 and a ViewZoom of
  // 1.5.
  if (!(zoom > 0)) return;
  ViewZoom = zoom * 0.01;
  PaintMultiView();
}

void MultiTextureTab::ToolButtonGridClick() {
  // An empty step means an automatic one, so a grid switched off and on again starts without the
  // step typed before.
  if (!ToolButtonGrid->isChecked()) EditStep->clear();
  PaintMultiView();
}

void MultiTextureTab::StringMultiDblClick(int row) {
  // Row 0 holds the titles, so row r belongs to keys[r - 1]; with three parts, rows 1 to 3 open an
  // order and the total in row 4 is turned away.
  if (row < 1 || row > static_cast<int>(m_page.keys.size())) return;
  // The parent must be read before OpenOrder, which makes the part's order the current one. It is
  // remembered only when the part was really opened.
  const MultiOrder parent = m_host->Order();
  if (m_host->OpenOrder(m_page.keys[static_cast<size_t>(row - 1)].local)) MultiParentOrder = parent.id_zakaz;
}

}  // namespace vls::editor::ui

#include "moc_multitexturetab.cpp"
