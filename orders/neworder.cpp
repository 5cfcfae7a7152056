#include "orders/neworder.h"

#include "catalog/clientname.h"
#include "orders/clientkeys.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/orderstore.h"
#include "orders/orderwriter.h"
#include "platform/records/client.h"
#include "platform/sqldialect.h"
#include "platform/daynumber.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"
#include "platform/transaction.h"

namespace vls::orders {

namespace client = vls::records::client;

ClientRecord ClientRecord::FromRow(const RowSet& row) {
  ClientRecord c;
  c.id_client = int(client::id_client.in(row));
  c.id_server = client::id_server.in(row);
  c.cod = client::cod.value(row);
  c.nik = client::nik.in(row);
  c.name = client::name.in(row);
  c.company = client::company.in(row);
  c.ulica = client::ulica.in(row);
  c.dom = client::dom.in(row);
  c.gorod = client::gorod.in(row);
  c.strana = client::strana.in(row);
  c.email = client::email.in(row);
  c.tel = client::tel.in(row);
  c.telmob = client::telmob.in(row);
  c.faks = client::faks.in(row);
  c.prim = client::prim.in(row);
  return c;
}

QString InitialDrawingText(int cornerCount) { return QStringLiteral("Last=%1;").arg(cornerCount); }

namespace {

// The harpoon a new order starts with, on either page of the dialog: the
// invisible one (1 visible, 2 invisible, 3 without harpoon).
constexpr int kDefaultHarpoon = 2;

// A text typed in the dialog: null unless it sorts after a single blank (so an
// empty text and a lone blank are null, two blanks are kept).
QVariant DialogText(const QString& text) { return text.compare(QLatin1String(" ")) > 0 ? QVariant(text) : QVariant(); }

QVariant ClientCode(const QVariant& cod) {
  const QString text = variantToString(cod).trimmed();
  return text.isEmpty() ? QVariant() : QVariant(variantToInt(cod));
}

int ClientKeyText(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? v : 0;
}

// The client a networked dealer's orders are booked to: the logged-in
// account's client, or the dealer's own client row where the account names
// none (an account made at the first start has 0, which is no client).
int DealerClientKey(const Settings& s) {
  const int key = ClientKeyText(s.id_client);
  return key != 0 ? key : catalog::DealersOwnClient;
}

// The client columns cod..primcl of an order insert: from the chosen client
// (every column null without one) or from the dialog's texts. A networked
// dealer's order names the dealer in `nik` and the client by its texts alone:
// a client of the base without a full name is named there by its nick.
QVariantList ClientColumns(const NewOrderRequest& r, const QString& nik, bool networked) {
  if (r.page == NewOrderRequest::Page::NewClient) {
    const NewClientTexts& t = r.newClient;
    return {QVariant(),         nik,        DialogText(t.name), DialogText(t.company), DialogText(t.street), QVariant(),
            DialogText(t.city), QVariant(), QVariant(),         DialogText(t.email),   DialogText(t.phone),  QVariant(),
            QVariant(),         QVariant()};
  }
  if (!r.chosenClient) {
    QVariantList none(14);
    none[1] = nik;
    return none;
  }
  const ClientRecord& c = *r.chosenClient;
  const QString& name = networked && c.name.trimmed().isEmpty() ? c.nik : c.name;
  return {ClientCode(c.cod),   nik,
          TextValue(name),     TextValue(c.company),
          TextValue(c.ulica),  TextValue(c.dom),
          TextValue(c.gorod),  QVariant(),
          TextValue(c.strana), TextValue(c.email),
          TextValue(c.tel),    TextValue(c.telmob),
          TextValue(c.faks),   TextValue(c.prim)};
}

const QString kClientColumns =
    QStringLiteral("cod,nik,name,company,ulica,dom,gorod,postind,strana,email,tel,telmob,faks,primcl");
// Places of the name and the phone among them.
constexpr int kClientNameColumn = 2;
constexpr int kClientTelColumn = 10;

QVariantList NewClientRow(const NewClientTexts& t) {
  return {DialogText(t.name),   DialogText(t.company), DialogText(t.city),
          DialogText(t.street), DialogText(t.phone),   DialogText(t.email)};
}

}  // namespace

bool NewClientTexts::isBlank() const {
  for (const QString* t : {&name, &company, &city, &street, &phone, &email})
    if (!t->trimmed().isEmpty()) return false;
  return true;
}

NewOrderResult CreateNewOrder(OrdersContext& ctx, const NewOrderRequest& r) {
  Database& db = ctx.db;
  Settings& s = ctx.settings;
  const bool newPage = r.page == NewOrderRequest::Page::NewClient;
  // A client with no field at all is not a client: no empty row in the base.
  const bool addToBase = r.addToBase && !r.newClient.isBlank();
  const QString bform = InitialDrawingText(s.DefAng);
  const int fmirror = s.fl_mirror ? 1 : 0;
  const int steps = s.pre_const_dis == 1 ? 0 : OrderSteps::MaterialChosen | OrderSteps::VertexCountGiven;
  const int fmultfakt = r.componentsMode ? 1 : 0;
  const double zakdate = toDayNumber(ctx.now()) - db.dialect().sqlDateShift();
  const QVariantList client = ClientColumns(r, s.nikdealer, ctx.networked());

  NewOrderResult out;
  Transaction tx(db);
  LockNumbering(db);

  if (ctx.networked()) {
    if (newPage && addToBase) {
      out.newClientId = int(db.insertReturningKey(
          QStringLiteral("insert into client(status,name,company,gorod,ulica,tel,email,id_clgroup,"
                         "face,typeclient,repcode) values(0,?,?,?,?,?,?,5,1,0,?)"),
          NewClientRow(r.newClient) << ctx.session.DealerCode, QStringLiteral("id_client")));
      out.clientAdded = true;
      out.newClientKey = KeyNewClient(db, out.newClientId, ProvisionalClientKeys(s));
    }
    NumberingRequest numbering;
    numbering.newClient = newPage;
    numbering.fmultfakt = fmultfakt;
    const OrderNumber number = NumberOrder(ctx, numbering);
    out.numzak = number.number;
    out.numzaks = number.text;
    // Booked to the dealer's own client on either page, as every networked
    // order is: the order's own copy of the client's fields names its
    // customer, and the order names no provisional key of a client the
    // upload never sends (one made here keeps it in the client base).
    QVariantList params{fmirror,    1,           0,       kDefaultHarpoon,    DealerClientKey(s),
                        out.numzak, out.numzaks, zakdate, ctx.session.UserId, ctx.session.UserGroup};
    params << client << fmultfakt << 1 << bform << ctx.session.DealerCode;
    out.orderId = int(db.insertReturningKey(
        QStringLiteral("insert into zakaz(fmirror,nsatzak,status,id_garpun,id_client,numzak,numzaks,"
                       "zakdate,id_man,id_group,%1,fmultfakt,canupdate,bform,repcode) values(%2)")
            .arg(kClientColumns, SqlDialect::bindMarks(params.size())),
        params, QStringLiteral("id_zakaz")));
    // Without the cloud upload the order is known by its own key at once, as
    // the automation service and the 1C exports name it.
    OrderStore(db).SetOwnKeys(out.orderId, ctx.ownServerIds());
    tx.commit();
    return out;
  }

  // Local mode: the order is numbered first and its row written whole in one
  // insert, so that the search index of the SQLite file (kept by triggers on
  // the indexed columns) is written once per new order.
  QString orderClientId = s.id_client;
  int countingClient = 0;
  // The name the number carries: the client's name in place of the dealer's
  // nick (`replace_client`), else the dealer's nick, else the client's own.
  QString numberName = s.nikdealer;
  QString clientName, clientCompany;
  if (!newPage) {
    // Every client still without its own key gets it (a new row's key column
    // is empty, not 0); a chosen client among them is then known by it.
    db.exec(QStringLiteral("update client set id_server=id_client where id_server=0 or id_server is null"));
    int chosenKey = r.chosenClient ? r.chosenClient->id_server : 0;
    if (r.chosenClient && chosenKey == 0) chosenKey = r.chosenClient->id_client;
    orderClientId = QString::number(chosenKey);
    countingClient = r.chosenClient ? r.chosenClient->id_client : 0;
    if (r.chosenClient) {
      clientName = r.chosenClient->name;
      clientCompany = r.chosenClient->company;
    }
    if (s.replace_client == 1 && r.chosenClient) numberName = r.chosenClient->name;
  } else {
    if (addToBase) {
      out.newClientId = int(db.insertReturningKey(
          QStringLiteral("insert into client(status,name,company,gorod,ulica,tel,email,id_clgroup,"
                         "face,numzak,typeclient) values(0,?,?,?,?,?,?,5,1,1,0)"),
          NewClientRow(r.newClient), QStringLiteral("id_client")));
      out.clientAdded = true;
      out.newClientKey = KeyNewClient(db, out.newClientId, ProvisionalClientKeys(s));
      db.exec(QStringLiteral("update client set id_server=id_client where id_server=0 or id_server is null"));
      orderClientId = QString::number(out.newClientKey);
      countingClient = out.newClientId;
    } else {
      // A client typed and not kept in the base is no client of the base:
      // the order names none (never the client of an earlier order, whose
      // card, invoices and balance it would join) and takes the shared number.
      orderClientId = QStringLiteral("0");
    }
    clientName = r.newClient.name.trimmed();
    clientCompany = r.newClient.company.trimmed();
    if (s.replace_client == 1) numberName = r.newClient.name;
  }

  NumberingRequest numbering;
  numbering.countingClient = countingClient;
  numbering.name = OrderNumberName(db, numberName, ClientKeyText(orderClientId), clientName, clientCompany);
  numbering.fmultfakt = fmultfakt;
  const OrderNumber number = NumberOrder(ctx, numbering);
  out.numzak = number.number;
  out.numzaks = number.text;

  // The order card's texts, when copied, take the place of the client's.
  QVariantList clientValues = client;
  QVariant zakulica, prim;
  if (!newPage && s.copy_montdata == 1) {
    if (!r.card.name.isEmpty()) clientValues[kClientNameColumn] = r.card.name;
    if (!r.card.tel.isEmpty()) clientValues[kClientTelColumn] = r.card.tel;
    if (!r.card.zakulica.isEmpty()) zakulica = r.card.zakulica;
    if (!r.card.prim.isEmpty()) prim = r.card.prim;
  }
  // Every new order starts with the default harpoon, whichever page named its client.
  QVariantList params{kDefaultHarpoon};
  params << ClientKeyText(orderClientId) << out.numzak << TextValue(out.numzaks) << zakdate << ctx.session.UserId
         << ctx.session.UserGroup << clientValues << zakulica << prim << fmultfakt << 1 << bform << fmirror << steps;
  const QString insert = QStringLiteral(
      "insert into zakaz(%1id_client,numzak,numzaks,zakdate,id_man,id_group,%2,zakulica,prim,"
      "fmultfakt,canupdate,bform,fmirror,steps,nsatzak,status) values(%3,1,0)");
  // On PostgreSQL the key is taken from the table's counter first and the row
  // written with it as its server identifier too: an update after the insert
  // would write a second version of the row into every index of the table.
  // SQLite changes the row in place, in a column its search index does not
  // hold; so does a server table whose key has no counter of its own.
  const int key =
      db.dialect().isPostgres()
          ? variantToInt(db.scalar(QStringLiteral("select nextval(pg_get_serial_sequence('zakaz','id_zakaz'))")))
          : 0;
  const QString garpun = QStringLiteral("id_garpun,");
  if (key > 0) {
    out.orderId = key;
    params.prepend(key);
    params.prepend(key);
    db.exec(insert.arg(QStringLiteral("id_zakaz,id_server,") + garpun, kClientColumns,
                       SqlDialect::bindMarks(params.size())),
            params);
  } else {
    out.orderId = int(db.insertReturningKey(insert.arg(garpun, kClientColumns, SqlDialect::bindMarks(params.size())),
                                            params, QStringLiteral("id_zakaz")));
    OrderStore(db).SetServerIdFromKey(out.orderId);
  }
  tx.commit();
  // The client the next order of the dialog starts from (an order for a
  // client typed and not kept leaves it as it was).
  if (ClientKeyText(orderClientId) != 0) s.id_client = orderClientId;
  return out;
}

namespace {
const QString MissingServerId = QStringLiteral(" where id_server is null or id_server=0");
}

std::optional<vls::Database::Read> OwnServerIdRepair::check() {
  m_found = false;
  if (!m_ctx.ownServerIds()) return std::nullopt;
  return vls::Database::Read{QStringLiteral("select 1 from client") + MissingServerId +
                                 QStringLiteral(" union all select 1 from zakaz") + MissingServerId +
                                 m_ctx.db.dialect().limit(1),
                             [this](vls::RowReader& rows) { m_found = rows.next(); }};
}

void OwnServerIdRepair::finish() {
  if (!m_found) return;
  Transaction tx(m_ctx.db);
  m_ctx.db.exec(QStringLiteral("update client set id_server=id_client") + MissingServerId);
  OrderStore(m_ctx.db).FillMissingServerIds();
  tx.commit();
  m_found = false;
}

}  // namespace vls::orders
