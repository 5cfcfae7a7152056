#pragma once

#include "texts/textid.h"

// The interface texts that finance is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId Apply{332};  // Apply
inline constexpr TextId Comments{952};  // Comments
inline constexpr TextId Invoices{999};  // Invoices
inline constexpr TextId AddInvoice{1002};  // Add invoice
inline constexpr TextId DeleteInvoice{1003};  // Delete invoice
inline constexpr TextId InvoiceNo{1027};  // Invoice No
inline constexpr TextId ShipmentCreated{1040};  // Shipment has been created
inline constexpr TextId DeliveryNoteAlreadyExists{1041};  // The delivery note already exists
inline constexpr TextId PriceUpdate{1122};  // Price update
inline constexpr TextId ConnectionError{1132};  // Connection error
inline constexpr TextId EasyView{1205};  // Easy view
inline constexpr TextId SearchInvoiceNo{1207};  // search by invoice No
inline constexpr TextId SearchClient2{1208};  // search by client
inline constexpr TextId SearchCompany{1209};  // search by company
inline constexpr TextId AddOrder2{1210};  // Add order
inline constexpr TextId Subtotal{1212};  // Subtotal
inline constexpr TextId GrandTotal{1213};  // Grand total
inline constexpr TextId BeginningBalance{1228};  // Beginning balance
inline constexpr TextId DebtIncrease{1229};  // Debt increase
inline constexpr TextId DebtReduction{1230};  // Debt reduction
inline constexpr TextId FormPayment{1231};  // By form of payment
inline constexpr TextId BalanceBeginningDate{1232};  // Balance at beginning date
inline constexpr TextId OverallBalance{1234};  // Overall balance
inline constexpr TextId InspectionReport{1235};  // Inspection Report
inline constexpr TextId PaymentReportFinance{1236};  // Payment Report
inline constexpr TextId ShowOnlyDebtors{1237};  // Show only debtors
inline constexpr TextId FilterOrdersClient{1238};  // Filter orders by client
inline constexpr TextId Check{1239};  // Check
inline constexpr TextId ShowUnpaid{1240};  // Show unpaid
inline constexpr TextId Payment2{1241};  // Payment
inline constexpr TextId RemoveSignPayment{1242};  // Remove the sign of payment
inline constexpr TextId Prepayment2{1243};  // Prepayment
inline constexpr TextId SetSignPayment{1244};  // Set the sign of payment
inline constexpr TextId Payment3{1245};  // In payment
inline constexpr TextId DateInvoice{1247};  // Date of invoice
inline constexpr TextId Prepayment{1250};  // Prepayment
inline constexpr TextId Refund{1251};  // Refund
inline constexpr TextId PaymentsForm{1252};  // Payments form
inline constexpr TextId Balance{1255};  // Balance
inline constexpr TextId ClientsBalance{1256};  // Clients Balance
inline constexpr TextId DateInvalid{1262};  // Date is invalid
inline constexpr TextId SetFormPayment{1263};  // Set a form of payment
inline constexpr TextId UnablePayInvoices{1264};  // Unable to pay the invoices of different clients
inline constexpr TextId PaymentExceedsAmount{1266};  // Payment exceeds the amount of the invoice. Resume?
inline constexpr TextId PaymentLessTotal{1267};  // Payment less the total invoice. Resume?
inline constexpr TextId HighlightInvoicesPayment{1268};  // Highlight invoices to payment
inline constexpr TextId PaymentCannotBeZero{1269};  // Payment can not be 0
inline constexpr TextId RemoveMarkPayment{1270};  // Remove the mark on payment?
inline constexpr TextId SetMarkPayment{1271};  // Set a mark of payment?
inline constexpr TextId PayFinance{1274};  // Pay
inline constexpr TextId Spending{1293};  // Spending
inline constexpr TextId PayBalance{1294};  // Pay balance
inline constexpr TextId OrderMustBeProduced{1559};  // the order must have the status \"produced\"
inline constexpr TextId SelectShippingMethod{1560};  // Select shipping method
inline constexpr TextId PayReturnAccounts{1561};  // Pay in return accounts one by one!
inline constexpr TextId NoArrivalBalanceReturn{1568};  // There is no arrival balance to return
inline constexpr TextId Returned{1569};  // Returned:
inline constexpr TextId MakeVATInvoice{1721};  // Make the VAT invoice
inline constexpr TextId MakeInvoice{1722};  // Make the invoice
inline constexpr TextId InvoiceNo2{1946};  // Invoice No.
inline constexpr TextId MakeExcelInvoice{1947};  // Make the Excel invoice
inline constexpr TextId InvoiceContents{1949};  // Invoice contents
inline constexpr TextId ShippingSpecifications{1950};  // Shipping specifications
inline constexpr TextId SpecificationContents{1951};  // Specification contents
inline constexpr TextId Done{1952};  // Done
inline constexpr TextId DeleteSpecification{1953};  // Delete the specification?
inline constexpr TextId NewSpecification{1954};  // New specification
inline constexpr TextId SpecificationNo2{1955};  // Specification No. 
inline constexpr TextId InvoiceNumber{1956};  // Invoice number
inline constexpr TextId DeleteSpecification2{1957};  // Delete specification
inline constexpr TextId StoreBalanceOk{1958};  // ok (the payments tab's balance button)
inline constexpr TextId CeilingDeliveryNote{1959};  // Ceiling delivery note
inline constexpr TextId VATInvoice2{1966};  // VAT invoice
inline constexpr TextId Reconcile{1967};  // Reconcile
inline constexpr TextId OpeningBalanceMustNumber{1968};  // The opening balance must be a number
inline constexpr TextId ComponentsDeliveryNote{1969};  // Components delivery note
inline constexpr TextId TORG12{1970};  // TORG-12
inline constexpr TextId Specification{1971};  // Specification
inline constexpr TextId WaybillNo{1972};  // Waybill No.
inline constexpr TextId VATInvoiceNo{1973};  // VAT invoice No.
inline constexpr TextId Total2{1974};  // Total
inline constexpr TextId ChangeSpecificationClient{1975};  // Change the specification's client
inline constexpr TextId ClientPeriod{2163};  // Client: %1, period from %2 to %3
inline constexpr TextId ClientAllDates{2164};  // Client: %1, all dates
inline constexpr TextId AllClients{2165};  // all clients
inline constexpr TextId InvoiceNoClientChoose{2300};  // The invoice has no client. Choose its client with the "..."...
inline constexpr TextId OrderItemPricesUpdated{2462};  // The order's item prices are updated from the client's price...
inline constexpr TextId OrderNoItemsThere{2463};  // The order has no items: there is nothing to update. Calculate th...
inline constexpr TextId CheckingDebtors{2990};  // Checking debtors
inline constexpr TextId PaymentReportAlreadyMade{2991};  // The payment report of %1 was already made
inline constexpr TextId ChooseTemplatePaymentReport{2992};  // Choose a template for the payment report
inline constexpr TextId NothingExportInvoiceList{3401};  // Nothing to export: the invoice list is empty. It holds th...
inline constexpr TextId ClientListEmptyThere{3408};  // The client list is empty: there is no client to make the docu...
inline constexpr TextId InvoicePartOrdersNotCut{4443};  // The part orders %1 are not cut yet, so their area is not ...
// clang-format on

}  // namespace vls::txt
