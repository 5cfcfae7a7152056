/*
 * Shows the price list as a tabbed window and turns toolbar clicks, grid edits and searches into
 * database writes or reads. Reload builds a query from the current tab, its search box and the
 * type filter, puts the result in QueryPriceList, and FillGrid copies that into the page's grid.
 * Grid row r stands for record r of QueryPriceList, and the row helpers and commands read keys and
 * values through that match. Commands write through PriceList inside Attempt, then usually reload
 * and select the affected row again by its key. The column tables decide for each page what is
 * shown and what can be typed over.
 */
#include "catalog/ui/pricelistwindow.h"

#include "catalog/datacatalog.h"
#include "catalog/pricelist.h"
#include "catalog/pricepages.h"
#include "images/textids.h"
#include "catalog/textids.h"

#include "platform/prompt.h"
#include "platform/records/components.h"
#include "platform/records/faktura.h"
#include "platform/schema/rowwrite.h"
#include "platform/ui/titlefit.h"

#include <QComboBox>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace components = vls::records::components;
namespace faktura = vls::records::faktura;
namespace records = vls::records;
using records::Set;

namespace catalog::ui {

namespace {

// A column of a page's grid: the field shown, its title (a text number; kIdTitle
// the fixed "Id", kLevelTitle + n the wholesale level n), whether the price
// is edited in the grid, and whether it is hidden.
constexpr int kIdTitle = -1;
// Levels 1 to 5 become -99 to -95. The header loop takes a title below -90 for a level, so
// kIdTitle and the positive text numbers stay clear of that range.
constexpr int kLevelTitle = -100;
struct PriceColumn {
  // The name that CellText looks up. It need not be a column of the loaded rows: uroven, nametype
  // and fakturaname are worked out from other columns.
  const char* field;
  int title;
  bool editable = false;
  bool hidden = false;
};

// Appends the five wholesale columns to its own copy of the list. One flag covers all five, so a
// page either edits every level in the grid or none of them.
QList<PriceColumn> WithLevels(QList<PriceColumn> cols, bool editable) {
  for (int level = 1; level <= 5; ++level)
    cols.append({level == 1   ? "sprice11"
                 : level == 2 ? "sprice12"
                 : level == 3 ? "sprice13"
                 : level == 4 ? "sprice14"
                              : "sprice15",
                 kLevelTitle + level, editable});
  return cols;
}

// Prices are edited in the grid on the film, components and extra works pages;
// names, units and codes go through the item dialog, which carries them to the
// stock batches and link heads that copy them.
const QList<PriceColumn>& ColumnsOf(int page) {
  // Indexed by page number without a range check, so the entries must keep the same order as
  // kGridNames and kPageTitles. The tables are built on the first call and live on, which is why a
  // reference can be returned.
  static const QList<PriceColumn> pages[kPricePageCount] = {
      WithLevels({{"fakturaname", 301}, {"edizmer", 1370}, {"sprice", 1165, true}, {"sprice1", 1166, true}}, false) +
          QList<PriceColumn>{{"codok", 1419, true}},
      {{"namecomp", 301}, {"edizmer", 1114}, {"sprice", 1165}, {"sprice1", 1166}, {"codok", 1419}},
      WithLevels(
          {{"namecomp", 301}, {"nametype", 1363}, {"edizmer", 1370}, {"sprice", 1165, true}, {"sprice1", 1166, true}},
          true) +
          QList<PriceColumn>{{"codok", 1419}, {"id_comp", kIdTitle}},
      WithLevels({{"namecomp", 1183},
                  {"edizmer", 1370},
                  {"sprice", 1165, true},
                  {"sprice1", 1166, true},
                  {"sprice2", 1421, true},
                  {"sprice3", 1422, true, true}},
                 true),
      {{"namecomp", 1160}, {"edizmer", 1114}, {"sprice", 1165}, {"sprice3", 1422}},
      {{"namecomp", 301}, {"edizmer", 1370}, {"sprice", 1165}, {"sprice1", 1166}, {"codok", 1419}},
      {{"namecomp", 1423}, {"edizmer", 1370}, {"sprice2", 1424}, {"sprice3", 1422, false, true}},
      {{"namecomp", 301}, {"sprice", 1167}, {"uroven", 1168}},
      {{"namecomp", 301}, {"sprice", 1167}, {"uroven", 1169}},
  };
  return pages[page];
}

const char* const kGridNames[kPricePageCount] = {"DBGrid4", "DBGrid5", "DBGrid6", "DBGrid2", "DBGrid7",
                                                 "DBGrid9", "DBGrid8", "DBGrid1", "DBGrid3"};
const int kPageTitles[kPricePageCount] = {207, 191, 1006, 1159, 1160, 1161, 1162, 1163, 1164};

// CellText formats by this test and CellChanged parses by it, so a price is shown and read back
// under the same rule. The prefix takes in sprice, sprice1 and sprice11 alike.
bool IsNumberField(const QString& field) {
  return field.startsWith(QLatin1String("sprice")) || field == QLatin1String("kritost");
}

// A null stays an absent value and is not turned into 0, so a missing price remains distinct from
// a price of zero.
std::optional<double> CellNumber(const QVariant& value) {
  return value.isNull() ? std::nullopt : std::optional<double>(vls::variantToDouble(value));
}

// The typed write of a price edited in the grid, by the field its column
// shows: a texture's retail and dealer price and code, an item's prices.
records::Assignment<faktura::Table> FilmCellValue(const QString& field, const QVariant& value) {
  if (field == QLatin1String("sprice")) return Set(faktura::price, CellNumber(value));
  if (field == QLatin1String("sprice1")) return Set(faktura::priced, CellNumber(value));
  // Reached for codok, the one other column the film page lets the user edit. Another editable
  // film column needs its own line above, or its text would be written to codok.
  return Set(faktura::codok, value.toString());
}

records::Assignment<components::Table> ItemCellValue(const QString& field, const QVariant& value) {
  using Price = records::TableColumn<components::Table, double>;
  // Names are compared whole, so sprice1 does not catch sprice11. A price column made editable on
  // an item page must be listed here as well.
  static const std::pair<const char*, const Price*> prices[] = {
      {"sprice", &components::sprice},     {"sprice1", &components::sprice1},   {"sprice2", &components::sprice2},
      {"sprice3", &components::sprice3},   {"sprice11", &components::sprice11}, {"sprice12", &components::sprice12},
      {"sprice13", &components::sprice13}, {"sprice14", &components::sprice14}, {"sprice15", &components::sprice15}};
  for (const auto& [name, column] : prices)
    if (field == QLatin1String(name)) return Set(*column, CellNumber(value));
  // CellChanged calls this inside Attempt, so an unlisted field ends as a shown failure with
  // nothing written.
  throw std::invalid_argument("not a price edited in the grid: " + field.toStdString());
}

QToolButton* ToolButton(QToolBar* bar, const char* name, const QString& hint) {
  auto* b = new QToolButton(bar);
  b->setObjectName(QLatin1String(name));
  b->setText(hint);
  b->setToolTip(hint);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bar->addWidget(b);
  return b;
}

}  // namespace

// The context holds references to the database, prompt, catalogue and dialogs, so these must
// outlive the window. The order below matters: search boxes, then pages, then signal connections,
// then the first load.
TFormTech::TFormTech(PriceWindowContext ctx, QWidget* parent) : QDialog(parent), m_ctx(std::move(ctx)) {
  setObjectName(QStringLiteral("FormTech"));
  setWindowTitle(m_ctx.text(vls::txt::Prices));
  // Bound to the member and not to ctx, which has been moved from by now.
  const TextOf& text = m_ctx.text;

  ToolBarMain = new QToolBar(this);
  ToolBarMain->setObjectName(QStringLiteral("ToolBar1"));
  InsertClientButton = ToolButton(ToolBarMain, "InsertClientButton", text(vls::txt::Add));
  DeleteClientButton = ToolButton(ToolBarMain, "DeleteClientButton", text(vls::txt::Remove));
  EditClientButton = ToolButton(ToolBarMain, "EditClientButton", text(vls::txt::Edit));
  ToolButtonExport = ToolButton(ToolBarMain, "ToolButton2", text(vls::txt::ExportExcel));
  ToolButtonWholesalePrices = ToolButton(ToolBarMain, "ToolButton5", text(vls::txt::SetWholesalePrices));
  ToolBarMain->addSeparator();
  ToolButtonSaveToServer = ToolButton(ToolBarMain, "ToolButton7", text(vls::txt::SaveDataServer));
  ToolBarMain->addSeparator();
  CloseButton = ToolButton(ToolBarMain, "CloseButton", text(vls::txt::ExitCatalog));

  PagesPriceList = new QTabWidget(this);
  PagesPriceList->setObjectName(QStringLiteral("PageControl1"));
  auto search = [&](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    return e;
  };
  // Made before the page loop because SearchBox hands them out there. Their parent is the window
  // at first; the page's layout then moves them onto its tab.
  EditSearchFilm = search("Edit36");
  EditSearchComponents = search("Edit3");
  EditSearchTechWorks = search("Edit4");
  EditSearchMounting = search("Edit5");
  EditSearchMaterials = search("Edit6");
  Combotypecompl = new QComboBox(this);
  Combotypecompl->setObjectName(QStringLiteral("Combotypecompl"));

  for (int page = 0; page < kPricePageCount; ++page) {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    // Pages for which SearchBox gives null get a grid alone.
    if (QLineEdit* box = SearchBox(page)) {
      auto* row = new QHBoxLayout;
      auto* label = new QLabel(text(vls::txt::SearchName), tab);
      label->setObjectName(page == kFilmPage ? QStringLiteral("Label292") : QStringLiteral("Label%1").arg(page + 1));
      row->addWidget(label);
      row->addWidget(box, 1);
      if (page == kComponentsPage) {
        auto* typeLabel = new QLabel(text(vls::txt::TypeComponent), tab);
        typeLabel->setObjectName(QStringLiteral("Label7"));
        row->addWidget(typeLabel);
        row->addWidget(Combotypecompl, 1);
      }
      layout->addLayout(row);
    }
    auto* grid = new QTableWidget(tab);
    grid->setObjectName(QLatin1String(kGridNames[page]));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    const QList<PriceColumn>& cols = ColumnsOf(page);
    grid->setColumnCount(int(cols.size()));
    QStringList titles;
    // For example, kLevelTitle + 3 is -97, which is below -90, so the title is LevelTitle(text,
    // 3); 1165 is looked up as a text number.
    for (const PriceColumn& c : cols)
      titles << (c.title == kIdTitle          ? QStringLiteral("Id")
                 : c.title < kLevelTitle + 10 ? LevelTitle(text, c.title - kLevelTitle)
                                              : text(vls::TextId::FromNumber(c.title)));
    grid->setHorizontalHeaderLabels(titles);
    for (int i = 0; i < cols.size(); ++i) grid->setColumnHidden(i, cols[i].hidden);
    // The name takes the width the prices leave, but stays readable.
    vls::ui::KeepColumnWide(*grid->horizontalHeader(), 0, 30);
    // One editable column is enough to give the page in-place editing. Double click then starts a
    // cell edit; on the other pages it opens the item dialog, so the two never compete for the
    // same gesture.
    bool inPlace = false;
    for (const PriceColumn& c : cols) inPlace = inPlace || c.editable;
    if (inPlace) {
      grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
      // This signal also comes when code sets an item, which is why FillGrid raises m_filling
      // while it works.
      connect(grid, &QTableWidget::cellChanged, this, &TFormTech::CellChanged);
    } else {
      grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
      connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { EditClientButtonClick(); });
    }
    // m_grids has nine places, so kPricePageCount must not grow past that without it.
    m_grids[page] = grid;
    layout->addWidget(grid, 1);
    // Tabs are added in page order, which makes the tab index the page number that Page() returns.
    PagesPriceList->addTab(tab, text(vls::TextId::FromNumber(kPageTitles[page])));
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ToolBarMain);
  layout->addWidget(PagesPriceList, 1);
  resize(1200, 640);

  // If the types cannot be loaded, the failure is shown and the window still opens, with an empty
  // filter that Reload reads as type 0.
  Attempt([&] { m_types = LoadComponentTypes(m_ctx.db); });
  // Filled in the order of m_types, so the index chosen here is also an index into that list.
  for (const PickerItem& t : m_types) Combotypecompl->addItem(t.text, t.id);

  // Connected after the tabs are in place: the first addTab changes the current index, and the
  // slot would then load a list while later grids do not exist yet.
  connect(PagesPriceList, &QTabWidget::currentChanged, this, &TFormTech::PagesPriceListChange);
  for (QLineEdit* box :
       {EditSearchFilm, EditSearchComponents, EditSearchTechWorks, EditSearchMounting, EditSearchMaterials})
    connect(box, &QLineEdit::textChanged, this, &TFormTech::SearchChanged);
  // The activated signal comes from a choice made by the user, not from an index set by code.
  connect(Combotypecompl, &QComboBox::activated, this, &TFormTech::SearchChanged);
  connect(InsertClientButton, &QToolButton::clicked, this, &TFormTech::InsertClientButtonClick);
  connect(EditClientButton, &QToolButton::clicked, this, &TFormTech::EditClientButtonClick);
  connect(DeleteClientButton, &QToolButton::clicked, this, &TFormTech::DeleteClientButtonClick);
  connect(ToolButtonWholesalePrices, &QToolButton::clicked, this, &TFormTech::ToolButtonWholesalePricesClick);
  connect(ToolButtonExport, &QToolButton::clicked, this, [this] {
    // Asked again at the click, since SetCommands can replace the commands while the window is
    // open. The export runs outside Attempt, so the command reports its own failures.
    if (m_commands && m_commands->HasExportPrices()) m_commands->ExportPrices(*this);
  });
  connect(ToolButtonSaveToServer, &QToolButton::clicked, this, [this] {
    if (m_commands && m_commands->HasFixClientIds()) Attempt([this] { m_commands->FixClientIds(); });
  });
  connect(CloseButton, &QToolButton::clicked, this, &QDialog::accept);
  EnableOptionalCommands();
  // No tab change follows the connections above, so the first page has to be loaded here.
  Reload();
}

// The window keeps the pointer without owning it, so the commands must stay valid for as long as a
// button can be clicked.
void TFormTech::SetCommands(PriceWindowCommands* commands) {
  m_commands = commands;
  EnableOptionalCommands();
}

void TFormTech::EnableOptionalCommands() {
  ToolButtonExport->setEnabled(m_commands && m_commands->HasExportPrices());
  ToolButtonSaveToServer->setEnabled(m_commands && m_commands->HasFixClientIds());
}

// Runs the work and shows a std::exception to the user instead of letting it leave a Qt slot.
// Callers that need a result test the return value; the others go on to Reload, so the grid
// returns to what the database holds.
bool TFormTech::Attempt(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    m_ctx.prompt.failure(e);
  }
  return false;
}

int TFormTech::Page() const { return PagesPriceList->currentIndex(); }

QLineEdit* TFormTech::SearchBox(int page) const {
  switch (page) {
    case kFilmPage:
      return EditSearchFilm;
    case kComponentsPage:
      return EditSearchComponents;
    case kExtraWorksPage:
      return EditSearchTechWorks;
    case kMountingPage:
      return EditSearchMounting;
    case kMaterialsPage:
      return EditSearchMaterials;
    default:
      return nullptr;
  }
}

void TFormTech::ShowPage(int page) {
  // Setting the index it already has would emit no signal, so the current page is reloaded
  // directly. A real change reaches Reload through PagesPriceListChange.
  if (Page() == page)
    Reload();
  else
    PagesPriceList->setCurrentIndex(page);
}

void TFormTech::PagesPriceListChange() {
  // Rates are only edited: the price list neither adds nor removes them.
  const bool rates = Page() == kRatesPage;
  InsertClientButton->setEnabled(!rates);
  DeleteClientButton->setEnabled(!rates);
  // Cleared before Reload, which copies it into the query, so a search on the page just left does
  // not mark the new page's list. The text in the new page's own box is still sent.
  m_fromSearch = false;
  Reload();
}

void TFormTech::SearchChanged() {
  // Stays set until the tab changes, so the reload after an edit or delete asks for the list in
  // the same way as the search did.
  m_fromSearch = true;
  Reload();
}

void TFormTech::Reload() {
  PageQuery q;
  q.page = Page();
  if (QLineEdit* box = SearchBox(q.page)) q.search = box->text();
  q.fromSearch = m_fromSearch;
  const int type = Combotypecompl->currentIndex();
  // Index 0, no selection (-1) and an index past the list all give 0. Index 2 gives the id of
  // m_types[2].
  q.componentType = type > 0 && type < m_types.size() ? m_types[type].id : 0;
  q.filmUnit = m_ctx.text(vls::txt::M2);
  // Emptied first, so a failed load leaves an empty grid and not the previous page's rows, whose
  // keys the commands would otherwise act on.
  QueryPriceList = vls::RowSet();
  Attempt([&] { QueryPriceList = LoadPricePage(m_ctx.db, q); });
  FillGrid();
}

// The first three fields are derived: uroven from sprice4, nametype from typecompl, fakturaname
// from id_comp. They must be caught before the lookup by field name at the end.
QString TFormTech::CellText(int row, const QString& field) const {
  if (field == QLatin1String("uroven"))
    return AppliesToText(vls::variantToDouble(components::sprice4.valueAt(QueryPriceList, row)), m_ctx.text);
  if (field == QLatin1String("nametype"))
    return ComponentTypeName(m_types, vls::variantToInt(components::typecompl.valueAt(QueryPriceList, row)));
  if (field == QLatin1String("fakturaname"))
    return FilmDisplayName(m_ctx.catalog, vls::variantToInt(components::id_comp.valueAt(QueryPriceList, row)));
  const QVariant v = QueryPriceList.valueAt(row, field);
  return IsNumberField(field) ? NumberBoxText(v) : vls::variantToString(v);
}

void TFormTech::FillGrid() {
  QTableWidget* grid = m_grids[Page()];
  const QList<PriceColumn>& cols = ColumnsOf(Page());
  // Without this flag, each setItem below would reach CellChanged and be written back to the
  // database as if the user had typed it.
  m_filling = true;
  grid->clearContents();
  grid->setRowCount(QueryPriceList.recordCount());
  // Records and grid rows share one index here. Sorting the grid itself would break that, and
  // commands would act on the wrong record.
  for (int r = 0; r < QueryPriceList.recordCount(); ++r)
    for (int c = 0; c < cols.size(); ++c) {
      auto* item = new QTableWidgetItem(CellText(r, QString::fromLatin1(cols[c].field)));
      // Edit triggers belong to the whole grid, so a read-only column on an editable page has to
      // be closed cell by cell.
      if (!cols[c].editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      grid->setItem(r, c, item);
    }
  // Gives Edit and Delete a row to work on straight after loading. Locate moves the selection
  // afterwards where a key is known.
  if (QueryPriceList.recordCount() > 0) grid->selectRow(0);
  m_filling = false;
}

// Saves one typed cell. The column gives the field, the field decides whether the text is parsed
// as a price or as text, and the record at the same row gives the key. If the write fails, the
// reload puts the stored value back in the cell.
void TFormTech::CellChanged(int row, int column) {
  if (m_filling || row < 0 || row >= QueryPriceList.recordCount()) return;
  const int page = Page();
  const QString field = QString::fromLatin1(ColumnsOf(page)[column].field);
  const QString typed = m_grids[page]->item(row, column)->text();
  const QVariant value = IsNumberField(field) ? TypedPrice(typed) : TypedText(typed);
  const qint64 key = components::id_index.valueAt(QueryPriceList, row).toLongLong();
  Attempt([&] {
    PriceList list(m_ctx.db);
    // A film write passes the texture's id_comp along with the row key; other pages need the key
    // alone.
    if (page == kFilmPage)
      list.SetFilmValue(key, vls::variantToInt(components::id_comp.valueAt(QueryPriceList, row)),
                        FilmCellValue(field, value));
    else
      list.SetItemValue(key, ItemCellValue(field, value));
  });
  // The grid shows what the database now holds, once the edit that changed
  // the cell is over (its item is replaced by the reload).
  QTimer::singleShot(0, this, [this, key] {
    // The key was copied beforehand because this call replaces the list it was read from. The
    // window is the timer's context object, so nothing runs if it is destroyed first.
    Reload();
    Locate(key);
  });
}

// Checks the grid's row against the loaded list, so callers need to test only for a negative
// result before reading a record.
int TFormTech::CurrentRow() const {
  const int r = m_grids[Page()]->currentRow();
  return r >= 0 && r < QueryPriceList.recordCount() ? r : -1;
}

qint64 TFormTech::CurrentKey() const {
  const int r = CurrentRow();
  // 0 stands for no current row.
  return r < 0 ? 0 : components::id_index.valueAt(QueryPriceList, r).toLongLong();
}

// Searches the loaded list and not the database. When the key is not in it, the row selected by
// FillGrid stays selected.
bool TFormTech::Locate(qint64 id_index) {
  for (int r = 0; r < QueryPriceList.recordCount(); ++r)
    if (components::id_index.valueAt(QueryPriceList, r).toLongLong() == id_index) {
      m_grids[Page()]->selectRow(r);
      return true;
    }
  return false;
}

void TFormTech::InsertClientButtonClick() {
  const int page = Page();
  if (page == kFilmPage) {
    m_ctx.prompt.information(QString(), m_ctx.text(vls::txt::AddingNewTexturesDatabase));
    return;
  }
  // The button is disabled on this page, but the method is public and can be called directly.
  if (page == kRatesPage) return;
  PriceValues values;
  if (page == kMarkupsPage || page == kDiscountsPage) {
    TInsertTech1& dlg = m_ctx.markupDialog;
    // The dialog is kept between openings, so the values left from the last use are reset before
    // it is shown.
    dlg.EditName->clear();
    dlg.EditPrice->setText(QStringLiteral("0"));
    dlg.SelectTarget(0);
    if (dlg.exec() != QDialog::Accepted) return;
    values = MarkupValues(dlg.Fields());
  } else {
    TInsertTech& dlg = m_ctx.itemDialog;
    dlg.Prepare(ItemLayoutFor(page, false), m_types);
    dlg.Clear();
    if (dlg.exec() != QDialog::Accepted) return;
    values = ItemValues(page, dlg.Fields());
  }
  qint64 key = 0;
  // On a failed insert there is no key to find, so the list and its selection are left as they
  // are.
  if (!Attempt([&] { key = PriceList(m_ctx.db).Insert(KindOfPage(page), values); })) return;
  Reload();
  Locate(key);
}

void TFormTech::EditClientButtonClick() {
  const int page = Page();
  const int row = CurrentRow();
  if (row < 0) return;
  // Reads from the loaded list at the chosen row, so it must not be used after Reload.
  const auto field = [&](const auto& column) { return column.valueAt(QueryPriceList, row); };
  const qint64 key = field(components::id_index).toLongLong();
  if (page == kMarkupsPage || page == kDiscountsPage) {
    TInsertTech1& dlg = m_ctx.markupDialog;
    dlg.EditName->setText(vls::variantToString(field(components::namecomp)));
    dlg.EditPrice->setText(NumberBoxText(field(components::sprice)));
    const double target = vls::variantToDouble(field(components::sprice4));
    // The fraction is dropped: 5.7 selects 5. A negative value selects -1, and from 6 upwards
    // SelectTarget is not called.
    if (std::trunc(target) < 6) dlg.SelectTarget(target < 0 ? -1 : int(target));
    if (dlg.exec() != QDialog::Accepted) return;
    const PriceValues values = MarkupValues(dlg.Fields());
    Attempt([&] { PriceList(m_ctx.db).Update(key, values); });
    Reload();
    Locate(key);
    return;
  }
  // Extra works are recognised by numord and mounting works by sprice4. The result chooses the
  // dialog layout; the delete command applies the same two tests, so change them together.
  const bool builtIn =
      (page == kExtraWorksPage && IsBuiltInExtraWork(vls::variantToString(field(components::numord)))) ||
      (page == kMountingPage && IsBuiltInMountingWork(vls::variantToDouble(field(components::sprice4))));
  TInsertTech& dlg = m_ctx.itemDialog;
  dlg.Prepare(ItemLayoutFor(page, builtIn), m_types);
  dlg.SelectType(vls::variantToInt(field(components::typecompl)));
  dlg.Editnumord->setText(vls::variantToString(field(components::numord)));
  dlg.EditPrice->setText(NumberBoxText(field(components::sprice)));
  dlg.EditPrice1->setText(NumberBoxText(field(components::sprice1)));
  // True for each page numbered from kExtraWorksPage up, not just kRatesPage. Lower pages get
  // empty boxes, because the shared dialog could still hold the prices of an item edited earlier.
  const bool rates = page >= kExtraWorksPage;
  dlg.EditPrice2->setText(rates ? NumberBoxText(field(components::sprice2)) : QString());
  dlg.EditPrice3->setText(rates ? NumberBoxText(field(components::sprice3)) : QString());
  dlg.Editkrit->setText(NumberBoxText(field(components::kritost)));
  dlg.EditName->setText(vls::variantToString(field(components::namecomp)));
  dlg.Editcodok->setText(vls::variantToString(field(components::codok)));
  dlg.ComboEdizm->setEditText(vls::variantToString(field(components::edizmer)));
  const int kind = vls::variantToInt(field(components::id_faktura));
  // On this page id_faktura serves directly as the index in the combo box, so kind 2 picks the
  // third entry.
  if (page == kHarpoonPage && kind < 3) dlg.Combotypegarp->setCurrentIndex(kind);
  if (dlg.exec() != QDialog::Accepted) return;
  const ItemFields fields = dlg.Fields();
  Attempt([&] {
    PriceList list(m_ctx.db);
    // A film takes just its two prices and code from the dialog; whatever the other boxes hold is
    // not written.
    if (page == kFilmPage)
      list.UpdateFilm(key, TypedPrice(fields.retail), TypedPrice(fields.wholesale), TypedText(fields.codok));
    else
      list.Update(key, ItemValues(page, fields));
  });
  Reload();
  Locate(key);
}

void TFormTech::DeleteClientButtonClick() {
  const int page = Page();
  const int row = CurrentRow();
  // Leaves before any question is asked when there is no row, or on the page whose rows are not
  // removed.
  if (row < 0 || page == kRatesPage) return;
  const auto field = [&](const auto& column) { return column.valueAt(QueryPriceList, row); };
  if ((page == kExtraWorksPage && IsBuiltInExtraWork(vls::variantToString(field(components::numord)))) ||
      (page == kMountingPage && IsBuiltInMountingWork(vls::variantToDouble(field(components::sprice4))))) {
    m_ctx.prompt.information(QString(), m_ctx.text(vls::txt::DeletingLocked));
    return;
  }
  const int question = page == kFilmPage ? 1172 : page == kHarpoonPage ? 1173 : page == kComponentsPage ? 1174 : 1175;
  // Any answer other than Yes leaves the row in place.
  if (m_ctx.prompt.question(m_ctx.text(vls::txt::Information), m_ctx.text(vls::TextId::FromNumber(question))) !=
      vls::PromptAnswer::Yes)
    return;
  Attempt([&] {
    PriceList list(m_ctx.db);
    if (page == kFilmPage)
      list.DeleteFilm(field(components::id_index).toLongLong(), vls::variantToInt(field(components::id_comp)));
    else
      list.Delete(field(components::id_index).toLongLong());
  });
  // The deleted key is gone, so no row is sought; FillGrid selects the first one.
  Reload();
}

void TFormTech::ToolButtonWholesalePricesClick() {
  const int page = Page();
  // Tested before the dialog opens, so on a page without wholesale levels the user gets a message
  // and no percentage to fill in.
  if (!HasWholesaleLevels(page)) {
    m_ctx.prompt.information(QString(), m_ctx.text(vls::txt::OperationNotAvailableHere));
    return;
  }
  TFormUpdateprice& dlg = m_ctx.wholesaleDialog;
  dlg.PrepareColumns(m_ctx.text);
  if (dlg.exec() == QDialog::Accepted)
    Attempt([&] { ApplyWholesaleLevel(m_ctx.db, page, dlg.Column(), dlg.Percent(), dlg.Places()); });
  // Taken before Reload, which replaces the list and moves the selection to the first row.
  const qint64 key = CurrentKey();
  Reload();
  Locate(key);
  // Runs through Attempt, so a failure here is shown and the prices already written stay as they
  // are.
  if (m_commands && m_commands->HasFixClientIds()) Attempt([this] { m_commands->FixClientIds(); });
}

}  // namespace catalog::ui

#include "moc_pricelistwindow.cpp"
