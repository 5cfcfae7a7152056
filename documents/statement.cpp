/*
 * Collects the lines of a materials statement and prints them through the report engine.
 * StatementRows picks the orders, walks their positions and appends item rows, calling
 * AddStatementLinkRows for what each position brings along. CVedMaterPrint does not build these
 * rows itself: it gets a finished table in its constructor, and Print adds the heading and
 * requisites before the engine expands the lines.
 */
#include "documents/statement.h"

#include "calc/clientprice.h"
#include "calc/estimate.h"
#include "documents/creportgenerator.h"
#include "documents/documentstore.h"
#include "documents/orderbuyer.h"
#include "platform/numtext.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/rowset.h"
#include "platform/records/zakaz.h"

#include <QDir>

#include <algorithm>

namespace vls::documents {

namespace components = vls::records::components;
namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;

namespace {

constexpr int kLinkKind = 16;
constexpr int kLinkHead = 6;
constexpr int kLinkMember = 7;

// Without prices the row still has six values, so the columns keep their places. The amount comes
// from the quantity as passed, which the callers have already rounded, so it agrees with the
// printed figures.
QVariantList ItemRow(const QString& name, double quantity, const QString& unit, bool showPrices, double price,
                     int digits) {
  const QString blank = QStringLiteral(" ");
  if (!showPrices) return {name, quantity, unit, blank, blank, 1};
  return {name, quantity, unit, price, calc::MoneyRound(quantity * price, digits), 1};
}

}  // namespace

DocumentNames MaterialsOrderNames(int langIndex) {
  if (langIndex == 0)
    return {QStringLiteral("материалы_комплектующие"), QStringLiteral("материалы_комплектующие.xlsx"),
            QStringLiteral("материалы_комплектующие")};
  return {QStringLiteral("data_order"), QStringLiteral("data_order.xlsx"), QStringLiteral("data_order")};
}

// Goes one level deep: links of the items added here are not followed. A missing head, or a
// quantity of zero or less, adds nothing.
void AddStatementLinkRows(Database& db, WorkOrderTable& rows, int article, bool showPrices, double quantity,
                          int clientId, int priceLevel, int digits) {
  if (quantity <= 0) return;
  DocumentStore store(db);
  const RowSet head = store.LinkHead(kLinkKind, kLinkHead, article);
  if (head.isEmpty()) return;
  RowSet members = store.LinkMembers(kLinkKind, kLinkMember, components::id_comp.in(head));
  for (members.first(); !members.eof(); members.next()) {
    const RowSet item = store.Article(variantToInt(components::sprice4.value(members)));
    if (item.isEmpty()) continue;
    // For a link member, sprice4 holds the linked article, sprice the amount per unit of the
    // position and sprice1 the decimals to keep. A quantity of 2.37 with sprice 4 and sprice1 1
    // gives 9.48, rounded to 9.5.
    const int decimals = std::clamp(variantToInt(components::sprice1.value(members)), 0, 20);
    const double m = RoundHalfEven(quantity * components::sprice.in(members), decimals);
    const double price = showPrices ? calc::GetClientPrice(db, components::id_comp.in(item),
                                                           components::typecomp.in(item), clientId, priceLevel)
                                    : 0.0;
    QString unit = components::edizmer.in(item);
    if (unit.isEmpty()) unit = QStringLiteral(" ");
    rows.append(ItemRow(components::namecomp.in(item), m, unit, showPrices, price, digits));
  }
}

StatementTable StatementRows(Database& db, const StatementContext& context) {
  StatementTable out;
  DocumentStore store(db);
  RowSet orders = context.invoiceIndex > 0 ? store.InvoiceOrderNumbers(context.invoiceIndex)
                                           : store.StatementOrder(context.orderId);
  // Tells whether there are orders, not rows: an order without listed positions gives found with
  // an empty table.
  out.found = !orders.isEmpty();
  const QString blank = QStringLiteral(" ");
  for (int i = 0; i < orders.recordCount(); ++i) {
    orders.setCurrentRow(i);
    QString title = DocumentOrderNumber(orders, context.orderPrefix);
    const int clientId = zakaz::id_client.valueAt(orders, i).toInt();
    RowSet positions = store.StatementPositions(zakaz::id_zakaz.valueAt(orders, i).toInt());
    for (positions.first(); !positions.eof(); positions.next()) {
      const int kind = speccomp::typecomp.in(positions);
      const int article = speccomp::id_compnm.in(positions);
      // Such positions are dropped together with their links. Of the rest, kinds 2, 3 and 11 get a
      // row of their own; other kinds contribute just their link items.
      if (kind < 2 || article <= 0) continue;
      const double q = RoundHalfEven(speccomp::Lprezerv.in(positions), 2);
      if (kind == 2 || kind == 3 || kind == 11) {
        if (!title.isEmpty()) {
          out.rows.append({title, blank, blank, blank, blank, 0});
          // An emptied title marks it as written, so later positions of the same order do not
          // repeat it.
          title.clear();
        }
        out.rows.append(ItemRow(components::namecomp.in(positions), q, speccomp::edizm.in(positions),
                                context.showPrices, speccomp::sprice.in(positions), context.digits));
      }
      AddStatementLinkRows(db, out.rows, article, context.showPrices, q, clientId, context.priceLevel, context.digits);
    }
  }
  return out;
}

int CVedMaterPrint::Print(Database& db, const MaterialsOrderContext& context, const DocumentServices& services) {
  const DocumentNames names = MaterialsOrderNames(context.langIndex);
  m_outputFile = OrderDocumentFile(context.dataFolder, names, DocumentFileName(context.displayedNumber), services);

  CreportGenerator engine(m_outputFile, names.templateFile, context.dataFolder, names.baseName, m_useExcel, services);
  SetOrderDocumentDialog(engine, services, DocumentText(services, kTextDocumentExists));
  // The template's heading joins these two data column cells, A30 and A31, into one line.
  engine.AddCell(1, 30, 1, 0, CreportGenerator::Literal, context.numberText);
  engine.AddCell(1, 31, 1, 0, CreportGenerator::Literal, context.today);

  // An invoice may cover several orders, but the form has room for one set of requisites, so a
  // single order supplies them.
  const int orderId = context.invoiceIndex > 0 ? InvoiceFirstListedOrder(db, context.invoiceIndex) : context.orderId;
  QueueWorkOrderRequisites(engine, db, orderId, context.documentTotal, services);
  engine.Block = m_lines;
  // Row 18 holds the column heads in both materials templates and the line block starts at row 19.
  // The block has to be set before this call.
  engine.ExpandStatementRows(18);
  return engine.ResultCode;
}

}  // namespace vls::documents
