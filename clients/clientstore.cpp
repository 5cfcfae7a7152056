#include "clients/clientstore.h"

#include "catalog/clientname.h"
#include "orders/clientkeys.h"
#include "platform/database.h"
#include "platform/indexorder.h"
#include "platform/records/clgroup.h"
#include "platform/records/client.h"
#include "platform/sqldialect.h"
#include "platform/transaction.h"

namespace vls::clients {

namespace clgroup = vls::records::clgroup;
namespace client = vls::records::client;

namespace {

QString NoApostrophes(QString s) { return s.remove(QLatin1Char('\'')); }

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

QString StoredClientText(QAnyStringView column, const QString& typed) {
  return WithinColumn(u"client", column, NoApostrophes(typed));
}

RowSet SearchClients(Database& db, ClientSearchMode mode, const QString& text) {
  const QString select = QStringLiteral("select %1 from client where %2").arg(kClientColumns, kListedInWindow);
  if (text.isEmpty() || mode == ClientSearchMode::None) return db.query(select + QStringLiteral(" order by name"));
  const QString pattern = SqlDialect::likeStartsWith(text);
  if (mode == ClientSearchMode::ByClient)
    return db.query(select + QStringLiteral(" and ") +
                        db.dialect().likeNoCase(QStringLiteral("name"), QStringLiteral("?")) +
                        QStringLiteral(" order by nik"),
                    {pattern});
  return db.query(select + QStringLiteral(" and ") +
                      db.dialect().likeNoCase(QStringLiteral("company"), QStringLiteral("?")) +
                      QStringLiteral(" order by name"),
                  {pattern});
}

RowSet ClientsByNick(Database& db) {
  return db.query(QStringLiteral("select %1 from client where %2 order by nik").arg(kClientColumns, kListedInWindow));
}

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
  const QString nick = StoredClientText(u"name", nickTyped);
  const QString company = StoredClientText(u"company", companyTyped);
  Transaction tx(db);
  const QVariant group = groupId > 0 ? QVariant(groupId) : QVariant(QMetaType(QMetaType::Int));
  const QVariant face = groupId > 0 ? QVariant(groupId == 5 ? 0 : 1) : QVariant(QMetaType(QMetaType::Int));
  const qint64 key = db.insertReturningKey(
      QStringLiteral(
          "insert into client(nik,name,company,id_clgroup,face,canupdate,id_server,status,typeclient,numzak) "
          "values(?,?,?,?,?,1,0,0,0,1)"),
      {nick, nick, company, group, face}, QStringLiteral("id_client"));
  orders::KeyNewClient(db, key, orders::ProvisionalClientKeys(ctx.serverMode, ctx.replication, ctx.networked));
  tx.commit();
  return key;
}

void MarkClientDeleted(Database& db, qint64 idClient) {
  db.exec(QStringLiteral("update client set status=1,canupdate=1 where id_client=?"), {idClient});
}

bool IsStoreClient(Database& db, qint64 idClient) {
  return variantToInt(db.scalar(QStringLiteral("select id_server from client where id_client=?"), {idClient})) == 1;
}

int LiveClientsNamed(Database& db, const QString& name) {
  return variantToInt(db.scalar(QStringLiteral("select count(*) from client where status=0 and name=?"), {name}));
}

int LiveClientsOfCompany(Database& db, const QString& company) {
  return variantToInt(db.scalar(QStringLiteral("select count(*) from client where status=0 and company=?"), {company}));
}

void FixClientIds(const AdminContext& ctx) {
  if (ctx.numbersItself()) return;
  Transaction tx(ctx.db);
  ctx.db.exec(QStringLiteral("update client set id_server=id_client where canupdate=1 and id_server=0"));
  ctx.db.exec(QStringLiteral("update client set canupdate=0 where canupdate=1"));
  tx.commit();
}

QList<ClientGroup> LiveClientGroups(Database& db, bool byName) {
  RowSet r = db.query(QStringLiteral("select id_index,id_clgroup,name from clgroup where status=0 order by %1")
                          .arg(byName ? QStringLiteral("name") : QStringLiteral("id_index")));
  QList<ClientGroup> out;
  for (r.first(); !r.eof(); r.next())
    out.append({clgroup::id_index.in(r), clgroup::id_clgroup.in(r), clgroup::name.in(r)});
  return out;
}

bool GroupNameTaken(Database& db, const QString& trimmedName) {
  return variantToInt(db.scalar(QStringLiteral("select count(*) from clgroup where status=0 and name=?"),
                                {WithinColumn(u"clgroup", u"name", trimmedName)})) > 0;
}

int AddClientGroup(Database& db, const QString& name) {
  Transaction tx(db);
  const qint64 key =
      db.insertReturningKey(QStringLiteral("insert into clgroup(name,status) values(?,0)"),
                            {WithinColumn(u"clgroup", u"name", name.trimmed())}, QStringLiteral("id_index"));
  db.exec(QStringLiteral("update clgroup set id_clgroup=id_index where id_index=?"), {key});
  tx.commit();
  return int(key);
}

void RenameClientGroup(Database& db, int groupId, const QString& name) {
  Transaction tx(db);
  db.exec(QStringLiteral("update clgroup set name=? where id_clgroup=?"),
          {WithinColumn(u"clgroup", u"name", name.trimmed()), groupId});
  tx.commit();
}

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
  if (kind == PickerKind::Dealers)
    return QStringLiteral("select %1 from client where status=0 and id_server<>0").arg(columns) + kByShown;
  const QString select =
      QStringLiteral("select %1 from client where status=0 and (typeclient is null or typeclient<>1)").arg(columns);
  if (search.isEmpty()) return select + kByShown;
  // The name the list shows (a nick, mostly) or the client's name, as the
  // add-order dialog finds a client by its name: a surname typed finds the
  // client whose nick the list shows.
  *params << SqlDialect::likeContains(search) << SqlDialect::likeContains(search);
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

QString PickerKeysSql(const SqlDialect& dialect, PickerKind kind, const QString& search, QVariantList* params) {
  return PickerSql(dialect, kind, search, QStringLiteral("id_client,id_server"), params);
}

void ReadPickerKeys(Database& db, PickerKind kind, const QString& search, std::optional<int> limit,
                    const std::function<void(RowReader&)>& rows) {
  QVariantList params;
  const QString sql = PickerKeysSql(db.dialect(), kind, search, &params);
  if (limit)
    ReadInIndexOrder(db, sql + QStringLiteral(" limit ?"), params << *limit, rows);
  else
    ReadInIndexOrder(db, sql, params, rows);
}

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
