#pragma once
// A list whose names are longer than its columns are wide shows them whole,
// wrapped between their words within taller rows, instead of cut with "…" or
// standing past the list's edge: the measures the order list and the
// payments tab's client list fit their columns and rows by. Only the rows in
// sight are measured, so a long list is never measured whole.

#include <QList>
#include <QObject>
#include <QSet>

#include <optional>
#include <utility>

class QEvent;
class QTableView;

namespace vls::ui {

// The first and the last row of `view` in sight; none when no row is.
std::optional<std::pair<int, int>> RowsInSight(const QTableView* view);

// What the longest word of column `column` in rows `first` to `last` needs
// with the cell's margins: a name wraps between its words, never within one.
int LongestWordWidth(const QTableView* view, int column, int first, int last);

// The height row `row` needs to show the texts of `columns` wrapped within
// their columns' widths as the item delegate lays them out; `line` at least.
int WrappedRowHeight(const QTableView* view, int row, const QList<int>& columns, int line);

// Keeps the columns of a list within its width. While every column fits
// whole each is as wide as its title and texts, the last one taking the
// rest. Where they do not, no column is narrower than its title or its
// longest word, and the room left is shared among the columns that need
// more in proportion to what they lack; their texts wrap, the rows in sight
// as tall as they need. The list asks its pane for the room its titles and
// longest words need, up to `maxWidth`: only a word wider than that makes it
// scroll sideways. Fitted again as the list is resized or scrolled.
class WrappedColumns : public QObject {
 public:
  WrappedColumns(QTableView* view, int maxWidth);
  // Measures the columns anew: call it after the list is filled.
  void Fit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Share();
  void FitRows();
  // Share, then FitRows: the room changed.
  void Refit();
  // The words of rows come into sight measured; true when one is longer.
  bool MeasureWordsInSight();

  QTableView* m_view;
  int m_maxWidth;
  QList<int> m_content;    // per column what its title and texts need
  QList<int> m_word;       // per column what its title and longest word need
  QSet<int> m_tallRows;    // rows made taller than one line, to be set back
  bool m_fitting = false;  // fitting at work (its changes resize the list and move the rows in sight)
  bool m_refitQueued = false;
};

}  // namespace vls::ui
