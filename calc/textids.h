#pragma once

#include "texts/textid.h"

// The interface texts that calc is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId M{446};  // m
inline constexpr TextId CalculationsTemplate{837};  // Calculations template
inline constexpr TextId New{839};  // New
inline constexpr TextId Template{841};  // Template
inline constexpr TextId TotalCeiling{1005};  // Total for ceiling
inline constexpr TextId TotalComponents{1007};  // Total for components
inline constexpr TextId Installation{1008};  // Installation
inline constexpr TextId TotalInstallation{1009};  // Total for Installation
inline constexpr TextId TotalOrder{1026};  // Total for Order
inline constexpr TextId Ceiling{1030};  // Ceiling
inline constexpr TextId Name{1113};  // Name
inline constexpr TextId Unit{1114};  // Unit
inline constexpr TextId Total{1116};  // Total
inline constexpr TextId Price{1117};  // Price
inline constexpr TextId Calculate{1124};  // Calculate
inline constexpr TextId TradePrice{1125};  // Trade price
inline constexpr TextId RetailPrice{1126};  // Retail price
inline constexpr TextId Pc{1189};  // pc.
inline constexpr TextId DeleteAll{1190};  // Delete all
inline constexpr TextId OperationAvailableOrdersStatus{1197};  // The operation is available for orders with a status...
inline constexpr TextId DeleteItem{1198};  // Delete Item
inline constexpr TextId CanNotRecalculateCustom{1199};  // Can not recalculate custom order, return the status or edi...
inline constexpr TextId Editing{1200};  // Editing
inline constexpr TextId StorehouseShipment{1201};  // Storehouse shipment
inline constexpr TextId Photoprint{1260};  // Photoprint
inline constexpr TextId Percentage{1366};  // Percentage
inline constexpr TextId InputQuantityExceedsResiduals{1486};  // The input quantity exceeds the residuals. Cannot add?
inline constexpr TextId PricesPriceListClient{1534};  // Prices are the price list of the client
inline constexpr TextId PricesDeterminedMainPrice{1535};  // Prices are determined by the main price
inline constexpr TextId FilmSpecifiedArticleEnded{1564};  // The film of the specified article has ended in stock. Ch...
inline constexpr TextId PartsMultiTexturedCeiling{1565};  // Parts of a multi-textured ceiling are not processed
inline constexpr TextId OperationBlocked{1566};  // The operation is blocked
inline constexpr TextId ThereNoBatchReturn{1572};  // There is no batch to return!
inline constexpr TextId TextureColorNotDefined{1672};  // Texture or color not defined!
inline constexpr TextId ItemName{1673};  // by item name
inline constexpr TextId Residues{1674};  // by residues
inline constexpr TextId BatchNumber{1703};  // Batch number
inline constexpr TextId Colour{1704};  // By colour
inline constexpr TextId NoneText{1706};  // none
inline constexpr TextId Automatic{1708};  // Automatic
inline constexpr TextId NoTextureChosenOrder{3400};  // No texture is chosen in the order, so no film was calculated;...
inline constexpr TextId PartOrderNotCut{4000};  // The part order %1 has not been cut yet, so its film is not in the...
inline constexpr TextId StoredSumWithoutPositions{4405};  // The order's sum %1 came with the order (from its file, th...
// clang-format on

}  // namespace vls::txt
