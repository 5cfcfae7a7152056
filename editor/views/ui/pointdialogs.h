#pragma once
// The small modal dialogs of the contour tools: a new point's index and
// contour (TFormNewDot), a line of the drawing and an offset along it
// (TFormPOnLine), and the contour to export into a copy of the order
// (TDlgExportContour). Their callers fill them, show them and read back the
// choice.

#include "editor/views/pointlines.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class CMultiFactory;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vls {
class TextTable;
}

namespace vls::editor::ui {

class TFormNewDot : public QDialog {
  Q_OBJECT
 public:
  TFormNewDot(const vls::TextTable& texts, QWidget* parent = nullptr);

  QLabel *LabelPointIndex, *LabelContour;
  QLineEdit* EditPointName;
  QSpinBox* UpDownPoint;  // wraps around
  QComboBox* ComboBoxContour;
  QPushButton *ButtonOk, *ButtonCancel;

  // Set by the caller: the label of each running point (none: the name
  // stays as it is), and the point count of every contour of the editor.
  QStringList PointLabels;
  QList<int> ContourSizes;

  // Shows the label of the chosen point and selects its contour.
  void UpDownPointClick();
};

class TFormPOnLine : public QDialog {
  Q_OBJECT
 public:
  TFormPOnLine(const vls::TextTable& texts, QWidget* parent = nullptr);

  QLabel *LabelSide, *LabelIndent;
  QSpinBox* UpDownSide;  // the line number; wraps around
  QLineEdit *EditSideName, *EditIndent;
  QPushButton *ButtonOk, *ButtonCancel;

  // The drawing whose contours' lines are numbered (its joined-parts
  // outline), read whenever a line is looked up; none: no lines.
  const CMultiFactory* Outline = nullptr;

  // Shows the name of the chosen line.
  void UpDownSideClick();
  // Enter in the name edit: the line of that name (either direction).
  void EditSideNameEnter();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class TDlgExportContour : public QDialog {
  Q_OBJECT
 public:
  TDlgExportContour(const vls::TextTable& texts, QWidget* parent = nullptr);

  QLabel* LabelContour;
  QComboBox* ComboCont;
  QPushButton *ButtonOk, *ButtonCancel;

  // The contour chosen, when it is one of `contourCount`.
  std::optional<int> ChosenContour(int contourCount) const;
};

}  // namespace vls::editor::ui
