#include "orders/schemeorder.h"

#include "catalog/datacatalog.h"
#include "platform/rowset.h"

namespace vls::orders {

vls::drawing::ColourCodes LiveColours(const CDataCatalog& catalog) {
  vls::drawing::ColourCodes codes;
  for (int i = catalog.ColorCount() - 1; i >= 0; --i)
    if (catalog.Color(i).status == 0) codes.insert(catalog.Color(i).id_server, catalog.Color(i).cod);
  return codes;
}

vls::drawing::SchemeOrder SchemeOrderOf(const vls::RowSet& row, const CDataCatalog* catalog) {
  vls::drawing::SchemeOrder order;
  order.spayk = row.asBool(QStringLiteral("spayk"));
  order.fpoint = row.asString(QStringLiteral("fpoint"));
  if (catalog)
    if (const int at = catalog->IndexOfColor(row.asInt(QStringLiteral("id_color"))); at >= 0)
      order.colourCode = catalog->Color(at).cod;
  return order;
}

}  // namespace vls::orders
