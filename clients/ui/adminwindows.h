#pragma once

// The administration windows: the account dialog "TUserEditForm", the staff
// member dialog "TUserEditForm1", the full administration window "TFormAdmin"
// (user accounts, personnel and pay, crews) and the reduced staff window
// "TFormAdmin1" that the staff command opens. The full window is opened from
// the reduced one by whoever may change accounts.

#include "clients/accounts.h"
#include "clients/crewstore.h"
#include "clients/ui/windowenv.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace vls::clients::ui {

// A combo box filled with choices; item i stands for ids[i].
struct ChoiceBox {
  QComboBox* box = nullptr;
  QList<int> ids;
  // select: an id, or -1 for none. With `keepMissing`, a selected id the
  // list lacks (a deleted profile, factory or store of a row being edited)
  // is what Id() gives while nothing else is picked, so the edit keeps it.
  void Fill(const QList<Choice>& choices, int select, bool keepMissing = false);
  int Id(int fallback) const;  // the selected id, `fallback` when none
  int kept = -1;
};

class TUserEditForm : public QDialog {
  Q_OBJECT
 public:
  TUserEditForm(const WindowEnv& env, QWidget* parent);
  // The full window shows every field; the staff window name, role and profile.
  void SetFullLayout(bool full);
  // Dealer nick and dealer manager follow the role (on for role 4).
  void SetDealerFieldsForRole(int role);
  int Role() const;
  void SetRole(int role);
  // The fields as an account input (the dealer's nick as listed).
  AccountInput Input() const;

  QLabel* LabelName;
  QLineEdit* EditName;
  QLabel* LabelLogin;
  QLineEdit* EditLog;
  QLabel* LabelPassword;
  QLineEdit* EditPass;
  QGroupBox* RadioGroupRole;
  QButtonGroup* Roles;
  QLabel* LabelProfile;
  ChoiceBox ComboProfile;
  QLabel* LabelBranch;
  QComboBox* ComboGroup;
  QLabel* LabelProduction;
  ChoiceBox ComboBoxfabr;
  QLabel* LabelStore;
  ChoiceBox ComboBoxsclad;
  QLabel* LabelDealerNick;
  ChoiceBox Combonikdealer;
  QPushButton* ButtonChangeClient;
  QLabel* LabelDealerManager;
  ChoiceBox ComboDealerManager;
  QPushButton* ButtonOk;
  QPushButton* ButtonCancel;
  // Picks a dealer's client; returns its id_server, 0 when none was picked.
  std::function<int()> PickDealer;
};

class TUserEditForm1 : public QDialog {
  Q_OBJECT
 public:
  TUserEditForm1(const WindowEnv& env, QWidget* parent);
  QLineEdit* EditName;
  ChoiceBox ComboProfile;
  QComboBox* ComboGroup;
  QPushButton* ButtonOk;
  QPushButton* ButtonCancel;
};

// The members of a crew: a check list.
class TCrewMembersDlg : public QDialog {
  Q_OBJECT
 public:
  TCrewMembersDlg(const WindowEnv& env, QWidget* parent);
  QListWidget* CheckList;
  QPushButton* ButtonOk;
  QPushButton* ButtonCancel;
};

class TFormAdmin : public QDialog {
  Q_OBJECT
 public:
  TFormAdmin(const WindowEnv& env, QWidget* parent);
  // Opens the lists of the page shown.
  void Reload();

  void ToolButtonAddClick();      // add (users: account; personnel: staff member; crews: crew)
  void ToolButtonEditClick();     // edit
  void ToolButtonDeleteClick();   // delete
  void ButtonSavePersonClick();   // personnel: save
  void ButtonCrewMembersClick();  // crews: members

  QToolButton* ToolButtonAdd;
  QToolButton* ToolButtonEdit;
  QToolButton* ToolButtonDelete;
  QToolButton* ToolButtonBadge;  // prints the chosen user's badge
  QToolButton* ToolButtonExit;
  QTabWidget* PagesAdmin;
  QTableWidget* GridUsers;
  QGroupBox* RadioGroupRoleFilter;
  QButtonGroup* RoleFilter;
  QTableWidget* GridStaff;
  QLineEdit* EditName;
  ChoiceBox ComboProfile;
  ChoiceBox ComboGroup;
  QLineEdit* Editzp;
  QLineEdit* Editprec_oborot;
  QLineEdit* Editprec_square;
  QPushButton* ButtonSavePerson;
  QTableWidget* GridCrews;
  QPushButton* ButtonCrewMembers;
  QTableWidget* GridCrewMembers;
  TUserEditForm* UserEdit;

 private:
  enum Page { PageUsers = 0, PagePersonnel = 1, PageCrews = 2 };
  void ShowUsers(const QList<UserRow>& users, qint64 select);
  void ShowPersonRow();
  void ShowCrews(qint64 select);
  void ShowMembers();
  const UserRow* CurrentUser() const;
  // The account dialog's lists on `row` (edit) or, for a new account, with
  // the factory and store of `current`, the user chosen in the list.
  void FillAccountLists(const UserRow* row, const UserRow* current);
  // The users list as last chosen: by role, personnel, or every live user.
  QList<UserRow> CurrentUsersList() const;
  void AddAccountCommand();
  void EditAccountCommand();
  void AddStaffCommand();
  const WindowEnv& m_env;
  enum class UsersList { Role, Personnel, All };
  UsersList m_usersList = UsersList::Role;
  UserOrder m_usersOrder = UserOrder::Name;
  QList<UserRow> m_users;
  QList<Crew> m_crews;
  QList<CrewMember> m_members;
};

class TFormAdmin1 : public QDialog {
  Q_OBJECT
 public:
  TFormAdmin1(const WindowEnv& env, QWidget* parent);
  void Reload(qint64 select = 0);
  void ToolButtonAddClick();
  void ToolButtonEditClick();
  void ToolButtonDeleteClick();

  QToolButton* ToolButtonAdd;
  QToolButton* ToolButtonEdit;
  QToolButton* ToolButtonDelete;
  QToolButton* ToolButtonFull;  // the full administration window
  QToolButton* ToolButtonExit;
  QTableWidget* GridUsers;
  QGroupBox* RadioGroupProfileFilter;
  QButtonGroup* RoleFilter;
  TUserEditForm* UserEdit;
  // Opens the full administration window; empty: the button is off.
  std::function<void()> OpenFullWindow;

 private:
  const WindowEnv& m_env;
  QList<UserRow> m_users;
};

}  // namespace vls::clients::ui
