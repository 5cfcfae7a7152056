#pragma once

// The statements of user accounts and staff members (`movusers`): the lists
// the administration windows show and choose from, and the reads and writes
// the account commands (clients/accounts.h) make inside their transactions.
// No list reads a password.
// Its statements are in clients/clientstore.cpp with the subsystem's others.

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::clients {

// Role codes (`is_client`).
inline constexpr int RoleHead = 0;
inline constexpr int RoleChiefManager = 1;
inline constexpr int RoleManager = 2;
inline constexpr int RoleMeasurer = 3;
inline constexpr int RoleLogin = 4;  // the accounts the networked mode's login offers

// One item of a list of choices: an identifier and its name.
struct Choice {
  int id = 0;
  QString name;
};

// Live branches by name (id_group, nameg); staff profiles by name; factories;
// stores; clients with a server identifier (id_server, nik); managers of
// dealer accounts (live users of role 0 with an id_man).
QList<Choice> LiveBranches(Database& db);
QList<Choice> LiveProfiles(Database& db);
QList<Choice> LiveFactories(Database& db);
QList<Choice> LiveStores(Database& db);
QList<Choice> DealerClients(Database& db);
QList<Choice> DealerManagers(Database& db);

// A row of the users list (never its password).
struct UserRow {
  qint64 id_index = 0;
  int id_man = 0;
  int id_group = 0;
  QString name;
  QString uslog;
  int id_manager = 0;
  int is_client = 0;
  int id_client = 0;
  QString nikdealer;
  int id_fabrik = 0;
  int id_sclad = 0;
  int id_profile = 0;
  // Pay figures; empty when none is stored (null), which is not a stored 0.
  std::optional<double> zp;
  std::optional<double> prec_oborot;
  std::optional<double> prec_square;
  QString profileName;  // of `personal`, empty when none
  QString branchName;   // of `movgroup`, empty when none
};

// Live users of one role by name and login (role 3 of the full window only
// with profile 10 unless `anyProfile`); the personnel page's list (every role
// but 1, by profile and name); all live users ordered by name or login.
QList<UserRow> UsersOfRole(Database& db, int role, bool anyProfile);
QList<UserRow> PersonnelList(Database& db);
enum class UserOrder { Name, Login };
QList<UserRow> AllUsers(Database& db, UserOrder order);

// ---- what the account commands read and write

// The live branch named exactly `text` (the first by id_index); 0 when none.
int LiveBranchNamed(Database& db, const QString& text);
// Whether a live branch is named exactly `text` (an empty text names none).
bool LiveBranchExists(Database& db, const QString& text);
// Whether a live user other than row `except` has `login` as login, trimmed,
// in any case.
bool LoginTaken(Database& db, const QString& login, qint64 except);
// Live accounts that can log in: the login role, a login and a password.
int LoginAccounts(Database& db);

// The identifier and role of user row `idIndex`; nothing when there is none.
struct UserKey {
  int id_man = 0;
  int is_client = 0;
};
std::optional<UserKey> UserKeyOf(Database& db, qint64 idIndex);

// An account's row as the account dialog's add and edit write it, marked for
// upload. A null `passwordHash` stores no password (an add) or keeps the
// stored one (an edit); a null `dealerNick` is none.
struct AccountRow {
  QString name;
  QString login;
  QString passwordHash;
  int branchId = 0;
  int managerId = 0;
  int role = 0;
  QString dealerNick;
  int dealerId = 0;
  int factoryId = 0;
  int storeId = 0;
  int profileId = 0;
};
// Inserts a live account; returns its id_index.
qint64 InsertAccount(Database& db, const AccountRow& row);
void UpdateAccount(Database& db, qint64 idIndex, const AccountRow& row);
// Marks user row `idIndex` deleted.
void MarkUserDeleted(Database& db, qint64 idIndex);
// The reduced staff window's row: a live user with a name and a role only;
// returns its id_index. Its edit changes name and role.
qint64 InsertStaffAccount(Database& db, const QString& name, int role);
void UpdateNameAndRole(Database& db, qint64 idIndex, const QString& name, int role);
// The personnel page's pay figures, branch and profile of row `idIndex`; a
// null name keeps the stored one.
struct PayRow {
  double zp = 0;
  double percentOfTurnover = 0;
  double percentOfArea = 0;
  QString name;
  int branchId = 0;
  int profileId = 0;
};
void UpdatePay(Database& db, qint64 idIndex, const PayRow& row);
// A new live staff member: role 3, no login; returns its id_index.
qint64 InsertStaffMember(Database& db, const QString& name, int branchId, int profileId);

// ---- the start-up: the login accounts (role 4) the login matches, the first
// administrator, a password upgraded to its hash, and the lists a session
// starts with. Logins are matched without regard to letter case.
// The live login accounts by key, every column of their rows.
RowSet LiveLoginAccountRows(Database& db);
// The live accounts of another role with this login, by key (uspass, is_client).
RowSet OtherRoleAccountRows(Database& db, const QString& login);
// Whether the database ever had a login account, live or deleted.
bool HadAnyLoginAccount(Database& db);
// Whether a live login account exists.
bool HasLiveLoginAccount(Database& db);
// Whether a live login account has this login.
bool HasLiveLoginAccountNamed(Database& db, const QString& login);
// Writes an administrator account (group 1, store and factory 1) inside the
// caller's transaction, its id_man its own key; returns the key.
qint64 InsertAdministratorAccount(Database& db, const QString& login, const QString& hash);
// Replaces the account's password only while it is still `oldHash`: true
// when the row was written.
bool SetPasswordIfUnchanged(Database& db, qint64 idIndex, const QString& oldHash, const QString& hash);
// The lists a session starts with, read in one trip: the live stores by
// name, the dealer's own client's nick, and each live manager (id_man, name)
// by name. Throws vls::Database::ReadFailed naming the read that failed (0
// the stores, 1 the nick, 2 the managers); what was read before it stays.
void ReadSessionStartLists(Database& db, QList<int>& stores, std::optional<QString>& ownNick,
                           const std::function<void(int idMan, const QString& name)>& eachManager);

}  // namespace vls::clients
