// The progress window and the widgets a build fills.

#include "construct/drawing/orderdrawingbuild.h"
#include "construct/drawing/ui/drawingwidgets.h"
#include "construct/drawing/ui/forminfo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTableWidget>

using namespace vls::drawing;

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "drawing_ui_test";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

TEST(FormInfo, ShowsTextAndPositionAndAnimatesWhileShowing) {
  App();
  TFormInfo form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Построение"));
  EXPECT_EQ(form.size(), QSize(255, 73));
  EXPECT_FALSE(form.AnimationTick());  // not showing: the timer stops
  form.SetText(QStringLiteral("минимизация ошибки"));
  form.SetPosition(0);
  form.Show();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.Label->text(), QStringLiteral("минимизация ошибки"));
  form.SetPosition(95);
  EXPECT_TRUE(form.AnimationTick());
  EXPECT_EQ(form.ProgressBar->value(), 0);  // 100 wraps to 0
  EXPECT_TRUE(form.AnimationTick());
  EXPECT_EQ(form.ProgressBar->value(), 5);
  form.Close();
  EXPECT_FALSE(form.isVisible());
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
