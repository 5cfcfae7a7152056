/*
 * Shows film, harpoon and component stock per store, with a remnants page and a receipts page for
 * each kind, and runs the commands that change it. A page holds a query, the rows it read and the
 * grid filled from them. Filters and searches become a PageRequest that Rebuild turns into a
 * query, while Reopen reads the stored query again after a change. Commands receive a snapshot
 * from View, and the pages share the store box and m_pageFilter. The constructor reads only lists,
 * so a page stays empty until PagesStockKindChange first runs. EnableOptionalCommands has to run
 * again whenever Services changes.
 */
#include "stock/ui/warehousewindow.h"

#include "platform/ui/daypicker.h"
#include "platform/ui/progresswindow.h"
#include "stock/ui/batchdialogs.h"
#include "shell/textids.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "clients/textids.h"
#include "stock/textids.h"

#include "catalog/datacatalog.h"
#include "platform/daynumber.h"
#include "platform/databaseerror.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/sqldialect.h"
#include "platform/daytext.h"
#include "platform/records/components.h"
#include "stock/quantitytext.h"
#include "stock/warehouse/stockbaseworkbook.h"
#include "stock/warehouse/torg13import.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <new>

// Workbooks that cannot be read leave their technical detail here, while the user gets the
// translated text of SheetFailureText.
Q_LOGGING_CATEGORY(lcWarehouseWindow, "vls.stock.window")

namespace vls::stock::ui {

namespace components = vls::records::components;

namespace {

// The intake sheet dialog's caption and its day label.
constexpr TextId kTextIntakeCaption = txt::IntakeSheet;
constexpr TextId kTextIntakeDay = txt::AsOf;
// A command that failed, memory that ran out.
constexpr TextId kTextCommandFailed = txt::CommandNotCompleted;
constexpr TextId kTextOutOfMemory = txt::OutMemoryCommandStopped;

// The band decides more than the colour. Separator columns are set narrow and have their titles
// trimmed in BuildPages, and FillGrid widens only Ident columns to their contents.
enum class Band { Ident, Separator, Green, Blue, StrongGreen, StrongBlue };

// One grid column. Its position in the list returned by Columns is also its column index in the
// grid, so BuildPages, FillGrid and ReceiptCell have to walk the same list.
struct Column {
  // The key under which FillGrid stores the cell's text. A key it does not fill gives an empty
  // cell, which is how the div1 and div2 separators stay blank, so a renamed field has to change
  // in both places.
  const char* field;
  // Text number; 0 none. A separator's title is the unit of the figures
  // after it (" м", " м2"), written without its leading blank, so each of
  // the two groups of lengths and areas says what it counts in.
  int title;
  Band band;
  bool bold = false;
  bool right = false;
  // A hidden column is still filled and still takes an index, so the positions of the columns
  // after it do not shift.
  bool hidden = false;
};

// Film remnants, film receipts, harpoon remnants, harpoon receipts,
// component remnants, component receipts.
const QList<Column>& Columns(StockKind kind, bool receipts) {
  using B = Band;
  // The lists are static, so they are built on the first call and the returned reference stays
  // valid. The last four fields of an entry are bold, right, hidden in that order after the band:
  // {"LOst", 1248, B::Green, true, true} is a bold, right-aligned column.
  static const QList<Column> filmRemnants = {{"fakturaname", 454, B::Ident},
                                             {"Name_1", 443, B::Ident},
                                             {"div1", 446, B::Separator},
                                             {"LAll", 112, B::Green, false, true},
                                             {"Lbrak", 1333, B::Green, false, true},
                                             {"Lrezerv", 1342, B::Green, false, true},
                                             {"Lprezerv", 1343, B::Green, false, true},
                                             {"Lspisan", 1344, B::Green, false, true},
                                             {"Lisp", 1345, B::Green, false, true},
                                             {"LOst", 1248, B::Green, true, true},
                                             {"LostReal", 1346, B::StrongGreen, true, true},
                                             {"div2", 445, B::Separator},
                                             {"AllS", 112, B::Blue, false, true},
                                             {"Sprezerv", 1343, B::Blue, false, true},
                                             {"Sspis", 1344, B::Blue, false, true},
                                             {"Lobrez", 232, B::Blue, false, true},
                                             {"Lotxod", 1347, B::Blue, false, true},
                                             {"SOst", 1248, B::StrongBlue, true, true}};
  // Receipts lists repeat the name div1. That works because separators have no text and a lookup
  // by name, as in ReceiptCell, stops at the first match; a column whose text is looked up needs a
  // name of its own.
  static const QList<Column> filmReceipts = {{"numord", 1118, B::Ident},
                                             {"fakturaname", 454, B::Ident},
                                             {"Name_1", 443, B::Ident},
                                             {"div1", 0, B::Separator},
                                             {"namepostav", 1352, B::Green},
                                             {"datepost", 1353, B::Green},
                                             {"sprice2", 1354, B::Green, false, true},
                                             {"sprice3", 1355, B::Green, false, true},
                                             {"sprice1", 1356, B::Green, false, true, true},
                                             {"div2", 446, B::Separator},
                                             {"LAll", 1357, B::Blue, true, true},
                                             {"Lrezerv", 1342, B::Blue, false, true},
                                             {"Lbrak", 1333, B::Blue, false, true},
                                             {"Lprezerv", 1343, B::Blue, false, true},
                                             {"Lspisan", 1344, B::Blue, false, true},
                                             {"Lisp", 1345, B::Blue, false, true},
                                             {"LOst", 1248, B::Blue, true, true},
                                             {"div1", 0, B::Separator},
                                             {"datespis", 997, B::Blue, false, true}};
  static const QList<Column> harpoonRemnants = {{"namecomp", 301, B::Ident},
                                                {"namegarp", 1363, B::Ident},
                                                {"div1", 446, B::Separator},
                                                {"LAll", 112, B::Green, true, true},
                                                {"Lbrak", 1333, B::Green, false, true},
                                                {"Lrezerv", 1364, B::Green, false, true},
                                                {"Lprezerv", 1343, B::Green, false, true},
                                                {"Lspisan", 1344, B::Green, false, true},
                                                {"Lisp", 1365, B::Green, false, true},
                                                {"precgar", 1366, B::Green, false, true},
                                                {"LOst", 1248, B::Green, true, true}};
  static const QList<Column> harpoonReceipts = {{"numord", 1119, B::Ident},
                                                {"namecomp", 301, B::Ident},
                                                {"namegarp", 1363, B::Ident},
                                                {"div1", 0, B::Separator},
                                                {"namepostav", 1352, B::Green},
                                                {"datepost", 1353, B::Green},
                                                {"sprice2", 1354, B::Green, false, true},
                                                {"sprice3", 1355, B::Green, false, true},
                                                {"sprice1", 1356, B::Green, false, true, true},
                                                {"div1", 446, B::Separator},
                                                {"LAll", 112, B::Blue, true, true},
                                                {"Lrezerv", 1342, B::Blue, false, true},
                                                {"Lbrak", 1333, B::Blue, false, true},
                                                {"Lprezerv", 1343, B::Blue, false, true},
                                                {"Lisp", 1365, B::Blue, false, true},
                                                {"Lspisan", 1344, B::Blue, false, true},
                                                {"LOst", 1248, B::Blue, true, true},
                                                {"div1", 0, B::Separator},
                                                {"datespis", 997, B::Blue, false, true}};
  static const QList<Column> componentRemnants = {{"namecomp", 301, B::Ident},
                                                  {"div1", 0, B::Separator},
                                                  {"LAll", 112, B::Green, true, true},
                                                  {"Lbrak", 1333, B::Green, false, true},
                                                  {"Lrezerv", 1364, B::Green, false, true},
                                                  {"Lprezerv", 1343, B::Green, false, true},
                                                  {"Lspisan", 1344, B::Green, false, true},
                                                  {"Lisp", 1365, B::Green, false, true},
                                                  {"LOst", 1248, B::Green, true, true},
                                                  {"LostReal", 1369, B::Green, false, true}};
  static const QList<Column> componentReceipts = {{"numord", 1119, B::Ident},
                                                  {"namecomp", 301, B::Ident},
                                                  {"div1", 0, B::Separator},
                                                  {"namepostav", 1352, B::Green},
                                                  {"datepost", 1353, B::Green},
                                                  {"sprice2", 1354, B::Green, false, true},
                                                  {"sprice3", 1355, B::Green, false, true},
                                                  {"sprice1", 1356, B::Green, false, true, true},
                                                  {"div1", 0, B::Separator},
                                                  {"edizmer", 1370, B::Blue, false, true},
                                                  {"LAll", 112, B::Blue, true, true},
                                                  {"Lrezerv", 1371, B::Blue, false, true},
                                                  {"Lbrak", 1333, B::Blue, false, true},
                                                  {"Lprezerv", 1343, B::Blue, false, true},
                                                  {"Lspisan", 1344, B::Blue, false, true},
                                                  {"Lisp", 1365, B::Blue, false, true},
                                                  {"LOst", 1248, B::Blue, true, true},
                                                  {"div1", 0, B::Separator},
                                                  {"datespis", 997, B::Blue, false, true}};
  switch (kind) {
    case StockKind::Film:
      return receipts ? filmReceipts : filmRemnants;
    case StockKind::Harpoon:
      return receipts ? harpoonReceipts : harpoonRemnants;
    // Component is served by the default branch, so the function returns a list for whatever value
    // it is given.
    default:
      return receipts ? componentReceipts : componentRemnants;
  }
}

// The cell colour of a band on a light (odd record) or tinted row.
QColor CellColour(Band band, bool light) {
  // Separators are tested first so that they run down the grid as one unbroken stripe, whether the
  // row is light or tinted.
  if (band == Band::Separator) return QColor(200, 200, 255);
  // The bands show on every second row only. FillGrid passes light for even r, so row 0 is near
  // white throughout, while row 1 has a Green cell at (240, 255, 240).
  if (light) return QColor(254, 254, 254);
  switch (band) {
    case Band::Ident:
      return QColor(250, 244, 244);
    case Band::Green:
      return QColor(240, 255, 240);
    case Band::Blue:
      return QColor(240, 240, 255);
    case Band::StrongGreen:
      return QColor(215, 255, 215);
    case Band::StrongBlue:
      return QColor(215, 215, 255);
    default:
      return QColor(254, 254, 254);
  }
}

// A price with at most two decimals, a blank and the currency.
QString Price(const QVariant& v, const QString& currency) {
  // A price that was never entered gives an empty cell, without a lone currency after it.
  if (v.isNull()) return QString();
  // The loop below strips trailing zeros and then the point: "12.50" becomes "12.5", and "12.00"
  // loses both zeros and the point to become "12". It asks for a point each time round, so the
  // zeros of a whole number such as "100" are kept.
  QString t = FloatToSqlTextF(variantToDouble(v), 2);
  while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.')))) t.chop(1);
  return currency.isEmpty() ? t : t + QLatin1Char(' ') + currency;
}

// Dates are stored as day numbers. A value of zero or less means no date and leaves the cell
// empty.
QString DateCell(const QVariant& v) {
  const double d = variantToDouble(v);
  return d > 0 ? vls::DayText(dateFromDayNumber(d)) : QString();
}

// A tool bar command is its action: enabling the action enables the button
// and the command's entry in the overflow menu alike.
void EnableTool(QToolButton* button, bool on) {
  if (QAction* a = button->defaultAction())
    a->setEnabled(on);
  else
    button->setEnabled(on);
}

}  // namespace

// The state behind one grid. Grid row r shows record r of rows, and View, LocateBatch and the
// commands rely on that, so the grid must not be sorted or filled apart from rows. The window owns
// the grid as its parent, while the Page itself is deleted through m_pages.
struct TFormComp::Page {
  StockKind kind;
  bool receipts;
  QTableWidget* grid;
  // The query last chosen for the page. An empty sql means the page has not been opened yet, which
  // Reopen, PagesStockKindChange and ReceiptLists test before building a first one.
  PageQuery query;
  vls::RowSet rows;
};

// m_commands is built from m_ctx and not from ctx, which has been moved from by then. Members are
// initialised in the order of their declaration, so m_ctx has to stay declared before m_commands.
TFormComp::TFormComp(WarehouseContext ctx, QWidget* parent)
    : QDialog(parent), m_ctx(std::move(ctx)), m_commands(m_ctx.db, m_ctx.prompt, m_ctx.text, m_ctx.stockBlocked) {
  setObjectName(QStringLiteral("TFormComp"));
  const WarehouseText& text = m_ctx.text;
  setWindowTitle(text(txt::TexturesStorage));
  // No minimise button where the desktop heeds it (see changeEvent).
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);

  ToolBarMain = new QToolBar(this);
  ToolBarMain->setObjectName(QStringLiteral("ToolBar1"));
  // The store comes first: it must stay in sight when the commands do not
  // all fit beside each other.
  auto* storeLabel = new QLabel(text(txt::TexturesStorage), ToolBarMain);
  ToolBarMain->addWidget(storeLabel);
  ComboBoxsclad = new QComboBox(ToolBarMain);
  ComboBoxsclad->setObjectName(QStringLiteral("ComboBoxsclad"));
  ComboBoxsclad->setMinimumWidth(160);
  ToolBarMain->addWidget(ComboBoxsclad);
  ToolBarMain->addSeparator();
  // The commands take two rows: the stock's own work on the first, the
  // exchange with files, the lists and the exit on the second. One row of
  // them needs half as much again as the screen is wide, in every language.
  ToolBarMore = new QToolBar(this);
  ToolBarMore->setObjectName(QStringLiteral("ToolBar2"));
  // Each command is an action, so those beyond the window's edge stay
  // reachable from the tool bar's overflow menu.
  QToolBar* bar = ToolBarMain;
  // Adds one command to the bar that the variable bar points to at the moment of the call. bar is
  // captured by reference, so assigning it between calls sends the next commands to the other row,
  // and the order of the calls is the order of the buttons. A command given no function stays
  // visible but disabled.
  auto tool = [&](const char* name, int caption, std::function<void()> action) {
    QAction* a = bar->addAction(text(vls::TextId::FromNumber(caption)));
    a->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
    a->setToolTip(text(vls::TextId::FromNumber(caption)));
    // The tool bar makes the button itself when the action is added, so it can only be fetched and
    // named afterwards.
    auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a));
    b->setObjectName(QString::fromLatin1(name));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each command of the window ends here whatever happens in it: nothing
    // it throws reaches the event loop.
    if (action)
      connect(a, &QAction::triggered, this, [this, action = std::move(action)] { Attempt(action); });
    else
      a->setEnabled(false);  // its work is not part of this window yet
    return b;
  };
  InsertClientButton = tool("InsertClientButton", 362, [this] { InsertClientButtonClick(); });
  DeleteClientButton = tool("DeleteClientButton", 364, [this] { DeleteClientButtonClick(); });
  EditClientButton = tool("EditClientButton", 363, [this] { EditClientButtonClick(); });
  bar = ToolBarMore;
  ToolButtonImportTorg13 = tool("ToolButton16", 1372, [this] { ToolButtonImportTorg13Click(); });
  ToolButtonExportBase = tool("ToolButton18", 1374, [this] { ToolButtonExportBaseClick(); });
  ToolButtonImportBase = tool("ToolButton19", 1375, [this] { ToolButtonImportBaseClick(); });
  ToolButtonServeWaiting = tool("ToolButton20", 1942, [this] { ToolButtonServeWaitingClick(); });
  bar = ToolBarMain;
  ToolBarMain->addSeparator();
  ToolButtonWriteOff = tool("ToolButton4", 1376, [this] { ToolButtonWriteOffClick(); });
  ToolButtonReturnWriteOff = tool("ToolButton8", 1377, [this] { ToolButtonReturnWriteOffClick(); });
  // This command is made like the others and then hidden through its action. A tool bar shows its
  // buttons according to their actions, so hiding the button itself would not last.
  ToolButtonRecomputeBalances = tool("ToolButton11", 1378, [this] { ToolButtonRecomputeBalancesClick(); });
  // The recomputation is run by the stock base import; it has no button of its own.
  for (QAction* a : ToolBarMain->actions())
    if (ToolBarMain->widgetForAction(a) == ToolButtonRecomputeBalances) a->setVisible(false);
  ToolButtonStoreTransfer = tool("ToolButton14", 1383, [this] { ToolButtonStoreTransferClick(); });
  bar = ToolBarMore;
  ToolBarMore->addSeparator();
  ToolButtonRemnantsReport = tool("ToolButton10", 1379, [this] { ToolButtonRemnantsReportClick(); });
  ToolButtonIntakeSheet = tool("ToolButton15", 1380, [this] { ToolButtonIntakeSheetClick(); });
  ToolBarMore->addSeparator();
  CloseButton = tool("CloseButton", 409, [this] { reject(); });
  layout->addWidget(ToolBarMain);
  layout->addWidget(ToolBarMore);

  // The pages are built before the tab signals are connected further down. Adding the first tab to
  // a tab widget already emits currentChanged, which would otherwise try to load a page while the
  // window is half made.
  BuildPages();
  layout->addWidget(PagesStockKind, 1);

  // Lists: stores (all stores first), suppliers, textures with their display names.
  m_stores = StoreList(m_ctx.db);
  m_suppliers = SupplierList(m_ctx.db);
  m_textures = TextureList(m_ctx.db);
  m_widths = TextureWidths(m_ctx.db);
  // The catalogue's display name replaces the name read from the database. A texture the catalogue
  // does not know, or a window without a catalogue, keeps the database name.
  for (ListEntry& t : m_textures) {
    const int i = m_ctx.catalog ? m_ctx.catalog->IndexOfFactura(t.id) : -1;
    if (i >= 0) t.name = m_ctx.catalog->Factura(i).displayname;
  }
  // Entry 0 stands for all stores, so store i of m_stores sits at box index i + 1 and Store()
  // subtracts the one again. When the current store is not in the list, the box stays on entry 0.
  ComboBoxsclad->addItem(text(txt::AllWarehouses));
  for (const ListEntry& s : m_stores) ComboBoxsclad->addItem(s.name);
  for (int i = 0; i < m_stores.size(); ++i)
    if (m_stores[i].id == m_ctx.currentStore) ComboBoxsclad->setCurrentIndex(i + 1);
  for (QComboBox* box : {ComboFaktura, ComboFaktura1}) {
    // BuildPages has already connected editTextChanged of these boxes to Rebuild. Without the
    // block, the first item added to an editable box would become its text and start a film query.
    QSignalBlocker block(box);
    for (const ListEntry& t : m_textures) box->addItem(t.name);
    box->setCurrentIndex(-1);
  }
  for (StockKind kind : {StockKind::Film, StockKind::Harpoon, StockKind::Component}) {
    // The dialogs are indexed by kind less one, as in DialogOf, so film is at 0. They are created
    // here because SetLists needs the textures, suppliers and stores read above.
    BatchDialog*& dialog = m_dialogs[int(kind) - 1];
    dialog = new BatchDialog(BatchDialog::KindOf(kind), m_ctx.db, text, m_ctx.prompt, this);
    dialog->SetLists(m_textures, m_suppliers, m_stores);
  }

  // activated comes only from the user's choice, so setting the store in code loads nothing.
  // currentChanged of the tabs also fires when code switches the page, and InsertClientButtonClick
  // and ShowFilmRemnants make use of that.
  connect(ComboBoxsclad, &QComboBox::activated, this, [this] { PagesStockKindChange(); });
  for (QTabWidget* tabs : {PagesStockKind, PagesFilm, PagesHarpoon, PagesComponents})
    connect(tabs, &QTabWidget::currentChanged, this, [this] { PagesStockKindChange(); });
  resize(1300, 700);
}

// Only the Page records need deleting, since the grids are children of the window. The destructor
// is defined here because Page is a complete type only in this place.
TFormComp::~TFormComp() { qDeleteAll(m_pages); }

// Undoes a minimise for desktops that offer it in spite of the window flags.
void TFormComp::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
  // The restore waits for the next turn of the event loop, so that the state change being reported
  // is finished first. With this as its context the timer does nothing once the window is
  // destroyed. The state is tested again because it may have changed in between.
  QTimer::singleShot(0, this, [this] {
    if (!isMinimized()) return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    // The owner may have been minimised together with the dialog, and raising the dialog alone
    // would leave its owner hidden.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr; owner && owner->isMinimized())
      owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
  });
}

// Lays out the captions and empty value labels of the totals and appends the labels to values in
// caption order. ShowTotals fills them purely by index, so this order has to match that of
// TotalsTexts.
QWidget* TFormComp::BuildTotals(StockKind kind, QList<QLabel*>& values) {
  const WarehouseText& text = m_ctx.text;
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  // The first seven film captions are lengths and the last three are areas. Number 1390 stands
  // twice on purpose of the layout: once at index 6 as a length and once at index 7 as an area.
  const QList<int> film = {1384, 1385, 1386, 1387, 1388, 1389, 1390, 1390, 1392, 1391};
  const QList<int> harpoon = {1384, 1385, 1386, 1393, 1389, 1388, 1390};
  const QList<int>& captions = kind == StockKind::Film ? film : harpoon;
  grid->addWidget(new QLabel(text(txt::TotalEditor), box), 0, 0);
  if (kind == StockKind::Film) {
    grid->addWidget(new QLabel(text(txt::LinearMeters), box), 0, 1, 1, 4);
    grid->addWidget(new QLabel(text(txt::SqMeters), box), 0, 9, 1, 4);
  }
  for (int i = 0; i < captions.size(); ++i) {
    // Lengths fill columns of four rows, each taking two grid columns for caption and value. Index
    // 5 gives row 1 + 5 % 4 = 2 and column 1 + (5 / 4) * 2 = 3, so its value stands in column 4.
    const int row = 1 + i % 4;
    const int col = 1 + (i / 4) * 2 + (kind == StockKind::Film && i >= 7 ? 2 : 0);
    auto* value = new QLabel(box);
    value->setObjectName(QStringLiteral("%1Total%2").arg(kind == StockKind::Film ? "Film" : "Harpoon").arg(i));
    const bool area = kind == StockKind::Film && i >= 7;
    value->setStyleSheet(area ? QStringLiteral("color: navy") : QStringLiteral("color: green"));
    // The film areas get a block of their own under the square metre heading: indexes 7, 8 and 9
    // go to rows 1, 2 and 3 of column 9, with their values in column 10.
    const int r = area ? 1 + (i - 7) : row;
    const int c = area ? 9 : col;
    grid->addWidget(new QLabel(text(vls::TextId::FromNumber(captions[i])), box), r, c);
    grid->addWidget(value, r, c + 1);
    values << value;
  }
  return box;
}

// Works in a fixed order: the grids with their pages, then the fields and buttons, then the tabs
// that take them in, and the signals last. The tab and store signals are left to the constructor.
void TFormComp::BuildPages() {
  const WarehouseText& text = m_ctx.text;
  PagesStockKind = new QTabWidget(this);
  PagesStockKind->setObjectName(QStringLiteral("PageControl1"));
  // Makes a grid and appends its Page to m_pages in the same step, so the order in which this is
  // called fixes the index that PageOf calculates.
  auto grid = [this](const char* name, StockKind kind, bool receipts) {
    auto* g = new QTableWidget(this);
    g->setObjectName(QString::fromLatin1(name));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    const QList<Column>& columns = Columns(kind, receipts);
    g->setColumnCount(int(columns.size()));
    QStringList titles;
    for (const Column& c : columns) {
      const QString title = c.title ? m_ctx.text(vls::TextId::FromNumber(c.title)) : QString();
      titles << (c.band == Band::Separator ? title.trimmed() : title);
    }
    g->setHorizontalHeaderLabels(titles);
    for (int i = 0; i < columns.size(); ++i) {
      // A separator is narrow: as wide as its unit where it has one, the
      // main window widening every column to its title.
      if (columns[i].band == Band::Separator) g->setColumnWidth(i, 6);
      g->setColumnHidden(i, columns[i].hidden);
    }
    // With this policy the grid's own actions form its context menu. The entry for adding a batch
    // is put on remnants and receipts grids alike, because InsertClientButtonClick looks up the
    // page in view itself.
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* add = new QAction(m_ctx.text(kTextAddBatch), g);
    add->setObjectName(QStringLiteral("N1"));
    connect(add, &QAction::triggered, this, [this] { InsertClientButtonClick(); });
    g->addAction(add);
    connect(g, &QTableWidget::cellDoubleClicked, this, [this] { EditClientButtonClick(); });
    // Only receipts grids answer the Insert and Delete keys, because their rows are single
    // batches. A remnants row is a sum.
    if (receipts) g->installEventFilter(this);
    m_pages << new Page{kind, receipts, g, {}, {}};
    return g;
  };
  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  // The text typed into these boxes is a filter. NoInsert keeps it from becoming an entry, which
  // would break the match between box index and m_textures that FillColours relies on.
  auto combo = [this](const char* name) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(160);
    return c;
  };
  auto button = [this](const char* name, int caption) {
    auto* b = new QPushButton(m_ctx.text(vls::TextId::FromNumber(caption)), this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  auto check = [this](const char* name, int caption) {
    auto* c = new QCheckBox(m_ctx.text(vls::TextId::FromNumber(caption)), this);
    c->setObjectName(QString::fromLatin1(name));
    return c;
  };
  auto labelled = [this](int caption, QWidget* w) {
    auto* box = new QWidget(this);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(m_ctx.text(vls::TextId::FromNumber(caption)), box));
    l->addWidget(w);
    return box;
  };
  auto subPage = [this](QTableWidget* g, const QList<QWidget*>& panel) {
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->addWidget(g, 1);
    auto* row = new QHBoxLayout;
    for (QWidget* p : panel) row->addWidget(p);
    row->addStretch(1);
    l->addLayout(row);
    return w;
  };
  // Adds the pages of one kind. The remnants have to be tab 0 and the receipts tab 1, since
  // OnReceipts compares with 1 and InsertClientButtonClick switches to 1 to reach the receipts.
  auto kindPage = [&](const char* name, int caption, QWidget* remnants, QWidget* receipts) {
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QString::fromLatin1(name));
    tabs->setTabPosition(QTabWidget::South);
    tabs->addTab(remnants, text(txt::Balances));
    tabs->addTab(receipts, text(txt::Debit));
    PagesStockKind->addTab(tabs, text(vls::TextId::FromNumber(caption)));
    return tabs;
  };

  // The order of these six calls matters: kinds in the order of their numbers, and remnants before
  // receipts within each kind. PageOf works out its index from exactly that order.
  GridFilmRemnants = grid("DBGrid5", StockKind::Film, false);
  GridFilmReceipts = grid("DBGrid2", StockKind::Film, true);
  GridHarpoonRemnants = grid("DBGrid1", StockKind::Harpoon, false);
  GridHarpoonReceipts = grid("DBGrid4", StockKind::Harpoon, true);
  GridComponentRemnants = grid("DBGrid3", StockKind::Component, false);
  GridComponentReceipts = grid("DBGrid6", StockKind::Component, true);
  ComboFaktura = combo("ComboFaktura");
  ComboColor = combo("ComboColor");
  ComboFaktura1 = combo("ComboFaktura1");
  ComboColor1 = combo("ComboColor1");
  EditSearchNum = edit("EditSearchNum");
  EditFilmDeliveryDate = edit("Edit10");
  EditHarpoonName = edit("Edit5");
  EditHarpoonReceiptName = edit("Edit8");
  EditComponentName = edit("Edit6");
  EditComponentReceiptName = edit("Edit9");
  EditComponentDeliveryDate = edit("Edit1");
  CheckFilmWrittenOff = check("CheckBox1", 1359);
  CheckHarpoonWrittenOff = check("CheckBox2", 1368);
  CheckComponentWrittenOff = check("CheckBox3", 1368);
  ButtonResetFilters = button("Button1", 953);
  ButtonFilmWriteOffCheck = button("BitBtn2", 1360);
  ButtonHarpoonWriteOffCheck = button("BitBtn3", 1360);
  ButtonComponentWriteOffCheck = button("BitBtn4", 1360);
  ButtonFilmReceiptInvoice = button("BitBtn5", 1361);
  ButtonHarpoonReceiptInvoice = button("BitBtn6", 1361);
  ButtonComponentReceiptInvoice = button("BitBtn7", 1361);
  ButtonWriteOffRest = button("BitBtn9", 1941);
  // Commands whose windows the running program gives (EnableOptionalCommands).
  for (QPushButton* b : {ButtonFilmWriteOffCheck, ButtonHarpoonWriteOffCheck, ButtonComponentWriteOffCheck,
                         ButtonFilmReceiptInvoice, ButtonHarpoonReceiptInvoice, ButtonComponentReceiptInvoice})
    b->setEnabled(false);
  for (QPushButton* b : {ButtonFilmWriteOffCheck, ButtonHarpoonWriteOffCheck, ButtonComponentWriteOffCheck})
    connect(b, &QPushButton::clicked, this, [this] { ButtonWriteOffCheckClick(); });
  for (QPushButton* b : {ButtonFilmReceiptInvoice, ButtonHarpoonReceiptInvoice, ButtonComponentReceiptInvoice})
    connect(b, &QPushButton::clicked, this, [this] { ButtonReceiptInvoiceClick(); });

  // The three kindPage calls also set the order of the outer tabs. Kind() turns tab index 0, 1 or
  // 2 into a StockKind by adding one, so a new or moved tab would change which kind the commands
  // act on.
  PagesFilm =
      kindPage("PageControl2", 207,
               subPage(GridFilmRemnants, {BuildTotals(StockKind::Film, FilmTotals), labelled(1348, ComboFaktura),
                                          labelled(1349, ComboColor), ButtonResetFilters}),
               subPage(GridFilmReceipts, {labelled(1207, EditSearchNum), labelled(1348, ComboFaktura1),
                                          labelled(1349, ComboColor1), labelled(1358, EditFilmDeliveryDate),
                                          CheckFilmWrittenOff, ButtonFilmWriteOffCheck, ButtonFilmReceiptInvoice}));
  PagesHarpoon = kindPage(
      "PageControl3", 191,
      subPage(GridHarpoonRemnants, {BuildTotals(StockKind::Harpoon, HarpoonTotals), labelled(1362, EditHarpoonName)}),
      subPage(GridHarpoonReceipts, {labelled(1367, EditHarpoonReceiptName), CheckHarpoonWrittenOff,
                                    ButtonHarpoonWriteOffCheck, ButtonHarpoonReceiptInvoice, ButtonWriteOffRest}));
  PagesComponents =
      kindPage("PageControl4", 1006, subPage(GridComponentRemnants, {labelled(1367, EditComponentName)}),
               subPage(GridComponentReceipts,
                       {labelled(1367, EditComponentReceiptName), labelled(1358, EditComponentDeliveryDate),
                        CheckComponentWrittenOff, ButtonComponentWriteOffCheck, ButtonComponentReceiptInvoice}));

  // Filters and searches: the control changed last decides.
  auto search = [this](StockKind kind, bool receipts, PageSearch what, QLineEdit* field) {
    // textEdited fires only on typing, so changing the field from code starts no query.
    connect(field, &QLineEdit::textEdited, this, [this, kind, receipts, what, field] {
      // Request supplies the store and the written-off toggle, and a single search is laid on top.
      // What stands in the page's other search fields is left out of the query, although their
      // text stays visible.
      PageRequest r = Request(kind, receipts);
      r.search = what;
      r.text = field->text();
      // Totals are recalculated for a remnants page only, since the totals labels stand there.
      Attempt([&] { Rebuild(r, !receipts); });
    });
  };
  search(StockKind::Film, true, PageSearch::Number, EditSearchNum);
  search(StockKind::Film, true, PageSearch::Date, EditFilmDeliveryDate);
  search(StockKind::Harpoon, false, PageSearch::Name, EditHarpoonName);
  search(StockKind::Harpoon, true, PageSearch::Name, EditHarpoonReceiptName);
  search(StockKind::Component, false, PageSearch::Name, EditComponentName);
  search(StockKind::Component, true, PageSearch::Name, EditComponentReceiptName);
  search(StockKind::Component, true, PageSearch::Date, EditComponentDeliveryDate);
  for (QCheckBox* box : {CheckFilmWrittenOff, CheckHarpoonWrittenOff, CheckComponentWrittenOff})
    connect(box, &QCheckBox::toggled, this, [this, box] {
      const StockKind kind = box == CheckFilmWrittenOff      ? StockKind::Film
                             : box == CheckHarpoonWrittenOff ? StockKind::Harpoon
                                                             : StockKind::Component;
      // toggled is emitted after the box has changed, so Request already reads the new state.
      PageRequest r = Request(kind, true);
      r.search = PageSearch::WrittenOff;
      Attempt([&] { Rebuild(r, false); });
    });
  // Connects one box of a texture and colour pair, so it is called twice for each pair. The
  // request carries the text of both boxes, and search says which of the two was changed last.
  auto filmFilter = [this](QComboBox* texture, QComboBox* colour, bool receipts, bool byTexture) {
    QComboBox* changed = byTexture ? texture : colour;
    // editTextChanged covers typing as well as choosing an entry, so both refilter the page.
    connect(changed, &QComboBox::editTextChanged, this, [this, texture, colour, receipts, byTexture] {
      PageRequest r = Request(StockKind::Film, receipts);
      r.search = byTexture ? PageSearch::Texture : PageSearch::Colour;
      r.texture = texture->currentText();
      r.colour = colour->currentText();
      Attempt([&] { Rebuild(r, !receipts); });
    });
    // The colours of a texture are loaded when one of its entries is activated, not at each letter
    // typed. The test on byTexture keeps the second call for the same pair from connecting this
    // twice.
    if (byTexture)
      connect(texture, &QComboBox::activated, this,
              [this, texture, colour] { Attempt([&] { FillColours(colour, texture->currentIndex()); }); });
  };
  filmFilter(ComboFaktura, ComboColor, false, true);
  filmFilter(ComboFaktura, ComboColor, false, false);
  filmFilter(ComboFaktura1, ComboColor1, true, true);
  filmFilter(ComboFaktura1, ComboColor1, true, false);
  connect(ButtonResetFilters, &QPushButton::clicked, this, [this] { ButtonResetFiltersClick(); });
  connect(ButtonWriteOffRest, &QPushButton::clicked, this, [this] { ButtonWriteOffRestClick(); });
}

// Returning true consumes the key, so the grid does not handle Insert or Delete itself. Other
// events go on to the base class.
bool TFormComp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Insert) {
      InsertClientButtonClick();
      return true;
    }
    if (key == Qt::Key_Delete) {
      DeleteClientButtonClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

TFormComp::Page& TFormComp::PageOf(StockKind kind, bool receipts) {
  // Two pages per kind, remnants first. Harpoon receipts, for example, give (2 - 1) * 2 + 1 = 3,
  // the fourth grid made in BuildPages.
  return *m_pages[(int(kind) - 1) * 2 + (receipts ? 1 : 0)];
}

const TFormComp::Page& TFormComp::PageOf(StockKind kind, bool receipts) const {
  return *m_pages[(int(kind) - 1) * 2 + (receipts ? 1 : 0)];
}

QTabWidget* TFormComp::SubPages(StockKind kind) const {
  return kind == StockKind::Film ? PagesFilm : kind == StockKind::Harpoon ? PagesHarpoon : PagesComponents;
}

QCheckBox* TFormComp::WrittenOffBox(StockKind kind) const {
  return kind == StockKind::Film      ? CheckFilmWrittenOff
         : kind == StockKind::Harpoon ? CheckHarpoonWrittenOff
                                      : CheckComponentWrittenOff;
}

// The bounds turn an index of -1, which a tab widget gives when no tab is current, into the film
// kind instead of a value outside the enumeration.
StockKind TFormComp::Kind() const { return StockKind(qBound(0, PagesStockKind->currentIndex(), 2) + 1); }

bool TFormComp::OnReceipts() const { return SubPages(Kind())->currentIndex() == 1; }

// Returns the id of the chosen store, or 0 for all stores. Box index 2, for example, gives
// m_stores[1].
int TFormComp::Store() const {
  const int i = ComboBoxsclad->currentIndex();
  return i >= 1 && i <= m_stores.size() ? m_stores[i - 1].id : 0;
}

const vls::RowSet& TFormComp::Rows(StockKind kind, bool receipts) const { return PageOf(kind, receipts).rows; }

QTableWidget* TFormComp::Grid(StockKind kind, bool receipts) const { return PageOf(kind, receipts).grid; }

QStringList TFormComp::TotalsShown(StockKind kind) const {
  QStringList texts;
  for (QLabel* l : kind == StockKind::Film ? FilmTotals : HarpoonTotals) texts << l->text();
  return texts;
}

// The plain request of a page, with its store and written-off toggle but without a search. Callers
// add their search to it. The toggle counts for receipts alone, so a ticked box does not reach a
// remnants query.
PageRequest TFormComp::Request(StockKind kind, bool receipts) const {
  PageRequest r;
  r.kind = kind;
  r.receipts = receipts;
  r.store = Store();
  r.writtenOff = receipts && WrittenOffBox(kind)->isChecked();
  return r;
}

// Takes a snapshot of what the user sees for the commands to work on. Callers that open a dialog
// or reread the page should take it beforehand, because FillGrid moves the cursor back to the
// first row.
WarehouseView TFormComp::View() const {
  WarehouseView v;
  v.kind = Kind();
  v.receipts = OnReceipts();
  v.store = Store();
  v.writtenOff = WrittenOffBox(v.kind)->isChecked();
  // The batch comes from the receipts page of the kind even while the remnants are in view.
  // v.receipts tells the two cases apart, and EditClientButtonClick tests it before it uses the
  // batch.
  const Page& page = PageOf(v.kind, true);
  const int row = page.grid->currentRow();
  // A grid without a current cell reports row -1, and then the batch fields keep their default
  // values.
  if (row >= 0 && row < page.rows.recordCount()) {
    v.batch = components::id_index.valueAt(page.rows, row).toLongLong();
    v.batchNumber = components::numord.valueAt(page.rows, row).toString();
    v.batchName = BatchName(v.kind, page, row);
  }
  return v;
}

// Reads the text as the grid shows it, which already holds looked-up names such as the supplier's.
// It searches the receipts columns, so page has to be the receipts page of kind. An unknown field
// or a cell without an item gives an empty text.
QString TFormComp::ReceiptCell(StockKind kind, const Page& page, int row, const char* field) const {
  const QList<Column>& columns = Columns(kind, true);
  for (int c = 0; c < columns.size(); ++c)
    if (qstrcmp(columns[c].field, field) == 0)
      return page.grid->item(row, c) ? page.grid->item(row, c)->text() : QString();
  return QString();
}

QString TFormComp::BatchName(StockKind kind, const Page& page, int row) const {
  // A roll's name is joined from the two grid cells so that it carries the display name of its
  // texture. The other kinds have their name in the row itself.
  if (kind == StockKind::Film)
    return ReceiptCell(kind, page, row, "fakturaname") + QLatin1Char(' ') + ReceiptCell(kind, page, row, "Name_1");
  return components::namecomp.valueAt(page.rows, row).toString();
}

// Runs work and turns its exceptions into messages. It returns true only if work ran to its end,
// so callers that need a result captured by reference have to test the return value before using
// it. The specific handlers stand before std::exception, which would otherwise also take
// std::bad_alloc.
bool TFormComp::Attempt(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const vls::DatabaseError& e) {
    m_ctx.prompt.failure(e);
  } catch (const std::bad_alloc&) {
    m_ctx.prompt.error(QString(), m_ctx.text(kTextOutOfMemory));
  } catch (const std::exception& e) {
    m_ctx.prompt.error(QString(),
                       m_ctx.text(kTextCommandFailed).replace(QLatin1String("%1"), QString::fromUtf8(e.what())));
  }
  return false;
}

// Opens a page with a new request. The query is stored before it is read, so if reading throws,
// the grid keeps its old rows while a later Reopen already uses the new query.
void TFormComp::Rebuild(const PageRequest& request, bool totals) {
  Page& page = PageOf(request.kind, request.receipts);
  page.query = BuildPageQuery(vls::DialectOf(m_ctx.db), request);
  // m_pageFilter is one value for the whole window, not one per page. ShowTotals sums by whatever
  // filter was set last, so it has to be set for the same kind just before.
  m_pageFilter = page.query.totals;
  page.rows = ReadPage(m_ctx.db, page.query);
  FillGrid(request.kind, request.receipts);
  if (totals) ShowTotals(request.kind);
}

// Reads the page again with the query it has, so filters and searches survive a change of the
// data. It leaves m_pageFilter alone, and FillGrid puts the cursor on the first row; callers that
// want another row call LocateBatch afterwards.
void TFormComp::Reopen(StockKind kind, bool receipts) {
  Page& page = PageOf(kind, receipts);
  if (page.query.sql.isEmpty()) page.query = BuildPageQuery(vls::DialectOf(m_ctx.db), Request(kind, receipts));
  page.rows = ReadPage(m_ctx.db, page.query);
  FillGrid(kind, receipts);
}

// Refreshes the page in view. It runs when the store or a tab changes and also after work that may
// have altered the stock, such as an import or a transfer.
void TFormComp::PagesStockKindChange() {
  // The consumption list of a remnants row is another window's; without it
  // editing is offered on the receipts pages only.
  EnableTool(EditClientButton, OnReceipts() || Services != nullptr);
  Attempt([&] {
    const StockKind kind = Kind();
    if (OnReceipts()) {
      // The store and the written-off toggle alone: a search ends here.
      Rebuild(Request(kind, true), false);
      return;
    }
    // The remnants rows keep what their filters last chose (at first the
    // materials of every store); the store reaches their sums, and the
    // totals follow the page and the store alone.
    Page& page = PageOf(kind, false);
    if (page.query.sql.isEmpty()) {
      PageRequest first = Request(kind, false);
      first.store = 0;
      page.query = BuildPageQuery(vls::DialectOf(m_ctx.db), first);
    }
    // Only the totals part of this query is taken. A texture filter left on the page therefore
    // still narrows the rows but not the totals, whereas Rebuild takes both from one request.
    m_pageFilter = BuildPageQuery(vls::DialectOf(m_ctx.db), Request(kind, false)).totals;
    Reopen(kind, false);
    ShowTotals(kind);
  });
}

void TFormComp::ButtonResetFiltersClick() {
  for (QComboBox* box : {ComboFaktura, ComboColor}) {
    // Each of the calls below would emit editTextChanged and run a query. Blocked, the two boxes
    // are emptied first and the page is rebuilt once at the end.
    QSignalBlocker block(box);
    box->setCurrentIndex(-1);
    // Text that was typed without choosing an entry goes with index -1 already, so setting the
    // index changes nothing and the text has to be cleared separately.
    box->setEditText(QString());
  }
  Attempt([&] { Rebuild(Request(StockKind::Film, false), true); });
}

// Replaces the colours in box with those of the chosen texture. An index outside the list, such as
// -1 for typed text, leaves the box unchanged.
void TFormComp::FillColours(QComboBox* box, int textureIndex) {
  if (textureIndex < 0 || textureIndex >= m_textures.size()) return;
  // Clearing and refilling changes the edit text several times, and each change would rebuild the
  // page. The text that stood there is put back at the end, so the colour filter looks the same as
  // before.
  QSignalBlocker block(box);
  const QString typed = box->currentText();
  box->clear();
  for (const ListEntry& c : ColourList(m_ctx.db, m_textures[textureIndex].id)) box->addItem(c.name);
  box->setCurrentIndex(-1);
  box->setEditText(typed);
}

void TFormComp::ShowTotals(StockKind kind) {
  // Components have no totals labels, so there is nothing to sum for them.
  if (kind == StockKind::Component) return;
  const QStringList texts =
      TotalsTexts(kind, SumTotals(m_ctx.db, kind, m_pageFilter), m_ctx.text(kTextUnitM), m_ctx.text(kTextUnitM2));
  const QList<QLabel*>& labels = kind == StockKind::Film ? FilmTotals : HarpoonTotals;
  // The shorter of the two lists ends the loop, so a difference in length leaves labels unchanged
  // instead of reading past the end.
  for (int i = 0; i < labels.size() && i < texts.size(); ++i) labels[i]->setText(texts[i]);
}

// Fills the grid from page.rows in two steps for each record: the texts are collected under their
// field names, then the columns pick theirs. This way one piece of code serves column lists of
// different order, and a text that no column asks for is simply not shown.
void TFormComp::FillGrid(StockKind kind, bool receipts) {
  Page& page = PageOf(kind, receipts);
  vls::RowSet& rows = page.rows;
  QTableWidget* grid = page.grid;
  const QList<Column>& columns = Columns(kind, receipts);
  const QStringList harpoonTypes{m_ctx.text(txt::VisibleStock), m_ctx.text(txt::InvisibleStock)};
  QHash<int, QString> suppliers;
  for (const ListEntry& s : m_suppliers) suppliers.insert(s.id, s.name);
  const QHash<int, double>& widths = m_widths;
  QHash<int, QString> textureNames;
  for (const ListEntry& t : m_textures) textureNames.insert(t.id, t.name);
  const int store = Store();
  // Sets exactly one grid row per record, which upholds the match between grid row and record
  // index. With no records the grid is left without a current row.
  grid->setRowCount(rows.recordCount());
  for (rows.first(); !rows.eof(); rows.next()) {
    const int r = rows.currentRow();
    QHash<QString, QString> cell;
    if (receipts) {
      const double spisan = components::Lspisan.in(rows);
      cell[QStringLiteral("numord")] = components::numord.in(rows);
      // The supplier is stored as text whose leading integer is the id. An empty field and an id
      // missing from m_suppliers both give an empty cell.
      cell[QStringLiteral("namepostav")] =
          components::postav.in(rows).isEmpty() ? QString() : suppliers.value(LeadingInt(components::postav.in(rows)));
      cell[QStringLiteral("datepost")] = DateCell(components::datepost.value(rows));
      cell[QStringLiteral("datespis")] = DateCell(components::datespis.value(rows));
      for (const records::Column<double>& p : {components::sprice1, components::sprice2, components::sprice3})
        cell[p.name()] = Price(p.value(rows), m_ctx.currency);
      for (const records::Column<double>& b : {components::LAll, components::Lrezerv, components::Lbrak,
                                               components::Lprezerv, components::Lspisan, components::LOst})
        cell[b.name()] = QuantityText(b.in(rows));
      // The column shows what was written off less what was used, not the stored Lisp itself: with
      // 10 written off and 7.5 used it shows 2.5.
      cell[QStringLiteral("Lisp")] = QuantityText(spisan - components::Lisp.in(rows));
      if (kind == StockKind::Film) {
        const int texture = components::id_faktura.in(rows);
        // The display name is preferred, and a texture missing from the list falls back to the
        // name that came with the row.
        cell[QStringLiteral("fakturaname")] = textureNames.value(texture, kFilmTextureName.in(rows));
        cell[QStringLiteral("Name_1")] = kFilmColourName.in(rows);
      } else {
        cell[QStringLiteral("namecomp")] = components::namecomp.in(rows);
        cell[QStringLiteral("edizmer")] = components::edizmer.in(rows);
        if (kind == StockKind::Harpoon)
          cell[QStringLiteral("namegarp")] = HarpoonTypeName(components::id_faktura.in(rows), harpoonTypes);
      }
    } else {
      // A film remnant is identified by texture and colour, the other kinds by their article
      // alone, with colour 0.
      const int item = kind == StockKind::Film ? components::id_faktura.in(rows) : components::id_comp.in(rows);
      const int colour = kind == StockKind::Film ? components::id_color.in(rows) : 0;
      // The rows only say which materials to list. Their figures are summed here, one call per
      // row, for the store chosen now, so a change of store needs the grid filled again even if
      // the query is the same.
      const RemnantBalances b = SumRemnant(m_ctx.db, kind, item, colour, store);
      cell[QStringLiteral("LAll")] = QuantityText(b.all);
      cell[QStringLiteral("Lbrak")] = QuantityText(b.brak);
      cell[QStringLiteral("Lrezerv")] = QuantityText(b.rezerv);
      cell[QStringLiteral("Lprezerv")] = QuantityText(b.prezerv);
      cell[QStringLiteral("Lspisan")] = QuantityText(b.spisan);
      cell[QStringLiteral("Lisp")] = QuantityText(b.overspend());
      cell[QStringLiteral("LOst")] = QuantityText(b.ost);
      cell[QStringLiteral("LostReal")] = QuantityText(b.actual());
      if (kind != StockKind::Film) cell[QStringLiteral("namecomp")] = components::namecomp.in(rows);
      if (kind == StockKind::Harpoon)
        cell[QStringLiteral("namegarp")] = HarpoonTypeName(components::id_faktura.in(rows), harpoonTypes);
      if (kind == StockKind::Film) {
        // The colour has to be stored first, because the remnants' film name is built from it:
        // texture "A" and colour "B" read "A-B".
        cell[QStringLiteral("Name_1")] = kFilmColourName.in(rows);
        if (textureNames.contains(item))
          cell[QStringLiteral("fakturaname")] =
              textureNames.value(item) + QLatin1Char('-') + cell[QStringLiteral("Name_1")];
        cell[QStringLiteral("Lotxod")] = QuantityText(b.otxod);
        cell[QStringLiteral("Lobrez")] = QuantityText(b.obrez);
        // Areas are length times width. The factor 0.01 turns the width into metres, so a width of
        // 320 and a length of 10 give 3.2 * 10 = 32 square metres. A texture without a known width
        // leaves these four cells empty.
        if (widths.contains(item)) {
          const double w = widths.value(item) * 0.01;
          cell[QStringLiteral("AllS")] = QuantityText(w * b.all);
          cell[QStringLiteral("SOst")] = QuantityText(w * b.ost);
          cell[QStringLiteral("Sspis")] = QuantityText(w * b.spisan);
          cell[QStringLiteral("Sprezerv")] = QuantityText(w * b.prezerv);
        }
      }
    }
    const bool light = r % 2 == 0;
    for (int c = 0; c < columns.size(); ++c) {
      // The grid takes over the new item and deletes the one it replaces, so refilling leaks
      // nothing.
      auto* item = new QTableWidgetItem(cell.value(QString::fromLatin1(columns[c].field)));
      item->setBackground(CellColour(columns[c].band, light));
      // The backgrounds are fixed light colours, so the text colour is fixed too. The palette of a
      // dark desktop would otherwise put light text on them.
      item->setForeground(Qt::black);
      if (columns[c].bold) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
      }
      item->setTextAlignment(Qt::AlignVCenter | (columns[c].right ? Qt::AlignRight : Qt::AlignLeft));
      grid->setItem(r, c, item);
    }
  }
  // The loop leaves the record cursor behind the last record. It goes back to the first so that it
  // agrees with the current cell set below.
  rows.first();
  // The names that tell the rows apart are read whole, up to forty
  // characters.
  for (int c = 0; c < columns.size(); ++c)
    if (columns[c].band == Band::Ident && !columns[c].hidden) {
      const int header = grid->horizontalHeader()->sectionSizeHint(c);
      grid->resizeColumnToContents(c);
      const int content = grid->columnWidth(c);
      // The width follows the contents but stays between the header and a cap. With a header of
      // 90, contents of 600 and an average character of 8, the cap is 320 and so is the column.
      // The inner qMax raises the cap to a header wider than it, since qBound needs its lower
      // limit not to exceed the upper one.
      grid->setColumnWidth(c, qBound(header, content, qMax(header, grid->fontMetrics().averageCharWidth() * 40)));
    }
  // Selecting the first row gives the commands a batch to work on straight after loading.
  if (rows.recordCount() > 0) grid->setCurrentCell(0, 0);
}

void TFormComp::ToolButtonImportTorg13Click() {
  vls::FileDialogRequest request;
  request.title = m_ctx.text(kTextTorg13Title);
  request.filter = m_ctx.text(kTextTorg13Files) + QStringLiteral(" *.xlsx|*.xlsx");
  request.defaultExtension = QStringLiteral("xlsx");
  const std::optional<vls::FileChoice> choice = m_ctx.prompt.openFile(request);
  if (!choice) return;
  QList<QStringList> records;
  SheetReadFailure why;
  // The technical detail goes to the log and the user is told in the program's language. Nothing
  // has been written to the database at this point.
  if (!ReadSheetRecords(choice->path, &records, &why)) {
    qCWarning(lcWarehouseWindow).noquote() << "TORG-13 workbook not read:" << why.detail;
    m_ctx.prompt.error(QString(), SheetFailureText(choice->path, why, m_ctx.text));
    return;
  }
  Torg13Result result;
  const int store = Warehouse::TargetStore(View(), m_ctx.currentStore);
  // The records are already in memory, so only the import itself can fail here. Attempt has then
  // shown the message and the rest is skipped.
  if (!Attempt([&] { result = ImportTorg13(m_ctx.db, records, store, QDate::currentDate()); })) return;
  if (result.alreadyStored) {
    m_ctx.prompt.information(QString(), m_ctx.text(kTextBatchAlreadyStored));
    return;
  }
  // The page is refreshed before the messages, so the new batches are already visible behind them.
  PagesStockKindChange();
  // These lines join the other errors before the length is measured, since both end up in the same
  // message or file.
  for (const QString& line : result.outOfRange)
    result.errors += m_ctx.text(kTextTorg13OutOfRange).replace(QLatin1String("%1"), line) + u'\n';
  // A text of up to 299 characters fits in the message box. From 300 on it goes to a file and the
  // box names the path.
  if (result.errors.size() < 300) {
    m_ctx.prompt.information(QString(), result.errors);
    return;
  }
  const QString path = QDir(m_ctx.dataFolder.isEmpty() ? QDir::currentPath() : m_ctx.dataFolder)
                           .filePath(QStringLiteral("log_error.txt"));
  QFile log(path);
  // Truncating means the file holds the messages of the latest such import only.
  if (log.open(QIODevice::WriteOnly | QIODevice::Truncate)) log.write(result.errors.toUtf8());
  m_ctx.prompt.information(QString(), m_ctx.text(kTextImportErrorsInFile) + QLatin1Char('\n') + path);
}

namespace {

// Export and import share this path, so the workbook that was exported is the one a later import
// reads. Without a data folder the current directory is used.
QString StockBasePath(const QString& folder) {
  return QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(QStringLiteral("data.xlsx"));
}

// The progress window of the stock base export and import: its caption and
// label follow the stage, its bar the rows of that stage.
class StockBaseProgressWindow {
 public:
  // Keeps a reference to text and does not copy it, so the texts have to outlive this object. Both
  // callers pass the one in m_ctx.
  StockBaseProgressWindow(QWidget* parent, const WarehouseText& text) : m_parent(parent), m_text(text) {}

  void operator()(StockBaseStage stage, int percent) {
    // The defaults belong to the export stages, where only the label changes. The import stages,
    // Loading and Recomputing, replace the caption as well.
    vls::TextId caption = kTextBuildingReport;
    vls::TextId label = kTextByFilm;
    switch (stage) {
      case StockBaseStage::Textures:
      case StockBaseStage::Film:
        break;
      case StockBaseStage::Harpoon:
        label = txt::Harpoon;
        break;
      case StockBaseStage::Components:
        label = txt::Components;
        break;
      case StockBaseStage::Cells:
        label = kTextFormatting;
        break;
      case StockBaseStage::Loading:
        caption = txt::DownloadData;
        label = txt::LoadPlanwindow;
        break;
      case StockBaseStage::Recomputing:
        caption = label = kTextRecomputing;
        break;
    }
    // The dialog is made on the first report, so work that fails before its first stage never
    // shows one.
    if (!m_dialog) {
      // The null text for the cancel button means that the dialog has no such button, so the user
      // cannot stop the work halfway.
      m_dialog = std::make_unique<QProgressDialog>(QString(), QString(), 0, 100, m_parent);
      m_dialog->setObjectName(QStringLiteral("FormInfo"));
      m_dialog->setWindowModality(Qt::WindowModal);
      m_dialog->setMinimumDuration(0);
    }
    m_dialog->setWindowTitle(m_text(caption));
    m_dialog->setLabelText(m_text(label));
    // For a modal dialog setValue also processes pending events, which is what repaints the bar
    // while the work runs in this same thread.
    m_dialog->setValue(percent);
  }

  void close() { m_dialog.reset(); }

 private:
  QWidget* m_parent;
  const WarehouseText& m_text;
  std::unique_ptr<QProgressDialog> m_dialog;
};

}  // namespace

void TFormComp::ToolButtonExportBaseClick() {
  const QString path = StockBasePath(m_ctx.dataFolder);
  QString why;
  bool written = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  {
    // Passed on below through std::ref. The object holds a unique_ptr and cannot be copied into a
    // std::function, and close() has to reach the very window that the reports opened. The inner
    // block removes it before the cursor is restored.
    StockBaseProgressWindow progress(this, m_ctx.text);
    Attempt([&] {
      vls::ui::ClosingOnFailure(
          [&] { progress.close(); },
          [&] { written = ExportStockBase(m_ctx.db, m_ctx.catalog, m_ctx.langIndex, path, &why, std::ref(progress)); });
    });
  }
  // Reached after a failure too, because Attempt catches the exceptions. Each override cursor has
  // to be matched by one restore.
  QApplication::restoreOverrideCursor();
  // written stays false in two cases. If the export returned a reason it is shown here with the
  // path; if it threw, Attempt has already reported it and why may be empty.
  if (!written) {
    if (!why.isEmpty()) m_ctx.prompt.error(QString(), path + QLatin1Char('\n') + why);
    return;
  }
  if (Services) Services->OpenDocument(path);
}

void TFormComp::ToolButtonImportBaseClick() {
  if (m_ctx.prompt.question(m_ctx.text(kTextInformation), m_ctx.text(txt::Load) + QLatin1Char('?'),
                            vls::PromptButtons::YesNo) != vls::PromptAnswer::Yes)
    return;
  const QString path = StockBasePath(m_ctx.dataFolder);
  QString why;
  StockBaseImport result;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Collected before the import starts, because the import is handed the receipts queries for the
  // recomputation at its end.
  const QList<PageQuery> lists = ReceiptLists();
  {
    StockBaseProgressWindow progress(this, m_ctx.text);
    Attempt([&] {
      vls::ui::ClosingOnFailure(
          [&] { progress.close(); },
          [&] { result = ImportStockBase(m_ctx.db, path, m_ctx.stockBlocked, lists, &why, std::ref(progress)); });
    });
  }
  QApplication::restoreOverrideCursor();
  // This message is for a workbook that could not be read. Exceptions have already been reported
  // by Attempt, and the film remnants are shown afterwards in either case.
  if (!result.readable && result.sheetFailure.kind != SheetReadFailure::Kind::None) {
    qCWarning(lcWarehouseWindow).noquote() << "stock base workbook not read:" << why;
    m_ctx.prompt.error(QString(), SheetFailureText(path, result.sheetFailure, m_ctx.text));
  }
  // The import ends with the recomputation, which leaves the film remnants shown.
  ShowFilmRemnants();
}

void TFormComp::ToolButtonIntakeSheetClick() {
  if (!Services) return;
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("TFormDlgPrihod"));
  dialog.setWindowTitle(m_ctx.text(kTextIntakeCaption));
  auto* form = new QFormLayout(&dialog);
  // The supplier and date boxes are members that live as long as the window. That is how the last
  // choice is still there when the dialog, which is made anew each time, opens again.
  if (!IntakeSupplier) {
    // Made once; the choices stay for the next sheet.
    IntakeSupplier = new QComboBox(this);
    IntakeSupplier->setObjectName(QStringLiteral("ComboBox1"));
    IntakeSupplier->addItem(m_ctx.text(kTextNoSupplier));
    for (const ListEntry& s : m_suppliers) IntakeSupplier->addItem(s.name);
    IntakeDate = vls::ui::DayPicker(this, "DateBeg", QDate::currentDate());
  }
  // Adding a box to the form makes it a child of the dialog on the stack, which deletes its
  // children at the end of this function. The boxes therefore have to go back to the window after
  // exec, before any return, or the members would point at deleted widgets.
  form->addRow(m_ctx.text(txt::Provider), IntakeSupplier);
  form->addRow(m_ctx.text(kTextIntakeDay), IntakeDate);
  // Hidden between two sheets.
  IntakeSupplier->show();
  IntakeDate->show();
  // Room for the whole caption in the title bar.
  dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 160);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(m_ctx.text(txt::OK), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ButtonOK"));
  buttons->addButton(m_ctx.text(txt::Cancel), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("Buttoncancel"));
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  const int accepted = dialog.exec();
  // The boxes outlive the dialog for the next sheet.
  IntakeSupplier->setParent(this);
  IntakeDate->setParent(this);
  IntakeSupplier->hide();
  IntakeDate->hide();
  // Cancel is tested only here, after the boxes have been taken back from the dialog.
  if (accepted != QDialog::Accepted) return;
  const int s = IntakeSupplier->currentIndex();
  // Entry 0 means no particular supplier and gives an empty optional. Entry s stands for
  // m_suppliers[s - 1].
  const std::optional<int> supplier =
      s >= 1 && s <= m_suppliers.size() ? std::optional<int>(m_suppliers[s - 1].id) : std::nullopt;
  QList<IntakeLine> lines;
  if (!Attempt([&] { lines = IntakeLines(m_ctx.db, int(Kind()), Store(), supplier, IntakeDate->date()); })) return;
  Services->PrintIntake(lines, IntakeDate->date(), IntakeSupplier->currentText());
}

// Brings the commands that depend on Services in line with it. BuildPages leaves its buttons
// disabled, so they stay that way until this is called. The edit command is not handled here:
// PagesStockKindChange sets it, because it also depends on the page.
void TFormComp::EnableOptionalCommands() {
  for (QPushButton* b : {ButtonFilmReceiptInvoice, ButtonHarpoonReceiptInvoice, ButtonComponentReceiptInvoice})
    b->setEnabled(Services != nullptr);
  EnableTool(ToolButtonIntakeSheet, Services != nullptr);
  EnableTool(ToolButtonExportBase, Services != nullptr);
  for (QPushButton* b : {ButtonFilmWriteOffCheck, ButtonHarpoonWriteOffCheck, ButtonComponentWriteOffCheck})
    b->setEnabled(Services != nullptr);
  EnableTool(ToolButtonStoreTransfer, Services && Services->CanTransferStores());
  EnableTool(ToolButtonRemnantsReport, Services != nullptr);
}

void TFormComp::ToolButtonRemnantsReportClick() {
  if (Services) Services->ReportRemnants(Store());
}

void TFormComp::ToolButtonStoreTransferClick() {
  bool opened = false;
  // The tests run from left to right, so Services is not used when it is null. The page is reread
  // only if the call completed and reported true.
  if (!Services || !Services->CanTransferStores() || !Attempt([&] { opened = Services->TransferStores(); }) || !opened)
    return;
  // The transfer moved material: show the balances after it.
  PagesStockKindChange();
}

void TFormComp::ButtonWriteOffCheckClick() {
  if (!Services || !OnReceipts()) return;
  const StockKind kind = Kind();
  const Page& page = PageOf(kind, true);
  const int row = page.grid->currentRow();
  // Without a batch under the cursor there is nothing to check.
  if (row < 0 || row >= page.rows.recordCount()) return;
  const QString name = page.rows.hasField(components::namecomp.name())
                           ? components::namecomp.valueAt(page.rows, row).toString()
                           : QString();
  // The batch is identified to the service by id_comp, whereas View and LocateBatch use id_index.
  // On a receipts row the article is in id_compname.
  const int batch = variantToInt(components::id_comp.valueAt(page.rows, row));
  Attempt([&] { Services->ShowBatchConsumption(kind, batch, name); });
}

void TFormComp::ButtonReceiptInvoiceClick() {
  if (!Services || !OnReceipts()) return;
  const StockKind kind = Kind();
  const Page& page = PageOf(kind, true);
  const int row = page.grid->currentRow();
  // A page without batches gives the template as it is.
  std::optional<ReceiptLine> batch;
  if (row >= 0 && row < page.rows.recordCount()) {
    ReceiptLine& line = batch.emplace();
    auto value = [&](const auto& column) { return column.valueAt(page.rows, row); };
    line.number = value(components::numord).toString();
    line.delivered = variantToDouble(value(components::datepost));
    // The row stores only the supplier's id, so the name is taken from the cell that FillGrid has
    // already filled.
    line.supplier = ReceiptCell(kind, page, row, "namepostav");
    line.quantity = variantToDouble(value(components::LAll));
    line.price = variantToDouble(value(components::sprice2));
    line.name = BatchName(kind, page, row);
    // A texture without a known width counts as 100, which at the 0.01 scale used in FillGrid is
    // one metre.
    if (kind == StockKind::Film) {
      // A roll's price is per square metre: the amount counts its width.
      line.width = m_widths.value(variantToInt(value(components::id_faktura)), 100);
      line.unit = QStringLiteral("м.п.");
    } else {
      // Only components carry a unit of their own in the row. Harpoon is counted in linear metres,
      // like film.
      line.unit = kind == StockKind::Component ? value(components::edizmer).toString() : QStringLiteral("м.п.");
    }
  }
  Services->PrintReceipt(batch);
}

// Moves both the record cursor and the grid's current cell to the batch. If the page's filter
// hides it, the result is false and the grid's cursor stays where it is.
bool TFormComp::LocateBatch(StockKind kind, qint64 idIndex) {
  Page& page = PageOf(kind, true);
  if (!page.rows.locate(components::id_index.name(), idIndex)) return false;
  page.grid->setCurrentCell(page.rows.currentRow(), 0);
  return true;
}

BatchDialog& TFormComp::DialogOf(StockKind kind) { return *m_dialogs[int(kind) - 1]; }

void TFormComp::InsertClientButtonClick() {
  const StockKind kind = Kind();
  // The target store is fixed before the tab changes and the dialog opens, so the dialog and
  // AddBatch get the same one.
  const int store = Warehouse::TargetStore(View(), m_ctx.currentStore);
  // Preselect what the grid's current row shows.
  const Page& source = PageOf(kind, OnReceipts());
  const int row = source.grid->currentRow();
  // Gives -1, meaning nothing to preselect, when no row is current or the page's query has no such
  // field.
  auto value = [&](const records::Column<int>& column) {
    return row >= 0 && row < source.rows.recordCount() && source.rows.hasField(column.name())
               ? column.valueAt(source.rows, row).toInt()
               : -1;
  };
  // The article's id has a different column on each page: id_compname on a receipts row, where
  // id_comp is the batch, and id_comp on a remnants row.
  const int article = OnReceipts() ? value(components::id_compname) : value(components::id_comp);
  const QString unit = OnReceipts() && kind == StockKind::Component && row >= 0 && row < source.rows.recordCount()
                           ? components::edizmer.valueAt(source.rows, row).toString()
                           : QString();
  BatchDialog& dialog = DialogOf(kind);
  Attempt([&] { dialog.PrepareNew(store, value(components::id_faktura), value(components::id_color), article, unit); });
  // Switches to the receipts, where the new batch will appear. The values to preselect had to be
  // read before this, because the switch reloads the receipts page through currentChanged.
  SubPages(kind)->setCurrentIndex(1);
  if (dialog.exec() != QDialog::Accepted) return;
  Attempt([&] {
    const std::optional<qint64> key = m_commands.AddBatch(View(), dialog.Input(), store, QDate::currentDate());
    // The query on the page is read again, so a search that is still set may leave the new batch
    // out. LocateBatch then finds nothing and the cursor stays on the first row.
    Reopen(kind, true);
    ShowTotals(kind);
    if (key) LocateBatch(kind, *key);
  });
}

void TFormComp::EditClientButtonClick() {
  const WarehouseView view = View();
  // On a remnants page the command does not edit. It shows the consumption of the row, which needs
  // Services.
  if (!view.receipts) {
    if (Services) {
      Page& page = PageOf(view.kind, false);
      // Moving about the grid does not move the record cursor, which FillGrid left on the first
      // record. It has to be set to the grid's row before the row set is handed on.
      page.rows.setCurrentRow(page.grid->currentRow());
      Attempt([&] { Services->ShowConsumption(view.kind, page.rows); });
    }
    return;
  }
  // No batch is selected, for instance on an empty page.
  if (view.batch <= 0) return;
  Page& page = PageOf(view.kind, true);
  page.rows.setCurrentRow(page.grid->currentRow());
  BatchDialog& dialog = DialogOf(view.kind);
  Attempt([&] { dialog.PrepareEdit(page.rows); });
  if (dialog.exec() != QDialog::Accepted) return;
  Attempt([&] {
    // The page is reread only if the command reports a change. LocateBatch comes last, since
    // rereading puts the cursor on the first row; it uses the id from the snapshot taken before
    // the dialog.
    if (m_commands.EditBatch(view, dialog.Input())) {
      Reopen(view.kind, true);
      ShowTotals(view.kind);
      LocateBatch(view.kind, view.batch);
    }
  });
}

void TFormComp::DeleteClientButtonClick() {
  const WarehouseView view = View();
  Page& page = PageOf(view.kind, true);
  const int row = page.grid->currentRow();
  // The row that follows the deleted one keeps the cursor.
  const qint64 next =
      row + 1 < page.rows.recordCount() ? components::id_index.valueAt(page.rows, row + 1).toLongLong() : 0;
  Attempt([&] {
    if (!m_commands.DeleteBatch(view)) return;
    Reopen(view.kind, true);
    if (next > 0) LocateBatch(view.kind, next);
  });
}

void TFormComp::ToolButtonWriteOffClick() {
  const WarehouseView view = View();
  Attempt([&] {
    // Only a command that reports a change has the receipts reread. The query is the same, so
    // whether the batch remains listed depends on the filter of the page.
    if (m_commands.WriteOffBatch(view)) Reopen(view.kind, true);
  });
}

void TFormComp::ToolButtonReturnWriteOffClick() {
  const WarehouseView view = View();
  Attempt([&] {
    if (m_commands.ReturnBatch(view)) Reopen(view.kind, true);
  });
}

void TFormComp::ButtonWriteOffRestClick() {
  const WarehouseView view = View();
  // The command belongs to the harpoon receipts page, and on other pages it ends here without a
  // message.
  if (view.kind != StockKind::Harpoon || !view.receipts) return;
  Attempt([&] {
    // The result is a count, and 0 leaves the page and its cursor as they are.
    if (m_commands.RestWriteOff(view, QDate::currentDate()) > 0) {
      Reopen(view.kind, true);
      LocateBatch(view.kind, view.batch);
    }
  });
}

// Returns the receipts queries in the order film, harpoon, component. A page not opened yet gets
// its first query here, which stays stored for a later Reopen. An opened page contributes the
// query it has, including its last search.
QList<PageQuery> TFormComp::ReceiptLists() {
  QList<PageQuery> lists;
  for (StockKind kind : {StockKind::Film, StockKind::Harpoon, StockKind::Component}) {
    Page& page = PageOf(kind, true);
    if (page.query.sql.isEmpty()) page.query = BuildPageQuery(vls::DialectOf(m_ctx.db), Request(kind, true));
    lists << page.query;
  }
  return lists;
}

// The last call is needed even though changing a tab reloads by itself: when both tabs already
// stand at 0, no currentChanged is emitted and the page would keep its old figures.
void TFormComp::ShowFilmRemnants() {
  PagesStockKind->setCurrentIndex(0);
  PagesFilm->setCurrentIndex(0);
  PagesStockKindChange();
}

// Does the recomputation on its own, with a progress window and a wait cursor. As after the stock
// base import, the film remnants are shown at the end whether or not it succeeded.
void TFormComp::ToolButtonRecomputeBalancesClick() {
  const QList<PageQuery> lists = ReceiptLists();
  QProgressDialog progress(m_ctx.text(kTextRecomputing), QString(), 0, 100, this);
  progress.setWindowTitle(m_ctx.text(kTextRecomputing));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Attempt([&] {
    vls::ui::ClosingOnFailure([&] { progress.close(); },
                              [&] { m_commands.Recompute(lists, [&](int p) { progress.setValue(p); }); });
  });
  QApplication::restoreOverrideCursor();
  progress.close();
  ShowFilmRemnants();
}

void TFormComp::ToolButtonServeWaitingClick() {
  const CDataCatalog* catalog = m_ctx.catalog;
  QHash<int, QString> articles;
  // The names are read in advance into two tables, so the lookup passed to ServeWaitingPositions
  // runs no query of its own. Harpoon and component articles share one table keyed by id.
  Attempt([&] {
    for (StockKind kind : {StockKind::Harpoon, StockKind::Component})
      for (const ListEntry& a : ArticleList(m_ctx.db, kind)) articles.insert(a.id, a.name);
  });
  // Keyed by texture and colour together, because a film is only identified by the pair. The extra
  // value of a link is its colour.
  QHash<QPair<int, int>, QString> films;
  Attempt([&] {
    for (const ListEntry& link : FilmLinks(m_ctx.db)) {
      const int t = catalog ? catalog->IndexOfFactura(link.id) : -1;
      const QString textureName = t >= 0 ? catalog->Factura(t).displayname : QString();
      // A texture missing from the catalogue leaves the left part empty, so that only the dash and
      // the colour's name remain.
      films.insert({link.id, link.extra}, textureName + QStringLiteral(" - ") + link.name);
    }
  });
  // Kind 1 is film and is looked up by the pair; the other kinds ignore colour. An empty optional
  // says that the item is unknown, which differs from an item with an empty name.
  auto name = [&](int kind, int item, int colour) -> std::optional<QString> {
    if (kind == 1) {
      const auto it = films.constFind({item, colour});
      return it == films.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    const auto it = articles.constFind(item);
    return it == articles.constEnd() ? std::nullopt : std::optional<QString>(*it);
  };
  // Three outcomes are kept apart: no value means that the walk did not take place or failed, an
  // empty list that it ended without errors, and a filled list holds what could not be served.
  std::optional<QStringList> errors;
  std::unique_ptr<QProgressDialog> progress;
  auto step = [&](int p) {
    // Shown once the question is answered and the walk begins.
    if (!progress) {
      progress = std::make_unique<QProgressDialog>(m_ctx.text(kTextCorrection), QString(), 0, 100, this);
      progress->setWindowTitle(m_ctx.text(kTextCorrection));
      progress->setWindowModality(Qt::WindowModal);
      progress->setMinimumDuration(0);
    }
    progress->setValue(p);
  };
  Attempt([&] {
    vls::ui::ClosingOnFailure([&] { progress.reset(); },
                              [&] { errors = m_commands.ServeWaitingPositions(name, step); });
  });
  // Removes the progress window before the message below can open, also after a run that ended
  // normally.
  progress.reset();
  if (!errors) return;
  // The positions just bound changed the batches' balances the page shows.
  PagesStockKindChange();
  if (errors->isEmpty()) return;
  m_ctx.prompt.information(QString(), m_ctx.text(kTextUnservedErrors));
  if (Services) Services->ShowUnserved(*errors);
}

}  // namespace vls::stock::ui

#include "moc_warehousewindow.cpp"
