/*
 * Sorts textures into lists of interchangeable ones, with the textures on offer on the left and
 * the lists with the current list's content on the right. The constructor only builds the window;
 * Open sets the texts and loads the data, so it has to be called before the grids show anything.
 * The current row of GridLists, read through CurrentList, decides which links are loaded and which
 * list the commands change. Each command makes its change through TextureLists and then reloads
 * the grids it affects, also after a failure that Attempt has reported.
 */
#include "catalog/ui/texturelistswindow.h"

#include "catalog/texturelists.h"
#include "catalog/textids.h"

#include "platform/prompt.h"
#include "platform/records/faktwc.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace faktwc = vls::records::faktwc;

namespace catalog::ui {

namespace {

// A read-only grid of one stretched column, without rows at first. Its header text is left to
// ApplyTexts.
QTableWidget* ListTable(QWidget* parent, const char* name) {
  auto* grid = new QTableWidget(0, 1, parent);
  grid->setObjectName(QLatin1String(name));
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  return grid;
}

QLabel* Label(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

}  // namespace

// Keeps the database, the prompt and the catalogue as references, so they must outlive the window.
// With Qt::Window it is a window of its own even when it has a parent.
TFormfaktChange::TFormfaktChange(vls::Database& db, vls::Prompt& prompt, const CDataCatalog& catalog, TextOf text,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), m_db(db), m_prompt(prompt), m_catalog(catalog), m_text(std::move(text)) {
  setObjectName(QStringLiteral("FormfaktChange"));
  auto* left = new QWidget(this);
  left->setObjectName(QStringLiteral("Panel2"));
  auto* lcol = new QVBoxLayout(left);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(Label(left, "Label2"));
  EditSearch = new QLineEdit(left);
  EditSearch->setObjectName(QStringLiteral("Edit1"));
  searchRow->addWidget(EditSearch, 1);
  lcol->addLayout(searchRow);
  lcol->addWidget(Label(left, "Label3"));
  GridAvailable = ListTable(left, "DBGrid3");
  lcol->addWidget(GridAvailable, 1);
  auto* buttons = new QHBoxLayout;
  ButtonAddToList = new QPushButton(left);
  ButtonAddToList->setObjectName(QStringLiteral("BitBtn1"));
  ButtonCreateList = new QPushButton(left);
  ButtonCreateList->setObjectName(QStringLiteral("BitBtn2"));
  buttons->addWidget(ButtonAddToList);
  buttons->addWidget(ButtonCreateList);
  lcol->addLayout(buttons);

  auto* right = new QWidget(this);
  right->setObjectName(QStringLiteral("Panel3"));
  auto* rcol = new QVBoxLayout(right);
  rcol->addWidget(Label(right, "Label1"));
  GridLists = ListTable(right, "DBGrid1");
  rcol->addWidget(GridLists, 1);
  rcol->addWidget(Label(right, "Label4"));
  GridListLinks = ListTable(right, "DBGrid2");
  rcol->addWidget(GridListLinks, 2);

  ActionDeleteList = new QAction(GridLists);
  ActionDeleteList->setObjectName(QStringLiteral("N2"));
  GridLists->addAction(ActionDeleteList);
  // This policy makes Qt build the context menu from the grid's own actions, so an action has to
  // be added to the grid to appear there.
  GridLists->setContextMenuPolicy(Qt::ActionsContextMenu);
  ActionRemoveLink = new QAction(GridListLinks);
  ActionRemoveLink->setObjectName(QStringLiteral("N1"));
  GridListLinks->addAction(ActionRemoveLink);
  GridListLinks->setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(left, 1);
  layout->addWidget(right, 1);
  resize(900, 560);
  ApplyTexts();

  connect(EditSearch, &QLineEdit::textChanged, this, &TFormfaktChange::LoadAvailable);
  // Loads the links when the user moves to another list; during LoadLists the flag holds this back
  // while m_lists and the grid may disagree.
  connect(GridLists, &QTableWidget::currentCellChanged, this, [this] {
    if (!m_filling) LoadListLinks();
  });
  connect(ButtonAddToList, &QPushButton::clicked, this, &TFormfaktChange::ButtonAddToListClick);
  connect(ButtonCreateList, &QPushButton::clicked, this, &TFormfaktChange::ButtonCreateListClick);
  connect(ActionRemoveLink, &QAction::triggered, this, &TFormfaktChange::ActionRemoveLinkClick);
  connect(ActionDeleteList, &QAction::triggered, this, &TFormfaktChange::ActionDeleteListClick);
}

// Sets every caption in one place, so that calling it again from Open picks up texts that have
// changed since the window was built.
void TFormfaktChange::ApplyTexts() {
  setWindowTitle(m_text(vls::txt::ListsInterchangeableTextures));
  const std::pair<const char*, int> labels[] = {{"Label2", 453}, {"Label3", 1444}, {"Label1", 1448}, {"Label4", 1449}};
  // The labels are found by object name and used without a check, so each name here must match one
  // given to Label in the constructor.
  for (const auto& [name, number] : labels)
    findChild<QLabel*>(QLatin1String(name))->setText(m_text(vls::TextId::FromNumber(number)));
  GridAvailable->setHorizontalHeaderLabels({m_text(vls::txt::ReplacementTextures)});
  GridLists->setHorizontalHeaderLabels({m_text(vls::txt::CreatedLists)});
  GridListLinks->setHorizontalHeaderLabels({m_text(vls::txt::TexturesList)});
  ButtonAddToList->setText(m_text(vls::txt::AddList));
  ButtonCreateList->setText(m_text(vls::txt::CreateList));
  ActionRemoveLink->setText(m_text(vls::txt::RemoveTexture));
  ActionDeleteList->setText(m_text(vls::txt::DeleteList));
}

void TFormfaktChange::Open() {
  ApplyTexts();
  LoadLists();
  LoadAvailable();
}

bool TFormfaktChange::Attempt(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    m_prompt.failure(e);
  }
  return false;
}

// Turns the current row into a list number, with 0 standing for no list. Rows of GridLists and
// entries of m_lists run in parallel: with lists 3 and 7, row 1 gives 7 and row -1 gives 0.
int TFormfaktChange::CurrentList() const {
  const int r = GridLists->currentRow();
  return r >= 0 && r < m_lists.size() ? m_lists[r] : 0;
}

// Reloads the lists and chooses the row to show: the last one if toLast is set, else the list
// shown before, else the first. With 2, 5 and 9 and list 5 shown, row 1 stays current; once 5 is
// deleted, row 0 is taken.
void TFormfaktChange::LoadLists(bool toLast) {
  // Has to be read before m_lists is cleared, since CurrentList looks the number up there.
  const int shown = CurrentList();
  m_filling = true;
  m_lists.clear();
  Attempt([&] { m_lists = TextureLists(m_db).Lists(); });
  GridLists->setRowCount(int(m_lists.size()));
  int select = m_lists.isEmpty() ? -1 : 0;
  for (int r = 0; r < m_lists.size(); ++r) {
    GridLists->setItem(r, 0, new QTableWidgetItem(TextureListName(m_text(vls::txt::List), m_lists[r])));
    if (m_lists[r] == shown) select = r;
  }
  if (toLast && !m_lists.isEmpty()) select = int(m_lists.size()) - 1;
  if (select >= 0) GridLists->selectRow(select);
  m_filling = false;
  // Called outright because the signal was muted, and because the same row number may now stand
  // for another list. Without lists it empties the link grid.
  LoadListLinks();
}

// Shows each record under the name the catalogue gives its texture and colour numbers, in record
// order, so that a grid row can be used as a record index. Selecting the first row gives the
// commands a target at once.
void TFormfaktChange::FillLinks(QTableWidget* grid, const vls::RowSet& rows) {
  grid->setRowCount(rows.recordCount());
  for (int r = 0; r < rows.recordCount(); ++r)
    grid->setItem(r, 0,
                  new QTableWidgetItem(TextureLinkName(m_catalog, faktwc::id_faktura.valueAt(rows, r).toInt(),
                                                       faktwc::id_color.valueAt(rows, r).toInt())));
  if (rows.recordCount() > 0) grid->selectRow(0);
}

void TFormfaktChange::LoadAvailable() {
  QueryAvailable = vls::RowSet();
  Attempt([&] { QueryAvailable = TextureLists(m_db).Available(EditSearch->text()); });
  FillLinks(GridAvailable, QueryAvailable);
}

// Without a current list no query is made, and the emptied row set clears the grid.
void TFormfaktChange::LoadListLinks() {
  QueryListLinks = vls::RowSet();
  if (const int list = CurrentList()) Attempt([&] { QueryListLinks = TextureLists(m_db).Links(list); });
  FillLinks(GridListLinks, QueryListLinks);
}

// Starts a new list from the texture chosen on the left. The row is checked against the row set as
// well, since the record's id_num is read by that index.
void TFormfaktChange::ButtonCreateListClick() {
  const int r = GridAvailable->currentRow();
  if (r < 0 || r >= QueryAvailable.recordCount()) {
    m_prompt.information(QString(), m_text(vls::txt::NoTextureChosen));
    return;
  }
  Attempt([&] { TextureLists(m_db).CreateList(faktwc::id_num.valueAt(QueryAvailable, r).toInt()); });
  LoadAvailable();
  // Shows the list just created, taking it to be the last one that Lists returns.
  LoadLists(true);
}

// Needs both a current list and a chosen texture, and asks for the list first. The set of lists
// does not change here, so only the links and the textures on offer are read again.
void TFormfaktChange::ButtonAddToListClick() {
  const int list = CurrentList();
  if (m_lists.isEmpty() || list == 0) {
    m_prompt.information(QString(), m_text(vls::txt::NoListCreated));
    return;
  }
  const int r = GridAvailable->currentRow();
  if (r < 0 || r >= QueryAvailable.recordCount()) {
    m_prompt.information(QString(), m_text(vls::txt::NoTextureChosen));
    return;
  }
  Attempt([&] { TextureLists(m_db).AddToList(list, faktwc::id_num.valueAt(QueryAvailable, r).toInt()); });
  LoadListLinks();
  LoadAvailable();
}

void TFormfaktChange::ActionRemoveLinkClick() {
  const int r = GridListLinks->currentRow();
  if (r < 0 || r >= QueryListLinks.recordCount()) return;
  Attempt([&] { TextureLists(m_db).RemoveFromList(faktwc::id_num.valueAt(QueryListLinks, r).toInt()); });
  LoadListLinks();
  LoadAvailable();
  // Once no links are left, the lists themselves are read again, in case this one is no longer
  // among them. Removing one of two links leaves the lists as they are.
  if (QueryListLinks.isEmpty()) LoadLists();
}

void TFormfaktChange::ActionDeleteListClick() {
  const int list = CurrentList();
  if (list == 0) return;
  Attempt([&] { TextureLists(m_db).DeleteList(list); });
  // The deleted number no longer matches any entry, so the reload falls back to the first list, or
  // to none.
  LoadLists();
  LoadAvailable();
}

}  // namespace catalog::ui

#include "moc_texturelistswindow.cpp"
