/*
 * Holds the table that describes each report and makes the empty sheets the reports fill.
 * Definition() finds a kind's entry, and the plain NewSheet() copies its templates and row numbers
 * into a sheet. The form with a filter builds on that one: it also connects the context's row
 * sink, works out the filter's texts and writes them as the heading.
 */
#include "documents/reports/reports.h"

#include "orders/textids.h"
#include "documents/textids.h"

namespace vls::documents::reports {

namespace {
constexpr TextId kTextReportsForming = txt::ReportsForming;
constexpr TextId kTextReportForming = txt::BuildingReport;    // "Формирование отчета"
constexpr TextId kTextByShipments = txt::Shipments;           // "По отрузкам"
constexpr TextId kTextBySalary = txt::SalaryReports;          // "По зар.плате"
constexpr TextId kTextByComponents = txt::ComponentsReports;  // "По комплектующим"
}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// may be kept. Entries are found by kind, not by position, and need not follow the order of the
// enum.
const ReportDefinition& Definition(ReportKind kind) {
  // Fields are filled by position, so an entry that sets a progress text must also spell out the
  // dialog and the new-workbook flag before it. A block row of 0 means the report has no block and
  // only queues cells. Where both template names are the same Russian one, ReportFileBase()
  // supplies the English file name. The two purchase and sale reports share their templates, and
  // so the base name of their files.
  static const ReportDefinition list[] = {
      {ReportKind::OrdersSpec, QStringLiteral("заказы_спецификации.xlsx"), QStringLiteral("orders_specification.xlsx"),
       9, ReportOrdersSpec},
      {ReportKind::Textures, QStringLiteral("фактуры.xlsx"), QStringLiteral("textures.xlsx"), 11, ReportTextures},
      {ReportKind::TexturesDealer, QStringLiteral("фактура_дилер.xlsx"), QStringLiteral("textures_dealer.xlsx"), 8,
       ReportTexturesDealer, ReportDefinition::Ask::Parameters, false, kTextReportsForming},
      {ReportKind::Components, QStringLiteral("комплектующие.xlsx"), QStringLiteral("components.xlsx"), 8,
       ReportComponents, ReportDefinition::Ask::Parameters, false, kTextReportsForming},
      {ReportKind::OrdersDealers, QStringLiteral("заказы_дилеры.xlsx"), QStringLiteral("order_dealers.xlsx"), 9,
       ReportOrdersDealers},
      {ReportKind::MaterialOrders, QStringLiteral("материалы_заказы.xlsx"), QStringLiteral("material_orders.xlsx"), 9,
       ReportMaterialOrders},
      {ReportKind::Salary, QStringLiteral("заказы_зп.xlsx"), QStringLiteral("заказы_зп.xlsx"), 9, ReportSalary,
       ReportDefinition::Ask::Parameters, false, kTextReportForming, kTextBySalary},
      {ReportKind::DailyPay, QStringLiteral("заказы_зп1.xlsx"), QStringLiteral("заказы_зп1.xlsx"), 0, ReportDailyPay},
      {ReportKind::Shipments, QStringLiteral("отгрузки.xlsx"), QStringLiteral("отгрузки.xlsx"), 0, ReportShipments,
       ReportDefinition::Ask::Period, false, kTextReportForming, kTextByShipments},
      {ReportKind::Payments, QStringLiteral("оплаты.xlsx"), QStringLiteral("payments.xlsx"), 0, ReportPayments,
       ReportDefinition::Ask::Period},
      {ReportKind::WriteOffErrors, QStringLiteral("ошибки_списания.xlsx"), QStringLiteral("ошибки_списания.xlsx"), 0,
       ReportWriteOffErrors, ReportDefinition::Ask::Nothing, true},
      {ReportKind::Sales, QStringLiteral("продажа.xlsx"), QStringLiteral("sales.xlsx"), 0, ReportSales,
       ReportDefinition::Ask::Parameters, false, kTextReportForming, kTextByComponents},
      {ReportKind::PurchaseSale, QStringLiteral("материалы.xlsx"), QStringLiteral("materials.xlsx"), 7,
       ReportPurchaseSale, ReportDefinition::Ask::Parameters, false, kTextReportsForming},
      {ReportKind::PurchaseSaleNew, QStringLiteral("материалы.xlsx"), QStringLiteral("materials.xlsx"), 7,
       ReportPurchaseSaleNew, ReportDefinition::Ask::Parameters, false, kTextReportsForming},
      {ReportKind::Remnants, QStringLiteral("остатки.xlsx"), QStringLiteral("remnants.xlsx"), 0, ReportRemnants,
       ReportDefinition::Ask::Period},
      {ReportKind::MaterialsPeriod, QStringLiteral("материалы_период.xlsx"), QStringLiteral("material_reports.xlsx"), 0,
       ReportMaterialsPeriod, ReportDefinition::Ask::Period},
  };
  // A kind without an entry gets the first one, the orders specification, rather than an error.
  for (const ReportDefinition& d : list)
    if (d.kind == kind) return d;
  return list[0];
}

ReportSheet NewSheet(ReportKind kind) {
  const ReportDefinition& d = Definition(kind);
  ReportSheet sheet;
  sheet.templateRu = d.templateRu;
  sheet.templateEn = d.templateEn;
  sheet.blockRow = d.blockRow;
  // The heading row is the one just above the block: block row 9 gives 8, and no block gives 0.
  sheet.headingRow = d.blockRow > 0 ? d.blockRow - 1 : 0;
  sheet.newWorkbook = d.newWorkbook;
  return sheet;
}

// What `texts` held before is replaced; the caller takes the condition for its queries from
// `texts.clause`. The row sink is set only in this form, so a sheet from the plain one has none
// from the context.
ReportSheet NewSheet(ReportKind kind, const ReportFilter& filter, ReportContext& context, FilterTexts& texts,
                     int headingFlags) {
  ReportSheet sheet = NewSheet(kind);
  sheet.rowSink = context.rows;
  // This must come before the heading, which is written from these texts.
  texts = ReportFilterSQL(filter, context.Texts());
  AddFilterHeading(sheet, texts, headingFlags);
  return sheet;
}

// Only the text of the matching state is looked up; a state such as 3 or -1 gives an empty string
// without a lookup.
QString PaymentStateText(int state, const TextOf& text) {
  return state == 0 ? text(txt::Unpaid) : state == 1 ? text(txt::Paid) : state == 2 ? text(txt::Underpaid) : QString();
}

}  // namespace vls::documents::reports
