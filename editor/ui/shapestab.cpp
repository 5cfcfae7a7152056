/*
 * Builds the shapes page with its element list, tool bars, zoom, grid step and canvas, and turns
 * its commands into changes of one order's drawing text. A mouse event runs from the canvas
 * through ShapesMouse, whose Action tells the tab what to select, store, pan or repaint; a tool
 * button runs through the figure dialog, which yields a checked record. Both paths, and the ruler
 * lines that are kept, end in StoreText, which writes the text and has the host load the drawing
 * again. OrderReloaded then refreshes the list, the shown text and the shown order's id, and that
 * id is compared with the current order before elements are picked or text is stored.
 */
#include "editor/ui/shapestab.h"

#include "geometry/contour.h"
#include "platform/schema/ordersteps.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/wholelines.h"
#include "platform/ui/toolicon.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "print/textids.h"
#include "editor/textids.h"

#include "construct/cut/seampairs.h"
#include "construct/drawing/drawingstate.h"
#include "editor/drawingedits.h"
#include "editor/drawingreload.h"
#include "editor/rulers.h"
#include "editor/shapes/contourcopy.h"
#include "editor/shapes/cutoutcheck.h"
#include "editor/shapes/figurerecords.h"
#include "editor/shapes/picturelists.h"
#include "editor/shapes/shapeselements.h"
#include "editor/ui/figuredialog.h"
#include "images/artprint.h"
#include "platform/canvas.h"
#include "platform/numtext.h"
#include "orders/currentorder.h"
#include "platform/records/zakaz.h"
#include "platform/databaseerror.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "shell/commafilter.h"
#include "texts/texttable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSplitter>
#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vls::editor::ui {

namespace {

constexpr TextId TextCm = txt::Cm;                          // "см"
constexpr TextId TextDeleteElement = txt::RemoveAddIns;     // "Удалить дополнение"
constexpr TextId TextInformation = txt::Information;        // "Информация"
constexpr TextId TextChooseElement = txt::CheckAddInsList;  // "Выберите форму из списка форм"
constexpr TextId TextUndo = txt::Undo;                      // "Отменить ввод"
constexpr TextId TextRedo = txt::Redo;                      // "Вернуть ввод"
constexpr TextId TextGrid = txt::ShowHideGrid;              // "Показать/скрыть сетку"
constexpr TextId TextMirror = txt::Mirror;                  // "Зеркалировать"
constexpr TextId Text3D = txt::ThreeDDraft;                 // "3D эскиз потолка"
constexpr TextId TextAdd = txt::Add;                        // "Добавить"
constexpr TextId TextEdit = txt::Edit;                      // "Редактировать"
constexpr TextId TextDelete = txt::Remove;                  // "Удалить"
constexpr TextId TextRectangle = txt::RectangleEditor;      // "Прямоугольник"
constexpr TextId TextSegment = txt::SegmentEditor;          // "Сегмент"
constexpr TextId TextCutCorner = txt::CutAngle;             // "Срезать угол"
constexpr TextId TextRounding = txt::RoundAngleEditor;      // "Скруглить угол"
constexpr TextId TextRemoveCorner = txt::DeleteAngle;       // "Удалить угол"
constexpr TextId TextCircleCut = txt::CircleEditor;         // "Вырез окружность"
constexpr TextId TextEllipseCut = txt::EllipseEditor;       // "Вырез эллипс"
constexpr TextId TextTriangle = txt::TriangleEditor;        // "Треугольник"
constexpr TextId TextPolygonCut = txt::PolygonEditor;  // "Вырез многоугольник по замерам"
constexpr TextId TextContourLevel = txt::CrossingToAnotherLevelBy;  // "Переход на уровень по контуру"
constexpr TextId TextLevel = txt::CrossingToAnotherLevel;           // "Переход на уровень"
constexpr TextId TextShiftRotate = txt::ShiftRotationEditor;   // "Сдвиг, вращение"
constexpr TextId TextPointsPolygon = txt::PolygonByPoints;     // "вырез многоугольник"
constexpr TextId TextAddPicture = txt::InsertImage;            // "Добавить изображение"
constexpr TextId TextAddPoint = txt::AddPoint;                 // "Добавить точку на сторону"
constexpr TextId TextAddBreak = txt::AddCut;                   // "Добавить разрез к контуру"
constexpr TextId TextAddCurve = txt::AddCurve;                 // "Добавить сплайн на сторону"
constexpr TextId TextApply = txt::TechnologyApply;             // "Технология Apply"
constexpr TextId TextWallShift = txt::ShiftWall;               // "Сдвиг стены"
constexpr TextId TextCornerCut = txt::AngleCutout;             // "Разрез угла"
constexpr TextId TextGridStep = txt::GridPitch;                // "Шаг сетки"
constexpr TextId TextZoom = txt::Scale;                        // "Масштаб"
constexpr TextId TextExportContour = txt::ExportContourOrder;  // "Экспорт контура в заказ"
constexpr TextId TextContourEditor = txt::ContourEditor;       // "Редактор контуров"
constexpr TextId TextCentre = txt::Center;                     // "Центрировать"
constexpr TextId TextSizes = txt::ShowHideDimensions;          // "Показать/скрыть размеры"
constexpr TextId TextAutoMeasure = txt::AutoDimensionsImage;   // "Авторазмеры к изображению"
constexpr TextId TextAutoMeasureFrame = txt::AutoDimensionsFrame;  // "Авторазмеры от рамки"
constexpr TextId TextFromCentre = txt::FromCenter;                 // "от центра"
constexpr TextId TextChangedElsewhere =
    txt::OrderDrawingChangedAnother;  // the drawing was changed on another workstation

QToolButton* ShapesToolButton(QToolBar* bar, const char* name, const QString& caption, const QString& hint,
                              bool checkable = false) {
  return vls::ui::AddToolCommand(bar, QLatin1StringView(name), caption, hint, checkable);
}

// Hands the widget back with its own type, so that it can be created, named and assigned in one
// expression.
template <class W>
W* ShapesNamed(W* w, const char* name) {
  w->setObjectName(QLatin1StringView(name));
  return w;
}

}  // namespace

// ---------------------------------------------------------------- canvas

TFormsCanvas::TFormsCanvas(ShapesTab& tab, QWidget* parent)
    : BitmapCanvas(QStringLiteral("Image"), parent), m_tab(tab) {}

void TFormsCanvas::PaintTo(vls::Canvas& canvas) { m_tab.PaintTo(canvas); }

void TFormsCanvas::resizeEvent(QResizeEvent*) {
  m_tab.m_view.Resize(width(), height());
  m_tab.RedrawFormsCanvas();
}

// Only the direction of the wheel counts: a delta of 15 and one of 120 both ask for one step up,
// while zero or a negative delta asks for a step down.
void TFormsCanvas::wheelEvent(QWheelEvent* event) { m_tab.ScrollBoxMouseWheel(event->angleDelta().y() > 0); }

void TFormsCanvas::mousePressEvent(QMouseEvent* event) {
  setFocus();
  const QPoint p = event->position().toPoint();
  if (m_tab.FormsRuler && m_tab.FormsRuler->Tool.On) {
    // Read before the press is passed on, because MousePress can change LineIndex. An index of 0
    // or more means that a line is being drawn; if it was 2 before the press and is below 0 after
    // it, this press ended the line. A press that starts a line has no earlier index and is not
    // reported as an end.
    const bool ending = m_tab.FormsRuler->Tool.LineIndex >= 0;
    if (m_tab.FormsRuler->MousePress(p.x(), p.y()) && ending && m_tab.FormsRuler->Tool.LineIndex < 0)
      m_tab.RulerLineEnded();
    // Returns whether or not the press laid anything, so no element is picked or dragged while the
    // ruler is on.
    return;
  }
  m_tab.CanvasPress(p.x(), p.y());
}

void TFormsCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (m_tab.FormsRuler && m_tab.FormsRuler->Tool.On) {
    m_tab.FormsRuler->MouseMove(p.x(), p.y());
    return;
  }
  m_tab.CanvasMove(p.x(), p.y(), event->buttons().testFlag(Qt::RightButton));
}

void TFormsCanvas::mouseReleaseEvent(QMouseEvent* event) {
  // The press went to the ruler, so the release must not reach CanvasRelease, which could store a
  // contour or a frame.
  if (m_tab.FormsRuler && m_tab.FormsRuler->Tool.On) return;
  const QPoint p = event->position().toPoint();
  m_tab.CanvasRelease(p.x(), p.y());
}

// The double click opens the element under the mouse, the ruler on or off.
void TFormsCanvas::mouseDoubleClickEvent(QMouseEvent*) { m_tab.CanvasDoubleClick(); }

// ---------------------------------------------------------------- tab

// The ruler over the shapes view: its lines live in the drawing's shapes
// ruler container and snap to the contours' vertices.
class ShapesTab::Ruler final : public RulerHost {
 public:
  explicit Ruler(ShapesTab& tab) : m_tab(tab) {}

  // A reference has to be returned even when no drawing is loaded, so the tab keeps a spare
  // container for that case. Lines put there do not belong to any drawing.
  CMultiFactory& Container() override {
    vls::drawing::DrawingState* d = m_tab.Drawing();
    return d ? d->ShapesRulers : m_tab.m_noDrawingRulers;
  }
  // Put together anew on each call, so that clicks, moves and painting use the pan, zoom and
  // mirror state of that moment.
  RulerViewGeometry Geometry() const override {
    const vls::editor::shapes::ShapesView& view = m_tab.m_view;
    return RulerViewGeometry{view.originX, view.originY, view.scale, view.extentX, m_tab.m_host->MirrorOn()};
  }
  bool HasOutline() const override { return !m_tab.Vertices(true).empty(); }
  std::vector<double> VertexX() const override { return m_tab.Vertices(true); }
  std::vector<double> VertexY() const override { return m_tab.Vertices(false); }
  // A snapped point keeps its contour and vertex in the dimension record.
  std::vector<int> ContourSizes() const override {
    // The sizes split the flat lists of VertexX and VertexY back into contours. With contours of 4
    // and 8 vertices the result is {4, 8}, and flat index 5 is the second vertex of the second
    // contour. This holds because Vertices joins the contours in the same order.
    std::vector<int> sizes;
    if (const vls::drawing::DrawingState* d = m_tab.Drawing())
      for (const std::vector<double>& contour : d->ContourX) sizes.push_back(static_cast<int>(contour.size()));
    return sizes;
  }
  // The canvas follows the mouse at all times: the double click opens the
  // element under the last mouse position.
  void Track(bool) override { m_tab.Image->setMouseTracking(true); }
  void Repaint() override { m_tab.Image->update(); }

 private:
  ShapesTab& m_tab;
};

ShapesTab::ShapesTab(vls::Database& db, vls::Settings& settings, const vls::TextTable& texts, vls::Prompt& prompt,
                     QWidget* page, std::unique_ptr<ShapesHost> host)
    : QObject(page),
      m_db(db),
      m_settings(settings),
      m_texts(texts),
      m_prompt(prompt),
      m_host(std::move(host)),
      m_page(page) {
  setObjectName(QStringLiteral("ShapesTab"));
  m_paint.lengthDecimals = settings.nDigit;
  // The widgets come first: the view's start size is read from Image, which is created in there.
  BuildWidgets(page);
  // A canvas that has no size yet is taken as 1 pixel, so the view never starts with a zero width
  // or height.
  m_view.Start(std::max(1, Image->width()), std::max(1, Image->height()));
  FollowHistory();
}

ShapesTab::~ShapesTab() = default;

// The dialog is created at the first request and then reused, with the page as its parent and
// owner. Its fields therefore survive from one use to the next, and a caller has to fill or reset
// it before showing it.
TFormEditF* ShapesTab::FigureDialog() {
  if (!m_figureDialog) {
    m_figureDialog = new TFormEditF(m_texts, m_page);
    m_figureDialog->SetOrderSource(&m_db, &m_prompt, m_settings.id_imageorder);
  }
  return m_figureDialog;
}

QString ShapesTab::Text(vls::TextId id) const { return m_texts.text(id); }

qint64 ShapesTab::Order() const { return m_host->CurrentOrder(); }

vls::drawing::DrawingState* ShapesTab::Drawing() const { return m_host->Drawing(); }

// Joins the x or the y coordinates of all contours into one list, contour after contour. The
// position in that list is the corner number that SideLength and VertexLabels work with. Without a
// drawing the list is empty, which callers read as having no outline.
std::vector<double> ShapesTab::Vertices(bool x) const {
  std::vector<double> out;
  const vls::drawing::DrawingState* d = Drawing();
  if (!d) return out;
  for (const std::vector<double>& row : x ? d->ContourX : d->ContourY) out.insert(out.end(), row.begin(), row.end());
  return out;
}

// Creates the widgets, then sets their starting states from the settings and the host, and
// connects the check boxes last. The bars are filled in the order in which the buttons appear, so
// moving a line here moves a button on screen.
void ShapesTab::BuildWidgets(QWidget* page) {
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(2, 2, 2, 2);

  auto* top = ShapesNamed(new QWidget(page), "AdvSmoothPanel4");
  auto* topRow = new QHBoxLayout(top);
  topRow->setContentsMargins(0, 0, 0, 0);
  auto* bar = ShapesNamed(new QToolBar(top), "ToolBar14");
  ToolButtonAdd = ShapesToolButton(bar, "ToolButton28", QStringLiteral("+"), Text(TextAdd));
  ToolButtonEdit = ShapesToolButton(bar, "ToolButton36", QStringLiteral("✎"), Text(TextEdit));
  ToolButtonDelete = ShapesToolButton(bar, "ToolButton48", QStringLiteral("✕"), Text(TextDelete));
  bar->addSeparator();
  ToolButtonRectangle = ShapesToolButton(bar, "ToolButton79", QStringLiteral("▭"), Text(TextRectangle));
  ToolButtonTriangle = ShapesToolButton(bar, "ToolButton88", QStringLiteral("△"), Text(TextTriangle));
  ToolButtonSegment = ShapesToolButton(bar, "ToolButton80", QStringLiteral("◠"), Text(TextSegment));
  ToolButtonCutCorner = ShapesToolButton(bar, "ToolButton81", QStringLiteral("◺"), Text(TextCutCorner));
  ToolButtonRounding = ShapesToolButton(bar, "ToolButton82", QStringLiteral("◜"), Text(TextRounding));
  ToolButtonRemoveCorner = ShapesToolButton(bar, "ToolButton83", QStringLiteral("⌐"), Text(TextRemoveCorner));
  ToolButtonCircleCut = ShapesToolButton(bar, "ToolButton85", QStringLiteral("○"), Text(TextCircleCut));
  ToolButtonEllipseCut = ShapesToolButton(bar, "ToolButton86", QStringLiteral("⬭"), Text(TextEllipseCut));
  vls::ui::SetToolIcon(ToolButtonEllipseCut, QStringLiteral("ellipse-cut"));
  bar->addSeparator();
  ToolButtonGrid = ShapesToolButton(bar, "ToolButton78", QStringLiteral("#"), Text(TextGrid), true);
  ToolButtonSizes = ShapesToolButton(bar, "ToolButton108", QStringLiteral("↔"), Text(TextSizes), true);
  ToolUndo = ShapesToolButton(bar, "ToolUndo3", QStringLiteral("↶"), Text(TextUndo));
  ToolRedo = ShapesToolButton(bar, "ToolRedo3", QStringLiteral("↷"), Text(TextRedo));
  bar->addSeparator();
  topRow->addWidget(bar);

  // The element list above the canvas; the ruler panel goes under the list.
  auto* split = new QSplitter(Qt::Vertical, page);
  // A splitter takes its children in the order they are created under it: this panel becomes index
  // 0, and PanelGraph, created further down, index 1. The stretch factors and sizes set later rely
  // on that order.
  auto* listPanel = ShapesNamed(new QWidget(split), "PanelDop");
  auto* listBox = new QVBoxLayout(listPanel);
  listBox->setContentsMargins(0, 0, 0, 0);
  ListBoxForms = ShapesNamed(new QListWidget(listPanel), "ListBoxForms");
  listBox->addWidget(ListBoxForms, 1);
  vls::ui::ShowCutLinesOnHover(ListBoxForms);

  // Created at this point because it adds its button to the bar at once, between the redo button
  // and the mirror button, and puts its panel below the list. The host object only keeps a
  // reference to the tab; Image does not exist yet and is needed only when the ruler is used.
  FormsRuler = new ViewRuler(RulerShapes, m_texts, bar, listBox, "ToolLine3", "PanelLine3", "MemoLine3",
                             "ButtonLine3Reset", std::make_unique<Ruler>(*this), this);
  ToolLine = FormsRuler->Button;
  bar->addSeparator();
  ToolButtonMirror = ShapesToolButton(bar, "ToolButton45", QStringLiteral("⇋"), Text(TextMirror), true);
  bar->addSeparator();
  ToolButton3D = ShapesToolButton(bar, "ToolButton99", QStringLiteral("3D"), Text(Text3D));
  bar->addSeparator();
  ToolButtonContourEditor = ShapesToolButton(bar, "ToolButton41", QStringLiteral("⬠"), Text(TextContourEditor));
  ButtonCenter = ShapesToolButton(bar, "ButtonCenter", Text(TextCentre), Text(TextCentre));

  outer->addWidget(top);

  // The figures without a button of the first row, in a row of their own.
  auto* moreRow = new QWidget(page);
  auto* moreLayout = new QHBoxLayout(moreRow);
  moreLayout->setContentsMargins(0, 0, 0, 0);
  auto* more = ShapesNamed(new QToolBar(moreRow), "ToolBarFigures");
  ToolButtonPolygonCut = ShapesToolButton(more, "ToolButton87", QStringLiteral("⬡"), Text(TextPolygonCut));
  ToolButtonContourLevel = ShapesToolButton(more, "ToolButton90", QStringLiteral("⧉"), Text(TextContourLevel));
  vls::ui::SetToolIcon(ToolButtonContourLevel, QStringLiteral("contour-level"));
  ToolButtonLevel = ShapesToolButton(more, "ToolButton91", QStringLiteral("⤳"), Text(TextLevel));
  vls::ui::SetToolIcon(ToolButtonLevel, QStringLiteral("level"));
  ToolButtonShiftRotate = ShapesToolButton(more, "ToolButton92", QStringLiteral("⟲"), Text(TextShiftRotate));
  ToolButtonPointsPolygon = ShapesToolButton(more, "ToolButton93", QStringLiteral("⯃"), Text(TextPointsPolygon));
  vls::ui::SetToolIcon(ToolButtonPointsPolygon, QStringLiteral("points-polygon"));
  ToolButtonAddPicture = ShapesToolButton(more, "ToolButton94", QStringLiteral("▣"), Text(TextAddPicture));
  ToolButtonAddPoint = ShapesToolButton(more, "ToolButton67", QStringLiteral("•"), Text(TextAddPoint));
  ToolButtonAddBreak = ShapesToolButton(more, "ToolButton95", QStringLiteral("⫽"), Text(TextAddBreak));
  vls::ui::SetToolIcon(ToolButtonAddBreak, QStringLiteral("add-break"));
  ToolButtonAddCurve = ShapesToolButton(more, "ToolButton7", QStringLiteral("∿"), Text(TextAddCurve));
  ToolApply = ShapesToolButton(more, "ToolApply", QStringLiteral("A"), Text(TextApply));
  ToolButtonWallShift = ShapesToolButton(more, "ToolButton43", QStringLiteral("⇥"), Text(TextWallShift));
  ToolButtonCornerCut = ShapesToolButton(more, "ToolButton44", QStringLiteral("⋎"), Text(TextCornerCut));
  moreLayout->addWidget(more);
  moreLayout->addStretch(1);
  outer->addWidget(moreRow);

  // Below the tool bar: the contour copy, the zoom and the grid step; then the
  // picture settings. The page beside the order list stays narrow enough for
  // a 1366-pixel screen.
  auto* second = new QWidget(page);
  auto* row = new QHBoxLayout(second);
  row->setContentsMargins(0, 0, 0, 0);
  auto* figures = ShapesNamed(new QToolBar(second), "ToolBar10");
  ToolButtonExportContour = ShapesToolButton(figures, "ToolButton15", Text(TextExportContour), Text(TextExportContour));
  row->addWidget(figures);
  row->addWidget(new QLabel(Text(TextZoom), second));
  ComboBoxMash = ShapesNamed(new QComboBox(second), "ComboBoxMash");
  ComboBoxMash->setEditable(true);
  ComboBoxMash->addItems(
      {QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("400%")});
  ComboBoxMash->setEditText(m_view.zoomText);
  ComboBoxMash->setToolTip(Text(TextZoom));
  row->addWidget(ComboBoxMash);
  row->addWidget(new QLabel(Text(TextGridStep), second));
  EditStep = ShapesNamed(new QLineEdit(second), "EditStep");
  EditStep->setMaximumWidth(50);
  vls::shell::InstallCommaToPoint(EditStep);
  row->addWidget(EditStep);
  row->addWidget(new QLabel(Text(TextCm), second));
  row->addStretch(1);
  outer->addWidget(second);

  auto* third = new QWidget(page);
  auto* settingsRow = new QHBoxLayout(third);
  settingsRow->setContentsMargins(0, 0, 0, 0);
  CheckBoxfl_automeasure = ShapesNamed(new QCheckBox(third), "CheckBoxfl_automeasure");
  CheckBoxfl_automeasure_frame = ShapesNamed(new QCheckBox(third), "CheckBoxfl_automeasure_frame");
  CheckBoxvis_image_shift = ShapesNamed(new QCheckBox(third), "CheckBoxvis_image_shift");
  const std::pair<QCheckBox*, vls::TextId> checks[] = {{CheckBoxfl_automeasure, TextAutoMeasure},
                                                       {CheckBoxfl_automeasure_frame, TextAutoMeasureFrame},
                                                       {CheckBoxvis_image_shift, TextFromCentre}};
  for (const auto& [box, text] : checks) {
    settingsRow->addWidget(box);
    auto* label = new QLabel(Text(text), third);
    label->setBuddy(box);
    settingsRow->addWidget(label);
  }
  settingsRow->addStretch(1);
  outer->addWidget(third);

  auto* graph = ShapesNamed(new QWidget(split), "PanelGraph");
  auto* graphBox = new QVBoxLayout(graph);
  graphBox->setContentsMargins(0, 0, 0, 0);
  Image = new TFormsCanvas(*this, graph);
  Image->setMouseTracking(true);
  Image->setObjectName(QStringLiteral("Image"));
  graphBox->addWidget(Image, 1);
  // Extra height goes to the canvas, while the list keeps the height it was given.
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  split->setSizes({120, 400});
  outer->addWidget(split, 1);

  // Edit, delete and centring wait for a chosen element.
  ButtonCenter->defaultAction()->setEnabled(false);
  ToolButtonDelete->defaultAction()->setEnabled(false);
  ToolButtonEdit->defaultAction()->setEnabled(false);
  ToolButtonExportContour->defaultAction()->setEnabled(m_host->ExportsContours());

  // These marks are set before the toggled signals are connected below. After that, the same calls
  // would load the drawing again and write the settings back while the page is still being built.
  CheckBoxfl_automeasure->setChecked(m_settings.fl_automeasure);
  CheckBoxfl_automeasure_frame->setChecked(m_settings.fl_automeasure_frame);
  CheckBoxvis_image_shift->setChecked(m_settings.vis_image_shift == 1);
  ToolButtonGrid->defaultAction()->setChecked(m_host->GridOn());
  ToolButtonSizes->defaultAction()->setChecked(m_host->SizesOn());
  ToolButtonMirror->defaultAction()->setChecked(m_host->MirrorOn());

  // Both signals are needed: a click on the row that is already current changes no row, and a move
  // by keyboard changes the row without a click. One mouse click may therefore run the handler
  // twice, which does no harm because it only sets button states.
  connect(ListBoxForms, &QListWidget::itemClicked, this, [this] { ListBoxFormsClick(); });
  connect(ListBoxForms, &QListWidget::currentRowChanged, this, [this] { ListBoxFormsClick(); });
  connect(ToolButtonDelete->defaultAction(), &QAction::triggered, this, [this] { ToolButtonDeleteClick(); });
  // Uses the same code as the rectangle button, but with the selector shown, so the dialog opens
  // on that figure and lets the user choose another one. The other figure buttons pass false.
  connect(ToolButtonAdd->defaultAction(), &QAction::triggered, this, [this] { RunShapeTool(1, true); });
  connect(ToolButtonRectangle->defaultAction(), &QAction::triggered, this, [this] { RunShapeTool(1, false); });
  connect(ToolButtonTriangle->defaultAction(), &QAction::triggered, this, [this] { RunShapeTool(0, false); });
  connect(ToolButtonSegment->defaultAction(), &QAction::triggered, this, [this] { RunShapeTool(4, false); });
  connect(ToolButtonCutCorner->defaultAction(), &QAction::triggered, this, [this] { RunShapeTool(5, false); });
  connect(ToolButtonRounding->defaultAction(), &QAction::triggered, this, [this] { RunShapeTool(17, false); });
  connect(ToolButtonRemoveCorner->defaultAction(), &QAction::triggered, this, [this] { RunShapeTool(10, false); });
  connect(ToolButtonCircleCut->defaultAction(), &QAction::triggered, this, [this] { RunShapeTool(6, false); });
  connect(ToolButtonEllipseCut->defaultAction(), &QAction::triggered, this, [this] { RunShapeTool(8, false); });
  const std::pair<QToolButton*, int> tools[] = {{ToolButtonPolygonCut, 7},     {ToolButtonContourLevel, 19},
                                                {ToolButtonLevel, 11},         {ToolButtonShiftRotate, 14},
                                                {ToolButtonPointsPolygon, 15}, {ToolButtonAddPicture, 16},
                                                {ToolButtonAddPoint, 50},      {ToolButtonAddBreak, 51},
                                                {ToolButtonAddCurve, 52},      {ToolApply, 20},
                                                {ToolButtonWallShift, 56},     {ToolButtonCornerCut, 57}};
  // The code is captured by value, so each connection keeps the number of its own button after the
  // loop has moved on.
  for (const auto& [button, code] : tools)
    connect(button->defaultAction(), &QAction::triggered, this, [this, code] { RunShapeTool(code, false); });
  connect(ToolButtonEdit->defaultAction(), &QAction::triggered, this, [this] { ListBoxFormsDblClick(); });
  connect(ListBoxForms, &QListWidget::itemDoubleClicked, this, [this] {
    // A double click on the list does not pass through the edit action, so the action's enabled
    // state has to be checked here by hand.
    if (ToolButtonEdit->defaultAction()->isEnabled()) ListBoxFormsDblClick();
  });
  connect(ToolButtonGrid->defaultAction(), &QAction::triggered, this, [this] { ToolButtonGridClick(); });
  connect(ToolButtonSizes->defaultAction(), &QAction::triggered, this, [this] { ToolButtonSizesClick(); });
  connect(ToolButtonMirror->defaultAction(), &QAction::triggered, this, [this] { ToolButtonMirrorClick(); });
  connect(ToolButtonExportContour->defaultAction(), &QAction::triggered, this,
          [this] { ToolButtonExportContourClick(); });
  connect(ButtonCenter->defaultAction(), &QAction::triggered, this, [this] { ButtonCenterClick(); });
  connect(ToolUndo->defaultAction(), &QAction::triggered, this, [this] {
    m_host->Undo();
    FollowHistory();
  });
  connect(ToolRedo->defaultAction(), &QAction::triggered, this, [this] {
    m_host->Redo();
    FollowHistory();
  });
  // The ruler button forgets the line in progress and the unsaved lines; the
  // lines kept in the drawing text come back with the rebuilt drawing.
  connect(ToolLine->defaultAction(), &QAction::triggered, this, [this] {
    // ViewRuler connected its own handler to this action first, and Qt runs the handlers in the
    // order of connection, so the tool has already been switched when this one runs. Without the
    // setting no lines are kept in the drawing text, and a redraw is enough.
    if (m_settings.save_measures) m_host->LoadOrderDrawing();
    RedrawFormsCanvas();
  });
  // The first signal covers a choice from the drop-down list, the second a zoom typed by hand and
  // confirmed with Enter.
  connect(ComboBoxMash, &QComboBox::textActivated, this, [this] { ComboBoxMashChange(); });
  connect(ComboBoxMash->lineEdit(), &QLineEdit::returnPressed, this, [this] { ComboBoxMashChange(); });
  // The typed step is handed to the paint settings as text. Painting may replace it, and PaintTo
  // then writes the new text back into the field.
  connect(EditStep, &QLineEdit::editingFinished, this, [this] {
    m_paint.stepText = EditStep->text();
    RedrawFormsCanvas();
  });
  // The settings follow the check mark whether it was set by mouse or keyboard.
  connect(CheckBoxfl_automeasure, &QCheckBox::toggled, this,
          [this] { PictureFlag(CheckBoxfl_automeasure, m_settings.fl_automeasure, "fl_automeasure"); });
  connect(CheckBoxfl_automeasure_frame, &QCheckBox::toggled, this, [this] {
    PictureFlag(CheckBoxfl_automeasure_frame, m_settings.fl_automeasure_frame, "fl_automeasure_frame");
  });
  // This setting is a number and not a bool, so it cannot be passed to PictureFlag by reference
  // and has a handler of its own.
  connect(CheckBoxvis_image_shift, &QCheckBox::toggled, this, [this](bool on) { PictureShift(on); });
}

// ---------------------------------------------------------------- reload and picture

void ShapesTab::OrderReloaded(const vls::editor::ReloadContext& context) {
  // Remembers the mirror state this drawing was built with. FollowViewSwitches compares it with
  // the host's state to tell whether a new build is needed.
  m_builtMirror = m_host->MirrorOn();
  const int selected = ListBoxForms->currentRow();
  ToolButtonDelete->defaultAction()->setEnabled(false);
  {
    // Clearing and refilling the list would emit currentRowChanged and run ListBoxFormsClick while
    // the numbers and the shown text still belong to the previous state. With the signals blocked,
    // FollowSelectedKind is called by hand once everything has been replaced.
    const QSignalBlocker block(ListBoxForms);
    ListBoxForms->clear();
    m_numbers.clear();
    // Without a rebuilt legend the list and the numbers both stay empty. They must be filled from
    // the same drawing, because a row's element is found by its position in m_numbers.
    if (context.build.legendRebuilt) {
      ListBoxForms->addItems(context.drawing.LegendLines);
      m_numbers = context.drawing.LegendElementNumbers;
    }
    // The selection is restored by row and not by element number. If row 3 was selected and three
    // rows remain, nothing is selected and the delete command stays off; if row 1 was selected and
    // its element was removed, the element that moved up is selected.
    if (selected >= 0 && selected < ListBoxForms->count()) {
      ListBoxForms->setCurrentRow(selected);
      ToolButtonDelete->defaultAction()->setEnabled(true);
    }
  }
  // Has to be set before FollowSelectedKind, which reads the selected element's record out of this
  // text.
  m_shownText = context.order.bform;
  FollowSelectedKind();
  // From here on the page counts as showing this order. The canvas handlers and StoreText compare
  // this id with the host's current order.
  m_shownOrder = context.orderId;
  m_paint.spayk = context.order.spayk;
  m_paint.fpoint = context.order.fpoint;
  // The ruler needs something to measure: a valid drawing, or at least one vertex.
  ToolLine->defaultAction()->setEnabled(context.drawing.DrawingValid || !Vertices(true).empty());
  // The switches shared with the construction tab show their state here too.
  ToolButtonGrid->defaultAction()->setChecked(m_host->GridOn());
  ToolButtonSizes->defaultAction()->setChecked(m_host->SizesOn());
  ToolButtonMirror->defaultAction()->setChecked(m_host->MirrorOn());
  FollowHistory();
  RedrawFormsCanvas();
}

// Computes the view again for the present canvas size and then asks for a repaint; the painting
// itself happens later in PaintTo. Call this after a change of size, zoom or origin, since
// Image->update() alone paints with the numbers of the last call.
void ShapesTab::RedrawFormsCanvas() {
  m_view.width = std::max(1, Image->width());
  m_view.height = std::max(1, Image->height());
  if (vls::drawing::DrawingState* d = Drawing()) {
    m_view.Redraw(d->ContourX, d->ContourY);
    // The ruler lines and the picture guide lines carry a scale of their own, which has to follow
    // the zoom or they would no longer lie on the drawing.
    d->ShapesRulers.Scale = m_view.scale;
    d->ArtPrintLines.Scale = m_view.scale;
  }
  Image->update();
}

void ShapesTab::PaintTo(vls::Canvas& canvas) {
  vls::drawing::DrawingState* d = Drawing();
  // When the drawing on hand is not the current order's, only a plain grey area is painted, so
  // contours of one order never appear under another. An order id of 0 or less counts as no order.
  if (!d || m_shownOrder <= 0 || m_shownOrder != Order()) {
    canvas.Brush = {QColor(240, 240, 240), vls::BrushStyle::Solid};
    canvas.FillRect(0, 0, m_view.width, m_view.height);
    return;
  }
  // A reference into the drawing state, so the values set here also stay there after the painting.
  vls::drawing::PaintView& view = d->FormsView;
  view.originX = m_view.originX;
  view.originY = m_view.originY;
  view.scale = m_view.scale;
  view.extentWidth = m_view.extentX;
  view.extentHeight = m_view.extentY;
  m_paint.showGrid = m_host->GridOn();
  m_paint.showDimensions = m_host->SizesOn();
  m_paint.mirrored = m_host->MirrorOn();
  // The pictures of the drawing, with their areas and the apply list gathered
  // for the calculation and the cut figures, and their guide lines kept.
  m_paint.artPrint = [this, d](vls::Canvas& target, const vls::drawing::PaintView& shown) {
    // The collecting flag is set on a copy, so the view passed in keeps its own state for whatever
    // is drawn after the pictures.
    vls::drawing::PaintView collecting = shown;
    collecting.collect = true;
    const vls::images::ArtPrintResult r =
        vls::images::PaintPictures(target, collecting, m_shownText, d->ContourX, d->ContourY,
                                   vls::images::PictureOptions(m_settings, m_paint.mirrored));
    vls::images::KeepPictureLines(d->ArtPrintLines, r.lines);
    // The picture areas and the apply list are a by-product of painting: the host receives them
    // whenever the pictures are painted, together with the id of the order they belong to.
    m_host->KeepPictures({m_shownOrder, r.photoElementNumbers, r.photoElementAreas, r.photoArea, r.applyList, 0});
  };
  const QString before = m_paint.stepText;
  DrawSchemeCanvas(canvas, m_view.width, m_view.height, view, *d, m_paint);
  // The field is written only when painting has changed the step, so a repaint does not move the
  // cursor in a field the user is typing in. setText does not emit editingFinished, so this starts
  // no further redraw.
  if (m_paint.stepText != before) EditStep->setText(m_paint.stepText);
  // Painted after the scheme, so that the ruler lines lie on top of it.
  FormsRuler->Paint(canvas);
  // Picked polygon elements hatched, where their drag has taken them.
  for (CShape* shape : d->ElementContours.list())
    if (auto* contour = dynamic_cast<CContour*>(shape); contour && contour->PickCount > 0)
      contour->DrawTurnedPreview(canvas, vls::geo::TruncToInt(m_view.originX), vls::geo::TruncToInt(m_view.originY),
                                 m_view.scale);
  // Both conditions are needed: the frame mode may be on before a move has given a position, and
  // in that case there is nothing to draw yet.
  if (m_mouse.EditFrameOn && m_frameAt)
    shapes::PaintEditFrame(canvas, d->ContourX, d->ContourY, m_mouse.Frame, *m_frameAt, CanvasView());
}

shapes::MouseView ShapesTab::CanvasView() const {
  shapes::MouseView view;
  view.originX = m_view.originX;
  view.originY = m_view.originY;
  view.scale = m_view.scale;
  view.extentX = m_view.extentX;
  view.mirror = m_host->MirrorOn();
  return view;
}

void ShapesTab::CanvasPress(int x, int y) {
  const vls::drawing::DrawingState* d = Drawing();
  // The rows and the shown text may still belong to the order loaded before. A pick would then
  // select, and later store, an element of the wrong order.
  if (!d || m_shownOrder != Order()) return;
  shapes::ShapesMouse::Scene scene;
  scene.bform = m_shownText;
  scene.lineNumbers = m_numbers;
  scene.selectedLine = ListBoxForms->currentRow();
  // The contours are passed by address and not copied, so the scene is valid only as long as this
  // drawing state and must not be kept across a reload.
  scene.contourX = &d->ContourX;
  scene.contourY = &d->ContourY;
  scene.view = CanvasView();
  scene.elementContours = &d->ElementContours.list();
  FollowMouse(m_mouse.Press(x, y, scene));
}

void ShapesTab::CanvasMove(int x, int y, bool rightButton) {
  const vls::drawing::DrawingState* d = Drawing();
  const bool shown = d && m_shownOrder == Order();
  // A move is passed on even without a matching drawing, but with no contours to drag. The mouse
  // state thus keeps following the pointer.
  FollowMouse(m_mouse.Move(x, y, rightButton, CanvasView(), shown ? &d->ElementContours.list() : nullptr));
}

// Ends a drag: the new place of a moved contour or frame is stored in the drawing text. Each store
// can replace the drawing and refill the list, so pointers and rows taken before a store must not
// be relied on after it.
void ShapesTab::CanvasRelease(int x, int y) {
  const vls::drawing::DrawingState* d = Drawing();
  const bool shown = d && m_shownOrder == Order();
  const shapes::ShapesMouse::Action action =
      m_mouse.Release(x, y, CanvasView(), shown ? &d->ElementContours.list() : nullptr, m_numbers);
  // The release may have ended the frame mode; the last frame position must go with it, or the
  // next frame would first show at the old place.
  if (!m_mouse.EditFrameOn) m_frameAt.reset();
  if (action.storeContour && shown) {
    const QString stored =
        shapes::StoreReleasedContour(m_shownText, action, d->ElementContours.list(), d->OutlineContours.list().value(0),
                                     d->ContourX, d->ContourY, CanvasView().mirror, OffsetsByState());
    // A cut-out dropped over another or across a wall is refused as the
    // figure dialog refuses it, and stays where it was. Storing rebuilds the
    // drawing: the element's line is selected afterwards.
    const int number = action.storeContour->ElementNumber;
    // An empty text means that the release gave nothing to store, and the drawing stays as it is.
    if (!stored.isEmpty()) {
      if (ComesOutOrSaid(shapes::ElementRecordOf(stored, number), number, stored))
        StoreText(shapes::StoreCaller::Edit, stored);
      else
        Image->update();
    }
  }
  // Rows are checked against the list as it stands now, since the store above may have left it
  // shorter. When several lines are given, the last valid one ends up as the current row.
  for (int line : action.selectLines)
    if (line < ListBoxForms->count()) ListBoxForms->setCurrentRow(line);
  if (action.storeNumber > 0) {
    // The drawing is fetched again, because storing a contour just above may have replaced the
    // state that the outer pointer refers to.
    if (const vls::drawing::DrawingState* d = Drawing()) {
      const shapes::StoredFrame stored = shapes::StoreReleasedFrame(m_shownText, action, m_mouse.Frame, d->ContourX,
                                                                    d->ContourY, CanvasView(), m_settings.nDigit);
      if (!stored.bform.isEmpty()) {
        // The row is noted before the store, whose reload clears the list, and is selected again
        // afterwards if the list still reaches that far.
        const int line = ListBoxForms->currentRow();
        if (StoreText(shapes::StoreCaller::Edit, stored.bform) && line >= 0 && line < ListBoxForms->count())
          ListBoxForms->setCurrentRow(line);
      }
    }
  }
  FollowMouse(action);
}

void ShapesTab::CanvasDoubleClick() {
  const vls::drawing::DrawingState* d = Drawing();
  m_frameAt.reset();
  if (!d || m_shownOrder != Order()) return;
  shapes::ShapesMouse::Scene scene;
  scene.bform = m_shownText;
  scene.lineNumbers = m_numbers;
  scene.contourX = &d->ContourX;
  scene.contourY = &d->ContourY;
  scene.view = CanvasView();
  // No coordinates are passed: the element is found from the mouse position the tab's mouse state
  // already holds. A negative result means that no element is there.
  const int line = m_mouse.DoubleClick(scene);
  if (line < 0) return;
  // The row has to be selected first, because ListBoxFormsDblClick opens whatever element the list
  // has selected.
  ListBoxForms->setCurrentRow(line);
  ListBoxFormsDblClick();
}

// The window's side of a mouse event: the list line and the dialog's page
// follow a pick, the page's fields follow the live frame, the view follows a pan.
void ShapesTab::FollowMouse(const shapes::ShapesMouse::Action& action) {
  if (action.pickedContour) Image->update();
  // A pick fills the dialog without showing it, so that its pages hold the element's values while
  // the frame is dragged. Whether the proportion is fixed is read back from the Apply page, so it
  // has to follow Fill.
  if (action.pick) {
    ListBoxForms->setCurrentRow(action.pick->line);
    PrepareDialog();
    FigureDialog()->Fill(action.pick->fields);
    m_mouse.ApplyProportionFixed =
        FigureDialog()->FieldsOf(static_cast<int>(shapes::FigureKind::ApplyStrip)).lockedScale;
  }
  if (action.frame) {
    const int digits = m_settings.nDigit;
    const QString turn = vls::FloatToSqlTextF(action.frame->turn, digits);
    const QString length = vls::FloatToSqlTextF(action.frame->length, digits);
    const QString proportion = vls::FloatToSqlTextF(action.frame->proportion, 5);
    // The width is not part of the frame but follows from it: a length of 120 and a proportion of
    // 0.75 give a width of 90.
    const QString width = vls::FloatToSqlText(vls::RoundHalfEven(action.frame->length * action.frame->proportion, 2));
    // The picture page is written and the Apply page follows it.
    for (int kind : {static_cast<int>(shapes::FigureKind::Picture), static_cast<int>(shapes::FigureKind::ApplyStrip)}) {
      FigureDialog()->Field(kind, 2)->setText(turn);
      FigureDialog()->Field(kind, 3)->setText(length);
      FigureDialog()->Field(kind, 4)->setText(proportion);
      FigureDialog()->Field(kind, 5)->setText(width);
    }
  }
  // Kept between events, so that a repaint for some other reason can draw the frame again at its
  // last position.
  if (action.paintFrameAt) m_frameAt = action.paintFrameAt;
  // The origin must be taken over before the redraw below, which works out the view from it.
  if (action.moveView) {
    m_view.originX = action.originX;
    m_view.originY = action.originY;
  }
  // RedrawFormsCanvas already asks for a repaint, so the plain update is needed only when nothing
  // but the frame has moved.
  if (action.repaint || action.moveView)
    RedrawFormsCanvas();
  else if (action.paintFrameAt)
    Image->update();
}

void ShapesTab::RulerLineEnded() {
  // Kept in memory unless the setting keeps the measurements with the order.
  if (!m_settings.save_measures || m_shownOrder <= 0) return;
  QStringList records = shapes::SplitRecords(FormsRuler->Tool.Text);
  if (records.isEmpty()) return;
  // The line just ended is the last record. It moves from the tool's text into the drawing text:
  // with records A and B, A stays with the tool and B is appended to the order. Left in both
  // places, the same line would be held twice.
  const QString record = records.takeLast();
  FormsRuler->Tool.Text = records.join(QString());
  StoreText(shapes::StoreCaller::Ruler, shapes::AppendDimensionRecord(m_shownText, record));
}

// The single way in which this page changes the drawing text. It returns true only if a new text
// was really written; an unchanged text, a conflict, a failure, a missing edit history or a page
// showing another order all return false. After any call that gets past the first check, the
// drawing has been loaded again, so rows and pointers taken earlier are out of date.
bool ShapesTab::StoreText(shapes::StoreCaller caller, const QString& changed, bool evenUnchanged) {
  vls::editor::DrawingEdits* edits = m_host->Edits();
  if (!edits) return false;
  // The list shows another order than the current one (no reload reached the
  // tab since): nothing is written into an order the user no longer sees.
  if (m_shownOrder != Order()) {
    m_host->LoadOrderDrawing();
    return false;
  }
  // Set inside the nested functions below and read after them, because the result of the action
  // tells only whether it ran and not whether anything was written.
  shapes::StoreOutcome outcome = shapes::StoreOutcome::Unchanged;
  // One action through the current order: the drawing text (and a divided
  // ceiling's parts with it) stored in one transaction, then one notice; a
  // failure is told and shows the stored row.
  const bool ran = edits->RecordedAction([&] {
    return m_host->Order().Run([&](int order) {
      // The outcome goes out through the captured variable, while the return value tells
      // WriteOutline whether the text was written. The outline can thus be handled together with
      // the text or not at all.
      const auto store = [&] {
        outcome = shapes::StoreDrawingText(m_db, *edits, order, caller, m_shownText, changed, evenUnchanged);
        return outcome == shapes::StoreOutcome::Written;
      };
      // A figure may move a divided ceiling's outline under its parts; the
      // ruler's records only measure it.
      if (caller != shapes::StoreCaller::Ruler && changed != m_shownText)
        m_host->WriteOutline(changed, store);
      else
        store();
      // An empty change is returned when nothing was written, so the action names no changed order
      // row.
      if (outcome != shapes::StoreOutcome::Written) return vls::orders::OrderChange();
      // The reload stores the figures of the edited drawing with the edit.
      m_host->LoadOrderDrawing();
      return vls::orders::OrderChange::OrderRow(order);
    });
  });
  if (!ran) {
    // Nothing of it was stored: the drawing shows the row as stored again.
    m_host->LoadOrderDrawing();
    FollowHistory();
    return false;
  }
  // Another workstation's change stays; the user sees it after the reload.
  if (outcome == shapes::StoreOutcome::Conflict) m_prompt.warning(QString(), Text(TextChangedElsewhere));
  // A written text was already loaded inside the action. An unchanged text or a conflict skipped
  // that load, so it is made up for here and the page shows what is stored.
  if (outcome != shapes::StoreOutcome::Written) m_host->LoadOrderDrawing();
  FollowHistory();
  return outcome == shapes::StoreOutcome::Written;
}

// Without an edit history both buttons are off. This has to run after each store, undo and redo,
// since the buttons do not follow the history by themselves.
void ShapesTab::FollowHistory() {
  vls::editor::DrawingEdits* edits = m_host->Edits();
  ToolUndo->defaultAction()->setEnabled(edits && edits->History.CanUndo());
  ToolRedo->defaultAction()->setEnabled(edits && edits->History.CanRedo());
}

// ---------------------------------------------------------------- commands

void ShapesTab::ListBoxFormsClick() {
  // The command is only switched on here; OrderReloaded switches it off when the list is refilled.
  if (ListBoxForms->currentRow() >= 0) ToolButtonDelete->defaultAction()->setEnabled(true);
  FollowSelectedKind();
}

// Translates the selected row into an element number. With the numbers {3, 7, 9}, row 1 gives 7.
// It returns -1 when no row is selected or when the row has no number, so callers test for a
// negative value.
int ShapesTab::SelectedElement() const {
  const int line = ListBoxForms->currentRow();
  return line >= 0 && line < static_cast<int>(m_numbers.size()) ? m_numbers[static_cast<size_t>(line)] : -1;
}

// The edit command is on for the elements whose kind the figure dialog edits;
// the centring for the pictures and Apply strips, the elements it moves.
void ShapesTab::FollowSelectedKind() {
  const int number = SelectedElement();
  // When no element is selected, or its record cannot be read as a figure, the value stays empty
  // and both commands below are switched off.
  const std::optional<shapes::FigureFields> stored =
      number >= 0 ? shapes::ReadFigure(shapes::ElementRecordOf(m_shownText, number)) : std::nullopt;
  ToolButtonEdit->defaultAction()->setEnabled(stored.has_value());
  ButtonCenter->defaultAction()->setEnabled(stored &&
                                            (stored->kind == static_cast<int>(shapes::FigureKind::Picture) ||
                                             stored->kind == static_cast<int>(shapes::FigureKind::ApplyStrip)));
}

// The labels run on across all contours and do not start again at the second one, so a label's
// position equals the corner number used by SideLength.
QStringList ShapesTab::VertexLabels() const {
  QStringList labels;
  const int count = static_cast<int>(Vertices(true).size());
  for (int i = 0; i < count; ++i) labels.append(vls::cut::VertexLabel(i, false));
  return labels;
}

// Gives the length of the side from the given corner to the next one in the same contour. Corners
// are counted through all contours: with contours of 4 and 3 vertices, corner 5 is the second
// vertex of the second contour, and corner 6, its last, closes back to corner 4. Ends at (0, 0)
// and (300, 400) give 500. An unknown corner or a missing drawing gives 0.
double ShapesTab::SideLength(int corner) const {
  const vls::drawing::DrawingState* d = Drawing();
  if (!d) return 0;
  int k = 0;
  for (size_t c = 0; c < d->ContourX.size() && c < d->ContourY.size(); ++c) {
    const std::vector<double>& xs = d->ContourX[c];
    const std::vector<double>& ys = d->ContourY[c];
    const size_t n = std::min(xs.size(), ys.size());
    for (size_t i = 0; i < n; ++i, ++k) {
      if (k != corner) continue;
      // The last vertex joins the first vertex of its own contour, not the first one of the next
      // contour.
      const size_t next = i + 1 < n ? i + 1 : 0;
      return std::hypot(xs[i] - xs[next], ys[i] - ys[next]);
    }
  }
  return 0;
}

// Brings the dialog up to date with the present drawing: contours, side lengths, corner labels,
// polygon check and picture lists. The dialog is reused between calls, so this runs before each
// ResetForAdd or Fill; otherwise the user would choose corners of an earlier drawing.
void ShapesTab::PrepareDialog() {
  TFormEditF::Outline outline;
  if (const vls::drawing::DrawingState* d = Drawing()) {
    for (size_t c = 0; c < d->ContourX.size() && c < d->ContourY.size(); ++c) {
      const size_t n = std::min(d->ContourX[c].size(), d->ContourY[c].size());
      outline.contourSizes.push_back(static_cast<int>(n));
      // A contour without a name is shown by its number counted from 1, so the first contour
      // becomes "1".
      outline.contourNames << (static_cast<qsizetype>(c) < d->ContourNames.size()
                                   ? d->ContourNames[static_cast<qsizetype>(c)]
                                   : QString::number(c + 1));
    }
  }
  const int vertices = static_cast<int>(Vertices(true).size());
  for (int k = 0; k < vertices; ++k) outline.sideLengths.push_back(SideLength(k));
  FigureDialog()->SetOutline(outline);
  FigureDialog()->SetVertexLabels(VertexLabels());
  if (const vls::drawing::DrawingState* d = Drawing()) FigureDialog()->ShowPolygonCheck(d->FigurePolyCheck);
  // The picture pages choose from the picture lists as they now stand.
  try {
    // A failed read of the picture lists is only logged. The dialog can still be used for the
    // other figures, so a database error here does not stop the command.
    FigureDialog()->SetPictures(static_cast<int>(shapes::FigureKind::Picture),
                                shapes::ArtPictures(m_db, m_settings.id_imageorder));
    FigureDialog()->SetPictures(static_cast<int>(shapes::FigureKind::ApplyStrip), shapes::ApplyPictures(m_db));
  } catch (const vls::DatabaseError& e) {
    qWarning().noquote() << "shapes tab: picture lists not read:" << e.message();
  }
}

// The drawing's extents and first vertex: where a new picture goes by default.
bool ShapesTab::OffsetsByState() const {
  // The construction state of the order shown, as the current order holds it.
  const vls::orders::CurrentOrder& current = m_host->Order();
  // The row held by the current order is used only if it is the row of the order shown; otherwise
  // the flag would come from another order. When in doubt the answer is false.
  if (Order() <= 0 || current.Id() != Order() || current.Row().isEmpty()) return false;
  // The step value is a set of bits, so the one flag is masked out and the other steps do not
  // affect the result.
  return (vls::records::zakaz::steps.in(current.Row()) & OrderSteps::OrthogonalOffsets) != 0;
}

// Adds what composing a figure needs from the drawing and the dialog does not supply. If the first
// contour has no vertex, firstX keeps the value it already had.
void ShapesTab::PlaceDefaults(shapes::FigureFields& fields) const {
  fields.offsetsByState = OffsetsByState();
  fields.drawingWidth = m_view.extentX;
  fields.drawingHeight = m_view.extentY;
  if (const vls::drawing::DrawingState* d = Drawing())
    if (!d->ContourX.empty() && !d->ContourX[0].empty()) fields.firstX = d->ContourX[0][0];
}

bool ShapesTab::ComposedOrSaid(const shapes::FigureRecord& composed) {
  // A notice is shown whether or not the record was composed, and it does not stop anything; only
  // the result checked below decides.
  if (composed.noticeText) m_prompt.information(QString(), Text(*composed.noticeText));
  if (composed.ok()) return true;
  if (composed.messageText) m_prompt.warning(QString(), Text(*composed.messageText) + composed.messageSuffix);
  return false;
}

// Decides whether a figure may be stored, and tells the user the reason when it may not. The
// record is the figure itself, and the text is the whole drawing text with that record already in
// it. What cannot be judged is let through: a record that cannot be read, or a drawing that does
// not build. Round shapes are first checked by their number of points, and cut-outs then by trial
// builds that store nothing.
bool ShapesTab::ComesOutOrSaid(const QString& record, int number, const QString& text) {
  const std::optional<shapes::FigureFields> fields = shapes::ReadFigure(record);
  if (!fields) return true;
  const auto refuse = [this](const QString& message) {
    m_prompt.warning(QString(), message);
    return false;
  };
  // Reads a field by its position in the record; value(i) gives an empty text when the record has
  // fewer fields, so a short record does not run past the end.
  const auto field = [&](int i) { return shapes::FieldNumber(fields->fields.value(i)); };
  // A round cut-out of more points than stay 1 cm apart would be listed and
  // never drawn or counted: the drawing drops its short sides. A large one
  // is held by the most points a record builds instead, its points apart.
  const auto largest = [&](int limit) { return Text(txt::RoundCutOutAtMostPoints).arg(limit); };
  if (fields->kind == static_cast<int>(shapes::FigureKind::Circle)) {
    // The limit comes from the circle's own size. With a limit of 12, counts of 3 to 12 pass while
    // 2 and 13 are refused. A limit below 3 leaves no count to suggest, so this check is skipped
    // and the trial builds below decide.
    const int limit = shapes::CirclePointLimit(field(3));
    const int points = shapes::RoundCutOutPoints(shapes::FieldCount(fields->fields.value(4)));
    if (limit >= 3 && (points < 3 || points > limit))
      return refuse(limit == shapes::MostRoundCutOutPoints()
                        ? largest(limit)
                        : Text(txt::CirclePointsApart).arg(vls::FloatToSqlText(field(3))).arg(limit));
  }
  if (fields->kind == static_cast<int>(shapes::FigureKind::Ellipse)) {
    // Works like the circle, but with two sizes, so the number of points moves on to field 5. The
    // message names the general maximum when that is what limits the count, and otherwise both
    // sizes.
    const int limit = shapes::EllipsePointLimit(field(3), field(4));
    const int points = shapes::RoundCutOutPoints(shapes::FieldCount(fields->fields.value(5)));
    if (limit >= 3 && (points < 3 || points > limit))
      return refuse(limit == shapes::MostRoundCutOutPoints()
                        ? largest(limit)
                        : Text(txt::EllipsePointsApart)
                              .arg(vls::FloatToSqlText(field(3)), vls::FloatToSqlText(field(4)))
                              .arg(limit));
  }
  // A segment or a rounded corner of more points than stay 1 cm apart loses
  // its arc, and the corner it starts at, to the same rule: its limit is
  // measured on the side as the figures before it left it.
  const bool segment = fields->kind == static_cast<int>(shapes::FigureKind::Segment);
  if (segment || fields->kind == static_cast<int>(shapes::FigureKind::Rounding)) {
    // The number of points stands in field 3 of a segment and in field 2 of a rounding.
    const int typed = shapes::FieldCount(fields->fields.value(segment ? 3 : 2));
    const int points = segment && typed < 3 ? 10 : typed;  // a segment of no count builds ten
    // The drawing is built from the figures that come before this one. If it does not build, or
    // the corner does not exist in it, there is no side to measure and the figure is accepted.
    if (const auto before = m_host->PreviewContours(shapes::TextUpToElement(text, number, false)))
      if (const auto side = shapes::FrameAtCorner(before->first, before->second, fields->corner)) {
        const int limit = segment ? shapes::SegmentPointLimit(*side, field(0), field(1), field(2), field(4))
                                  : shapes::RoundingPointLimit(*side, field(0), field(1));
        // A segment needs a limit of at least 3 and a rounding one of at least 2 for the
        // comparison to apply; below that no smaller count could be suggested to the user.
        if (limit >= (segment ? 3 : 2) && points > limit) return refuse(Text(txt::ArcPointsApart).arg(limit));
      }
    // Segments and roundings are finished here and do not go on to the cut-out comparison.
    return true;
  }
  if (!shapes::IsCutOutRecord(record)) return true;
  // The drawing built up to the figure, without it and with it: the cut-out
  // is the contour the figure adds; then among every contour of the drawing.
  const auto before = m_host->PreviewContours(shapes::TextUpToElement(text, number, false));
  const auto with = m_host->PreviewContours(shapes::TextUpToElement(text, number, true));
  if (!before || !with) return true;  // the drawing does not build: nothing to compare with
  // A cut-out has to add a contour. If there are 2 contours without it and still 2 with it, its
  // sizes gave no shape and it is refused; with 3 contours, the new one is row 2.
  if (with->first.size() <= before->first.size()) return refuse(Text(txt::FigureNotBuiltFromSizes));
  const int row = static_cast<int>(with->first.size()) - 1;
  // When the figure is the last element, the text up to it is already the whole text, and the
  // build just made is used again instead of a third one.
  const auto whole = text == shapes::TextUpToElement(text, number, true) ? with : m_host->PreviewContours(text);
  if (!whole) return true;
  const shapes::CutOutPlace place = shapes::PlaceOfCutOut(whole->first, whole->second, row);
  switch (place.kind) {
    case shapes::CutOutPlace::Kind::Fits:
      return true;
    case shapes::CutOutPlace::Kind::OutsideOutline:
      return refuse(Text(txt::CutOutCrossesWall));
    case shapes::CutOutPlace::Kind::OverlapsCutOut: {
      // The other cut-out by the name the element list gives its contour:
      // while every cut-out of the drawing shown is built, its rows and
      // their names run alike, the edited figure's old contour in its row.
      const vls::drawing::DrawingState* d = Drawing();
      const bool named = d && d->ContourX.size() == static_cast<size_t>(d->ContourNames.size()) &&
                         place.other < d->ContourNames.size();
      return refuse(
          Text(txt::CutOutOverlapsCutOut).arg(named ? d->ContourNames[place.other] : QString::number(place.other)));
    }
  }
  return true;
}

// Runs the dialog and returns the record only if the user accepted it and it passed each check.
// The check runs while the dialog is still open, so after a refusal the user can correct the
// figure without typing everything again. Nothing comes back when the dialog is cancelled or when
// the chosen page does not make a figure record.
std::optional<QString> ShapesTab::RecordFromDialog(const std::function<std::optional<shapes::FigureRecord>()>& compose,
                                                   const std::function<QString(const QString&)>& textWith, int number) {
  TFormEditF* dialog = FigureDialog();
  std::optional<QString> record;
  dialog->AcceptCheck = [&] {
    const std::optional<shapes::FigureRecord> composed = compose();
    if (!composed) return true;  // nothing of the codec's: the dialog closes, nothing is written
    if (!ComposedOrSaid(*composed)) return false;
    if (!ComesOutOrSaid(composed->record, number, textWith(composed->record))) return false;
    // Set only after both checks have passed, so a refused attempt never leaves its record behind.
    record = composed->record;
    return true;
  };
  // The check captures local variables by reference, while the dialog lives on after this
  // function. It is therefore removed on every way out, including an exception, or a later use of
  // the dialog would call it with dead references.
  const auto done = qScopeGuard([dialog] { dialog->AcceptCheck = nullptr; });
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  return record;
}

// Adds a new figure. The element number is fixed before the dialog opens and used both in the
// trial text and in the stored record, so what was checked is what gets written.
void ShapesTab::RunShapeTool(int toolCode, bool showSelector) {
  PrepareDialog();
  FigureDialog()->ResetForAdd(toolCode, showSelector);
  const int number = shapes::NextElementNumberOf(m_shownText);
  const std::optional<QString> record = RecordFromDialog(
      [this, number]() -> std::optional<shapes::FigureRecord> {
        shapes::FigureFields fields = FigureDialog()->Fields();
        // A page whose kind is not a figure gives no record: the dialog may close, and nothing is
        // stored.
        if (!shapes::IsFigureKind(fields.kind)) return std::nullopt;
        // The side length is measured on the drawing for the chosen corner and is not taken from
        // the dialog.
        fields.sideLength = SideLength(fields.corner);
        PlaceDefaults(fields);
        return shapes::ComposeFigure(fields, number, false);
      },
      [this](const QString& made) { return shapes::AppendElementRecord(m_shownText, made); }, number);
  // A refused figure never closes the dialog, so nothing reaches the order
  // but a figure: the cut and the undo history stay as they were.
  if (!record) return;
  // The line that is last now stays selected through the reload.
  ListBoxForms->setCurrentRow(ListBoxForms->count() - 1);
  // The last argument asks for the store even if the text equals the one shown.
  StoreText(shapes::StoreCaller::Add, shapes::AppendElementRecord(m_shownText, *record), true);
}

void ShapesTab::ListBoxFormsDblClick() {
  // The number is read before the dialog opens and names the element to replace, so the right
  // record is changed whatever row is current later on.
  const int number = SelectedElement();
  if (number < 0) {
    m_prompt.information(QString(), Text(TextChooseElement));
    return;
  }
  const std::optional<shapes::FigureFields> stored = shapes::ReadFigure(shapes::ElementRecordOf(m_shownText, number));
  if (!stored) return;  // the command is off for every other kind
  PrepareDialog();
  // Fill follows PrepareDialog, because the stored corner and picture can only be shown once the
  // lists they are chosen from are there.
  FigureDialog()->Fill(*stored);
  // The kind follows the stored record, whatever page or sub-page is shown.
  const std::optional<QString> record = RecordFromDialog(
      [this, number, kind = stored->kind]() -> std::optional<shapes::FigureRecord> {
        shapes::FigureFields fields = FigureDialog()->FieldsOf(kind);
        fields.sideLength = SideLength(fields.corner);
        PlaceDefaults(fields);
        return shapes::ComposeFigure(fields, number, true);
      },
      [this, number](const QString& made) { return shapes::ReplaceElementRecord(m_shownText, number, made); }, number);
  if (!record) return;
  // The dialog runs its own event loop, during which the list can change, so the row and the
  // selection are looked at again before anything is written.
  const int line = ListBoxForms->currentRow();
  if (SelectedElement() < 0) {
    m_prompt.information(QString(), Text(TextChooseElement));
    return;
  }
  // The element is stored from the dialog: a frame picked on the canvas is done.
  m_mouse.EditFrameOn = false;
  // The press count goes back to zero together with the mode, otherwise the next press on the
  // canvas would be counted as part of the finished frame edit.
  m_mouse.FramePressCount = 0;
  m_frameAt.reset();
  StoreText(shapes::StoreCaller::Edit, shapes::ReplaceElementRecord(m_shownText, number, *record), true);
  // The list has been filled again by the store; the row is selected again if it still exists.
  if (line >= 0 && line < ListBoxForms->count()) ListBoxForms->setCurrentRow(line);
}

void ShapesTab::ToolButtonDeleteClick() {
  const int line = ListBoxForms->currentRow();
  // The row must also have a number, because the element is deleted by its number and not by its
  // place in the list.
  if (line < 0 || line >= static_cast<int>(m_numbers.size())) {
    m_prompt.information(QString(), Text(TextChooseElement));
    return;
  }
  if (m_prompt.question(Text(TextInformation), Text(TextDeleteElement), vls::PromptButtons::YesNo) !=
      vls::PromptAnswer::Yes)
    return;
  // An element already gone from the text removes nothing; the store still runs.
  StoreText(shapes::StoreCaller::Delete, shapes::DeleteElement(m_shownText, m_numbers[static_cast<size_t>(line)]).text,
            true);
}

void ShapesTab::ButtonCenterClick() {
  const int number = SelectedElement();
  const vls::drawing::DrawingState* d = Drawing();
  // Leaves without a message: the coordinates used below belong to the shown order, and centring
  // by them in another order would put the element in the wrong place.
  if (number < 0 || !d || m_shownOrder != Order()) return;
  const shapes::StoredFrame placed =
      shapes::CentreElement(m_shownText, number, d->ContourX, d->ContourY, m_view.extentX, m_view.extentY,
                            CanvasView().mirror, m_settings.nDigit);
  // An empty text means that the element could not be centred, and the frame picked on the canvas
  // is then left as it is.
  if (placed.bform.isEmpty()) return;
  // A picked frame still holds the place from before the centring, so it is given up before the
  // new place is stored.
  m_mouse.EditFrameOn = false;
  m_mouse.FramePressCount = 0;
  m_frameAt.reset();
  const int line = ListBoxForms->currentRow();
  StoreText(shapes::StoreCaller::Edit, placed.bform);
  if (line >= 0 && line < ListBoxForms->count()) ListBoxForms->setCurrentRow(line);
}

void ShapesTab::ToolButtonGridClick() {
  m_host->ToggleGrid();
  // The buttons are read back from the host before the reload, so they show its state and not just
  // the click.
  FollowViewSwitches();
  m_host->LoadOrderDrawing();
}

// Brings the page in line with switches that may also have been changed outside it. It only reads
// them from the host and does not toggle any, so it can be called repeatedly.
void ShapesTab::FollowViewSwitches() {
  const bool grid = m_host->GridOn();
  if (!grid) {
    // Field and paint setting are cleared together. If only the field were cleared, the old step
    // would still be used the next time the grid is painted.
    EditStep->clear();
    m_paint.stepText.clear();
  }
  ToolButtonGrid->defaultAction()->setChecked(grid);
  ToolButtonSizes->defaultAction()->setChecked(m_host->SizesOn());
  const bool mirror = m_host->MirrorOn();
  ToolButtonMirror->defaultAction()->setChecked(mirror);
  // The build lays this view's contours out mirrored or not: a new mirror
  // state needs the drawing built again, the other switches only a repaint.
  if (mirror != m_builtMirror) {
    // The load leads to OrderReloaded, which records the new mirror state; a later call with the
    // same state then only repaints.
    m_host->LoadOrderDrawing();
  } else {
    RedrawFormsCanvas();
  }
}

void ShapesTab::ToolButtonSizesClick() {
  m_host->ToggleSizes();
  ToolButtonSizes->defaultAction()->setChecked(m_host->SizesOn());
  m_host->LoadOrderDrawing();
}

void ShapesTab::ToolButtonMirrorClick() {
  // The construction tab holds the shared switch; its change comes back
  // through FollowViewSwitches, which builds the drawing mirrored.
  m_host->ToggleMirror();
  // The mark is taken from the host and not from the click, so the button stays right even if the
  // switch did not change.
  ToolButtonMirror->defaultAction()->setChecked(m_host->MirrorOn());
}

// Changes one yes-or-no setting. The flag refers to the value in the settings and is set before
// the load, because the pictures are painted with options made from those settings; after that it
// is stored under its name.
void ShapesTab::PictureFlag(QCheckBox* box, bool& flag, const char* name) {
  flag = box->isChecked();
  m_host->LoadOrderDrawing();
  m_host->StoreFlag(name, flag);
}

void ShapesTab::PictureShift(bool on) {
  // Set before the load for the same reason as in PictureFlag. The page shows the box as checked
  // only for the value 1.
  m_settings.vis_image_shift = on ? 1 : 0;
  m_host->LoadOrderDrawing();
  m_host->StoreFlag("vis_image_shift", on);
}

void ShapesTab::ComboBoxMashChange() {
  // A text the view does not accept changes nothing, neither the zoom nor the picture.
  if (!m_view.Choose(ComboBoxMash->currentText())) return;
  if (ComboBoxMash->currentText() != m_view.zoomText) {
    // The view may write the zoom in its own form. That text is put back with the signals blocked,
    // so the change is not taken for a new choice.
    const QSignalBlocker block(ComboBoxMash);
    ComboBoxMash->setEditText(m_view.zoomText);
  }
  RedrawFormsCanvas();
  // Moves the focus out of the zoom box, so that further keys do not edit the zoom text.
  if (Image->isVisible()) Image->setFocus();
}

void ShapesTab::ScrollBoxMouseWheel(bool up) {
  // The step starts from the text in the box, so a zoom that was typed but not confirmed is what
  // the wheel begins with.
  m_view.zoomText = ComboBoxMash->currentText();
  m_view.Wheel(up);
  {
    const QSignalBlocker block(ComboBoxMash);
    ComboBoxMash->setEditText(m_view.zoomText);
  }
  RedrawFormsCanvas();
}

// Copies one contour of the shown drawing into a new order as measurement text. The dialog comes
// from the host and its combo box is found by object name; if either is missing, the command does
// nothing.
void ShapesTab::ToolButtonExportContourClick() {
  vls::drawing::DrawingState* d = Drawing();
  QDialog* dialog = m_host->ContourDialog();
  if (!d || !dialog) return;
  auto* contours = dialog->findChild<QComboBox*>(QStringLiteral("ComboCont"));
  if (!contours) return;
  dialog->setWindowTitle(Text(TextExportContour));
  // The dialog can be used more than once, so the contours of an earlier drawing are removed
  // first. The entries are added in contour order, and the chosen index is therefore the contour's
  // index.
  contours->clear();
  for (size_t i = 0; i < d->ContourX.size(); ++i)
    contours->addItem(static_cast<qsizetype>(i) < d->ContourNames.size() ? d->ContourNames[static_cast<qsizetype>(i)]
                                                                         : QString::number(i + 1));
  if (dialog->exec() != QDialog::Accepted) return;
  const int chosen = contours->currentIndex();
  // An empty list gives an index of -1. The index is checked against both coordinate lists, since
  // both are read with it below.
  if (chosen < 0 || chosen >= static_cast<int>(d->ContourX.size()) || chosen >= static_cast<int>(d->ContourY.size()))
    return;
  const size_t c = static_cast<size_t>(chosen);
  // Fewer than 3 points do not enclose an area, so there is no contour to copy. The shorter of the
  // two lists decides, because a point needs both coordinates.
  if (std::min(d->ContourX[c].size(), d->ContourY[c].size()) < 3) return;
  // Composed before the new order is made, so the text no longer depends on the drawing, which may
  // change with the order.
  const QString text = shapes::ContourMeasurementText(d->ContourX[c], d->ContourY[c]);
  if (!m_host->OrderListHasRows() || Order() <= 0) return;
  m_host->CopyIntoNewOrder(text);
}

}  // namespace vls::editor::ui

#include "moc_shapestab.cpp"
