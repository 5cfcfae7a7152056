#include "documents/documentstore.h"

#include "platform/database.h"

namespace vls::documents {

namespace {

const QString kCashOrderColumns = QStringLiteral(
    "formopl, datedost, id_client, proizvnum, ndogovor, datedogovor, name, ulica, fmultfakt, id_zakaz, nik, numzak, "
    "numzaks, dvers, allprice, company, gorod");

const QString kHeaderColumns = QStringLiteral(
    "SELECT datedost, id_client, proizvnum, ndogovor, datedogovor, name, ulica, fmultfakt, id_zakaz, nik, numzak, "
    "numzaks, dvers, numschet, zakulica, company, gorod, postind, email, tel, telmob FROM zakaz WHERE ");

}  // namespace

RowSet DocumentStore::InvoiceLines(int invoiceIndex) {
  return m_db.query(
      QStringLiteral("SELECT id_zakaz FROM pricedata WHERE status = 0 AND schindex = ? ORDER BY id_index"),
      {invoiceIndex});
}

RowSet DocumentStore::InvoiceFirstLineOrder(int invoiceIndex) {
  // An invoice line keeps the order's server key in id_zakaz.
  return m_db.query(QStringLiteral("SELECT z.id_zakaz FROM pricedata p JOIN zakaz z ON z.id_server = p.id_zakaz "
                                   "WHERE p.status = 0 AND p.schindex = ? AND p.id_index = (SELECT MIN(q.id_index) "
                                   "FROM pricedata q WHERE q.status = 0 AND q.schindex = ?)"),
                    {invoiceIndex, invoiceIndex});
}

RowSet DocumentStore::InvoiceFirstListedOrder(int invoiceIndex) {
  return m_db.query(QStringLiteral("SELECT z.id_zakaz FROM pricedata p JOIN zakaz z ON z.id_server = p.id_zakaz "
                                   "WHERE p.status = 0 AND p.schindex = ? ORDER BY p.id_index LIMIT 1"),
                    {invoiceIndex});
}

RowSet DocumentStore::InvoiceOrderNumbers(int invoiceIndex) {
  return m_db.query(QStringLiteral("SELECT z.id_zakaz, z.id_client, z.fmultfakt, z.nik, z.numzak, z.numzaks, z.dvers "
                                   "FROM pricedata p JOIN zakaz z ON z.id_server = p.id_zakaz "
                                   "WHERE p.status = 0 AND p.schindex = ? ORDER BY p.id_index"),
                    {invoiceIndex});
}

RowSet DocumentStore::CashDocumentOrder(int orderId) {
  return m_db.query(QStringLiteral("SELECT ") + kCashOrderColumns + QStringLiteral(" FROM zakaz WHERE id_zakaz = ?"),
                    {orderId});
}

RowSet DocumentStore::CashDocumentOrderOfServerId(int orderServerId) {
  return m_db.query(QStringLiteral("SELECT ") + kCashOrderColumns + QStringLiteral(" FROM zakaz WHERE id_server = ?"),
                    {orderServerId});
}

RowSet DocumentStore::OrderNumberOfServerId(int orderServerId) {
  return m_db.query(QStringLiteral("SELECT fmultfakt, nik, numzak, numzaks, dvers FROM zakaz "
                                   "WHERE id_server = ?"),
                    {orderServerId});
}

RowSet DocumentStore::SaleDocumentOrder(int orderId) {
  return m_db.query(QStringLiteral("SELECT proizvnum, ndogovor, datedogovor, name, ulica, allprice, "
                                   "tel, datedost, id_client, fmultfakt, nik, numzak, numzaks, dvers, "
                                   "company, gorod "
                                   "FROM zakaz WHERE id_zakaz = ?"),
                    {orderId});
}

RowSet DocumentStore::WorkOrderRequisites(int orderId) {
  return m_db.query(
      QStringLiteral("SELECT gorod, tel, datedost, id_client, proizvnum, ndogovor, datedogovor, name, ulica, "
                     "fmultfakt, id_zakaz, nik, numzak, numzaks, dvers, company FROM zakaz "
                     "WHERE id_zakaz = ?"),
      {orderId});
}

RowSet DocumentStore::OrderHeader(int orderServerId) {
  return m_db.query(kHeaderColumns + QStringLiteral("id_server = ?"), {orderServerId});
}

RowSet DocumentStore::StatementOrder(int orderId) {
  return m_db.query(QStringLiteral("SELECT id_zakaz, id_client, fmultfakt, nik, numzak, numzaks, dvers FROM zakaz "
                                   "WHERE id_zakaz = ?"),
                    {orderId});
}

RowSet DocumentStore::StatementPositions(int orderId) {
  return m_db.query(
      QStringLiteral("SELECT s.Lprezerv, s.edizm, s.typecomp, s.sprice, s.id_compnm, c.namecomp "
                     "FROM speccomp s JOIN components c ON c.id_comp = s.id_compnm "
                     "WHERE s.id_zakaz = ? AND s.status = 0 AND s.typecomp > 1 ORDER BY s.typecomp, s.id_spec"),
      {orderId});
}

RowSet DocumentStore::LivePayment(int paymentIndex) {
  return m_db.query(
      QStringLiteral(
          "SELECT opldate, allprice, formopl, id_formopl, prim FROM opldata WHERE id_index = ? AND status = 0"),
      {paymentIndex});
}

RowSet DocumentStore::ClientRequisites(int clientServerId) {
  return m_db.query(
      QStringLiteral("SELECT nik, company, name, gorod, ulica, postind, email, tel, telmob, codokpo, codinn, bank, "
                     "codks, codrs, codbik FROM client WHERE id_server = ?"),
      {clientServerId});
}

RowSet DocumentStore::ClientBuyer(int clientServerId) {
  return m_db.query(QStringLiteral("SELECT nik, name, company, gorod, ulica FROM client WHERE id_server = ? "
                                   "ORDER BY id_client"),
                    {clientServerId});
}

RowSet DocumentStore::LinkHead(int kind, int headStatus, int article) {
  return m_db.query(QStringLiteral("SELECT id_comp FROM components WHERE typecomp = ? AND status = ? "
                                   "AND sprice = ? ORDER BY id_comp"),
                    {kind, headStatus, article});
}

RowSet DocumentStore::LinkMembers(int kind, int memberStatus, int head) {
  return m_db.query(QStringLiteral("SELECT sprice, sprice1, sprice4 FROM components WHERE typecomp = ? "
                                   "AND status = ? AND sprice3 = ? ORDER BY id_comp"),
                    {kind, memberStatus, head});
}

RowSet DocumentStore::Article(int articleId) {
  return m_db.query(QStringLiteral("SELECT id_comp, typecomp, namecomp, edizmer FROM components WHERE id_comp = ?"),
                    {articleId});
}

}  // namespace vls::documents
