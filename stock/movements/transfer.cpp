/*
 * Moves goods between stores by way of a transfer order: Create writes the order and its sheet,
 * AddFilm and AddComponent put positions on it, Reserve ties those positions to batches, and Ship
 * writes them off and creates matching batches in the receiving store. The order's step (nsatzak)
 * steers what is allowed: below 3 positions can be edited, 3 means reserved, 4 and above shipped.
 * Reserve and Ship check the step in the passed row and then again through a guarded update in the
 * database, because the caller's list may be stale. After a position changes its batch, the
 * balance object brings that batch's remainder up to date within the same transaction.
 */
#include "stock/movements/transfer.h"

#include "stock/movements/movementstore.h"

#include "calc/clientprice.h"
#include "calc/positionstore.h"
#include "catalog/datacatalog.h"
#include "files/ordernumbertext.h"
#include "orders/ordernumbercounters.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/store/orderstore.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/records/client.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/records/zakaz.h"
#include "platform/schema/rowwrite.h"
#include "platform/settings.h"
#include "platform/transaction.h"
#include "stock/stockbalance.h"
#include "platform/records/sclad.h"
#include "platform/records/specdata.h"
#include "catalog/textids.h"
#include "stock/textids.h"
#include "calc/textids.h"

#include <algorithm>

namespace vls::stock {

namespace client = vls::records::client;
namespace components = vls::records::components;
namespace sclad = vls::records::sclad;
namespace speccomp = vls::records::speccomp;
namespace specdata = vls::records::specdata;
namespace zakaz = vls::records::zakaz;

namespace {

// A roll or harpoon batch that falls short of the need by less than this
// still takes the whole position.
constexpr double kRollTolerance = 0.1;

// An empty text becomes an invalid QVariant, so the column is written as null and not as an empty
// string.
QVariant TextOrNull(const QVariant& v) {
  const QString s = variantToString(v);
  return s.isEmpty() ? QVariant() : QVariant(s);
}

}  // namespace

// The quantity is rounded to 2 places before the price is applied, and only then the product to 1
// place. For 1.236 at a price of 50 this gives 1.24 * 50 = 62.0, while the unrounded quantity
// would give 61.8.
double TransferAmount(double kol, double price) { return RoundHalfEven(RoundHalfEven(kol, 2) * price, 1); }

// The catalogue may be null: names taken from it then stay blank and WidthFactor falls back to 1.
// AddFilm also copes with an empty text function and stores a blank unit.
StoreTransfer::StoreTransfer(orders::OrdersContext& ctx, StockBalance& balance, const CDataCatalog* catalog,
                             std::function<QString(vls::TextId)> text)
    : m_ctx(ctx), m_balance(balance), m_catalog(catalog), m_text(std::move(text)) {}

// ---------------------------------------------------------------- lists

QList<TransferStore> StoreTransfer::Stores() {
  RowSet rows = TransferStoreRows(m_ctx.db);
  QList<TransferStore> out;
  for (rows.first(); !rows.eof(); rows.next())
    out.append({sclad::id_sclad.in(rows), sclad::namesclad.in(rows), sclad::id_client.in(rows)});
  return out;
}

QList<TransferRow> StoreTransfer::Transfers() {
  Database& db = m_ctx.db;
  RowSet rows = LiveTransferSheets(db);
  QList<TransferRow> out;
  for (rows.first(); !rows.eof(); rows.next()) {
    TransferRow t;
    t.id_index = variantToInt(specdata::id_index.value(rows));
    t.numschet = specdata::numschet.in(rows);
    t.dateotgr = specdata::dateotgr.value(rows);
    t.allprice = specdata::allprice.in(rows);
    t.id_client = specdata::id_client.in(rows);
    t.datenakl = specdata::datenakl.value(rows);
    t.numnakl = specdata::numnakl.in(rows);
    if (!specdata::id_client.value(rows).isNull()) t.clientname = CompanyOfServerClient(db, t.id_client);
    // Two keys are kept apart here: id_zakaz is the order's server id from the sheet's link,
    // id_zakaz_d the order's own key, which the writes use. A link whose order is not found leaves
    // id_zakaz_d and the step at 0, and Delete then refuses the row.
    if (const std::optional<int> link = OrderLinkOfSheet(db, t.id_index)) {
      t.id_zakaz = *link;
      const RowSet order = OrderStepOfServerId(db, t.id_zakaz);
      t.nsatzak = order.isEmpty() ? 0 : zakaz::nsatzak.in(order);
      t.id_zakaz_d = order.isEmpty() ? 0 : int(zakaz::id_zakaz.in(order));
    }
    out.append(t);
  }
  return out;
}

QList<TransferPosition> StoreTransfer::Positions(int orderServerId) {
  Database& db = m_ctx.db;
  RowSet rows = TransferPositionsOfServerOrder(db, orderServerId);
  QList<TransferPosition> out;
  for (rows.first(); !rows.eof(); rows.next()) {
    TransferPosition p;
    p.id_index = int(speccomp::id_index.in(rows));
    p.id_spec = speccomp::id_spec.in(rows);
    p.id_comp = speccomp::id_comp.in(rows);
    p.typecomp = speccomp::typecomp.in(rows);
    p.edizm = speccomp::edizm.in(rows);
    p.Lrezerv = speccomp::Lrezerv.in(rows);
    p.Lisp = speccomp::Lisp.in(rows);
    p.Lspisan = speccomp::Lspisan.in(rows);
    p.Lprezerv = speccomp::Lprezerv.in(rows);
    p.sprice = speccomp::sprice.in(rows);
    p.sopl = speccomp::Sopl.in(rows);
    p.id_compnm = speccomp::id_compnm.in(rows);
    p.id_fakt = speccomp::id_fakt.in(rows);
    p.id_col = speccomp::id_col.in(rows);
    p.id_sclad = speccomp::id_sclad.in(rows);
    // A film's name comes from the catalogue, so an unknown texture leaves it blank and an unknown
    // colour leaves the texture alone. Other kinds are named after the first batch of their
    // article.
    if (p.typecomp == 1) {
      const int f = m_catalog ? m_catalog->IndexOfFactura(p.id_fakt) : -1;
      if (f >= 0) {
        p.namecomp = m_catalog->Factura(f).displayname;
        const int c = m_catalog->IndexOfColor(p.id_col);
        if (c >= 0) p.namecomp += QStringLiteral(" - ") + m_catalog->Color(c).name;
      }
      // Film is charged by area and everything else by quantity. A need of 10 with a width factor
      // of 3.2 has Sopl 32, so at a price of 5 the amount is 160, not 50.
      p.Kol = p.sopl;
    } else {
      p.namecomp = NameOfArticleBatches(db, p.id_compnm);
      p.Kol = p.Lprezerv;
    }
    p.Allprice = TransferAmount(p.Kol, p.sprice);
    out.append(p);
  }
  return out;
}

// Builds one list out of two reads, films and harpoons, told apart by typecomp. A film is
// identified by its texture and colour and a harpoon by its article in id_comp, which is how
// FilmBatches and AddFilm look up their batches later.
QList<FilmStockRow> StoreTransfer::FilmStock(int store, int clientId) {
  Database& db = m_ctx.db;
  QList<FilmStockRow> out;
  // Film: every live colour link of a texture that has a roll with a remainder
  // in the store (any colour of the texture qualifies it).
  RowSet film = FilmLinksInStore(db, store);
  for (film.first(); !film.eof(); film.next()) {
    FilmStockRow r;
    r.typecomp = 1;
    r.id_faktura = kTransferFilmTexture.in(film);
    r.id_color = kTransferFilmColour.in(film);
    // namecomp carries the kind as a prefix and is the sort key below; for a film, namecompout is
    // the catalogue's plain name without that prefix.
    r.namecomp = Word(txt::Material, QStringLiteral("Пленка")) + QStringLiteral(": ") +
                 kTransferFilmTextureName.in(film) + QStringLiteral(" - ") + kTransferFilmColourName.in(film);
    r.LOst = RoundHalfEven(FilmLeftInStore(db, r.id_faktura, r.id_color, store), 2);
    const int f = m_catalog ? m_catalog->IndexOfFactura(r.id_faktura) : -1;
    // Area and price are filled only for a texture the catalogue knows; the row itself is listed
    // either way, with its remainder.
    if (f >= 0) {
      r.namecompout = m_catalog->Factura(f).displayname;
      const int c = m_catalog->IndexOfColor(r.id_color);
      if (c >= 0) r.namecompout += QStringLiteral(" - ") + m_catalog->Color(c).name;
      // Uses the remainder already rounded to 2 places, so the area agrees with the length shown:
      // sfakt 320 and 12.5 left give 40.
      r.SOst = m_catalog->Factura(f).sfakt * r.LOst * 0.01;
      r.sprice = calc::GetClientPrice(db, r.id_faktura, 1, clientId, 0);
    }
    out.append(r);
  }
  RowSet harpoon = HarpoonArticlesInStore(db, store);
  for (harpoon.first(); !harpoon.eof(); harpoon.next()) {
    FilmStockRow r;
    r.typecomp = 2;
    r.id_comp = components::id_comp.in(harpoon);
    r.id_faktura = components::id_faktura.in(harpoon);
    r.id_color = components::id_color.in(harpoon);
    r.namecomp = Word(txt::Harpoon, QStringLiteral("Гарпун")) + QStringLiteral(": ") + components::namecomp.in(harpoon);
    r.namecompout = r.namecomp;
    if (r.id_comp >= 1) {
      r.LOst = RoundHalfEven(HarpoonLeftInStore(db, r.id_comp, store), 2);
      r.sprice = calc::GetClientPrice(db, r.id_comp, 2, clientId, 0);
    }
    out.append(r);
  }
  // The sort is stable, so rows of equal name keep the order in which they were read. QString's
  // operator< compares character codes and not by locale.
  std::stable_sort(out.begin(), out.end(),
                   [](const FilmStockRow& a, const FilmStockRow& b) { return a.namecomp < b.namecomp; });
  return out;
}

namespace {

// Shared by the stock list and the search, which differ only in the rows they pass in. The stock
// figure is always that of `store`, also for a found article that has nothing there.
QList<ComponentStockRow> ReadArticles(Database& db, RowSet rows, int store, int clientId) {
  QList<ComponentStockRow> out;
  for (rows.first(); !rows.eof(); rows.next()) {
    ComponentStockRow r;
    r.id_comp = components::id_comp.in(rows);
    r.namecomp = components::namecomp.in(rows);
    r.edizmer = components::edizmer.in(rows);
    if (r.id_comp > 0) r.LOst = calc::PositionStore(db).ArticleStock(r.id_comp, store);
    double own = 0;
    if (clientId > 0 && r.id_comp > 0) own = ClientComponentPrice(db, r.id_comp, clientId);
    // A client's own price counts only when it is above 0; with none stored (0) and an article
    // price of 120 the row shows 120. Without a client the lookup is skipped and the article's
    // price stands.
    r.price = own > 0 ? own : components::sprice.in(rows);
    out.append(r);
  }
  return out;
}

}  // namespace

QList<ComponentStockRow> StoreTransfer::ComponentStock(int store, int clientId) {
  return ReadArticles(m_ctx.db, ComponentArticlesInStore(m_ctx.db, store), store, clientId);
}

QList<ComponentStockRow> StoreTransfer::SearchComponents(const QString& text, int store, int clientId) {
  const QString t = text.trimmed();
  // A blank search falls back to the store's stock list; otherwise the pattern would be a bare %
  // and match every name.
  if (t.isEmpty()) return ComponentStock(store, clientId);
  QString pattern = t;
  // The backslash has to be doubled first, or the backslashes added for % and _ would be doubled
  // in turn. Typing 50%_a gives 50\%\_a, which matches those characters literally.
  pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
      .replace(QLatin1Char('%'), QStringLiteral("\\%"))
      .replace(QLatin1Char('_'), QStringLiteral("\\_"));
  // The only wildcard is the one at the end, so the text must match the beginning of a name.
  return ReadArticles(m_ctx.db, ComponentArticlesLike(m_ctx.db, pattern + QLatin1Char('%')), store, clientId);
}

namespace {

QList<BatchChoice> ReadBatches(RowSet rows) {
  QList<BatchChoice> out;
  for (rows.first(); !rows.eof(); rows.next()) out.append({components::id_comp.in(rows), components::numord.in(rows)});
  return out;
}

}  // namespace

QList<BatchChoice> StoreTransfer::FilmBatches(const FilmStockRow& row) {
  // An incomplete key, such as a film without a colour, gives an empty choice without asking the
  // database.
  if (row.typecomp == 1) {
    if (row.id_faktura < 1 || row.id_color <= 0) return {};
    return ReadBatches(FilmBatchChoices(m_ctx.db, row.id_faktura, row.id_color));
  }
  if (row.id_comp < 1) return {};
  return ReadBatches(ArticleBatchChoices(m_ctx.db, 2, row.id_comp));
}

QList<BatchChoice> StoreTransfer::ComponentBatches(int articleId) {
  if (articleId < 1) return {};
  return ReadBatches(ArticleBatchChoices(m_ctx.db, 3, articleId));
}

// ---------------------------------------------------------------- creating

int StoreTransfer::FallbackNumber(const QString& nik) {
  Database& db = m_ctx.db;
  std::optional<orders::Period> period;
  const QDate today = m_ctx.today();
  // The period decides when numbering starts again: month, quarter or year. With any other setting
  // it stays empty and the highest number of all time counts.
  switch (m_ctx.settings.type_k) {
    case 1:
      period = orders::MonthPeriod(today);
      break;
    case 2:
      period = orders::QuarterPeriod(today);
      break;
    case 3:
      period = orders::YearPeriod(today);
      break;
    default:
      break;
  }
  // The archive is searched too, since an archived order keeps its number: with 12 the highest
  // live one and 15 the highest archived one, the next number follows 15.
  const int live = HighestTransferNumber(db, nik, period, false);
  const int archived = HighestTransferNumber(db, nik, period, true);
  return orders::NumberAfter(std::max(live, archived));
}

// Returns the key of the new sheet, not of the order, or 0 when the receiving client does not
// exist. Order, number, sheet and link are written in one transaction, so a failure on the way
// leaves no order without its sheet.
int StoreTransfer::Create(int receivingClientId) {
  Database& db = m_ctx.db;
  const Settings& s = m_ctx.settings;
  Transaction tx(db);
  const RowSet receiver = TransferReceiver(db, receivingClientId);
  // Nothing written: the scope ends without dooming a command's
  // transaction that holds it.
  if (receiver.isEmpty()) {
    tx.commit();
    return 0;
  }
  const QString nik = client::nik.in(receiver);
  // Worked out before the insert below, so that the new order does not count itself as the
  // highest.
  const int fallback = FallbackNumber(nik);
  const QDateTime now = m_ctx.now();
  const QString codText = variantToString(client::cod.value(receiver));
  orders::OrderStore::TransferOrderRow row;
  row.dealerPrices = client::idprice.in(receiver) == 1;
  row.clientId = receivingClientId;
  row.number = fallback;
  row.created = toDayNumber(now);
  // Counted from the date alone, so the planned day carries no time of day, unlike `created`.
  row.planned = toDayNumber(now.date().addDays(s.day_plan));
  row.userId = m_ctx.session.UserId;
  row.userGroup = m_ctx.session.UserGroup;
  // A client without a code gets null, so that a missing code is not stored as the number 0.
  row.code = codText.isEmpty() ? QVariant() : QVariant(LeadingInt(codText));
  // The receiving client's contact texts, each null where empty.
  row.nik = TextOrNull(client::nik.value(receiver));
  row.name = TextOrNull(client::name.value(receiver));
  row.company = TextOrNull(client::company.value(receiver));
  row.ulica = TextOrNull(client::ulica.value(receiver));
  row.dom = TextOrNull(client::dom.value(receiver));
  row.gorod = TextOrNull(client::gorod.value(receiver));
  row.postind = TextOrNull(client::postind.value(receiver));
  row.strana = TextOrNull(client::strana.value(receiver));
  row.email = TextOrNull(client::email.value(receiver));
  row.tel = TextOrNull(client::tel.value(receiver));
  row.telmob = TextOrNull(client::telmob.value(receiver));
  row.faks = TextOrNull(client::faks.value(receiver));
  row.primcl = TextOrNull(client::prim.value(receiver));
  row.repcode = m_ctx.session.DealerCode;
  // The order goes in under the fallback number first because its key is needed for the later
  // writes; SetTransferOrder then stores the final number and its shown form.
  const int order = int(orders::OrderStore(db).InsertTransferOrder(row));
  const orders::TakenNumber taken = orders::TakeOrderNumber(m_ctx, int(client::id_client.in(receiver)), false);
  // A counter that returns 0 has given no number, and the fallback is used: taken 0 with fallback
  // 16 makes the order number 16.
  const int number = taken.number == 0 ? fallback : taken.number;
  // With name_numzak at 0 the client's nick is left out of the shown number.
  const QString shown = vls::files::JoinOrderNumber(s.name_numzak != 0 ? nik : QString(), taken.prefix, number);
  const QVariant user = TextOrNull(UserNameOfId(db, m_ctx.session.UserId));
  orders::OrderStore(db).SetTransferOrder(order, shown, number, user, order);

  // The transfer number: the counter row stays locked until the commit, so a
  // second workstation waits and takes the next number.
  QVariant number2;
  // Without the counter row number2 stays null, and the sheet is created with no number.
  if (NumberCountersStored(db))
    number2 = QString::number(orders::OrderNumberCounters(db).Take(orders::SdparamCounter::TransferNumber));
  const double today = toDayNumber(m_ctx.today());
  // The order list is the order's key closed by a bar: order 57 is stored as "57|".
  const int spec = int(InsertTransferSheet(db, {number2, today, QString::number(order) + QLatin1Char('|'),
                                                receivingClientId, m_ctx.session.UserId, m_ctx.session.UserGroup}));
  LinkSheetToOrder(db, spec, order);
  tx.commit();
  return spec;
}

// Marks the order deleted by its own key. False means that the row has no linked order or that the
// order was not found, and nothing was written.
bool StoreTransfer::Delete(const TransferRow& transfer) {
  if (transfer.id_zakaz_d <= 0 || transfer.id_zakaz <= 0) return false;
  orders::OrderStore(m_ctx.db).MarkDeleted(transfer.id_zakaz_d);
  return true;
}

// Returns nothing on success and a text id on refusal, as the other position calls do.
std::optional<TextId> StoreTransfer::DeletePosition(int positionId) {
  Database& db = m_ctx.db;
  Transaction tx(db);
  // A shipped position already arrived in the receiving store: giving it
  // back to the sending batch would count the material twice. The list may
  // be older than a shipment made since on another workstation.
  if (OrderStepOfPosition(db, positionId) >= 4) return TextNoEditing;
  // The balance update has to follow the mark, so that it sees the position as deleted. A position
  // not bound to a batch has no balance to correct.
  const int batch = BatchOfPosition(db, positionId);
  MarkPositionDeleted(db, positionId);
  if (batch > 0) m_balance.UpdateComponentBalance(batch);
  tx.commit();
  return std::nullopt;
}

// ---------------------------------------------------------------- positions

int StoreTransfer::NextLine(int orderId) {
  // Line numbers start at 10: a highest number of 0 or 7 gives 10, and 12 gives 13.
  const int top = calc::PositionStore(m_ctx.db).HighestNumber(orderId);
  return top >= 10 ? top + 1 : 10;
}

double StoreTransfer::WidthFactor(int textureId) const {
  // The factor turns a length into an area: sfakt 320 gives 3.2. It never returns 0: an unknown
  // texture or a width of 0 counts as 1, so the area then equals the quantity.
  const int f = m_catalog ? m_catalog->IndexOfFactura(textureId) : -1;
  const double w = f >= 0 ? m_catalog->Factura(f).sfakt * 0.01 : 1.0;
  return w == 0 ? 1.0 : w;
}

QString StoreTransfer::ArticleName(int articleId) { return NameOfArticle(m_ctx.db, articleId); }

// Keeps the order of the query, oldest batch first, which Spread and Reserve rely on. The values
// are a snapshot: later balance updates do not change the LOst held here.
QList<StoreTransfer::Bound> StoreTransfer::Candidates(RowSet rows) {
  QList<Bound> out;
  for (rows.first(); !rows.eof(); rows.next())
    out.append({components::id_comp.in(rows), components::LOst.in(rows), components::Lrezerv.in(rows),
                components::Lbrak.in(rows), components::edizmer.in(rows), components::id_compname.in(rows)});
  return out;
}

double StoreTransfer::FreeOf(const QList<Bound>& candidates) {
  // What the batches hold beyond their own safety stock and defects.
  double free = 0;
  // A batch with 10 left, 2 of safety stock and 1 defective adds 7. A batch holding less than its
  // own safety stock adds a negative amount and lowers the total.
  for (const Bound& b : candidates) free += b.LOst - b.Lrezerv - b.Lbrak;
  return free;
}

void StoreTransfer::InsertPosition(const records::Assignments<speccomp::Table>& columns) {
  records::Insert(m_ctx.db, columns);
}

namespace {

// The columns every transfer position carries; the callers add the rest.
records::Assignments<speccomp::Table> PositionBase(const TransferRow& t, int line, int store, double price) {
  using records::Set;
  // Both order keys are written because the reads differ: Positions finds its rows by the server
  // id, Reserve and Ship by the order's own key. Each position starts as live, with nothing used
  // or written off.
  return {Set(speccomp::id_servzak, t.id_zakaz),
          Set(speccomp::id_zakaz, t.id_zakaz_d),
          Set(speccomp::id_spec, line),
          Set(speccomp::Lisp, 0.0),
          Set(speccomp::Lspisan, 0.0),
          Set(speccomp::sprice, price),
          Set(speccomp::status, 0),
          Set(speccomp::Lotxod, 0.0),
          Set(speccomp::Lobrez, 0.0),
          Set(speccomp::id_server, 0),
          Set(speccomp::canupdate, true),
          Set(speccomp::id_sclad, store)};
}

// The guards both pages share, in the order of their page.
std::optional<TextId> AddGuards(const AddRequest& r, double quantity, bool componentPage) {
  // The two orders matter only when both conditions hold: for a shipped transfer within one store
  // the component page reports the same store, the film page the shipment.
  if (!r.hasTransfer) return TextNoTransfer;
  const bool shipped = r.transfer.nsatzak >= 4;
  const bool same = r.sendingIndex == r.receivingIndex;
  if (componentPage) {
    if (same) return TextSameStore;
    if (shipped) return TextShipped;
  } else {
    if (shipped) return TextShipped;
    if (same) return TextSameStore;
  }
  // stockLOst is the remainder in the selected stock row, so this is a first check only; the
  // comparison with the batches follows in the callers.
  if (r.stockLOst <= 0 || quantity <= 0) return TextNotEnoughGoods;
  return std::nullopt;
}

// Not to be confused with the class calc::PositionStore used elsewhere here. It picks the store of
// a new position: that of the currently selected position if there is one, otherwise the sending
// store.
int PositionStore(const AddRequest& r) {
  return r.currentPositionStore.isValid() ? variantToInt(r.currentPositionStore) : r.sendingStore;
}

}  // namespace

// Takes from the batches in the given order until the quantity is used up. With batches of 5, 4
// and 10 and a quantity of 7, `place` gets 5 and then 2, and the third batch is not touched.
// Callers compare the quantity with FreeOf first, as a remainder that no batch covers is not
// reported here.
void StoreTransfer::Spread(const QList<Bound>& candidates, double quantity,
                           const std::function<void(const Bound&, double)>& place) {
  double rest = quantity;
  for (const Bound& b : candidates) {
    const double q = std::min(b.LOst, rest);
    place(b, q);
    // Comes after `place`, so that the balance already includes the position just written.
    m_balance.UpdateComponentBalance(b.id_comp);
    rest -= q;
    if (rest <= 0) break;
  }
}

std::optional<TextId> StoreTransfer::AddFilm(const AddRequest& request, const FilmStockRow& row) {
  const double quantity = LeadingNumber(request.quantityText);
  if (const std::optional<TextId> refused = AddGuards(request, quantity, false)) return refused;
  const double price = LeadingNumber(request.priceText);
  const int store = PositionStore(request);
  const TransferRow& t = request.transfer;
  Database& db = m_ctx.db;
  Transaction tx(db);
  const int line = NextLine(t.id_zakaz_d);
  const double width = WidthFactor(row.id_faktura);
  const QString unit = m_text ? m_text(row.typecomp == 2 ? txt::M : txt::M2) : QString();
  // Writes one position for a batch, or for none when `batch` is 0; only a position with a batch
  // gets a write-off date. The area follows the part `q` and not the whole quantity.
  auto position = [&](int batch, double q, double reserved) {
    records::Assignments<speccomp::Table> c = PositionBase(t, line, store, price);
    c.push_back(records::Set(speccomp::id_comp, batch));
    c.push_back(records::Set(speccomp::typecomp, row.typecomp));
    c.push_back(records::Set(speccomp::edizm, unit));
    c.push_back(records::Set(speccomp::Lrezerv, reserved));
    c.push_back(records::Set(speccomp::Sopl, width * q));
    c.push_back(records::Set(speccomp::Lprezerv, q));
    c.push_back(records::Set(speccomp::id_fakt, row.id_faktura));
    c.push_back(records::Set(speccomp::id_col, row.id_color));
    c.push_back(records::Set(speccomp::id_compnm, row.id_comp));
    if (batch > 0) c.push_back(records::Set(speccomp::datespis, toDayNumber(m_ctx.today())));
    InsertPosition(c);
  };
  // Before the reservation the film or harpoon is entered as one position with no batch and
  // nothing reserved; Reserve finds the batch later.
  if (t.nsatzak < 3) {
    position(0, quantity, 0);
    tx.commit();
    return std::nullopt;
  }
  QList<Bound> candidates;
  if (request.batchId > 0)
    candidates = Candidates(FreeBatchOfKey(db, request.batchId, row.typecomp == 1 ? 1 : 2));
  else if (row.typecomp == 1)
    candidates = Candidates(FreeFilmBatches(db, row.id_faktura, row.id_color));
  else
    candidates = Candidates(FreeHarpoonBatches(db, row.id_comp));
  // Tested before Spread writes anything, so a refusal leaves no partial positions behind.
  if (quantity > FreeOf(candidates)) return TextOverRemainder;
  // The positions made here all share one line number. A quantity of 7 split into 5 and 2 at a
  // factor of 3.2 gives areas of 16 and 6.4, together the 22.4 of the whole.
  Spread(candidates, quantity, [&](const Bound& b, double q) { position(b.id_comp, q, q); });
  tx.commit();
  return std::nullopt;
}

std::optional<TextId> StoreTransfer::AddComponent(const AddRequest& request, const ComponentStockRow& row) {
  const double quantity = LeadingNumber(request.quantityText);
  if (const std::optional<TextId> refused = AddGuards(request, quantity, true)) return refused;
  const double price = LeadingNumber(request.priceText);
  const int store = PositionStore(request);
  const TransferRow& t = request.transfer;
  Database& db = m_ctx.db;
  Transaction tx(db);
  const int line = NextLine(t.id_zakaz_d);
  // Unlike film, a component has its quantity in Lrezerv from the start and no area; the write-off
  // date is set only once the order is reserved.
  auto position = [&](int batch, double q, int article) {
    records::Assignments<speccomp::Table> c = PositionBase(t, line, store, price);
    c.push_back(records::Set(speccomp::id_comp, batch));
    c.push_back(records::Set(speccomp::typecomp, 3));
    c.push_back(records::Set(speccomp::edizm, row.edizmer));
    c.push_back(records::Set(speccomp::Lrezerv, q));
    c.push_back(records::Set(speccomp::Sopl, 0.0));
    c.push_back(records::Set(speccomp::Lprezerv, q));
    c.push_back(records::Set(speccomp::id_fakt, 0));
    c.push_back(records::Set(speccomp::id_col, 0));
    c.push_back(records::Set(speccomp::id_compnm, article));
    if (t.nsatzak >= 3) c.push_back(records::Set(speccomp::datespis, toDayNumber(m_ctx.today())));
    InsertPosition(c);
  };
  if (t.nsatzak < 3) {
    // A chosen batch is kept on the position here, and Reserve then draws on that batch alone.
    position(request.batchId, quantity, row.id_comp);
    tx.commit();
    return std::nullopt;
  }
  const QList<Bound> candidates = request.batchId > 0 ? Candidates(FreeComponentBatchOfKey(db, request.batchId))
                                                      : Candidates(FreeComponentBatches(db, row.id_comp));
  if (quantity > FreeOf(candidates)) return TextOverRemainder;
  // The article is taken from the batch itself, since a batch chosen by key brings its own.
  Spread(candidates, quantity, [&](const Bound& b, double q) { position(b.id_comp, q, b.id_compname); });
  tx.commit();
  return std::nullopt;
}

// ---------------------------------------------------------------- reserving

QList<TextId> StoreTransfer::Reserve(const TransferRow& transfer, int factoryId) {
  // The returned texts are notices, not refusals, except for the missing order link: shortages are
  // collected while the reservation goes on and is committed. An empty list means that there was
  // nothing to report, or that the transfer was already reserved.
  if (transfer.id_zakaz == 0) return {TextNoOrderLink};
  if (transfer.nsatzak >= 3) return {};
  Database& db = m_ctx.db;
  const int order = transfer.id_zakaz_d;
  Transaction tx(db);
  // Must be read before the guard below changes the stored step; SetInProduction is told at the
  // end whether it was 1.
  const int before = calc::PositionStore(db).StoredStep(order).value_or(0);
  // The guard: a second workstation reserving at the same moment waits for
  // this row and then finds the transfer reserved.
  if (!orders::OrderStore(db).MarkReservedIfNot(order)) {
    tx.commit();  // nothing written
    return {};
  }
  QList<TextId> texts;
  const double today = toDayNumber(m_ctx.today());
  RowSet positions = TransferPositionsOfOrder(db, order);
  for (positions.first(); !positions.eof(); positions.next()) {
    const int id = int(speccomp::id_index.in(positions));
    const int kind = speccomp::typecomp.in(positions);
    const int bound = speccomp::id_comp.in(positions);
    const int store = speccomp::id_sclad.in(positions);
    const double need = speccomp::Lprezerv.in(positions);
    // Kinds above 3 are not kept in batches, so their need is reserved without looking for stock.
    if (kind > 3) {
      ReservePositionNeed(db, id);
      continue;
    }
    if (kind == 1 || kind == 2) {
      // One roll or harpoon batch takes the whole position.
      const double least = need - kRollTolerance;
      // A batch must hold more than `least`: for a need of 10 one with 9.95 qualifies and one with
      // 9.8 does not.
      QList<Bound> found;
      if (bound >= 1) found = Candidates(BatchOfKeyHolding(db, kind, bound, least, store));
      // A film whose own batch falls short may move to another roll of the same texture and
      // colour. A harpoon bound to a batch stays with it, and only an unbound one is searched for
      // by article.
      if (found.isEmpty() && (kind == 1 || bound < 1)) {
        if (kind == 1)
          found = Candidates(
              FilmBatchesHolding(db, speccomp::id_fakt.in(positions), speccomp::id_col.in(positions), least, store));
        else
          found = Candidates(HarpoonBatchesHolding(db, speccomp::id_compnm.in(positions), least, store));
      }
      // The position is left as it was and the loop goes on with the others; only a film adds a
      // text.
      if (found.isEmpty()) {
        if (kind == 1) texts << TextNoFilm;
        continue;
      }
      const Bound& b = found.first();
      // A roll short of the need by less than the tolerance is taken whole:
      // the position moves what the roll holds, so its balance ends at 0,
      // never below.
      const double take = std::min(need, b.LOst);
      // The share shrinks the area along with the length: a need of 10 met by 9.95 gives 0.995, so
      // an area of 32 becomes 31.84. A need of 0 takes the share 1, which avoids dividing by zero.
      BindPositionToRoll(db, id, b.id_comp, take, need > 0 ? take / need : 1.0, today);
      // When the position has moved to another batch, the former one is recalculated too, or it
      // would go on counting this position.
      if (bound >= 1 && bound != b.id_comp) m_balance.RecalcComponentBalance(bound);
      m_balance.UpdateComponentBalance(b.id_comp);
      continue;
    }
    // Components: spread over as many batches as the need takes, oldest first.
    const QList<Bound> candidates =
        bound >= 1 ? Candidates(ComponentBatchOfKeyInStore(db, store, bound))
                   : Candidates(ComponentBatchesInStore(db, store, speccomp::id_compnm.in(positions)));
    double held = 0;
    for (const Bound& b : candidates) held += b.LOst;
    // Only reports the shortage; the loop below still hands out what there is.
    if (held < need) texts << TextComponentsShort;
    int line = NextLine(order);
    const double price = speccomp::sprice.in(positions);
    // Adds a further position for a part that the original row cannot hold, with the same store
    // and price. An undated part, one without a batch, gets 0 as its write-off date.
    auto split = [&](int batch, double q, const QString& unit, int article, bool dated) {
      records::Assignments<speccomp::Table> c = PositionBase(transfer, line, store, price);
      c.push_back(records::Set(speccomp::id_comp, batch));
      c.push_back(records::Set(speccomp::typecomp, 3));
      c.push_back(records::Set(speccomp::edizm, unit));
      c.push_back(records::Set(speccomp::Lrezerv, q));
      c.push_back(records::Set(speccomp::Sopl, 0.0));
      c.push_back(records::Set(speccomp::Lprezerv, q));
      c.push_back(records::Set(speccomp::id_fakt, 0));
      c.push_back(records::Set(speccomp::id_col, 0));
      c.push_back(records::Set(speccomp::id_compnm, article));
      c.push_back(records::Set(speccomp::datespis, dated ? today : 0.0));
      InsertPosition(c);
    };
    double rest = need;
    // The original row takes the first batch and each further batch gets a new position. A need of
    // 10 with batches of 4, 3 and 2 leaves 4 on the row and adds positions of 3, 2 and a last 1
    // without a batch. With 8 in the third batch, that batch covers the remaining 3 and the loop
    // ends.
    for (int k = 0; k < candidates.size(); ++k) {
      const Bound& b = candidates.at(k);
      if (b.LOst >= rest) {
        if (k == 0)
          BindPositionWholeToBatch(db, id, b.id_comp, today);
        else
          split(b.id_comp, rest, b.edizmer, b.id_compname, true);
        m_balance.UpdateComponentBalance(b.id_comp);
        break;
      }
      if (k == 0) {
        BindPositionPartToBatch(db, id, b.id_comp, b.LOst, today);
      } else {
        split(b.id_comp, b.LOst, b.edizmer, b.id_compname, true);
        ++line;
      }
      m_balance.UpdateComponentBalance(b.id_comp);
      // Reached with a remainder only at the last batch, when all of them together fall short; the
      // rest is kept as a position with batch 0, so the order still shows the full need.
      if (k == candidates.size() - 1 && rest - b.LOst > 0) {
        split(0, rest - b.LOst, b.edizmer, b.id_compname, false);
        ++line;
      }
      rest -= b.LOst;
    }
    if (candidates.isEmpty() && bound >= 1) {
      // The bound batch holds nothing: the need stays reserved without a
      // batch rather than driving that batch below zero.
      UnbindPosition(db, id);
      m_balance.RecalcComponentBalance(bound);
    }
    // Runs for each component position, with or without a batch, and comes last because it
    // reserves the need as the bindings above left it.
    ReservePositionNeedOn(db, id, today);
  }
  const double now = toDayNumber(m_ctx.now());
  const int user = m_ctx.session.UserId;
  orders::OrderStore(db).SetInProduction(order, user, factoryId, now, before == 1);
  tx.commit();
  return texts;
}

// ---------------------------------------------------------------- shipping

std::optional<TextId> StoreTransfer::Ship(const TransferRow& transfer, int receivingStore) {
  if (transfer.id_zakaz == 0) return TextNoOrderLink;
  // Only a reserved transfer ships; at any other step the call does nothing and reports no text.
  if (transfer.nsatzak != 3) return std::nullopt;
  Database& db = m_ctx.db;
  const int order = transfer.id_zakaz_d;
  const double now = toDayNumber(m_ctx.now());
  Transaction tx(db);
  // The guard: of two workstations shipping at once, the second waits for
  // this row and then finds it shipped, and ships nothing.
  if (!orders::OrderStore(db).MarkShippedIfReserved(order, m_ctx.session.UserId, now)) {
    tx.commit();  // nothing written
    return std::nullopt;
  }
  const double today = toDayNumber(m_ctx.today());
  RowSet positions = TransferPositionsOfOrder(db, order);
  for (positions.first(); !positions.eof(); positions.next()) {
    // The quantity that arrives is the need as read before ShipPosition changes the row.
    const double need = speccomp::Lprezerv.in(positions);
    ShipPosition(db, int(speccomp::id_index.in(positions)));
    if (speccomp::typecomp.in(positions) >= 4) continue;
    const int batch = speccomp::id_comp.in(positions);
    // A position without a batch is still marked as shipped, but with no source batch nothing
    // arrives for it.
    if (batch <= 0) continue;
    const int article = speccomp::id_compnm.in(positions);
    m_balance.RecalcComponentBalance(batch);
    const RowSet source = SourceOfBatch(db, batch);
    // Nothing arrives for a position that moved nothing: no batch of zero.
    if (source.isEmpty() || need <= 0) continue;
    // Each shipped position makes its own batch, even when two drew on the same source. Kind,
    // unit, supplier, texture, colour and prices come from the source; quantity and article come
    // from the position.
    ArrivedBatch arrived;
    arrived.typecomp = components::typecomp.value(source);
    // The name is that of the article; a position without one, or with an empty name, leaves it
    // null.
    arrived.namecomp = article > 0 ? TextOrNull(ArticleName(article)) : QVariant();
    arrived.edizmer = components::edizmer.value(source);
    arrived.postav = components::postav.value(source);
    arrived.id_faktura = components::id_faktura.value(source);
    arrived.id_color = components::id_color.value(source);
    arrived.sprice1 = components::sprice1.value(source);
    arrived.sprice2 = components::sprice2.value(source);
    arrived.sprice3 = components::sprice3.value(source);
    arrived.datepost = today;
    arrived.quantity = need;
    arrived.id_compname = article;
    arrived.id_sclad = receivingStore;
    const int created = int(InsertArrivedBatch(db, arrived));
    // The new batch is addressable at once, in the same transaction.
    AddressArrivedBatch(db, created);
  }
  tx.commit();
  return std::nullopt;
}

std::optional<TextId> StoreTransfer::EditPosition(const TransferRow& transfer, const TransferPosition& position,
                                                  double quantity, double price, const QString& unit, int store) {
  // Checks the caller's row first, which saves a query when it already shows the transfer as
  // reserved.
  if (transfer.nsatzak >= 3) return TextNoEditing;
  // The list may be older than a reservation made since on another
  // workstation: a reserved position changed here would leave its batch
  // holding the quantity it had.
  if (calc::PositionStore(m_ctx.db).StoredStep(transfer.id_zakaz_d).value_or(0) >= 3) return TextNoEditing;
  // A film's area is recalculated with its quantity, or the amount would still follow the old
  // area: 4 at a factor of 3.2 is stored with 12.8. For the other kinds an empty unit is written
  // as null.
  if (position.typecomp == 1)
    UpdateFilmPosition(m_ctx.db, position.id_index, store, quantity, quantity * WidthFactor(position.id_fakt), price);
  else
    UpdateArticlePosition(m_ctx.db, position.id_index, store, unit.isEmpty() ? QVariant() : QVariant(unit), quantity,
                          price);
  return std::nullopt;
}

}  // namespace vls::stock
