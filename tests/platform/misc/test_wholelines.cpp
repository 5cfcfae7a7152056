// A list narrower than its lines shows the line the mouse rests on whole,
// and only a line it cuts.
#include "platform/ui/wholelines.h"
#include "tests/support/testapp.h"

#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

TEST(WholeLines, ACutLineShowsWholeWhenHoveredAShortOneShowsNothing) {
  vls::test::EnsureApplication();
  QListWidget list;
  // Narrow enough to cut the long line while the short one fits.
  list.resize(120, 200);
  const QString longLine = QStringLiteral("Прямоугольник (вырез) AB=[l1=100.0,l2=50.0,l3=80.0,a=30.0,b=40.0]");
  list.addItems({longLine, QStringLiteral("Круг")});
  vls::ui::ShowCutLinesOnHover(&list);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  const auto hover = [&](int row) {
    QToolTip::hideText();
    // Qt hides a tip after a short delay, so without this wait the tip of row 0 could still be
    // visible when row 1 is checked.
    QTest::qWait(350);
    const QPoint at = list.visualItemRect(list.item(row)).center();
    // Sent by hand, since no real mouse rests on the line; the position is in viewport
    // coordinates.
    QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(hover(0), longLine);
  EXPECT_EQ(hover(1), QString());
}
