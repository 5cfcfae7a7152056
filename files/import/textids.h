#pragma once

#include "texts/textid.h"

// The interface texts that files/import is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId ImportsError{17};  // Imports error
inline constexpr TextId ParallelImport{23};  // Parallel
inline constexpr TextId Perpendicular{24};  // Perpendicular
inline constexpr TextId SeamCenterSide{29};  // Seam from the center of the side
inline constexpr TextId PiecesMaterialCenterSide{30};  // Pieces of material from the center of the side
inline constexpr TextId SeamCenterFigure{33};  // Seam from the center of the figure
inline constexpr TextId ClothCentreFigure{34};  // Cloth from the centre of the figure
inline constexpr TextId BadDataFile{134};  // Bad data file
inline constexpr TextId Databases{383};  // Databases
inline constexpr TextId TexturesLoading{591};  // Textures loading
inline constexpr TextId ChoiceTexture{592};  // Choice a texture
inline constexpr TextId ReplaceBy{593};  // Replace by
inline constexpr TextId ColorsLoading{594};  // Colors loading
inline constexpr TextId OrderTexture{597};  // The order's Texture is
inline constexpr TextId OrderColor{598};  // The order's Color is
inline constexpr TextId Scaling{843};  // Scaling:
inline constexpr TextId ActualSize{845};  // Actual size
inline constexpr TextId UnableOpenFile{1280};  // Unable to open file
inline constexpr TextId OrderNumber{1597};  // From order with number:
inline constexpr TextId CheckSeamsImportMay{1678};  // Check the seams: the import may have misplaced them
inline constexpr TextId AdditionalFormsMayWrong{1690};  // Additional forms may be wrong:
inline constexpr TextId CheckCutShape{1691};  // Check the cut shape
inline constexpr TextId CurvedSection{1692};  // Curved section
inline constexpr TextId EllipseTwoPoints{1693};  // Ellipse by two points
inline constexpr TextId Lights{1694};  // Lights
inline constexpr TextId CheckSeamLayout{1695};  // Check the seam layout.
inline constexpr TextId OrderAsks{1696};  // The order asks for:
inline constexpr TextId QWCNumber{1697};  // QWC number:
inline constexpr TextId ClientAlreadyDatabaseUse{1726};  // This client is already in the database. Use its details?
inline constexpr TextId PicturesOrderNotLoaded{1727};  // Pictures of the order not loaded:
inline constexpr TextId LinkedOrdersFileNot{1728};  // The linked orders of the file were not loaded.
inline constexpr TextId LoadingFilesTypeNot{1729};  // Loading files of this type is not available yet: %1
inline constexpr TextId FilesTypeCannotLoaded{1730};  // Files of this type cannot be loaded: %1
inline constexpr TextId ChooseColour{1731};  // Choose the colour
inline constexpr TextId MirrorImport{1732};  // Mirror
inline constexpr TextId AB{1733};  // AB=
inline constexpr TextId FileCutShortEnds{2200};  // The file is cut short: it ends before its layout does.
inline constexpr TextId PartOrderDamaged{2201};  // The part order %1 is damaged.
inline constexpr TextId FieldValueDoesNot{2202};  // Field “%1”: the value “%2” does not fit.
inline constexpr TextId FileLargerThanMB{2203};  // The file is larger than %1 MB and is not loaded.
inline constexpr TextId FileCutShortNumbers{2204};  // The file is cut short, or its numbers are out of range.
inline constexpr TextId FileNamesNoClient{2301};  // The file names no client
inline constexpr TextId AllFiles{2311};  // All files
inline constexpr TextId CornerCoordinatesFileNot{2367};  // The corner coordinates in the file are not valid («%1»):...
inline constexpr TextId FileCouldNotRead{2368};  // The file could not be read as an SVG drawing (%1). Open it in the...
inline constexpr TextId SVGDrawingHoldsNo{2369};  // The SVG drawing holds no closed outline a ceiling can be built f...
inline constexpr TextId OrderNotLoadedFile{2370};  // The order was not loaded: the file lacks data an order needs, o...
inline constexpr TextId CompressedSVGSvgzCannot{2506};  // A compressed SVG (svgz) cannot be read: save the drawing a...
inline constexpr TextId FileBreaksOffBeforeDrawing{2512};  // the file breaks off before the end of the drawing: it is...
inline constexpr TextId XMLMarkupErrorLine{2513};  // the XML markup has an error in line %1
inline constexpr TextId FileHoldsNoSVGDrawing{2514};  // the file holds no SVG drawing
inline constexpr TextId CatalogueNoTextureChoose{3200};  // The catalogue has no texture to choose for the order. The...
inline constexpr TextId ChosenTextureNoColour{3201};  // The chosen texture has no colour in the catalogue. The order...
inline constexpr TextId AllOrderDrawingFiles{3651};  // All order and drawing files
inline constexpr TextId DrawingCmSmallerThan{3850};  // The drawing, %1 × %2 cm, is smaller than any ceiling. Type th...
inline constexpr TextId FileEmptyHoldsNoOrder{4589};  // The file %1 is empty: it holds no order. Check the file or ask for it to be s...
// clang-format on

}  // namespace vls::txt
