#pragma once

// The order picker "Загрузка из заказа": the 100 newest live orders with
// their date, client nick and displayed number, narrowed by the search box
// as the user types. It only lists; its caller reads the chosen row after OK.

#include "orders/recentorders.h"
#include "files/accounting/ui/dialogtexts.h"

#include <QDialog>
#include <QVector>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vls {
class Database;
}

namespace vls::files::accounting::ui {

class TFormGetOrders : public QDialog {
  Q_OBJECT
 public:
  TFormGetOrders(vls::Database& db, const TextOf& text = RussianText, QWidget* parent = nullptr);

  // Empties the search box and lists the newest orders; throws vls::DatabaseError.
  void Open();
  // The search box's change: the list for the typed text.
  void EditSearchChange(const QString& text);
  // The server identifier of the chosen row; nothing when the list is empty.
  std::optional<qint64> ChosenServerId() const;
  const QVector<vls::orders::RecentOrderRow>& Rows() const { return m_rows; }

  QLabel* LabelSearch;
  QLineEdit* EditSearch;
  QTableWidget* GridOrders;
  QPushButton* ButtonOk;
  QPushButton* ButtonCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill();

  vls::Database& m_db;
  QVector<vls::orders::RecentOrderRow> m_rows;
};

}  // namespace vls::files::accounting::ui
