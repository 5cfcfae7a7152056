/*
 * Holds the dialogs around an order: the client of a new one, the filter of the order list, the
 * extended number of a copy and the period to archive. The first does most of the work: its grid
 * shows, through ClientListModel, a NewOrderClientList that the dialog owns and that Prepare
 * replaces, so Prepare comes before any search. Whole changes of that list run inside the model's
 * Refill, which keeps the view in step, and a read that fails while the grid paints comes back
 * through a callback and leaves as a signal. The other dialogs only collect input.
 */
#include "orders/ui/neworderdialog.h"

#include "platform/ui/daypicker.h"
#include "platform/ui/dialogplace.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "orders/textids.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vls::orders::ui {

namespace {

// Roles for facts about the whole row: data answers them alike for each column, apart from the
// displayed texts.
constexpr int kGroupRole = Qt::UserRole + 2;
constexpr int kClientIdRole = Qt::UserRole + 3;

// The clients of the list read from the database as the list shows them: a
// large office's client base (tens of thousands) is neither read whole nor
// given an item per cell at every opening.
class ClientListModel : public QAbstractTableModel {
 public:
  // `list` gives the dialog's list (none before the first Prepare);
  // `failed` hears a failed read of a block of rows.
  ClientListModel(std::function<NewOrderClientList*()> list, std::function<void(std::exception_ptr)> failed,
                  QObject* parent)
      : QAbstractTableModel(parent), m_list(std::move(list)), m_failed(std::move(failed)) {}

  // A full reset, not just a header change, because the address flag also decides what the second
  // column's cells show.
  void SetTitles(const QStringList& titles, bool addressColumn) {
    beginResetModel();
    m_titles = titles;
    m_address = addressColumn;
    endResetModel();
  }
  // `change` replaces the list's rows; the rows are shown again.
  void Refill(const std::function<void()>& change) {
    // The change must not throw: the reset would then never be ended and the view would stay out
    // of step. Refind therefore catches inside its change and throws again afterwards.
    beginResetModel();
    change();
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    const NewOrderClientList* list = m_list();
    // No list means no rows, and a valid parent has none either, since a table's cells have no
    // children.
    return parent.isValid() || !list ? 0 : list->Count();
  }
  // A search's keys beyond its first screens, read when the list is
  // scrolled to them.
  bool canFetchMore(const QModelIndex& parent) const override {
    const NewOrderClientList* list = m_list();
    return !parent.isValid() && list && list->HasRest();
  }
  void fetchMore(const QModelIndex& parent) override {
    NewOrderClientList* list = m_list();
    if (parent.isValid() || !list || !list->HasRest()) return;
    QList<int> keys;
    // A failed read leaves the rows already shown as they are; the callback tells of it later.
    try {
      keys = list->RestKeys();
    } catch (...) {
      m_failed(std::current_exception());
      return;
    }
    const int had = list->Count();
    // The keys read now must begin with those already shown, since the base may have changed in
    // between. With 5, 9 shown, the keys 5, 9, 12, 14 continue the list and rows 2 to 3 are
    // inserted, which keeps the selection and the scroll position. The keys 5, 7, 9 do not, and
    // the list is reset.
    bool continues = keys.size() >= had;
    for (int i = 0; continues && i < had; ++i) continues = keys[i] == list->KeyAt(i);
    if (!continues) {
      Refill([&] { list->TakeKeys(std::move(keys)); });
    } else if (keys.size() > had) {
      // The last row is inclusive, hence the minus one; the list may grow only between the begin
      // and end calls.
      beginInsertRows({}, had, int(keys.size()) - 1);
      list->TakeKeys(std::move(keys));
      endInsertRows();
    } else {
      list->TakeKeys(std::move(keys));
    }
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
  QVariant data(const QModelIndex& index, int role) const override {
    NewOrderClientList* list = m_list();
    // An index may outlive the rows it was made for, so its row is checked against the present
    // count.
    if (!index.isValid() || !list || index.row() >= list->Count()) return {};
    // The key is known without the client's record, so asking for it reads nothing and cannot fail
    // that way.
    if (role == kClientIdRole) return list->KeyAt(index.row());
    if (role != Qt::DisplayRole && role != kGroupRole) return {};
    const NewOrderClient* client = nullptr;
    try {
      // May read a block of rows from the database. An exception must not pass through Qt's
      // painting code, so it is handed to the callback and the cell stays empty.
      client = &list->At(index.row());
    } catch (...) {
      m_failed(std::current_exception());
      return {};
    }
    if (role == kGroupRole) return client->group;
    return index.column() == 0   ? client->record.name
           : index.column() == 1 ? (m_address ? client->record.ulica : client->record.company)
                                 : client->nik;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
      return m_titles[section];
    return QAbstractTableModel::headerData(section, orientation, role);
  }

 private:
  std::function<NewOrderClientList*()> m_list;
  std::function<void(std::exception_ptr)> m_failed;
  QStringList m_titles;
  bool m_address = false;
};

// Drops a typed apostrophe: the client texts never carry one.
class NoApostrophe : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning true ends the event here, so the field never sees the key.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String("'")) return true;
    return QObject::eventFilter(watched, event);
  }
};

// Builds the button row the dialogs here share. accept and reject are virtual, so a dialog that
// overrides them is still reached through these connections.
QDialogButtonBox* OkCancel(QDialog* dialog, const QString& ok, const QString& cancel) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(ok);
  buttons->button(QDialogButtonBox::Cancel)->setText(cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

QLineEdit* Edit(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  return e;
}

}  // namespace

// Ignores the id and returns the Russian text given with it, for use where no translated texts are
// at hand.
QString RussianText(vls::TextId, const char* russian) { return QString::fromUtf8(russian); }

// Builds both pages and their connections but reads no clients; the grid stays empty until Prepare
// creates the list.
TInsertZakazDlg1::TInsertZakazDlg1(const TextOf& text, QWidget* parent) : QDialog(parent), m_text(text) {
  setObjectName(QStringLiteral("InsertZakazDlg1"));
  setWindowTitle(text(txt::AddOrder, "Добавить заказ"));
  // Kept between orders, it opens where the user looks for it each time.
  vls::ui::OpenCentredOnOwner(*this);
  auto* layout = new QVBoxLayout(this);
  PageControlClient = new QTabWidget(this);
  PageControlClient->setObjectName(QStringLiteral("PageControl1"));
  layout->addWidget(PageControlClient);

  TabSheetNewClient = new QWidget;
  TabSheetNewClient->setObjectName(QStringLiteral("TabSheet1"));
  auto* form = new QFormLayout(TabSheetNewClient);
  Editfio = Edit("Editfio", TabSheetNewClient);
  Editcomp = Edit("Editcomp", TabSheetNewClient);
  Editgorod = Edit("Editgorod", TabSheetNewClient);
  Editulica = Edit("Editulica", TabSheetNewClient);
  Edittel = Edit("Edittel", TabSheetNewClient);
  Editemail = Edit("Editemail", TabSheetNewClient);
  form->addRow(text(txt::NameAdminwindows, "ФИО"), Editfio);
  form->addRow(text(txt::Company, "Компания"), Editcomp);
  form->addRow(text(txt::City, "Город"), Editgorod);
  form->addRow(text(txt::Address, "Адрес"), Editulica);
  form->addRow(text(txt::Phone, "Телефон"), Edittel);
  form->addRow(text(txt::EMailOrders, "E-mail"), Editemail);
  CheckBoxAddToBase = new QCheckBox(text(txt::AddIntoClientsDatabase, "Добавить в базу клиентов"), TabSheetNewClient);
  CheckBoxAddToBase->setObjectName(QStringLiteral("CheckBox1"));
  CheckBoxAddToBase->setChecked(true);
  form->addRow(CheckBoxAddToBase);
  PageControlClient->addTab(TabSheetNewClient, text(txt::NewClient, "Новый клиент"));

  TabSheetClientBase = new QWidget;
  TabSheetClientBase->setObjectName(QStringLiteral("TabSheet2"));
  auto* list = new QVBoxLayout(TabSheetClientBase);
  auto* filters = new QFormLayout;
  ComboGrClient = new QComboBox(TabSheetClientBase);
  ComboGrClient->setObjectName(QStringLiteral("ComboGrClient"));
  EditSearch = Edit("EditSearch", TabSheetClientBase);
  filters->addRow(text(txt::Group, "Группа"), ComboGrClient);
  filters->addRow(text(txt::SearchClient, "Поиск по клиенту"), EditSearch);
  list->addLayout(filters);
  // The model asks for the list at each call instead of keeping a pointer, so it goes on working
  // when Prepare puts a new list in place.
  m_clients = new ClientListModel([this] { return m_listed.get(); },
                                  [this](std::exception_ptr e) { RowsFailed(std::move(e)); }, this);
  GridClients = new QTableView(TabSheetClientBase);
  GridClients->setObjectName(QStringLiteral("DBGrid1"));
  GridClients->setModel(m_clients);
  GridClients->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridClients->setSelectionMode(QAbstractItemView::SingleSelection);
  GridClients->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridClients->verticalHeader()->hide();
  // The nick stays in the model as column 2 but is not shown, and Prepare leaves it out of the
  // width.
  GridClients->setColumnHidden(2, true);
  GridClients->horizontalHeader()->setStretchLastSection(true);
  GridClients->setWordWrap(false);
  list->addWidget(GridClients);
  PageControlClient->addTab(TabSheetClientBase, text(txt::ClientDatabase, "Клиент из базы"));
  PageControlClient->setCurrentIndex(0);
  // One filter serves all the fields and is deleted with the dialog.
  auto* noApostrophe = new NoApostrophe(this);
  for (QLineEdit* e : {Editfio, Editcomp, Editgorod, Editulica, Edittel, Editemail, EditSearch})
    e->installEventFilter(noApostrophe);

  QDialogButtonBox* buttons = OkCancel(this, text(txt::OK, "OK"), text(txt::Cancel, "Отмена"));
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
  layout->addWidget(buttons);
  connect(GridClients, &QTableView::doubleClicked, this, &QDialog::accept);
  connect(ComboGrClient, &QComboBox::currentIndexChanged, this, [this] { ApplyListFilter(); });
  connect(EditSearch, &QLineEdit::textChanged, this, [this] { ApplyListFilter(); });
}

// Runs the search of the current fields and selects a row. It needs an existing list, and it
// throws when the search fails, so each caller decides how that is told.
void TInsertZakazDlg1::Refind(int keepClient) {
  const int i = ComboGrClient->currentIndex();
  // GroupIds runs parallel to the combo box entries; 0 stands for all groups and is also used when
  // no entry is selected.
  const NewOrderClientSearch search{EditSearch->text(), m_searchMode, m_streetSearch,
                                    (i >= 0 && i < GroupIds.size()) ? GroupIds[i] : 0};
  // Carries the failure out of Refill, so that the model's reset is finished, on an emptied list,
  // before the exception goes on.
  std::exception_ptr failure;
  static_cast<ClientListModel*>(m_clients)->Refill([&] {
    try {
      m_listed->Find(search);
    } catch (...) {
      m_listed->Clear();
      failure = std::current_exception();
    }
  });
  if (failure) std::rethrow_exception(failure);
  // Keeps the given client selected if the search still finds it, otherwise takes the first row. A
  // client found at row 7 selects row 7; once a narrower search drops it, row 0 is selected. A
  // keepClient of 0 means there is none to keep.
  int row = keepClient > 0 ? m_listed->RowOf(keepClient) : -1;
  if (row < 0 && m_listed->Count() > 0) row = 0;
  if (row >= 0) GridClients->selectRow(row);
}

void TInsertZakazDlg1::ApplyListFilter() {
  // The fields can change before the first Prepare, when there is no list to search.
  if (!m_listed) return;
  // Taken before the search, because the model's reset clears the grid's current index.
  const QModelIndex current = GridClients->currentIndex();
  try {
    Refind(current.isValid() ? m_listed->KeyAt(current.row()) : 0);
  } catch (const std::exception& e) {
    emit readFailed(e);
  }
}

void TInsertZakazDlg1::RowsFailed(std::exception_ptr failure) {
  // Told once, after the painting that met it; the list is emptied so that
  // it does not try again at every repaint, and the next typed search reads
  // it anew.
  if (m_rowsFailed) return;
  m_rowsFailed = true;
  // The captured pointer keeps the exception alive until the timer runs. With the dialog as
  // context, the call is dropped if the dialog is destroyed first.
  QTimer::singleShot(0, this, [this, failure] {
    static_cast<ClientListModel*>(m_clients)->Refill([this] { m_listed->Clear(); });
    // Cleared before the signal goes out, so that a new failure met while it is being handled is
    // reported as well.
    m_rowsFailed = false;
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      emit readFailed(e);
    }
  });
}

// Readies the dialog for one order: groups, a new list, titles, then the search that selects the
// current client. A failed search is thrown to the caller here, whereas one started by typing goes
// out through readFailed.
void TInsertZakazDlg1::Prepare(const QList<ClientGroup>& groups, vls::Database& db, int currentClientId,
                               bool addressColumn, int searchMode, bool streetSearch) {
  m_searchMode = searchMode;
  m_streetSearch = streetSearch;
  // Clearing and refilling the box changes its index, and each change would start a search with
  // half-filled groups.
  const QSignalBlocker block(ComboGrClient);
  const int keepGroup = ComboGrClient->currentIndex();
  ComboGrClient->clear();
  GroupIds.clear();
  ComboGrClient->addItem(m_text(txt::AllGroups, "Все группы"));
  GroupIds << 0;
  for (const ClientGroup& g : groups) {
    ComboGrClient->addItem(g.name);
    GroupIds << g.id;
  }
  // At the first call there is no earlier entry, the index is -1, and all groups are chosen.
  ComboGrClient->setCurrentIndex(keepGroup >= 0 && keepGroup < GroupIds.size() ? keepGroup : 0);

  // The old list is destroyed inside the reset, so the view drops its rows along with it.
  static_cast<ClientListModel*>(m_clients)->Refill([&] { m_listed = std::make_unique<NewOrderClientList>(db); });
  static_cast<ClientListModel*>(m_clients)->SetTitles(
      {m_text(txt::NameNeworderdialog, "ФИО"),
       addressColumn ? m_text(txt::Address, "Адрес") : m_text(txt::CompanyClientwindows, "Компания"),
       m_text(txt::Nick, "Ник")},
      addressColumn);
  Refind(currentClientId);
  // The widths follow the rows a screen shows (and a few screens more), not
  // every client of the base.
  GridClients->horizontalHeader()->setResizeContentsPrecision(200);
  GridClients->resizeColumnsToContents();
  // The dialog opens as wide as the clients' names and companies need (up to
  // a size the screen holds); beyond that the list scrolls sideways.
  int needs = 2 * GridClients->frameWidth() + GridClients->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < m_clients->columnCount(); ++c)
    if (!GridClients->isColumnHidden(c)) needs += GridClients->columnWidth(c);
  // With a frame of 2, a scroll bar of 17 and columns of 300 and 260 the grid asks for 579 pixels;
  // a sum of 1200 is cut to 900.
  GridClients->setMinimumWidth(std::min(needs, 900));
}

// Fills in the typed texts and the selected client whichever page is open; page tells which of
// them the user meant.
NewOrderRequest TInsertZakazDlg1::Request() const {
  NewOrderRequest r;
  r.page = PageControlClient->currentWidget() == TabSheetNewClient ? NewOrderRequest::Page::NewClient
                                                                   : NewOrderRequest::Page::FromBase;
  r.newClient = {Editfio->text(),   Editcomp->text(), Editgorod->text(),
                 Editulica->text(), Edittel->text(),  Editemail->text()};
  r.addToBase = CheckBoxAddToBase->isChecked();
  const QModelIndex current = GridClients->currentIndex();
  if (current.isValid() && m_listed && current.row() < m_listed->Count()) {
    // As in the model's data, this may read from the database and throw; here the exception goes
    // to the caller.
    const NewOrderClient& c = m_listed->At(current.row());
    // A row whose client was not found leaves chosenClient unset.
    if (c.found) r.chosenClient = c.record;
  }
  return r;
}

// Empties the texts only; the tick for adding to the base and the open page stay.
void TInsertZakazDlg1::ClearNewClientTexts() {
  for (QLineEdit* e : {Editfio, Editcomp, Editgorod, Editulica, Edittel, Editemail}) e->clear();
}

void TInsertZakazDlg1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A new client is typed from the name at once: not into the page's tab,
  // nor, the dialog being kept between orders, into the field the last
  // client ended in.
  if (PageControlClient->currentWidget() == TabSheetNewClient) Editfio->setFocus();
}

TFormSortZak::TFormSortZak(const TextOf& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSortZak"));
  setWindowTitle(text(txt::SortingParameters, "Сортировка заказов"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(text(txt::OrdersFiler, "Фильтр заказов"), this);
  group->setObjectName(QStringLiteral("RadioGroup3"));
  auto* boxes = new QVBoxLayout(group);
  // Production steps 1 to 5, then the postponed and refused states: the names
  // the status lists use.
  const std::pair<int, const char*> captions[7] = {
      {806, "новый"},   {807, "обработан"}, {808, "в производстве"}, {809, "изготовлен"}, {810, "отгружен/установлен"},
      {812, "отложен"}, {813, "отказ"}};
  // Every box starts ticked: the first OK lists every step and every state.
  for (int i = 0; i < 7; ++i) {
    // The place in captions is also the index in Check, which Choice relies on. Object names count
    // from one: index 0 is "Check1" and index 6 is "Check7".
    Check[i] = new QCheckBox(text(vls::TextId::FromNumber(captions[i].first), captions[i].second), group);
    Check[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
    Check[i]->setChecked(true);
    boxes->addWidget(Check[i]);
  }
  layout->addWidget(group);
  layout->addWidget(OkCancel(this, text(txt::OK, "OK"), text(txt::Cancel, "Отмена")));
}

// Boxes 0 to 4 are the production steps, 5 is postponed and 6 refused. With only the third box
// cleared, steps[2] is false and everything else true.
OrderFilterChoice TFormSortZak::Choice() const {
  OrderFilterChoice c;
  for (int i = 0; i < 5; ++i) c.steps[size_t(i)] = Check[i]->isChecked();
  c.postponed = Check[5]->isChecked();
  c.refused = Check[6]->isChecked();
  return c;
}

}  // namespace vls::orders::ui

namespace vls::orders::ui {

TFormNewVers::TFormNewVers(const TextOf& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormNewVers"));
  setWindowTitle(text(txt::OrderCopying, "Копирование заказа"));
  auto* form = new QFormLayout(this);
  EditName = new QLineEdit(this);
  EditName->setObjectName(QStringLiteral("EditName"));
  // Shows the number the copy will get; only the extended part below it can be edited.
  EditName->setReadOnly(true);
  EditVers = new QLineEdit(this);
  EditVers->setObjectName(QStringLiteral("EditVers"));
  EditVers->setMaxLength(50);
  EditVers->installEventFilter(new NoApostrophe(this));
  form->addRow(text(txt::OrdersNumberCreated, "Будет создан заказ с номером"), EditName);
  form->addRow(text(txt::ExtendedNumber, "Расширенный номер"), EditVers);
  form->addRow(OkCancel(this, text(txt::OK, "OK"), text(txt::Cancel, "Отмена")));
}

void TFormNewVers::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Selected at every showing, so that typing replaces the text already there.
  EditVers->selectAll();
  EditVers->setFocus();
}

QString TFormNewVers::Version() const {
  QString version = EditVers->text();
  // Pasted text does not pass through the key filter, so an apostrophe can still be in the field.
  // It becomes a space, one for one: "2'a" gives "2 a", and the length stays within the field's
  // limit.
  return version.replace(QLatin1Char('\''), QLatin1Char(' '));
}

// Sets no dates of its own; the pickers show what DayPicker starts them with until they are set
// from outside.
TDlgDateArch::TDlgDateArch(const TextOf& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DlgDateArch"));
  setWindowTitle(text(txt::AddOrdersArchive, "Добавить заказы в архив"));
  auto* form = new QFormLayout(this);
  auto* heading = new QLabel(text(txt::TransferAllOrdersArchive, "Добавить заказы в архив"), this);
  heading->setObjectName(QStringLiteral("Label1"));
  form->addRow(heading);
  DateBeg = vls::ui::DayPicker(this, "DateBeg");
  DateEnd = vls::ui::DayPicker(this, "DateEnd");
  form->addRow(text(txt::From, "От"), DateBeg);
  form->addRow(text(txt::ToOtchform, " По"), DateEnd);
  form->addRow(OkCancel(this, text(txt::OK, "OK"), text(txt::Cancel, "Отмена")));
}

}  // namespace vls::orders::ui

#include "moc_neworderdialog.cpp"
