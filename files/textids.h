#pragma once

#include "texts/textid.h"

// The interface texts that files is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId SaveOrderFile{521};  // Save the order to the file
inline constexpr TextId DraftLoading{842};  // Draft loading
inline constexpr TextId ImportAutoCAD{1139};  // Import from AutoCAD
inline constexpr TextId UnableImportPolyLine{1140};  // Unable import a PolyLine
inline constexpr TextId DXFDrawingDxf{1713};  // DXF drawing|*.dxf
inline constexpr TextId BinaryDXFCannotRead{1714};  // A binary DXF cannot be read: save the drawing as a text DXF
inline constexpr TextId LoadingDrawing{1715};  // Loading the drawing
inline constexpr TextId DrawingParameters{1716};  // Drawing parameters:
inline constexpr TextId WidthImport{1717};  // Width=
inline constexpr TextId Length{1718};  // Length=
inline constexpr TextId Corners{1719};  // Corners=
inline constexpr TextId CannotReadFile{1720};  // Cannot read the file %1
inline constexpr TextId FileDoesNotGive{2302};  // The file does not give the drawing's units: it was read in %1
inline constexpr TextId DrawingUnits{2307};  // Drawing units:
inline constexpr TextId AreaM2{2308};  // Area, m2=
inline constexpr TextId CutOuts{2309};  // Cut-outs=
inline constexpr TextId OutlinesLeftOutOutside{2310};  // Outlines left out (outside the room or across its walls)=
inline constexpr TextId ReadingDrawing{2500};  // Reading the drawing…
inline constexpr TextId NumbersFileWrittenDecimal{2501};  // The numbers in the file are written with a decimal comma...
inline constexpr TextId DrawingTooLargeFile{2502};  // The drawing is too large: the file holds more than a room draw...
inline constexpr TextId DrawingNoClosedOutline{2503};  // The drawing has no closed outline: its lines do not meet in...
inline constexpr TextId LargestClosedOutlineDrawing{2504};  // The largest closed outline of the drawing, %1 × %2 cm,...
inline constexpr TextId OpenChains{2505};  // Open chains=
inline constexpr TextId DrawingFileEndsMidway{2511};  // The drawing file breaks off in the middle of its data: it is...
inline constexpr TextId SavedToFile{4402};  // Saved to the file %1
inline constexpr TextId SavedToFiles{4403};  // Saved to %1 files: %2
inline constexpr TextId NothingToSaveBeforeCut{4404};  // Nothing was saved: the order has no cut layout yet, which...
inline constexpr TextId DrawingRoomLargerThanAnyCeiling{4660};  // The room in the drawing is %1 × %2 m, larger than any...
// clang-format on

}  // namespace vls::txt
