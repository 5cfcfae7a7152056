/*
 * Gives callers a symbol to reference; the constant result checks nothing.
 */
#include "documents/reports/reporttemplates.h"

namespace vls::documents::reports {

bool ReportTemplatesLinked() { return true; }

}  // namespace vls::documents::reports
