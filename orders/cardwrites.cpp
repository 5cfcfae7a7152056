#include "orders/cardwrites.h"

#include "catalog/clientname.h"
#include "catalog/datacatalog.h"
#include "orders/ordercopy.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/orderstore.h"
#include "orders/orderwriter.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"
#include "platform/transaction.h"
#include "platform/records/client.h"
#include "platform/records/movusers.h"
#include "platform/records/zakaz.h"

#include <QTime>

#include <limits>

namespace client = vls::records::client;
namespace movusers = vls::records::movusers;
namespace zakaz = vls::records::zakaz;

namespace vls::orders {

namespace {

QList<int> LiveChildren(Database& db, int serverId) {
  QList<int> out;
  if (serverId <= 0) return out;
  RowSet rows =
      db.query(QStringLiteral("select id_zakaz,id_server from zakaz where (status=0)and(parent=?)"), {serverId});
  for (rows.first(); !rows.eof(); rows.next()) out << variantToInt(zakaz::id_zakaz.value(rows));
  return out;
}

int OrderInt(Database& db, int orderId, const char* column) {
  return variantToInt(
      db.scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(OrderColumn(QString::fromLatin1(column))),
                {orderId}));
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
    const RowSet client = db.query(QStringLiteral("select sobr,ksobr from client where id_server=? order by id_client"),
                                   {zakaz::id_client.in(order)});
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
  UpdateOrderFields(db,
                    {{QStringLiteral("id_faktura"), texture},
                     {QStringLiteral("id_color"), colour},
                     {QStringLiteral("sobr"), sobr},
                     {QStringLiteral("ksobr"), ksobr},
                     {QStringLiteral("kusad"), shrink},
                     {QStringLiteral("kusady"), shrink},
                     {QStringLiteral("shovshift"), 0.0}},
                    orderId);
  return colour;
}

void ChooseColor(OrdersContext& ctx, int orderId, int colour) {
  if (colour < 0) return;
  UpdateOrderField(ctx.db, QStringLiteral("id_color"), colour, orderId);
}

void ChooseCatalog(OrdersContext& ctx, int orderId, int catalog) {
  if (OrderInt(ctx.db, orderId, "id_catalog") == catalog) return;
  if (catalog == 0)
    UpdateOrderField(ctx.db, QStringLiteral("id_catalog"), 0, orderId);
  else
    UpdateOrderFields(
        ctx.db,
        {{QStringLiteral("id_faktura"), 0}, {QStringLiteral("id_color"), 0}, {QStringLiteral("id_catalog"), catalog}},
        orderId);
}

void ClearMaterial(OrdersContext& ctx, int orderId, MaterialList list) {
  switch (list) {
    case MaterialList::Texture:
      UpdateOrderField(ctx.db, QStringLiteral("id_faktura"), 0, orderId);
      break;
    case MaterialList::Color:
      UpdateOrderField(ctx.db, QStringLiteral("id_color"), 0, orderId);
      break;
    case MaterialList::Catalog:
      UpdateOrderFields(
          ctx.db,
          {{QStringLiteral("id_faktura"), 0}, {QStringLiteral("id_color"), 0}, {QStringLiteral("id_catalog"), 0}},
          orderId);
  }
}

void ChooseHarpoon(OrdersContext& ctx, int orderId, int item) {
  if (item == 2)
    UpdateOrderFields(ctx.db,
                      {{QStringLiteral("kusad"), 0}, {QStringLiteral("kusady"), 0}, {QStringLiteral("id_garpun"), 3}},
                      orderId);
  else
    UpdateOrderField(ctx.db, QStringLiteral("id_garpun"), item < 0 ? 0 : item + 1, orderId);
}

void ToggleMultiTexture(OrdersContext& ctx, int orderId, bool checked) {
  if (checked)
    UpdateOrderField(ctx.db, QStringLiteral("spayk"), 0, orderId);
  else
    UpdateOrderFields(ctx.db, {{QStringLiteral("spayk"), 1}, {QStringLiteral("fmirror"), 1}}, orderId);
}

bool MarkMaterialStage(OrdersContext& ctx, int orderId, bool componentsMode, bool multiTexture, bool textureShown,
                       bool colourShown) {
  if (ctx.settings.pre_const_dis != 1) return false;
  if (!componentsMode && !multiTexture && (!textureShown || !colourShown)) return false;
  const int steps = OrderInt(ctx.db, orderId, "steps");
  if (steps & OrderSteps::MaterialChosen) return false;
  // A derived value of the drawing: written without the upload flag.
  OrderStore(ctx.db).SetSteps(orderId, steps | OrderSteps::MaterialChosen);
  return true;
}

QVariant StoredDay(const QDate& day) { return day.isValid() ? QVariant(toDayNumber(day)) : QVariant(); }

void StorePaymentDay(OrdersContext& ctx, int orderId, const QVariant& day) {
  Transaction tx(ctx.db);
  UpdateOrderField(ctx.db, QStringLiteral("schetdate"), day, orderId);
  for (int child : LiveChildren(ctx.db, OrderInt(ctx.db, orderId, "id_server")))
    if (OrderInt(ctx.db, child, "id_server") > 0) UpdateOrderField(ctx.db, QStringLiteral("schetdate"), day, child);
  tx.commit();
}

void SetPaymentDate(OrdersContext& ctx, int orderId, const QDateTime& value) {
  StorePaymentDay(ctx, orderId, value.isValid() ? DayValue(value) : QVariant());
}

void SetPaymentState(OrdersContext& ctx, int orderId, int state) {
  if (state < 0) return;
  Database& db = ctx.db;
  Transaction tx(db);
  const QList<int> children = LiveChildren(db, OrderInt(db, orderId, "id_server"));
  UpdateOrderField(db, QStringLiteral("stateopl"), state, orderId);
  for (int child : children) UpdateOrderField(db, QStringLiteral("stateopl"), state, child);
  const double paid =
      variantToDouble(db.scalar(QStringLiteral("select schetdate from zakaz where id_zakaz=?"), {orderId}));
  if (state > 0 && paid < 2000) {
    const double today = toDayNumber(ctx.today());
    UpdateOrderField(db, QStringLiteral("schetdate"), today, orderId);
    for (int child : children) UpdateOrderField(db, QStringLiteral("schetdate"), today, child);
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
  const QString name = column == PlanColumn::Workshop ? QStringLiteral("dateplan") : QStringLiteral("datedost");
  Transaction tx(db);
  UpdateOrderField(db, name, value, orderId);
  const RowSet order = ReadOrderRow(db, orderId);
  const int server = zakaz::id_server.in(order);
  if (zakaz::parent.in(order) < 1 && server > 0) OrderStore(db).SetLiveChildrenDate(server, name, value);
  tx.commit();
}

void SetPlanDate(OrdersContext& ctx, int orderId, PlanColumn column, const QDate& day, const QString& time,
                 bool notInThePast) {
  StorePlanValue(ctx, orderId, column, PlanValue(ctx, day, time, notInThePast));
}

vls::Database::Read StaffRead(StaffProfile profile, QList<StaffMember>& into) {
  QString where;
  QString order = QStringLiteral("id_index");
  switch (profile) {
    case StaffProfile::Mounter:
      where = QStringLiteral("(is_client=3 and id_profile=9)and(status=0)");
      break;
    case StaffProfile::Measurer:
      where = QStringLiteral("(status=0)and(is_client=3)and(id_profile=10)");
      order = QStringLiteral("name");
      break;
    case StaffProfile::HarpoonMaker:
      where = QStringLiteral("(id_profile=6)and(status=0)");
      break;
    case StaffProfile::Cutter:
      where = QStringLiteral("(id_profile=7)and(status=0)");
      break;
    case StaffProfile::SeamWelder:
      where = QStringLiteral("(id_profile=13)and(status=0)");
      break;
  }
  return {QStringLiteral("SELECT name, id_man from movusers where %1 order by %2").arg(where, order),
          [&into](vls::RowReader& rows) {
            into.clear();
            while (rows.next()) into << StaffMember{rows.textAt(0), rows.intAt(1)};
          }};
}

QList<StaffMember> LoadStaff(OrdersContext& ctx, StaffProfile profile) {
  QList<StaffMember> out;
  ctx.db.readTogether({StaffRead(profile, out)});
  return out;
}

void ChooseMounter(OrdersContext& ctx, int orderId, int mounterId) {
  UpdateOrderField(ctx.db, QStringLiteral("id_manmont"), mounterId, orderId);
}

QStringList LoadOrderCrew(OrdersContext& ctx, int orderServerId, int crewKind) {
  QStringList names;
  if (orderServerId < 1) return names;
  RowSet rows = ctx.db.query(
      QStringLiteral("select movusers.name,zakaz_sostav.id_index from zakaz_sostav inner join movusers on "
                     "(movusers.id_man=zakaz_sostav.id_man) where (zakaz_sostav.status=0)and(zakaz_sostav.id_zakaz=?)"
                     "and(zakaz_sostav.btype=?) order by zakaz_sostav.id_index"),
      {orderServerId, crewKind});
  for (rows.first(); !rows.eof(); rows.next()) names << movusers::name.in(rows);
  return names;
}

bool ChooseClient(OrdersContext& ctx, int orderId, int clientServerId, ClientChoice how,
                  std::optional<int> shownClient) {
  Database& db = ctx.db;
  const Settings& s = ctx.settings;
  // Nothing to write is decided before the transaction: one left uncommitted
  // would fail the action it runs in.
  // The client the order has already, from the list or the picker, writes
  // nothing: picked again it would burn a number and change the order's.
  if ((shownClient ? *shownClient : OrderInt(db, orderId, "id_client")) == clientServerId) return false;
  Transaction tx(db);
  if (clientServerId == 0) {
    UpdateOrderFields(db,
                      {{QStringLiteral("id_client"), 0},
                       {QStringLiteral("nik"), QVariant()},
                       {QStringLiteral("company"), QVariant()},
                       {QStringLiteral("name"), QVariant()},
                       {QStringLiteral("tel"), QVariant()},
                       {QStringLiteral("ulica"), QVariant()},
                       {QStringLiteral("gorod"), QVariant()},
                       {QStringLiteral("email"), QVariant()}},
                      orderId);
    tx.commit();
    return true;
  }

  // The client, its fields copied into the order and its next number go into
  // the order row in one write.
  QList<QPair<QString, QVariant>> sets{qMakePair(QStringLiteral("id_client"), QVariant(clientServerId))};
  const bool server = db.dialect().isPostgres();
  QStringList columns;
  if (s.show_client_tel == 1)
    columns = server ? QStringList{"nik", "company", "ulica", "gorod", "email"}
                     : QStringList{"nik", "company", "name", "ulica", "gorod", "email"};
  else if (!server && ctx.networked() && how == ClientChoice::List)
    columns = {"company", "name", "tel", "ulica", "gorod", "email"};
  else
    columns = {"nik", "company", "name", "tel", "ulica", "gorod", "email"};
  // Its first row is the client's own (the lowest id_client of the server id).
  const RowSet client =
      db.query(QStringLiteral("select * from client where id_server=? order by id_client"), {clientServerId});
  if (!client.isEmpty())
    for (const QString& c : columns) sets << qMakePair(c, client.value(c));

  // The client's next number (its own counter), unless numbering on a client
  // choice is switched off. The networked dealer numbers its orders in one
  // run whoever their client is: the order keeps its number.
  if (s.dis_autonumber == 0 && !ctx.networked()) {
    const QString nik =
        !client.isEmpty() && columns.contains(QLatin1String("nik"))
            ? variantToString(client::nik.value(client))
            : variantToString(db.scalar(QStringLiteral("select nik from zakaz where id_zakaz=?"), {orderId}));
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
    sets << qMakePair(QStringLiteral("numzak"), QVariant(taken.number))
         << qMakePair(QStringLiteral("numzaks"), TextValue(taken.text));
  }
  UpdateOrderFields(db, sets, orderId);
  tx.commit();
  return true;
}

void ClearClient(OrdersContext& ctx, int orderId) { UpdateOrderField(ctx.db, QStringLiteral("id_client"), 0, orderId); }

}  // namespace vls::orders
