#pragma once
// What the scheme picture and the 3D view take from the order row and the
// catalogue cache: the order's colour code, its joined parts, and the codes of
// the live colours the parts of a joined ceiling are painted in.

#include "construct/drawing/multiparts.h"
#include "construct/drawing/schemepicture.h"

class CDataCatalog;

namespace vls {
class RowSet;
}

namespace vls::orders {

// The live colours of the catalogue cache by id_server.
vls::drawing::ColourCodes LiveColours(const CDataCatalog& catalog);

// The order row's side of the scheme (spayk, fpoint, id_color); no colour code
// without a catalogue or when the colour is not in it.
vls::drawing::SchemeOrder SchemeOrderOf(const vls::RowSet& row, const CDataCatalog* catalog);
// The same from the order's record.
struct OrderRecord;
vls::drawing::SchemeOrder SchemeOrderOf(const OrderRecord& row, const CDataCatalog* catalog);

}  // namespace vls::orders
