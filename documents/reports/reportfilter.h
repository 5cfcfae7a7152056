#pragma once
// The choices of the report parameters dialog as a value, and what the
// reports make of them: the condition on the order table `zakaz` that they
// put behind "where", and the three lines that head their sheet (statuses,
// company, period). Only whole numbers written by the program (identifiers
// and day numbers) enter the condition's text.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "texts/textid.h"

namespace vls {
class Database;
}

namespace vls::documents::reports {

// Text of the text table by number, in the current language.
using TextOf = std::function<QString(vls::TextId)>;

struct ReportFilter {
  bool period = false;                                         // `CheckBoxDateSol`
  QDate begin;                                                 // `DateBeg`
  QDate end;                                                   // `DateEnd`
  std::array<bool, 5> statuses{true, true, true, true, true};  // `CheckNew`..`CheckShipped`: statuses 1..5
  // The three combos: the selected item, its text (company only) and the
  // identifiers kept item for item with the combo's entries (entry 0 is 0: all).
  int companyItem = 0;
  QString companyItemText;
  QList<int> clientIds{0};
  int managerItem = 0;
  QList<int> managerIds{0};
  int branchItem = 0;
  QList<int> groupIds{0};
  // The store of the period dialog (`id_sclad`); 0 for every store.
  int store = 0;
};

struct FilterTexts {
  QString statusText;
  QString companyText;
  QString periodText;
  QString clause;
};

// The condition and the heading lines of `filter`. `dateShift` is subtracted
// from every day number (0 on both backends of this program).
FilterTexts ReportFilterSQL(const ReportFilter& filter, const TextOf& text, int dateShift = 0);

// A date as the report texts show it (dd.mm.yyyy).
QString ReportDate(const QDate& date);

// ReportDate of a day number, each day's text made once: a report of many
// orders shows few distinct days, and a date text costs more than a lookup.
class ReportDayTexts {
 public:
  const QString& operator()(double day);

 private:
  QHash<double, QString> m_texts;
};

// The company combo: item 0 "all companies" (text 830) with id 0, then the
// clients with a live order by their display name (catalog/clientname.h); a
// client without nick, name or company is left out, so item i and ids[i]
// always belong together.
struct CompanyList {
  QStringList names;
  QList<int> ids;
};
CompanyList ReportFillCompanyList(Database& db, const TextOf& text);

// The manager and branch combos: item 0 (texts 972 and 973) with id 0, then
// the live managers by name and the live branches by name.
CompanyList ReportManagerList(Database& db, const TextOf& text);
CompanyList ReportBranchList(Database& db, const TextOf& text);

}  // namespace vls::documents::reports
