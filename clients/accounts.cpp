#include "clients/accounts.h"

#include "platform/transaction.h"
#include "platform/records/movusers.h"

#include <QLocale>

namespace movusers = vls::records::movusers;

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

QList<Choice> Choices(Database& db, const QString& sql) {
  QList<Choice> out;
  RowSet rows = db.query(sql);
  for (rows.first(); !rows.eof(); rows.next())
    out.append({rows.asInt(rows.fieldNames().at(0)), rows.asString(rows.fieldNames().at(1))});
  return out;
}

const QString kUserColumns = QStringLiteral(
    "u.id_index,u.id_man,u.id_group,u.name,u.uslog,u.id_manager,u.is_client,u.id_client,u.nikdealer,u.id_fabrik,"
    "u.id_sclad,u.id_profile,u.zp,u.prec_oborot,u.prec_square,"
    "(select min(p.namepers) from personal p where p.id_personal=u.id_profile and p.status=0) as profilename,"
    "(select min(g.nameg) from movgroup g where g.id_group=u.id_group and g.status=0) as branchname");

// The names the user list gives its looked-up names.
constexpr records::Column<QString> kProfileName{u"profilename"};
constexpr records::Column<QString> kBranchName{u"branchname"};

QList<UserRow> Users(Database& db, const QString& where, const QString& order, const QVariantList& params) {
  RowSet r = db.query(QStringLiteral("select %1 from movusers u where %2 order by %3").arg(kUserColumns, where, order),
                      params);
  QList<UserRow> out;
  for (r.first(); !r.eof(); r.next()) {
    UserRow u;
    u.id_index = movusers::id_index.in(r);
    u.id_man = movusers::id_man.in(r);
    u.id_group = movusers::id_group.in(r);
    u.name = movusers::name.in(r);
    u.uslog = movusers::uslog.in(r);
    u.id_manager = movusers::id_manager.in(r);
    u.is_client = movusers::is_client.in(r);
    u.id_client = movusers::id_client.in(r);
    u.nikdealer = movusers::nikdealer.in(r);
    u.id_fabrik = movusers::id_fabrik.in(r);
    u.id_sclad = movusers::id_sclad.in(r);
    u.id_profile = movusers::id_profile.in(r);
    u.zp = movusers::zp.read(r);
    u.prec_oborot = movusers::prec_oborot.read(r);
    u.prec_square = movusers::prec_square.read(r);
    u.profileName = kProfileName.in(r);
    u.branchName = kBranchName.in(r);
    out.append(u);
  }
  return out;
}

// The live branch named exactly `text`; 0 when none.
int BranchNamed(Database& db, const QString& text) {
  if (text.isEmpty()) return 0;
  const RowSet r =
      db.query(QStringLiteral("select id_group from movgroup where status=0 and nameg=? order by id_index"), {text});
  return r.isEmpty() ? 0 : movusers::id_group.in(r);
}

bool BranchExists(Database& db, const QString& text) {
  return !text.isEmpty() &&
         variantToInt(db.scalar(QStringLiteral("select count(*) from movgroup where status=0 and nameg=?"), {text})) >
             0;
}

// A live user other than row `except` whose login equals `login` in any case.
bool LoginTaken(Database& db, const QString& login, qint64 except) {
  const QString sql =
      QStringLiteral("select count(*) from movusers where status=0 and id_index<>? and %1=%2")
          .arg(db.dialect().lower(QStringLiteral("trim(uslog)")), db.dialect().lower(QStringLiteral("?")));
  return variantToInt(db.scalar(sql, {except, login})) > 0;
}

// Live accounts that can log in: login role, a login and a password.
int LoginAccounts(Database& db) {
  return variantToInt(db.scalar(QStringLiteral(
      "select count(*) from movusers where status=0 and is_client=4 and uslog is not null and trim(uslog)<>'' "
      "and uspass is not null and uspass<>''")));
}

struct UserKey {
  int id_man = 0;
  int is_client = 0;
  bool found = false;
};
UserKey KeyOf(Database& db, qint64 idIndex) {
  const RowSet r = db.query(QStringLiteral("select id_man,is_client from movusers where id_index=?"), {idIndex});
  if (r.isEmpty()) return {};
  return {movusers::id_man.in(r), movusers::is_client.in(r), true};
}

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

}  // namespace

QList<Choice> LiveBranches(Database& db) {
  return Choices(db, QStringLiteral("select id_group,nameg from movgroup where status=0 order by nameg"));
}
QList<Choice> LiveProfiles(Database& db) {
  return Choices(db, QStringLiteral("select id_personal,namepers from personal where status=0 order by namepers"));
}
QList<Choice> LiveFactories(Database& db) {
  return Choices(db, QStringLiteral("select id_fabrik,namefabrik from fabrik where status=0 order by id_index"));
}
QList<Choice> LiveStores(Database& db) {
  return Choices(db, QStringLiteral("select id_sclad,namesclad from sclad where status=0 order by id_index"));
}
QList<Choice> DealerClients(Database& db) {
  return Choices(db,
                 QStringLiteral("select id_server,nik from client where status=0 and id_server<>0 order by id_client"));
}
QList<Choice> DealerManagers(Database& db) {
  return Choices(
      db,
      QStringLiteral("select id_man,name from movusers where status=0 and id_man>0 and is_client=0 order by id_index"));
}

QList<UserRow> UsersOfRole(Database& db, int role, bool anyProfile) {
  QString where = QStringLiteral("u.status=0 and u.is_client=?");
  if (role == RoleMeasurer && !anyProfile) where += QStringLiteral(" and u.id_profile=10");
  return Users(db, where, QStringLiteral("u.name,u.uslog"), {role});
}

QList<UserRow> PersonnelList(Database& db) {
  return Users(db, QStringLiteral("u.status=0 and (u.is_client is null or u.is_client<>1)"),
               QStringLiteral("u.id_profile,u.name"), {});
}

QList<UserRow> AllUsers(Database& db, UserOrder order) {
  return Users(db, QStringLiteral("u.status=0"),
               order == UserOrder::Name ? QStringLiteral("u.name") : QStringLiteral("u.uslog"), {});
}

bool MayAdministerAccounts(const AdminContext& ctx) { return !ctx.networked || ctx.userId == 1; }

Outcome AddAccount(const AdminContext& ctx, const AccountInput& in, qint64* newKey) {
  if (!MayAdministerAccounts(ctx)) return kNotAllowed;
  Database& db = ctx.db;
  const QString login = in.login.trimmed();
  const QString name = UserName(in.name);
  Transaction tx(db);
  if (!BranchExists(db, in.branchText)) return kNoBranch;
  if (login.isEmpty()) return kLoginTaken;
  if (LoginTaken(db, login, -1)) return kLoginTaken;
  if (name.isEmpty()) return kNoName;
  const bool dealer = in.role == RoleLogin && in.dealerId != 0;
  const QString password = in.password.trimmed();
  const qint64 key = db.insertReturningKey(
      QStringLiteral("insert into movusers(name,uspass,id_group,uslog,canupdate,id_manager,is_client,nikdealer,"
                     "id_client,id_fabrik,id_sclad,id_profile,status) values(?,?,?,?,1,?,?,?,?,?,?,?,0)"),
      {name, password.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(HashOf(ctx, in.password)),
       BranchNamed(db, in.branchText), login, in.managerId, in.role,
       dealer ? QVariant(in.dealerNick) : QVariant(QMetaType(QMetaType::QString)), dealer ? in.dealerId : 0,
       in.factoryId, in.storeId, in.profileId},
      QStringLiteral("id_index"));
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
  const UserKey user = KeyOf(db, idIndex);
  if (!user.found) return std::nullopt;
  if (!BranchExists(db, in.branchText)) return kNoBranch;
  if (login.isEmpty()) return kLoginTaken;
  if (LoginTaken(db, login, idIndex)) return kLoginTaken;
  if (name.isEmpty()) return kNoName;
  if (IsAdministrator(user.id_man) && user.is_client == RoleLogin && in.role != RoleLogin) return kAdminKeepsLogin;
  const int before = LoginAccounts(db);
  const bool dealer = in.role == RoleLogin && in.dealerId != 0;
  const QVariantList common{in.profileId,
                            dealer ? in.dealerId : 0,
                            dealer ? QVariant(in.dealerNick) : QVariant(QMetaType(QMetaType::QString)),
                            BranchNamed(db, in.branchText),
                            name,
                            login,
                            in.managerId,
                            in.role,
                            in.factoryId,
                            in.storeId};
  const QString sets = QStringLiteral(
      "id_profile=?,id_client=?,nikdealer=?,id_group=?,name=?,uslog=?,canupdate=1,id_manager=?,is_client=?,"
      "id_fabrik=?,id_sclad=?");
  if (in.password.trimmed().isEmpty()) {
    QVariantList p = common;
    p << idIndex;
    db.exec(QStringLiteral("update movusers set %1 where id_index=?").arg(sets), p);
  } else {
    QVariantList p = common;
    p << HashOf(ctx, in.password) << idIndex;
    db.exec(QStringLiteral("update movusers set %1,uspass=? where id_index=?").arg(sets), p);
  }
  return CommitUnlessLockedOut(db, tx, before);
}

Outcome DeleteAccount(const AdminContext& ctx, qint64 idIndex) {
  if (!MayAdministerAccounts(ctx)) return kNotAllowed;
  Database& db = ctx.db;
  Transaction tx(db);
  const UserKey user = KeyOf(db, idIndex);
  if (!user.found) return std::nullopt;
  if (IsAdministrator(user.id_man)) return kAdministrator;
  const int before = LoginAccounts(db);
  db.exec(QStringLiteral("update movusers set status=1,canupdate=1 where id_index=?"), {idIndex});
  return CommitUnlessLockedOut(db, tx, before);
}

Outcome AddStaffAccount(const AdminContext& ctx, const QString& name, int role, qint64* newKey) {
  if (!MayAdministerAccounts(ctx)) return kNotAllowed;
  const QString trimmed = UserName(name);
  if (trimmed.isEmpty()) return kNoName;
  Database& db = ctx.db;
  Transaction tx(db);
  const qint64 key =
      db.insertReturningKey(QStringLiteral("insert into movusers(name,is_client,status,canupdate) values(?,?,0,1)"),
                            {trimmed, role}, QStringLiteral("id_index"));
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
  const UserKey user = KeyOf(db, idIndex);
  if (!user.found) return std::nullopt;
  if (IsAdministrator(user.id_man) && user.is_client == RoleLogin && role != RoleLogin) return kAdminKeepsLogin;
  const int before = LoginAccounts(db);
  // A renamed account is marked changed like any other change of a user.
  db.exec(QStringLiteral("update movusers set name=?,is_client=?,canupdate=1 where id_index=?"),
          {trimmed, role, idIndex});
  return CommitUnlessLockedOut(db, tx, before);
}

bool SavePersonnel(const AdminContext& ctx, qint64 idIndex, const PayInput& in) {
  if (in.profileId <= 0) return false;
  Database& db = ctx.db;
  Transaction tx(db);
  const QString name = UserName(in.name);
  db.exec(
      QStringLiteral("update movusers set zp=?,prec_oborot=?,prec_square=?,name=coalesce(?,name),id_group=?,"
                     "id_profile=?,canupdate=1 where id_index=?"),
      {ReadTypedNumber(in.zp), ReadTypedNumber(in.percentOfTurnover), ReadTypedNumber(in.percentOfArea),
       name.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(name), in.branchId, in.profileId, idIndex});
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
  if (!BranchExists(db, branchText)) return kNoBranch;
  if (profileId <= 0) return kNoProfile;
  const qint64 key = db.insertReturningKey(
      QStringLiteral("insert into movusers(name,id_group,canupdate,id_manager,is_client,id_profile,status) "
                     "values(?,?,1,0,3,?,0)"),
      {trimmed, BranchNamed(db, branchText), profileId}, QStringLiteral("id_index"));
  AssignIdentifier(ctx, "movusers", "id_man", "id_index", key);
  tx.commit();
  if (newKey) *newKey = key;
  return std::nullopt;
}

}  // namespace vls::clients
