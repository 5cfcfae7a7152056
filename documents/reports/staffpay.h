#pragma once
// The people and rates of the two pay reports: who works an order in each of
// the three production roles and in the mounting crew, and the work rates of
// the catalogue. People are found through the order itself: with the
// setting easy_solve_zp 1 from its own staff columns, otherwise from its staff
// rows, which refer to the order by its server identifier, so an order not
// yet uploaded (identifier 0) has none.

#include "documents/reports/reportsheet.h"
#include "platform/records/zakaz.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace vls::documents::reports {

struct StaffPerson {
  int id = 0;
  QString name;
};

// Roles 1 to 3 (index 0..2) and the mounting crew (index 3).
using OrderStaff = std::array<QList<StaffPerson>, 4>;

// One work figure of a role: the order's column, its rate code and the
// salary sheet's column (from 0).
struct RoleWork {
  const char* figure;
  int code;
  int column;
};
struct StaffRole {
  // The order's own column of the role.
  vls::records::TableColumn<vls::records::zakaz::Table, int> staffColumn;
  int profile;     // the staff profile of the role's staff rows
  int nameColumn;  // the salary sheet's column of the person
  QList<RoleWork> works;
};
const QList<StaffRole>& StaffRoles();

// The live work rates by code (the first row of each code).
class WorkRates {
 public:
  explicit WorkRates(ReportContext& context);
  std::optional<double> Rate(int code) const;

 private:
  QHash<int, double> m_rates;
};

// x to tenths, a half to the even neighbour (1.25 gives 1.2, 0.75 gives 0.8).
double Round1(double x);

// The people of one order (per-row statements).
OrderStaff StaffOfOrder(ReportContext& context, int orderId, int serverId, bool easy);

// The people of every order that `orderWhere` (a condition on zakaz) selects,
// by order key, in a fixed few statements; an order with nobody on it may
// have no entry. `servers` maps each selected order's key to its server
// identifier.
QHash<int, OrderStaff> StaffOfOrders(ReportContext& context, const QString& orderWhere, const QHash<int, int>& servers,
                                     bool easy);

}  // namespace vls::documents::reports
