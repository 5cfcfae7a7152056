/*
 * Builds the two account administration windows and the dialogs they open, and runs their
 * commands. The full window has pages for accounts, personnel and crews; the smaller one has a
 * single list filtered by role and reuses the account dialog with fewer fields. Rows read from the
 * database are held in m_users, m_crews and m_members, and a grid row is matched back to them by
 * its id_index key. Commands do their database work inside m_env.Attempt and then read the list
 * again, so pointers into those lists must not be kept across a refresh.
 */
#include "clients/ui/adminwindows.h"

#include "clients/clientbase.h"
#include "clients/ui/clientwindows.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "clients/textids.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vls::clients::ui {

namespace {

// The caption doubles as the tooltip. The object name stays the same whatever language the caption
// is in.
QToolButton* AdminTool(const char* name, const QString& text, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(text);
  b->setToolTip(text);
  return b;
}

QComboBox* Combo(const char* name, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}

// The caption of the role choice, and the title of the full window.
constexpr TextId TextRole = txt::Role;
constexpr TextId TextLoginAccountsTitle = txt::AdministrationLoginAccounts;

QLineEdit* Edit(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

// A frame of radio buttons whose ids are their positions.
QGroupBox* RoleGroup(const QString& title, const QStringList& names, int columns, QButtonGroup** group,
                     QWidget* parent) {
  // `names` needs at least one entry, because button 0 is checked without a test. The button group
  // belongs to the box, so the pointer handed back lives as long as the box does.
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(QStringLiteral("RadioGroup1"));
  auto* grid = new QGridLayout(box);
  *group = new QButtonGroup(box);
  // Rounds up, and the buttons then fill the grid column by column. Five names in two columns give
  // (5 + 1) / 2 = 3 rows: buttons 0 to 2 stand in the first column, 3 and 4 in the second.
  const int rows = (int(names.size()) + columns - 1) / columns;
  for (int i = 0; i < names.size(); ++i) {
    auto* b = new QRadioButton(names[i], box);
    (*group)->addButton(b, i);
    grid->addWidget(b, i % rows, i / rows);
  }
  (*group)->button(0)->setChecked(true);
  return box;
}

// Says which accounts the login takes: only those of the dealer role, with a
// login and a password, which the full administration window gives.
QLabel* LoginRule(const WindowEnv& env, QWidget* parent) {
  // Both markers are replaced in one arg() call, so a percent sign inside the first inserted text
  // cannot be taken for the second marker. A translation has to keep %1 and %2.
  auto* label = new QLabel(env.T(txt::OnlyAccountRoleLogin,
                                 "Войти в программу можно только под учётной записью с ролью «%1», "
                                 "у которой есть логин и пароль; их задают в окне «%2».")
                               .arg(env.T(txt::Dealer, "Дилер"),
                                    env.T(TextLoginAccountsTitle, "Администрирование: учётные записи для входа")),
                           parent);
  label->setObjectName(QStringLiteral("LabelLoginRule"));
  label->setWordWrap(true);
  return label;
}

// The order matters: a name's position becomes its button id, which is passed on as the account's
// role and compared with the stored is_client. Moving an entry would show existing accounts under
// another role. The dialog's range checks also count on exactly five entries, 0 to 4.
QStringList FullRoleNames(const WindowEnv& env) {
  return {env.T(txt::Director, "Руководитель"), env.T(txt::ChiefManager, "Главный менеджер"),
          env.T(txt::ManagerProductionAccountsStore, "Менеджер/Производство/Бухгалтер/Склад"),
          env.T(txt::Measurer, "Замерщик"), env.T(txt::Dealer, "Дилер")};
}

// Both buttons are children of the dialog, so the caller gets pointers to use and not to delete.
// OK is the default button and answers Enter.
void OkCancel(QDialog* d, QPushButton** ok, QPushButton** cancel, const WindowEnv& env, QBoxLayout* box) {
  *ok = new QPushButton(env.T(vls::txt::OK, "OK"), d);
  (*ok)->setObjectName(QStringLiteral("Button1"));
  (*ok)->setDefault(true);
  *cancel = new QPushButton(env.T(txt::Cancel, "Отмена"), d);
  (*cancel)->setObjectName(QStringLiteral("Button2"));
  // OK closes the dialog without checking the fields. The commands judge the input after exec()
  // returns, and the account commands of the full window then open the dialog again if it was
  // refused.
  QObject::connect(*ok, &QPushButton::clicked, d, &QDialog::accept);
  QObject::connect(*cancel, &QPushButton::clicked, d, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(*ok);
  row->addWidget(*cancel);
  box->addLayout(row);
}

}  // namespace

// Refills the box and the parallel list of ids; row i of the box stands for ids[i], so the box
// must not be sorted or changed elsewhere. A negative `select` leaves nothing chosen.
void ChoiceBox::Fill(const QList<Choice>& choices, int select, bool keepMissing) {
  box->clear();
  ids.clear();
  for (const Choice& c : choices) {
    box->addItem(c.name);
    ids.append(c.id);
  }
  // An empty combo box makes the first item added to it current, so the index is set in every
  // case, also to clear it. An id that is not in the list gives -1 from indexOf and clears it too.
  box->setCurrentIndex(select < 0 ? -1 : int(ids.indexOf(select)));
  // Remembers a reference whose target is no longer offered, so that saving an edited row does not
  // lose it. With ids 3 and 7, select 5 and keepMissing set, the box shows nothing but Id(0)
  // returns 5; without keepMissing it returns 0. An id of 0 means no reference and is not kept.
  kept = keepMissing && select > 0 && box->currentIndex() < 0 ? select : -1;
}

// The row on show comes first, then the remembered id, then the fallback. A missing reference thus
// survives until the user picks something else.
int ChoiceBox::Id(int fallback) const {
  const int i = box->currentIndex();
  if (i >= 0 && i < ids.size()) return ids[i];
  return kept > 0 ? kept : fallback;
}

// ---------------------------------------------------------------- account dialog

TUserEditForm::TUserEditForm(const WindowEnv& env, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TUserEditForm"));
  setWindowTitle(env.T(txt::UsersData, "Данные пользователя"));
  LabelName = new QLabel(env.T(txt::NameClients, "Имя"), this);
  EditName = Edit("EditName", this);
  DropApostrophe(EditName);
  LimitToColumn(EditName, u"movusers", u"name");
  LabelLogin = new QLabel(env.T(txt::Login, "Логин"), this);
  EditLog = Edit("EditLog", this);
  LimitToColumn(EditLog, u"movusers", u"uslog");
  LabelPassword = new QLabel(env.T(txt::Password, "Пароль"), this);
  EditPass = Edit("EditPass", this);
  EditPass->setEchoMode(QLineEdit::Password);
  // RoleGroup sets Roles through the pointer, so this has to run before the connect below uses it.
  RadioGroupRole = RoleGroup(env.T(TextRole, "Роль"), FullRoleNames(env), 1, &Roles, this);
  LabelProfile = new QLabel(env.T(txt::Profile, "Профиль"), this);
  ComboProfile.box = Combo("ComboProfile", this);
  LabelBranch = new QLabel(env.T(txt::Branch, "Филиал"), this);
  ComboGroup = Combo("ComboGroup", this);
  LabelProduction = new QLabel(env.T(txt::Production, "Производство"), this);
  ComboBoxfabr.box = Combo("ComboBoxfabr", this);
  LabelStore = new QLabel(env.T(txt::TexturesStorage, "Склад"), this);
  ComboBoxsclad.box = Combo("ComboBoxsclad", this);
  LabelDealerNick = new QLabel(env.T(txt::DealerNick, "Ник дилера"), this);
  Combonikdealer.box = Combo("Combonikdealer", this);
  ButtonChangeClient = new QPushButton(QStringLiteral("..."), this);
  ButtonChangeClient->setObjectName(QStringLiteral("BitBtn15"));
  ButtonChangeClient->setToolTip(env.T(txt::ChangeClient, "Сменить клиента"));
  LabelDealerManager = new QLabel(env.T(txt::DealerManager, "Менеджер дилера"), this);
  ComboDealerManager.box = Combo("ComboBox1", this);
  auto* dealer = new QHBoxLayout;
  dealer->addWidget(Combonikdealer.box, 1);
  dealer->addWidget(ButtonChangeClient);
  auto* form = new QFormLayout;
  form->addRow(LabelName, EditName);
  form->addRow(LabelLogin, EditLog);
  form->addRow(LabelPassword, EditPass);
  form->addRow(RadioGroupRole);
  form->addRow(LabelProfile, ComboProfile.box);
  form->addRow(LabelBranch, ComboGroup);
  form->addRow(LabelProduction, ComboBoxfabr.box);
  form->addRow(LabelStore, ComboBoxsclad.box);
  form->addRow(LabelDealerNick, dealer);
  form->addRow(LabelDealerManager, ComboDealerManager.box);
  auto* box = new QVBoxLayout(this);
  box->addLayout(form);
  OkCancel(this, &ButtonOk, &ButtonCancel, env, box);
  connect(Roles, &QButtonGroup::idClicked, this, &TUserEditForm::SetDealerFieldsForRole);
  connect(ButtonChangeClient, &QPushButton::clicked, this, [this] {
    // Without a PickDealer callback the button does nothing.
    if (!PickDealer) return;
    const int id = PickDealer();
    const int i = int(Combonikdealer.ids.indexOf(id));
    // The picker answers 0 when nothing was chosen. A client who is not in the box's list is
    // passed over as well, so the former choice stays in both cases.
    if (id > 0 && i >= 0) Combonikdealer.box->setCurrentIndex(i);
  });
  // RoleGroup checked the first button before any signal was connected, so the matching state of
  // the dealer fields is set by hand.
  SetDealerFieldsForRole(0);
}

// Switches the fields that the small window does without. Hidden fields keep their contents, and
// Input() reads them whether they are visible or not.
void TUserEditForm::SetFullLayout(bool full) {
  for (QWidget* w : std::initializer_list<QWidget*>{LabelLogin, EditLog, LabelPassword, EditPass, LabelBranch,
                                                    ComboGroup, LabelProduction, ComboBoxfabr.box, LabelStore,
                                                    ComboBoxsclad.box, LabelDealerNick, Combonikdealer.box,
                                                    ButtonChangeClient, LabelDealerManager, ComboDealerManager.box})
    w->setVisible(full);
  // Fits the dialog to the fields that are left once their visibility has changed.
  adjustSize();
}

// A number outside the five roles leaves the fields as they are. Disabling stops the user from
// changing the dealer and manager but does not clear them, so Input() still returns both for
// another role.
void TUserEditForm::SetDealerFieldsForRole(int role) {
  if (role < 0 || role > 4) return;
  const bool dealer = role == RoleLogin;
  for (QWidget* w : std::initializer_list<QWidget*>{LabelDealerNick, LabelDealerManager, Combonikdealer.box,
                                                    ComboDealerManager.box, ButtonChangeClient})
    w->setEnabled(dealer);
}

// checkedId() is -1 when no button is checked; that counts as the first role.
int TUserEditForm::Role() const { return qMax(0, Roles->checkedId()); }

void TUserEditForm::SetRole(int role) {
  if (QAbstractButton* b = Roles->button(qBound(0, role, 4))) b->setChecked(true);
  // setChecked() does not emit idClicked, so the dealer fields would keep the state of the former
  // role without this call.
  SetDealerFieldsForRole(role);
}

// Takes the fields as they stand, without checking them. Id() uses its argument only where nothing
// is chosen and no missing id is remembered: 1 for the factory and the store, 0 for the others.
AccountInput TUserEditForm::Input() const {
  AccountInput in;
  in.name = EditName->text();
  in.login = EditLog->text();
  in.password = EditPass->text();
  in.role = Role();
  // The branch goes by name, because this box is filled with names alone and keeps no ids.
  in.branchText = ComboGroup->currentText();
  in.managerId = ComboDealerManager.Id(0);
  in.factoryId = ComboBoxfabr.Id(1);
  in.storeId = ComboBoxsclad.Id(1);
  in.profileId = ComboProfile.Id(0);
  in.dealerId = Combonikdealer.Id(0);
  in.dealerNick = Combonikdealer.box->currentIndex() >= 0 ? Combonikdealer.box->currentText() : QString();
  return in;
}

// ---------------------------------------------------------------- staff member dialog

TUserEditForm1::TUserEditForm1(const WindowEnv& env, QWidget* parent) : QDialog(parent) {
  // Only builds the fields. AddStaffCommand fills the profile and branch lists before showing the
  // dialog and reads them after it closes.
  setObjectName(QStringLiteral("TUserEditForm1"));
  setWindowTitle(env.T(txt::UserClients, "Пользователь"));
  EditName = Edit("EditName", this);
  DropApostrophe(EditName);
  LimitToColumn(EditName, u"movusers", u"name");
  ComboProfile.box = Combo("ComboProfile", this);
  ComboGroup = Combo("ComboGroup", this);
  auto* form = new QFormLayout;
  form->addRow(env.T(txt::NameAdminwindows, "ФИО"), EditName);
  form->addRow(env.T(txt::Profile, "Профиль"), ComboProfile.box);
  form->addRow(env.T(txt::Branch, "Филиал"), ComboGroup);
  auto* box = new QVBoxLayout(this);
  box->addLayout(form);
  OkCancel(this, &ButtonOk, &ButtonCancel, env, box);
}

TCrewMembersDlg::TCrewMembersDlg(const WindowEnv& env, QWidget* parent) : QDialog(parent) {
  // The list starts empty. ButtonCrewMembersClick adds one checkable item per candidate and later
  // reads the ticks by position.
  setObjectName(QStringLiteral("TBrigadaSetDlg"));
  setWindowTitle(env.T(txt::CompositionBrigade, "Состав бригады"));
  CheckList = new QListWidget(this);
  CheckList->setObjectName(QStringLiteral("CheckList"));
  auto* box = new QVBoxLayout(this);
  box->addWidget(CheckList);
  OkCancel(this, &ButtonOk, &ButtonCancel, env, box);
  resize(360, 420);
}

// ---------------------------------------------------------------- full window

TFormAdmin::TFormAdmin(const WindowEnv& env, QWidget* parent) : QDialog(parent), m_env(env) {
  setObjectName(QStringLiteral("TFormAdmin"));
  // Not titled as the variant that opens it: the two are told apart.
  setWindowTitle(env.T(TextLoginAccountsTitle, "Администрирование: учётные записи для входа"));
  auto* bar = new QToolBar(this);
  ToolButtonAdd = AdminTool("ToolButton1", env.T(txt::Add, "Добавить"), this);
  ToolButtonEdit = AdminTool("ToolButton3", env.T(txt::Edit, "Редактировать"), this);
  ToolButtonDelete = AdminTool("ToolButton5", env.T(txt::Remove, "Удалить"), this);
  ToolButtonBadge = AdminTool("ToolButton7", env.T(txt::Barcode, "Штрихкод"), this);
  // Printing a badge is optional: without the callback the button stays disabled.
  ToolButtonBadge->setEnabled(static_cast<bool>(env.printBadge));
  ToolButtonExit = AdminTool("ToolButton2", env.T(txt::ExitCatalog, "Выход"), this);
  for (QToolButton* b : {ToolButtonAdd, ToolButtonEdit, ToolButtonDelete, ToolButtonBadge}) bar->addWidget(b);
  bar->addSeparator();
  bar->addWidget(ToolButtonExit);

  PagesAdmin = new QTabWidget(this);
  PagesAdmin->setObjectName(QStringLiteral("PageControl1"));
  // Users.
  auto* users = new QWidget(PagesAdmin);
  GridUsers = MakeGrid(
      QStringLiteral("DBGrid1"),
      {env.T(txt::UserClients, "Пользователь"), env.T(txt::Login, "Логин"), env.T(txt::Profile, "Профиль")}, users);
  RadioGroupRoleFilter = RoleGroup(env.T(TextRole, "Роль"), FullRoleNames(env), 2, &RoleFilter, users);
  auto* ub = new QVBoxLayout(users);
  ub->addWidget(GridUsers, 1);
  ub->addWidget(RadioGroupRoleFilter);
  ub->addWidget(LoginRule(env, users));
  PagesAdmin->addTab(users, env.T(txt::Users, "Пользователи"));
  // Personnel.
  auto* staff = new QWidget(PagesAdmin);
  GridStaff =
      MakeGrid(QStringLiteral("DBGrid2"), {env.T(txt::NameAdminwindows, "ФИО"), env.T(txt::Profile, "Профиль")}, staff);
  EditName = Edit("EditName", staff);
  DropApostrophe(EditName);
  LimitToColumn(EditName, u"movusers", u"name");
  ComboProfile.box = Combo("ComboProfile", staff);
  // Unlike the box of the same name in the dialogs, this one keeps ids, so the personnel page
  // saves a branch by id where the dialogs pass its name.
  ComboGroup.box = Combo("ComboGroup", staff);
  Editzp = Edit("Editzp", staff);
  Editprec_oborot = Edit("Editprec_oborot", staff);
  Editprec_square = Edit("Editprec_square", staff);
  ButtonSavePerson = new QPushButton(env.T(txt::Refresh, "Сохранить"), staff);
  ButtonSavePerson->setObjectName(QStringLiteral("BitBtn1"));
  auto* pay = new QGroupBox(env.T(txt::Pay, "Заработная плата"), staff);
  auto* payForm = new QFormLayout(pay);
  payForm->addRow(env.T(txt::Salary, "Оклад, руб"), Editzp);
  payForm->addRow(env.T(txt::PercentTurnover, "Процент от оборота, %"), Editprec_oborot);
  payForm->addRow(env.T(txt::PercentArea, "Процент от площади, %"), Editprec_square);
  auto* right = new QFormLayout;
  right->addRow(env.T(txt::NameAdminwindows, "ФИО"), EditName);
  right->addRow(env.T(txt::Profile, "Профиль"), ComboProfile.box);
  right->addRow(env.T(txt::Branch, "Филиал"), ComboGroup.box);
  right->addRow(pay);
  right->addRow(ButtonSavePerson);
  auto* sb = new QHBoxLayout(staff);
  sb->addWidget(GridStaff, 3);
  sb->addLayout(right, 2);
  PagesAdmin->addTab(staff, env.T(txt::Staff, "Персонал"));
  // Crews.
  auto* crews = new QWidget(PagesAdmin);
  GridCrews = MakeGrid(QStringLiteral("DBGrid3"), {env.T(txt::Crews, "Бригады")}, crews);
  ButtonCrewMembers = new QPushButton(env.T(txt::Edit, "Редактировать"), crews);
  ButtonCrewMembers->setObjectName(QStringLiteral("Button1"));
  GridCrewMembers = MakeGrid(QStringLiteral("DBGrid4"), {env.T(txt::NameAdminwindows, "ФИО")}, crews);
  auto* members = new QVBoxLayout;
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(env.T(txt::CompositionBrigade, "Состав бригады"), crews), 1);
  head->addWidget(ButtonCrewMembers);
  members->addLayout(head);
  members->addWidget(GridCrewMembers, 1);
  auto* cb = new QHBoxLayout(crews);
  cb->addWidget(GridCrews, 1);
  cb->addLayout(members, 1);
  PagesAdmin->addTab(crews, env.T(txt::Crews, "Бригады"));

  auto* box = new QVBoxLayout(this);
  box->addWidget(bar);
  box->addWidget(PagesAdmin, 1);
  resize(900, 600);

  // One dialog serves every add and edit of this window, so each command has to clear or fill its
  // fields before showing it.
  UserEdit = new TUserEditForm(env, this);
  UserEdit->SetFullLayout(true);
  // The dealer of an account is chosen among the clients with a server identifier.
  UserEdit->PickDealer = [this]() -> int {
    // The picker's parent is the account dialog, which is open at that moment, so it appears above
    // that dialog and not behind it.
    TGetClient picker(m_env, UserEdit);
    // A picker that could not be filled gives 0, the same answer as a cancelled one, and the
    // account dialog then keeps its dealer.
    if (!m_env.Attempt([&] { picker.Start(0, PickerKind::Dealers); })) return 0;
    if (picker.exec() != QDialog::Accepted) return 0;
    return picker.ChosenServerId();
  };

  // The personnel page's lists are made once.
  m_env.Attempt([&] {
    // Nothing is chosen at first; ShowPersonRow sets both boxes for the person selected in the
    // grid.
    ComboProfile.Fill(LiveProfiles(m_env.db), -1);
    ComboGroup.Fill(LiveBranches(m_env.db), -1);
  });

  connect(ToolButtonAdd, &QToolButton::clicked, this, &TFormAdmin::ToolButtonAddClick);
  connect(ToolButtonEdit, &QToolButton::clicked, this, &TFormAdmin::ToolButtonEditClick);
  connect(ToolButtonDelete, &QToolButton::clicked, this, &TFormAdmin::ToolButtonDeleteClick);
  connect(ToolButtonBadge, &QToolButton::clicked, this, [this] {
    // The badge is printed for id_man, the user's number, and not for the id_index key of the grid
    // row.
    if (const UserRow* user = CurrentUser(); user && m_env.printBadge) m_env.printBadge(user->id_man);
  });
  connect(ToolButtonExit, &QToolButton::clicked, this, &QDialog::accept);
  connect(ButtonSavePerson, &QPushButton::clicked, this, &TFormAdmin::ButtonSavePersonClick);
  connect(ButtonCrewMembers, &QPushButton::clicked, this, &TFormAdmin::ButtonCrewMembersClick);
  // Connected after the pages were added, so building the window reads no list. The constructor
  // shows no rows itself: they appear with the first Reload().
  connect(PagesAdmin, &QTabWidget::currentChanged, this, [this] { Reload(); });
  connect(RoleFilter, &QButtonGroup::idClicked, this, [this] { Reload(); });
  for (QTableWidget* g : {GridUsers, GridStaff, GridCrews, GridCrewMembers}) {
    connect(g, &QTableWidget::cellDoubleClicked, this, [this] {
      // ToolButtonEditClick returns silently when no user is listed, so a double click gives its
      // message here.
      if (m_users.isEmpty()) {
        m_env.prompt.warning(m_env.T(txt::Information, "Информация"),
                             m_env.T(txt::NoEmployeeSelected, "Сотрудник не выбран!"));
        return;
      }
      ToolButtonEditClick();
    });
    // A title click lists every live user, by name (first column) or login
    // (second); another column keeps the order chosen last.
    connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
      if (column == 0) m_usersOrder = UserOrder::Name;
      if (column == 1) m_usersOrder = UserOrder::Login;
      // This mode stays until Reload() sets another, on a page change or a click in the role
      // filter. Commands that refresh through CurrentUsersList() meanwhile keep showing all users
      // in the chosen order.
      m_usersList = UsersList::All;
      m_env.Attempt([&] { ShowUsers(CurrentUsersList(), 0); });
    });
  }
  connect(GridStaff, &QTableWidget::currentCellChanged, this, [this] { ShowPersonRow(); });
  connect(GridCrews, &QTableWidget::currentCellChanged, this, [this] { ShowMembers(); });
  // The right is read once, when the window is made. The three buttons serve whichever page is
  // open.
  const bool may = MayAdministerAccounts(m_env.Admin());
  for (QToolButton* b : {ToolButtonAdd, ToolButtonEdit, ToolButtonDelete}) b->setEnabled(may);
}

// Reads the open page again and selects no particular row. The list mode has to be set before
// CurrentUsersList() is called, since that method chooses its query by it; this also ends the
// listing of all users that a title click began.
void TFormAdmin::Reload() {
  m_env.Attempt([&] {
    switch (PagesAdmin->currentIndex()) {
      case PageUsers:
        m_usersList = UsersList::Role;
        ShowUsers(CurrentUsersList(), 0);
        break;
      case PagePersonnel:
        m_usersList = UsersList::Personnel;
        ShowUsers(CurrentUsersList(), 0);
        break;
      default:
        ShowCrews(0);
    }
  });
}

// Chooses the query by the list mode, not by the open page, so a command can refresh exactly the
// kind of list it started from.
QList<UserRow> TFormAdmin::CurrentUsersList() const {
  switch (m_usersList) {
    case UsersList::All:
      return AllUsers(m_env.db, m_usersOrder);
    case UsersList::Personnel:
      return PersonnelList(m_env.db);
    default:
      return UsersOfRole(m_env.db, qMax(0, RoleFilter->checkedId()), false);
  }
}

// Fills the users grid and the personnel grid from the same rows with the same keys; they differ
// only in their columns. A `select` of 0 asks for no particular row.
void TFormAdmin::ShowUsers(const QList<UserRow>& users, qint64 select) {
  // Comes before the grids are filled: a change of the current cell calls ShowPersonRow, which
  // looks the key up in m_users. It also ends the life of any UserRow pointer taken earlier.
  m_users = users;
  QList<QStringList> full, staff;
  QList<qint64> keys;
  for (const UserRow& u : users) {
    full.append({u.name, u.uslog, u.profileName});
    staff.append({u.name, u.profileName});
    keys.append(u.id_index);
  }
  FillGrid(GridUsers, full, keys);
  FillGrid(GridStaff, staff, keys);
  if (select) {
    SelectKey(GridUsers, select);
    SelectKey(GridStaff, select);
  }
  // Called directly as well, because the current cell may not have changed although the row behind
  // it has.
  ShowPersonRow();
}

// The pointer leads into m_users and is good only until the next ShowUsers. It is null when no row
// of the open page's grid matches.
const UserRow* TFormAdmin::CurrentUser() const {
  const QTableWidget* grid = PagesAdmin->currentIndex() == PagePersonnel ? GridStaff : GridUsers;
  const qint64 key = CurrentKey(grid);
  for (const UserRow& u : m_users)
    if (u.id_index == key) return &u;
  return nullptr;
}

// Fills the panel beside the personnel grid from the selected row. Without such a row every field
// is cleared, so the figures of the person shown before do not linger.
void TFormAdmin::ShowPersonRow() {
  const qint64 key = CurrentKey(GridStaff);
  const UserRow* row = nullptr;
  for (const UserRow& u : m_users)
    if (u.id_index == key) row = &u;
  EditName->setText(row ? row->name : QString());
  Editzp->setText(row ? PayFigureText(row->zp) : QString());
  Editprec_oborot->setText(row ? PayFigureText(row->prec_oborot) : QString());
  Editprec_square->setText(row ? PayFigureText(row->prec_square) : QString());
  // A stored id that is 0 or no longer in the list leaves the box without a choice.
  ComboGroup.box->setCurrentIndex(row && row->id_group > 0 ? int(ComboGroup.ids.indexOf(row->id_group)) : -1);
  ComboProfile.box->setCurrentIndex(row && row->id_profile > 0 ? int(ComboProfile.ids.indexOf(row->id_profile)) : -1);
}

// Has no Attempt of its own around the crew query, so callers run it inside one.
void TFormAdmin::ShowCrews(qint64 select) {
  m_crews = LoadCrews(m_env.db);
  QList<QStringList> rows;
  QList<qint64> keys;
  for (const Crew& c : m_crews) {
    rows.append({c.name});
    keys.append(c.id_index);
  }
  FillGrid(GridCrews, rows, keys);
  if (select) SelectKey(GridCrews, select);
  ShowMembers();
}

// Also runs straight from the grid's signal, so it guards its own query with Attempt.
void TFormAdmin::ShowMembers() {
  const qint64 key = CurrentKey(GridCrews);
  // Emptied first, so that a failed query leaves an empty list and not the members of the crew
  // shown before.
  m_members.clear();
  for (const Crew& c : m_crews)
    if (c.id_index == key) m_env.Attempt([&] { m_members = LoadCrewMembers(m_env.db, c.id_brigada); });
  QList<QStringList> rows;
  QList<qint64> keys;
  for (const CrewMember& m : m_members) {
    rows.append({m.name});
    keys.append(m.id_index);
  }
  FillGrid(GridCrewMembers, rows, keys);
}

// Prepares the account dialog's lists. `row` is the account being edited, or null for a new one;
// `current` then supplies the factory and store to start with. Passing `row != nullptr` as
// keepMissing lets an edited account keep references that are no longer offered, while a new one
// gets none.
void TFormAdmin::FillAccountLists(const UserRow* row, const UserRow* current) {
  UserEdit->Combonikdealer.Fill(DealerClients(m_env.db), row ? row->id_client : -1);
  UserEdit->ComboDealerManager.Fill(DealerManagers(m_env.db), row ? row->id_manager : -1, row != nullptr);
  UserEdit->ComboProfile.Fill(LiveProfiles(m_env.db), row ? row->id_profile : -1, row != nullptr);
  const QList<Choice> branches = LiveBranches(m_env.db);
  UserEdit->ComboGroup->clear();
  for (const Choice& b : branches) UserEdit->ComboGroup->addItem(b.name);
  // The branch is found by name; one that is not in the list leaves the box empty. A new account
  // starts with the first branch.
  UserEdit->ComboGroup->setCurrentIndex(row ? UserEdit->ComboGroup->findText(row->branchName)
                                            : (branches.isEmpty() ? -1 : 0));
  // A new account starts with the factory and store of the user chosen in
  // the list (the store falls back to the first one).
  const UserRow* source = row ? row : current;
  UserEdit->ComboBoxfabr.Fill(LiveFactories(m_env.db), source ? source->id_fabrik : -1, row != nullptr);
  const QList<Choice> stores = LiveStores(m_env.db);
  UserEdit->ComboBoxsclad.Fill(stores, source ? source->id_sclad : -1, row != nullptr);
  // Happens when no user is selected or that user's store is not offered. Without it the box would
  // look empty while Input() still reported store 1.
  if (!row && UserEdit->ComboBoxsclad.box->currentIndex() < 0 && !stores.isEmpty())
    UserEdit->ComboBoxsclad.box->setCurrentIndex(0);
}

void TFormAdmin::ToolButtonAddClick() {
  switch (PagesAdmin->currentIndex()) {
    case PageUsers:
      AddAccountCommand();
      break;
    case PagePersonnel:
      AddStaffCommand();
      break;
    default: {
      const std::optional<QString> name =
          m_env.prompt.textInput(m_env.T(txt::Query, "Запрос"), m_env.T(txt::CrewName, "Название бригады"), QString());
      if (!name) return;
      qint64 key = 0;
      // The key stays 0 when the name is blank or the insert fails, and then the crews are not
      // read again.
      if (m_env.Attempt([&] { key = AddCrew(m_env.Admin(), *name); }) && key) m_env.Attempt([&] { ShowCrews(key); });
    }
  }
}

void TFormAdmin::AddAccountCommand() {
  // The dialog is shared, so what the last account left in it is cleared first.
  TUserEditForm& d = *UserEdit;
  d.EditName->clear();
  d.EditPass->clear();
  d.EditLog->clear();
  // Starts with the role of the filter, so an account added without changing it belongs to the
  // list on show.
  d.SetRole(qMax(0, RoleFilter->checkedId()));
  if (!m_env.Attempt([&] { FillAccountLists(nullptr, CurrentUser()); })) return;
  // A refused account (a login taken, a name missing) is shown again with
  // what was typed, for the user to mend.
  qint64 key = 0;
  // Ends in three ways: the account is accepted, the user cancels, or Attempt reports failure.
  // `refused` starts as true so that the dialog is shown at least once.
  for (bool refused = true; refused;) {
    if (d.exec() != QDialog::Accepted) return;
    const AccountInput input = d.Input();
    if (!m_env.Attempt([&] { refused = m_env.Refused(AddAccount(m_env.Admin(), input, &key)); })) return;
  }
  if (key) m_env.Attempt([&] { ShowUsers(CurrentUsersList(), key); });
}

void TFormAdmin::EditAccountCommand() {
  const UserRow* current = CurrentUser();
  if (!current) return;
  // A copy, because `current` points into m_users while the dialog below runs its own event loop
  // and the row is still needed afterwards.
  const UserRow row = *current;
  TUserEditForm& d = *UserEdit;
  d.EditName->setText(row.name);
  d.EditLog->setText(row.uslog);
  // The stored password is not shown. Unless the user types one, the input carries an empty
  // password.
  d.EditPass->clear();
  d.SetRole(row.is_client);
  if (!m_env.Attempt([&] { FillAccountLists(&row, nullptr); })) return;
  for (bool refused = true; refused;) {
    if (d.exec() != QDialog::Accepted) return;
    const AccountInput input = d.Input();
    if (!m_env.Attempt([&] { refused = m_env.Refused(EditAccount(m_env.Admin(), row.id_index, input)); })) return;
  }
  m_env.Attempt([&] { ShowUsers(CurrentUsersList(), row.id_index); });
}

// Uses a dialog of its own that is gone when the command ends, so a refused entry is not offered
// again for correction as it is for an account.
void TFormAdmin::AddStaffCommand() {
  TUserEditForm1 d(m_env, this);
  QList<Choice> branches;
  if (!m_env.Attempt([&] {
        d.ComboProfile.Fill(LiveProfiles(m_env.db), -1);
        branches = LiveBranches(m_env.db);
      }))
    return;
  for (const Choice& b : branches) d.ComboGroup->addItem(b.name);
  d.ComboGroup->setCurrentIndex(branches.isEmpty() ? -1 : 0);
  if (d.exec() != QDialog::Accepted) return;
  qint64 key = 0;
  m_env.Attempt([&] {
    // The return leaves just the lambda; it skips the refresh when nothing was added.
    if (m_env.Refused(
            AddStaffMember(m_env.Admin(), d.EditName->text(), d.ComboGroup->currentText(), d.ComboProfile.Id(0), &key)))
      return;
    ShowUsers(CurrentUsersList(), key);
  });
}

void TFormAdmin::ToolButtonEditClick() {
  if (m_users.isEmpty()) return;
  switch (PagesAdmin->currentIndex()) {
    case PageUsers:
      EditAccountCommand();
      break;
    case PagePersonnel:
      // Personnel are edited in the panel beside the grid and saved by its button, so there is no
      // dialog to open.
      break;
    default: {
      const qint64 key = CurrentKey(GridCrews);
      // Guards the lines below as well: without a current row item() would return null and its
      // text could not be read.
      if (!key) return;
      const std::optional<QString> name =
          m_env.prompt.textInput(m_env.T(txt::Query, "Запрос"), m_env.T(txt::CrewName, "Название бригады"),
                                 GridCrews->item(GridCrews->currentRow(), 0)->text());
      if (!name) return;  // Cancel changes nothing
      m_env.Attempt([&] {
        // RenameCrew returns false for a blank name, and the list is then left as it is.
        if (RenameCrew(m_env.Admin(), key, *name)) ShowCrews(key);
      });
    }
  }
}

void TFormAdmin::ToolButtonDeleteClick() {
  // Crews are handled first because they have their own command. The other two pages both delete
  // an account, and CurrentUser() takes it from the grid of the open page.
  if (PagesAdmin->currentIndex() == PageCrews) {
    const qint64 key = CurrentKey(GridCrews);
    if (!key || !m_env.Confirm(m_env.T(txt::DeleteCrew, "Удалить бригаду?"), m_env.T(txt::Query, "Запрос"))) return;
    m_env.Attempt([&] {
      DeleteCrew(m_env.Admin(), key);
      ShowCrews(0);
    });
    return;
  }
  const UserRow* current = CurrentUser();
  if (!current || !m_env.Confirm(m_env.T(txt::DeleteUser, "Удалить пользователя?"), m_env.T(txt::Query, "Запрос")))
    return;
  const qint64 key = current->id_index;
  m_env.Attempt([&] {
    if (m_env.Refused(DeleteAccount(m_env.Admin(), key))) return;
    ShowUsers(CurrentUsersList(), 0);
  });
}

// Saves the panel for the person selected in the grid. The pay figures are passed on as typed,
// without being parsed here, and the refresh then fills the panel from the rows read back.
void TFormAdmin::ButtonSavePersonClick() {
  const qint64 key = CurrentKey(GridStaff);
  if (m_users.isEmpty() || !key) return;
  PayInput in;
  in.name = EditName->text();
  in.profileId = ComboProfile.Id(0);
  in.branchId = ComboGroup.Id(0);
  in.zp = Editzp->text();
  in.percentOfTurnover = Editprec_oborot->text();
  in.percentOfArea = Editprec_square->text();
  m_env.Attempt([&] {
    SavePersonnel(m_env.Admin(), key, in);
    ShowUsers(CurrentUsersList(), key);
  });
}

// Lets the user tick the members of the selected crew. Candidates, list items and `offered` share
// one order, which links a tick to a user number.
void TFormAdmin::ButtonCrewMembersClick() {
  const qint64 key = CurrentKey(GridCrews);
  const Crew* crew = nullptr;
  for (const Crew& c : m_crews)
    if (c.id_index == key) crew = &c;
  if (!crew) {
    m_env.prompt.warning(m_env.T(txt::Information, "Информация"), m_env.T(txt::NoCrewCreated, "Бригада не создана!"));
    return;
  }
  // Taken out now, since `crew` points into m_crews, which ShowCrews replaces.
  const int crewId = crew->id_brigada;
  TCrewMembersDlg d(m_env, this);
  QList<CrewCandidate> candidates;
  if (!m_env.Attempt([&] { candidates = LoadCrewCandidates(m_env.db); })) return;
  QList<int> offered;
  for (const CrewCandidate& c : candidates) {
    // The constructor appends the item to the list, so item i belongs to offered[i]. Sorting the
    // list would give the ticks to the wrong users.
    auto* item = new QListWidgetItem(c.text, d.CheckList);
    bool member = false;
    for (const CrewMember& m : m_members) member = member || m.id_man == c.id_man;
    item->setCheckState(member ? Qt::Checked : Qt::Unchecked);
    offered.append(c.id_man);
  }
  if (d.exec() != QDialog::Accepted) return;
  // With users 4, 9 and 12 offered and the first and third items ticked, the set holds 4 and 12.
  QSet<int> ticked;
  for (int i = 0; i < d.CheckList->count(); ++i)
    if (d.CheckList->item(i)->checkState() == Qt::Checked) ticked.insert(offered[i]);
  // A copy of the members the ticks were set from, independent of m_members, which ShowMembers
  // clears and fills again.
  const QList<CrewMember> before = m_members;
  m_env.Attempt([&] {
    SetCrewMembers(m_env.Admin(), crewId, before, ticked, offered);
    ShowCrews(0);
  });
}

// ---------------------------------------------------------------- staff window

TFormAdmin1::TFormAdmin1(const WindowEnv& env, QWidget* parent) : QDialog(parent), m_env(env) {
  setObjectName(QStringLiteral("TFormAdmin1"));
  setWindowTitle(env.T(txt::UsersClients, "Администрирование"));
  auto* bar = new QToolBar(this);
  ToolButtonAdd = AdminTool("ToolButton1", env.T(txt::Add, "Добавить"), this);
  ToolButtonEdit = AdminTool("ToolButton3", env.T(txt::Edit, "Редактировать"), this);
  ToolButtonDelete = AdminTool("ToolButton5", env.T(txt::Remove, "Удалить"), this);
  ToolButtonFull = AdminTool("ToolButtonFull", env.T(txt::UsersClients, "Администрирование"), this);
  ToolButtonExit = AdminTool("ToolButton2", env.T(txt::Exit, "Выйти"), this);
  for (QToolButton* b : {ToolButtonAdd, ToolButtonEdit, ToolButtonDelete}) bar->addWidget(b);
  bar->addSeparator();
  bar->addWidget(ToolButtonFull);
  bar->addSeparator();
  bar->addWidget(ToolButtonExit);
  GridUsers = MakeGrid(QStringLiteral("DBGrid1"), {env.T(txt::Users, "Пользователи")}, this);
  // The filter names each role as the account dialog does, so an account
  // is listed under the role it was given.
  RadioGroupProfileFilter = RoleGroup(env.T(txt::Profile, "Профиль"), FullRoleNames(env), 3, &RoleFilter, this);
  auto* box = new QVBoxLayout(this);
  box->addWidget(bar);
  box->addWidget(GridUsers, 1);
  box->addWidget(RadioGroupProfileFilter);
  box->addWidget(LoginRule(env, this));
  resize(640, 520);
  UserEdit = new TUserEditForm(env, this);
  // With the short layout the dealer fields are hidden, which is why no PickDealer callback is set
  // here.
  UserEdit->SetFullLayout(false);
  connect(ToolButtonAdd, &QToolButton::clicked, this, &TFormAdmin1::ToolButtonAddClick);
  connect(ToolButtonEdit, &QToolButton::clicked, this, &TFormAdmin1::ToolButtonEditClick);
  connect(ToolButtonDelete, &QToolButton::clicked, this, &TFormAdmin1::ToolButtonDeleteClick);
  connect(ToolButtonExit, &QToolButton::clicked, this, &QDialog::accept);
  connect(GridUsers, &QTableWidget::cellDoubleClicked, this, &TFormAdmin1::ToolButtonEditClick);
  connect(RoleFilter, &QButtonGroup::idClicked, this, [this] { Reload(); });
  connect(ToolButtonFull, &QToolButton::clicked, this, [this] {
    // The accounts may have been changed in the other window, so the list is read again after the
    // call, with the same row selected.
    if (OpenFullWindow) OpenFullWindow();
    Reload(CurrentKey(GridUsers));
  });
  const bool may = MayAdministerAccounts(m_env.Admin());
  for (QToolButton* b : {ToolButtonAdd, ToolButtonEdit, ToolButtonDelete, ToolButtonFull}) b->setEnabled(may);
}

void TFormAdmin1::Reload(qint64 select) {
  // The callback is not set by the constructor, which could look at the rights alone, so the
  // button's state is worked out again on each reload.
  ToolButtonFull->setEnabled(MayAdministerAccounts(m_env.Admin()) && bool(OpenFullWindow));
  m_env.Attempt([&] {
    // m_users is replaced along with the grid, because the edit command looks the selected key up
    // in it.
    m_users = UsersOfRole(m_env.db, qMax(0, RoleFilter->checkedId()), true);
    QList<QStringList> rows;
    QList<qint64> keys;
    for (const UserRow& u : m_users) {
      rows.append({u.name});
      keys.append(u.id_index);
    }
    FillGrid(GridUsers, rows, keys);
    if (select) SelectKey(GridUsers, select);
  });
}

void TFormAdmin1::ToolButtonAddClick() {
  TUserEditForm& d = *UserEdit;
  d.EditName->clear();
  d.EditPass->clear();
  d.EditLog->clear();
  d.SetRole(qMax(0, RoleFilter->checkedId()));
  // A refusal ends this command, and the dialog is not shown again as it is in the full window.
  // Name and role are the two fields used.
  if (d.exec() != QDialog::Accepted) return;
  qint64 key = 0;
  const QString name = d.EditName->text();
  const int role = d.Role();
  m_env.Attempt([&] {
    if (m_env.Refused(AddStaffAccount(m_env.Admin(), name, role, &key))) return;
    Reload(key);
  });
}

void TFormAdmin1::ToolButtonEditClick() {
  const qint64 key = CurrentKey(GridUsers);
  const UserRow* row = nullptr;
  for (const UserRow& u : m_users)
    if (u.id_index == key) row = &u;
  // Nothing is selected, or the key is not among the rows last read.
  if (!row) return;
  TUserEditForm& d = *UserEdit;
  d.EditName->setText(row->name);
  d.EditLog->setText(row->uslog);
  d.EditPass->clear();
  // Empties the hidden dealer boxes and forgets any id they remembered, so nothing from an earlier
  // account stays in the shared dialog.
  d.Combonikdealer.Fill({}, -1);
  d.ComboDealerManager.Fill({}, -1);
  d.SetRole(row->is_client);
  if (d.exec() != QDialog::Accepted) return;
  const QString name = d.EditName->text();
  const int role = d.Role();
  // Works with the key and the values read from the dialog, not with `row`, whose list Reload()
  // replaces.
  m_env.Attempt([&] {
    if (m_env.Refused(EditStaffAccount(m_env.Admin(), key, name, role))) return;
    Reload(key);
  });
}

void TFormAdmin1::ToolButtonDeleteClick() {
  const qint64 key = CurrentKey(GridUsers);
  // Checked before the question is asked, so an empty list or a missing selection brings up no
  // prompt.
  if (m_users.isEmpty() || !key || !m_env.Confirm(m_env.T(txt::Delete, "Удалить?"))) return;
  m_env.Attempt([&] {
    if (m_env.Refused(DeleteAccount(m_env.Admin(), key))) return;
    Reload();
  });
}

}  // namespace vls::clients::ui

#include "moc_adminwindows.cpp"
