/*
 * Turns rows fetched by the clients:: functions into the plain account and list types that the
 * login and a new session work with. The store keeps nothing but a reference to the database, so
 * that object must outlive it, and each call asks again instead of answering from a cache. No
 * method opens a transaction or catches an error: both are left to the caller.
 */
#include "app/shell/startupstore.h"

#include "clients/accountstore.h"
#include "platform/records/movusers.h"
#include "platform/rowset.h"

namespace vls::shell {

namespace movusers = vls::records::movusers;

QList<LoginAccount> StartupStore::LoginAccounts() const {
  QList<LoginAccount> accounts;
  const RowSet rows = clients::LiveLoginAccountRows(m_db);
  for (int i = 0; i < rows.recordCount(); ++i) {
    // Reads one column of the current row; it captures `i` by reference, so it is made anew for
    // each row.
    auto field = [&](const auto& column) { return column.valueAt(rows, i); };
    LoginAccount a;
    a.id_index = field(movusers::id_index).toLongLong();
    a.id_man = field(movusers::id_man).toInt();
    a.id_group = field(movusers::id_group).toInt();
    a.id_fabrik = field(movusers::id_fabrik).toInt();
    a.id_sclad = field(movusers::id_sclad).toInt();
    a.uslog = field(movusers::uslog).toString();
    a.uspass = field(movusers::uspass).toString();
    a.name = field(movusers::name).toString();
    a.nikdealer = field(movusers::nikdealer).toString();
    // These two keys are kept as text but pass through int first: a null or non-numeric value
    // becomes "0", the same text InsertAdministrator() gives, and never an empty string.
    a.id_manager = QString::number(field(movusers::id_manager).toInt());
    a.id_client = QString::number(field(movusers::id_client).toInt());
    accounts.append(a);
  }
  return accounts;
}

QList<StartupStore::OtherRoleAccount> StartupStore::OtherRoleAccountsNamed(const QString& login) const {
  const RowSet rows = clients::OtherRoleAccountRows(m_db, login);
  QList<OtherRoleAccount> accounts;
  // The braces fill OtherRoleAccount by position, so the order here must follow the order of its
  // fields.
  for (int i = 0; i < rows.recordCount(); ++i)
    accounts.append({movusers::uspass.valueAt(rows, i).toString(), movusers::is_client.valueAt(rows, i).toInt()});
  return accounts;
}

bool StartupStore::HadAnyAccount() const { return clients::HadAnyLoginAccount(m_db); }

bool StartupStore::HasLiveAccount() const { return clients::HasLiveLoginAccount(m_db); }

bool StartupStore::HasLiveAccountNamed(const QString& login) const {
  return clients::HasLiveLoginAccountNamed(m_db, login);
}

// Builds the returned account from the values at hand instead of reading the row back, so the
// constants here must agree with what the insert writes. With a new key of 12, both id_index and
// id_man are 12, and the login doubles as the display name; nikdealer keeps its default.
LoginAccount StartupStore::InsertAdministrator(const QString& login, const QString& hash) {
  const qint64 key = clients::InsertAdministratorAccount(m_db, login, hash);
  LoginAccount account;
  account.id_index = key;
  account.id_man = int(key);
  account.id_group = 1;
  account.id_sclad = 1;
  account.id_fabrik = 1;
  account.uslog = login;
  account.uspass = hash;
  account.name = login;
  account.id_manager = QStringLiteral("0");
  account.id_client = QStringLiteral("0");
  return account;
}

bool StartupStore::SetPasswordIfUnchanged(qint64 accountKey, const QString& oldHash, const QString& hash) {
  return clients::SetPasswordIfUnchanged(m_db, accountKey, oldHash, hash);
}

// Fills the caller's lists in place, which is what lets a failed read leave the earlier ones
// behind. Managers are appended, so entries already in `lists.managers` stay there.
void StartupStore::ReadSessionLists(SessionLists& lists) const {
  clients::ReadSessionStartLists(m_db, lists.stores, lists.ownNick, [&lists](int idMan, const QString& name) {
    lists.managers.append({idMan, name, QString()});
  });
}

}  // namespace vls::shell
