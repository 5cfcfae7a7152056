#pragma once

#include "texts/textid.h"

// The interface texts that editor is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId Angles{1};  // Angles:
inline constexpr TextId Area{2};  // Area:
inline constexpr TextId Perimeter{3};  // Perimeter:
inline constexpr TextId Curves{4};  // Curves:
inline constexpr TextId Cuts{5};  // Cuts:
inline constexpr TextId OrdersPartsNoLonger{7};  // Orders of parts that are no longer in the drawing were left uncha...
inline constexpr TextId RoomBuiltLengthsWritten{9};  // The room built from the lengths to be written differs from th...
inline constexpr TextId OrderDrawingChangedElsewhere{10};  // The order's drawing was changed elsewhere; the joined c...
inline constexpr TextId DataError{18};  // Data error
inline constexpr TextId LastAngle{20};  // Last angle-
inline constexpr TextId Left{25};  // Left
inline constexpr TextId Right{26};  // Right
inline constexpr TextId Accepted{36};  // Accepted
inline constexpr TextId RemoveAddIns{51};  // Remove add-ins?
inline constexpr TextId TrianglesDataError{139};  // triangles data error
inline constexpr TextId IndentNotDefine{140};  // Indent not define
inline constexpr TextId DataErrorShapes{141};  // data error
inline constexpr TextId ArcLengthMustLarger{142};  // The arc length must be larger than the chord
inline constexpr TextId ArcHeightLengthMust{143};  // The arc height or length must be defined
inline constexpr TextId RadiusMustDefine{144};  // Radius must be define
inline constexpr TextId PointsQuantityNotDefined{146};  // Points quantity not defined
inline constexpr TextId PointsQuantityNotDefinedShapes{147};  // Points quantity not defined
inline constexpr TextId ImageNotDefine{148};  // Image not define
inline constexpr TextId RectangleError{149};  // Rectangle error
inline constexpr TextId CheckAddInsList{150};  // Check add-ins in list
inline constexpr TextId RectanglesSidesError{153};  // Rectangles sides error
inline constexpr TextId SaveChanges{158};  // Save changes?
inline constexpr TextId ChoicePartList{161};  // Choice a Part from the list
inline constexpr TextId SelectTextureColor{162};  // Select texture and color
inline constexpr TextId OrdersPartsAlreadyExist{166};  // Orders for the parts already exist. Overwrite them?
inline constexpr TextId OrdersNotCreated{168};  // Orders not created
inline constexpr TextId ErrorContourPartRuns{169};  // Error: the contour of a part runs counter-clockwise! Continue?
inline constexpr TextId CheckPartsPointsFigure{170};  // Check parts points on figure (3 at the least). Button Parts...
inline constexpr TextId Contour{173};  // Contour
inline constexpr TextId NewContour{174};  // New Contour
inline constexpr TextId SelectPoint{175};  // Select point
inline constexpr TextId SideAB{177};  // Side AB=
inline constexpr TextId InputNew{178};  // , input new=
inline constexpr TextId AllDimensionsConvertedAll{179};  // All dimensions will be converted and all inner contours r...
inline constexpr TextId ContourNotDefined{180};  // Contour not defined
inline constexpr TextId SelectPointContour{181};  // select point
inline constexpr TextId GridWidth{182};  // Grid width=
inline constexpr TextId InputNewContour{183};  // , input new=
inline constexpr TextId AnglesEditor{205};  // Angles
inline constexpr TextId SolderingSides{208};  // Soldering sides
inline constexpr TextId Error{247};  // Error:
inline constexpr TextId AddInsCut{248};  // Add-ins:
inline constexpr TextId CmEditor{329};  // cm
inline constexpr TextId AngleEditor{336};  // Angle
inline constexpr TextId CoordinatesEditor{338};  // Coordinates
inline constexpr TextId RemoveAllDimensions{346};  // Remove all the dimensions
inline constexpr TextId MountingNotes{347};  // Mounting notes
inline constexpr TextId Undo{351};  // Undo
inline constexpr TextId Redo{352};  // Redo
inline constexpr TextId ShowHideGrid{353};  // Show/hide the grid
inline constexpr TextId Rotation{355};  // Rotation
inline constexpr TextId Mirror{356};  // Mirror
inline constexpr TextId Ruler{357};  // Ruler
inline constexpr TextId Combodraft{358};  // Combodraft
inline constexpr TextId ThreeDDraft{359};  // 3D Draft
inline constexpr TextId RemoveAll{360};  // Remove all
inline constexpr TextId GridPitch{365};  // Grid pitch
inline constexpr TextId ContourEditorViews{371};  // Contour editor
inline constexpr TextId EllipticForm{372};  // Elliptic form
inline constexpr TextId BaseRectangle{373};  // Base rectangle
inline constexpr TextId QuestionsAnglesIntExt{374};  // Questions to the angles(int./ext.)
inline constexpr TextId SidesDiagonals{375};  // Sides and Diagonals
inline constexpr TextId Design{376};  // Design
inline constexpr TextId Lengths{377};  // Lengths
inline constexpr TextId Offcut{378};  // % offcut
inline constexpr TextId CuttingDescription{382};  // Cutting description
inline constexpr TextId NonPaidOffcut{465};  // Non-paid offcut
inline constexpr TextId RemoveMountingsComponent{466};  // Remove mountings component
inline constexpr TextId TransversalTension{469};  // Transversal tension
inline constexpr TextId TextureEditor{475};  // Texture
inline constexpr TextId Width{476};  // Width
inline constexpr TextId PaymentArea{477};  // Payment area:
inline constexpr TextId Remnant{478};  // Remnant:
inline constexpr TextId AnglesCuttab{479};  // Angles
inline constexpr TextId Reuse{481};  // Reuse:
inline constexpr TextId PayableRemnant{482};  // Payable remnant:
inline constexpr TextId MaterialEditor{483};  // Material:
inline constexpr TextId ShiftEditor{484};  // Shift
inline constexpr TextId Longitudinal{485};  // longitudinal
inline constexpr TextId AllowanceSeams{486};  // Allowance for Seams
inline constexpr TextId Perpendicularly{487};  // Perpendicularly
inline constexpr TextId Parallel{488};  // Parallel
inline constexpr TextId Construction{547};  // Construction
inline constexpr TextId RectangleEditor{559};  // Rectangle
inline constexpr TextId SegmentEditor{560};  // Segment
inline constexpr TextId CutAngle{561};  // Cut angle
inline constexpr TextId RoundAngleEditor{562};  // Round angle
inline constexpr TextId DeleteAngle{563};  // Delete angle
inline constexpr TextId CircleEditor{564};  // Circle
inline constexpr TextId EllipseEditor{565};  // Ellipse
inline constexpr TextId PolygonEditor{566};  // Polygon
inline constexpr TextId TriangleEditor{567};  // Triangle
inline constexpr TextId CrossingToAnotherLevelBy{568};  // Crossing to another level by contour
inline constexpr TextId CrossingToAnotherLevel{569};  // Crossing to another level
inline constexpr TextId ShiftRotationEditor{570};  // Shift,Rotation
inline constexpr TextId PolygonByPoints{571};  // Polygon by points
inline constexpr TextId InsertImage{572};  // Insert image
inline constexpr TextId CurvesDefinition{576};  // Curves definition
inline constexpr TextId CurvesEditor{577};  // Curves
inline constexpr TextId SetAll{578};  // Set all
inline constexpr TextId Clear{579};  // Clear
inline constexpr TextId ShowDimensions{647};  // Show the dimensions
inline constexpr TextId AddInsEditor{710};  // Add-ins
inline constexpr TextId FromThe{711};  // From the angle
inline constexpr TextId Dimensions{718};  // Dimensions
inline constexpr TextId Position{720};  // Position
inline constexpr TextId ArcsLength{731};  // Arcs length
inline constexpr TextId HeightH{732};  // Height h
inline constexpr TextId ChordL1{733};  // Chord l1
inline constexpr TextId TypeDimensions{741};  // Type dimensions
inline constexpr TextId AssignAll{755};  // Assign all
inline constexpr TextId Indent{760};  // Indent
inline constexpr TextId ShiftRotation{763};  // Shift, Rotation
inline constexpr TextId DraftNotDefined{784};  // Draft not defined!
inline constexpr TextId Draft{795};  // Draft
inline constexpr TextId Loading{796};  // Loading
inline constexpr TextId ScaleBy{797};  // Scale by
inline constexpr TextId ShiftX{798};  // Shift X
inline constexpr TextId ShiftY{799};  // Shift Y
inline constexpr TextId PointSide{846};  // Point on the side
inline constexpr TextId Side{847};  // Side
inline constexpr TextId IndentViews{848};  // Indent
inline constexpr TextId Data{866};  // Data
inline constexpr TextId PointsIndex{867};  // Points index
inline constexpr TextId ContoursEditor{869};  // Contours editor
inline constexpr TextId ContoursPoints{870};  // Contours points
inline constexpr TextId EditPoint{871};  // Edit the point
inline constexpr TextId NewContourContour{872};  // New contour
inline constexpr TextId NewContourPoint{873};  // New contour's point
inline constexpr TextId LoadFigure{875};  // Load the figure
inline constexpr TextId ScaleDimensions{876};  // Scale the dimensions
inline constexpr TextId AssignGridWidth{877};  // Assign grid width
inline constexpr TextId GridsScaleFigure{878};  // Grids scale by figure
inline constexpr TextId SaveChangesOrder{879};  // Save the changes in the order
inline constexpr TextId OrdersDraftNewContour{880};  // Orders draft and new contour have not same points quantity
inline constexpr TextId OrdersDraftNewContourMust{881};  // Orders draft and new contour must have same points quantity
inline constexpr TextId EditExistingDimensions{882};  // Edit existing dimensions
inline constexpr TextId CreateOrdersParts{905};  // Create orders for parts
inline constexpr TextId LongitudinalTension{906};  // Longitudinal tension
inline constexpr TextId AdditionalPoints{907};  // Additional points
inline constexpr TextId UnableRefreshData{908};  // Unable refresh data
inline constexpr TextId ShiftPointMustLonger{910};  // The Shift from a point must be longer 1 cm
inline constexpr TextId ChoiceLineListEdit{911};  // Choice a line in the list for edit
inline constexpr TextId ChoiceSoftWallList{912};  // Choice the "Soft wall" in the list for edit
inline constexpr TextId ChoicePointList{913};  // Choice a point from the list
inline constexpr TextId AllPointsMainContour{915};  // All points of the main contour will be changed for good! Conti...
inline constexpr TextId TensionBelow5Above{916};  // A tension below 5% or above 15% is set! Continue?
inline constexpr TextId DeleteMountingElement{920};  // Delete a mounting element?
inline constexpr TextId ImageBMPBmpImage{921};  // Image BMP|*.bmp|Image JPG|*.jpg
inline constexpr TextId Coordinates{996};  // Coordinates:
inline constexpr TextId CutRoll{1046};  // Cut from Roll
inline constexpr TextId Measures{1050};  // Measures
inline constexpr TextId ExportContourOrder{1051};  // Export a contour in order
inline constexpr TextId ContourEditor{1111};  // Contour editor
inline constexpr TextId PartsUndefined{1133};  // Parts undefined
inline constexpr TextId Arc{1134};  // Arc
inline constexpr TextId Spline{1135};  // Spline
inline constexpr TextId NotEnoughBasePoints{1137};  // Not enough base points
inline constexpr TextId ManualCapturePoints{1141};  // Manual Capture Points
inline constexpr TextId AutomaticCapturePoints{1142};  // Automatic Capture of Points
inline constexpr TextId AddPoints{1143};  // Add Points
inline constexpr TextId EditPointMouse{1144};  // Edit Point with Mouse
inline constexpr TextId AddArc{1145};  // Add Arc
inline constexpr TextId EditArcMouse{1146};  // Edit Arc with Mouse
inline constexpr TextId FirstPointX{1147};  // First Point X
inline constexpr TextId LastPointX{1148};  // Last Point X
inline constexpr TextId SecondPointX{1149};  // Second Point X
inline constexpr TextId AmountArcPoints{1150};  // Amount Arc Points
inline constexpr TextId SplineControlPoints{1151};  // Spline Control Points
inline constexpr TextId NumberPointsSpline{1152};  // Number of points on the spline
inline constexpr TextId Cone{1259};  // Cone
inline constexpr TextId StepStepConstruction{1284};  // Step by step construction
inline constexpr TextId SetAllAngles90{1286};  // Set all angles 90 grad?
inline constexpr TextId Angles90{1287};  // Angles 90
inline constexpr TextId Center{1298};  // On center
inline constexpr TextId ShowHideDimensions{1330};  // Show/Hide dimensions
inline constexpr TextId BasePointShift{1331};  // Base point shift
inline constexpr TextId ShowLettersIndexesAngles{1332};  // Show letters or indexes of angles
inline constexpr TextId AutoDimensionsImage{1532};  // Auto dimensions to the image
inline constexpr TextId TextureChanged{1553};  // The texture has been changed!
inline constexpr TextId FoundMoreOptimalCutting{1554};  // Found a more optimal cutting according to the width of the...
inline constexpr TextId FoundMoreOptimalCut{1555};  // Found a more optimal cut by location - choose it Yes / No?
inline constexpr TextId FoundMoreOptimalNesting{1556};  // Found more optimal nesting — choose it Yes / No?
inline constexpr TextId MinimumAllowedLengthSet{1557};  // The minimum allowed length is set
inline constexpr TextId RevolutePoints{1600};  // Revolute points
inline constexpr TextId DraftSelfIntersecting{1616};  // The Draft is self-intersecting!
inline constexpr TextId CompleteConstructionDeactivateSetting{1617};  // To Complete the Construction, deactivate the...
inline constexpr TextId AutoDimensionsFrame{1632};  // Auto dimensions from the frame
inline constexpr TextId FromCenter{1633};  // from center
inline constexpr TextId PictureIdentifierNotValid{1735};  // The picture identifier is not valid: the picture was not...
inline constexpr TextId ChooseContour{1736};  // Choose a contour
inline constexpr TextId OrderDrawingChangedAnother{1871};  // The order's drawing was changed on another workstation...
inline constexpr TextId Protractor{1911};  // Protractor
inline constexpr TextId MountingElements{1912};  // Mounting elements
inline constexpr TextId SelectElementListAccept{1915};  // Select the element in the list to accept it
inline constexpr TextId SelectTiledWallsList{1916};  // Select the "Tiled walls" in the list to edit them
inline constexpr TextId OrderDrawingChangedAfter{1917};  // The order's drawing changed after the editor was opened;...
inline constexpr TextId OutlineMeasurementsGiveAnother{1918};  // The outline's measurements give another shape; the...
inline constexpr TextId PictureEmptyCannotRead{1919};  // The picture is empty or cannot be read
inline constexpr TextId AfterScalingPointsWould{1920};  // After scaling the points would lie beyond ±100000 cm
inline constexpr TextId RoundingEnterNumber20{1921};  // Rounding: enter a number from -20 to 20
inline constexpr TextId OrthogonalSnap{1922};  // Orthogonal snap
inline constexpr TextId RoundDigit{1923};  // Round to digit
inline constexpr TextId ShapeBelongsCeilingPart{1976};  // The shape belongs to a ceiling part: delete the part first
inline constexpr TextId OrderPartsDrawingChanged{1977};  // The order's parts drawing was changed elsewhere; the chan...
inline constexpr TextId CurrentAngle{1990};  // Current angle
inline constexpr TextId MeasurementsNameVertexBut{2100};  // The measurements name vertex %1, but the outline has %2...
inline constexpr TextId ShrinkMustLeast0{2101};  // The shrink must be at least 0 % and below 100 %. Correct the shri...
inline constexpr TextId OffsetsL1L2Distances{2103};  // The offsets l1 and l2, distances from the corner and from the...
inline constexpr TextId ChordIndentDoesNot{2250};  // The chord with its indent does not fit on the side: the outline...
inline constexpr TextId FarEndBaseLies{2251};  // The far end of the base lies further from the side than the base is...
inline constexpr TextId SwitchConstructionWithoutSelf{2461};  // Switch on “Construction without self-intersection of...
inline constexpr TextId OrdersMadeParts{2600};  // Orders made for the parts: %1
inline constexpr TextId OrdersPartsRewritten{2601};  // Orders of the parts rewritten: %1
inline constexpr TextId PartOrderNotOrder{2620};  // The part's order is not in the order list: it was deleted or the...
inline constexpr TextId OutlineCeilingDividedInto{2621};  // The outline of a ceiling divided into parts will change.
inline constexpr TextId ThesePartsStayThey{2622};  // These parts stay as they are: %1.
inline constexpr TextId DrawingsThesePartsChange{2623};  // The drawings of these parts change; their orders will be...
inline constexpr TextId ThesePartsRemovedDivision{2624};  // These parts will be removed from the division because th...
inline constexpr TextId Go{2625};  // Go on?
inline constexpr TextId TickLeastOneSide{2736};  // Tick at least one side in the list and press “%1”: an element wit...
inline constexpr TextId Deviation{2960};  // Deviation
inline constexpr TextId FigureNotBuilt{2961};  // Figure not built
inline constexpr TextId CheckingCut{2970};  // Checking the cut
inline constexpr TextId NotSet{2971};  // not set
inline constexpr TextId AllPictures{3650};  // All pictures
inline constexpr TextId PointLiesOutsideCeiling{4200};  // The point lies outside the ceiling, so the element was not...
inline constexpr TextId PointOutsideCeilingTyped{4201};  // The point lies outside the ceiling, so the element was not...
inline constexpr TextId ContourEditorOrderGone{4400};  // The contour editor was opened on another order than the o...
inline constexpr TextId ChooseOrderForEachContour{4401};  // Choose an order for each contour in its list: the joined...
inline constexpr TextId PartOrdersNotCutYet{4442};  // part orders not cut yet: %1
inline constexpr TextId CirclePointsApart{4540};  // A circle of radius %1 cm is made of 3 to %2 points...
inline constexpr TextId EllipsePointsApart{4541};  // An ellipse of the radii %1 and %2 cm is made of 3 to %3 points...
inline constexpr TextId CutOutCrossesWall{4542};  // The cut-out crosses or touches a wall of the ceiling...
inline constexpr TextId CutOutOverlapsCutOut{4543};  // The cut-out overlaps or touches «%1»...
inline constexpr TextId FigureNotBuiltFromSizes{4544};  // The figure cannot be built from these sizes...
inline constexpr TextId DeleteEveryContour{4545};  // Delete every contour of the drawing?
inline constexpr TextId StepByStepNeedsMeasurements{4582};  // First enter the sides and diagonals of the room on the construction tab: the ...
inline constexpr TextId CombinedSameOrderTwice{4830};  // Contour 2 is the same order as contour 1: an order is not joined...
inline constexpr TextId RoundCutOutAtMostPoints{4860};  // A circle or an ellipse is made of at most %1 points...
inline constexpr TextId ArcPointsApart{4861};  // The arc of this figure is made of at most %1 points...
// clang-format on

}  // namespace vls::txt
