#pragma once
// The template choice `TZagrCalc`: before a spreadsheet document is filled,
// its printer asks which template to use and, when the document exists
// already, whether to open it (1), make a new one (7) or cancel (2). The
// dialog only holds its controls; each caller fills it and reads the result.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace vls {
class TextTable;
}

namespace vls::calc::ui {

class TZagrCalc : public QDialog {
  Q_OBJECT
 public:
  enum Result { Load = 1, Cancel = 2, New = 7 };

  TZagrCalc(const vls::TextTable& texts, QWidget* parent = nullptr);

  // Step 1 of every caller: the templates of `folder` for `baseName`, the first selected.
  void FillTemplates(const QString& folder, const QString& baseName);
  QString SelectedTemplate() const;
  // Closing the window (or Escape) is "Отмена".
  void reject() override { done(Cancel); }

  QLabel* LabelPrompt = nullptr;
  QLabel* LabelTemplate = nullptr;
  QComboBox* ComboBox = nullptr;
  QPushButton* ButtonLoad = nullptr;
  QPushButton* ButtonNew = nullptr;
  QPushButton* ButtonCancel = nullptr;
};

}  // namespace vls::calc::ui
