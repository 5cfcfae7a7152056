#pragma once

// The start-up's statements: the login accounts (`movusers` rows of role 4)
// the login matches, the first administrator, a password upgraded to its
// hash, and the lists a session starts with. Every function throws
// vls::DatabaseError when its statement fails.
// Its statements are in clients/clientstore.cpp with the clients' others,
// whose tables they read and write.

#include "app/shell/loginflow.h"
#include "shell/mainstate.h"

#include <QList>
#include <QString>

#include <optional>

namespace vls {
class Database;
}  // namespace vls

namespace vls::shell {

class StartupStore {
 public:
  explicit StartupStore(Database& db) : m_db(db) {}

  // The live login accounts by key.
  QList<LoginAccount> LoginAccounts() const;

  // A live account of another role with this login (matched without regard
  // to letter case), by key: its stored password and its role (`is_client`).
  struct OtherRoleAccount {
    QString uspass;
    int role = 0;
  };
  QList<OtherRoleAccount> OtherRoleAccountsNamed(const QString& login) const;

  // Whether the database ever had a login account, live or deleted.
  bool HadAnyAccount() const;
  // Whether a live login account exists.
  bool HasLiveAccount() const;
  // Whether a live login account has this login (without regard to letter case).
  bool HasLiveAccountNamed(const QString& login) const;

  // Writes an administrator account (group 1, store and factory 1) inside
  // the caller's transaction; the manager key is the row's own key.
  LoginAccount InsertAdministrator(const QString& login, const QString& hash);

  // Replaces the account's password only while it is still `oldHash`: true
  // when the row was written.
  bool SetPasswordIfUnchanged(qint64 accountKey, const QString& oldHash, const QString& hash);

  // The lists a session starts with, read in one trip.
  struct SessionLists {
    QList<int> stores;               // the live stores, by name
    std::optional<QString> ownNick;  // the dealer's own client's nick
    QList<Clientdata> managers;      // the live managers by name
  };
  // Throws vls::Database::ReadFailed naming the read that failed (0 the
  // stores, 1 the nick, 2 the managers); what was read before it stays in
  // `lists`.
  void ReadSessionLists(SessionLists& lists) const;

 private:
  Database& m_db;
};

}  // namespace vls::shell
