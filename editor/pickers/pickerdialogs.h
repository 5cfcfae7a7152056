#pragma once
// The two dialogs that take a figure from another order: the figure picker
// ("Сложный вырез", TFormLoadFig) and the polygon picker ("Загрузить из
// заказа", TFormLoaPoly). Both list the recent orders with a search box and
// preview the drawing of the current row; the polygon picker adds the wanted
// length of side AB and the shifts DX and DY. Thin: the list, the rebuild and
// the result are RecentOrderPicker's.

#include "editor/pickers/orderpicker.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vls {
class Database;
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::editor::pickers {

class OrderPickerDialog : public QDialog {
  Q_OBJECT
 public:
  // `polygon`: the polygon picker, else the figure picker. `prompt` shows a
  // statement the database refuses (may be null).
  OrderPickerDialog(vls::Database& db, const vls::TextTable& texts, vls::Prompt* prompt, bool polygon,
                    QWidget* parent = nullptr);

  QLineEdit* EditSearch = nullptr;
  QTableWidget* GridOrders = nullptr;
  QLabel* Image = nullptr;
  QLabel *LabelHeading = nullptr, *LabelWidth = nullptr, *LabelHeight = nullptr;
  QLineEdit *EditScale = nullptr, *EditShiftX = nullptr, *EditShiftY = nullptr;  // polygon picker only
  QPushButton *ButtonLoad = nullptr, *ButtonCancel = nullptr;                    // "Загрузить", "Отмена"

  const RecentOrderPicker& Picker() const { return m_picker; }
  int PictureWidth() const { return m_pictureWidth; }
  int PictureHeight() const { return m_pictureHeight; }

 private:
  void RunSearch(const QString& text);
  void FillGrid();
  void ShowRow(int row);

  const vls::TextTable& m_texts;
  vls::Prompt* m_prompt;
  bool m_polygon;
  RecentOrderPicker m_picker;
  int m_pictureWidth, m_pictureHeight;
};

}  // namespace vls::editor::pickers
