#pragma once

// The order list panel beside the main tabs: the three tick boxes of the list
// mode, the search box with its field choice, the list's tool buttons and the
// order grid `DBGrid1`.

#include "orders/ui/orderlistcommands.h"

#include <QHeaderView>
#include <QSet>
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

namespace vls::orders {
class OrdersController;
}  // namespace vls::orders

namespace vls::orders::ui {

class OrderListModel;

// The grid: Insert starts a new order, Delete deletes the current one, and
// the wheel is ignored when the setting `wheel_block` asks for it.
class OrderGrid : public QTableView {
  Q_OBJECT
 public:
  // The width column `c` needs for its texts and its title.
  int ContentWidth(int c) const { return qMax(sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c)); }
  explicit OrderGrid(QWidget* parent = nullptr);
  bool WheelBlock = false;
  // Sizes the columns to their texts and titles. The last column (the
  // number) takes the rest of the width, but never less than its texts need.
  // On a panel too narrow for every column whole the client column gives
  // way, down to its title's width, its names wrapped over as many lines as
  // they need (the row grows): a number made of a full name stays whole and
  // in sight beside it. Only a number wider than the panel itself makes the
  // list scroll sideways.
  void FitColumns();
  // The width column `c` shows its texts whole in: for the client column
  // what its texts need, also while it gives way.
  int WholeWidth(int c) const;
  // The column that gives way on a narrow panel (the client).
  static const int YieldingColumn;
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
  // The client column as wide as the panel leaves it beside the other
  // columns whole (never more than its texts need, never less than its
  // title), then the last column over the rest.
  void ShareWidth();
  // The rows in sight as tall as the client column's wrapped names need
  // (one line's height where they need no more). A row is fitted when it
  // comes into sight: a long list is never measured whole.
  void FitRowHeights();
  // WidenForRows for the rows come into sight since the last call.
  void WidenForShownRows();
  // The first and the last row in sight; none when no row is.
  std::optional<std::pair<int, int>> RowsInSight() const;
  // The width the list asks for beside the tabs, its columns as they stand
  // and the last one as wide as its texts need.
  void AskForRoom();
  int m_lastContent = -1;   // what the last shown column's texts need, -1 unmeasured
  int m_yieldContent = -1;  // what the client column's texts need, -1 unmeasured
  int m_yieldWord = 0;      // what the longest word of the client column needs
  int m_lastWord = 0;       // what the longest word of the last shown column needs
  // The least width of the last column `last` whose texts need `needs`:
  // its longest word and its title.
  int LastFloor(int last, int needs) const;
  // What the longest word of column `c` in rows `first` to `last` needs.
  int LongestWord(int c, int first, int last) const;
  QSet<int> m_tallRows;               // rows made taller than one line, to be set back
  bool m_fittingRows = false;         // FitRowHeights at work (its changes move the rows in sight)
  std::pair<int, int> m_seen{0, -1};  // the rows in sight when last measured (none: first > second)
};

class TOrderListPanel : public QWidget {
  Q_OBJECT
 public:
  // The list of the controller's orders, shown through `model`.
  TOrderListPanel(OrdersController& controller, OrderListModel* model, OrderListCommands commands,
                  QWidget* parent = nullptr);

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

  OrdersController& m_controller;
  const OrderListCommands m_commands;
  OrderListModel* m_model;
  bool m_syncing = false;
};

}  // namespace vls::orders::ui
