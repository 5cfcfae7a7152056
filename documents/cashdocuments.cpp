#include "documents/cashdocuments.h"

#include "documents/creportgenerator.h"
#include "documents/russianwords.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/rowset.h"

#include <QDir>

namespace vls::documents {

namespace {

constexpr int kTextCustomer = 923;
constexpr int kTextEmptyInvoice = 1750;

QString ShownDate(const RowSet &row, const char *field)
{
    const QVariant v = row.value(QString::fromLatin1(field));
    return v.isNull() ? QString() : dateFromDayNumber(v.toDouble()).toString(QStringLiteral("dd.MM.yyyy"));
}

QString TextOr(const DocumentServices &services, int number, const char *fallback)
{
    const QString t = DocumentText(services, number);
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

const QString kOrderColumns = QStringLiteral(
    "formopl, datedost, id_client, proizvnum, ndogovor, datedogovor, name, ulica, fmultfakt, id_zakaz, nik, numzak, "
    "dvers, allprice");

// The invoice's live lines, first line first (by key).
RowSet InvoiceLines(Database &db, int invoiceIndex)
{
    return db.query(QStringLiteral("SELECT id_zakaz FROM pricedata WHERE status = 0 AND schindex = ? ORDER BY id_index"),
                    {invoiceIndex});
}

RowSet OrderByServer(Database &db, int idServer)
{
    return db.query(QStringLiteral("SELECT ") + kOrderColumns + QStringLiteral(" FROM zakaz WHERE id_server = ?"),
                    {idServer});
}

// The order a cash document describes: the invoice's first order or the
// current order. An invoice that gives none is refused.
RowSet DescribedOrder(Database &db, const CashDocumentContext &context, const DocumentServices &services,
                      RowSet *lines = nullptr)
{
    if (context.invoiceIndex <= 0)
        return db.query(QStringLiteral("SELECT ") + kOrderColumns + QStringLiteral(" FROM zakaz WHERE id_zakaz = ?"),
                        {context.orderId});
    RowSet invoiceLines = InvoiceLines(db, context.invoiceIndex);
    RowSet order;
    if (!invoiceLines.isEmpty()) {
        invoiceLines.first();
        order = OrderByServer(db, invoiceLines.asInt(QStringLiteral("id_zakaz")));
    }
    if (order.isEmpty())
        throw DocumentError(TextOr(services, kTextEmptyInvoice, "The invoice holds no order: no document is made"));
    if (lines)
        *lines = invoiceLines;
    return order;
}

void AddClientRows(Database &db, int clientServerId, QList<DataCell> &cells)
{
    const QStringList client = ClientRequisites(db, clientServerId);
    for (int i = 0; i < client.size(); ++i)
        cells.append({10 + i, client[i]});
}

} // namespace

DocumentNames CashOrderNames(int langIndex)
{
    if (langIndex == 0)
        return {QStringLiteral("ордера"), QStringLiteral("ордер.xlsx"), QStringLiteral("ордер")};
    return {QStringLiteral("check_order"), QStringLiteral("check_order.xlsx"), QStringLiteral("check_order")};
}

DocumentNames SalesReceiptNames(int langIndex)
{
    if (langIndex == 0)
        return {QStringLiteral("чеки"), QStringLiteral("чек.xlsx"), QStringLiteral("чек")};
    return {QStringLiteral("checks"), QStringLiteral("check.xlsx"), QStringLiteral("check")};
}

double VatOf(double amount, double percent)
{
    return RoundHalfEven(amount * percent / 100.0, 2);
}

QList<DataCell> CashOrderCells(Database &db, const CashDocumentContext &context, const DocumentServices &services)
{
    const RowSet order = DescribedOrder(db, context, services);
    if (order.isEmpty())
        return {};
    auto s = [&](const char *field) { return order.asString(QString::fromLatin1(field)); };
    const bool invoice = context.invoiceIndex > 0;
    const double amount = invoice ? context.invoiceTotal : order.value(QStringLiteral("allprice")).toDouble();
    QList<DataCell> cells = {
        {1, invoice ? QStringLiteral("Счет №") + context.invoiceNumber : QStringLiteral("Заказ ") + context.displayedNumber},
        {2, s("proizvnum")},
        {3, s("ndogovor")},
        {4, ShownDate(order, "datedogovor")},
        {5, s("name")},
        {6, s("ulica")},
        {7, FloatToSqlText(amount), true},
        {8, u'(' + AmountInWords(amount, services.currency, services.kopeckWord) + u')'},
        {9, ShownDate(order, "datedost")},
        {26, QStringLiteral("НДС (%1%) ").arg(FloatToSqlText(context.vatPercent))
                 + FormatKopecks(VatOf(amount, context.vatPercent), services.currency, services.kopeckWord)},
    };
    AddClientRows(db, order.asInt(QStringLiteral("id_client")), cells);
    return cells;
}

QList<DataCell> SalesReceiptCells(Database &db, const CashDocumentContext &context, const DocumentServices &services)
{
    RowSet lines;
    const RowSet order = DescribedOrder(db, context, services, &lines);
    if (order.isEmpty())
        return {};
    auto s = [&](const char *field) { return order.asString(QString::fromLatin1(field)); };
    const bool invoice = context.invoiceIndex > 0;
    QString numbers = context.displayedNumber;
    if (invoice) {
        // The numbers of the invoice's orders, ";" between them.
        QStringList parts;
        for (lines.first(); !lines.eof(); lines.next()) {
            const RowSet o = OrderByServer(db, lines.asInt(QStringLiteral("id_zakaz")));
            if (o.isEmpty())
                continue;
            QString n = o.asInt(QStringLiteral("fmultfakt")) != 0 ? context.orderPrefix : QString();
            n += o.asString(QStringLiteral("nik")) + u'-' + o.asString(QStringLiteral("numzak"));
            if (!o.asString(QStringLiteral("dvers")).isEmpty())
                n += u'-' + o.asString(QStringLiteral("dvers"));
            parts << n;
        }
        numbers = parts.join(u';');
    }
    const double amount = invoice ? context.invoiceTotal : order.value(QStringLiteral("allprice")).toDouble();
    QList<DataCell> cells = {
        {1, s("ndogovor")},
        {2, numbers},
        {3, s("formopl")},
        {4, FloatToSqlText(amount), true},
        {5, u'(' + AmountInWords(amount, services.currency, services.kopeckWord) + u')'},
        {6, TextOr(services, kTextCustomer, "ЗАКАЗЧИК") + QStringLiteral("  ____________ /") + s("name")
                + QStringLiteral(" /")},
        {7, ShownDate(order, "datedost")},
        {8, ShownDate(order, "datedogovor")},
        {9, s("ulica")},
    };
    AddClientRows(db, order.asInt(QStringLiteral("id_client")), cells);
    return cells;
}

int CCashPrint::Print(Database &db, const CashDocumentContext &context, const DocumentServices &services)
{
    const DocumentNames names =
        m_kind == CashDocument::CashOrder ? CashOrderNames(context.langIndex) : SalesReceiptNames(context.langIndex);
    // An empty invoice is refused before anything is made.
    const QList<DataCell> cells = m_kind == CashDocument::CashOrder ? CashOrderCells(db, context, services)
                                                                    : SalesReceiptCells(db, context, services);
    m_outputFile =
        OrderDocumentFile(context.dataFolder, names, DocumentFileName(context.displayedNumber), services);

    CreportGenerator engine(m_outputFile, names.templateFile, context.dataFolder, names.baseName, m_useExcel, services);
    SetOrderDocumentDialog(engine, services, DocumentText(services, kTextDocumentExists));
    for (const DataCell &c : cells)
        engine.AddCell(1, c.row, 1, 0, c.number ? CreportGenerator::Number : CreportGenerator::Text, c.text);
    engine.Generate();
    return engine.ResultCode;
}

} // namespace vls::documents
