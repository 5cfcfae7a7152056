#include "orders/neworder.h"

#include "catalog/clientname.h"
#include "orders/clientkeys.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/orderchangestore.h"
#include "orders/orderliststore.h"
#include "orders/store/orderstore.h"
#include "orders/store/orderwriter.h"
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

// Places of the name and the phone among them.
constexpr int kClientNameColumn = 2;
constexpr int kClientTelColumn = 10;

OrderChangeStore::ClientTexts NewClientRow(const NewClientTexts& t) {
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
  const double zakdate = toDayNumber(ctx.now()) - DialectOf(db).sqlDateShift();
  const QVariantList client = ClientColumns(r, s.nikdealer, ctx.networked());

  NewOrderResult out;
  OrderChangeStore changes(db);
  OrderStore store(db);
  Transaction tx(db);
  LockNumbering(db);

  if (ctx.networked()) {
    if (newPage && addToBase) {
      out.newClientId = int(changes.InsertNetworkedClient(NewClientRow(r.newClient), ctx.session.DealerCode));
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
    OrderStore::DialogOrder order;
    order.fmirror = fmirror;
    order.harpoon = kDefaultHarpoon;
    order.clientKey = DealerClientKey(s);
    order.number = out.numzak;
    order.numberText = out.numzaks;
    order.day = zakdate;
    order.user = ctx.session.UserId;
    order.group = ctx.session.UserGroup;
    order.client = client;
    order.fmultfakt = fmultfakt;
    order.bform = bform;
    order.repcode = ctx.session.DealerCode;
    out.orderId = int(store.InsertNetworkedDialogOrder(order));
    // Without the cloud upload the order is known by its own key at once, as
    // the automation service and the 1C exports name it.
    store.SetOwnKeys(out.orderId, ctx.ownServerIds());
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
    changes.KeyClientsWithoutServerId();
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
      out.newClientId = int(changes.InsertLocalClient(NewClientRow(r.newClient)));
      out.clientAdded = true;
      out.newClientKey = KeyNewClient(db, out.newClientId, ProvisionalClientKeys(s));
      changes.KeyClientsWithoutServerId();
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
  OrderStore::DialogOrder order;
  order.harpoon = kDefaultHarpoon;
  order.clientKey = ClientKeyText(orderClientId);
  order.number = out.numzak;
  order.numberText = TextValue(out.numzaks);
  order.day = zakdate;
  order.user = ctx.session.UserId;
  order.group = ctx.session.UserGroup;
  order.client = clientValues;
  order.street = zakulica;
  order.note = prim;
  order.fmultfakt = fmultfakt;
  order.bform = bform;
  order.fmirror = fmirror;
  order.steps = steps;
  out.orderId = int(store.InsertLocalDialogOrder(order));
  tx.commit();
  // The client the next order of the dialog starts from (an order for a
  // client typed and not kept leaves it as it was).
  if (ClientKeyText(orderClientId) != 0) s.id_client = orderClientId;
  return out;
}

std::optional<vls::TogetherRead> OwnServerIdRepair::check() {
  m_found = false;
  if (!m_ctx.ownServerIds()) return std::nullopt;
  return OrderListStore::MissingServerIdRead(DialectOf(m_ctx.db), m_found);
}

void OwnServerIdRepair::finish() {
  if (!m_found) return;
  Transaction tx(m_ctx.db);
  OrderChangeStore(m_ctx.db).KeyClientsWithoutServerId();
  OrderStore(m_ctx.db).FillMissingServerIds();
  tx.commit();
  m_found = false;
}

}  // namespace vls::orders
