/*
 * Turns the tool bar, side panel and pointer input into calls on Design, then copies the result
 * back to the screen and the controls. ImageNet holds the grid and ImageForms the composed
 * drawing, while the view paints its own Front; a change therefore becomes visible in the order
 * DrawGrid, RedrawDesign, ShowDrawing. Mode buttons, undo buttons, zoom box and point list are
 * never the source of state: the Follow, Show and Fill methods rewrite them from Design after a
 * command. Pointer events pass through HandlePointer, where Pointer decides what happened and
 * reports which painting is due. Both save commands end in Store, which replaces the order's
 * drawing text through Host, or directly when there is none.
 */
#include "editor/contour/ui/tformfdesign.h"

#include "platform/ui/toolicon.h"
#include "editor/contour/contourpainter.h"
#include "editor/views/ui/pointdialogs.h"
#include "platform/canvas.h"
#include "platform/databaseerror.h"
#include "platform/prompt.h"
#include "texts/languagefill.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "clients/textids.h"
#include "print/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace vls::editor::contour::ui {

namespace {

// Texts are kept as ids and looked up through Text() at the moment of use. BuildWidgets does this
// once, so captions and hints stay as they were when the window was built, while questions are
// looked up each time they are asked.
constexpr TextId TextInformation = txt::Information;  // "Информация"
constexpr TextId TextExit = txt::Exit;                // "Выйти"
constexpr TextId TextSaveChanges = txt::SaveChanges;  // "Сохранить изменения?"
constexpr TextId TextContour = txt::Contour;          // "Контур"
constexpr TextId TextNewContour = txt::NewContour;    // "Новый контур"
constexpr TextId TextQuery = txt::Query;              // "Запрос"
constexpr TextId TextSideAB = txt::SideAB;            // "Сторона AB="
constexpr TextId TextDefineNew = txt::InputNew;       // ", определить="
constexpr TextId TextConvertAll = txt::AllDimensionsConvertedAll;  // "Все замеры будут преобразованы, ..."
constexpr TextId TextGridWidthIs = txt::GridWidth;                 // "Ширина сетки="
constexpr TextId TextDefineGrid = txt::InputNewContour;  // ", определить="
// The question names what the command deletes: every contour (the dimension
// lines stay).
constexpr TextId TextDeleteAllQ = txt::DeleteEveryContour;
constexpr TextId TextUndo = txt::Undo;
constexpr TextId TextRedo = txt::Redo;
constexpr TextId TextGrid = txt::ShowHideGrid;
constexpr TextId TextMirror = txt::Mirror;  // "Зеркалировать"
constexpr TextId TextRuler = txt::Ruler;    // "Линейка"
constexpr TextId TextDeleteDrawing = txt::RemoveAll;
constexpr TextId TextDelete = txt::Remove;
constexpr TextId TextZoom = txt::Scale;
constexpr TextId TextCancel = txt::Cancel;
constexpr TextId TextOk = txt::OK;
constexpr TextId TextShowSizes = txt::ShowDimensions;
constexpr TextId TextCaption = txt::ContoursEditor;
constexpr TextId TextPoints = txt::ContoursPoints;
constexpr TextId TextEditPoint = txt::EditPoint;
constexpr TextId TextNewContourHint = txt::NewContourContour;
constexpr TextId TextNewPoint = txt::NewContourPoint;
constexpr TextId TextLoadPicture = txt::LoadFigure;
constexpr TextId TextScaleSizes = txt::ScaleDimensions;
constexpr TextId TextGridWidth = txt::AssignGridWidth;
constexpr TextId TextGridToFigure = txt::GridsScaleFigure;
constexpr TextId TextSaveToOrder = txt::SaveChangesOrder;
constexpr TextId TextRemeasure = txt::EditExistingDimensions;
constexpr TextId TextPictureFilter = txt::ImageBMPBmpImage;
constexpr TextId TextAllPictures = txt::AllPictures;   // "Все рисунки"
constexpr TextId TextOrthoSnap = txt::OrthogonalSnap;  // "Ортогональная привязка"
constexpr TextId TextRoundTo = txt::RoundDigit;        // "Округление до знака"

// Returns the same pointer with its own type, so a widget can be created, named and stored in one
// expression. The names matter at run time: FollowModes finds a label by its object name.
template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QLatin1StringView(name));
  return w;
}

}  // namespace

ContourView::ContourView(TFormFDesign& form, QWidget* parent) : QWidget(parent), m_form(form) {
  // Without tracking, Qt sends move events only while a button is held; the hot frame and the
  // coordinate tip need the moves of a free pointer too.
  setMouseTracking(true);
  setMinimumSize(200, 200);
}

// Front is drawn unscaled from the top left corner. The fill covers the area before the first
// picture is there and whatever Front does not reach.
void ContourView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(BtnFace));
  if (!Front.isNull()) p.drawImage(0, 0, Front);
}

// The position is in the view's own pixels, the same frame the layers use because Front is painted
// at 0,0; no offset has to be added on the way to the design.
void ContourView::mousePressEvent(QMouseEvent* e) {
  m_form.HandlePointer(PointerEvent::Press, e->position().toPoint());
}
void ContourView::mouseMoveEvent(QMouseEvent* e) { m_form.HandlePointer(PointerEvent::Move, e->position().toPoint()); }
void ContourView::mouseReleaseEvent(QMouseEvent* e) {
  m_form.HandlePointer(PointerEvent::Release, e->position().toPoint());
}
void ContourView::wheelEvent(QWheelEvent* e) {
  // Only the sign counts: a delta of 120 and one of 8 are both one zoom step. A purely horizontal
  // scroll has a y of 0 and must not be taken for a step down.
  if (e->angleDelta().y() != 0) m_form.Wheel(e->angleDelta().y() > 0);
  e->ignore();
}
// Qt delivers a resize event before a widget is first shown, and this is where the layers are
// created, so they exist by the first paint.
void ContourView::resizeEvent(QResizeEvent*) { m_form.Resize(size()); }

// Nothing is painted here, as the layers stay null until the first Resize. The design is opened
// first, then the widgets are built, and only then do the Follow methods run: they read the design
// and write through widget pointers that have no value before BuildWidgets.
TFormFDesign::TFormFDesign(vls::Database& db, const vls::TextTable& texts, vls::Prompt& prompt, qint64 orderId,
                           const QString& bform, const DoubleRows& contourX, const DoubleRows& contourY,
                           BuiltDrawing built, QWidget* parent)
    : QDialog(parent), Built(std::move(built)), m_db(db), m_texts(texts), m_prompt(prompt) {
  setObjectName(QStringLiteral("FormFDesign"));
  Design.Open(orderId, bform, contourX, contourY);
  // Pointer asks for the place of a new point through this callback, which keeps the dialog in the
  // window. Capturing this is sound because Pointer is a member and ends with the window.
  Pointer.ChooseInsertion = [this](int n, int contours) { return ChooseInsertion(n, contours); };
  BuildWidgets();
  FollowModes();
  FollowHistory();
}

QString TFormFDesign::Text(vls::TextId id) const { return m_texts.text(id); }

// Creates the controls once, each owned by its Qt parent, so the member pointers are plain
// references and are not deleted by hand. The order of the calls is the order on the screen.
void TFormFDesign::BuildWidgets() {
  setWindowTitle(Text(TextCaption));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  ToolBarDesign = Named(new QToolBar(this), "ToolBar1");
  ToolBarDesign->setIconSize(QSize(24, 24));
  root->addWidget(ToolBarDesign);
  // Builds one tool bar button and ties it to its command; `checkable` is for buttons that mirror
  // a flag of the design rather than start a single action.
  auto tool = [this](const char* name, const QString& glyph, vls::TextId hint, bool checkable,
                     void (TFormFDesign::*slot)()) {
    auto* b = Named(new QToolButton(ToolBarDesign), name);
    b->setText(glyph);
    b->setToolTip(Text(hint));
    b->setCheckable(checkable);
    b->setFixedSize(30, 30);
    ToolBarDesign->addWidget(b);
    // clicked comes only from the user, not from setChecked, so FollowModes can set the buttons
    // without running their commands again.
    connect(b, &QToolButton::clicked, this, slot);
    return b;
  };
  TooledDot = tool("TooledDot", QStringLiteral("✥"), TextEditPoint, true, &TFormFDesign::TooledDotClick);
  ToolCont = tool("ToolCont", QStringLiteral("⬠"), TextNewContourHint, true, &TFormFDesign::ToolContClick);
  ToolNewDot = tool("ToolNewDot", QStringLiteral("+"), TextNewPoint, true, &TFormFDesign::ToolNewDotClick);
  ToolBarDesign->addSeparator();
  ToolImg = tool("ToolImg", QStringLiteral("🖼"), TextLoadPicture, true, &TFormFDesign::ToolImgClick);
  vls::ui::SetToolIcon(ToolImg, QStringLiteral("picture"));
  ToolButtonScaleSizes =
      tool("ToolButton1", QStringLiteral("⤢"), TextScaleSizes, false, &TFormFDesign::ToolButtonScaleSizesClick);
  vls::ui::SetToolIcon(ToolButtonScaleSizes, QStringLiteral("scale-sizes"));
  ToolButtonGridWidth =
      tool("ToolButton10", QStringLiteral("▦"), TextGridWidth, false, &TFormFDesign::ToolButtonGridWidthClick);
  ToolButtonGridToFigure =
      tool("ToolButton15", QStringLiteral("⊞"), TextGridToFigure, false, &TFormFDesign::ToolButtonGridToFigureClick);
  ToolBarDesign->addSeparator();
  ToolButtonRuler = tool("ToolButton17", QStringLiteral("📏"), TextRuler, true, &TFormFDesign::ToolButtonRulerClick);
  vls::ui::SetToolIcon(ToolButtonRuler, QStringLiteral("ruler"));
  ToolViewMes = tool("ToolViewMes", QStringLiteral("↔"), TextShowSizes, true, &TFormFDesign::ToolViewMesClick);
  ToolButtonMirror = tool("ToolButton18", QStringLiteral("⇋"), TextMirror, false, &TFormFDesign::ToolButtonMirrorClick);
  ToolBarDesign->addSeparator();
  ToolButtonDeleteDrawing =
      tool("ToolButton9", QStringLiteral("✖"), TextDeleteDrawing, false, &TFormFDesign::ToolButtonDeleteDrawingClick);
  ToolButtonSaveToOrder =
      tool("ToolButton5", QStringLiteral("💾"), TextSaveToOrder, false, &TFormFDesign::ToolButtonSaveToOrderClick);
  vls::ui::SetToolIcon(ToolButtonSaveToOrder, QStringLiteral("save"));
  ToolButtonRemeasure =
      tool("ToolButton16", QStringLiteral("✎"), TextRemeasure, false, &TFormFDesign::ToolButtonRemeasureClick);
  ToolBarDesign->addSeparator();
  ToolUndo = tool("ToolUndo", QStringLiteral("↶"), TextUndo, false, &TFormFDesign::ToolUndoClick);
  ToolRedo = tool("ToolRedo", QStringLiteral("↷"), TextRedo, false, &TFormFDesign::ToolRedoClick);
  ToolNet = tool("ToolNet", QStringLiteral("#"), TextGrid, true, &TFormFDesign::ToolNetClick);
  ComboBoxMash = Named(new QComboBox(ToolBarDesign), "ComboBoxMash");
  ComboBoxMash->setEditable(true);
  ComboBoxMash->addItems(
      {QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("400%")});
  ComboBoxMash->setToolTip(Text(TextZoom));
  ComboBoxMash->setFixedWidth(80);
  ToolBarDesign->addWidget(ComboBoxMash);
  // textActivated is sent for a user's choice only; ShowZoom writing the box through
  // setCurrentText does not come back here as a new zoom.
  connect(ComboBoxMash, &QComboBox::textActivated, this, [this] { ComboBoxMashChange(); });
  ToolBarDesign->addSeparator();
  ToolButtonExit = tool("ToolButton12", QStringLiteral("⏏"), TextExit, false, &TFormFDesign::ToolButtonExitClick);

  auto* body = new QHBoxLayout;
  root->addLayout(body, 1);
  auto* panel = Named(new QWidget(this), "Panel2");
  panel->setFixedWidth(230);
  auto* left = new QVBoxLayout(panel);
  left->setContentsMargins(0, 0, 0, 0);
  LabelPoints = Named(new QLabel(Text(TextPoints), panel), "Label1");
  LabelPoints->setWordWrap(true);
  left->addWidget(LabelPoints);
  CheckOrtho = Named(new QCheckBox(Text(TextOrthoSnap), panel), "CheckOrtho");
  CheckOrtho->setChecked(true);
  left->addWidget(CheckOrtho);
  connect(CheckOrtho, &QCheckBox::toggled, this, [this](bool on) { Design.OrthoSnap = on; });
  auto* rounding = new QHBoxLayout;
  auto* roundLabel = Named(new QLabel(Text(TextRoundTo), panel), "LabelEditS");
  EditS = Named(new QLineEdit(QStringLiteral("1"), panel), "EditS");
  EditS->setFixedWidth(50);
  rounding->addWidget(roundLabel);
  rounding->addWidget(EditS);
  left->addLayout(rounding);
  // Runs on Enter or when the box loses focus, not on each key, so a half-typed number is not
  // judged. Text that cannot be read is replaced by the last accepted one, which starts as the
  // same \"1\" the box does.
  connect(EditS, &QLineEdit::editingFinished, this, [this] {
    if (const std::optional<int> d = ParseRoundingCount(EditS->text())) {
      Design.RoundingCount = *d;
      m_validRounding = EditS->text();
    } else {
      m_prompt.warning(Text(TextInformation), Text(TextBadRounding));
      EditS->setText(m_validRounding);
    }
  });
  // Shown only while a new contour is drawn.
  for (QWidget* w :
       {static_cast<QWidget*>(CheckOrtho), static_cast<QWidget*>(roundLabel), static_cast<QWidget*>(EditS)})
    w->setVisible(false);
  ListBoxDot = Named(new QListWidget(panel), "ListBoxDot");
  left->addWidget(ListBoxDot, 1);
  connect(ListBoxDot, &QListWidget::itemClicked, this, [this] { ListBoxDotClick(); });
  auto* point = Named(new QWidget(panel), "Panel5");
  auto* grid = new QHBoxLayout(point);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("X"), point));
  EditX = Named(new QLineEdit(point), "EditX");
  grid->addWidget(EditX);
  grid->addWidget(new QLabel(QStringLiteral("Y"), point));
  EditY = Named(new QLineEdit(point), "EditY");
  grid->addWidget(EditY);
  left->addWidget(point);
  for (QLineEdit* e : {EditX, EditY})
    connect(e, &QLineEdit::textEdited, this, [e](const QString& t) {
      // Numbers are typed here with either separator and kept with a point. textEdited reports
      // only the user's edits, so the setText below does not call this again.
      if (!t.contains(u',')) return;
      // setText moves the cursor to the end, so its place is kept. One character replaces one, so
      // the place stays right: a comma typed into 125 after the 2 gives 12,5 with the cursor at 3,
      // and 12.5 gets it back at 3 instead of 4.
      const int at = e->cursorPosition();
      QString fixed = t;
      e->setText(fixed.replace(u',', u'.'));
      e->setCursorPosition(at);
    });
  auto* buttons = new QHBoxLayout;
  ButtonSetPoint = Named(new QPushButton(Text(TextOk), panel), "BitBtn4");
  ButtonDeletePoint = Named(new QPushButton(Text(TextDelete), panel), "BitBtn6");
  buttons->addWidget(ButtonSetPoint);
  buttons->addWidget(ButtonDeletePoint);
  left->addLayout(buttons);
  connect(ButtonSetPoint, &QPushButton::clicked, this, [this] { ButtonSetPointClick(); });
  connect(ButtonDeletePoint, &QPushButton::clicked, this, [this] { ButtonDeletePointClick(); });
  PanelRuler = Named(new QWidget(panel), "PanelLine2");
  auto* ruler = new QVBoxLayout(PanelRuler);
  ruler->setContentsMargins(0, 0, 0, 0);
  auto* rulerHead = new QHBoxLayout;
  LabelRuler = Named(new QLabel(Text(TextRuler), PanelRuler), "Label182");
  ButtonResetRuler = Named(new QPushButton(Text(TextCancel), PanelRuler), "Button5");
  rulerHead->addWidget(LabelRuler);
  rulerHead->addWidget(ButtonResetRuler);
  ruler->addLayout(rulerHead);
  MemoRuler = Named(new QPlainTextEdit(PanelRuler), "MemoLine2");
  MemoRuler->setReadOnly(true);
  MemoRuler->setMaximumHeight(140);
  ruler->addWidget(MemoRuler);
  // Hidden until the ruler is on; from then on FollowModes shows and hides it with MeasureMode.
  PanelRuler->setVisible(false);
  left->addWidget(PanelRuler);
  connect(ButtonResetRuler, &QPushButton::clicked, this, [this] { ButtonResetRulerClick(); });
  body->addWidget(panel);

  ScrollBoxContour = Named(new ContourView(*this, this), "ScrollBox1");
  body->addWidget(ScrollBoxContour, 1);
  // The size of the window when it is not maximized; OpenContourEditor maximizes it before it is
  // run.
  resize(1300, 700);
}

// Rebuilds everything that depends on the size of the drawing area: the view size in the design,
// both layers, the fit and the grid. The size has to reach the design before the fit, and the fit
// has to precede the grid.
void TFormFDesign::Resize(QSize size) {
  // At least 1 by 1, because a QImage with a zero side is null and could not be painted on.
  Design.ViewWidth = std::max(size.width(), 1);
  Design.ViewHeight = std::max(size.height(), 1);
  // Both layers are replaced, not stretched, so their old content is gone. A new QImage holds
  // undefined pixels, which is why the grid layer is filled with white before anything is drawn on
  // it.
  for (QImage* layer : {&ImageForms, &ImageNet})
    *layer = QImage(Design.ViewWidth, Design.ViewHeight, QImage::Format_RGB32);
  ImageNet.fill(Qt::white);
  Design.FitAndZoom(false);
  DrawGrid();
  // The first sizing also stands for the opening: DrawDesign fills the point list as well. Later
  // sizings do not touch the points, so they only compose the layers again and leave the list and
  // its chosen row alone.
  if (m_firstResize) {
    m_firstResize = false;
    DrawDesign();
  } else {
    Refresh();
  }
}

// Renews the grid for the design's present state, but only in ImageNet; it reaches the screen
// after RedrawDesign and ShowDrawing. The values are computed even when there is no layer yet,
// since they belong to the design and not to the picture.
void TFormFDesign::DrawGrid() {
  Design.ComputeGrid();
  if (ImageNet.isNull()) return;
  vls::PainterCanvas canvas(ImageNet);
  PaintGrid(canvas, Design, ImageNet.width(), ImageNet.height());
}

// Composes ImageForms anew from the loaded picture, the grid layer and the contours. Temporary
// marks such as the hot frame or a drag preview are painted on the result afterwards, so calling
// this is also how they are wiped.
void TFormFDesign::RedrawDesign() {
  if (ImageForms.isNull()) return;
  {
    // The block ends the canvas, and with it the painting, before the finished layer is copied
    // below.
    vls::PainterCanvas canvas(ImageForms);
    PaintDrawing(canvas, Design, Design.PictureShown ? &Picture : nullptr, ImageNet);
  }
  // The copy is the drawing without an overlay. MeasureOverlay starts from it on each move, so
  // earlier overlays do not pile up and the whole drawing need not be composed again. copy() is
  // deep: later painting on ImageForms leaves it as it is.
  if (Design.MeasureMode || Design.NewContourMode) CanvasCopy = ImageForms.copy();
}

// Paints the design straight onto the layer as it stands, without the grid layer or the loaded
// picture, and refills the point list. The mode commands follow it with Refresh, which composes
// the full drawing.
void TFormFDesign::DrawDesign() {
  if (!ImageForms.isNull()) {
    vls::PainterCanvas canvas(ImageForms);
    PaintLight(canvas, Design);
  }
  FillPointList();
  ShowDrawing();
}

// Assigning a QImage shares its pixels, so this costs little. The next painting on ImageForms
// detaches it, and Front keeps the last finished drawing until this is called again. Any canvas on
// the layer must be gone by then.
void TFormFDesign::ShowDrawing() {
  ScrollBoxContour->Front = ImageForms;
  ScrollBoxContour->update();
}

// Clearing the list also drops the chosen row. A caller that wants a row to stay chosen has to
// note it before and set it again after.
void TFormFDesign::FillPointList() {
  ListBoxDot->clear();
  ListBoxDot->addItems(Design.PointListLines());
}

// Writes the design's modes to the buttons and panels. Qt has already flipped a checkable button
// when its command runs, so a command that changes a mode, or refuses to, has to call this to
// bring the button back in line with the flag.
void TFormFDesign::FollowModes() {
  TooledDot->setChecked(Design.EditPointMode);
  ToolNewDot->setChecked(Design.NewPointMode);
  ToolCont->setChecked(Design.NewContourMode);
  ToolButtonRuler->setChecked(Design.MeasureMode);
  ToolViewMes->setChecked(Design.SideLengthsShown);
  ToolNet->setChecked(Design.GridShown);
  ToolImg->setChecked(Design.PictureShown);
  const bool drawing = Design.NewContourMode;
  LabelPoints->setMinimumHeight(drawing ? 60 : 20);
  CheckOrtho->setVisible(drawing);
  EditS->setVisible(drawing);
  // The label beside EditS has no member and is found by the name BuildWidgets gave it. If the two
  // names differ, the label is silently left as it is.
  if (auto* l = findChild<QLabel*>(QStringLiteral("LabelEditS"))) l->setVisible(drawing);
  PanelRuler->setVisible(Design.MeasureMode);
  ScrollBoxContour->setCursor(Design.NewPointMode || Design.NewContourMode ? Qt::CrossCursor : Qt::ArrowCursor);
}

void TFormFDesign::FollowHistory() {
  ToolUndo->setEnabled(Design.CanUndo());
  ToolRedo->setEnabled(Design.CanRedo());
}

// The box is editable, so a zoom that is not among its four items can be shown as well.
void TFormFDesign::ShowZoom() { ComboBoxMash->setCurrentText(Design.ZoomText); }

// Switches the mode in the design and lets FollowModes show what came of it, so the rules on which
// modes exclude each other stay out of the window. DrawDesign is there for the point list; Refresh
// then paints the complete drawing.
void TFormFDesign::TooledDotClick() {
  Design.ToggleEditPoint();
  FollowModes();
  DrawDesign();
  Refresh();
}

void TFormFDesign::ToolNewDotClick() {
  Design.ToggleNewPoint();
  FollowModes();
  DrawDesign();
  Refresh();
}

void TFormFDesign::ToolContClick() {
  Design.ToggleNewContour();
  FollowModes();
  DrawDesign();
  Refresh();
}

// Works as a switch: a picture on show is dropped, otherwise one is asked for. PictureShown is set
// only once Picture holds a readable image, and RedrawDesign passes Picture on only while that
// flag is set.
void TFormFDesign::ToolImgClick() {
  Design.LeaveContourMode();
  Design.ClearCurDimension();
  if (Design.PictureShown) {
    Design.PictureShown = false;
    Picture = QImage();
    FollowModes();
    Refresh();
    return;
  }
  vls::FileDialogRequest request;
  // The picture is read by its content: the first pair offers every kind
  // it reads, PNG too, before the two the dialog always named.
  request.filter = Text(TextAllPictures) + QStringLiteral("|*.bmp;*.jpg;*.jpeg;*.png;*.gif|") + Text(TextPictureFilter);
  request.defaultExtension = QStringLiteral("bmp");
  const std::optional<vls::FileChoice> file = m_prompt.openFile(request);
  if (file) {
    // The picture is read by its content, whatever its name says.
    QImageReader reader(file->path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
      m_prompt.warning(Text(TextInformation), Text(TextBadPicture));
    } else {
      // A JPEG photograph may be wider before it is fitted to the width.
      const bool jpeg = reader.format() == "jpeg" || reader.format() == "jpg";
      QSize size = PictureSize(image.width(), image.height(), jpeg, Design.ViewWidth, Design.ViewHeight);
      // Fitting a very long and flat picture may round a side down to zero; 800 by 0 becomes 800
      // by 1, which still gives a valid image.
      size = size.expandedTo(QSize(1, 1));
      Picture = QImage(size, QImage::Format_RGB32);
      // The ground shows through where the loaded picture is transparent, as a PNG may be; without
      // the fill those pixels would be undefined.
      Picture.fill(QColor(BtnFace));
      QPainter p(&Picture);
      p.drawImage(QRect(QPoint(0, 0), size), image);
      Design.PictureShown = true;
    }
  }
  // Reached after a cancelled dialog and an unreadable file too: the click has left the button
  // pressed, and this releases it when no picture is shown.
  FollowModes();
  Refresh();
}

void TFormFDesign::ToolButtonScaleSizesClick() {
  Design.LeaveContourMode();
  Design.ClearCurDimension();
  FollowModes();
  // Side AB needs the first two points of the first contour; with fewer there is nothing to ask
  // about.
  if (Design.ContX.empty() || Design.ContX[0].size() < 2) return;
  const std::optional<QString> answer =
      m_prompt.textInput(Text(TextQuery), Text(TextSideAB) + FormatNumber(2, Design.SideAB()) + Text(TextDefineNew));
  // A cancelled question is passed on as an empty text, so ScaleToSide alone decides what counts
  // as no change. Only Scaled goes on to the repainting below.
  switch (Design.ScaleToSide(answer.value_or(QString()))) {
    case ContourDesign::ScaleResult::Unchanged:
      return;
    case ContourDesign::ScaleResult::OutOfRange:
      m_prompt.warning(Text(TextInformation), Text(TextScaleOutOfRange));
      return;
    case ContourDesign::ScaleResult::Scaled:
      break;
  }
  FollowHistory();
  DrawGrid();
  RedrawDesign();
  FillPointList();
  ShowDrawing();
}

void TFormFDesign::ToolButtonGridWidthClick() {
  Design.LeaveContourMode();
  Design.ClearCurDimension();
  FollowModes();
  const std::optional<QString> answer = m_prompt.textInput(
      Text(TextQuery), Text(TextGridWidthIs) + FormatNumber(2, Design.GridWidth) + Text(TextDefineGrid));
  // A refused or cancelled width ends here, with the grid still as it was.
  if (!Design.SetGridWidth(answer.value_or(QString()))) return;
  DrawGrid();
  RedrawDesign();
  FillPointList();
  ShowDrawing();
}

void TFormFDesign::ToolButtonGridToFigureClick() {
  Design.GridToFigure();
  FollowModes();
  // Fitting the grid to the figure can also move the zoom, so the box is written again before the
  // repaint.
  ShowZoom();
  DrawGrid();
  RedrawDesign();
  FillPointList();
  ShowDrawing();
}

void TFormFDesign::ToolButtonDeleteDrawingClick() {
  // Any answer other than Yes, a closed question included, leaves the drawing alone.
  if (m_prompt.question(Text(TextInformation), Text(TextDeleteAllQ)) != vls::PromptAnswer::Yes) return;
  Design.DeleteAll();
  Picture = QImage();
  ListBoxDot->clear();
  FollowModes();
  FollowHistory();
  Refresh();
}

// The common end of both saves. An empty text means there is nothing to write, and the reason is
// told when one is given. Otherwise the text goes to the order's row, and only a successful write
// changes the editor's own record of what is stored.
void TFormFDesign::Store(const DrawingTextResult& result) {
  if (result.text.isEmpty()) {
    if (result.messageText) m_prompt.information(Text(TextInformation), Text(*result.messageText));
    return;
  }
  // Tells a row that changed under the editor from other refusals. A host can return false without
  // running `write`, as it does when another order is shown, and has then told the user itself;
  // the flag stays false and no second warning appears.
  bool meanwhile = false;
  // Captures locals by reference, so it has to run before Store returns; a host must not keep it
  // for later.
  const auto write = [&] {
    meanwhile = !StoreDrawingText(m_db, Design.OrderId, Design.OpenedDrawingText, result.text);
    return !meanwhile;
  };
  bool stored = false;
  if (Host) {
    stored = Host->StoreInOrder(write);
  } else {
    // With no host, nobody else reports a database failure, so it is told here. Returning at once
    // keeps Wrote and OpenedDrawingText as they were, and the save can be tried again.
    try {
      stored = write();
    } catch (const vls::DatabaseError& e) {
      m_prompt.failure(e);
      return;
    }
  }
  if (meanwhile) m_prompt.warning(Text(TextInformation), Text(TextDrawingChanged));
  if (!stored) return;
  Wrote = true;
  // The next save compares the row with this text. Opened on A and saved as B, the row now holds
  // B; if A were kept here, a further save of C would be refused as a drawing changed by someone
  // else.
  Design.OpenedDrawingText = result.text;
  // Nothing before the save can be undone; the buttons keep their state, and
  // an undo pressed now only refits the view and gives up its button.
  Design.ForgetHistory();
}

void TFormFDesign::ToolButtonSaveToOrderClick() {
  // The drawing mode is left before the question, so the text is made from a design outside that
  // mode, and it stays left when the answer is No.
  Design.LeaveContourMode();
  FollowModes();
  if (m_prompt.question(Text(TextInformation), Text(TextConvertAll)) != vls::PromptAnswer::Yes) return;
  Store(SaveText(Design));
}

void TFormFDesign::ToolButtonRemeasureClick() {
  Design.LeaveContourMode();
  FollowModes();
  if (m_prompt.question(Text(TextInformation), Text(TextConvertAll)) != vls::PromptAnswer::Yes) return;
  // Unlike a plain save, the text is also worked out from Built, the measured distances, vertex
  // count and contours the construction tab had when the editor was opened.
  Store(RemeasureText(Design, Built));
}

void TFormFDesign::ToolUndoClick() {
  // A step can change the points as well as the view, so the grid, the drawing and the list are
  // all renewed. Redo does the same.
  Design.Undo();
  FollowHistory();
  DrawGrid();
  RedrawDesign();
  FillPointList();
  ShowDrawing();
}

void TFormFDesign::ToolRedoClick() {
  Design.Redo();
  FollowHistory();
  DrawGrid();
  RedrawDesign();
  FillPointList();
  ShowDrawing();
}

void TFormFDesign::ToolNetClick() {
  Design.LeaveContourMode();
  DrawGrid();
  Design.GridShown = !Design.GridShown;
  FollowModes();
  Refresh();
}

void TFormFDesign::ToolButtonRulerClick() {
  Design.ToggleMeasure();
  // The memo is cut back to its heading on entering and on leaving the mode, so lengths from an
  // earlier measurement do not show up in the next one.
  MemoRuler->setPlainText(Text(TextRuler) + CaptionColon(m_texts.slot()));
  FollowModes();
  Refresh();
}

void TFormFDesign::ToolViewMesClick() {
  Design.ToggleSideLengths();
  FollowModes();
  Refresh();
}

void TFormFDesign::ToolButtonMirrorClick() {
  // Even when nothing is mirrored the modes are shown again, since the attempt may have ended one
  // of them; the drawing needs no repaint then.
  if (!Design.Mirror()) {
    FollowModes();
    return;
  }
  FollowModes();
  FollowHistory();
  DrawGrid();
  RedrawDesign();
  FillPointList();
  ShowDrawing();
}

void TFormFDesign::ButtonResetRulerClick() {
  Design.ResetMeasure();
  // Composing again wipes the painted ruler and, while the mode is on, also renews CanvasCopy for
  // the next overlay.
  Refresh();
}

// The list is one flat run of rows over all contours; Locate turns a row into contour c and point
// p. When it finds none, X and Y keep their text.
void TFormFDesign::ListBoxDotClick() {
  int c = 0, p = 0;
  if (!Design.Locate(ListBoxDot->currentRow(), c, p)) return;
  EditX->setText(FormatNumber(2, Design.ContX[static_cast<size_t>(c)][static_cast<size_t>(p)]));
  EditY->setText(FormatNumber(2, Design.ContY[static_cast<size_t>(c)][static_cast<size_t>(p)]));
}

void TFormFDesign::ButtonSetPointClick() {
  // Noted before the list is refilled, because refilling drops the chosen row. Setting it again at
  // the end lets the same point be corrected several times in a row.
  const int row = ListBoxDot->currentRow();
  if (!Design.SetPoint(row, ReadTypedNumber(EditX->text()), ReadTypedNumber(EditY->text()))) {
    m_prompt.information(Text(TextInformation), Text(TextChoosePoint));
    return;
  }
  FollowHistory();
  DrawGrid();
  RedrawDesign();
  FillPointList();
  ShowDrawing();
  ListBoxDot->setCurrentRow(row);
}

void TFormFDesign::ButtonDeletePointClick() {
  if (!Design.DeletePoint(ListBoxDot->currentRow())) {
    m_prompt.information(Text(TextInformation), Text(TextChoosePointDelete));
    return;
  }
  FollowHistory();
  FillPointList();
  // The points behind the deleted one have moved up, so the old row now means a neighbour; with no
  // row chosen, another press cannot take that one by mistake.
  ListBoxDot->setCurrentRow(-1);
  Refresh();
}

void TFormFDesign::ComboBoxMashChange() {
  Design.ZoomChosen(ComboBoxMash->currentText());
  FollowModes();
  // Puts the design's own zoom text in the box in place of what was typed.
  ShowZoom();
  DrawGrid();
  Refresh();
}

void TFormFDesign::Wheel(bool up) {
  Design.Wheel(up);
  ShowZoom();
  DrawGrid();
  Refresh();
}

// Asks where a clicked point goes; Pointer calls it through ChooseInsertion. No value means the
// dialog was cancelled.
std::optional<NewPointChoice> TFormFDesign::ChooseInsertion(int pointCount, int contourCount) {
  vls::editor::ui::TFormNewDot dialog(m_texts, this);
  // The end counts as a place too: 4 points give the 5 positions 0 to 4, where 4 puts the new
  // point after the last. That is also the position offered first.
  for (int i = 0; i <= pointCount; ++i) dialog.PointLabels << PointLabel(i);
  for (const auto& c : Design.ContX) dialog.ContourSizes << static_cast<int>(c.size());
  for (int c = 0; c < contourCount; ++c) dialog.ComboBoxContour->addItem(Text(TextContour) + QString::number(c + 1));
  // Must come after the existing contours, since its index is how it is known below: with 2
  // contours, indexes 0 and 1 are theirs and 2 is the new one.
  dialog.ComboBoxContour->addItem(Text(TextNewContour));
  dialog.ComboBoxContour->setCurrentIndex(0);
  dialog.UpDownPoint->setRange(0, pointCount);
  dialog.UpDownPoint->setValue(pointCount);
  dialog.EditPointName->setText(PointLabel(pointCount));
  dialog.ComboBoxContour->setCurrentIndex(0);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  NewPointChoice choice;
  choice.newContour = dialog.ComboBoxContour->currentIndex() >= contourCount;
  choice.contour = dialog.ComboBoxContour->currentIndex();
  choice.position = dialog.UpDownPoint->value();
  return choice;
}

// Lets Pointer apply one event to the design and then does the painting and refreshing its outcome
// asks for. The order counts: paint on ImageForms, show it, then bring the controls up to date.
void TFormFDesign::HandlePointer(PointerEvent::Kind kind, QPoint at) {
  m_lastPointer = at;
  // Compared at the end, so the undo buttons are touched only when the event changed the number of
  // steps.
  const int changes = Design.UndoCount;
  const PointerOutcome out = Pointer.Handle({kind, at.x(), at.y()});
  // While panning, the shifted drawing is composed first; what the switch paints then lies on top
  // of it.
  if (Design.Panning && kind == PointerEvent::Move) RedrawDesign();
  switch (out.paint) {
    case PointerPaint::None:
      break;
    case PointerPaint::GridAndRefresh:
      DrawGrid();
      Refresh();
      break;
    case PointerPaint::Refresh:
      Refresh();
      break;
    // The braces in these cases do more than scope a name: they end the canvas before ShowDrawing
    // hands the layer to the view.
    case PointerPaint::MeasureOverlay: {
      // There is no copy until a redraw has run in ruler or contour mode, so one is made if
      // needed.
      if (CanvasCopy.isNull()) RedrawDesign();
      vls::PainterCanvas canvas(ImageForms);
      PaintMeasureOverlay(canvas, Design, CanvasCopy);
      break;
    }
    case PointerPaint::HotFrame: {
      // Removes the frame of the previous move before the new one is drawn; the drag preview below
      // relies on the same step.
      RedrawDesign();
      vls::PainterCanvas canvas(ImageForms);
      PaintHotFrame(canvas, Design);
      break;
    }
    case PointerPaint::DragPreview: {
      RedrawDesign();
      vls::PainterCanvas canvas(ImageForms);
      PaintDragPreview(canvas, Design, at.x(), at.y());
      break;
    }
  }
  if (kind == PointerEvent::Move && Design.NewPointMode && !Design.MeasureMode)
    QToolTip::showText(ScrollBoxContour->mapToGlobal(at + QPoint(15, 35)),
                       QStringLiteral("x=") + FormatNumber(2, Design.PointerX) + QStringLiteral("\ny=") +
                           FormatNumber(2, Design.PointerY),
                       ScrollBoxContour);
  // Shown once, after the painting of the chosen case is done, and skipped when nothing was
  // painted.
  if (out.paint != PointerPaint::None) ShowDrawing();
  if (out.modesChanged) FollowModes();
  if (out.pointListChanged) FillPointList();
  // Comes after the refill above, which would drop the row again. The bounds are checked because
  // the index comes from the pointer's outcome and not from the list.
  if (out.droppedPoint >= 0 && out.droppedPoint < ListBoxDot->count()) {
    // The point put down is the one the X and Y boxes show.
    ListBoxDot->setCurrentRow(out.droppedPoint);
    // setCurrentRow does not send itemClicked, so the boxes have to be filled by a direct call.
    ListBoxDotClick();
  }
  if (out.dimensionsChanged)
    MemoRuler->setPlainText(
        ContourPointer::MemoLines(Design, Text(TextRuler) + CaptionColon(m_texts.slot())).join(u'\n'));
  if (Design.UndoCount != changes) FollowHistory();
}

// The exit button ends here too, through close(). With no step to undo the window closes without a
// question. A Yes runs the ordinary save command, which asks its own question about converting the
// sizes before it writes.
void TFormFDesign::closeEvent(QCloseEvent* event) {
  if (Design.UndoCount > 0 &&
      m_prompt.question(Text(TextInformation), Text(TextSaveChanges)) == vls::PromptAnswer::Yes &&
      !Design.ContoursText.isEmpty())
    ToolButtonSaveToOrderClick();
  event->accept();
}

}  // namespace vls::editor::contour::ui

#include "moc_tformfdesign.cpp"
