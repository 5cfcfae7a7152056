#include "documents/reports/staffpay.h"

#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/rowset.h"

#include <QSet>

namespace vls::documents::reports {

namespace {

const QString kSostav = QStringLiteral(
    "SELECT zakaz_sostav.id_zakaz,zakaz_sostav.btype,movusers.id_profile,movusers.id_man,movusers.name from "
    "zakaz_sostav inner join movusers on zakaz_sostav.id_man=movusers.id_man where (zakaz_sostav.status=0)and");

void AddStaffRows(const RowSet& rows, bool easy, const std::function<OrderStaff*(int server)>& target) {
  for (int i = 0; i < rows.recordCount(); ++i) {
    const QVariantList& r = rows.row(i);
    OrderStaff* staff = target(variantToInt(r.value(0)));
    if (!staff) continue;
    const StaffPerson person{variantToInt(r.value(3)), variantToString(r.value(4))};
    const int btype = variantToInt(r.value(1));
    if (btype == 1) {
      (*staff)[3].append(person);
    } else if (btype == 0 && !easy) {
      const int profile = variantToInt(r.value(2));
      for (int k = 0; k < 3; ++k)
        if (StaffRoles()[k].profile == profile) (*staff)[size_t(k)].append(person);
    }
  }
}

QString ColumnPeopleSql(int role) {
  return QStringLiteral(
             "SELECT zakaz.id_zakaz,movusers.id_man,movusers.name from zakaz inner join movusers on "
             "zakaz.%1=movusers.id_man where ")
      .arg(QString::fromLatin1(StaffRoles()[role].staffColumn));
}

void AddColumnPeople(int role, const RowSet& rows, const std::function<OrderStaff*(int id)>& target) {
  for (int i = 0; i < rows.recordCount(); ++i)
    if (OrderStaff* staff = target(variantToInt(rows.row(i).value(0))))
      (*staff)[size_t(role)].append(
          StaffPerson{variantToInt(rows.row(i).value(1)), variantToString(rows.row(i).value(2))});
}

}  // namespace

const QList<StaffRole>& StaffRoles() {
  static const QList<StaffRole> roles = {
      {"id_mangarpun",
       6,
       3,
       {{"pusad", 1, 4}, {"dang", 2, 5}, {"lpshov", 3, 6}, {"dscut", 4, 7}, {"susad", 11, 8}, {"dcut", 12, 9}}},
      {"id_brig", 7, 10, {{"susad", 5, 11}, {"dscut", 6, 12}, {"dang", 9, 13}, {"dcut", 10, 14}}},
      {"id_manshov", 13, 15, {{"lpshov", 7, 16}}},
  };
  return roles;
}

WorkRates::WorkRates(ReportContext& context) {
  RowSet rows =
      context.Query(QStringLiteral("SELECT sprice4,sprice2 from components where (typecomp=10)and(status=0) "
                                   "order by id_index"));
  for (int i = rows.recordCount() - 1; i >= 0; --i) {
    const double code = variantToDouble(rows.row(i).value(0));
    if (code == double(int(code))) m_rates.insert(int(code), variantToDouble(rows.row(i).value(1)));
  }
}

std::optional<double> WorkRates::Rate(int code) const {
  const auto it = m_rates.constFind(code);
  return it == m_rates.cend() ? std::nullopt : std::optional<double>(*it);
}

double Round1(double x) { return vls::RoundHalfEven(x, 1); }

OrderStaff StaffOfOrder(ReportContext& context, int orderId, int serverId, bool easy) {
  OrderStaff staff;
  if (serverId > 0)
    AddStaffRows(
        context.Query(kSostav +
                      QStringLiteral("(zakaz_sostav.id_zakaz=%1) order by zakaz_sostav.id_index").arg(serverId)),
        easy, [&](int) { return &staff; });
  if (easy)
    for (int k = 0; k < 3; ++k)
      AddColumnPeople(k,
                      context.Query(ColumnPeopleSql(k) +
                                    QStringLiteral("(zakaz.id_zakaz=%1) order by movusers.id_index").arg(orderId)),
                      [&](int) { return &staff; });
  return staff;
}

QHash<int, OrderStaff> StaffOfOrders(ReportContext& context, const QString& orderWhere, const QHash<int, int>& servers,
                                     bool easy) {
  // Most orders of a large report have nobody on them: only the orders with
  // people get an entry, and the selected orders' server identifiers are
  // kept as a set of numbers, not as an empty entry each.
  QSet<int> selected;
  selected.reserve(servers.size());
  for (auto it = servers.cbegin(); it != servers.cend(); ++it)
    if (it.value() > 0) selected.insert(it.value());
  QHash<int, OrderStaff> byServer;
  AddStaffRows(context.Query(kSostav +
                             QStringLiteral("(zakaz_sostav.id_zakaz>0)and(zakaz_sostav.id_zakaz in "
                                            "(select id_server from zakaz where ") +
                             orderWhere + QStringLiteral(")) order by zakaz_sostav.id_zakaz, zakaz_sostav.id_index")),
               easy, [&](int server) { return selected.contains(server) ? &byServer[server] : nullptr; });
  QHash<int, OrderStaff> out;
  if (!byServer.isEmpty())
    for (auto it = servers.cbegin(); it != servers.cend(); ++it) {
      const auto found = it.value() > 0 ? byServer.constFind(it.value()) : byServer.cend();
      if (found != byServer.cend()) out.insert(it.key(), *found);
    }
  if (easy)
    for (int k = 0; k < 3; ++k)
      AddColumnPeople(k,
                      context.Query(ColumnPeopleSql(k) + u'(' + orderWhere +
                                    QStringLiteral(") order by zakaz.id_zakaz, movusers.id_index")),
                      [&](int id) { return servers.contains(id) ? &out[id] : nullptr; });
  return out;
}

}  // namespace vls::documents::reports
