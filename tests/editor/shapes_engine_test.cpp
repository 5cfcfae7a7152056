// The shapes tab's engine: the element records of the drawing text with the
// delete, the numbering and the store step, the canvas's zoom, and the copy of
// a contour into a new order, the writes on a real SQLite file and a real
// PostgreSQL database.

#include "editor/drawingedits.h"
#include "editor/shapes/contourcopy.h"
#include "editor/shapes/shapeselements.h"
#include "editor/shapes/shapesview.h"
#include "orders/orderscontext.h"
#include "platform/schema/schemabuilder.h"
#include "platform/schema/schematables.h"
#include "platform/settings.h"
#include "tests/editor/editortables.h"
#include "tests/support/dbtest.h"
#include "tests/support/rowtexts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vls::editor::shapes;

// ---------------------------------------------------------------- element records

TEST(ShapesSteps, StoreSetsElementsBitAndClearsTheLaterStages) {
  // Storing sets the bit of value 4 and clears 32 and 64, while the other bits pass through. 35 is
  // 32+2+1: dropping 32 leaves 3, and adding 4 gives 7. 127 loses 96 and ends at 31. The last case
  // shows that 128 survives.
  const struct { int before, after; } cases[] = {{127, 31}, {0, 4}, {4, 4}, {96, 4}, {35, 7}, {128 + 64, 128 + 4}};
  for (const auto& c : cases) EXPECT_EQ(StepsAfterStore(c.before), c.after) << c.before;
}

TEST(ShapesElements, DeleteRemovesOnlyItsRecordAndFreesTheNumber) {
  const QString text = "Last=4;0_1=300;Form1(0,2,0,0,10.0000);Form3(12,2,0,1,5);Form7(5,2,0,2,1);";
  // The element is looked up by the number after "Form", not by its position, so 3 removes the
  // second element record. The records around it, the measurement "0_1=300;" included, must stay
  // byte for byte. The highest number left is 7, so the next is 8.
  const ElementDelete d = DeleteElement(text, 3);
  EXPECT_TRUE(d.found);
  EXPECT_EQ(d.text, "Last=4;0_1=300;Form1(0,2,0,0,10.0000);Form7(5,2,0,2,1);");
  EXPECT_EQ(NextElementNumberOf(d.text), 8);

  // The highest number comes free again; a lower gap does not.
  const QString two = "Last=4;Form1(0,2,0,0,10);Form2(12,2,0,1,5);";
  // The next number is the highest one in the text plus 1. Without element 2 the highest is 1,
  // which gives 2 again; without element 1 the highest is still 2, which gives 3.
  EXPECT_EQ(NextElementNumberOf(DeleteElement(two, 2).text), 2);
  EXPECT_EQ(NextElementNumberOf(DeleteElement(two, 1).text), 3);
  // Every element kind counts, the ruler dimensions included.
  EXPECT_EQ(NextElementNumberOf("Last=4;Form4(55,0,3,0,1,2,3,4);Form2(0,2,0,0,10);"), 5);
  // With no element record in the text, numbering starts at 1.
  EXPECT_EQ(NextElementNumberOf("Last=4;0_1=300;"), 1);
}

TEST(ShapesElements, RecordScansSkipTheFirstRecordAndTakeTheLastMatch) {
  // Two records of one number: the later goes.
  EXPECT_EQ(DeleteElement("Last=4;Form2(0,2,0,0,1);Form2(0,2,0,0,9);", 2).text, "Last=4;Form2(0,2,0,0,1);");
  // An element record in first place is never found, nor counted.
  const QString first = "Form3(0,2,0,0,1);Form1(0,2,0,0,2);";
  // Form3 stands where "Last=..." normally does, so the scan passes over it: the delete reports
  // not found and hands the text back unchanged. Numbering skips it too and sees just Form1, hence
  // 2 below and not 4.
  const ElementDelete d = DeleteElement(first, 3);
  EXPECT_FALSE(d.found);
  EXPECT_EQ(d.text, first);
  EXPECT_EQ(NextElementNumberOf(first), 2);
  // No such element: nothing changes.
  EXPECT_FALSE(DeleteElement("Last=4;Form1(0,2,0,0,1);", 5).found);
}

TEST(ShapesElements, RulerDimensionTakesTheNextNumber) {
  // The number in the incoming record is replaced: it arrives as Form1, the text's highest is 2,
  // and it is stored as Form3 with its values untouched.
  EXPECT_EQ(AppendDimensionRecord("Last=4;Form2(0,2,0,0,1);", "Form1(55,0,3,0,1,2,3,4,-1,-1,0,2);"),
            "Last=4;Form2(0,2,0,0,1);Form3(55,0,3,0,1,2,3,4,-1,-1,0,2);");
  // A record that is not an element is not appended, and the text comes back as it was.
  EXPECT_EQ(AppendDimensionRecord("Last=4;", "0_1=300;"), "Last=4;");
}

TEST(ShapesElements, TextAfterTheLastSemicolonIsKept) {
  // Each piece keeps its own semicolon, and an unterminated rest becomes a piece of its own.
  // Joining the pieces without a separator therefore restores the text, which is what lets the
  // delete below keep "tail".
  EXPECT_EQ(SplitRecords("Last=4;Form1(0,1);tail").join(u'|'), "Last=4;|Form1(0,1);|tail");
  EXPECT_EQ(DeleteElement("Last=4;Form1(0,2,0,0,1);tail", 1).text, "Last=4;tail");
}

TEST(ShapesElements, ElementRecordsAndTheirNumbers) {
  const struct {
    const char* record;
    bool element;
    int number;
  } cases[] = {
      {"Form12(3,2,0,4,1.5);", true, 12},
      {"  Form5(0,1);", true, 5},
      {"Formx(0,1);", true, 0},
      {"0_1=300;", false, 0},
      {"Last=4;", false, 0},
      {"Form", true, 0},
  };
  // The "Form" prefix alone decides what counts as an element, with leading blanks allowed. A
  // prefix without readable digits is still an element but has number 0, so a caller can't take 0
  // to mean "not an element".
  for (const auto& c : cases) {
    EXPECT_EQ(IsElementRecord(c.record), c.element) << c.record;
    EXPECT_EQ(ElementNumberOf(c.record), c.number) << c.record;
  }
}

// ---------------------------------------------------------------- zoom

namespace {

// A 400 x 300 cm room, placed away from the origin.
struct ShapesRoom {
  // One contour, with x and y in parallel rows. Redraw shifts these rows in place so that the box
  // starts at (0, 0), which is why each test makes its own room.
  DoubleRows x{{100, 500, 500, 100}};
  DoubleRows y{{50, 50, 350, 350}};
};

// A started view that has not been redrawn yet. Start puts originY at 550, 50 above the bottom
// edge of 600, whereas recentring at 100% uses 540.
ShapesView ShapesViewOn800x600() {
  ShapesView v;
  v.Start(800, 600);
  return v;
}

}  // namespace

TEST(ShapesZoom, ZoomMultipliesTheFitScaleAndHundredPercentRecentres) {
  ShapesRoom room;
  ShapesView v = ShapesViewOn800x600();
  EXPECT_EQ(v.originY, 550);
  v.Redraw(room.x, room.y);
  // Wider than high: (600 - 100) / 400 pixels per cm; the box moved to (0, 0).
  EXPECT_DOUBLE_EQ(v.fitScale, 1.25);
  EXPECT_DOUBLE_EQ(room.x[0][0], 0);
  EXPECT_DOUBLE_EQ(room.y[0][0], 0);

  // Stands in for a drawing the user has moved. 400% must keep this origin and multiply the fitted
  // scale, 4 * 1.25 = 5, and 100% must then discard it.
  v.originX = 80;
  ASSERT_TRUE(v.Choose("400%"));
  v.Redraw(room.x, room.y);
  EXPECT_DOUBLE_EQ(v.scale, 5.0);
  EXPECT_EQ(v.originX, 80) << "zooming keeps the origin";

  ASSERT_TRUE(v.Choose("100%"));
  v.Redraw(room.x, room.y);
  EXPECT_DOUBLE_EQ(v.scale, 1.25);
  EXPECT_EQ(v.originX, 50);
  EXPECT_EQ(v.originY, 540);
  // x runs right from the origin, 50 + 100 * 1.25 = 175. y runs up from it, against the pixel
  // direction, 540 - 100 * 1.25 = 415.
  EXPECT_EQ(v.PixelX(100), 175);
  EXPECT_EQ(v.PixelY(100), 415);

  // Leading blanks and a missing percent sign are accepted. The fraction is cut off, not rounded,
  // and the text is rewritten in its normal form.
  ASSERT_TRUE(v.Choose(" 150.7"));
  EXPECT_EQ(v.zoomText, "150%");
}

TEST(ShapesZoom, ChoicesOutsideTheRangeWaitAndTheWheelStopsAtItsEnds) {
  ShapesRoom room;
  ShapesView v = ShapesViewOn800x600();
  v.Redraw(room.x, room.y);
  // A refused choice returns false yet leaves the typed text in zoomText. The steps below depend
  // on that, because the wheel and a later redraw both start from this text.
  for (const char* refused : {"20%", "1200%", "abc", ""}) {
    EXPECT_FALSE(v.Choose(refused)) << refused;
    EXPECT_EQ(v.zoomText, refused);
  }
  // 20% is refused here but stays as the text, so one wheel step up counts from it and gives 21%,
  // still below the lowest percent that Choose accepts.
  v.Choose("20%");
  v.Wheel(true);
  EXPECT_EQ(v.zoomText, "21%");
  v.Redraw(room.x, room.y);
  EXPECT_DOUBLE_EQ(v.scale, 0.21 * 1.25);

  v.Choose("1200%");
  v.Redraw(room.x, room.y);
  EXPECT_DOUBLE_EQ(v.scale, 12 * 1.25) << "a later redraw takes the typed percent";

  // The wheel moves by 1 and checks only the end it is moving towards. At 25% it won't go down and
  // at 1000% it won't go up, but from outside the range it can step back: 2000% down gives 1999%,
  // and 10% up gives 11%.
  const struct {
    const char* start;
    bool up;
    const char* after;
  } wheel[] = {{"25%", false, "25%"},
               {"1000%", true, "1000%"},
               {"26%", false, "25%"},
               {"2000%", false, "1999%"},
               {"10%", true, "11%"}};
  for (const auto& w : wheel) {
    // The text is set directly, since Choose would refuse some of these starting values.
    v.zoomText = w.start;
    v.Wheel(w.up);
    EXPECT_EQ(v.zoomText, w.after) << w.start;
  }
}

TEST(ShapesZoom, ATextWithoutAUsableNumberKeepsTheLastScale) {
  ShapesRoom room;
  ShapesView v = ShapesViewOn800x600();
  ASSERT_TRUE(v.Choose("200%"));
  v.Redraw(room.x, room.y);
  EXPECT_DOUBLE_EQ(v.scale, 2.5);
  // Not a number, empty, zero, negative, and too large for a double. A scale of zero or infinity
  // taken from such a text could make the coordinates non-finite, so the last good scale, 2 *
  // 1.25, has to stay.
  for (const char* bad : {"abc", "", "0%", "-50%", "1e999%"}) {
    v.zoomText = bad;
    v.Redraw(room.x, room.y);
    EXPECT_DOUBLE_EQ(v.scale, 2.5) << bad;
    EXPECT_TRUE(std::isfinite(v.DrawingX(10)) && std::isfinite(v.DrawingY(10))) << bad;
  }
  v.zoomText = "abc";
  // The wheel has no number to read in "abc" and counts from the last percent in use, 200.
  v.Wheel(true);
  EXPECT_EQ(v.zoomText, "201%");
}

TEST(ShapesZoom, NoOutlineFitsAtOnePixelPerCentimetreAndResizeRecentresAtHundred) {
  DoubleRows none, noneY;
  ShapesView v = ShapesViewOn800x600();
  v.Redraw(none, noneY);
  EXPECT_DOUBLE_EQ(v.scale, 1.0);

  // An origin moved by hand, so that the resize has something to reset. At 100% the new origin is
  // x 50 and y 60 above the bottom edge: 700 - 60 = 640.
  v.originX = 10;
  v.Resize(1000, 700);
  EXPECT_EQ(v.originX, 50);
  EXPECT_EQ(v.originY, 640);
  v.Choose("150%");
  v.originX = 10;
  v.Resize(900, 500);
  EXPECT_EQ(v.originX, 10) << "at any other zoom the origin stays";
}

// ---------------------------------------------------------------- measurement text

TEST(ShapesContourText, SidesAndFansOfDiagonals) {
  // A triangle has no diagonals, so its three sides suffice: 300, 400 and hypot(300, 400) = 500.
  // The last side is named back to the start, 2_0.
  EXPECT_EQ(ContourMeasurementText({0, 300, 0}, {0, 0, 400}), "Last=3;0_1=300.00000;1_2=500.00000;2_0=400.00000;");
  // The fans come before the remaining sides. In a square the closing side therefore appears
  // twice, as 0_3 in the fan of vertex 0 and as 3_0 at the end, and both carry the same length.
  EXPECT_EQ(ContourMeasurementText({0, 100, 100, 0}, {0, 0, 100, 100}),
            "Last=4;0_1=100.00000;0_2=141.42136;0_3=100.00000;1_3=141.42136;1_2=100.00000;2_3=100.00000;"
            "3_0=100.00000;");
  // Two points enclose nothing, and the result is an empty text without even a "Last=" record.
  EXPECT_EQ(ContourMeasurementText({0, 1}, {0, 1}), "");

  // A hexagon: the fans of the first three vertices follow the first side.
  std::vector<double> x, y;
  for (int i = 0; i < 6; ++i) {
    x.push_back(100 * std::cos(i * M_PI / 3));
    y.push_back(100 * std::sin(i * M_PI / 3));
  }
  QStringList pairs;
  // Keeps the part before "=", so that the check below is about the order of the pairs and not
  // their lengths.
  for (const QString& r : ContourMeasurementText(x, y).split(u';', Qt::SkipEmptyParts)) pairs << r.section(u'=', 0, 0);
  // The fans stop after vertex 2, so the diagonal 3_5 is not listed. The sides that no fan has
  // named follow from 1_2 on.
  EXPECT_EQ(pairs.join(u' '), "Last 0_1 0_2 0_3 0_4 0_5 1_3 1_4 1_5 2_4 2_5 1_2 2_3 3_4 4_5 5_0");
}

// ---------------------------------------------------------------- writes

namespace {

class ShapesDbTest : public vls::editor::test::DrawingStoreTest {
 protected:
  // Inserts an order with every derived column filled and canupdate 0. A null or a 1 found
  // afterwards must then come from the store step. Returns the new row's key.
  qint64 ShapesOrder(const QString& bform, int steps) {
    return db().insertReturningKey(
        "insert into zakaz (bform, steps, dang, dcut, dscut, qang, angcurv, dkoord, canupdate, status, mshov) "
        "values (?, ?, 1, 2.5, 3.5, 'q', 'v', 'k', 0, 0, 'm')",
        {bform, steps}, "id_zakaz");
  }
};

using ShapesStoreTest = ShapesDbTest;
using ShapesCopyTest = ShapesDbTest;

// Holds elements 1 and 3. The tests delete 3 for a real change and 9 for a delete that finds
// nothing.
const QString kShapesStart = "Last=4;0_1=300;Form1(0,2,0,0,10);Form3(12,2,0,1,5);";

}  // namespace

TEST_P(ShapesStoreTest, EachCallerWritesTextStepsAndItsNullsWithAnUndoPair) {
  const struct {
    StoreCaller caller;
    std::vector<const char*> nulled, kept;
    int steps, canupdate;
  } cases[] = {
      {StoreCaller::Add, {"dang", "dcut", "dscut", "qang", "angcurv"}, {"dkoord"}, 31, 1},
      {StoreCaller::Edit, {"dang", "dcut", "dscut", "qang"}, {"dkoord", "angcurv"}, 31, 1},
      {StoreCaller::Delete, {"dang", "dcut", "dscut", "qang", "dkoord"}, {"angcurv"}, 31, 1},
      // A ruler dimension changes nothing derived: the text alone.
      {StoreCaller::Ruler, {}, {"dang", "dcut", "dscut", "qang", "dkoord", "angcurv"}, 127, 0},
  };
  for (const auto& c : cases) {
    // Each caller gets a fresh row and a fresh history, so an undo step left by one case can't
    // satisfy the check of the next.
    const qint64 id = ShapesOrder(kShapesStart, 127);
    vls::editor::DrawingEdits edits(db());
    const QString changed = DeleteElement(kShapesStart, 3).text;
    EXPECT_EQ(StoreDrawingText(db(), edits, id, c.caller, kShapesStart, changed), StoreOutcome::Written);
    EXPECT_EQ(Column(id, "bform").toString(), changed);
    EXPECT_EQ(Column(id, "steps").toInt(), c.steps);
    EXPECT_EQ(Column(id, "canupdate").toInt(), c.canupdate);
    for (const char* n : c.nulled) EXPECT_TRUE(Column(id, n).isNull()) << n;
    for (const char* k : c.kept) EXPECT_FALSE(Column(id, k).isNull()) << k;
    // Undo brings the element back, redo takes it away again.
    ASSERT_TRUE(edits.History.CanUndo());
    // Undo has to restore the steps along with the text: the store took 127 to 31, and 127 must be
    // back.
    ASSERT_TRUE(edits.Undo(id));
    EXPECT_EQ(Column(id, "bform").toString(), kShapesStart);
    EXPECT_EQ(Column(id, "steps").toInt(), 127);
    ASSERT_TRUE(edits.Redo(id));
    EXPECT_EQ(Column(id, "bform").toString(), changed);
  }
}

TEST_P(ShapesStoreTest, UnchangedTextIsWrittenOnlyWhenAskedAVanishedRowNever) {
  const qint64 id = ShapesOrder(kShapesStart, 127);
  vls::editor::DrawingEdits edits(db());
  // The deleted element was not there any more: the text is the same.
  const ElementDelete d = DeleteElement(kShapesStart, 9);
  // Without the last argument an equal text is not written at all. Steps, derived columns and
  // canupdate keep their values, and no undo step is recorded.
  EXPECT_EQ(StoreDrawingText(db(), edits, id, StoreCaller::Delete, kShapesStart, d.text), StoreOutcome::Unchanged);
  EXPECT_EQ(Column(id, "steps").toInt(), 127);
  EXPECT_EQ(Column(id, "dang").toInt(), 1);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 0);
  EXPECT_FALSE(edits.History.CanUndo());

  // The tab's commands store after OK all the same: a refused figure or an
  // element already gone still clears the stale columns, with an undo step.
  EXPECT_EQ(StoreDrawingText(db(), edits, id, StoreCaller::Delete, kShapesStart, d.text, true), StoreOutcome::Written);
  EXPECT_EQ(Column(id, "bform").toString(), kShapesStart);
  EXPECT_EQ(Column(id, "steps").toInt(), 31);
  EXPECT_TRUE(Column(id, "dang").isNull());
  EXPECT_TRUE(Column(id, "dkoord").isNull());
  EXPECT_EQ(Column(id, "canupdate").toInt(), 1);
  ASSERT_TRUE(edits.History.CanUndo());
  ASSERT_TRUE(edits.Undo(id));
  EXPECT_EQ(Column(id, "steps").toInt(), 127);

  // Key 0 and a key with no row both report NoRow. The undo above used up the one recorded step,
  // so the final check proves that these failed writes added none.
  EXPECT_EQ(StoreDrawingText(db(), edits, 0, StoreCaller::Delete, kShapesStart, "Last=4;"), StoreOutcome::NoRow);
  EXPECT_EQ(StoreDrawingText(db(), edits, id + 100, StoreCaller::Delete, kShapesStart, "Last=4;"), StoreOutcome::NoRow);
  EXPECT_FALSE(edits.History.CanUndo());
}

TEST_P(ShapesStoreTest, AnotherWorkstationsChangeIsNotOverwritten) {
  const qint64 id = ShapesOrder(kShapesStart, 4);
  ExpectTheirTextKept(id, StoreCaller::Delete, kShapesStart, kShapesStart + "Form4(1,2,0,1,5);",
                      DeleteElement(kShapesStart, 3).text);
  // The refused store must not clear the derived columns either, as they belong to the text that
  // was kept.
  EXPECT_EQ(Column(id, "dang").toInt(), 1);
}

TEST_P(ShapesCopyTest, TheNewOrderCarriesTheContourAndAFreshNumber) {
  vls::Settings settings;
  settings.type_k = 0;
  vls::orders::OrdersContext ctx(db(), settings);
  ctx.session.UserId = 12;
  ctx.session.DealerCode = 5;
  ctx.now = [] { return QDateTime(QDate(2024, 7, 1), QTime(12, 0)); };
  // The order refers to its client by id_server 77, not by the local key 3. The client's numzak of
  // 20 is the number the next order takes.
  db().exec("insert into client(id_client,id_server,name,numzak,status) values(3,77,'Клиент',20,0)");
  db().exec("insert into movusers(id_man,name,status) values(12,'Менеджер',0)");
  const qint64 src = db().insertReturningKey(
      "insert into zakaz(numzak,numzaks,nik,id_client,nsatzak,steps,bform,prim,dvers,status,id_server,parent,zakdate) "
      "values(7,'D-7','D',77,4,127,'Last=5;x','Кухня','3-2',0,4000,11,45000)",
      {}, "id_zakaz");
  // Another row still waiting for its server key keeps waiting.
  const qint64 waiting = ShapesOrder("Last=4;", 4);
  // The copy gets its own key as id_server. This second row with 0 would show it if that update
  // reached beyond the new row.
  db().exec("update zakaz set id_server=0 where id_zakaz=?", {waiting});

  const QString text = ContourMeasurementText({0, 100, 100, 0}, {0, 0, 100, 100});
  const qint64 id = CopyContourIntoNewOrder(ctx, src, text, " O'Neil ");
  ASSERT_GT(id, src);
  // A database outside the networked dealer mode numbers its own rows (id_server).
  const QString key = QString::number(id);
  // Copied from the source: prim and the prefix D. Set anew: one drawing, steps 31, number 20, the
  // user's name and dealer code, and both keys. The source's parent 11 is dropped, and the
  // apostrophe in the version becomes a space while its outer blanks stay.
  EXPECT_EQ(
      vls::test::RowTexts(db(),
                          "select bform,nsatzak,steps,numzak,numzaks,dvers,prim,namesost,repcode,coalesce(parent,0),"
                          "id_zakazdb,id_server from zakaz where id_zakaz=?",
                          {id}),
      QStringList{text + "|1|31|20|D-20| O Neil |Кухня|Менеджер|5|0|" + key + u'|' + key});
  EXPECT_GT(Column(id, "zakdate").toDouble(), 45000);
  EXPECT_EQ(Column(waiting, "id_server").toInt(), 0);
  // Taking number 20 moves the client's counter to 21, which the second copy below then receives.
  EXPECT_EQ(db().scalar("select numzak from client where id_client=3").toInt(), 21);
  EXPECT_EQ(Column(src, "nsatzak").toInt(), 4);

  // A blank version writes none (the version is not among the copied columns).
  const qint64 second = CopyContourIntoNewOrder(ctx, src, text, "   ");
  EXPECT_TRUE(Column(second, "dvers").isNull());
  EXPECT_EQ(Column(second, "numzak").toInt(), 21);
}

// The new order of a divided ceiling's contour keeps the parts' shapes but
// names none of the source's part orders: undoing, copying or uploading it
// would otherwise write or send the source's parts.
TEST_P(ShapesCopyTest, TheNewOrderNamesNoPartOrderOfTheSource) {
  vls::Settings settings;
  vls::orders::OrdersContext ctx(db(), settings);
  const qint64 part = ShapesOrder("Last=4;", 4);
  db().exec("update zakaz set partm=1, id_server=id_zakaz where id_zakaz=?", {part});
  const qint64 src = ShapesOrder("Last=4;", 4);
  // Form1 carries the part's key in two places, and both must become 0 while the values around
  // them stay. Form2 is too short to hold such keys and must pass through unchanged.
  const QString linked = QStringLiteral("Form1(2,1,2,3,4,%1,%1,7);Form2(5,1,2);").arg(part);
  db().exec("update zakaz set spayk=1, fpoint=? where id_zakaz=?", {linked, src});
  const qint64 id =
      CopyContourIntoNewOrder(ctx, src, ContourMeasurementText({0, 100, 100, 0}, {0, 0, 100, 100}), QString());
  EXPECT_EQ(Column(id, "fpoint").toString(), "Form1(2,1,2,3,4,0,0,7);Form2(5,1,2);");
  EXPECT_EQ(Column(src, "fpoint").toString(), linked);
}

TEST_P(ShapesCopyTest, AFailingStatementLeavesNoRow) {
  vls::Settings settings;
  vls::orders::OrdersContext ctx(db(), settings);
  const qint64 src = ShapesOrder("Last=4;", 4);
  // The copy needs this table for the user's name, so dropping it makes one of its statements
  // fail. Wherever in the sequence that happens, the row count must be the same afterwards.
  db().exec("drop table movusers");
  const int before = db().scalar("select count(*) from zakaz").toInt();
  EXPECT_THROW(CopyContourIntoNewOrder(ctx, src, "Last=3;0_1=1.00000;1_2=1.00000;2_0=1.00000;", ""),
               vls::DatabaseError);
  EXPECT_EQ(db().scalar("select count(*) from zakaz").toInt(), before);
}

// Parameterized tests run only once their suite is instantiated. The two names are aliases of one
// fixture class, but each still needs its own line.
VLS_INSTANTIATE_BACKEND_TEST(ShapesStoreTest);
VLS_INSTANTIATE_BACKEND_TEST(ShapesCopyTest);
