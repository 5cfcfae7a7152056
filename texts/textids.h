#pragma once

#include "texts/textid.h"

// The interface texts the code asks for, by name. Each name says what its text
// is (from the English slot); the comment shows that text. The names live beside
// the code that asks for them: in the textids.h of the lowest subsystem that asks
// for the text (orders/textids.h, editor/textids.h, ...), in number order, so that
// a new text rebuilds only the sources that may ask for it; this header keeps the
// names of the texts subsystem itself and those only the tests ask for. A new
// text gets its line there and its texts in every slot of resources/texts; the
// code fetches it by name, never by number. texts_builtin_test checks that each
// name stands for a text of the table and that no number has two names.
namespace vls::txt {

// clang-format off
inline constexpr TextId InTotal{0};  // In Total :
inline constexpr TextId Angle{21};  // Angle
inline constexpr TextId SeamSide{37};  // Seam from the side
inline constexpr TextId PartPrint{160};  // Part
inline constexpr TextId CoordinatesTexts{214};  // Coordinates
inline constexpr TextId MountingDraft{215};  // Mounting draft
inline constexpr TextId WidthTexts{327};  // Width
inline constexpr TextId LengthTexts{335};  // Length
inline constexpr TextId Documents{398};  // Documents
inline constexpr TextId Contract{399};  // Contract
inline constexpr TextId OrdersStates{406};  // Orders states
inline constexpr TextId AboutProgram{408};  // About program
inline constexpr TextId DimensionsTexts{417};  // Dimensions
inline constexpr TextId ExportFolderDoesNot{517};  // The export folder does not exist: %1
inline constexpr TextId FileVelunarisVlqFile{617};  // File Velunaris|*.vlq|File MovraDesigner2|*.kq2|File Zendarick|...
inline constexpr TextId SideB{714};  // Side b
inline constexpr TextId BaseA{715};  // Base a
inline constexpr TextId SideC{716};  // Side c
inline constexpr TextId NewShell{806};  // new
inline constexpr TextId ProducedShell{809};  // produced
inline constexpr TextId Suppliers{964};  // Suppliers
inline constexpr TextId Dealers{968};  // Dealers
inline constexpr TextId AgreementsNum{969};  // Agreements num.
inline constexpr TextId Technology{1031};  // Technology
inline constexpr TextId ComponentsDocuments{1034};  // Components
inline constexpr TextId CeilingCalc{1185};  // Ceiling
inline constexpr TextId InvoicesNo{1203};  // Invoices No
inline constexpr TextId OriginLeftUpper{1225};  // Origin of left upper
inline constexpr TextId OriginRightUpper{1226};  // Origin of right upper
inline constexpr TextId OriginRightBottom{1227};  // Origin of right bottom
inline constexpr TextId UserLoginMustUnique{1602};  // User login must be unique!
inline constexpr TextId ImageFilesPngGif{1606};  // Image files (*.png,*.gif,*.bmp,*.ico,*.wmf,*.jpg,*.jpeg;)|*.png;*...
inline constexpr TextId MeasurementTextQwcGu{1699};  // Measurement text|*.qwc;*.gu
inline constexpr TextId Count{2001};  // Count
inline constexpr TextId ArcR{2002};  // Arc R
inline constexpr TextId EmailOrder{2207};  // Email the order
inline constexpr TextId DatabaseNoAccountYet{2404};  // The database has no account yet. Set the administrator's logi...
inline constexpr TextId ClientSync{2606};  // client %1
inline constexpr TextId UserSync{2607};  // user %1
// clang-format on

}  // namespace vls::txt
