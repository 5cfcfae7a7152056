#pragma once

#include "texts/textid.h"

// The interface texts that stock/movements is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId NotEnoughGoods{1487};  // Not enough goods
inline constexpr TextId UnableAddShippedSpecification{1488};  // Unable to add to the shipped specification
inline constexpr TextId ImpossibleAddSpecificationOne{1489};  // It is impossible to add the specification of one war...
inline constexpr TextId CreateNewWarehouseReceiving{1490};  // Create a new warehouse for receiving goods
inline constexpr TextId OrderSpecificationNotSaved{1491};  // The order of the specification is not saved on the serv...
inline constexpr TextId ThereNoNecessaryArticle{1492};  // There is no necessary article film in stock
inline constexpr TextId NumberComponentsExceedsBalance{1493};  // The number of components exceeds the balance.
inline constexpr TextId EditingNotPossible{1494};  // Editing not possible
inline constexpr TextId ChooseTemplateWaybill{2927};  // Choose a template for the waybill
inline constexpr TextId WaybillAlreadyMade{2928};  // Waybill %1 has already been made!!!
inline constexpr TextId ReceiptWaybillAlreadyMade{2929};  // Receipt waybill %1 has already been made!!!
// clang-format on

}  // namespace vls::txt
