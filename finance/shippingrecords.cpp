#include "finance/shippingrecords.h"

#include "catalog/clientname.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/records/zakaz.h"
#include "platform/transaction.h"
#include "platform/records/specdata.h"
#include "platform/records/speczak.h"

namespace vls::finance {

namespace specdata = vls::records::specdata;
namespace speczak = vls::records::speczak;
namespace zakaz = vls::records::zakaz;

namespace {

// "nik" is the client as every list shows it (nick, else name, else company).
const QString kSpecSelect =
    QStringLiteral(
        "select d.id_index,d.id_server,d.numschet,d.dateotgr,d.allprice,d.primotgr,d.id_client,d.datenakl,d.datesf,"
        "d.numnakl,d.numsf,d.zakazstr,d.type,d.prim,%1 as nik,c.company from specdata d%2where d.status=0")
        .arg(catalog::ClientDisplayNameSql(QStringLiteral("c.")),
             ListedClientJoin(QStringLiteral("d.id_client"), false));

}  // namespace

QStringList ShippingWays(const std::function<QString(vls::TextId)>& text) {
  QStringList ways;
  for (int n = 539; n <= 545; ++n) ways << text(vls::TextId::FromNumber(n));
  return ways;
}

ShippingRecords::ShippingRecords(vls::Database& db, FinanceSession session) : m_db(db), m_session(session) {}

std::optional<vls::RowSet> ShippingRecords::List(const ShippingListFilter& filter) {
  QString sql = kSpecSelect;
  QVariantList params;
  if (!filter.searchText.isEmpty()) {
    if (filter.searchKind == 0)
      sql += QStringLiteral(" and d.numschet like ?");
    else if (filter.searchKind == 1)
      sql += QStringLiteral(" and d.id_client in (select id_server from client where status=0 and company like ?)");
    else
      return std::nullopt;
    params << filter.searchText + QLatin1Char('%');
  } else {
    if (filter.from) {
      sql += QStringLiteral(" and d.dateotgr>=?");
      params << vls::toDayNumber(*filter.from);
    }
    if (filter.to) {
      sql += QStringLiteral(" and d.dateotgr<?");
      params << vls::toDayNumber(*filter.to) + 1;
    }
  }
  // Newest first; one downloaded without its date last on both backends.
  return m_db.query(sql + QStringLiteral(" order by d.dateotgr desc nulls last,d.numschet desc,d.id_index desc"),
                    params);
}

int ShippingRecords::NewSpecification(const QDate& today, const QString& firstWay) {
  vls::Transaction tx(m_db);
  const QVariant number = TextOrNull(TakeCounterNumber(m_db, vls::orders::SdparamCounter::SpecificationNumber));
  const double day = vls::toDayNumber(today);
  const int key = int(m_db.insertReturningKey(
      QStringLiteral("insert into specdata(numschet,numsf,numnakl,primotgr,dateotgr,datenakl,datesf,status,"
                     "id_server,canupdate,id_man,id_group,zakazstr) values(?,?,?,?,?,?,?,0,0,1,?,?,'')"),
      {number, number, number, firstWay, day, day, day, m_session.userId, m_session.userGroup},
      QStringLiteral("id_index")));
  if (m_session.AssignsOwnKeys())
    m_db.exec(QStringLiteral("update specdata set id_server=id_index where id_index=?"), {key});
  tx.commit();
  return key;
}

AddOrderResult ShippingRecords::AddOrder(int specIndex, int orderServerId) {
  if (orderServerId < 1) return AddOrderResult::NoOrder;
  const vls::RowSet order = m_db.query(
      QStringLiteral("select nsatzak,id_client from zakaz where id_server=? and status<>1"), {orderServerId});
  if (order.isEmpty()) return AddOrderResult::NoOrder;
  if (zakaz::nsatzak.in(order) < 3) return AddOrderResult::NotFinished;
  vls::Transaction tx(m_db);
  const int client = zakaz::id_client.in(order);
  if (client != 0)
    m_db.exec(QStringLiteral("update specdata set id_client=? where id_index=? and (id_client is null or "
                             "id_client=0)"),
              {client, specIndex});
  m_db.exec(QStringLiteral("insert into speczak(id_zakaz,schindex,status) values(?,?,0)"), {orderServerId, specIndex});
  tx.commit();
  return AddOrderResult::Added;
}

bool ShippingRecords::RemoveLine(int lineIndex, bool unship) {
  vls::Transaction tx(m_db);
  const vls::RowSet line =
      m_db.query(QStringLiteral("select id_zakaz,schindex from speczak where id_index=? and status=0"), {lineIndex});
  if (line.isEmpty()) return false;
  m_db.exec(QStringLiteral("update speczak set status=1 where id_index=?"), {lineIndex});
  vls::orders::OrderStore store(m_db);
  if (unship)
    store.ClearShippedByServerId(speczak::id_zakaz.in(line));
  else
    store.ClearShippingDayByServerId(speczak::id_zakaz.in(line));
  if (unship)
    m_db.exec(QStringLiteral("update specdata set canupdate=1 where id_index=?"), {speczak::schindex.in(line)});
  tx.commit();
  return true;
}

void ShippingRecords::Save(int specIndex, const ShippingFields& fields) {
  QString sql = QStringLiteral(
      "update specdata set canupdate=1,primotgr=?,allprice=?,numschet=?,numsf=?,numnakl=?,dateotgr=?,datesf=?,"
      "datenakl=?");
  QVariantList params{fields.way,
                      Cents(fields.total),
                      TextOrNull(fields.number),
                      TextOrNull(fields.sfNumber),
                      TextOrNull(fields.waybillNumber),
                      vls::toDayNumber(fields.date),
                      vls::toDayNumber(fields.sfDate),
                      vls::toDayNumber(fields.waybillDate)};
  const QString note = fields.note.trimmed();
  if (!note.isEmpty()) {
    sql += QStringLiteral(",prim=?");
    params << note;
  }
  params << specIndex;
  m_db.exec(sql + QStringLiteral(" where id_index=?"), params);
}

std::optional<SpecificationHeader> ReadSpecificationHeader(vls::Database& db, int specIndex) {
  const vls::RowSet spec = db.query(
      QStringLiteral("select numschet,dateotgr,numnakl,datenakl,numsf,datesf,id_client from specdata where id_index=?"),
      {specIndex});
  if (spec.isEmpty()) return std::nullopt;
  auto day = [&](const vls::records::Column<double>& column) { return vls::fromDayNumber(column.in(spec)); };
  SpecificationHeader h;
  h.number = specdata::numschet.in(spec);
  h.date = day(specdata::dateotgr);
  h.waybillNumber = specdata::numnakl.in(spec);
  h.waybillDate = day(specdata::datenakl);
  h.sfNumber = specdata::numsf.in(spec);
  h.sfDate = day(specdata::datesf);
  h.clientServerId = specdata::id_client.in(spec);
  return h;
}

void ShippingRecords::Ready(int specIndex) {
  const vls::RowSet spec =
      m_db.query(QStringLiteral("select primotgr,dateotgr from specdata where id_index=?"), {specIndex});
  if (spec.isEmpty()) return;
  vls::orders::OrderStore(m_db).SetSpecificationShipped(specIndex, TextOrNull(specdata::primotgr.in(spec)),
                                                        specdata::dateotgr.value(spec));
}

void ShippingRecords::DeleteSpecification(int specIndex) {
  vls::Transaction tx(m_db);
  m_db.exec(QStringLiteral("update specdata set status=1,canupdate=1 where id_index=?"), {specIndex});
  vls::orders::OrderStore(m_db).ClearSpecificationShipped(specIndex);
  m_db.exec(QStringLiteral("update speczak set status=1 where status=0 and schindex=?"), {specIndex});
  tx.commit();
}

void ShippingRecords::ChangeClient(int specIndex, int clientServerId) {
  // Marked changed: the new client must go to the server with the
  // specification; unmarked, the change would stay on this workstation.
  m_db.exec(QStringLiteral("update specdata set id_client=?,canupdate=1 where id_index=?"),
            {clientServerId, specIndex});
}

}  // namespace vls::finance
