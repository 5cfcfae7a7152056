#include "calc/positionstore.h"

#include "platform/database.h"
#include "platform/records/speccomp.h"
#include "platform/schema/schematables.h"
#include "stock/stockbalance.h"

namespace vls::calc {

namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;

namespace {

QList<int> BatchKeysOf(const RowSet& rows) {
  QList<int> out;
  for (int i = 0; i < rows.recordCount(); ++i) out << variantToInt(speccomp::id_comp.valueAt(rows, i));
  return out;
}

}  // namespace

void PositionStore::LockOrder(int orderId) {
  if (m_db.backend() == Backend::Postgres)
    m_db.query(QStringLiteral("select id_zakaz from zakaz where id_zakaz=? for update"), {orderId});
}

int PositionStore::HighestNumber(int orderId) {
  return variantToInt(m_db.scalar(QStringLiteral("select max(id_spec) from speccomp where id_zakaz=?"), {orderId}));
}

void PositionStore::StampUnstamped(int repcode) {
  // Through the index of the unstamped positions: its condition word for word.
  m_db.exec(QStringLiteral("update speccomp set id_specdb=id_index,repcode=? where ") + schema::UnstampedPositions,
            {repcode});
}

void PositionStore::StampOrder(int orderId, int orderServerId, int repcode) {
  m_db.exec(QStringLiteral("update speccomp set id_servzak=?,id_specdb=id_index,repcode=? where id_zakaz=?"),
            {orderServerId, repcode, orderId});
}

int PositionStore::PositionCount(int orderId) {
  return variantToInt(m_db.scalar(QStringLiteral("select count(*) from speccomp where id_zakaz=?"), {orderId}));
}

int PositionStore::LiveAutomaticCount(int orderId) {
  return variantToInt(m_db.scalar(
      QStringLiteral("select count(*) from speccomp where id_zakaz=? and status=0 and numcomp=1"), {orderId}));
}

QList<int> PositionStore::BoundBatches(int orderId) {
  return BatchKeysOf(m_db.query(QStringLiteral("select distinct id_comp from speccomp where id_zakaz=? and typecomp<4 "
                                               "and id_comp>0 order by id_comp"),
                                {orderId}));
}

QList<int> PositionStore::AutomaticBatches(int orderId) {
  return BatchKeysOf(m_db.query(QStringLiteral("select distinct id_comp from speccomp where id_zakaz=? and numcomp=1 "
                                               "and typecomp<4 and id_comp>0 order by id_comp"),
                                {orderId}));
}

QList<int> PositionStore::MountingBatches(int orderId) {
  return BatchKeysOf(m_db.query(QStringLiteral("select distinct id_comp from speccomp where id_zakaz=? and numcomp=2 "
                                               "and status=0 and typecomp<4 and id_comp>0 order by id_comp"),
                                {orderId}));
}

RowSet PositionStore::LinkOwners(int orderId, int numcomp) {
  return m_db.query(QStringLiteral("select id_compnm,Lprezerv from speccomp where id_compnm>0 and "
                                   "Lprezerv>0 and numcomp=? and status=0 and id_zakaz=? order by id_index"),
                    {numcomp, orderId});
}

RowSet PositionStore::EstimatePositions(int orderId, bool withHarpoon) {
  QString sql = QStringLiteral(
      "select sopl,id_spec,Lprezerv,typecomp,sprice,id_compnm,id_col,id_fakt,id_index,id_comp,id_sclad,Lisp,Lspisan "
      "from speccomp where (status=0 or status=3) and id_zakaz=?");
  if (!withHarpoon) sql += QStringLiteral(" and id_spec<>2");
  return m_db.query(sql + QStringLiteral(" order by id_spec,id_index"), {orderId});
}

RowSet PositionStore::KindAndBatch(int positionIndex) {
  return m_db.query(QStringLiteral("select typecomp,id_comp from speccomp where id_index=?"), {positionIndex});
}

RowSet PositionStore::BatchKeys(int positionIndex) {
  return m_db.query(QStringLiteral("select typecomp,id_comp,id_compnm,id_fakt,id_col from speccomp where id_index=?"),
                    {positionIndex});
}

int PositionStore::BatchOfPosition(int positionIndex) {
  return variantToInt(m_db.scalar(QStringLiteral("select id_comp from speccomp where id_index=?"), {positionIndex}));
}

int PositionStore::FilmBatch(int texture, int colour, double more, int store) {
  return variantToInt(m_db.scalar(
      QStringLiteral("select id_comp from components where status=0 and typecomp=1 and id_faktura=? and id_color=? "
                     "and LOst>? and id_sclad=?") +
          stock::OldestBatchFirst(),
      {texture, colour, more, store}));
}

RowSet PositionStore::HarpoonBatchOfKind(int kind, double more, int store) {
  return m_db.query(QStringLiteral("select id_comp,id_compname from components where status=0 and typecomp=2 and "
                                   "LOst>? and id_faktura=? and id_sclad=?") +
                        stock::OldestBatchFirst(),
                    {more, kind, store});
}

RowSet PositionStore::HarpoonBatchOfArticle(int article, double more, int store) {
  return m_db.query(QStringLiteral("select id_comp,id_compname from components where status=0 and typecomp=2 and "
                                   "LOst>? and id_compname=? and id_sclad=?") +
                        stock::OldestBatchFirst(),
                    {more, article, store});
}

int PositionStore::ArticleBatch(int article, double more) {
  return variantToInt(
      m_db.scalar(QStringLiteral("select id_comp from components where status=0 and typecomp=3 and id_compname=? and "
                                 "LOst>? order by id_index"),
                  {article, more}));
}

int PositionStore::ReturnBatch(int article) {
  return variantToInt(
      m_db.scalar(QStringLiteral("select id_comp from components where status=0 and typecomp=3 and id_compname=?") +
                      stock::OldestBatchFirst(),
                  {article}));
}

int PositionStore::BatchHolding(int batch, int store, double more) {
  return variantToInt(m_db.scalar(QStringLiteral("select id_comp from components where status=0 and typecomp=3 and "
                                                 "id_comp=? and id_sclad=? and LOst>?") +
                                      stock::OldestBatchFirst(),
                                  {batch, store, more}));
}

int PositionStore::ArticleBatchHolding(int article, int store, double more) {
  return variantToInt(m_db.scalar(QStringLiteral("select id_comp from components where status=0 and typecomp=3 and "
                                                 "id_compname=? and id_sclad=? and LOst>?") +
                                      stock::OldestBatchFirst(),
                                  {article, store, more}));
}

int PositionStore::ArticleOfBatch(int batch) {
  return variantToInt(
      m_db.scalar(QStringLiteral("select id_compname from components where id_comp=? and status=0"), {batch}));
}

RowSet PositionStore::Rolls(int texture, int colour, int store) {
  return m_db.query(QStringLiteral("select numord,id_comp,datepost from components where (typecomp=1)and(status=0)"
                                   "and(LOst>0)and(id_faktura=?)and(id_color=?)and(id_sclad=?)") +
                        stock::OldestBatchFirst(),
                    {texture, colour, store});
}

RowSet PositionStore::Batches(int article, int store) {
  return m_db.query(QStringLiteral("select numord,id_comp from components where (status=0)and(LOst>0)and"
                                   "(id_compname=?)and(id_sclad=?) order by id_index"),
                    {article, store});
}

RowSet PositionStore::BatchesWithStock(int article) {
  return m_db.query(QStringLiteral("select numord,id_comp from components where (status=0)and(LOst>0)and"
                                   "(id_compname=?) order by id_index"),
                    {article});
}

RowSet PositionStore::FilmRollsHolding(int texture, int colour, int store) {
  return m_db.query(QStringLiteral("select id_comp,LOst from components where (status=0)and(typecomp=1)and"
                                   "(id_faktura=?)and(id_color=?)and(LOst>0)and(id_sclad=?)") +
                        stock::OldestBatchFirst(),
                    {texture, colour, store});
}

RowSet PositionStore::HarpoonBatchesHolding(int article, int store) {
  return m_db.query(QStringLiteral("select id_comp,LOst from components where (status=0)and(typecomp=2)and"
                                   "(id_compname=?)and(LOst>0)and(id_sclad=?)") +
                        stock::OldestBatchFirst(),
                    {article, store});
}

QString PositionStore::BatchNumber(int batch) {
  return m_db.scalar(QStringLiteral("select numord from components where id_comp=? order by id_index"), {batch})
      .toString();
}

double PositionStore::ArticleStock(int article, int store) {
  return variantToDouble(
      m_db.scalar(QStringLiteral("select sum(LOst) from components where status=0 and typecomp=3 and id_compname=? and "
                                 "id_sclad=?"),
                  {article, store}));
}

RowSet PositionStore::OrderRefColumns(int orderId) {
  return m_db.query(QStringLiteral("select id_zakaz,id_server,nsatzak,status,id_faktura,id_color,id_client "
                                   "from zakaz where id_zakaz=?"),
                    {orderId});
}

std::optional<int> PositionStore::StoredStep(int orderId) {
  const RowSet r = m_db.query(QStringLiteral("select nsatzak from zakaz where id_zakaz=?"), {orderId});
  if (r.isEmpty()) return std::nullopt;
  return zakaz::nsatzak.in(r);
}

std::vector<zakaz::Row> PositionStore::ChildOrders(int parent) {
  return zakaz::Row::ReadAll(m_db.query(
      QStringLiteral("select %1 from zakaz where status=0 and parent=? order by id_zakaz").arg(zakaz::Row::Columns()),
      {parent}));
}

QList<int> PositionStore::ChildOrderKeys(int parent) {
  const RowSet rows =
      m_db.query(QStringLiteral("select id_zakaz from zakaz where status=0 and parent=? order by id_zakaz"), {parent});
  QList<int> keys;
  for (int i = 0; i < rows.recordCount(); ++i) keys << variantToInt(zakaz::id_zakaz.valueAt(rows, i));
  return keys;
}

namespace {
const QString kManualColumns =
    QStringLiteral("id_server,id_faktura,id_color,sopl,pform,dang,pdug,pcut,nik,dvers,numzaks");
}  // namespace

RowSet PositionStore::ManualFigures(int orderId) {
  return m_db.query(QStringLiteral("select ") + kManualColumns + QStringLiteral(" from zakaz where id_zakaz=?"),
                    {orderId});
}

RowSet PositionStore::ManualChildFigures(int parent) {
  return m_db.query(QStringLiteral("select ") + kManualColumns +
                        QStringLiteral(" from zakaz where (status=0)and(parent=?) order by id_zakaz"),
                    {parent});
}

RowSet PositionStore::PartOrder(bool byServerId, int key) {
  return m_db.query(byServerId ? QStringLiteral("select id_faktura,id_color,splenm,sopl,Lobrez,Lotxod,numzak,numzaks,"
                                                "dvers from zakaz where status=0 and id_server=? order by id_zakaz")
                               : QStringLiteral("select id_faktura,id_color,splenm,sopl,Lobrez,Lotxod,numzak,numzaks,"
                                                "dvers from zakaz where status=0 and id_zakaz=? order by id_zakaz"),
                    {key});
}

}  // namespace vls::calc
