#pragma once

#include "texts/textid.h"

// The interface texts that documents is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId OverPeriod{103};  // over the period from
inline constexpr TextId OnCompany{104};  // on company
inline constexpr TextId ToReports{223};  // to
inline constexpr TextId Order{261};  // Order:
inline constexpr TextId Date{262};  // Date:
inline constexpr TextId By{447};  // By
inline constexpr TextId Calculation{552};  // Calculation
inline constexpr TextId ReportsForming{828};  // Reports forming
inline constexpr TextId ByCompanyReports{829};  // By company
inline constexpr TextId AllCompanies{830};  // by all companies
inline constexpr TextId OverPeriodReports{831};  // Over period
inline constexpr TextId NewOrders{832};  // By new orders
inline constexpr TextId OrdersTakenProduction{833};  // By orders taken to the production
inline constexpr TextId ProducedOrders{834};  // By produced orders
inline constexpr TextId ConstructedOrders{835};  // By constructed orders
inline constexpr TextId ShippedOrders{836};  // By shipped orders
inline constexpr TextId CalculationOrderAlreadyExists{840};  // The Calculation for order already exists
inline constexpr TextId AllOrders{959};  // all orders
inline constexpr TextId AllCompaniesReports{960};  // all companies
inline constexpr TextId Orders{961};  // orders
inline constexpr TextId AllManagers{972};  // By all managers
inline constexpr TextId AllDepartments{973};  // By all departments
inline constexpr TextId Manager{974};  // By manager
inline constexpr TextId Department{975};  // By department
inline constexpr TextId ManufDatePlan{1004};  // Manuf. date (plan):
inline constexpr TextId InvoiceCreated{1039};  // Invoice has been created
inline constexpr TextId DataProcessing{1105};  // Data processing
inline constexpr TextId CalculationOfficeProgram{1123};  // Calculation in office-program
inline constexpr TextId Warehouse{1221};  // By warehouse
inline constexpr TextId Purchase{1354};  // Purchase
inline constexpr TextId OrderNotPaid{1567};  // Order not paid
inline constexpr TextId Sales{1647};  // Sales
inline constexpr TextId Profit{1648};  // Profit
inline constexpr TextId RemainsMaterials{1652};  // Remains of materials
inline constexpr TextId ConsumptionMaterialsPeriod{1653};  // Consumption of materials for the period
inline constexpr TextId MaterialsReport{1654};  // Materials report
inline constexpr TextId PaymentReport{1655};  // Payment report
inline constexpr TextId ViewPrice{1662};  // View price?
inline constexpr TextId NoPaymentSelectedNo{1685};  // No payment is selected: no document is made
inline constexpr TextId CalculationMyStore{1710};  // Calculation “My store”
inline constexpr TextId InvoiceHoldsNoOrder{1750};  // The invoice holds no order: no document was made
inline constexpr TextId ShipmentsReport{1965};  // Shipments report
inline constexpr TextId ReportNotMade{1992};  // The report was not made:
inline constexpr TextId ShipmentsReportPeriod{1993};  // Shipments report for the period
inline constexpr TextId ReportCancelledNoReport{2796};  // The report was cancelled: no report file was made.
inline constexpr TextId BuildingReport{2909};  // Building the report
inline constexpr TextId Shipments{2912};  // Shipments
inline constexpr TextId SalaryReports{2913};  // Salary
inline constexpr TextId ComponentsReports{2914};  // Components
inline constexpr TextId ReportNotMadeUsers{3402};  // The report was not made: the “Users” list holds no active works...
inline constexpr TextId ReportNotMadeOrders{3403};  // The report was not made: the orders of the chosen period and s...
inline constexpr TextId ReportNotMadeNo{3404};  // The report was not made: no order of the chosen period and statuse...
inline constexpr TextId NoWriteOffErrors{3407};  // No write-off errors found: every position of the orders in produc...
inline constexpr TextId ReportNotMadeThere{3409};  // The report was not made: there is nothing to show for the chose...
inline constexpr TextId InvoiceNumberNote{4712};  // Invoice: %1
// clang-format on

}  // namespace vls::txt
