/*
 * Builds the angle tab of the editor and turns its input into edits of the order's drawing. Fill
 * copies a build report into the grid and the question list. Grid buttons and the typed angle both
 * end in Apply, while the question ticks are stored on their own; both paths write through the
 * host's StoreEdit. The current vertex lives in the spin box, and the read-only label and the
 * host's selected side follow it. Since the spin box and the list also signal changes made by
 * code, programmatic updates block their signals first.
 */
#include "editor/ui/anglespage.h"

#include "construct/drawing/orderdrawingbuild.h"
#include "construct/drawing/pointlabels.h"
#include "editor/anglespage.h"
#include "editor/drawingedits.h"
#include "editor/drawingreload.h"
#include "editor/measurements.h"
#include "editor/partialconstruction.h"
#include "texts/textids.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vls::editor::ui {

namespace {

constexpr TextId TextAngle = txt::Angle;                           // "Угол"
constexpr TextId TextDegrees = txt::Degree;                        // "Градусы"
constexpr TextId TextAnglesPage = txt::AnglesEditor;               // "Углы"
constexpr TextId TextOk = txt::OK;                                 // "OK"
constexpr TextId TextAngleQuestions = txt::QuestionsAnglesIntExt;  // "Вопросы к углам (внутр./внеш.)"
constexpr TextId TextCurrentAngle = txt::CurrentAngle;             // "Текущий угол"

// Display text only: a click takes its angle from ButtonAngle(column), so the two have to agree.
const char* const ButtonCaptions[] = {"90", "180", "270"};

QString VertexLabel(int i) { return vls::drawing::PointLabel(i, false); }

// Columns 2 to 4 of the grid look like push buttons.
class ButtonCells : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The buttons are painted, not real widgets, so a grid of many vertices needs no child controls
  // and clicks arrive through the table's cellClicked. The drawn state never includes selection,
  // so a selected row is highlighted only in the first two columns.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.column() < 2) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionButton button;
    button.rect = option.rect.adjusted(1, 1, -1, -1);
    button.text = index.data().toString();
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
  }
};

}  // namespace

AnglesPage::AnglesPage(AnglesPageHost tab, const vls::TextTable& texts, QTabWidget* pages)
    : QObject(pages), m_tab(std::move(tab)), m_texts(texts) {
  setObjectName(QStringLiteral("AnglesPage"));
  TabSheetAngles = new QWidget(pages);
  TabSheetAngles->setObjectName(QStringLiteral("TabSheet9"));
  pages->addTab(TabSheetAngles, texts.text(TextAnglesPage));
  auto* layout = new QVBoxLayout(TabSheetAngles);
  layout->setContentsMargins(2, 2, 2, 2);

  auto* panel31 = new QWidget(TabSheetAngles);
  panel31->setObjectName(QStringLiteral("Panel31"));
  auto* row = new QHBoxLayout(panel31);
  row->setContentsMargins(0, 0, 0, 0);
  LabelAng = new QLabel(texts.text(TextAngle), panel31);
  EditBaseAng = new QLineEdit(panel31);
  EditBaseAng->setObjectName(QStringLiteral("EditBaseAng"));
  EditBaseAng->setReadOnly(true);
  EditBaseAng->setMaximumWidth(40);
  EditBaseAng->setToolTip(texts.text(TextCurrentAngle));
  UpDownAng = new QSpinBox(panel31);
  UpDownAng->setObjectName(QStringLiteral("UpDownAng"));
  UpDownAng->setToolTip(texts.text(TextCurrentAngle));
  // Until Fill sets the vertex count, 0 is the only possible value.
  UpDownAng->setRange(0, 0);
  ComboBoxAng = new QComboBox(panel31);
  ComboBoxAng->setObjectName(QStringLiteral("ComboBoxAng"));
  ComboBoxAng->setEditable(true);
  ComboBoxAng->addItems({QStringLiteral("45"), QStringLiteral("60"), QStringLiteral("90"), QStringLiteral("135"),
                         QStringLiteral("180"), QStringLiteral("225"), QStringLiteral("270")});
  ComboBoxAng->setMaximumWidth(60);
  ButtonSetAngle = new QPushButton(texts.text(TextOk), panel31);
  ButtonSetAngle->setObjectName(QStringLiteral("Button8"));
  ButtonSetAngle->setMaximumWidth(40);
  row->addWidget(LabelAng);
  row->addWidget(EditBaseAng);
  row->addWidget(UpDownAng);
  row->addWidget(ComboBoxAng, 1);
  row->addWidget(ButtonSetAngle);
  layout->addWidget(panel31);

  StringGridAng = new QTableWidget(0, 5, TabSheetAngles);
  StringGridAng->setObjectName(QStringLiteral("StringGridAng"));
  StringGridAng->setHorizontalHeaderLabels(
      {texts.text(TextAngle), texts.text(TextDegrees), QString(), QString(), QString()});
  StringGridAng->verticalHeader()->setVisible(false);
  StringGridAng->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGridAng->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGridAng->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGridAng->setItemDelegate(new ButtonCells(StringGridAng));
  StringGridAng->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  StringGridAng->verticalHeader()->setDefaultSectionSize(22);
  layout->addWidget(StringGridAng, 1);

  PanelAngQ = new QWidget(TabSheetAngles);
  PanelAngQ->setObjectName(QStringLiteral("PanelAngQ"));
  auto* questions = new QVBoxLayout(PanelAngQ);
  questions->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(texts.text(TextAngleQuestions), PanelAngQ);
  caption->setWordWrap(true);
  questions->addWidget(caption);
  QAngtBox = new QListWidget(PanelAngQ);
  QAngtBox->setObjectName(QStringLiteral("QAngtBox"));
  QAngtBox->setMaximumHeight(110);
  questions->addWidget(QAngtBox);
  layout->addWidget(PanelAngQ);

  // Connected after addTab, so the signal that Qt sends when a first tab is inserted does not
  // reach handlers of a half-built page.
  connect(pages, &QTabWidget::currentChanged, this, [this, pages](int index) {
    if (pages->widget(index) == TabSheetAngles) TabSheetAnglesShow();
  });
  connect(UpDownAng, &QSpinBox::valueChanged, this, [this] { UpDownAngClick(); });
  // Queued: the handlers rebuild the grid and the list whose signal runs.
  connect(
      StringGridAng, &QTableWidget::cellClicked, this,
      [this](int r, int column) { StringGridAngSelectCell(column, r + 1); }, Qt::QueuedConnection);
  connect(ButtonSetAngle, &QPushButton::clicked, this, [this] { ButtonSetAngleClick(); });
  connect(ComboBoxAng->lineEdit(), &QLineEdit::returnPressed, this, [this] { ButtonSetAngleClick(); });
  connect(
      QAngtBox, &QListWidget::itemChanged, this, [this] { QAngtBoxClickCheck(); }, Qt::QueuedConnection);
}

// `partial` may be null. Called again for each refresh, it keeps the current vertex where the new
// range still allows it.
void AnglesPage::Fill(int vertexCount, const vls::drawing::DrawingBuildReport& build, const PartialLayout* partial,
                      int decimals) {
  m_vertexCount = std::max(vertexCount, 0);
  {
    // A smaller range clamps the value: with vertex 5 current and 4 vertices left, the range 0..3
    // moves it to 3. Unblocked, that would select a side in the host in the middle of the refill.
    const QSignalBlocker block(UpDownAng);
    UpDownAng->setRange(0, std::max(m_vertexCount - 1, 0));
  }
  StringGridAng->setRowCount(m_vertexCount);
  for (int i = 0; i < m_vertexCount; ++i) {
    QString degrees;
    // Row 0 and column 0 of the report's grid are skipped: vertex 0 reads anglesGrid[1][1]. A
    // short or missing row leaves the cell empty.
    if (i + 1 < build.anglesGrid.size() && build.anglesGrid[i + 1].size() > 1) degrees = build.anglesGrid[i + 1][1];
    // A partial layout counts only if it has the same number of vertices; where it yields no text
    // for a vertex, the report's angle stays.
    if (partial && partial->n == m_vertexCount) {
      const QString found = PartialAngleText(*partial, i, decimals);
      if (!found.isEmpty()) degrees = found;
    }
    const QString cells[] = {VertexLabel(i), degrees, QLatin1StringView(ButtonCaptions[0]),
                             QLatin1StringView(ButtonCaptions[1]), QLatin1StringView(ButtonCaptions[2])};
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      if (c >= 2) item->setTextAlignment(Qt::AlignCenter);
      // The table owns the item and deletes the one it replaces.
      StringGridAng->setItem(i, c, item);
    }
  }
  // Setting flags and check states emits itemChanged, which would queue a store of answers the
  // user never touched. The block holds until the function returns.
  const QSignalBlocker block(QAngtBox);
  QAngtBox->clear();
  const auto& q = build.angleQuestions;
  for (qsizetype i = 0; i < q.lines.size(); ++i) {
    auto* item = new QListWidgetItem(q.lines[i], QAngtBox);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The answers may be fewer than the questions; those without one start unticked.
    const bool checked = static_cast<size_t>(i) < q.checked.size() && q.checked[static_cast<size_t>(i)];
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
  PanelAngQ->setVisible(build.angleQuestionsVisible || QAngtBox->count() > 0);
  // Needed because the blocked spin box did not report a clamped value.
  EditBaseAng->setText(VertexLabel(UpDownAng->value()));
}

// The label and the side use the value read back from the box, not `vertex`, since the box clamps
// it: with a maximum of 3, a request for 7 shows 3. Blocking keeps the side from being selected
// twice, and the direct call selects it even when the value is unchanged.
void AnglesPage::ShowCurrent(int vertex) {
  {
    const QSignalBlocker block(UpDownAng);
    UpDownAng->setValue(vertex);
  }
  EditBaseAng->setText(VertexLabel(UpDownAng->value()));
  m_tab.SelectSideOf(UpDownAng->value());
}

void AnglesPage::TabSheetAnglesShow() { ShowCurrent(0); }

void AnglesPage::UpDownAngClick() {
  EditBaseAng->setText(VertexLabel(UpDownAng->value()));
  m_tab.SelectSideOf(UpDownAng->value());
}

// `row` counts from 1, as the connection adds one: the top grid row arrives as 1 and means vertex
// 0. A column without a button angle only selects the vertex. The range is checked after the edit,
// against the maximum valid by then.
void AnglesPage::StringGridAngSelectCell(int column, int row) {
  const int v = row - 1;
  if (row > 0)
    if (const auto angle = ButtonAngle(column)) SetAngleFromGrid(v, *angle);
  if (v < 0 || v > UpDownAng->maximum()) return;
  ShowCurrent(v);
}

void AnglesPage::Apply(int vertex, double angle) {
  if (m_tab.Order() <= 0) return;
  // Solving comes first, so the measurements read next are those left by the solve.
  m_tab.Reload().SolveFromMeasurements();
  MeasureState measures = m_tab.Measures();
  // The lambda captures locals by reference, so it must run before StoreEdit returns.
  m_tab.StoreEdit([&](qint64 order) { return ApplyVertexAngle(m_tab.Edits(), order, measures, vertex, angle); });
}

// Leaves the host's side selection to the caller's later ShowCurrent.
void AnglesPage::SetAngleFromGrid(int vertex, double angle) {
  if (vertex > UpDownAng->maximum()) return;
  {
    const QSignalBlocker block(UpDownAng);
    UpDownAng->setValue(vertex);
  }
  EditBaseAng->setText(VertexLabel(UpDownAng->value()));
  // The maximum is 0 for no vertex as well as for one, so the range check above lets vertex 0
  // through in both cases.
  if (m_vertexCount < 2) return;
  Apply(vertex, angle);
}

void AnglesPage::ButtonSetAngleClick() {
  if (m_vertexCount < 2) return;
  const auto angle = TypedAngle(ComboBoxAng->currentText());
  // Text that gives no angle is ignored without a message.
  if (!angle) return;
  Apply(UpDownAng->value(), *angle);
}

void AnglesPage::QAngtBoxClickCheck() {
  if (m_tab.Order() <= 0) return;
  // One tick rewrites the answers of the whole list, in list order.
  std::vector<bool> checked;
  for (int i = 0; i < QAngtBox->count(); ++i) checked.push_back(QAngtBox->item(i)->checkState() == Qt::Checked);
  const QString text = AngleQuestionText(checked);
  m_tab.StoreEdit([&](qint64 order) {
    StoreAngleQuestions(m_tab.Database(), order, text);
    return true;
  });
}

}  // namespace vls::editor::ui

#include "moc_anglespage.cpp"
