#include "automation/comoperations.h"

#include "catalog/clientname.h"
#include "clients/clientstore.h"
#include "files/accounting/accountinglines.h"
#include "orders/neworder.h"
#include "orders/orderchangestore.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/store/orderwriter.h"
#include "orders/store/orderstore.h"
#include "platform/daynumber.h"
#include "platform/records/client.h"
#include "platform/rowset.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"
#include "platform/sqldialect.h"
#include "platform/transaction.h"

namespace vls::automation {

namespace client = vls::records::client;

using files::accounting::AccountingLines;

QString ClientsToXml(Database& db, bool startupComplete) {
  if (!startupComplete) return QString();
  RowSet rows = clients::ServiceListedClients(db);
  AccountingLines lines;
  lines.fixed(files::accounting::Utf16Declaration());
  lines.fixed(QStringLiteral("<data>"));
  for (rows.first(); !rows.eof(); rows.next()) {
    lines.fixed(QStringLiteral("<client>"));
    lines.leaf(QStringLiteral("id_client"), client::id_server.isNull(rows)
                                                ? QString()
                                                : QString::number(variantToInt64(client::id_server.value(rows))));
    // A client without a nick (one made with a full name alone) by the name
    // every list shows it by.
    lines.leaf(QStringLiteral("nik"),
               catalog::ClientDisplayName(client::nik.in(rows), client::name.in(rows), client::company.in(rows)));
    lines.leaf(QStringLiteral("company"), client::company.in(rows));
    lines.fixed(QStringLiteral("</client>"));
  }
  lines.fixed(QStringLiteral("</data>"));
  return lines.text();
}

UnknownClient::UnknownClient(int clientServerId)
    : std::runtime_error(QStringLiteral("no client has the identifier %1 (GetClients lists the clients with their "
                                        "identifiers); no order was made")
                             .arg(clientServerId)
                             .toStdString()),
      m_id(clientServerId) {}

namespace {

// Entry `index` of a list, null when the index is outside it.
QVariant ListEntry(const QStringList& list, int index) {
  return index >= 0 && index < list.size() ? QVariant(list[index]) : QVariant();
}

QVariant ClientCode(const RowSet& client) {
  const QString text = variantToString(client::cod.value(client)).trimmed();
  return text.isEmpty() ? QVariant() : QVariant(client::cod.in(client));
}

}  // namespace

ComOrderResult CreateOrderFromCom(orders::OrdersContext& ctx, const ComOrderSetup& setup, int clientServerId,
                                  bool startupComplete) {
  ComOrderResult out;
  if (!startupComplete) return out;
  Database& db = ctx.db;
  const Settings& s = ctx.settings;
  // Where no exchange hands identifiers out, the order takes its own at once
  // and the caller is answered it.
  const bool serverMode = ctx.numbersOwnRows();

  RowSet client = clients::ClientForServiceOrder(db, clientServerId);
  if (clientServerId == 0 || client.isEmpty()) throw UnknownClient(clientServerId);
  client.first();
  const int serverId = client::id_server.in(client);
  // The dealer's own client row that names no one yet (the blank row of a
  // fresh database) is no client GetClients lists: an order for it would
  // stand in the list for nobody.
  if (serverId == 1 &&
      catalog::ClientDisplayName(client::nik.in(client), client::name.in(client), client::company.in(client))
          .trimmed()
          .isEmpty())
    throw UnknownClient(clientServerId);

  auto text = [&client](const records::Column<QString>& column) { return orders::TextValue(column.in(client)); };
  const int idprice = client::idprice.in(client);
  const double shift = DialectOf(db).sqlDateShift();
  const QDateTime now = ctx.now();
  const double zakdate = toDayNumber(now) - shift;
  const double dateplan = double(qint64(toDayNumber(now.date())) + s.day_plan) - shift;
  const QString nik = client::nik.in(client);

  Transaction tx(db);
  orders::LockNumbering(db);
  orders::OrderStore::ClientOrder row;
  row.mirror = s.fl_mirror ? 1 : 0;
  row.measurer = s.id_manzamer;
  row.factory = setup.factoryId;
  row.priceKind = idprice >= 0 ? idprice : 0;
  row.paymentForm = ListEntry(setup.paymentForms, client::idopl.in(client));
  row.delivery = ListEntry(setup.deliveryKinds, client::idotgr.in(client));
  row.clientServerId = serverId;
  row.day = zakdate;
  row.planDay = dateplan;
  row.user = ctx.session.UserId;
  row.group = ctx.session.UserGroup;
  row.code = ClientCode(client);
  row.nik = text(client::nik);
  row.name = text(client::name);
  row.company = text(client::company);
  row.street = text(client::ulica);
  row.house = text(client::dom);
  row.town = text(client::gorod);
  row.postcode = text(client::postind);
  row.country = text(client::strana);
  row.email = text(client::email);
  row.phone = text(client::tel);
  row.mobile = text(client::telmob);
  row.fax = text(client::faks);
  row.notes = text(client::prim);
  row.replicationCode = ctx.session.DealerCode;
  const int orderId = int(orders::OrderStore(db).InsertClientOrder(row));

  // The client's own row counts its orders, whatever its server identifier
  // (a downloaded client's differs from its local key).
  // Numbered as every new order is, the client's nick (else its name as
  // every list shows it) in the number where the settings ask for a name.
  orders::NumberingRequest numbering;
  numbering.countingClient = variantToInt(client::id_client.value(client));
  numbering.name = orders::OrderNumberName(db, nik, serverId);
  numbering.orderId = orderId;
  const orders::OrderNumber taken = orders::NumberOrder(ctx, numbering);
  const int number = taken.number;
  const QString& numzaks = taken.text;
  const QVariant author =
      orders::TextValue(variantToString(orders::OrderChangeStore(db).LiveUserName(ctx.session.UserId)));
  const QString bform = orders::InitialDrawingText(s.DefAng);
  const int steps = s.pre_const_dis == 1 ? 0 : OrderSteps::MaterialChosen | OrderSteps::VertexCountGiven;

  const orders::OrderStore::NewOrderStart start{bform, orders::TextValue(numzaks), number, steps, author};
  if (serverMode) {
    // Only the new row takes its key as server identifier: other rows still
    // at 0 belong to their own writers.
    orders::OrderStore(db).SetNewOrderStart(orderId, start, true);
    out.result = orderId;
  } else {
    orders::OrderStore(db).SetNewOrderStart(orderId, start, false);
  }
  tx.commit();
  out.orderId = orderId;
  return out;
}

}  // namespace vls::automation
