/*
 * Lets the user enter an order's outline as a vertex count, lengths and angles, and draws the
 * result. LoadOrderDrawing reloads the current order, keeps the outcome in m_last, m_measures and
 * m_partial and refreshes controls and picture from them. Edits go the other way: a click handler
 * passes on a write function, and Store runs it as one recorded action of the current order with
 * the reload inside it. The controls may be made later than the tab, so what can run before them
 * tests its widget pointers. Painting and mouse input go through m_view, while the ruler gets
 * mouse presses first.
 */
#include "editor/ui/constructiontab.h"

#include "geometry/geometralg.h"
#include "geometry/measuretext.h"
#include "texts/languagefill.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "print/textids.h"
#include "finance/textids.h"
#include "editor/textids.h"

#include "images/artprint.h"
#include "editor/heldorder.h"
#include "editor/ui/generatordialogs.h"
#include "editor/ui/outlinetools.h"

#include "construct/drawing/ui/solveprogressdialog.h"

#include "construct/drawing/deviation.h"
#include "construct/drawing/pointlabels.h"
#include "construct/drawing/ui/drawingwidgets.h"
#include "editor/ui/anglespage.h"
#include "editor/ui/rulertool.h"
#include "editor/ui/windowresize.h"
#include "geometry/measuretext.h"
#include "geometry/multifactory.h"
#include "orders/currentorder.h"
#include "platform/tablechanges.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"
#include "platform/transaction.h"
#include "platform/ui/toolbar.h"
#include "texts/texttable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QHeaderView>
#include <QTabWidget>
#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace vls::editor::ui {

namespace {

// Texts of the tab.
constexpr TextId TextLastVertex = txt::LastAngle;               // "Последний угол-"
constexpr TextId TextInformation = txt::Information;            // "Информация"
constexpr TextId TextTriangleError = txt::TrianglesDataError;   // "ошибка данных треугольника"
constexpr TextId TextRemoveAll = txt::RemoveAllDimensions;      // "Удалить все размеры"
constexpr TextId TextGridStep = txt::GridPitch;                 // "Шаг сетки"
constexpr TextId TextCm = txt::Cm;                              // "см"
constexpr TextId TextCoordinatesPage = txt::CoordinatesEditor;  // "Координаты"
constexpr TextId TextAllRightAngles = txt::SetAllAngles90;      // " Задать все углы по 90 град?"
constexpr TextId TextRaiseVertexCount =
    txt::MeasurementsNameVertexBut;  // "Замеры называют вершину %1, а у контура %2 вершины..."
constexpr TextId TextSwitchCrossingCheckOn =
    txt::SwitchConstructionWithoutSelf;  // switch on "Построение без самопересечения контура"

// Takes an index from 0, while the count fields show the index plus one: the last vertex of 6 is
// Label(5).
QString Label(int i) { return vls::drawing::PointLabel(i, false); }

// The memo's key filter: "," to "." and Russian-keyboard capitals to the Latin
// capitals on the same keys; every other letter is shown in upper case as it
// was typed (a lower-case Cyrillic letter stays Cyrillic).
class MemoKeys : public QObject {
 public:
  using QObject::QObject;
  // Returning false leaves the key to the memo; returning true swallows it after the replacement
  // was inserted at the cursor. Keys without text, such as the arrows, and texts of several
  // characters pass through untouched.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.size() != 1) return false;
    // The key map has to see the letter as typed, before upper-casing. The other way round, a
    // lower-case Cyrillic letter would become a capital first and then be turned into a Latin one.
    const QChar c = MemoKey(text[0]).toUpper();
    if (c == text[0]) return false;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(watched)) memo->insertPlainText(QString(c));
    return true;
  }
};

QToolButton* ToolButton(QToolBar* bar, const char* name, const QString& caption, const QString& hint,
                        bool checkable = false) {
  return vls::ui::AddToolCommand(bar, QLatin1StringView(name), caption, hint, checkable);
}

// The command of a tool bar button: what its button and its entry in the
// bar's extension menu share.
QAction* Command(QToolButton* button) { return button->defaultAction(); }

// The ruler over the solved outline: its lines live in the drawing's
// construction ruler container and snap to the built vertices.
class ConstructionRuler final : public RulerHost {
 public:
  explicit ConstructionRuler(ConstructionTab& tab) : m_tab(tab) {}

  CMultiFactory& Container() override { return m_tab.Reload().Drawing().BaseRulers; }
  RulerViewGeometry Geometry() const override {
    const ConstructionView& view = m_tab.View();
    return RulerViewGeometry{view.originX, view.originY, view.scale, view.W, view.mirror};
  }
  bool HasOutline() const override { return !m_tab.Reload().Drawing().VertexX.empty(); }
  // Stricter than HasOutline, which asks just whether the drawing holds vertices: coordinates are
  // given out when the last reload ran and the drawing is valid, otherwise the list is empty and
  // there is nothing to snap to.
  std::vector<double> VertexX() const override {
    return m_tab.Picture().outlineBuilt ? m_tab.Reload().Drawing().VertexX : std::vector<double>{};
  }
  std::vector<double> VertexY() const override {
    return m_tab.Picture().outlineBuilt ? m_tab.Reload().Drawing().VertexY : std::vector<double>{};
  }
  void Track(bool on) override { m_tab.ImageBaseForm->setMouseTracking(on); }
  void Repaint() override { m_tab.RedrawBaseForm(); }

 private:
  ConstructionTab& m_tab;
};

}  // namespace

// ---------------------------------------------------------------- canvas

TBaseCanvas::TBaseCanvas(ConstructionTab& tab, QWidget* parent)
    : BitmapCanvas(QStringLiteral("ImageBaseForm"), parent), m_tab(tab) {}

void TBaseCanvas::PaintTo(vls::Canvas& canvas) { m_tab.PaintTo(canvas); }

// The view learns the new size at once, before the repaint that update() queues; no reload of the
// order is started from here.
void TBaseCanvas::resizeEvent(QResizeEvent*) {
  m_tab.m_view.Resize(width(), height(), m_tab.Picture());
  update();
}

// The direction of the turn counts, not its amount. Setting the zoom box's text from code does not
// emit textActivated, so ComboBaseZoomChange does not run a second time for the same step.
void TBaseCanvas::wheelEvent(QWheelEvent* event) {
  m_tab.m_view.Wheel(event->angleDelta().y() > 0, m_tab.Picture());
  m_tab.ComboBaseZoom->setEditText(m_tab.m_view.zoomText);
  update();
  event->accept();
}

// A press that the ruler takes ends here, so the view does not see it as the start of a mouse
// action of its own.
void TBaseCanvas::mousePressEvent(QMouseEvent* event) {
  setFocus();
  if (m_tab.BaseRuler && m_tab.BaseRuler->MousePress(event->position().toPoint().x(), event->position().toPoint().y()))
    return;
  m_tab.m_view.MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

// The view comes first here, unlike in mousePressEvent: while it reports that it used the move,
// the picture is repainted and the ruler hears nothing.
void TBaseCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (m_tab.m_view.MouseMove(p.x(), p.y()))
    update();
  else if (m_tab.BaseRuler)
    m_tab.BaseRuler->MouseMove(p.x(), p.y());
}

void TBaseCanvas::mouseReleaseEvent(QMouseEvent*) { m_tab.m_view.MouseUp(); }

// ---------------------------------------------------------------- tab

ConstructionTab::ConstructionTab(vls::Database& db, const vls::Settings& settings, const vls::TextTable& texts,
                                 vls::Prompt& prompt, QWidget* page, std::unique_ptr<ConstructionHost> host,
                                 Controls controls)
    : QObject(page),
      m_db(db),
      m_page(page),
      m_settings(settings),
      m_texts(texts),
      m_prompt(prompt),
      m_host(std::move(host)),
      m_reload(db, texts, settings),
      m_edits(db) {
  setObjectName(QStringLiteral("ConstructionTab"));
  // Starting values from the settings; the toolbar handlers later toggle these fields of the view,
  // not the settings object, which is const here.
  m_view.grid = settings.Setka;
  m_view.showSizes = settings.f_razm;
  m_view.lengthDecimals = settings.nDigit;
  m_view.maxDeviationPercent = settings.PogrMax;
  // Otherwise the widgets come with MakeControls. Until then reloads run and keep their outcome in
  // the members, and code that may run so early must test the widget pointers.
  if (controls == Controls::Now) {
    BuildWidgets(page);
    FollowHistory();
  }
  // Made with or without controls, so a tab that has none yet can still reload after a change of
  // the window's size.
  new WindowResizeReload(page->window(), ResizeHost(), this);
}

// A second call does nothing. The order matters: the widgets must exist before the switches and
// the last outcome can be shown on them.
void ConstructionTab::MakeControls() {
  if (ControlsMade()) return;
  BuildWidgets(m_page);
  // What was switched before the controls were there.
  Command(ToolButtonMirror)->setChecked(m_view.mirror);
  // BuildWidgets has already connected the buttons, but setChecked emits no triggered signal, so
  // ToolButtonLettersClick does not run and toggle the view back. Grid and sizes need no line here
  // because ShowToolStates sets them.
  Command(ToolButtonLetters)->setChecked(m_view.indexLabels);
  // Shows what the last LoadOrderDrawing left in the members; the order is not read or solved
  // again.
  ShowReloadOnControls();
  FollowHistory();
  RedrawBaseForm();
}

// Without a canvas the 200 by 200 of LeastSize stands in, so reloads and the fitting of the view
// have a usable size before the controls are made.
QSize ConstructionTab::PictureSize() const { return ImageBaseForm ? ImageBaseForm->size() : BitmapCanvas::LeastSize; }

bool ConstructionTab::FollowsWindowSize() const {
  // Not inside a reload (a long solve keeps the window responsive).
  return !m_loading && m_db.isOpen() && m_host->OrderListHasRows() && m_host->CurrentOrder() > 0;
}

ConstructionTab::~ConstructionTab() = default;

QString ConstructionTab::Text(vls::TextId id) const { return m_texts.text(id); }

// The order of the calls carries dependencies: the ruler needs the tool bar and the left layout,
// both pages are children of the tab widget from BuildLengthPages, and the Connect functions use
// widgets from all the steps before. Connecting last also means that setting up the controls
// triggers no handler.
void ConstructionTab::BuildWidgets(QWidget* page) {
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(2, 2, 2, 2);
  QToolBar* bar = BuildToolBar(page, outer);
  BuildVertexCountRow(page, outer);
  auto* split = new QSplitter(Qt::Horizontal, page);
  outer->addWidget(split, 1);
  QVBoxLayout* leftLayout = BuildDrawingPanel(split);
  BuildRuler(bar, leftLayout);
  BuildLengthPages(split);
  BuildLinesPage();
  BuildPointsPage();
  // Extra window width goes to the drawing; the length pages stay between the 180 and 260 pixels
  // that BuildLengthPages allows them.
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 0);
  ShowToolStates();
  ConnectToolBar();
  ConnectVertexCount();
  ConnectLengths();
}

QToolBar* ConstructionTab::BuildToolBar(QWidget* page, QVBoxLayout* outer) {
  auto* bar = DrawingToolBar = new QToolBar(page);
  bar->setObjectName(QStringLiteral("ToolBar4"));
  ToolUndo = ToolButton(bar, "ToolUndo", QStringLiteral("↶"), Text(txt::Undo));
  ToolRedo = ToolButton(bar, "ToolRedo", QStringLiteral("↷"), Text(txt::Redo));
  bar->addSeparator();
  ToolButtonGrid = ToolButton(bar, "ToolButton33", QStringLiteral("#"), Text(txt::ShowHideGrid), true);
  ToolButtonSizes = ToolButton(bar, "ToolButton106", QStringLiteral("↔"), Text(txt::ShowHideDimensions), true);
  ToolButtonMirror = ToolButton(bar, "ToolButton97", QStringLiteral("⇋"), Text(txt::Mirror), true);
  ToolButtonRotate = ToolButton(bar, "ToolButton53", QStringLiteral("⟳"), Text(txt::Rotation));
  ToolButtonLetters =
      ToolButton(bar, "ToolButton111", QStringLiteral("A/1"), Text(txt::ShowLettersIndexesAngles), true);
  ToolButtonDeleteAll = ToolButton(bar, "ToolButton8", QStringLiteral("✕"), Text(txt::RemoveAll));
  ComboBaseZoom = new QComboBox(bar);
  ComboBaseZoom->setObjectName(QStringLiteral("ComboBaseZoom"));
  ComboBaseZoom->setEditable(true);
  ComboBaseZoom->addItems(
      {QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("400%")});
  ComboBaseZoom->setEditText(m_view.zoomText);
  bar->addWidget(ComboBaseZoom);
  ButtonReDraw = ToolButton(bar, "ButtonReDraw", Text(txt::Solving), Text(txt::Construction));
  // Hidden through the action, so the button and its entry in the extension menu disappear
  // together. ShowReloadOnControls decides after each reload whether it is offered.
  Command(ButtonReDraw)->setVisible(false);
  // The host's callbacks look up the tab's members when they are called. The canvas and the length
  // pages do not exist yet at this point, so the tools must not ask for them while being
  // constructed.
  m_tools = new OutlineTools(ToolsHost(), m_texts, m_prompt, bar, this);
  outer->addWidget(bar);
  return bar;
}

void ConstructionTab::BuildVertexCountRow(QWidget* page, QVBoxLayout* outer) {
  // Vertex count: "Угол:" last vertex, count, spinner, Ok, "Последний угол-".
  auto* countRow = new QHBoxLayout;
  LabelAngles = new QLabel(Text(txt::AngleEditor) + CaptionColon(m_texts.slot()), page);
  LabelAngles->setObjectName(QStringLiteral("Label18"));
  EditpAng = new QLineEdit(page);
  EditpAng->setObjectName(QStringLiteral("EditpAng"));
  EditpAng->setMaximumWidth(50);
  EditUD = new QLineEdit(page);
  EditUD->setObjectName(QStringLiteral("EditUD"));
  EditUD->setMaximumWidth(50);
  UpDown = new QSpinBox(page);
  UpDown->setObjectName(QStringLiteral("UpDown"));
  // The spinner holds the index of the last vertex, not the count: 2 to 300 stands for 3 to 301
  // vertices. Code that wants the count adds one to its value.
  UpDown->setRange(2, 300);
  UpDown->setMaximumWidth(20);
  ButtonApplyAng = new QPushButton(Text(txt::OK), page);
  ButtonApplyAng->setObjectName(QStringLiteral("ButtonApplyAng"));
  LabelLastVertex = new QLabel(page);
  LabelLastVertex->setObjectName(QStringLiteral("Label168"));
  LabelLastVertex->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  countRow->addWidget(LabelAngles);
  countRow->addWidget(EditpAng);
  countRow->addWidget(EditUD);
  countRow->addWidget(UpDown);
  countRow->addWidget(ButtonApplyAng);
  countRow->addStretch(1);
  countRow->addWidget(LabelLastVertex);
  outer->addLayout(countRow);
}

QVBoxLayout* ConstructionTab::BuildDrawingPanel(QSplitter* split) {
  // Left: canvas, grid step and deviation, memo.
  auto* left = new QWidget(split);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  ScrollBoxBaseForm = new QWidget(left);
  ScrollBoxBaseForm->setObjectName(QStringLiteral("ScrollBoxBaseForm"));
  auto* boxLayout = new QVBoxLayout(ScrollBoxBaseForm);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  ImageBaseForm = new TBaseCanvas(*this, ScrollBoxBaseForm);
  boxLayout->addWidget(ImageBaseForm);
  leftLayout->addWidget(ScrollBoxBaseForm, 1);

  PanelStep = new QWidget(left);
  PanelStep->setObjectName(QStringLiteral("Panel4"));
  auto* panel4 = new QHBoxLayout(PanelStep);
  panel4->setContentsMargins(0, 0, 0, 0);
  LabelPogr = new QLabel(PanelStep);
  LabelPogr->setObjectName(QStringLiteral("LabelPogr"));
  LabelStepBase = new QLabel(Text(TextGridStep), PanelStep);
  LabelStepBase->setObjectName(QStringLiteral("LabelStepBase"));
  EditStepBase = new QLineEdit(PanelStep);
  EditStepBase->setObjectName(QStringLiteral("EditStepBase"));
  EditStepBase->setMaximumWidth(60);
  panel4->addWidget(LabelPogr, 1);
  panel4->addWidget(LabelStepBase);
  panel4->addWidget(EditStepBase);
  panel4->addWidget(new QLabel(Text(TextCm), PanelStep));
  // The step is of use with the grid alone, so this panel is shown and hidden together with it;
  // ToolButtonGridClick keeps the two in step afterwards.
  PanelStep->setVisible(m_view.grid);
  leftLayout->addWidget(PanelStep);

  LabelMeasures = new QLabel(Text(txt::Measures), left);
  LabelMeasures->setObjectName(QStringLiteral("Label305"));
  MemoLength = new QPlainTextEdit(left);
  MemoLength->setObjectName(QStringLiteral("MemoLength"));
  MemoLength->setMaximumHeight(60);
  // The filter is a child of the memo and is deleted with it.
  MemoLength->installEventFilter(new MemoKeys(MemoLength));
  ButtonApplyLength = new QPushButton(Text(txt::Apply), left);
  ButtonApplyLength->setObjectName(QStringLiteral("ButtonApplyLength"));
  auto* memoRow = new QHBoxLayout;
  memoRow->addWidget(LabelMeasures);
  memoRow->addWidget(MemoLength, 1);
  memoRow->addWidget(ButtonApplyLength);
  leftLayout->addLayout(memoRow);
  return leftLayout;
}

void ConstructionTab::BuildRuler(QToolBar* bar, QVBoxLayout* leftLayout) {
  // The ConstructionRuler handed over keeps a reference to the tab and reaches the canvas through
  // it to track the mouse, which is why the drawing panel has to be built before.
  BaseRuler = new ViewRuler(RulerConstruction, m_texts, bar, leftLayout, "ToolLineBase", "PanelLine3", "MemoLine3",
                            "Button6", std::make_unique<ConstructionRuler>(*this), this);
}

void ConstructionTab::BuildLengthPages(QSplitter* split) {
  // Right: the lengths page.
  PageControlBase = new QTabWidget(split);
  PageControlBase->setObjectName(QStringLiteral("PageControlBase"));
  PageControlBase->setMinimumWidth(180);
  PageControlBase->setMaximumWidth(260);
}

void ConstructionTab::BuildLinesPage() {
  TabSheetLines = new QWidget(PageControlBase);
  TabSheetLines->setObjectName(QStringLiteral("TabSheetLines"));
  PageControlBase->addTab(TabSheetLines, Text(txt::Lengths));
  auto* lines = new QVBoxLayout(TabSheetLines);
  LabelSides = new QLabel(Text(txt::SidesDiagonals), TabSheetLines);
  LabelSides->setObjectName(QStringLiteral("Label28"));
  lines->addWidget(LabelSides);
  TreeView = new QTreeWidget(TabSheetLines);
  TreeView->setObjectName(QStringLiteral("TreeView"));
  TreeView->setHeaderHidden(true);
  lines->addWidget(TreeView, 1);
  auto* entry = new QHBoxLayout;
  EditOrtView = new QLineEdit(TabSheetLines);
  EditOrtView->setObjectName(QStringLiteral("EditOrtView"));
  EditOrtView->setMaximumWidth(60);
  EditOrt = new QLineEdit(TabSheetLines);
  EditOrt->setObjectName(QStringLiteral("EditOrt"));
  AcceptDecimalComma(EditOrt);
  ButtonApply = new QPushButton(Text(txt::OK), TabSheetLines);
  ButtonApply->setObjectName(QStringLiteral("ButtonApply"));
  entry->addWidget(EditOrtView);
  entry->addWidget(EditOrt, 1);
  entry->addWidget(ButtonApply);
  lines->addLayout(entry);
  auto* treeButtons = new QHBoxLayout;
  ButtonRightAngles = new QPushButton(Text(txt::Angles90), TabSheetLines);
  ButtonRightAngles->setObjectName(QStringLiteral("Button26"));
  ButtonExpTree = new QPushButton(QStringLiteral("+"), TabSheetLines);
  ButtonExpTree->setObjectName(QStringLiteral("ButtonExpTree"));
  ButtonCollapTree = new QPushButton(QStringLiteral("-"), TabSheetLines);
  ButtonCollapTree->setObjectName(QStringLiteral("ButtonCollapTree"));
  treeButtons->addWidget(ButtonRightAngles, 1);
  treeButtons->addWidget(ButtonExpTree);
  treeButtons->addWidget(ButtonCollapTree);
  lines->addLayout(treeButtons);
}

void ConstructionTab::BuildPointsPage() {
  TabSheetPoints = new QWidget(PageControlBase);
  TabSheetPoints->setObjectName(QStringLiteral("TabSheetPoints"));
  PageControlBase->addTab(TabSheetPoints, Text(TextCoordinatesPage));
  auto* points = new QVBoxLayout(TabSheetPoints);
  points->setContentsMargins(2, 2, 2, 2);
  // Both headers are hidden because the titles are ordinary cells in row 0; ShowPointsGrid aligns
  // that row and the first column as titles and labels.
  StringGridPoints = new QTableWidget(0, 3, TabSheetPoints);
  StringGridPoints->setObjectName(QStringLiteral("StringGridPoints"));
  StringGridPoints->horizontalHeader()->setVisible(false);
  StringGridPoints->verticalHeader()->setVisible(false);
  StringGridPoints->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  StringGridPoints->verticalHeader()->setDefaultSectionSize(20);
  StringGridPoints->setEditTriggers(QAbstractItemView::NoEditTriggers);
  points->addWidget(StringGridPoints, 1);
  // Added to the tab widget after the two pages above, which puts it third. From then on
  // ShowReloadOnControls fills it, and its edits come back through the callbacks of AnglesHost.
  Angles = new AnglesPage(AnglesHost(), m_texts, PageControlBase);
}

void ConstructionTab::ShowToolStates() {
  // Hints and pressed states.
  ComboBaseZoom->setToolTip(Text(txt::Scale));
  Command(ToolButtonGrid)->setChecked(m_view.grid);
  Command(ToolButtonSizes)->setChecked(m_view.showSizes);
}

// The buttons are connected through triggered, which a user's click emits and setChecked does not.
// Handlers can therefore set the checked state themselves without starting each other.
void ConstructionTab::ConnectToolBar() {
  connect(Command(ToolUndo), &QAction::triggered, this, [this] { ToolUndoClick(); });
  connect(Command(ToolRedo), &QAction::triggered, this, [this] { ToolRedoClick(); });
  connect(Command(ToolButtonGrid), &QAction::triggered, this, [this] { ToolButtonGridClick(); });
  connect(Command(ToolButtonSizes), &QAction::triggered, this, [this] { ToolButtonSizesClick(); });
  connect(Command(ToolButtonMirror), &QAction::triggered, this, [this] { ToolButtonMirrorClick(); });
  connect(Command(ToolButtonRotate), &QAction::triggered, this, [this] { ToolButtonRotateClick(); });
  connect(Command(ToolButtonLetters), &QAction::triggered, this, [this] { ToolButtonLettersClick(); });
  connect(Command(ToolButtonDeleteAll), &QAction::triggered, this, [this] { ToolButtonDeleteAllClick(); });
  connect(Command(ButtonReDraw), &QAction::triggered, this, [this] { ButtonReDrawClick(); });
  connect(ComboBaseZoom, &QComboBox::textActivated, this, [this] { ComboBaseZoomChange(); });
  connect(ComboBaseZoom->lineEdit(), &QLineEdit::returnPressed, this, [this] { ComboBaseZoomChange(); });
  connect(ButtonApplyAng, &QPushButton::clicked, this, [this] { ButtonApplyAngClick(); });
}

void ConstructionTab::ConnectVertexCount() {
  // Runs for the arrows and for values typed into the spinner. With the value 5 the count field
  // shows 6, and the other two fields name vertex 5. setText emits no textEdited, so the two
  // handlers below stay quiet.
  connect(UpDown, &QSpinBox::valueChanged, this, [this](int p) {
    EditUD->setText(QString::number(p + 1));
    LabelLastVertex->setText(Text(TextLastVertex) + Label(p));
    EditpAng->setText(Label(p));
  });
  // A typed 6 sets the spinner to 5. Text whose leading number is under 2 changes nothing, so a
  // half-typed or emptied field is left alone.
  connect(EditUD, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int n = vls::LeadingInt(text);
    if (n < 2) return;
    EditpAng->setText(Label(n - 1));
    // Without the block the spinner's own handler would rewrite this field while the user is still
    // typing in it.
    const QSignalBlocker block(UpDown);
    UpDown->setValue(n - 1);
    LabelLastVertex->setText(Text(TextLastVertex) + Label(n - 1));
  });
  // The typed name is read in upper case, so small letters work too. A name that gives no vertex
  // leaves the spinner and the count as they were, and nothing is stored before
  // ButtonApplyAngClick.
  connect(EditpAng, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (const auto v = LastVertexOfLabel(text.toUpper())) {
      const QSignalBlocker block(UpDown);
      UpDown->setValue(*v);
      EditUD->setText(QString::number(*v + 1));
      LabelLastVertex->setText(Text(TextLastVertex) + Label(*v));
    }
  });
}

void ConstructionTab::ConnectLengths() {
  // The step takes effect with the Return key, not with each keystroke. If painting changes the
  // text, PaintTo writes the view's form back into this field.
  connect(EditStepBase, &QLineEdit::returnPressed, this, [this] {
    m_view.stepText = EditStepBase->text();
    RedrawBaseForm();
  });
  // itemClicked comes from the mouse and not from setCurrentItem. Code that selects a node itself
  // must therefore call TreeViewClick to fill the entry fields.
  connect(TreeView, &QTreeWidget::itemClicked, this, [this] { TreeViewClick(); });
  connect(EditOrt, &QLineEdit::returnPressed, this, [this] { ButtonApplyClick(); });
  connect(ButtonApply, &QPushButton::clicked, this, [this] { ButtonApplyClick(); });
  connect(ButtonRightAngles, &QPushButton::clicked, this, [this] { ButtonRightAnglesClick(); });
  connect(ButtonExpTree, &QPushButton::clicked, TreeView, &QTreeWidget::expandAll);
  connect(ButtonCollapTree, &QPushButton::clicked, TreeView, &QTreeWidget::collapseAll);
  connect(ButtonApplyLength, &QPushButton::clicked, this, [this] { ButtonApplyLengthClick(); });
}

// ---------------------------------------------------------------- reload

ReloadInputs ConstructionTab::ReloadInputsNow() const {
  // Gathers what the host, the view and the ruler say at this moment. It works without controls as
  // well: the picture size falls back to LeastSize and the ruler text keeps its default.
  ReloadInputs in;
  in.orderLoaded = m_host->OrderLoaded();
  in.orderListHasRows = m_host->OrderListHasRows();
  in.componentsMode = m_host->ComponentsMode();
  in.view.MirrorView = m_view.mirror;
  // Fixed here, whatever the letters/indexes button says; the button changes m_view and takes
  // effect at the next painting, without a reload.
  in.view.IndexLabels = false;
  in.view.ConstructionTabActive = m_host->TabActive();
  in.view.BasePictureWidth = PictureSize().width();
  in.view.BasePictureHeight = PictureSize().height();
  if (BaseRuler) in.view.BaseRulerText = BaseRuler->Tool.Text;
  return in;
}

// Uses the same inputs as a reload would, but for the outline text given by the caller; without an
// order there is nothing to preview.
std::optional<std::pair<DoubleRows, DoubleRows>> ConstructionTab::PreviewContours(const QString& bform) {
  if (m_order <= 0) return std::nullopt;
  return m_reload.PreviewContours(m_order, bform, ReloadInputsNow());
}

// Every callback captures the tab itself, so a tool must not call one after the tab is gone. The
// written-out reference return types are needed: a deduced return type would drop the reference
// and return by value instead of giving the tab's own object.
ConstructionToolHost ConstructionTab::ToolHost() {
  ConstructionToolHost host;
  host.Order = [this] { return Order(); };
  host.Reload = [this]() -> DrawingReload& { return Reload(); };
  host.Edits = [this]() -> DrawingEdits& { return Edits(); };
  host.Measures = [this]() -> const MeasureState& { return Measures(); };
  host.Database = [this]() -> vls::Database& { return Database(); };
  host.GuardedRead = [this](const std::function<void()>& read) { return GuardedRead(read); };
  host.StoreEdit = [this](const std::function<bool(qint64)>& write) { return StoreEdit(write); };
  return host;
}

// Starts from the common callbacks of ToolHost and adds the single one that this page needs
// besides.
AnglesPageHost ConstructionTab::AnglesHost() {
  AnglesPageHost host{ToolHost()};
  host.SelectSideOf = [this](int vertex) { SelectSideOf(vertex); };
  return host;
}

OutlineToolsHost ConstructionTab::ToolsHost() {
  OutlineToolsHost host{ToolHost()};
  host.StoreNewOutline = [this](const std::function<bool(qint64)>& write) { return StoreNewOutline(write); };
  host.LoadOrderDrawing = [this] { LoadOrderDrawing(); };
  host.DrawingBuilt = [this] { return DrawingBuilt(); };
  host.NumberLabels = [this] { return NumberLabels(); };
  host.DrawingCanvas = [this] { return DrawingCanvas(); };
  host.LengthPages = [this] { return LengthPages(); };
  host.SetStepPainter = [this](std::function<void(vls::Canvas&)> painter) { SetStepPainter(std::move(painter)); };
  host.TextureOf = [this](qint64 texture) { return TextureOf(texture); };
  host.OrderTexture = [this](qint64 order) { return OrderTexture(order); };
  return host;
}

ResizeFollower ConstructionTab::ResizeHost() {
  ResizeFollower host;
  host.FollowsWindowSize = [this] { return FollowsWindowSize(); };
  host.LoadOrderDrawing = [this] { LoadOrderDrawing(); };
  return host;
}

std::optional<qint64> ConstructionTab::OrderTexture(qint64 order) {
  return vls::editor::ReadHeldOrder(m_host->Order(), m_db, order).id_faktura;
}

// The host receives the outline text that is about to be stored along with the write itself, and
// its answer is passed on as the result. Without a shown order the write simply runs.
bool ConstructionTab::WriteKeepingParts(const QString& bform, const std::function<bool()>& write) {
  if (m_order <= 0) return write();
  return m_host->WriteOutline(m_order, bform, write);
}

// Brings the tab to the host's current order: resets what belonged to another order, runs the
// build and its stages, copies the outcome into the members, and then refreshes controls, tabs and
// picture. It runs on its own when another order is shown and inside the edit's action when Store
// calls it. Warnings and stages asked for meanwhile are queued and handled at the end. With no
// order the same path shows an empty tab.
void ConstructionTab::LoadOrderDrawing() {
  // While this is set, CatchUpStage queues instead of running and FollowsWindowSize refuses, so a
  // resize during a long solve starts no second reload.
  m_loading = true;
  // Starts with an empty queue, so that what is caught up at the end was asked for during this
  // reload.
  m_catchUpsAfterReload.clear();
  // Covers the ways out by exception; the normal way clears the flag by hand further down and
  // dismisses the guard.
  auto done = qScopeGuard([this] { m_loading = false; });
  const qint64 id = m_host->CurrentOrder();
  // Has to be compared before OrderShown below makes the new order the shown one.
  if (id != m_edits.ShownOrder()) {
    m_reload.OrderChanged();
    // The ruler of the order before goes with it (without controls, only
    // its lines in the drawing).
    if (BaseRuler)
      BaseRuler->OrderChanged();
    else
      m_reload.Drawing().BaseRulers.Clear();
  }
  m_edits.OrderShown(id);
  m_order = id;
  // Taken after the ruler was told of another order, since its text is one of the inputs.
  const ReloadInputs in = ReloadInputsNow();
  // A reload of its own (another order shown, or the rebuild that the notice
  // of a stored change asks for: another film lays the cut anew) may store
  // figures of the order (its first build's steps and coordinates, the cut
  // figures) after the row the current order holds was read: it then reads
  // its row again, so that what reads the row it holds (the calculation)
  // finds them. A reload inside an edit's transaction is followed by the
  // edit's own change.
  const bool ownWrites = id > 0 && !m_db.inTransaction();
  // A mark to compare with at the end: a different generation then means that the table changed
  // during this reload.
  const quint64 orderWrites = m_db.changes().Generation(QStringLiteral("zakaz"));
  {
    // What the stages tell waits for the reload's writes to end.
    ++m_holdingWarnings;
    // A counter and not a flag: if one hold lies inside another, the inner release does not let
    // the warnings out before the outer one has ended.
    auto release = qScopeGuard([this] { --m_holdingWarnings; });
    try {
      // Rooms large enough to solve for a while show the build's progress window,
      // whose Cancel keeps the drawing shown before.
      if (!m_solveProgress) m_solveProgress = new vls::drawing::SolveProgressDialog(m_texts, m_page->window());
      if (id > 0) {
        // The figures the build and its stages store (coordinates, steps,
        // deviation, cut figures, part sums) are one write: inside the
        // transaction of the edit that asked for the reload, else its own.
        vls::Transaction tx(m_db);
        // An exception from Run skips both the assignment and the commit; the handler below then
        // puts an empty outcome in place of the old one.
        m_last = m_reload.Run(id, in, m_solveProgress);
        tx.commit();
      } else {
        // No order is current, so the room solved last is dropped as well and the tab does not go
        // on showing it.
        m_reload.ForgetRoom();
        m_last = ReloadOutcome{};
      }
    } catch (const vls::DatabaseError& e) {
      // A database error ends in an empty outcome and a log line. Keeping the old outcome would
      // show the figures of an earlier reload as if they were this order's.
      m_last = ReloadOutcome{};
      qWarning().noquote() << "drawing reload:" << e.message();
    }
  }
  // Replaces whatever an edit put into m_measures ahead of its store, so after a reload the
  // measures are again those of the outcome.
  m_measures = m_last.measures;
  // Comes after m_last is set: ConstructionRuler takes its vertices by way of Picture(), which
  // reads that outcome.
  if (BaseRuler) BaseRuler->Rebuilt();
  // A room that cannot be solved yet shows what its measurements place.
  const auto& drawing = m_reload.Drawing();
  // Laid out when the build ran and asks for it. In the other cases the layout is empty, which is
  // how PaintTo knows that it should draw the normal picture.
  m_partial = m_last.ran && m_last.build.partialViewNeeded
                  ? PlacePartial(drawing.MeasuredDistances, drawing.GivenAngles, drawing.VertexCount,
                                 m_settings.construct_only_side != 0)
                  : PartialLayout{};
  // The comparison needs the order whose points are kept now, so m_pointsGridOrder may be updated
  // only after this call.
  KeepPoints(id != m_pointsGridOrder);
  m_pointsGridOrder = id;
  // Failed writes of the build (coordinates, steps, deviation) are told, not dropped.
  if (!m_last.build.errors.isEmpty()) Warn(m_last.build.errors.join(u'\n'));
  // Without controls the outcome simply waits in the members until MakeControls shows it.
  if (ControlsMade()) ShowReloadOnControls();
  m_host->ApplyTabs(m_last.ran ? m_last.tabs : TabsWithoutOrder());
  FollowHistory();
  RedrawBaseForm();
  // The flag is cleared here and not at the end of the function, because the host and the stages
  // caught up below must find the reload finished; CatchUpStage would otherwise just queue its
  // stage again.
  done.dismiss();
  m_loading = false;
  m_host->Reloaded();
  // The queue is emptied before the loop starts, so a stage asked for while these run does not
  // change the list being walked.
  for (const QString& name : std::exchange(m_catchUpsAfterReload, {})) CatchUpStage(name);
  // If a hold from further out is still in force, the texts stay in the queue for whoever ends it.
  if (m_holdingWarnings == 0)
    for (const QString& text : std::exchange(m_heldWarnings, {})) Warn(text);
  // Four conditions: the reload wrote on its own account, it ran, the table changed since the mark
  // above, and the host's order is still this one, which Reloaded or a stage could have changed
  // meanwhile.
  if (ownWrites && m_last.ran && m_db.changes().Generation(QStringLiteral("zakaz")) != orderWrites &&
      m_host->Order().Id() == id)
    m_host->Order().Follow(vls::orders::OrderChange::OrderRow(int(id)));
}

// Texts held back keep their order of arrival. The callback copies the text and the pointer to the
// prompt, since it may run after this function has returned.
void ConstructionTab::Warn(const QString& text) {
  if (m_holdingWarnings > 0) {
    m_heldWarnings << text;
    return;
  }
  // Inside an action of the current order the box waits for its end.
  m_host->Order().AfterAction([prompt = &m_prompt, text] { prompt->warning(QString(), text); });
}

// Runs one named stage on the drawing of the last reload, without building it again.
void ConstructionTab::CatchUpStage(const QString& name) {
  // During a reload the last outcome is the order before: the stage waits
  // for the reload's own outcome.
  if (m_loading) {
    // A stage asked for several times during one reload is queued once.
    if (!m_catchUpsAfterReload.contains(name)) m_catchUpsAfterReload << name;
    return;
  }
  // A cancelled build ran no stage: none is caught up on its drawing.
  if (!m_last.ran || m_last.build.cancelled || m_order <= 0) return;
  // The host has moved on to another order that this tab has not loaded yet; the stage would work
  // on the drawing of the wrong one.
  if (m_host->CurrentOrder() != m_order) return;
  const bool listHasRows = m_host->OrderListHasRows();
  const ReloadContext context{m_order,      m_last.order, m_last.clientTrim, m_reload.Drawing(),
                              m_last.build, m_last.steps, listHasRows};
  // A failing stage is logged, as in every reload.
  m_reload.Stages().RunOne(name, context);
}

// Copies the last outcome into every control and so needs the controls to exist: LoadOrderDrawing
// checks for that and MakeControls has just built them. The sides tree is rebuilt here, which
// clears its selection and the length entry.
void ConstructionTab::ShowReloadOnControls() {
  Angles->Fill(m_last.ran ? m_measures.VertexCount : 0, m_last.build, &m_partial, m_settings.nDigit);
  ShowPointsGrid();
  FillSidesTree();
  const QString bform = m_last.order.bform;
  // An order without a drawing text shows the default count from the settings. Both branches
  // subtract one because the last vertex's index is expected: a DefAng of 4 gives 3.
  ShowVertexCount(bform.isEmpty() ? m_settings.DefAng - 1 : m_measures.VertexCount - 1);
  // The button is offered when the reload ran but did not ask for a construction, so the user can
  // start one by hand.
  Command(ButtonReDraw)->setVisible(!m_last.constructRequested && m_last.ran);
  MemoLength->setPlainText(MeasureMemoText(m_measures));
  vls::drawing::ShowDeviation(LabelPogr, m_last.build);
}

// Writes the three fields itself with the spinner's signal blocked: setting a value that the
// spinner already has emits nothing, and the fields could keep text typed before. An index of -1,
// as with no vertices, is raised to 2, and the count then reads 3.
void ConstructionTab::ShowVertexCount(int lastVertex) {
  const QSignalBlocker block(UpDown);
  UpDown->setValue(std::clamp(lastVertex, 2, 300));
  const int p = UpDown->value();
  EditUD->setText(QString::number(p + 1));
  LabelLastVertex->setText(Text(TextLastVertex) + Label(p));
  EditpAng->setText(Label(p));
}

// Words the caption anew from the stored deviation, so a change of language needs no new build.
void ConstructionTab::ShowDeviationInLanguage() {
  vls::drawing::DrawingBuildReport& build = m_last.build;
  // An empty caption must stay empty, because FillSidesTree takes a filled one as a sign that the
  // outline was solved.
  if (!build.deviationCaption.isEmpty()) {
    build.deviation.caption = vls::drawing::DeviationCaption(build.deviation, m_settings.nDigit, m_texts);
    build.deviationCaption = build.deviation.caption;
  }
  if (LabelPogr) vls::drawing::ShowDeviation(LabelPogr, build);
  // The picture may carry the caption too, see deviationLine in Picture().
  RedrawBaseForm();
}

void ConstructionTab::ShowDeviationLabel() {
  if (LabelPogr) vls::drawing::ShowDeviation(LabelPogr, m_last.build);
}

// The coordinates of a built outline; a build that placed no outline leaves
// the grid as it was, unless the order changed.
void ConstructionTab::KeepPoints(bool otherOrder) {
  const QList<QStringList>& rows = m_last.build.pointsGrid;
  if (!rows.isEmpty())
    m_points = rows;
  else if (otherOrder || !m_last.ran)
    m_points.clear();
}

void ConstructionTab::ShowPointsGrid() {
  const QList<QStringList>& rows = m_points;
  if (rows.isEmpty()) {
    StringGridPoints->setRowCount(0);
    return;
  }
  vls::drawing::FillGrid(StringGridPoints, rows);
  // Titles and labels centred, the coordinates flush right.
  for (int r = 0; r < StringGridPoints->rowCount(); ++r)
    for (int c = 0; c < StringGridPoints->columnCount(); ++c)
      if (QTableWidgetItem* item = StringGridPoints->item(r, c))
        item->setTextAlignment(r == 0 || c == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
}

// m_nodes and m_items run in parallel: item i shows node i and carries i as its user data, which
// NodeOf reads back. Both are rebuilt on every reload, so an item pointer or a node reference kept
// from before is invalid afterwards.
void ConstructionTab::FillSidesTree() {
  // Clearing the tree deletes its items, so the pointers in m_items have to go in the same step.
  TreeView->clear();
  m_items.clear();
  EditOrtView->clear();
  EditOrt->clear();
  // No nodes without a drawing text, even when the reload ran; the tree then stays empty.
  m_nodes = m_last.ran && !m_last.order.bform.isEmpty() ? SidesTree(m_measures.VertexCount) : std::vector<SideNode>{};
  const auto& drawing = m_reload.Drawing();
  const bool solved = m_last.ran && drawing.DrawingValid && !m_last.build.deviationCaption.isEmpty();
  for (size_t i = 0; i < m_nodes.size(); ++i) {
    const SideNode& node = m_nodes[i];
    // A parent's item is looked up in m_items while that list is still growing, so SidesTree must
    // give each parent before its children.
    auto* item = node.parent < 0 ? new QTreeWidgetItem(TreeView)
                                 : new QTreeWidgetItem(m_items[static_cast<size_t>(node.parent)]);
    item->setText(0, NodeCaption(m_measures, node, m_settings.nDigit));
    // A solved outline shows, per measured pair, where its layout departs from
    // the measure ("AB:350.0=> 349.5 [-0.1 %]").
    if (solved)
      if (const auto text = vls::drawing::PairDeviationText(drawing.MeasuredDistances, drawing.VertexX, drawing.VertexY,
                                                            node.first, node.second, m_settings.nDigit, false))
        item->setText(0, text->trimmed());
    item->setData(0, Qt::UserRole, static_cast<int>(i));
    m_items.push_back(item);
  }
}

// Puts together what the view needs from the drawing and the last outcome, anew on each call. The
// coordinates are copied, but `measured` points into the drawing, so a picture is for immediate
// use and not to be kept across a reload.
ConstructionPicture ConstructionTab::Picture() const {
  const auto& d = m_reload.Drawing();
  ConstructionPicture p;
  p.outlineBuilt = m_last.ran && d.DrawingValid;
  p.x = d.VertexX;
  p.y = d.VertexY;
  p.measured = &d.MeasuredDistances;
  // The text on unsolved angles appears when the reload ran, no valid outline came of it, the
  // build reports itself unsolved and there are vertices to speak of.
  if (m_last.ran && !d.DrawingValid && m_last.build.solved == false && !m_last.build.unsolvedAnglesText.isEmpty() &&
      d.VertexCount > 0)
    p.unsolvedText = m_last.build.unsolvedAnglesText;
  // Only a build without the self-crossing check can give an outline whose
  // sides cross: the user is told, and which setting refuses such a layout.
  if (p.outlineBuilt && d.VertexCount >= 3 &&
      ::PolygonSelfIntersects(p.x.data(), p.y.data(), std::min(int(p.x.size()), int(p.y.size())), true))
    p.crossingText = Text(txt::DraftSelfIntersecting) + u'\n' + Text(TextSwitchCrossingCheckOn);
  // The deviation goes onto the picture when the build asks for a line there; LabelPogr gets its
  // own text through ShowDeviation.
  if (p.outlineBuilt && m_last.build.deviation.canvasLine) {
    p.deviationLine = m_last.build.deviation.caption;
    p.deviationRed = m_last.build.deviation.canvasRed;
  }
  return p;
}

// Three pictures in order of precedence: that of a step painter while one is set, the partial
// layout of an unsolved room, and the normal view. The first two return early, so neither art
// prints nor the ruler appear on them.
void ConstructionTab::PaintTo(vls::Canvas& canvas) {
  if (m_stepPainter) {
    m_stepPainter(canvas);
    return;
  }
  if (m_partial.n > 0) {
    const PartialTexts texts{Text(txt::UnsolvedAngles), Text(txt::DraftSelfIntersecting),
                             Text(txt::CompleteConstructionDeactivateSetting), m_settings.f_Peres, m_view.indexLabels};
    PaintPartial(canvas, m_partial, m_view.bitmapWidth, m_view.bitmapHeight, texts);
    return;
  }
  // Paint may change the step text. Comparing it before and after lets the field follow such a
  // change without being rewritten at every repaint, which would disturb typing.
  const QString before = m_view.stepText;
  const ConstructionPicture picture = Picture();
  m_view.Paint(canvas, picture);
  if (m_view.stepText != before && EditStepBase) EditStepBase->setText(m_view.stepText);
  if (picture.outlineBuilt && m_last.ran) {
    // The drawing's art prints and Apply strips over the room.
    const auto& d = m_reload.Drawing();
    // The pictures get the origin, scale and extent of the view just painted, so that they lie
    // exactly over the outline.
    vls::drawing::PaintView view;
    view.originX = m_view.originX;
    view.originY = m_view.originY;
    view.scale = m_view.scale;
    view.extentWidth = m_view.W;
    view.extentHeight = m_view.H;
    vls::images::PaintPictures(canvas, view, m_last.order.bform, d.ContourX, d.ContourY,
                               vls::images::PictureOptions(m_settings, m_view.mirror));
  }
  // Painted last, so the ruler's lines lie on top of the outline and the art prints.
  if (BaseRuler) BaseRuler->Paint(canvas);
}

// Looks for the node that runs from the vertex to the next index, so vertex 2 selects the side 2
// to 3. If there is none, the selection is cleared. No click signal results, so the length entry
// keeps its text.
void ConstructionTab::SelectSideOf(int vertex) {
  if (!TreeView) return;
  QTreeWidgetItem* chosen = nullptr;
  for (size_t i = 0; i < m_nodes.size(); ++i)
    if (m_nodes[i].first == vertex && m_nodes[i].second == vertex + 1) chosen = m_items[i];
  TreeView->setCurrentItem(chosen);
  if (!chosen) TreeView->clearSelection();
}

// Never stores or solves anything: it fits the view to the present picture and asks for a repaint.
void ConstructionTab::RedrawBaseForm() {
  // The view is fitted without the controls too: the print and the other
  // tabs paint the construction picture as the view holds it.
  m_view.bitmapWidth = std::max(1, PictureSize().width());
  // At least 1, so a widget without extent does not give the fitting a size of zero.
  m_view.bitmapHeight = std::max(1, PictureSize().height());
  m_view.Refit(Picture());
  if (ImageBaseForm) ImageBaseForm->update();
}

// Differs from RedrawBaseForm in that the view chooses the whole room instead of refitting, which
// is why the zoom box has to follow.
void ConstructionTab::ShowWholeRoom() {
  m_view.bitmapWidth = std::max(1, PictureSize().width());
  m_view.bitmapHeight = std::max(1, PictureSize().height());
  m_view.ShowWhole(Picture());
  if (!ImageBaseForm) return;
  ComboBaseZoom->setEditText(m_view.zoomText);
  ImageBaseForm->update();
}

// ---------------------------------------------------------------- writes

bool ConstructionTab::Guarded(const std::function<void()>& read) {
  // Turns a database error during a read into a log line, a warning and the result false, so
  // callers need no handler of their own.
  try {
    read();
    return true;
  } catch (const vls::DatabaseError& e) {
    qWarning().noquote() << "construction tab: read failed:" << e.message();
    // Noted before the warning is shown; the order list is reopened if the connection was open at
    // that moment.
    const bool open = m_db.isOpen();
    m_prompt.warning(QString(), FailedWriteText(m_db, m_texts));
    if (open) m_host->ReopenOrderList();
    FollowHistory();
    return false;
  }
}

// The way to the database for the edits of this tab. The write gets the order's id and answers
// whether it stored something. If so, the drawing is reloaded inside the same action, so the
// figures that the reload stores belong to the edit. The result is true when the write stored
// something and the action went through.
bool ConstructionTab::Store(const std::function<bool(qint64 order)>& write, bool newOutline) {
  if (m_order <= 0) return false;
  // The tab shows another order than the current one (no reload reached it
  // since): nothing is written into an order the user no longer sees.
  vls::orders::CurrentOrder& current = m_host->Order();
  if (current.Id() != m_order) {
    LoadOrderDrawing();
    return false;
  }
  // Two separate answers: `stored` says whether the write changed anything, `ran` whether the
  // action as a whole went through.
  bool stored = false;
  const bool ran = m_edits.RecordedAction([&] {
    return current.Run([&](int order) {
      stored = write(order);
      // An empty change and no reload: the write found nothing to do, and the controls keep what
      // the user typed.
      if (!stored) return vls::orders::OrderChange();
      // The reload stores the figures of the edited drawing with the edit.
      LoadOrderDrawing();
      return vls::orders::OrderChange::OrderRow(order);
    });
  });
  // The reload inside the action may already have shown the edited drawing, so it has to be loaded
  // once more from the row as it now stands.
  if (!ran) {
    // Nothing of it was stored: the drawing shows the row as stored again.
    LoadOrderDrawing();
    return false;
  }
  // Steps recorded for the former outline are not offered for undo on a new one.
  if (stored && newOutline) m_edits.History.Clear();
  // The reload called this too, but while the action was still running; the buttons need the state
  // of the history after it.
  FollowHistory();
  return stored;
}

QWidget* ConstructionTab::DrawingCanvas() { return ImageBaseForm; }

QWidget* ConstructionTab::LengthPages() { return PageControlBase; }

void ConstructionTab::FollowHistory() {
  // Reloads happen without controls as well, and then there are no buttons to enable.
  if (!ToolUndo) return;
  Command(ToolUndo)->setEnabled(m_edits.History.CanUndo());
  Command(ToolRedo)->setEnabled(m_edits.History.CanRedo());
}

int ConstructionTab::NodeOf(QTreeWidgetItem* item) const { return item ? item->data(0, Qt::UserRole).toInt() : -1; }

// An index out of range is ignored and the selection stays, so callers may pass the -1 of a failed
// search.
void ConstructionTab::SelectNode(int node) {
  if (node < 0 || node >= static_cast<int>(m_items.size())) return;
  TreeView->setCurrentItem(m_items[static_cast<size_t>(node)]);
}

// Fills the entry fields from the current node, for a click as well as for the handlers that
// select a node themselves.
void ConstructionTab::TreeViewClick() {
  const int node = NodeOf(TreeView->currentItem());
  if (node < 0) return;
  const SideNode& n = m_nodes[static_cast<size_t>(node)];
  EditOrtView->setText(Label(n.first) + Label(n.second));
  const double d = m_measures.Distance(n.first, n.second);
  // A distance that is not above zero counts as not measured and gives an empty field, not a 0
  // that could be applied by mistake.
  EditOrt->setText(d > 0 ? vls::FloatToSqlText(d) : QString());
  // Focus moves to the field just when the user can see it, so a selection made from elsewhere
  // does not take the keys away from another tab.
  if (m_host->TabActive() && EditOrt->isVisible()) EditOrt->setFocus();
}

// Stores the typed length for the pair named in EditOrtView or, if that names none, for the
// selected node. It then moves on to the next pair, so a row of lengths can be typed with Return
// after each.
void ConstructionTab::ButtonApplyClick() {
  // Read at the start because the reload inside StoreEdit rebuilds the tree and clears this field;
  // the text is needed again near the end.
  const QString typed = EditOrt->text();
  const QString name = EditOrtView->text().trimmed();
  if (!name.isEmpty())
    for (size_t i = 0; i < m_nodes.size(); ++i) {
      const SideNode& n = m_nodes[i];
      // Either order of the two names finds the pair, as the tree holds each under one order.
      if (Label(n.first) + Label(n.second) == name || Label(n.second) + Label(n.first) == name) {
        SelectNode(static_cast<int>(i));
        break;
      }
    }
  const int node = NodeOf(TreeView->currentItem());
  if (node < 0 || m_order <= 0) return;
  // A text that is no number is refused: it must not erase the measurement.
  const std::optional<double> length = TypedLength(typed);
  if (!length) {
    EditOrt->selectAll();
    EditOrt->setFocus();
    return;
  }
  // A copy and not a reference, since the reload replaces m_nodes while the pair is still needed.
  const SideNode applied = m_nodes[static_cast<size_t>(node)];
  // Has to be asked for before the store, because the reload that solves the drawing runs inside
  // it.
  m_reload.SolveFromMeasurements();
  m_measures.SetDistance(applied.first, applied.second, *length);
  // Set when the order has no drawing text yet. Nothing is stored then and no reload follows, so
  // the length stays in m_measures and is shown in the memo.
  bool empty = false;
  if (!StoreEdit([&](qint64 order) {
        const DrawingColumns row = m_edits.Read(order);
        empty = row.bform.isEmpty();
        if (empty) return false;
        m_edits.StoreMeasurements(order, RewritePairLength(row.bform, applied.first, applied.second, *length),
                                  StepsAfterMeasurementChange(row.steps));
        return true;
      })) {
    if (empty) MemoLength->setPlainText(MeasureMemoText(m_measures));
    return;
  }
  // On to the next length, unless the construction warned.
  const int n = m_measures.VertexCount;
  if (m_last.build.messages.isEmpty()) {
    auto find = [&](int a, int b) {
      for (size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i].first == a && m_nodes[i].second == b) return static_cast<int>(i);
      return -1;
    };
    const int f = applied.first, s = applied.second;
    int next = -1;
    // With 5 vertices, side 0-1 leads to 1-2 and side 3-4 to the closing side 4-0, as there is no
    // vertex 5. A diagonal keeps its first vertex: 0-2 leads to 0-3. If the next vertex would be
    // the first one itself, it and its neighbour are skipped, so 4-3 leads to 4-6.
    if (s == f + 1)
      next = f + 2 < n ? find(f + 1, f + 2) : find(n - 1, 0);
    else
      next = find(f, s + 1 == f ? s + 3 : s + 1);
    SelectNode(next);
  }
  TreeViewClick();
  // With this setting a next pair that has no length yet is offered the one just typed, so equal
  // sides need just Return.
  if (m_settings.setdim_edit == 1 && EditOrt->text().isEmpty()) EditOrt->setText(typed);
  EditOrt->selectAll();
  // Checked after storing: the length is kept, and the user learns which three vertices have
  // lengths that cannot form a triangle.
  if (const auto triangle = ImpossibleTriangle(m_measures))
    m_prompt.warning(QString(), Text(TextTriangleError) + CaptionColon(m_texts.slot()) + u' ' + Label((*triangle)[0]) +
                                    Label((*triangle)[1]) + Label((*triangle)[2]));
}

// Works on a copy of the measures, so a refused question or a memo without usable measurements
// leaves m_measures as it was.
void ConstructionTab::ButtonApplyLengthClick() {
  if (m_order <= 0) return;
  const QString memo = MemoLength->toPlainText();
  MeasureState m = m_measures;
  // Measurements of vertices the outline does not have yet would be lost: the
  // user raises the count with them or keeps the order as it is.
  const int highest = MemoHighestVertex(memo);
  // The highest vertex is an index: with 4 vertices, 0 to 3 exist, and a memo that names vertex 4
  // asks to raise the count to 5.
  const bool raise = highest >= m.VertexCount;
  if (raise) {
    const QString question = Text(TextRaiseVertexCount).arg(Label(highest)).arg(m.VertexCount).arg(highest + 1);
    if (m_prompt.question(Text(TextInformation), question, vls::PromptButtons::YesNo) != vls::PromptAnswer::Yes) return;
    m.VertexCount = highest + 1;
  }
  const QString records = MemoMeasurementRecords(memo, m);
  // A memo in which no measurement was found changes nothing; going on would replace the stored
  // measurements with none.
  if (records.isEmpty()) return;
  m_measures = m;
  m_reload.SolveFromMeasurements();
  StoreEdit([&](qint64 order) {
    const DrawingColumns row = m_edits.Read(order);
    // An order without a drawing text yet has no count (the user agreed to
    // the raise above): it gets its first count with the measurements.
    int steps = row.steps;
    if (row.bform.isEmpty()) {
      if (!raise) return false;
      steps |= OrderSteps::VertexCountGiven;
    }
    // The count is raised in the text first, and the records are then put into that result, so
    // both reach the row in one write.
    const QString bform = raise ? vls::geo::WithVertexCount(row.bform, m.VertexCount) : row.bform;
    m_edits.StoreMeasurements(order, ReplaceMeasurementRecords(bform, records), StepsAfterMeasurementChange(steps));
    return true;
  });
}

// Applies the vertex count. An order without a drawing text gets its first one; otherwise the text
// is rewritten for the new count.
void ConstructionTab::ButtonApplyAngClick() {
  if (!m_db.isOpen()) {
    m_prompt.warning(QString(), FailedWriteText(m_db, m_texts));
    return;
  }
  if (m_order <= 0) return;
  PageControlBase->setCurrentWidget(TabSheetLines);
  const int n = vls::LeadingInt(EditUD->text());
  // The count field has precedence if it holds 3 to 298: a 6 sets the spinner to 5. With any other
  // text the spinner's own value is used.
  if (n > 2 && n < UpDown->maximum() - 1) {
    const QSignalBlocker block(UpDown);
    UpDown->setValue(n - 1);
  }
  const int count = UpDown->value() + 1;
  m_reload.SolveFromMeasurements();
  if (!StoreEdit([&](qint64 order) {
        const DrawingColumns row = m_edits.Read(order);
        if (row.bform.isEmpty())
          m_edits.StoreFirstVertexCount(order, count, row.steps);
        else
          m_edits.StoreVertexCount(order, RewriteVertexCount(row.bform, count), StepsAfterVertexCount(row.steps));
        return true;
      }))
    return;
  // The reload has built a new tree without a selection, so the first pair is chosen and the user
  // can go straight on to its length.
  if (!m_items.empty()) {
    SelectNode(0);
    TreeViewClick();
  }
}

void ConstructionTab::ButtonRightAnglesClick() {
  if (m_order <= 0 || m_measures.VertexCount < 2) return;
  if (m_prompt.question(Text(TextInformation), Text(TextAllRightAngles), vls::PromptButtons::YesNo) !=
      vls::PromptAnswer::Yes)
    return;
  m_reload.SolveFromMeasurements();
  MeasureState m = m_measures;
  // Every angle in one action: a failure half-way keeps none of them.
  StoreEdit([&](qint64 order) {
    bool stored = false;
    // The last vertex is left out. With 4 vertices the angles 0, 1 and 2 are written, and the
    // fourth of a quadrilateral follows from them: 360 - 3 * 90 = 90.
    for (int v = 0; v < m.VertexCount - 1; ++v) {
      // Read again in every pass, because each rewrite starts from the text that the pass before
      // stored. With the row read once, each angle would overwrite the previous one.
      const DrawingColumns row = m_edits.Read(order);
      const auto rewrite = RewriteVertexAngle(row.bform, m, v, false, M_PI / 2);
      // A vertex for which there is no new text is passed over, and the others still get their
      // angle. If none was written, the action reports nothing stored.
      if (!rewrite || !rewrite->text) continue;
      m_edits.StoreMeasurements(order, *rewrite->text, StepsAfterMeasurementChange(row.steps));
      stored = true;
    }
    return stored;
  });
}

void ConstructionTab::ToolButtonDeleteAllClick() {
  if (m_order <= 0) return;
  if (m_prompt.question(Text(TextInformation), Text(TextRemoveAll), vls::PromptButtons::YesNo) !=
      vls::PromptAnswer::Yes)
    return;
  // The outline that remains has the default count from the settings or, by the other setting, the
  // count now in the spinner: 5 there means 6 vertices.
  const int count = m_settings.erase_const == 1 ? m_settings.DefAng : UpDown->value() + 1;
  TreeView->setCurrentItem(nullptr);
  StoreEdit([&](qint64 order) {
    m_edits.DeleteConstruction(order, count);
    return true;
  });
}

// Builds the drawing directly, without an edit action, and replaces just the build part of the
// last outcome; measures, tree and grids stay as the last reload left them.
void ConstructionTab::ButtonReDrawClick() {
  if (m_order <= 0) return;
  ReloadInputs in;
  in.orderLoaded = m_host->OrderLoaded();
  in.view.BasePictureWidth = PictureSize().width();
  in.view.BasePictureHeight = PictureSize().height();
  try {
    m_last.build = m_reload.Build(m_order, in, true);
  } catch (const vls::DatabaseError& e) {
    // After a failure the former build is still in m_last, and it is what the label and the
    // picture go on showing.
    qWarning().noquote() << "construction:" << e.message();
  }
  if (LabelPogr) vls::drawing::ShowDeviation(LabelPogr, m_last.build);
  RedrawBaseForm();
}

// Undo is itself a stored edit: it runs through StoreEdit, which reloads the drawing afterwards.
void ConstructionTab::ToolUndoClick() {
  // Going back may move a divided ceiling's outline as much as the edit did.
  // An edit that changed the parts brings them back as they were with it.
  const std::optional<QString> target = m_edits.History.UndoSnapshot();
  if (!target) return;
  StoreEdit([&](qint64 order) {
    // If the undone edit brings its parts back itself, Undo runs alone. Otherwise the outline from
    // the snapshot is handed to WriteKeepingParts first, so the host knows the outline that is
    // coming.
    const bool stored = m_edits.UndoBringsParts(order)
                            ? m_edits.Undo(order)
                            : WriteKeepingParts(DecodeSnapshot(*target).bform, [&] { return m_edits.Undo(order); });
    // Called between the restoring and the reload: it reads the row as restored and settles how
    // the reload that follows will solve it.
    FollowStoredCoordinates();
    return stored;
  });
}

// The counterpart of ToolUndoClick, with the same order of steps but the snapshot that lies ahead
// in the history.
void ConstructionTab::ToolRedoClick() {
  const std::optional<QString> target = m_edits.History.RedoSnapshot();
  if (!target) return;
  StoreEdit([&](qint64 order) {
    const bool stored = m_edits.RedoBringsParts(order)
                            ? m_edits.Redo(order)
                            : WriteKeepingParts(DecodeSnapshot(*target).bform, [&] { return m_edits.Redo(order); });
    FollowStoredCoordinates();
    return stored;
  });
}

void ConstructionTab::FollowStoredCoordinates() {
  // Seen on this tab, the drawing the row now holds is solved again from its
  // measurements unless its stored coordinates stand (bit 64), whether or not
  // anything was restored; the other tabs show the stored layout as it is.
  if (m_order <= 0 || !m_host->TabActive()) return;
  // Read from the row and not from m_last, which still describes the drawing before the undo or
  // redo.
  if (m_edits.Read(m_order).steps & OrderSteps::CoordinatesKept)
    m_reload.KeepStoredCoordinates();
  else
    m_reload.SolveFromMeasurements();
}

// Changes the view alone and stores nothing in the order. The widget tests allow the call before
// the controls are made; ShowToolStates then shows the state reached.
void ConstructionTab::ToolButtonGridClick() {
  m_view.ToggleGrid();
  if (PanelStep) PanelStep->setVisible(m_view.grid);
  if (ToolButtonGrid) Command(ToolButtonGrid)->setChecked(m_view.grid);
  RedrawBaseForm();
  emit ViewSwitched();
}

void ConstructionTab::ToolButtonSizesClick() {
  m_view.ToggleSizes();
  if (ToolButtonSizes) Command(ToolButtonSizes)->setChecked(m_view.showSizes);
  RedrawBaseForm();
  emit ViewSwitched();
}

void ConstructionTab::ToolButtonMirrorClick() { SetMirror(!m_view.mirror); }

void ConstructionTab::SetMirror(bool on) {
  // Ends an echo as well: a listener to MirrorSwitched that calls back with the same value gets no
  // further than this.
  if (m_view.mirror == on) return;
  m_view.ToggleMirror();
  if (ToolButtonMirror) Command(ToolButtonMirror)->setChecked(m_view.mirror);
  RedrawBaseForm();
  emit ViewSwitched();
  emit MirrorSwitched(m_view.mirror);
}

void ConstructionTab::ToolButtonRotateClick() {
  if (m_order <= 0) return;
  StoreEdit([&](qint64 order) {
    // The turn is in radians and grows by a quarter turn per click: from 0 to about 1.571, then
    // 3.142. The old value is read inside the action, so the sum starts from what is stored.
    m_edits.StoreRotation(order, m_edits.Read(order).drawturn + M_PI / 2);
    return true;
  });
}

// Unlike the grid, sizes and mirror switches, this one emits no ViewSwitched; it repaints this
// picture and nothing more.
void ConstructionTab::ToolButtonLettersClick() {
  m_view.ToggleIndexLabels();
  if (ToolButtonLetters) Command(ToolButtonLetters)->setChecked(m_view.indexLabels);
  RedrawBaseForm();
}

void ConstructionTab::ComboBaseZoomChange() {
  // If the view does not accept the text, zoom and box stay as they are. An accepted one is
  // replaced by the view's own wording of it.
  if (m_view.ChooseZoom(ComboBaseZoom->currentText(), Picture())) {
    ComboBaseZoom->setEditText(m_view.zoomText);
    ImageBaseForm->update();
    // The picture takes the keys back, so the wheel zooms on at once.
    if (ImageBaseForm->isVisible()) ImageBaseForm->setFocus();
  }
}

}  // namespace vls::editor::ui

#include "moc_constructiontab.cpp"
