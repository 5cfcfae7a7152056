/*
 * Runs the mounting tab, where elements are placed on a drawing's plan, listed, changed and
 * deleted. An edit of the elements takes one path: a handler builds a new drawing text from
 * m_drawingText, and StoreText writes it and has the host reload the order. OrderReloaded takes
 * over the stored text, and DrawMountingPlan paints it, refills the lists and keeps the result in
 * LastPlan, which maps a list row back to its record. Mouse events go from TMountCanvas to the
 * mouse editor, which works on the tab through MountingMouseView. ArmedTool, the two scales and
 * the Picture/MountPlanBitmap pair are the state these paths share.
 */
#include "editor/ui/mountingtab.h"

#include "orders/currentorder.h"
#include "construct/textids.h"
#include "mounting/textids.h"
#include "images/textids.h"
#include "print/textids.h"
#include "editor/textids.h"

#include "images/artprint.h"

#include "construct/drawing/drawingstate.h"
#include "construct/drawing/pointlabels.h"
#include "editor/drawingedits.h"
#include "editor/drawingreload.h"
#include "editor/mounting/mountnotes.h"
#include "mounting/mountoverlay.h"
#include "editor/ui/mountingpages.h"
#include "platform/databaseerror.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/canvas.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/wholelines.h"
#include "texts/texttable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vls::editor::ui {

namespace shapes = vls::editor::shapes;

namespace {

Q_LOGGING_CATEGORY(lcMountingTab, "vls.mounting.tab")

constexpr TextId TextCm = txt::Cm;  // "см"
constexpr TextId TextLight = txt::Lamp;
constexpr TextId TextSurfaceChandelier = txt::CeilingMountedChandelier;
constexpr TextId TextHookChandelier = txt::ChandelierHook;
constexpr TextId TextPipeBypass = txt::EdgingPipe;
constexpr TextId TextSplitUnit = txt::Split;
constexpr TextId TextDimension = txt::FittingDimensions;
constexpr TextId TextVentilation = txt::Fan;
constexpr TextId TextAlarm = txt::Alarm;
constexpr TextId TextTransformer = txt::Transformer;
constexpr TextId TextSpeaker = txt::Speaker;
constexpr TextId TextCornice = txt::Ledge;
constexpr TextId TextLooseWalls = txt::SoftWall;
constexpr TextId TextTallFurniture = txt::Furniture;
constexpr TextId TextTiledWalls = txt::HardWall;
constexpr TextId TextLevelMount = txt::FixingPart;
constexpr TextId TextGrid = txt::ShowHideGrid;   // "Показать/скрыть сетку"
constexpr TextId TextRuler = txt::Ruler;         // "Линейка"
constexpr TextId TextGridStep = txt::GridPitch;  // "Шаг сетки"
constexpr TextId TextZoom = txt::Scale;          // "Масштаб"
constexpr TextId TextGypsumSheets = txt::GypsumFiberSheet;
constexpr TextId TextProtractor = txt::Protractor;      // "Угломер"
constexpr TextId TextElements = txt::MountingElements;  // "Элементы монтажа"
constexpr TextId TextReset = txt::Reset;                // "Сброс"
constexpr TextId TextUndo = txt::Undo;                  // "Отменить ввод"
constexpr TextId TextRedo = txt::Redo;                  // "Вернуть ввод"
constexpr TextId TextChooseLine = txt::ChoiceLineListEdit;  // "Для редактирования выделите элемент в списке"
constexpr TextId TextInformation = txt::Information;  // "Информация"
constexpr TextId TextNotes = txt::MountingNotes;
constexpr TextId TextChooseLooseWalls = txt::ChoiceSoftWallList;
constexpr TextId TextChooseTiledWalls = txt::SelectTiledWallsList;
constexpr TextId TextChooseSheets = txt::SelectElementListAccept;  // "Примечания к монтажу"
constexpr TextId TextRemoveDimensions = txt::RemoveAllDimensions;
constexpr TextId TextDeleteElement = txt::RemoveMountingsComponent;  // "Удалить монтажный элемент"
constexpr TextId TextDelete = txt::Remove;                           // "Удалить"
constexpr TextId TextDeleteElementAsk = txt::DeleteMountingElement;  // "Удалить монтажный элемент?"
constexpr TextId TextChangedElsewhere = txt::OrderDrawingChangedAnother;
constexpr TextId TextTickSidesFirst = txt::TickLeastOneSide;
constexpr TextId TextTypedOffTheCeiling = txt::PointOutsideCeilingTyped;

// The tool of each placing kind.
struct KindTool {
  int kind;
  // A pointer to member rather than a button, so the table can be constant and exist before the
  // widgets do. The button is looked up in the tab at the moment of use, which must come after
  // BuildWidgets has created it.
  QToolButton* MountingTab::*button;
};
// Connecting, ticking and releasing the placing tools all loop over this table, so a new placing
// kind needs its row here as well as its button in BuildWidgets. The wall and sheet lists are left
// out: their tools are not checkable and never become ArmedTool.
const KindTool KindTools[] = {
    {vls::mounting::KindLight, &MountingTab::ToolSvet},
    {vls::mounting::KindSurfaceChandelier, &MountingTab::ToolLustr},
    {vls::mounting::KindHookChandelier, &MountingTab::ToolLustrK},
    {vls::mounting::KindPipeBypass, &MountingTab::ToolTrub},
    {vls::mounting::KindSplitUnit, &MountingTab::ToolSplit},
    {vls::mounting::KindDimension, &MountingTab::ToolRazm},
    {vls::mounting::KindCornice, &MountingTab::Toolkarn},
    {vls::mounting::KindVentilation, &MountingTab::ToolFan},
    {vls::mounting::KindAlarm, &MountingTab::ToolAlarm},
    {vls::mounting::KindTransformer, &MountingTab::ToolTrans},
    {vls::mounting::KindSpeaker, &MountingTab::ToolDiff},
    {vls::mounting::KindTallFurniture, &MountingTab::ToolMebel},
    {vls::mounting::KindLevelMount, &MountingTab::ToolZaklad},
};

template <class W>
W* Named(W* w, const char* name) {
  // Hands the widget back with its own type, so that a new expression can be wrapped and assigned
  // in one statement.
  w->setObjectName(QLatin1StringView(name));
  return w;
}

QToolButton* Tool(QToolBar* bar, const char* name, const QString& glyph, const QString& hint, bool checkable) {
  return vls::ui::AddToolCommand(bar, QLatin1StringView(name), glyph, hint, checkable);
}

QListWidget* SideList(const char* name, QWidget* parent) {
  auto* list = Named(new QListWidget(parent), name);
  // Rows are not selectable because the ticks alone carry the data. CheckedSides reads the check
  // states and ignores selection.
  list->setSelectionMode(QAbstractItemView::NoSelection);
  return list;
}

// The texts of the plan and the order's art prints under its elements.
class MountingPlanSource final : public mounting::PlanHost {
 public:
  // Keeps references, not copies, so the texts, the drawing, its text and the settings must
  // outlive the object. DrawMountingPlan builds it on the stack for the length of one painting.
  MountingPlanSource(const vls::TextTable& texts, const vls::drawing::DrawingState& drawing, const QString& drawingText,
                     const vls::Settings& settings)
      : m_texts(texts), m_drawing(drawing), m_drawingText(drawingText), m_settings(settings) {}

  QString Text(vls::TextId id) const override { return m_texts.text(id); }
  // The plan is drawn unmirrored, 50 pixels in from its lower left corner.
  void PaintArtPrint(vls::Canvas& target, QPointF origin, double scale) const override {
    // The origin and scale come from the plan being painted, while the extents come from the
    // drawing's own forms view. The pictures are thus placed to the plan's scale and not to that
    // of another view.
    vls::drawing::PaintView view;
    view.originX = origin.x();
    view.originY = origin.y();
    view.scale = scale;
    view.extentWidth = m_drawing.FormsView.extentWidth;
    view.extentHeight = m_drawing.FormsView.extentHeight;
    vls::images::PaintPictures(target, view, m_drawingText, m_drawing.ContourX, m_drawing.ContourY,
                               vls::images::PictureOptions(m_settings, false));
  }

 private:
  const vls::TextTable& m_texts;
  const vls::drawing::DrawingState& m_drawing;
  const QString& m_drawingText;
  const vls::Settings& m_settings;
};

}  // namespace

TMountCanvas::TMountCanvas(MountingTab& tab, QWidget* parent)
    : BitmapCanvas(QStringLiteral("ImageForms"), parent), m_tab(tab) {
  // Keeps the canvas from collapsing to nothing until SizeToZoom gives it a fixed size.
  setMinimumSize(1, 1);
}

void TMountCanvas::mousePressEvent(QMouseEvent* event) {
  // Every button presses alike; the right one also opens the plan's popup.
  m_tab.Mouse->Press({event->position(), int(event->buttons().toInt())});
}

void TMountCanvas::mouseMoveEvent(QMouseEvent* event) {
  // With no tool armed the cursor goes back to the default before the move is handled. The order
  // matters: a cursor set while Move runs, as vertexPicked does, would be wiped if the reset came
  // after it.
  if (!m_tab.ArmedTool) unsetCursor();
  m_tab.Mouse->Move({event->position(), int(event->buttons().toInt())});
}

void TMountCanvas::mouseReleaseEvent(QMouseEvent* event) {
  // buttons() holds the buttons still down, so the released one is no longer in it: letting go of
  // the single pressed button passes 0.
  m_tab.Mouse->Release({event->position(), int(event->buttons().toInt())});
}

void TMountCanvas::PaintTo(vls::Canvas& canvas) {
  // The grey matches the fill of the plan image in DrawMountingPlan, so no seam shows around the
  // picture. Until a first plan is painted Picture is null and the grey is the whole canvas.
  canvas.Brush = {QColor(240, 240, 240), vls::BrushStyle::Solid};
  canvas.FillRect(0, 0, width(), height());
  if (!m_tab.Picture.isNull()) {
    canvas.ImageMode = vls::CopyMode::SrcCopy;
    canvas.Draw(0, 0, m_tab.Picture);
  }
}

// The page is the QObject parent and so deletes the tab with itself. MountGridOn has to be set
// before BuildWidgets, which ticks the grid button from it.
MountingTab::MountingTab(const vls::Settings& settings, const vls::TextTable& texts, QWidget* page,
                         std::unique_ptr<MountingHost> host, double& viewZoom)
    : QObject(page), ViewZoom(viewZoom), m_settings(settings), m_texts(texts), m_host(std::move(host)), m_page(page) {
  setObjectName(QStringLiteral("MountingTab"));
  MountGridOn = settings.Setka;
  BuildWidgets(page);
}

MountingTab::~MountingTab() = default;

QString MountingTab::Text(vls::TextId id) const { return m_texts.text(id); }

vls::drawing::DrawingState* MountingTab::Drawing() const { return m_host->Drawing(); }

vls::editor::DrawingEdits* MountingTab::Edits() const { return m_host->Edits(); }

// Creates the widgets first, then connects them, and builds the mouse editor last. Handlers such
// as DrawMountingPlan and ToolClick use Mouse without a null check, so nothing in here may set one
// of them off before BuildMouse has run.
void MountingTab::BuildWidgets(QWidget* page) {
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(2, 2, 2, 2);

  ToolBarMounting = Named(new QToolBar(page), "ToolBar6");
  QToolBar* bar = ToolBarMounting;
  // The element tools show their page and arm the tool; the loose-wall list
  // tool waits for its page.
  ToolSvet = Tool(bar, "ToolSvet", QStringLiteral("○"), Text(TextLight), true);
  // A checkable action flips its own tick on a click. ToolClick then sets the ticks again from
  // ArmedTool, which is what decides which tool is on.
  ToolLustr = Tool(bar, "ToolLustr", QStringLiteral("▭"), Text(TextSurfaceChandelier), true);
  ToolLustrK = Tool(bar, "ToolLustrK", QStringLiteral("✛"), Text(TextHookChandelier), true);
  ToolTrub = Tool(bar, "ToolTrub", QStringLiteral("⊕"), Text(TextPipeBypass), true);
  ToolSplit = Tool(bar, "ToolSplit", QStringLiteral("⊠"), Text(TextSplitUnit), true);
  ToolRazm = Tool(bar, "ToolRazm", QStringLiteral("↔"), Text(TextDimension), true);
  Toolkarn = Tool(bar, "Toolkarn", QStringLiteral("≋"), Text(TextCornice), true);
  ToolFan = Tool(bar, "ToolFan", QStringLiteral("✇"), Text(TextVentilation), true);
  ToolAlarm = Tool(bar, "ToolAlarm", QStringLiteral("⚠"), Text(TextAlarm), true);
  ToolTrans = Tool(bar, "ToolTrans", QStringLiteral("⌁"), Text(TextTransformer), true);
  ToolDiff = Tool(bar, "ToolDiff", QStringLiteral("♪"), Text(TextSpeaker), true);
  ToolMebel = Tool(bar, "ToolMebel", QStringLiteral("▥"), Text(TextTallFurniture), true);
  ToolZaklad = Tool(bar, "ToolZaklad", QStringLiteral("□"), Text(TextLevelMount), true);
  // The list tools are not checkable because they act at once: SideListToolClick selects the
  // kind's element or makes one, and leaves no tool armed.
  ToolWall = Tool(bar, "ToolWall", QStringLiteral("┊"), Text(TextLooseWalls), false);
  ToolWallBold = Tool(bar, "ToolWallBold", QStringLiteral("▦"), Text(TextTiledWalls), false);
  ToolButtonGypsumSheets = Tool(bar, "ToolButton26", QStringLiteral("▤"), Text(TextGypsumSheets), false);
  bar->addSeparator();
  ToolMontDel = Tool(bar, "ToolMontDel", QStringLiteral("✕"), Text(TextDeleteElement), false);
  bar->addSeparator();
  ToolUndo = Tool(bar, "ToolUndo1", QStringLiteral("↶"), Text(TextUndo), false);
  ToolRedo = Tool(bar, "ToolRedo1", QStringLiteral("↷"), Text(TextRedo), false);
  outer->addWidget(bar);
  // The view tools take a row of their own, so both rows fit a small screen.
  bar = Named(new QToolBar(page), "ToolBarView");
  ToolLine = Tool(bar, "ToolLine", QStringLiteral("⊢⊣"), Text(TextRuler), true);
  ToolAng = Tool(bar, "ToolAng", QStringLiteral("∠"), Text(TextProtractor), true);
  bar->addSeparator();
  ToolButtonGrid = Tool(bar, "ToolButton37", QStringLiteral("#"), Text(TextGrid), true);
  // setChecked emits toggled but not triggered, and the handlers here are connected to triggered.
  // Setting a tick from code therefore does not flip MountGridOn or run a tool's handler.
  ToolButtonGrid->defaultAction()->setChecked(MountGridOn);
  bar->addWidget(Named(new QLabel(Text(TextGridStep), bar), "LabelStep1"));
  EditStep = Named(new QLineEdit(bar), "EditStep1");
  EditStep->setMaximumWidth(50);
  bar->addWidget(EditStep);
  bar->addWidget(new QLabel(Text(TextCm), bar));
  ComboBoxZoom = Named(new QComboBox(bar), "ComboBox1");
  ComboBoxZoom->setEditable(true);
  ComboBoxZoom->setToolTip(Text(TextZoom));
  ComboBoxZoom->addItems(
      {QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("400%")});
  // Set before editTextChanged is connected further down. Otherwise this text would already run
  // ComboBoxZoomChange, and with it a sizing and painting of widgets that do not exist yet.
  ComboBoxZoom->setEditText(QStringLiteral("100%"));
  bar->addWidget(ComboBoxZoom);
  outer->addWidget(bar);

  auto* split = new QSplitter(Qt::Horizontal, page);
  outer->addWidget(split, 1);

  // Left: the element list, the wall lists, the page buttons and the ruler panel.
  auto* left = new QWidget(split);
  auto* leftBox = new QVBoxLayout(left);
  leftBox->setContentsMargins(0, 0, 0, 0);
  leftBox->addWidget(new QLabel(Text(TextElements), left));
  ListBoxMont = Named(new QListWidget(left), "ListBoxMont");
  leftBox->addWidget(ListBoxMont, 2);
  vls::ui::ShowCutLinesOnHover(ListBoxMont);
  WallLists = Named(new QTabWidget(left), "PageControlWalls");
  CheckWall = SideList("CheckWall", WallLists);
  CheckWallBold = SideList("CheckWallBold", WallLists);
  CheckGVL = SideList("CheckGVL", WallLists);
  WallLists->addTab(CheckWall, Text(TextLooseWalls));
  WallLists->addTab(CheckWallBold, Text(TextTiledWalls));
  WallLists->addTab(CheckGVL, Text(TextGypsumSheets));
  leftBox->addWidget(WallLists, 1);
  leftBox->addWidget(new QLabel(Text(TextNotes), left));
  auto* notesRow = new QHBoxLayout;
  MemoNotes = Named(new QPlainTextEdit(left), "DBMemo3");
  MemoNotes->setMaximumHeight(60);
  ButtonSaveNotes = Named(new QPushButton(QStringLiteral("OK"), left), "Button42");
  notesRow->addWidget(MemoNotes, 1);
  notesRow->addWidget(ButtonSaveNotes);
  leftBox->addLayout(notesRow);
  PanelLine = Named(new QWidget(left), "PanelLine");
  auto* lineBox = new QVBoxLayout(PanelLine);
  lineBox->setContentsMargins(0, 0, 0, 0);
  lineBox->addWidget(new QLabel(Text(TextRuler), PanelLine));
  MemoLine = Named(new QPlainTextEdit(PanelLine), "MemoLine");
  MemoLine->setReadOnly(true);
  MemoLine->setMaximumHeight(90);
  lineBox->addWidget(MemoLine);
  ButtonResetLine = Named(new QPushButton(Text(TextReset), PanelLine), "Button4");
  lineBox->addWidget(ButtonResetLine);
  // Hidden until the ruler or the protractor is switched on; their click handlers show it while at
  // least one of the two is active.
  PanelLine->setVisible(false);
  leftBox->addWidget(PanelLine);
  left->setMinimumWidth(220);
  split->addWidget(left);

  // The element page has a column of its own beside the lists, as tall as
  // the tab, so that its fields and its "Принять" and "Новый" buttons are in
  // view on a small screen; it scrolls only when a page is taller still.
  auto* pageScroll = new QScrollArea(split);
  PageControlElements = new MountingPages(m_texts, pageScroll);
  pageScroll->setObjectName(QStringLiteral("ScrollBoxElementPage"));
  pageScroll->setWidgetResizable(true);
  pageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pageScroll->setWidget(PageControlElements);
  // The horizontal scroll bar is off, so what does not fit in width could not be reached. The room
  // for the vertical bar and both frame edges is added for that reason: a page 200 wide with a bar
  // of 17 and a frame of 1 needs 200 + 17 + 2 = 219.
  pageScroll->setMinimumWidth(PageControlElements->minimumSizeHint().width() +
                              pageScroll->verticalScrollBar()->sizeHint().width() + 2 * pageScroll->frameWidth());
  split->addWidget(pageScroll);
  // Page numbers are kind - 19, so page 1 belongs to kind 20, the light.
  ButtonNewSvet = PageControlElements->Page(1).create;
  ButtonAcceptLight = PageControlElements->Page(1).accept;

  ScrollBoxForms = Named(new QScrollArea(split), "ScrollBoxForms");
  ScrollBoxForms->setFrameShape(QFrame::NoFrame);
  // The canvas must keep the size SizeToZoom gives it. With a resizable widget the scroll area
  // would stretch it to its own size and the zoom would have no effect.
  ScrollBoxForms->setWidgetResizable(false);
  ImageForms = new TMountCanvas(*this, ScrollBoxForms);
  ScrollBoxForms->setWidget(ImageForms);
  // The filter is how the tab hears that the visible area changed. eventFilter passes the resize
  // to ScrollBoxFormsResize, which sizes the canvas anew and repaints.
  ScrollBoxForms->installEventFilter(this);
  split->addWidget(ScrollBoxForms);
  // The two left columns keep their widths when the window grows, and the plan takes the extra
  // room.
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 0);
  split->setStretchFactor(2, 1);
  split->setSizes({240, pageScroll->minimumWidth(), 700});

  connect(ToolLine->defaultAction(), &QAction::triggered, this, [this] { ToolLineClick(); });
  connect(ToolAng->defaultAction(), &QAction::triggered, this, [this] { ToolAngClick(); });
  connect(ToolButtonGrid->defaultAction(), &QAction::triggered, this, [this] { ToolButtonGridClick(); });
  // A typed grid step is applied with Enter; leaving the field keeps the plan as it is.
  connect(EditStep, &QLineEdit::returnPressed, this, [this] { EditStepChange(); });
  // Every change of the zoom text, chosen or typed key by key, is applied.
  connect(ComboBoxZoom, &QComboBox::editTextChanged, this, [this] { ComboBoxZoomChange(); });
  // ResetRuler clears the measurement held by the mouse editor; the lines already written to the
  // memo are cleared here.
  connect(ButtonResetLine, &QPushButton::clicked, this, [this] {
    Mouse->ResetRuler();
    MemoLine->clear();
  });
  // Watches the page for its Show event, on which TabFormsShow sizes and paints the plan.
  page->installEventFilter(this);

  // The kind is copied into the lambda. The loop variable is a reference that ends with its
  // iteration, long before the button is clicked.
  for (const KindTool& t : KindTools)
    connect((this->*t.button)->defaultAction(), &QAction::triggered, this, [this, kind = t.kind] { ToolClick(kind); });
  // An accept button gets one of two handlers. For an element with coordinates, the selected
  // line's record tells the kind, so none is passed. A side list may be accepted with no line
  // selected, when its first ticks make the element, so its handler has to be told the kind.
  for (const MountPage& p : PageControlElements->Pages()) {
    if (p.create) connect(p.create, &QPushButton::clicked, this, [this] { ButtonNewClick(); });
    if (p.accept && !vls::mounting::IsSideListKind(p.kind))
      connect(p.accept, &QPushButton::clicked, this, [this] { ButtonAcceptClick(); });
    else if (p.accept)
      connect(p.accept, &QPushButton::clicked, this, [this, kind = p.kind] { SideListAcceptClick(kind); });
  }
  for (int page = 0; page < PageControlElements->count(); ++page)
    if (QPushButton* centre = PageControlElements->Page(page).centre)
      connect(centre, &QPushButton::clicked, this, [this, page] { CentreClick(page); });
  // These tools are connected apart from KindTools because they do not arm. The init-capture
  // copies the kind out of this local array, which is gone when BuildWidgets returns.
  const std::pair<QToolButton*, int> sideTools[] = {{ToolWall, vls::mounting::KindLooseWalls},
                                                    {ToolWallBold, vls::mounting::KindTiledWalls},
                                                    {ToolButtonGypsumSheets, vls::mounting::KindGypsumSheets}};
  for (const auto& [tool, kind] : sideTools)
    connect(tool->defaultAction(), &QAction::triggered, this, [this, kind = kind] { SideListToolClick(kind); });
  connect(ToolMontDel->defaultAction(), &QAction::triggered, this, [this] { ToolMontDelClick(); });
  // The plan's own popup deletes the element chosen in the list, as the tool does.
  PopupMenuPlan = new QMenu(ImageForms);
  PopupMenuPlan->setObjectName(QStringLiteral("PopupMenu3"));
  MenuItemDelete = PopupMenuPlan->addAction(Text(TextDelete));
  MenuItemDelete->setObjectName(QStringLiteral("MenuItem6"));
  connect(MenuItemDelete, &QAction::triggered, this, [this] { ToolMontDelClick(); });
  // Makes Qt send customContextMenuRequested instead of a context menu event, which the popup
  // below needs. The request carries a position in the canvas, hence the mapping to screen
  // coordinates.
  ImageForms->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ImageForms, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenuPlan->popup(ImageForms->mapToGlobal(at)); });
  // Page 6 is kind 25, the installation dimension. Its removeAll button is used without a null
  // check, unlike create, accept and centre, so the page has to have one.
  connect(PageControlElements->Page(6).removeAll, &QPushButton::clicked, this,
          [this] { ButtonRemoveDimensionsClick(); });
  connect(ButtonSaveNotes, &QPushButton::clicked, this, [this] { ButtonSaveNotesClick(); });
  // The notes column holds 150 characters: the box refuses more while typing.
  connect(MemoNotes, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = MemoNotes->toPlainText();
    if (text.size() <= mounting::MountNotesLength) return;
    // setPlainText emits textChanged itself. Without the blocker the handler would call itself
    // again from inside its own change.
    const QSignalBlocker quiet(MemoNotes);
    MemoNotes->setPlainText(mounting::FittedMountNotes(text));
    // setPlainText puts the cursor at the start, where the next typed letter would land in front
    // of the text.
    MemoNotes->moveCursor(QTextCursor::End);
  });
  // itemClicked comes from the user alone. The many setCurrentRow calls in this class select a
  // line without running ListBoxMontClick, so they neither refill a page nor release a tool.
  connect(ListBoxMont, &QListWidget::itemClicked, this, [this] { ListBoxMontClick(); });
  connect(ToolUndo->defaultAction(), &QAction::triggered, this, [this] { m_host->Undo(); });
  connect(ToolRedo->defaultAction(), &QAction::triggered, this, [this] { m_host->Redo(); });
  // There is nothing to undo before an order is loaded. OrderReloaded and StoreText set both
  // buttons from the history afterwards.
  ToolUndo->defaultAction()->setEnabled(false);
  ToolRedo->defaultAction()->setEnabled(false);
  // Without tracking, Qt sends moves only while a button is held, and the preview of an armed tool
  // could not follow the free mouse.
  ImageForms->setMouseTracking(true);
  BuildMouse();
}

// The tab as the mouse editor sees it: the scene of the last painting, the
// element pages, the list, the status strip and the stores of the tab.
class MountingMouseView final : public mounting::MountMouseHost {
 public:
  explicit MountingMouseView(MountingTab& tab) : m_tab(tab) {}

  // The scene is put together anew on each call, so the mouse editor sees the present selection,
  // tool and page and does not work on a copy from an earlier press.
  mounting::MountScene scene() const override { return m_tab.MouseScene(); }
  mounting::MountElement pageElement(int kind) const override {
    return m_tab.PageControlElements->Read(MountingPages::PageOfKind(kind), 0);
  }
  bool store(const QString& changed) override { return m_tab.StoreText(shapes::StoreCaller::Mounting, changed); }
  // A line outside the list leaves the selection as it is, so this path cannot clear it by passing
  // -1.
  void selectLine(int line) override {
    if (line >= 0 && line < m_tab.ListBoxMont->count()) m_tab.ListBoxMont->setCurrentRow(line);
  }
  void showOnPage(const mounting::MountElement& e) override {
    m_tab.PageControlElements->Show(e, m_tab.m_settings.nDigit);
  }
  void overlay(QPointF p) override { m_tab.HandleMountCanvas(p); }
  void status(const QString& text) override { m_tab.ShowStatus(text); }
  // The first three values of the light page are x, y and size, in that order. HandleMountCanvas
  // reads the size back from values[2] as the light radius, so the order must stay the same in
  // both places.
  void lightEdits(QPointF p, double size) override {
    const int digits = m_tab.m_settings.nDigit;
    MountPage& light = m_tab.PageControlElements->Page(1);
    light.values[0]->setText(vls::FloatToSqlTextF(p.x(), digits));
    light.values[1]->setText(vls::FloatToSqlTextF(p.y(), digits));
    light.values[2]->setText(vls::FloatToSqlTextF(size, digits));
  }
  void rulerLines(const QStringList& lines) override { m_tab.MemoLine->setPlainText(lines.join(u'\n')); }
  // The cross shows only while a measurement is open and the ruler is on. With the protractor
  // alone the arrow stays.
  void vertexPicked(bool open) override {
    m_tab.m_host->RulerOverlay();
    m_tab.ImageForms->setCursor(open && m_tab.RulerMode ? Qt::CrossCursor : Qt::ArrowCursor);
  }
  // The dimension tool is spared on both counts, its tick and its place in ArmedTool, so it stays
  // armed for the next dimension while the other placing tools are released.
  void raiseTools() override {
    for (const KindTool& t : KindTools)
      if (t.kind != mounting::KindDimension) (m_tab.*t.button)->defaultAction()->setChecked(false);
    if (m_tab.ArmedTool != mounting::KindDimension) m_tab.ArmedTool = 0;
  }
  QString label(int k) const override { return vls::drawing::PointLabel(k, false); }
  QString text(vls::TextId id) const override { return m_tab.Text(id); }
  // The plan is painted again so that no preview of the refused place stays.
  void refused(const QString& text) override {
    m_tab.m_host->Prompt().warning(QString(), text);
    m_tab.DrawMountingPlan();
  }

 private:
  MountingTab& m_tab;
};

// The mouse editor is given the view by reference, so the view is built first and has to live as
// long as the editor does.
void MountingTab::BuildMouse() {
  MouseView = std::make_unique<MountingMouseView>(*this);
  Mouse = std::make_unique<mounting::MountMouse>(*MouseView);
}

// Gathers what the mouse editor may know about the tab. The contours and lines come from LastPlan,
// so a position is judged by the plan on the screen. MountPickScale is 0 when the last painting
// gave no plan.
mounting::MountScene MountingTab::MouseScene() const {
  mounting::MountScene s;
  s.scale = MountPickScale;
  s.imageHeight = ImageForms->height();
  s.x = LastPlan.planX;
  s.y = LastPlan.planY;
  s.drawingText = m_drawingText;
  for (size_t line = 0; line < LastPlan.recordIndices.size(); ++line) s.lines.push_back(ListedLine(int(line)));
  s.selectedLine = ListBoxMont->currentRow();
  s.armedTool = ArmedTool;
  // The inverse of PageOfKind. Page 1 gives kind 20; the hint page 0 gives 19, which is not a kind
  // with a page.
  s.pageKind = PageControlElements->CurrentPage() + 19;
  s.ruler = RulerMode;
  s.protractor = ProtractorMode;
  s.digits = m_settings.nDigit;
  return s;
}

// Paints the moving part, such as a preview or a chosen element, into Picture. The clean plan in
// MountPlanBitmap is handed over beside it and is not painted on, so one overlay need not pile up
// on the last.
void MountingTab::HandleMountCanvas(QPointF point) {
  if (MountPlanBitmap.isNull() || Picture.isNull()) return;
  mounting::OverlayInput in;
  // A dimension that has its first end outranks a pressed element; with neither, the overlay is
  // that of placing.
  in.mode = Mouse->MountDimPending ? mounting::OverlayMode::Dimension
            : Mouse->MountPressed  ? mounting::OverlayMode::Picked
                                   : mounting::OverlayMode::Placing;
  in.point = point;
  // While a dimension is being drawn its first end comes from the mouse editor. Otherwise it is
  // the first end that ListBoxMontClick left for the dimension chosen in the list.
  in.dimStart = Mouse->MountDimPending ? QPointF(Mouse->MountDimStartX, Mouse->MountDimStartY)
                                       : QPointF(RulerStartX, RulerStartY);
  const int page = PageControlElements->CurrentPage();
  // On the hint page there are no controls to read, and in.page keeps its default.
  if (mounting::IsMountingKind(page + 19)) in.page = PageControlElements->Read(page, 0);
  in.lightRadius = mounting::PageValue(PageControlElements->Page(1).values[2]->text());
  in.x = LastPlan.planX;
  in.y = LastPlan.planY;
  in.scale = MountPlanScale;
  in.imageHeight = ImageForms->height();
  mounting::OverlayResult result;
  {
    vls::PainterCanvas canvas(Picture);
    result = mounting::PaintOverlay(in, MountPlanBitmap, canvas);
  }
  if (!result.drawn) return;
  // The overlay may have settled the element's coordinates. They are written to the page so that a
  // following create or accept reads the same place the plan shows.
  if (result.coordinates) {
    MountPage& p = PageControlElements->Page(page);
    p.values[0]->setText(vls::FloatToSqlTextF(result.coordinates->x(), m_settings.nDigit));
    p.values[1]->setText(vls::FloatToSqlTextF(result.coordinates->y(), m_settings.nDigit));
  }
  ImageForms->update();
}

// The strip is painted into Picture itself, in its upper left 200 by 10 pixels, and the fill wipes
// the text before it. A new plan replaces Picture and the strip with it; StatusStrip keeps the
// text even when there is no picture to paint on.
void MountingTab::ShowStatus(const QString& text) {
  StatusStrip = text;
  if (Picture.isNull()) return;
  {
    vls::PainterCanvas canvas(Picture);
    canvas.Brush = {QColor(240, 240, 240), vls::BrushStyle::Solid};
    canvas.FillRect(0, 0, 200, 10);
    canvas.TextOut(10, 0, text);
  }
  ImageForms->update();
}

bool MountingTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ScrollBoxForms && event->type() == QEvent::Resize) ScrollBoxFormsResize();
  if (watched == m_page && event->type() == QEvent::Show) TabFormsShow();
  // The base filter returns false, so the watched widgets still get their resize and show events
  // after the tab has acted on them.
  return QObject::eventFilter(watched, event);
}

void MountingTab::OrderReloaded(const vls::editor::ReloadContext& context) {
  // The plan follows given measurements only.
  m_orderLoaded = context.orderListHasRows && (context.steps & OrderSteps::MeasurementsGiven) != 0;
  // This text is the base the handlers build their next change from, and StoreText passes it along
  // as the text before the edit.
  m_drawingText = context.order.bform;
  // StoreText compares this with the host's current order and refuses to write when they differ.
  m_shownOrder = context.orderId;
  // Notes typed and not stored go with the order they were typed for.
  if (context.orderId != m_notesOrder || !MemoNotes->document()->isModified()) {
    // Has to come before m_notesOrder changes, because ButtonSaveNotesClick stores under that
    // number. If notes were typed for order 7 and order 8 is loaded, they are stored for 7 and the
    // box then shows those of 8. A reload of order 7 itself skips the block and keeps the unsaved
    // typing.
    if (m_notesOrder > 0 && MemoNotes->document()->isModified()) ButtonSaveNotesClick();
    m_notesOrder = context.orderId;
    MemoNotes->setPlainText(context.order.primmont);
    // Text put in by a load must not count as typed, or the next change of order would store it
    // again.
    MemoNotes->document()->setModified(false);
  }
  if (vls::drawing::DrawingState* d = Drawing()) PageControlElements->SetVertexCount(d->VertexCount);
  vls::editor::DrawingEdits* edits = Edits();
  ToolUndo->defaultAction()->setEnabled(edits && edits->History.CanUndo());
  ToolRedo->defaultAction()->setEnabled(edits && edits->History.CanRedo());
  m_spayk = context.order.spayk;
  DrawMountingPlan();
}

// Paints the plan anew and refills whatever is derived from it: the element list, the three check
// lists, the scales and LastPlan. Without a drawing nothing changes. Refilling the element list
// drops its selection, so callers that want a line selected must set it after the repaint.
void MountingTab::DrawMountingPlan() {
  vls::drawing::DrawingState* d = Drawing();
  if (!d) return;
  mounting::PlanInput in;
  in.orderLoaded = m_orderLoaded;
  in.drawingText = m_drawingText;
  in.contourX = d->ContourX;
  in.contourY = d->ContourY;
  in.vertexCount = d->VertexCount;
  in.spayk = m_spayk;
  in.photoPrintCount = d->ImageElementCount;
  in.applyPictureCount = d->ApplyElementCount;
  in.coordDigits = m_settings.nDigit;
  in.gridShown = MountGridOn;
  in.gridStepText = EditStep->text();
  in.imageSize = ImageForms->size();
  // The source lives on this stack frame and in.host points to it, which holds because PaintPlan
  // is called before the function ends.
  const MountingPlanSource source(m_texts, *d, m_drawingText, m_settings);
  in.host = &source;
  in.label = [](int k) { return vls::drawing::PointLabel(k, false); };

  // The image is 5 pixels larger each way than the canvas: a canvas of 1000 by 700 is painted as
  // 1005 by 705. The surplus lies beyond the right and lower edges, and MountPlanBitmap is cut
  // back to the canvas size.
  const QSize bitmap(ImageForms->width() + 5, ImageForms->height() + 5);
  QImage image(bitmap, QImage::Format_RGB32);
  image.fill(QColor(240, 240, 240));
  mounting::PlanResult plan;
  {
    vls::PainterCanvas canvas(image);
    plan = mounting::PaintPlan(in, canvas);
  }
  if (!plan.painted) {
    // No plan, no mouse: the scale of another drawing must not place anything.
    MountPlanScale = MountPickScale = 0;
    return;
  }

  Picture = image;
  // A copy of its own, taken before any overlay or status text reaches Picture. It is the plan
  // that later overlays start from.
  MountPlanBitmap = image.copy(0, 0, ImageForms->width(), ImageForms->height());
  MountPlanScale = MountPickScale = plan.scale;
  PlanWidthCm = plan.widthCm;
  PlanHeightCm = plan.heightCm;
  MountElemNumbers = plan.elementNumbers;
  // Taken over only when the painting worked a length out; otherwise the former value stays.
  if (plan.tiledWallLength) TiledWallLength = *plan.tiledWallLength;
  // The painting may settle the step itself. setText does not emit returnPressed, so this does not
  // start another painting.
  if (plan.gridStepTextSet) EditStep->setText(plan.gridStepText);

  // clear() leaves no current row. The handlers therefore remember their line before a store and
  // select it again afterwards.
  ListBoxMont->clear();
  ListBoxMont->addItems(plan.lines);
  // The ticks are set from the drawing, so ticks made by hand and not yet accepted are gone after
  // a repaint.
  for (QListWidget* list : {CheckWall, CheckWallBold, CheckGVL}) list->clear();
  for (const mounting::PlanSideItem& side : plan.sides) {
    // A side gets a row in each of the three lists, ticked where the drawing has it. The row
    // number is thus the side's index, on which CheckedSides relies.
    const std::pair<QListWidget*, bool> lists[] = {
        {CheckWall, side.loose}, {CheckWallBold, side.tiled}, {CheckGVL, side.gypsum}};
    for (const auto& [list, ticked] : lists) {
      auto* item = new QListWidgetItem(side.name, list);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
  }
  // The plan is moved from here, so later lines have to read LastPlan and not plan.
  LastPlan = std::move(plan);
  Mouse->ContoursShown(LastPlan.planX, LastPlan.planY);
  ImageForms->update();
}

// ---------------------------------------------------------------- element commands

void MountingTab::ClearElementTools() {
  // Releases the dimension tool too, unlike raiseTools. The wall and sheet tools have no tick to
  // clear.
  ArmedTool = 0;
  for (const KindTool& t : KindTools) (this->*t.button)->defaultAction()->setChecked(false);
}

// Shows the kind's page and arms its tool, or disarms it on a second click. The page is prepared
// and the mouse editor told of the choice before the repaint, which also removes a preview left by
// the tool before.
void MountingTab::ToolClick(int kind) {
  const int page = MountingPages::PageOfKind(kind);
  PageControlElements->PrepareForTool(page);
  PageControlElements->setCurrentIndex(page);
  Mouse->ToolChosen();
  if (kind == mounting::KindDimension) Mouse->DimensionToolClicked();
  // Worked out before ClearElementTools sets ArmedTool to 0. With the light armed, a click on the
  // light gives 0 and a click on the split unit gives the split unit's kind.
  const int armed = ArmedTool == kind ? 0 : kind;
  ClearElementTools();
  ArmedTool = armed;
  // The clicked action has already flipped its own tick, so the ticks are set once more from
  // ArmedTool. With 0 no kind matches and no tool stays ticked.
  for (const KindTool& t : KindTools) (this->*t.button)->defaultAction()->setChecked(t.kind == ArmedTool);
  DrawMountingPlan();
}

// Turns a row of the list into its record by the three parallel vectors of the last plan. A row
// outside them, such as -1 for no selection, gives a default record; callers recognise it by a
// recordIndex below 0. The answer fits the drawing text only as long as LastPlan was painted from
// that text.
mounting::ListedRecord MountingTab::ListedLine(int line) const {
  mounting::ListedRecord listed;
  if (line < 0 || size_t(line) >= LastPlan.recordIndices.size()) return listed;
  listed.recordIndex = LastPlan.recordIndices[size_t(line)];
  listed.number = LastPlan.elementNumbers[size_t(line)];
  listed.kind = LastPlan.elementKinds[size_t(line)];
  return listed;
}

// True means that the element was refused and the user has been told, so the caller has to stop
// without storing.
bool MountingTab::RefusedOffTheCeiling(const mounting::MountElement& e) {
  // Typed coordinates meet the same rule as a click on the plan; before the
  // plan is painted there is no outline to judge them by.
  if (MountPickScale <= 0 || mounting::StandsWhereItMay(e, LastPlan.planX, LastPlan.planY)) return false;
  m_host->Prompt().warning(QString(), Text(TextTypedOffTheCeiling));
  return true;
}

void MountingTab::ButtonNewClick() {
  const int page = PageControlElements->CurrentPage();
  const int kind = page + 19;
  // Done before the kind is checked, so a click on the button releases the tool even when nothing
  // is made.
  ClearElementTools();
  // Dimensions and side lists are not made here. The former are drawn with the mouse, the latter
  // come from their ticks through AddSideList.
  if (!mounting::IsMountingKind(kind) || kind == mounting::KindDimension || mounting::IsSideListKind(kind)) return;
  // The number is taken from the drawing text and not from the list, so it follows the elements
  // that are stored.
  const mounting::MountElement e = PageControlElements->Read(page, mounting::NextElementNumber(m_drawingText));
  if (RefusedOffTheCeiling(e)) return;
  // The record is appended to the text, so its line is the last one after the reload, and that
  // line is selected.
  if (StoreText(shapes::StoreCaller::Mounting, mounting::AppendRecord(m_drawingText, mounting::NewElementRecord(e))) &&
      ListBoxMont->count() > 0)
    ListBoxMont->setCurrentRow(ListBoxMont->count() - 1);
}

void MountingTab::ButtonAcceptClick() {
  ClearElementTools();
  // Remembered before the store, since the reload empties the list and with it the selection.
  const int line = ListBoxMont->currentRow();
  const mounting::ListedRecord listed = ListedLine(line);
  if (line < 0) {
    m_host->Prompt().information(QString(), Text(TextChooseLine));
    return;
  }
  // A line whose record is gone stores the text as it is, with its undo step.
  const auto stored = mounting::ListedElement(m_drawingText, listed);
  if (!stored) {
    StoreText(shapes::StoreCaller::Mounting, m_drawingText);
    return;
  }
  mounting::MountElement e;
  // A dimension is not read from its page like the other kinds. The page gives only the length;
  // the rest comes from the stored record and the first end in RulerStartX and RulerStartY. The
  // ceiling check is not made for it.
  if (stored->kind == mounting::KindDimension) {
    const MountPage& p = PageControlElements->Page(MountingPages::PageOfKind(stored->kind));
    e = mounting::DimensionWithLength(*stored, QPointF(RulerStartX, RulerStartY),
                                      mounting::PageValue(p.length->text()));
  } else {
    // Read with the stored number, so a change of its values does not renumber the element.
    e = PageControlElements->Read(MountingPages::PageOfKind(stored->kind), stored->number);
    if (RefusedOffTheCeiling(e)) return;
  }
  if (StoreText(shapes::StoreCaller::Mounting,
                mounting::ReplaceListedRecord(m_drawingText, listed, mounting::AcceptedRecord(e))) &&
      line < ListBoxMont->count())
    ListBoxMont->setCurrentRow(line);
}

void MountingTab::ToolMontDelClick() {
  // Every path ends with the placing tools of the point kinds released.
  auto release = [this] {
    for (QToolButton* b : {ToolSvet, ToolLustr, ToolLustrK, ToolTrub, ToolSplit}) b->setChecked(false);
    // The comparison takes the kinds from the light to the split unit as one unbroken range; a
    // kind placed between them would be released here as well.
    if (ArmedTool >= mounting::KindLight && ArmedTool <= mounting::KindSplitUnit) ArmedTool = 0;
  };
  const mounting::ListedRecord listed = ListedLine(ListBoxMont->currentRow());
  if (listed.recordIndex < 0) {
    m_host->Prompt().information(QString(), Text(TextChooseLine));
    release();
    return;
  }
  // Deleting has a store caller of its own, so StoreDrawingText can tell it from the other edits
  // of this tab.
  if (m_host->Prompt().question(Text(TextInformation), Text(TextDeleteElementAsk), vls::PromptButtons::YesNo) ==
      vls::PromptAnswer::Yes)
    StoreText(shapes::StoreCaller::MountingDelete, mounting::RemoveListedRecord(m_drawingText, listed));
  release();
}

void MountingTab::ButtonRemoveDimensionsClick() {
  // The button's caption doubles as the question, with the question mark added. An answer other
  // than Yes leaves the drawing as it is.
  if (m_host->Prompt().question(Text(TextInformation), Text(TextRemoveDimensions) + u'?', vls::PromptButtons::YesNo) !=
      vls::PromptAnswer::Yes)
    return;
  StoreText(shapes::StoreCaller::Mounting, mounting::RemoveDimensions(m_drawingText));
}

// Whatever is not one of the two wall kinds gets the gypsum sheet list, so it is meant to be
// called with side list kinds only.
QListWidget* MountingTab::SideListOf(int kind) const {
  return kind == mounting::KindLooseWalls ? CheckWall : kind == mounting::KindTiledWalls ? CheckWallBold : CheckGVL;
}

// Gives the zero-based rows in ascending order. With rows 0 and 2 ticked the result is {0, 2}, and
// these are the side indices of the drawing.
std::vector<int> MountingTab::CheckedSides(int kind) const {
  QListWidget* list = SideListOf(kind);
  std::vector<int> sides;
  for (int s = 0; s < list->count(); ++s)
    if (list->item(s)->checkState() == Qt::Checked) sides.push_back(s);
  return sides;
}

// Gives the last match when a kind is listed more than once, and -1 when it is not listed.
int MountingTab::LastLineOfKind(int kind) const {
  int found = -1;
  for (size_t line = 0; line < LastPlan.elementKinds.size(); ++line)
    if (LastPlan.elementKinds[line] == kind) found = int(line);
  return found;
}

// Stores a new side list element with the next free number and selects its line. Both callers make
// sure beforehand that the kind has no line yet and that at least one side is ticked.
void MountingTab::AddSideList(int kind, const std::vector<int>& sides) {
  const mounting::MountElement e = mounting::SideListElement(kind, mounting::NextElementNumber(m_drawingText), sides);
  if (StoreText(shapes::StoreCaller::Mounting, mounting::AppendRecord(m_drawingText, mounting::ElementRecord(e))) &&
      ListBoxMont->count() > 0)
    ListBoxMont->setCurrentRow(ListBoxMont->count() - 1);
}

void MountingTab::SideListToolClick(int kind) {
  if (kind == mounting::KindTiledWalls) Mouse->ToolChosen();
  ClearElementTools();
  PageControlElements->setCurrentIndex(MountingPages::PageOfKind(kind));
  WallLists->setCurrentWidget(SideListOf(kind));
  // An order has one element of each list kind: the tool selects it.
  if (const int found = LastLineOfKind(kind); found >= 0) {
    ListBoxMont->setCurrentRow(found);
    return;
  }
  // A new list is stored with its first side: an empty one would stay in the
  // list as "n: ... =[]" and take a number from every element after it. The
  // page waits for the sides and its accept.
  const std::vector<int> sides = CheckedSides(kind);
  if (sides.empty()) {
    // Taking the selection away matters for the accept that follows: SideListAcceptClick makes a
    // new element only when no listed line is selected.
    ListBoxMont->setCurrentRow(-1);
    return;
  }
  AddSideList(kind, sides);
}

// Does one of two things. With no line selected it makes the kind's element from the ticks, or
// asks for a choice if one exists already. With a line selected it replaces that line's record,
// provided it is of this kind.
void MountingTab::SideListAcceptClick(int kind) {
  ClearElementTools();
  const int line = ListBoxMont->currentRow();
  const mounting::ListedRecord listed = ListedLine(line);
  if (listed.recordIndex < 0) {
    // The drawing has no element of the kind yet: its first sides make it.
    if (LastLineOfKind(kind) < 0) {
      // The first accept needs at least one ticked side. The message names the accept button by
      // its present caption, so the two agree in every language.
      const std::vector<int> sides = CheckedSides(kind);
      if (!sides.empty())
        AddSideList(kind, sides);
      else
        m_host->Prompt().information(
            QString(), Text(TextTickSidesFirst)
                           .arg(PageControlElements->Page(MountingPages::PageOfKind(kind)).accept->text().trimmed()));
      return;
    }
    // The kind is in the list but its line is not selected, so the user is asked to choose it;
    // nothing is guessed.
    const vls::TextId message = kind == mounting::KindLooseWalls   ? TextChooseLooseWalls
                                : kind == mounting::KindTiledWalls ? TextChooseTiledWalls
                                                                   : TextChooseSheets;
    m_host->Prompt().information(QString(), Text(message));
    return;
  }
  // A line of another kind is stored as it is, and still makes an undo step.
  const QString record = mounting::ElementRecord(mounting::SideListElement(kind, listed.number, CheckedSides(kind)));
  // The record keeps the number of the listed line, so the other elements keep theirs.
  const QString changed =
      listed.kind == kind ? mounting::ReplaceListedRecord(m_drawingText, listed, record) : m_drawingText;
  if (StoreText(shapes::StoreCaller::Mounting, changed) && line < ListBoxMont->count())
    ListBoxMont->setCurrentRow(line);
}

void MountingTab::ButtonSaveNotesClick() {
  // No order has been loaded into the notes box yet, so there is nothing to store them under.
  if (m_notesOrder <= 0) return;
  try {
    mounting::StoreMountNotes(m_host->Db(), m_notesOrder, MemoNotes->toPlainText());
    // Reached only when the store did not throw. After a failure the notes still count as
    // modified, so a further attempt to store them remains possible.
    MemoNotes->document()->setModified(false);
    // The order shown holds the notes as stored (the sheets print them);
    // notes of the order shown before, stored as another order is loaded,
    // change nothing shown.
    vls::orders::CurrentOrder& current = m_host->Order();
    if (current.Id() == m_notesOrder)
      current.Follow(vls::orders::OrderChange::OrderRow(int(m_notesOrder), {QStringLiteral("primmont")}));
  } catch (const vls::DatabaseError& e) {
    qCWarning(lcMountingTab).noquote() << "notes not stored:" << e.message();
    m_host->Prompt().warning(QString(), vls::editor::FailedWriteText(m_host->Db(), m_texts));
  }
}

// Fills the first two value edits with the centre of the outline and stores nothing; the element
// changes with the next create or accept. A page with a centre button needs its coordinate choice,
// its corner field and two values, as they are used unchecked.
void MountingTab::CentreClick(int page) {
  vls::drawing::DrawingState* d = Drawing();
  if (!d) return;
  MountPage& p = PageControlElements->Page(page);
  // An id of 0 means coordinates from the chosen corner. Another id counts as absolute, as does
  // the -1 that checkedId gives when no button is checked.
  const auto centre =
      mounting::CentreOfOutline(d->ContourX, d->ContourY, p.coords->checkedId() != 0, p.corner->value());
  if (!centre) return;
  p.values[0]->setText(vls::FloatToSqlTextF(centre->x(), 2));
  p.values[1]->setText(vls::FloatToSqlTextF(centre->y(), 2));
}

void MountingTab::ListBoxMontClick() {
  const mounting::ListedRecord listed = ListedLine(ListBoxMont->currentRow());
  const auto e = mounting::ListedElement(m_drawingText, listed);
  // Covers a click without a usable line as well as a record that is no longer in the text.
  if (!e) return;
  PageControlElements->Show(*e, m_settings.nDigit);
  // A wall or sheet list only brings up its page with its own check list;
  // the tools and the selection stay as they are.
  if (mounting::IsSideListKind(e->kind)) {
    WallLists->setCurrentWidget(SideListOf(e->kind));
    return;
  }
  for (QToolButton* b : {ToolSvet, ToolLustr, ToolLustrK, ToolTrub, ToolSplit, ToolRazm}) b->setChecked(false);
  // The range reaches one step further than in ToolMontDelClick, up to the dimension, since a
  // chosen dimension must not go on being drawn as a new one.
  if (ArmedTool >= mounting::KindLight && ArmedTool <= mounting::KindDimension) ArmedTool = 0;
  if (e->kind == mounting::KindDimension) {
    // The overlay draws the chosen dimension from its first end to the point it is given.
    RulerStartX = e->value(0);
    RulerStartY = e->value(1);
    Mouse->DimensionToolClicked();
    MountPoint = QPointF(e->value(2), e->value(3));
  } else {
    MountPoint = mounting::FrameOf(*e, LastPlan.planX, LastPlan.planY).position;
  }
  // A press on the chosen element on the plan arms its drag at once; a
  // dimension is never dragged.
  Mouse->ElementChosen(MountPoint);
  // Has to follow ElementChosen, which arms the drag that is taken back here.
  if (e->kind == mounting::KindDimension) Mouse->MountDragState = 0;
  HandleMountCanvas(MountPoint);
}

// The one way from this tab into the stored drawing text, for buttons and mouse alike. True means
// that the text was written and the drawing reloaded, so row numbers taken before are to be
// checked against the new list. The argument can be m_drawingText itself, as in ButtonAcceptClick,
// so it must not be read after a reload has replaced that text.
bool MountingTab::StoreText(shapes::StoreCaller caller, const QString& changed) {
  vls::editor::DrawingEdits* edits = m_host->Edits();
  if (!edits) return false;
  // Nothing is written into an order the tab no longer shows.
  if (m_shownOrder != m_host->CurrentOrder()) {
    m_host->LoadOrderDrawing();
    return false;
  }
  // Kept outside the lambdas because they return other things: the inner one gives the order
  // change to announce, and RecordedAction whether the action went through.
  shapes::StoreOutcome outcome = shapes::StoreOutcome::Unchanged;
  // One action through the current order: the drawing text stored in one
  // transaction, then one notice; a failure is told and shows the stored row.
  const bool ran = edits->RecordedAction([&] {
    return m_host->Order().Run([&](int order) {
      // A command that gets this far stores and makes an undo step even when
      // the text did not change (removing the dimensions of a drawing without any).
      outcome = shapes::StoreDrawingText(m_host->Db(), *edits, order, caller, m_drawingText, changed, true);
      // An empty change announces nothing. That is right here, since no row was written when the
      // outcome is Unchanged or Conflict.
      if (outcome != shapes::StoreOutcome::Written) return vls::orders::OrderChange();
      // The reload stores the figures of the edited drawing with the edit.
      m_host->LoadOrderDrawing();
      return vls::orders::OrderChange::OrderRow(order);
    });
  });
  // The buttons are set again on this path too, as the reload shows the stored row and the history
  // may differ from what they showed before.
  if (!ran) {
    // Nothing of it was stored: the drawing shows the row as stored again.
    m_host->LoadOrderDrawing();
    ToolUndo->defaultAction()->setEnabled(edits->History.CanUndo());
    ToolRedo->defaultAction()->setEnabled(edits->History.CanRedo());
    return false;
  }
  if (outcome == shapes::StoreOutcome::Unchanged) return false;
  // Somebody else's change is not overwritten. The user is told first, and the reload in the next
  // line then brings up the drawing as it is stored now.
  if (outcome == shapes::StoreOutcome::Conflict) m_host->Prompt().warning(QString(), Text(TextChangedElsewhere));
  if (outcome != shapes::StoreOutcome::Written) m_host->LoadOrderDrawing();
  ToolUndo->defaultAction()->setEnabled(edits->History.CanUndo());
  ToolRedo->defaultAction()->setEnabled(edits->History.CanRedo());
  return outcome == shapes::StoreOutcome::Written;
}

void MountingTab::SizeToZoom() {
  const QSize box = ScrollBoxForms->size();
  // The size follows from the visible area and the zoom, and is kept at 1 by 1 or more for a
  // scroll box that has no room. The plan's scale depends on it, so each caller repaints straight
  // afterwards.
  ImageForms->setFixedSize(mounting::ZoomedImageSize(box, ViewZoom).expandedTo(QSize(1, 1)));
}

void MountingTab::TabFormsShow() {
  // A disabled page is not painted when it is shown.
  if (!m_page->isEnabled()) return;
  SizeToZoom();
  DrawMountingPlan();
}

void MountingTab::ScrollBoxFormsResize() {
  vls::drawing::DrawingState* d = m_host->Drawing();
  if (!d || !m_orderLoaded) return;
  if (!m_host->OrderListHasRows()) return;
  // A tab in the background is not repainted on a resize; TabFormsShow sizes and paints it when it
  // comes up.
  if (!m_host->TabCurrent()) return;
  SizeToZoom();
  DrawMountingPlan();
}

void MountingTab::ComboBoxZoomChange() {
  const auto zoom = mounting::ZoomOfText(ComboBoxZoom->currentText());
  // A half-typed text that gives no zoom is passed over, and the plan keeps the last one that did.
  if (!zoom) return;
  ViewZoom = *zoom;
  SizeToZoom();
  DrawMountingPlan();
}

void MountingTab::ToolLineClick() {
  // The mode is flipped here and the button's tick set from it, so the two cannot drift apart. The
  // ruler and the protractor are independent, and the panel stays open while one of them is on.
  RulerMode = !RulerMode;
  ToolLine->defaultAction()->setChecked(RulerMode);
  Mouse->ResetRuler();
  PanelLine->setVisible(RulerMode || ProtractorMode);
}

void MountingTab::ToolAngClick() {
  ProtractorMode = !ProtractorMode;
  ToolAng->defaultAction()->setChecked(ProtractorMode);
  // Ends a measurement that is still open, so that its first point is not carried into the changed
  // mode.
  Mouse->RulerOpen = false;
  PanelLine->setVisible(RulerMode || ProtractorMode);
}

void MountingTab::ToolButtonGridClick() {
  MountGridOn = !MountGridOn;
  ToolButtonGrid->defaultAction()->setChecked(MountGridOn);
  // Switching the grid off forgets the typed step. Switched on again, the painting starts from an
  // empty step text and may fill in one of its own.
  if (!MountGridOn) EditStep->clear();
  DrawMountingPlan();
}

// No value is passed, as the painting reads the step from the edit itself.
void MountingTab::EditStepChange() { DrawMountingPlan(); }

}  // namespace vls::editor::ui

#include "moc_mountingtab.cpp"
