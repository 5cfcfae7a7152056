#pragma once
// The two small dialogs of the calculation tab's editors: the quantity
// dialog `TDlgKol` (price, quantity, unit and store of an estimate line) and
// the batch-number dialog `TDlgKol1` (the batch a position moves to). They
// only hold their controls: the callers fill and read them.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vls {
class TextTable;
}

namespace vls::calc::ui {

class TDlgKol : public QDialog {
  Q_OBJECT
 public:
  TDlgKol(const vls::TextTable& texts, QWidget* parent = nullptr);

  QLineEdit* EditPrice = nullptr;     // price
  QLineEdit* EditQuantity = nullptr;  // quantity
  QComboBox* ComboEdizm = nullptr;
  QComboBox* ComboBoxSclad = nullptr;
  QLabel* LabelSclad = nullptr;
  QPushButton* BitBtnOk = nullptr;
  QPushButton* CancelBtn = nullptr;
};

class TDlgKol1 : public QDialog {
  Q_OBJECT
 public:
  TDlgKol1(const vls::TextTable& texts, QWidget* parent = nullptr);

  QComboBox* ComboBoxid_comp = nullptr;
  QPushButton* BitBtnAccept = nullptr;  // "Принять"
  QPushButton* CancelBtn = nullptr;     // "Отмена"
};

}  // namespace vls::calc::ui
