#pragma once

#include "texts/textid.h"

// The interface texts that print is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId AddressPrint{187};  // Address
inline constexpr TextId PhonePrint{188};  // Phone
inline constexpr TextId TextureColor{189};  // Texture/Color
inline constexpr TextId Multitextures{190};  // Multitextures
inline constexpr TextId Measurements{192};  // Measurements[
inline constexpr TextId AddInsPrint{193};  // Add-ins(
inline constexpr TextId AnglesPrint{195};  // *Angles
inline constexpr TextId AreaPrint{196};  // *Area
inline constexpr TextId PerimeterPrint{197};  // *Perimeter
inline constexpr TextId Figure{199};  // Figure
inline constexpr TextId ClientsSignature{200};  // Clients signature
inline constexpr TextId Parts{201};  // Parts
inline constexpr TextId CurvesPrint{239};  // Curves
inline constexpr TextId CutsPrint{243};  // Cuts
inline constexpr TextId Scale{366};  // Scale
inline constexpr TextId Cutting{379};  // Cutting:
inline constexpr TextId CuttingFaceSide{380};  // Cutting on face-side
inline constexpr TextId CuttingBackSide{381};  // Cutting on back-side
inline constexpr TextId UsersPrint{389};  // Users
inline constexpr TextId Fax{490};  // Fax
inline constexpr TextId FigurePrint{491};  // Figure
inline constexpr TextId DraftPrint{492};  // Draft
inline constexpr TextId PartsPrint{495};  // Parts
inline constexpr TextId CoordinatesPrint{496};  // Coordinates
inline constexpr TextId Guarantee{497};  // Guarantee
inline constexpr TextId Diagonals{499};  // Diagonals
inline constexpr TextId ShowCoordinates{502};  // Show the coordinates
inline constexpr TextId FromTheAngle{503};  // From the angle
inline constexpr TextId Next{505};  // Next
inline constexpr TextId Previous{506};  // Previous
inline constexpr TextId ShowTheCoordinates{508};  // Show the coordinates
inline constexpr TextId Print{509};  // Print
inline constexpr TextId PrintSettings{510};  // Print settings
inline constexpr TextId SaveFile{511};  // Save to the file
inline constexpr TextId DimensionsCoordinates{512};  // Dimensions to the "Coordinates"
inline constexpr TextId TensionsFactor{661};  // Tensions factor
inline constexpr TextId ManagerPrint{676};  // Manager
inline constexpr TextId Mirroring{781};  // Mirroring
inline constexpr TextId PrintSettingsPrint{851};  // Print settings
inline constexpr TextId Font{852};  // Font
inline constexpr TextId Printer{860};  // Printer
inline constexpr TextId WarrantyPackage{865};  // Warranty package
inline constexpr TextId ManufactNum{922};  // Manufact. Num
inline constexpr TextId CompanyDocuments{923};  // Customer
inline constexpr TextId Transversal{925};  // transversal
inline constexpr TextId LongitudinalPrint{926};  // longitudinal
inline constexpr TextId FaxOrderNo{927};  // Fax Order No.
inline constexpr TextId Sheet2{928};  // sheet 2
inline constexpr TextId ViewFaceSide{929};  // View on face-side
inline constexpr TextId ViewBackSide{930};  // View on back-side
inline constexpr TextId Sheet{931};  // Sheet
inline constexpr TextId CoordinatesTable{938};  // Coordinates in table
inline constexpr TextId Levels{1106};  // *Levels
inline constexpr TextId ShowColors{1128};  // Show Colors
inline constexpr TextId PartsSizes{1214};  // Parts sizes
inline constexpr TextId OriginLeftBottom{1224};  // Origin of left bottom
inline constexpr TextId ShowPhotoprint{1261};  // Show Photoprint
inline constexpr TextId XYCounterclockwise{1296};  // XY - counterclockwise
inline constexpr TextId TechnologyApply{1299};  // Technology "Apply"
inline constexpr TextId XYClockwise{1301};  // XY - clockwise
inline constexpr TextId PrintingMultiDocuments{1337};  // Printing multi-documents
inline constexpr TextId PrintPackageNotFormed{1574};  // A print package is not formed. Set the flag in the print par...
inline constexpr TextId AddPrintPackage{1575};  // Add in a print package
inline constexpr TextId PrinterCouldNotStart{1752};  // The printer could not start a new page: the rest of the sheet...
inline constexpr TextId PDFFile{1886};  // PDF file
inline constexpr TextId PrintPageNoPicture{1889};  // This print page has no picture that could be saved.
inline constexpr TextId CoordinatesFrom{1897};  // Coordinates from
inline constexpr TextId CouldNotPrint{1898};  // Could not print “%1”: %2
inline constexpr TextId PrintingErrorsWritten{1899};  // Printing errors (written to %1): %2
inline constexpr TextId ReportPrint{1900};  // Report
inline constexpr TextId PDFFileWritten{1902};  // PDF file written: %1
inline constexpr TextId NoBadgeCanPrinted{1903};  // No badge can be printed for user number %1: numbers 1 to 4095 ar...
inline constexpr TextId FolderCouldNotMade{1904};  // The folder %1 could not be made: the sheet was not printed.
inline constexpr TextId Reset{1991};  // Reset
inline constexpr TextId NoPrinterChosenSystem{2102};  // No printer is chosen and the system has none. Write the shee...
inline constexpr TextId SheetPrintsBlankCeiling{3652};  // The “%1” sheet prints blank: the ceiling drawing with its...
inline constexpr TextId SheetPrintsBlankCoordinates{3653};  // The “%1” sheet prints blank: the coordinates of the pa...
inline constexpr TextId WarrantyTermsEmptySheet{3654};  // The warranty terms are empty: the sheet prints only its ti...
inline constexpr TextId LineEmptyUserWho{3655};  // The “%1” line is empty: the user who wrote the order is not in th...
inline constexpr TextId FileNotWrittenNothingPrinted{4363};  // The file %1 could not be written, so nothing was printed...
inline constexpr TextId ContinuedOnNextPage{4546};  // Continued on the next page
inline constexpr TextId CustomersAddressNoMounting{4592};  // %1 (the customer's address: no mounting address given)
inline constexpr TextId DividedCeilingStripsPerPart{4820};  // The ceiling is divided into parts: the sheet prints the strips of each part...
inline constexpr TextId DividedCeilingStripsInPartOrders{4821};  // The strips of the ceiling %1 are cut in its part orders: %2. Save them...
// clang-format on

}  // namespace vls::txt
