#pragma once

// The notice "Смена статуса" (`TFormStatusChange`) that the orders tab shows,
// without waiting, while a scanned code changes an order's status, and
// closes when the change is done.

#include <QDialog>

#include <functional>

#include "texts/textid.h"

namespace vls::orders::ui {

class TFormStatusChange : public QDialog {
  Q_OBJECT
 public:
  explicit TFormStatusChange(const std::function<QString(vls::TextId)>& text, QWidget* parent = nullptr);
};

}  // namespace vls::orders::ui
