/*
 * Gathers the people on orders and looks up work rates by code. The mounting crew comes from the
 * staff rows in either mode, while the three production roles come from those rows or, in easy
 * mode, from the order's own columns. The Add helpers ask a callback which OrderStaff receives
 * each person, so the single-order and many-order forms share them. The order of StaffRoles is the
 * index into OrderStaff.
 */
#include "documents/reports/staffpay.h"

#include "documents/reports/reportstore.h"
#include "platform/numtext.h"
#include "platform/rowset.h"

#include <QSet>

namespace vls::documents::reports {

namespace {

// The pointer from target is used up before the next row asks for another, because a hash behind
// the callback may move its entries when it grows. A null pointer skips the row.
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

void AddColumnPeople(int role, const RowSet& rows, const std::function<OrderStaff*(int id)>& target) {
  for (int i = 0; i < rows.recordCount(); ++i)
    if (OrderStaff* staff = target(variantToInt(rows.row(i).value(0))))
      (*staff)[size_t(role)].append(
          StaffPerson{variantToInt(rows.row(i).value(1)), variantToString(rows.row(i).value(2))});
}

}  // namespace

const QList<StaffRole>& StaffRoles() {
  // The columns line up with the headings of заказы_зп.xlsx, counted from 0: persons at 3, 10 and
  // 15, each followed by the works of that role.
  static const QList<StaffRole> roles = {
      {vls::records::zakaz::id_mangarpun,
       6,
       3,
       {{"pusad", 1, 4}, {"dang", 2, 5}, {"lpshov", 3, 6}, {"dscut", 4, 7}, {"susad", 11, 8}, {"dcut", 12, 9}}},
      {vls::records::zakaz::id_brig, 7, 10, {{"susad", 5, 11}, {"dscut", 6, 12}, {"dang", 9, 13}, {"dcut", 10, 14}}},
      {vls::records::zakaz::id_manshov, 13, 15, {{"lpshov", 7, 16}}},
  };
  return roles;
}

WorkRates::WorkRates(ReportContext& context) {
  RowSet rows = ReportStore(context).WorkRates();
  // Walks backwards because insert replaces an earlier value, so the first row of a code is
  // written last and stays. A code of 2.5 differs from its whole part 2 and is left out.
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
  ReportStore store(context);
  if (serverId > 0) AddStaffRows(store.PeopleOnOrder(serverId), easy, [&](int) { return &staff; });
  if (easy)
    for (int k = 0; k < 3; ++k)
      AddColumnPeople(k, store.RolePersonOfOrder(StaffRoles()[k].staffColumn, orderId), [&](int) { return &staff; });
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
  ReportStore store(context);
  AddStaffRows(store.PeopleOnOrders(orderWhere), easy,
               [&](int server) { return selected.contains(server) ? &byServer[server] : nullptr; });
  QHash<int, OrderStaff> out;
  if (!byServer.isEmpty())
    for (auto it = servers.cbegin(); it != servers.cend(); ++it) {
      const auto found = it.value() > 0 ? byServer.constFind(it.value()) : byServer.cend();
      if (found != byServer.cend()) out.insert(it.key(), *found);
    }
  // Must follow the copying above, whose insert would replace these entries. out[id] extends an
  // order that already has a crew or makes a new entry, and works by order key, so a server
  // identifier of 0 does not matter.
  if (easy)
    for (int k = 0; k < 3; ++k)
      AddColumnPeople(k, store.RolePeopleOfOrders(StaffRoles()[k].staffColumn, orderWhere),
                      [&](int id) { return servers.contains(id) ? &out[id] : nullptr; });
  return out;
}

}  // namespace vls::documents::reports
