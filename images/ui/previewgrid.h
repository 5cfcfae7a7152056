#pragma once
// The grid of picture previews that both picture windows show: one column,
// rows 100 pixels high, each row the picture in its preview box and its name
// below. The window hands over, per row, the picture and the name.

#include <QBoxLayout>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <functional>

namespace vls::images::ui {

class PreviewGrid : public QTableWidget {
  Q_OBJECT
 public:
  struct Cell {
    QImage image;
    QString name;
  };
  PreviewGrid(int columnWidth, QWidget* parent);
  // What row r shows; asked when the row is painted.
  std::function<Cell(int row)> CellAt;
  void SetRowCount(int rows);
  void SetCurrentRow(int row);
};

// The four record buttons (first, prior, next, last) over a list of `count()`
// rows whose current row is `current()`; `go` moves to the row chosen.
void AddNavigator(QBoxLayout* layout, QWidget* parent, std::function<int()> count, std::function<int()> current,
                  std::function<void(int row)> go);

}  // namespace vls::images::ui
