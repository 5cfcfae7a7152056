#pragma once
// Shows the picker lists of the catalogue in combo boxes. Each item carries its
// server identifier as item data (Qt::UserRole), so a box's chosen item gives
// its identifier without a parallel list; PickerIds gives that list for callers
// that keep one.

#include "catalog/pickers.h"

#include <QColor>
#include <QList>

class QComboBox;
class QWidget;

namespace catalog {

// Empties the box and shows the items.
void SetPickerItems(QComboBox& box, const PickerItems& items);
// Appends the items after what the box holds.
void AppendPickerItems(QComboBox& box, const PickerItems& items);
// Refills the editable client box and shows again the text it showed before,
// even when that client is no longer listed.
void ShowClientItems(QComboBox& box, const PickerItems& items);
// Identifier of the box's item, 0 when the index is no item.
int PickerId(const QComboBox& box, int index);
QList<int> PickerIds(const PickerItems& items);

// A colour reference (red in the lowest byte) as a colour.
QColor SwatchColor(int cod);
// Paints a panel in a colour reference.
void PaintSwatch(QWidget& panel, int cod);

// Shows a texture's colours: appends the items to both boxes (emptying them first
// is the caller's task), selects the chosen colour in both and paints the swatch
// with it, or white when the colour is not among them.
void ShowColorPicker(const ColorPicker& picker, QComboBox& cardBox, QComboBox& cuttingBox, QWidget& swatch);

}  // namespace catalog
