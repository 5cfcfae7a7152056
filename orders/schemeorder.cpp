#include "orders/schemeorder.h"

#include "catalog/datacatalog.h"
#include "orders/store/orderstore.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"

namespace vls::orders {

namespace zakaz = vls::records::zakaz;

vls::drawing::ColourCodes LiveColours(const CDataCatalog& catalog) {
  vls::drawing::ColourCodes codes;
  for (int i = catalog.ColorCount() - 1; i >= 0; --i)
    if (catalog.Color(i).status == 0) codes.insert(catalog.Color(i).id_server, catalog.Color(i).cod);
  return codes;
}

vls::drawing::SchemeOrder SchemeOrderOf(const vls::RowSet& row, const CDataCatalog* catalog) {
  OrderRecord r;
  r.spayk = zakaz::spayk.in(row);
  r.fpoint = zakaz::fpoint.in(row);
  r.id_color = zakaz::id_color.in(row);
  return SchemeOrderOf(r, catalog);
}

vls::drawing::SchemeOrder SchemeOrderOf(const OrderRecord& row, const CDataCatalog* catalog) {
  vls::drawing::SchemeOrder order;
  order.spayk = row.spayk;
  order.fpoint = row.fpoint;
  if (catalog)
    if (const int at = catalog->IndexOfColor(row.id_color); at >= 0) order.colourCode = catalog->Color(at).cod;
  return order;
}

}  // namespace vls::orders
