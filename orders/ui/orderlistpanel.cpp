#include "orders/ui/orderlistpanel.h"

#include "orders/orderscontext.h"
#include "orders/orderscontroller.h"
#include "orders/ui/orderlistmodel.h"
#include "platform/settings.h"
#include "platform/ui/toolicon.h"
#include "platform/ui/wrappedrows.h"
#include "catalog/textids.h"
#include "orders/textids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace vls::orders::ui {

OrderGrid::OrderGrid(QWidget* parent) : QTableView(parent) {
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { WidenForShownRows(); });
}

void OrderGrid::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Insert) {
    emit insertPressed();
    return;
  }
  if (event->key() == Qt::Key_Delete) {
    emit deletePressed();
    return;
  }
  // The list reads its rows a block at a time as the grid scrolls: the last
  // order is the last row of the whole list, not of the rows read so far.
  if (event->key() == Qt::Key_End && (event->modifiers() & Qt::ControlModifier) && model())
    while (model()->canFetchMore(QModelIndex())) model()->fetchMore(QModelIndex());
  QTableView::keyPressEvent(event);
}

void OrderGrid::FitColumns() {
  QHeaderView* header = horizontalHeader();
  header->setStretchLastSection(false);
  // Each shown column's texts are measured once, over the rows read (a
  // pass over up to a thousand rows a column): the sizes as
  // resizeColumnsToContents gives them, the room the list asks for and the
  // last column's least width all come of that one measure.
  QList<std::pair<int, int>> contents;  // column, width its texts and title need
  for (int c = 0; c < header->count(); ++c)
    if (!isColumnHidden(c)) contents.append({c, ContentWidth(c)});
  m_yieldContent = -1;
  m_tallRows.clear();  // the list read anew comes with rows of one line
  for (const auto& [c, content] : contents) {
    const int whole = qBound(header->minimumSectionSize(), content, header->maximumSectionSize());
    header->resizeSection(c, whole);
    if (c == YieldingColumn) m_yieldContent = whole;
  }
  // A name wraps between its words, never within one.
  const std::optional<std::pair<int, int>> sight = RowsInSight();
  const int top = sight ? sight->first : 0;
  const int bottom = sight ? sight->second : (model() ? qMin(model()->rowCount(), 50) : 0) - 1;
  m_yieldWord = model() ? LongestWord(YieldingColumn, top, bottom) : 0;
  m_lastWord = model() && !contents.isEmpty() ? LongestWord(contents.last().first, top, bottom) : 0;
  m_lastContent = contents.isEmpty() ? -1 : contents.last().second;
  m_seen = {0, -1};
  AskForRoom();
  ShareWidth();
}

const int OrderGrid::YieldingColumn = OrderListModel::ColNik;

int OrderGrid::LongestWord(int c, int first, int last) const { return vls::ui::LongestWordWidth(this, c, first, last); }

int OrderGrid::WholeWidth(int c) const {
  return c == YieldingColumn && m_yieldContent >= 0 ? m_yieldContent : columnWidth(c);
}

void OrderGrid::ShareWidth() {
  QHeaderView* header = horizontalHeader();
  int last = -1;
  int others = 0;  // the shown columns but the last and the yielding one, whole
  for (int c = 0; c < header->count(); ++c) {
    if (isColumnHidden(c)) continue;
    if (last >= 0 && last != YieldingColumn) others += columnWidth(last);
    last = c;
  }
  if (last >= 0 && last != YieldingColumn && !isColumnHidden(YieldingColumn) && m_yieldContent >= 0) {
    const int lastNeeds = m_lastContent >= 0 ? m_lastContent : ContentWidth(last);
    const int title = qMin(m_yieldContent, header->sectionSizeHint(YieldingColumn));
    const int word = qMin(m_yieldContent, qMax(m_yieldWord, title));
    const int room = viewport()->width() - others;
    // The client wraps between its words first; where the number's own
    // longest word would still be cut, the client's longest word is the
    // one shortened: the number is what the list is read by.
    int width = qBound(word, room - lastNeeds, m_yieldContent);
    if (room - width < LastFloor(last, lastNeeds)) width = qMax(title, room - LastFloor(last, lastNeeds));
    if (width != columnWidth(YieldingColumn)) header->resizeSection(YieldingColumn, width);
  }
  FitLastColumn(m_lastContent);
  FitRowHeights();
}

void OrderGrid::FitRowHeights() {
  if (m_fittingRows || !model()) return;
  const QScopedValueRollback fitting(m_fittingRows, true);
  const int line = verticalHeader()->defaultSectionSize();
  // The columns narrower than their texts need: the client column giving
  // way, the last one wrapping.
  QList<int> wrapping;
  int last = -1;
  for (int c = 0; c < horizontalHeader()->count(); ++c)
    if (!isColumnHidden(c)) last = c;
  if (!isColumnHidden(YieldingColumn) && m_yieldContent > columnWidth(YieldingColumn)) wrapping << YieldingColumn;
  if (last >= 0 && last != YieldingColumn && m_lastContent > columnWidth(last)) wrapping << last;
  if (wrapping.isEmpty()) {
    for (int r : std::as_const(m_tallRows))
      if (r < model()->rowCount()) setRowHeight(r, line);
    m_tallRows.clear();
    return;
  }
  const std::optional<std::pair<int, int>> sight = RowsInSight();
  if (!sight) return;
  for (int r = sight->first; r <= sight->second; ++r) {
    const int height = vls::ui::WrappedRowHeight(this, r, wrapping, line);
    if (height != rowHeight(r)) setRowHeight(r, height);
    if (height != line)
      m_tallRows.insert(r);
    else
      m_tallRows.remove(r);
  }
}

void OrderGrid::AskForRoom() {
  // The list asks for the room its columns need, up to what a panel beside
  // the tabs can give on a small screen; beyond that it scrolls sideways.
  int needs = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  int last = -1;
  for (int c = 0; c < horizontalHeader()->count(); ++c) {
    if (isColumnHidden(c)) continue;
    if (last >= 0) needs += WholeWidth(last);
    last = c;
  }
  if (last >= 0) needs += m_lastContent >= 0 ? m_lastContent : ContentWidth(last);
  setMinimumWidth(qMin(needs, MaxListWidth));
}

std::optional<std::pair<int, int>> OrderGrid::RowsInSight() const { return vls::ui::RowsInSight(this); }

void OrderGrid::WidenForRows(int first, int last) {
  // Only the rows in sight are measured: a row is read from the database
  // when first asked for, and the rest of a long list's keys arriving at
  // once would read every order to measure it. A row out of sight is
  // measured when it is scrolled into sight.
  const std::optional<std::pair<int, int>> sight = RowsInSight();
  if (!sight) return;
  first = qMax(first, sight->first);
  last = qMin(last, sight->second);
  if (last < first) return;
  QHeaderView* header = horizontalHeader();
  int lastShown = -1;
  for (int c = 0; c < header->count(); ++c)
    if (!isColumnHidden(c)) lastShown = c;
  bool widened = false;
  for (int c = 0; c < header->count(); ++c) {
    if (isColumnHidden(c)) continue;
    // Measured as the column's size hint measures a cell.
    int needs = 0;
    for (int r = first; r <= last; ++r)
      needs = qMax(needs, sizeHintForIndex(model()->index(r, c)).width() + (showGrid() ? 1 : 0));
    needs = qMin(needs, header->maximumSectionSize());
    if (c == lastShown) {
      const int word = LongestWord(c, first, last);
      if (m_lastContent >= 0 && (needs > m_lastContent || word > m_lastWord)) {
        m_lastContent = qMax(m_lastContent, needs);
        m_lastWord = qMax(m_lastWord, word);
        widened = true;
      }
    } else if (c == YieldingColumn && m_yieldContent >= 0) {
      const int word = LongestWord(c, first, last);
      if (needs > m_yieldContent || word > m_yieldWord) {
        m_yieldContent = qMax(m_yieldContent, needs);
        m_yieldWord = qMax(m_yieldWord, word);
        widened = true;
      }
    } else if (needs > columnWidth(c)) {
      header->resizeSection(c, needs);
      widened = true;
    }
  }
  if (!widened) {
    // Columns wide enough already: a row's new texts may still need more
    // lines (or fewer) than its row had.
    FitRowHeights();
    return;
  }
  AskForRoom();
  ShareWidth();
}

void OrderGrid::WidenForShownRows() {
  const std::optional<std::pair<int, int>> sight = RowsInSight();
  if (!sight) return;
  FitRowHeights();
  // A scroll brings a few rows into sight: those alone are measured, the
  // ones in sight before were measured then.
  const auto [top, bottom] = *sight;
  const auto [seenTop, seenBottom] = m_seen;
  m_seen = *sight;
  if (seenTop > bottom || seenBottom < top || seenTop > seenBottom) {
    WidenForRows(top, bottom);
    return;
  }
  if (top < seenTop) WidenForRows(top, seenTop - 1);
  if (bottom > seenBottom) WidenForRows(seenBottom + 1, bottom);
}

void OrderGrid::FitLastColumn(int lastContent) {
  QHeaderView* header = horizontalHeader();
  int last = -1;
  int others = 0;
  for (int c = 0; c < header->count(); ++c) {
    if (isColumnHidden(c)) continue;
    if (last >= 0) others += columnWidth(last);
    last = c;
  }
  if (last < 0) return;
  header->setStretchLastSection(false);
  const int needs = lastContent >= 0 ? lastContent : ContentWidth(last);
  const int room = viewport()->width() - others;
  // Where even the client column's giving way leaves too little room, the
  // last column wraps its texts within the panel, down to its title's width.
  const bool wrapsInSight = last != YieldingColumn && room < needs && viewport()->width() > 0;
  setColumnWidth(last, wrapsInSight ? qMax(room, LastFloor(last, needs)) : qMax(needs, room));
}

int OrderGrid::LastFloor(int last, int needs) const {
  // Wrapped between its words, never within one, its title whole.
  return qMin(needs, qMax(m_lastWord, horizontalHeader()->sectionSizeHint(last)));
}

void OrderGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  ShareWidth();
  WidenForShownRows();
}

void OrderGrid::wheelEvent(QWheelEvent* event) {
  if (WheelBlock) {
    event->accept();
    return;
  }
  QTableView::wheelEvent(event);
}

namespace {

QToolButton* Tool(const char* name, const QString& hint, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setToolTip(hint);
  b->setText(hint);
  return b;
}

}  // namespace

TOrderListPanel::TOrderListPanel(OrdersController& controller, OrderListModel* model, OrderListCommands commands,
                                 QWidget* parent)
    : QWidget(parent), m_controller(controller), m_commands(std::move(commands)) {
  setObjectName(QStringLiteral("OrderListPanel"));
  OrdersController& c = m_controller;
  auto* root = new QVBoxLayout(this);
  const TextOf text = m_commands.text;
  // Three rows, so that on a narrow panel the search box keeps its width.
  auto* boxes = new QHBoxLayout;
  CheckBoxComponents = new QCheckBox(text(txt::Components, "Комплектующие"), this);
  CheckBoxComponents->setObjectName(QStringLiteral("CheckBox1"));
  CheckBackCompl = new QCheckBox(text(txt::ReturnComponents, "Возврат"), this);
  CheckBackCompl->setObjectName(QStringLiteral("CheckBackCompl"));
  CheckBoxAllGroups = new QCheckBox(text(txt::ViewAllOrders, "Заказы всех групп"), this);
  CheckBoxAllGroups->setObjectName(QStringLiteral("CheckBox2"));
  auto* modes = new QVBoxLayout;
  for (QCheckBox* b : {CheckBoxComponents, CheckBackCompl, CheckBoxAllGroups}) modes->addWidget(b);
  boxes->addLayout(modes);
  boxes->addStretch(1);
  root->addLayout(boxes);

  ComboSearch = new QComboBox(this);
  ComboSearch->setObjectName(QStringLiteral("ComboSearch"));
  ComboSearch->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  ComboSearch->setMinimumContentsLength(12);
  const std::pair<int, const char*> fields[SearchFieldCount] = {
      {1804, "Поиск по номеру"},   {1805, "Поиск по заказу"}, {1806, "По расш. номеру"},
      {435, "По компании"},        {1807, "По адресу"},       {1808, "По ФИО"},
      {1809, "По произв. номеру"}, {1810, "По дате монтажа"}, {1811, "По дате планирования"},
      {1129, "По дате заказа"},    {1832, "По номеру счета"}, {1581, "По телефону"},
      {1629, "По адресу монтажа"}};
  for (const auto& [number, russian] : fields) ComboSearch->addItem(text(vls::TextId::FromNumber(number), russian));
  EditSearch = new QLineEdit(this);
  EditSearch->setObjectName(QStringLiteral("EditSearch"));
  EditSearch->setMinimumWidth(80);
  EditSearch->setClearButtonEnabled(true);
  ToolButtonSearch = Tool("SpeedButton1", text(txt::Search, "Поиск"), this);
  ToolButtonOrderFilter = Tool("ToolButton31", text(txt::OrdersFilter, "Фильтр по заказам"), this);
  ToolButtonupdate_order =
      Tool("ToolButtonupdate_order", text(txt::RefreshTablesData, "Обновить данные таблицы"), this);
  ToolButton_insert_zak = Tool("ToolButton_insert_zak", text(txt::NewOrder, "Новый заказ"), this);
  Tool_add_polotno = Tool("Tool_add_polotno", text(txt::AddSheet, "Добавить полотно"), this);
  Tool_add_polotno->hide();
  // The list's tools show pictures: with their captions the row would need
  // more room than the panel beside the tabs has.
  vls::ui::SetToolIcon(ToolButtonSearch, QStringLiteral("search"));
  vls::ui::SetToolIcon(ToolButtonOrderFilter, QStringLiteral("filter"));
  vls::ui::SetToolIcon(ToolButtonupdate_order, QStringLiteral("refresh"));
  vls::ui::SetToolIcon(ToolButton_insert_zak, QStringLiteral("new-order"));
  vls::ui::SetToolIcon(Tool_add_polotno, QStringLiteral("add-film"));
  // The field on a row of its own, as wide as the panel: beside the text box
  // a long field name in some languages would show cut.
  root->addWidget(ComboSearch);
  auto* search = new QHBoxLayout;
  search->addWidget(EditSearch, 1);
  search->addWidget(ToolButtonSearch);
  root->addLayout(search);
  ToolRow = new QHBoxLayout;
  for (QToolButton* b : {ToolButtonOrderFilter, ToolButtonupdate_order, ToolButton_insert_zak, Tool_add_polotno})
    ToolRow->addWidget(b);
  ToolRow->addStretch(1);
  root->addLayout(ToolRow);

  GridOrders = new OrderGrid(this);
  GridOrders->setObjectName(QStringLiteral("DBGrid1"));
  m_model = model;
  GridOrders->setModel(m_model);
  GridOrders->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridOrders->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GridOrders->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridOrders->setContextMenuPolicy(Qt::CustomContextMenu);
  GridOrders->WheelBlock = c.Context().settings.wheel_block == 1;
  GridOrders->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  GridOrders->verticalHeader()->setDefaultSectionSize(18);
  GridOrders->verticalHeader()->hide();
  GridOrders->horizontalHeader()->setSectionsClickable(true);
  // Columns as wide as what they show (the rows on screen and the title).
  // measured on the first rows whenever the list is reopened; the user may
  // still drag them.
  GridOrders->horizontalHeader()->setResizeContentsPrecision(50);
  // A row read again (a new client, a new number) or read later, beyond
  // those measured, widens the columns its texts need more room in.
  connect(m_model, &QAbstractItemModel::dataChanged, GridOrders,
          [this](const QModelIndex& from, const QModelIndex& to) { GridOrders->WidenForRows(from.row(), to.row()); });
  connect(m_model, &QAbstractItemModel::rowsInserted, GridOrders,
          [this](const QModelIndex&, int first, int last) { GridOrders->WidenForRows(first, last); });
  GridOrders->setColumnHidden(OrderListModel::ColNote, c.Context().settings.adres_serach != 1);
  // The wide list shows the note (or street) column too.
  if (c.Context().settings.extended_main_table == 1) GridOrders->setColumnHidden(OrderListModel::ColNote, false);
  QPalette pal = GridOrders->palette();
  pal.setColor(QPalette::Highlight, OrderListModel::SelectedColor);
  pal.setColor(QPalette::HighlightedText, Qt::black);
  GridOrders->setPalette(pal);
  root->addWidget(GridOrders, 1);

  PopupMenuGrid = new QMenu(this);
  PopupMenuGrid->setObjectName(QStringLiteral("PopupMenu2"));
  QAction* newOrder =
      PopupMenuGrid->addAction(text(txt::NewOrder, "Новый заказ"), m_commands.owner, m_commands.newOrder);
  newOrder->setObjectName(QStringLiteral("menupopup_new_zak"));
  QAction* del =
      PopupMenuGrid->addAction(text(txt::RemoveOrder, "Удалить заказ"), m_commands.owner, m_commands.deleteChosen);
  del->setObjectName(QStringLiteral("N50"));
  connect(PopupMenuGrid, &QMenu::aboutToShow, del, [del, &c] { del->setEnabled(c.Rows().Count() > 0); });
  connect(GridOrders, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenuGrid->popup(GridOrders->viewport()->mapToGlobal(at)); });

  // Commands.
  connect(ToolButtonSearch, &QToolButton::clicked, this, [this, &c] {
    c.SearchItem = SearchField(qMax(0, ComboSearch->currentIndex()));
    c.SearchText = EditSearch->text();
    m_commands.attempt([&c] { c.Search(); });
  });
  connect(EditSearch, &QLineEdit::returnPressed, ToolButtonSearch, &QToolButton::click);
  // Its clear button, or the text deleted: the whole list again.
  connect(EditSearch, &QLineEdit::textEdited, this, [this, &c](const QString& text) {
    if (text.isEmpty()) m_commands.attempt([&c] { c.SearchCleared(); });
  });
  connect(ToolButtonOrderFilter, &QToolButton::clicked, m_commands.owner, m_commands.filterOrders);
  connect(ToolButtonupdate_order, &QToolButton::clicked, this,
          [this, &c] { m_commands.attempt([&c] { c.ReloadOrderListKeepPosition(); }); });
  connect(ToolButton_insert_zak, &QToolButton::clicked, m_commands.owner, m_commands.newOrder);
  connect(GridOrders, &OrderGrid::insertPressed, m_commands.owner, m_commands.newOrder);
  connect(GridOrders, &OrderGrid::deletePressed, m_commands.owner, m_commands.deleteOrder);
  connect(CheckBoxComponents, &QCheckBox::clicked, this,
          [this] { ModeBoxClicked(CheckBoxComponents, CheckBackCompl); });
  connect(CheckBackCompl, &QCheckBox::clicked, this, [this] { ModeBoxClicked(CheckBackCompl, CheckBoxComponents); });
  connect(CheckBoxAllGroups, &QCheckBox::clicked, this, [this, &c] {
    c.Query().AllGroups = CheckBoxAllGroups->isChecked();
    m_commands.attempt([&c] { c.ApplyOrderListMode(); });
  });
  connect(GridOrders->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this, &c](int section) { m_commands.attempt([&] { c.TitleClick(m_model->FieldOf(section)); }); });

  // The grid's current row is the list's current order, both ways.
  connect(GridOrders->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this, &c](const QModelIndex& current) {
            if (m_syncing) return;
            m_commands.attempt([&] { c.SetCurrentRow(current.isValid() ? current.row() : -1); });
          });
  connect(&c, &OrdersController::currentRowChanged, this, [this](int row) { SyncSelection(row); });
  connect(&c, &OrdersController::searchDropped, EditSearch, &QLineEdit::clear);
  // The model's reset while the list reopens moves the grid's current row; the
  // list itself says where it stands afterwards.
  connect(&c, &OrdersController::aboutToReopen, this, [this] { m_syncing = true; });
  connect(&c, &OrdersController::reopened, this, [this] {
    m_syncing = false;
    SyncSortIndicator();
    GridOrders->FitColumns();
  });
  SyncSortIndicator();
}

void TOrderListPanel::ModeBoxClicked(QCheckBox* box, QCheckBox* other) {
  OrdersController& c = m_controller;
  // "Комплектующие" and "Возврат" exclude each other: ticking one clears the other.
  if (box->isChecked() && other->isChecked()) {
    const QSignalBlocker block(other);
    other->setChecked(false);
  }
  c.Query().ComponentsMode = CheckBoxComponents->isChecked();
  c.Query().ReturnMode = CheckBackCompl->isChecked();
  m_commands.attempt([&c] { c.ApplyOrderListMode(); });
}

void TOrderListPanel::SyncSelection(int row) {
  m_syncing = true;
  if (row < 0) {
    GridOrders->selectionModel()->clearCurrentIndex();
    GridOrders->clearSelection();
  } else {
    const QModelIndex at = m_model->index(row, 0);
    GridOrders->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    GridOrders->scrollTo(at);
  }
  m_syncing = false;
}

void TOrderListPanel::SyncSortIndicator() {
  QHeaderView* header = GridOrders->horizontalHeader();
  const int column = m_model->SortedColumn();
  header->setSortIndicatorShown(column >= 0);
  if (column >= 0)
    header->setSortIndicator(column, m_model->SortedDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

int TOrderListPanel::FollowMainTab(bool ordersTab) {
  const vls::Settings& s = m_controller.Context().settings;
  if (s.extended_main_table != 1) return -1;
  if (ordersTab) {
    GridOrders->setColumnHidden(OrderListModel::ColDate, false);
    GridOrders->setColumnHidden(OrderListModel::ColNote, false);
    GridOrders->FitColumns();
    return s.maintable_dwidth;
  }
  const bool date = s.view_dateintable == 1;
  GridOrders->setColumnHidden(OrderListModel::ColDate, !date);
  GridOrders->setColumnHidden(OrderListModel::ColNote, true);
  GridOrders->FitColumns();
  // The last column stretches over the panel, so its own width says nothing:
  // it counts with the width its texts and title need.
  int width = 40 + GridOrders->ContentWidth(OrderListModel::ColNumber);
  for (int c : {OrderListModel::ColDate, OrderListModel::ColNik})
    if (!GridOrders->isColumnHidden(c)) width += GridOrders->WholeWidth(c);
  return width;
}

}  // namespace vls::orders::ui

#include "moc_orderlistpanel.cpp"
