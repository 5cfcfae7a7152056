#include "clients/accounts.h"

#include "clients/identifierstore.h"
#include "platform/databaseerror.h"
#include "platform/transaction.h"

#include <QLocale>

namespace vls::clients {

namespace {

const Refusal kNoBranch{1603, "Филиал должен быть определен"};
const Refusal kLoginTaken{1602, "Логин пользователя должен быть уникальным"};
const Refusal kNoName{689, "Имя пользователя должно быть заполнено"};
const Refusal kNoProfile{1604, "Профиль должен быть определен"};
const Refusal kAdministrator{688, "Невозможно удалить администратора"};
const Refusal kNotAllowed{1776, "Только администратор может изменять учётные записи"};
const Refusal kAdminKeepsLogin{1777, "Администратор не может лишиться входа в программу"};
const Refusal kLockOut{1778, "Должна остаться хотя бы одна учётная запись с логином и паролем"};

bool IsAdministrator(int idMan) { return idMan < 2; }

// Commits unless the change left no account to log in with (when there was one).
Outcome CommitUnlessLockedOut(Database& db, Transaction& tx, int loginAccountsBefore) {
  if (loginAccountsBefore > 0 && LoginAccounts(db) == 0) {
    tx.rollback();
    return kLockOut;
  }
  tx.commit();
  return std::nullopt;
}

// A typed user name as it is stored: trimmed, cut to its column.
QString UserName(const QString& typed) { return WithinColumn(u"movusers", u"name", typed.trimmed()); }

// The password column's value: the hash of a typed password.
QString HashOf(const AdminContext& ctx, const QString& password) {
  const QString hash = HashPassword(password, ctx.cost);
  if (hash.isEmpty()) throw DatabaseError(QStringLiteral("the password could not be hashed"));
  return hash;
}

// The row the account dialog's input gives, but its branch and password; a
// dealer's client only for a login account.
AccountRow RowOf(const AccountInput& in, const QString& login, const QString& name) {
  const bool dealer = in.role == RoleLogin && in.dealerId != 0;
  AccountRow row;
  row.name = name;
  row.login = login;
  row.managerId = in.managerId;
  row.role = in.role;
  row.dealerNick = dealer ? in.dealerNick : QString();
  row.dealerId = dealer ? in.dealerId : 0;
  row.factoryId = in.factoryId;
  row.storeId = in.storeId;
  row.profileId = in.profileId;
  return row;
}

}  // namespace

bool MayAdministerAccounts(const AdminContext& ctx) { return !ctx.networked || ctx.userId == 1; }

Outcome AddAccount(const AdminContext& ctx, const AccountInput& in, qint64* newKey) {
  if (!MayAdministerAccounts(ctx)) return kNotAllowed;
  Database& db = ctx.db;
  const QString login = in.login.trimmed();
  const QString name = UserName(in.name);
  Transaction tx(db);
  if (!LiveBranchExists(db, in.branchText)) return kNoBranch;
  if (login.isEmpty()) return kLoginTaken;
  if (LoginTaken(db, login, -1)) return kLoginTaken;
  if (name.isEmpty()) return kNoName;
  AccountRow row = RowOf(in, login, name);
  if (!in.password.trimmed().isEmpty()) row.passwordHash = HashOf(ctx, in.password);
  row.branchId = LiveBranchNamed(db, in.branchText);
  const qint64 key = InsertAccount(db, row);
  AssignIdentifier(ctx, "movusers", "id_man", "id_index", key);
  tx.commit();
  if (newKey) *newKey = key;
  return std::nullopt;
}

Outcome EditAccount(const AdminContext& ctx, qint64 idIndex, const AccountInput& in) {
  if (!MayAdministerAccounts(ctx)) return kNotAllowed;
  Database& db = ctx.db;
  const QString login = in.login.trimmed();
  const QString name = UserName(in.name);
  Transaction tx(db);
  const std::optional<UserKey> user = UserKeyOf(db, idIndex);
  if (!user) return std::nullopt;
  if (!LiveBranchExists(db, in.branchText)) return kNoBranch;
  if (login.isEmpty()) return kLoginTaken;
  if (LoginTaken(db, login, idIndex)) return kLoginTaken;
  if (name.isEmpty()) return kNoName;
  if (IsAdministrator(user->id_man) && user->is_client == RoleLogin && in.role != RoleLogin) return kAdminKeepsLogin;
  const int before = LoginAccounts(db);
  AccountRow row = RowOf(in, login, name);
  row.branchId = LiveBranchNamed(db, in.branchText);
  if (!in.password.trimmed().isEmpty()) row.passwordHash = HashOf(ctx, in.password);
  UpdateAccount(db, idIndex, row);
  return CommitUnlessLockedOut(db, tx, before);
}

Outcome DeleteAccount(const AdminContext& ctx, qint64 idIndex) {
  if (!MayAdministerAccounts(ctx)) return kNotAllowed;
  Database& db = ctx.db;
  Transaction tx(db);
  const std::optional<UserKey> user = UserKeyOf(db, idIndex);
  if (!user) return std::nullopt;
  if (IsAdministrator(user->id_man)) return kAdministrator;
  const int before = LoginAccounts(db);
  MarkUserDeleted(db, idIndex);
  return CommitUnlessLockedOut(db, tx, before);
}

Outcome AddStaffAccount(const AdminContext& ctx, const QString& name, int role, qint64* newKey) {
  if (!MayAdministerAccounts(ctx)) return kNotAllowed;
  const QString trimmed = UserName(name);
  if (trimmed.isEmpty()) return kNoName;
  Database& db = ctx.db;
  Transaction tx(db);
  const qint64 key = InsertStaffAccount(db, trimmed, role);
  AssignIdentifier(ctx, "movusers", "id_man", "id_index", key);
  tx.commit();
  if (newKey) *newKey = key;
  return std::nullopt;
}

Outcome EditStaffAccount(const AdminContext& ctx, qint64 idIndex, const QString& name, int role) {
  if (!MayAdministerAccounts(ctx)) return kNotAllowed;
  const QString trimmed = UserName(name);
  if (trimmed.isEmpty()) return kNoName;
  Database& db = ctx.db;
  Transaction tx(db);
  const std::optional<UserKey> user = UserKeyOf(db, idIndex);
  if (!user) return std::nullopt;
  if (IsAdministrator(user->id_man) && user->is_client == RoleLogin && role != RoleLogin) return kAdminKeepsLogin;
  const int before = LoginAccounts(db);
  // A renamed account is marked changed like any other change of a user.
  UpdateNameAndRole(db, idIndex, trimmed, role);
  return CommitUnlessLockedOut(db, tx, before);
}

bool SavePersonnel(const AdminContext& ctx, qint64 idIndex, const PayInput& in) {
  if (in.profileId <= 0) return false;
  Database& db = ctx.db;
  Transaction tx(db);
  const QString name = UserName(in.name);
  UpdatePay(db, idIndex,
            {ReadTypedNumber(in.zp), ReadTypedNumber(in.percentOfTurnover), ReadTypedNumber(in.percentOfArea),
             name.isEmpty() ? QString() : name, in.branchId, in.profileId});
  tx.commit();
  return true;
}

QString PayFigureText(const std::optional<double>& figure) {
  return figure ? QLocale::c().toString(*figure, 'g', 12) : QString();
}

Outcome AddStaffMember(const AdminContext& ctx, const QString& name, const QString& branchText, int profileId,
                       qint64* newKey) {
  if (!MayAdministerAccounts(ctx)) return kNotAllowed;
  Database& db = ctx.db;
  const QString trimmed = UserName(name);
  if (trimmed.isEmpty()) return kNoName;
  Transaction tx(db);
  if (!LiveBranchExists(db, branchText)) return kNoBranch;
  if (profileId <= 0) return kNoProfile;
  const qint64 key = InsertStaffMember(db, trimmed, LiveBranchNamed(db, branchText), profileId);
  AssignIdentifier(ctx, "movusers", "id_man", "id_index", key);
  tx.commit();
  if (newKey) *newKey = key;
  return std::nullopt;
}

}  // namespace vls::clients
