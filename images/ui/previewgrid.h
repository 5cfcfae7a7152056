#pragma once
// What both picture windows share: the grid of picture previews (one column,
// rows 100 pixels high, each row the picture in its preview box and its name
// below) and the window frame around it (heading, record buttons and grid on
// the left, the window's own controls on the right, "OK" and "Отмена" below),
// which keeps the current row and the decoded previews.

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace vls {
class Prompt;
class TextTable;
}  // namespace vls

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

class PictureGridDialog : public QDialog {
  Q_OBJECT
 public:
  PreviewGrid* GridPictures = nullptr;
  QPushButton *ButtonOk = nullptr, *ButtonCancel = nullptr;  // "OK", "Отмена"

 protected:
  PictureGridDialog(const vls::TextTable& texts, const QString& caption, const QString& heading, int columnWidth,
                    QWidget* parent);
  // The listed rows, as the window holds them.
  virtual int RowCount() const = 0;
  virtual int RowKey(int row) const = 0;  // id_image
  virtual QString RowName(int row) const = 0;
  virtual QImage LoadPicture(int key) = 0;
  // The window's controls follow the current row (-1: none).
  virtual void ShowCurrent() = 0;

  // Above the grid, and the column on the right.
  QVBoxLayout* LeftTop() const { return m_leftTop; }
  QVBoxLayout* Right() const { return m_right; }
  int CurrentRow() const { return m_current; }
  void SetCurrent(int row);
  bool LocateKey(int key);
  // After the rows were read anew: the grid follows, the row with `key`
  // becomes current (otherwise the row at the same place).
  void Rebuild(int key);
  // The picture of a row scaled to the larger preview box, decoded once.
  QImage Preview(int key);
  // Connects a command button; a database failure of the command is told,
  // not thrown through the event loop.
  void Command(QPushButton* button, vls::Prompt& prompt, std::function<void()> run);

 private:
  QVBoxLayout* m_leftTop = nullptr;
  QVBoxLayout* m_right = nullptr;
  int m_current = -1;
  QHash<int, QImage> m_previews;
};

}  // namespace vls::images::ui
