#pragma once
// The copy of one contour of the drawing into a new order: the contour's
// vertices become a measurement text (its sides and a fan of diagonals, as if
// the contour had been measured in the room), and a new order row copied from
// the current one carries that text, so its drawing is solved from the
// measurements like any measured room.

#include <QString>

#include <vector>

namespace vls::orders {
struct OrdersContext;
}

namespace vls::editor::shapes {

// "Last=" N ";", then for each vertex t the side t "_" t+1 "=" d ";" (the
// last side back to 0); right after the side of vertex 0 and only for N > 3
// the diagonals a "_" b for a below 2 (N 4 or 5) or 3 (N 6 and more) and b from
// a + 2 to N - 1. Lengths in cm with five decimals. Empty below three vertices.
QString ContourMeasurementText(const std::vector<double>& x, const std::vector<double>& y);

// Writes the new order: a copy of order `sourceId` with the measurement text
// `bform`, steps 31, status step 1, today's date, the next order number of the
// source's client and the logged-in user as its maker, the source's parts
// without their links to the source's part orders; `version` (apostrophes
// turned into blanks) becomes its version text unless it is blank. One
// transaction; the key is the insert's own and only the new row is updated.
// Returns the new key. Throws vls::DatabaseError (nothing is then written).
qint64 CopyContourIntoNewOrder(vls::orders::OrdersContext& ctx, qint64 sourceId, const QString& bform,
                               const QString& version);

}  // namespace vls::editor::shapes
