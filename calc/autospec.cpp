/*
 * Turns one order row into specification rows and inserts them in the database one at a time. A
 * zakaz row is first flattened into an Order, and CalcOrderSpec then picks the joined, full or
 * mounting path. The steps on each path look up a batch or catalogue entry, price it for the
 * order's client, fill a SpecRow and pass it to Write. LinkPass reads the stored positions back,
 * so it has to follow the steps that write them, and the stamping comes last. The steps share
 * m_today, set before any of them runs, and the notice list, which grows until the caller clears
 * it.
 */
#include "calc/autospec.h"

#include "calc/clientprice.h"
#include "calc/estimate.h"
#include "calc/positionstore.h"
#include "calc/pricestore.h"
#include "catalog/datacatalog.h"
#include "construct/cut/seamrecord.h"
#include "mounting/mountelements.h"
#include "geometry/multifactory.h"
#include "orders/ordernumbering.h"
#include "orders/store/orderstore.h"
#include "platform/sqldialect.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/transaction.h"
#include "stock/stockbalance.h"
#include "catalog/textids.h"
#include "calc/textids.h"

#include <QDate>

#include <array>
#include <cmath>

namespace vls::calc {

namespace components = vls::records::components;
namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;

namespace {

constexpr TextId kTextM2 = txt::M2;                                // " м2"
constexpr TextId kTextM = txt::M;                                  // " м"
constexpr TextId kTextPieces = txt::Pc;                            // "шт."
constexpr TextId kTextFilmOut = txt::FilmSpecifiedArticleEnded;    // film of the article is out of stock
constexpr TextId kTextPartsOpen = txt::PartsMultiTexturedCeiling;  // parts of the joined ceiling without texture
constexpr TextId kTextPartNotCut = txt::PartOrderNotCut;        // %1 a part order of the joined ceiling that has no cut
constexpr TextId kTextNoTexture = txt::TextureColorNotDefined;  // texture or colour unknown
constexpr TextId kTextNoTextureChosen = txt::NoTextureChosenOrder;  // the order has no texture: no film position

constexpr int kFirstMountingNumber = 109;

double Round2(double value) { return MoneyRound(value, -2); }

}  // namespace

// The order row as the calculation reads it.
struct AutoSpec::Order {
  int id_zakaz = 0;
  int id_server = 0;
  // Added to pusad for the harpoon of a joined ceiling; a plain order's harpoon is figured from
  // pusad alone.
  double dcut = 0;
  QString bform;
  double sform = 0;
  bool spayk = false;
  int id_faktura = 0;
  int id_color = 0;
  double splenm = 0;
  int id_client = 0;
  double pusad = 0;
  int dang = 0;
  int id_garpun = 0;
  double pform = 0, pdug = 0, pcut = 0;
  double sopl = 0, lotxod = 0, lobrez = 0;
  bool fmultfakt = false;
  double lpshov = 0;
  // Read on the joined path only, where it yields the list of part orders.
  QString fpoint;
};

// With parallel strips any reference above 0 asks for the markup, with perpendicular ones just 1,
// 2, 5 and 6. Otherwise the offset decides: perpendicular with reference 3 needs the markup for an
// offset of "12" but not for "0" or an empty text.
bool SeamMarkupNeeded(bool parallel, bool perpendicular, int referenceIndex, const QString& offsetText) {
  if (parallel && referenceIndex > 0) return true;
  if (perpendicular && (referenceIndex == 1 || referenceIndex == 2 || referenceIndex == 5 || referenceIndex == 6))
    return true;
  return LeadingNumber(offsetText.trimmed()) > 0;
}

bool SeamMarkupNeeded(const QString& drawingText) {
  const vls::cut::SeamSettings s = vls::cut::SeamSettingsOfText(drawingText);
  // The two flags are opposites here, so exactly one of the strip rules applies to a stored
  // drawing.
  return SeamMarkupNeeded(!s.perpendicular(), s.perpendicular(), s.reference, s.offsetText);
}

// harpoonChoiceIds has no source in Settings and keeps its three -1 items. Until the caller fills
// it, harpoon choices 4 to 9 lie past its end and find neither a batch nor an article.
AutoSpecSettings AutoSpecSettings::From(const Settings& s) {
  AutoSpecSettings a;
  a.kgarpun = s.kgarpun;
  a.harpoon_pusad = s.harpoon_pusad;
  a.fl_chbaget = s.fl_chbaget;
  a.id_chbaget = s.id_chbaget;
  a.min_price = s.min_price;
  a.nopl_ang = s.nopl_ang;
  a.packQuantity = s.kolupak;
  a.defaultComponents = s.DefaultComponents;
  return a;
}

// The small step down is taken before rounding, so a real excess of less than 1e-9 is dropped as
// well.
double CeilWhole(double value) { return std::ceil(value - 1e-9); }

std::optional<double> BaguetteLength(const QString& name, double pform) {
  const auto begins = [&name](const QString& prefix) {
    QString small = prefix;
    small[0] = small[0].toLower();
    return name.startsWith(prefix) || name.startsWith(small);
  };
  std::optional<double> length;
  // The prefixes overlap: a name starting with "Багет2.5" also starts with "Багет2" and "Багет".
  // The later test overwrites the earlier result, so the longer prefixes must stay below the
  // shorter ones. For a pform of 13.2 the four lines give 14, 14 (7 bars of 2), 15 (6 bars of 2.5)
  // and 13.5 (9 bars of 1.5).
  if (begins(QStringLiteral("Багет"))) length = CeilWhole(pform);
  if (begins(QStringLiteral("Багет2"))) length = 2.0 * CeilWhole(pform * 0.5);
  if (begins(QStringLiteral("Багет2.5"))) length = 2.5 * CeilWhole(pform * 0.4);
  if (begins(QStringLiteral("Багет1.5"))) length = 1.5 * CeilWhole(pform * 2.0 / 3.0);
  return length;
}

std::optional<int> FirstParamsField(const QString& params) {
  const qsizetype bar = params.indexOf(u'|');
  // Covers both a missing bar (-1) and a bar in first place (0), which means an empty field. The
  // caller then keeps its default, whereas "0|" is a real value of 0.
  if (bar <= 0) return std::nullopt;
  return LeadingInt(QStringView(params).left(bar));
}

QList<JoinedPart> JoinedOrderParts(const QString& partsText) {
  // The records themselves: a part's outline needs the drawing's vertices,
  // which the calculation does not have, but its order does not.
  QList<JoinedPart> parts;
  for (const PartRecord& part : CMultiFactory::PartRecordsOf(partsText))
    parts.append({part.ChildOrderId, part.ChildServerId});
  return parts;
}

AutoSpec::AutoSpec(Database& db, const CDataCatalog& catalog, std::function<QString(vls::TextId)> text, SpecPlace place,
                   AutoSpecSettings settings)
    : m_db(db),
      m_catalog(catalog),
      m_text(std::move(text)),
      m_place(std::move(place)),
      m_settings(std::move(settings)) {}

// Null columns become 0 or false here, so the tests for "> 0" further on treat a null and a stored
// zero alike.
AutoSpec::Order AutoSpec::OrderOf(const zakaz::Row& r) {
  Order o;
  o.id_zakaz = int(r.id_zakaz);
  o.id_server = r.id_server.value_or(0);
  o.dcut = r.dcut.value_or(0);
  o.bform = r.bform;
  o.sform = r.sform.value_or(0);
  o.spayk = r.spayk.value_or(false);
  o.id_faktura = r.id_faktura.value_or(0);
  o.id_color = r.id_color.value_or(0);
  o.splenm = r.splenm.value_or(0);
  o.id_client = r.id_client.value_or(0);
  o.pusad = r.pusad.value_or(0);
  o.dang = r.dang.value_or(0);
  o.id_garpun = r.id_garpun.value_or(0);
  o.pform = r.pform.value_or(0);
  o.pdug = r.pdug.value_or(0);
  o.pcut = r.pcut.value_or(0);
  o.sopl = r.sopl.value_or(0);
  o.lotxod = r.Lotxod.value_or(0);
  o.lobrez = r.Lobrez.value_or(0);
  o.fmultfakt = r.fmultfakt.value_or(false);
  o.lpshov = r.lpshov.value_or(0);
  o.fpoint = r.fpoint;
  return o;
}

std::optional<QString> AutoSpec::Refusal(int orderId) {
  const std::optional<zakaz::Row> row = zakaz::Row::Load(m_db, orderId);
  // A missing order gives the same empty answer as one that may run; CalcOrderSpec tells them
  // apart by returning false.
  return row ? Refusal(*row) : std::nullopt;
}

std::optional<QString> AutoSpec::Refusal(const zakaz::Row& order) const { return RefusalOf(OrderOf(order)); }

std::optional<QString> AutoSpec::RefusalOf(const Order& o) const {
  // An order without a texture passes as well: it is calculated without a film position instead of
  // being refused.
  if (o.spayk || o.id_faktura <= 0 || o.fmultfakt) return std::nullopt;
  const int texture = m_catalog.IndexOfFactura(o.id_faktura);
  // Catalogue indexes start at 0, so 0 is a valid find and only a negative index means unknown.
  if (texture >= 0 && m_catalog.IndexOfColor(o.id_color) >= 0) return std::nullopt;
  return Text(kTextNoTexture);
}

void AutoSpec::Notice(vls::TextId text) { NoticeText(Text(text)); }

void AutoSpec::NoticeText(const QString& notice) {
  // Each said once, also for an order calculated with its child orders.
  if (!m_notices.contains(notice)) m_notices.append(notice);
}

// The meaning of `id` goes with `typecomp`: the texture for film (1), a batch or an article for
// the harpoon (2), a catalogue row for works. The client is the one of the order being calculated.
double AutoSpec::Price(int id, int typecomp, const Order& o) {
  return GetClientPrice(m_db, id, typecomp, o.id_client, m_place.priceLevel);
}

SpecRow AutoSpec::Row(const Order& o, int id_spec, int typecomp) const {
  SpecRow row;
  row.id_zakaz = o.id_zakaz;
  row.id_spec = id_spec;
  row.typecomp = typecomp;
  // numcomp separates the two sets of positions: 1 for the specification, 2 for mounting works.
  // LinkPass picks its owners by it, so Mounting overwrites this value.
  row.numcomp = 1;
  return row;
}

void AutoSpec::Write(const SpecRow& row) {
  InsertSpecRow(m_db, row);
  // The balance is summed from the positions, so it follows the insert.
  if (row.id_comp > 0 && row.typecomp < 4)
    stock::StockBalance(m_db, m_place.stockBlocked).UpdateComponentBalance(row.id_comp);
}

void AutoSpec::RedoMountingWorks(int orderId, int nsatzak, int stockBlocked, const DrawingExtras& extras) {
  Transaction tx(m_db);
  stock::StockBalance balance(m_db, stockBlocked);
  // The batches must be listed before the delete, because the positions that name them are gone
  // afterwards. Their balances are recomputed after it, when the sums no longer include those
  // positions.
  const QList<int> batches = PositionStore(m_db).MountingBatches(orderId);
  balance.DeleteOrderSpec(orderId, false);
  for (const int batch : batches) balance.UpdateComponentBalance(batch);
  CalcOrderSpec(orderId, nsatzak, false, extras);
  tx.commit();
}

bool AutoSpec::CalcOrderSpec(int orderId, int nsatzak, bool full, const DrawingExtras& extras) {
  const std::optional<zakaz::Row> row = zakaz::Row::Load(m_db, orderId);
  return row && CalcOrderSpec(*row, nsatzak, full, extras);
}

bool AutoSpec::CalcOrderSpec(const zakaz::Row& order, int nsatzak, bool full, const DrawingExtras& extras) {
  const Order o = OrderOf(order);
  // The check comes before anything is written, so a refused order gets no new positions. The
  // mounting mode skips it, as its works do not depend on the film.
  if (full && RefusalOf(o)) {
    m_notices.append(Text(kTextNoTexture));
    return false;
  }
  // Stored as a day number moved by the dialect's date shift, to match how the database counts
  // dates. It must be set before the steps below, which copy it into datespis.
  m_today = toDayNumber(m_place.today.value_or(QDate::currentDate())) - DialectOf(m_db).sqlDateShift();
  if (o.spayk) {
    Joined(o, nsatzak);
  } else if (full) {
    // An order of its own film without a texture gets no film position
    // (its other positions are made): the user hears why.
    if (o.id_faktura <= 0 && !o.fmultfakt) Notice(kTextNoTextureChosen);
    Film(o, nsatzak);
    // Computed once for two uses: the harpoon position itself and the baguette's fallback when its
    // name tells no length.
    const double harpoon = HarpoonQuantity(o);
    Harpoon(o, nsatzak, harpoon, false);
    Baguette(o, nsatzak, harpoon);
    Works(o, nsatzak, extras);
    // Runs after all the steps above, because it looks for owners among the positions already
    // stored with numcomp 1.
    LinkPass(o, nsatzak, 1);
  } else {
    Mounting(o, nsatzak, extras);
  }
  // Comes last so that the positions added by links are stamped along with the others.
  PositionStore(m_db).StampOrder(o.id_zakaz, o.id_server, m_place.repcode);
  return true;
}

void AutoSpec::Film(const Order& o, int nsatzak) {
  if (o.id_faktura <= 0) return;
  const int texture = m_catalog.IndexOfFactura(o.id_faktura);
  // An unknown texture or a width of 0 counts as 1, which keeps the division below defined. With a
  // splenm of 16 and a width of 320 the quantity is 16 x 100 / 320 = 5.
  const double width = texture >= 0 && m_catalog.Factura(texture).sfakt > 0 ? m_catalog.Factura(texture).sfakt : 1.0;
  const double quantity = Round2(o.splenm * 100.0 / width);
  const int batch = PositionStore(m_db).FilmBatch(o.id_faktura, o.id_color, quantity, m_place.id_sclad);
  double price = Price(o.id_faktura, 1, o);
  // The batch is looked for at every production status, so the user hears of missing film even
  // while Bind would still leave the position unbound. The notice is given only when stockBlocked
  // is 0.
  if (batch <= 0 && m_place.stockBlocked == 0) Notice(kTextFilmOut);
  // Raises the unit price so that the film sum reaches the minimum: with a minimum of 500, an area
  // of 4 and a price of 100, the sum 400 is too low and the price becomes 125. The area test also
  // guards the division.
  if (m_settings.min_price > 0 && o.sopl > 0 && o.sopl * price < m_settings.min_price)
    price = Round2(m_settings.min_price / o.sopl);
  SpecRow row = Row(o, 1, 1);
  row.id_comp = Bind(batch, nsatzak);
  row.edizm = Text(kTextM2);
  row.Lrezerv = row.Lprezerv = quantity;
  row.sprice = price;
  row.sopl = o.sopl;
  row.Lotxod = o.lotxod;
  row.Lobrez = o.lobrez;
  row.id_fakt = o.id_faktura;
  row.id_col = o.id_color;
  row.datespis = m_today;
  row.id_sclad = m_place.id_sclad;
  Write(row);
}

double AutoSpec::HarpoonQuantity(const Order& o) const {
  if (m_settings.harpoon_pusad == 1) return o.pusad;
  // With a pusad of 20.5 and an allowance of 0.1 the product is 22.55, so 23 is taken.
  return CeilWhole(o.pusad * (1.0 + m_settings.kgarpun));
}

// Choices below 3 name a kind (1 is kind 1, the rest kind 2), 10 and above are the article itself,
// and those between are places in the settings list counted from 1. `*article` is written only
// when a batch is found, so the caller must set it beforehand.
int AutoSpec::HarpoonBatch(int choice, double quantity, int* article) {
  PositionStore store(m_db);
  RowSet batch;
  if (choice == 1 || choice < 3) {
    batch = store.HarpoonBatchOfKind(choice == 1 ? 1 : 2, quantity, m_place.id_sclad);
  } else if (choice >= 10) {
    batch = store.HarpoonBatchOfArticle(choice, quantity, m_place.id_sclad);
  } else {
    const int at = choice - 1;
    if (at >= m_settings.harpoonChoiceIds.size()) return 0;
    batch = store.HarpoonBatchOfArticle(m_settings.harpoonChoiceIds.at(at), quantity, m_place.id_sclad);
  }
  if (batch.isEmpty()) return 0;
  *article = components::id_compname.in(batch);
  return components::id_comp.in(batch);
}

// Reads the choice the same way as HarpoonBatch but asks the price list instead of the stock; the
// two must be changed together.
int AutoSpec::HarpoonArticle(int choice) {
  int article = 0;
  if (choice < 3) {
    article = PriceStore(m_db).HarpoonArticleOfKind(choice == 1 ? 1 : 2);
  } else {
    const int at = choice - 1;
    const int named =
        choice >= 10 ? choice : (at < m_settings.harpoonChoiceIds.size() ? m_settings.harpoonChoiceIds.at(at) : 0);
    // Drops the -1 that the fixed items of the list carry, as well as a place past its end.
    if (named > 0) article = PriceStore(m_db).ListedHarpoon(named);
  }
  return article;
}

void AutoSpec::Harpoon(const Order& o, int nsatzak, double quantity, bool joined) {
  // Choice 3 gets no harpoon position at all, on a joined ceiling too.
  if (o.id_garpun == 3) return;
  int article = 0;
  const int batch = HarpoonBatch(o.id_garpun, quantity, &article);
  SpecRow row = Row(o, 2, 2);
  // Stays -1 when neither a batch nor a listed article is found. The position is still written
  // then, with its quantity but without a price set here.
  row.id_compnm = -1;
  if (batch > 0 && article > 0) {
    row.id_compnm = article;
    // A joined ceiling is priced by the article, a plain order by its batch.
    row.sprice = Price(joined ? article : batch, 2, o);
  } else if (const int listed = HarpoonArticle(o.id_garpun); listed > 0) {
    // No stock to take it from: the harpoon is still sold, at the price of its
    // article in the price list, not for nothing.
    row.id_compnm = listed;
    row.sprice = Price(listed, 2, o);
  }
  // The price above may come from a batch that is not bound yet: below status 3 id_comp is 0
  // although the batch was found.
  row.id_comp = Bind(batch, nsatzak);
  row.edizm = joined ? QStringLiteral("м") : Text(kTextM);
  row.Lrezerv = row.Lprezerv = quantity;
  if (!joined) row.datespis = m_today;
  row.id_sclad = m_place.id_sclad;
  Write(row);
}

void AutoSpec::Baguette(const Order& o, int nsatzak, double harpoonQuantity) {
  if (!m_settings.fl_chbaget || m_settings.id_chbaget <= 0) return;
  const RowSet entry = PriceStore(m_db).Article(m_settings.id_chbaget);
  if (entry.isEmpty()) return;
  const double price = Price(components::id_comp.in(entry), 3, o);
  // A name outside the "Багет" family gives no length of its own, so the harpoon quantity is used.
  const double quantity = BaguetteLength(components::namecomp.in(entry), o.pform).value_or(harpoonQuantity);
  const int batch = PositionStore(m_db).ArticleBatch(m_settings.id_chbaget, quantity);
  SpecRow row = Row(o, 8, 3);
  row.id_comp = Bind(batch, nsatzak);
  row.edizm = Text(kTextM);
  row.Lrezerv = row.Lprezerv = quantity;
  row.sprice = price;
  row.id_compnm = m_settings.id_chbaget;
  row.datespis = m_today;
  row.id_sclad = m_place.id_sclad;
  Write(row);
}

void AutoSpec::Works(const Order& o, int nsatzak, const DrawingExtras& extras) {
  // The first catalogue row of a numbered work or markup; 0 when none.
  PriceStore prices(m_db);
  const auto numbered = [&prices](int typecomp, const QString& number) {
    return prices.NumberedEntry(typecomp, number);
  };
  // Writes one work or markup. Both id fields take the catalogue row, and Bind is not involved
  // since no stock is drawn. `sopl` serves as a spare carrier: the picture works pass an element
  // number or a picture's id_server in it.
  const auto work = [&](int typecomp, int id, int id_spec, double reserved, double needed, const QString& unit,
                        double sopl) {
    SpecRow row = Row(o, id_spec, typecomp);
    row.id_comp = row.id_compnm = id;
    row.edizm = unit;
    row.Lrezerv = reserved;
    row.Lprezerv = needed;
    row.sprice = Price(id, typecomp, o);
    row.sopl = sopl;
    Write(row);
  };

  // Corners beyond those the price includes: the client's own count when his
  // parameters name one, else the setting; nothing is kept between runs.
  int threshold = m_settings.nopl_ang;
  const QString params = prices.ClientParams(o.id_client);
  // The client's number replaces the setting even when it is 0, in which case all corners are
  // charged.
  if (const std::optional<int> own = FirstParamsField(params)) threshold = *own;
  // Only the surplus is charged: 7 corners with 4 included give a quantity of 3.
  if (const int id = numbered(4, QStringLiteral("1")); id > 0 && o.dang > threshold)
    work(4, id, 3, o.dang - threshold, o.dang - threshold, Text(kTextPieces), 0);
  if (const int id = numbered(4, QStringLiteral("2")); id > 0 && o.pdug > 0.01)
    work(4, id, 4, o.pdug, o.pdug, Text(kTextM), 0);
  if (const int id = numbered(4, QStringLiteral("3")); id > 0 && o.pcut > 0.01)
    work(4, id, 5, o.pcut, o.pcut, Text(kTextM), 0);
  // The drawing gives centimetres and the work is sold by the metre, so 250 becomes 2.5.
  if (const int id = numbered(4, QStringLiteral("4")); id > 0 && extras.levelTransitionCm > 0.01) {
    const double length = Round2(extras.levelTransitionCm * 0.01);
    work(4, id, 6, length, length, Text(kTextM), 0);
  }
  if (const int id = numbered(5, QStringLiteral("3")); id > 0 && extras.seamNonStandard)
    work(5, id, 7, 0, 10, QStringLiteral("проц"), 0);

  // One counter numbers the picture works and the default components.
  int next = 9;
  // Positions 3 to 7 have fixed numbers, and a work that does not apply leaves a gap. From here on
  // numbers are handed out only as positions are written.
  if (const int id = numbered(4, QStringLiteral("5")); id > 0)
    for (qsizetype i = 0; i < extras.artPrintAreas.size(); ++i) {
      const double area = extras.artPrintAreas.at(i);
      // The element list may be shorter than the area list; a picture without an entry gets
      // element 0.
      const int element = i < extras.artPrintElements.size() ? extras.artPrintElements.at(i) : 0;
      work(4, id, next++, Round2(area), area, Text(kTextM2), element);
    }
  if (const int id = numbered(4, QStringLiteral("7")); id > 0)
    for (const ApplyPicture& picture : extras.applyPictures) {
      const double length = Round2(picture.kl * picture.length);
      work(4, id, next++, length, length, QStringLiteral("м"), picture.id_server);
    }

  for (const ::comp_data& entry : m_settings.defaultComponents) {
    double quantity = entry.kol;
    if (entry.name == QLatin1String("id_upak")) quantity = m_settings.packQuantity;
    // An order without a seam length gets 0 here, and the next test then leaves the component out.
    if (entry.name == QLatin1String("id_shov")) quantity = o.lpshov > 0.01 ? o.lpshov : 0;
    if (entry.id_comp <= 0 || !(quantity > 0)) continue;
    const RowSet item = prices.DefaultEntry(entry.id_comp);
    if (item.isEmpty()) continue;
    const int typecomp = components::typecomp.in(item);
    int batch = 0;
    // Stock is searched for type 3 only; a default component of another type stays unbound.
    if (typecomp == 3) batch = PositionStore(m_db).ArticleBatch(entry.id_comp, quantity);
    SpecRow row = Row(o, next++, typecomp);
    row.id_comp = Bind(batch, nsatzak);
    row.edizm = Text(kTextM);
    row.Lrezerv = row.Lprezerv = quantity;
    row.sprice = Price(components::id_comp.in(item), typecomp, o);
    row.id_compnm = entry.id_comp;
    row.datespis = m_today;
    row.id_sclad = m_place.id_sclad;
    Write(row);
  }
}

void AutoSpec::LinkPass(const Order& o, int nsatzak, int numcomp) {
  // Taken once: the positions the links add are not expanded again.
  RowSet owners = PositionStore(m_db).LinkOwners(o.id_zakaz, numcomp);
  // Ends early when no position can own links, before the helper that expands them is built.
  if (owners.isEmpty()) return;
  SpecPositions positions(m_db, m_notices, m_text, m_place);
  const SpecOrder order{o.id_zakaz, o.id_server, nsatzak, o.id_client};
  for (owners.first(); !owners.eof(); owners.next())
    positions.AddLinkedComponents(order, speccomp::id_compnm.in(owners), numcomp, speccomp::Lprezerv.in(owners));
}

void AutoSpec::Joined(const Order& o, int nsatzak) {
  // The whole ceiling's harpoon: its cut length too, always with the allowance.
  Harpoon(o, nsatzak, CeilWhole((o.pusad + o.dcut) * (1.0 + m_settings.kgarpun)), true);
  int number = 3;
  for (const JoinedPart& part : JoinedOrderParts(o.fpoint)) {
    const bool uploaded = part.id_server > 0;
    // An uploaded part is looked up by its cloud identifier, any other by its local order key. The
    // same choice decides below which key the component number is stored under.
    const int keyValue = uploaded ? part.id_server : part.id_zakaz;
    const RowSet p = PositionStore(m_db).PartOrder(uploaded, keyValue);
    const int texture = zakaz::id_faktura.in(p);
    if (p.isEmpty() || texture < 1) {
      Notice(kTextPartsOpen);
      continue;
    }
    // A part order with no cut has no film to price yet: it is named, and
    // left out rather than priced at nothing.
    if (!(zakaz::splenm.in(p) > 0)) {
      // This `number` is the part order's own and hides the position counter inside the block.
      const QString number = zakaz::numzaks.in(p);
      NoticeText(
          Text(kTextPartNotCut)
              .arg(orders::OrderNumberText(QString(), number.isEmpty() ? QString::number(zakaz::numzak.in(p)) : number,
                                           zakaz::dvers.in(p))));
      continue;
    }
    const int colour = zakaz::id_color.in(p);
    const int at = m_catalog.IndexOfFactura(texture);
    const double width = at >= 0 && m_catalog.Factura(at).sfakt > 0 ? m_catalog.Factura(at).sfakt : 1.0;
    const double quantity = Round2(zakaz::splenm.in(p)*100.0 / width);
    // The part order is told the number its film position gets below, so both must use the counter
    // before it is raised. Skipped parts take no number: if the second of three is left out, the
    // others get 3 and 4.
    if (uploaded)
      orders::OrderStore(m_db).SetPartComponentByServerId(keyValue, number);
    else
      orders::OrderStore(m_db).SetPartComponent(keyValue, number);
    int batch = 0;
    // Unlike Film, stock is searched only from status 3 on. Before that the batch stays 0, so Bind
    // is not needed and no shortage is reported.
    if (nsatzak > 2) {
      batch = PositionStore(m_db).FilmBatch(texture, colour, quantity, m_place.id_sclad);
      if (batch <= 0) Notice(kTextFilmOut);
    }
    SpecRow row = Row(o, number, 1);
    row.id_comp = batch;
    // The joined ceiling's units are the stock's own, the same in every language.
    row.edizm = QStringLiteral("м2");
    row.Lrezerv = row.Lprezerv = quantity;
    // The price is that of the joined order's client, while the quantity and areas come from the
    // part.
    row.sprice = Price(texture, 1, o);
    row.sopl = zakaz::sopl.in(p);
    row.Lotxod = zakaz::Lotxod.in(p);
    row.Lobrez = zakaz::Lobrez.in(p);
    row.id_fakt = texture;
    row.id_col = colour;
    row.id_sclad = m_place.id_sclad;
    Write(row);
    ++number;
  }
}

void AutoSpec::Mounting(const Order& o, int nsatzak, const DrawingExtras& extras) {
  // Quantities gathered per slot: 12 to 14 come from the order row, 20 sums the lights, and 21 to
  // 31 are indexed directly by the element's kind.
  std::array<double, 50> count{};
  count[12] = o.dang;
  count[13] = o.sform;
  if (m_settings.fl_chbaget && m_settings.id_chbaget > 0) {
    const QVariant name = PriceStore(m_db).ArticleName(m_settings.id_chbaget);
    // An unrecognised baguette name gives 0 and so no mounting work; the harpoon quantity does not
    // stand in here as it does in Baguette.
    if (!name.isNull()) count[14] = BaguetteLength(name.toString(), o.pform).value_or(0.0);
  }

  int number = kFirstMountingNumber;
  // The first work of a code, with its client price; 0 when the catalogue has none.
  const auto work = [&](int code, int* id, QString* unit) {
    const RowSet r = PriceStore(m_db).MountingWorkOfCode(code);
    if (r.isEmpty()) return false;
    *id = components::id_comp.in(r);
    *unit = components::edizmer.in(r);
    return true;
  };
  const auto write = [&](int id, const QString& unit, double quantity, double price) {
    SpecRow row = Row(o, number++, 9);
    row.id_comp = row.id_compnm = id;
    row.edizm = unit;
    row.Lrezerv = row.sopl = row.Lprezerv = quantity;
    row.sprice = price;
    row.numcomp = 2;
    Write(row);
  };

  for (const vls::mounting::MountElement& e : vls::mounting::MountElementsOf(o.bform)) {
    switch (e.kind) {
      case vls::mounting::KindLight: {
        const int lights = vls::mounting::LightGroupOf(e).count;
        // A group that states no count is still one light, so groups of 4 and 0 add up to 5.
        count[20] += lights > 0 ? lights : 1;
        break;
      }
      case 21:
      case 22:
      case 23:
      case 24:
      case 26:
      case 27:
      case 28:
      case 30:
      case 31:
        count[e.kind] += 1;
        break;
      case vls::mounting::KindTiledWalls: {
        // The metres of the walls the element lists; one unit where the
        // drawing's contours are not known.
        int id = 0;
        QString unit;
        const double quantity = extras.contourX.empty()
                                    ? 1.0
                                    : Round2(vls::mounting::TiledWallRecordLength(e, extras.contourX, extras.contourY));
        // Written at once, one position per element, so tiled walls take the first numbers from
        // 109 and the slots below continue after them. No price is required here, unlike for the
        // slots.
        if (work(11, &id, &unit))
          write(id, unit, quantity, GetClientPrice(m_db, id, 9, o.id_client, m_place.priceLevel));
        break;
      }
      default:
        break;
    }
  }

  struct Slot {
    // `slot` indexes the quantities above and `code` the catalogue's mounting work; they are
    // separate numberings, as with lights, in slot 20 but under code 9. `whole` drops the
    // fraction, which area and baguette length keep.
    int slot, code;
    bool whole;
  };
  static constexpr Slot kSlots[] = {{12, 12, true}, {13, 13, false}, {14, 14, false}, {20, 9, true}, {21, 10, true},
                                    {22, 8, true},  {23, 1, true},   {24, 7, true},   {26, 2, true}, {27, 6, true},
                                    {28, 5, true},  {30, 4, true},   {31, 3, true}};
  for (const Slot& s : kSlots) {
    if (!(count[s.slot] > 0)) continue;
    int id = 0;
    QString unit;
    // A work missing from the catalogue, or without a price below, is left out silently and uses
    // up no position number.
    if (!work(s.code, &id, &unit)) continue;
    const double price = GetClientPrice(m_db, id, 9, o.id_client, m_place.priceLevel);
    if (!(price > 0)) continue;
    write(id, unit, s.whole ? std::trunc(count[s.slot]) : count[s.slot], price);
  }
  // Expands the links of the mounting positions only, which is why it must follow the last write
  // with numcomp 2.
  LinkPass(o, nsatzak, 2);
}

}  // namespace vls::calc
