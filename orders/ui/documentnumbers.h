#pragma once

// "Номера документов" of the menu "Базы данных": the window `TFormParamSrv`
// that shows and sets the numbers the next orders get from the counters of
// the database, the production number that the step to production hands out
// and the shared order number. OK stores what was changed, in one
// transaction, and never sets a counter below the number it hands out next
// (those below were given already); a refusal or a failure is told and the
// window stays open with what was typed.

#include "texts/textid.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;

namespace vls {
class Database;
class Prompt;
}  // namespace vls

namespace vls::orders::ui {

class TFormParamSrv : public QDialog {
  Q_OBJECT
 public:
  TFormParamSrv(vls::Database& db, vls::Prompt& prompt, const std::function<QString(vls::TextId)>& text,
                QWidget* parent = nullptr);

  // Reads the counters; false (told) when the database does not answer.
  bool Load();
  void accept() override;

  QLabel* LabelNote;
  QLabel* LabelProductionNumber;
  QLabel* LabelOrderNumber;
  QSpinBox* EditProductionNumber;  // "LabeledEdit1"
  QSpinBox* EditOrderNumber;       // "LabeledEdit4"
  QPushButton* ButtonOk;
  QPushButton* ButtonCancel;

 private:
  vls::Database& m_db;
  vls::Prompt& m_prompt;
  std::function<QString(vls::TextId)> m_text;
  int m_production = 0;
  int m_order = 0;
};

}  // namespace vls::orders::ui
