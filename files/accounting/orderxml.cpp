/*
 * Turns stored order rows into the XML lines that other programs read. OrderXmlLines picks the
 * rows by server key and OrderXmlFileLines picks one by local key; both hand them to Lines, which
 * writes a zakaz block per row between the declaration and the closing tag. For each row Lines
 * runs a second query for the client and passes what it finds to WriteClientBlock. OrderToXml
 * joins the same lines into one string. Nothing is kept between calls.
 */
#include "files/accounting/orderxml.h"

#include "files/accounting/accountingstore.h"
#include "files/accounting/numbertexts.h"
#include "platform/numtext.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"

namespace vls::files::accounting {

namespace client = vls::records::client;
namespace zakaz = vls::records::zakaz;

namespace {

// An order with this id_garpun writes 0 as its pgarpun, whatever pusad holds.
constexpr int WithoutHarpoon = 3;

// `rows` are the orders of the file.
AccountingLines Lines(Database& db, const RowSet& rows, const OrderXmlOptions& options) {
  // An empty row set still gives the declaration and an empty data element.
  AccountingLines out;
  out.fixed(Utf16Declaration());
  out.fixed(QStringLiteral("<data>"));
  for (int r = 0; r < rows.recordCount(); ++r) {
    auto v = [&rows, r](const auto& column) { return column.valueAt(rows, r); };
    auto general = [&v](const auto& column) { return GeneralColumnText(v(column)); };
    // The flag drives two things below: the type, 2 or 1, and the letter after the number.
    const bool multi = FlagColumn(v(zakaz::fmultfakt));
    out.fixed(QStringLiteral("<zakaz numer=\"%1\">").arg(r + 1));
    out.fixed(multi ? QStringLiteral("<type>2</type>") : QStringLiteral("<type>1</type>"));
    // The element holds id_server and not the local key, in the 1C file too.
    out.raw(QStringLiteral("id_zakaz"), IntegerColumnText(v(zakaz::id_server)));
    out.leaf(QStringLiteral("nik"), variantToString(v(zakaz::nik)));
    // The letter goes before the version: number 1001 with the flag set and dvers "2" reads
    // 1001К-2. An empty dvers adds no hyphen.
    QString number = options.oneCFile ? variantToString(v(zakaz::numzaks)) : IntegerColumnText(v(zakaz::numzak));
    if (multi) number += QStringLiteral("К");
    const QString dvers = variantToString(v(zakaz::dvers));
    if (!dvers.isEmpty()) number += QLatin1Char('-') + dvers;
    out.leaf(QStringLiteral("numzak"), number);
    // A missing date is day 0 of the date scale.
    out.raw(QStringLiteral("datezak"), IsoDateColumnText(variantToDouble(v(zakaz::zakdate))));
    OrderClientBlock block;
    block.clientServerId = variantToInt(v(zakaz::id_client));
    const RowSet client = XmlClientOfServerKey(db, block.clientServerId);
    // Without a client row only the server key and the order's own company and name are filled in.
    if (!client.isEmpty()) {
      block.found = true;
      block.id_client = variantToInt64(client::id_client.value(client));
      block.nik = client::nik.in(client);
      block.name = client::name.in(client);
      block.company = client::company.in(client);
      block.codinn = client::codinn.in(client);
    }
    block.orderCompany = variantToString(v(zakaz::company));
    block.orderName = variantToString(v(zakaz::name));
    WriteClientBlock(out, block);
    out.leaf(QStringLiteral("ndogovor"), variantToString(v(zakaz::ndogovor)));
    out.leaf(QStringLiteral("fio"), variantToString(v(zakaz::name)));
    if (options.oneCFile) {
      out.leaf(QStringLiteral("faktura"), options.texture);
      out.raw(QStringLiteral("id_faktura"), QString::number(variantToInt64(v(zakaz::id_faktura))));
      out.leaf(QStringLiteral("color"), options.colour);
      out.raw(QStringLiteral("id_color"), QString::number(variantToInt64(v(zakaz::id_color))));
    }
    out.raw(QStringLiteral("sopl"), general(zakaz::sopl));
    out.raw(QStringLiteral("dang"), IntegerColumnText(v(zakaz::dang)));
    out.raw(QStringLiteral("sform"), general(zakaz::sform));
    out.raw(QStringLiteral("splen"), general(zakaz::splenm));
    out.raw(QStringLiteral("susad"), general(zakaz::susad));
    out.leaf(QStringLiteral("garpun"), HarpoonKindName(v(zakaz::id_garpun), options.text));
    out.raw(QStringLiteral("pgarpun"),
            variantToInt(v(zakaz::id_garpun)) == WithoutHarpoon ? QStringLiteral("0") : general(zakaz::pusad));
    out.raw(QStringLiteral("parc"), general(zakaz::pdug));
    out.raw(QStringLiteral("sparc"), general(zakaz::dscut));
    out.raw(QStringLiteral("pcut"), general(zakaz::pcut));
    out.raw(QStringLiteral("spcut"), general(zakaz::dcut));
    const double seam = variantToDouble(v(zakaz::lpshov));
    out.raw(QStringLiteral("Lpshov"), QuantityText(seam));
    // A shrink of 1 or more, or below 0, gives no seam length rather than an
    // infinite or negative one.
    const double shrink = variantToDouble(v(zakaz::kusady));
    // The shrink is a fraction, not a percentage: a seam of 4.6 at 0.08 was 4.6 / 0.92 = 5 before
    // shrinking.
    out.raw(QStringLiteral("Lsshov"), shrink >= 0 && shrink < 1 ? QuantityText(seam / (1 - shrink)) : QString());
    // The area comes from the options and not from the row, so all orders of one file carry the
    // same figure.
    out.raw(QStringLiteral("sfoto"), FixedText(options.artPrintArea, options.nDigit));
    out.raw(QStringLiteral("Lspyak"), QuantityText(variantToDouble(v(zakaz::lspayk))));
    out.fixed(QStringLiteral("</zakaz>"));
  }
  out.fixed(QStringLiteral("</data>"));
  return out;
}

}  // namespace

AccountingLines OrderXmlLines(Database& db, qint64 serverId, const OrderXmlOptions& options) {
  return Lines(db, XmlOrdersOfServerKey(db, serverId), options);
}

// The options are taken by value, so setting the flag leaves the caller's copy alone. The caller
// fills in texture and colour beforehand, as Lines does not look them up.
AccountingLines OrderXmlFileLines(Database& db, qint64 idZakaz, OrderXmlOptions options) {
  options.oneCFile = true;
  return Lines(db, XmlOrder(db, idZakaz), options);
}

QString OrderToXml(Database& db, qint64 serverId, const OrderXmlOptions& options, bool startupComplete) {
  // 0 matches every order not yet given a server identifier, one entry each.
  if (!startupComplete) return QString();
  // Reached only after start-up, so an earlier call returns before any database read.
  return OrderXmlLines(db, serverId, options).text();
}

}  // namespace vls::files::accounting
