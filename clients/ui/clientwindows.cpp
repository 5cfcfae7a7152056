/*
 * Builds the client dialogs: adding a client, the client groups, the clients window with its card,
 * the two pickers, and the read-only panel of an order's client. Handlers reach the database
 * through the free functions of the client base, mostly inside `m_env.Attempt`, and a handler that
 * must know whether a step succeeded checks Attempt's result or an id that stays 0. Lists carry a
 * key beside each row, and the handlers work from that key, with 0 standing for "no row". In the
 * clients window the path runs from ShowList to ShowCard, which remembers the loaded client and
 * its values so that later typing can be told apart and saved. TGetClient reads rows on demand
 * through a model, while TGetClientZ keeps its whole row set.
 */
#include "clients/ui/clientwindows.h"
#include "texts/languagefill.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "clients/textids.h"
#include "texts/texttable.h"

#include "catalog/clientname.h"
#include "catalog/ui/insertcolor.h"
#include "clients/clientbase.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <functional>

namespace client = vls::records::client;
namespace zakaz = vls::records::zakaz;

namespace vls::clients::ui {

namespace {

// The name is the object name by which the button can be found, apart from its visible text.
// `parent` owns the button, though adding it to a toolbar reparents it later.
QToolButton* ToolButton(const char* name, const QString& text, const QString& hint, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(text);
  b->setToolTip(hint);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

// An edit of the client row: no apostrophe, and no more than `column` of
// `client` holds (none for an edit stored nowhere).
QLineEdit* CardEdit(const char* name, QWidget* parent, const char* column = nullptr) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  DropApostrophe(e);
  // `column` names the field of `client` whose size bounds the typing, so EditCardAddress is held
  // to what `ulica` can take. The search edits and EditCardNumber pass none, and the latter has a
  // validator instead.
  if (column) LimitToColumn(e, u"client", QLatin1StringView(column));
  return e;
}

// A client row of a list: `first` (the clients window's name, a picker's
// display name "shown"), then `second`.
QStringList ClientCells(const RowSet& rows, int row, const records::Column<QString>& first,
                        const records::Column<QString>& second) {
  return {variantToString(first.valueAt(rows, row)), variantToString(second.valueAt(rows, row))};
}

}  // namespace

// ---------------------------------------------------------------- add dialog

TInsertClientDlg::TInsertClientDlg(const WindowEnv& env, QWidget* parent) : QDialog(parent) {
  // The dialog collects input and writes nothing: OK and Cancel just close it, and the caller
  // reads EditNik, EditName and ComboGr afterwards. ComboGr starts empty, as the caller fills it
  // together with GroupIds, entry for entry.
  setObjectName(QStringLiteral("TInsertClientDlg"));
  setWindowTitle(env.T(txt::AddClient, "Добавить клиента"));
  auto* form = new QFormLayout;
  LabelClient = new QLabel(env.T(txt::UserName, "Клиент"), this);
  EditNik = CardEdit("EditNik", this, "name");
  LabelCompany = new QLabel(env.T(txt::CompanyClients, "Компания"), this);
  EditName = CardEdit("EditName", this, "company");
  LabelGroup = new QLabel(env.T(txt::ClientGroup, "Группа клиента"), this);
  ComboGr = new QComboBox(this);
  ComboGr->setObjectName(QStringLiteral("ComboGr"));
  form->addRow(LabelClient, EditNik);
  form->addRow(LabelCompany, EditName);
  form->addRow(LabelGroup, ComboGr);
  OKBtn = new QPushButton(env.T(vls::txt::OK, "OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  // As the default button it is also pressed by Enter in either edit.
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(env.T(txt::Cancel, "Отмена"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* box = new QVBoxLayout(this);
  box->addLayout(form);
  box->addLayout(buttons);
}

// ---------------------------------------------------------------- groups

TFormGrClient::TFormGrClient(const WindowEnv& env, QWidget* parent) : QDialog(parent), m_env(env) {
  setObjectName(QStringLiteral("TFormGrClient"));
  setWindowTitle(env.T(txt::ClientGroups, "Группы клиентов"));
  auto* bar = new QToolBar(this);
  InsertClientButton = ToolButton("InsertClientButton", env.T(txt::Add, "Добавить"), env.T(txt::Add, "Добавить"), this);
  EditClientButton =
      ToolButton("EditClientButton", env.T(txt::Edit, "Редактировать"), env.T(txt::Edit, "Редактировать"), this);
  DeleteClientButton =
      ToolButton("DeleteClientButton", env.T(txt::Remove, "Удалить"), env.T(txt::Remove, "Удалить"), this);
  CloseButton = ToolButton("CloseButton", env.T(txt::ExitCatalog, "Выход"), env.T(txt::ExitCatalog, "Выход"), this);
  for (QToolButton* b : {InsertClientButton, EditClientButton, DeleteClientButton}) bar->addWidget(b);
  bar->addSeparator();
  bar->addWidget(CloseButton);
  GridGroups = MakeGrid(QStringLiteral("DBGrid1"), {env.T(txt::NameClientwindows, "Наименование")}, this);
  auto* box = new QVBoxLayout(this);
  box->addWidget(bar);
  box->addWidget(GridGroups);
  connect(InsertClientButton, &QToolButton::clicked, this, &TFormGrClient::InsertClientButtonClick);
  connect(EditClientButton, &QToolButton::clicked, this, &TFormGrClient::EditClientButtonClick);
  connect(DeleteClientButton, &QToolButton::clicked, this, &TFormGrClient::DeleteClientButtonClick);
  // The signal's row and column are dropped, since the handler takes no arguments and asks the
  // grid for its current row itself.
  connect(GridGroups, &QTableWidget::cellDoubleClicked, this, &TFormGrClient::EditClientButtonClick);
  connect(CloseButton, &QToolButton::clicked, this, &QDialog::accept);
  resize(360, 420);
  // Fills the list once the grid exists; the 0 asks for no particular row to be selected.
  Reload(0);
}

// Rebuilds the grid from the live groups. `select` is the group id to make current afterwards, 0
// for none. `rows` and `keys` must grow in step, because the key at a position is what later
// identifies the group in that row.
void TFormGrClient::Reload(qint64 select) {
  m_env.Attempt([&] {
    QList<QStringList> rows;
    QList<qint64> keys;
    for (const ClientGroup& g : LiveClientGroups(m_env.db)) {
      rows.append({g.name});
      keys.append(g.id_clgroup);
    }
    FillGrid(GridGroups, rows, keys);
    if (select) SelectKey(GridGroups, select);
  });
}

// Asks for a group name in the dialog TInsertColor. Cancel gives nullopt, while OK on an empty
// edit gives an empty string, so callers must test the optional itself and not the text.
std::optional<QString> TFormGrClient::AskName(const QString& initial) {
  TInsertColor dialog(this);
  dialog.ApplyTexts([this](vls::TextId number) { return m_env.T(number, ""); });
  dialog.EditName->setText(initial);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.EditName->text();
}

void TFormGrClient::InsertClientButtonClick() {
  const std::optional<QString> typed = AskName(QString());
  if (!typed) return;
  // Stays 0 when the user declines the duplicate or an exception cuts the block short. The
  // `return` below leaves just the lambda, so this value, not Attempt's result, tells whether a
  // group was added.
  int id = 0;
  m_env.Attempt([&] {
    // The operands' order matters: the question is put only if the name is already taken, and a
    // new name goes straight to AddClientGroup.
    if (GroupNameTaken(m_env.db, typed->trimmed()) &&
        !m_env.Confirm(m_env.T(txt::GroupExistsAlreadyContinue, "Группа %1 уже существует. Продолжить?").arg(*typed)))
      return;
    id = AddClientGroup(m_env.db, *typed);
  });
  if (id) Reload(id);
}

void TFormGrClient::EditClientButtonClick() {
  const qint64 id = CurrentKey(GridGroups);
  // Both tests come before `item(currentRow, 0)` is dereferenced below, which needs an existing
  // row.
  if (GridGroups->rowCount() == 0 || !id) return;
  const std::optional<QString> typed = AskName(GridGroups->item(GridGroups->currentRow(), 0)->text());
  if (!typed) return;
  // The list is reread only after a rename that went through, and the same id is selected again
  // because the new name may have moved its row.
  if (m_env.Attempt([&] { RenameClientGroup(m_env.db, int(id), *typed); })) Reload(id);
}

void TFormGrClient::DeleteClientButtonClick() {
  const qint64 id = CurrentKey(GridGroups);
  // The row count is tested first, so an empty list raises no question.
  if (GridGroups->rowCount() == 0 ||
      !m_env.Confirm(m_env.T(txt::DeleteGroup, "Удалить группу?"), m_env.T(txt::Query, "Запрос")))
    return;
  // The deleted id can't be selected any more, hence the 0. If the deletion fails, the list stays
  // as it was.
  if (m_env.Attempt([&] { DeleteClientGroup(m_env.db, int(id)); })) Reload(0);
}

// ---------------------------------------------------------------- clients window

TFormClient2::TFormClient2(const WindowEnv& env, QWidget* parent) : QDialog(parent), m_env(env) {
  setObjectName(QStringLiteral("TFormClient2"));
  setWindowTitle(env.T(txt::ClientsDatabase, "База данных клиентов"));
  auto* bar = new QToolBar(this);
  InsertClientButton = ToolButton("InsertClientButton", env.T(txt::Add, "Добавить"), env.T(txt::Add, "Добавить"), this);
  DeleteClientButton =
      ToolButton("DeleteClientButton", env.T(txt::Remove, "Удалить"), env.T(txt::Remove, "Удалить"), this);
  // The caption says "save" and the hint says "edit"; the button runs the same handler as
  // ButtonSave beside the card.
  EditClientButton =
      ToolButton("EditClientButton", env.T(txt::Refresh, "Сохранить"), env.T(txt::Edit, "Редактировать"), this);
  ToolButtonGroups = ToolButton("SpeedButton1", env.T(txt::ClientGroups, "Группы клиентов"),
                                env.T(txt::ClientGroups, "Группы клиентов"), this);
  CloseButton = ToolButton("CloseButton", env.T(txt::ExitCatalog, "Выход"), env.T(txt::Exit, "Выйти"), this);
  for (QToolButton* b : {InsertClientButton, DeleteClientButton, EditClientButton, ToolButtonGroups}) bar->addWidget(b);
  bar->addSeparator();
  bar->addWidget(CloseButton);

  LabelSearchBy = new QLabel(env.T(txt::SearchCriteria, "Критерий поиска"), this);
  ComboBoxSearch = new QComboBox(this);
  ComboBoxSearch->setObjectName(QStringLiteral("ComboBoxSearch"));
  // The order of entries is tied to ClientSearchMode, as the search handler casts the index
  // straight to that enum. An entry added or moved here needs the enum changed with it.
  ComboBoxSearch->addItems({env.T(txt::Client, "по клиенту"), env.T(txt::ByCompany, "По компании")});
  LabelSearch = new QLabel(env.T(txt::Search, "Поиск"), this);
  EditSearch = CardEdit("EditSearch", this);
  GridClients = MakeGrid(QStringLiteral("DBGrid1"),
                         {env.T(txt::ClientClients, "Клиент"), env.T(txt::CompanyClientwindows, "Компания")}, this);
  auto* search = new QHBoxLayout;
  search->addWidget(LabelSearchBy);
  search->addWidget(ComboBoxSearch);
  search->addWidget(LabelSearch);
  search->addWidget(EditSearch, 1);
  auto* left = new QVBoxLayout;
  left->addLayout(search);
  left->addWidget(GridClients, 1);

  LabelClientData = new QLabel(env.T(txt::DataAboutClient, "Данные о клиенте"), this);
  EditCardName = CardEdit("EditCardName", this, "name");
  EditCardCompany = CardEdit("EditCardCompany", this, "company");
  EditCardAddress = CardEdit("EditCardAddress", this, "ulica");
  EditCardCity = CardEdit("EditCardCity", this, "gorod");
  EditCardTel = CardEdit("EditCardTel", this, "tel");
  EditCardEmail = CardEdit("EditCardEmail", this, "email");
  EditCardMobile = CardEdit("EditCardMobile", this, "telmob");
  EditCardNumber = CardEdit("EditCardNumber", this);
  // Nine digits fit an int, so reading the number back with `toInt` can't overflow. Empty text
  // doesn't convert and reads back as 0.
  EditCardNumber->setValidator(new QIntValidator(0, 999999999, EditCardNumber));
  ComboCardGroup = new QComboBox(this);
  ComboCardGroup->setObjectName(QStringLiteral("ComboCardGroup"));
  ButtonSave = new QPushButton(env.T(txt::Refresh, "Сохранить"), this);
  ButtonSave->setObjectName(QStringLiteral("BitBtn1"));
  auto* card = new QFormLayout;
  card->addRow(LabelClientData);
  card->addRow(env.T(txt::ClientClients, "Клиент"), EditCardName);
  card->addRow(env.T(txt::CompanyClientwindows, "Компания"), EditCardCompany);
  card->addRow(env.T(txt::Address, "Адрес"), EditCardAddress);
  card->addRow(env.T(txt::City, "Город"), EditCardCity);
  card->addRow(env.T(txt::Phone, "Телефон"), EditCardTel);
  card->addRow(env.T(vls::txt::EMailOrders, "E-mail"), EditCardEmail);
  card->addRow(env.T(txt::Mobile, "Моб."), EditCardMobile);
  card->addRow(env.T(txt::NextNumberOrder, "Следующий номер заказа="), EditCardNumber);
  card->addRow(env.T(txt::ClientGroup, "Группа клиента"), ComboCardGroup);
  card->addRow(ButtonSave);

  auto* body = new QHBoxLayout;
  body->addLayout(left, 3);
  body->addLayout(card, 2);
  auto* box = new QVBoxLayout(this);
  box->addWidget(bar);
  box->addLayout(body, 1);
  resize(1000, 560);

  connect(InsertClientButton, &QToolButton::clicked, this, &TFormClient2::InsertClientButtonClick);
  connect(EditClientButton, &QToolButton::clicked, this, &TFormClient2::EditClientButtonClick);
  connect(ButtonSave, &QPushButton::clicked, this, &TFormClient2::EditClientButtonClick);
  connect(DeleteClientButton, &QToolButton::clicked, this, &TFormClient2::DeleteClientButtonClick);
  connect(ToolButtonGroups, &QToolButton::clicked, this, &TFormClient2::ToolButtonGroupsClick);
  connect(CloseButton, &QToolButton::clicked, this, &QDialog::accept);
  // Moving the current cell loads the card of the new row, and it is also the moment when typing
  // left in the old card gets saved.
  connect(GridClients, &QTableWidget::currentCellChanged, this, [this] { ShowCard(); });
  // Each keystroke searches afresh. An index of -1, a combo box with nothing chosen, can't be cast
  // to a search mode and becomes None.
  connect(EditSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
    const auto mode =
        ComboBoxSearch->currentIndex() < 0 ? ClientSearchMode::None : ClientSearchMode(ComboBoxSearch->currentIndex());
    m_env.Attempt([&] { ShowList(SearchClients(m_env.db, mode, text), 0); });
  });
  // A click on a heading replaces the list with one sorted by that column: 0 for the client, 1 for
  // the company. No row is asked for, so 0 is passed as the selection.
  connect(GridClients->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { m_env.Attempt([&] { ShowList(ClientsSorted(m_env.db, column), 0); }); });
}

// Fills the window and, for a `serverId` other than 0, makes that client current. ReloadGroups has
// to come before ShowList, since ShowCard looks up the client's group in `m_groupIds` and would
// fall back to the blank entry if the list were still empty.
void TFormClient2::Open(int serverId) {
  ComboBoxSearch->setCurrentIndex(0);
  m_env.Attempt([&] {
    ReloadGroups();
    const RowSet rows = ClientsByNick(m_env.db);
    qint64 select = 0;
    // Translates the server's id into the local key that the grid uses. The first match ends the
    // loop; with `serverId` 0 it doesn't run, and without a match `select` stays 0 as well.
    for (int r = 0; serverId != 0 && r < rows.recordCount(); ++r)
      if (variantToInt(client::id_server.valueAt(rows, r)) == serverId) {
        select = variantToInt64(client::id_client.valueAt(rows, r));
        break;
      }
    ShowList(rows, select);
  });
}

// Keeps the combo box and `m_groupIds` parallel, with a blank entry of id 0 in front. With live
// groups 5 and 9 the ids are {0, 5, 9}, so entry 2 means group 9. Changing one list without the
// other would store clients under the wrong group.
void TFormClient2::ReloadGroups() {
  ComboCardGroup->clear();
  m_groupIds.clear();
  ComboCardGroup->addItem(QString());
  m_groupIds.append(0);
  for (const ClientGroup& g : LiveClientGroups(m_env.db)) {
    ComboCardGroup->addItem(g.name);
    m_groupIds.append(g.id_clgroup);
  }
}

// Puts `rows` into the grid, makes the client with key `select` current unless it is 0, and brings
// the card into line with the current row.
void TFormClient2::ShowList(const RowSet& rows, qint64 select) {
  QList<QStringList> cells;
  QList<qint64> keys;
  for (int r = 0; r < rows.recordCount(); ++r) {
    // The client's full name, else its nick, else its company: a client made
    // with a nick alone is no blank row.
    cells.append(ClientCells(rows, r, kListedName, client::company));
    keys.append(variantToInt64(client::id_client.valueAt(rows, r)));
  }
  FillGrid(GridClients, cells, keys);
  if (select) SelectKey(GridClients, select);
  // Called outright because `currentCellChanged` reports a change of cell, not of content: if row
  // 0 is current before and after but now holds another client, the signal need not come.
  ShowCard();
}

qint64 TFormClient2::CurrentClient() const { return CurrentKey(GridClients); }

// Reads the card back from its widgets. Besides saving, this serves ShowCard as the way to detect
// typing, so a new card field has to be read here and set there, or its edits go unnoticed.
ClientCard TFormClient2::CardFromEdits() const {
  ClientCard c;
  c.name = EditCardName->text();
  c.company = EditCardCompany->text();
  c.ulica = EditCardAddress->text();
  c.gorod = EditCardCity->text();
  c.tel = EditCardTel->text();
  c.email = EditCardEmail->text();
  c.telmob = EditCardMobile->text();
  // Text that is no number, the empty edit included, gives 0.
  c.numzak = EditCardNumber->text().toInt();
  const int entry = ComboCardGroup->currentIndex();
  // An untouched combo box returns the id that was loaded, not the one its entry stands for. For a
  // client in group 7 with ids {0, 5, 9} the blank entry is shown, yet saving keeps 7; choosing
  // entry 2 gives 9. An entry outside the list, such as -1, gives 0.
  c.id_clgroup = entry == m_shownGroupEntry ? m_shownGroup : m_groupIds.value(entry);
  return c;
}

// Loads the current client into the card, first saving what was typed for the previous one. The
// order is save, load, fill, then remember the filled state; an exception in the first two leaves
// both the fields and `m_card` with the previous client.
void TFormClient2::ShowCard() {
  const qint64 id = CurrentClient();
  if (!id) return;  // the card stays where it was
  m_env.Attempt([&] {
    // What was typed into the card is kept when the list moves to another
    // client; marked for upload like a save, so the server gets it too.
    const ClientCard typed = CardFromEdits();
    // `m_card` is 0 until a card has been loaded, so the empty fields of a new window are not
    // saved. Reloading the same client doesn't save either: moving from 8 to 12 stores changed
    // text under 8, while 8 to 8 just reads the card anew.
    if (m_card && m_card != id && typed != m_shown) SaveClientCard(m_env.db, m_card, typed);
    const ClientCard c = LoadClientCard(m_env.db, id);
    // Set after the load has succeeded and not before. Otherwise a failed load would leave the old
    // client's text in the fields under the new client's id, and the next save would write it
    // there.
    m_card = id;
    EditCardName->setText(c.name);
    EditCardCompany->setText(c.company);
    EditCardAddress->setText(c.ulica);
    EditCardCity->setText(c.gorod);
    EditCardTel->setText(c.tel);
    EditCardEmail->setText(c.email);
    EditCardMobile->setText(c.telmob);
    EditCardNumber->setText(QString::number(c.numzak));
    m_shownGroup = c.id_clgroup;
    // A group missing from the list gives -1 from `indexOf`, which becomes entry 0, the blank one.
    // The true id stays in `m_shownGroup`, so showing such a client doesn't change its group.
    m_shownGroupEntry = qMax(0, int(m_groupIds.indexOf(c.id_clgroup)));
    ComboCardGroup->setCurrentIndex(m_shownGroupEntry);
    // Taken from the widgets and not from `c`, so that whatever an edit does to a value on being
    // set doesn't count as typing later. It must come after `m_shownGroup` and `m_shownGroupEntry`
    // are set, since CardFromEdits uses both.
    m_shown = CardFromEdits();
  });
}

void TFormClient2::InsertClientButtonClick() {
  TInsertClientDlg dialog(m_env, this);
  // The group is not offered here. The hidden combo box is still filled and read, so the new
  // client gets the first group of the list.
  dialog.LabelGroup->hide();
  dialog.ComboGr->hide();
  QList<ClientGroup> groups;
  // Without the groups the dialog isn't opened at all, so a failed read can't lead to a client
  // stored with group 0.
  if (!m_env.Attempt([&] { groups = LiveClientGroups(m_env.db, false); })) return;
  for (const ClientGroup& g : groups) {
    dialog.ComboGr->addItem(g.name);
    dialog.GroupIds.append(g.id_clgroup);
  }
  // An empty list gets index -1, which the code after the dialog turns into group 0.
  dialog.ComboGr->setCurrentIndex(groups.isEmpty() ? -1 : 0);
  if (dialog.exec() != QDialog::Accepted) return;
  const QString nick = dialog.EditNik->text().remove(u'\'');
  const QString company = dialog.EditName->text().remove(u'\'');
  const int group = dialog.ComboGr->currentIndex() >= 0 ? dialog.GroupIds.value(dialog.ComboGr->currentIndex()) : 0;
  // Remains 0 if the duplicate warning is declined or the client can't be added, and the list is
  // then left alone.
  qint64 key = 0;
  m_env.Attempt([&] {
    // An empty warning means there is nothing to ask about. A non-empty one is put before the
    // question as a single message, and a refusal leaves the block before AddClient.
    const QString warning = DuplicateWarning(m_env.db, nick, company, m_env.texts);
    if (!warning.isEmpty() && !m_env.Confirm(warning + m_env.T(txt::CreateNewOne, "Создать нового?"))) return;
    key = AddClient(m_env.Admin(), nick, company, group);
  });
  // Reads the list without a filter, because the new client need not match a search still standing
  // in EditSearch and couldn't be selected then.
  if (key) m_env.Attempt([&] { ShowList(SearchClients(m_env.db, ClientSearchMode::None, QString()), key); });
}

void TFormClient2::EditClientButtonClick() {
  const qint64 id = CurrentClient();
  if (GridClients->rowCount() == 0 || !id) return;
  const ClientCard c = CardFromEdits();
  m_env.Attempt([&] {
    // The text belongs to the client in `m_card`, which can differ from the current row: if
    // loading client 12 failed, the fields still hold client 8, and 8 is the one to write. The
    // current row's id serves when no card has been loaded.
    SaveClientCard(m_env.db, m_card ? m_card : id, c);
    ShowList(SearchClients(m_env.db, ClientSearchMode::None, QString()), id);
  });
}

void TFormClient2::DeleteClientButtonClick() {
  const qint64 id = CurrentClient();
  if (GridClients->rowCount() == 0 || !id) return;
  m_env.Attempt([&] {
    // The store client row is refused before any question.
    if (IsStoreClient(m_env.db, id)) {
      // DeleteClient is called here for its answer, which Refused handles as it does the one
      // further down. The early return keeps the confirmation from being asked.
      m_env.Refused(DeleteClient(m_env.db, id));
      return;
    }
    if (!m_env.Confirm(m_env.T(txt::Delete, "Удалить?"))) return;
    // A true result means the deletion was turned down, and the list is kept with its current row.
    if (m_env.Refused(DeleteClient(m_env.db, id))) return;
    ShowList(SearchClients(m_env.db, ClientSearchMode::None, QString()), 0);
  });
}

// The group dialog writes its changes to the database itself, so its result isn't looked at. The
// combo box is rebuilt in any case, and ShowCard must follow: entries may have shifted, and it
// sets the client's entry anew from the stored group id.
void TFormClient2::ToolButtonGroupsClick() {
  TFormGrClient groups(m_env, this);
  groups.exec();
  const qint64 keep = CurrentClient();
  m_env.Attempt([&] { ReloadGroups(); });
  SelectKey(GridClients, keep);
  ShowCard();
}

// ---------------------------------------------------------------- picker

// The picker's rows, read from its list as the view asks for them: a large
// office's client base is neither read whole nor given an item per cell.
class TGetClient::Model : public QAbstractTableModel {
 public:
  // The model keeps no rows of its own, just the titles and a reference to the picker, which owns
  // it as its parent. The picker's list doesn't exist before the first Show, which is why the
  // methods test it for null.
  Model(TGetClient& picker, QStringList titles) : QAbstractTableModel(&picker), m_picker(picker), m_titles(titles) {}
  // Replaces the whole content inside a model reset, so that the view drops its indexes into the
  // old rows. `change` must not throw: `endResetModel` would be skipped and the view left in
  // mid-reset. Callers catch failures inside `change` for that reason.
  void Refill(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() || !m_picker.m_list ? 0 : m_picker.m_list->Count();
  }
  // A search's keys beyond its first screens, read when the list is
  // scrolled to them.
  bool canFetchMore(const QModelIndex& parent) const override {
    return !parent.isValid() && m_picker.m_list && m_picker.m_list->HasRest();
  }
  // Takes over the remaining keys of a search. They are read by a new query, so the rows on screen
  // are compared first: if the new keys begin with the same ones, rows are added at the end and
  // the view keeps its place; otherwise the model is reset.
  void fetchMore(const QModelIndex& parent) override {
    PickerClientList* list = m_picker.m_list.get();
    if (parent.isValid() || !list || !list->HasRest()) return;
    PickerClientList::Keys keys;
    // The view calls this from within Qt, through which an exception must not pass. It is handed
    // to RowsFailed instead.
    try {
      keys = list->RestKeys();
    } catch (...) {
      m_picker.RowsFailed(std::current_exception());
      return;
    }
    const int had = list->Count();
    // The size test also guards the loop below: with 50 rows shown and 40 keys read it is false,
    // the loop doesn't start, and no index goes past the end of `keys.clients`.
    bool continues = keys.clients.size() >= had;
    for (int i = 0; continues && i < had; ++i) continues = keys.clients[i] == list->KeyAt(i);
    if (!continues) {
      Refill([&] { list->TakeKeys(std::move(keys)); });
    } else if (keys.clients.size() > had) {
      // Qt wants the first and last new row, both inclusive: 50 rows shown and 120 keys read
      // announce rows 50 to 119. The list may grow only between the begin and end calls.
      beginInsertRows({}, had, int(keys.clients.size()) - 1);
      list->TakeKeys(std::move(keys));
      endInsertRows();
    } else {
      // The same keys as before, so no row signal is due, but the list still receives them as the
      // outcome of its rest read.
      list->TakeKeys(std::move(keys));
    }
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
  QVariant data(const QModelIndex& index, int role) const override {
    // `rowCount()` is 0 while there is no list, so this test also protects the dereference of
    // `m_list` below.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    try {
      // Reading a row can reach the database and fail during painting. The cell then stays blank
      // and RowsFailed deals with the error later.
      const PickerClient& c = m_picker.m_list->At(index.row());
      if (index.column() == 0) return c.shown;
      // Must follow the same flag as the second heading given to the model in the picker's
      // constructor, or addresses would stand under the company title.
      return m_picker.m_env.addressColumn ? c.ulica : c.company;
    } catch (...) {
      m_picker.RowsFailed(std::current_exception());
      return {};
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
      return m_titles[section];
    return {};
  }

 private:
  TGetClient& m_picker;
  QStringList m_titles;
};

TGetClient::TGetClient(const WindowEnv& env, QWidget* parent) : QDialog(parent), m_env(env) {
  setObjectName(QStringLiteral("TGetClient"));
  setWindowTitle(env.T(txt::Clients, "Клиенты"));
  LabelSearch = new QLabel(env.T(txt::SearchClient, "Поиск по клиенту"), this);
  EditSearch = CardEdit("EditSearch", this);
  m_model = new Model(
      *this, {env.T(txt::ClientClientwindows, "Клиент"),
              env.addressColumn ? env.T(txt::Address, "Адрес") : env.T(txt::CompanyClientwindows, "Компания")});
  GridClients = new QTableView(this);
  GridClients->setObjectName(QStringLiteral("DBGrid1"));
  GridClients->setModel(m_model);
  GridClients->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridClients->setSelectionMode(QAbstractItemView::SingleSelection);
  GridClients->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridClients->verticalHeader()->hide();
  // The name and the company share the grid's width: a long name (a
  // company's name typed as the client's) shows whole beside a short company.
  GridClients->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  GridClients->setWordWrap(false);
  OKBtn = new QPushButton(env.T(vls::txt::OK, "OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(env.T(txt::Cancel, "Отмена"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  auto* search = new QHBoxLayout;
  search->addWidget(LabelSearch);
  search->addWidget(EditSearch, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* box = new QVBoxLayout(this);
  box->addLayout(search);
  box->addWidget(GridClients, 1);
  box->addLayout(buttons);
  resize(460, 420);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(GridClients, &QTableView::doubleClicked, this, &QDialog::accept);
  // Typing looks among PickerKind::Clients whatever kind Start was given. Show rethrows a failed
  // search, so it is wrapped in Attempt here.
  connect(EditSearch, &QLineEdit::textChanged, this,
          [this](const QString& text) { m_env.Attempt([&] { Show(PickerKind::Clients, text, 0); }); });
}

// Defined here because the unique pointer `m_list` needs the complete PickerClientList to destroy
// it.
TGetClient::~TGetClient() = default;

// Resets the picker for a new use. The signals of EditSearch are blocked while it is cleared,
// since `textChanged` would otherwise run a search of its own before the one for `kind`. Errors
// from Show pass on to the caller.
void TGetClient::Start(int serverId, PickerKind kind) {
  {
    const QSignalBlocker block(EditSearch);
    EditSearch->clear();
  }
  Show(kind, QString(), serverId);
}

// Runs a search and selects a row. The list object is made on first use and kept for later
// searches. A failure is held back until the model reset is complete and then rethrown, with the
// list emptied so that view and list agree on having no rows.
void TGetClient::Show(PickerKind kind, const QString& search, int serverId) {
  std::exception_ptr failure;
  m_model->Refill([&] {
    if (!m_list) m_list = std::make_unique<PickerClientList>(m_env.db);
    try {
      m_list->Find(kind, search);
    } catch (...) {
      m_list->Clear();
      failure = std::current_exception();
    }
  });
  if (failure) std::rethrow_exception(failure);
  int row = m_list->RowOfServerId(serverId);
  // A client that isn't listed gives a negative row, and the first row is taken instead, so OK has
  // something to return. An empty list gets no current row.
  if (row < 0 && m_list->Count() > 0) row = 0;
  if (row >= 0) GridClients->setCurrentIndex(m_model->index(row, 0));
}

void TGetClient::RowsFailed(std::exception_ptr failure) {
  // Told once, after the painting that met it; the list is emptied so that it
  // does not try again at every repaint, and the next typed search reads it anew.
  if (m_rowsFailed) return;
  m_rowsFailed = true;
  // The zero timer defers the work to the event loop, as the model must not be reset while the
  // view is still painting from it. With `this` as context the call is dropped if the picker is
  // destroyed first.
  QTimer::singleShot(0, this, [this, failure] {
    m_model->Refill([this] { m_list->Clear(); });
    // Until here, further failing cells of the same painting are ignored. The flag falls before
    // the error is told, so a later failure can be reported in its turn.
    m_rowsFailed = false;
    // Rethrown inside Attempt so that the stored exception gets the same treatment as one thrown
    // by a direct call.
    m_env.Attempt([&] { std::rethrow_exception(failure); });
  });
}

// Returns the chosen client after rereading its row, so the answer reflects the database at that
// moment and not when the row was painted. Null means no current row, a failed read or a client no
// longer found. The pointer comes from `m_list`, so take what is needed before the list changes;
// the callers below copy one field at once.
const PickerClient* TGetClient::Current() const {
  const QModelIndex current = GridClients->currentIndex();
  if (!current.isValid() || !m_list || current.row() >= m_list->Count()) return nullptr;
  const PickerClient* c = nullptr;
  m_env.Attempt([&] { c = &m_list->Reread(current.row()); });
  return c && c->found ? c : nullptr;
}

// 0 stands for no client, whether nothing is selected or the reread failed.
int TGetClient::ChosenServerId() const {
  const PickerClient* c = Current();
  return c ? c->id_server : 0;
}

QString TGetClient::ChosenNik() const {
  const PickerClient* c = Current();
  return c ? c->shown : QString();
}

// Counts the rows the model has now; a long search may have further keys that are fetched on
// scrolling.
int TGetClient::ListedCount() const { return m_model->rowCount(); }

// ---------------------------------------------------------------- client of a loaded order

TGetClientZ::TGetClientZ(const WindowEnv& env, QWidget* parent) : QDialog(parent), m_env(env) {
  setObjectName(QStringLiteral("TGetClientZ"));
  setWindowTitle(env.T(txt::Clients, "Клиенты"));
  PagesClientSource = new QTabWidget(this);
  PagesClientSource->setObjectName(QStringLiteral("PageControl1"));
  auto* base = new QWidget(PagesClientSource);
  base->setObjectName(QStringLiteral("TabSheet1"));
  LabelOrderClient = new QLabel(base);
  LabelOrderClient->setObjectName(QStringLiteral("Label1"));
  LabelOrderClient->setAlignment(Qt::AlignCenter);
  LabelOrderClient->setWordWrap(true);
  LabelReplaceWith = new QLabel(base);
  LabelReplaceWith->setObjectName(QStringLiteral("Label3"));
  GridClients =
      MakeGrid(QStringLiteral("DBGrid1"),
               {env.T(txt::ClientClientwindows, "Клиент"), env.T(txt::CompanyClientwindows, "Компания")}, base);
  GridClients->setColumnWidth(0, 164);
  LabelSearch = new QLabel(env.T(txt::SearchClient, "Поиск по клиенту"), base);
  EditSearch = CardEdit("EditSearch", base);
  auto* search = new QHBoxLayout;
  search->addWidget(LabelSearch);
  search->addWidget(EditSearch, 1);
  auto* bb = new QVBoxLayout(base);
  bb->addWidget(LabelOrderClient);
  bb->addWidget(LabelReplaceWith);
  bb->addWidget(GridClients, 1);
  bb->addLayout(search);
  PagesClientSource->addTab(base, env.T(txt::ClientDatabase, "Клиент из базы"));
  auto* fresh = new QWidget(PagesClientSource);
  fresh->setObjectName(QStringLiteral("TabSheet2"));
  auto* form = new QFormLayout(fresh);
  // One table creates the edits, assigns the members through their addresses and sets the order of
  // the form. A field added here must also be set in Start and read in NewClient.
  const struct {
    QLineEdit** edit;
    const char* name;
    int text;
    const char* russian;
  } fields[] = {{&EditNik, "EditNik", 427, "Клиент"},
                {&Editcomp, "Editcomp", 428, "Компания"},
                {&Editfio, "Editfio", 706, "ФИО"},
                {&Editgorod, "Editgorod", 430, "Город"},
                {&Editulica, "Editulica", 429, "Адрес монт."},
                {&Edittel, "Edittel", 431, "Телефон"},
                {&Editemail, "Editemail", 432, "E-mail"}};
  for (const auto& f : fields) {
    *f.edit = CardEdit(f.name, fresh);
    form->addRow(env.T(vls::TextId::FromNumber(f.text), f.russian), *f.edit);
  }
  PagesClientSource->addTab(fresh, env.T(txt::NewClient, "Новый клиент"));
  OKBtn = new QPushButton(env.T(vls::txt::OK, "OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(env.T(txt::Cancel, "Отмена"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* box = new QVBoxLayout(this);
  box->addWidget(PagesClientSource, 1);
  box->addLayout(buttons);
  resize(480, 460);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // A typed search passes -1, so Show makes no row current itself.
  connect(EditSearch, &QLineEdit::textChanged, this,
          [this](const QString& text) { m_env.Attempt([&] { Show(PickerClients(m_env.db, text), -1); }); });
  // Keeps the "replace with" line in step with the current row. ChosenNik reads `m_rows`, which
  // therefore has to match the grid whenever this signal can come.
  connect(GridClients, &QTableWidget::currentCellChanged, this, [this] {
    LabelReplaceWith->setText(m_env.T(txt::Replace, "Заменить на") +
                              CaptionColon(m_env.texts ? m_env.texts->slot() : SlotRussian) + u' ' + ChosenNik());
  });
}

// Fills both pages from the order's client: the edits of the new client are preset with its data,
// and the list is searched for it. The page opened depends on whether it was found.
void TGetClientZ::Start(const Loaded& loaded) {
  LabelOrderClient->setText(m_env.T(txt::OrderClient, "В заказе определен клиент -") + loaded.nik +
                            m_env.T(txt::OrderCompany, ", компании -") + loaded.company);
  EditNik->setText(loaded.nik);
  Editcomp->setText(loaded.company);
  Editfio->setText(loaded.name);
  Editgorod->setText(loaded.gorod);
  Editulica->setText(loaded.ulica);
  Edittel->setText(loaded.tel);
  Editemail->setText(loaded.email);
  {
    // Keeps the clearing from starting a search through `textChanged`, as the full list is read
    // just below.
    const QSignalBlocker block(EditSearch);
    EditSearch->clear();
  }
  RowSet rows;
  if (!m_env.Attempt([&] { rows = PickerClients(m_env.db); })) return;
  int found = -1;
  // The first row matching by nick or by server id wins, in list order: if row 2 has the id and
  // row 5 the nick, 2 is chosen. An empty nick and an id of 0 are left out of the comparison, or
  // they would match rows that merely lack the value.
  for (int r = 0; r < rows.recordCount() && found < 0; ++r)
    if ((!loaded.nik.isEmpty() && variantToString(client::nik.valueAt(rows, r)) == loaded.nik) ||
        (loaded.serverId != 0 && variantToInt(client::id_server.valueAt(rows, r)) == loaded.serverId))
      found = r;
  Show(rows, found);
  // Page 0 is the client base and page 1 the new client, in the order the constructor adds them.
  PagesClientSource->setCurrentIndex(found >= 0 ? 0 : 1);
}

void TGetClientZ::Show(const RowSet& rows, int select) {
  // Stored before the grid is filled, because filling and selecting can fire `currentCellChanged`,
  // whose handler reads the chosen nick from `m_rows`.
  m_rows = rows;
  QList<QStringList> cells;
  QList<qint64> keys;
  for (int r = 0; r < rows.recordCount(); ++r) {
    cells.append(ClientCells(rows, r, kShownName, client::company));
    // The key is the row number plus one, as 0 means "no row": row 0 gets key 1, and the Chosen
    // methods subtract one again. The keys are positions in `m_rows`, not client ids.
    keys.append(r + 1);
  }
  FillGrid(GridClients, cells, keys);
  if (select >= 0) GridClients->setCurrentCell(select, 0);
  // Set here as well, since a new list may leave the current cell where it was and so bring no
  // signal.
  LabelReplaceWith->setText(m_env.T(txt::Replace, "Заменить на") +
                            CaptionColon(m_env.texts ? m_env.texts->slot() : SlotRussian) + u' ' + ChosenNik());
}

bool TGetClientZ::FromBase() const { return PagesClientSource->currentIndex() == 0; }

// With no current row the key 0 becomes -1 and the result is 0. Otherwise the id comes from the
// stored rows, without another read of the database.
int TGetClientZ::ChosenServerId() const {
  const qint64 row = CurrentKey(GridClients) - 1;
  return row < 0 ? 0 : variantToInt(client::id_server.valueAt(m_rows, int(row)));
}

QString TGetClientZ::ChosenNik() const {
  const qint64 row = CurrentKey(GridClients) - 1;
  return row < 0 ? QString() : variantToString(kShownName.valueAt(m_rows, int(row)));
}

// Returns the edits as they stand, including the order's values the user left alone. The server id
// is not set here, so it doesn't carry over the one given to Start.
TGetClientZ::Loaded TGetClientZ::NewClient() const {
  Loaded c;
  c.nik = EditNik->text();
  c.company = Editcomp->text();
  c.name = Editfio->text();
  c.gorod = Editgorod->text();
  c.ulica = Editulica->text();
  c.tel = Edittel->text();
  c.email = Editemail->text();
  return c;
}

// ---------------------------------------------------------------- client data panel

TFormClientInfo::TFormClientInfo(const WindowEnv& env, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("TFormClientInfo"));
  // The window has no frame and hence no title bar, so the heading label and the close button
  // below take its place.
  setFixedSize(335, 195);
  PanelHeading = new QLabel(env.T(txt::ClientsDataOrder, "Данные клиента из заказа"), this);
  PanelHeading->setObjectName(QStringLiteral("Panel1"));
  ToolButtonClose = new QToolButton(this);
  ToolButtonClose->setObjectName(QStringLiteral("SpeedButton1"));
  ToolButtonClose->setText(QStringLiteral("×"));
  connect(ToolButtonClose, &QToolButton::clicked, this, &QWidget::close);
  auto* head = new QHBoxLayout;
  head->addWidget(PanelHeading, 1);
  head->addWidget(ToolButtonClose);
  auto* form = new QFormLayout;
  form->setVerticalSpacing(1);
  // Pairs each member edit with its object name and caption, in display order. The edits are
  // created in the loop, so none of them exists before it has run.
  const struct {
    QLineEdit** edit;
    const char* name;
    int text;
    const char* russian;
  } rows[] = {{&EditNick, "DBEdit2", 427, "Клиент"},   {&EditCompany, "DBEdit35", 428, "Компания"},
              {&EditCity, "DBEdit50", 430, "Город"},   {&EditName, "DBEdit6", 413, "ФИО"},
              {&EditAddress, "Edit40", 1609, "Адрес"}, {&EditPhone, "DBEdit10", 431, "Телефон"},
              {&EditEmail, "DBEdit13", 432, "E-mail"}};
  for (const auto& r : rows) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(r.name));
    e->setReadOnly(true);
    e->setStyleSheet(QStringLiteral("background-color: rgb(246,246,246);"));
    *r.edit = e;
    // The colon depends on the language in use; without a text table a plain ":" is appended.
    auto* caption = new QLabel(env.T(vls::TextId::FromNumber(r.text), r.russian) +
                                   (env.texts ? CaptionColon(env.texts->slot()) : QStringLiteral(":")),
                               this);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setStyleSheet(QStringLiteral("color: navy;"));
    form->addRow(caption, e);
  }
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(4, 2, 4, 4);
  box->addLayout(head);
  box->addLayout(form);
}

// Shows the client data of `order`. An empty row set clears the edits, so nothing of a previously
// shown order remains.
void TFormClientInfo::Fill(const RowSet& order) {
  const bool none = order.isEmpty();
  // Tests for emptiness before touching the column, so no value is read from a row set without
  // rows.
  const auto text = [&](const records::Column<QString>& column) { return none ? QString() : column.in(order); };
  // The client as the order names it everywhere else: a client without a
  // nick by its name, else its company, never a blank line.
  EditNick->setText(catalog::ClientDisplayName(text(zakaz::nik), text(zakaz::name), text(zakaz::company)));
  EditCompany->setText(text(zakaz::company));
  EditCity->setText(text(zakaz::gorod));
  EditName->setText(text(zakaz::name));
  EditAddress->setText(text(zakaz::ulica));
  EditPhone->setText(text(zakaz::tel));
  EditEmail->setText(text(zakaz::email));
}

}  // namespace vls::clients::ui

#include "moc_clientwindows.cpp"
