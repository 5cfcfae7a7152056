#pragma once
// The report period dialog `TDlgDateMater`: a period and a store. One dialog
// lives with the main window and is shared by the period reports: each sets
// the caption and labels it needs and, on every way out, gives back the
// texts the materials report expects (caption 1654, `LabelHeading` 1653).

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace vls::documents::reports::ui {

class TDlgDateMater : public QDialog {
  Q_OBJECT
 public:
  explicit TDlgDateMater(QWidget* parent = nullptr);

  QDateEdit* DateBeg;
  QDateEdit* DateEnd;
  QComboBox* ComboBoxSclad;
  QLabel* LabelHeading;
  QLabel* LabelTo;
  QLabel* LabelFrom;
  QLabel* LabelStore;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

}  // namespace vls::documents::reports::ui
