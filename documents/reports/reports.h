#pragma once
// The analytical reports of the menu "Аналитика": each takes the parameters
// dialog's filter and a context and returns its sheet description. They only
// read; errors of the database raise vls::DatabaseError, a stop asked through
// the context raises ReportCancelled.

#include "documents/reports/reportfilter.h"
#include "documents/reports/reportsheet.h"
#include "stock/textids.h"
#include "documents/textids.h"

#include <optional>

namespace vls::documents::reports {

// "Итого" / "Total": the caption of the reports' total lines.
inline constexpr TextId kTextTotal = txt::TotalReports;

enum class ReportKind {
  OrdersSpec,
  Textures,
  TexturesDealer,
  Components,
  OrdersDealers,
  MaterialOrders,
  Salary,
  DailyPay,
  Shipments,
  Payments,
  WriteOffErrors,
  Sales,
  Remnants,
  PurchaseSale,
  PurchaseSaleNew,
  MaterialsPeriod
};

using ReportFunction = std::function<ReportSheet(const ReportFilter& filter, ReportContext& context)>;

// A report: its templates (Russian for slot 0, English for the others), the
// first row of its block and its function.
struct ReportDefinition {
  ReportKind kind;
  QString templateRu;
  QString templateEn;
  int blockRow;
  ReportFunction run;

  // The dialog that asks for the report's choices.
  enum class Ask { Parameters, Period, Nothing };
  Ask ask = Ask::Parameters;
  // A report into a new workbook of its own: no template file.
  bool newWorkbook = false;
  // The caption of the progress window while the report is made: "Обработка
  // данных", "Формирование отчетов" for the stock and dealer summaries, or
  // "Формирование отчета" for the reports that name their subject below it.
  TextId progressText = txt::DataProcessing;
  // The label under the caption when it says something else: the subject of
  // the shipments, salary and sales reports. None: the caption's text.
  std::optional<TextId> progressLabel{};

  TextId ProgressLabel() const { return progressLabel.value_or(progressText); }

  QString TemplateName(int langIndex) const { return langIndex < 1 ? templateRu : templateEn; }
};
const ReportDefinition& Definition(ReportKind kind);
// An empty sheet with the report's templates and block row.
ReportSheet NewSheet(ReportKind kind);
// The same with the filter's heading lines in rows 3 to 5, set in
// `headingFlags`; `texts` receives the filter's condition and lines.
ReportSheet NewSheet(ReportKind kind, const ReportFilter& filter, ReportContext& context, FilterTexts& texts,
                     int headingFlags = CreportGenerator::Bold);
// The payment state of an order line: texts 529, 530 and 531 for 0, 1 and 2,
// else empty.
QString PaymentStateText(int state, const TextOf& text);

// Orders with their positions, prices, costs and estimate figures (block from row 9).
ReportSheet ReportOrdersSpec(const ReportFilter& filter, ReportContext& context);
// Per texture the four area sums, ranked by the area charged, with its linked
// colours under it (block from row 11).
ReportSheet ReportTextures(const ReportFilter& filter, ReportContext& context);
// Area charged per dealer and texture, with a totals line (block from row 8).
ReportSheet ReportTexturesDealer(const ReportFilter& filter, ReportContext& context);
// Dealer by dealer the filtered orders with their figures, cost, price and
// margin, and a totals row (block from row 9); nothing when no dealer has one.
ReportSheet ReportOrdersDealers(const ReportFilter& filter, ReportContext& context);
// The filtered orders by texture and colour with their material cost, price
// and margin, subtotals per colour and totals per texture (block from row 9).
ReportSheet ReportMaterialOrders(const ReportFilter& filter, ReportContext& context);
// Per filtered order the pay of each production role, the mounting crew and
// the measurer, the order total and a totals row of sum formulas (block from
// row 9). Company, manager and branch choices do not apply.
ReportSheet ReportSalary(const ReportFilter& filter, ReportContext& context);
// Per day of the period (today without one) each production staff member's
// pay on the orders made that day and the day's area, with a totals row
// (queued cells only); nothing when there is no production staff.
ReportSheet ReportDailyPay(const ReportFilter& filter, ReportContext& context);
// The filter of the pay reports: the company, manager and branch choices do not apply.
ReportFilter PayFilter(const ReportFilter& chosen, const TextOf& text);
// The live shipping specifications from the filter's begin day to its end
// day, newest first (queued cells only).
ReportSheet ReportShipments(const ReportFilter& filter, ReportContext& context);
// Per client with a balance or movements the opening and closing balance of
// the period, its invoices and payments, and a total line (queued cells).
ReportSheet ReportPayments(const ReportFilter& filter, ReportContext& context);
// The positions of orders in production whose stock write-off went wrong:
// unbound, then on deleted batches (queued cells of a new workbook); nothing
// when there is none.
ReportSheet ReportWriteOffErrors(const ReportFilter& filter, ReportContext& context);
// Film, harpoon and components that went out through the batches of the
// chosen orders, per section with totals and a grand total (queued cells).
ReportSheet ReportSales(const ReportFilter& filter, ReportContext& context);
// Today's stock, free and reserved, with its value, for the filter's store
// (0: all): film, harpoon and components on three sheets (queued cells).
ReportSheet ReportRemnants(const ReportFilter& filter, ReportContext& context);
// For the chosen orders, film, harpoon, components and extra works with the
// quantity written off, its purchase cost, the sale and the profit (block
// from row 7).
ReportSheet ReportPurchaseSale(const ReportFilter& filter, ReportContext& context);
// The new form: per texture and colour or article what came into stock in
// the period against what the chosen orders took (block from row 7).
ReportSheet ReportPurchaseSaleNew(const ReportFilter& filter, ReportContext& context);
// The stock movement of the filter's period for its store (0: all): per
// texture and colour, harpoon article and component article the opening
// balance, incoming, reserved, written off and closing balance, with the
// monthly write-off of film and components, on three sheets (queued cells).
ReportSheet ReportMaterialsPeriod(const ReportFilter& filter, ReportContext& context);
// Per component article the quantity, its batch value, its amount and the
// difference (block from row 8); nothing is produced when no article is found.
ReportSheet ReportComponents(const ReportFilter& filter, ReportContext& context);

// The status, company and period lines in column A of rows 3 to 5, bold
// unless other `flags` are given.
void AddFilterHeading(ReportSheet& sheet, const FilterTexts& texts, int flags = CreportGenerator::Bold);

}  // namespace vls::documents::reports
