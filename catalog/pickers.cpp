#include "catalog/pickers.h"

namespace catalog {

PickerItems FacturaPickerItems(const CDataCatalog& data, int catalog) {
  PickerItems items;
  for (int i = 0; i < data.FacturaCount(); ++i) {
    const CFactura& f = data.Factura(i);
    if (f.status != 0 || (catalog > 0 && f.id_basecatalog != catalog)) continue;
    items.append(PickerItem{f.displayname, f.id_server});
  }
  return items;
}

ColorPicker ColorPickerItems(const CDataCatalog& data, int texture, int colour) {
  ColorPicker picker;
  for (int j : data.LiveJointsOfFactura(texture)) {
    const CCatalogJoints& link = data.Joint(j);
    const int c = data.IndexOfColor(link.id_color);
    if (c < 0) continue;
    picker.items.append(PickerItem{data.Color(c).name, link.id_color});
    if (link.id_color == colour) {
      picker.selected = int(picker.items.size()) - 1;
      picker.swatch = data.Color(c).cod;
    }
  }
  return picker;
}

int ColorDataSwatch(bool hasRows, int orderTexture, int orderColour, int currentCod) {
  return (hasRows && orderTexture > 0 && orderColour > 0) ? currentCod : kWhiteCod;
}

}  // namespace catalog
