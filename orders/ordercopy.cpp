#include "orders/ordercopy.h"

#include "catalog/datacatalog.h"
#include "construct/cut/ordercut.h"
#include "geometry/multifactory.h"
#include "geometry/partlinks.h"
#include "geometry/recordparser.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/orderstore.h"
#include "orders/orderwriter.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"
#include "platform/transaction.h"

namespace vls::orders {

namespace zakaz = vls::records::zakaz;

int ClientRowOfServerId(OrdersContext& ctx, int clientServerId) {
  return variantToInt(
      ctx.db.scalar(QStringLiteral("select min(id_client) from client where id_server=?"), {clientServerId}));
}

QString CopyNumberName(OrdersContext& ctx, const RowSet& source) {
  return OrderNumberName(ctx.db, zakaz::nik.in(source), zakaz::id_client.in(source), zakaz::name.in(source),
                         zakaz::company.in(source));
}

QString ProposedCopyVersion(OrdersContext& ctx, int sourceId, CopyKind kind) {
  const RowSet src = ReadOrderRow(ctx.db, sourceId);
  const QString dvers = zakaz::dvers.in(src);
  if (kind == CopyKind::Copy) return dvers;
  const int sheets = variantToInt(ctx.db.scalar(
      QStringLiteral("select count(id_zakaz) from zakaz where status=0 and parent=?"), {zakaz::id_server.in(src)}));
  const QString n = QString::number(sheets + 1);
  return dvers.isEmpty() ? n : dvers.section(QLatin1Char('-'), 0, 0) + QLatin1Char('-') + n;
}

NumberingRequest CopyNumbering(OrdersContext& ctx, const RowSet& src, int copyId) {
  NumberingRequest numbering;
  numbering.countingClient = ClientRowOfServerId(ctx, zakaz::id_client.in(src));
  numbering.name = CopyNumberName(ctx, src);
  numbering.fmultfakt = variantToInt(zakaz::fmultfakt.value(src));
  numbering.orderId = copyId;
  return numbering;
}

QString ProposedCopyNumber(OrdersContext& ctx, int sourceId, CopyKind kind) {
  const RowSet src = ReadOrderRow(ctx.db, sourceId);
  if (kind == CopyKind::Sheet || ctx.settings.block_copy_numzak == 1)
    return KeptNumberText(ctx, zakaz::numzak.in(src), CopyNumberName(ctx, src));
  return NumberOrder(ctx, CopyNumbering(ctx, src, 0), true).text;
}

QString OrderNumberOf(OrdersContext& ctx, int orderId) {
  const RowSet row = ReadOrderRow(ctx.db, orderId);
  const QString text = zakaz::numzaks.in(row);
  return text.isEmpty() ? variantToString(zakaz::numzak.value(row)) : text;
}

std::optional<QString> CopyPartText(const QString& fpoint) {
  if (fpoint.isEmpty()) return std::nullopt;
  // The parts keep their shapes; their links go until the copy's own part
  // orders are made.
  QList<std::pair<qint64, qint64>> none(vls::geo::CountLinkedRecords(fpoint), {0, 0});
  const QString text = vls::geo::PointLinkedRecords(fpoint, none);
  if (text.isEmpty()) return std::nullopt;
  return text;
}

namespace {

// The insert-select of a copy or sheet of the row `src` (order `sourceId`)
// with the part text `fpoint`; the new row's key.
int InsertCopyRow(OrdersContext& ctx, const RowSet& src, int sourceId, bool sheet, const CDataCatalog* catalog,
                  const QVariant& fpoint) {
  Database& db = ctx.db;
  const Settings& s = ctx.settings;
  // Each column: the source's own value (its name) or a bound value.
  QStringList columns, values;
  QVariantList params;
  auto own = [&](const char* column) {
    columns << QString::fromLatin1(column);
    values << QString::fromLatin1(column);
  };
  auto bound = [&](const char* column, const QVariant& value) {
    columns << QString::fromLatin1(column);
    values << QStringLiteral("?");
    params << value;
  };
  const bool keepTexture = s.copy_texture == 1;
  QVariant shrink;  // a sheet's shrink; the source's own for a copy
  if (sheet) {
    shrink = 0.0;
    if (keepTexture) {
      const int at = catalog ? catalog->IndexOfFactura(zakaz::id_faktura.in(src)) : -1;
      shrink = at >= 0 ? QVariant(catalog->Factura(at).kpr) : QVariant();
    }
  }
  for (const char* c : {"dateplan", "id_fabrik", "numzaks", "numzak", "id_client", "id_art"}) own(c);
  if (sheet && !keepTexture)
    bound("id_faktura", 0);
  else
    own("id_faktura");
  own("id_garpun");
  own("zakdate");
  if (sheet && !keepTexture)
    bound("id_color", 0);
  else
    own("id_color");
  bound("nsatzak", 1);
  if (sheet)
    bound("bform", QStringLiteral("Last=4;"));
  else
    own("bform");
  own("datenew");
  if (sheet)
    bound("steps", int(OrderSteps::NewDrawing));
  else
    own("steps");
  // A copy is a new order: one made from a deleted order (among the deleted
  // orders) is live, as the copies of its part orders are.
  if (zakaz::status.in(src) == 1)
    bound("status", 0);
  else
    own("status");
  if (sheet && shrink.isValid())
    bound("kusad", shrink);
  else
    own("kusad");
  for (const char* c : {"mshov", "prim", "id_man", "id_group", "pdiag", "cod", "nik", "name", "company", "ulica", "dom",
                        "gorod", "postind", "strana", "email", "tel", "telmob", "faks", "primcl"})
    own(c);
  bound("fpoint", fpoint);
  for (const char* c : {"spayk", "splen", "splenm", "namezamer", "namesost", "nameizg", "shovshift"}) own(c);
  if (sheet && shrink.isValid())
    bound("kusady", shrink);
  else
    own("kusady");
  for (const char* c : {"primproiz", "primspis", "dost"}) own(c);
  if (sheet)
    bound("dkoord", QVariant());
  else
    own("dkoord");
  // The drawing's rotation goes with its drawing; a sheet starts unturned.
  if (sheet)
    bound("drawturn", 0.0);
  else
    own("drawturn");
  for (const char* c : {"angcurv", "fmirror", "sobr", "ksobr"}) own(c);
  bound("partm", 0);
  bound("repcode", ctx.session.DealerCode);
  if (sheet) bound("parent", zakaz::id_server.in(src));
  own("zakulica");
  QStringList quoted;
  for (const QString& c : columns) quoted << OrderColumn(c);
  QStringList selected;
  for (const QString& v : values) selected << (v == QLatin1String("?") ? v : OrderColumn(v));
  params << sourceId;
  return int(db.insertReturningKey(QStringLiteral("insert into zakaz(%1) select %2 from zakaz where id_zakaz=?")
                                       .arg(quoted.join(QLatin1Char(',')), selected.join(QLatin1Char(','))),
                                   params, QStringLiteral("id_zakaz")));
}

// Whether new rows take their own key as their server key at once.
bool OwnServerKeys(OrdersContext& ctx) { return ctx.numbersOwnRows(); }

// The part orders of a copied divided ceiling, found through the source's
// part text `fpoint`: each part order copied as a part of the copy (its
// number and date, the source's place), its cut figures laid as opening it
// lays them; the copy's part text is the source's pointed at them. The part
// orders copied are the live ones, those of a deleted ceiling the ones
// deleted with it (`deletedSource`). A part whose order is gone keeps no link.
void CopyPartOrders(OrdersContext& ctx, const QString& fpoint, bool deletedSource, int copyId, int number,
                    const QVariant& numberText, const QVariant& maker) {
  Database& db = ctx.db;
  const int partStatus = deletedSource ? 1 : 0;
  const QVariant date = db.scalar(QStringLiteral("select zakdate from zakaz where id_zakaz=?"), {copyId});
  QList<std::pair<qint64, qint64>> keys;
  for (const PartRecord& part : CMultiFactory::PartRecordsOf(fpoint)) {
    const bool uploaded = part.ChildServerId > 0;
    const RowSet child = part.ChildOrderId <= 0 && !uploaded
                             ? RowSet()
                             : db.query(uploaded ? QStringLiteral("select id_zakaz, dvers from zakaz where id_server=? "
                                                                  "and status=? and partm=1 order by id_zakaz")
                                                 : QStringLiteral("select id_zakaz, dvers from zakaz where id_zakaz=? "
                                                                  "and status=? and partm=1"),
                                        {uploaded ? part.ChildServerId : part.ChildOrderId, partStatus});
    if (child.isEmpty()) {
      keys.append({0, 0});
      continue;
    }
    const int sourceChild = zakaz::id_zakaz.in(child);
    const RowSet src = ReadOrderRow(db, sourceChild);
    const int id = InsertCopyRow(ctx, src, sourceChild, false, nullptr, QVariant());
    OrderStore store(db);
    store.StartCopiedOrder(id, date, number);
    store.SetVersion(id, zakaz::dvers.value(child));
    store.SetCopyNumberForUpload(id, number, numberText, maker);
    const int serverKey = OwnServerKeys(ctx) ? id : 0;
    store.SetImportedPartKeys(id, number, numberText, serverKey);
    vls::cut::StoreFiguresOfStoredOrder(db, id, ctx.settings);
    keys.append({id, serverKey});
  }
  OrderStore(db).SetPartsRecord(copyId, vls::geo::PointLinkedRecords(fpoint, keys));
}

}  // namespace

int CopyOrder(OrdersContext& ctx, int sourceId, CopyKind kind, const QString& version, const CDataCatalog* catalog) {
  Database& db = ctx.db;
  const Settings& s = ctx.settings;
  const bool sheet = kind == CopyKind::Sheet;
  Transaction tx(db);
  LockNumbering(db);
  const RowSet src = ReadOrderRow(db, sourceId);
  if (src.isEmpty()) throw DatabaseError(QStringLiteral("The order to copy no longer exists."));
  QVariant parts;
  if (!sheet)
    if (const std::optional<QString> text = CopyPartText(zakaz::fpoint.in(src))) parts = *text;
  const int id = InsertCopyRow(ctx, src, sourceId, sheet, catalog, parts);

  const int sourceNumber = zakaz::numzak.in(src);
  const QString vers = version.trimmed();
  OrderStore store(db);
  if (sheet) {
    if (vers.isEmpty())
      store.StartCopiedSheet(id, sourceNumber);
    else
      store.StartCopiedSheetVersion(id, sourceNumber, vers);
  } else {
    store.StartCopiedOrder(id, DayValue(ctx.now()), sourceNumber);
    if (!vers.isEmpty()) store.SetVersion(id, vers);
  }

  // A sheet keeps its base order's number, and so may a copy; any other
  // copy is numbered as every new order is (a client that came without its
  // counter numbers it 1, not 0).
  int number = sourceNumber;
  QString text;
  if (sheet || s.block_copy_numzak == 1) {
    // A sheet still takes its number from the counter, which it lets go.
    if (sheet && s.block_copy_numzak != 1)
      TakeOrderNumber(ctx, ClientRowOfServerId(ctx, zakaz::id_client.in(src)), false, EmptyCounter::StartsAtOne);
    text = KeptNumberText(ctx, number, CopyNumberName(ctx, src));
  } else {
    const OrderNumber taken = NumberOrder(ctx, CopyNumbering(ctx, src, id));
    number = taken.number;
    text = taken.text;
  }
  const QVariant maker = TextValue(variantToString(db.scalar(
      QStringLiteral("select name from movusers where id_man=? and status=0 order by name"), {ctx.session.UserId})));
  if (OwnServerKeys(ctx)) {
    store.SetCopyNumber(id, number, TextValue(text), maker);
    store.FillMissingServerIds();
  } else {
    store.SetCopyNumberForUpload(id, number, TextValue(text), maker);
  }
  // A divided ceiling is copied with its parts' orders.
  if (!sheet && zakaz::spayk.in(src) && !parts.isNull())
    CopyPartOrders(ctx, zakaz::fpoint.in(src), zakaz::status.in(src) == 1, id, number, TextValue(text), maker);
  tx.commit();
  return id;
}

}  // namespace vls::orders
