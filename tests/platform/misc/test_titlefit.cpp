// Column titles kept whole: a column the program makes narrower than its
// title, a title that grows with a new interface language and columns added
// later are widened to their titles; what the header sizes itself and an
// untitled column are left as they are.

#include "platform/ui/titlefit.h"

#include "tests/support/testapp.h"

#include <QHeaderView>
#include <QTableWidget>

#include <gtest/gtest.h>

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
      {"a stretched column",
       [](QTableWidget& g) {
         g.horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
         g.horizontalHeaderItem(1)->setText(kLongTitle);
         g.resize(120, 200);
       },
       1, false},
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
