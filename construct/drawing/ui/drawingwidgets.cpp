/*
 * Copies build results into Qt widgets, replacing what an earlier build left there; the grid and
 * list items created here belong to their widgets.
 */
#include "construct/drawing/ui/drawingwidgets.h"

#include "construct/drawing/orderdrawingbuild.h"

#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

namespace vls::drawing {

void FillGrid(QTableWidget* grid, const QList<QStringList>& rows) {
  int columns = 0;
  // The longest row sets the width: rows of 3 and 5 texts give 5 columns, and the shorter row's
  // last two cells get no item.
  for (const QStringList& row : rows) columns = std::max(columns, static_cast<int>(row.size()));
  grid->clear();
  // The size must be set before the items, since setItem ignores cells outside the grid.
  grid->setRowCount(static_cast<int>(rows.size()));
  grid->setColumnCount(columns);
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
}

void FillAngleQuestions(QListWidget* list, const AngleQuestions& questions) {
  list->clear();
  for (qsizetype i = 0; i < questions.lines.size(); ++i) {
    // Passing the list as parent already appends the item. Each line needs its own entry in
    // checked.
    auto* item = new QListWidgetItem(questions.lines[i], list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(questions.checked[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
  }
}

void FillLegend(QListWidget* list, const QStringList& lines, int selected) {
  list->clear();
  list->addItems(lines);
  list->setCurrentRow(selected >= 0 && selected < lines.size() ? selected : -1);
}

void ShowDeviation(QLabel* label, const DrawingBuildReport& report) {
  label->setText(report.deviationCaption);
  // An empty style sheet removes the red of an earlier report.
  label->setStyleSheet(report.deviation.labelRed ? QStringLiteral("color: red") : QString());
}

}  // namespace vls::drawing
