// The undo history and the drawing reload on a real SQLite file and a real
// PostgreSQL database.

#include "editor/cut/cutreloadstage.h"
#include "editor/drawingedits.h"
#include "editor/drawingreload.h"
#include "editor/shapes/shapeselements.h"
#include "editor/undohistory.h"
#include "construct/drawing/progress.h"
#include "platform/schema/schemabuilder.h"
#include "platform/settings.h"
#include "tests/drawing/drawingtexts.h"
#include "tests/editor/editortables.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace vls::editor;

TEST(UndoSnapshot, FieldsSurviveAmpersandsAndBackslashes) {
  DrawingSnapshot s{"31", "Last=4;0_1=3&4;", "m&s", "1;2\\;", "0,", "note & 'quote'\\"};
  const auto fields = [](const DrawingSnapshot& d) {
    return QStringList{d.steps, d.bform, d.mshov, d.dkoord, d.qang, d.prim};
  };
  EXPECT_EQ(fields(DecodeSnapshot(EncodeSnapshot(s))), fields(s));
  EXPECT_EQ(EncodeSnapshot({"31", "T", "", "", "", ""}), "31&T&&&&&");
}

TEST(UndoHistory, NewEditAfterUndosIsAppendedAndUndoneFirst) {
  UndoHistory h;
  for (const char* e : {"1", "2", "3"}) h.Record(QStringLiteral("before") + e, QStringLiteral("after") + e);
  h.Undone();
  h.Undone();
  EXPECT_EQ(h.UndoPosition, 1);
  h.Record("before4", "after4");
  EXPECT_EQ(h.UndoPosition, 4);
  EXPECT_EQ(*h.UndoSnapshot(), "before4");
  h.Undone();
  EXPECT_EQ(*h.UndoSnapshot(), "before3");
  EXPECT_FALSE(UndoHistory{}.UndoSnapshot());
}

namespace {

const QString kSquare = QStringLiteral("Last=4;0_1=300;1_2=400;2_3=300;0_3=400;0_2=500;");

class EditorDbTest : public vls::editor::test::EditorTablesTest {
 protected:
  void SetUp() override {
    if (!SetUpTables({"zakaz", "client", "vlnimage", "applyimage"})) return;
    settings.f_Peres = true;
  }

  qint64 Order(const QVariant& bform, int steps, const QString& prim = QString()) {
    return db().insertReturningKey(
        QStringLiteral("insert into zakaz (bform, steps, prim, mshov, dom, canupdate, status) "
                       "values (?, ?, ?, 'seam&1', '12', 0, 0)"),
        {bform, steps, prim}, QStringLiteral("id_zakaz"));
  }

  vls::Settings settings;
};

using UndoDbTest = EditorDbTest;
using ReloadDbTest = EditorDbTest;

}  // namespace

TEST_P(UndoDbTest, ThreeEditsUndoneAndRedoneWithAmpersandsAndApostrophes) {
  const QString start = "Last=4;0_1=300;Form1(16,2,0,0,1,1,1,0,0,12,'a&b',3);";
  const qint64 id = Order(start, 4, "note & 'it'");
  DrawingEdits edits(db());
  edits.OrderShown(id);
  const QStringList texts = {start + "1_2=400.0000;", start + "1_2=400.0000;2_3=1&2;",
                             start + "1_2=400.0000;2_3=1&2;x='y';"};
  for (const QString& t : texts) edits.StoreMeasurements(id, t, 12);
  EXPECT_EQ(edits.History.UndoPosition, 3);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 1);

  for (int i = 0; i < 3; ++i) EXPECT_TRUE(edits.Undo(id));
  EXPECT_FALSE(edits.Undo(id));
  EXPECT_EQ(edits.History.UndoPosition, 0);
  EXPECT_EQ(Column(id, "bform").toString(), start);
  EXPECT_EQ(Column(id, "steps").toInt(), 4);
  EXPECT_TRUE(Column(id, "dkoord").isNull());
  EXPECT_EQ(Column(id, "prim").toString(), "note & 'it'");
  EXPECT_EQ(Column(id, "mshov").toString(), "seam&1");

  for (int i = 0; i < 3; ++i) EXPECT_TRUE(edits.Redo(id));
  EXPECT_FALSE(edits.Redo(id));
  EXPECT_EQ(Column(id, "bform").toString(), texts.last());
  EXPECT_EQ(Column(id, "steps").toInt(), 12);

  // The same order shown again keeps its history; another order empties it.
  edits.OrderShown(id);
  EXPECT_EQ(edits.History.UndoList.size(), 3);
  edits.OrderShown(id + 1);
  EXPECT_TRUE(edits.History.UndoList.isEmpty());
}

// A figure adds sides, so it drops the sides marked as curves on the cutting
// tab: undoing the figure brings the marks back with the drawing, redoing it
// drops them again. A step that left the marks alone never reverts marks made
// after it.
TEST_P(UndoDbTest, CurveSidesComeBackWithTheDrawingTheFigureChanged) {
  const QString figure = "Form1(6,2,0,1,150.0000,100.0000,0.0000,20.0000,0,16);";
  const qint64 id = Order(kSquare, 63);
  db().exec("update zakaz set angcurv='0;2;', dcut=12.5 where id_zakaz=?", {id});
  DrawingEdits edits(db());
  edits.OrderShown(id);
  using vls::editor::shapes::StoreCaller;
  using vls::editor::shapes::StoreOutcome;
  ASSERT_EQ(shapes::StoreDrawingText(db(), edits, id, StoreCaller::Add, kSquare, kSquare + figure, true),
            StoreOutcome::Written);
  ASSERT_TRUE(Column(id, "angcurv").isNull());

  ASSERT_TRUE(edits.Undo(id));
  EXPECT_EQ(Column(id, "bform").toString(), kSquare);
  EXPECT_EQ(Column(id, "steps").toInt(), 63);
  EXPECT_EQ(Column(id, "angcurv").toString(), "0;2;");
  EXPECT_TRUE(Column(id, "dcut").isNull()) << "the cut figures follow the marks anew";
  ASSERT_TRUE(edits.Redo(id));
  EXPECT_EQ(Column(id, "bform").toString(), kSquare + figure);
  EXPECT_TRUE(Column(id, "angcurv").isNull());

  // Marks made after a step that kept them stay through its undo and redo.
  ASSERT_TRUE(edits.Undo(id));
  edits.StoreMeasurements(id, kSquare + "1_3=500;", 12);
  db().exec("update zakaz set angcurv='1;' where id_zakaz=?", {id});
  ASSERT_TRUE(edits.Undo(id));
  EXPECT_EQ(Column(id, "bform").toString(), kSquare);
  EXPECT_EQ(Column(id, "angcurv").toString(), "1;");
  ASSERT_TRUE(edits.Redo(id));
  EXPECT_EQ(Column(id, "angcurv").toString(), "1;");
}

TEST_P(UndoDbTest, EmptySnapshotFieldsRestoreNullAndStepsOne) {
  const qint64 id = Order("Last=4;", 31);
  RestoreSnapshot(db(), id, "&&&&&&");
  EXPECT_TRUE(Column(id, "bform").isNull());
  EXPECT_EQ(Column(id, "steps").toInt(), 1);
}

TEST_P(UndoDbTest, FailedWriteRecordsNothing) {
  const qint64 id = Order(kSquare, 4);
  DrawingEdits edits(db());
  EXPECT_THROW(edits.RecordedEdit(id, [&] { db().exec("update zakaz set no_such_column=1 where id_zakaz=?", {id}); }),
               vls::DatabaseError);
  EXPECT_TRUE(edits.History.UndoList.isEmpty());
  EXPECT_TRUE(edits.History.RedoList.isEmpty());
  EXPECT_EQ(edits.History.UndoPosition, 0);
}

TEST_P(UndoDbTest, CountAndDeleteWriteTheirColumnsWithoutUndo) {
  const qint64 id = Order(QVariant(), 3, "keep");
  db().exec("update zakaz set dcut=7 where id_zakaz=?", {id});
  DrawingEdits edits(db());
  edits.StoreFirstVertexCount(id, 5, 3);
  EXPECT_EQ(Column(id, "bform").toString(), "Last=5;");
  EXPECT_EQ(Column(id, "steps").toInt(), 5);
  EXPECT_TRUE(Column(id, "dcut").isNull()) << "the cut figures of the old count are stale";
  db().exec("update zakaz set dcut=12.5, dkoord='1;2;' where id_zakaz=?", {id});
  edits.DeleteConstruction(id, 6);
  EXPECT_EQ(Column(id, "bform").toString(), "Last=6;");
  EXPECT_EQ(Column(id, "steps").toInt(), 31);
  EXPECT_TRUE(Column(id, "dkoord").isNull());
  EXPECT_EQ(Column(id, "prim").toString(), "keep");
  EXPECT_EQ(Column(id, "dcut").toDouble(), 12.5);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 1);
  EXPECT_TRUE(edits.History.UndoList.isEmpty());
}

// A tab made while a reload runs adds its stage from within a stage: the run
// goes on over the stages it started with, the new one runs from the next
// reload on, and one stage can be run alone (a tab made later catching up).
TEST(ReloadStagesTest, AStageAddedDuringARunJoinsTheNextAndOneRunsAlone) {
  vls::orders::OrderRecord order;
  vls::cut::ClientTrim trim;
  vls::drawing::DrawingState drawing;
  vls::drawing::DrawingBuildReport build;
  const ReloadContext context{7, order, trim, drawing, build, 0, true};
  ReloadStages stages;
  QStringList ran;
  stages.Add("print", RankPrintPages, [&](const ReloadContext&) {
    ran << "print";
    stages.Add("plan", RankMountingPlan, [&](const ReloadContext& c) { ran << "plan " + QString::number(c.orderId); });
  });
  stages.Add("cut", RankCutLayout, [&](const ReloadContext&) { ran << "cut"; });
  EXPECT_TRUE(stages.Run(context).isEmpty());
  EXPECT_EQ(ran, (QStringList{"cut", "print"}));
  ran.clear();
  stages.Run(context);
  EXPECT_EQ(ran, (QStringList{"cut", "plan 7", "print"}));
  ran.clear();
  EXPECT_TRUE(stages.RunOne("plan", context).isEmpty());
  EXPECT_TRUE(stages.RunOne("nothing", context).isEmpty());
  EXPECT_EQ(ran, QStringList{"plan 7"});
  stages.Add("broken", RankCutLayout, [](const ReloadContext&) { throw std::runtime_error("no roll"); });
  EXPECT_EQ(stages.RunOne("broken", context), QStringList{"broken: no roll"});
}

TEST_P(ReloadDbTest, ReloadSolvesStoresCoordinatesAndOpensTabs) {
  const qint64 id = Order(kSquare, 4);
  DrawingReload reload(db(), vls::test::RussianTexts(), settings);
  QStringList ran;
  reload.Stages().Add("cut", RankCutLayout, [&](const ReloadContext& c) {
    ran << "cut";
    EXPECT_EQ(c.orderId, id);
    EXPECT_TRUE(c.drawing.DrawingValid);
    EXPECT_EQ(c.order.bform, kSquare);
  });
  reload.Stages().Add("broken", RankMultiTexture, [&](const ReloadContext&) {
    ran << "broken";
    throw std::runtime_error("no texture");
  });
  reload.Stages().Add("multi", RankMultiTexture, [&](const ReloadContext&) { ran << "multi"; });
  EXPECT_EQ(reload.Stages().Names(), (QStringList{"broken", "multi", "cut"}));

  const ReloadOutcome out = reload.Run(id, ReloadInputs{});
  ASSERT_TRUE(out.ran);
  EXPECT_EQ(ran, (QStringList{"broken", "multi", "cut"}));
  EXPECT_EQ(out.stageErrors, QStringList{"broken: no texture"});
  EXPECT_TRUE(reload.Drawing().DrawingValid);
  EXPECT_EQ(out.measures.VertexCount, 4);
  EXPECT_TRUE(out.constructRequested);
  EXPECT_FALSE(Column(id, "dkoord").toString().isEmpty());
  EXPECT_EQ(Column(id, "steps").toInt(), 28);
  EXPECT_EQ(out.steps, 28);
  EXPECT_TRUE(*out.tabs.construction && *out.tabs.shapes && *out.tabs.cutting && *out.tabs.mounting);
  EXPECT_FALSE(*out.tabs.print);
  const auto& x = reload.Drawing().VertexX;
  const auto& y = reload.Drawing().VertexY;
  ASSERT_EQ(x.size(), 4u);
  EXPECT_NEAR(std::hypot(x[2] - x[0], y[2] - y[0]), 500, 0.01);
}

// The cut layout stage once read the order row and its client a second time
// after the reload had read them; it now works from the reload's row, with
// the steps the build left and the client's trimming values read once.
TEST_P(ReloadDbTest, CutStageTakesTheRowAndClientTheReloadRead) {
  db().exec("insert into client (id_client, id_server, nik, sobr, ksobr, status) values (9, 9, 'c', 2.5, 30, 0)");
  const qint64 id = Order(kSquare, 4);
  db().exec("update zakaz set id_client=9, kusad=1.5 where id_zakaz=?", {id});
  settings.client_obrez = 1;
  DrawingReload reload(db(), vls::test::RussianTexts(), settings);
  // Keeps what the stage laid.
  struct Host final : vls::cut::CutReloadHost {
    Host(vls::Database& db, const vls::Settings& settings) : db(db), settings(settings) {}
    vls::Database& Db() override { return db; }
    const vls::Settings& Settings() const override { return settings; }
    void OnResult(const vls::cut::CutStageResult& r) override { laid = r; }
    vls::Database& db;
    const vls::Settings& settings;
    std::optional<vls::cut::CutStageResult> laid;
  };
  auto host = std::make_shared<Host>(db(), settings);
  vls::cut::RegisterCutLayoutStage(reload.Stages(), host);
  std::optional<vls::cut::CutStageResult>& laid = host->laid;

  QStringList statements;
  db().setStatementObserver([&](const QString& sql, const QVariantList&) { statements << sql.simplified(); });
  const ReloadOutcome out = reload.Run(id, ReloadInputs{});
  db().setStatementObserver({});

  ASSERT_TRUE(out.ran);
  EXPECT_EQ(out.steps, 28);
  ASSERT_TRUE(laid.has_value());
  EXPECT_TRUE(laid->ran);  // the build's steps reached the stage: bit 8 was set by the build
  EXPECT_DOUBLE_EQ(laid->figureSettings.unpaidTrimArea, 2.5);
  EXPECT_DOUBLE_EQ(laid->figureSettings.trimPercent, 30.0);
  EXPECT_DOUBLE_EQ(out.cutting.UnpaidTrimArea, 2.5);
  EXPECT_DOUBLE_EQ(out.cutting.TrimPercent, 30.0);
  EXPECT_EQ(statements.filter(QStringLiteral("from client")).size(), 1) << statements.join('\n').toStdString();
  EXPECT_TRUE(statements.filter(QStringLiteral("angcurv, mshov")).isEmpty()) << statements.join('\n').toStdString();
  // Only the reload's own read takes the drawing columns; the stage reads
  // the order row for nothing but the figures it compares before storing.
  QStringList drawingReads;
  for (const QString& s : statements) {
    const QString lower = s.toLower();
    if (lower.startsWith(QStringLiteral("select")) && lower.contains(QStringLiteral("from zakaz")) &&
        lower.contains(QStringLiteral("bform")))
      drawingReads << s;
  }
  EXPECT_EQ(drawingReads.size(), 1) << statements.join('\n').toStdString();
}

// The reload reads the order row once: the build takes that row, and the
// steps a first build stores come back in its report rather than from a
// second read. The steps the stages and tabs see are the stored ones.
TEST_P(ReloadDbTest, ReloadReadsTheOrderRowOnceAndFollowsTheStepsTheBuildStored) {
  const qint64 id = Order(kSquare, 4);
  DrawingReload reload(db(), vls::test::RussianTexts(), settings);
  int stageSteps = -1;
  reload.Stages().Add("steps", RankCutLayout, [&](const ReloadContext& c) { stageSteps = c.steps; });
  for (const bool firstBuild : {true, false}) {  // the first build stores the steps, the next finds them stored
    QStringList reads;
    db().setStatementObserver([&](const QString& sql, const QVariantList&) {
      const QString s = sql.simplified().toLower();
      if (s.startsWith(QStringLiteral("select")) && s.contains(QStringLiteral("from zakaz"))) reads << s;
    });
    const ReloadOutcome out = reload.Run(id, ReloadInputs{});
    db().setStatementObserver({});
    ASSERT_TRUE(out.ran);
    EXPECT_EQ(reads.size(), 1) << reads.join('\n').toStdString();
    EXPECT_EQ(out.build.stepsStored, firstBuild);
    EXPECT_EQ(Column(id, "steps").toInt(), 28);
    EXPECT_EQ(out.steps, 28);
    EXPECT_EQ(stageSteps, 28);
    EXPECT_TRUE(*out.tabs.shapes && *out.tabs.cutting);
  }
}

TEST_P(ReloadDbTest, RoomThatBuildsOpensItsTabsWhateverTheStoredSteps) {
  // Bits 4 and 8 without 16: the build writes nothing, yet the room builds,
  // so it can be cut.
  const qint64 id = Order(kSquare, 12);
  DrawingReload reload(db(), vls::test::RussianTexts(), settings);
  ReloadOutcome out = reload.Run(id, ReloadInputs{});
  ASSERT_TRUE(reload.Drawing().DrawingValid);
  EXPECT_EQ(out.steps, 12);
  EXPECT_TRUE(*out.tabs.shapes && *out.tabs.cutting && *out.tabs.mounting);
  // A ceiling welded from parts is not cut, built or not.
  db().exec("update zakaz set spayk=? where id_zakaz=?", {true, id});
  out = reload.Run(id, ReloadInputs{});
  ASSERT_TRUE(reload.Drawing().DrawingValid);
  EXPECT_FALSE(*out.tabs.cutting);
  EXPECT_TRUE(*out.tabs.shapes && *out.tabs.mounting);
}

TEST_P(ReloadDbTest, MemoEditThenReloadBuildsTheRoomAndRotationUsesItsOwnColumn) {
  const qint64 id = Order("Last=4;", 6);
  DrawingEdits edits(db());
  MeasureState m;
  m.VertexCount = 4;
  const QString records = MemoMeasurementRecords("AB=350;BC=420;CD=350;DA=420;AC=546;", m);
  const DrawingColumns row = edits.Read(id);
  edits.StoreMeasurements(id, ReplaceMeasurementRecords(row.bform, records), StepsAfterMeasurementChange(row.steps));
  edits.StoreRotation(id, M_PI / 2);

  DrawingReload reload(db(), vls::test::RussianTexts(), settings);
  reload.SolveFromMeasurements();
  const ReloadOutcome out = reload.Run(id, ReloadInputs{});
  EXPECT_TRUE(reload.Drawing().DrawingValid);
  EXPECT_NEAR(reload.Drawing().DrawingRotation, M_PI / 2, 1e-12);
  EXPECT_EQ(Column(id, "dom").toString(), "12") << "the house number stays";
  EXPECT_FALSE(Column(id, "dkoord").toString().isEmpty());
  EXPECT_EQ(out.steps & 28, 28);

  // steps 0: nothing is built and only the construction tab opens.
  db().exec("update zakaz set steps=0, dkoord=null where id_zakaz=?", {id});
  const ReloadOutcome none = reload.Run(id, ReloadInputs{});
  EXPECT_FALSE(reload.Drawing().DrawingValid);
  EXPECT_TRUE(*none.tabs.construction);
  EXPECT_FALSE(*none.tabs.cutting || *none.tabs.shapes || *none.tabs.print);
}

namespace {

// A progress sink that stops the solve at its first poll.
class StopAtOnce : public vls::drawing::BuildProgress {
 public:
  void SetText(const QString&) override {}
  void SetPosition(int) override {}
  void Show() override {}
  void Close() override {}
  bool Continue(double) override {
    ++polls;
    return false;
  }
  int polls = 0;
};

// A regular polygon of `n` vertices measured by its sides and the diagonals
// from vertex 0.
QString MeasuredPolygon(int n) {
  QString text = QStringLiteral("Last=%1;").arg(n);
  auto at = [n](int i) { return std::pair{300 * std::cos(2 * M_PI * i / n), 300 * std::sin(2 * M_PI * i / n)}; };
  auto length = [&](int a, int b) {
    const auto [ax, ay] = at(a);
    const auto [bx, by] = at(b);
    return std::hypot(bx - ax, by - ay);
  };
  for (int i = 0; i < n; ++i)
    text += QStringLiteral("%1_%2=%3;").arg(i).arg((i + 1) % n).arg(length(i, (i + 1) % n), 0, 'f', 4);
  for (int i = 2; i < n - 1; ++i) text += QStringLiteral("0_%1=%2;").arg(i).arg(length(0, i), 0, 'f', 4);
  return text;
}

}  // namespace

// Regression: a stopped solve left the previous order's drawing in place and the
// later stages (the cut layout) took it for the new order's.
TEST_P(ReloadDbTest, StoppedSolveRunsNoLaterStage) {
  const qint64 square = Order(kSquare, 4);
  const qint64 large = Order(MeasuredPolygon(24), 4);
  DrawingReload reload(db(), vls::test::RussianTexts(), settings);
  ASSERT_TRUE(reload.Run(square, ReloadInputs{}).ran);
  ASSERT_EQ(reload.Drawing().VertexX.size(), 4u);

  QList<qint64> staged;
  reload.Stages().Add("cut", RankCutLayout, [&](const ReloadContext& c) { staged << c.orderId; });
  reload.OrderChanged();
  reload.SolveFromMeasurements();
  StopAtOnce stop;
  const ReloadOutcome out = reload.Run(large, ReloadInputs{}, &stop);
  EXPECT_GT(stop.polls, 0) << "a room of 24 vertices is solved under the progress window";
  EXPECT_TRUE(out.build.cancelled);
  EXPECT_TRUE(staged.isEmpty());
  EXPECT_EQ(reload.Drawing().VertexX.size(), 4u) << "the drawing shown before stays";
  EXPECT_TRUE(Column(large, "dkoord").isNull());

  ASSERT_TRUE(reload.Run(large, ReloadInputs{}).ran);
  EXPECT_EQ(staged, QList<qint64>{large});
  EXPECT_EQ(reload.Drawing().VertexX.size(), 24u);
}

TEST(DrawingTabRules, PartsAndComponentsOverrideTheSteps) {
  TabInputs in;
  in.steps = 24;
  DrawingTabs t = TabsOfOrder(in);
  EXPECT_TRUE(*t.shapes && *t.cutting && *t.mounting);
  EXPECT_FALSE(*t.print);
  in.spayk = true;
  t = TabsOfOrder(in);
  EXPECT_FALSE(*t.cutting);
  EXPECT_TRUE(*t.multi && *t.print);
  in.spayk = false;
  in.componentsMode = true;
  t = TabsOfOrder(in);
  EXPECT_FALSE(*t.construction || *t.cutting || *t.shapes || *t.print);
  in = TabInputs{};
  in.constructTabByStage = true;
  EXPECT_FALSE(*TabsOfOrder(in).construction);
  in.steps = 1;
  EXPECT_TRUE(*TabsOfOrder(in).construction);
}

// The calculation sheet: closed while the drawing is not built, opened by an
// accepted cut, a ceiling of parts, a part order, status 4 or the component
// list, and otherwise left as the order before left it.
TEST(DrawingTabRules, CalculationMenuFollowsTheStagesAndTheOrderKind) {
  struct Case {
    int steps;
    bool spayk, fmultfakt;
    int status;
    bool components;
    std::optional<bool> menu;
  };
  const Case cases[] = {
      {0, false, false, 0, false, false}, {24, false, false, 0, false, std::nullopt},
      {56, false, false, 0, false, true}, {0, true, false, 0, false, true},
      {24, true, false, 0, false, true},  {24, false, true, 0, false, true},
      {24, false, false, 4, false, true}, {0, false, false, 0, true, true},
  };
  for (const Case& c : cases) {
    TabInputs in;
    in.steps = c.steps;
    in.spayk = c.spayk;
    in.fmultfakt = c.fmultfakt;
    in.status = c.status;
    in.componentsMode = c.components;
    EXPECT_EQ(TabsOfOrder(in).calcMenu, c.menu) << c.steps << " " << c.spayk << c.fmultfakt << c.status << c.components;
  }
}

VLS_INSTANTIATE_BACKEND_TEST(UndoDbTest);
VLS_INSTANTIATE_BACKEND_TEST(ReloadDbTest);
