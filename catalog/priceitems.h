#pragma once
// What the item dialogs of the price list write: the typed boxes of one item
// turned into the column values of its page, for an insert or an edit. Only
// the columns the item's kind keeps are returned (see EditableColumns).

#include "catalog/pricelist.h"

#include <QString>

namespace catalog {

// The boxes of the article, work and rate dialog, as typed.
struct ItemFields {
  QString name;
  QString retail;
  QString wholesale;
  QString codok;
  QString unit;
  QString workshopRate;
  QString mountingRate;
  QString critical;
  int harpoonKind = -1;   // item of the harpoon kind list, -1 none chosen
  int componentType = 0;  // identifier of the chosen type, 0 none
};

// The boxes of the markup and discount dialog.
struct MarkupFields {
  QString name;
  QString value;
  int appliesTo = 0;  // item of the target list
};

// Which boxes of the article dialog a page uses.
struct ItemDialogLayout {
  bool nameEditable = true;
  bool retail = true;
  bool wholesale = true;
  bool workshopRate = false;
  bool mountingRate = false;
  bool critical = false;
  bool harpoonKind = false;    // shown
  bool componentType = false;  // shown
};
// `builtIn`: the row edited is a built-in work, whose name stays.
ItemDialogLayout ItemLayoutFor(int page, bool builtIn);

PriceValues ItemValues(int page, const ItemFields& f);
PriceValues MarkupValues(const MarkupFields& f);

// The text a box shows for a stored number: general format with "." and up to
// 15 significant digits; empty for null.
QString NumberBoxText(const QVariant& value);

}  // namespace catalog
