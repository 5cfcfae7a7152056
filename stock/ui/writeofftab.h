#pragma once

// The main window's page "Списание": the current order's stock positions,
// the quantity written off ("Принять") and the move of a position to another
// batch ("Сменить партию"). The work is the engine's (stock/movements/writeoff.h).

#include "stock/movements/writeoff.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vls {
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::stock::ui {

class WriteOffTab : public QWidget {
  Q_OBJECT
 public:
  WriteOffTab(WriteOff& engine, const vls::TextTable& texts, vls::Prompt& prompt, QWidget* page);

  // Shows the positions of `orderId` (0: no order; "Введите новый заказ").
  void Load(int orderId);

  // The handlers, as the buttons and the grid run them.
  void ButtonAcceptClick();       // "Принять"
  void ButtonChangeBatchClick();  // "Сменить партию"
  void GridWriteOffCellClick(int row);

  const QList<WriteOffRow>& Rows() const { return m_rows; }

  QLabel* Heading = nullptr;  // "Списание по заказу": the order the positions belong to

 private:
  void FillBatches();
  int SelectedRow() const;

  WriteOff& m_engine;
  const vls::TextTable& m_texts;
  vls::Prompt& m_prompt;
  int m_orderId = 0;
  QList<WriteOffRow> m_rows;
  QList<int> m_batchIds;  // WriteOffBatchIds: behind the items of the batch list
  QTableWidget* GridWriteOff = nullptr;
  QLineEdit* EditQuantity = nullptr;
  QPushButton* ButtonAccept = nullptr;
  QComboBox* ComboBox_numpart = nullptr;
  QPushButton* ButtonChangeBatch = nullptr;
};

}  // namespace vls::stock::ui
