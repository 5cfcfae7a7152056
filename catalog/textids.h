#pragma once

#include "texts/textid.h"

// The interface texts that catalog is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId Accept{35};  // Accept
inline constexpr TextId ErrorTexturesDatabase{152};  // Error in textures database
inline constexpr TextId NameCatalog{301};  // Name
inline constexpr TextId Add{362};  // Add
inline constexpr TextId Edit{363};  // Edit
inline constexpr TextId TexturesImport{385};  // Textures Import
inline constexpr TextId Prices{393};  // Prices
inline constexpr TextId ExitCatalog{409};  // Exit
inline constexpr TextId M2{445};  // m2
inline constexpr TextId Search{453};  // Search
inline constexpr TextId TexturesDatabaseVelunaris2{619};  // Textures database Velunaris 2|*.ziz
inline constexpr TextId ExportExcel{685};  // Export to Excel
inline constexpr TextId Retail{1165};  // Retail
inline constexpr TextId Wholesale{1166};  // Wholesale
inline constexpr TextId Value{1167};  // Value
inline constexpr TextId AddingNewTexturesDatabase{1170};  // Adding new in textures database
inline constexpr TextId DeletingLocked{1171};  // Deleting locked
inline constexpr TextId OnCeilingFilm{1176};  // On the ceiling (film), %
inline constexpr TextId OnCeilingExtraCharge{1177};  // On the ceiling with extra charge, %
inline constexpr TextId OnComponents{1178};  // On components, %
inline constexpr TextId OnMountingWorks{1179};  // On mounting works, %
inline constexpr TextId AllOrderPrec{1180};  // On all order, prec.
inline constexpr TextId OnOrderAbsolute{1181};  // On order, absolute
inline constexpr TextId PricesXls{1182};  // \prices.xls
inline constexpr TextId SearchName{1184};  // Search by name
inline constexpr TextId SaveDataServer{1381};  // Save data to server
inline constexpr TextId TypeComponent{1420};  // Type of component
inline constexpr TextId CalculationsLinks{1432};  // Calculations links
inline constexpr TextId CalculationsLinksCatalog{1434};  // Calculations links
inline constexpr TextId ExpenditureStatementLinks{1435};  // Expenditure statement links
inline constexpr TextId NameBaseElement{1436};  // Name of the base element
inline constexpr TextId AmountCatalog{1437};  // Amount
inline constexpr TextId Nomenclature{1438};  // NOMENCLATURE
inline constexpr TextId QuantityPerUnitMeasurement{1439};  // Quantity per unit of measurement
inline constexpr TextId RoundResultDecimalPlace{1440};  // Round the result to the decimal place
inline constexpr TextId AddBaseElement{1441};  // Add base element
inline constexpr TextId AddingElement{1442};  // Adding element
inline constexpr TextId ListsInterchangeableTextures{1443};  // Lists of interchangeable textures
inline constexpr TextId ReplacementTextures{1445};  // Replacement textures
inline constexpr TextId AddList{1446};  // Add to list
inline constexpr TextId CreateList{1447};  // Create List
inline constexpr TextId CreatedLists{1450};  // Created Lists
inline constexpr TextId TexturesList{1451};  // Textures List
inline constexpr TextId StructureLink{1576};  // Structure of link
inline constexpr TextId Applies{1707};  // Applies to
inline constexpr TextId UnableSaveDocument{1749};  // Unable to save the document
inline constexpr TextId SetWholesalePrices{1756};  // Set wholesale prices
inline constexpr TextId SetDiscountPriceList{1757};  // Set a discount on the price list
inline constexpr TextId Discount{1758};  // Discount, %
inline constexpr TextId Rounding{1759};  // Rounding
inline constexpr TextId OperationNotAvailableHere{1760};  // The operation is not available here
inline constexpr TextId EnterQuantity{1761};  // Enter the quantity
inline constexpr TextId NoNomenclatureItemChosen{1762};  // No nomenclature item chosen
inline constexpr TextId BaseElementAlreadyListed{1763};  // The base element is already listed: edit its link.
inline constexpr TextId NoBaseElementChosen{1764};  // No base element chosen
inline constexpr TextId LinkCannotContainItself{1765};  // a link cannot contain itself
inline constexpr TextId DeleteLink{1766};  // Delete the link?
inline constexpr TextId RemoveComposition{1767};  // Remove from the composition?
inline constexpr TextId NoTextureChosen{1768};  // No texture chosen
inline constexpr TextId NoListCreated{1769};  // No list has been created
inline constexpr TextId DeleteList{1770};  // Delete list
inline constexpr TextId RemoveTexture{1771};  // Remove texture
inline constexpr TextId List{1772};  // List-
inline constexpr TextId Report{1773};  // Report
inline constexpr TextId OptionsCouldNotSaved{1774};  // The options could not be saved in %1
inline constexpr TextId AsOf{1775};  // as of
inline constexpr TextId ImportedTexturesColoursComponents{2205};  // Imported textures: %1, colours: %2, components: %3.
inline constexpr TextId LinesNotImported{2206};  // Lines not imported: %1
inline constexpr TextId CatalogueNotImportedLine{4583};  // The catalogue was not imported: line %1 of the file could not be written, and...
inline constexpr TextId CatalogueNotImported{4584};  // The catalogue was not imported: nothing of the file was stored — the catalogu...
inline constexpr TextId LinesNotAddedStatus{4586};  // Lines of deleted or hidden entries (status other than 0) add nothing to the c...
inline constexpr TextId MoreLinesNotListed{4587};  // … and %1 more lines
// clang-format on

}  // namespace vls::txt
