#pragma once
// The analytical reports of the menu "Аналитика": each takes the parameters
// dialog's filter and a context and returns its sheet description. They only
// read; errors of the database raise vls::DatabaseError, a stop asked through
// the context raises ReportCancelled.

#include "documents/reports/reportfilter.h"
#include "documents/reports/reportsheet.h"

namespace vls::documents::reports {

enum class ReportKind { OrdersSpec, Textures, TexturesDealer, Components };

using ReportFunction = std::function<ReportSheet(const ReportFilter &filter, ReportContext &context)>;

// A report: its templates (Russian for slot 0, English for the others), the
// first row of its block and its function.
struct ReportDefinition {
    ReportKind kind;
    QString templateRu;
    QString templateEn;
    int blockRow;
    ReportFunction run;

    QString TemplateName(int langIndex) const { return langIndex < 1 ? templateRu : templateEn; }
};
const ReportDefinition &Definition(ReportKind kind);
// An empty sheet with the report's templates and block row.
ReportSheet NewSheet(ReportKind kind);

// Orders with their positions, prices, costs and estimate figures (block from row 9).
ReportSheet ReportOrdersSpec(const ReportFilter &filter, ReportContext &context);
// Per texture the four area sums, ranked by the area charged, with its linked
// colours under it (block from row 11).
ReportSheet ReportTextures(const ReportFilter &filter, ReportContext &context);
// Area charged per dealer and texture, with a totals line (block from row 8).
ReportSheet ReportTexturesDealer(const ReportFilter &filter, ReportContext &context);
// Per component article the quantity, its batch value, its amount and the
// difference (block from row 8); nothing is produced when no article is found.
ReportSheet ReportComponents(const ReportFilter &filter, ReportContext &context);

// The status, company and period lines in column A of rows 3 to 5, bold.
void AddFilterHeading(ReportSheet &sheet, const FilterTexts &texts);

} // namespace vls::documents::reports
