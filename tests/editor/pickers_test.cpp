// The pickers that take a figure from another order, without their windows:
// the list of recent orders with the rebuilt outline of the current row, its
// side AB, and what the figure dialog takes over (sides and diagonals, points
// scaled to a wanted AB and shifted).

#include "editor/pickers/orderpicker.h"
#include "editor/shapes/picturelists.h"
#include "platform/schema/schemabuilder.h"
#include "tests/editor/editortables.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vls::editor::pickers;

namespace {

TEST(PickerHandOver, FigureOfFivePointsGivesEverySideAndTheFixingDiagonals) {
  const std::vector<double> x{0, 0, 100.0009, 150, 80}, y{0, 100, 100, 50, -20};
  const auto sides = FigureSidesAndDiagonals(x, y);
  const std::vector<std::pair<int, int>> order{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3},
                                               {1, 4}, {2, 3}, {2, 4}, {3, 4}, {0, 4}};
  ASSERT_EQ(sides.size(), order.size());
  for (size_t r = 0; r < order.size(); ++r) {
    EXPECT_EQ(std::make_pair(sides[r].first, sides[r].second), order[r]) << r;
    const double d = std::hypot(x[order[r].second] - x[order[r].first], y[order[r].second] - y[order[r].first]);
    // Cut, not rounded, to 0.001 cm; with five points every diagonal fixes the shape.
    EXPECT_DOUBLE_EQ(sides[r].length, std::trunc(d * 1000) / 1000) << r;
  }
  EXPECT_DOUBLE_EQ(sides[4].length, 100.0);  // BC is 100.0009: cut, not rounded up
  EXPECT_EQ(sides[3].length, sides.back().length);
  // Eight points: the diagonal FH (5, 7) is not given; sides always are.
  const std::vector<double> x8{0, 0, 50, 100, 150, 150, 100, 50}, y8{0, 100, 150, 150, 100, 0, -50, -50};
  for (const FigureSide& s : FigureSidesAndDiagonals(x8, y8)) {
    const bool side = s.second == s.first + 1 || (s.first == 0 && s.second == 7);
    if (s.first == 5 && s.second == 7) {
      EXPECT_EQ(s.length, 0);
    } else if (side) {
      EXPECT_GT(s.length, 0);
    }
  }
  EXPECT_TRUE(FigureSidesAndDiagonals({0, 1}, {0, 1}).empty());
}

TEST(PickerHandOver, PointsAreScaledToTheWantedSideAndShifted) {
  const std::vector<double> x{100, 100, 0, 0}, y{0, 100, 100, 0};
  using Points = std::vector<std::pair<QString, QString>>;
  EXPECT_EQ(PolygonPoints(x, y, 100, "200", "10", "5"),
            (Points{{"210.00", "5.00"}, {"210.00", "205.00"}, {"10.00", "205.00"}, {"10.00", "5.00"}}));
  // "12,5" typed is 12.5; no wanted length or no side AB leaves the size.
  EXPECT_EQ(PolygonPoints(x, y, 100, "12,5", "", "").at(0), std::make_pair(QString("12.50"), QString("0.00")));
  EXPECT_EQ(PolygonPoints(x, y, 100, "", "1,5", "x").at(1), std::make_pair(QString("101.50"), QString("100.00")));
  EXPECT_EQ(PolygonPoints(x, y, 0, "300", "0", "0").at(1), std::make_pair(QString("100.00"), QString("100.00")));
}

class PickerDbTest : public vls::editor::test::EditorTablesTest {
 protected:
  void SetUp() override {
    if (!SetUpTables({"zakaz", "statuszak"})) return;
    db().exec(QStringLiteral("insert into statuszak(id_statzak, statuszak) values(1, 'new')"));
  }
  qint64 Stored(const QString& numzaks, double day, const QVariant& dkoord, const QString& bform, int steps) {
    return db().insertReturningKey(
        QStringLiteral("insert into zakaz(nik, numzaks, numzak, nsatzak, status, fmultfakt, zakdate, dkoord, bform, "
                       "steps) values('P', ?, 1, 1, 0, 0, ?, ?, ?, ?)"),
        {numzaks, day, dkoord, bform, steps}, QStringLiteral("id_zakaz"));
  }
};

TEST_P(PickerDbTest, StoredSquareIsTakenWithItsSideAB) {
  Stored("1", 45001, "0;0;100;0;100;100;0;100;", "Last=4;", 31);
  RecentOrderPicker picker(db(), vls::orders::RecentOrderList::PolygonPicker);
  ASSERT_TRUE(picker.Search(QString()));
  ASSERT_EQ(picker.CurrentRow(), 0);
  const double wantX[] = {100, 100, 0, 0}, wantY[] = {0, 100, 100, 0};
  ASSERT_EQ(picker.OutlineX().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(picker.OutlineX()[i], wantX[i], 1e-9) << i;
    EXPECT_NEAR(picker.OutlineY()[i], wantY[i], 1e-9) << i;
  }
  EXPECT_DOUBLE_EQ(picker.SideAB(), 100);
  EXPECT_DOUBLE_EQ(picker.Extent().width, 100);
}

// A row whose texts give no outline clears the result: confirming then takes
// nothing, never the previous order's outline.
TEST_P(PickerDbTest, RowWithoutCoordinatesClearsTheResult) {
  Stored("1", 45003, "0;0;100;0;100;100;0;100;", "Last=4;", 31);
  Stored("2", 45002, QVariant(), "", 31);
  Stored("3", 45001, "0;0;", "", 31);
  RecentOrderPicker picker(db(), vls::orders::RecentOrderList::PolygonPicker);
  ASSERT_TRUE(picker.Search(QString()));
  ASSERT_EQ(picker.Rows().size(), 3);
  EXPECT_EQ(picker.OutlineX().size(), 4u);
  for (int row : {1, 2}) {
    picker.Select(0);
    picker.Select(row);
    EXPECT_TRUE(picker.OutlineX().empty()) << row;
    EXPECT_EQ(picker.SideAB(), 0) << row;
  }
  // A search that finds nothing leaves no current row and no outline.
  ASSERT_TRUE(picker.Search(QStringLiteral("nothing like it")));
  EXPECT_EQ(picker.CurrentRow(), -1);
  EXPECT_TRUE(picker.OutlineX().empty());
}

TEST_P(PickerDbTest, FailingStatementLeavesTheListAsItWas) {
  Stored("1", 45001, "0;0;100;0;100;100;0;100;", "Last=4;", 31);
  RecentOrderPicker picker(db(), vls::orders::RecentOrderList::FigurePicker);
  ASSERT_TRUE(picker.Search(QString()));
  db().exec(QStringLiteral("drop table statuszak"));
  QString error;
  EXPECT_FALSE(picker.Search(QStringLiteral("P"), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(picker.Rows().size(), 1);
  EXPECT_EQ(picker.CurrentRow(), 0);
  EXPECT_EQ(picker.OutlineX().size(), 4u);
}

VLS_INSTANTIATE_BACKEND_TEST(PickerDbTest);

// The figure dialog's art pictures come in the order of the picture database
// window, so a picture keeps its place in both lists.
class ArtPictureListTest : public vls::editor::test::EditorTablesTest {
 protected:
  void SetUp() override {
    if (!SetUpTables({"vlnimage"})) return;
    for (const auto& [name, status] :
         {std::pair{"Sky", 0}, std::pair{"Birch", 0}, std::pair{"Ash", 1}, std::pair{"Lake", 0}})
      db().exec(QStringLiteral("insert into vlnimage(filname, status, type) values(?, ?, 2)"),
                {QString::fromLatin1(name), status});
  }
  QStringList Names(int imageOrder) {
    QStringList names;
    for (const vls::editor::shapes::PictureRow& row : vls::editor::shapes::ArtPictures(db(), imageOrder))
      names << row.name;
    return names;
  }
};

TEST_P(ArtPictureListTest, ListedByKeyOrByNameAsTheSettingSays) {
  EXPECT_EQ(Names(1), (QStringList{"Sky", "Birch", "Lake"}));
  EXPECT_EQ(Names(0), (QStringList{"Birch", "Lake", "Sky"}));
  EXPECT_EQ(Names(2), (QStringList{"Birch", "Lake", "Sky"}));
}

VLS_INSTANTIATE_BACKEND_TEST(ArtPictureListTest);

}  // namespace
