// The drawing build of an order row stored in a real database: what it writes
// back (dkoord, steps, deltaform, canupdate), what it leaves in the drawing
// state and the report, and how it reports failures.

#include "construct/drawing/orderdrawingbuild.h"
#include "construct/drawing/orderrow.h"
#include "construct/drawing/picturenames.h"
#include "construct/drawing/pointlabels.h"
#include "construct/drawing/progress.h"
#include "construct/vlsconstructunit.h"
#include "geometry/recordparser.h"
#include "platform/prompt.h"
#include "platform/rowset.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"
#include "tests/drawing/drawingtexts.h"
#include "tests/support/schematest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace vls::drawing;

namespace {

// A 400 x 300 room measured with both diagonals.
const QString kRectangle = QStringLiteral("Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;1_3=500;");
// Four x;y pairs for A, B, C and D: (0,0), (0,300), (400,300), (400,0). The numbers carry no
// decimals, while a solve writes four, as in 300.0000, so comparing the column with this text also
// shows whether a build has rewritten it.
const QString kRectangleCoordinates = QStringLiteral("0;0;0;300;400;300;400;0;");

// A convex room of n corners measured by its sides and every diagonal.
QString FullyMeasuredRoom(int n) {
  std::vector<double> x, y;
  for (int i = 0; i < n; ++i) {
    // The negative angle makes the corners run clockwise from the rightmost point. They lie on an
    // ellipse with half axes 380 and 270, each coordinate rounded to one decimal.
    const double t = -2 * std::numbers::pi * i / n;
    x.push_back(std::round(3800 * std::cos(t)) / 10);
    y.push_back(std::round(2700 * std::sin(t)) / 10);
  }
  // Each pair is written once with the smaller index first, so the closing side of a 20-corner
  // room is 0_19, not 19_0 as in kRectangle's 3_0. Twenty corners give 190 measures. Each distance
  // is rounded to 0.1 again, so the measures agree with one another only to within that rounding.
  QString text = QStringLiteral("Last=%1;").arg(n);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      text += QStringLiteral("%1_%2=%3;").arg(i).arg(j).arg(std::round(std::hypot(x[i] - x[j], y[i] - y[j]) * 10) / 10);
  return text;
}

// The progress window as the build sees it; asks to stop at poll `stopAt`.
class RecordingProgress : public BuildProgress {
 public:
  void SetText(const QString& text) override { texts.append(text); }
  void SetPosition(int) override {}
  void Show() override { ++shows; }
  void Close() override { ++closes; }
  void AllowCancel(bool allow) override { cancelAllowed = allow; }
  // Counts the poll before deciding, so with stopAt 5 the polls 1 to 4 return true and the fifth
  // returns false, as does any later one. A stopAt of 0 never asks to stop.
  bool Continue(double) override {
    ++polls;
    // Catches a solve that polls before it has allowed cancelling or after it has withdrawn that.
    // The tests expect this count to stay 0.
    if (!cancelAllowed) ++pollsWithoutCancel;
    return stopAt == 0 || polls < stopAt;
  }
  int stopAt = 0;
  int shows = 0, closes = 0, polls = 0, pollsWithoutCancel = 0;
  bool cancelAllowed = false;
  QStringList texts;
};

// Runs each test against a real database backend. The engine, parser, settings, view and state
// belong to the fixture and outlive a single build, so a second Build in the same test starts from
// what the first one left. Several tests depend on that.
class OrderDrawingBuildTest : public vls::test::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    // A skip raised in the base SetUp ends only that function, not this one. Without this check
    // the tables would be created even though the base has already skipped the test.
    if (IsSkipped()) return;
    vls::test::CreateTables(db(), {"zakaz", "vlnimage", "applyimage"});
    settings.f_Peres = true;
  }

  // Inserts one order and returns its key. An empty dkoord is stored as NULL, meaning that no
  // coordinates exist yet. canupdate starts at 0, so a test can tell whether a build has raised
  // the upload mark.
  qint64 Order(const QString& bform, const QString& dkoord, int steps, const QString& qang = QString()) {
    return db().insertReturningKey(
        QStringLiteral("insert into zakaz (bform, dkoord, steps, qang, canupdate, status) values (?, ?, ?, ?, 0, 0)"),
        {bform, dkoord.isEmpty() ? QVariant() : QVariant(dkoord), steps, qang}, QStringLiteral("id_zakaz"));
  }

  // A column name cannot be bound as a query parameter, so it is put into the SQL text and must be
  // a literal from the test. The key is bound as usual.
  QVariant Column(qint64 id, const char* column) {
    return db().scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(QLatin1StringView(column)), {id});
  }

  // Makes a new store, picture lookup and builder for every call, so whatever carries over between
  // two builds does so through the row or through the fixture's members. Settings, view and
  // progress must be changed before the call.
  DrawingBuildReport Build(qint64 id) {
    OrderDrawingStore store(db());
    DatabasePictureNames pictures(db());
    OrderDrawingBuilder builder(engine, parser, vls::test::RussianTexts(), settings);
    builder.SetPrompt(&prompt);
    builder.SetPictures(&pictures);
    builder.SetProgress(progress);
    return builder.Build(store, id, view, state);
  }

  CVLSConstruct engine;
  RecordParser parser;
  vls::Settings settings;
  vls::ScriptedPrompt prompt;
  DrawingViewInputs view;
  // Both input and output of a build: tests set requests such as SolveRequested here, and the
  // build leaves its drawing and its flags for the next build here.
  DrawingState state;
  // Null unless a test sets it. A test that points it at a local window must set it again before
  // building once that window is gone.
  BuildProgress* progress = nullptr;
};

TEST_P(OrderDrawingBuildTest, FirstBuildMarksTheStateAndBuildsTheElementsInTheSameRun) {
  // Steps begin at 4 and end at 28, so this one run adds the bits 8 and 16. Form1 is a removed
  // corner at index 2, which is C.
  const qint64 id = Order(kRectangle + QStringLiteral("Form1(10,1,0,2);"), kRectangleCoordinates, 4);
  const DrawingBuildReport report = Build(id);
  ASSERT_TRUE(report.errors.isEmpty()) << report.errors.join(u'\n').toStdString();
  EXPECT_TRUE(state.DrawingValid);
  EXPECT_EQ(Column(id, "steps").toInt(), 28);
  EXPECT_EQ(Column(id, "deltaform").toDouble(), 0.0);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 0);                      // derived columns leave the upload mark alone
  EXPECT_EQ(Column(id, "dkoord").toString(), kRectangleCoordinates);  // no solve was asked for
  EXPECT_TRUE(report.stepsStored);
  EXPECT_EQ(report.storedSteps, 28);  // the caller's copy of the row follows without reading it again
  EXPECT_FALSE(report.coordinatesStored);
  EXPECT_EQ(state.LegendLines, QStringList{"Удаленный угол -C"});
  // The outline is the only contour, and it drops from four points to three because the element
  // was already applied in this first run.
  EXPECT_EQ(state.ContourX.size(), 1u);
  EXPECT_EQ(state.ContourX[0].size(), 3u);  // corner C removed
  EXPECT_EQ(report.deviationCaption, QStringLiteral("Ошибка построения: 0 %"));
  EXPECT_TRUE(report.shapesTabEnabled && report.cuttingTabEnabled && report.mountingTabEnabled);
}

// A caller that read the whole row already (the reload) builds from it: the
// same drawing and the same writes as the build that reads the row itself.
TEST_P(OrderDrawingBuildTest, BuildFromTheCallersRowMatchesTheBuildThatReadsIt) {
  const QString text = kRectangle + QStringLiteral("Form1(10,1,0,2);");
  // Two rows with equal content are needed because a build writes to its row. Building one row
  // twice would give the second run steps that are already 28, and nothing left to store.
  const qint64 byKey = Order(text, kRectangleCoordinates, 4, QStringLiteral("1;"));
  const qint64 byRow = Order(text, kRectangleCoordinates, 4, QStringLiteral("1;"));
  const DrawingBuildReport expected = Build(byKey);

  // A separate state keeps the second build from inheriting anything from the first, whose result
  // stays in the fixture's state for the comparison.
  DrawingState fromRow;
  const vls::RowSet row = db().query(QStringLiteral("select * from zakaz where id_zakaz=?"), {byRow});
  OrderDrawingStore store(db());
  DatabasePictureNames pictures(db());
  OrderDrawingBuilder builder(engine, parser, vls::test::RussianTexts(), settings);
  builder.SetPrompt(&prompt);
  builder.SetPictures(&pictures);
  const DrawingBuildReport report = builder.Build(store, OrderDrawingRowOf(row), view, fromRow);

  ASSERT_TRUE(report.errors.isEmpty()) << report.errors.join(u'\n').toStdString();
  EXPECT_EQ(report.stepsStored, expected.stepsStored);
  EXPECT_EQ(report.storedSteps, expected.storedSteps);
  EXPECT_EQ(report.deviationCaption, expected.deviationCaption);
  EXPECT_EQ(report.angleQuestions.lines, expected.angleQuestions.lines);
  EXPECT_EQ(report.angleQuestions.checked, expected.angleQuestions.checked);
  // Compares the rows as stored, so a difference in the writes shows up even if both reports
  // agree.
  for (const char* column : {"steps", "dkoord", "deltaform", "canupdate"})
    EXPECT_EQ(Column(byRow, column).toString(), Column(byKey, column).toString()) << column;
  EXPECT_EQ(fromRow.VertexX, state.VertexX);
  EXPECT_EQ(fromRow.VertexY, state.VertexY);
  EXPECT_EQ(fromRow.ContourX, state.ContourX);
  EXPECT_EQ(fromRow.LegendLines, state.LegendLines);
}

// A figure names its side by the points the figures before it left: on the
// last side of an outline that an arc on AB lengthened, the side ends at A,
// not at the first point of a cut-out after the outline.
TEST_P(OrderDrawingBuildTest, AFigureOnTheLastSideOfALengthenedOutlineIsNamedToA) {
  const QString arc = QStringLiteral("Form1(4,0,0,0,20.0000,200.0000,50.0000,10,0.0000);");
  const QString hole = QStringLiteral("Form2(6,2,2,0,150.0000,150.0000,0.0000,30.0000,2,20);");
  // This first build only finds out how many points the arc adds to the outline. The rectangle of
  // the second build needs that count to name the last side by its index.
  Build(Order(kRectangle + arc + hole, kRectangleCoordinates, 4));
  ASSERT_EQ(state.ContourX.size(), 2u);
  const int outline = static_cast<int>(state.ContourX[0].size());
  ASSERT_GT(outline, 4) << "the arc added its points";
  const QString last = PointLabel(outline - 1, false);
  // Sides are numbered by their first point, so the last side of an outline with n points has
  // index n - 1 and closes to A. In the plain rectangle that is side 3, DA.
  const QString rectangle = QStringLiteral("Form3(1,0,0,%1,10.0000,0.0000,0.0000,50.0000,20.0000);").arg(outline - 1);
  Build(Order(kRectangle + arc + hole + rectangle, kRectangleCoordinates, 4));
  ASSERT_EQ(state.LegendLines.size(), 3);
  EXPECT_TRUE(state.LegendLines[2].contains(last + QStringLiteral("A=")))
      << state.LegendLines[2].toStdString() << ", side " << last.toStdString() << "A";
  // The label at index n is the one a running count would give to the point after the outline, so
  // finding it here would mean that the side was not closed to A.
  EXPECT_FALSE(state.LegendLines[2].contains(last + PointLabel(outline, false) + u'='))
      << state.LegendLines[2].toStdString();
}

// The failures the window tells speak the interface language.
TEST_P(OrderDrawingBuildTest, FailuresAreToldInTheInterfaceLanguage) {
  // The table is a copy switched to English, and the builder is made by hand because the Build
  // helper passes the Russian texts.
  vls::TextTable english = vls::test::RussianTexts();
  english.setSlot(vls::SlotEnglish);
  OrderDrawingStore store(db());
  OrderDrawingBuilder builder(engine, parser, english, settings);
  // This test inserts a single order, so a key 100 above it belongs to no row.
  const qint64 gone = Order(kRectangle, QString(), 4) + 100;
  const DrawingBuildReport missing = builder.Build(store, gone, view, state);
  EXPECT_EQ(missing.errors, QStringList{QStringLiteral("Order %1 was not found").arg(gone)});
}

TEST_P(OrderDrawingBuildTest, BuildWithNothingChangedWritesNothing) {
  const qint64 id = Order(kRectangle, kRectangleCoordinates, 28);
  // The first build settles the derived columns, which the inserted row does not have yet. Only
  // the second build can show that an unchanged order causes no write.
  Build(id);
  db().exec(QStringLiteral("update zakaz set canupdate=0 where id_zakaz=?"), {id});
  const DrawingBuildReport again = Build(id);
  EXPECT_FALSE(again.stepsStored || again.coordinatesStored || again.deviationStored);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 0);
}

TEST_P(OrderDrawingBuildTest, RequestedSolveStoresTheNormalisedCoordinates) {
  const qint64 id = Order(kRectangle, QString(), 28);
  // Without this request the build would not solve, even though dkoord is NULL. A solve that
  // succeeds clears the flag, as checked below, so each further solve has to be asked for again.
  state.SolveRequested = true;
  const DrawingBuildReport report = Build(id);
  ASSERT_TRUE(report.solved);
  EXPECT_TRUE(report.coordinatesStored);
  EXPECT_FALSE(state.SolveRequested);
  // Vertex A at the origin, B straight above it, clockwise.
  EXPECT_EQ(Column(id, "dkoord").toString(),
            QStringLiteral("0.0000;0.0000;0.0000;300.0000;400.0000;300.0000;400.0000;0.0000;"));
  EXPECT_EQ(Column(id, "canupdate").toInt(), 0);
  EXPECT_TRUE(report.unsolvedAnglesText.startsWith(QStringLiteral("Нерассчитанные Углы:A B C D")));
}

TEST_P(OrderDrawingBuildTest, KeepCoordinatesBitNeverStoresThem) {
  // The same row as in the solve test but with the keep bit added to 28. The solved drawing is
  // still usable in memory, while the column stays NULL.
  const qint64 id = Order(kRectangle, QString(), 28 | vls::OrderSteps::CoordinatesKept);
  state.SolveRequested = true;
  const DrawingBuildReport report = Build(id);
  EXPECT_TRUE(state.DrawingValid);
  EXPECT_FALSE(report.coordinatesStored);
  EXPECT_TRUE(Column(id, "dkoord").isNull());
}

TEST_P(OrderDrawingBuildTest, IncompleteStoredTextIsSolvedAtTheNextRequestedBuild) {
  // Five numbers make two and a half points, where four vertices need eight numbers.
  const qint64 id = Order(kRectangle, QStringLiteral("0;0;0;300;400;"), 28);
  const DrawingBuildReport first = Build(id);
  EXPECT_FALSE(state.DrawingValid);
  EXPECT_TRUE(first.constructionFailed);
  // The failed build leaves this flag in the state, and the second build relies on it to solve
  // instead of reading the same broken text again. A successful solve clears it.
  EXPECT_TRUE(state.IgnoreStoredCoordinates);
  EXPECT_FALSE(first.deviationStored);
  state.SolveRequested = true;
  const DrawingBuildReport second = Build(id);
  EXPECT_TRUE(second.solved);
  EXPECT_TRUE(state.DrawingValid);
  EXPECT_FALSE(state.IgnoreStoredCoordinates);
}

TEST_P(OrderDrawingBuildTest, TriangleWithBrokenSidesIsShownAndNotBuilt) {
  // The sides 100 and 100 together reach 200, short of the third side of 500, so no triangle
  // closes. The user is asked once, and steps stay at 4 because nothing was built.
  const qint64 id = Order(QStringLiteral("Last=3;0_1=100;1_2=100;0_2=500;"), QString(), 4);
  const DrawingBuildReport report = Build(id);
  EXPECT_FALSE(state.DrawingValid);
  ASSERT_EQ(prompt.asked().size(), 1);
  EXPECT_EQ(prompt.asked()[0].text, QStringLiteral("Стороны треугольника ABC заданы с ошибками"));
  EXPECT_EQ(Column(id, "steps").toInt(), 4);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 0);
  EXPECT_TRUE(report.deviationCaption.isEmpty());
}

TEST_P(OrderDrawingBuildTest, TriangleOfOverflowingSidesIsNotBuilt) {
  // As plain numbers these sides make a valid equilateral triangle, but 1e308 + 1e308 exceeds the
  // largest double, about 1.8e308, and becomes infinite. The refusal must therefore cover overflow
  // as well as sides that are too short.
  const qint64 id = Order(QStringLiteral("Last=3;0_1=1e308;1_2=1e308;0_2=1e308;"), QString(), 4);
  const DrawingBuildReport report = Build(id);
  EXPECT_FALSE(state.DrawingValid);
  EXPECT_TRUE(report.constructionFailed);
  EXPECT_FALSE(report.cuttingTabEnabled || report.mountingTabEnabled);
  ASSERT_EQ(prompt.asked().size(), 1);
  EXPECT_EQ(prompt.asked()[0].text, QStringLiteral("Стороны треугольника ABC заданы с ошибками"));
  for (size_t i = 0; i < state.VertexX.size(); ++i)
    EXPECT_TRUE(std::isfinite(state.VertexX[i]) && std::isfinite(state.VertexY[i])) << i;
}

TEST_P(OrderDrawingBuildTest, FigureThatOverflowsFailsTheBuildAndKeepsNoPointAtInfinity) {
  // The circle before the overflowing record is valid by itself. It is there to show that a
  // failing figure also takes back the figures applied before it, which is why one contour and no
  // element contours remain.
  const qint64 id = Order(kRectangle + QStringLiteral("Form1(6,2,0,1,50,30,0,10,2,8);Form2(11,1,2,1,2,1e308,-1e308);"),
                          kRectangleCoordinates, 28);
  const DrawingBuildReport report = Build(id);
  EXPECT_FALSE(state.DrawingValid);
  EXPECT_TRUE(report.constructionFailed);
  EXPECT_FALSE(report.shapesTabEnabled || report.cuttingTabEnabled || report.mountingTabEnabled);
  EXPECT_TRUE(report.messages.contains(QStringLiteral("Ошибка построения: Form2(11,1,2,1,2,1e308,-1e308)")))
      << report.messages.join(u'\n').toStdString();
  // What the views may still show is the outline alone, all of it finite.
  ASSERT_EQ(state.ContourX.size(), 1u);
  EXPECT_EQ(state.ContourX[0].size(), 4u);
  for (const auto* rows : {&state.ContourX, &state.ContourY, &state.LineX, &state.SecondLineX})
    for (const auto& row : *rows)
      for (double v : row) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(state.ElementContours.size(), 0);
  EXPECT_TRUE(report.deviationCaption.isEmpty());
}

TEST_P(OrderDrawingBuildTest, WithoutTheBuildBitNothingIsBuilt) {
  // Steps 3 has only the bits 1 and 2 set. The bit of value 4, present in the rows that do build,
  // is missing, so valid sides and coordinates are not enough to get a drawing.
  const qint64 id = Order(kRectangle, kRectangleCoordinates, 3);
  const DrawingBuildReport report = Build(id);
  EXPECT_TRUE(report.clearShapesPicture);
  EXPECT_FALSE(state.DrawingValid);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 0);
}

TEST_P(OrderDrawingBuildTest, DeviationIsStoredAsReported) {
  // Side BC drawn 2 cm longer than measured: 0.5 % on one pair of six.
  const qint64 id = Order(QStringLiteral("Last=4;0_1=300;1_2=398;2_3=300;3_0=400;"), kRectangleCoordinates, 28);
  const DrawingBuildReport report = Build(id);
  // BC is drawn 400 and measured 398, so the deviation is 2 / 398 * 100 = 0.5025 %. It is taken
  // relative to the measured length, not the drawn one. The caption rounds it to 0.5, while the
  // column keeps the full value.
  EXPECT_NEAR(report.deviation.reported, 0.5025125628140703, 1e-12);
  EXPECT_NEAR(Column(id, "deltaform").toDouble(), 0.50251256281407, 1e-14);
  EXPECT_EQ(report.deviationCaption, QStringLiteral("Ошибка построения: 0.5 %"));
  // One text for each measured pair. BC comes third, as in the order 0_1, 0_3, 1_2, 2_3, although
  // it is second in the drawing text.
  ASSERT_EQ(report.pairTexts.size(), 4);
  EXPECT_EQ(report.pairTexts[2].second, QStringLiteral("BC:398.0=> 400.0 [+0.5 %]") + QString(13, u' '));
}

TEST_P(OrderDrawingBuildTest, CheckedAngleQuestionMirrorsItsVertex) {
  // No diagonal: every vertex is asked about; line 2 (vertex C) is checked.
  const qint64 id = Order(QStringLiteral("Last=4;0_1=100;1_2=100;2_3=100;3_0=100;"),
                          QStringLiteral("0;0;0;100;100;100;100;0;"), 28, QStringLiteral("2,"));
  const DrawingBuildReport report = Build(id);
  EXPECT_TRUE(report.angleQuestionsVisible);
  EXPECT_EQ(report.angleQuestions.lines, (QStringList{"A", "B", "C", "D"}));
  // C mirrored in the line BD falls onto A.
  EXPECT_NEAR(state.VertexX[2], state.VertexX[0], 1e-9);
  // With B at (0,100) and D at (100,0), the mirror line is x + y = 100, which takes C from
  // (100,100) to (0,0). The check compares with A and not with zero, so it holds wherever the
  // drawing is placed.
  EXPECT_NEAR(state.VertexY[2], state.VertexY[0], 1e-9);
}

TEST_P(OrderDrawingBuildTest, ViewsChoosersAndShapeListsAfterTheBuild) {
  const qint64 id = Order(kRectangle + QStringLiteral("Form1(55,0,0,0,0,0,300,400);"), kRectangleCoordinates, 28);
  // The Order helper does not fill these columns, so they are set afterwards and before the build.
  db().exec(QStringLiteral("update zakaz set drawturn=?, dom=? where id_zakaz=?"),
            {1.5707963267948966, QStringLiteral("12"), id});
  settings.save_measures = 1;
  const DrawingBuildReport report = Build(id);
  // A quarter turn: the 400 x 300 room stands 300 wide and 400 high.
  EXPECT_NEAR(state.DrawingRotation, M_PI / 2, 1e-15);
  EXPECT_NEAR(state.DrawingWidth, 300, 1e-9);
  EXPECT_NEAR(state.DrawingHeight, 400, 1e-9);
  // The turn changes the drawing in the state only. The stored coordinates stay unturned,
  // otherwise every build would turn the room once more.
  EXPECT_EQ(Column(id, "dkoord").toString(), kRectangleCoordinates);
  EXPECT_EQ(report.choosers.pointNames, (QStringList{"A", "B", "C", "D"}));
  EXPECT_EQ(report.choosers.sideNames, (QStringList{"AB", "BC", "CD", "DA"}));
  EXPECT_EQ(report.choosers.pointMaximum, 3);
  EXPECT_EQ(report.choosers.seamPairMaximum, 7);
  EXPECT_EQ(report.choosers.elementCountCaption, QStringLiteral("Дополнения: 1"));
  EXPECT_EQ(report.choosers.contourNames, QStringList{"Внешний контур"});
  ASSERT_EQ(state.OutlineContours.size(), 1);
  EXPECT_EQ(state.OutlineContours.at(0)->Points.size(), 4);
  EXPECT_EQ(state.OutlineContours.at(0)->Points[3].name, QStringLiteral("D"));
  EXPECT_EQ(state.ContourPointIndex.size(), 4u);
  EXPECT_EQ(state.ShapesRulers.Shapes.size(), 1);  // the dimension record, stored in the drawing
  EXPECT_EQ(state.ElementLines.size(), 0);
}

TEST_P(OrderDrawingBuildTest, FiguresOfTheDrawingTextMakeTheContoursAndLines) {
  const qint64 id = Order(kRectangle + QStringLiteral("Form1(6,2,0,1,50,30,0,10,2,8);Form2(11,0,2,1,2,20,20);"),
                          kRectangleCoordinates, 28);
  const DrawingBuildReport report = Build(id);
  ASSERT_TRUE(report.errors.isEmpty());
  // The outline and the circle are the two contours. The transition adds points to the outline and
  // a line, but no contour of its own.
  EXPECT_EQ(state.ContourCount, 2);
  EXPECT_EQ(state.ContourNames, (QStringList{"Внешний контур", "Круг (вырез) BC"}));
  EXPECT_EQ(report.choosers.contourNames, state.ContourNames);
  EXPECT_EQ(state.ContourX[0].size(), 6u);  // the transition from B to C adds two points
  EXPECT_DOUBLE_EQ(state.TransitionWallLength, 400);
  EXPECT_EQ(state.ElementLines.size(), 1);  // the wall under the transition
  // The circle of radius 10 is drawn as a regular polygon with 8 sides, each 2 * 10 * sin(pi / 8)
  // long. Eight of them give 16 * 10 * sin(pi / 8), about 61.2, slightly less than the true
  // circumference of 62.8.
  EXPECT_NEAR(state.CurveLength, 16 * 10 * std::sin(M_PI / 8), 1e-9);
  EXPECT_EQ(state.CurvePointCount, 8);
  // Six points of the changed outline and eight of the circle: the chooser offers the points of
  // all contours.
  EXPECT_EQ(report.choosers.pointNames.size(), 14);
}

TEST_P(OrderDrawingBuildTest, FailedWriteIsReportedAndTheBuildGoesOn) {
  if (isPostgres()) GTEST_SKIP() << "the refusing trigger is written for SQLite";
  const qint64 id = Order(kRectangle + QStringLiteral("Form1(10,1,0,2);"), kRectangleCoordinates, 4);
  // The trigger refuses updates only, so the order can still be read. Steps have to change from 4
  // to 28 here, so the build is certain to attempt a write.
  db().exec(QStringLiteral("create trigger refuse before update on zakaz begin select raise(abort, 'locked'); end"));
  const DrawingBuildReport report = Build(id);
  EXPECT_FALSE(report.errors.isEmpty());
  EXPECT_FALSE(report.stepsStored);
  // The drawing comes from memory and does not depend on the write, so a locked row costs the
  // stored values but not the picture or the tabs.
  EXPECT_TRUE(state.DrawingValid);
  EXPECT_TRUE(report.mountingTabEnabled);
}

TEST_P(OrderDrawingBuildTest, DeviationLabelTurnsRedOnlyWhenTheDeviationIsStored) {
  if (isPostgres()) GTEST_SKIP() << "the refusing trigger is written for SQLite";
  // The stored layout is 500 across, the diagonal measured 520: 4 % off.
  const QString measured = QStringLiteral("Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=520;");
  // The order with the working write comes first, since the trigger created later blocks updates
  // to every order in the table.
  const qint64 stored = Order(measured, kRectangleCoordinates, 28);
  const DrawingBuildReport red = Build(stored);
  ASSERT_TRUE(red.errors.isEmpty());
  EXPECT_TRUE(red.deviation.labelRed);
  EXPECT_TRUE(red.deviation.canvasRed);

  const qint64 refused = Order(measured, kRectangleCoordinates, 28);
  db().exec(QStringLiteral("create trigger refuse before update on zakaz begin select raise(abort, 'locked'); end"));
  const DrawingBuildReport plain = Build(refused);
  EXPECT_FALSE(plain.errors.isEmpty());
  // The label follows the result of the write: deviation and caption match those of the first
  // order, yet the label stays plain because the value did not reach the row.
  EXPECT_FALSE(plain.deviationStored);
  EXPECT_FALSE(plain.deviation.labelRed);
  EXPECT_TRUE(plain.deviation.canvasRed);  // the picture's line is painted before the write
  EXPECT_EQ(plain.deviationCaption, red.deviationCaption);
  EXPECT_TRUE(plain.cuttingTabEnabled);
}

TEST_P(OrderDrawingBuildTest, MissingOrderOrOrderNotLoaded) {
  EXPECT_FALSE(Build(12345).ran);
  // A view without a loaded order is a normal situation, so the build stops quietly, without an
  // error, even though the row exists.
  view.OrderLoaded = false;
  const qint64 id = Order(kRectangle, kRectangleCoordinates, 28);
  const DrawingBuildReport report = Build(id);
  EXPECT_FALSE(report.ran);
  EXPECT_TRUE(report.errors.isEmpty());
}

// The build of an order that places no room (a new order, one whose sides
// are not measured yet) after the build of a room leaves nothing of that
// room: no vertex, contour, figure or line that a view, an editor or an
// export could take as the new order's.
TEST_P(OrderDrawingBuildTest, AnOrderWithoutARoomKeepsNothingOfTheRoomBuiltBefore) {
  const struct {
    const char* what;
    QString bform;
    int steps;
  } cases[] = {
      {"a new order", QStringLiteral("Last=4;"), 3},
      {"one side measured", QStringLiteral("Last=4;0_1=300;"), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds a room with a circle and a transition first. The assertions after it make sure that
    // contours, elements and a valid drawing are really there, since otherwise the checks for
    // emptiness would prove nothing.
    ASSERT_TRUE(Build(Order(kRectangle + QStringLiteral("Form1(6,2,0,1,50,30,0,10,2,8);Form2(11,0,2,1,2,20,20);"),
                            kRectangleCoordinates, 28))
                    .ran);
    ASSERT_TRUE(state.DrawingValid);
    ASSERT_FALSE(state.ContourX.empty());
    ASSERT_GT(state.ElementContours.size() + state.ElementLines.size(), 0);
    // Uses the same state as the room. Neither order has the build bit, so the state has to be
    // emptied even on the path that builds nothing.
    Build(Order(c.bform, QString(), c.steps));
    EXPECT_FALSE(state.DrawingValid);
    EXPECT_TRUE(state.ContourX.empty() && state.ContourY.empty());
    // The list of vertices may keep a length, as long as none of them counts as placed.
    EXPECT_TRUE(std::none_of(state.VertexPlaced.begin(), state.VertexPlaced.end(), [](bool p) { return p; }));
    EXPECT_TRUE(state.ElementContours.size() == 0);
    EXPECT_TRUE(state.ElementLines.size() == 0);
    EXPECT_TRUE(state.CutShapes.size() == 0);
  }
}

TEST_P(OrderDrawingBuildTest, OutlinesFromTwentyOneVerticesShowTheProgressWhileSolving) {
  // The two sizes sit on either side of the limit: 20 corners solve without a window or a poll, 21
  // show the window once and poll it.
  for (const int n : {20, 21}) {
    SCOPED_TRACE(n);
    RecordingProgress window;
    progress = &window;
    const qint64 id = Order(FullyMeasuredRoom(n), QString(), 28);
    // The solve of the previous round cleared the request, so it is set again for each size.
    state.SolveRequested = true;
    const DrawingBuildReport report = Build(id);
    EXPECT_TRUE(report.solved);
    EXPECT_FALSE(report.cancelled);
    EXPECT_EQ(window.shows, n >= 21 ? 1 : 0);
    EXPECT_EQ(window.polls > 0, n >= 21);
    EXPECT_EQ(window.pollsWithoutCancel, 0);
    EXPECT_FALSE(window.cancelAllowed);  // only while the solve runs
    EXPECT_GE(window.closes, 1);
    if (n >= 21) {
      // value(0) gives an empty string when no text was set, so a silent window fails the
      // comparison instead of reading past the end of the list.
      EXPECT_EQ(window.texts.value(0), QStringLiteral("Построение"));
    }
  }
}

TEST_P(OrderDrawingBuildTest, StoppedSolveLeavesThePreviousDrawingAndTheRow) {
  const qint64 id = Order(FullyMeasuredRoom(22), QString(), 28);
  state.SolveRequested = true;
  ASSERT_TRUE(Build(id).solved);
  // Copies, not references, because the stopped build works on the same state and any change it
  // made would otherwise go unnoticed.
  const std::vector<double> x = state.VertexX, y = state.VertexY;
  const DoubleRows contours = state.ContourX;
  const qsizetype outlines = state.OutlineContours.size();
  const QString stored = Column(id, "dkoord").toString();
  ASSERT_FALSE(stored.isEmpty());

  // The measurer adds two corners; the new solve is stopped half way.
  db().exec(QStringLiteral("update zakaz set bform=?, canupdate=0 where id_zakaz=?"), {FullyMeasuredRoom(24), id});
  state.SolveRequested = true;
  // The row still holds 22 coordinate pairs for a text that now has 24 corners, so the stored
  // coordinates must not be used.
  state.IgnoreStoredCoordinates = true;
  RecordingProgress window;
  window.stopAt = 5;
  progress = &window;
  const DrawingBuildReport report = Build(id);
  EXPECT_TRUE(report.cancelled);
  EXPECT_FALSE(report.ran || report.solved);
  // Exactly five polls: the solve gives up at the first refusal and does not ask again.
  EXPECT_EQ(window.polls, 5);
  EXPECT_EQ(window.shows, 1);
  EXPECT_GE(window.closes, 1);
  // The old drawing has to survive as a whole, count, vertices and contours together. A count of
  // 24 beside coordinates for 22 corners would make the state inconsistent.
  EXPECT_EQ(state.VertexCount, 22);
  EXPECT_EQ(state.VertexX, x);
  EXPECT_EQ(state.VertexY, y);
  EXPECT_EQ(state.ContourX, contours);
  EXPECT_EQ(state.OutlineContours.size(), outlines);
  EXPECT_TRUE(state.DrawingValid);
  EXPECT_TRUE(state.SolveRequested);  // still asked for: the next build solves
  EXPECT_EQ(Column(id, "dkoord").toString(), stored);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 0);

  window.stopAt = 0;
  // Nothing is requested again here. The build solves because the stopped one left SolveRequested
  // set, and this time the window lets it finish.
  const DrawingBuildReport next = Build(id);
  EXPECT_TRUE(next.solved);
  EXPECT_EQ(state.VertexCount, 24);
  EXPECT_NE(Column(id, "dkoord").toString(), stored);
}

// Parameterised tests run only when they are instantiated, so this line is what gives the tests
// above their database backends. Those whose trigger is written for SQLite skip themselves on
// PostgreSQL.
VLS_INSTANTIATE_BACKEND_TEST(OrderDrawingBuildTest);

}  // namespace
