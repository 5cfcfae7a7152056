#pragma once

#include "texts/textid.h"

// The interface texts that orders is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId DateTimesSetError{19};  // Date-times set error
inline constexpr TextId DeleteOrder{53};  // Delete order?
inline constexpr TextId CompanyOrders{186};  // Company
inline constexpr TextId OrdersNumber{203};  // Orders number
inline constexpr TextId AreaPlanning{206};  // Area
inline constexpr TextId NameNeworderdialog{226};  // Name
inline constexpr TextId DraftOrders{244};  // Draft
inline constexpr TextId ClientsOrders{394};  // Clients
inline constexpr TextId Archive{395};  // Archive
inline constexpr TextId AddArchive{402};  // Add to archive
inline constexpr TextId ExtractFromArchive{403};  // Extract from archive
inline constexpr TextId SettingsOrders{407};  // Settings
inline constexpr TextId Plan{410};  // Plan
inline constexpr TextId ManufNum{411};  // Manuf.Num
inline constexpr TextId AgrNum{412};  // Agr.Num
inline constexpr TextId NameOrders{413};  // Name
inline constexpr TextId Visible{414};  // visible
inline constexpr TextId Invisible{415};  // invisible
inline constexpr TextId WithoutHarpoon{416};  // without harpoon
inline constexpr TextId OrdersOrders{418};  // Orders
inline constexpr TextId SearchCriteria{426};  // Search criteria
inline constexpr TextId ClientClients{427};  // Client
inline constexpr TextId Company{428};  // Company
inline constexpr TextId MontageAddress{429};  // Montage Address
inline constexpr TextId City{430};  // City
inline constexpr TextId Phone{431};  // Phone
inline constexpr TextId EMailOrders{432};  // E-mail
inline constexpr TextId ByOrdersNumber{433};  // By orders number
inline constexpr TextId ColourMulti{443};  // Colour
inline constexpr TextId Texture{454};  // Texture
inline constexpr TextId Comment{455};  // Comment
inline constexpr TextId OrderOrders{456};  // Order
inline constexpr TextId Number{457};  // Number
inline constexpr TextId HarpoonOrders{458};  // Harpoon
inline constexpr TextId Multitexture{459};  // Multitexture
inline constexpr TextId CommentPlanning{460};  // Comment
inline constexpr TextId PhoneOrders{461};  // Phone
inline constexpr TextId EMail{463};  // E-mail
inline constexpr TextId MountingPlanCaption{498};  // Mounting (the plan of the mountings)
inline constexpr TextId NewOrder{519};  // New order
inline constexpr TextId LoadOrderFile{520};  // Load the order from the file
inline constexpr TextId CopyOrder{522};  // Copy the order
inline constexpr TextId RemoveOrder{523};  // Remove the order
inline constexpr TextId Payment{524};  // Payment
inline constexpr TextId Invoice{526};  // Invoice
inline constexpr TextId AmountOrders{527};  // Amount
inline constexpr TextId State{528};  // State
inline constexpr TextId Unpaid{529};  // unpaid
inline constexpr TextId Paid{530};  // paid
inline constexpr TextId Underpaid{531};  // underpaid
inline constexpr TextId ShipmentMounting{532};  // Shipment/Mounting
inline constexpr TextId PlannedOrders{534};  // Planned
inline constexpr TextId Fact{535};  // Fact
inline constexpr TextId Installer{537};  // Installer
inline constexpr TextId SelfShipment{539};  // self-shipment
inline constexpr TextId Auto{540};  // auto
inline constexpr TextId TransportCompany{541};  // transport-company
inline constexpr TextId Mounting{542};  // mounting
inline constexpr TextId Shipment{543};  // shipment
inline constexpr TextId MainOffice{544};  // Main-office
inline constexpr TextId AddOffice{545};  // Add-office
inline constexpr TextId PayDate{589};  // Pay.Date
inline constexpr TextId SearchClient{600};  // Search by client
inline constexpr TextId CompanyClientwindows{604};  // Company
inline constexpr TextId AddOrdersArchive{613};  // Add the orders to the archive
inline constexpr TextId TransferAllOrdersArchive{614};  // Transfer all the orders to the archive
inline constexpr TextId ToOtchform{615};  // to
inline constexpr TextId From{616};  // from
inline constexpr TextId AddOrder{620};  // Add an order
inline constexpr TextId Cash{625};  // cash
inline constexpr TextId BankTransfer{626};  // bank's transfer
inline constexpr TextId Card{627};  // by card
inline constexpr TextId DatePickers{628};  // Date
inline constexpr TextId Numbers{682};  // Numbers
inline constexpr TextId ManufacturingNumber{683};  // Manufacturing number
inline constexpr TextId NameAdminwindows{706};  // Name
inline constexpr TextId OrdersDate{707};  // Orders date
inline constexpr TextId OverThePeriod{708};  // Over the period
inline constexpr TextId ExtractArchive{709};  // Extract from archive
inline constexpr TextId OrderCopying{802};  // Order copying
inline constexpr TextId OrdersNumberCreated{803};  // Orders number will be created
inline constexpr TextId ExtendedNumber{804};  // Extended number
inline constexpr TextId StatusText{814};  // Status
inline constexpr TextId SortingParameters{817};  // Sorting parameters
inline constexpr TextId OrdersFiler{826};  // Orders filer
inline constexpr TextId UnableRefreshDataEditor{909};  // Unable refresh data
inline constexpr TextId AgreementsDate{970};  // Agreements date
inline constexpr TextId InProduction{984};  // In production
inline constexpr TextId Produced{986};  // Produced
inline constexpr TextId ClientDatabase{990};  // Client from database
inline constexpr TextId NewClient{991};  // New client
inline constexpr TextId AddIntoClientsDatabase{992};  // Add into clients database
inline constexpr TextId Productions{1001};  // Productions
inline constexpr TextId Components{1006};  // Components
inline constexpr TextId StatusChange{1075};  // Status change
inline constexpr TextId ChangingOrderStatus{1076};  // Changing the order status
inline constexpr TextId UploadDataServer{1085};  // Upload data on server
inline constexpr TextId DownloadDataServer2{1086};  // Download data from server
inline constexpr TextId RemoveUpdateStatus{1097};  // Remove update status
inline constexpr TextId ExportOfficeProgram{1099};  // Export to the office program
inline constexpr TextId Reason{1108};  // Reason
inline constexpr TextId ResponsiblePerson{1109};  // Responsible person
inline constexpr TextId DateDefect{1110};  // Date defect
inline constexpr TextId Amount{1115};  // Amount
inline constexpr TextId C{1217};  // C-
inline constexpr TextId PaymentsDate{1249};  // Payments date
inline constexpr TextId Export{1272};  // Export
inline constexpr TextId CreateOrder{1292};  // Create an order
inline constexpr TextId ViewAllOrders{1297};  // View all orders
inline constexpr TextId ProductionMadeShippedDefects{1309};  // %1 (%2 in production or made, %3 shipped, %4 defects)...
inline constexpr TextId ProcessedMadeProductionTotal{1310};  // %1 (%2 processed, %3 made or in production). Total %4...
inline constexpr TextId MadeShippedTotalPay{1311};  // %1 (%2 made, %3 shipped). Total %4 (to pay %5) m2
inline constexpr TextId Defect{1333};  // Defect
inline constexpr TextId ReturnComponents{1334};  // Return of components
inline constexpr TextId Catalog{1335};  // Catalog
inline constexpr TextId PlanActual{1465};  // Plan/actual
inline constexpr TextId PlannedInstallersLoad{1466};  // Planned installers' load
inline constexpr TextId ActualInstallersLoad{1467};  // Actual installers' load
inline constexpr TextId PlanExecution{1468};  // Plan execution
inline constexpr TextId PlannedProductionLoad{1469};  // Planned production load
inline constexpr TextId ActualProductionLoad{1470};  // Actual production load
inline constexpr TextId DayAnalysis{1471};  // Day analysis
inline constexpr TextId PlannedPeriod{1472};  // Planned period from
inline constexpr TextId PeriodFrom{1473};  // Period from
inline constexpr TextId Month{1475};  // By month
inline constexpr TextId OrderNumberPlanning{1478};  // Order number
inline constexpr TextId ProductionNo{1479};  // Production No.
inline constexpr TextId AreaM2Planning{1480};  // Area, m2
inline constexpr TextId PayM2{1481};  // To pay, m2
inline constexpr TextId PlannedPlanwindow{1482};  // Planned
inline constexpr TextId InstalledPlan{1483};  // Installed on plan
inline constexpr TextId MadePlan{1484};  // Made on plan
inline constexpr TextId Shipped{1485};  // Shipped
inline constexpr TextId Time{1530};  // Time
inline constexpr TextId AllCatalogs{1531};  // For all catalogs
inline constexpr TextId LoadPlanwindow{1536};  // Load
inline constexpr TextId TotalPlanning{1537};  // Total
inline constexpr TextId Installed{1538};  // installed
inline constexpr TextId Planned{1539};  // planned
inline constexpr TextId DefectPlanning{1540};  // DEFECT
inline constexpr TextId PlannedInstalledTotalPay{1541};  // Planned: %1 (installed: %2). Total %3 (to pay %4) m2
inline constexpr TextId PlannedTotalPayM2{1542};  // Planned: %1. Total %2 (to pay %3) m2
inline constexpr TextId InstalledTotalPayM2{1543};  // Installed: %1. Total %2 (to pay %3) m2
inline constexpr TextId ProcessedProductionMadeShipped{1544};  // %1 (%2 processed, %3 in production or made, %4 ship...
inline constexpr TextId RefreshTablesData{1580};  // Refresh tables data
inline constexpr TextId OrdersFilter{1607};  // Orders filter
inline constexpr TextId Address{1609};  // Address
inline constexpr TextId ClientsDataOrder{1612};  // Clients data from order
inline constexpr TextId ClientDataNotStored{1615};  // Client data is not stored on the server! Save data in the Clie...
inline constexpr TextId ClientsName{1626};  // Clients Name
inline constexpr TextId MountPhone{1627};  // Mount. Phone
inline constexpr TextId SetOrdersNumberServer{1631};  // Set orders number from server
inline constexpr TextId UnableReadTemplate{1748};  // Unable to read the template
inline constexpr TextId PaymentForm{1800};  // Payment form
inline constexpr TextId WayShipment{1801};  // Way of shipment
inline constexpr TextId AddSheet{1802};  // Add a sheet
inline constexpr TextId Restore{1803};  // Restore
inline constexpr TextId Group{1814};  // Group
inline constexpr TextId Nick{1815};  // Nick
inline constexpr TextId CannotCreateSheetChoose{1823};  // Cannot create a sheet. Choose a base order
inline constexpr TextId DeleteTheOrder{1824};  // Delete the order %1?
inline constexpr TextId OrderNumberTooLarge{1827};  // The order number is too large: the number it begins with cann...
inline constexpr TextId OrderCreatedNumberNumber{1828};  // The order was created with number %1: number %2 was taken...
inline constexpr TextId RemoveClientOrder{1830};  // Remove the client from the order
inline constexpr TextId ChooseClient{1831};  // Choose a client
inline constexpr TextId ChartProperties{2060};  // Chart properties
inline constexpr TextId AreaOrders{2061};  // Area of the orders
inline constexpr TextId Up{2062};  // Up to
inline constexpr TextId AboveText{2063};  // Above
inline constexpr TextId RestoringArchive{2064};  // Restoring from the archive
inline constexpr TextId RestoringOrders{2065};  // Restoring the orders
inline constexpr TextId ChangeNotSavedCard{2106};  // The change of “%1” was not saved: %2 The card shows what the da...
inline constexpr TextId ChangeNotSavedCardShows{2107};  // The change was not saved: %1 The card shows what the datab...
inline constexpr TextId ChangeSavedButOrder{2108};  // The change was saved, but the order could not be read again: %...
inline constexpr TextId OrderListCouldNot{2109};  // The order list could not be read: %1 Check the connection to the...
inline constexpr TextId WriteOffOrder{2160};  // Write-off by order
inline constexpr TextId ChangesOrder{2362};  // changes of order %1
inline constexpr TextId AllGroups{2460};  // All groups
inline constexpr TextId MoveArchiveCommandBrings{2700};  // Move %1 to the archive? The command «%2» → «%3» brings or...
inline constexpr TextId PlannedShipmentMounting{2720};  // Planned shipment/mounting
inline constexpr TextId ActualShipmentMounting{2721};  // Actual shipment/mounting
inline constexpr TextId NewOrdercard{2756};  // New
inline constexpr TextId LoadOrders{2757};  // Load
inline constexpr TextId SaveOrders{2758};  // Save
inline constexpr TextId Copy{2759};  // Copy
inline constexpr TextId RemoveOrders{2760};  // Remove
inline constexpr TextId ExportingListFile{2880};  // Exporting the list to a file…
inline constexpr TextId ExportCancelledNoFile{2881};  // The export was cancelled: no file was made.
inline constexpr TextId NotEnoughMaterialsStock{2940};  // Not enough materials in stock for the write-off!
inline constexpr TextId Continue{2941};  // Continue?
inline constexpr TextId StatusCannotChanged{2942};  // The status cannot be changed!
inline constexpr TextId TextTypedWithoutConnection{3405};  // Text typed without a connection to the database server...
inline constexpr TextId DeleteCeilingWithPartOrders{4440};  // Delete the order %1 together with its part orders %2?
inline constexpr TextId DeleteChosenWithPartOrders{4441};  // Delete the chosen orders together with their part orders %1?
inline constexpr TextId OrderDeletedElsewhere{4480};  // Order %1 was deleted at another workstation while it was ope...
inline constexpr TextId OrderChangedElsewhere{4481};  // Order %1 was changed at another workstation: the field «%2» ...
inline constexpr TextId NoOrdersInArchivePeriod{4482};  // There are no orders from %1 to %2 that can be moved to the a...
inline constexpr TextId RenumberOrderQuestion{4580};  // Order «%1» gets the next number of the counter: «%2». Its sheets, documents a...
inline constexpr TextId NumbersNextOrdersGet{4581};  // The numbers the next orders get. An order gets its manufacturing number when ...
inline constexpr TextId NotCalculated{4714};  // not calculated
inline constexpr TextId OrderNumbersRunOut{4800};  // Order numbers have run out: the counter has reached %1...
inline constexpr TextId ClientOrderNumbersRunOut{4801};  // This client's order numbers have run out: the client's counter...
inline constexpr TextId LargestOrderNumberTaken{4802};  // Order numbers have run out: an order already has the largest...
inline constexpr TextId NumberBelowNumbersGiven{4881};  // «%1»: %2 is below the number the counter hands out next (%3). The numbers be...
// clang-format on

}  // namespace vls::txt
