#include "clients/accountstore.h"

#include "platform/database.h"
#include "platform/records/movusers.h"
#include "platform/rowset.h"
#include "platform/schema/rowwrite.h"

namespace movusers = vls::records::movusers;

namespace vls::clients {

namespace {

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

// A text bound as it is, a null one as a null text.
QVariant TextOrNull(const QString& text) {
  return text.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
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

int LiveBranchNamed(Database& db, const QString& text) {
  if (text.isEmpty()) return 0;
  const RowSet r =
      db.query(QStringLiteral("select id_group from movgroup where status=0 and nameg=? order by id_index"), {text});
  return r.isEmpty() ? 0 : movusers::id_group.in(r);
}

bool LiveBranchExists(Database& db, const QString& text) {
  return !text.isEmpty() &&
         variantToInt(db.scalar(QStringLiteral("select count(*) from movgroup where status=0 and nameg=?"), {text})) >
             0;
}

bool LoginTaken(Database& db, const QString& login, qint64 except) {
  const QString sql =
      QStringLiteral("select count(*) from movusers where status=0 and id_index<>? and %1=%2")
          .arg(db.dialect().lower(QStringLiteral("trim(uslog)")), db.dialect().lower(QStringLiteral("?")));
  return variantToInt(db.scalar(sql, {except, login})) > 0;
}

int LoginAccounts(Database& db) {
  return variantToInt(db.scalar(QStringLiteral(
      "select count(*) from movusers where status=0 and is_client=4 and uslog is not null and trim(uslog)<>'' "
      "and uspass is not null and uspass<>''")));
}

std::optional<UserKey> UserKeyOf(Database& db, qint64 idIndex) {
  const RowSet r = db.query(QStringLiteral("select id_man,is_client from movusers where id_index=?"), {idIndex});
  if (r.isEmpty()) return std::nullopt;
  return UserKey{movusers::id_man.in(r), movusers::is_client.in(r)};
}

qint64 InsertAccount(Database& db, const AccountRow& row) {
  return db.insertReturningKey(
      QStringLiteral("insert into movusers(name,uspass,id_group,uslog,canupdate,id_manager,is_client,nikdealer,"
                     "id_client,id_fabrik,id_sclad,id_profile,status) values(?,?,?,?,1,?,?,?,?,?,?,?,0)"),
      {row.name, TextOrNull(row.passwordHash), row.branchId, row.login, row.managerId, row.role,
       TextOrNull(row.dealerNick), row.dealerId, row.factoryId, row.storeId, row.profileId},
      QStringLiteral("id_index"));
}

void UpdateAccount(Database& db, qint64 idIndex, const AccountRow& row) {
  using records::Set;
  records::Assignments<movusers::Table> sets{
      Set(movusers::id_profile, row.profileId),
      Set(movusers::id_client, row.dealerId),
      row.dealerNick.isNull() ? Set(movusers::nikdealer, std::nullopt) : Set(movusers::nikdealer, row.dealerNick),
      Set(movusers::id_group, row.branchId),
      Set(movusers::name, row.name),
      Set(movusers::uslog, row.login),
      Set(movusers::canupdate, 1),
      Set(movusers::id_manager, row.managerId),
      Set(movusers::is_client, row.role),
      Set(movusers::id_fabrik, row.factoryId),
      Set(movusers::id_sclad, row.storeId)};
  if (!row.passwordHash.isNull()) sets.push_back(Set(movusers::uspass, row.passwordHash));
  records::Update(db, movusers::id_index, idIndex, sets);
}

void MarkUserDeleted(Database& db, qint64 idIndex) {
  db.exec(QStringLiteral("update movusers set status=1,canupdate=1 where id_index=?"), {idIndex});
}

qint64 InsertStaffAccount(Database& db, const QString& name, int role) {
  return db.insertReturningKey(QStringLiteral("insert into movusers(name,is_client,status,canupdate) values(?,?,0,1)"),
                               {name, role}, QStringLiteral("id_index"));
}

void UpdateNameAndRole(Database& db, qint64 idIndex, const QString& name, int role) {
  db.exec(QStringLiteral("update movusers set name=?,is_client=?,canupdate=1 where id_index=?"), {name, role, idIndex});
}

void UpdatePay(Database& db, qint64 idIndex, const PayRow& row) {
  db.exec(
      QStringLiteral("update movusers set zp=?,prec_oborot=?,prec_square=?,name=coalesce(?,name),id_group=?,"
                     "id_profile=?,canupdate=1 where id_index=?"),
      {row.zp, row.percentOfTurnover, row.percentOfArea, TextOrNull(row.name), row.branchId, row.profileId, idIndex});
}

qint64 InsertStaffMember(Database& db, const QString& name, int branchId, int profileId) {
  return db.insertReturningKey(
      QStringLiteral("insert into movusers(name,id_group,canupdate,id_manager,is_client,id_profile,status) "
                     "values(?,?,1,0,3,?,0)"),
      {name, branchId, profileId}, QStringLiteral("id_index"));
}

}  // namespace vls::clients
