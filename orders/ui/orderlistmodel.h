#pragma once

// The order grid's model: four columns (order date, client, displayed number,
// note or street) over the order list of the tab. It asks the list only for
// the rows the grid shows, so the grid opens at once on a long list.
//
// Colours: in the networked dealer mode the text takes the colour of the
// production step (1 to 4) and a row queued for upload (`status` 7) is orange;
// otherwise rows are white. The local mode paints the client's name, street
// and the displayed number from the orders' display records.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>

namespace vls::orders {
class OrdersController;
}

namespace vls::orders::ui {

class OrderListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { ColDate = 0, ColNik = 1, ColNumber = 2, ColNote = 3, ColumnCount = 4 };

  static const QColor BaseColor;      // (252, 252, 252)
  static const QColor UploadColor;    // (252, 171, 79): queued for upload
  static const QColor SelectedColor;  // (252, 230, 180)

  explicit OrderListModel(OrdersController& tab, QObject* parent = nullptr);

  // The field a column is bound to; the fourth is "ulica" in the street mode.
  QString FieldOf(int column) const;
  // The column the list is sorted by and its direction, from the sort marks.
  int SortedColumn() const;
  bool SortedDescending() const;

  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QVariant Display(int row, int column) const;
  OrdersController& m_tab;
  QFont m_font;
};

}  // namespace vls::orders::ui
