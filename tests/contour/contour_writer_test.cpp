// The contour editor's save and re-measure: the drawing text of the drawn
// points (measurements by the hub rule or by the order's measured pairs,
// polygon records in the sense the drawing build gives the room), the one
// update of the order row on SQLite and PostgreSQL, and the round trip
// through the drawing build.

#include "editor/contour/contourdesign.h"
#include "editor/contour/contourwriter.h"
#include "editor/drawingreload.h"
#include "geometry/measurewriter.h"
#include "platform/settings.h"
#include "tests/drawing/drawingtexts.h"
#include "tests/support/schematest.h"
#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vls::editor::contour;

namespace {

ContourDesign Drawn(const DoubleRows& x, const DoubleRows& y, int maxElement = 0) {
  ContourDesign d;
  d.Open(1, QString(), x, y);
  d.MaxElementNumber = maxElement;
  return d;
}

QString PairNames(const std::vector<vls::geo::VertexPair>& pairs) {
  QStringList names;
  for (const auto& p : pairs) names << QStringLiteral("%1_%2").arg(p.from).arg(p.to);
  return names.join(u' ');
}

const QString kRectangleText =
    "Last=4;0_1=300.0000;1_2=400.0000;2_3=300.0000;3_0=400.0000;0_2=500.0000;0_3=400.0000;2_0=500.0000;";

}  // namespace

TEST(ContourSave, RectangleAndInnerSquare) {
  ContourDesign room = Drawn({{0, 300, 300, 0}}, {{0, 0, 400, 400}});
  DrawingTextResult r = SaveText(room);
  EXPECT_EQ(r.text, kRectangleText);

  // The drawn room runs counter-clockwise, which the build mirrors: the
  // square's values are written for the mirrored room, on the right of AB.
  ContourDesign withSquare =
      Drawn({{0, 300, 300, 0}, {100, 200, 200, 100}}, {{0, 0, 400, 400}, {100, 100, 200, 200}}, 3);
  withSquare.KeptRecords = "Form2(25,1,0,0,0,5);";
  r = SaveText(withSquare);
  EXPECT_TRUE(r.mirrored);
  EXPECT_EQ(r.text, kRectangleText + "Form2(25,1,0,0,0,5);" +
                        "Form4(15,2,4,0,4,100.00,100.00,100.00,200.00,200.00,200.00,200.00,100.00);");

  // Clockwise with a vertical AB: v = dx and u = dy as drawn.
  ContourDesign upright =
      Drawn({{0, 0, 400, 400}, {100, 150, 150}, {10, 20}}, {{0, 300, 300, 0}, {100, 100, 150}, {10, 10}});
  r = SaveText(upright);
  EXPECT_FALSE(r.mirrored);
  EXPECT_TRUE(r.text.endsWith("Form1(15,2,3,0,3,100.00,100.00,150.00,100.00,150.00,150.00);")) << r.text.toStdString();

  EXPECT_EQ(SaveText(Drawn({{0, 100}}, {{0, 0}})).messageText, TextOutlineUndefined);
  EXPECT_EQ(SaveText(ContourDesign{}).messageText, TextOutlineUndefined);
  const DrawingTextResult triangle = SaveText(Drawn({{0, 300, 0}}, {{0, 0, 200}}));
  EXPECT_EQ(triangle.text, "Last=3;0_1=300.0000;1_2=360.5551;2_0=200.0000;");
}

TEST(ContourSave, HubPassDiagonals) {
  const std::pair<int, const char*> cases[] = {{3, ""},
                                               {4, "0_2 0_3 2_0"},
                                               {5, "0_2 0_3 0_4 2_0 2_4"},
                                               {6, "0_2 0_3 0_4 0_5 2_0 2_4 2_5 3_0 3_1 3_5"},
                                               {7, "0_2 0_3 0_4 0_5 0_6 2_0 2_4 2_5 2_6 3_0 3_1 3_5 3_6"}};
  for (const auto& [n, names] : cases)
    EXPECT_EQ(PairNames(vls::geo::HubPassDiagonals(n)), QString::fromLatin1(names)) << n;
}

TEST(ContourSave, RebuildCheckFindsAnotherRoom) {
  const DoubleRows x{{0, 300, 300, 0}}, y{{0, 0, 500, 500}};
  EXPECT_GT(RebuildDeviation(kRectangleText, x, y, true, false), 1);
  EXPECT_GT(RebuildDeviation(kRectangleText, x, y, false, false), 1);
  const DoubleRows rx{{0, 300, 300, 0}}, ry{{0, 0, 400, 400}};
  EXPECT_LT(RebuildDeviation(kRectangleText, rx, ry, true, false), 0.05);
}

TEST(ContourRemeasure, MeasuredPairsGetTheDrawnLengths) {
  BuiltDrawing built;
  built.vertexCount = 4;
  built.contourX = {{0, 0, 300, 300}};
  built.measuredDistances = DoubleRows(4, std::vector<double>(4, 0.0));
  auto measure = [&](int i, int j) { built.measuredDistances[i][j] = 1; };
  measure(0, 1);
  measure(1, 2);
  measure(3, 2);  // only below the diagonal
  measure(0, 3);
  measure(0, 2);
  ContourDesign d = Drawn({{0, 310, 310, 0}}, {{0, 0, 400, 400}});
  DrawingTextResult r = RemeasureText(d, built);
  EXPECT_EQ(r.text, "Last=4;0_1=310.0000;0_2=506.0632;3_0=400.0000;1_2=400.0000;2_3=310.0000;");

  ContourDesign five = Drawn({{0, 310, 310, 150, 0}}, {{0, 0, 400, 450, 400}});
  EXPECT_EQ(RemeasureText(five, built).messageText, TextPointCountsDiffer);
  EXPECT_TRUE(RemeasureText(five, built).text.isEmpty());
  EXPECT_EQ(RemeasureText(ContourDesign{}, built).messageText, TextContoursMustMatch);
  built.contourX.clear();
  EXPECT_EQ(RemeasureText(d, built).messageText, TextContoursMustMatch);
}

namespace {

class ContourStoreTest : public vls::test::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped()) return;
    vls::test::CreateTables(db(), {"zakaz", "client", "vlnimage", "applyimage"});
    settings.f_Peres = true;
  }

  qint64 Order(const QString& bform) {
    return db().insertReturningKey(
        QStringLiteral("insert into zakaz (bform, steps, dkoord, canupdate, status) values (?, 7, '1;2;', 0, 0)"),
        {bform}, QStringLiteral("id_zakaz"));
  }
  QVariant Column(qint64 id, const char* column) {
    return db().scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(QLatin1StringView(column)), {id});
  }

  // Builds the order's drawing from its row, as the construction tab does.
  const vls::drawing::DrawingState& Rebuilt(qint64 id) {
    m_reload = std::make_unique<vls::editor::DrawingReload>(db(), vls::test::RussianTexts(), settings);
    m_reload->SolveFromMeasurements();
    const vls::editor::ReloadOutcome out = m_reload->Run(id, vls::editor::ReloadInputs{});
    EXPECT_TRUE(out.ran);
    return m_reload->Drawing();
  }

  vls::Settings settings;
  std::unique_ptr<vls::editor::DrawingReload> m_reload;
};

// Distances of point p from A and from the line AB of an outline.
std::pair<double, double> FromAAndAB(const std::vector<double>& ox, const std::vector<double>& oy, double px,
                                     double py) {
  const double ux = ox[1] - ox[0], uy = oy[1] - oy[0];
  const double len = std::hypot(ux, uy);
  const double dx = px - ox[0], dy = py - oy[0];
  return {std::hypot(dx, dy), std::fabs(dx * uy - dy * ux) / len};
}

bool Inside(const std::vector<double>& ox, const std::vector<double>& oy, double px, double py) {
  bool in = false;
  for (size_t i = 0, j = ox.size() - 1; i < ox.size(); j = i++)
    if ((oy[i] > py) != (oy[j] > py) && px < (ox[j] - ox[i]) * (py - oy[i]) / (oy[j] - oy[i]) + ox[i]) in = !in;
  return in;
}

}  // namespace

TEST_P(ContourStoreTest, SaveWritesOneUpdateOnlyWhileTheRowIsUnchanged) {
  const QString opened = "Last=4;0_1=1;Form7(25,1,0,0,0,5);";
  const qint64 id = Order(opened);
  EXPECT_TRUE(StoreDrawingText(db(), id, opened, kRectangleText));
  EXPECT_EQ(Column(id, "bform").toString(), kRectangleText);
  EXPECT_EQ(Column(id, "steps").toInt(), 31);
  EXPECT_TRUE(Column(id, "dkoord").isNull());
  EXPECT_EQ(Column(id, "canupdate").toInt(), 1);

  EXPECT_FALSE(StoreDrawingText(db(), id, opened, "Last=3;")) << "the row holds another text now";
  EXPECT_EQ(Column(id, "bform").toString(), kRectangleText);

  db().exec("update zakaz set bform=null where id_zakaz=?", {id});
  EXPECT_TRUE(StoreDrawingText(db(), id, QString(), "Last=3;'quoted';"));
  EXPECT_EQ(Column(id, "bform").toString(), "Last=3;'quoted';");
}

TEST_P(ContourStoreTest, InnerContoursStayInsideInBothSenses) {
  struct Room {
    const char* name;
    std::vector<double> x, y, ix, iy;
  };
  const Room rooms[] = {
      {"rectangle", {0, 300, 300, 0}, {0, 0, 400, 400}, {100, 200, 200, 100}, {100, 100, 200, 200}},
      {"L", {0, 400, 400, 200, 200, 0}, {0, 0, 200, 200, 400, 400}, {50, 150, 100}, {50, 50, 150}},
  };
  for (const Room& room : rooms)
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(std::string(room.name) + (reversed ? " clockwise" : " counter-clockwise"));
      std::vector<double> x = room.x, y = room.y;
      if (reversed) {
        std::reverse(x.begin() + 1, x.end());
        std::reverse(y.begin() + 1, y.end());
      }
      ContourDesign d = Drawn({x, room.ix}, {y, room.iy});
      const DrawingTextResult r = SaveText(d);
      ASSERT_FALSE(r.text.isEmpty()) << testing::PrintToString(r.messageText);
      const qint64 id = Order(QString());
      ASSERT_TRUE(StoreDrawingText(db(), id, QString(), r.text));
      const vls::drawing::DrawingState& s = Rebuilt(id);
      ASSERT_GE(s.ContourX.size(), 2u);
      const auto& ox = s.ContourX[0];
      const auto& oy = s.ContourY[0];
      ASSERT_EQ(ox.size(), x.size());
      ASSERT_EQ(s.ContourX[1].size(), room.ix.size());
      for (size_t i = 0; i < room.ix.size(); ++i) {
        const auto drawn = FromAAndAB(x, y, room.ix[i], room.iy[i]);
        const double bx = s.ContourX[1][i], by = s.ContourY[1][i];
        const auto built = FromAAndAB(ox, oy, bx, by);
        EXPECT_NEAR(built.first, drawn.first, 0.05) << i;
        EXPECT_NEAR(built.second, drawn.second, 0.05) << i;
        EXPECT_TRUE(Inside(ox, oy, bx, by)) << i;
      }
    }
}

VLS_INSTANTIATE_BACKEND_TEST(ContourStoreTest);

TEST(ContourSave, NotchedRoomThatRebuildsConvexIsRefused) {
  // The lengths of a room with a notch in AC also fit the room with the
  // notch turned outwards, which is what the build makes of them.
  for (const double notch : {100.0, 20.0}) {
    const DrawingTextResult r = SaveText(Drawn({{0, 150, 300, 300, 0}}, {{0, notch, 0, 300, 300}}));
    EXPECT_EQ(r.messageText, TextNotRebuilt) << notch;
    EXPECT_TRUE(r.text.isEmpty());
  }
}
