#include "editor/ui/mountingtab.h"

#include "construct/drawing/drawingstate.h"
#include "construct/drawing/pointlabels.h"
#include "editor/drawingreload.h"
#include "platform/canvas.h"
#include "platform/settings.h"
#include "texts/texttable.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vls::editor::ui {

namespace {

Q_LOGGING_CATEGORY(lcMountingTab, "vls.mounting.tab")

enum : int {
  TextCm = 27,            // "см"
  TextLight = 40,
  TextSurfaceChandelier = 42,
  TextHookChandelier = 43,
  TextPipeBypass = 44,
  TextSplitUnit = 45,
  TextDimension = 46,
  TextVentilation = 315,
  TextAlarm = 316,
  TextTransformer = 317,
  TextSpeaker = 318,
  TextCornice = 319,
  TextLooseWalls = 320,
  TextTallFurniture = 321,
  TextTiledWalls = 322,
  TextLevelMount = 323,
  TextNew = 331,          // "Новый"
  TextApply = 332,        // "Применить"
  TextGrid = 353,         // "Показать/скрыть сетку"
  TextRuler = 357,        // "Линейка"
  TextGridStep = 365,     // "Шаг сетки"
  TextZoom = 366,         // "Масштаб"
  TextGypsumSheets = 1127,
  TextProtractor = 1911,  // "Угломер"
  TextElements = 1912,    // "Элементы монтажа"
  TextReset = 1991,       // "Сброс"
};

template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QLatin1StringView(name));
  return w;
}

QToolButton* Tool(QToolBar* bar, const char* name, const QString& glyph, const QString& hint, bool checkable) {
  auto* b = Named(new QToolButton(bar), name);
  b->setText(glyph);
  b->setToolTip(hint);
  b->setCheckable(checkable);
  bar->addWidget(b);
  return b;
}

QListWidget* SideList(const char* name, QWidget* parent) {
  auto* list = Named(new QListWidget(parent), name);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  return list;
}

}  // namespace

MountingTab* FindMountingTab(QObject* mainWindow) {
  return mainWindow ? mainWindow->findChild<MountingTab*>(QStringLiteral("MountingTab")) : nullptr;
}

TMountCanvas::TMountCanvas(MountingTab& tab, QWidget* parent)
    : BitmapCanvas(QStringLiteral("ImageForms"), parent), m_tab(tab) {
  setMinimumSize(1, 1);
}

void TMountCanvas::PaintTo(vls::Canvas& canvas) {
  canvas.Brush = {QColor(240, 240, 240), vls::BrushStyle::Solid};
  canvas.FillRect(0, 0, width(), height());
  if (!m_tab.Picture.isNull()) {
    canvas.ImageMode = vls::CopyMode::SrcCopy;
    canvas.Draw(0, 0, m_tab.Picture);
  }
}

MountingTab::MountingTab(const vls::Settings& settings, const vls::TextTable& texts, QWidget* page,
                         MountingHost host)
    : QObject(page), m_settings(settings), m_texts(texts), m_host(std::move(host)), m_page(page) {
  setObjectName(QStringLiteral("MountingTab"));
  ViewZoom = settings.Zoom > 0 ? settings.Zoom : 1.0;
  MountGridOn = settings.Setka;
  BuildWidgets(page);
}

MountingTab::~MountingTab() = default;

QString MountingTab::Text(int number) const { return m_texts.text(number); }

void MountingTab::BuildWidgets(QWidget* page) {
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(2, 2, 2, 2);

  ToolBar6 = Named(new QToolBar(page), "ToolBar6");
  QToolBar* bar = ToolBar6;
  // The element tools place elements through the element pages, which this
  // tab does not have yet: shown, disabled.
  ToolSvet = Tool(bar, "ToolSvet", QStringLiteral("○"), Text(TextLight), true);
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
  ToolWall = Tool(bar, "ToolWall", QStringLiteral("┊"), Text(TextLooseWalls), false);
  for (QToolButton* b : {ToolSvet, ToolLustr, ToolLustrK, ToolTrub, ToolSplit, ToolRazm, Toolkarn, ToolFan,
                         ToolAlarm, ToolTrans, ToolDiff, ToolMebel, ToolZaklad, ToolWall})
    b->setEnabled(false);
  bar->addSeparator();
  ToolLine = Tool(bar, "ToolLine", QStringLiteral("⊢⊣"), Text(TextRuler), true);
  ToolAng = Tool(bar, "ToolAng", QStringLiteral("∠"), Text(TextProtractor), true);
  bar->addSeparator();
  ToolButton37 = Tool(bar, "ToolButton37", QStringLiteral("#"), Text(TextGrid), true);
  ToolButton37->setChecked(MountGridOn);
  bar->addWidget(Named(new QLabel(Text(TextGridStep), bar), "LabelStep1"));
  EditStep1 = Named(new QLineEdit(bar), "EditStep1");
  EditStep1->setMaximumWidth(50);
  bar->addWidget(EditStep1);
  bar->addWidget(new QLabel(Text(TextCm), bar));
  ComboBox1 = Named(new QComboBox(bar), "ComboBox1");
  ComboBox1->setEditable(true);
  ComboBox1->setToolTip(Text(TextZoom));
  ComboBox1->addItems({QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("400%")});
  ComboBox1->setEditText(QStringLiteral("100%"));
  bar->addWidget(ComboBox1);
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
  WallLists = Named(new QTabWidget(left), "PageControlWalls");
  CheckWall = SideList("CheckWall", WallLists);
  CheckWallBold = SideList("CheckWallBold", WallLists);
  CheckGVL = SideList("CheckGVL", WallLists);
  WallLists->addTab(CheckWall, Text(TextLooseWalls));
  WallLists->addTab(CheckWallBold, Text(TextTiledWalls));
  WallLists->addTab(CheckGVL, Text(TextGypsumSheets));
  leftBox->addWidget(WallLists, 1);
  auto* buttons = new QHBoxLayout;
  ButtonNewSvet = Named(new QPushButton(Text(TextNew), left), "ButtonNewSvet");
  Button9 = Named(new QPushButton(Text(TextApply), left), "Button9");
  ButtonNewSvet->setEnabled(false);
  Button9->setEnabled(false);
  buttons->addWidget(ButtonNewSvet);
  buttons->addWidget(Button9);
  leftBox->addLayout(buttons);
  PanelLine = Named(new QWidget(left), "PanelLine");
  auto* lineBox = new QVBoxLayout(PanelLine);
  lineBox->setContentsMargins(0, 0, 0, 0);
  lineBox->addWidget(new QLabel(Text(TextRuler), PanelLine));
  MemoLine = Named(new QPlainTextEdit(PanelLine), "MemoLine");
  MemoLine->setReadOnly(true);
  MemoLine->setMaximumHeight(90);
  lineBox->addWidget(MemoLine);
  Button4 = Named(new QPushButton(Text(TextReset), PanelLine), "Button4");
  lineBox->addWidget(Button4);
  PanelLine->setVisible(false);
  leftBox->addWidget(PanelLine);
  left->setMinimumWidth(220);
  split->addWidget(left);

  ScrollBoxForms = Named(new QScrollArea(split), "ScrollBoxForms");
  ScrollBoxForms->setFrameShape(QFrame::NoFrame);
  ScrollBoxForms->setWidgetResizable(false);
  ImageForms = new TMountCanvas(*this, ScrollBoxForms);
  ScrollBoxForms->setWidget(ImageForms);
  ScrollBoxForms->installEventFilter(this);
  split->addWidget(ScrollBoxForms);
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  split->setSizes({300, 900});

  connect(ToolLine, &QToolButton::clicked, this, [this] { ToolLineClick(); });
  connect(ToolAng, &QToolButton::clicked, this, [this] { ToolAngClick(); });
  connect(ToolButton37, &QToolButton::clicked, this, [this] { ToolButton37Click(); });
  connect(EditStep1, &QLineEdit::editingFinished, this, [this] { EditStep1Change(); });
  // A zoom is taken when chosen or confirmed, not at every key of a typed one.
  connect(ComboBox1, &QComboBox::textActivated, this, [this] { ComboBox1Change(); });
  connect(ComboBox1->lineEdit(), &QLineEdit::returnPressed, this, [this] { ComboBox1Change(); });
  connect(Button4, &QPushButton::clicked, this, [this] {
    RulerPoints.clear();
    RulerOpen = false;
    MemoLine->clear();
  });
  page->installEventFilter(this);
}

bool MountingTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ScrollBoxForms && event->type() == QEvent::Resize) ScrollBoxFormsResize();
  if (watched == m_page && event->type() == QEvent::Show) TabFormsShow();
  return QObject::eventFilter(watched, event);
}

void MountingTab::OrderReloaded(const vls::editor::ReloadContext& context) {
  // The plan follows a built drawing only (steps bit 2).
  m_orderLoaded = context.orderListHasRows && (context.steps & 4) != 0;
  m_drawingText = context.order.isEmpty() ? QString() : context.order.asString(QStringLiteral("bform"));
  m_spayk = !context.order.isEmpty() && context.order.asInt(QStringLiteral("spayk")) != 0;
  DrawMountingPlan();
}

void MountingTab::DrawMountingPlan() {
  vls::drawing::DrawingState* d = m_host.Drawing ? m_host.Drawing() : nullptr;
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
  in.gridStepText = EditStep1->text();
  in.imageSize = ImageForms->size();
  in.text = [this](int n) { return Text(n); };
  in.label = [](int k) { return vls::drawing::PointLabel(k, false); };
  // The art print is laid by the picture renderer, which the plan does not have yet.
  in.artPrint = [](vls::Canvas&, QPointF, double) {
    static bool logged = false;
    if (!logged) qCInfo(lcMountingTab) << "the mounting plan shows no art print: no picture renderer";
    logged = true;
  };

  const QSize bitmap(ImageForms->width() + 5, ImageForms->height() + 5);
  QImage image(bitmap, QImage::Format_RGB32);
  image.fill(QColor(240, 240, 240));
  mounting::PlanResult plan;
  {
    vls::PainterCanvas canvas(image);
    plan = mounting::PaintPlan(in, canvas);
  }
  if (!plan.painted) return;

  Picture = image;
  MountPlanBitmap = image.copy(0, 0, ImageForms->width(), ImageForms->height());
  MountPlanScale = MountPickScale = plan.scale;
  PlanWidthCm = plan.widthCm;
  PlanHeightCm = plan.heightCm;
  MountElemNumbers = plan.elementNumbers;
  TiledWallLength = plan.tiledWallLength;
  if (plan.gridStepTextSet) EditStep1->setText(plan.gridStepText);

  ListBoxMont->clear();
  ListBoxMont->addItems(plan.lines);
  for (QListWidget* list : {CheckWall, CheckWallBold, CheckGVL}) list->clear();
  for (const mounting::PlanSideItem& side : plan.sides) {
    const std::pair<QListWidget*, bool> lists[] = {
        {CheckWall, side.loose}, {CheckWallBold, side.tiled}, {CheckGVL, side.gypsum}};
    for (const auto& [list, ticked] : lists) {
      auto* item = new QListWidgetItem(side.name, list);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
  }
  LastPlan = std::move(plan);
  ImageForms->update();
}

void MountingTab::SizeToZoom() {
  const QSize box = ScrollBoxForms->size();
  ImageForms->setFixedSize(mounting::ZoomedImageSize(box, ViewZoom).expandedTo(QSize(1, 1)));
}

void MountingTab::TabFormsShow() {
  if (!m_page->isEnabled()) return;
  SizeToZoom();
  DrawMountingPlan();
}

void MountingTab::ScrollBoxFormsResize() {
  vls::drawing::DrawingState* d = m_host.Drawing ? m_host.Drawing() : nullptr;
  if (!d || !m_orderLoaded) return;
  if (m_host.OrderListHasRows && !m_host.OrderListHasRows()) return;
  if (m_host.TabCurrent && !m_host.TabCurrent()) return;
  SizeToZoom();
  DrawMountingPlan();
}

void MountingTab::ComboBox1Change() {
  const auto zoom = mounting::ZoomOfText(ComboBox1->currentText());
  if (!zoom) return;
  ViewZoom = *zoom;
  SizeToZoom();
  DrawMountingPlan();
}

void MountingTab::ToolLineClick() {
  RulerMode = !RulerMode;
  ToolLine->setChecked(RulerMode);
  RulerOpen = false;
  RulerPoints.clear();
  PanelLine->setVisible(RulerMode || ProtractorMode);
}

void MountingTab::ToolAngClick() {
  ProtractorMode = !ProtractorMode;
  ToolAng->setChecked(ProtractorMode);
  RulerOpen = false;
  PanelLine->setVisible(RulerMode || ProtractorMode);
}

void MountingTab::ToolButton37Click() {
  MountGridOn = !MountGridOn;
  ToolButton37->setChecked(MountGridOn);
  if (!MountGridOn) EditStep1->clear();
  DrawMountingPlan();
}

void MountingTab::EditStep1Change() { DrawMountingPlan(); }

}  // namespace vls::editor::ui
