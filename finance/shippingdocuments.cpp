/*
 * Makes one of four spreadsheet documents from the estimates of a shipment. Print chooses the
 * template, folder and file name through SpecOf, writes the heading cells, then gives the engine
 * the table that BuildShippingRows returns. The sum, the count and the sum in words stand below
 * that table, and their sheet rows are worked out from the number of rows built, so the table must
 * exist before they are placed. All of it collects in one CreportGenerator, whose ResultCode is
 * what Print returns.
 */
#include "finance/shippingdocuments.h"

#include "catalog/clientname.h"
#include "documents/creportgenerator.h"
#include "documents/spreadsheet/documentservices.h"
#include "documents/russianwords.h"
#include "finance/shippingstore.h"
#include "platform/numtext.h"
#include "platform/daytext.h"
#include "platform/records/client.h"
#include "catalog/textids.h"
#include "stock/textids.h"
#include "calc/textids.h"
#include "finance/textids.h"

#include <QDir>

namespace client = vls::records::client;

namespace vls::finance {

namespace {

// The documents write their numbers with a decimal comma.
QString CommaFixed(double value) { return vls::FloatToSqlTextF(value, 2).replace(QLatin1Char('.'), QLatin1Char(',')); }
// Passes no number of decimals, unlike CommaFixed, which asks for two. Ceiling rows use the fixed
// form; component rows and the document sums use this one.
QString CommaGeneral(double value) { return vls::FloatToSqlText(value).replace(QLatin1Char('.'), QLatin1Char(',')); }
QString DateText(const QDateTime& d) { return vls::DayText(d.date()) + QStringLiteral(" г."); }

// The order of the eleven texts is the order of the table's columns, with the running number last.
// Columns without a value hold a single space, not an empty text.
QStringList Row(const QString& name, const QString& unit, const QString& quantity, const QString& price,
                const QString& amount, const QString& vat, const QString& number) {
  const QString blank = QStringLiteral(" ");
  return {name, unit, quantity, price, amount, blank, blank, vat, blank, blank, number};
}

// The texts are UTF-8 literals and must be read with QString::fromUtf8. startRow is both the row
// given to the engine for expanding and the base from which Print counts the rows of the footer
// cells.
struct KindSpec {
  const char* templateFile;
  const char* folder;
  const char* prefix;
  const char* base;
  int startRow;
};

KindSpec SpecOf(ShippingDocument kind) {
  switch (kind) {
    case ShippingDocument::CeilingNote:
      return {"накладная_потолок.xlsx", "накладные", "накладная_потолок-", "накладная_потолок", 9};
    case ShippingDocument::ComponentsNote:
      return {"накладная_комплектующие.xlsx", "накладные", "накладная_комплектующие-", "накладная_комплектующие", 9};
    case ShippingDocument::InvoiceFactura:
      return {"счет_фактура.xlsx", "счет_фактура", "счет_фактура-", "счет_фактура", 19};
    case ShippingDocument::Torg12:
      // Leaves the switch for the return below it, which also serves as the answer for a value
      // outside the enumeration.
      break;
  }
  return {"торг12.xlsx", "торг12", "торг12-", "торг12", 22};
}

}  // namespace

// Walks the estimates once. The ceiling note takes the ceiling part, the components note the
// components, and the two tax documents both, ceiling first. items numbers the rows on across
// estimates, and sum grows with each numbered row.
ShippingDocumentRows BuildShippingRows(ShippingDocument kind, const vls::calc::TSchetData& data, bool simplified,
                                       const QString& squareMetres) {
  ShippingDocumentRows out;
  const bool taxed = kind == ShippingDocument::InvoiceFactura || kind == ShippingDocument::Torg12;
  const QString vat = taxed ? QStringLiteral("без НДС") : QStringLiteral(" ");
  const QString blank = QStringLiteral(" ");
  for (const vls::calc::MCalcData& e : data.estimates) {
    if (kind != ShippingDocument::ComponentsNote) {
      // One row stands for the whole estimate: the quantity is 1, so price and amount are the same
      // total. The continue keeps the component rows from being added after it. The components
      // note never gets here, so the flag doesn't change it.
      if (simplified) {
        out.rows << Row(QStringLiteral("Потолок: ") + e.title, QStringLiteral("шт"), QStringLiteral("1"),
                        CommaFixed(e.total), CommaFixed(e.total), vat, QString::number(out.items + 1));
        ++out.items;
        out.sum += e.total;
        continue;
      }
      // All film lines of an estimate become one row with a joined name and an averaged price.
      // Films of 10 and 15 with a ceiling total of 5000 give quantity 25, price 200 and amount
      // 5000.
      double quantity = 0;
      QString names;
      for (const vls::calc::calcdataS& line : e.lines)
        if (line.kind == vls::calc::KindFilm) {
          quantity += line.quantity;
          names += QLatin1Char(' ') + line.name;
        }
      // The test on quantity also guards the division below. An estimate without film or without a
      // ceiling total adds no ceiling row and uses up no number.
      if (e.totalCeiling > 0 && quantity > 0) {
        out.rows << Row(QStringLiteral("Потолок: ") + e.title + QLatin1Char(' ') + names, squareMetres,
                        CommaFixed(quantity), CommaFixed(e.totalCeiling / quantity), CommaFixed(e.totalCeiling), vat,
                        QString::number(out.items + 1));
        ++out.items;
        out.sum += e.totalCeiling;
      }
    }
    if (kind == ShippingDocument::CeilingNote || e.sumComp <= 0) continue;
    // The heading row carries the estimate's title and no number, so it counts in rows but not in
    // items. Two estimates with three components each give 8 rows and 6 items, numbered 1 to 6.
    if (kind == ShippingDocument::ComponentsNote) out.rows << Row(e.title, blank, blank, blank, blank, blank, blank);
    for (const vls::calc::calcdataS& line : e.lines) {
      if (line.kind != vls::calc::KindComponent) continue;
      out.rows << Row(line.name, line.unit, CommaGeneral(line.quantity), CommaGeneral(line.price),
                      CommaGeneral(line.amount), vat, QString::number(out.items + 1));
      ++out.items;
      out.sum += line.amount;
    }
  }
  return out;
}

int CNakladPotPrint::Print(vls::Database& db, const ShippingDocumentInput& input,
                           const vls::documents::DocumentServices& services) {
  QString folder;
  // DocumentFolder is called for all three folders whichever document is printed; only the path
  // belonging to this kind is kept.
  for (const char* name : {"накладные", "счет_фактура", "торг12"}) {
    const QString made = vls::documents::DocumentFolder(input.dataFolder, QString::fromUtf8(name), services);
    if (QString::fromUtf8(SpecOf(m_kind).folder) == QString::fromUtf8(name)) folder = made;
  }
  const KindSpec spec = SpecOf(m_kind);
  const bool factura = m_kind == ShippingDocument::InvoiceFactura;
  // The invoice-factura has a number of its own; the other three documents go by the waybill
  // number. The choice decides the output file's name.
  const QString number = factura ? input.sfNumber : input.waybillNumber;
  m_outputFile = QDir(folder).filePath(QString::fromUtf8(spec.prefix) + vls::documents::DocumentFileName(number) +
                                       QStringLiteral(".xlsx"));
  // Without a text lookup in the services the labels are empty, and the document is still made.
  auto text = [&](vls::TextId n) { return services.text ? services.text(n) : QString(); };
  vls::documents::CreportGenerator engine(m_outputFile, QString::fromUtf8(spec.templateFile), input.dataFolder,
                                          QString::fromUtf8(spec.base), m_useExcel, services);
  engine.ExistsLabel = text(txt::DeliveryNoteAlreadyExists) + QStringLiteral(": ") + input.waybillNumber;
  engine.LoadCaption = text(txt::Load);
  engine.NewLabel = text(txt::Template);
  engine.SheetCount = 2;
  using G = vls::documents::CreportGenerator;
  // Puts a bold cell on the first sheet. Sums go in as text too, so their decimal comma is kept as
  // written.
  auto cell = [&](int row, int column, const QString& value) {
    engine.AddCell(0, row, column, G::Bold, G::Text, value);
  };
  const QString waybill = DateText(input.waybillDate);
  // The buyer as every document of the sale names him: the client's company,
  // else his full name, else his nick; the name the tab shows where the
  // client base no longer holds him.
  ShippingStore store(db);
  const vls::RowSet client = store.BuyerRequisites(input.clientServerId);
  QString buyer;
  if (!client.isEmpty())
    buyer = catalog::ClientBuyerName(client::nik.in(client), client::name.in(client), client::company.in(client));
  // Covers both a client that was not found and a found one whose three names yield nothing.
  if (buyer.isEmpty()) buyer = input.clientName;
  switch (m_kind) {
    case ShippingDocument::InvoiceFactura:
      cell(5, 2, input.sfNumber);
      cell(5, 4, DateText(input.sfDate));
      cell(11, 2, buyer);
      cell(13, 2, buyer);
      break;
    case ShippingDocument::CeilingNote:
    case ShippingDocument::ComponentsNote:
      cell(2, 2, QStringLiteral("Расходная накладная №") + input.waybillNumber + QStringLiteral(" от ") + waybill);
      cell(6, 8, buyer);
      break;
    case ShippingDocument::Torg12: {
      cell(17, 11, input.waybillNumber);
      cell(17, 15, waybill);
      if (!client.isEmpty()) {
        QString consignee = buyer;
        const std::pair<vls::records::Column<QString>, const char*> parts[] = {
            {client::gorod, ", "},     {client::ulica, ", "},  {client::tel, ", "},        {client::codinn, ", ИНН "},
            {client::codrs, ", р/с "}, {client::bank, ", в "}, {client::codbik, ", БИК "}, {client::codks, ", к/с "}};
        // A requisite brings its own lead, so an empty one leaves no stray comma or label. With
        // only a town and a codinn filled, the text reads: buyer, town, ИНН codinn.
        for (const auto& [column, lead] : parts) {
          const QString value = column.in(client);
          if (!value.isEmpty()) consignee += QString::fromUtf8(lead) + value;
        }
        cell(8, 4, consignee);
        cell(12, 4, consignee);
      }
      break;
    }
  }
  const QVariant first = store.FirstOrder(input.specIndex);
  // A specification with no live order has no first order, and the order header is then left out.
  if (!first.isNull()) engine.FillOrderHeader(db, vls::variantToInt(first), m_data.total);

  const ShippingDocumentRows built = BuildShippingRows(m_kind, m_data, input.simplified, text(txt::M2));
  engine.Lines = built.rows;
  // Counts table rows, headings of the components note included, because the footer moves with the
  // rows and not with the items.
  const int n = int(built.rows.size());
  const int r = spec.startRow;
  // A Russian delivery note: its sum and words in roubles.
  const QString currency = services.KopeckCurrency();
  const QString words = vls::documents::AmountInWords(built.sum, currency, services.kopeckWord);
  switch (m_kind) {
    case ShippingDocument::CeilingNote:
    case ShippingDocument::ComponentsNote:
      // In the delivery notes each table row moves the footer by two sheet rows. With r = 9 and n
      // = 4 the sum goes to row 19, the count to 22 and the words to 23.
      cell(2 * n + r + 2, 35, CommaGeneral(built.sum));
      cell(2 * n + r + 5, 2,
           QStringLiteral("Всего наименований ") + QString::number(built.items) + QStringLiteral(", на сумму ") +
               CommaGeneral(built.sum) + currency);
      cell(2 * n + r + 6, 2, words);
      engine.CopyTemplateRows(r);
      break;
    case ShippingDocument::InvoiceFactura:
      // Here a table row moves the footer by one: with r = 19 and n = 4 the total stands in row
      // 24.
      cell(n + r + 1, 1, QStringLiteral("Всего к оплате: ") + words);
      cell(n + r + 1, 9, CommaGeneral(built.sum));
      engine.ExpandInvoiceRows(r);
      break;
    case ShippingDocument::Torg12: {
      // The sum is written in two successive rows, 27 and 28 for r = 22 and n = 4. The count then
      // goes to row 30 and the words to row 40.
      for (int row : {n + r + 1, n + r + 2}) {
        cell(row, 26, CommaGeneral(built.sum));
        cell(row, 37, CommaGeneral(built.sum));
      }
      QString count;
      // This kind has no heading rows, so n is also the number of items. An empty table leaves the
      // count blank.
      if (n > 0) vls::documents::NumberToWords(std::uint64_t(n), 0, count);
      cell(n + r + 4, 6, count);
      cell(n + r + 14, 2, words);
      engine.ExpandNoteRows(r);
      break;
    }
  }
  return engine.ResultCode;
}

}  // namespace vls::finance
