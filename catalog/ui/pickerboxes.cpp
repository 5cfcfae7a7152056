#include "catalog/ui/pickerboxes.h"

#include <QComboBox>
#include <QPalette>
#include <QStandardItemModel>
#include <QWidget>

namespace catalog {

void SetPickerItems(QComboBox& box, const PickerItems& items) {
  box.clear();
  AppendPickerItems(box, items);
}

void AppendPickerItems(QComboBox& box, const PickerItems& items) {
  // The whole list goes into the box's model in one insertion: added one by
  // one, each of a few thousand clients is announced to the box and its view
  // apart, which costs a start of the program tens of milliseconds.
  auto* model = qobject_cast<QStandardItemModel*>(box.model());
  if (!model) {
    for (const PickerItem& item : items) box.addItem(item.text, item.id);
    return;
  }
  QList<QStandardItem*> rows;
  rows.reserve(items.size());
  for (const PickerItem& item : items) {
    auto* row = new QStandardItem(item.text);
    row->setData(item.id, Qt::UserRole);
    rows.append(row);
  }
  if (!rows.isEmpty()) model->invisibleRootItem()->appendRows(rows);
}

void ShowClientItems(QComboBox& box, const PickerItems& items) {
  const QString shown = box.currentText();
  SetPickerItems(box, items);
  if (!shown.isEmpty()) box.setEditText(shown);
}

int PickerId(const QComboBox& box, int index) {
  if (index < 0 || index >= box.count()) return 0;
  return box.itemData(index).toInt();
}

QList<int> PickerIds(const PickerItems& items) {
  QList<int> ids;
  ids.reserve(items.size());
  for (const PickerItem& item : items) ids.append(item.id);
  return ids;
}

QColor SwatchColor(int cod) {
  const auto c = static_cast<quint32>(cod);
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void PaintSwatch(QWidget& panel, int cod) {
  QPalette p = panel.palette();
  p.setColor(QPalette::Window, SwatchColor(cod));
  panel.setPalette(p);
  panel.setAutoFillBackground(true);
}

void ShowColorPicker(const ColorPicker& picker, QComboBox& cardBox, QComboBox& cuttingBox, QWidget& swatch) {
  const int base = cardBox.count();
  const int cuttingBase = cuttingBox.count();
  AppendPickerItems(cardBox, picker.items);
  AppendPickerItems(cuttingBox, picker.items);
  if (picker.selected >= 0) {
    cardBox.setCurrentIndex(base + picker.selected);
    cuttingBox.setCurrentIndex(cuttingBase + picker.selected);
  }
  PaintSwatch(swatch, picker.swatch);
}

}  // namespace catalog
