/*
 * Adds the outline tools to a tool bar and runs them on the tab's current order. Generators turn
 * typed sizes into a new outline through Generate, renumbering tools rewrite the stored text
 * through Renumber, and the step-by-step tool replays the construction on the canvas and stores
 * the coordinates the user accepts. Generate and Renumber share one path: read the row, compute,
 * stop if nothing came back, solve from the measurements, then store through the tab. The dialogs
 * are kept between uses, and the order is taken from the tab at each click.
 */
#include "editor/ui/outlinetools.h"

#include "construct/drawing/pointlabels.h"
#include "editor/measurements.h"
#include "editor/outlinetransforms.h"
#include "editor/stepconstruction.h"
#include "editor/drawingedits.h"
#include "editor/drawingreload.h"
#include "editor/ui/generatordialogs.h"
#include "orders/store/orderstore.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/ui/toolbar.h"
#include "editor/textids.h"
#include "texts/texttable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace vls::editor::ui {

namespace {

// CircleNote and EllipseNote are not shown as messages here: they are passed to the outline
// builders together with the old drawing text. The other entries are used in warnings and
// questions.
struct ToolText {
  static constexpr vls::TextId BadData{18};           // "Ошибка данных"
  static constexpr vls::TextId Information{52};       // "Информация"
  static constexpr vls::TextId CircleNote{137};       // "базовая фигура - окружность"
  static constexpr vls::TextId NoRadius{138};         // "R1 не задан"
  static constexpr vls::TextId EllipseNote{264};      // "базовая фигура - эллипс"
  static constexpr vls::TextId StepImpossible{1570};  // "Пошаговое построение невозможно!"
  static constexpr vls::TextId BuiltRight{1283};      // " построен верно?"
  static constexpr vls::TextId ConstructionRight{1285};  // " Построение верно?"
  static constexpr vls::TextId AddInsLost{1601};  // "Внимание!!! Операция приведет к удалению введенных форм!"
  static constexpr vls::TextId Reorient{1600};  // "Переориентировать вершины"
};

// The constructor connects to defaultAction() of the returned button, so the button must come back
// with that action set.
QToolButton* Tool(QToolBar* bar, const char* name, const QString& caption, const QString& hint) {
  return vls::ui::AddToolCommand(bar, QLatin1StringView(name), caption, hint);
}

// Makes no range check. The outline functions judge the numbers, and an empty result from them
// becomes the user's warning.
double Typed(const QLineEdit* edit) { return vls::LeadingNumber(edit->text()); }

}  // namespace

OutlineTools::OutlineTools(OutlineToolsHost tab, const vls::TextTable& texts, vls::Prompt& prompt, QToolBar* bar,
                           QObject* parent)
    : QObject(parent), m_tab(std::move(tab)), m_texts(texts), m_prompt(prompt) {
  setObjectName(QStringLiteral("OutlineTools"));
  bar->addSeparator();
  ToolButtonRectangle = Tool(bar, "ToolButton62", QStringLiteral("▭"), Text(txt::BaseRectangle));
  ToolButtonCutOff = Tool(bar, "ToolButton16", QStringLiteral("✂"), Text(txt::CutRoll));
  ToolCutCone = Tool(bar, "ToolCutCone", QStringLiteral("◺"), Text(txt::Cone));
  ToolButtonCircle = Tool(bar, "ToolButton54", QStringLiteral("◯"), Text(txt::EllipticForm));
  ToolButtonStepByStep = Tool(bar, "ToolButton109", QStringLiteral("△"), Text(txt::StepStepConstruction));
  ToolButtonReorient = Tool(bar, "ToolButton30", QStringLiteral("⇄"), Text(txt::RevolutePoints));
  ToolButtonStartShift = Tool(bar, "ToolButton110", QStringLiteral("A→"), Text(txt::BasePointShift));
  // Connected to the action, not to the button's click, so the handler runs however the action is
  // triggered.
  connect(ToolButtonRectangle->defaultAction(), &QAction::triggered, this, [this] { ToolButtonRectangleClick(); });
  connect(ToolButtonCutOff->defaultAction(), &QAction::triggered, this, [this] { ToolButtonCutOffClick(); });
  connect(ToolCutCone->defaultAction(), &QAction::triggered, this, [this] { ToolCutConeClick(); });
  connect(ToolButtonCircle->defaultAction(), &QAction::triggered, this, [this] { ToolButtonCircleClick(); });
  connect(ToolButtonStepByStep->defaultAction(), &QAction::triggered, this, [this] { ToolButtonStepByStepClick(); });
  connect(ToolButtonReorient->defaultAction(), &QAction::triggered, this, [this] { ToolButtonReorientClick(); });
  connect(ToolButtonStartShift->defaultAction(), &QAction::triggered, this, [this] { ToolButtonStartShiftClick(); });
}

OutlineTools::~OutlineTools() = default;

QString OutlineTools::Text(vls::TextId id) const { return m_texts.text(id); }

QWidget* OutlineTools::DialogParent() const { return m_tab.DrawingCanvas()->window(); }

void OutlineTools::BadData() { m_prompt.warning(QString(), Text(ToolText::BadData)); }

// Each accessor creates its dialog at first use and returns the same one afterwards. Field
// contents therefore outlive a click unless a handler clears them, as the rectangle and ellipse
// handlers do with the radii.
#define VLS_DIALOG(Type, member, Accessor)                                                     \
  Type& OutlineTools::Accessor() {                                                             \
    if (!member) member = new Type([this](vls::TextId n) { return Text(n); }, DialogParent()); \
    return *member;                                                                            \
  }
VLS_DIALOG(TInsertpryam, m_rectangle, RectangleDialog)
VLS_DIALOG(TInsertpryam1, m_cutOff, CutOffDialog)
VLS_DIALOG(TFormCutCone, m_cone, ConeDialog)
VLS_DIALOG(TInsertForm, m_shapes, ShapesDialog)
VLS_DIALOG(TDlgShiftAng, m_shift, ShiftDialog)
VLS_DIALOG(TFormManualConstrQuation, m_question, StepQuestion)
#undef VLS_DIALOG

// ---------------------------------------------------------------- generators

void OutlineTools::Generate(
    const std::function<std::optional<GeneratedOutline>(const QString& oldBform, int oldSteps)>& make) {
  const qint64 id = m_tab.Order();
  if (id <= 0) return;
  DrawingColumns row;
  if (!m_tab.GuardedRead([&] { row = m_tab.Edits().Read(id); })) return;
  // `make` gets the stored text and step count because some shapes build on them. It also has to
  // tell the user why it failed, since an empty result ends the command silently here.
  const std::optional<GeneratedOutline> outline = make(row.bform, row.steps);
  if (!outline) return;
  // Reached only with a finished outline, so refused input leads to neither a solve nor a store.
  m_tab.Reload().SolveFromMeasurements();
  m_tab.StoreNewOutline([&](qint64 order) {
    StoreGeneratedOutline(m_tab.Database(), order, *outline);
    return true;
  });
}

void OutlineTools::ToolButtonRectangleClick() {
  TInsertpryam& dlg = RectangleDialog();
  if (dlg.exec() != QDialog::Accepted) return;
  // Both values are taken before the fields are cleared; the lambda below works on these copies.
  const double a = Typed(dlg.EditR1), b = Typed(dlg.EditR2);
  dlg.EditR1->clear();
  dlg.EditR2->clear();
  Generate([&](const QString&, int) {
    auto outline = RectangleOutline(a, b);
    if (!outline) BadData();
    return outline;
  });
}

void OutlineTools::ToolButtonCutOffClick() {
  TInsertpryam1& dlg = CutOffDialog();
  if (dlg.exec() != QDialog::Accepted) return;
  const double length = Typed(dlg.EditR1);
  const qint64 id = m_tab.Order();
  if (id <= 0) return;
  // Stays empty when the order has no texture. That is not an error here: CutOffWidth accepts the
  // empty value and decides the width. Only a failed read ends the command.
  std::optional<TextureWidth> texture;
  if (!m_tab.GuardedRead([&] {
        const std::optional<qint64> faktura = m_tab.OrderTexture(id);
        if (faktura) texture = m_tab.TextureOf(*faktura);
      }))
    return;
  const double width = CutOffWidth(texture);
  Generate([&](const QString&, int) {
    auto outline = CutOffOutline(length, width);
    if (!outline) BadData();
    return outline;
  });
}

void OutlineTools::ToolCutConeClick() {
  TFormCutCone& dlg = ConeDialog();
  if (dlg.exec() != QDialog::Accepted) return;
  const double r1 = Typed(dlg.EditR1), r2 = Typed(dlg.EditR2), h = Typed(dlg.EditH);
  // The cone's three fields are not cleared here, unlike those of the rectangle and the ellipse.
  Generate([&](const QString& oldBform, int) {
    const GeneratorResult r = ConeOutline(r1, r2, h, oldBform, Text(ToolText::EllipseNote));
    if (!r.outline) BadData();
    return r.outline;
  });
}

void OutlineTools::ToolButtonCircleClick() {
  TInsertForm& dlg = ShapesDialog();
  if (dlg.exec() != QDialog::Accepted) return;
  EllipseInput in;
  in.r1 = Typed(dlg.EditR1);
  in.r2 = Typed(dlg.EditR2);
  in.typedCount = vls::LeadingInt(dlg.EditBang->text());
  in.half = dlg.CheckSemi->isChecked();
  // The radii are asked anew at every use; the count and the half switch stay.
  dlg.EditR1->clear();
  dlg.EditR2->clear();
  Generate([&](const QString& oldBform, int oldSteps) {
    const GeneratorResult r =
        EllipseOutline(in, oldBform, oldSteps, Text(ToolText::CircleNote), Text(ToolText::EllipseNote));
    // A missing radius gets its own message; every other failure is reported as bad data.
    if (!r.outline)
      m_prompt.warning(QString(), Text(r.error == GeneratorError::NoRadius ? ToolText::NoRadius : ToolText::BadData));
    return r.outline;
  });
}

// ---------------------------------------------------------------- renumbering

void OutlineTools::Renumber(
    const std::function<std::optional<QString>(const QString& bform, int vertexCount)>& rewrite) {
  const qint64 id = m_tab.Order();
  if (id <= 0) return;
  DrawingColumns row;
  if (!m_tab.GuardedRead([&] { row = m_tab.Edits().Read(id); })) return;
  // Without a drawing text there are no vertices to renumber, so the tool does nothing and says
  // nothing.
  if (row.bform.isEmpty()) return;
  // The vertex count is read from the same text that is rewritten, so the two cannot disagree even
  // if a dialog was open in between.
  const std::optional<QString> text = rewrite(row.bform, ReadMeasurements(row.bform).VertexCount);
  if (!text) return;
  m_tab.Reload().SolveFromMeasurements();
  m_tab.StoreEdit([&](qint64 order) {
    // The step count is adjusted and stored in the same call as the text, so it does not go on
    // describing the old numbering.
    m_tab.Edits().StoreMeasurements(order, *text, StepsAfterMeasurementChange(row.steps));
    return true;
  });
}

void OutlineTools::ToolButtonReorientClick() {
  // Checked before the question, so the user is not asked to confirm a loss when no order is open.
  // Renumber checks again for its other caller.
  if (m_tab.Order() <= 0) return;
  if (m_prompt.question(Text(ToolText::Information),
                        Text(ToolText::AddInsLost) + u' ' + Text(ToolText::Reorient) + QStringLiteral(" ?"),
                        vls::PromptButtons::YesNo) != vls::PromptAnswer::Yes)
    return;
  Renumber([](const QString& bform, int n) { return ReorientedText(bform, n); });
}

void OutlineTools::ToolButtonStartShiftClick() {
  // The row is read here only to fill the list with one label per vertex. Renumber reads it again
  // after the dialog closes and rewrites that fresh text.
  const qint64 id = m_tab.Order();
  if (id <= 0) return;
  DrawingColumns row;
  if (!m_tab.GuardedRead([&] { row = m_tab.Edits().Read(id); })) return;
  if (row.bform.isEmpty()) return;
  const int n = ReadMeasurements(row.bform).VertexCount;
  TDlgShiftAng& dlg = ShiftDialog();
  dlg.ComboBoxShift->clear();
  for (int i = 0; i < n; ++i) dlg.ComboBoxShift->addItem(vls::drawing::PointLabel(i, false));
  dlg.ComboBoxShift->setCurrentIndex(n > 0 ? 0 : -1);
  if (dlg.exec() != QDialog::Accepted) return;
  const int s = dlg.ComboBoxShift->currentIndex();
  // Index 0 is the present start and -1 means no choice; neither changes anything. With four
  // vertices the useful shifts are 1 to 3, so picking the third label gives s = 2.
  if (s <= 0) return;
  // Element corners move only while they lie on the outline as last built.
  const auto& contours = m_tab.Reload().Drawing().ContourX;
  // Only the first contour counts. If it was built with 6 points the limit is 6; with no contour
  // built, the measured vertex count n stands in.
  const int cornerLimit = contours.empty() ? n : static_cast<int>(contours.front().size());
  Renumber([&](const QString& bform, int count) { return ShiftedStartText(bform, count, s, cornerLimit); });
}

// ---------------------------------------------------------------- step by step

void OutlineTools::ToolButtonStepByStepClick() {
  const qint64 id = m_tab.Order();
  if (id <= 0) return;
  // Built triangle by triangle from the measurements typed: an order without
  // an outline has none to build from, which the user is told.
  if (!m_tab.DrawingBuilt() || !m_tab.Reload().Drawing().DrawingValid) {
    m_prompt.warning(QString(), Text(ToolText::StepImpossible) + u'\n' + Text(txt::StepByStepNeedsMeasurements));
    return;
  }
  const MeasureState m = m_tab.Measures();
  const auto path = PlanStepPath(m.MeasuredDistances, m.VertexCount);
  if (!path) m_prompt.warning(QString(), Text(ToolText::StepImpossible));
  // A missing path has been reported just above, while a path of one entry is dropped without a
  // message. Both cases load the order's drawing again.
  if (!path || path->size() < 2) {
    m_tab.LoadOrderDrawing();
    return;
  }

  StepReplay replay(m.MeasuredDistances, m.VertexCount, *path);
  replay.Start();
  const bool numbers = m_tab.NumberLabels();
  QWidget* canvas = m_tab.DrawingCanvas();
  // The painter holds `replay` by reference, so each repaint shows its current points. The label
  // style is copied once and stays the same for the whole run.
  m_tab.SetStepPainter([&replay, canvas, numbers](vls::Canvas& c) {
    PaintSteps(c, replay.X, replay.Y, canvas->width(), canvas->height(),
               [numbers](int i) { return vls::drawing::PointLabel(i, numbers); });
  });
  TFormManualConstrQuation& question = StepQuestion();
  if (!question.placed) {
    // Beside the tree of lengths, so the canvas stays in sight.
    const QScreen* screen = canvas->screen();
    const int panelLeft = m_tab.LengthPages()->mapToGlobal(QPoint(0, 0)).x();
    // With the length panel at x = 1000 the question goes to 580; at 300 the result would be -120,
    // so it is held at 0. This happens once, and later runs leave the window where it is.
    question.move(std::max(0, panelLeft - 420), (screen ? screen->availableGeometry().top() : 0) + 120);
    question.placed = true;
  }
  bool accepted = true;
  // Each pass places one step and asks about it. Rejecting ends the loop, No takes the other
  // position, and any other answer keeps the point as placed.
  for (int k = 0; k < static_cast<int>(path->size()) && accepted; ++k) {
    replay.Place(k);
    // repaint() draws at once, where update() would only queue the drawing, so the new point is
    // visible before the modal question opens.
    canvas->repaint();
    const int answer = question.exec();
    if (answer == QDialog::Rejected) {
      accepted = false;
    } else if (answer == TFormManualConstrQuation::No) {
      // The step is not asked about again after the switch; the loop moves on, and the closing
      // question covers the result.
      replay.TakeOther(k);
      canvas->repaint();
    }
  }
  // Asked only when no step was rejected. Its answer replaces the flag, so a No here discards the
  // whole construction.
  if (accepted)
    accepted = m_prompt.question(Text(ToolText::BuiltRight), Text(ToolText::ConstructionRight),
                                 vls::PromptButtons::YesNo) == vls::PromptAnswer::Yes;
  // Must come before both ways out below: `replay` is a local, and a painter left in place would
  // refer to it after it is gone.
  m_tab.SetStepPainter(nullptr);
  if (!accepted) {
    m_tab.LoadOrderDrawing();
    return;
  }
  const QString coordinates = replay.CoordinateText();
  // A failed store shows the drawing as stored again.
  m_tab.StoreEdit([&](qint64 order) {
    // The coordinates are set inside RecordedEdit, so the change goes through the drawing edits'
    // own recording instead of straight to the order store.
    m_tab.Edits().RecordedEdit(order,
                               [&] { vls::orders::OrderStore(m_tab.Database()).SetCoordinates(order, coordinates); });
    return true;
  });
}

}  // namespace vls::editor::ui

#include "moc_outlinetools.cpp"
