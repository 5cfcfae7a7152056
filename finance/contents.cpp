/*
 * Builds the printable contents of an invoice or a shipping specification: table rows for display,
 * and one estimate per order for the printers. Invoice and Shipping each turn their document's
 * lines into order references and hand them to Build, which adds a heading, the positions and a
 * subtotal for each order. AddOrderLines fills an order's estimate from its stored positions and
 * the catalogue lookup, then copies the finished lines into rows. Shipping also writes the list of
 * its orders back to the database.
 */
#include "finance/contents.h"

#include "files/ordernumbertext.h"
#include "finance/invoicestore.h"
#include "finance/shippingstore.h"
#include "orders/ceilingparts.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/records/pricedata.h"
#include "platform/records/specdata.h"
#include "platform/records/speczak.h"
#include "platform/schema/rowwrite.h"
#include "platform/records/speccomp.h"
#include "orders/textids.h"
#include "calc/textids.h"
#include "finance/textids.h"

#include <cmath>

namespace vls::finance {

namespace pricedata = vls::records::pricedata;
namespace speccomp = vls::records::speccomp;
namespace specdata = vls::records::specdata;
namespace speczak = vls::records::speczak;
namespace zakaz = vls::records::zakaz;

namespace {

QString General(double value) { return vls::FloatToSqlText(value); }

}  // namespace

ContentsBuilder::ContentsBuilder(vls::Database& db, ContentsOptions options, CompLookup lookup, TextSource text,
                                 QString currency)
    : m_db(db),
      m_options(options),
      m_lookup(std::move(lookup)),
      m_text(std::move(text)),
      m_currency(std::move(currency)) {}

// The prefix comes first, then the address, then the label. Status 4 replaces the fmultfakt prefix
// rather than adding to it, so the order of the two tests matters.
QString ContentsBuilder::Heading(const vls::RowSet& order, bool withAddress) const {
  QString h;
  if (zakaz::fmultfakt.in(order)) h = m_text(txt::C);
  if (zakaz::status.in(order) == 4) h = QStringLiteral("B-");
  if (withAddress) h += zakaz::zakulica.in(order) + QLatin1Char(' ');
  return vls::files::OrderLabel(h, zakaz::nik.in(order), zakaz::numzaks.in(order), zakaz::dvers.in(order));
}

Contents ContentsBuilder::Invoice(int invoiceIndex, const QString& number, const QDateTime& date) {
  // Lines in the order they were added, so the contents and every document
  // that pairs lines with estimates agree.
  const vls::RowSet lines = InvoiceStore(m_db).Lines(invoiceIndex);
  QList<OrderRef> refs;
  for (int i = 0; i < lines.recordCount(); ++i)
    refs.append({vls::variantToInt(pricedata::id_index.valueAt(lines, i)),
                 vls::variantToInt(pricedata::id_zakaz.valueAt(lines, i))});
  Contents out = Build(refs, true);
  // Without lines Build returns only the column titles, and number and date stay unset too.
  if (!refs.isEmpty()) {
    out.data.number = number;
    out.data.date = date;
  }
  return out;
}

Contents ContentsBuilder::Shipping(int specIndex) {
  const vls::RowSet lines = ShippingStore(m_db).Lines(specIndex);
  QList<OrderRef> refs;
  for (int i = 0; i < lines.recordCount(); ++i)
    refs.append({vls::variantToInt(speczak::id_index.valueAt(lines, i)),
                 vls::variantToInt(speczak::id_zakaz.valueAt(lines, i))});
  Contents out = Build(refs, false);
  // Runs on every call, also for a specification without lines, so building the contents needs a
  // database that can be written to.
  vls::records::Update(m_db, specdata::id_index, specIndex, {vls::records::Set(specdata::zakazstr, out.orderList)});
  return out;
}

// `invoice` decides three things: whether the address may appear in headings, whether a simplified
// total stays unrounded, and whether a grand total can follow.
Contents ContentsBuilder::Build(const QList<OrderRef>& refs, bool invoice) {
  Contents out;
  out.titles = {m_text(txt::Name), m_text(txt::Amount), m_text(txt::Price), m_text(txt::Total)};
  if (refs.isEmpty()) return out;
  out.data.Clear();
  // Has to come before the loop, which takes a reference to estimates[i] for each order.
  out.data.SetLength(int(refs.size()));
  // The document as a whole carries the first order's key; the keys of all its orders are in
  // orderList.
  out.data.id_zakaz = refs.first().orderServerId;
  for (int i = 0; i < refs.size(); ++i) {
    const OrderRef& ref = refs.at(i);
    const vls::RowSet order = InvoiceStore(m_db).DocumentOrder(ref.orderServerId);
    vls::calc::MCalcData& estimate = out.data.estimates[i];
    out.data.sumPform += zakaz::pform.in(order);
    out.data.sumSopl += zakaz::sopl.in(order);
    out.data.sumPusad += zakaz::pusad.in(order);
    out.data.sumSplen += zakaz::splen.in(order);
    // The part lookup needs the order's local id_zakaz, while ref holds the server key, so an
    // order that was not found is passed over.
    if (!order.isEmpty())
      for (const vls::orders::PartOrder& part :
           vls::orders::UncutPartOrders(m_db, vls::variantToInt(zakaz::id_zakaz.value(order))))
        out.uncutParts << part.number;
    const QString heading = Heading(order, invoice && m_options.addressInInvoice);
    // The number after the key tells what a row is: kHeadingRow, kTotalRow or, for a position, its
    // own kind. The key ties the row to its invoice or specification line.
    out.rows.append({{heading, QString(), QString(), QString()}, ref.key, kHeadingRow, 0});
    double orderTotal = 0;
    estimate.Clear();
    estimate.title = heading;
    // In simplified form no positions are read, and the order shows just its heading and subtotal.
    if (m_options.simplified) {
      // The estimate keeps the stored total for the printers; a shipping
      // specification shows and adds it rounded.
      orderTotal = zakaz::allprice.in(order);
      estimate.total = orderTotal;
      // Rounding comes after estimate.total is set, so for a specification the estimate and the
      // subtotal shown may differ.
      if (!invoice) orderTotal = vls::calc::MoneyRound(orderTotal, m_options.moneyDigits);
    } else {
      orderTotal = AddOrderLines(order, estimate, ref.key, out);
    }
    out.data.total += orderTotal;
    out.rows.append(
        {{m_text(txt::Subtotal), QString(), QString(), General(orderTotal) + m_currency}, ref.key, kTotalRow, 0});
    out.total += orderTotal;
    // Every key is followed by a bar, the last one too: orders 12 and 15 give "12|15|".
    out.orderList += QString::number(ref.orderServerId) + QLatin1Char('|');
  }
  // With a single order the subtotal already says it all. The key -1 marks a row that belongs to
  // no line.
  if (invoice && refs.size() >= 2)
    out.rows.append(
        {{m_text(txt::GrandTotal), QString(), QString(), General(out.data.total) + m_currency}, -1, kTotalRow, 0});
  return out;
}

// Fills `estimate`, which must already be cleared, appends its lines to out.rows under `key`, and
// returns the order's total. An order without positions gives 0 and no rows.
double ContentsBuilder::AddOrderLines(const vls::RowSet& order, vls::calc::MCalcData& estimate, int key,
                                      Contents& out) {
  const vls::RowSet positions =
      InvoiceStore(m_db).DocumentPositions(variantToInt(zakaz::id_zakaz.value(order)), m_options.viewHarpoon);
  if (positions.isEmpty()) return 0;
  for (int p = 0; p < positions.recordCount(); ++p) {
    auto field = [&](const auto& column) { return column.valueAt(positions, p); };
    const int kind = vls::variantToInt(field(speccomp::typecomp));
    // A position missing from the catalogue shows an empty name, never the
    // name of the position before it.
    QString name, unit;
    double price2 = 0, price3 = 0;
    int base = 0;
    // Kind 1 is looked up by the pair id_fakt and id_col and takes its quantity from Sopl. The
    // other kinds are looked up by id_compnm and take theirs from Lprezerv, so this branch ends
    // with continue.
    if (kind == 1) {
      const int fakt = vls::variantToInt(field(speccomp::id_fakt));
      const int col = vls::variantToInt(field(speccomp::id_col));
      if (const comp_data* entry = m_lookup ? m_lookup(fakt, col, 1) : nullptr) {
        name = entry->name;
        unit = entry->edizmer;
        price2 = entry->sprice2;
        price3 = entry->sprice3;
      }
      vls::calc::calcdataS& line = estimate.AddLine(name, unit, fakt, 1, 0, field(speccomp::Sopl).toDouble(),
                                                    field(speccomp::sprice).toDouble(), price2, price3, col);
      line.id_index = vls::variantToInt(field(speccomp::id_index));
      continue;
    }
    const int article = vls::variantToInt(field(speccomp::id_compnm));
    // Without a lookup or a catalogue entry the position is still added, with its stored quantity
    // and price, so it is not lost from the estimate.
    if (const comp_data* entry = m_lookup ? m_lookup(article, 0, kind) : nullptr) {
      name = entry->name;
      unit = entry->edizmer;
      price2 = entry->sprice2;
      price3 = entry->sprice3;
      // sprice4 is used as a whole number here: its integer part becomes the line's base, which
      // the cells below compare with 5.
      base = int(std::trunc(entry->sprice4));
    }
    // Comes after the lookup on purpose, so that it overrides the catalogue's unit for kinds 5 and
    // 6.
    if (kind == 5 || kind == 6) unit = QStringLiteral("проц");
    double quantity = vls::RoundHalfEven(field(speccomp::Lprezerv).toDouble(), 2);
    // Status 3 makes the position count against the order: 3.456 is rounded to 3.46 and enters as
    // -3.46.
    if (vls::variantToInt(field(speccomp::status)) == 3) quantity = -quantity;
    vls::calc::calcdataS& line = estimate.AddLine(name, unit, article, kind, base, quantity,
                                                  field(speccomp::sprice).toDouble(), price2, price3, 0);
    line.id_index = vls::variantToInt(field(speccomp::id_index));
  }
  // Both steps work on the complete set of lines, and the rows and the returned total are read
  // only afterwards; a position added below this point would miss them.
  estimate.Recalculate();
  estimate.BuildPrintLines([this](vls::TextId n) { return m_text(n); });
  for (const vls::calc::calcdataS& line : estimate.lines) {
    QStringList cells{line.name, QString(), QString(), General(line.amount) + m_currency};
    // Kinds 5 and 6 show no price. Their quantity appears as a percentage, such as "10 проц",
    // unless the base is 5, where that cell is blank as well.
    if (line.kind == 5 || line.kind == 6) {
      cells[1] = line.base == 5 ? QStringLiteral(" ") : General(line.quantity) + QLatin1Char(' ') + line.unit.trimmed();
      cells[2] = QStringLiteral(" ");
    } else {
      // One blank between the number and a unit kept with one of its own (" м2").
      cells[1] = General(line.quantity) + QLatin1Char(' ') + line.unit.trimmed();
      cells[2] = General(line.price) + m_currency;
    }
    out.rows.append({cells, key, line.kind, 0});
  }
  return estimate.total;
}

}  // namespace vls::finance
