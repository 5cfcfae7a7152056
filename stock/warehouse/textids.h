#pragma once

#include "texts/textid.h"

// The interface texts that stock/warehouse is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId CorrectErrors{1624};  // Correct errors?
inline constexpr TextId NoErrors{1625};  // no errors
inline constexpr TextId OverrunsFoundLevelUp{1656};  // Overruns found. Level up the remainders by reducing the arriv...
inline constexpr TextId DetermineComponentsName{1657};  // Determine the components name
inline constexpr TextId AddingPossibleOnlyArrival{1658};  // Adding is possible only for the arrival of goods
inline constexpr TextId UnwrittenItemsFoundWrite{1659};  // Unwritten items found. To write off from this party?
inline constexpr TextId DefineTextureColor{1660};  // Define texture and color
inline constexpr TextId CannotDeleteGoodsWritten{1931};  // Cannot delete: goods were written off from the batch
inline constexpr TextId DeletingPossibleOnlyReceipts{1932};  // Deleting is possible only for receipts
inline constexpr TextId CannotDeleteOrderPositions{1933};  // Cannot delete: order positions use the batch
inline constexpr TextId WritingOffPossibleOnly{1934};  // Writing off is possible only for receipts
inline constexpr TextId SelectWrittenOffItems{1936};  // Select written-off items
inline constexpr TextId ReturnWriteOff{1937};  // Return from write-off?
inline constexpr TextId ArticleMustDefined{1938};  // The article must be defined
inline constexpr TextId HarpoonArticleMustDefined{1939};  // The harpoon article must be defined
inline constexpr TextId BatchAlreadyEntered{1940};  // The batch has already been entered
inline constexpr TextId SeeImportErrorsFile{1943};  // See the import errors in the file log_error.txt
inline constexpr TextId ErrorsCannotWriteOff{1944};  // Errors - cannot write off
inline constexpr TextId WithoutSupplier{1945};  // without supplier
inline constexpr TextId WriteOffRollFree{2161};  // Write off roll %1 — %2, free remainder %3?
inline constexpr TextId WriteOffBatchFree{2162};  // Write off batch %1 — %2, free remainder %3?
inline constexpr TextId QuantityPriceBeyondWhat{2371};  // %1: the quantity or the price is beyond what a batch can h...
inline constexpr TextId WorkbookTooLargeRead{2401};  // The workbook is too large to read: what it unpacks to, or the...
inline constexpr TextId AddBatch{2900};  // Add batch
inline constexpr TextId NotDefinedWarehouse{2901};  // not defined
inline constexpr TextId Correction{2903};  // Correction
inline constexpr TextId CalculatingBalances{2904};  // Calculating balances
inline constexpr TextId ReceiptInvoiceAlreadyCreated{2905};  // The receipt invoice %1 has already been created!!!
inline constexpr TextId ChooseTemplateInvoice{2906};  // Choose a template for the invoice
inline constexpr TextId ImportTorg13{2907};  // Import from TORG-13
inline constexpr TextId Torg13Excel{2908};  // TORG-13 Excel
inline constexpr TextId Film{2910};  // Film
inline constexpr TextId Formatting{2911};  // Formatting
inline constexpr TextId FileNoSheetNamed{3752};  // The file %1 has no sheet named “%2”, which the program reads the...
inline constexpr TextId FileCouldNotReadExcel{3753};  // The file %1 could not be read as an Excel workbook (.xlsx)....
inline constexpr TextId FileNotFoundCheck{3754};  // The file %1 was not found. Check that it is in place and load it...
// clang-format on

}  // namespace vls::txt
