/*
 * Keeps the four reference lists through one table of names indexed by page: loading, adding and
 * deleting build their statements from it, while renaming has a statement per page. A new row is
 * inserted with identifier 0 and gets its real one from AssignIdentifier in the same transaction,
 * since the key is known only after the insert. A store is two rows, one in sclad and one in
 * client, linked by the client's id_server. Deleting only sets status to 1, and the lists read
 * status 0.
 */
#include "clients/branchstore.h"

#include "clients/identifierstore.h"
#include "platform/database.h"
#include "platform/sqldialect.h"
#include "platform/transaction.h"
#include "platform/records/client_s.h"
#include "platform/records/sclad.h"

namespace client_s = vls::records::client_s;
namespace sclad = vls::records::sclad;

namespace vls::clients {

namespace {

struct PageTable {
  const char* table;
  const char* id;
  const char* name;
  Refusal refusal;  // deleting row 1; text 0: any row may go
};

// The value of the page is the index, so the entries must stay in the order of ReferencePage:
// Stores = 2 picks sclad.
const PageTable& TableOf(ReferencePage page) {
  static const PageTable tables[] = {
      {"movgroup", "id_group", "nameg", {1023, "Невозможно удалить основной филиал"}},
      {"fabrik", "id_fabrik", "namefabrik", {1024, "Невозможно удалить основное производство"}},
      {"sclad", "id_sclad", "namesclad", {1025, "Невозможно удалить основной склад"}},
      {"typecompl", "id_typecompl", "nametype", {0, ""}},
  };
  return tables[int(page)];
}

QString Id(const char* name) { return SqlDialect::identifier(QString::fromLatin1(name)); }

// The client row of a store named `name`; returns its id_server.
int AddStoreClient(const AdminContext& ctx, const QString& name) {
  // The name is cut once for nik and once for company, as each column has its own length. The row
  // starts with id_server 0, which AssignIdentifier replaces, so the caller's transaction must
  // span both steps.
  const qint64 key = ctx.db.insertReturningKey(
      QStringLiteral("insert into client(id_server,nik,company,canupdate,status,id_clgroup,typeclient,numzak) "
                     "values(0,?,?,1,0,7,0,1)"),
      {WithinColumn(u"client", u"nik", name), WithinColumn(u"client", u"company", name)}, QStringLiteral("id_client"));
  return AssignIdentifier(ctx, "client", "id_server", "id_client", key);
}

}  // namespace

// The row key every reference table has.
constexpr records::Column<qint64> kRowIndex{u"id_index"};

QList<ReferenceRow> LoadReferenceRows(Database& db, ReferencePage page) {
  const PageTable& t = TableOf(page);
  // Only the stores page asks for the client link; for the others the text is empty and clientId
  // stays 0.
  const QString client = page == ReferencePage::Stores ? QStringLiteral(",id_client") : QString();
  RowSet r = db.query(QStringLiteral("select id_index,%1,%2%3 from %4 where status=0 order by %2")
                          .arg(Id(t.id), Id(t.name), client, Id(t.table)));
  QList<ReferenceRow> out;
  for (r.first(); !r.eof(); r.next()) {
    ReferenceRow row;
    row.id_index = kRowIndex.in(r);
    row.id = r.asInt(QString::fromLatin1(t.id));
    row.name = r.asString(QString::fromLatin1(t.name));
    if (!client.isEmpty()) row.clientId = sclad::id_client.in(r);
    out.append(row);
  }
  return out;
}

qint64 AddReferenceRow(const AdminContext& ctx, ReferencePage page, const QString& typed) {
  if (typed.trimmed().isEmpty()) return 0;
  const PageTable& t = TableOf(page);
  const QString name = WithinColumn(QLatin1StringView(t.table), QLatin1StringView(t.name), typed);
  Database& db = ctx.db;
  Transaction tx(db);
  // Columns, values and params grow side by side; an addition to one needs its partner in the
  // others.
  QString columns = QStringLiteral("%1,%2,canupdate,status").arg(Id(t.id), Id(t.name));
  QString values = QStringLiteral("0,?,1,0");
  QVariantList params{name};
  if (page == ReferencePage::Branches) {
    columns += QStringLiteral(",id_quot");
    values += QStringLiteral(",1");
  } else if (page == ReferencePage::Stores) {
    columns += QStringLiteral(",id_client");
    values += QStringLiteral(",?");
    // The client row is made first because its id_server goes into the store's own insert.
    params << AddStoreClient(ctx, name);
  }
  const qint64 key =
      db.insertReturningKey(QStringLiteral("insert into %1(%2) values(%3)").arg(Id(t.table), columns, values), params,
                            QStringLiteral("id_index"));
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
      // The link holds the client's id_server, not its id_client. Without a link above 0 a client
      // row is made, and the update of sclad below stores its identifier.
      int client = variantToInt(db.scalar(QStringLiteral("select id_client from sclad where id_index=?"), {idIndex}));
      if (client > 0)
        db.exec(QStringLiteral("update client set nik=?,company=?,canupdate=1 where id_server=?"),
                {WithinColumn(u"client", u"nik", name), WithinColumn(u"client", u"company", name), client});
      else
        client = AddStoreClient(ctx, name);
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
  // The check reads the identifier column, not id_index: a branch with id_index 5 and id_group 1
  // is refused. Component types have text 0 and skip the query.
  if (t.refusal.text != 0 &&
      variantToInt(
          db.scalar(QStringLiteral("select %1 from %2 where id_index=?").arg(Id(t.id), Id(t.table)), {idIndex})) == 1)
    return t.refusal;
  db.exec(QStringLiteral("update %1 set canupdate=1,status=1 where id_index=?").arg(Id(t.table)), {idIndex});
  tx.commit();
  return std::nullopt;
}

DealerDetails LoadDealerDetails(Database& db) {
  const RowSet r = db.query(QStringLiteral("select company,ulica,gorod,tel,email,telmob,datalogo from client_s"));
  DealerDetails d;
  // An empty table gives blank details, so a first save can start from them.
  if (r.isEmpty()) return d;
  d.company = client_s::company.in(r);
  d.ulica = client_s::ulica.in(r);
  d.gorod = client_s::gorod.in(r);
  d.tel = client_s::tel.in(r);
  d.email = client_s::email.in(r);
  d.www = client_s::telmob.in(r);
  d.logo = client_s::datalogo.value(r).toByteArray();
  return d;
}

// The update has no where clause and so relies on the table holding a single row.
void SaveDealerDetails(Database& db, const DealerDetails& d) {
  Transaction tx(db);
  const auto fit = [](QAnyStringView column, const QString& text) { return WithinColumn(u"client_s", column, text); };
  // Insert and update name their columns in the same order, so one list of values serves both. An
  // empty logo is bound as an empty array that is not null.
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
