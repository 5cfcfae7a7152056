/*
 * Holds the statements of the clients subsystem: clients, groups and pickers, identifiers, user
 * accounts, crews, reference lists and money figures. Deleting sets status to 1 and keeps the row,
 * so each reader that wants live rows must ask for status 0 itself. Where a new row needs an
 * identifier, it is inserted first and keyed afterwards, because the key exists only after the
 * insert. Small writes such as MarkClientDeleted open no transaction, so that a caller can join
 * them with its own checks, while the larger changes open and commit theirs.
 */
#include "clients/clientstore.h"

#include "catalog/clientname.h"
#include "clients/accountstore.h"
#include "clients/branchstore.h"
#include "clients/clientmoneystore.h"
#include "clients/crewstore.h"
#include "clients/identifierstore.h"
#include "orders/clientkeys.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/indexorder.h"
#include "platform/records/brigada.h"
#include "platform/records/brigada_sostav.h"
#include "platform/records/clgroup.h"
#include "platform/records/client.h"
#include "platform/records/client_s.h"
#include "platform/records/movusers.h"
#include "platform/records/personal.h"
#include "platform/records/sclad.h"
#include "platform/rowset.h"
#include "platform/schema/rowwrite.h"
#include "platform/sqldialect.h"
#include "platform/transaction.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QVariantList>

namespace movusers = vls::records::movusers;
namespace brigada = vls::records::brigada;
namespace brigada_sostav = vls::records::brigada_sostav;
namespace personal = vls::records::personal;
namespace client_s = vls::records::client_s;
namespace sclad = vls::records::sclad;

namespace vls::clients {

namespace clgroup = vls::records::clgroup;
namespace client = vls::records::client;

namespace {

// Client texts lose their apostrophes: "D'Art" is stored as "DArt".
QString NoApostrophes(QString s) { return s.remove(QLatin1Char('\'')); }

// `listed` falls back from name to nik to company, and nullif over trim makes a blank text count
// as missing: a name of two spaces and the nik "Ann" give "Ann". `shown` is the display name the
// pickers sort by. Both are computed, so they can be read but not written back.
const QString kClientColumns = QStringLiteral(
                                   "id_client,id_server,cod,nik,name,company,ulica,dom,gorod,postind,strana,email,tel,"
                                   "telmob,faks,status,id_clgroup,"
                                   "face,numzak,typeclient,%1 as shown,"
                                   "coalesce(nullif(trim(name),''),nullif(trim(nik),''),trim(company)) as listed")
                                   .arg(catalog::ClientDisplayNameSql());
// The clients window lists every live client but the dealer's own row while
// the dealer has not named it (the own company page of the settings): a
// fresh database's own row would be a blank first row.
const QString kListedInWindow =
    QStringLiteral("status=0 and not (id_server=1 and %1='')").arg(catalog::ClientDisplayNameSql());
// The pickers show and sort a client by its display name (nick, else name,
// else company); the clients window keeps its own order by name.
const QString kByShown = QStringLiteral(" order by ") + catalog::ClientDisplayNameSql() + QStringLiteral(",id_client");

}  // namespace

// Apostrophes go before the cut, so they use up no room: in a column of 5 characters "ab'cdef"
// becomes "abcde", while cutting first would leave "abcd". Anything compared with a stored client
// text must pass through here with the same column.
QString StoredClientText(QAnyStringView column, const QString& typed) {
  return WithinColumn(u"client", column, NoApostrophes(typed));
}

RowSet SearchClients(Database& db, ClientSearchMode mode, const QString& text) {
  const QString select = QStringLiteral("select %1 from client where %2").arg(kClientColumns, kListedInWindow);
  // An empty text or the mode None gives the whole window list, without a pattern.
  if (text.isEmpty() || mode == ClientSearchMode::None) return db.query(select + QStringLiteral(" order by name"));
  const QString pattern = SqlDialect::likeStartsWith(text);
  // The match is on the start of name, while the rows found come in the order of nik.
  if (mode == ClientSearchMode::ByClient)
    return db.query(select + QStringLiteral(" and ") +
                        db.dialect().likeNoCase(QStringLiteral("name"), QStringLiteral("?")) +
                        QStringLiteral(" order by nik"),
                    {pattern});
  // What remains is the search by company, matched from its start and listed by name.
  return db.query(select + QStringLiteral(" and ") +
                      db.dialect().likeNoCase(QStringLiteral("company"), QStringLiteral("?")) +
                      QStringLiteral(" order by name"),
                  {pattern});
}

RowSet ClientsByNick(Database& db) {
  return db.query(QStringLiteral("select %1 from client where %2 order by nik").arg(kClientColumns, kListedInWindow));
}

// Column 1 sorts by company and any other number by name. The number only chooses between two
// fixed texts and never enters the statement.
RowSet ClientsSorted(Database& db, int column) {
  return db.query(
      QStringLiteral("select %1 from client where %2 order by %3")
          .arg(kClientColumns, kListedInWindow, column == 1 ? QStringLiteral("company") : QStringLiteral("name")));
}

ClientCard LoadClientCard(Database& db, qint64 idClient) {
  const RowSet r =
      db.query(QStringLiteral(
                   "select name,company,ulica,gorod,tel,email,telmob,numzak,id_clgroup from client where id_client=?"),
               {idClient});
  ClientCard c;
  // An unknown id_client gives a card of default values, not an error. Status is not tested, so
  // the card of a client marked deleted can still be read.
  if (r.isEmpty()) return c;
  c.name = client::name.in(r);
  c.company = client::company.in(r);
  c.ulica = client::ulica.in(r);
  c.gorod = client::gorod.in(r);
  c.tel = client::tel.in(r);
  c.email = client::email.in(r);
  c.telmob = client::telmob.in(r);
  c.numzak = client::numzak.in(r);
  c.id_clgroup = client::id_clgroup.in(r);
  return c;
}

// Each text is fitted to its own column, since the lengths differ by column. The values must
// follow the order of the set list, with idClient last for the where clause. nik is not part of
// the card and keeps its value.
void SaveClientCard(Database& db, qint64 idClient, const ClientCard& c) {
  Transaction tx(db);
  db.exec(
      QStringLiteral("update client set name=?,company=?,ulica=?,gorod=?,tel=?,email=?,telmob=?,numzak=?,"
                     "id_clgroup=?,canupdate=1 where id_client=?"),
      {StoredClientText(u"name", c.name), StoredClientText(u"company", c.company), StoredClientText(u"ulica", c.ulica),
       StoredClientText(u"gorod", c.gorod), StoredClientText(u"tel", c.tel), StoredClientText(u"email", c.email),
       StoredClientText(u"telmob", c.telmob), c.numzak, c.id_clgroup, idClient});
  tx.commit();
}

qint64 AddClient(const AdminContext& ctx, const QString& nickTyped, const QString& companyTyped, int groupId) {
  Database& db = ctx.db;
  // The nick is fitted to the name column, because it is stored in both nik and name and
  // DuplicateWarning compares it with name.
  const QString nick = StoredClientText(u"name", nickTyped);
  const QString company = StoredClientText(u"company", companyTyped);
  Transaction tx(db);
  // A group of 0 or less means none: id_clgroup and face are then both bound as null integers, not
  // as 0.
  const QVariant group = groupId > 0 ? QVariant(groupId) : QVariant(QMetaType(QMetaType::Int));
  // face follows from the group: group 5 gives 0, any other positive group gives 1.
  const QVariant face = groupId > 0 ? QVariant(groupId == 5 ? 0 : 1) : QVariant(QMetaType(QMetaType::Int));
  const qint64 key = db.insertReturningKey(
      QStringLiteral(
          "insert into client(nik,name,company,id_clgroup,face,canupdate,id_server,status,typeclient,numzak) "
          "values(?,?,?,?,?,1,0,0,0,1)"),
      {nick, nick, company, group, face}, QStringLiteral("id_client"));
  // The keys are set before the commit, so the insert and its keying are kept together. Which keys
  // a new client gets depends on the mode of the database, passed on from the context.
  orders::KeyNewClient(db, key, orders::ProvisionalClientKeys(ctx.serverMode, ctx.replication, ctx.networked));
  tx.commit();
  return key;
}

// Opens no transaction and refuses nothing; DeleteClient makes the check for the store's own
// client and wraps both steps.
void MarkClientDeleted(Database& db, qint64 idClient) {
  db.exec(QStringLiteral("update client set status=1,canupdate=1 where id_client=?"), {idClient});
}

// The store's own client is known by id_server 1; its id_client may be any number.
bool IsStoreClient(Database& db, qint64 idClient) {
  return variantToInt(db.scalar(QStringLiteral("select id_server from client where id_client=?"), {idClient})) == 1;
}

// The comparison is exact, so the name must already be in its stored form (StoredClientText). A
// typed name with an apostrophe, or one longer than the column, would never match the row it was
// saved as.
int LiveClientsNamed(Database& db, const QString& name) {
  return variantToInt(db.scalar(QStringLiteral("select count(*) from client where status=0 and name=?"), {name}));
}

int LiveClientsOfCompany(Database& db, const QString& company) {
  return variantToInt(db.scalar(QStringLiteral("select count(*) from client where status=0 and company=?"), {company}));
}

// Works only where a client's identifier is its own key. Where the server database numbers rows
// itself, id_client is not the identifier, and nothing is changed.
void FixClientIds(const AdminContext& ctx) {
  if (ctx.numbersItself()) return;
  Transaction tx(ctx.db);
  // This must run before the flag is cleared, because canupdate=1 is how it finds its rows: a
  // client with id_client 42 and id_server 0 gets id_server 42. In the other order it would match
  // nothing.
  ctx.db.exec(QStringLiteral("update client set id_server=id_client where canupdate=1 and id_server=0"));
  ctx.db.exec(QStringLiteral("update client set canupdate=0 where canupdate=1"));
  tx.commit();
}

RowSet ServiceListedClients(Database& db) {
  // The dealer's own client row is listed once the dealer has named it (the
  // own company page of the settings): a fresh database's is a blank row.
  return db.query(QStringLiteral("select id_server,nik,name,company from client where status=0 and "
                                 "not (id_server=1 and %1='') order by id_server")
                      .arg(catalog::ClientDisplayNameSql()));
}

// Status is not tested, so a client marked deleted is still found for its order. Should several
// rows share the id_server, the one with the lowest id_client comes first.
RowSet ClientForServiceOrder(Database& db, int clientServerId) {
  return db.query(
      QStringLiteral("select id_client,id_server,cod,nik,company,name,ulica,dom,gorod,postind,strana,email,tel,"
                     "telmob,faks,prim,idopl,idotgr,idprice from client where id_server=? order by id_client"),
      {clientServerId});
}

// Each group carries both its row key id_index and its identifier id_clgroup; renaming and
// deleting go by id_clgroup. Without byName the groups come in the order of their keys.
QList<ClientGroup> LiveClientGroups(Database& db, bool byName) {
  RowSet r = db.query(QStringLiteral("select id_index,id_clgroup,name from clgroup where status=0 order by %1")
                          .arg(byName ? QStringLiteral("name") : QStringLiteral("id_index")));
  QList<ClientGroup> out;
  for (r.first(); !r.eof(); r.next())
    out.append({clgroup::id_index.in(r), clgroup::id_clgroup.in(r), clgroup::name.in(r)});
  return out;
}

// The name is cut just as AddClientGroup stores it; otherwise a name longer than the column would
// look free although its cut form exists. The caller trims it first, as the parameter says.
bool GroupNameTaken(Database& db, const QString& trimmedName) {
  return variantToInt(db.scalar(QStringLiteral("select count(*) from clgroup where status=0 and name=?"),
                                {WithinColumn(u"clgroup", u"name", trimmedName)})) > 0;
}

// A group takes its own key as identifier in every mode, without AssignIdentifier: id_index 9
// gives id_clgroup 9. The number returned is therefore valid as either one.
int AddClientGroup(Database& db, const QString& name) {
  Transaction tx(db);
  const qint64 key =
      db.insertReturningKey(QStringLiteral("insert into clgroup(name,status) values(?,0)"),
                            {WithinColumn(u"clgroup", u"name", name.trimmed())}, QStringLiteral("id_index"));
  db.exec(QStringLiteral("update clgroup set id_clgroup=id_index where id_index=?"), {key});
  tx.commit();
  return int(key);
}

// Goes by id_clgroup, not by id_index, and trims and cuts as the add does. Whether the name is
// taken is not asked here; GroupNameTaken is the separate check for that.
void RenameClientGroup(Database& db, int groupId, const QString& name) {
  Transaction tx(db);
  db.exec(QStringLiteral("update clgroup set name=? where id_clgroup=?"),
          {WithinColumn(u"clgroup", u"name", name.trimmed()), groupId});
  tx.commit();
}

// Only the group's own row changes; its clients keep their id_clgroup.
void DeleteClientGroup(Database& db, int groupId) {
  Transaction tx(db);
  db.exec(QStringLiteral("update clgroup set status=1 where id_clgroup=?"), {groupId});
  tx.commit();
}

namespace {

// The clients a picker offers, by the name shown: `columns` of them and the
// parameters of the statement.
QString PickerSql(const SqlDialect& dialect, PickerKind kind, const QString& search, const QString& columns,
                  QVariantList* params) {
  // The dealers' picker ignores the search and binds nothing. It leaves out rows with id_server 0,
  // which have no identifier to be chosen by.
  if (kind == PickerKind::Dealers)
    return QStringLiteral("select %1 from client where status=0 and id_server<>0").arg(columns) + kByShown;
  // The test for null is needed because in SQL null<>1 is not true: without it the clients with an
  // empty typeclient would drop out of the list.
  const QString select =
      QStringLiteral("select %1 from client where status=0 and (typeclient is null or typeclient<>1)").arg(columns);
  if (search.isEmpty()) return select + kByShown;
  // The name the list shows (a nick, mostly) or the client's name, as the
  // add-order dialog finds a client by its name: a surname typed finds the
  // client whose nick the list shows.
  *params << SqlDialect::likeContains(search) << SqlDialect::likeContains(search);
  // The pattern is bound twice, once for each mark. The brackets around the two conditions keep
  // the `or` inside the filter on status and typeclient; without them a match by name would bring
  // back deleted clients.
  return select +
         QStringLiteral(" and (%1 or %2)")
             .arg(dialect.likeFolded(catalog::ClientDisplayNameSql(), QStringLiteral("?")),
                  dialect.likeFolded(QStringLiteral("name"), QStringLiteral("?"))) +
         kByShown;
}

}  // namespace

RowSet PickerClients(Database& db, const QString& search) {
  QVariantList params;
  const QString sql = PickerSql(db.dialect(), PickerKind::Clients, search, kClientColumns, &params);
  return db.query(sql, params);
}

RowSet DealerPickerClients(Database& db) {
  QVariantList params;
  return db.query(PickerSql(db.dialect(), PickerKind::Dealers, QString(), kClientColumns, &params), params);
}

// Readers take these columns by position, id_client as 0 and id_server as 1, so their order must
// not change.
QString PickerKeysSql(const SqlDialect& dialect, PickerKind kind, const QString& search, QVariantList* params) {
  return PickerSql(dialect, kind, search, QStringLiteral("id_client,id_server"), params);
}

void ReadPickerKeys(Database& db, PickerKind kind, const QString& search, std::optional<int> limit,
                    const std::function<void(RowReader&)>& rows) {
  QVariantList params;
  const QString sql = PickerKeysSql(db.dialect(), kind, search, &params);
  // The limit's mark stands last in the statement, so its value is appended after the search
  // patterns. Without a limit every key is read.
  if (limit)
    ReadInIndexOrder(db, sql + QStringLiteral(" limit ?"), params << *limit, rows);
  else
    ReadInIndexOrder(db, sql, params, rows);
}

// The rows come in no fixed order and a key may have no row, so `each` receives the id_client
// along with the client, and the caller places it by that.
void ReadPickerClients(Database& db, const QVariantList& keys, const std::function<void(int, PickerClient)>& each) {
  // A client deleted meanwhile (status 1) is not read.
  for (RowReader r = db.read(QStringLiteral("select id_client,id_server,%1,company,ulica from client "
                                            "where status=0 and id_client in (%2)")
                                 .arg(catalog::ClientDisplayNameSql(), SqlDialect::bindMarks(keys.size())),
                             keys);
       r.next();)
    each(r.intAt(0), PickerClient{r.intAt(1), r.textAt(2), r.textAt(3), r.textAt(4)});
}

}  // namespace vls::clients

namespace vls::clients {

// Gives a row just inserted its identifier and returns it. The caller must have inserted the row
// already and must still be inside the same transaction, both for the lock taken here and so that
// no row is committed with the identifier it was inserted with.
int AssignIdentifier(const AdminContext& ctx, const char* table, const char* idColumn, const char* keyColumn,
                     qint64 key) {
  Database& db = ctx.db;
  const QString t = SqlDialect::identifier(QString::fromLatin1(table));
  const QString id = SqlDialect::identifier(QString::fromLatin1(idColumn));
  const QString k = SqlDialect::identifier(QString::fromLatin1(keyColumn));
  // The usual case: the identifier is the row's own key, and only the update below runs.
  int value = int(key);
  if (ctx.numbersItself()) {
    if (db.dialect().isPostgres()) {
      // One lock per table, released with the transaction.
      const qint64 lockKey = 0x564c5300LL + qHash(QByteArray(table)) % 100000;
      // Waits while another transaction holds the same number. The lock must come before the
      // maximum is read: otherwise two adds could both see 7 and both take 8. Two tables that hash
      // to one number only make their adds wait for each other.
      db.query(QStringLiteral("select pg_advisory_xact_lock(?)"), {lockKey});
    }
    // The new row is left out of the maximum, so its provisional value cannot count. Other rows
    // with 1, 2 and 7 give 8; numbers that are free below the maximum are not used again.
    value = variantToInt(db.scalar(QStringLiteral("select max(%1) from %2 where %3<>?").arg(id, t, k), {key})) + 1;
  }
  db.exec(QStringLiteral("update %1 set %2=? where %3=?").arg(t, id, k), {value, key});
  return value;
}

}  // namespace vls::clients

namespace vls::clients {

namespace {

// Takes the columns by position, so each statement passed in must select the identifier first and
// the text second.
QList<Choice> Choices(Database& db, const QString& sql) {
  QList<Choice> out;
  RowSet rows = db.query(sql);
  for (rows.first(); !rows.eof(); rows.next())
    out.append({rows.asInt(rows.fieldNames().at(0)), rows.asString(rows.fieldNames().at(1))});
  return out;
}

// The profile and branch names are looked up by subqueries and not by joins, so a user without a
// live profile or branch stays in the list with a null name. min makes the lookup give one value
// even when two live rows share an identifier.
const QString kUserColumns = QStringLiteral(
    "u.id_index,u.id_man,u.id_group,u.name,u.uslog,u.id_manager,u.is_client,u.id_client,u.nikdealer,u.id_fabrik,"
    "u.id_sclad,u.id_profile,u.zp,u.prec_oborot,u.prec_square,"
    "(select min(p.namepers) from personal p where p.id_personal=u.id_profile and p.status=0) as profilename,"
    "(select min(g.nameg) from movgroup g where g.id_group=u.id_group and g.status=0) as branchname");

// The names the user list gives its looked-up names.
constexpr records::Column<QString> kProfileName{u"profilename"};
// These names must equal the aliases given in kUserColumns.
constexpr records::Column<QString> kBranchName{u"branchname"};

// `where` and `order` are put into the statement as they are and refer to the table as `u`, so
// callers pass only fixed text there; values go through `params`.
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

// The login compared without regard to letter case, on either database.
QString LoginMatches(const Database& db) {
  // Holds one mark, for which the caller binds the login. The stored login is compared with its
  // blanks, unlike in LoginTaken, which trims it.
  return db.dialect().lower(QStringLiteral("uslog")) + QStringLiteral("=") + db.dialect().lower(QStringLiteral("?"));
}

// A text bound as it is, a null one as a null text.
QVariant TextOrNull(const QString& text) {
  // A null QString and an empty one differ here: the first becomes a null in the database and the
  // second an empty text. UpdatePay relies on the null to leave a name alone.
  return text.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

}  // namespace

QList<Choice> LiveBranches(Database& db) {
  return Choices(db, QStringLiteral("select id_group,nameg from movgroup where status=0 order by nameg"));
}
QList<Choice> LiveProfiles(Database& db) {
  return Choices(db, QStringLiteral("select id_personal,namepers from personal where status=0 order by namepers"));
}
// Factories and stores come in the order of their keys, branches and profiles by name.
QList<Choice> LiveFactories(Database& db) {
  return Choices(db, QStringLiteral("select id_fabrik,namefabrik from fabrik where status=0 order by id_index"));
}
QList<Choice> LiveStores(Database& db) {
  return Choices(db, QStringLiteral("select id_sclad,namesclad from sclad where status=0 order by id_index"));
}
// A dealer is chosen by id_server, so clients that still have 0 there are left out.
QList<Choice> DealerClients(Database& db) {
  return Choices(db,
                 QStringLiteral("select id_server,nik from client where status=0 and id_server<>0 order by id_client"));
}
// Managers are the live users whose is_client is 0; id_man must be above 0, as that is the number
// a choice hands on.
QList<Choice> DealerManagers(Database& db) {
  return Choices(
      db,
      QStringLiteral("select id_man,name from movusers where status=0 and id_man>0 and is_client=0 order by id_index"));
}

QList<UserRow> UsersOfRole(Database& db, int role, bool anyProfile) {
  QString where = QStringLiteral("u.status=0 and u.is_client=?");
  // Measurers are narrowed to profile 10 unless the caller wants any profile. For the other roles
  // anyProfile changes nothing.
  if (role == RoleMeasurer && !anyProfile) where += QStringLiteral(" and u.id_profile=10");
  return Users(db, where, QStringLiteral("u.name,u.uslog"), {role});
}

// Takes every role but 1. A user whose is_client is null is named explicitly, since null<>1 is not
// true in SQL and would hide the row.
QList<UserRow> PersonnelList(Database& db) {
  return Users(db, QStringLiteral("u.status=0 and (u.is_client is null or u.is_client<>1)"),
               QStringLiteral("u.id_profile,u.name"), {});
}

QList<UserRow> AllUsers(Database& db, UserOrder order) {
  return Users(db, QStringLiteral("u.status=0"),
               order == UserOrder::Name ? QStringLiteral("u.name") : QStringLiteral("u.uslog"), {});
}

// Gives 0 for an empty text and for a name no live branch has. When two live branches share a
// name, the one with the lowest id_index is taken. The match is exact, including case.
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

// `except` is the id_index of the account being edited, so that it does not collide with its own
// login. The stored login is trimmed and the one passed in is not, so the caller passes it without
// outer blanks: a stored " Anna " is then taken for "anna".
bool LoginTaken(Database& db, const QString& login, qint64 except) {
  const QString sql =
      QStringLiteral("select count(*) from movusers where status=0 and id_index<>? and %1=%2")
          .arg(db.dialect().lower(QStringLiteral("trim(uslog)")), db.dialect().lower(QStringLiteral("?")));
  return variantToInt(db.scalar(sql, {except, login})) > 0;
}

// Counts only role 4 accounts that have both a login and a password. The null tests and the tests
// for an empty text are both there because a missing value may be stored either way.
int LoginAccounts(Database& db) {
  return variantToInt(db.scalar(QStringLiteral(
      "select count(*) from movusers where status=0 and is_client=4 and uslog is not null and trim(uslog)<>'' "
      "and uspass is not null and uspass<>''")));
}

// Nothing means there is no such row. An account marked deleted still gives its key, as status is
// not tested.
std::optional<UserKey> UserKeyOf(Database& db, qint64 idIndex) {
  const RowSet r = db.query(QStringLiteral("select id_man,is_client from movusers where id_index=?"), {idIndex});
  if (r.isEmpty()) return std::nullopt;
  return UserKey{movusers::id_man.in(r), movusers::is_client.in(r)};
}

// Thirteen columns take eleven bound values, because canupdate and status are written into the
// statement as 1 and 0. A null hash or dealer nick is stored as null. id_man is not set here; the
// id_index returned is what leads to the new row.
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
  // A null dealer nick is written as null and so clears the stored one, unlike a null password
  // hash, which is not written at all.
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
  // The password is added to the update only when there is a hash, so an edit that brings none
  // keeps the old password. A hash that is empty but not null would still be written.
  if (!row.passwordHash.isNull()) sets.push_back(Set(movusers::uspass, row.passwordHash));
  records::Update(db, movusers::id_index, idIndex, sets);
}

// The login becomes free for another account, since LoginTaken counts live rows only.
void MarkUserDeleted(Database& db, qint64 idIndex) {
  db.exec(QStringLiteral("update movusers set status=1,canupdate=1 where id_index=?"), {idIndex});
}

// Sets only the name and the role; login, password and branch are left to the table's defaults.
qint64 InsertStaffAccount(Database& db, const QString& name, int role) {
  return db.insertReturningKey(QStringLiteral("insert into movusers(name,is_client,status,canupdate) values(?,?,0,1)"),
                               {name, role}, QStringLiteral("id_index"));
}

void UpdateNameAndRole(Database& db, qint64 idIndex, const QString& name, int role) {
  db.exec(QStringLiteral("update movusers set name=?,is_client=?,canupdate=1 where id_index=?"), {name, role, idIndex});
}

// coalesce keeps the stored name when a null one is passed; an empty name that is not null would
// replace it. Branch and profile have no such rule and are always overwritten, so the caller must
// fill in their present values even when only the pay changes.
void UpdatePay(Database& db, qint64 idIndex, const PayRow& row) {
  db.exec(
      QStringLiteral("update movusers set zp=?,prec_oborot=?,prec_square=?,name=coalesce(?,name),id_group=?,"
                     "id_profile=?,canupdate=1 where id_index=?"),
      {row.zp, row.percentOfTurnover, row.percentOfArea, TextOrNull(row.name), row.branchId, row.profileId, idIndex});
}

// Staff members are always added with role 3 and without a manager.
qint64 InsertStaffMember(Database& db, const QString& name, int branchId, int profileId) {
  return db.insertReturningKey(
      QStringLiteral("insert into movusers(name,id_group,canupdate,id_manager,is_client,id_profile,status) "
                     "values(?,?,1,0,3,?,0)"),
      {name, branchId, profileId}, QStringLiteral("id_index"));
}

RowSet LiveLoginAccountRows(Database& db) {
  return db.query(QStringLiteral("select * from movusers where (status=0)and(is_client=4) order by id_index"));
}

// Returns the password hashes and roles of the live accounts with this login outside role 4.
// Several may share a login, so the caller gets all of them, in the order of their keys.
RowSet OtherRoleAccountRows(Database& db, const QString& login) {
  return db.query(QStringLiteral("select uspass,is_client from movusers where (status=0)and(is_client<>4)and(") +
                      LoginMatches(db) + QStringLiteral(") order by id_index"),
                  {login});
}

// Deleted accounts count as well. Together with HasLiveLoginAccount this tells a database that
// never had a login account from one whose login accounts were all deleted.
bool HadAnyLoginAccount(Database& db) {
  return db.scalar(QStringLiteral("select count(*) from movusers where is_client=4")).toInt() > 0;
}

bool HasLiveLoginAccount(Database& db) {
  return db.scalar(QStringLiteral("select count(*) from movusers where (status=0)and(is_client=4)")).toInt() > 0;
}

bool HasLiveLoginAccountNamed(Database& db, const QString& login) {
  return db.scalar(QStringLiteral("select count(*) from movusers where (status=0)and(is_client=4)and(") +
                       LoginMatches(db) + QStringLiteral(")"),
                   {login})
             .toInt() > 0;
}

// The login serves as the name too, and the account gets role 4 with branch, store and factory 1.
// id_man is first written as 0 and then set to the row's key, known only after the insert: key 12
// gives id_man 12. No transaction is opened here, so the two writes are joined by the caller's.
qint64 InsertAdministratorAccount(Database& db, const QString& login, const QString& hash) {
  const qint64 key = db.insertReturningKey(
      QStringLiteral("insert into movusers(id_man,id_group,name,uslog,uspass,status,canupdate,is_client,"
                     "id_manager,id_client,id_sclad,id_fabrik) values(0,1,?,?,?,0,0,4,0,0,1,1)"),
      {login, login, hash}, QStringLiteral("id_index"));
  db.exec(QStringLiteral("update movusers set id_man=? where id_index=?"), {key, key});
  return key;
}

// The old hash in the where clause makes the check and the change one step. If the password was
// changed in the meantime, no row matches, nothing is overwritten and the result is false. A
// stored null never equals the old hash, so it gives false too. The count of rows must be asked
// right after the update.
bool SetPasswordIfUnchanged(Database& db, qint64 idIndex, const QString& oldHash, const QString& hash) {
  db.exec(QStringLiteral("update movusers set uspass=? where id_index=? and uspass=?"), {hash, idIndex, oldHash});
  return db.rowsAffected() == 1;
}

// Stores are appended to the caller's list, which is not emptied first. The statements must stay
// paired with the readers beside them, which take their columns by position.
void ReadSessionStartLists(Database& db, QList<int>& stores, std::optional<QString>& ownNick,
                           const std::function<void(int idMan, const QString& name)>& eachManager) {
  db.readTogether({
      {QStringLiteral("select id_sclad from sclad where status=0 order by namesclad"),
       [&stores](RowReader& rows) {
         while (rows.next()) stores.append(rows.intAt(0));
       }},
      {QStringLiteral("select nik from client where id_server=1"),
       [&ownNick](RowReader& rows) {
         // Without a row for id_server 1 ownNick keeps the value it came with, so the caller can
         // tell a missing row from an empty nick.
         if (rows.next()) ownNick = rows.textAt(0);
       }},
      {QStringLiteral("select id_man,name from movusers where (status=0)and(is_client=0) order by name"),
       [&eachManager](RowReader& rows) {
         while (rows.next()) eachManager(rows.intAt(0), rows.textAt(1));
       }},
  });
}

}  // namespace vls::clients

namespace vls::clients {

// A crew has two numbers: id_index is what renaming and deleting go by, id_brigada is what its
// members' rows refer to.
QList<Crew> LoadCrews(Database& db) {
  RowSet r = db.query(
      QStringLiteral("select id_index,id_brigada,namebrigada from brigada where status=0 order by namebrigada"));
  QList<Crew> out;
  for (r.first(); !r.eof(); r.next())
    out.append({brigada::id_index.in(r), brigada::id_brigada.in(r), brigada::namebrigada.in(r)});
  return out;
}

// The status tested is that of the membership, not of the user, so a member whose account was
// deleted is still listed. The join goes by id_man; a membership without a user row is left out.
QList<CrewMember> LoadCrewMembers(Database& db, int crewId) {
  RowSet r = db.query(QStringLiteral("select s.id_index,u.name,s.id_man from brigada_sostav s inner join movusers u on "
                                     "u.id_man=s.id_man where s.status=0 and s.id_brigada=? order by u.name"),
                      {crewId});
  QList<CrewMember> out;
  for (r.first(); !r.eof(); r.next())
    out.append({brigada_sostav::id_index.in(r), brigada_sostav::id_man.in(r), movusers::name.in(r)});
  return out;
}

// Offers live users of the four profiles named in the statement, shown as the name and the
// profile's name joined by a dash. The inner join leaves out a user whose profile has no row in
// personal.
QList<CrewCandidate> LoadCrewCandidates(Database& db) {
  RowSet r = db.query(QStringLiteral(
      "select u.id_man,u.name,p.namepers from movusers u inner join personal p on p.id_personal=u.id_profile "
      "where u.status=0 and u.id_profile in (6,7,13,9) order by u.name"));
  QList<CrewCandidate> out;
  for (r.first(); !r.eof(); r.next())
    out.append({movusers::id_man.in(r), movusers::name.in(r) + QStringLiteral(" - ") + personal::namepers.in(r)});
  return out;
}

// Trimming serves only to test for a blank name; what is stored is the text as typed, cut to its
// column. A blank name gives 0 and opens no transaction.
qint64 AddCrew(const AdminContext& ctx, const QString& name) {
  if (name.trimmed().isEmpty()) return 0;
  Transaction tx(ctx.db);
  const qint64 key =
      ctx.db.insertReturningKey(QStringLiteral("insert into brigada(namebrigada,canupdate,status) values(?,1,0)"),
                                {WithinColumn(u"brigada", u"namebrigada", name)}, QStringLiteral("id_index"));
  AssignIdentifier(ctx, "brigada", "id_brigada", "id_index", key);
  tx.commit();
  return key;
}

// True means that the name was acceptable; it does not tell whether a row with this id_index was
// found.
bool RenameCrew(const AdminContext& ctx, qint64 idIndex, const QString& name) {
  if (name.trimmed().isEmpty()) return false;
  Transaction tx(ctx.db);
  ctx.db.exec(QStringLiteral("update brigada set namebrigada=?,canupdate=1 where id_index=?"),
              {WithinColumn(u"brigada", u"namebrigada", name), idIndex});
  tx.commit();
  return true;
}

// The rows of the crew's members are left as they are; only the crew itself leaves the list.
void DeleteCrew(const AdminContext& ctx, qint64 idIndex) {
  Transaction tx(ctx.db);
  ctx.db.exec(QStringLiteral("update brigada set status=1,canupdate=1 where id_index=?"), {idIndex});
  tx.commit();
}

// Brings the crew in line with the ticks, touching only the people offered. With offered 3, 5 and
// 8, members 5, 8 and 20, and ticks on 3 and 5, person 3 is added, 5 stays, 8 is marked deleted
// and 20 is left alone because it was not on offer. `members` must be the crew's present rows: a
// person missing from it would be inserted a second time.
void SetCrewMembers(const AdminContext& ctx, int crewId, const QList<CrewMember>& members, const QSet<int>& ticked,
                    const QList<int>& offered) {
  Database& db = ctx.db;
  Transaction tx(db);
  for (int idMan : offered) {
    // Stays null when the person is not in the crew yet. Otherwise it points into `members`, which
    // outlives the loop.
    const CrewMember* member = nullptr;
    for (const CrewMember& m : members)
      if (m.id_man == idMan) {
        member = &m;
        break;
      }
    if (ticked.contains(idMan) && !member) {
      const qint64 key = db.insertReturningKey(
          QStringLiteral("insert into brigada_sostav(id_brigada,id_man,status,canupdate) values(?,?,0,1)"),
          {crewId, idMan}, QStringLiteral("id_index"));
      // Here the identifier goes into id_server, as id_brigada and id_man already hold the crew
      // and the person.
      AssignIdentifier(ctx, "brigada_sostav", "id_server", "id_index", key);
    } else if (!ticked.contains(idMan) && member) {
      // The row is kept with status 1. Ticking the person again later inserts a new row and does
      // not revive this one.
      db.exec(QStringLiteral("update brigada_sostav set status=1,canupdate=1 where id_index=?"), {member->id_index});
    }
  }
  tx.commit();
}

}  // namespace vls::clients

namespace vls::clients {

namespace {

// Table and column names of one reference list, kept as plain Latin literals, with the answer
// given when its main row is to be deleted.
struct PageTable {
  const char* table;
  const char* id;
  const char* name;
  Refusal refusal;  // deleting row 1; text 0: any row may go
};

// The page's number is used directly as the index, so a new page needs its entry at the matching
// place: Branches = 0 is movgroup and ComponentTypes = 3 is typecompl. The table is built once, on
// the first call.
const PageTable& TableOf(ReferencePage page) {
  static const PageTable tables[] = {
      {"movgroup", "id_group", "nameg", {1023, "Невозможно удалить основной филиал"}},
      {"fabrik", "id_fabrik", "namefabrik", {1024, "Невозможно удалить основное производство"}},
      {"sclad", "id_sclad", "namesclad", {1025, "Невозможно удалить основной склад"}},
      {"typecompl", "id_typecompl", "nametype", {0, ""}},
  };
  return tables[int(page)];
}

// Names of tables and columns cannot be bound as parameters, so they are written into the
// statement through the dialect's identifier form.
QString Id(const char* name) { return SqlDialect::identifier(QString::fromLatin1(name)); }

// The client row of a store named `name`; returns its id_server.
int AddStoreClient(const AdminContext& ctx, const QString& name) {
  // The store's name fills both nik and company, each cut to its own column. id_server starts at 0
  // and group 7 is fixed for these rows.
  const qint64 key = ctx.db.insertReturningKey(
      QStringLiteral("insert into client(id_server,nik,company,canupdate,status,id_clgroup,typeclient,numzak) "
                     "values(0,?,?,1,0,7,0,1)"),
      {WithinColumn(u"client", u"nik", name), WithinColumn(u"client", u"company", name)}, QStringLiteral("id_client"));
  // The value returned is what sclad keeps in id_client: in spite of that column's name it is the
  // client's id_server.
  return AssignIdentifier(ctx, "client", "id_server", "id_client", key);
}

}  // namespace

// The row key every reference table has.
constexpr records::Column<qint64> kRowIndex{u"id_index"};

QList<ReferenceRow> LoadReferenceRows(Database& db, ReferencePage page) {
  const PageTable& t = TableOf(page);
  // Stores have one more column to read. For the other pages this text is empty, which leaves the
  // statement complete and also serves as the test in the loop.
  const QString client = page == ReferencePage::Stores ? QStringLiteral(",id_client") : QString();
  RowSet r = db.query(QStringLiteral("select id_index,%1,%2%3 from %4 where status=0 order by %2")
                          .arg(Id(t.id), Id(t.name), client, Id(t.table)));
  QList<ReferenceRow> out;
  for (r.first(); !r.eof(); r.next()) {
    ReferenceRow row;
    row.id_index = kRowIndex.in(r);
    // The column names differ by page, so these two values are read by the names from the table;
    // the key has the same name everywhere.
    row.id = r.asInt(QString::fromLatin1(t.id));
    row.name = r.asString(QString::fromLatin1(t.name));
    if (!client.isEmpty()) row.clientId = sclad::id_client.in(r);
    out.append(row);
  }
  return out;
}

qint64 AddReferenceRow(const AdminContext& ctx, ReferencePage page, const QString& typed) {
  // A blank name returns 0 before the transaction is opened. The trimmed text is used for this
  // test only, and blanks around a name are stored.
  if (typed.trimmed().isEmpty()) return 0;
  const PageTable& t = TableOf(page);
  const QString name = WithinColumn(QLatin1StringView(t.table), QLatin1StringView(t.name), typed);
  Database& db = ctx.db;
  Transaction tx(db);
  // The column list, the list of values and the params are extended together. The name is the
  // first mark, and a store's client is the second.
  QString columns = QStringLiteral("%1,%2,canupdate,status").arg(Id(t.id), Id(t.name));
  QString values = QStringLiteral("0,?,1,0");
  QVariantList params{name};
  if (page == ReferencePage::Branches) {
    // New branches get id_quot 1, the same value that renaming a branch writes.
    columns += QStringLiteral(",id_quot");
    values += QStringLiteral(",1");
  } else if (page == ReferencePage::Stores) {
    columns += QStringLiteral(",id_client");
    values += QStringLiteral(",?");
    // The client row must exist before the store is inserted, as its id_server is one of the
    // store's values. Both inserts share the transaction, so a store is not committed without its
    // client.
    params << AddStoreClient(ctx, name);
  }
  const qint64 key =
      db.insertReturningKey(QStringLiteral("insert into %1(%2) values(%3)").arg(Id(t.table), columns, values), params,
                            QStringLiteral("id_index"));
  // The identifier was inserted as 0 and is replaced here: key 17 becomes id_group 17 where rows
  // take their own key, or the highest number plus 1 where the server database numbers them.
  AssignIdentifier(ctx, t.table, t.id, "id_index", key);
  tx.commit();
  return key;
}

void RenameReferenceRow(const AdminContext& ctx, ReferencePage page, qint64 idIndex, const QString& typed) {
  if (typed.trimmed().isEmpty()) return;
  const PageTable& t = TableOf(page);
  const QString name = WithinColumn(QLatin1StringView(t.table), QLatin1StringView(t.name), typed);
  Database& db = ctx.db;
  Transaction tx(db);
  // The statements differ by page: branches and component types also set status to 0, so that
  // renaming makes the row live, while factories and stores leave status as it is.
  switch (page) {
    case ReferencePage::Branches:
      db.exec(QStringLiteral("update movgroup set nameg=?,canupdate=1,id_quot=1,status=0 where id_index=?"),
              {name, idIndex});
      break;
    case ReferencePage::Factories:
      db.exec(QStringLiteral("update fabrik set namefabrik=?,canupdate=1 where id_index=?"), {name, idIndex});
      break;
    case ReferencePage::ComponentTypes:
      db.exec(QStringLiteral("update typecompl set nametype=?,canupdate=1,status=0 where id_index=?"), {name, idIndex});
      break;
    case ReferencePage::Stores: {
      // Reads which client row stands for the store, so that the store's new name reaches that row
      // as well.
      int client = variantToInt(db.scalar(QStringLiteral("select id_client from sclad where id_index=?"), {idIndex}));
      if (client > 0)
        db.exec(QStringLiteral("update client set nik=?,company=?,canupdate=1 where id_server=?"),
                {WithinColumn(u"client", u"nik", name), WithinColumn(u"client", u"company", name), client});
      else
        client = AddStoreClient(ctx, name);
      // Written in both cases: it stores the link to a client made just now, or repeats the one
      // already there.
      db.exec(QStringLiteral("update sclad set id_client=?,namesclad=?,canupdate=1 where id_index=?"),
              {client, name, idIndex});
      break;
    }
  }
  tx.commit();
}

Outcome DeleteReferenceRow(const AdminContext& ctx, ReferencePage page, qint64 idIndex) {
  const PageTable& t = TableOf(page);
  Database& db = ctx.db;
  Transaction tx(db);
  // The row is protected by its identifier and not by its key: a store with id_index 8 and
  // id_sclad 1 is refused, one with id_index 1 and id_sclad 4 is not. The check comes before the
  // update, so a refusal has written nothing. Text 0 ends the condition early and no query is
  // made.
  if (t.refusal.text != 0 &&
      variantToInt(
          db.scalar(QStringLiteral("select %1 from %2 where id_index=?").arg(Id(t.id), Id(t.table)), {idIndex})) == 1)
    return t.refusal;
  // canupdate is set along with status, as on every other change of these rows. The client row
  // that stands for a deleted store is not touched.
  db.exec(QStringLiteral("update %1 set canupdate=1,status=1 where id_index=?").arg(Id(t.table)), {idIndex});
  tx.commit();
  return std::nullopt;
}

DealerDetails LoadDealerDetails(Database& db) {
  const RowSet r = db.query(QStringLiteral("select company,ulica,gorod,tel,email,telmob,datalogo from client_s"));
  DealerDetails d;
  // Without a row the details stay blank, and a later save then inserts the first one.
  if (r.isEmpty()) return d;
  d.company = client_s::company.in(r);
  d.ulica = client_s::ulica.in(r);
  d.gorod = client_s::gorod.in(r);
  d.tel = client_s::tel.in(r);
  d.email = client_s::email.in(r);
  // The web address has no column of its own; saving must put it into telmob as well.
  d.www = client_s::telmob.in(r);
  d.logo = client_s::datalogo.value(r).toByteArray();
  return d;
}

void SaveDealerDetails(Database& db, const DealerDetails& d) {
  // Counting and writing share one transaction. The update names no row, as it expects the table
  // to have just one.
  Transaction tx(db);
  const auto fit = [](QAnyStringView column, const QString& text) { return WithinColumn(u"client_s", column, text); };
  // Seven values in the column order of both statements below; moving one means changing the
  // insert and the update alike. An empty logo becomes an empty array rather than a null.
  const QVariantList values{fit(u"company", d.company),
                            fit(u"ulica", d.ulica),
                            fit(u"gorod", d.gorod),
                            fit(u"tel", d.tel),
                            fit(u"email", d.email),
                            fit(u"telmob", d.www),
                            d.logo.isEmpty() ? QVariant(QByteArray("")) : QVariant(d.logo)};
  // The table holds the one row of the dealer's details.
  if (variantToInt(db.scalar(QStringLiteral("select count(*) from client_s"))) == 0)
    db.exec(QStringLiteral("insert into client_s(company,ulica,gorod,tel,email,telmob,datalogo,status,canupdate) "
                           "values(?,?,?,?,?,?,?,0,1)"),
            values);
  else
    db.exec(
        QStringLiteral("update client_s set company=?,ulica=?,gorod=?,tel=?,email=?,telmob=?,datalogo=?,canupdate=1"),
        values);
  tx.commit();
}

}  // namespace vls::clients

namespace vls::clients {

namespace {

// A sum of `allprice` over the rows that meet `condition`, as one column of a
// statement; `params` receives what its marks bind, in order.
struct Sums {
  // The two lists grow in step, so that the marks in the joined columns meet their values in
  // order.
  QStringList columns;
  QVariantList params;

  void add(const QString& condition, const QVariantList& bound = {}) {
    // A row outside the condition adds 0, so several sums with different conditions share one pass
    // over the table.
    columns << QStringLiteral("sum(case when %1 then allprice else 0 end)").arg(condition);
    params << bound;
  }
};

// The date conditions of the two halves: before the period and within it.
struct Days {
  std::optional<MoneyPeriod> period;
  QString before(const QString& column) const { return QStringLiteral("%1<?").arg(column); }
  QString within(const QString& column) const {
    // The last day is included by binding the day after it with `<`: a period from day 100 to day
    // 102 binds 100 and 103. Without a period the condition is always true and has no mark.
    return period ? QStringLiteral("%1>=? and %1<?").arg(column) : QStringLiteral("1=1");
  }
  // May be called only with a period, as it reads it without asking.
  QVariantList beforeParams() const { return {vls::toDayNumber(period->from)}; }
  QVariantList withinParams() const {
    // Must agree with the condition text: no period means no marks and so no values.
    if (!period) return {};
    return {vls::toDayNumber(period->from), vls::toDayNumber(period->to) + 1};
  }
};

// Reads the figures keyed by `id_client` (or all under key 0 when `grouped`
// is false), the rows narrowed by `where` with `whereParams`.
QHash<int, ClientMoney> Read(vls::Database& db, const QString& where, const QVariantList& whereParams,
                             const std::optional<MoneyPeriod>& period, bool grouped) {
  const Days days{period};
  QHash<int, ClientMoney> out;
  // Without grouping, the constant 0 keeps the first column in place, so the same loop and the
  // same column numbers serve both forms.
  const QString key = grouped ? QStringLiteral("id_client,") : QStringLiteral("0,");
  const QString group = grouped ? QStringLiteral(" group by id_client") : QString();

  Sums money;
  // The order of these calls is the order of the columns: 1 received, 2 refunded, 3 applied, and
  // with a period 4 and 5 for what was received and refunded before it. A new sum in between would
  // shift the numbers read below.
  money.add(kReceivedCondition + QStringLiteral(" and ") + days.within(QStringLiteral("opldate")), days.withinParams());
  money.add(kRefundCondition + QStringLiteral(" and ") + days.within(QStringLiteral("opldate")), days.withinParams());
  money.add(kAppliedCondition + QStringLiteral(" and ") + days.within(QStringLiteral("opldate")), days.withinParams());
  if (period) {
    money.add(kReceivedCondition + QStringLiteral(" and ") + days.before(QStringLiteral("opldate")),
              days.beforeParams());
    money.add(kRefundCondition + QStringLiteral(" and ") + days.before(QStringLiteral("opldate")), days.beforeParams());
  }
  // The values of the sums are bound before those of the where clause, as their marks stand
  // earlier in the statement.
  for (vls::RowReader r = db.stream(QStringLiteral("select ") + key + money.columns.join(u',') +
                                        QStringLiteral(" from opldata where ") + where + group,
                                    money.params + whereParams);
       r.next();) {
    ClientMoney& m = out[r.intAt(0)];
    m.received = r.doubleAt(1);
    m.refunded = r.doubleAt(2);
    m.applied = r.doubleAt(3);
    // Applied money is left out, since it only moves between a payment and an invoice. Earlier
    // receipts of 500 and refunds of 100 make the opening 400.
    if (period) m.opening += r.doubleAt(4) - r.doubleAt(5);
  }

  Sums bills;
  // Only invoices with a positive amount are summed, here and for the days before the period.
  bills.add(kInvoicedCondition + QStringLiteral(" and ") + days.within(QStringLiteral("schetdate")),
            days.withinParams());
  if (period)
    bills.add(kInvoicedCondition + QStringLiteral(" and ") + days.before(QStringLiteral("schetdate")),
              days.beforeParams());
  for (vls::RowReader r = db.stream(QStringLiteral("select ") + key + bills.columns.join(u',') +
                                        QStringLiteral(" from schetdata where ") + where + group,
                                    bills.params + whereParams);
       r.next();) {
    ClientMoney& m = out[r.intAt(0)];
    m.invoiced = r.doubleAt(1);
    // What was invoiced before the period is taken off: 400 less 300 leaves 100. The typed saldo
    // is not in it yet.
    if (period) m.opening -= r.doubleAt(2);
  }
  return out;
}

}  // namespace

ClientMoney ComputeClientMoney(vls::Database& db, std::optional<int> clientServerId,
                               const std::optional<MoneyPeriod>& period) {
  QString where = QStringLiteral("status=0");
  QVariantList params;
  // id_client in invoices and payments holds the client's id_server, so the number is used as it
  // is.
  if (clientServerId) {
    where += QStringLiteral(" and id_client=?");
    params << *clientServerId;
  }
  // Read puts ungrouped figures under key 0, so this is the total of the rows chosen and not a
  // client numbered 0.
  ClientMoney m = Read(db, where, params, period, false).value(0);
  // One client takes its own saldo, the lowest id_client first if rows share the id_server;
  // without a client the saldo of all live clients is summed.
  m.saldo = clientServerId
                ? vls::variantToDouble(db.scalar(
                      QStringLiteral("select saldo from client where id_server=? and status=0 order by id_client"),
                      {*clientServerId}))
                : vls::variantToDouble(db.scalar(QStringLiteral("select sum(saldo) from client where status=0")));
  // Added after Read, which only knows the movement. A saldo of 50 and a movement of 100 open at
  // 150; receipts of 200 and invoices of 250 in the period then leave a balance of 100.
  m.opening += m.saldo;
  return m;
}

QHash<int, ClientMoney> ClientMoneyOfEach(vls::Database& db, const std::optional<MoneyPeriod>& period) {
  // Rows without a client are left out, as they would form a group that belongs to nobody.
  QHash<int, ClientMoney> out = Read(db, QStringLiteral("status=0 and id_client is not null"), {}, period, true);
  // A server key two client rows share takes the first row's saldo, as the
  // one-client figures do.
  QHash<int, bool> seen;
  for (vls::RowReader r =
           db.stream(QStringLiteral("select id_server,saldo from client where status=0 and id_server is not null "
                                    "order by id_server,id_client"));
       r.next();) {
    const int id = r.intAt(0);
    // Later rows with the same id_server are skipped, so the saldo is not added to the opening
    // twice.
    if (seen.contains(id)) continue;
    seen.insert(id, true);
    const double saldo = r.doubleAt(1);
    // Looking up out[id] would create an entry, so a client with neither saldo nor movement must
    // be passed over before it.
    if (saldo == 0 && !out.contains(id)) continue;
    ClientMoney& m = out[id];
    m.saldo = saldo;
    m.opening += saldo;
  }
  return out;
}

}  // namespace vls::clients
