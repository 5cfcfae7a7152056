#pragma once
// The small modal dialogs of the construction tab's outline tools: rectangle,
// film cut-off, cone development, circle and ellipse, the start-point shift
// and the question of each step of the step-by-step construction. They only
// collect what is typed; the tools read their fields. Every caption comes
// from the text table.

#include <QDialog>

#include <functional>

#include "texts/textid.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vls::editor::ui {

using TextOf = std::function<QString(vls::TextId)>;

// Numeric length fields: a typed "," becomes ".".
void AcceptDecimalComma(QLineEdit* edit);

// "Прямоугольник": sides A and B; Enter in side A moves to side B, Enter in
// side B confirms.
class TInsertpryam : public QDialog {
  Q_OBJECT
 public:
  explicit TInsertpryam(const TextOf& text, QWidget* parent = nullptr);
  QLineEdit *EditR1, *EditR2;
  QPushButton *OKBtn, *CancelBtn;

 protected:
  void showEvent(QShowEvent* event) override;
};

// "Отрез от полотна": the cut length.
class TInsertpryam1 : public QDialog {
  Q_OBJECT
 public:
  explicit TInsertpryam1(const TextOf& text, QWidget* parent = nullptr);
  QLineEdit* EditR1;
  QPushButton *OKBtn, *CancelBtn;
};

// "Развертка конуса": the two base radii and the height.
class TFormCutCone : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCutCone(const TextOf& text, QWidget* parent = nullptr);
  QLineEdit *EditR1, *EditR2, *EditH;
  QPushButton *ButtonOk, *ButtonCancel;
};

// "Формы": radii R1 and R2, the number of points (digits only) and the half
// figure switch.
class TInsertForm : public QDialog {
  Q_OBJECT
 public:
  explicit TInsertForm(const TextOf& text, QWidget* parent = nullptr);
  QLineEdit *EditR1, *EditR2, *EditBang;
  QCheckBox* CheckSemi;
  QPushButton *OKBtn, *CancelBtn;
};

// "Смещение угла базовой фигуры": the vertex that becomes the first one.
class TDlgShiftAng : public QDialog {
  Q_OBJECT
 public:
  explicit TDlgShiftAng(const TextOf& text, QWidget* parent = nullptr);
  QLabel* LabelShift;
  QComboBox* ComboBoxShift;
  QPushButton *ButtonOk, *ButtonCancel;
};

// "Запрос" of the step-by-step construction: "Да" keeps the placed vertex,
// "Нет" takes its mirror position, "Отменить все" ends the construction.
class TFormManualConstrQuation : public QDialog {
  Q_OBJECT
 public:
  enum Answer { Yes = 10, No = 11 };  // result codes; Rejected cancels
  explicit TFormManualConstrQuation(const TextOf& text, QWidget* parent = nullptr);
  QLabel* LabelDirection;
  QPushButton *ButtonYes, *ButtonNo, *ButtonCancelAll;
  bool placed = false;  // moved to its place at its first showing
};

}  // namespace vls::editor::ui
