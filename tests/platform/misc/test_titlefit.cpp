// Column titles kept whole: a column the program makes narrower than its
// title, a title that grows with a new interface language and columns added
// later are widened to their titles; what the header sizes itself and an
// untitled column are left as they are.

#include "platform/ui/titlefit.h"

#include "tests/support/testapp.h"

#include <QHeaderView>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const QString kLongTitle = QStringLiteral("Numéro de facture du client");

TEST(ColumnTitles, EveryTitledColumnIsAtLeastAsWideAsItsTitle) {
  vls::test::EnsureApplication();
  struct Case {
    const char* what;
    std::function<void(QTableWidget&)> change;
    int column;
    bool widened;
  };
  const Case cases[] = {
      {"a width set by the program", [](QTableWidget& g) { g.setColumnWidth(0, 20); }, 0, true},
      {"a title made longer (a new language)", [](QTableWidget& g) { g.horizontalHeaderItem(1)->setText(kLongTitle); },
       1, true},
      {"a column added later",
       [](QTableWidget& g) {
         g.setColumnCount(4);
         g.setHorizontalHeaderItem(3, new QTableWidgetItem(kLongTitle));
         g.setColumnWidth(3, 30);
       },
       3, true},
      {"an untitled column", [](QTableWidget& g) { g.setColumnWidth(2, 6); }, 2, false},
      {"columns all stretched alike",
       [](QTableWidget& g) {
         g.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
         g.horizontalHeaderItem(1)->setText(kLongTitle);
         g.resize(120, 200);
       },
       1, false},
      // The one stretched column gets what the others leave: here less than
      // its title, which it keeps whole; the list scrolls sideways.
      {"the one stretched column, squeezed by the others",
       [](QTableWidget& g) {
         g.horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
         g.horizontalHeaderItem(1)->setText(kLongTitle);
         g.resize(120, 200);
       },
       1, true},
  };
  for (const Case& c : cases) {
    QTableWidget grid(2, 3);
    grid.setHorizontalHeaderLabels({kLongTitle, QStringLiteral("Qty"), QString()});
    grid.setColumnWidth(0, 40);
    grid.show();
    vls::ui::KeepColumnTitlesWhole(*grid.horizontalHeader());
    EXPECT_GE(grid.columnWidth(0), vls::ui::ColumnTitleWidth(*grid.horizontalHeader(), 0)) << c.what << ": at start";
    c.change(grid);
    QCoreApplication::processEvents();
    const int title = vls::ui::ColumnTitleWidth(*grid.horizontalHeader(), c.column);
    if (c.widened) {
      EXPECT_GT(title, QFontMetrics(grid.font()).horizontalAdvance(kLongTitle)) << c.what;
      EXPECT_GE(grid.columnWidth(c.column), title) << c.what;
    } else {
      EXPECT_LT(grid.columnWidth(c.column), QFontMetrics(grid.font()).horizontalAdvance(kLongTitle)) << c.what;
    }
  }
}

// A wide column takes what the other columns leave as the list grows and
// shrinks, but never less than its title and the characters asked for.
TEST(ColumnTitles, AWideColumnTakesTheRestButStaysReadable) {
  vls::test::EnsureApplication();
  QTableWidget grid(1, 8);
  grid.setHorizontalHeaderLabels({kLongTitle, "1", "2", "3", "4", "5", "6", "7"});
  for (int c = 1; c < 8; ++c) grid.setColumnWidth(c, 80);
  grid.resize(1200, 200);
  grid.show();
  QHeaderView& header = *grid.horizontalHeader();
  vls::ui::KeepColumnWide(header, 0, 30);
  QCoreApplication::processEvents();
  const int others = 7 * 80;
  EXPECT_EQ(grid.columnWidth(0), header.width() - others) << "the rest of a wide list";
  const int least = std::max(vls::ui::ColumnTitleWidth(header, 0), grid.fontMetrics().averageCharWidth() * 30);
  for (const int width : {700, 300, 1366}) {
    SCOPED_TRACE(width);
    grid.resize(width, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.columnWidth(0), std::max(least, header.width() - others));
  }
  grid.setColumnWidth(3, 300);  // another column taken wider leaves less
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.columnWidth(0), std::max(least, header.width() - others - 220));
}

// The application's watch reaches the lists of every window it shows.
TEST(ColumnTitles, TheApplicationWatchKeepsTheTitlesOfShownLists) {
  vls::test::EnsureApplication();
  vls::ui::KeepTitlesWhole(*qApp);
  QTableWidget grid(1, 2);
  grid.setHorizontalHeaderLabels({kLongTitle, QStringLiteral("Qty")});
  grid.setColumnWidth(0, 30);
  grid.show();
  QCoreApplication::processEvents();
  EXPECT_GE(grid.columnWidth(0), vls::ui::ColumnTitleWidth(*grid.horizontalHeader(), 0));
  grid.setColumnWidth(0, 30);
  EXPECT_GE(grid.columnWidth(0), vls::ui::ColumnTitleWidth(*grid.horizontalHeader(), 0));
}

}  // namespace
