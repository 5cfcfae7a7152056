/*
 * Turns the choices of the parameters dialog into the SQL condition and the heading lines of a
 * report, and fills the combos those choices are made in. A list's ids come back in the filter
 * beside the selected item's index, which picks the id for the condition. Item 0 stands for no
 * restriction throughout.
 */
#include "documents/reports/reportfilter.h"

#include "documents/reports/reportstore.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/rowset.h"
#include "documents/textids.h"

#include <cmath>

namespace vls::documents::reports {

namespace {

constexpr TextId kTextAllOrders = txt::AllOrders;
constexpr TextId kTextOrders = txt::Orders;
constexpr TextId kTextOverPeriod = txt::OverPeriod;
constexpr TextId kTextTo = txt::ToReports;
constexpr TextId kTextOnCompany = txt::OnCompany;
constexpr TextId kTextAllCompanies = txt::AllCompanies;
constexpr TextId kTextAllManagers = txt::AllManagers;
constexpr TextId kTextAllBranches = txt::AllDepartments;

// The word of status k + 1.
constexpr int kStatusWords[5] = {954, 955, 957, 956, 958};

// Column 0 of `rows` is the name and column 1 the id. A nameless row is skipped in both lists: (A,
// 7), ("", 8), (B, 9) give the ids 0, 7, 9.
CompanyList ListOf(const RowSet& rows, const QString& first) {
  CompanyList out;
  out.names << first;
  out.ids << 0;
  for (int i = 0; i < rows.recordCount(); ++i) {
    const QString name = variantToString(rows.row(i).value(0));
    if (name.isEmpty()) continue;
    out.names << name;
    out.ids << variantToInt(rows.row(i).value(1));
  }
  return out;
}

}  // namespace

QString ReportDate(const QDate& date) { return vls::DayText(date); }

// The reference points into the hash, and a later call may insert and move the entries, so copy
// the text before asking for another day.
const QString& ReportDayTexts::operator()(double day) {
  auto it = m_texts.find(day);
  if (it == m_texts.end()) it = m_texts.insert(day, ReportDate(vls::dateFromDayNumber(day)));
  return *it;
}

FilterTexts ReportFilterSQL(const ReportFilter& filter, const TextOf& text, int dateShift) {
  FilterTexts out;
  out.companyText = text(txt::AllCompaniesReports);
  out.periodText = QStringLiteral(" ");
  OrderChoice choice{filter.period, filter.begin, filter.end, filter.statuses, {}, {}, {}};
  const int i = filter.companyItem;
  // Item 0, a negative item or one past the ids leaves the choice unset; the manager and branch
  // follow the same rule.
  if (i > 0 && i < filter.clientIds.size()) choice.client = filter.clientIds[i];
  if (filter.managerItem > 0 && filter.managerItem < filter.managerIds.size())
    choice.manager = filter.managerIds[filter.managerItem];
  if (filter.branchItem > 0 && filter.branchItem < filter.groupIds.size())
    choice.branch = filter.groupIds[filter.branchItem];
  out.clause = FilterCondition(choice, dateShift);
  QStringList words;
  // Statuses 1 and 3 ticked give texts 954 and 957 with a bare comma between them, then the orders
  // text.
  for (int k = 0; k < 5; ++k)
    if (filter.statuses[size_t(k)]) words << text(TextId::FromNumber(kStatusWords[k]));
  out.statusText = words.isEmpty() ? text(kTextAllOrders) : words.join(u',') + text(kTextOrders);
  if (filter.period)
    out.periodText =
        // "За период от 21.12.2026 по 28.12.2026": one blank apart, whether
        // the language's text ends with one or not.
        text(kTextOverPeriod).trimmed() + u' ' + ReportDate(filter.begin) + u' ' + text(kTextTo).trimmed() + u' ' +
        ReportDate(filter.end);
  // A negative or too large item keeps the all-companies text set at the start.
  if (i == 0)
    out.companyText = filter.companyItemText;
  else if (i > 0 && i < filter.clientIds.size())
    out.companyText = text(kTextOnCompany) + filter.companyItemText;
  return out;
}

CompanyList ReportFillCompanyList(Database& db, const TextOf& text) {
  return ListOf(ClientsWithLiveOrders(db), text(kTextAllCompanies));
}

CompanyList ReportManagerList(Database& db, const TextOf& text) {
  return ListOf(LiveManagers(db), text(kTextAllManagers));
}

CompanyList ReportBranchList(Database& db, const TextOf& text) {
  return ListOf(LiveBranches(db), text(kTextAllBranches));
}

}  // namespace vls::documents::reports
