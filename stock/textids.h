#pragma once

#include "texts/textid.h"

// The interface texts that stock is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId VisibleStock{106};  // visible
inline constexpr TextId InvisibleStock{107};  // invisible
inline constexpr TextId TotalStock{112};  // total
inline constexpr TextId OrderStock{184};  // Order
inline constexpr TextId Harpoon{191};  // Harpoon
inline constexpr TextId Material{207};  // Material
inline constexpr TextId PriceStock{303};  // Price
inline constexpr TextId TotalEditor{480};  // Total:
inline constexpr TextId Load{838};  // Load
inline constexpr TextId WriteOff{997};  // Write-off
inline constexpr TextId AddNewOrder{998};  // Add a new order
inline constexpr TextId TotalReports{1036};  // Total
inline constexpr TextId DownloadData{1102};  // Download data
inline constexpr TextId NoConsignment{1119};  // No.consignment
inline constexpr TextId DeleteItemStock{1175};  // Delete Item?
inline constexpr TextId RM{1188};  // r.m.
inline constexpr TextId AllWarehouses{1222};  // By all warehouses
inline constexpr TextId ResidueStock{1248};  // Residue
inline constexpr TextId Debit{1265};  // Debit
inline constexpr TextId Balances{1338};  // Balances
inline constexpr TextId LinearMeters{1339};  // In linear meters
inline constexpr TextId SqMeters{1340};  // In sq. meters
inline constexpr TextId BlankText{1341};
inline constexpr TextId ToOrder{1343};  // To order
inline constexpr TextId WrittenOff{1344};  // Written Off
inline constexpr TextId Provider{1352};  // Provider
inline constexpr TextId Type{1363};  // Type
inline constexpr TextId Overrun{1365};  // Overrun
inline constexpr TextId ReserveStock{1371};  // Reserve
inline constexpr TextId MovementBetweenWarehouses{1383};  // Movement between warehouses
inline constexpr TextId BatchRollFilm{1394};  // Batch (roll) of the film
inline constexpr TextId MetersRoll{1395};  // Meters in a roll
inline constexpr TextId SafetyStockM{1396};  // Safety stock, m
inline constexpr TextId DefectM{1397};  // Defect, m
inline constexpr TextId DeliveryDate{1398};  // Delivery Date
inline constexpr TextId DateWriteOff{1399};  // Date of write-off
inline constexpr TextId ShippingCostPerRoll{1400};  // Shipping cost per roll
inline constexpr TextId PurchasePricePerM2{1402};  // Purchase price per m2
inline constexpr TextId RollNumber{1403};  // Roll Number
inline constexpr TextId ReservedM{1404};  // Reserved, m
inline constexpr TextId WrittenOffM{1405};  // Written off, m
inline constexpr TextId BalanceM{1406};  // Balance, m
inline constexpr TextId OverrunM{1407};  // Overrun, m
inline constexpr TextId HarpoonPart{1408};  // Harpoon Part
inline constexpr TextId SafetyStock{1409};  // safety stock
inline constexpr TextId PurchasePrice{1410};  // Purchase price
inline constexpr TextId CostDeliveryPerLot{1411};  // Cost of delivery per lot
inline constexpr TextId PlusText{1412};  // +
inline constexpr TextId BatchParts{1413};  // Batch of parts
inline constexpr TextId UnitStock{1414};  // Unit
inline constexpr TextId PurchasePricePerUnit{1415};  // Purchase price per unit
inline constexpr TextId Reserved{1416};  // Reserved
inline constexpr TextId MaterialConsumption{1417};  // Material consumption
inline constexpr TextId PrNo{1418};  // Pr-in No.
inline constexpr TextId No{1454};  // No
inline constexpr TextId InstanceNotDefined{1623};  // Instance not defined
inline constexpr TextId DataWriteOffComponents{1637};  // Data on write-off of components
inline constexpr TextId ChangeConsignment{1638};  // Change consignment
inline constexpr TextId CalculationStock{1640};  // Calculation
inline constexpr TextId ResidueM2{1675};  // Residue,m2
inline constexpr TextId ShipmentSpecification{1686};  // Shipment specification
inline constexpr TextId VATInvoice{1687};  // VAT invoice
inline constexpr TextId Torg12{1688};  // TORG-12
inline constexpr TextId IntakeSheet{1689};  // Intake sheet
inline constexpr TextId Batch{1700};  // Batch
inline constexpr TextId ByName{1702};  // By name
inline constexpr TextId BatchNo{1705};  // Batch no.
inline constexpr TextId ResidueRM{1709};  // Residue,r.m.
inline constexpr TextId Reserve{1835};  // Reserve
inline constexpr TextId Ship{1836};  // Ship
inline constexpr TextId IssueWaybill{1837};  // Issue waybill
inline constexpr TextId ReceiptWaybill{1838};  // Receipt waybill
inline constexpr TextId ReceivingStore{1839};  // Receiving store
inline constexpr TextId StockSendingStore{1840};  // Stock of the sending store
inline constexpr TextId TransferContents{1841};  // Transfer contents
inline constexpr TextId AddTransfer{1842};  // Add a transfer
inline constexpr TextId DeleteTransfer{1843};  // Delete the transfer
inline constexpr TextId DeleteTheTransfer{1844};  // Delete the transfer?
inline constexpr TextId ReceivingStoreChosenContinue{1845};  // Receiving store chosen: %1. Continue?
inline constexpr TextId SetUpStores{1846};  // Set up the stores
inline constexpr TextId QtyRunningM{1847};  // Qty, running m
inline constexpr TextId PricePerM2{1848};  // Price per m2
inline constexpr TextId NameCannotEmpty{1849};  // The name cannot be empty
inline constexpr TextId Component{2902};  // Component
inline constexpr TextId Specifications{2930};  // Specifications
inline constexpr TextId SpecificationNo{2931};  // Specification No.
inline constexpr TextId NotSetTransferwindow{2932};  // not set
inline constexpr TextId PrInNoStock{2933};  // Pr-in No.
inline constexpr TextId PrInNo{2934};  // pr-in No.
inline constexpr TextId AddHarpoonArticle{2936};  // Add a harpoon article
inline constexpr TextId AddComponentArticle{2937};  // Add a component article
inline constexpr TextId NotDefined{2938};  // not defined
inline constexpr TextId TotalOrderWrittenOff{2939};  // Total: to order= %1 ; written off = %2
inline constexpr TextId FilmRequiredArticle{2943};  // film of the required article
inline constexpr TextId NotSetStock{2944};  // not set
// clang-format on

}  // namespace vls::txt
