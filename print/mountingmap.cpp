/*
 * Scales ceiling centimetres by D and shifts them to the device origin.
 */
#include "print/mountingmap.h"

#include "mounting/mountelements.h"

namespace vls::print {

int DrawingMap::X(double x) const { return vls::mounting::ClampedTrunc(OX + x * D, -MaxSheetPixel, MaxSheetPixel); }
// Subtracts because ceiling y grows upward but device y downward.
int DrawingMap::Y(double y) const { return vls::mounting::ClampedTrunc(OY - y * D, -MaxSheetPixel, MaxSheetPixel); }

}  // namespace vls::print
