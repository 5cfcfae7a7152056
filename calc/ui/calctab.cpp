/*
 * Builds the calculation tab inside a given page: the estimate grid with its summary on the left,
 * the pick lists on the right, and the handlers that add, edit, move and delete positions. Lists
 * are read through PickLists with the filters of ListContext, and AtGridRow ties the picked grid
 * row to its record. Changes to positions pass through StorePositions, which runs them with the
 * estimate and totals as one action of CurrentEstimate; FollowEstimate then redraws the left side.
 * CurrentEstimate is shared with the tab's commands, so the price level chosen here reaches them
 * too. The build steps depend on each other's widgets and must keep their order.
 */
#include "calc/ui/calctab.h"
#include "platform/ui/toolicon.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "stock/textids.h"
#include "calc/textids.h"

#include "calc/autospec.h"
#include "calc/estimategrid.h"
#include "calc/filmpage.h"
#include "calc/gridedit.h"
#include "calc/ordertotals.h"
#include "calc/picklists.h"
#include "calc/positioncommands.h"
#include "calc/quantityproposals.h"
#include "calc/specpositions.h"
#include "calc/ui/dlgkol.h"
#include "calc/ui/estimatesource.h"
#include "orders/currentorder.h"
#include "platform/databaseerror.h"
#include "platform/tablechanges.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/records/components.h"
#include "platform/settingsstore.h"
#include "platform/transaction.h"
#include "platform/ui/figureentry.h"
#include "platform/ui/toolbar.h"
#include "shell/commafilter.h"
#include "shell/commandids.h"
#include "shell/mainstate.h"
#include "shell/placedcommands.h"
#include "shell/places.h"
#include "stock/stockbalance.h"
#include "stock/stockstore.h"
#include "texts/texttable.h"
#include "platform/records/typecompl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vls::calc::ui {

namespace components = vls::records::components;
namespace typecompl = vls::records::typecompl;
namespace zakaz = vls::records::zakaz;

namespace {

// A figure of the estimate's summary: on one line while the tab has room
// for it, wrapped between the words of its caption when it has not.
class EstimateFigureLabel : public QLabel {
 public:
  // Word wrap gives the label a height that depends on its width, which sizeHint below asks for
  // through heightForWidth.
  explicit EstimateFigureLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }
  // Prefers the width of the whole text on one line. With a wrapped hint 80 wide and a text
  // needing 150, it answers 150 and the height for that width; a text that already fits keeps the
  // wrapped hint. It is a preferred size and not a minimum, so the layout can still squeeze the
  // label until it wraps.
  QSize sizeHint() const override {
    const QSize wrapped = QLabel::sizeHint();
    const int line = fontMetrics().horizontalAdvance(text()) + 2 * (margin() + frameWidth()) + 2;
    return line > wrapped.width() ? QSize(line, heightForWidth(line)) : wrapped;
  }
};

// The summary labels in the order they stand on the tab, three to a row.
const char* const kLabelNames[] = {"LabelPotolok",   "Labelnaz",     "LabelSkid",     "LabelKomplex",   "Labelnaz1",
                                   "LabelSkid1",     "LabelMont",    "Labelmontnaz",  "Labelmontskid",  "Labelitogp",
                                   "LabelComponent", "Labelallmont", "Labelnazzakaz", "LabelSkidzakaz", "Labelnazabs",
                                   "LabelItogo",     "Labelzpzeh",   "Labelzpmont"};

// Selected rows of the pick lists and of the estimate grid.
const QColor kCalcSelectColor(153, 255, 255);
const QColor kEstimateSelectColor(252, 230, 180);

// Returns the same pointer, so a widget can be created, named and assigned in one expression.
template <typename T>
T* Named(T* w, const char* name) {
  w->setObjectName(QLatin1StringView(name));
  return w;
}

// One column of a pick list: ShowRows reads the cell from the row set by the field name and looks
// the heading up by the text number.
struct Column {
  const char* field;
  int title;  // text number
  int width;  // 0: the grid decides
};

// The selection colours are set for the inactive state as well, so the picked row stays
// recognisable while the focus is in an amount or price field. Editing in the cells is off; values
// change through the fields and dialogs.
QTableWidget* MakeGrid(QWidget* parent, const char* name, const QColor& selection) {
  auto* grid = Named(new QTableWidget(parent), name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->verticalHeader()->hide();
  QPalette p = grid->palette();
  p.setColor(QPalette::Highlight, selection);
  p.setColor(QPalette::HighlightedText, Qt::black);
  p.setColor(QPalette::Inactive, QPalette::Highlight, selection);
  p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
  grid->setPalette(p);
  return grid;
}

// Fractional numbers go through the same formatter that fills the price and amount fields; other
// types take the plain conversion.
QString CellText(const QVariant& v) {
  if (v.typeId() == QMetaType::Double) return FloatToSqlText(v.toDouble());
  return variantToString(v);
}

// Puts the rows of a list into its grid; the first row becomes current.
void ShowRows(QTableWidget* grid, const RowSet& rows, const QList<Column>& columns,
              const std::function<QString(vls::TextId)>& text) {
  // While the grid is refilled, its signals are held back, including the one for the first row
  // becoming current. Handlers of currentCellChanged therefore do not run, and callers must
  // refresh what depends on the row themselves, as ShowComponents does with the batch choices.
  const QSignalBlocker block(grid);
  // This drops the headings along with the cells, which is why they are set again on each fill.
  grid->clear();
  grid->setColumnCount(int(columns.size()));
  grid->setRowCount(rows.recordCount());
  QStringList titles;
  for (const Column& c : columns) titles << text(vls::TextId::FromNumber(c.title));
  grid->setHorizontalHeaderLabels(titles);
  for (int r = 0; r < rows.recordCount(); ++r)
    for (int c = 0; c < columns.size(); ++c)
      grid->setItem(r, c, new QTableWidgetItem(CellText(rows.valueAt(r, QLatin1StringView(columns[c].field)))));
  for (int c = 0; c < columns.size(); ++c)
    // Widened to its title in the interface language by the application's title watch.
    if (columns[c].width > 0) grid->setColumnWidth(c, columns[c].width);
  // An empty list gets no current row, and AtGridRow then answers false.
  if (rows.recordCount() > 0) grid->setCurrentCell(0, 0);
}

// Moves a row set to the grid's current row; false when there is none.
bool AtGridRow(RowSet& rows, const QTableWidget* grid) {
  // Relies on grid row n showing record n of the row set, so a grid filled by ShowRows must not be
  // sorted or filtered on its own. A true answer also leaves the row set standing on that record,
  // and the field reads that follow at the callers depend on this. The bounds test covers both no
  // current row (-1) and a row set shorter than the grid.
  const int r = grid->currentRow();
  if (r < 0 || r >= rows.recordCount()) return false;
  rows.setCurrentRow(r);
  return true;
}

// The width the lists panel starts with beside the estimate.
constexpr int kCalcListsWidth = 550;

// The amount fields and the markup percentage pass true for commaToPoint, the price fields pass
// false.
QLineEdit* NumberEdit(QWidget* parent, const char* name, bool commaToPoint) {
  auto* e = Named(new QLineEdit(parent), name);
  e->setAlignment(Qt::AlignRight);
  e->setMaximumWidth(90);
  // Captions and buttons of the row squeeze it no narrower than a price of
  // 999 999.99 needs.
  vls::ui::KeepFigureWhole(e);
  if (commaToPoint) vls::shell::InstallCommaToPoint(e);
  return e;
}

// Search edits take no apostrophe from the keyboard.
QLineEdit* SearchEdit(QWidget* parent, const char* name) {
  auto* e = Named(new QLineEdit(parent), name);
  // The validator restricts what is typed or pasted, while a text set by code bypasses it. The
  // edit is its parent and deletes it.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), e));
  return e;
}

QLabel* CaptionLabel(QWidget* parent, const QString& caption) { return new QLabel(caption, parent); }

QPushButton* PageButton(QWidget* parent, const char* name, const QString& caption) {
  return Named(new QPushButton(caption, parent), name);
}

}  // namespace

// The tab takes ownership of the host, while the database, state, settings store and prompt belong
// to the caller and must outlive the tab. The estimate is obtained from m_host, so that member has
// to be initialised before m_current.
CalcTab::CalcTab(Database& db, vls::shell::MainState& state, SettingsStore* store, Prompt& prompt, QWidget* page,
                 std::unique_ptr<CalcHost> host)
    : QWidget(page),
      m_db(db),
      m_state(state),
      m_store(store),
      m_prompt(prompt),
      m_host(std::move(host)),
      m_current(m_host->Estimate()) {
  setObjectName(QStringLiteral("CalcTab"));
  // A page that already has a layout keeps it and the tab is appended; otherwise a new one is
  // made.
  auto* pageLayout = page->layout() ? page->layout() : new QVBoxLayout(page);
  pageLayout->addWidget(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The order matters from here on. The estimate panel creates the splitter that the lists panel
  // goes into, the lists panel creates the tab control for the pages, and ArrangePanels creates
  // the quantity dialog that FillStores fills from ShowStartingLists.
  BuildToolBar(layout);
  BuildEstimatePanel(layout);
  BuildListsPanel();
  BuildFilmPage();
  BuildExtraPaymentPage();
  BuildComponentPage();
  BuildMountingWorkPage();
  BuildMarkupPage();
  ArrangePanels();
  ConnectPositionButtons();
  ConnectLists();
  ShowStartingLists();
}

// The caption is a text number and not an index; the page is shown in the order in which the Build
// methods call this.
QWidget* CalcTab::AddListPage(const char* name, int caption) {
  auto* w = Named(new QWidget(PageControlLists), name);
  PageControlLists->addTab(w, Text(vls::TextId::FromNumber(caption)));
  return w;
}

void CalcTab::BuildToolBar(QVBoxLayout* layout) {
  ToolBarCalc = Named(new QToolBar(this), "ToolBar5");
  // The separator is a named fixed point on the bar: the "Рассчитать" command is placed before it
  // by this name, so renaming it would lose that position.
  CommandAnchor = ToolBarCalc->addSeparator();
  CommandAnchor->setObjectName(vls::shell::places::CalcToolsAnchor);
  CheckBoxDealer = Named(new QComboBox(ToolBarCalc), "CheckBoxDealer");
  // The index of an entry is itself the price level. Retail is 0, trade is 1, and the loop below
  // adds wholesale 1 to 5 as 2 to 6, so "wholesale 3" gives level 4. Inserting or reordering
  // entries would change the prices that are used.
  CheckBoxDealer->addItems({Text(txt::RetailPrice), Text(txt::TradePrice)});
  for (int i = 1; i <= 5; ++i) CheckBoxDealer->addItem(Text(txt::Wholesale) + QStringLiteral(" %1").arg(i));
  CheckBoxDealer->setCurrentIndex(0);
  ToolBarCalc->addWidget(CheckBoxDealer);
  // Commands of the bar are its actions, so its "»" menu offers those a
  // narrow window leaves beyond its edge. The price refresh and the
  // documents of the estimate are placed beside this one by their owners.
  DeleteClientButton = vls::ui::AddToolCommand(ToolBarCalc, vls::shell::places::CalcToolsDeleteItem,
                                               Text(txt::DeleteItem), Text(txt::DeleteItem));
  layout->addWidget(ToolBarCalc);
}

// Build has to come first, because it puts the placed commands on the bar and the lookups below
// find their buttons by command id. A command that was not placed leaves its pointer null, so
// users of these members must allow for that.
void CalcTab::PlaceCommands(vls::shell::PlacedCommands& placed) {
  placed.Build(*ToolBarCalc, vls::shell::places::CalcTools);
  const auto button = [this](vls::shell::CommandId id) {
    return ToolBarCalc->findChild<QToolButton*>(id.toString(), Qt::FindDirectChildrenOnly);
  };
  ToolButtonUpdatePrices = button(cmd::UpdateOrderPrices);
  ToolButtonExport = button(cmd::ExportFullCalc);
  ToolButtonOfficeCalc = button(cmd::CalcSheetTool);
  Tool_calc_sclad = button(cmd::StockCalcSheet);
}

// Creates the splitter and its left side. The grid and labels stay empty until FollowEstimate
// fills them.
void CalcTab::BuildEstimatePanel(QVBoxLayout* layout) {
  SplitterLists = Named(new QSplitter(Qt::Horizontal, this), "Splitter12");
  layout->addWidget(SplitterLists, 1);

  // The estimate.
  PanelEstimate = Named(new QWidget(SplitterLists), "Panel37");
  auto* left = new QVBoxLayout(PanelEstimate);
  left->setContentsMargins(0, 0, 0, 0);
  left->addWidget(Named(new QLabel(Text(txt::Ceiling), PanelEstimate), "Panel46"));
  StringCalc = MakeGrid(PanelEstimate, "StringCalc", kEstimateSelectColor);
  StringCalc->setColumnCount(4);
  StringCalc->horizontalHeader()->hide();
  // The first column holds the names and takes the width left over; the three figure columns after
  // it fit their contents.
  StringCalc->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  // The figures take what they show; the names the rest, a texture's with
  // its colour being the longest line.
  for (int c = 1; c < 4; ++c) StringCalc->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  left->addWidget(StringCalc, 1);
  auto* panel49 = Named(new QWidget(PanelEstimate), "Panel49");
  auto* grid = new QGridLayout(panel49);
  grid->setContentsMargins(2, 2, 2, 2);
  int i = 0;
  // The figures grow with the order: a label too long for its column wraps
  // rather than widen the tab, and with it the main window, beyond the screen.
  for (const char* name : kLabelNames) {
    // Each label is filed under its name, and FollowEstimate later matches the keys from
    // BuildEstimateLabels against these. A name changed in kLabelNames alone would leave its
    // figure blank.
    auto* label = new EstimateFigureLabel(panel49);
    label->setObjectName(QLatin1StringView(name));
    SummaryLabels.insert(QLatin1StringView(name), label);
    // Three labels to a row: LabelMont has index 6 and lands in row 2, column 0.
    grid->addWidget(label, i / 3, i % 3);
    ++i;
  }
  left->addWidget(panel49);
  // Shown while the order keeps a sum without positions here.
  LabelStoredSum = Named(new QLabel(PanelEstimate), "LabelStoredSum");
  LabelStoredSum->setWordWrap(true);
  // Plain text keeps QLabel from interpreting the composed sentence as markup.
  LabelStoredSum->setTextFormat(Qt::PlainText);
  LabelStoredSum->setStyleSheet(QStringLiteral("color: #800000"));
  LabelStoredSum->hide();
  left->addWidget(LabelStoredSum);
}

// Makes the right side: the store and list mode on top, the tab control for the pages below. It
// must run after BuildEstimatePanel, whose splitter is the parent here, and before the page
// builders, which add to PageControlLists.
void CalcTab::BuildListsPanel() {
  PanelLists = Named(new QWidget(SplitterLists), "Panel92");
  auto* right = new QVBoxLayout(PanelLists);
  right->setContentsMargins(0, 0, 0, 0);
  auto* panel93 = Named(new QWidget(PanelLists), "Panel93");
  auto* header = new QGridLayout(panel93);
  header->setContentsMargins(2, 2, 2, 2);
  header->addWidget(Named(new QLabel(Text(txt::StorehouseShipment), panel93), "LabelSclad"), 0, 0);
  ComboBoxSclad = Named(new QComboBox(panel93), "ComboBoxSclad");
  header->addWidget(ComboBoxSclad, 0, 1);
  CheckBoxTypeNom = Named(new QCheckBox(panel93), "CheckBoxTypeNom");
  header->addWidget(CheckBoxTypeNom, 0, 2);
  // The caption starts with the main price list and is replaced in FollowEstimate once the totals
  // say which prices were used.
  LabelPriceSource = Named(new QLabel(Text(txt::PricesDeterminedMainPrice), panel93), "Label134");
  header->addWidget(LabelPriceSource, 1, 0, 1, 3);
  right->addWidget(panel93);
  PageControlLists = Named(new QTabWidget(PanelLists), "PageControl5");
  right->addWidget(PageControlLists, 1);
}

void CalcTab::BuildFilmPage() {
  TabSheetFilm = AddListPage("TabSheet28", 207);
  auto* v = new QVBoxLayout(TabSheetFilm);
  auto* search = new QHBoxLayout();
  EditFilmName = SearchEdit(TabSheetFilm, "Edit36");
  EditFilmColour = SearchEdit(TabSheetFilm, "Edit39");
  search->addWidget(CaptionLabel(TabSheetFilm, Text(txt::ByName)));
  search->addWidget(EditFilmName);
  search->addWidget(CaptionLabel(TabSheetFilm, Text(txt::Colour)));
  search->addWidget(EditFilmColour);
  v->addLayout(search);
  DBGridFilm = MakeGrid(TabSheetFilm, "DBGrid12", kCalcSelectColor);
  QPalette p = DBGridFilm->palette();
  // The film list gets its own pale background on top of the palette from MakeGrid, so the
  // selection colours stay.
  p.setColor(QPalette::Base, QColor(240, 255, 240));
  DBGridFilm->setPalette(p);
  v->addWidget(DBGridFilm, 1);
  auto* row = new QHBoxLayout();
  EditFilmQuantity = NumberEdit(TabSheetFilm, "Edit14", true);
  EditFilmPrice = NumberEdit(TabSheetFilm, "Edit15", false);
  BitBtnAddFilm = PageButton(TabSheetFilm, "BitBtn10", Text(txt::Add));
  BitBtnFilmBatch = PageButton(TabSheetFilm, "BitBtn11", Text(txt::Batch));
  row->addWidget(CaptionLabel(TabSheetFilm, Text(txt::Amount)));
  row->addWidget(EditFilmQuantity);
  row->addWidget(CaptionLabel(TabSheetFilm, Text(txt::Price)));
  row->addWidget(EditFilmPrice);
  row->addWidget(BitBtnAddFilm);
  row->addWidget(BitBtnFilmBatch);
  row->addStretch();
  v->addLayout(row);
}

void CalcTab::BuildExtraPaymentPage() {
  // The quantity and price fields of this page are filled by ExtraWorkChanged when the row
  // changes.
  TabSheetExtraWorks = AddListPage("TabSheet31", 1701);
  auto* v = new QVBoxLayout(TabSheetExtraWorks);
  DBGridExtraWorks = MakeGrid(TabSheetExtraWorks, "DBGrid10", kCalcSelectColor);
  v->addWidget(DBGridExtraWorks, 1);
  auto* row = new QHBoxLayout();
  EditExtraQuantity = NumberEdit(TabSheetExtraWorks, "Edit6", true);
  EditExtraPrice = NumberEdit(TabSheetExtraWorks, "Edit12", false);
  BitBtnAddExtraWork = PageButton(TabSheetExtraWorks, "BitBtn4", Text(txt::Add));
  row->addWidget(CaptionLabel(TabSheetExtraWorks, Text(txt::Amount)));
  row->addWidget(EditExtraQuantity);
  row->addWidget(CaptionLabel(TabSheetExtraWorks, Text(txt::Price)));
  row->addWidget(EditExtraPrice);
  row->addWidget(BitBtnAddExtraWork);
  row->addStretch();
  // The two labels start empty; FollowEstimate writes the host's photo texts into them.
  LabelSfoto = CaptionLabel(TabSheetExtraWorks, QString());
  LabelSfoto->setObjectName(QStringLiteral("LabelSfoto"));
  LabelSfoto_paint = CaptionLabel(TabSheetExtraWorks, QString());
  LabelSfoto_paint->setObjectName(QStringLiteral("LabelSfoto_paint"));
  row->addWidget(LabelSfoto);
  row->addWidget(LabelSfoto_paint);
  v->addLayout(row);
}

void CalcTab::BuildComponentPage() {
  TabSheetComponents = AddListPage("TabSheet29", 1006);
  auto* v = new QVBoxLayout(TabSheetComponents);
  auto* search = new QHBoxLayout();
  EditComponentName = SearchEdit(TabSheetComponents, "Edit21");
  ComboTypecompl = Named(new QComboBox(TabSheetComponents), "ComboTypecompl");
  search->addWidget(CaptionLabel(TabSheetComponents, Text(txt::ByName)));
  search->addWidget(EditComponentName);
  search->addWidget(CaptionLabel(TabSheetComponents, Text(txt::Type)));
  search->addWidget(ComboTypecompl);
  v->addLayout(search);
  DBGridComponents = MakeGrid(TabSheetComponents, "DBGrid5", kCalcSelectColor);
  v->addWidget(DBGridComponents, 1);
  auto* row = new QHBoxLayout();
  EditComponentQuantity = NumberEdit(TabSheetComponents, "Edit8", true);
  EditComponentPrice = NumberEdit(TabSheetComponents, "Edit13", false);
  // This choice is filled anew for each component row by FillComponentBatchCombo, and its entries
  // correspond by index to m_componentBatchIds.
  ComboBoxid_comp = Named(new QComboBox(TabSheetComponents), "ComboBoxid_comp");
  BitBtnAddComponent = PageButton(TabSheetComponents, "BitBtn8", Text(txt::Add));
  BitBtnComponentBatch = PageButton(TabSheetComponents, "BitBtn5", Text(txt::ChangeConsignment));
  row->addWidget(CaptionLabel(TabSheetComponents, Text(txt::Amount)));
  row->addWidget(EditComponentQuantity);
  row->addWidget(CaptionLabel(TabSheetComponents, Text(txt::Price)));
  row->addWidget(EditComponentPrice);
  row->addWidget(CaptionLabel(TabSheetComponents, Text(txt::BatchNo)));
  row->addWidget(ComboBoxid_comp);
  row->addWidget(BitBtnAddComponent);
  row->addWidget(BitBtnComponentBatch);
  row->addStretch();
  v->addLayout(row);
}

void CalcTab::BuildMountingWorkPage() {
  TabSheetMountingWorks = AddListPage("TabSheet30", 1160);
  auto* v = new QVBoxLayout(TabSheetMountingWorks);
  auto* search = new QHBoxLayout();
  EditMountingName = SearchEdit(TabSheetMountingWorks, "Edit38");
  search->addWidget(CaptionLabel(TabSheetMountingWorks, Text(txt::ByName)));
  search->addWidget(EditMountingName);
  v->addLayout(search);
  DBGridMountingWorks = MakeGrid(TabSheetMountingWorks, "DBGrid21", kCalcSelectColor);
  v->addWidget(DBGridMountingWorks, 1);
  auto* row = new QHBoxLayout();
  EditMountingQuantity = NumberEdit(TabSheetMountingWorks, "Edit32", true);
  EditMountingPrice = NumberEdit(TabSheetMountingWorks, "Edit34", false);
  BitBtnAddMountingWork = PageButton(TabSheetMountingWorks, "BitBtn41", Text(txt::Add));
  // Works on the whole order through CalculateMountingWorks and uses neither the picked row nor
  // the amount and price beside it.
  BitBtnAutoMounting = PageButton(TabSheetMountingWorks, "BitBtn44", Text(txt::Installation));
  row->addWidget(CaptionLabel(TabSheetMountingWorks, Text(txt::Amount)));
  row->addWidget(EditMountingQuantity);
  row->addWidget(CaptionLabel(TabSheetMountingWorks, Text(txt::Price)));
  row->addWidget(EditMountingPrice);
  row->addWidget(BitBtnAddMountingWork);
  row->addWidget(CaptionLabel(TabSheetMountingWorks, Text(txt::Automatic)));
  row->addWidget(BitBtnAutoMounting);
  row->addStretch();
  v->addLayout(row);
}

void CalcTab::BuildMarkupPage() {
  TabSheetDiscounts = AddListPage("TabSheet16", 1164);
  auto* v = new QVBoxLayout(TabSheetDiscounts);
  DBGridDiscounts = MakeGrid(TabSheetDiscounts, "DBGrid11", kCalcSelectColor);
  v->addWidget(DBGridDiscounts, 1);
  auto* row = new QHBoxLayout();
  // The percentage is proposed from the picked row, and AddMarkupPosition reads whatever stands
  // here when the button is pressed.
  EditDiscountPercent = NumberEdit(TabSheetDiscounts, "Edit10", true);
  BitBtnAddDiscount = PageButton(TabSheetDiscounts, "BitBtn6", Text(txt::Add));
  row->addWidget(CaptionLabel(TabSheetDiscounts, Text(txt::Percentage)));
  row->addWidget(EditDiscountPercent);
  row->addWidget(BitBtnAddDiscount);
  row->addStretch();
  v->addLayout(row);
}

// Shrinks the lists panel when its layout asks for a new size and the user has not dragged the
// splitter yet. With sizes 600 and 650 and 550 wanted, the new sizes are 700 and 550, the sum
// staying 1250. The event is passed on, because the panel still has to lay itself out.
bool CalcTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PanelLists && event->type() == QEvent::LayoutRequest && !m_listsWidthChosen) {
    // The wanted width never drops below what the panel's rows need, so the correction cannot cut
    // off their controls.
    const int wanted = std::max(kCalcListsWidth, PanelLists->minimumSizeHint().width());
    // The estimate is expected at index 0 and the lists at index 1, the order set in
    // ArrangePanels. A splitter not wider than the wanted width is left alone, since the estimate
    // would get nothing or a negative size.
    const QList<int> sizes = SplitterLists->sizes();
    if (sizes.size() == 2 && sizes[1] > wanted && sizes[0] + sizes[1] > wanted)
      SplitterLists->setSizes({sizes[0] + sizes[1] - wanted, wanted});
  }
  return QWidget::eventFilter(watched, event);
}

void CalcTab::ArrangePanels() {
  PageControlLists->setCurrentWidget(TabSheetComponents);
  // Both panels are already children of the splitter; adding them again fixes their order, which
  // the stretch factor and eventFilter rely on.
  SplitterLists->addWidget(PanelEstimate);
  SplitterLists->addWidget(PanelLists);
  // Extra width from enlarging the window goes to the estimate.
  SplitterLists->setStretchFactor(0, 1);
  SplitterLists->setSizes({700, kCalcListsWidth});
  // The lists take kCalcListsWidth pixels, or what their rows need where that is more,
  // and give the rest back to the estimate when a row needs less again (its
  // batch controls hidden, a shorter text): the splitter itself only ever
  // widens them. Once the user drags the splitter the width is the user's.
  PanelLists->installEventFilter(this);
  // The signal comes from dragging the handle and not from setSizes, so the corrections in
  // eventFilter do not count as the user's choice.
  connect(SplitterLists, &QSplitter::splitterMoved, this, [this] { m_listsWidthChosen = true; });

  // The dialogs are made once, reused for each edit and deleted with the tab. They must exist
  // before FillStores runs, which copies the store names into the first one.
  m_dlgKol = new TDlgKol(m_state.TextTable, this);
  m_dlgKol1 = new TDlgKol1(m_state.TextTable, this);
}

void CalcTab::ConnectPositionButtons() {
  connect(StringCalc, &QTableWidget::cellDoubleClicked, this, [this] { EditEstimateLine(); });
  connect(BitBtnAddFilm, &QPushButton::clicked, this, [this] { AddFilmPosition(); });
  // Both batch buttons do the same thing: they act on the line selected in the estimate and not on
  // the row picked in their own list.
  connect(BitBtnFilmBatch, &QPushButton::clicked, this, [this] { ChangePositionBatch(); });
  connect(BitBtnComponentBatch, &QPushButton::clicked, this, [this] { ChangePositionBatch(); });
  connect(BitBtnAddDiscount, &QPushButton::clicked, this, [this] { AddMarkupPosition(); });
  connect(BitBtnAddExtraWork, &QPushButton::clicked, this, [this] { AddExtraWorkPosition(); });
  connect(BitBtnAddComponent, &QPushButton::clicked, this, [this] { AddComponentPosition(); });
  connect(BitBtnAddMountingWork, &QPushButton::clicked, this, [this] { AddMountingWorkPosition(); });
  connect(BitBtnAutoMounting, &QPushButton::clicked, this, [this] { CalculateMountingWorks(); });
  // Connected to the action and not to the button's click, so the entry in the bar's overflow menu
  // deletes as well.
  connect(DeleteClientButton->defaultAction(), &QAction::triggered, this, [this] { DeleteSelectedPosition(); });
}

void CalcTab::ConnectLists() {
  // The activated signal comes from the user's choice alone. When OrderLoaded resets the level in
  // code, the lists are not read here, though the level itself still follows through
  // currentIndexChanged below.
  connect(CheckBoxDealer, &QComboBox::activated, this, [this] { ReopenComponentQueries(); });
  // The commands and documents price by the level chosen here.
  connect(CheckBoxDealer, &QComboBox::currentIndexChanged, this,
          [this](int index) { m_current.priceLevel = std::max(0, index); });
  // The index was set before the connection existed, so the starting level is handed over once by
  // hand.
  m_current.priceLevel = std::max(0, CheckBoxDealer->currentIndex());
  // The index is translated through StoreIds, which FillStores fills in the same order. The store
  // is written to the program's shared state and not just to the tab, and the lists are then
  // composed anew for it.
  connect(ComboBoxSclad, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index < m_state.StoreIds.size()) m_state.StoreId = m_state.StoreIds.at(index);
    PreparecalcSQL();
  });
  // Listening to clicked keeps the setChecked call in ShowStartingLists from saving the setting
  // again. While the tab is hidden the mode is saved but the lists are not read.
  connect(CheckBoxTypeNom, &QCheckBox::clicked, this, [this](bool checked) {
    m_state.Settings.type_plensol = checked ? 1 : 0;
    CheckBoxTypeNom->setText(Text(checked ? txt::ItemName : txt::Residues));
    if (m_store) m_store->setValue(QStringLiteral("type_plensol"), QString::number(m_state.Settings.type_plensol));
    if (isVisible()) PreparecalcSQL();
  });
  // A change of type goes through the name search, which falls back to composing the lists from
  // scratch when no name is entered.
  connect(ComboTypecompl, &QComboBox::activated, this, [this] { SearchComponents(); });
  connect(EditComponentName, &QLineEdit::textChanged, this, [this] { SearchComponents(); });
  connect(EditFilmName, &QLineEdit::textChanged, this, [this] { SearchFilms(); });
  connect(EditFilmColour, &QLineEdit::textChanged, this, [this] { SearchFilms(); });
  connect(EditMountingName, &QLineEdit::textChanged, this, [this] { ShowMountingWorks(); });
  connect(SplitterLists, &QSplitter::splitterMoved, this, [this] {
    if (m_store) m_store->setValue(QStringLiteral("w_comp"), QString::number(PanelLists->width()));
  });
  // The price is proposed with two decimals and may be overwritten; AddFilmPosition takes the
  // field and not the list's value.
  connect(DBGridFilm, &QTableWidget::cellClicked, this, [this] {
    if (AtGridRow(m_films, DBGridFilm)) EditFilmPrice->setText(FloatToSqlTextF(components::sprice.in(m_films), 2));
  });
  // A click proposes the amount and price, while a mere change of row, as with the arrow keys,
  // refreshes only the batch choices and leaves typed figures alone.
  connect(DBGridComponents, &QTableWidget::cellClicked, this, [this] { ResolveStandardComponents(); });
  connect(DBGridComponents, &QTableWidget::currentCellChanged, this, [this] { FillComponentBatchCombo(); });
  connect(DBGridExtraWorks, &QTableWidget::cellClicked, this, [this] { ResolveStandardComponents(); });
  connect(DBGridExtraWorks, &QTableWidget::currentCellChanged, this, [this] { ExtraWorkChanged(); });
  auto mountingPrice = [this] {
    if (AtGridRow(m_mounting, DBGridMountingWorks))
      EditMountingPrice->setText(FloatToSqlText(components::sprice.in(m_mounting)));
  };
  // Both signals are needed: currentCellChanged covers the keyboard, and cellClicked restores the
  // list price when the row that is already current is clicked.
  connect(DBGridMountingWorks, &QTableWidget::cellClicked, this, mountingPrice);
  connect(DBGridMountingWorks, &QTableWidget::currentCellChanged, this, mountingPrice);
  auto markupPercent = [this] {
    if (AtGridRow(m_markups, DBGridDiscounts))
      EditDiscountPercent->setText(FloatToSqlText(components::sprice.in(m_markups)));
  };
  connect(DBGridDiscounts, &QTableWidget::cellClicked, this, markupPercent);
  connect(DBGridDiscounts, &QTableWidget::currentCellChanged, this, markupPercent);
}

// Component types are filled before the lists are read, because ListContext maps the chosen type
// through them. The change signal is connected last, so the first fill does not trigger a second
// reading.
void CalcTab::ShowStartingLists() {
  const bool catalogMode = m_state.Settings.type_plensol == 1;
  CheckBoxTypeNom->setChecked(catalogMode);
  CheckBoxTypeNom->setText(Text(catalogMode ? txt::ItemName : txt::Residues));
  FillStores();
  FillComponentTypes();
  PreparecalcSQL();
  RecalcOrderTotals();
  // The pick lists follow the catalogue, stock and price tables whatever
  // wrote them: a catalogue import fills them at once.
  connect(&vls::ChangesOf(m_db), &vls::TableChanges::Changed, this,
          [this](const QStringList& tables) { FollowTables(tables); });
}

void CalcTab::FollowTables(const QStringList& tables) {
  // The tables whose contents show up in the lists, the store choice or the type choice; a change
  // to others is ignored. A new list that reads a further table needs its name added here.
  static const QStringList listed{QStringLiteral("components"), QStringLiteral("faktura"), QStringLiteral("mcolor"),
                                  QStringLiteral("faktwc"),     QStringLiteral("catalog"), QStringLiteral("sclad"),
                                  QStringLiteral("typecompl")};
  // A single listed name among the changed ones is enough to go on.
  if (std::none_of(tables.begin(), tables.end(), [](const QString& t) { return listed.contains(t); })) return;
  try {
    // The stores and types come before the lists, since the lists are filtered by them.
    if (tables.contains(QStringLiteral("sclad"))) FillStores();
    if (tables.contains(QStringLiteral("typecompl"))) FillComponentTypes();
    // What the search boxes narrow stays narrowed.
    ReopenComponentQueries();
    // These two lists are read separately, because ReopenComponentQueries covers components, extra
    // works and films but not markups or mounting works.
    ShowMarkups();
    ShowMountingWorks();
  } catch (const DatabaseError& e) {
    // This runs from a signal, so a database failure is told here instead of being thrown through
    // the code that announced the change.
    m_prompt.failure(e);
  }
}

CalcTab::~CalcTab() = default;

QString CalcTab::Text(vls::TextId id) const { return m_state.TextTable.text(id); }

// Collects the filters from the widgets and settings at the moment of the call. While an order is
// open it also reads that order from the database to learn its client, so callers take one context
// and pass it on where they can.
PickListContext CalcTab::ListContext() const {
  PickListContext ctx;
  ctx.catalogMode = m_state.Settings.type_plensol == 1 ? 1 : 0;
  ctx.store = m_state.StoreId;
  const int t = ComboTypecompl->currentIndex();
  // Entry 0 is the blank one and yields 0, meaning no particular type; an index outside the ids
  // yields 0 too.
  ctx.componentType = t >= 1 && t < m_typecomplIds.size() ? m_typecomplIds.at(t) : 0;
  ctx.searchMode = m_state.Settings.type_search;
  ctx.client = CurrentOrder().id_client;
  ctx.level = CheckBoxDealer->currentIndex();
  return ctx;
}

// Reads the order from the database on each call, in contrast to ShownOrder, which uses the record
// already held. Without an order it gives a default OrderRef, which the handlers recognise by
// id_zakaz not being positive.
OrderRef CalcTab::CurrentOrder() const {
  const int orderId = m_host->CurrentOrderId();
  return orderId > 0 ? ReadOrderRef(m_db, orderId) : OrderRef();
}

void CalcTab::FillStores() {
  // Refilling would otherwise report index changes that nobody chose.
  const QSignalBlocker block(ComboBoxSclad);
  ComboBoxSclad->clear();
  const QList<stock::StoreRow> stores = stock::LiveStores(m_db);
  // With no live store the choice stays empty, and the store ids held in the state and the
  // dialog's list are left unchanged.
  if (stores.isEmpty()) return;
  m_state.StoreIds.clear();
  for (const stock::StoreRow& store : stores) {
    m_state.StoreIds.append(store.id_sclad);
    ComboBoxSclad->addItem(store.namesclad);
  }
  // A current store that is not in the list gives -1, so nothing is shown as chosen and the
  // state's store id stays as it was.
  ComboBoxSclad->setCurrentIndex(int(m_state.StoreIds.indexOf(m_state.StoreId)));
  // The quantity dialog offers the same stores in the same order.
  m_dlgKol->ComboBoxSclad->clear();
  // EditEstimateLine translates the dialog's index through StoreIds, so both choices must hold the
  // same entries.
  for (int i = 0; i < ComboBoxSclad->count(); ++i) m_dlgKol->ComboBoxSclad->addItem(ComboBoxSclad->itemText(i));
}

void CalcTab::FillComponentTypes() {
  const QSignalBlocker block(ComboTypecompl);
  // The id 0 belongs to the blank entry added below; from then on each type appends one id and one
  // text, which keeps the two lists in step.
  m_typecomplIds = {0};
  ComboTypecompl->clear();
  ComboTypecompl->addItem(QString());
  RowSet rows = PickLists(m_db).ComponentTypes();
  for (rows.first(); !rows.eof(); rows.next()) {
    m_typecomplIds.append(typecompl::id_typecompl.in(rows));
    ComboTypecompl->addItem(typecompl::nametype.in(rows));
  }
}

void CalcTab::ShowComponents() {
  ShowRows(DBGridComponents, m_components, {{"namecomp", 1113, 299}, {"LOst", 1248, 80}, {"price", 1117, 60}},
           [this](vls::TextId n) { return Text(n); });
  // ShowRows held back the signal for the new current row, so the batches of that row are loaded
  // explicitly.
  FillComponentBatchCombo();
}

// A width of 0 leaves the last three columns at the grid's own width.
void CalcTab::ShowFilms() {
  ShowRows(DBGridFilm, m_films, {{"namecompout", 1113, 233}, {"LOst", 1709, 0}, {"SOst", 1675, 0}, {"sprice", 1117, 0}},
           [this](vls::TextId n) { return Text(n); });
}

void CalcTab::ShowExtraWorks() {
  m_works = PickLists(m_db).ExtraWorks(ListContext());
  ShowRows(DBGridExtraWorks, m_works, {{"namecomp", 1113, 334}, {"sprice", 1117, 55}},
           [this](vls::TextId n) { return Text(n); });
  // Fills the proposed quantity and price for the first row, whose selection raised no signal.
  ExtraWorkChanged();
}

void CalcTab::ShowMarkups() {
  // Markups are read without a ListContext, so store, level and client play no part in them.
  m_markups = PickLists(m_db).Markups();
  ShowRows(DBGridDiscounts, m_markups, {{"namecomp", 1113, 176}, {"sprice", 1167, 54}},
           [this](vls::TextId n) { return Text(n); });
  // The base each row applies to.
  DBGridDiscounts->setColumnCount(3);
  DBGridDiscounts->setHorizontalHeaderItem(2, new QTableWidgetItem(Text(txt::Applies)));
  DBGridDiscounts->setColumnWidth(2, 157);
  for (int r = 0; r < m_markups.recordCount(); ++r) {
    const int number = MarkupBaseTextNumber(variantToDouble(components::sprice4.valueAt(m_markups, r)));
    DBGridDiscounts->setItem(r, 2, new QTableWidgetItem(number ? Text(vls::TextId::FromNumber(number)) : QString()));
  }
  if (AtGridRow(m_markups, DBGridDiscounts))
    EditDiscountPercent->setText(FloatToSqlText(components::sprice.in(m_markups)));
}

void CalcTab::ShowMountingWorks() {
  // The search text is taken straight from the edit, so each refresh keeps the narrowing.
  // Components and films instead remember their search in members, which PreparecalcSQL clears.
  m_mounting = PickLists(m_db).MountingWorks(ListContext(), EditMountingName->text());
  ShowRows(DBGridMountingWorks, m_mounting, {{"namecomp", 1113, 334}, {"sprice", 1117, 55}},
           [this](vls::TextId n) { return Text(n); });
  if (AtGridRow(m_mounting, DBGridMountingWorks))
    EditMountingPrice->setText(FloatToSqlText(components::sprice.in(m_mounting)));
}

// Composes the lists from scratch after a change of mode or store. One context serves the
// components here, while the other lists take their own when they are read.
void CalcTab::PreparecalcSQL() {
  const PickListContext ctx = ListContext();
  // The lists are composed without the searches; they stay so until a search
  // narrows them again.
  m_componentSearch.clear();
  // Forgets the remembered search but leaves the text in the edits; the next change to that text
  // searches again.
  m_filmSearch = FilmSearch();
  m_components = PickLists(m_db).Components(ctx);
  ShowComponents();
  ReopenFilms();
  ShowExtraWorks();
  ShowMarkups();
  ShowMountingWorks();
}

void CalcTab::ReopenComponentQueries() {
  // Read again as composed (the prices and balances change, the statements not).
  m_components = PickLists(m_db).Components(ListContext(), m_componentSearch);
  ShowComponents();
  ShowExtraWorks();
  ReopenFilms();
}

// The searched flag goes along with the texts, because a film search with both texts empty is
// still not the same as no search.
void CalcTab::ReopenFilms() {
  m_films = PickLists(m_db).Films(ListContext(), &m_host->Catalog(), m_filmSearch.name, m_filmSearch.colour,
                                  m_filmSearch.searched);
  ShowFilms();
}

void CalcTab::SearchComponents() {
  // A name made of blanks counts as empty. The fallback composes the other lists anew as well, and
  // so ends a film search too.
  if (EditComponentName->text().trimmed().isEmpty()) {
    PreparecalcSQL();
    return;
  }
  // The text is kept as typed, untrimmed, so that later refreshes repeat exactly this search.
  m_componentSearch = EditComponentName->text();
  m_components = PickLists(m_db).Components(ListContext(), m_componentSearch);
  ShowComponents();
}

void CalcTab::SearchFilms() {
  // The search's statement lists the store's stock, also once both edits are
  // cleared, until the mode, the store or the type composes the lists anew.
  m_filmSearch = FilmSearch{true, EditFilmName->text(), EditFilmColour->text()};
  ReopenFilms();
}

// Reads the components again, for changed balances, and returns to the given article. Callers must
// take the article id before this, since the old row set is replaced.
void CalcTab::ReopenComponentsKeeping(int article) {
  m_components = PickLists(m_db).Components(ListContext(), m_componentSearch);
  ShowComponents();
  // ShowComponents has already made the first row current, and it stays so when the article is no
  // longer listed. Moving to another row raises currentCellChanged, which loads that article's
  // batches.
  if (m_components.locate(components::id_comp.name(), article))
    DBGridComponents->setCurrentCell(m_components.currentRow(), 0);
}

void CalcTab::EnableCalcControls(bool enabled) {
  // Disabling the panel covers the grid and the summary labels in one step.
  PanelEstimate->setEnabled(enabled);
  // The placed commands that work on the loaded order are enabled through
  // their actions, which the "»" menu shares; their commands ask for an
  // order too, but are asked again only when the menus refresh.
  for (const vls::shell::CommandId id : {cmd::Calculate, cmd::DeleteAllPositions, cmd::UpdateOrderPrices})
    if (auto* command = ToolBarCalc->findChild<QToolButton*>(id.toString()); command && command->defaultAction())
      command->defaultAction()->setEnabled(enabled);
  CheckBoxDealer->setEnabled(enabled);
  // The action is switched and not the button, so the overflow menu shows the same state.
  DeleteClientButton->defaultAction()->setEnabled(enabled);
  // The catalogue pages stay to browse; what they add needs an order.
  for (QPushButton* add :
       {BitBtnAddFilm, BitBtnAddExtraWork, BitBtnAddComponent, BitBtnAddMountingWork, BitBtnAddDiscount})
    add->setEnabled(enabled);
}

// Clears both lists first, so each early return leaves an empty choice that matches its ids.
// Batches 41 and 57 would give the ids 0, 41, 57, with entry 2 standing for 57.
void CalcTab::FillComponentBatchCombo() {
  ComboBoxid_comp->clear();
  m_componentBatchIds.clear();
  if (!AtGridRow(m_components, DBGridComponents)) return;
  const int article = components::id_comp.in(m_components);
  if (article <= 0) return;
  RowSet batches = PickLists(m_db).ComponentBatches(article);
  if (batches.isEmpty()) return;
  // Entry 0 is the explicit "none" with batch id 0.
  m_componentBatchIds << 0;
  ComboBoxid_comp->addItem(Text(txt::NoneText));
  for (batches.first(); !batches.eof(); batches.next()) {
    m_componentBatchIds << components::id_comp.in(batches);
    ComboBoxid_comp->addItem(components::numord.in(batches));
  }
  // Nothing is preselected. AddListedPosition treats this -1 like the "none" entry and books with
  // batch 0.
  ComboBoxid_comp->setCurrentIndex(-1);
}

// Gives the order from the record the current order already holds, without asking the database. It
// answers nothing when no order is open, the record is empty or it belongs to a different order,
// so the figures of one order cannot be proposed for another.
std::optional<zakaz::Row> CalcTab::ShownOrder() const {
  const vls::orders::CurrentOrder& current = m_host->Order();
  if (current.Id() <= 0 || current.Row().isEmpty()) return std::nullopt;
  zakaz::Row row = zakaz::Row::Read(current.Row());
  if (row.id_zakaz != current.Id()) return std::nullopt;
  return row;
}

void CalcTab::ExtraWorkChanged() {
  if (!AtGridRow(m_works, DBGridExtraWorks)) return;
  // The figures of the order shown, as the current order holds them.
  const std::optional<zakaz::Row> order = ShownOrder();
  // Missing figures and a missing order both count as 0, so a quantity can be proposed while
  // merely browsing the list.
  WorkProposalInputs in;
  in.cornersText = FloatToSqlText(order ? order->dang.value_or(0) : 0.0);
  in.pdug = order ? order->pdug.value_or(0) : 0.0;
  in.pcut = order ? order->pcut.value_or(0) : 0.0;
  in.pusad = order ? order->pusad.value_or(0) : 0.0;
  in.kgarpun = m_state.Settings.kgarpun;
  in.harpoonWorkId = m_state.Settings.id_garp_solve;
  in.levelTransitionLength = m_host->LevelTransitionLength();
  in.artPrintAreas = m_host->ArtPrintAreas();
  // When there is no proposal for the work, the amount already in the field stays; the price below
  // is replaced in either case.
  if (const auto q = ProposeWorkQuantity(components::id_comp.in(m_works), components::numord.in(m_works), in))
    EditExtraQuantity->setText(*q);
  EditExtraPrice->setText(FloatToSqlText(components::sprice.in(m_works)));
}

// Proposes the amount and price for the component row, then refreshes the extra work as well. It
// serves clicks in both lists and OrderLoaded. Without an order the component amount is worked out
// from a pform of 0.
void CalcTab::ResolveStandardComponents() {
  if (AtGridRow(m_components, DBGridComponents)) {
    const std::optional<zakaz::Row> order = ShownOrder();
    const double pform = order ? order->pform.value_or(0) : 0.0;
    EditComponentQuantity->setText(
        ProposeComponentQuantity(components::namecomp.in(m_components), pform, m_state.Settings.kolupak));
    // Components read their price through kListPrice, whereas the other lists here use sprice.
    EditComponentPrice->setText(FloatToSqlTextF(kListPrice.in(m_components), 2));
  }
  ExtraWorkChanged();
}

// Gives the estimate line behind the current grid row, or null for no selection, row 0 or a row
// that carries no line, such as a heading. The pointer refers into the estimate's own lines and is
// valid only until these are rebuilt, so copy what is needed before calling StorePositions.
const calcdataS* CalcTab::SelectedLine() const {
  // The estimate grid's own current row: the invoice grids keep a selection
  // of their own that says nothing about this grid.
  const int row = StringCalc->currentRow();
  if (row <= 0) return nullptr;
  const calcdataS* found = nullptr;
  for (const calcdataS& l : m_current.Estimate().lines)
    if (l.gridRow == row) found = &l;
  return found;
}

// Remembers the id of the position and not its row, since rows shift when the estimate is rebuilt.
void CalcTab::FindSelectedPosition() {
  if (const calcdataS* line = SelectedLine()) m_selectedPositionId = line->id_index;
}

// The empty function means there are no positions to write: the action only recomputes the
// estimate and totals of the current order.
OrderTotalsResult CalcTab::RecalcOrderTotals() {
  StorePositions({});
  return m_current.Totals();
}

// Runs a change to the positions together with the recalculation. The write function returns false
// to refuse, for example when stock is short, and must not open dialogs, since it runs inside the
// transaction. Callers prepare their input beforehand and show messages afterwards.
bool CalcTab::StorePositions(const std::function<bool(int orderId)>& write) {
  const int orderId = m_host->CurrentOrderId();
  // Without an order the estimate is emptied and shown empty, and the write function is not
  // called.
  if (orderId <= 0) {
    m_current.Clear();
    FollowEstimate();
    return false;
  }
  // One action on the order: the positions, the estimate of the order as
  // the orders tab holds it and the totals it stores, in one transaction;
  // the estimate is taken once stored, and the card follows at the notice.
  const CurrentEstimate::Outcome outcome =
      m_current.Run(m_host->Order(), EstimateSource(m_db, m_state, m_host->Catalog()), QString(), write);
  // The notice shows it; an estimate without one (nothing changed) is shown here.
  FollowEstimate();
  // True means that something was stored. Callers clear the entry fields only then, so the user's
  // input survives a failure or refusal.
  return outcome == CurrentEstimate::Outcome::Stored;
}

// Redraws the grid, the summary and the photo labels from the shared estimate. It may be called
// more than once for one change, from the notice and from StorePositions; the generation number
// makes repeated calls return at once.
void CalcTab::FollowEstimate() {
  if (m_shownGeneration == m_current.Generation()) return;
  m_shownGeneration = m_current.Generation();
  const auto text = [this](vls::TextId n) { return Text(n); };
  // The currency from the settings comes first, the system's symbol stands in when that is empty.
  const QString currency =
      m_state.Settings.currency.isEmpty() ? QLocale::system().currencySymbol() : m_state.Settings.currency;
  const int orderId = m_host->CurrentOrderId();
  MCalcData& estimate = m_current.Estimate();
  const OrderTotalsResult& totals = m_current.Totals();
  // Without a value here it is not known which prices were used, and the caption stays as it was.
  if (totals.clientPrices)
    LabelPriceSource->setText(Text(*totals.clientPrices ? txt::PricesPriceListClient : txt::PricesDeterminedMainPrice));
  // The remembered position belongs to the old estimate and may be gone, so it has to be found
  // again from the selection.
  m_selectedPositionId = -1;
  // The row number is kept and not the position: after row 5 is deleted, whatever moved up into
  // row 5 becomes current.
  const int keepRow = StringCalc->currentRow();
  const QList<QStringList> rows = BuildEstimateGrid(estimate, text, currency);
  StringCalc->clearContents();
  StringCalc->setRowCount(int(rows.size()));
  QSet<int> lineRows;
  // gridRow ties a line to its grid row, and SelectedLine uses the same number; lines without a
  // positive one are not shown in a row of their own.
  for (const calcdataS& l : estimate.lines)
    if (l.gridRow > 0) lineRows.insert(l.gridRow);
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(rows[r].value(c));
      if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // A row that belongs to no line is a heading or a sum, and its name is set in bold. With
      // five rows and lines in rows 2 and 3, rows 1 and 4 become bold; row 0 is left out.
      if (c == 0 && r > 0 && !lineRows.contains(r)) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      StringCalc->setItem(r, c, item);
    }
  // After a shrinking rebuild the old row may lie past the end, and then it is not restored.
  if (keepRow >= 0 && keepRow < StringCalc->rowCount()) StringCalc->setCurrentCell(keepRow, 0);
  // An order without positions here shows the sum it holds, as the card
  // does, and says how its positions come back.
  const std::optional<double> kept = totals.storedSumKept ? std::optional<double>(totals.total) : std::nullopt;
  const QMap<QString, QString> labels =
      BuildEstimateLabels(estimate, totals.payWorkshop, totals.payMount, text, currency, kept);
  // The notice is visible just when a stored sum without positions was kept, and its text is
  // emptied otherwise.
  LabelStoredSum->setVisible(kept.has_value());
  LabelStoredSum->setText(
      kept ? Text(txt::StoredSumWithoutPositions)
                 .arg(GroupedNumber(*kept).replace(u' ', QChar::Nbsp) + currency, Text(txt::Calculate))
           : QString());
  // A figure is never broken between its digit groups.
  static const QRegularExpression groupGap(QStringLiteral("(?<=\\d) (?=\\d)"));
  // The pattern looks at the digits without consuming them, so both gaps in "1 234 567" are
  // replaced, even around single digits. A space between the last digit and the currency does not
  // match and may still break. Keys without a label on the tab are skipped.
  for (auto it = labels.begin(); it != labels.end(); ++it)
    if (QLabel* label = SummaryLabels.value(it.key()))
      label->setText(QString(it.value()).replace(groupGap, QString(QChar::Nbsp)));
  // With no order both texts are empty, which also removes those of the order shown before.
  const auto [photo, painted] = orderId > 0 ? m_host->PhotoLabels() : std::pair<QString, QString>{};
  LabelSfoto->setText(photo);
  LabelSfoto_paint->setText(painted);
}

void CalcTab::OrderLoaded() {
  // Each loaded order starts at the retail level. The change reaches the shared estimate through
  // currentIndexChanged, so this has to precede the recalculation below.
  CheckBoxDealer->setCurrentIndex(0);
  // Done before the visibility test, so the controls are right when the tab is shown later.
  EnableCalcControls(m_host->CurrentOrderId() > 0);
  // Behind another page the estimate waits until the tab is shown (the page
  // change recomputes it), so loading an order writes nothing into it.
  if (!isVisible()) return;
  // The totals come first; then the lists are read for the new order's client, and finally amounts
  // are proposed from its figures.
  RecalcOrderTotals();
  ReopenComponentQueries();
  ResolveStandardComponents();
}

void CalcTab::EditEstimateLine() {
  const calcdataS* found = SelectedLine();
  if (!found) return;
  // The pointer from SelectedLine would dangle after StorePositions, and the values are needed
  // inside its write function.
  const calcdataS line = *found;  // the estimate is rebuilt below
  const OrderRef order = CurrentOrder();
  TDlgKol& dlg = *m_dlgKol;
  // The dialog is shared and keeps its state between uses, so the store choice is hidden before
  // each edit.
  dlg.ComboBoxSclad->hide();
  dlg.LabelSclad->hide();
  dlg.EditPrice->setText(FloatToSqlText(line.price));
  dlg.EditQuantity->setText(FloatToSqlText(line.quantity));
  const LineEditor editor = EditorForKind(line.kind);
  if (editor == LineEditor::Component) {
    // The unit and store are prepared for component lines alone.
    dlg.ComboEdizm->setCurrentText(line.unit);
    // A store not among the choices leaves the line's own store.
    dlg.ComboBoxSclad->setCurrentIndex(int(m_state.StoreIds.indexOf(line.id_sclad)));
  }
  // Runs before the transaction begins, so no rows are locked while the user is typing.
  const bool accepted = dlg.exec() == QDialog::Accepted;
  dlg.EditQuantity->setEnabled(true);
  if (!accepted) return;
  LineEditValues values;
  values.price = LeadingNumber(dlg.EditPrice->text());
  values.quantity = LeadingNumber(dlg.EditQuantity->text());
  values.unit = dlg.ComboEdizm->currentText();
  const int storeIndex = dlg.ComboBoxSclad->currentIndex();
  // -1 stands for no store chosen, which results when the line's own store was not among the
  // choices.
  values.store = storeIndex >= 0 && storeIndex < m_state.StoreIds.size() ? m_state.StoreIds.at(storeIndex) : -1;
  LineEditContext ctx;
  ctx.returnMode = m_host->ReturnMode();
  ctx.blockSpis = m_state.Settings.block_spis;
  ctx.store = m_state.StoreId;
  stock::StockBalance balance(m_db, m_state.Settings.sclad_block);
  // StorePositions answers false for several reasons; this flag singles out the shortage, so that
  // the stock warning appears for nothing else.
  bool short_ = false;
  StorePositions([&](int) {
    short_ = ApplyLineEdit(m_db, balance, order, line, values, ctx) == LineEditResult::ShortOfStock;
    return !short_;
  });
  if (short_) {
    m_prompt.warning(QString(), Text(txt::InputQuantityExceedsResiduals));
    return;
  }
  // The article picked in the component list is taken before the list is read again, so the
  // selection can return to it.
  const int article = AtGridRow(m_components, DBGridComponents) ? components::id_comp.in(m_components) : 0;
  if (editor == LineEditor::Component && (order.nsatzak > 2 || order.status == 4)) ReopenComponentsKeeping(article);
}

void CalcTab::AddFilmPosition() {
  if (!AtGridRow(m_films, DBGridFilm)) return;  // nothing picked: nothing to add
  const OrderRef order = CurrentOrder();
  if (order.id_zakaz <= 0) return;
  // The request is filled from the film row that AtGridRow made current, while the amount and
  // price come from the edits, where the user may have changed them.
  FilmRequest r;
  r.typecomp = components::typecomp.in(m_films);
  r.texture = components::id_faktura.in(m_films);
  r.colour = components::id_color.in(m_films);
  r.article = components::id_comp.in(m_films);
  r.count = LeadingNumber(EditFilmQuantity->text());
  r.price = LeadingNumber(EditFilmPrice->text());
  // Films of typecomp 2 are measured in metres, the others in square metres.
  r.unit = Text(r.typecomp == 2 ? txt::M : txt::M2);
  const double width = FilmWidthFactor(&m_host->Catalog(), r.typecomp, r.texture);
  stock::StockBalance balance(m_db, m_state.Settings.sclad_block);
  SpecPositions positions = Positions();
  FilmAddResult result;
  const bool stored = StorePositions([&](int) {
    // The namespace has to be written out, because inside the class the plain name would find the
    // tab's own method.
    result = calc::AddFilmPosition(m_db, balance, positions, order, r, width, toDayNumber(QDate::currentDate()));
    return !result.shortOfStock;
  });
  // A shortage is reported after the action has ended. If the storing failed for another reason,
  // the check below leaves quietly and keeps the amount for another try.
  if (result.shortOfStock) {
    m_prompt.warning(QString(), Text(txt::InputQuantityExceedsResiduals));
    return;
  }
  if (!stored) return;
  EditFilmQuantity->clear();
  if (order.nsatzak >= 3) ReopenComponentQueries();
}

void CalcTab::ChangePositionBatch() {
  FindSelectedPosition();
  if (m_selectedPositionId < 1) return;
  // A local copy is needed because FollowEstimate resets the member to -1 during StorePositions.
  const int position = m_selectedPositionId;
  const OrderRef order = CurrentOrder();
  // Orders with nsatzak above 3 are refused before the dialog opens; 3 itself is still allowed.
  if (order.nsatzak > 3) {
    m_prompt.warning(QString(), Text(txt::OperationBlocked));
    return;
  }
  const BatchChoices choices = PositionBatchChoices(m_db, position, m_state.StoreId, Text(txt::NoneText));
  TDlgKol1& dlg = *m_dlgKol1;
  dlg.ComboBoxid_comp->clear();
  dlg.ComboBoxid_comp->addItems(choices.items);
  dlg.ComboBoxid_comp->setCurrentIndex(choices.items.isEmpty() ? -1 : 0);
  if (dlg.exec() != QDialog::Accepted) return;
  const int chosen = dlg.ComboBoxid_comp->currentIndex();
  // Entry 0 is the "none" choice and changes nothing; the items and ids correspond by index.
  if (chosen <= 0 || chosen >= choices.ids.size()) return;
  stock::StockBalance balance(m_db, m_state.Settings.sclad_block);
  StorePositions([&](int) {
    MovePositionToBatch(m_db, balance, order, position, choices.ids.at(chosen));
    return true;
  });
  // The rebuilt estimate reset the id, so the moved position is remembered again.
  m_selectedPositionId = position;
}

void CalcTab::AddMarkupPosition() {
  if (!AtGridRow(m_markups, DBGridDiscounts)) return;
  // The handlers read the order at the start and pass this one reading into the write function.
  const OrderRef order = CurrentOrder();
  if (order.id_zakaz <= 0) return;
  SpecPositions positions = Positions();
  const int article = components::id_comp.in(m_markups);
  const double percent = LeadingNumber(EditDiscountPercent->text());
  // A false answer from the write function or a failed storing leaves the percentage in its field.
  if (!StorePositions([&](int) { return calc::AddMarkupPosition(m_db, positions, order, article, percent); })) return;
  EditDiscountPercent->clear();
}

// Made anew for each action, so it carries the store, price level and return mode in force at that
// moment. Do not keep one across a change of these.
SpecPositions CalcTab::Positions() {
  SpecPlace place;
  place.id_sclad = m_state.StoreId;
  place.priceLevel = CheckBoxDealer->currentIndex();
  place.stockBlocked = m_state.Settings.sclad_block;
  place.repcode = m_state.DealerCode;
  place.returnBooking = m_host->ReturnMode();
  return SpecPositions(
      m_db, m_prompt, [this](vls::TextId n) { return Text(n); }, place);
}

// The common path for extra works, components and mounting works; typecomp decides on the stock
// check, the batch and what is cleared afterwards. The row set must already stand on the picked
// row.
void CalcTab::AddListedPosition(int typecomp, const RowSet& row, QLineEdit* quantityEdit, QLineEdit* priceEdit) {
  const OrderRef order = CurrentOrder();
  if (order.id_zakaz <= 0) return;
  const double quantity = LeadingNumber(quantityEdit->text());
  const double price = LeadingNumber(priceEdit->text());
  // Taken now, because for components the row refers to m_components, which
  // ReopenComponentsKeeping replaces at the end.
  const int article = components::id_comp.in(row);
  QString unit = components::edizmer.in(row);
  // An article without a unit is passed on with the word null in its place.
  if (unit.isEmpty()) unit = QStringLiteral("null");
  int batch = 0;
  // Only components are checked against stock and carry a batch. With block_spis at 1 and a
  // balance of 4, an amount of 5 is refused, while exactly 4 is accepted. The balance compared is
  // the one in the list as last read.
  if (typecomp == SpecComponent) {
    // "block_spis": no more than the store holds.
    if (m_state.Settings.block_spis == 1 && components::LOst.in(row) < quantity) {
      m_prompt.warning(QString(), Text(txt::InputQuantityExceedsResiduals));
      return;
    }
    // No choice and an index outside the ids both leave batch 0.
    const int chosen = ComboBoxid_comp->currentIndex();
    if (chosen >= 0 && chosen < m_componentBatchIds.size()) batch = m_componentBatchIds.at(chosen);
  }
  SpecPositions positions = Positions();
  // The position, the members of its technology link and the totals together.
  if (!StorePositions([&](int) {
        // The position itself is written before its linked components, and a failure in either
        // undoes both, since they share the transaction.
        positions.AddComponentToSpec(typecomp, order.nsatzak, quantity, price, article, batch, order.id_server,
                                     order.id_zakaz, unit, m_state.StoreId, 0);
        // Linked components are left out in a single case: a component added in return mode. Works
        // still bring theirs in that mode.
        if (!positions.place().returnBooking || typecomp != SpecComponent) {
          SpecOrder o;
          o.id_zakaz = order.id_zakaz;
          o.id_servzak = order.id_server;
          o.nsatzak = order.nsatzak;
          o.id_client = order.id_client;
          positions.AddLinkedComponents(o, article, 0, quantity);
        }
        positions.MarkSpecForSync();
        return true;
      }))
    return;
  quantityEdit->clear();
  // For components and mounting works the price stays in its field, so the same row can be added
  // again.
  if (typecomp == SpecExtraWork) priceEdit->clear();
  if (typecomp == SpecComponent) ReopenComponentsKeeping(article);
}

void CalcTab::AddExtraWorkPosition() {
  // AtGridRow both checks that a work is picked and moves m_works onto it before the row set is
  // handed over.
  if (AtGridRow(m_works, DBGridExtraWorks))
    AddListedPosition(SpecExtraWork, m_works, EditExtraQuantity, EditExtraPrice);
}

void CalcTab::AddComponentPosition() {
  if (AtGridRow(m_components, DBGridComponents))
    AddListedPosition(SpecComponent, m_components, EditComponentQuantity, EditComponentPrice);
}

void CalcTab::AddMountingWorkPosition() {
  if (AtGridRow(m_mounting, DBGridMountingWorks))
    AddListedPosition(SpecMountingWork, m_mounting, EditMountingQuantity, EditMountingPrice);
}

void CalcTab::CalculateMountingWorks() {
  const OrderRef order = CurrentOrder();
  if (order.id_zakaz <= 0) return;
  // The limit is 5 here, unlike the 3 for changing a batch, so an order with nsatzak 4 can still
  // have its mounting works recalculated.
  if (order.nsatzak >= 5) {
    m_prompt.warning(QString(), Text(txt::CanNotRecalculateCustom));
    return;
  }
  // The spec object is created outside the write function, because its notices are read after the
  // action has ended.
  AutoSpec spec(
      m_db, m_host->Catalog(), [this](vls::TextId n) { return Text(n); }, Positions().place(),
      AutoSpecSettings::From(m_state.Settings));
  // Fetched beforehand, so the transaction does not wait for the drawing.
  const DrawingExtras drawing = m_host->Drawing();
  const bool stored = StorePositions([&](int) {
    spec.RedoMountingWorks(order.id_zakaz, order.nsatzak, m_state.Settings.sclad_block, drawing);
    return true;
  });
  // Told once the works are stored, not while the order's rows are locked.
  if (stored)
    for (const QString& notice : spec.notices()) m_prompt.information(QString(), notice);
}

void CalcTab::DeleteSelectedPosition() {
  FindSelectedPosition();
  if (m_selectedPositionId < 1) return;
  const int article = AtGridRow(m_components, DBGridComponents) ? components::id_comp.in(m_components) : 0;
  // Asked before the transaction opens; everything but a clear yes leaves the position in place.
  if (m_prompt.question(Text(txt::Information), Text(txt::Delete), PromptButtons::YesNo) != PromptAnswer::Yes) return;
  stock::StockBalance balance(m_db, m_state.Settings.sclad_block);
  bool stockBound = false;
  // Copied for the same reason as in ChangePositionBatch: the member is reset while the estimate
  // is rebuilt.
  const int position = m_selectedPositionId;
  // DeletePosition reports through stockBound whether the lists need reading again; on failure the
  // method ends here and the lists stay as they are.
  if (!StorePositions([&](int) { return DeletePosition(m_db, balance, position, &stockBound); })) return;
  // The component and film lists show balances and are read again just when the deletion concerned
  // stock.
  if (stockBound) {
    ReopenComponentsKeeping(article);
    ReopenFilms();
  }
}

}  // namespace vls::calc::ui

#include "moc_calctab.cpp"
