#include "orders/cardwrites.h"

#include "orders/currentorder.h"

#include "catalog/clientname.h"
#include "catalog/datacatalog.h"
#include "orders/orderchangestore.h"
#include "orders/ordercopy.h"
#include "orders/orderliststore.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/store/orderstore.h"
#include "orders/store/orderwriter.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"
#include "platform/transaction.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"
#include "platform/schema/rowwrite.h"

#include <QTime>

#include <limits>

namespace client = vls::records::client;
namespace zakaz = vls::records::zakaz;

namespace vls::orders {

using records::Set;

namespace {

// The live part orders of an order by its server key; an order not yet on
// the server (key 0) has none, whatever rows name no parent.
QList<int> LiveChildren(Database& db, int serverId) {
  QList<int> out;
  if (serverId <= 0) return out;
  for (const qint64 child : OrderStore(db).LiveChildren(serverId)) out << int(child);
  return out;
}

int OrderInt(Database& db, int orderId, const records::TableColumn<zakaz::Table, int>& column) {
  return OrderChangeStore(db).OrderInt(orderId, column);
}

}  // namespace

OrderNumberCheck CheckOrderNumberText(const QString& text) {
  // `numzak` takes the text's leading integer, as the run-time's text to
  // integer conversion reads it; a leading integer beyond the column would be
  // stored clipped, and the next number counted from it would wrap.
  const qint64 n = LeadingInt64(text);
  if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min()) return OrderNumberCheck::TooLarge;
  return OrderNumberCheck::Ok;
}

int ContractWarning(const OrdersContext& ctx, const QString& contract, const QString& version, bool& armed) {
  if (!armed) return 0;
  if (ctx.settings.test_dogovor == 1 && contract.trimmed().isEmpty()) {
    armed = false;
    return ContractNumberMissingText;
  }
  if (ctx.settings.test_extdnum == 1 && version.trimmed().isEmpty()) {
    armed = false;
    return ExtendedNumberMissingText;
  }
  return 0;
}

std::optional<int> ChooseTexture(OrdersContext& ctx, int orderId, int texture, const QList<int>& colours,
                                 const CDataCatalog& catalog) {
  if (texture < 0) return std::nullopt;
  Database& db = ctx.db;
  const Settings& s = ctx.settings;
  const int colour = (!colours.isEmpty() && s.set_color == 1) ? colours.first() : 0;
  const RowSet order = ReadOrderRow(db, orderId);
  if (order.isEmpty()) return std::nullopt;
  double sobr = s.SObr;
  double ksobr = s.KSObr * 100.0;
  if (s.client_obrez == 1) {
    const RowSet client = OrderChangeStore(db).ClientTrimming(zakaz::id_client.in(order));
    if (!client.isEmpty()) {
      if (!client::sobr.isNull(client)) sobr = client::sobr.in(client);
      if (!client::ksobr.isNull(client)) ksobr = client::ksobr.in(client);
    }
  }
  double shrink = 0.0;
  if (zakaz::id_garpun.in(order) != 3) {
    const int at = catalog.IndexOfFactura(texture);
    if (at < 0) return std::nullopt;
    shrink = catalog.Factura(at).kpr;
  }
  UpdateOrderFields(
      db,
      {Set(zakaz::id_faktura, texture), Set(zakaz::id_color, colour), Set(zakaz::sobr, sobr), Set(zakaz::ksobr, ksobr),
       Set(zakaz::kusad, shrink), Set(zakaz::kusady, shrink), Set(zakaz::shovshift, 0.0)},
      orderId);
  return colour;
}

void ChooseColor(OrdersContext& ctx, int orderId, int colour) {
  if (colour < 0) return;
  UpdateOrderFields(ctx.db, {Set(zakaz::id_color, colour)}, orderId);
}

void ChooseCatalog(OrdersContext& ctx, int orderId, int catalog) {
  if (OrderInt(ctx.db, orderId, zakaz::id_catalog) == catalog) return;
  if (catalog == 0)
    UpdateOrderFields(ctx.db, {Set(zakaz::id_catalog, 0)}, orderId);
  else
    UpdateOrderFields(ctx.db, {Set(zakaz::id_faktura, 0), Set(zakaz::id_color, 0), Set(zakaz::id_catalog, catalog)},
                      orderId);
}

void ClearMaterial(OrdersContext& ctx, int orderId, MaterialList list) {
  switch (list) {
    case MaterialList::Texture:
      UpdateOrderFields(ctx.db, {Set(zakaz::id_faktura, 0)}, orderId);
      break;
    case MaterialList::Color:
      UpdateOrderFields(ctx.db, {Set(zakaz::id_color, 0)}, orderId);
      break;
    case MaterialList::Catalog:
      UpdateOrderFields(ctx.db, {Set(zakaz::id_faktura, 0), Set(zakaz::id_color, 0), Set(zakaz::id_catalog, 0)},
                        orderId);
  }
}

void ChooseHarpoon(OrdersContext& ctx, int orderId, int item) {
  if (item == 2)
    UpdateOrderFields(ctx.db, {Set(zakaz::kusad, 0), Set(zakaz::kusady, 0), Set(zakaz::id_garpun, 3)}, orderId);
  else
    UpdateOrderFields(ctx.db, {Set(zakaz::id_garpun, item < 0 ? 0 : item + 1)}, orderId);
}

void ToggleMultiTexture(OrdersContext& ctx, int orderId, bool checked) {
  if (checked)
    UpdateOrderFields(ctx.db, {Set(zakaz::spayk, false)}, orderId);
  else
    UpdateOrderFields(ctx.db, {Set(zakaz::spayk, true), Set(zakaz::fmirror, true)}, orderId);
}

bool MarkMaterialStage(OrdersContext& ctx, int orderId, bool componentsMode, bool multiTexture, bool textureShown,
                       bool colourShown) {
  if (ctx.settings.pre_const_dis != 1) return false;
  if (!componentsMode && !multiTexture && (!textureShown || !colourShown)) return false;
  const int steps = OrderInt(ctx.db, orderId, zakaz::steps);
  if (steps & OrderSteps::MaterialChosen) return false;
  // A derived value of the drawing: written without the upload flag.
  OrderStore(ctx.db).SetSteps(orderId, steps | OrderSteps::MaterialChosen);
  return true;
}

QVariant StoredDay(const QDate& day) { return day.isValid() ? QVariant(toDayNumber(day)) : QVariant(); }

void StorePaymentDay(OrdersContext& ctx, int orderId, const QVariant& day) {
  Transaction tx(ctx.db);
  UpdateOrderFields(ctx.db, {Set(zakaz::schetdate, OptionalDay(day))}, orderId);
  for (int child : LiveChildren(ctx.db, OrderInt(ctx.db, orderId, zakaz::id_server)))
    if (OrderInt(ctx.db, child, zakaz::id_server) > 0)
      UpdateOrderFields(ctx.db, {Set(zakaz::schetdate, OptionalDay(day))}, child);
  tx.commit();
}

void SetPaymentDate(OrdersContext& ctx, int orderId, const QDateTime& value) {
  StorePaymentDay(ctx, orderId, value.isValid() ? DayValue(value) : QVariant());
}

void SetPaymentState(OrdersContext& ctx, int orderId, int state) {
  if (state < 0) return;
  Database& db = ctx.db;
  Transaction tx(db);
  const QList<int> children = LiveChildren(db, OrderInt(db, orderId, zakaz::id_server));
  UpdateOrderFields(db, {Set(zakaz::stateopl, state)}, orderId);
  for (int child : children) UpdateOrderFields(db, {Set(zakaz::stateopl, state)}, child);
  const double paid = variantToDouble(OrderChangeStore(db).PaymentDay(orderId));
  if (state > 0 && paid < 2000) {
    const double today = toDayNumber(ctx.today());
    UpdateOrderFields(db, {Set(zakaz::schetdate, today)}, orderId);
    for (int child : children) UpdateOrderFields(db, {Set(zakaz::schetdate, today)}, child);
  }
  tx.commit();
}

QVariant PlanValue(const OrdersContext& ctx, const QDate& day, const QString& time, bool notInThePast) {
  if (!day.isValid()) return {};
  QDate date = day;
  if (notInThePast && date < ctx.today()) date = ctx.today();
  QTime at =
      time.isEmpty() ? QTime(18, 0) : QTime::fromString(time + QStringLiteral(":00"), QStringLiteral("hh:mm:ss"));
  if (!at.isValid()) at = QTime(18, 0);
  return toDayNumber(QDateTime(date, at));
}

void StorePlanValue(OrdersContext& ctx, int orderId, PlanColumn column, const QVariant& value) {
  Database& db = ctx.db;
  const auto& written = column == PlanColumn::Workshop ? zakaz::dateplan : zakaz::datedost;
  Transaction tx(db);
  UpdateOrderFields(db, {Set(written, OptionalDay(value))}, orderId);
  const RowSet order = ReadOrderRow(db, orderId);
  const int server = zakaz::id_server.in(order);
  if (zakaz::parent.in(order) < 1 && server > 0)
    OrderStore(db).SetLiveChildrenDate(server, written, OptionalDay(value));
  tx.commit();
}

void SetPlanDate(OrdersContext& ctx, int orderId, PlanColumn column, const QDate& day, const QString& time,
                 bool notInThePast) {
  StorePlanValue(ctx, orderId, column, PlanValue(ctx, day, time, notInThePast));
}

vls::TogetherRead StaffRead(StaffProfile profile, QList<StaffMember>& into) {
  return OrderListStore::StaffRead(profile, into);
}

QList<StaffMember> LoadStaff(OrdersContext& ctx, StaffProfile profile) {
  QList<StaffMember> out;
  ctx.db.readTogether({StaffRead(profile, out)});
  return out;
}

void ChooseMounter(OrdersContext& ctx, int orderId, int mounterId) {
  UpdateOrderFields(ctx.db, {Set(zakaz::id_manmont, mounterId)}, orderId);
}

QStringList LoadOrderCrew(OrdersContext& ctx, int orderServerId, int crewKind) {
  if (orderServerId < 1) return {};
  return OrderListStore(ctx.db).OrderCrew(orderServerId, crewKind);
}

namespace {

// A field of the client copied into the order's column of the same name.
struct CopiedField {
  const records::TableColumn<zakaz::Table, QString>* order;
  const records::TableColumn<client::Table, QString>* client;
};
const CopiedField kNick{&zakaz::nik, &client::nik};
const CopiedField kCompany{&zakaz::company, &client::company};
const CopiedField kName{&zakaz::name, &client::name};
const CopiedField kPhone{&zakaz::tel, &client::tel};
const CopiedField kStreet{&zakaz::ulica, &client::ulica};
const CopiedField kCity{&zakaz::gorod, &client::gorod};
const CopiedField kEmail{&zakaz::email, &client::email};

// Writes the chosen client's assignments. With the status the card shows,
// only while the order still has it: an order another workstation deleted
// or archived meanwhile takes nothing (the current order is told so); one
// whose status moved otherwise is written as it is. True when the row held
// what the card shows, so that what was written is all that changed in it;
// false when another workstation had changed its status, and the row is to
// be read again.
bool WriteChoice(Database& db, int orderId, const records::Assignments<zakaz::Table>& sets,
                 std::optional<int> shownStatus) {
  if (!shownStatus || *shownStatus == 1 || *shownStatus == 2) {
    OrderStore(db).SetFields(orderId, sets, true);
    return true;
  }
  OrderStore store(db);
  if (store.SetFieldsWhileStatus(orderId, sets, *shownStatus)) return true;
  const RowSet stored = ReadOrderRow(db, orderId);
  const int status = stored.isEmpty() ? 1 : zakaz::status.in(stored);
  if (status == 1 || status == 2) throw OrderNotAsShown(OrderNotAsShown::Why::Deleted);
  store.SetFieldsWhileStatus(orderId, sets, status);
  return false;
}

}  // namespace

bool ChooseClient(OrdersContext& ctx, int orderId, int clientServerId, ClientChoice how, std::optional<int> shownClient,
                  ChosenClient* chosen) {
  Database& db = ctx.db;
  const Settings& s = ctx.settings;
  // Nothing to write is decided before the transaction: one left uncommitted
  // would fail the action it runs in.
  // The client the order has already, from the list or the picker, writes
  // nothing: picked again it would burn a number and change the order's.
  if ((shownClient ? *shownClient : OrderInt(db, orderId, zakaz::id_client)) == clientServerId) return false;
  Transaction tx(db);
  if (clientServerId == 0) {
    UpdateOrderFields(db,
                      {Set(zakaz::id_client, 0), Set(zakaz::nik, std::nullopt), Set(zakaz::company, std::nullopt),
                       Set(zakaz::name, std::nullopt), Set(zakaz::tel, std::nullopt), Set(zakaz::ulica, std::nullopt),
                       Set(zakaz::gorod, std::nullopt), Set(zakaz::email, std::nullopt)},
                      orderId);
    tx.commit();
    return true;
  }

  // The client, its fields copied into the order and its next number go into
  // the order row in one write.
  records::Assignments<zakaz::Table> sets{Set(zakaz::id_client, clientServerId)};
  const bool server = db.dialect().isPostgres();
  std::vector<CopiedField> columns;
  if (s.show_client_tel == 1)
    columns = server ? std::vector<CopiedField>{kNick, kCompany, kStreet, kCity, kEmail}
                     : std::vector<CopiedField>{kNick, kCompany, kName, kStreet, kCity, kEmail};
  else if (!server && ctx.networked() && how == ClientChoice::List)
    columns = {kCompany, kName, kPhone, kStreet, kCity, kEmail};
  else
    columns = {kNick, kCompany, kName, kPhone, kStreet, kCity, kEmail};
  const bool copiesNick = columns.front().order == &zakaz::nik;
  // Its first row is the client's own (the lowest id_client of the server id).
  const RowSet client = OrderListStore(db).ClientOfServerId(clientServerId);
  if (!client.isEmpty())
    for (const CopiedField& c : columns) sets.push_back(Set(*c.order, OptionalText(c.client->value(client))));

  // The client's next number (its own counter), unless numbering on a client
  // choice is switched off. The networked dealer numbers its orders in one
  // run whoever their client is: the order keeps its number.
  if (s.dis_autonumber == 0 && !ctx.networked()) {
    const QString nik = !client.isEmpty() && copiesNick ? variantToString(client::nik.value(client))
                                                        : variantToString(OrderChangeStore(db).OrderNick(orderId));
    // The order is numbered as a new order of the client is (a client that
    // came without its counter numbers it 1, not 0); a client without a
    // nick is named in the number by its name or company.
    NumberingRequest numbering;
    numbering.countingClient = client.isEmpty() ? 0 : variantToInt(client::id_client.value(client));
    numbering.name = !nik.trimmed().isEmpty() || client.isEmpty()
                         ? nik
                         : catalog::ClientDisplayName(variantToString(client::nik.value(client)),
                                                      variantToString(client::name.value(client)),
                                                      variantToString(client::company.value(client)));
    numbering.orderId = orderId;
    const OrderNumber taken = NumberOrder(ctx, numbering);
    sets.push_back(Set(zakaz::numzak, taken.number));
    sets.push_back(Set(zakaz::numzaks, OptionalText(taken.text)));
  }
  const bool asShown = WriteChoice(db, orderId, sets, chosen ? chosen->shownStatus : std::nullopt);
  tx.commit();
  if (chosen) {
    chosen->client = client;
    chosen->values.clear();
    // No values handed back: the current order reads the row as stored.
    if (asShown) {
      for (const records::Assignment<zakaz::Table>& a : sets) chosen->values.insert(a.column(), a.value());
      chosen->values.insert(QString(zakaz::canupdate.name()), 1);
    }
  }
  return true;
}

void ClearClient(OrdersContext& ctx, int orderId) { UpdateOrderFields(ctx.db, {Set(zakaz::id_client, 0)}, orderId); }

}  // namespace vls::orders
