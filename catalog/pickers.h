#pragma once
// What the catalog, texture and colour pickers of the order card and the cutting
// tab list, computed from the in-memory catalogue. Each item carries the server
// identifier that choosing it selects; windows only show these lists.

#include "catalog/datacatalog.h"

#include <QList>
#include <QString>

namespace catalog {

struct PickerItem {
  QString text;
  int id = 0;
  bool operator==(const PickerItem&) const = default;
};
using PickerItems = QList<PickerItem>;

// The swatch colour when no colour is chosen: white as a colour reference.
constexpr int kWhiteCod = 0xFFFFFF;

// Live textures in catalogue order; catalog > 0 narrows to that catalog.
PickerItems FacturaPickerItems(const CDataCatalog& data, int catalog);

struct ColorPicker {
  PickerItems items;
  int selected = -1;       // index of the item to select, -1 none
  int swatch = kWhiteCod;  // colour reference to paint the swatch with
};

// Colours of the live links of a texture in link order (texture name, colour name);
// a link whose colour is unknown is skipped. When the chosen colour is linked more
// than once, the later item is the selected one.
ColorPicker ColorPickerItems(const CDataCatalog& data, int texture, int colour);

// Swatch shown while the colour data set moves: white unless the set has rows and
// the order names both a texture and a colour, then the current row's code.
int ColorDataSwatch(bool hasRows, int orderTexture, int orderColour, int currentCod);

}  // namespace catalog
