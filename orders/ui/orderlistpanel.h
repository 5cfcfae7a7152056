#pragma once

// The order list panel beside the main tabs: the three tick boxes of the list
// mode, the search box with its field choice, the list's tool buttons and the
// order grid `DBGrid1`.

#include <QHeaderView>
#include <QTableView>
#include <QWidget>

#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QBoxLayout;
class QMenu;
class QToolButton;

namespace vls::orders::ui {

class OrderListModel;
class OrderViewHost;

// The grid: Insert starts a new order, Delete deletes the current one, and
// the wheel is ignored when the setting `wheel_block` asks for it.
class OrderGrid : public QTableView {
  Q_OBJECT
 public:
  // The width column `c` needs for its texts and its title.
  int ContentWidth(int c) const { return qMax(sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c)); }
  explicit OrderGrid(QWidget* parent = nullptr);
  bool WheelBlock = false;
  // Sizes the columns to their texts and titles. The last column takes the
  // rest of the width, but never less than its texts need: on a narrow panel
  // the list scrolls sideways rather than cut a long number.
  void FitColumns();
  // Widens the columns a text of rows `first` to `last` needs more room in:
  // a row read again, rows read later or scrolled into sight, which the
  // measure of FitColumns did not see, show whole too. Only those of them
  // in sight are measured (the others when they come into sight).
  void WidenForRows(int first, int last);
  static constexpr int MaxListWidth = 270;  // pixels the list may claim beside the tabs

 signals:
  void insertPressed();
  void deletePressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The last column takes the rest of the width; its texts need
  // `lastContent` (measured here when not known, -1).
  void FitLastColumn(int lastContent = -1);
  // WidenForRows for the rows come into sight since the last call.
  void WidenForShownRows();
  // The first and the last row in sight; none when no row is.
  std::optional<std::pair<int, int>> RowsInSight() const;
  // The width the list asks for beside the tabs, its columns as they stand
  // and the last one as wide as its texts need.
  void AskForRoom();
  int m_lastContent = -1;             // what the last shown column's texts need, -1 unmeasured
  std::pair<int, int> m_seen{0, -1};  // the rows in sight when last measured (none: first > second)
};

class TOrderListPanel : public QWidget {
  Q_OBJECT
 public:
  TOrderListPanel(OrderViewHost& tab, QWidget* parent = nullptr);

  QCheckBox* CheckBoxComponents;  // "Комплектующие"
  QCheckBox* CheckBackCompl;      // "Возврат"
  QCheckBox* CheckBoxAllGroups;   // "Заказы всех групп"
  QComboBox* ComboSearch;
  QLineEdit* EditSearch;
  QToolButton* ToolButtonSearch;        // search
  QToolButton* ToolButtonOrderFilter;   // order filter
  QToolButton* ToolButtonupdate_order;  // refresh keeping the position
  QToolButton* ToolButton_insert_zak;   // new order
  QToolButton* Tool_add_polotno;        // a further sheet of the order (shown by the dealer layout)
  OrderGrid* GridOrders;
  QMenu* PopupMenuGrid;
  QBoxLayout* ToolRow;  // the row of tool buttons under the search box

  // With extended_main_table 1 the list follows the main tab: on the orders
  // tab the date and note (or street) columns show; on the others the note
  // hides, the date only with view_dateintable 1. Returns the width the list's
  // panel takes on that tab, or -1 when the panel keeps its width.
  int FollowMainTab(bool ordersTab);

 private:
  void ModeBoxClicked(QCheckBox* box, QCheckBox* other);
  void SyncSelection(int row);
  void SyncSortIndicator();

  OrderViewHost& m_tab;
  OrderListModel* m_model;
  bool m_syncing = false;
};

}  // namespace vls::orders::ui
