// The element pages' changes to a drawing text without windows: the record
// built per kind with the new and accept commands' size defaults, the listed
// record replaced or removed and nothing else, the dimension's new length, the numbering, and
// the store step of the mounting pages on a real SQLite file and a real
// PostgreSQL database.

#include "editor/drawingedits.h"
#include "editor/mounting/mountedits.h"
#include "editor/mounting/mountnotes.h"
#include "editor/shapes/shapeselements.h"
#include "platform/numtext.h"
#include "platform/schema/schemabuilder.h"
#include "platform/schema/schematables.h"
#include "tests/editor/mounting_cases.h"
#include "tests/editor/editortables.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

using namespace vls::mounting;

namespace {

// Element `number` of `kind`, from corner A.
MountElement EditsElement(int number, int kind, std::vector<double> values) {
  // Mode, corner and t2 are all 0 here, while the shared builder defaults to absolute mode 1. A
  // record's head is kind, t2, mode, corner, so a light starts with Form7(20,0,0,0.
  return vls::test::MountElementOf(kind, std::move(values), 0, 0, 0, number);
}

}  // namespace

TEST(MountEdits, RecordTextsAndTypedNumbers) {
  // A side list is written as whole numbers with a comma after each, where the typed values below
  // get four decimals. An empty list leaves just the four head numbers.
  EXPECT_EQ(ElementRecord(SideListElement(KindLooseWalls, 12, {0, 2, 5})), "Form12(29,0,0,0,0,2,5,);");
  EXPECT_EQ(ElementRecord(SideListElement(KindLooseWalls, 12, {})), "Form12(29,0,0,0);");
  const struct {
    const char* typed;
    const char* stored;
  } numbers[] = {{"1.23456", "1.2346"}, {"12abc", "12.0000"}, {"", "0.0000"}, {"-12", "-12.0000"}, {"abc", "0.0000"}};
  for (const auto& n : numbers) {
    // PageValue takes the leading number and gives 0 for a text without one. The record shows four
    // decimals, so 1.23456 ends up as 1.2346.
    const MountElement e = EditsElement(1, KindTransformer, {PageValue(n.typed), 0});
    EXPECT_EQ(ElementRecord(e), QString("Form1(30,0,0,0,%1,0.0000);").arg(n.stored)) << n.typed;
  }
}

TEST(MountEdits, RecordsReadBack) {
  const auto light = ReadMountElement("Form5(20,0,0,2,100.0000,50.0000,4.0000);");
  ASSERT_TRUE(light);
  EXPECT_EQ(light->corner, 2);
  EXPECT_FALSE(light->absolute());
  EXPECT_FALSE(LightGroupOf(*light).group());
  EXPECT_DOUBLE_EQ(light->value(2), 4);
  // The comma after the last side adds no further side. In the chandelier below, the second head
  // number, t2 = 1, is what makes it round.
  const auto walls = ReadMountElement("Form8(29,0,0,0,1,3,);");
  ASSERT_TRUE(walls);
  EXPECT_EQ(walls->sides(), (std::vector<int>{1, 3}));
  const auto chandelier = ReadMountElement("Form3(21,1,0,0,50.0000,60.0000,40.0000,0.0000,0.0000);");
  ASSERT_TRUE(chandelier);
  EXPECT_TRUE(chandelier->round());
  EXPECT_DOUBLE_EQ(chandelier->value(2), 40);
}

TEST(MountEdits, NewAndAcceptGiveSizesTheirOwnDefaults) {
  const struct {
    int kind;
    std::vector<double> typed;
    const char* created;
    const char* accepted;
  } cases[] = {
      // The light: new turns only an exact 0 into 4, accept anything not above 0.
      {KindLight, {1, 2, -3}, "Form7(20,0,0,0,1.0000,2.0000,-3.0000);", "Form7(20,0,0,0,1.0000,2.0000,4.0000);"},
      {KindLight,
       {1, 2, 0, 3, 10, 0, 0},
       "Form7(20,0,0,0,1.0000,2.0000,4.0000,3.0000,10.0000,0.0000,0.0000);",
       "Form7(20,0,0,0,1.0000,2.0000,4.0000,3.0000,10.0000,0.0000,0.0000);"},
      {KindLight, {1, 2, 10}, "Form7(20,0,0,0,1.0000,2.0000,10.0000);", "Form7(20,0,0,0,1.0000,2.0000,10.0000);"},
      // Widths and radii: new turns 0 into 4, accept stores them as typed;
      // lengths stay as typed in both.
      {KindSurfaceChandelier,
       {1, 2, 0, 0, 0},
       "Form7(21,0,0,0,1.0000,2.0000,4.0000,0.0000,0.0000);",
       "Form7(21,0,0,0,1.0000,2.0000,0.0000,0.0000,0.0000);"},
      {KindSplitUnit,
       {1, 2, -1, 0, 30},
       "Form7(24,0,0,0,1.0000,2.0000,-1.0000,0.0000,30.0000);",
       "Form7(24,0,0,0,1.0000,2.0000,-1.0000,0.0000,30.0000);"},
      {KindVentilation, {1, 2, 0}, "Form7(27,0,0,0,1.0000,2.0000,4.0000);", "Form7(27,0,0,0,1.0000,2.0000,0.0000);"},
      {KindSpeaker,
       {1, 2, 0, 0, 0},
       "Form7(31,0,0,0,1.0000,2.0000,4.0000,0.0000,0.0000);",
       "Form7(31,0,0,0,1.0000,2.0000,0.0000,0.0000,0.0000);"},
      // The pipe's diameter is never defaulted by either command.
      {KindPipeBypass, {1, 2, 0}, "Form7(23,0,0,0,1.0000,2.0000,0.0000);", "Form7(23,0,0,0,1.0000,2.0000,0.0000);"},
      // The hook chandelier's mark: "4.0000" when new, the plain "4" when accepted.
      {KindHookChandelier, {1, 2, 9}, "Form7(22,0,0,0,1.0000,2.0000,4.0000);", "Form7(22,0,0,0,1.0000,2.0000,4);"},
      {KindHookChandelier, {1, 2}, "Form7(22,0,0,0,1.0000,2.0000,4.0000);", "Form7(22,0,0,0,1.0000,2.0000,4);"},
      // Position only: nothing to default.
      {KindLevelMount, {-1, 0}, "Form7(34,0,0,0,-1.0000,0.0000);", "Form7(34,0,0,0,-1.0000,0.0000);"},
  };
  // The same typed element goes through both commands, so the two texts of a row differ only by
  // their defaults. The mark 9 typed for the hook chandelier reaches neither record: both write a
  // 4.
  for (const auto& c : cases) {
    EXPECT_EQ(NewElementRecord(EditsElement(7, c.kind, c.typed)), c.created) << c.created;
    EXPECT_EQ(AcceptedRecord(EditsElement(7, c.kind, c.typed)), c.accepted) << c.accepted;
  }
}

TEST(MountEdits, NextNumberCountsEveryElementButTheFirstRecord) {
  const struct {
    const char* text;
    int next;
  } cases[] = {
      {"", 1},
      {"Form9(20,0,0,0,1,2,4);", 1},
      {"Last=4;Form1(20,0,0,0,1,2,4);Form5(30,0,0,0,1,2);Form3(34,0,0,0,1,2);", 6},
      {"Last=4;Form3(20,0,0,0,1,2,4);Form12(3,0,0,0,5);", 13},
  };
  // The next number is the highest plus 1 and gaps stay open: 1, 5 and 3 give 6. Figures count as
  // well, so Form12 of kind 3 leads to 13. The first record is passed over even when it is an
  // element, since that is the count's place.
  for (const auto& c : cases) EXPECT_EQ(NextElementNumber(c.text), c.next) << c.text;
}

TEST(MountEdits, AListedRecordIsReplacedOrRemovedAloneAndTheTailIsKept) {
  // Two records carry number 3: the light, and a figure of the shapes tab.
  const QString text = "Last=4;Form3(20,0,0,0,1.0000,2.0000,4.0000);Form3(12,2,0,1,5);Form5(25,0,0,0,0,0,1,1);tail";
  // A listed record is named by its place among the records, counted from 0 with the count first,
  // then by its number and its kind. The number alone would not do, as records 1 and 2 both carry
  // 3.
  const ListedRecord light{1, 3, KindLight};
  const QString record = "Form3(20,0,0,0,5.0000,6.0000,10.0000);";
  EXPECT_EQ(ReplaceListedRecord(text, light, record),
            "Last=4;" + record + "Form3(12,2,0,1,5);Form5(25,0,0,0,0,0,1,1);tail");
  EXPECT_EQ(RemoveListedRecord(text, light), "Last=4;Form3(12,2,0,1,5);Form5(25,0,0,0,0,0,1,1);tail");
  // A place that holds another number or kind, a figure, the first record: the text stays.
  for (const ListedRecord& wrong :
       {ListedRecord{1, 4, KindLight}, ListedRecord{1, 3, KindPipeBypass}, ListedRecord{2, 3, 12},
        ListedRecord{0, 3, KindLight}, ListedRecord{9, 3, KindLight}, ListedRecord{-1, 3, KindLight}}) {
    // {2, 3, 12} matches its record in place, number and kind and is still refused, because kind
    // 12 is a figure. Places 9 and -1 lie outside the text.
    EXPECT_EQ(ReplaceListedRecord(text, wrong, record), text) << wrong.recordIndex;
    EXPECT_EQ(RemoveListedRecord(text, wrong), text) << wrong.recordIndex;
  }
  // A new record goes behind the last finished one and before the unterminated tail, which would
  // otherwise run into it.
  EXPECT_EQ(AppendRecord(text, "Form6(30,0,0,0,1.0000,2.0000);"),
            "Last=4;Form3(20,0,0,0,1.0000,2.0000,4.0000);Form3(12,2,0,1,5);Form5(25,0,0,0,0,0,1,1);"
            "Form6(30,0,0,0,1.0000,2.0000);tail");
  EXPECT_EQ(AppendRecord("", "Form1(30,0,0,0,1.0000,2.0000);"), "Form1(30,0,0,0,1.0000,2.0000);");
  EXPECT_EQ(RemoveDimensions(text), "Last=4;Form3(20,0,0,0,1.0000,2.0000,4.0000);Form3(12,2,0,1,5);tail");
}

TEST(MountEdits, DimensionKeepsItsDirectionAndTakesTheTypedLength) {
  const struct {
    std::vector<double> stored;
    double length;
    const char* record;
  } cases[] = {
      {{10, 10, 110, 10}, 250, "Form4(25,0,0,0,10.0000,10.0000,260.0000,10.0000);"},
      {{10, 10, 10, 10}, 50, "Form4(25,0,0,0,10.0000,10.0000,60.0000,10.0000);"},
      {{0, 0, 0, 30}, -20, "Form4(25,0,0,0,10.0000,10.0000,10.0000,-10.0000);"},
  };
  for (const auto& c : cases) {
    // The start moves to the given point and the end follows the stored direction: 10 + 250 = 260.
    // Coinciding ends have no direction and take +x; a negative length runs backwards, 10 - 20 =
    // -10.
    const MountElement e = DimensionWithLength(EditsElement(4, KindDimension, c.stored), QPointF(10, 10), c.length);
    EXPECT_EQ(ElementRecord(e), c.record);
  }
}

TEST(MountEdits, CentreOfTheOutlineFromACornerOrAbsolute) {
  const Rows x{{0, 400, 400, 0}}, y{{0, 0, 300, 300}};
  const struct {
    bool absolute;
    int corner;
    const char *x, *y;
  } cases[] = {{true, 0, "200.00", "150.00"}, {false, 0, "-150.00", "200.00"}, {false, 1, "-200.00", "150.00"}};
  for (const auto& c : cases) {
    // Corner offsets are taken across the side first and then along it, with the room on the
    // negative side. From A the centre (200, 150) is 150 across and 200 along, so (-150, 200);
    // from B, whose side runs up, it is (-200, 150). A room of four has no corner 4, which gives
    // no centre.
    const auto centre = CentreOfOutline(x, y, c.absolute, c.corner);
    ASSERT_TRUE(centre);
    EXPECT_EQ(vls::FloatToSqlTextF(centre->x(), 2), c.x) << c.corner;
    EXPECT_EQ(vls::FloatToSqlTextF(centre->y(), 2), c.y) << c.corner;
  }
  EXPECT_FALSE(CentreOfOutline(x, y, false, 4));
}

// ---------------------------------------------------------------- writes

namespace {

class MountStoreTest : public vls::editor::test::DrawingStoreTest {
 protected:
  qint64 MountOrder(const QString& bform, int steps) {
    // The order starts with canupdate 0, so a 1 found later was written by the store.
    return db().insertReturningKey("insert into zakaz (bform, steps, dang, canupdate, status) values (?, ?, 1, 0, 0)",
                                   {bform, steps}, "id_zakaz");
  }
};

// Number 5 stands here twice, at record 2 as a transformer and at record 3 as a figure, and 8 is
// the highest number.
const QString kMountStart = "Last=4;Form3(20,0,0,0,1,2,4);Form5(30,0,0,0,1,2);Form5(3,2,0,1,5);Form8(34,0,0,0,1,2);";

}  // namespace

using vls::editor::shapes::StoreCaller;
using vls::editor::shapes::StoreDrawingText;
using vls::editor::shapes::StoreOutcome;

TEST_P(MountStoreTest, DeletionSetsTheElementsBitAndKeepsTheFigureOfTheSameNumber) {
  // Deletion sets bit 4 and leaves the others: 27 | 4 = 31, 8 | 4 = 12, and 31 has it already. The
  // next number depends on what remains: 9 while element 8 is there, 6 once that one is removed.
  const struct { int steps, after; } cases[] = {{27, 31}, {31, 31}, {8, 12}};
  for (const auto& c : cases) {
    const qint64 id = MountOrder(kMountStart, c.steps);
    vls::editor::DrawingEdits edits(db());
    const QString changed = RemoveListedRecord(kMountStart, {2, 5, KindTransformer});
    EXPECT_EQ(changed, "Last=4;Form3(20,0,0,0,1,2,4);Form5(3,2,0,1,5);Form8(34,0,0,0,1,2);");
    EXPECT_EQ(NextElementNumber(changed), 9);
    EXPECT_EQ(NextElementNumber(RemoveListedRecord(kMountStart, {4, 8, KindLevelMount})), 6);
    ASSERT_EQ(StoreDrawingText(db(), edits, id, StoreCaller::MountingDelete, kMountStart, changed),
              StoreOutcome::Written);
    EXPECT_EQ(Column(id, "steps").toInt(), c.after);
    EXPECT_EQ(Column(id, "canupdate").toInt(), 1);
    EXPECT_EQ(Column(id, "dang").toInt(), 1);
    ASSERT_TRUE(edits.Undo(id));
    EXPECT_EQ(Column(id, "bform").toString(), kMountStart);
  }
}

TEST_P(MountStoreTest, AcceptKeepsStepsAndAnUnchangedTextWritesNothing) {
  const qint64 id = MountOrder(kMountStart, 27);
  vls::editor::DrawingEdits edits(db());
  const ListedRecord light{1, 3, KindLight};
  // The light's radius goes from 4 to 10 and its numbers gain four decimals, so the text does
  // change. Unlike a deletion, accepting leaves steps at 27.
  const QString changed =
      ReplaceListedRecord(kMountStart, light, AcceptedRecord(EditsElement(3, KindLight, {1, 2, 10})));
  ASSERT_EQ(StoreDrawingText(db(), edits, id, StoreCaller::Mounting, kMountStart, changed), StoreOutcome::Written);
  EXPECT_EQ(Column(id, "steps").toInt(), 27);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 1);
  EXPECT_EQ(Column(id, "bform").toString(), changed);

  // A line of another kind, or a vanished record: nothing written, no undo step.
  db().exec("update zakaz set canupdate=0 where id_zakaz=?", {id});
  // canupdate is back at 0 and the history is new, so a change in either would show a write by
  // this call. The kind does not match record 1, so same equals changed and the store has nothing
  // to do.
  vls::editor::DrawingEdits fresh(db());
  const QString same = ReplaceListedRecord(changed, {1, 3, KindPipeBypass}, "Form3(23,0,0,0,1,2,8);");
  EXPECT_EQ(StoreDrawingText(db(), fresh, id, StoreCaller::Mounting, changed, same), StoreOutcome::Unchanged);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 0);
  EXPECT_FALSE(fresh.History.CanUndo());
}

TEST_P(MountStoreTest, AnotherWorkstationsChangeIsNotOverwritten) {
  // Both additions start from the same text and take number 9, theirs a transformer and ours a
  // vent, so writing ours over theirs would lose an element without a gap in the numbers.
  ExpectTheirTextKept(MountOrder(kMountStart, 4), StoreCaller::Mounting, kMountStart,
                      kMountStart + "Form9(30,0,0,0,1,2);",
                      AppendRecord(kMountStart, "Form9(27,0,0,0,1.0000,2.0000,4.0000);"));
}

TEST_P(MountStoreTest, NotesAreStoredAsTypedAndAnEmptyBoxIsNotNull) {
  const qint64 id = MountOrder(kMountStart, 4);
  // 150 Cyrillic letters take 300 bytes in UTF-8, so the last case tells a limit in characters
  // from one in bytes.
  const struct {
    QString typed;
  } cases[] = {{"d'Arc"}, {"first line\nsecond line\n"}, {""}, {QString()}, {QString(150, u'я')}};
  for (const auto& c : cases) {
    // The column is set to NULL before each case, so a value found afterwards comes from this call
    // and not from the case before. Even the null QString has to arrive as an empty text.
    db().exec("update zakaz set canupdate=0, primmont=null where id_zakaz=?", {id});
    vls::mounting::StoreMountNotes(db(), id, c.typed);
    const QVariant stored = Column(id, "primmont");
    EXPECT_FALSE(stored.isNull()) << c.typed.toStdString();
    EXPECT_EQ(stored.toString(), c.typed.isNull() ? QString("") : c.typed);
    EXPECT_EQ(Column(id, "canupdate").toInt(), 1);
  }
  // The box lets no 151st character through.
  EXPECT_EQ(vls::mounting::FittedMountNotes(QString(151, u'x')), QString(150, u'x'));
  EXPECT_EQ(vls::mounting::FittedMountNotes("d'Arc"), "d'Arc");
}

// TEST_P bodies run only through an instantiation; without this line the four store tests would be
// compiled but not run.
VLS_INSTANTIATE_BACKEND_TEST(MountStoreTest);
