#pragma once
// The manual calculation of the current order as a sheet on screen: one row
// per line of the estimate made from the order's figures, with quantity x
// price, and the total.

#include <QDialog>

class QTableWidget;

namespace vls {
class TextTable;
}

namespace vls::calc {
class MCalcData;
}

namespace vls::calc::ui {

class TManualCalc : public QDialog {
  Q_OBJECT
 public:
  TManualCalc(const MCalcData& estimate, const vls::TextTable& texts, QWidget* parent = nullptr);

  QTableWidget* Grid = nullptr;
};

}  // namespace vls::calc::ui
