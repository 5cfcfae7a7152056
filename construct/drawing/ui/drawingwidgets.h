#pragma once
// Putting the results of a drawing build on the construction and shapes tabs:
// the points and angles grids, the angle-question check list, the element
// legend with its selection, and the deviation label.

#include "construct/drawing/anglegrids.h"

#include <QList>
#include <QStringList>

class QLabel;
class QListWidget;
class QTableWidget;

namespace vls::drawing {

struct DrawingBuildReport;

// Rows of texts into a grid, row 0 as its first row (the titles).
void FillGrid(QTableWidget* grid, const QList<QStringList>& rows);

// The check list of the angle questions.
void FillAngleQuestions(QListWidget* list, const AngleQuestions& questions);

// The legend lines; `selected` (-1 for none) becomes the current line.
void FillLegend(QListWidget* list, const QStringList& lines, int selected);

// The deviation caption, red when the report says so.
void ShowDeviation(QLabel* label, const DrawingBuildReport& report);

}  // namespace vls::drawing
