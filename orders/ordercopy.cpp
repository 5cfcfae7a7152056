#include "orders/ordercopy.h"

#include "catalog/datacatalog.h"
#include "construct/cut/ordercut.h"
#include "geometry/multifactory.h"
#include "geometry/partlinks.h"
#include "geometry/recordparser.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/orderchangestore.h"
#include "orders/store/orderstore.h"
#include "orders/store/orderwriter.h"
#include "platform/databaseerror.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"
#include "platform/transaction.h"

namespace vls::orders {

namespace zakaz = vls::records::zakaz;
using vls::records::Set;

int ClientRowOfServerId(OrdersContext& ctx, int clientServerId) {
  return OrderChangeStore(ctx.db).FirstClientRow(clientServerId);
}

QString CopyNumberName(OrdersContext& ctx, const RowSet& source) {
  return OrderNumberName(ctx.db, zakaz::nik.in(source), zakaz::id_client.in(source), zakaz::name.in(source),
                         zakaz::company.in(source));
}

QString ProposedCopyVersion(OrdersContext& ctx, int sourceId, CopyKind kind) {
  const RowSet src = ReadOrderRow(ctx.db, sourceId);
  const QString dvers = zakaz::dvers.in(src);
  if (kind == CopyKind::Copy) return dvers;
  const int sheets = OrderChangeStore(ctx.db).LiveChildCount(zakaz::id_server.in(src));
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
  const Settings& s = ctx.settings;
  // Each column: the source's own value or a bound value.
  QList<OrderStore::CopiedColumn> own;
  records::Assignments<zakaz::Table> bound;
  const bool keepTexture = s.copy_texture == 1;
  std::optional<double> shrink;  // a sheet's shrink; the source's own for a copy
  if (sheet) {
    shrink = 0.0;
    if (keepTexture) {
      const int at = catalog ? catalog->IndexOfFactura(zakaz::id_faktura.in(src)) : -1;
      shrink = at >= 0 ? std::optional<double>(catalog->Factura(at).kpr) : std::nullopt;
    }
  }
  own << zakaz::dateplan << zakaz::id_fabrik << zakaz::numzaks << zakaz::numzak << zakaz::id_client << zakaz::id_art;
  if (sheet && !keepTexture)
    bound.push_back(Set(zakaz::id_faktura, 0));
  else
    own << zakaz::id_faktura;
  own << zakaz::id_garpun << zakaz::zakdate;
  if (sheet && !keepTexture)
    bound.push_back(Set(zakaz::id_color, 0));
  else
    own << zakaz::id_color;
  bound.push_back(Set(zakaz::nsatzak, 1));
  if (sheet)
    bound.push_back(Set(zakaz::bform, QStringLiteral("Last=4;")));
  else
    own << zakaz::bform;
  own << zakaz::datenew;
  if (sheet)
    bound.push_back(Set(zakaz::steps, int(OrderSteps::NewDrawing)));
  else
    own << zakaz::steps;
  // A copy is a new order: one made from a deleted order (among the deleted
  // orders) is live, as the copies of its part orders are.
  if (zakaz::status.in(src) == 1)
    bound.push_back(Set(zakaz::status, 0));
  else
    own << zakaz::status;
  if (sheet && shrink)
    bound.push_back(Set(zakaz::kusad, *shrink));
  else
    own << zakaz::kusad;
  own << zakaz::mshov << zakaz::prim << zakaz::id_man << zakaz::id_group << zakaz::pdiag << zakaz::cod << zakaz::nik
      << zakaz::name << zakaz::company << zakaz::ulica << zakaz::dom << zakaz::gorod << zakaz::postind << zakaz::strana
      << zakaz::email << zakaz::tel << zakaz::telmob << zakaz::faks << zakaz::primcl;
  bound.push_back(Set(zakaz::fpoint, OptionalText(fpoint)));
  own << zakaz::spayk << zakaz::splen << zakaz::splenm << zakaz::namezamer << zakaz::namesost << zakaz::nameizg
      << zakaz::shovshift;
  if (sheet && shrink)
    bound.push_back(Set(zakaz::kusady, *shrink));
  else
    own << zakaz::kusady;
  own << zakaz::primproiz << zakaz::primspis << zakaz::dost;
  if (sheet)
    bound.push_back(Set(zakaz::dkoord, std::nullopt));
  else
    own << zakaz::dkoord;
  // The drawing's rotation goes with its drawing; a sheet starts unturned.
  if (sheet)
    bound.push_back(Set(zakaz::drawturn, 0.0));
  else
    own << zakaz::drawturn;
  own << zakaz::angcurv << zakaz::fmirror << zakaz::sobr << zakaz::ksobr;
  bound.push_back(Set(zakaz::partm, false));
  bound.push_back(Set(zakaz::repcode, ctx.session.DealerCode));
  if (sheet) bound.push_back(Set(zakaz::parent, zakaz::id_server.in(src)));
  own << zakaz::zakulica;
  return int(OrderStore(ctx.db).InsertCopyOf(sourceId, own, bound));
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
  const QVariant date = OrderChangeStore(db).OrderDay(copyId);
  QList<std::pair<qint64, qint64>> keys;
  for (const PartRecord& part : CMultiFactory::PartRecordsOf(fpoint)) {
    const bool uploaded = part.ChildServerId > 0;
    const RowSet child = part.ChildOrderId <= 0 && !uploaded
                             ? RowSet()
                             : OrderChangeStore(db).PartOrderNamed(
                                   uploaded, uploaded ? part.ChildServerId : part.ChildOrderId, partStatus);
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
  const QVariant maker = TextValue(variantToString(OrderChangeStore(db).LiveUserName(ctx.session.UserId)));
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
