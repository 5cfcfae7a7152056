/*
 * Writes the chosen orders into one XML document and adds up two figures for the totals at its
 * end. PlainOrdersXml reads each order by its key and calls ClientLines and MaterialLines on the
 * way; all three append to the same AccountingLines, so the order of the calls is the order of the
 * elements. The harpoon wording and the art-print area come from the host, the texture and colour
 * names from the catalogue. PlainExportFileName stands apart and works on its two arguments alone.
 */
#include "files/accounting/plainexport.h"

#include "catalog/datacatalog.h"
#include "files/accounting/accountingstore.h"
#include "files/accounting/numbertexts.h"
#include "platform/numtext.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"

namespace vls::files::accounting {

namespace client = vls::records::client;
namespace zakaz = vls::records::zakaz;

namespace {

// Day numbers up to this one are no real contract date.
constexpr double NoContractDate = 4000;

// Cuts every character up to 0x20 from both ends, so tabs and line breaks go as well as blanks,
// while those inside the text stay. A no-break space is kept, unlike with QString::trimmed. For a
// text of blanks only, b reaches e and the result is empty.
QString Trimmed(const QString& text) {
  qsizetype b = 0, e = text.size();
  while (b < e && text[b].unicode() <= 0x20) ++b;
  while (e > b && text[e - 1].unicode() <= 0x20) --e;
  return text.mid(b, e - b);
}

// Takes the contact from the client's row, or from the order itself when the client is not found.
// Both branches write the same six elements in the same order, so a change to one needs the same
// change in the other.
void ClientLines(AccountingLines& out, Database& db, const RowSet& order) {
  const int key = LeadingInt(variantToString(zakaz::id_client.value(order)));
  const RowSet client = PlainClientOfServerKey(db, key);
  if (!client.isEmpty()) {
    out.raw(QStringLiteral("id_client"), IntegerColumnText(client::id_client.value(client)));
    out.leaf(QStringLiteral("company"), client::company.in(client));
    out.leaf(QStringLiteral("fio"), client::name.in(client));
    out.leaf(QStringLiteral("gorod"), client::gorod.in(client));
    out.leaf(QStringLiteral("tel"), client::tel.in(client));
    out.leaf(QStringLiteral("adres"), client::ulica.in(client));
    return;
  }
  out.fixed(QStringLiteral("<id_client>0</id_client>"));
  out.fixed(QStringLiteral("<company>  </company>"));
  out.leaf(QStringLiteral("fio"), zakaz::name.in(order));
  out.leaf(QStringLiteral("gorod"), zakaz::gorod.in(order));
  out.leaf(QStringLiteral("tel"), zakaz::tel.in(order));
  out.leaf(QStringLiteral("adres"), zakaz::ulica.in(order));
}

// The texts of the card's texture and colour boxes: shown when the texture is
// in the order's catalog.
void MaterialLines(AccountingLines& out, const CDataCatalog& catalog, const RowSet& order) {
  const int texture = zakaz::id_faktura.in(order);
  // A negative index means that the texture is not in this catalogue. The colour is then not
  // looked up at all, and both elements are written empty even if the colour is known.
  const int known = catalog.IndexOfFacturaInCatalog(texture, zakaz::id_catalog.in(order));
  QString textureText, colorText;
  if (known >= 0) {
    textureText = catalog.Factura(known).displayname;
    const int colour = catalog.IndexOfColor(zakaz::id_color.in(order));
    if (colour >= 0) colorText = catalog.Color(colour).name;
  }
  out.leaf(QStringLiteral("texture"), textureText);
  out.leaf(QStringLiteral("color"), colorText);
}

}  // namespace

AccountingLines PlainOrdersXml(Database& db, const CDataCatalog& catalog, const QList<int>& orderIds,
                               const PlainExportOptions& options, const PlainExportHost& host) {
  AccountingLines out;
  out.fixed(Utf8Declaration());
  out.fixed(QStringLiteral("<data>"));
  // The totals add the stored figures and are rounded once, at the end: 10.04 twice makes 20.08,
  // written as 20.1 with one decimal.
  double sopl = 0, pform = 0;
  int number = 1;
  for (int id : orderIds) {
    const RowSet order = WholeOrder(db, id);
    // Skipped before number++ runs, so the numbering has no gaps: keys 7, 8 and 9 with no row for
    // 8 give num 1 and 2. A key listed twice is written and totalled twice.
    if (order.isEmpty()) continue;
    auto text = [&order](const auto& column) { return variantToString(column.value(order)); };
    auto general = [&order](const auto& column) { return GeneralColumnText(column.value(order)); };
    out.fixed(QStringLiteral("<zakaz num=\"%1\">").arg(number++));
    out.raw(QStringLiteral("id_zakaz"), IntegerColumnText(zakaz::id_zakaz.value(order)));
    out.leaf(QStringLiteral("numzak"), text(zakaz::numzaks));
    out.leaf(QStringLiteral("numzakext"), text(zakaz::dvers));
    out.raw(QStringLiteral("datezak"), IsoDateColumnText(zakaz::zakdate.value(order)));
    ClientLines(out, db, order);
    out.leaf(QStringLiteral("ndogovor"), text(zakaz::ndogovor));
    // The test is strict: day 4000 and an unset date of 0 give the empty element, and 4001 is the
    // first day written.
    if (zakaz::datedogovor.in(order) > NoContractDate)
      out.raw(QStringLiteral("datedogovor"), IsoDateColumnText(zakaz::datedogovor.value(order)));
    else
      out.fixed(QStringLiteral("<datedogovor></datedogovor>"));
    out.leaf(QStringLiteral("adresmont"), text(zakaz::zakulica));
    out.leaf(QStringLiteral("fiomont"), text(zakaz::name));
    out.leaf(QStringLiteral("telmont"), text(zakaz::tel));
    out.leaf(QStringLiteral("prim"), text(zakaz::ndogovor));
    MaterialLines(out, catalog, order);
    out.leaf(QStringLiteral("garpun"),
             HarpoonKindName(zakaz::id_garpun.value(order), [&host](vls::TextId number) { return host.text(number); }));
    out.raw(QStringLiteral("sopl"), general(zakaz::sopl));
    const int corners = zakaz::dang.in(order);
    // Only the corners beyond the first four are reported: 6 gives 2, and 4 or fewer give 0
    // instead of a negative count.
    out.raw(QStringLiteral("dang"), corners > 4 ? QString::number(corners - 4) : QStringLiteral("0"));
    out.raw(QStringLiteral("sform"), general(zakaz::sform));
    out.raw(QStringLiteral("pform"), general(zakaz::pform));
    out.raw(QStringLiteral("arc"), general(zakaz::pdug));
    out.raw(QStringLiteral("pcut"), general(zakaz::pcut));
    const double artPrintArea = host.artPrintAreaOf(id);
    out.raw(QStringLiteral("sfoto"), FixedText(artPrintArea, options.nDigit));
    out.fixed(QStringLiteral("</zakaz>"));
    sopl += zakaz::sopl.in(order);
    pform += zakaz::pform.in(order);
  }
  out.raw(QStringLiteral("sall"), FixedText(sopl, options.nDigit));
  out.raw(QStringLiteral("pall"), FixedText(pform, options.nDigit));
  out.fixed(QStringLiteral("</data>"));
  return out;
}

QString PlainExportFileName(const QString& nik, const QString& number) {
  // Joined first and trimmed afterwards, so a blank between the two parts stays: "Anna " and "12"
  // give "Anna 12".
  const QString name = Trimmed(nik + number);
  return name.isEmpty() ? QStringLiteral("0") : name;
}

}  // namespace vls::files::accounting
