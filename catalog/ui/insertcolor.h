#pragma once
// The one-field name dialog: the client groups window opens it to name a new
// group or rename one. The opener sets EditName, shows the dialog modally and
// reads EditName when it was accepted; the dialog stores nothing itself.
// A typed apostrophe is dropped.

#include <QDialog>

#include <functional>

#include "texts/textid.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TInsertColor : public QDialog {
  Q_OBJECT
 public:
  explicit TInsertColor(QWidget* parent = nullptr);

  // Caption, label and buttons in the interface language (text number ->
  // text; an empty text keeps the built-in caption).
  void ApplyTexts(const std::function<QString(vls::TextId)>& text);

  QLabel* LabelName = nullptr;
  QLineEdit* EditName = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

namespace catalog {
// The dialog is created once at start-up and kept for the program's life.
TInsertColor* CreateInsertColor(QWidget* parent);
}  // namespace catalog
