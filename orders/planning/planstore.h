#pragma once
// The statements of the plan windows. Every page reads its rows from one
// grouped statement over the live orders (record state 0, not a multi-texture
// parent, not a joined part); the days and months are numbers made by the
// database (the whole day number, the year and month parts), never texts read
// back. A period runs from the first day's midnight to the midnight after the
// last day, so an order is listed on a page exactly when it is counted there;
// only the installation plan's month rows count their whole calendar month.

#include "orders/planning/planconfig.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vls {
class Database;
}

namespace vls::orders::planning {

// One order of a day list.
struct PlanOrder {
  int id = 0;
  QString numzaks;
  int proizvnum = 0;
  QString dvers;
  int numzak = 0;
  QString nik;
  double zakdate = 0;
  QString statusName;  // the name of its production status
  double sopl = 0;
  double susad = 0;
  QString texture;  // empty when the catalogue has no such texture
  QString colour;
  double planDate = 0;
  double dateizg = 0;
  QString prim;
  int nsatzak = 0;
  bool flbrak = false;
  double dateproiz = 0;
  double dateotgr = 0;
  QString dost;
  QString zakulica;
};

// The orders planned on one day, and the counts of the day that are not
// counts of the listed orders: the orders installed that day (installation
// plan) and the defective ones of any status (production plan).
struct DayList {
  double day = 0;  // the day number
  QList<PlanOrder> orders;
  int installed = 0;
  int defects = 0;
};

// One row of a load page: a day, or a month with `day` its first day.
struct LoadRow {
  double day = 0;
  QString key;  // "dd.MM.yyyy", or "MM.yyyy" for a month
  int count = 0;
  int processed = 0;  // of them with status 2 or 3
  int made = 0;       // of them with status 4
  double area = 0;    // sum of susad
  double pay = 0;     // sum of sopl
};

// One plan day of the execution page.
struct ExecutionRow {
  double day = 0;
  QString key;
  int planned = 0;
  int done = 0;  // finished by the end of the day
  double pay = 0;
  double area = 0;
  double doneArea = 0;
  // The planned area not finished on plan: what the bars' band is taken of.
  double Undone() const { return area - doneArea; }
};

class PlanStore {
 public:
  PlanStore(Database& db, const PlanConfig& config);

  // The day page (or, with `analysis`, the production plan's day analysis).
  // Throws vls::DatabaseError.
  DayList Day(const QDate& day, bool analysis = false);
  QList<LoadRow> PlannedLoad(const QDate& first, const QDate& last);
  QList<LoadRow> ActualLoad(const QDate& first, const QDate& last, bool byMonth);
  QList<ExecutionRow> Execution(const QDate& first, const QDate& last);

 private:
  QString Filter() const;
  QString StatusTest(const std::optional<int>& above) const;
  QString Column(const QString& name) const;
  QList<LoadRow> LoadByDay(const QString& dateColumn, const std::optional<int>& status, const QDate& first,
                           const QDate& last);

  Database& m_db;
  const PlanConfig& m_config;
};

// Whether the order's installation date is the day (the day number `day`)
// itself, at midnight: the installation plan's day list shows such an order
// as installed.
bool InstalledOn(const PlanOrder& order, double day);

}  // namespace vls::orders::planning
