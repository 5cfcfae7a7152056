// The progress window and the widgets a build fills.

#include "construct/drawing/orderdrawingbuild.h"
#include "construct/drawing/ui/drawingwidgets.h"
#include "construct/drawing/ui/solveprogressdialog.h"
#include "construct/vlsconstructunit.h"
#include "tests/drawing/drawingtexts.h"
#include "tests/support/testapp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <cmath>
#include <numbers>

using namespace vls::drawing;

namespace {

// Checks how the progress window passes a cancel request to a running solve, and what a finished
// build writes into its widgets. The solver calls the dialog's Continue with a fraction done; the
// answer is true to go on and false once the user has cancelled. The dialog is driven first by
// hand, then by a real solve with a click waiting in the event queue. Each test calls App before
// it makes a widget, because Qt widgets need an application object.
void App() { vls::test::EnsureApplication(); }

TEST(SolveProgressDialog, CancelButtonStopsThePollsWhileTheSolveMayBeStopped) {
  App();
  SolveProgressDialog dialog(vls::test::RussianTexts());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Построение"));
  EXPECT_EQ(dialog.CancelButton->text(), QStringLiteral("Отмена"));
  EXPECT_LE(dialog.width(), 1366);
  dialog.SetText(QStringLiteral("Построение"));
  dialog.SetPosition(0);
  dialog.AllowCancel(true);
  dialog.Show();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.Continue(0.42));
  EXPECT_EQ(dialog.ProgressBar->value(), 42);
  dialog.CancelButton->click();
  EXPECT_FALSE(dialog.Continue(0.5));
  dialog.AllowCancel(false);
  dialog.Close();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.CancelButton->isEnabled());

  // Shown again it goes on; without a stoppable step Esc changes nothing.
  dialog.Show();
  // The click above was never taken back by hand, so this true shows that a new Show drops the old
  // request.
  EXPECT_TRUE(dialog.Continue(0.0));
  dialog.reject();
  EXPECT_TRUE(dialog.Continue(0.1));
  dialog.Close();
}

TEST(SolveProgressDialog, AClickWhileALargeRoomIsSolvedStopsTheSolve) {
  App();
  const int n = 400;
  std::vector<double> x, y;
  for (int i = 0; i < n; ++i) {
    // Points lie on an ellipse with half axes 380 and 270, to one decimal: i = 0 gives (380, 0), i
    // = 100 gives (0, -270).
    x.push_back(std::round(3800 * std::cos(-2 * std::numbers::pi * i / n)) / 10);
    y.push_back(std::round(2700 * std::sin(-2 * std::numbers::pi * i / n)) / 10);
  }
  DoubleRows d(n, std::vector<double>(n, 0.0));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (i != j) d[i][j] = std::round(std::hypot(x[i] - x[j], y[i] - y[j]) * 10) / 10;
  SolveProgressDialog dialog(vls::test::RussianTexts());
  dialog.AllowCancel(true);
  dialog.Show();
  // The click waits in the event queue until the solve's first poll lets the
  // window handle its input.
  QTimer::singleShot(0, dialog.CancelButton, &QPushButton::click);
  CVLSConstruct engine;
  // The engine keeps a plain pointer; the dialog is declared first, so it outlives the engine.
  engine.Progress = &dialog;
  DoubleRows d2 = d;
  std::vector<AngleRecord> a(n);
  std::vector<int> placed(n);
  std::vector<double> px(n), py(n);
  double err = 0;
  // False alone could also mean a room without a solution, so SolveCancelled is checked to tell
  // the two apart.
  EXPECT_FALSE(engine.SolveCoordinates(d, d2, a, placed, px, py, err, n, true));
  EXPECT_TRUE(engine.SolveCancelled);
  EXPECT_TRUE(dialog.CancelRequested());
  dialog.Close();
}

TEST(DrawingWidgets, GridsLegendAndDeviationLabel) {
  App();
  QTableWidget grid;
  FillGrid(&grid, {{"", "X", "Y"}, {"A", "0.0", "0.0"}});
  EXPECT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(grid.item(1, 0)->text(), QStringLiteral("A"));

  QListWidget legend;
  FillLegend(&legend, {"a", "b"}, 1);
  EXPECT_EQ(legend.currentRow(), 1);
  // The same list is filled again: had "b" stayed, row 1 would exist. With "a" alone row 1 is out
  // of range, so nothing is current.
  FillLegend(&legend, {"a"}, 1);
  EXPECT_EQ(legend.currentRow(), -1);

  QListWidget questions;
  AngleQuestions q;
  q.lines = {"A", "C"};
  q.checked = {false, true};
  FillAngleQuestions(&questions, q);
  EXPECT_EQ(questions.item(1)->checkState(), Qt::Checked);

  QLabel label;
  DrawingBuildReport report;
  report.deviationCaption = QStringLiteral("Ошибка построения: 2.0 %");
  report.deviation.labelRed = true;
  ShowDeviation(&label, report);
  EXPECT_EQ(label.text(), report.deviationCaption);
  EXPECT_TRUE(label.styleSheet().contains(QStringLiteral("red")));
}

}  // namespace
