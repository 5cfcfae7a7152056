/*
 * Turns figures and order parts into the texts report cells show, and passes progress on to the
 * run; nothing here keeps state.
 */
#include "documents/reports/reportsheet.h"

#include "calc/estimate.h"
#include "files/ordernumbertext.h"
#include "platform/numtext.h"
#include "platform/rowset.h"

#include <algorithm>

namespace vls::documents::reports {

void ReportContext::Progress(int percent) const { run.progress(percent); }

// With two digits, 12.5 becomes "12,50".
QString CommaFixed(double value, int digits) { return vls::FloatToSqlTextF(value, digits, 16).replace(u'.', u','); }

// The -2 is a power of ten: 1234.567 becomes 1234.57.
double ReportTotal(long double sum) { return vls::calc::MoneyRound(sum, -2); }

QString CommaGeneral(double value) { return vls::FloatToSqlText(value).replace(u'.', u','); }

QString OrderLabel(bool multiTexture, const QString& nick, const QString& number, const QString& version) {
  return vls::files::OrderLabel(multiTexture ? QStringLiteral("К-") : QString(), nick, number, version);
}

}  // namespace vls::documents::reports
