#pragma once

#include "texts/textid.h"

// The interface texts that construct is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId AddIns{6};  // Add-ins:
inline constexpr TextId TrianglesSidesError{14};  // Triangles sides error
inline constexpr TextId SetErrors{15};  // are set with errors
inline constexpr TextId ConstructionError{16};  // Construction Error:
inline constexpr TextId Degree{22};  // Degree
inline constexpr TextId Cm{27};  // cm
inline constexpr TextId Relative{41};  // Relative to
inline constexpr TextId Triangle{62};  // Triangle
inline constexpr TextId Rectangle{63};  // Rectangle
inline constexpr TextId Parallelogram{64};  // Parallelogram
inline constexpr TextId Trapezium{65};  // Trapezium
inline constexpr TextId Segment{66};  // Segment
inline constexpr TextId CutCorner{67};  // Cut corner
inline constexpr TextId Circle{68};  // Circle
inline constexpr TextId Polygon{69};  // Polygon
inline constexpr TextId Ellipse{70};  // Ellipse
inline constexpr TextId Rhomb{71};  // Rhomb
inline constexpr TextId RemovedAngle{72};  // Removed angle
inline constexpr TextId CrossingAnotherLevel{73};  // Crossing to another level from
inline constexpr TextId Shift{74};  // Shift
inline constexpr TextId ShiftContour{75};  // Shift contour
inline constexpr TextId RotationContour{76};  // Rotation contour
inline constexpr TextId PolygonPoints{77};  // Polygon by points
inline constexpr TextId Points{78};  // Points
inline constexpr TextId Image{80};  // Image
inline constexpr TextId RoundAngle{81};  // Round angle
inline constexpr TextId ShiftSide{82};  // Shift of the side
inline constexpr TextId CrossingAnotherLevelContour{83};  // Crossing to another level by contour from
inline constexpr TextId ErrorMinimization{125};  // error minimization
inline constexpr TextId SidesNotDefine{126};  // Sides not define
inline constexpr TextId WrongData{127};  // wrong data
inline constexpr TextId WidthEditor{155};  // Width=
inline constexpr TextId Height{156};  // Height=
inline constexpr TextId Part{202};  // Part
inline constexpr TextId Units{302};  // Units
inline constexpr TextId Cancel{367};  // Cancel
inline constexpr TextId AddPoint{573};  // Add point
inline constexpr TextId AddCut{574};  // Add cut
inline constexpr TextId AddCurve{575};  // Add curve
inline constexpr TextId Solving{590};  // Solving
inline constexpr TextId Out{721};  // Out
inline constexpr TextId Inside{722};  // Inside
inline constexpr TextId Cutout{723};  // Cutout
inline constexpr TextId MainContour{868};  // Main contour
inline constexpr TextId NumberSignText{919};  // #
inline constexpr TextId UnsolvedAngles{995};  // Unsolved angles:
inline constexpr TextId Measure{1282};  // Measure
inline constexpr TextId To{1474};  // to
inline constexpr TextId ShiftWall{1621};  // Shift wall
inline constexpr TextId AngleCutout{1622};  // Angle cutout
inline constexpr TextId Base{2040};  // base
inline constexpr TextId Curve{2041};  // on the curve
inline constexpr TextId OrderNotFound{2042};  // Order %1 was not found
inline constexpr TextId DrawingTextOrderCannot{2043};  // The drawing text of order %1 cannot be read
// clang-format on

}  // namespace vls::txt
