#include "app/shell/startupstore.h"

#include "platform/database.h"
#include "platform/records/movusers.h"
#include "platform/sqldialect.h"

namespace vls::shell {

namespace movusers = vls::records::movusers;

namespace {

// The login compared without regard to letter case, on either database.
QString LoginMatches(const Database& db) {
  return db.dialect().lower(QStringLiteral("uslog")) + QStringLiteral("=") + db.dialect().lower(QStringLiteral("?"));
}

}  // namespace

QList<LoginAccount> StartupStore::LoginAccounts() const {
  QList<LoginAccount> accounts;
  const RowSet rows =
      m_db.query(QStringLiteral("select * from movusers where (status=0)and(is_client=4) order by id_index"));
  for (int i = 0; i < rows.recordCount(); ++i) {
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
    a.id_manager = QString::number(field(movusers::id_manager).toInt());
    a.id_client = QString::number(field(movusers::id_client).toInt());
    accounts.append(a);
  }
  return accounts;
}

QList<StartupStore::OtherRoleAccount> StartupStore::OtherRoleAccountsNamed(const QString& login) const {
  const RowSet rows =
      m_db.query(QStringLiteral("select uspass,is_client from movusers where (status=0)and(is_client<>4)and(") +
                     LoginMatches(m_db) + QStringLiteral(") order by id_index"),
                 {login});
  QList<OtherRoleAccount> accounts;
  for (int i = 0; i < rows.recordCount(); ++i)
    accounts.append({movusers::uspass.valueAt(rows, i).toString(), movusers::is_client.valueAt(rows, i).toInt()});
  return accounts;
}

bool StartupStore::HadAnyAccount() const {
  return m_db.scalar(QStringLiteral("select count(*) from movusers where is_client=4")).toInt() > 0;
}

bool StartupStore::HasLiveAccount() const {
  return m_db.scalar(QStringLiteral("select count(*) from movusers where (status=0)and(is_client=4)")).toInt() > 0;
}

bool StartupStore::HasLiveAccountNamed(const QString& login) const {
  return m_db.scalar(QStringLiteral("select count(*) from movusers where (status=0)and(is_client=4)and(") +
                         LoginMatches(m_db) + QStringLiteral(")"),
                     {login})
             .toInt() > 0;
}

LoginAccount StartupStore::InsertAdministrator(const QString& login, const QString& hash) {
  const qint64 key = m_db.insertReturningKey(
      QStringLiteral("insert into movusers(id_man,id_group,name,uslog,uspass,status,canupdate,is_client,"
                     "id_manager,id_client,id_sclad,id_fabrik) values(0,1,?,?,?,0,0,4,0,0,1,1)"),
      {login, login, hash}, QStringLiteral("id_index"));
  m_db.exec(QStringLiteral("update movusers set id_man=? where id_index=?"), {key, key});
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
  m_db.exec(QStringLiteral("update movusers set uspass=? where id_index=? and uspass=?"), {hash, accountKey, oldHash});
  return m_db.rowsAffected() == 1;
}

void StartupStore::ReadSessionLists(SessionLists& lists) const {
  m_db.readTogether({
      {QStringLiteral("select id_sclad from sclad where status=0 order by namesclad"),
       [&lists](RowReader& rows) {
         while (rows.next()) lists.stores.append(rows.intAt(0));
       }},
      {QStringLiteral("select nik from client where id_server=1"),
       [&lists](RowReader& rows) {
         if (rows.next()) lists.ownNick = rows.textAt(0);
       }},
      {QStringLiteral("select id_man,name from movusers where (status=0)and(is_client=0) order by name"),
       [&lists](RowReader& rows) {
         while (rows.next()) lists.managers.append({rows.intAt(0), rows.textAt(1), QString()});
       }},
  });
}

}  // namespace vls::shell
