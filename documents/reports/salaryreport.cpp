// The salary report: per filtered order what each production role, the
// mounting crew and the measurer earn on it, from the order's work figures
// and the work rates of the catalogue, with an order total and a totals row
// of sum formulas.

#include "documents/reports/reports.h"
#include "documents/reports/staffpay.h"
#include "documents/textids.h"

#include "documents/spreadsheet/cellref.h"
#include "documents/reports/reportstore.h"
#include "platform/databaseerror.h"
#include "platform/rowreader.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"

#include <array>
#include <cmath>
#include <deque>
#include <iterator>
#include <vector>

namespace vls::documents::reports {

namespace {

constexpr TextId kTextNoWorkshopStaff = txt::ReportNotMadeUsers;  // no live workshop staff

constexpr int kSalaryWidth = 23;

// The staff that names the installer and the measurer of an order.
QHash<int, QString> StaffNames(ReportContext& context, const QList<int>& profiles) {
  QHash<int, QString> staff;
  RowSet rows = ReportStore(context).WorkshopStaff(profiles);
  for (int i = rows.recordCount() - 1; i >= 0; --i)
    staff.insert(variantToInt(rows.row(i).value(0)), variantToString(rows.row(i).value(1)));
  return staff;
}

// The work figures of the order statement below, in its column order from
// column kFirstFigure.
constexpr const char* kFigures[] = {"pusad", "dang", "lpshov", "dscut", "susad", "dcut"};
constexpr int kFirstFigure = 7;

// The place of a work figure among kFigures.
int FigureIndex(const char* figure) {
  for (size_t i = 0; i < std::size(kFigures); ++i)
    if (qstrcmp(kFigures[i], figure) == 0) return int(i);
  throw vls::DatabaseError(QStringLiteral("Field '%1' not found").arg(QString::fromLatin1(figure)));
}

// One order as the statement reads it.
struct SalaryOrder {
  int id = 0, server = 0, mounter = 0, measurer = 0;
  double day = 0, lisp = 0;
  std::array<double, std::size(kFigures)> figures{};
  // The order's label as the sheet shows it, made as the order is read: one
  // text per order where its three parts took three (a million orders'
  // records are held until their rows are made).
  QString label;
};

SalaryOrder SalaryOrderOf(const RowReader& r) {
  SalaryOrder o;
  o.id = r.intAt(0);
  o.server = r.intAt(1);
  o.day = r.doubleAt(3);
  o.label = OrderLabel(r.intAt(6) != 0, r.textAt(2), r.textAt(4), r.textAt(5));
  o.label.squeeze();
  for (size_t f = 0; f < o.figures.size(); ++f) o.figures[f] = r.doubleAt(kFirstFigure + int(f));
  o.lisp = r.doubleAt(13);
  o.mounter = r.intAt(14);
  o.measurer = r.intAt(15);
  return o;
}

// One order of the daily pay as its statement reads it: the work figures
// in the order of kFigures from column 3.
struct DayPayOrder {
  int id = 0, server = 0;
  double dateizg = 0;
  std::array<double, std::size(kFigures)> figures{};
};

// A RowReader's current row or a RowValues.
template <typename Row>
DayPayOrder DayPayOrderOf(const Row& r) {
  DayPayOrder o;
  o.id = int(r.doubleAt(0));
  o.server = int(r.doubleAt(1));
  o.dateizg = r.doubleAt(2);
  for (size_t f = 0; f < o.figures.size(); ++f) o.figures[f] = r.doubleAt(3 + int(f));
  return o;
}

}  // namespace

ReportFilter PayFilter(const ReportFilter& chosen, const TextOf& text) {
  // The pay reports cover every company, manager and branch.
  ReportFilter filter = chosen;
  filter.companyItem = filter.managerItem = filter.branchItem = 0;
  filter.companyItemText = text(txt::AllCompanies);
  return filter;
}

ReportSheet ReportSalary(const ReportFilter& chosen, ReportContext& context) {
  FilterTexts texts;
  // This sheet's three head lines stand in plain type.
  ReportSheet sheet = NewSheet(ReportKind::Salary, PayFilter(chosen, context.Texts()), context, texts, 0);
  const QString& w = texts.clause;
  const bool easy = context.easySolveZp == 1;

  const QHash<int, QString> staff = StaffNames(context, {6, 7, 13, 10});
  const WorkRates rates(context);
  // The orders read once into records; each role's work figures are found
  // by their place among the statement's figure columns, once for all orders.
  // Held in blocks: a vector's growth would hold the old and the new copy
  // of a million records at once.
  std::deque<SalaryOrder> orders;
  ReportStore(context).EachSalaryOrder(w, [&](const RowReader& r) { orders.push_back(SalaryOrderOf(r)); });
  const int n = int(orders.size());
  context.Progress(0);
  std::array<QList<int>, 3> figuresOf;  // per role, each work's figure
  for (int k = 0; k < 3; ++k)
    for (const RoleWork& work : StaffRoles()[k].works) figuresOf[size_t(k)].append(FigureIndex(work.figure));
  const int dang = FigureIndex("dang");

  QHash<int, OrderStaff> staffOf;
  if (!context.perRowStatements) {
    QHash<int, int> servers;
    servers.reserve(n);
    for (const SalaryOrder& o : orders) servers.insert(o.id, o.server);
    staffOf = StaffOfOrders(context, w, servers, easy);
  }
  ReportDayTexts dayText;
  const OrderStaff nobody;

  int number = 1;
  for (int i = 0; i < n; ++i) {
    context.Progress(i * 100 / n);
    const SalaryOrder& order = orders[size_t(i)];
    OrderStaff own;
    if (context.perRowStatements) own = StaffOfOrder(context, order.id, order.server, easy);
    const auto found = staffOf.constFind(order.id);
    const OrderStaff& people = context.perRowStatements ? own : found != staffOf.cend() ? *found : nobody;
    int rows = 1;
    for (const QList<StaffPerson>& p : people) rows = std::max(rows, int(p.size()));
    // The order's lines are made whole, then handed on.
    QList<QVariantList> lines;
    const QString& label = order.label;
    for (int r = 0; r < rows; ++r) {
      QVariantList row(kSalaryWidth);
      row[0] = number;
      row[1] = order.day > 0 ? dayText(order.day) : QString();
      row[2] = label;
      lines.append(std::move(row));
    }
    double total = 0;
    for (int k = 0; k < 3; ++k) {
      const StaffRole& role = StaffRoles()[k];
      const QList<StaffPerson>& p = people[size_t(k)];
      for (int m = 0; m < p.size(); ++m) {
        QVariantList& row = lines[m];
        row[role.nameColumn] = p[m].name;
        for (qsizetype j = 0; j < role.works.size(); ++j) {
          const RoleWork& work = role.works[j];
          if (const auto r = rates.Rate(work.code)) {
            const double amount = Round1(order.figures[size_t(figuresOf[size_t(k)][j])] * *r / p.size());
            row[work.column] = amount;
            total += amount;
          } else {
            row[work.column] = 0;
          }
        }
      }
    }
    const double lisp = order.lisp;
    const QList<StaffPerson>& crew = people[3];
    if (!crew.isEmpty()) {
      for (int m = 0; m < crew.size(); ++m) {
        lines[m][17] = crew[m].name;
        lines[m][18] = Round1(lisp / crew.size());
      }
    } else {
      lines[0][17] = staff.value(order.mounter, QStringLiteral(" "));
      lines[0][18] = lisp;
    }
    total += lisp;
    lines[0][19] = staff.value(order.measurer, QStringLiteral(" "));
    if (const auto r8 = rates.Rate(8)) {
      const double amount = Round1(context.pieceMeasure == 1 ? *r8 : order.figures[size_t(dang)] * *r8);
      lines[0][20] = amount;
      total += amount;
    } else {
      lines[0][20] = 0;
    }
    lines[0][21] = total;
    lines[0][22] = QStringLiteral(" ");
    for (QVariantList& line : lines) sheet.AppendRow(std::move(line));
    ++number;
  }

  const int data = int(sheet.BlockSize());
  if (data > 0) {
    // The totals row sums the data rows above it.
    QVariantList totals(kSalaryWidth, QStringLiteral(" "));
    totals[0] = context.text(kTextTotal);
    const int row = sheet.blockRow + data;
    for (int c : {4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 16, 18, 20, 21}) {
      totals[c] = QVariant();
      const QString letters = ColumnLetters(c + 1);
      sheet.AddCell(row, c + 1, 0, CreportGenerator::Formula,
                    QStringLiteral("SUM(%1%2:%1%3)").arg(letters).arg(sheet.blockRow).arg(row - 1));
    }
    sheet.AppendRow(std::move(totals));
  }
  sheet.AppendRow(QVariantList(kSalaryWidth, QStringLiteral(" ")));
  return sheet;
}

ReportSheet ReportDailyPay(const ReportFilter& chosen, ReportContext& context) {
  ReportSheet sheet = NewSheet(ReportKind::DailyPay);
  sheet.headingRow = 8;
  const ReportFilter filter = PayFilter(chosen, context.Texts());
  const QString w = ReportFilterSQL(filter, context.Texts()).clause;
  const bool easy = context.easySolveZp == 1;

  ReportStore store(context);
  RowSet staffRows = store.WorkshopStaff({6, 7, 13});
  const int s = staffRows.recordCount();
  if (s == 0) {
    sheet.produce = false;
    sheet.nothingText = kTextNoWorkshopStaff;
    return sheet;
  }
  const WorkRates rates(context);
  QHash<int, int> columnOf;  // id_man -> staff index (the first of the list)
  for (int k = s - 1; k >= 0; --k) columnOf.insert(variantToInt(staffRows.row(k).value(0)), k);
  for (int k = 0; k < s; ++k)
    sheet.AddCell(8, k + 4, 0, CreportGenerator::Text, variantToString(staffRows.row(k).value(1)));

  QDate firstDay = context.today;
  int days = 1;
  if (filter.period && filter.end >= filter.begin) {
    firstDay = filter.begin;
    days = int(filter.begin.daysTo(filter.end)) + 1;
  }
  const qint64 d0 = qint64(vls::toDayNumber(firstDay));
  // The grouped form: the orders of the whole period, read once into
  // records, and their people at once.
  QHash<int, QList<int>> ordersOfDay;  // day index -> places in `all`
  std::vector<DayPayOrder> all;
  QHash<int, OrderStaff> staffOf;
  if (!context.perRowStatements) {
    QHash<int, int> servers;
    store.EachDailyPayOrder(w, d0, d0 + days, [&](const RowReader& r) {
      const DayPayOrder o = DayPayOrderOf(r);
      ordersOfDay[int(qint64(std::floor(o.dateizg)) - d0)].append(int(all.size()));
      servers.insert(o.id, o.server);
      all.push_back(o);
    });
    staffOf = StaffOfOrders(context, ReportStore::MadeWithin(w, d0, d0 + days), servers, easy);
  }
  QList<int> figureOf[3];  // per role, each work's place among the figures
  for (int r = 0; r < 3; ++r)
    for (const RoleWork& work : StaffRoles()[r].works) figureOf[r].append(FigureIndex(work.figure));
  const int area = FigureIndex("susad");

  QList<double> periodPay(s, 0.0);
  double periodArea = 0;
  context.Progress(0);
  for (int i = 0; i < days; ++i) {
    context.Progress(i * 100 / days);
    const int row = 9 + i;
    sheet.AddCell(row, 1, CreportGenerator::Border, CreportGenerator::Text, QString::number(i + 1));
    sheet.AddCell(row, 2, CreportGenerator::Border, CreportGenerator::Text, ReportDate(firstDay.addDays(i)));
    QList<double> dayPay(s, 0.0);
    double dayArea = 0;
    std::vector<DayPayOrder> dayOrders;
    if (context.perRowStatements) {
      RowSet list = store.DailyPayOrders(w, d0 + i, d0 + i + 1);
      for (int k = 0; k < list.recordCount(); ++k) dayOrders.push_back(DayPayOrderOf(RowValues(list.row(k))));
    } else {
      for (int k : ordersOfDay.value(i)) dayOrders.push_back(all[size_t(k)]);
    }
    for (const DayPayOrder& o : dayOrders) {
      const OrderStaff people =
          context.perRowStatements ? StaffOfOrder(context, o.id, o.server, easy) : staffOf.value(o.id);
      for (int r = 0; r < 3; ++r) {
        const QList<StaffPerson>& p = people[size_t(r)];
        if (p.isEmpty()) continue;
        double amount = 0;
        const QList<RoleWork>& works = StaffRoles()[r].works;
        for (qsizetype j = 0; j < works.size(); ++j)
          if (const auto rate = rates.Rate(works[j].code))
            amount += Round1(o.figures[size_t(figureOf[r][j])] * *rate / p.size());
        for (const StaffPerson& person : p)
          if (columnOf.contains(person.id)) dayPay[columnOf.value(person.id)] += amount;
      }
      dayArea += o.figures[size_t(area)];
    }
    periodArea += dayArea;
    sheet.AddCell(row, 3, CreportGenerator::Border, CreportGenerator::Text, CommaGeneral(dayArea));
    for (int k = 0; k < s; ++k)
      if (dayPay[k] > 0) {
        sheet.AddCell(row, k + 4, CreportGenerator::Border, CreportGenerator::Text, CommaGeneral(dayPay[k]));
        periodPay[k] += dayPay[k];
      }
  }
  const int row = 9 + days;
  sheet.AddCell(row, 1, CreportGenerator::Border, CreportGenerator::Text, QStringLiteral("Итого"));
  sheet.AddCell(row, 3, CreportGenerator::Border, CreportGenerator::Text, CommaGeneral(periodArea));
  for (int k = 0; k < s; ++k)
    if (periodPay[k] > 0)
      sheet.AddCell(row, k + 4, CreportGenerator::Border, CreportGenerator::Text, CommaGeneral(periodPay[k]));
  return sheet;
}

}  // namespace vls::documents::reports
