#include "documents/reports/reportfilter.h"

#include "catalog/clientname.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/rowset.h"
#include "texts/textids.h"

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

struct StatusColumn {
  const char* column;
  int word;
};
// Status k + 1: the date column of that status and its word.
constexpr StatusColumn kStatuses[5] = {
    {"zakdate", 954}, {"dateobr", 955}, {"dateproiz", 957}, {"dateizg", 956}, {"dateotgr", 958}};

QString DayNumberText(const QDate& date, int shift) {
  return QString::number(qint64(std::floor(vls::toDayNumber(date))) - shift);
}

CompanyList ListOf(Database& db, const QString& sql, const QString& first) {
  CompanyList out;
  out.names << first;
  out.ids << 0;
  RowSet rows = db.query(sql);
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

const QString& ReportDayTexts::operator()(double day) {
  auto it = m_texts.find(day);
  if (it == m_texts.end()) it = m_texts.insert(day, ReportDate(vls::dateFromDayNumber(day)));
  return *it;
}

FilterTexts ReportFilterSQL(const ReportFilter& filter, const TextOf& text, int dateShift) {
  FilterTexts out;
  out.companyText = text(txt::AllCompaniesReports);
  out.periodText = QStringLiteral(" ");
  QString& status = out.statusText;
  QString& clause = out.clause;

  if (filter.period) {
    const QString b = DayNumberText(filter.begin, dateShift);
    const QString e = QString::number(DayNumberText(filter.end, dateShift).toLongLong() + 1);
    for (int k = 0; k < 5; ++k) {
      if (!filter.statuses[size_t(k)]) continue;
      const QString d = QString::fromLatin1(kStatuses[k].column);
      const QString word = text(TextId::FromNumber(kStatuses[k].word));
      const QString test = QStringLiteral("((%1<%2) and ( %1>=%3 )and (%1>0))").arg(d, e, b);
      if (!clause.isEmpty()) {
        status += u',' + word;
        clause += (k == 0 ? QStringLiteral("or") : QStringLiteral("or ")) + test;
      } else {
        status = word;
        clause = test;
      }
    }
  }

  QString list;
  for (int k = 0; k < 5; ++k) {
    if (!filter.statuses[size_t(k)]) continue;
    const QString word = text(TextId::FromNumber(kStatuses[k].word));
    if (!list.isEmpty()) {
      status += u',' + word;
      list += k == 0 ? QStringLiteral("or(zakaz.nsatzak=1)") : QStringLiteral("or (zakaz.nsatzak=%1)").arg(k + 1);
    } else {
      status = word;
      list = QStringLiteral("(zakaz.nsatzak=%1)").arg(k + 1);
    }
  }
  if (clause.isEmpty())
    clause = list;
  else
    clause = u'(' + clause + QStringLiteral(")and(") + list + u')';

  if (clause.isEmpty()) {
    status = text(kTextAllOrders);
    clause = QStringLiteral("(zakaz.status=0)");
  } else {
    status += text(kTextOrders);
    clause = u'(' + clause + QStringLiteral(") and (zakaz.status=0)");
  }

  if (filter.period)
    out.periodText =
        // "За период от 21.12.2026 по 28.12.2026": one blank apart, whether
        // the language's text ends with one or not.
        text(kTextOverPeriod).trimmed() + u' ' + ReportDate(filter.begin) + u' ' + text(kTextTo).trimmed() + u' ' +
        ReportDate(filter.end);

  const int i = filter.companyItem;
  if (i == 0) {
    out.companyText = filter.companyItemText;
  } else if (i > 0 && i < filter.clientIds.size()) {
    out.companyText = text(kTextOnCompany) + filter.companyItemText;
    clause += QStringLiteral(" and(zakaz.id_client=%1)").arg(filter.clientIds[i]);
  }
  if (filter.managerItem > 0 && filter.managerItem < filter.managerIds.size())
    clause += QStringLiteral(" and(zakaz.id_man=%1)").arg(filter.managerIds[filter.managerItem]);
  if (filter.branchItem > 0 && filter.branchItem < filter.groupIds.size())
    clause += QStringLiteral(" and(zakaz.id_group=%1)").arg(filter.groupIds[filter.branchItem]);
  return out;
}

CompanyList ReportFillCompanyList(Database& db, const TextOf& text) {
  // The clients with a live order, each asked for one through the orders by
  // client and status (one seek in an index a client), not every order of
  // the office read for the few thousand clients they name: the dialog opens
  // at once on a million orders, before the user has asked for anything.
  return ListOf(db,
                QStringLiteral("SELECT distinct %1,client.id_server from client where exists (select 1 from zakaz "
                               "where zakaz.id_client=client.id_server and zakaz.status=0) order by 1,2")
                    .arg(catalog::ClientDisplayNameSql(QStringLiteral("client."))),
                text(kTextAllCompanies));
}

CompanyList ReportManagerList(Database& db, const TextOf& text) {
  return ListOf(db, QStringLiteral("select name, id_man from movusers where (is_client=0)and(status=0) order by name"),
                text(kTextAllManagers));
}

CompanyList ReportBranchList(Database& db, const TextOf& text) {
  return ListOf(db, QStringLiteral("select nameg, id_group from movgroup where (status=0) order by nameg"),
                text(kTextAllBranches));
}

QString OneRowPerIdentity(CatalogTable table) {
  // Table and key names come from this fixed pair only.
  const bool texture = table == CatalogTable::Texture;
  const QString name = texture ? QStringLiteral("faktura") : QStringLiteral("mcolor");
  const QString key = texture ? QStringLiteral("id_faktura") : QStringLiteral("id_color");
  return QStringLiteral(
             "(select id_server,name,status from (select id_server,name,status,row_number() over (partition by "
             "id_server order by case when status=0 then 0 else 1 end,%2) as identity_rank from %1) ranked_%1 "
             "where identity_rank=1) %1")
      .arg(name, key);
}

QString FilmPairsSql(const QString& batchCondition) {
  return QStringLiteral(
             "select pairs.id_faktura,pairs.id_color,faktura.name,mcolor.name from ((select distinct "
             "components.id_faktura,components.id_color from components where %1) pairs inner join %2 on "
             "faktura.id_server=pairs.id_faktura) inner join %3 on mcolor.id_server=pairs.id_color order by 3, 4, 1, 2")
      .arg(batchCondition, OneRowPerIdentity(CatalogTable::Texture), OneRowPerIdentity(CatalogTable::Colour));
}

QString LiveLinksSelect(const QString& columns) {
  return QStringLiteral("select ") + columns +
         QStringLiteral(
             " from (faktwc inner join %1 on faktura.id_server=faktwc.id_faktura) inner join %2 on "
             "mcolor.id_server=faktwc.id_color where (faktwc.status=0)and(faktura.status=0)and"
             "(mcolor.status=0) order by faktura.name,mcolor.name,faktwc.id_num")
             .arg(OneRowPerIdentity(CatalogTable::Texture), OneRowPerIdentity(CatalogTable::Colour));
}

}  // namespace vls::documents::reports
