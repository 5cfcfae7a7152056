/*
 * Runs the cutting page: it paints the laid cut on a canvas that can be zoomed, panned and
 * measured, and lets the user change how the strips are laid and accept the result. A cut reaches
 * it in two ways: OrderReloaded takes over one already laid, while a changed setting goes through
 * SettingChanged to LayPending, which lays the cut anew from m_state. Accepting and the curve
 * edits store through an action on the current order that reloads the drawing inside it. m_result
 * feeds the captions and figures, the drawing's cut shapes feed the picture, and m_filling keeps
 * values set by code from counting as user input.
 */
#include "editor/ui/cuttab.h"

#include "orders/currentorder.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "stock/textids.h"
#include "print/textids.h"
#include "editor/textids.h"

#include "construct/cut/seampairs.h"
#include "construct/drawing/drawingstate.h"
#include "construct/drawing/ui/solveprogressdialog.h"
#include "editor/drawingedits.h"
#include "editor/drawingreload.h"
#include "images/artprint.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"
#include "platform/ui/longlistbox.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/toolicon.h"
#include "shell/commafilter.h"
#include "texts/texttable.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace vls::editor::ui {

namespace {

constexpr TextId TextAccept = txt::Accept;             // "Принять"
constexpr TextId TextAccepted = txt::Accepted;         // "Принято"
constexpr TextId TextCm = txt::Cm;                     // "см"
constexpr TextId TextCmUnit = txt::CmEditor;           // " см"
constexpr TextId TextBackSide = txt::CuttingBackSide;  // "на обратной стороне": panels seen from above
constexpr TextId TextFaceSide = txt::CuttingFaceSide;  // "на лицевой стороне": panels seen from below
constexpr TextId TextSquareMetres = txt::M2;           // " м2"
constexpr TextId TextPayableArea = txt::PaymentArea;   // "Площадь к оплате:"
constexpr TextId TextTrims = txt::Remnant;             // "Обрезки:"
constexpr TextId TextAngles = txt::AnglesCuttab;       // "Углы"
constexpr TextId TextTotal = txt::TotalEditor;         // "Итого:"
constexpr TextId TextWaste = txt::Reuse;               // "Деловой отход:"
constexpr TextId TextPaidRemnant = txt::PayableRemnant;  // "Оплачиваемый остаток :"
constexpr TextId TextFilm = txt::MaterialEditor;         // "Пленка:"
constexpr TextId TextRollWidth = txt::Width;             // "Ширина"
constexpr TextId TextTextureNotSet = txt::NotSet;        // " не задана"
constexpr TextId TextUndo = txt::Undo;
constexpr TextId TextRedo = txt::Redo;
constexpr TextId TextGrid = txt::ShowHideGrid;   // "Показать/скрыть сетку"
constexpr TextId TextRuler = txt::Ruler;         // "Линейка"
constexpr TextId TextGridStep = txt::GridPitch;  // "Шаг сетки"
constexpr TextId TextZoom = txt::Scale;          // "Масштаб"
constexpr TextId TextOk = txt::OK;
constexpr TextId TextTrimPercent = txt::Offcut;               // "% Обрезков"
constexpr TextId TextCuttingNote = txt::CuttingDescription;   // "Примечания Раскроя"
constexpr TextId TextColour = txt::ColourMulti;               // "Цвет"
constexpr TextId TextUnpaidTrim = txt::NonPaidOffcut;         // "Неопл. обрезок"
constexpr TextId TextShrinkAcross = txt::TransversalTension;  // "Усадка поперечная"
constexpr TextId TextTexture = txt::TextureEditor;            // "Фактура"
constexpr TextId TextOffset = txt::ShiftEditor;               // "Отступ"
constexpr TextId TextShrinkAlong = txt::Longitudinal;         // "Продольная"
constexpr TextId TextSeamAllowance = txt::AllowanceSeams;     // "Припуск на швы"
constexpr TextId TextPerpendicular = txt::Perpendicularly;
constexpr TextId TextParallel = txt::Parallel;
constexpr TextId TextCurvesHint = txt::CurvesDefinition;  // "Определение кривых"
constexpr TextId TextCurves = txt::CurvesEditor;          // "Кривые"
constexpr TextId TextAllSides = txt::SetAll;              // "Все"
constexpr TextId TextResetSides = txt::Clear;             // "Очистить"
constexpr TextId TextSizes = txt::ShowHideDimensions;     // "Показать/скрыть размеры"

// The button carries its command as its default action. Enabling, ticking and the triggered signal
// go through defaultAction() in the rest of the tab, not through the button itself.
QToolButton* ToolButton(QToolBar* bar, const char* name, const QString& caption, bool checkable = false) {
  return vls::ui::AddToolCommand(bar, QLatin1StringView(name), caption, QString(), checkable);
}

// Hands back the same pointer in its own type, so a widget can be made, named and assigned in one
// expression.
template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QLatin1StringView(name));
  return w;
}

// Key releases of an edit, as the settings react to them.
class KeyUp : public QObject {
 public:
  KeyUp(QObject* parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    // Any key counts, also an arrow or Shift that leaves the text as it was, so the action must
    // bear being run again with the same value. Text set by code sends no key release and runs
    // nothing.
    if (event->type() == QEvent::KeyRelease) m_action();
    // False passes the event on, so the edit still handles the key itself.
    return false;
  }

 private:
  std::function<void()> m_action;
};

// The filter is a child of the edit it watches and is deleted with it. What the action captures
// must live as long as the edit does.
void OnKeyUp(QLineEdit* edit, std::function<void()> action) {
  edit->installEventFilter(new KeyUp(edit, std::move(action)));
}

// The strip-frame contours of the cutting shape list (kind 0), in ceiling size.
void CutContours(const vls::drawing::DrawingState* d, vls::cut::Rows& x, vls::cut::Rows& y) {
  // Clearing first means that without a drawing both come back empty. Otherwise they run in
  // parallel: vertex j of contour i is x[i][j], y[i][j], so a 400 by 300 rectangle could give x
  // {0, 400, 400, 0} and y {0, 0, 300, 300}.
  x.clear();
  y.clear();
  if (!d) return;
  for (CShape* s : d->CutShapes.list()) {
    if (s->Kind != 0) continue;
    x.emplace_back();
    y.emplace_back();
    for (const pointdata& p : s->Points) {
      x.back().push_back(p.x);
      y.back().push_back(p.y);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- canvas

TCutCanvas::TCutCanvas(CutTab& tab, QWidget* parent) : BitmapCanvas(QStringLiteral("ImageWork"), parent), m_tab(tab) {}

void TCutCanvas::PaintTo(vls::Canvas& canvas) { m_tab.PaintTo(canvas); }

// The view learns the new size first, then RedrawCutting fits the contours to it and asks for a
// repaint.
void TCutCanvas::resizeEvent(QResizeEvent*) {
  m_tab.m_view.Resize(width(), height());
  m_tab.RedrawCutting();
}

void TCutCanvas::wheelEvent(QWheelEvent* event) {
  // Only the sign of the turn counts: a delta of 120 and one of 15 both make a single call of
  // Wheel.
  m_tab.m_view.Wheel(event->angleDelta().y() > 0);
  // Setting the text by code does not emit textActivated, so ComboBoxZoomChange does not run on
  // top of the wheel's own redraw.
  m_tab.ComboBoxZoom->setEditText(m_tab.m_view.zoomText);
  m_tab.RedrawCutting();
}

void TCutCanvas::mousePressEvent(QMouseEvent* event) {
  setFocus();
  // The ruler is asked first. When it takes the click the view hears nothing of it, so drawing a
  // line does not start a drag of the picture. The pointer is tested because BuildWidgets makes
  // the canvas before the ruler.
  if (m_tab.CutRuler && m_tab.CutRuler->MousePress(event->position().toPoint().x(), event->position().toPoint().y()))
    return;
  m_tab.m_view.MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void TCutCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (m_tab.CutRuler && m_tab.CutRuler->MouseMove(event->position().toPoint().x(), event->position().toPoint().y()))
    return;
  // A move only repaints, and only when the view reports a change. The contours are fitted again
  // once, on release.
  if (m_tab.m_view.MouseMove(event->position().toPoint().x(), event->position().toPoint().y())) update();
}

void TCutCanvas::mouseReleaseEvent(QMouseEvent*) {
  // The release goes to the view even when the ruler took the press, so MouseUp has to cope with a
  // release that had no MouseDown before it.
  m_tab.m_view.MouseUp();
  m_tab.RedrawCutting();
}

// ---------------------------------------------------------------- tab

// The ruler over the cut: it measures in ceiling centimetres, its lines live
// in the drawing's cutting ruler container and a click snaps to the cut
// shapes' vertices, contour by contour.
class CutTab::Ruler final : public RulerHost {
 public:
  explicit Ruler(CutTab& tab) : m_tab(tab) {}

  // Looked up on each call and not kept, so the ruler follows whichever drawing the host gives
  // now. The tab's own empty-handed container stands in while there is no drawing, because a
  // reference must be returned.
  CMultiFactory& Container() override {
    vls::drawing::DrawingState* d = m_tab.m_host->Drawing();
    return d ? d->CutRulers : m_tab.m_noDrawingRulers;
  }
  // A snapshot of the view at the time of the call. The ruler has to ask again after a zoom or a
  // pan, or its points would no longer match the painted cut.
  RulerViewGeometry Geometry() const override {
    const vls::editor::cut::CutView& view = m_tab.m_view;
    return RulerViewGeometry{view.originX, view.originY, view.scale, view.W, view.mirror};
  }
  bool HasOutline() const override {
    const vls::drawing::DrawingState* d = m_tab.m_host->Drawing();
    return d && !d->CutShapes.list().isEmpty();
  }
  bool SnapsByContour() const override { return true; }
  // Both lists come from the same walk over the cut shapes, so the x and y of a vertex share their
  // contour and vertex index.
  std::vector<std::vector<double>> ContoursX() const override { return m_tab.CutVertices(true); }
  std::vector<std::vector<double>> ContoursY() const override { return m_tab.CutVertices(false); }
  // Qt reports mouse moves without a pressed button only while tracking is on, which a line
  // following the pointer between two clicks needs.
  void Track(bool on) override { m_tab.ImageWork->setMouseTracking(on); }
  void Repaint() override { m_tab.ImageWork->update(); }

 private:
  CutTab& m_tab;
};

// The tab takes ownership of the host. The view gets its settings before BuildWidgets, which reads
// the grid and size flags for the ticks of the tool buttons, and FollowHistory comes last because
// it needs the undo and redo buttons to exist.
CutTab::CutTab(vls::Database& db, const vls::Settings& settings, const vls::TextTable& texts, vls::Prompt& prompt,
               QWidget* page, std::unique_ptr<CutHost> host)
    : QObject(page), m_db(db), m_settings(settings), m_texts(texts), m_prompt(prompt), m_host(std::move(host)) {
  setObjectName(QStringLiteral("CutTab"));
  m_view.grid = settings.Setka;
  m_view.showSizes = settings.f_razm;
  m_view.lengthDecimals = settings.nDigit;
  BuildWidgets(page);
  FollowHistory();
}

CutTab::~CutTab() = default;

QString CutTab::Text(vls::TextId id) const { return m_texts.text(id); }

// Collects both coordinates and returns one of them, so reading a whole outline walks the shapes
// twice.
vls::cut::Rows CutTab::CutVertices(bool x) const {
  vls::cut::Rows xs, ys;
  CutContours(Drawing(), xs, ys);
  return x ? xs : ys;
}

qint64 CutTab::Order() const { return m_host->CurrentOrder(); }

// May be null while no drawing is built. Ask for it anew in each handler and test it, as the
// methods below do, and do not keep the pointer across a reload.
vls::drawing::DrawingState* CutTab::Drawing() const { return m_host->Drawing(); }

vls::editor::DrawingEdits* CutTab::Edits() const { return m_host->Edits(); }

// Creates the widgets, gives them their first values and connects the signals only at the end.
// That order matters: the first values would otherwise run handlers such as SettingChanged before
// the page is complete.
void CutTab::BuildWidgets(QWidget* page) {
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(2, 2, 2, 2);

  auto* bar = Named(new QToolBar(page), "ToolBar5");
  ToolUndo = ToolButton(bar, "ToolUndo2", QStringLiteral("↶"));
  ToolRedo = ToolButton(bar, "ToolRedo2", QStringLiteral("↷"));
  bar->addSeparator();
  ToolButtonGrid = ToolButton(bar, "ToolButton40", QStringLiteral("#"), true);
  ToolButtonSizes = ToolButton(bar, "ToolButton73", QStringLiteral("↔"), true);
  ToolCurv = ToolButton(bar, "ToolCurv", QStringLiteral("⌒"), true);
  vls::ui::SetToolIcon(ToolCurv, QStringLiteral("curves"));
  ComboBoxZoom = Named(new QComboBox(bar), "ComboBox2");
  ComboBoxZoom->setEditable(true);
  // The view takes 25 to 1000 %: the list offers the smaller steps too, so a
  // large room is seen whole with a click.
  ComboBoxZoom->addItems({QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                          QStringLiteral("200%"), QStringLiteral("400%")});
  ComboBoxZoom->setEditText(m_view.zoomText);
  bar->addWidget(ComboBoxZoom);
  bar->addWidget(Named(new QLabel(Text(TextGridStep), bar), "Label143"));
  EditStep = Named(new QLineEdit(bar), "EditStep2");
  EditStep->setMaximumWidth(50);
  bar->addWidget(EditStep);
  bar->addWidget(new QLabel(Text(TextCm), bar));
  outer->addWidget(bar);

  auto* split = new QSplitter(Qt::Horizontal, page);
  outer->addWidget(split, 1);
  ScrollBoxWork = Named(new QWidget(split), "ScrollBoxWork");
  auto* box = new QVBoxLayout(ScrollBoxWork);
  box->setContentsMargins(0, 0, 0, 0);
  ImageWork = new TCutCanvas(*this, ScrollBoxWork);
  box->addWidget(ImageWork, 1);

  // The ruler measures over the cut in ceiling centimetres; its lines live in
  // the drawing's cutting ruler container, which the view paints.
  CutRuler = new ViewRuler(RulerCutting, m_texts, bar, box, "ToolLine2", "PanelLine2", "MemoLine2", "ButtonLine2Reset",
                           std::make_unique<Ruler>(*this), this);
  // The button belongs to the ruler. The tab keeps a pointer to it to enable it and to set its
  // hint.
  ToolLine = CutRuler->Button;
  // Without a built drawing there is no container to draw into.
  ToolLine->defaultAction()->setEnabled(m_host->Drawing() != nullptr);

  // The figures of the laid cut under the picture, always in sight.
  auto* figures = Named(new QWidget(ScrollBoxWork), "PanelSquare");
  auto* sums = new QGridLayout(figures);
  sums->setContentsMargins(2, 2, 2, 2);
  sums->setHorizontalSpacing(6);
  sums->setVerticalSpacing(2);
  auto caption = [&](const char* name, vls::TextId text, int row, int column) {
    sums->addWidget(Named(new QLabel(Text(text), figures), name), row, column, Qt::AlignRight);
  };
  // Read-only edits take the focus by a click and not by Tab, so their text can be selected and
  // copied while the keyboard walk passes over them.
  auto shown = [&](const char* name, int row, int column) {
    auto* edit = Named(new QLineEdit(figures), name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    sums->addWidget(edit, row, column);
    return edit;
  };
  auto value = [&](const char* name, int row, int column) {
    auto* label = Named(new QLabel(figures), name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sums->addWidget(label, row, column);
    return label;
  };
  caption("Label127", TextTexture, 0, 0);
  EditFakt = shown("EditFakt", 0, 1);
  caption("Label128", TextRollWidth, 0, 2);
  auto* width = new QHBoxLayout;
  EditSFakt = Named(new QLineEdit(figures), "EditSFakt");
  EditSFakt->setReadOnly(true);
  EditSFakt->setFocusPolicy(Qt::ClickFocus);
  EditSFakt->setMaximumWidth(70);
  width->addWidget(EditSFakt);
  width->addWidget(Named(new QLabel(Text(TextCmUnit), figures), "Label282"));
  width->addStretch(1);
  sums->addLayout(width, 0, 3);
  caption("Label167", TextAngles, 0, 4);
  EditSAng = shown("EditSAng", 0, 5);
  EditSAng->setMaximumWidth(70);
  // The same value ShowFigures puts here when no cut was laid.
  EditSAng->setText(QStringLiteral("0"));
  caption("Label162", TextPayableArea, 1, 0);
  LabelPayableArea = value("Label37", 1, 1);
  caption("Label33", TextPaidRemnant, 1, 2);
  LabelPaidRemnant = value("Label36", 1, 3);
  caption("Label190", TextTrims, 1, 4);
  LabelTrims = value("Label26", 1, 5);
  caption("Label261", TextFilm, 2, 0);
  LabelFilm = value("Label30", 2, 1);
  caption("Label189", TextWaste, 2, 2);
  LabelWaste = value("Label32", 2, 3);
  caption("Label34", TextTotal, 2, 4);
  LabelTotal = value("Label35", 2, 5);
  // The texture's name takes the room the short figures leave.
  sums->setColumnStretch(1, 3);
  for (int c : {3, 5}) sums->setColumnStretch(c, 1);
  box->addWidget(figures);

  // The settings column scrolls, so every control stays reachable on a small screen.
  auto* scroll = new QScrollArea(split);
  scroll->setWidgetResizable(true);
  scroll->setMinimumWidth(250);
  scroll->setMaximumWidth(320);
  auto* column = new QWidget(scroll);
  scroll->setWidget(column);
  auto* right = new QVBoxLayout(column);
  right->setContentsMargins(2, 2, 2, 2);

  auto* seams = Named(new QGroupBox(column), "TabSheet10");
  TabSheetSeams = seams;
  auto* form = new QFormLayout(seams);
  form->setContentsMargins(4, 4, 4, 4);
  ComboBoxSeamTexture = Named(new QComboBox(seams), "ComboBox11");
  ComboBoxSeamTexture->setEditable(true);
  ComboBoxSeamColour = Named(new QComboBox(seams), "ComboBox12");
  ComboBoxSeamColour->setEditable(true);
  // Texture and colour names are long ("Матовый белый 320 (320)"): each box
  // takes the column's whole width under its caption and shows its name from
  // the start.
  vls::ui::ShowChosenFromStart(*ComboBoxSeamTexture);
  vls::ui::ShowChosenFromStart(*ComboBoxSeamColour);
  form->addRow(new QLabel(Text(TextTexture), seams));
  form->addRow(ComboBoxSeamTexture);
  form->addRow(new QLabel(Text(TextColour), seams));
  form->addRow(ComboBoxSeamColour);
  RadioPar = Named(new QRadioButton(Text(TextParallel), seams), "RadioPar");
  RadioPerp = Named(new QRadioButton(Text(TextPerpendicular), seams), "RadioPerp");
  // Radio buttons under one parent exclude each other, so ticking one clears the other. Parallel
  // is the state before the first reload, and it matches the references filled in below.
  RadioPar->setChecked(true);
  auto* direction = new QHBoxLayout;
  direction->addWidget(RadioPar);
  direction->addWidget(RadioPerp);
  form->addRow(direction);
  // The index in this list is the seam's reference number. Its entries depend on the direction, so
  // FillReferences rebuilds them whenever the direction changes.
  RadioShovP = Named(new QComboBox(seams), "RadioShovP");
  form->addRow(RadioShovP);
  EditShov = Named(new QComboBox(seams), "EditShov");
  EditShov->setMaxVisibleItems(20);
  // A pair is chosen from the sides or typed by its two labels (a diagonal too).
  EditShov->setEditable(true);
  // Enter would otherwise add a typed diagonal to the list. EditShovKeyPress leaves names found in
  // the list to the activated signal, so the list must hold the sides only.
  EditShov->setInsertPolicy(QComboBox::NoInsert);
  // Holds the pair as its position among the vertex pairs of the whole drawing, which is the value
  // stored in the seam settings. The list beside it only names pairs. The range stays 0 to 0 until
  // a reload knows the vertices.
  UpDownShov = Named(new QSpinBox(seams), "UpDownShov");
  UpDownShov->setWrapping(true);
  UpDownShov->setRange(0, 0);
  auto* pair = new QHBoxLayout;
  pair->addWidget(EditShov, 1);
  pair->addWidget(UpDownShov);
  form->addRow(pair);
  LabelShov = Named(new QLabel(seams), "LabelShov");
  LabelShov->setWordWrap(true);
  form->addRow(LabelShov);
  // Used as a two-way switch without pages: tab 0 is seam side 0 and tab 1 is seam side 1.
  PageControlLR = Named(new QTabBar(seams), "PageControlLR");
  PageControlLR->addTab(QStringLiteral("  <<"));
  PageControlLR->addTab(QStringLiteral("  >>"));
  form->addRow(PageControlLR);
  Editotst = Named(new QLineEdit(seams), "Editotst");
  form->addRow(Text(TextOffset) + u' ' + Text(TextCm), Editotst);
  EditKusad = Named(new QLineEdit(seams), "EditKusad");
  form->addRow(Text(TextShrinkAcross) + QStringLiteral(", %"), EditKusad);
  EditKusadY = Named(new QLineEdit(seams), "EditKusadY");
  form->addRow(Text(TextShrinkAlong) + QStringLiteral(", %"), EditKusadY);
  EditShovShift = Named(new QLineEdit(seams), "EditShovShift");
  form->addRow(Text(TextSeamAllowance) + u' ' + Text(TextCm), EditShovShift);
  EditSobr = Named(new QLineEdit(seams), "EditSobr");
  form->addRow(Text(TextUnpaidTrim), EditSobr);
  Editksobr = Named(new QLineEdit(seams), "Editksobr");
  form->addRow(Text(TextTrimPercent), Editksobr);
  ComboMirror = Named(new QComboBox(seams), "ComboMirror");
  ComboMirror->addItems({Text(TextBackSide), Text(TextFaceSide)});
  ComboMirror->setEnabled(false);  // chosen in the settings and on the print sheets
  form->addRow(ComboMirror);
  for (QLineEdit* e : {Editotst, EditKusad, EditKusadY, EditShovShift, EditSobr, Editksobr})
    vls::shell::InstallCommaToPoint(e);
  ButtonShovApply = Named(new QPushButton(Text(TextAccept), seams), "ButtonShovApply");
  form->addRow(ButtonShovApply);
  right->addWidget(seams);

  PanelAng = Named(new QGroupBox(Text(TextCurves), column), "PanelAng");
  auto* curves = new QVBoxLayout(PanelAng);
  CheckCurv = Named(new QListWidget(PanelAng), "CheckCurv");
  CheckCurv->setMaximumHeight(120);
  curves->addWidget(CheckCurv);
  auto* curveButtons = new QHBoxLayout;
  ButtonAllSides = Named(new QPushButton(Text(TextAllSides), PanelAng), "Button24");
  ButtonResetSides = Named(new QPushButton(Text(TextResetSides), PanelAng), "Button23");
  curveButtons->addWidget(ButtonAllSides);
  curveButtons->addWidget(ButtonResetSides);
  curves->addLayout(curveButtons);
  PanelAng->setVisible(false);
  right->addWidget(PanelAng);

  auto* notes = Named(new QGroupBox(Text(TextCuttingNote), column), "Panel90");
  auto* noteRow = new QHBoxLayout(notes);
  MemoNotes = Named(new QPlainTextEdit(notes), "DBMemo4");
  MemoNotes->setMaximumHeight(44);
  ButtonSaveNotes = Named(new QPushButton(Text(TextOk), notes), "Button41");
  noteRow->addWidget(MemoNotes, 1);
  noteRow->addWidget(ButtonSaveNotes);
  right->addWidget(notes);
  right->addStretch(1);
  // The picture takes the extra width of a larger window and the settings column keeps its own.
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 0);

  vls::ui::SetToolHint(ToolUndo, Text(TextUndo));
  vls::ui::SetToolHint(ToolRedo, Text(TextRedo));
  vls::ui::SetToolHint(ToolButtonGrid, Text(TextGrid));
  vls::ui::SetToolHint(ToolButtonSizes, Text(TextSizes));
  vls::ui::SetToolHint(ToolCurv, Text(TextCurvesHint));
  vls::ui::SetToolHint(ToolLine, Text(TextRuler));
  ComboBoxZoom->setToolTip(Text(TextZoom));
  // Setting a tick by code emits toggled but not triggered, and the handlers listen to triggered.
  // The ticks can therefore follow the view without toggling it a second time.
  ToolButtonGrid->defaultAction()->setChecked(m_view.grid);
  ToolButtonSizes->defaultAction()->setChecked(m_view.showSizes);
  FillReferences(false, 0);

  connect(ToolUndo->defaultAction(), &QAction::triggered, this, [this] {
    m_host->Undo();
    FollowHistory();
  });
  connect(ToolRedo->defaultAction(), &QAction::triggered, this, [this] {
    m_host->Redo();
    FollowHistory();
  });
  connect(ToolButtonGrid->defaultAction(), &QAction::triggered, this, [this] { ToolButtonGridClick(); });
  connect(ToolButtonSizes->defaultAction(), &QAction::triggered, this, [this] { ToolButtonSizesClick(); });
  connect(ToolCurv->defaultAction(), &QAction::triggered, this, [this] { ToolCurvClick(); });
  connect(ComboBoxZoom, &QComboBox::textActivated, this, [this] { ComboBoxZoomChange(); });
  connect(ComboBoxZoom->lineEdit(), &QLineEdit::returnPressed, this, [this] { ComboBoxZoomChange(); });
  // The step is taken on Enter and not with each key, so a half-typed number does not redraw the
  // grid.
  connect(EditStep, &QLineEdit::returnPressed, this, [this] {
    m_view.stepText = EditStep->text();
    RedrawCutting();
  });
  connect(RadioPar, &QRadioButton::clicked, this, [this] { LayoutDirectionClick(); });
  connect(RadioPerp, &QRadioButton::clicked, this, [this] { LayoutDirectionClick(); });
  // This signal also fires when code changes the index. FillReferences blocks it for that reason,
  // so a refilled list does not lay the cut by itself.
  connect(RadioShovP, &QComboBox::currentIndexChanged, this, [this] { SettingChanged(); });
  connect(EditShov, &QComboBox::activated, this, [this] { EditShovCloseUp(); });
  if (QLineEdit* typed = EditShov->lineEdit()) {
    connect(typed, &QLineEdit::textEdited, this, [typed](const QString& text) {
      if (text == text.toUpper()) return;
      // setText moves the cursor to the end, so its place is put back: with "ab|c" the text
      // becomes "AB|C" and typing goes on in the middle. setText does not emit textEdited, so this
      // handler does not call itself.
      const int at = typed->cursorPosition();
      typed->setText(text.toUpper());
      typed->setCursorPosition(at);
    });
    connect(typed, &QLineEdit::returnPressed, this, [this] { EditShovKeyPress(); });
  }
  connect(UpDownShov, &QSpinBox::valueChanged, this, [this] {
    // Without contours there are no vertex pairs, so a turn of the box chooses nothing and must
    // not mark the settings as changed.
    if (!m_host->Drawing() || m_host->Drawing()->ContourX.empty()) return;
    SettingChanged();
  });
  connect(PageControlLR, &QTabBar::currentChanged, this, [this] { SettingChanged(); });
  // textEdited marks a change that comes without a key, such as a paste by mouse, at once. The cut
  // itself is laid on the next key release.
  connect(Editotst, &QLineEdit::textEdited, this, [this] { MarkPending(true); });
  OnKeyUp(Editotst, [this] { SettingChanged(); });
  OnKeyUp(EditKusad, [this] { ShrinkKeyUp(); });
  OnKeyUp(EditKusadY, [this] { ShrinkKeyUp(); });
  for (QLineEdit* e : {EditShovShift, EditSobr, Editksobr}) OnKeyUp(e, [this] { SeamAllowanceKeyUp(); });
  connect(ButtonShovApply, &QPushButton::clicked, this, [this] { ButtonShovApplyClick(); });
  connect(CheckCurv, &QListWidget::itemChanged, this, [this] {
    // itemChanged also fires for the flags and ticks FillCurves sets. Without the test, filling
    // the list would store the sides it had just read.
    if (!m_filling) CheckCurvClickCheck();
  });
  connect(CheckCurv, &QListWidget::itemClicked, this, [this] {
    if (m_filling || Order() <= 0) return;
    const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    // Each click is reported to m_range, with or without Shift, but something is stored only when
    // it gives back a range.
    if (const auto range = m_range.MouseUp(shift, CheckCurv->currentRow()))
      StoreEdit([&](qint64 order) { vls::editor::cut::StoreCurveSides(m_db, order, *range, false); });
  });
  connect(ButtonAllSides, &QPushButton::clicked, this, [this] { ButtonAllSidesClick(); });
  connect(ButtonResetSides, &QPushButton::clicked, this, [this] { ButtonResetSidesClick(); });
  connect(ButtonSaveNotes, &QPushButton::clicked, this, [this] { ButtonSaveNotesClick(); });
  connect(ComboBoxSeamTexture, &QComboBox::activated, this,
          [this](int index) { m_host->ChooseTexture(m_host->PickedId(*ComboBoxSeamTexture, index)); });
  connect(ComboBoxSeamTexture, &QComboBox::editTextChanged, this, [this](const QString& text) {
    // Emptying the box chooses texture 0. Refilling the boxes can empty their text for a moment
    // too, and m_filling keeps that from changing the order. The colour box below works the same
    // way.
    if (!m_filling && text.isEmpty()) m_host->ChooseTexture(0);
  });
  connect(ComboBoxSeamColour, &QComboBox::activated, this, [this](int index) {
    const int colour = m_host->PickedId(*ComboBoxSeamColour, index);
    // A negative id is not passed on, while 0 is: it is the value an emptied box chooses.
    if (colour >= 0) m_host->ChooseColour(colour);
  });
  connect(ComboBoxSeamColour, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (!m_filling && text.isEmpty()) m_host->ChooseColour(0);
  });
}

void CutTab::FillReferences(bool perpendicular, int selected) {
  // Clearing and filling the list moves its current index several times. Blocked, these moves do
  // not reach SettingChanged, and a caller that wants the cut laid calls it afterwards.
  const QSignalBlocker block(RadioShovP);
  RadioShovP->clear();
  for (int n : vls::editor::cut::ReferenceTexts(perpendicular)) RadioShovP->addItem(Text(vls::TextId::FromNumber(n)));
  // A stored reference may not fit the list of the other direction, so it is pulled into range:
  // with four entries, 7 picks entry 3 and -1 picks entry 0.
  RadioShovP->setCurrentIndex(std::clamp(selected, 0, static_cast<int>(RadioShovP->count()) - 1));
}

void CutTab::MarkPending(bool pending) {
  // Does nothing while the page is being filled, so OrderReloaded must lower m_filling before it
  // sets the accepted or pending state.
  if (m_filling) return;
  m_state.pending = pending;
  ButtonShovApply->setText(Text(pending ? TextAccept : TextAccepted));
  ButtonShovApply->setIcon(
      ButtonShovApply->style()->standardIcon(pending ? QStyle::SP_MessageBoxWarning : QStyle::SP_DialogApplyButton));
  // The host is told the opposite of the flag: true for a cut that is accepted, false for one that
  // waits.
  m_host->MarkTab(!pending);
}

// Has to run after whatever may change the history, as the buttons do not watch it. Without an
// edits object both are disabled.
void CutTab::FollowHistory() {
  vls::editor::DrawingEdits* e = Edits();
  ToolUndo->defaultAction()->setEnabled(e && e->History.CanUndo());
  ToolRedo->defaultAction()->setEnabled(e && e->History.CanRedo());
}

// Runs a read or a write and turns a database error into a message and false. Only DatabaseError
// is caught and other exceptions pass through. Results leave the call through what the function
// captures, and callers must not use them after false.
bool CutTab::Guarded(const std::function<void()>& write) {
  try {
    write();
    return true;
  } catch (const vls::DatabaseError& e) {
    qWarning().noquote() << "cutting tab: write failed:" << e.message();
    // Read before the message is shown, so the choice below rests on the state at the failure and
    // not on the state after the user has answered. The order list is reopened only when the
    // connection still stood.
    const bool open = m_db.isOpen();
    m_prompt.warning(QString(), vls::editor::FailedWriteText(m_db, m_texts));
    if (open) m_host->ReopenOrderList();
    return false;
  }
}

// Gives true when the action ran, and false without an order or when it failed. After a failure
// the drawing has already been reloaded, so callers need not restore the page themselves.
bool CutTab::StoreEdit(const std::function<void(qint64 order)>& write) {
  if (Order() <= 0) return false;
  // One action on the order: the write and the drawing's reload that lays the
  // cut anew and stores its figures, then one notice.
  const auto run = [&] {
    return m_host->Order().Run([&](int order) {
      write(order);
      // Must follow the write and stay inside the action: the reload then reads what was just
      // written, and both stand or fall together. The order used is the one Run hands over, not
      // the id tested at the top.
      m_host->LoadOrderDrawing();
      return vls::orders::OrderChange::OrderRow(order);
    });
  };
  vls::editor::DrawingEdits* edits = Edits();
  // With an edits object the action goes through RecordedAction, and without one it runs plainly.
  // Either way the result says whether it went through.
  const bool ran = edits ? edits->RecordedAction(run) : run();
  // Nothing of it was stored: the drawing shows the row as stored again.
  if (!ran) {
    m_host->LoadOrderDrawing();
    FollowHistory();
  }
  return ran;
}

// ---------------------------------------------------------------- reload

void CutTab::OrderReloaded(const vls::editor::ReloadContext& c, const vls::cut::CutStageResult& laid) {
  // The result is copied, so the figures and captions can be shown again later without the
  // caller's object. From here the method sets the state first, then the widgets from it, then the
  // accepted mark and the picture.
  m_result = laid;
  ToolLine->defaultAction()->setEnabled(m_host->Drawing() != nullptr);
  if (Order() != m_rulerOrder) {
    // Remembered even when the ruler is disabled, so OrderChanged runs at most once for each
    // change of order. Rebuilt, in contrast, runs on each reload of the same order too.
    m_rulerOrder = Order();
    if (ToolLine->defaultAction()->isEnabled()) CutRuler->OrderChanged();
  }
  CutRuler->Rebuilt();
  // Holds until the widgets show the row. Handlers that fire meanwhile return early, so loading an
  // order does not lay or store its cut again.
  m_filling = true;
  const vls::orders::OrderRecord& row = c.order;
  vls::editor::cut::CutSettingsState s;
  s.shrinkAcross = row.kusad;
  s.shrinkAlong = row.kusady;
  s.seamAllowance = row.shovshift;
  // A laid cut shows the trim figures it was really computed with. Otherwise the row's own values
  // are shown, and an empty column counts as 0.
  s.unpaidTrimArea = m_result.ran ? m_result.figureSettings.unpaidTrimArea : row.sobr.value_or(0.0);
  s.trimPercent = m_result.ran ? m_result.figureSettings.trimPercent : row.ksobr.value_or(0.0);
  // Only a stored 1 means seen from below. Other values leave the panels seen from above.
  s.panelsFromBelow = row.fmirror == 1;
  // The seams as laid: an imported side number is then already its pair.
  // Without measurements (bit 4) the stored seams are not read: the reset ones show.
  if (m_result.ran)
    s.seam = m_result.seam;
  else if (c.steps & OrderSteps::MeasurementsGiven)
    s.seam = vls::cut::SeamSettingsOfText(row.bform);
  // The curves panel opens for an order that already has stored curve sides. The user's switch in
  // ToolCurvClick lasts only until the next reload sets it here again.
  m_curvesMode = !row.angcurv.isEmpty();
  m_drawingText = row.bform;
  m_state = s;

  // The vertex pairs of the drawing and the side names.
  const auto& d = c.drawing;
  const std::vector<vls::cut::SeamRefRow> rows = vls::editor::cut::SeamRows(d);
  {
    const QSignalBlocker b1(EditShov), b2(UpDownShov), b3(PageControlLR), b4(RadioPar), b5(RadioPerp);
    EditShov->clear();
    size_t first = 0;
    for (const auto& contour : d.ContourX) {
      for (size_t i = 0; i < contour.size(); ++i) {
        // The last vertex of a contour joins its first. The label rows run through all contours,
        // so first counts the vertices before this one: after a contour of four, a triangle starts
        // at row 4 and its last side joins rows 6 and 4. A missing row is labelled as 0.
        const size_t next = i + 1 == contour.size() ? 0 : i + 1;
        EditShov->addItem(vls::cut::VertexLabel(rows.size() > first + i ? rows[first + i].label : 0, false) +
                          vls::cut::VertexLabel(rows.size() > first + next ? rows[first + next].label : 0, false));
      }
      first += contour.size();
    }
    // Adding the first item makes it current. Clearing that leaves the box without a pair until
    // ShowSeamCaption names the one the cut was laid by.
    EditShov->setCurrentIndex(-1);
    const long long pairs = vls::cut::SeamPairCount(static_cast<long long>(rows.size()));
    // Positions count from 0, so six pairs give 0 to 5 and no pairs leave 0 to 0. The range has to
    // be set before the value, since a spin box pulls a value outside its range back to the limit.
    UpDownShov->setRange(0, static_cast<int>(std::max(0LL, pairs - 1)));
    UpDownShov->setValue(s.seam.pair);
    RadioPerp->setChecked(s.seam.perpendicular());
    RadioPar->setChecked(!s.seam.perpendicular());
    PageControlLR->setCurrentIndex(s.seam.side == 1 ? 1 : 0);
  }
  FillReferences(s.seam.perpendicular(), s.seam.reference);
  Editotst->setText(s.seam.offsetText);
  EditKusad->setText(vls::editor::cut::ShrinkPercentText(s.shrinkAcross));
  EditKusadY->setText(vls::editor::cut::ShrinkPercentText(s.shrinkAlong));
  // Only the text is rounded to two decimals. m_state keeps the stored value until
  // SeamAllowanceKeyUp reads the field back.
  EditShovShift->setText(vls::FloatToSqlText(vls::RoundHalfEven(s.seamAllowance, 2)));
  EditSobr->setText(vls::FloatToSqlText(s.unpaidTrimArea));
  Editksobr->setText(vls::FloatToSqlText(s.trimPercent));
  ComboMirror->setCurrentIndex(s.panelsFromBelow ? 1 : 0);
  // Once the order went past its first production status its cut is fixed.
  TabSheetSeams->setEnabled(row.nsatzak <= 1);
  // Comes before ShowFigures, which takes the texture's name from the box filled here.
  if (row.id_zakaz > 0)
    m_host->FillMaterial(*ComboBoxSeamTexture, *ComboBoxSeamColour, row.id_catalog, int(row.id_faktura.value_or(0)),
                         row.id_color);
  MemoNotes->setPlainText(row.primproiz);
  ToolCurv->defaultAction()->setChecked(m_curvesMode);
  PanelAng->setVisible(m_curvesMode);
  FillCurves();
  ShowSeamCaption();
  ShowFigures();
  // Lowered before MarkPending, which would otherwise ignore the call and leave the button with
  // the state of the order shown before.
  m_filling = false;
  MarkPending(!(c.steps & OrderSteps::CutAccepted));
  FollowHistory();
  RedrawCutting();
}

void CutTab::FillCurves() {
  // Saved and restored instead of simply cleared, because OrderReloaded calls this while it is
  // filling and LayPending while it is not.
  const bool filling = m_filling;
  m_filling = true;
  const int top = CheckCurv->currentRow();
  CheckCurv->clear();
  const auto& c = m_result.curves;
  for (qsizetype i = 0; i < c.sideNames.size(); ++i) {
    auto* item = new QListWidgetItem(c.sideNames[i], CheckCurv);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A tick list shorter than the names leaves the remaining sides unticked.
    const bool ticked = static_cast<size_t>(i) < c.ticked.size() && c.ticked[static_cast<size_t>(i)];
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
  // Refilling drops the current row. It is chosen again when the new list still reaches that far,
  // so a tick does not throw the user back to the top.
  if (top >= 0 && top < CheckCurv->count()) CheckCurv->setCurrentRow(top);
  m_filling = filling;
}

void CutTab::ShowSeamCaption() {
  const vls::drawing::DrawingState* d = Drawing();
  // The pair box names the pair the cut was laid by (a diagonal is no item).
  if (m_result.ran && m_result.choice.found) {
    const QSignalBlocker block(EditShov);
    // A diagonal is not found, which gives index -1 and an empty box, and the next line then
    // writes its name. The order matters, as choosing an index replaces the text.
    EditShov->setCurrentIndex(EditShov->findText(m_result.choice.name));
    EditShov->setEditText(m_result.choice.name);
  }
  LabelShov->setText(m_result.ran && d ? vls::editor::cut::SeamCaption(
                                             m_result.seam, m_result.choice, vls::editor::cut::SeamRows(*d),
                                             vls::cut::CutStageSettings::From(m_settings).numberLabels, m_texts)
                                       : QString());
}

void CutTab::ShowFigures() {
  // Without a laid cut the fields are emptied, so the figures of an earlier order or attempt do
  // not stay on the page.
  if (!m_result.ran) {
    for (QLineEdit* e : {EditFakt, EditSFakt}) e->clear();
    EditFakt->setToolTip(QString());
    EditSAng->setText(QStringLiteral("0"));
    for (QLabel* l : {LabelPayableArea, LabelPaidRemnant, LabelTrims, LabelFilm, LabelWaste, LabelTotal}) l->clear();
    return;
  }
  const vls::cut::CutLayout& laid = m_result.layout;
  // The texture and roll width shown are what the layout knew, not merely what the box says: with
  // an unknown texture the name is replaced by a notice and the width stays empty.
  EditFakt->setText(laid.textureKnown ? ComboBoxSeamTexture->currentText() : Text(TextTextureNotSet));
  // The name from its start, not its tail, and whole in its tooltip.
  EditFakt->setCursorPosition(0);
  EditFakt->setToolTip(EditFakt->text());
  EditSFakt->setText(laid.textureKnown ? vls::FloatToSqlText(laid.rollWidth) : QString());
  EditSAng->setText(QString::number(m_result.curves.angleCount));
  const vls::cut::CutFigures& f = m_result.figures;
  const auto area = [this](double m2) { return vls::FloatToSqlTextF(m2, m_settings.nDigit) + Text(TextSquareMetres); };
  LabelPayableArea->setText(area(f.payableArea));
  // Unlike the other figures this one is scaled from square centimetres and its sign is dropped:
  // -25000 is shown as 2.5 square metres.
  LabelPaidRemnant->setText(area(std::fabs(f.paidRemnant) * 0.0001));
  LabelTrims->setText(area(f.trimArea));
  LabelFilm->setText(area(f.filmArea));
  LabelWaste->setText(area(f.wasteArea));
  LabelTotal->setText(area(f.filmAreaFullWidth));
}

// ---------------------------------------------------------------- view

void CutTab::RedrawCutting() {
  // The origin stays: a pan survives every redraw.
  m_view.bitmapWidth = std::max(1, ImageWork->width());
  m_view.bitmapHeight = std::max(1, ImageWork->height());
  vls::cut::Rows x, y;
  CutContours(Drawing(), x, y);
  // Fits the view to the shapes the drawing holds now, so whoever changes the cut shapes must do
  // so before calling this. The painting itself comes later, through PaintTo.
  m_view.Refit(x, y, 0, 0);
  ImageWork->update();
}

void CutTab::PaintTo(vls::Canvas& canvas) {
  vls::drawing::DrawingState* d = Drawing();
  // Painting can change the grid step. Comparing it with the text from before means the field is
  // written only on a real change, so a repaint does not wipe out a step the user is still typing.
  const QString before = m_view.stepText;
  // A lasting empty list, so the view can be handed a reference to shapes even when there is no
  // drawing.
  static const ShapeList none;
  // The art prints in the strip frame, over the outline in ceiling size, never mirrored.
  const auto artPrint = [this, d](vls::Canvas& target) {
    if (!d || !vls::images::HasPictureElements(m_drawingText)) return;
    vls::cut::Rows x, y;
    CutContours(d, x, y);
    vls::drawing::PaintView view;
    view.cutView = true;
    view.scale = m_view.scale;
    view.extentWidth = m_view.W;
    view.extentHeight = m_view.H;
    view.originX = m_view.originX;
    // Moves the origin up by the height of the cut in whole pixels: with H 300, scale 2 and
    // originY 650 the pictures start at 50.
    view.originY = m_view.originY - vls::editor::cut::Trunc(m_view.H * m_view.scale);
    const vls::images::ArtPrintResult painted =
        vls::images::PaintPictures(target, view, m_drawingText, x, y, vls::images::PictureOptions(m_settings, false));
    // Reported on each paint that has pictures, so the host must expect the same area for the same
    // order many times.
    m_host->KeepPaintedArea(m_host->CurrentOrder(), painted.photoPaintArea);
  };
  m_view.Paint(canvas, d ? d->CutShapes.list() : none, d ? &d->CutRulers : nullptr, artPrint);
  if (m_view.stepText != before) EditStep->setText(m_view.stepText);
}

void CutTab::ComboBoxZoomChange() {
  // A zoom the view refuses leaves the picture as it is. An accepted one is written back, because
  // the view may spell it differently from what was typed.
  if (m_view.ChooseZoom(ComboBoxZoom->currentText())) {
    ComboBoxZoom->setEditText(m_view.zoomText);
    RedrawCutting();
  }
}

void CutTab::ToolButtonGridClick() {
  m_view.ToggleGrid();
  if (!m_view.grid) EditStep->clear();
  ToolButtonGrid->defaultAction()->setChecked(m_view.grid);
  RedrawCutting();
}

void CutTab::ToolButtonSizesClick() {
  m_view.ToggleSizes();
  ToolButtonSizes->defaultAction()->setChecked(m_view.showSizes);
  RedrawCutting();
}

// ---------------------------------------------------------------- settings

void CutTab::LayPending() {
  const qint64 id = Order();
  vls::drawing::DrawingState* d = m_host->Drawing();
  // Needs an order, a built drawing and a row in the order list. Without them the last result
  // stays shown, although SettingChanged has already marked the settings as pending.
  if (id <= 0 || !d || !m_host->OrderListHasRows()) return;
  vls::cut::CutStageSettings stage = vls::cut::CutStageSettings::From(m_settings);
  std::optional<vls::cut::CutOrderRow> row;
  // Leaves in two cases: the read failed and the user was told, or it went through but found no
  // row.
  if (!Guarded([&] { row = vls::cut::ReadCutOrderRow(m_db, id, stage.clientTrimDefaults); }) || !row) return;
  // The settings on the page replace those of the row in memory only. The stored row keeps the
  // accepted values until ButtonShovApplyClick.
  row->kusad = m_state.shrinkAcross;
  row->kusady = m_state.shrinkAlong;
  row->shovshift = m_state.seamAllowance;
  row->sobr = m_state.unpaidTrimArea;
  row->ksobr = m_state.trimPercent;
  vls::cut::CutStageInputs inputs;
  inputs.mode = vls::cut::CutRunMode::Pending;
  // The callback borrows the host, which the tab owns and which therefore outlives the computation
  // below.
  inputs.rollWidthOf = [host = m_host.get()](qint64 texture) { return host->RollWidthOf(texture); };
  inputs.seamOverride = m_state.seam;
  m_result = vls::cut::ComputeOrderCut(*row, *d, stage, inputs);
  if (m_result.messageText) m_prompt.warning(QString(), Text(*m_result.messageText));
  // Puts the laid strips into the drawing, where the canvas and the ruler find them. It must come
  // before RedrawCutting, or the view would be fitted to the previous cut.
  vls::cut::FillCutShapes(m_result, *d, false);
  FillCurves();
  ShowSeamCaption();
  ShowFigures();
  RedrawCutting();
}

void CutTab::SettingChanged() {
  if (m_filling) return;
  // Gathers the seam from its widgets on each change, whichever of them sent it. Shrink, allowance
  // and trims are not read here: their own handlers put them into m_state before they call this.
  m_state.seam.layout = RadioPerp->isChecked() ? 1 : 0;
  // A list without a current entry reports -1, which is taken as reference 0.
  m_state.seam.reference = std::max(0, RadioShovP->currentIndex());
  m_state.seam.pair = UpDownShov->value();
  m_state.seam.side = PageControlLR->currentIndex() == 1 ? 1 : 0;
  m_state.seam.offsetText = Editotst->text();
  MarkPending(true);
  LayPending();
}

void CutTab::LayoutDirectionClick() {
  // The references differ between the directions, so the old index means nothing in the new list.
  // It is refilled from entry 0 before SettingChanged reads the index.
  FillReferences(RadioPerp->isChecked(), 0);
  SettingChanged();
}

void CutTab::ShrinkKeyUp() {
  const auto shrink = vls::editor::cut::ShrinkFromPercent(EditKusad->text(), EditKusadY->text());
  // An entry that gives no valid shrink, perhaps because it is half typed, changes nothing, and
  // the last good pair stays in m_state. The two percentages are taken together, so one is never
  // applied without the other.
  if (!shrink) return;
  m_state.shrinkAcross = shrink->first;
  m_state.shrinkAlong = shrink->second;
  SettingChanged();
}

void CutTab::SeamAllowanceKeyUp() {
  const auto allowance = vls::editor::cut::SeamAllowanceFrom(EditShovShift->text());
  // The allowance decides for all three fields: while it cannot be read, the trim values typed
  // beside it do not lay the cut either.
  if (!allowance) return;
  m_state.seamAllowance = *allowance;
  m_state.unpaidTrimArea = vls::editor::cut::FieldNumber(EditSobr->text());
  m_state.trimPercent = vls::editor::cut::FieldNumber(Editksobr->text());
  SettingChanged();
}

void CutTab::EditShovKeyPress() {
  vls::drawing::DrawingState* d = Drawing();
  // A pair needs two labels, so a single character is ignored. In a rectangle ABCD "AB" is in the
  // list and handled there, while the diagonal "AC" is looked up here.
  const QString typed = EditShov->currentText().trimmed();
  // A side of the list is taken by the box itself (EditShovCloseUp).
  if (!d || d->ContourX.empty() || typed.size() < 2 || EditShov->findText(typed) >= 0) return;
  const std::vector<long long> positions = vls::editor::cut::PairPositionsOfName(vls::editor::cut::SeamRows(*d), typed);
  if (positions.empty()) return;
  // Each match within the box's range moves it (the later one stays); a named
  // pair lays the cut again even when no match lies within the range.
  const QSignalBlocker block(UpDownShov);
  for (long long p : positions)
    if (p <= UpDownShov->maximum()) UpDownShov->setValue(static_cast<int>(p));
  SettingChanged();
}

void CutTab::EditShovCloseUp() {
  vls::drawing::DrawingState* d = Drawing();
  if (!d || d->ContourX.empty() || EditShov->currentIndex() < 0) return;
  const auto position = vls::editor::cut::PairPositionOfName(vls::editor::cut::SeamRows(*d), EditShov->currentText());
  if (!position || *position > UpDownShov->maximum()) return;
  // With the signal blocked, the explicit call below lays the cut exactly once, also when the
  // chosen side is the one the box already held and valueChanged would have stayed silent.
  const QSignalBlocker block(UpDownShov);
  UpDownShov->setValue(static_cast<int>(*position));
  SettingChanged();
}

// ---------------------------------------------------------------- accept

void CutTab::ButtonShovApplyClick() {
  const qint64 id = Order();
  if (id <= 0) return;
  vls::editor::DrawingEdits* edits = Edits();
  if (!edits) return;
  vls::editor::cut::AcceptInputs in;
  in.orderId = id;
  // Shrink and seam allowance come from m_state, which holds only values that could be read. The
  // seam, the trims and the viewing side are read from the widgets again, so the accepted cut
  // matches what the page shows.
  in.settings = m_state;
  in.settings.seam.layout = RadioPerp->isChecked() ? 1 : 0;
  in.settings.seam.reference = std::max(0, RadioShovP->currentIndex());
  in.settings.seam.pair = UpDownShov->value();
  in.settings.seam.side = PageControlLR->currentIndex() == 1 ? 1 : 0;
  in.settings.seam.offsetText = Editotst->text();
  in.settings.unpaidTrimArea = vls::editor::cut::FieldNumber(EditSobr->text());
  in.settings.trimPercent = vls::editor::cut::FieldNumber(Editksobr->text());
  in.settings.panelsFromBelow = ComboMirror->currentIndex() == 1;
  in.maxPosition = UpDownShov->maximum();
  in.drawing = Drawing();
  in.stage = vls::cut::CutStageSettings::From(m_settings);
  in.host = m_host.get();
  vls::editor::cut::AcceptOptions options;
  options.optimise = m_settings.set_optimized_cut == 1;
  // Only steps from 0 to 2 percent are used. Others fall back to 2: a setting of 5 or -1 gives 2,
  // while 0.5 stays 0.5.
  options.shrinkStepPercent = m_settings.step_usad < 0 || m_settings.step_usad > 2 ? 2 : m_settings.step_usad;
  // Made at the first accept and used again afterwards. The window it is parented to deletes it.
  if (!m_progress) m_progress = new vls::drawing::SolveProgressDialog(m_texts, ImageWork->window());
  vls::editor::cut::AcceptResult result;
  // The question and the search, with its progress, come first: nothing is
  // written while they wait for the user.
  const bool prepared =
      Guarded([&] { result = vls::editor::cut::PrepareAccept(m_db, in, options, m_prompt, m_progress, m_texts); });
  // Closed before the result is looked at, so the dialog does not stay open over the page when
  // preparing failed.
  m_progress->Close();
  if (!prepared) {
    m_host->LoadOrderDrawing();
    return;
  }
  using vls::editor::cut::AcceptStatus;
  // These outcomes leave nothing to store, and the settings stay pending on the page. Other
  // outcomes go on to StoreAccept, even when they are not Accepted.
  if (result.status == AcceptStatus::NoTexture || result.status == AcceptStatus::ShrinkRefused ||
      result.status == AcceptStatus::ShrinkImpossible)
    return;
  // Then one action on the order: the accepted cut, the drawing's reload that
  // lays it and stores its figures, and the order totals they give.
  const bool ran = edits->RecordedAction([&] {
    return m_host->Order().Run([&](int order) {
      in.orderId = order;
      // The order of the three steps matters: the reload lays the cut from what was just stored
      // and stores its figures, and the totals are computed from those. An outcome other than
      // Accepted skips the reload but still brings the totals up to date.
      vls::editor::cut::StoreAccept(m_db, *edits, in, result);
      if (result.status == AcceptStatus::Accepted) m_host->LoadOrderDrawing();
      m_host->RecalcOrderTotals();
      return vls::orders::OrderChange::OrderRow(order);
    });
  });
  if (!ran) {
    // Nothing of it was stored: the drawing shows the row as stored again.
    m_host->LoadOrderDrawing();
    FollowHistory();
    return;
  }
  // The calculation that may follow is a command of its own.
  if (result.status == AcceptStatus::Accepted) m_host->SeamsAccepted();
  FollowHistory();
}

// ---------------------------------------------------------------- curves and notes

void CutTab::ToolCurvClick() {
  // Switches the page only and stores nothing. The sides themselves are stored when a tick
  // changes.
  m_curvesMode = !m_curvesMode;
  ToolCurv->defaultAction()->setChecked(m_curvesMode);
  PanelAng->setVisible(m_curvesMode);
  LayPending();
}

void CutTab::CheckCurvClickCheck() {
  const qint64 id = Order();
  if (id <= 0) return;
  // The ticks are collected before the edit starts, because the reload inside it may refill the
  // list. They stand in list order, so the third of four sides alone gives false, false, true,
  // false.
  std::vector<bool> ticked;
  for (int i = 0; i < CheckCurv->count(); ++i) ticked.push_back(CheckCurv->item(i)->checkState() == Qt::Checked);
  StoreEdit([&](qint64 order) {
    vls::editor::cut::StoreCurveSides(m_db, order, vls::editor::cut::CurveSidesText(ticked), true);
  });
}

void CutTab::ButtonAllSidesClick() {
  const qint64 id = Order();
  if (id <= 0) return;
  StoreEdit([&](qint64 order) {
    // Needs only the number of sides, so the single ticks are not touched here. The new state
    // comes back with the reload.
    vls::editor::cut::StoreCurveSides(m_db, order, vls::editor::cut::AllCurveSides(CheckCurv->count()), true);
  });
}

void CutTab::ButtonResetSidesClick() {
  const qint64 id = Order();
  if (id <= 0) return;
  // Passes no side text at all. That differs from unticking the sides one by one, which passes a
  // text built from ticks that are all false.
  StoreEdit([&](qint64 order) { vls::editor::cut::StoreCurveSides(m_db, order, std::nullopt, true); });
}

void CutTab::ButtonSaveNotesClick() {
  const qint64 id = Order();
  if (id <= 0) return;  // no order: nothing to note
  // One action through the current order: the note stored, then one notice.
  const QString note = MemoNotes->toPlainText();
  // Stored without a reload and without RecordedAction, unlike the edits above, so this code
  // leaves the laid cut and settings not yet accepted as they are.
  m_host->Order().Run([&](int order) {
    vls::editor::cut::StoreCuttingNote(m_db, order, note);
    return vls::orders::OrderChange::OrderRow(order);
  });
}

}  // namespace vls::editor::ui

#include "moc_cuttab.cpp"
