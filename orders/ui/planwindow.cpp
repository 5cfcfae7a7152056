/*
 * Shows the plan of orders on tabbed pages: a day's list, the planned load, the actual load, the
 * execution of the plan and, where the configuration has it, a day analysis. A changed date or a
 * tab switch runs the page's refresh method, which queries through m_statements, keeps the rows in
 * a member and fills the grid, chart and summary from them. Export builds its workbook from those
 * kept rows and does not query again. The limits and colours in m_bands are read at opening,
 * edited in TFormDiagParam and used to colour the bars. While code sets dates itself, m_quiet
 * holds back the refreshes that the pickers would start.
 */
#include "orders/ui/planwindow.h"

#include "documents/spreadsheet/documentservices.h"
#include "orders/planning/planexport.h"
#include "platform/databaseerror.h"
#include "platform/daynumber.h"
#include "platform/prompt.h"
#include "platform/settingsstore.h"
#include "platform/ui/daypicker.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vls::orders::ui {

using namespace vls::orders::planning;

namespace {

// The number of columns comes from the titles, so the cells later given to SetRow must follow the
// titles in order and number. The grid starts without rows.
QTableWidget* Grid(const QStringList& titles, QWidget* parent) {
  auto* grid = new QTableWidget(0, int(titles.size()), parent);
  grid->setHorizontalHeaderLabels(titles);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->verticalHeader()->setVisible(false);
  grid->verticalHeader()->setDefaultSectionSize(22);
  QFont bold = grid->horizontalHeader()->font();
  bold.setBold(true);
  grid->horizontalHeader()->setFont(bold);
  return grid;
}

QLabel* Summary(QWidget* parent) {
  auto* label = new QLabel(parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  label->setWordWrap(true);
  return label;
}

// The row must exist already, so callers set the row count first. The grid takes ownership of each
// item and deletes the one it replaces. `numeric` lists the column indexes, counted from 0, that
// are aligned to the right.
void SetRow(QTableWidget* grid, int row, const QStringList& cells, const QList<int>& numeric = {}) {
  for (int c = 0; c < cells.size(); ++c) {
    auto* item = new QTableWidgetItem(cells[c]);
    if (numeric.contains(c)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(row, c, item);
  }
}

}  // namespace

// --- chart

TPlanChart::TPlanChart(const QString& title, QWidget* parent) : QWidget(parent), m_title(title) {
  setMinimumSize(300, 240);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

// Replaces the whole set of bars. An empty list leaves just the title on the chart, which is how
// the refresh methods blank it before a query.
void TPlanChart::SetBars(QList<Bar> bars) {
  m_bars = std::move(bars);
  update();
}

// From top to bottom the widget holds the title, a line for the value marks, the plot and the bar
// labels turned on their side. The scale comes from the largest value of all bars, so bars within
// one chart compare directly.
void TPlanChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QFontMetrics fm(font());
  const int titleHeight = fm.height() + 6;
  painter.drawText(QRect(0, 2, width(), titleHeight), Qt::AlignHCenter | Qt::AlignTop, m_title);
  if (m_bars.isEmpty()) return;
  int labelWidth = 0;
  for (const Bar& b : m_bars) labelWidth = std::max(labelWidth, fm.horizontalAdvance(b.label));
  // Starting at 1 keeps the later division by `top` defined when all values are zero. Rounding up
  // gives the axis a whole number: a largest value of 12.3 makes the top 13.
  double top = 1;
  for (const Bar& b : m_bars)
    for (double v : b.values) top = std::max(top, v);
  top = std::ceil(top);
  const QString topText = QString::number(top, 'f', 0);
  const int left = fm.horizontalAdvance(topText) + 10;
  // The labels are drawn vertically, so the width of the longest one is taken from the plot's
  // height. The extra text line above the plot leaves room for the mark over the tallest bar.
  const QRect plot(left, titleHeight + fm.height() + 4, width() - left - 8,
                   height() - titleHeight - fm.height() - labelWidth - 16);
  // A widget too small for its texts shows no axes or bars, as there is no area left to scale them
  // to.
  if (plot.width() <= 0 || plot.height() <= 0) return;
  painter.setPen(Qt::black);
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  painter.drawLine(plot.bottomLeft(), plot.topLeft());
  painter.drawText(QRect(0, plot.top() - fm.height() / 2, left - 4, fm.height()), Qt::AlignRight, topText);
  painter.drawText(QRect(0, plot.bottom() - fm.height() / 2, left - 4, fm.height()), Qt::AlignRight,
                   QStringLiteral("0"));
  const double slot = double(plot.width()) / m_bars.size();
  for (int i = 0; i < m_bars.size(); ++i) {
    const Bar& b = m_bars[i];
    const int count = std::max<int>(1, int(b.values.size()));
    // Each bar takes a fifth of its slot.
    const double barWidth = std::max(2.0, slot / 5);
    // Centres the group of bars in its slot. With a slot 100 pixels wide each bar takes 20, so two
    // values cover 40 and the group starts 30 pixels from the slot's left edge.
    const double start = plot.left() + slot * i + (slot - barWidth * count) / 2;
    for (int k = 0; k < b.values.size(); ++k) {
      // A negative value is drawn as a bar of no height, while the mark above it still prints the
      // value itself.
      const double v = std::max(0.0, b.values[k]);
      // Scales the value to the plot: with a height of 200 pixels and a top of 13, a value of 6.5
      // gives a bar of 100 pixels.
      const int h = int(std::lround(plot.height() * v / top));
      const QRectF bar(start + barWidth * k, plot.bottom() - h, barWidth, h);
      painter.fillRect(bar, b.colour);
      painter.setPen(Qt::black);
      painter.drawRect(bar);
      const QString mark = DecimalText(b.values[k], 1);
      painter.drawText(QRectF(bar.center().x() - 40, bar.top() - fm.height() - 1, 80, fm.height()),
                       Qt::AlignHCenter | Qt::AlignBottom, mark);
    }
    // Moves the origin under the middle of the slot and turns it by 90 degrees, so the label reads
    // downwards; half the ascent centres the text line on the slot. The restore is needed because
    // the next bar is drawn in untransformed coordinates.
    painter.save();
    painter.translate(plot.left() + slot * i + slot / 2 + fm.ascent() / 2.0, plot.bottom() + 4);
    painter.rotate(90);
    painter.drawText(0, 0, b.label);
    painter.restore();
  }
}

// --- chart properties dialog

TColourPanel::TColourPanel(bool onDoubleClick, QWidget* parent) : QFrame(parent), m_onDoubleClick(onDoubleClick) {
  setFixedSize(60, 22);
  setFrameShape(QFrame::Box);
  // The panel shows its colour as the palette's Window colour, which ShowColour sets; without the
  // automatic fill that colour would not be painted.
  setAutoFillBackground(true);
}

// The click counts on release and only inside the panel, so dragging the pointer off before
// letting go cancels it. Panels set to react to a double click ignore single ones here.
void TColourPanel::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (!m_onDoubleClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit chosen();
}

void TColourPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  QFrame::mouseDoubleClickEvent(event);
  if (m_onDoubleClick && event->button() == Qt::LeftButton) emit chosen();
}

namespace {

constexpr TextId kDiagramCaption = txt::ChartProperties;  // "Свойства диаграммы"
constexpr TextId kOrdersArea = txt::AreaOrders;           // "Площадь заказов"
constexpr TextId kUpTo = txt::Up;                         // "До"
constexpr TextId kAbove = txt::AboveText;                 // "Более"

// The default way to ask for a colour, the system or Qt colour dialog. A cancelled dialog returns
// an invalid colour, which ChooseColour takes as no change.
class ColourDialog final : public TFormDiagParam::ColourAsker {
 public:
  QColor Ask(const QColor& current, QWidget* over) override {
    return QColorDialog::getColor(current, over, over->windowTitle());
  }
};

}  // namespace

TFormDiagParam::TFormDiagParam(const TextOf& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TFormDiagParam"));
  setWindowTitle(text(kDiagramCaption));
  Colours = std::make_shared<ColourDialog>();
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(text(kOrdersArea), this), 0, 0, 1, 3);
  // Five bands need four limits: the first four rows have an upper limit to type, and the last row
  // takes whatever lies above the fourth, so it has no edit field.
  for (int i = 0; i < 5; ++i) {
    grid->addWidget(new QLabel(i < 4 ? text(kUpTo) : text(kAbove), this), i + 1, 0);
    if (i < 4) {
      Edits[std::size_t(i)] = new QLineEdit(this);
      grid->addWidget(Edits[std::size_t(i)], i + 1, 1);
    }
    // The first two panels open the colour choice on a double click, the other three on a single
    // click.
    auto* panel = new TColourPanel(i < 2, this);
    connect(panel, &TColourPanel::chosen, this, [this, i] { ChooseColour(i); });
    Panels[std::size_t(i)] = panel;
    grid->addWidget(panel, i + 1, 2);
  }
  auto* buttons = new QHBoxLayout;
  ButtonOk = new QPushButton(text(txt::OK), this);
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(text(txt::Cancel), this);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addStretch();
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  grid->addLayout(buttons, 6, 0, 1, 3);
  // Has to come after the whole layout is filled, since the size hint is worked out from the
  // controls present at this point.
  setFixedSize(sizeHint());
}

// Must run before each showing: the dialog object is reused, and this replaces texts and colours
// left from an earlier, cancelled round.
void TFormDiagParam::Fill(const PlanBands& bands) {
  m_bands = bands;
  for (std::size_t i = 0; i < 4; ++i) Edits[i]->setText(QString::number(bands.limits[i]));
  for (int i = 0; i < 5; ++i) ShowColour(i);
}

// Starts from the dialog's copy, which already holds the colours chosen in ChooseColour, and takes
// the limits from the edit fields, which are not read until now.
PlanBands TFormDiagParam::Bands() const {
  PlanBands bands = m_bands;
  bands.limits = ThresholdsOf(ThresholdTexts());
  return bands;
}

std::array<QString, 4> TFormDiagParam::ThresholdTexts() const {
  return {Edits[0]->text(), Edits[1]->text(), Edits[2]->text(), Edits[3]->text()};
}

void TFormDiagParam::ShowColour(int panel) {
  QPalette p = Panels[std::size_t(panel)]->palette();
  p.setColor(QPalette::Window, ColourFromNumber(m_bands.colours[std::size_t(panel)]));
  Panels[std::size_t(panel)]->setPalette(p);
}

// Changes just the dialog's own copy of the bands. The window gets the new colour through Bands()
// after OK, so Cancel has nothing to undo.
void TFormDiagParam::ChooseColour(int panel) {
  const QColor chosen = Colours->Ask(ColourFromNumber(m_bands.colours[std::size_t(panel)]), this);
  if (!chosen.isValid()) return;
  m_bands.colours[std::size_t(panel)] = NumberFromColour(chosen);
  ShowColour(panel);
}

// --- the plan window

TPlanWindow::TPlanWindow(const PlanConfig& config, Database& db, SettingsStore& store, Prompt& prompt, TextOf text,
                         QString dataFolder, QString templatePath, QWidget* parent)
    : QDialog(parent),
      m_config(config),
      m_db(db),
      m_store(store),
      m_prompt(prompt),
      m_text(std::move(text)),
      m_dataFolder(std::move(dataFolder)),
      m_templatePath(std::move(templatePath)),
      m_statements(db, config) {
  // The same name under which the window's factory is registered.
  setObjectName(config.windowName);
  setWindowTitle(m_text(config.captionText));
  Desktop = std::make_shared<documents::SystemDocumentDesktop>();
  Build();
  resize(1100, 680);
}

// The controls carry no object names: the main window looks its own controls
// up by name among all its children (texts, tab pages), and these windows are
// its children.
void TPlanWindow::Build() {
  auto* layout = new QVBoxLayout(this);
  auto* tools = new QHBoxLayout;
  auto tool = [this, tools](vls::TextId caption) {
    auto* b = new QToolButton(this);
    b->setText(m_text(caption));
    b->setToolTip(m_text(caption));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addWidget(b);
    return b;
  };
  ToolButtonExport = tool(txt::Export);
  ToolButtonBands = tool(txt::SettingsOrders);
  ToolButtonClose = tool(txt::ExitCatalog);
  tools->addStretch();
  layout->addLayout(tools);
  connect(ToolButtonExport, &QToolButton::clicked, this, [this] { Export(); });
  connect(ToolButtonBands, &QToolButton::clicked, this, [this] { EditBands(); });
  // Accepting hides the dialog without destroying it, so the window can be shown again with the
  // tab it was left on.
  connect(ToolButtonClose, &QToolButton::clicked, this, &QDialog::accept);

  PageControlPlan = new QTabWidget(this);
  layout->addWidget(PageControlPlan);

  QStringList dayTitles = DayColumnTitles(m_text);
  // The tabs must be added in the order of the page indexes that RefreshPage and Export switch on.
  // The optional analysis page comes last, so leaving it out shifts no other page.
  PageControlPlan->addTab(DayPage(DatePlan, LabelDaySummary, GridDay, dayTitles), m_text(txt::PlanActual));
  const QStringList load = LoadColumnTitles(m_text);
  PageControlPlan->addTab(PeriodPage(vls::txt::PlannedPeriod, DateBeg, DateEnd, &LabelPlannedSummary, GridPlannedLoad,
                                     load, ChartPlannedLoad),
                          m_text(m_config.plannedLoadText));
  PageControlPlan->addTab(PeriodPage(vls::txt::PeriodFrom, DateBegActual, DateEndActual, &LabelActualSummary,
                                     GridActualLoad, load, ChartActualLoad, &CheckBoxMonths),
                          m_text(m_config.actualLoadText));
  PageControlPlan->addTab(PeriodPage(vls::txt::PeriodFrom, DateBegExecution, DateEndExecution, nullptr, GridExecution,
                                     {m_text(txt::DatePickers), m_text(txt::PlannedPlanwindow),
                                      m_text(m_config.installedState ? txt::InstalledPlan : txt::MadePlan)},
                                     ChartExecution),
                          m_text(txt::PlanExecution));
  // Without this page its picker, label and grid are never created, which is why code that can run
  // for either configuration tests DateAnalysis first.
  if (m_config.hasDayAnalysis) {
    PageControlPlan->addTab(DayPage(DateAnalysis, LabelAnalysisSummary, GridAnalysis, AnalysisColumnTitles(m_text)),
                            m_text(txt::DayAnalysis));
  }

  // Ties a picker to its page's query. The m_quiet test is made when the signal arrives, so dates
  // set by code while the flag is on start no query.
  auto refreshOn = [this](QDateEdit* picker, std::function<void()> run) {
    connect(picker, &QDateEdit::dateChanged, this, [this, run] {
      if (!m_quiet) run();
    });
  };
  refreshOn(DatePlan, [this] { RefreshDay(); });
  refreshOn(DateBeg, [this] { RefreshPlannedLoad(); });
  refreshOn(DateEnd, [this] { RefreshPlannedLoad(); });
  refreshOn(DateBegActual, [this] { RefreshActualLoad(); });
  refreshOn(DateEndActual, [this] { RefreshActualLoad(); });
  refreshOn(DateBegExecution, [this] { RefreshExecution(); });
  refreshOn(DateEndExecution, [this] { RefreshExecution(); });
  if (DateAnalysis) refreshOn(DateAnalysis, [this] { RefreshAnalysis(); });
  connect(CheckBoxMonths, &QCheckBox::toggled, this, [this] { RefreshActualLoad(); });
  // Connected after the tabs are added, because adding the first tab to an empty tab widget makes
  // it current and emits this signal. The export button is brought up to date even while refreshes
  // are held back.
  connect(PageControlPlan, &QTabWidget::currentChanged, this, [this](int index) {
    if (!m_quiet) RefreshPage(index);
    UpdateExportButton();
  });
  DiagParam = new TFormDiagParam(m_text, this);
}

// The picker, label and grid are passed as references to the member pointers, which this method
// sets; that lets the day page and the analysis page share one layout. The widgets belong to the
// page through their parents.
QWidget* TPlanWindow::DayPage(QDateEdit*& picker, QLabel*& label, QTableWidget*& grid, const QStringList& titles) {
  auto* page = new QWidget(PageControlPlan);
  auto* v = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(m_text(txt::DatePickers), page));
  picker = vls::ui::DayPicker(page);
  row->addWidget(picker);
  row->addStretch();
  v->addLayout(row);
  label = Summary(page);
  v->addWidget(label);
  grid = Grid(titles, page);
  v->addWidget(grid, 1);
  return page;
}

// `label` and `months` are optional: a null pointer leaves that control out. The execution page
// has no summary line, and the month box is made for the actual load alone.
QWidget* TPlanWindow::PeriodPage(vls::TextId fromText, QDateEdit*& first, QDateEdit*& last, QLabel** label,
                                 QTableWidget*& grid, const QStringList& titles, TPlanChart*& chart,
                                 QCheckBox** months) {
  auto* page = new QWidget(PageControlPlan);
  auto* v = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(m_text(fromText), page));
  first = vls::ui::DayPicker(page);
  row->addWidget(first);
  row->addWidget(new QLabel(m_text(txt::To), page));
  last = vls::ui::DayPicker(page);
  row->addWidget(last);
  if (months) {
    *months = new QCheckBox(m_text(txt::Month), page);
    row->addWidget(*months);
  }
  row->addStretch();
  v->addLayout(row);
  if (label) {
    *label = Summary(page);
    v->addWidget(*label);
  }
  auto* split = new QSplitter(Qt::Horizontal, page);
  grid = Grid(titles, split);
  chart = new TPlanChart(m_text(txt::LoadPlanwindow), split);
  split->addWidget(grid);
  split->addWidget(chart);
  // The grid does not stretch and the chart does, so width gained when the window grows goes to
  // the chart.
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  split->setSizes({360, 700});
  v->addWidget(split, 1);
  return page;
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. They are left out so that the dates the user picked are not reset.
void TPlanWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) Open();
}

// Puts each page back to its default dates. The planned load looks a week ahead and the other two
// periods a week back: opened on the 10th, they run from the 10th to the 17th and from the 3rd to
// the 10th.
void TPlanWindow::Open(const QDate& today) {
  m_bands = ReadBands(m_store, m_config);
  // Without this flag each setDate that changes a date would run its page's query, and a period
  // page would query once with just one of its two ends moved.
  m_quiet = true;
  DatePlan->setDate(today);
  if (DateAnalysis) DateAnalysis->setDate(today);
  DateBeg->setDate(today);
  DateEnd->setDate(today.addDays(7));
  DateBegActual->setDate(today.addDays(-7));
  DateEndActual->setDate(today);
  DateBegExecution->setDate(today.addDays(-7));
  DateEndExecution->setDate(today);
  m_quiet = false;
  // Called directly, since the quiet date changes started nothing; this also reads the list anew
  // when the window is reopened on the same day.
  RefreshDay();
  // The page left open last time shows the new dates too.
  if (PageControlPlan->currentIndex() != kDayPage) RefreshPage(PageControlPlan->currentIndex());
  UpdateExportButton();
}

// The load, execution and analysis pages query at each visit. The day page compares its picker
// with m_dayShown, which differs after the analysis page has moved the shared day.
void TPlanWindow::RefreshPage(int index) {
  switch (index) {
    case kDayPage:
      // The day page keeps its list; it reads again only when its day changed.
      if (m_dayShown != DatePlan->date()) RefreshDay();
      break;
    case kPlannedPage:
      RefreshPlannedLoad();
      break;
    case kActualPage:
      RefreshActualLoad();
      break;
    case kExecutionPage:
      RefreshExecution();
      break;
    case kAnalysisPage:
      RefreshAnalysis();
      break;
    default:
      break;
  }
}

// Each `run` empties its rows, grid and chart before querying, so after a database failure the
// page is blank and does not show old rows under new dates. The summary is written last in `run`,
// so the old text is cleared here. Other exceptions pass through.
void TPlanWindow::Guarded(QLabel* summary, const std::function<void()>& run) {
  try {
    run();
  } catch (const DatabaseError& e) {
    if (summary) summary->clear();
    m_prompt.failure(e);
  }
}

void TPlanWindow::FillDayGrid(QTableWidget* grid, const DayList& list, bool analysis) {
  grid->setRowCount(int(list.orders.size()));
  for (int i = 0; i < list.orders.size(); ++i) {
    const PlanOrder& o = list.orders[i];
    const QString number = OrderNumber(m_config, o);
    const QString state = StateText(m_config, o, list.day, m_text);
    // The cells must match the column titles of their page. The analysis adds four dates after the
    // state, which moves the right-aligned columns 5 and 6 to 9 and 10; column 1 stays where it
    // is.
    if (analysis)
      SetRow(grid, i,
             {number, QString::number(o.proizvnum), o.texture, o.colour, state, DateText(o.dateproiz),
              DateText(o.planDate, true), DateText(o.dateizg), DateText(o.dateotgr), DecimalText(o.susad, 2),
              DecimalText(o.sopl, 2), NoteText(o, m_text)},
             {1, 9, 10});
    else
      SetRow(grid, i,
             {number, QString::number(o.proizvnum), o.texture, o.colour, state, DecimalText(o.susad, 2),
              DecimalText(o.sopl, 2), NoteText(o, m_text)},
             {1, 5, 6});
  }
  grid->resizeColumnsToContents();
}

// The day page and the analysis page share one day, so the new date is copied to the other picker.
// It is copied quietly, as the signal would otherwise run the analysis query too.
void TPlanWindow::RefreshDay() {
  if (DateAnalysis) {
    m_quiet = true;
    DateAnalysis->setDate(DatePlan->date());
    m_quiet = false;
  }
  Guarded(LabelDaySummary, [this] {
    m_day = DayList{};
    // Noted before the query, so a day whose read failed also counts as shown: returning to the
    // tab does not query it again, while a changed date or a reopened window does.
    m_dayShown = DatePlan->date();
    GridDay->setRowCount(0);
    m_day = m_statements.Day(DatePlan->date());
    FillDayGrid(GridDay, m_day, false);
    LabelDaySummary->setText(DaySummary(m_config, m_day, false, m_text));
  });
}

// Copies the day back to the day page without reading that page's list. If the list shows the 10th
// and the analysis moves to the 12th, m_dayShown stays at the 10th, and RefreshPage reads the 12th
// when the day tab is opened.
void TPlanWindow::RefreshAnalysis() {
  if (!DateAnalysis) return;
  m_quiet = true;
  DatePlan->setDate(DateAnalysis->date());
  m_quiet = false;
  Guarded(LabelAnalysisSummary, [this] {
    m_analysis = DayList{};
    GridAnalysis->setRowCount(0);
    m_analysis = m_statements.Day(DateAnalysis->date(), true);
    FillDayGrid(GridAnalysis, m_analysis, true);
    LabelAnalysisSummary->setText(DaySummary(m_config, m_analysis, true, m_text));
  });
}

// Grid and chart come from the same rows, one bar per row, with the area giving both its height
// and its colour. The colour is fixed here, so changed bands show only once the page is filled
// again.
void TPlanWindow::FillLoad(QTableWidget* grid, TPlanChart* chart, const QList<LoadRow>& rows) {
  grid->setRowCount(int(rows.size()));
  QList<TPlanChart::Bar> bars;
  for (int i = 0; i < rows.size(); ++i) {
    const LoadRow& r = rows[i];
    SetRow(grid, i, {r.key, QString::number(r.count), DecimalText(r.area, 1), DecimalText(r.pay, 1)}, {1, 2, 3});
    bars.append({r.key, {r.area}, m_bands.Colour(r.area)});
  }
  grid->resizeColumnsToContents();
  chart->SetBars(bars);
}

void TPlanWindow::RefreshPlannedLoad() {
  Guarded(LabelPlannedSummary, [this] {
    m_planned.clear();
    GridPlannedLoad->setRowCount(0);
    ChartPlannedLoad->SetBars({});
    m_planned = m_statements.PlannedLoad(DateBeg->date(), DateEnd->date());
    FillLoad(GridPlannedLoad, ChartPlannedLoad, m_planned);
    LabelPlannedSummary->setText(PlannedLoadSummary(m_config, m_planned, m_text));
  });
}

void TPlanWindow::RefreshActualLoad() {
  Guarded(LabelActualSummary, [this] {
    m_actual.clear();
    GridActualLoad->setRowCount(0);
    ChartActualLoad->SetBars({});
    m_actual = m_statements.ActualLoad(DateBegActual->date(), DateEndActual->date(), CheckBoxMonths->isChecked());
    FillLoad(GridActualLoad, ChartActualLoad, m_actual);
    LabelActualSummary->setText(ActualLoadSummary(m_config, m_actual, m_text));
  });
}

void TPlanWindow::RefreshExecution() {
  Guarded(nullptr, [this] {
    m_execution.clear();
    GridExecution->setRowCount(0);
    ChartExecution->SetBars({});
    m_execution = m_statements.Execution(DateBegExecution->date(), DateEndExecution->date());
    GridExecution->setRowCount(int(m_execution.size()));
    QList<TPlanChart::Bar> bars;
    for (int i = 0; i < m_execution.size(); ++i) {
      const ExecutionRow& r = m_execution[i];
      SetRow(GridExecution, i, {r.key, QString::number(r.planned), QString::number(r.done)}, {1, 2});
      // Two bars stand side by side for each key, the planned one first. Both take one colour,
      // chosen by what Undone() returns and not by the height of either bar.
      bars.append({r.key, {r.area, r.doneArea}, m_bands.Colour(r.Undone())});
    }
    GridExecution->resizeColumnsToContents();
    ChartExecution->SetBars(bars);
  });
}

// The execution page has no workbook to export. Export makes the same test itself, so it does not
// depend on the button's state.
void TPlanWindow::UpdateExportButton() {
  ToolButtonExport->setEnabled(PageControlPlan->currentIndex() != kExecutionPage);
}

void TPlanWindow::Export() {
  using planning::ExportPage;
  const int page = PageControlPlan->currentIndex();
  if (page == kExecutionPage) return;
  try {
    documents::XlsxWorkbook book;
    ExportPage kind = ExportPage::Day;
    // Each case picks the workbook and the kind that goes into the file's base name. `kind` starts
    // as Day, so the day page leaves it alone. The rows are those of the last refresh, and after a
    // failed one they are empty.
    switch (page) {
      case kDayPage:
        book = DayWorkbook(m_config, m_day, m_templatePath, m_text);
        break;
      case kPlannedPage:
        book = LoadWorkbook(m_planned, m_text);
        kind = ExportPage::PlannedLoad;
        break;
      case kActualPage:
        book = LoadWorkbook(m_actual, m_text);
        kind = ExportPage::ActualLoad;
        break;
      case kAnalysisPage:
        book = AnalysisWorkbook(m_config, m_analysis, m_text);
        kind = ExportPage::Analysis;
        break;
      default:
        return;
    }
    // LastExport is assigned once SaveExport has returned, so an export that fails there leaves
    // the earlier path in place.
    LastExport = SaveExport(std::move(book), QDir(m_dataFolder).filePath(QStringLiteral("exports")),
                            ExportBaseName(m_config, kind, LangIndex), m_text);
    if (documents::OpenOrOfferFolder([this](const QString& path) { return Desktop->OpenDocument(path); }, m_prompt,
                                     m_text, LastExport))
      documents::TellWritten(m_prompt, m_text, QFileInfo(LastExport).absolutePath(),
                             {QFileInfo(LastExport).fileName()});
  } catch (const documents::DocumentError& e) {
    m_prompt.failure(e);
  }
}

// The one dialog object is filled from the current bands at each call. The typed limits go to
// StoreBands as text as well, beside the bands parsed from them.
void TPlanWindow::EditBands() {
  DiagParam->Fill(m_bands);
  if (DiagParam->exec() != QDialog::Accepted) return;
  const PlanBands chosen = DiagParam->Bands();
  // Settings that cannot be stored are not taken either; the page is still redrawn.
  if (StoreBands(m_store, m_config, chosen, DiagParam->ThresholdTexts()))
    m_bands = chosen;
  else
    m_prompt.warning(windowTitle(), m_text(txt::OptionsCouldNotSaved).arg(m_store.location()));
  // Bar colours are worked out while a page is filled, so the visible page is read again to take
  // the new bands, and the others follow when opened. The day page has no bars and is not reread
  // while its day is unchanged.
  RefreshPage(PageControlPlan->currentIndex());
}

}  // namespace vls::orders::ui
