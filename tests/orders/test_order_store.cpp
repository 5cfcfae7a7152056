// The order row read into its record and written through the store's named
// writes: each write touches its own columns of its own row and nothing else,
// and a key that no order has is reported.

#include "orders/store/orderstore.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/schema/rowwrite.h"
#include "tests/orders/ordertestutil.h"

#include <functional>

using namespace vls::orders;
using orderstest::OrdersDbTest;

using OrderStoreTest = OrdersDbTest;
namespace records = vls::records;
namespace zakaz = vls::records::zakaz;

namespace {

// Every column of one order row, by lower-case name.
QMap<QString, QVariant> Snapshot(vls::Database& db, qint64 id) {
  // Selecting every column lets a snapshot catch a write that strays into a column the test never
  // mentions.
  const vls::RowSet row = db.query(QStringLiteral("select * from zakaz where id_zakaz=?"), {id});
  QMap<QString, QVariant> out;
  // A key without a row gives an empty map. The missing-key checks rely on this to show that a
  // write did not create the row.
  if (row.isEmpty()) return out;
  // Names are lowered because the expected lists are in lower case, while a database may report
  // its column names in capitals.
  for (const QString& name : row.fieldNames()) out.insert(name.toLower(), row.value(name));
  return out;
}

// The columns whose values differ between two snapshots.
QStringList Changed(const QMap<QString, QVariant>& before, const QMap<QString, QVariant>& after) {
  // Walks the names of the first snapshot, so both have to come from the same table: a column
  // found only in the second would go unnoticed.
  QStringList out;
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    if (it.value() != after.value(it.key())) out << it.key();
  return out;
}

}  // namespace

// The numeric fields are given different values, so two columns swapped on the way into the record
// would fail here.
TEST_P(OrderStoreTest, ReadsTheRowIntoItsRecord) {
  const int id = AddOrder({{"id_server", 41},
                           {"parent", 7},
                           {"numzaks", "К-15"},
                           {"bform", "L;1;2;"},
                           {"steps", 12},
                           {"primmont", "it's"},
                           {"id_faktura", 5},
                           {"id_color", 9},
                           {"spayk", 1},
                           {"fpoint", "A"},
                           {"pusad", 1.5},
                           {"pdug", 2.25},
                           {"pcut", 3},
                           {"dang", 6},
                           {"pform", 12.75}});
  OrderStore store(db());
  const std::optional<OrderRecord> r = store.Read(id);
  // This has to stop the test, since the lines below dereference the optional and that is
  // undefined when it is empty.
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->id_zakaz, id);
  EXPECT_EQ(r->id_server, 41);
  EXPECT_EQ(r->parent, 7);
  // The status was not among the values given to AddOrder; a new order reads as 0, the live state.
  EXPECT_EQ(r->status, 0);
  EXPECT_EQ(r->numzaks, "К-15");
  EXPECT_EQ(r->bform, "L;1;2;");
  // The row was given the number 12, but the record holds the stage bits as text. Code that needs
  // the number goes through StepsOf.
  EXPECT_EQ(r->steps, "12");
  EXPECT_EQ(r->primmont, "it's");
  EXPECT_EQ(r->id_faktura, 5);
  EXPECT_EQ(r->id_color, 9);
  // Stored as the number 1 and read as a bool, unlike fmirror, which the record keeps as a number.
  EXPECT_TRUE(r->spayk);
  EXPECT_EQ(r->fpoint, "A");
  EXPECT_DOUBLE_EQ(r->pusad, 1.5);
  EXPECT_DOUBLE_EQ(r->pdug, 2.25);
  // The whole numbers 3 and 6 were stored for pcut and dang, and both must still come back as
  // doubles.
  EXPECT_DOUBLE_EQ(r->pcut, 3.0);
  EXPECT_DOUBLE_EQ(r->dang, 6.0);
  EXPECT_DOUBLE_EQ(r->pform, 12.75);
}

// A drawing changed since it was opened is not overwritten; a row without a
// drawing text matches one opened empty or null.
TEST_P(OrderStoreTest, NewDrawingOnlyOverTheTextItWasOpenedFrom) {
  const int id = AddOrder({{"bform", "theirs"}, {"steps", 28}, {"dkoord", "0;0;"}});
  // No drawing text is given for this row, which makes it the case where the stored text and the
  // opened text are both missing.
  const int bare = AddOrder({{"steps", 28}});
  OrderStore store(db());
  // The second argument is the text the drawing was opened with, the third the new text. The row
  // holds "theirs", not "mine", so the write is refused. The coordinates are checked too because a
  // successful write sets them to null.
  EXPECT_FALSE(store.SetNewDrawingIfUnchanged(id, "mine", "Last=3;", 1));
  EXPECT_EQ(store.Read(id)->bform, "theirs");
  EXPECT_EQ(store.Read(id)->dkoord, "0;0;");
  // In SQL a comparison with null is not true, so a plain equality test in the guard would refuse
  // this row. The write must treat a null opened text and a row without a drawing as a match.
  EXPECT_TRUE(store.SetNewDrawingIfUnchanged(bare, QString(), "Last=3;", 1));
  EXPECT_EQ(store.Read(bare)->bform, "Last=3;");
}

// The columns the drawing reload hands its stages: the trimming values and
// the deviation keep their null (the order's own value overrides the
// client's only when set), and the stage bits read as a number column does.
TEST_P(OrderStoreTest, DrawingColumnsKeepTheirNullsAndStepsReadAsANumber) {
  // The row sets ksobr to 0 and leaves out sobr and deltaform. These two situations are what the
  // optional fields have to keep apart.
  const int id = AddOrder({{"id_client", 17},
                           {"id_garpun", 2},
                           {"nsatzak", 3},
                           {"fmultfakt", 1},
                           {"fmirror", 1},
                           {"dkoord", "0;0;"},
                           {"qang", "1,"},
                           {"drawturn", 0.5},
                           {"angcurv", "2;"},
                           {"mshov", "m"},
                           {"kusad", 0.25},
                           {"kusady", 0.125},
                           {"shovshift", 1.5},
                           {"ksobr", 0},
                           {"steps", 28}});
  // The optional is dereferenced unchecked because the row was added just above. The record is
  // copied out, so it outlives both the temporary store and the optional.
  const OrderRecord r = *OrderStore(db()).Read(id);
  EXPECT_EQ(r.id_client, 17);
  EXPECT_EQ(r.id_garpun, 2);
  EXPECT_EQ(r.nsatzak, 3);
  EXPECT_TRUE(r.fmultfakt);
  // Compared as a number and not as a flag: the column can hold other values too, such as the 2 in
  // the common fixture of the write test below.
  EXPECT_EQ(r.fmirror, 1);
  EXPECT_EQ(r.dkoord, "0;0;");
  EXPECT_EQ(r.qang, "1,");
  EXPECT_DOUBLE_EQ(r.drawturn, 0.5);
  EXPECT_EQ(r.angcurv, "2;");
  EXPECT_EQ(r.mshov, "m");
  EXPECT_DOUBLE_EQ(r.kusad, 0.25);
  EXPECT_DOUBLE_EQ(r.kusady, 0.125);
  EXPECT_DOUBLE_EQ(r.shovshift, 1.5);
  // Left out of the row, so the optional must be empty. A 0 here would count as the order's own
  // value and override the client's.
  EXPECT_FALSE(r.sobr.has_value());
  EXPECT_EQ(r.ksobr, 0.0);  // set to 0 is not unset
  EXPECT_FALSE(r.deltaform.has_value());
  // The record's text "28" becomes the number 28 again.
  EXPECT_EQ(StepsOf(r), 28);
  // No order has this key, so the record is an empty one. StepsOf must turn its steps into 0
  // instead of failing, which lets callers skip a check for a missing order.
  EXPECT_EQ(StepsOf(OrderStore(db()).ReadOrEmpty(id + 1000)), 0);
}

// No texture chosen is not texture 0: the cut-off tool falls back to its
// default width only for a null texture.
TEST_P(OrderStoreTest, NullColumnsReadAsNoValueAndAMissingKeyAsNothing) {
  // Only the number is given, so the texture, the drawing text and pform are read back from
  // columns the test left alone.
  const int id = AddOrder({{"numzak", 1}});
  OrderStore store(db());
  // For a key that exists, ReadOrEmpty gives the row itself. The caller can tell by id_zakaz,
  // which is the key here and 0 for the missing order further down.
  const OrderRecord r = store.ReadOrEmpty(id);
  EXPECT_EQ(r.id_zakaz, id);
  // The texture keeps its null as an empty optional, while the next two fields fold a null into an
  // empty text and 0.0, where the difference is lost.
  EXPECT_FALSE(r.id_faktura.has_value());
  EXPECT_TRUE(r.bform.isEmpty());
  EXPECT_DOUBLE_EQ(r.pform, 0.0);

  // The same row with the texture set to 0. The optional must now hold a value, because an empty
  // optional does not compare equal to 0.
  db().exec("update zakaz set id_faktura=0 where id_zakaz=?", {id});
  EXPECT_EQ(store.Read(id)->id_faktura, 0);

  // The three ways a missing key is answered: Read gives an empty optional, ReadOrEmpty a record
  // whose key is 0, and PendingStatus no entry at all, whatever target state was asked for.
  EXPECT_FALSE(store.Read(id + 1000).has_value());
  EXPECT_EQ(store.ReadOrEmpty(id + 1000).id_zakaz, 0);
  EXPECT_FALSE(store.PendingStatus(id + 1000, 3).has_value());
}

TEST_P(OrderStoreTest, LiveChildrenOfAParentInKeyOrder) {
  // Children point at the server id of their parent, here 50, and not at its local key.
  // LiveChildren therefore has to be called with the server id.
  const int parent = AddOrder({{"id_server", 50}});
  const int second = AddOrder({{"parent", 50}});
  // Status 1 is what MarkDeleted writes, so this child must be left out although its parent
  // matches.
  const int deleted = AddOrder({{"parent", 50}, {"status", 1}});
  const int other = AddOrder({{"parent", 51}});
  const int third = AddOrder({{"parent", 50}});
  OrderStore store(db());
  // Of the four rows added after the parent, one is deleted and one belongs to 51. The remaining
  // two come back in ascending key order, which is also the order they were added in.
  EXPECT_EQ(store.LiveChildren(50), (QList<qint64>{second, third}));
  EXPECT_TRUE(store.LiveChildren(52).isEmpty());
  (void)parent, (void)deleted, (void)other;
}

// The company wins unless it is null or blank. A company of two spaces counts as none, so the
// contact is used; with neither the name is empty.
TEST_P(OrderStoreTest, CustomerNameIsTheCompanyElseTheContactAsStored) {
  // An invalid QVariant in company or name is bound as null, which makes "no company" a different
  // case from the blank one.
  const struct {
    const char* what;
    QVariant company, name;
    const char* named;
  } cases[] = {
      {"a company", QStringLiteral("ООО Потолки"), QStringLiteral("Иванов"), "ООО Потолки"},
      {"a blank company", QStringLiteral("  "), QStringLiteral("Иванов"), "Иванов"},
      {"no company", QVariant(), QStringLiteral("Петров"), "Петров"},
      {"neither", QVariant(), QVariant(), ""},
  };
  OrderStore store(db());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int id = AddOrder({{"numzak", 1}});
    // Both columns are written for every case, nulls included, so the result can't depend on what
    // AddOrder put there.
    db().exec("update zakaz set company=?, name=? where id_zakaz=?", {c.company, c.name, id});
    // The expected names are UTF-8 bytes in a char pointer and have to be decoded as such because
    // they hold Cyrillic letters.
    EXPECT_EQ(store.CustomerName(id), QString::fromUtf8(c.named));
  }
  // An unknown order also gives an empty name, so the result alone does not tell a missing order
  // from one without a customer.
  EXPECT_TRUE(store.CustomerName(100000).isEmpty());
}

TEST_P(OrderStoreTest, PendingStatusEntryOfTheRow) {
  // The values differ from each other except where the type differs too, so a column read into the
  // wrong field of the entry would be noticed.
  const int id = AddOrder(
      {{"id_server", 33}, {"nsatzak", 2}, {"statezak", 1}, {"id_garpun", 4}, {"lotxod", 1.5}, {"lobrez", 0.25}});
  // The entry is filled from the order row, apart from its target, which is the second argument.
  const std::optional<zakaz_lstate> e = OrderStore(db()).PendingStatus(id, 3);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->id_zakaz, id);
  EXPECT_EQ(e->id_server, 33);
  EXPECT_EQ(e->nsatzak, 2);
  EXPECT_EQ(e->statezak, 1);
  EXPECT_EQ(e->id_garpun, 4);
  EXPECT_DOUBLE_EQ(e->lotxod, 1.5);
  EXPECT_DOUBLE_EQ(e->lobrez, 0.25);
  // The target is the 3 passed in, while statezak above stays at the row's own 1. The state asked
  // for must not replace the state recorded.
  EXPECT_EQ(e->target, 3);
}

// Each write changes only its own columns of its own row; the neighbour row
// stays as it was, and a missing key writes nothing and says so.
TEST_P(OrderStoreTest, EachWriteChangesOnlyItsOwnColumnsOfItsOwnRow) {
  // One write of the store with the outcome it must have. The loop below runs each case against a
  // fresh pair of equal rows, so adding a write to the test means adding an entry to the table.
  struct Case {
    const char* name;
    // Takes the key as an argument because the same write is run twice in a round: on the row
    // under test and on a key that no row has.
    std::function<bool(OrderStore&, qint64)> write;
    // The complete list, in sorted order, since it is compared as a whole with the sorted names of
    // the changed columns. An underscore sorts before a letter, so id_manproiz stands before
    // idmanobr. A column that is written with the value it already had does not count as changed
    // and must not be listed.
    QStringList columns;  // what the write changes from the fixture's values
    // Need not cover every changed column. An invalid QVariant stands for null. An entry can also
    // pin a column that has to stay put, as {"canupdate", 0} does for SetSolvedCoordinates.
    QMap<QString, QVariant> expected;
    // Needed where the common values would hide a write or fail its guard. ClearUploadMark starts
    // from canupdate 1, because clearing a 0 changes nothing; MarkShippedIfReserved starts from
    // nsatzak 3, because it refuses the common value 1.
    QMap<QString, QVariant> fixture = {};  // over the common fixture
  };
  // The column lists show how far a change reaches. canupdate among them means that the write
  // marks the order for upload. For SetShapesIfUnchanged the kind of change decides: Ruler touches
  // just the text and the steps, Mounting adds the upload mark, Edited also changes dang, dcut,
  // dscut and qang, Added clears angcurv on top of that, and Removed drops dkoord instead. A new
  // case should state its reach in the same way, including the columns it resets.
  const Case cases[] = {
      {"SetCoordinates",
       [](OrderStore& s, qint64 id) { return s.SetCoordinates(id, "1.5;2;it's;"); },
       {"canupdate", "dkoord"},
       {{"dkoord", "1.5;2;it's;"}, {"canupdate", 1}}},
      {"SetMirror on",
       [](OrderStore& s, qint64 id) { return s.SetMirror(id, true); },
       {"canupdate", "fmirror"},
       {{"fmirror", 1}, {"canupdate", 1}}},
      {"SetMirror off",
       [](OrderStore& s, qint64 id) { return s.SetMirror(id, false); },
       {"canupdate", "fmirror"},
       {{"fmirror", 0}, {"canupdate", 1}}},
      {"SetContractDate",
       [](OrderStore& s, qint64 id) { return s.SetContractDate(id, 46001); },
       {"canupdate", "datedogovor"},
       {{"datedogovor", 46001}, {"canupdate", 1}}},
      {"SetStepsForUpload",
       [](OrderStore& s, qint64 id) { return s.SetStepsForUpload(id, 27); },
       {"canupdate", "steps"},
       {{"steps", 27}, {"canupdate", 1}}},
      {"SetSteps", [](OrderStore& s, qint64 id) { return s.SetSteps(id, 27); }, {"steps"}, {{"steps", 27}}},
      {"SetProcessingState",
       [](OrderStore& s, qint64 id) { return s.SetProcessingState(id, 4); },
       {"nsatzak"},
       {{"nsatzak", 4}}},
      {"SetStatus", [](OrderStore& s, qint64 id) { return s.SetStatus(id, 2); }, {"status"}, {{"status", 2}}},
      {"ClearUploadMark",
       [](OrderStore& s, qint64 id) { return s.ClearUploadMark(id); },
       {"canupdate"},
       {{"canupdate", 0}},
       {{"canupdate", 1}}},
      {"SetMeasurements drops the coordinates",
       [](OrderStore& s, qint64 id) { return s.SetMeasurements(id, "Last=5;", 7, false); },
       {"bform", "canupdate", "dang", "dcut", "dkoord", "dscut", "qang", "steps"},
       {{"bform", "Last=5;"}, {"steps", 7}, {"canupdate", 1}, {"dkoord", QVariant()}, {"qang", QVariant()}}},
      {"SetMeasurements keeps the coordinates",
       [](OrderStore& s, qint64 id) { return s.SetMeasurements(id, "Last=5;", 7, true); },
       {"bform", "canupdate", "dang", "dcut", "dscut", "qang", "steps"},
       {{"bform", "Last=5;"}, {"steps", 7}, {"dang", QVariant()}}},
      {"SetNewDrawing",
       [](OrderStore& s, qint64 id) { return s.SetNewDrawing(id, "Last=4;", 1); },
       {"bform", "canupdate", "dkoord", "steps"},
       {{"bform", "Last=4;"}, {"steps", 1}, {"dkoord", QVariant()}}},
      {"SetNewDrawingIfUnchanged",
       [](OrderStore& s, qint64 id) { return s.SetNewDrawingIfUnchanged(id, "drawing", "Last=3;", 1); },
       {"bform", "canupdate", "dkoord", "steps"},
       {{"bform", "Last=3;"}, {"steps", 1}, {"dkoord", QVariant()}}},
      {"SetDrawingAndSteps",
       [](OrderStore& s, qint64 id) { return s.SetDrawingAndSteps(id, "it's;", 12); },
       {"bform", "canupdate", "steps"},
       {{"bform", "it's;"}, {"steps", 12}}},
      {"SetDrawingText",
       [](OrderStore& s, qint64 id) { return s.SetDrawingText(id, "Line;"); },
       {"bform", "canupdate"},
       {{"bform", "Line;"}}},
      {"RestoreDrawing keeps a null a null",
       [](OrderStore& s, qint64 id) { return s.RestoreDrawing(id, "old;", 5, QVariant(), "2,"); },
       {"bform", "canupdate", "dkoord", "qang", "steps"},
       {{"bform", "old;"}, {"steps", 5}, {"dkoord", QVariant()}, {"qang", "2,"}}},
      {"SetTexture",
       [](OrderStore& s, qint64 id) { return s.SetTexture(id, 11, 12, 13); },
       {"canupdate", "id_catalog", "id_color", "id_faktura"},
       {{"id_faktura", 11}, {"id_color", 12}, {"id_catalog", 13}}},
      {"SetCutAcceptance",
       [](OrderStore& s, qint64 id) {
         // The fields have names of their own, so this case fixes which column each one lands in.
         // No two of the numbers are equal, which makes a mix-up visible.
         OrderStore::CutAcceptance cut;
         // Ends up as 1 in fmirror. The common fixture holds 2 there, so storing the flag counts
         // as a change.
         cut.panelsFromBelow = true;
         // Goes to sobr, and the percentage on the next line to ksobr.
         cut.unpaidTrimArea = 2.5;
         cut.trimPercent = 40;
         // Goes to shovshift, which starts at 1 in the fixture.
         cut.seamAllowance = 1.25;
         // The shrink across belongs in kusad and the shrink along in kusady. The pair is easy to
         // swap: SetChildPart further down takes its two values the other way round, with the one
         // for kusady first.
         cut.shrinkAcross = 0.75;
         cut.shrinkAlong = 0.5;
         cut.steps = 60;
         // The drawing text and the steps are stored by the same write as the trimming values, so
         // an accepted cut and its drawing can't be saved one without the other.
         cut.bform = "Seam;";
         return s.SetCutAcceptance(id, cut);
       },
       {"bform", "canupdate", "fmirror", "ksobr", "kusad", "kusady", "shovshift", "sobr", "steps"},
       {{"fmirror", 1},
        {"sobr", 2.5},
        {"ksobr", 40},
        {"shovshift", 1.25},
        {"kusad", 0.75},
        {"kusady", 0.5},
        {"steps", 60},
        {"bform", "Seam;"}}},
      {"SetAngleQuestions leaves the upload mark",
       [](OrderStore& s, qint64 id) { return s.SetAngleQuestions(id, "0,3,"); },
       {"dang", "dcut", "dkoord", "dscut", "qang"},
       {{"qang", "0,3,"}, {"dkoord", QVariant()}}},
      {"SetCurveSides marked for the upload",
       [](OrderStore& s, qint64 id) { return s.SetCurveSides(id, QStringLiteral("1;2;"), true); },
       {"angcurv", "canupdate", "dang", "dcut", "dscut"},
       {{"angcurv", "1;2;"}, {"dscut", QVariant()}}},
      {"SetCurveSides none, unmarked",
       [](OrderStore& s, qint64 id) { return s.SetCurveSides(id, std::nullopt, false); },
       {"angcurv", "dang", "dcut", "dscut"},
       {{"angcurv", QVariant()}}},
      {"MarkDeleted",
       [](OrderStore& s, qint64 id) { return s.MarkDeleted(id); },
       {"canupdate", "compdata", "status"},
       {{"status", 1}, {"compdata", QVariant()}}},
      {"Restore",
       [](OrderStore& s, qint64 id) { return s.Restore(id); },
       {"canupdate", "compdata", "nsatzak", "status"},
       {{"status", 0}, {"nsatzak", 1}, {"compdata", QVariant()}},
       {{"status", 2}, {"nsatzak", 3}}},
      {"QueueForUpload dropping the positions",
       [](OrderStore& s, qint64 id) { return s.QueueForUpload(id, true); },
       {"canupdate", "compdata", "status"},
       {{"status", 7}, {"compdata", QVariant()}}},
      {"QueueForUpload keeping the positions",
       [](OrderStore& s, qint64 id) { return s.QueueForUpload(id, false); },
       {"canupdate", "status"},
       {{"status", 7}}},
      {"MarkDefect",
       [](OrderStore& s, qint64 id) { return s.MarkDefect(id, 46001); },
       {"brakdate", "canupdate", "flbrak"},
       {{"flbrak", 1}, {"brakdate", 46001}}},
      {"ClearDefect",
       [](OrderStore& s, qint64 id) { return s.ClearDefect(id); },
       {"brakdate", "canupdate", "flbrak"},
       {{"flbrak", 0}, {"brakdate", QVariant()}},
       {{"flbrak", 1}, {"brakdate", 45000}}},
      {"SetFields of a text and a number, unmarked",
       [](OrderStore& s, qint64 id) {
         // A text and a number in one write. The last argument, false, leaves canupdate at 0, so
         // neither column list nor row shows an upload mark.
         return s.SetFields(id, {records::Set(zakaz::prim, QStringLiteral("x")), records::Set(zakaz::numzak, 9)},
                            false);
       },
       {"numzak", "prim"},
       {{"prim", "x"}, {"numzak", 9}}},
      {"SetFields with nothing but the mark",
       [](OrderStore& s, qint64 id) { return s.SetFields(id, records::Assignments<zakaz::Table>{}, true); },
       {"canupdate"},
       {{"canupdate", 1}}},
      {"SetField typed",
       [](OrderStore& s, qint64 id) { return s.SetField(id, zakaz::prim, QStringLiteral("it's")); },
       {"canupdate", "prim"},
       {{"prim", "it's"}, {"canupdate", 1}}},
      {"SetFields typed, marked",
       [](OrderStore& s, qint64 id) {
         // std::nullopt stores a null, not a 0, and the bool true is stored as 1. With true as the
         // last argument the row is also marked for upload, which adds canupdate to the changed
         // columns.
         return s.SetFields(id, {records::Set(zakaz::fmirror, true), records::Set(zakaz::dang, std::nullopt)}, true);
       },
       {"canupdate", "dang", "fmirror"},
       {{"fmirror", 1}, {"dang", QVariant()}, {"canupdate", 1}}},
      {"SetFields typed, unmarked",
       [](OrderStore& s, qint64 id) {
         // The fixture holds 7 and 0.25 in these columns, so 9 and 0.5 both show as changes.
         return s.SetFields(id, {records::Set(zakaz::numzak, 9), records::Set(zakaz::kusad, 0.5)}, false);
       },
       {"kusad", "numzak"},
       {{"numzak", 9}, {"kusad", 0.5}}},
      {"SetNumber",
       [](OrderStore& s, qint64 id) { return s.SetNumber(id, "N-9", 9); },
       {"canupdate", "numzak", "numzaks"},
       {{"numzaks", "N-9"}, {"numzak", 9}}},
      {"SetClientNumber",
       [](OrderStore& s, qint64 id) { return s.SetClientNumber(id, 9, QVariant()); },
       {"numzak", "numzaks"},
       {{"numzaks", QVariant()}, {"numzak", 9}}},
      {"SetCopyNumber",
       [](OrderStore& s, qint64 id) { return s.SetCopyNumber(id, 9, "N-9", "Ann"); },
       {"namesost", "numzak", "numzaks"},
       {{"numzaks", "N-9"}, {"numzak", 9}, {"namesost", "Ann"}}},
      {"SetCopyNumberForUpload",
       [](OrderStore& s, qint64 id) { return s.SetCopyNumberForUpload(id, 9, "N-9", "Ann"); },
       {"canupdate", "id_server", "namesost", "numzak", "numzaks"},
       {{"id_server", 0}, {"namesost", "Ann"}}},
      {"SetVersion", [](OrderStore& s, qint64 id) { return s.SetVersion(id, "v2"); }, {"dvers"}, {{"dvers", "v2"}}},
      {"StartCopiedSheet",
       [](OrderStore& s, qint64 id) { return s.StartCopiedSheet(id, 9); },
       {"id_server", "nsatzak", "numzak"},
       {{"id_server", 0}, {"nsatzak", 1}, {"numzak", 9}},
       {{"nsatzak", 3}}},
      {"StartCopiedSheetVersion",
       [](OrderStore& s, qint64 id) { return s.StartCopiedSheetVersion(id, 9, "v2"); },
       {"dvers", "id_server", "id_zakazdb", "nsatzak", "numzak"},
       {{"id_server", 0}, {"dvers", "v2"}},
       {{"nsatzak", 3}}},
      {"StartCopiedOrder",
       [](OrderStore& s, qint64 id) { return s.StartCopiedOrder(id, 12345, 9); },
       {"id_server", "id_zakazdb", "nsatzak", "numzak", "zakdate"},
       {{"zakdate", 12345}, {"numzak", 9}},
       {{"nsatzak", 3}}},
      {"SetOwnKeys with the server id",
       [](OrderStore& s, qint64 id) { return s.SetOwnKeys(id, true); },
       {"id_server", "id_zakazdb"},
       {}},
      {"SetOwnKeys local only", [](OrderStore& s, qint64 id) { return s.SetOwnKeys(id, false); }, {"id_zakazdb"}, {}},
      {"SetServerIdFromKey", [](OrderStore& s, qint64 id) { return s.SetServerIdFromKey(id); }, {"id_server"}, {}},
      {"SetDiagonalChoice",
       [](OrderStore& s, qint64 id) { return s.SetDiagonalChoice(id, "0;2;"); },
       {"canupdate", "pdiag"},
       {{"pdiag", "0;2;"}}},
      {"SetTotals",
       [](OrderStore& s, qint64 id) { return s.SetTotals(id, 10.5, 20.25, 99.75); },
       {"allprice", "lisp", "lprezerv"},
       {{"lisp", 10.5}, {"lprezerv", 20.25}, {"allprice", 99.75}}},
      {"SetTotal", [](OrderStore& s, qint64 id) { return s.SetTotal(id, 99.75); }, {"allprice"}, {{"allprice", 99.75}}},
      {"SetPartComponent",
       [](OrderStore& s, qint64 id) { return s.SetPartComponent(id, 4); },
       {"canupdate", "id_comp1"},
       {{"id_comp1", 4}}},
      {"SetTransferOrder",
       [](OrderStore& s, qint64 id) { return s.SetTransferOrder(id, "T-3", 3, "Ann", 123456); },
       {"canupdate", "id_server", "namesost", "numzak", "numzaks"},
       {{"numzaks", "T-3"}, {"numzak", 3}, {"namesost", "Ann"}, {"id_server", 123456}}},
      {"MarkReservedIfNot",
       [](OrderStore& s, qint64 id) { return s.MarkReservedIfNot(id); },
       {"nsatzak"},
       {{"nsatzak", 3}}},
      {"SetInProduction first processing",
       [](OrderStore& s, qint64 id) { return s.SetInProduction(id, 6, 2, 46001.5, true); },
       {"canupdate", "dateizg", "dateobr", "dateotgr", "dateproiz", "id_fabrik", "id_manizg", "id_manproiz", "idmanobr",
        "nameizg", "nameotgr"},
       {{"idmanobr", 6}, {"dateobr", 46001.5}, {"id_manproiz", 6}, {"id_fabrik", 2}, {"dateizg", QVariant()}},
       {{"dateizg", 45000}, {"id_manizg", 3}, {"nameizg", "m"}, {"nameotgr", "o"}, {"dateotgr", 45001}}},
      {"SetInProduction",
       [](OrderStore& s, qint64 id) { return s.SetInProduction(id, 6, 2, 46001.5, false); },
       {"canupdate", "dateizg", "dateotgr", "dateproiz", "id_fabrik", "id_manizg", "id_manproiz", "nameizg",
        "nameotgr"},
       {{"dateproiz", 46001.5}, {"nameotgr", QVariant()}},
       {{"dateizg", 45000}, {"id_manizg", 3}, {"nameizg", "m"}, {"nameotgr", "o"}, {"dateotgr", 45001}}},
      {"MarkShippedIfReserved",
       [](OrderStore& s, qint64 id) { return s.MarkShippedIfReserved(id, 6, 46001.5); },
       {"canupdate", "dateizg", "dateotgr", "id_manizg", "nsatzak"},
       {{"nsatzak", 5}, {"id_manizg", 6}, {"dateizg", 46001.5}, {"dateotgr", 46001.5}},
       {{"nsatzak", 3}}},
      {"SetNewOrderStart with its own server id",
       [](OrderStore& s, qint64 id) { return s.SetNewOrderStart(id, {"Last=4;", "N-9", 9, 6, "Ann"}, true); },
       {"bform", "canupdate", "id_server", "id_zakazdb", "namesost", "nsatzak", "numzak", "numzaks", "status", "steps"},
       {{"bform", "Last=4;"}, {"numzaks", "N-9"}, {"nsatzak", 1}, {"status", 0}, {"canupdate", 1}},
       {{"status", 2}, {"nsatzak", 3}}},
      {"SetNewOrderStart for the upload",
       [](OrderStore& s, qint64 id) { return s.SetNewOrderStart(id, {"Last=4;", QVariant(), 9, 6, "Ann"}, false); },
       {"bform", "canupdate", "id_server", "namesost", "nsatzak", "numzak", "numzaks", "status", "steps"},
       {{"numzaks", QVariant()}, {"id_server", 0}, {"canupdate", 1}},
       {{"status", 2}, {"nsatzak", 3}}},
      {"SetImportedKeys",
       [](OrderStore& s, qint64 id) { return s.SetImportedKeys(id, "I-2", 2, 0); },
       {"id_server", "id_zakazdb", "numzak", "numzaks"},
       {{"numzaks", "I-2"}, {"numzak", 2}, {"id_server", 0}}},
      {"SetImportedKeysAndStreet",
       [](OrderStore& s, qint64 id) { return s.SetImportedKeysAndStreet(id, "I-2", 2, 0, "Main st"); },
       {"id_server", "id_zakazdb", "numzak", "numzaks", "zakulica"},
       {{"zakulica", "Main st"}}},
      {"SetImportedPartKeys",
       [](OrderStore& s, qint64 id) { return s.SetImportedPartKeys(id, 2, "I-2", 0); },
       {"id_server", "id_zakazdb", "numzak", "numzaks", "partm"},
       {{"partm", 1}, {"numzaks", "I-2"}}},
      {"SetPartDate",
       [](OrderStore& s, qint64 id) { return s.SetPartDate(id, 45000.5); },
       {"zakdate"},
       {{"zakdate", 45000.5}}},
      {"SetImportedDrawing",
       [](OrderStore& s, qint64 id) { return s.SetImportedDrawing(id, "Img;"); },
       {"bform"},
       {{"bform", "Img;"}}},
      {"SetPartsRecord",
       [](OrderStore& s, qint64 id) { return s.SetPartsRecord(id, "1;2;"); },
       {"fpoint"},
       {{"fpoint", "1;2;"}}},
      {"SetQueued", [](OrderStore& s, qint64 id) { return s.SetQueued(id); }, {"status"}, {{"status", 7}}},
      {"SetReplicationCodeIfNone",
       [](OrderStore& s, qint64 id) { return s.SetReplicationCodeIfNone(id, 12); },
       {"repcode"},
       {{"repcode", 12}}},
      {"SetOwnOriginalIfNone", [](OrderStore& s, qint64 id) { return s.SetOwnOriginalIfNone(id); }, {"id_zakazdb"}, {}},
      {"SetSent keeps the upload mark",
       [](OrderStore& s, qint64 id) { return s.SetSent(id, 123456); },
       {"id_server", "status"},
       {{"status", 0}, {"id_server", 123456}},
       {{"status", 7}, {"canupdate", 1}}},
      {"SetCrewNotes keeps an empty text a text",
       [](OrderStore& s, qint64 id) { return s.SetCrewNotes(id, QStringLiteral("")); },
       {"canupdate", "primmont"},
       {{"primmont", ""}}},
      {"SetCuttingNote",
       [](OrderStore& s, qint64 id) { return s.SetCuttingNote(id, "it's"); },
       {"canupdate", "primproiz"},
       {{"primproiz", "it's"}}},
      {"SetDrawingTurn",
       [](OrderStore& s, qint64 id) { return s.SetDrawingTurn(id, 1.5); },
       {"canupdate", "drawturn"},
       {{"drawturn", 1.5}}},
      {"SetPanelSums",
       [](OrderStore& s, qint64 id) { return s.SetPanelSums(id, 12.5, 3.25); },
       {"lspayk", "sopl"},
       {{"sopl", 12.5}, {"lspayk", 3.25}}},
      {"SetShapesIfUnchanged added",
       [](OrderStore& s,
          qint64 id) { return s.SetShapesIfUnchanged(id, OrderStore::ShapeChange::Added, "Form1;", 9, "drawing"); },
       {"angcurv", "bform", "canupdate", "dang", "dcut", "dscut", "qang", "steps"},
       {{"bform", "Form1;"}, {"steps", 9}, {"angcurv", QVariant()}}},
      {"SetShapesIfUnchanged edited",
       [](OrderStore& s,
          qint64 id) { return s.SetShapesIfUnchanged(id, OrderStore::ShapeChange::Edited, "Form1;", 9, "drawing"); },
       {"bform", "canupdate", "dang", "dcut", "dscut", "qang", "steps"},
       {{"qang", QVariant()}}},
      {"SetShapesIfUnchanged ruler",
       [](OrderStore& s,
          qint64 id) { return s.SetShapesIfUnchanged(id, OrderStore::ShapeChange::Ruler, "Form1;", 9, "drawing"); },
       {"bform", "steps"},
       {{"bform", "Form1;"}}},
      {"SetShapesIfUnchanged mounting",
       [](OrderStore& s,
          qint64 id) { return s.SetShapesIfUnchanged(id, OrderStore::ShapeChange::Mounting, "Form1;", 9, "drawing"); },
       {"bform", "canupdate", "steps"},
       {{"bform", "Form1;"}}},
      {"SetShapesIfUnchanged removed",
       [](OrderStore& s,
          qint64 id) { return s.SetShapesIfUnchanged(id, OrderStore::ShapeChange::Removed, "Form1;", 9, "drawing"); },
       {"bform", "canupdate", "dang", "dcut", "dkoord", "dscut", "qang", "steps"},
       {{"dkoord", QVariant()}}},
      {"SetPartsRecordForUpload",
       [](OrderStore& s, qint64 id) { return s.SetPartsRecordForUpload(id, "1;2;"); },
       {"canupdate", "fpoint"},
       {{"fpoint", "1;2;"}}},
      {"SetPartsRecordIfUnchanged",
       [](OrderStore& s, qint64 id) { return s.SetPartsRecordIfUnchanged(id, "1;2;", "A;"); },
       {"canupdate", "fpoint"},
       {{"fpoint", "1;2;"}}},
      {"SetCopyNumberWithOwnServerId",
       [](OrderStore& s, qint64 id) { return s.SetCopyNumberWithOwnServerId(id, "N-9", 9, "Ann"); },
       {"id_server", "namesost", "numzak", "numzaks"},
       {{"numzaks", "N-9"}}},
      {"SetChildPart",
       [](OrderStore& s, qint64 id) { return s.SetChildPart(id, {"Part;", 11, 12, 0.5, 0.75, 1, "2", "welded"}); },
       // A part written again keeps none of its old cut's figures.
       {"bform", "canupdate", "dang", "dcut", "dkoord", "dscut", "dvers", "id_color", "id_faktura", "kusad", "kusady",
        "partm", "primproiz", "qang", "sopl", "steps"},
       {{"partm", 1},
        {"kusady", 0.5},
        {"kusad", 0.75},
        {"dvers", "2"},
        {"primproiz", "welded"},
        {"dkoord", QVariant()},
        {"dang", QVariant()},
        {"qang", QVariant()},
        {"sopl", QVariant()}}},
      {"SetChildKeys",
       [](OrderStore& s, qint64 id) { return s.SetChildKeys(id, "Ann", 0); },
       {"id_server", "id_zakazdb", "namesost"},
       {{"id_server", 0}, {"namesost", "Ann"}}},
      {"SetProductionNumber",
       [](OrderStore& s, qint64 id) { return s.SetProductionNumber(id, 31); },
       {"proizvnum"},
       {{"proizvnum", 31}}},
      {"SetPartOrderFields",
       [](OrderStore& s, qint64 id) {
         // The write applies to part orders only, so the case sets partm to 1 over the common 0;
         // the guard test below covers the refusal. No flag is passed here, yet the row is marked
         // for upload, unlike with SetFields, where the caller decides.
         return s.SetPartOrderFields(id, {records::Set(zakaz::dvers, QStringLiteral("2")),
                                          records::Set(zakaz::qang, std::nullopt), records::Set(zakaz::dang, 8)});
       },
       {"canupdate", "dang", "dvers", "qang"},
       {{"dvers", "2"}, {"qang", QVariant()}, {"dang", 8}, {"canupdate", 1}},
       {{"partm", 1}}},
      {"SetSolvedCoordinates leaves the mark",
       [](OrderStore& s, qint64 id) { return s.SetSolvedCoordinates(id, "1.5;2;"); },
       {"dkoord"},
       {{"dkoord", "1.5;2;"}, {"canupdate", 0}}},
      {"SetDeviation leaves the mark",
       [](OrderStore& s, qint64 id) { return s.SetDeviation(id, 0.75); },
       {"deltaform"},
       {{"deltaform", 0.75}}},
      {"SetCeilingArea leaves the mark",
       [](OrderStore& s, qint64 id) { return s.SetCeilingArea(id, 12.5); },
       {"sopl"},
       {{"sopl", 12.5}}},
      {"SetCutFigures writes the figures given, the mark as it is",
       [](OrderStore& s,
          qint64 id) { return s.SetCutFigures(id, {records::Set(zakaz::pform, 9.5), records::Set(zakaz::dang, 4)}); },
       {"dang", "pform"},
       {{"pform", 9.5}, {"dang", 4}, {"canupdate", 0}}},
      {"SetPositionsRecord leaves the mark",
       [](OrderStore& s, qint64 id) { return s.SetPositionsRecord(id, "[1;2;]"); },
       {"compdata"},
       {{"compdata", "[1;2;]"}}},
      {"SetImportedOutline marks the row",
       [](OrderStore& s, qint64 id) { return s.SetImportedOutline(id, "cad drawing", "3;4;", 1); },
       {"bform", "canupdate", "dkoord", "steps"},
       {{"bform", "cad drawing"}, {"dkoord", "3;4;"}, {"steps", 1}, {"canupdate", 1}}},
  };
  // The rows of earlier rounds stay in the table, so each round compares just the two rows it adds
  // itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The values are picked to differ from what the writes store, or a write would go unseen.
    // fmirror starts at 2 so that switching the mirror on (1) and off (0) are both changes, and
    // id_server starts at 99077 so that taking over the row's own key shows. Changing a value here
    // can therefore empty the column list of a case far above.
    QMap<QString, QVariant> fixture{
        {"canupdate", 0},  {"dkoord", "0;0;"},   {"fmirror", 2},         {"numzaks", "7"},    {"bform", "drawing"},
        {"steps", 3},      {"nsatzak", 1},       {"datedogovor", 45000}, {"dang", 5},         {"dcut", 6},
        {"dscut", 7},      {"qang", "1,"},       {"angcurv", "0;"},      {"id_faktura", 3},   {"id_color", 4},
        {"id_catalog", 5}, {"sobr", 1.5},        {"ksobr", 50},          {"shovshift", 1},    {"kusad", 0.25},
        {"kusady", 0.125}, {"compdata", "pos"},  {"flbrak", 0},          {"numzak", 7},       {"namesost", "Bo"},
        {"dvers", "v1"},   {"id_server", 99077}, {"prim", "p"},          {"fpoint", "A;"},    {"primmont", "crew"},
        {"sopl", 1},       {"lspayk", 2},        {"partm", 0},           {"primproiz", "cut"}};
    // Inserting a map replaces the values of keys that are already there, so the case's own values
    // win over the common ones.
    fixture.insert(c.fixture);
    const int id = AddOrder(fixture);
    // An equal twin of the first row. A write that forgets to restrict itself to the key would
    // change this one as well. It is added second, so it has the higher key of the two.
    const int neighbour = AddOrder(fixture);
    const auto before = Snapshot(db(), id);
    const auto neighbourBefore = Snapshot(db(), neighbour);
    OrderStore store(db());
    // True means that a row was written. The same call has to give false for the missing key
    // below.
    EXPECT_TRUE(c.write(store, id));
    const auto after = Snapshot(db(), id);
    QStringList changed = Changed(before, after);
    changed.sort();
    // Equality of the whole lists catches a column too many as well as one too few. For "SetMirror
    // on", canupdate goes from 0 to 1 and fmirror from 2 to 1, which gives exactly canupdate and
    // fmirror.
    EXPECT_EQ(changed, c.columns);
    // Values are compared as text, so an int in the table matches the column whatever number type
    // the database returns for it.
    for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it) {
      if (!it.value().isValid())  // expected null: a null number would print as 0
        EXPECT_TRUE(after.value(it.key()).isNull()) << it.key().toStdString();
      else
        EXPECT_EQ(after.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    }
    EXPECT_EQ(Snapshot(db(), neighbour), neighbourBefore);

    // The neighbour is the newest row, so a key 1000 above it belongs to no order.
    const int missing = neighbour + 1000;
    // An update that matches no row is not an error in SQL. The store has to notice it and return
    // false, or a caller would believe its change was saved.
    EXPECT_FALSE(c.write(store, missing));
    // The write must not have inserted the order it failed to find.
    EXPECT_TRUE(Snapshot(db(), missing).isEmpty());
    // Checked a second time because the call with the missing key could have fallen on another
    // row.
    EXPECT_EQ(Snapshot(db(), neighbour), neighbourBefore);
  }
}

// The writes that name their orders otherwise than by key: by server id, by
// the lines of an invoice or a shipping specification, by parent. Each
// changes its own columns of the orders it names; an order on another
// invoice or specification, and a deleted sibling, stay as they were; a
// target that names no order writes nothing and says so.
TEST_P(OrderStoreTest, EachGroupWriteChangesOnlyTheOrdersItNames) {
  // The four ways in which these writes name their orders. A case uses the one it needs and
  // ignores the rest.
  struct Target {
    // The id_server of the order. The lines of invoices and specifications refer to the order by
    // this id and not by its local key.
    int server = 0;
    // The value in the parent column of the children, which is the server id of their parent.
    int parent = 0;
    // The schindex shared by the lines of one invoice. It is known only after the first line has
    // been inserted, so it starts at 0.
    int invoice = 0;
    // The same for the lines of a shipping specification, which are in a table of their own,
    // speczak.
    int spec = 0;
  };
  // Works like the table of the test before, except that the write receives a Target in place of a
  // key.
  struct Case {
    const char* name;
    std::function<bool(OrderStore&, const Target&)> write;
    QStringList columns;
    QMap<QString, QVariant> expected;
    QMap<QString, QVariant> fixture = {};
  };
  // Some neighbouring cases differ in a single column, and that column is the point. Without a
  // payment state SetInvoiceOfInvoiceOrders leaves stateopl alone, so nullopt means "keep", not
  // "set to null". ClearShippedByServerId resets flotgr together with the date, while
  // ClearShippingDayByServerId drops the date and leaves flotgr at 1.
  const Case cases[] = {
      {"SetInvoiceOrdersPayment",
       [](OrderStore& s, const Target& t) { return s.SetInvoiceOrdersPayment(t.invoice, 2, 46001, "card"); },
       {"canupdate", "formopl", "schetdate", "stateopl"},
       {{"stateopl", 2}, {"schetdate", 46001}, {"formopl", "card"}}},
      {"SetInvoiceOrdersPaid",
       [](OrderStore& s, const Target& t) { return s.SetInvoiceOrdersPaid(t.invoice); },
       {"canupdate", "stateopl"},
       {{"stateopl", 1}}},
      {"ClearInvoiceOrdersPayment",
       [](OrderStore& s, const Target& t) { return s.ClearInvoiceOrdersPayment(t.invoice); },
       {"canupdate", "formopl", "schetdate", "stateopl"},
       {{"stateopl", 0}, {"schetdate", QVariant()}, {"formopl", QVariant()}},
       {{"stateopl", 1}}},
      {"SetInvoiceNumberOfInvoiceOrders",
       [](OrderStore& s, const Target& t) { return s.SetInvoiceNumberOfInvoiceOrders(t.invoice, "S-5"); },
       {"canupdate", "numschet"},
       {{"numschet", "S-5"}}},
      {"SetInvoiceOfInvoiceOrders with the payment state",
       [](OrderStore& s, const Target& t) { return s.SetInvoiceOfInvoiceOrders(t.invoice, "S-5", 1); },
       {"canupdate", "numschet", "stateopl"},
       {{"numschet", "S-5"}, {"stateopl", 1}}},
      {"SetInvoiceOfInvoiceOrders without it",
       [](OrderStore& s, const Target& t) { return s.SetInvoiceOfInvoiceOrders(t.invoice, "S-5", std::nullopt); },
       {"canupdate", "numschet"},
       {{"numschet", "S-5"}}},
      {"SetInvoiceNumberByServerId to none",
       [](OrderStore& s, const Target& t) {
         // A null that still carries the type of a text. The column must end up null, not holding
         // an empty string.
         return s.SetInvoiceNumberByServerId(t.server, QVariant(QMetaType::fromType<QString>()));
       },
       {"canupdate", "numschet"},
       {{"numschet", QVariant()}}},
      {"SetSpecificationShipped",
       [](OrderStore& s, const Target& t) { return s.SetSpecificationShipped(t.spec, "by van", 46001); },
       {"canupdate", "dateotgr", "dost", "flotgr"},
       {{"flotgr", 1}, {"dost", "by van"}, {"dateotgr", 46001}}},
      {"ClearSpecificationShipped",
       [](OrderStore& s, const Target& t) { return s.ClearSpecificationShipped(t.spec); },
       {"canupdate", "dateotgr", "flotgr"},
       {{"flotgr", 0}, {"dateotgr", QVariant()}},
       {{"flotgr", 1}}},
      {"ClearShippedByServerId",
       [](OrderStore& s, const Target& t) { return s.ClearShippedByServerId(t.server); },
       {"canupdate", "dateotgr", "flotgr"},
       {{"flotgr", 0}, {"dateotgr", QVariant()}},
       {{"flotgr", 1}}},
      {"ClearShippingDayByServerId keeps the shipped mark",
       [](OrderStore& s, const Target& t) { return s.ClearShippingDayByServerId(t.server); },
       {"canupdate", "dateotgr"},
       {{"flotgr", 1}, {"dateotgr", QVariant()}},
       {{"flotgr", 1}}},
      {"SetPartComponentByServerId",
       [](OrderStore& s, const Target& t) { return s.SetPartComponentByServerId(t.server, 4); },
       {"canupdate", "id_comp1"},
       {{"id_comp1", 4}}},
      {"SetLiveChildrenDate",
       [](OrderStore& s, const Target& t) { return s.SetLiveChildrenDate(t.parent, zakaz::datedost, 46001.75); },
       {"canupdate", "datedost"},
       {{"datedost", 46001.75}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++n;
    // Steps of 10 keep the rounds apart, since earlier rows stay in the table. The first case uses
    // server ids 510 to 512 and parents 910 and 911; the second starts at 520 and 920.
    const Target t{500 + n * 10, 900 + n * 10, 0, 0};
    // As before, the values differ from those the writes store, and the cases that clear flotgr or
    // stateopl set it to 1 first.
    QMap<QString, QVariant> fixture{{"canupdate", 0},    {"numschet", "old"}, {"stateopl", 0}, {"schetdate", 45000},
                                    {"formopl", "cash"}, {"flotgr", 0},       {"dost", "d"},   {"dateotgr", 45001},
                                    {"datedost", 45002}, {"numzak", 1},       {"status", 0}};
    fixture.insert(c.fixture);
    // Set after the case's own values have been merged in, so no case can displace the ids that
    // the target refers to.
    fixture["id_server"] = t.server;
    fixture["parent"] = t.parent;
    const int id = AddOrder(fixture);
    // The neighbour has another server id and another parent, so none of the four ways of naming
    // orders leads to it.
    fixture["id_server"] = t.server + 1;
    fixture["parent"] = t.parent + 1;
    const int neighbour = AddOrder(fixture);
    // A sibling of the order under test: the same parent, but status 1. SetLiveChildrenDate would
    // reach it if it went by the parent alone.
    fixture["id_server"] = t.server + 2;
    fixture["parent"] = t.parent;
    fixture["status"] = 1;
    const int deleted = AddOrder(fixture);
    // A copy, because the invoice and the specification get their ids from the rows inserted next,
    // while t goes on supplying the server id and the parent.
    Target target = t;
    // Insert returns the key of the new line. The schindex given here is a placeholder until the
    // next statement.
    target.invoice = orderstest::Insert(db(), "pricedata", "id_index",
                                        {{"id_zakaz", t.server}, {"schindex", 100 + n}, {"status", 0}});
    // The invoice takes the key of its first line as its number. That takes a second statement,
    // because the key does not exist before the insert.
    db().exec("update pricedata set schindex=id_index where id_index=?", {target.invoice});
    // Puts the neighbour on an invoice of its own, 100000 further on. A write that ignored the
    // invoice number and took any order with a line would change the neighbour.
    orderstest::Insert(db(), "pricedata", "id_index",
                       {{"id_zakaz", t.server + 1}, {"schindex", target.invoice + 100000}, {"status", 0}});
    // A line of no order on the same invoice, and an order not sent yet.
    orderstest::Insert(db(), "pricedata", "id_index", {{"id_zakaz", 0}, {"schindex", target.invoice}, {"status", 0}});
    // The unsent order has server id 0, and the invoice has a line whose id_zakaz is 0 too.
    // Matching lines to orders by that id alone would pair the two, and paying one invoice would
    // then mark every order that has not been sent.
    fixture["id_server"] = 0;
    fixture["parent"] = 0;
    fixture["status"] = 0;
    const int unsent = AddOrder(fixture);
    const auto unsentBefore = Snapshot(db(), unsent);
    // The specification is built like the invoice: one line for the order, whose key then becomes
    // the number of the specification.
    target.spec =
        orderstest::Insert(db(), "speczak", "id_index", {{"id_zakaz", t.server}, {"schindex", 100 + n}, {"status", 0}});
    db().exec("update speczak set schindex=id_index where id_index=?", {target.spec});
    // The neighbour is on another specification, again 100000 further on.
    orderstest::Insert(db(), "speczak", "id_index",
                       {{"id_zakaz", t.server + 1}, {"schindex", target.spec + 100000}, {"status", 0}});

    // Taken after the invoice and specification lines are in place, so the write is the one thing
    // between the two snapshots.
    const auto before = Snapshot(db(), id);
    const auto neighbourBefore = Snapshot(db(), neighbour);
    const auto deletedBefore = Snapshot(db(), deleted);
    OrderStore store(db());
    EXPECT_TRUE(c.write(store, target));
    const auto after = Snapshot(db(), id);
    QStringList changed = Changed(before, after);
    changed.sort();
    EXPECT_EQ(changed, c.columns);
    for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it) {
      // A null has to be asked for as such, because as text it can't be told from an empty string.
      if (!it.value().isValid())
        EXPECT_TRUE(after.value(it.key()).isNull()) << it.key().toStdString();
      else
        EXPECT_EQ(after.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    }
    EXPECT_EQ(Snapshot(db(), neighbour), neighbourBefore);

    // The invoice and the specification are moved by 200000 and not by 100000, because at 100000
    // they would name the neighbour's lines. The server id and the parent are far beyond those any
    // round uses.
    const Target missing{t.server + 100000, t.parent + 100000, target.invoice + 200000, target.spec + 200000};
    // A new snapshot is needed, as the successful write has already changed the row and the first
    // one no longer matches.
    const auto afterWrite = Snapshot(db(), id);
    // No order is named, so the answer is false, just as for a missing key in the writes by key.
    EXPECT_FALSE(c.write(store, missing));
    EXPECT_EQ(Snapshot(db(), id), afterWrite);
    EXPECT_EQ(Snapshot(db(), neighbour), neighbourBefore);
    // Deleted orders are skipped by the write by parent only, and the others
    // never name this one (another server id, no line).
    EXPECT_EQ(Snapshot(db(), deleted), deletedBefore);
    // Covers the successful write and the one that found nothing, since the row was recorded
    // before both.
    EXPECT_EQ(Snapshot(db(), unsent), unsentBefore);
  }
}

// Orders without a server id (null or 0) take their own key; one that has
// one keeps it; with none left the write says so.
TEST_P(OrderStoreTest, MissingServerIdsAreFilledFromTheKey) {
  // One row with 0, one where no server id was given and one that has its own. A condition that
  // looked for null alone or for 0 alone would miss one of the first two.
  const int zero = AddOrder({{"id_server", 0}});
  const int none = AddOrder({{"numzak", 1}});
  const int sent = AddOrder({{"id_server", 5}});
  OrderStore store(db());
  // One call fills both rows, each with its own key and not with a shared value.
  EXPECT_TRUE(store.FillMissingServerIds());
  EXPECT_EQ(store.Read(zero)->id_server, zero);
  EXPECT_EQ(store.Read(none)->id_server, none);
  EXPECT_EQ(store.Read(sent)->id_server, 5);
  // The call before left no row to fill, so this one changes nothing and returns false. Repeating
  // the call does no harm.
  EXPECT_FALSE(store.FillMissingServerIds());
}

// A guarded write leaves a row the guard refuses as it was and says so: the
// reserve only below state 3, the shipment only at 3, the codes only where
// none is set, the drawing and parts record only over the text opened.
TEST_P(OrderStoreTest, GuardedWritesRefuseTheRowsTheirGuardsExclude) {
  // No expected columns here: the row exists, the guard turns the write down and the whole row
  // must stay as it was.
  struct Case {
    const char* name;
    std::function<bool(OrderStore&, qint64)> write;
    QMap<QString, QVariant> fixture;
  };
  // The states sit at the edges of the guards. Reserving is refused from 3 on, and shipping needs
  // exactly 3, so both the later state 5 and an order that was never reserved are turned down.
  // That keeps a second click from reserving or shipping an order twice.
  const Case cases[] = {
      {"reserved already", [](OrderStore& s, qint64 id) { return s.MarkReservedIfNot(id); }, {{"nsatzak", 3}}},
      {"shipped already",
       [](OrderStore& s, qint64 id) { return s.MarkShippedIfReserved(id, 6, 46001.5); },
       {{"nsatzak", 5}}},
      {"not reserved", [](OrderStore& s, qint64 id) { return s.MarkShippedIfReserved(id, 6, 46001.5); }, {}},
      {"replication code set",
       [](OrderStore& s, qint64 id) { return s.SetReplicationCodeIfNone(id, 12); },
       {{"repcode", 3}}},
      {"shapes over another drawing",
       [](OrderStore& s, qint64 id) {
         // The last argument is the text the shapes were opened over. The row holds "theirs" by
         // now, so saving would lose someone else's drawing.
         return s.SetShapesIfUnchanged(id, OrderStore::ShapeChange::Edited, "Form1;", 9, "mine");
       },
       {{"bform", "theirs"}}},
      {"shapes over a drawing opened null",
       [](OrderStore& s, qint64 id) {
         // A null opened text is refused even though the row has no drawing. This differs from
         // SetNewDrawingIfUnchanged, which takes the two for a match, so the guards of the two
         // writes are not interchangeable.
         return s.SetShapesIfUnchanged(id, OrderStore::ShapeChange::Ruler, "Form1;", 9, QString());
       },
       {}},
      {"parts record over another one",
       [](OrderStore& s, qint64 id) { return s.SetPartsRecordIfUnchanged(id, "1;", "mine"); },
       {{"fpoint", "theirs"}}},
      {"own original set", [](OrderStore& s, qint64 id) { return s.SetOwnOriginalIfNone(id); }, {{"id_zakazdb", 99}}},
      {"part fields of an order that is no part",
       [](OrderStore& s, qint64 id) {
         // With partm at 0 the order is not a part and its fields stay untouched, although the key
         // is right.
         return s.SetPartOrderFields(id, {records::Set(zakaz::dvers, QStringLiteral("2"))});
       },
       {{"partm", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built from the values of the case alone, without a common fixture, so an empty one stands
    // for an order as AddOrder makes it.
    const int id = AddOrder(c.fixture);
    const auto before = Snapshot(db(), id);
    OrderStore store(db());
    // The key exists, yet the answer is the same false as for a missing one. A caller that has to
    // know which of the two happened must read the row again.
    EXPECT_FALSE(c.write(store, id));
    EXPECT_EQ(Snapshot(db(), id), before);
  }
}

// A copy takes the named columns from its source and the given values; every
// other column is at its default, and the source stays as it was.
TEST_P(OrderStoreTest, InsertedCopyTakesTheNamedColumnsOfItsSource) {
  // prim is set here but not named in the copy below, and bform is set but given a new value
  // there. These two show what a copy must not take over.
  const int source = AddOrder({{"numzak", 7}, {"nik", "Ann"}, {"prim", "p"}, {"bform", "old"}, {"kusad", 0.25}});
  const auto sourceBefore = Snapshot(db(), source);
  OrderStore store(db());
  // The first list names the columns to copy from the source, the second gives values of the
  // copy's own. The result is the key of the new row.
  const qint64 copy =
      store.InsertCopyOf(source, {zakaz::numzak, zakaz::nik, zakaz::kusad},
                         {records::Set(zakaz::bform, QStringLiteral("new")), records::Set(zakaz::steps, 3)});
  // Has to stop the test if no row was added, since the snapshot of a missing key is empty and the
  // checks after it would fail for the wrong reason.
  ASSERT_GT(copy, source);
  const auto row = Snapshot(db(), copy);
  EXPECT_EQ(row.value("numzak").toInt(), 7);
  EXPECT_EQ(row.value("nik").toString(), "Ann");
  EXPECT_DOUBLE_EQ(row.value("kusad").toDouble(), 0.25);
  // The source has "old" here, so "new" shows that the given value was used.
  EXPECT_EQ(row.value("bform").toString(), "new");
  EXPECT_EQ(row.value("steps").toInt(), 3);
  // Not named in either list, so the "p" of the source must not turn up in the copy.
  EXPECT_TRUE(row.value("prim").isNull());
  EXPECT_EQ(Snapshot(db(), source), sourceBefore);
}

// The codes of the queued orders: only queued rows (status 7) without one.
TEST_P(OrderStoreTest, QueuedOrdersTakeTheCodesTheyLack) {
  // Three rows: queued without codes, queued with both codes, and live without codes. Just the
  // first meets both conditions of the writes.
  const int queued = AddOrder({{"status", 7}});
  const int coded = AddOrder({{"status", 7}, {"repcode", 3}, {"id_zakazdb", 99}});
  const int live = AddOrder({{"status", 0}});
  OrderStore store(db());
  // Every queued order without a code gets the same 12, whereas the next call gives each order its
  // own key as its original.
  EXPECT_TRUE(store.SetQueuedReplicationCodesIfNone(12));
  EXPECT_TRUE(store.SetQueuedOwnOriginalsIfNone());
  // Reads the row anew on each call, so the checks see what the two writes left in the table.
  auto value = [&](int id, const char* column) { return Snapshot(db(), id).value(column); };
  EXPECT_EQ(value(queued, "repcode").toInt(), 12);
  EXPECT_EQ(value(queued, "id_zakazdb").toInt(), queued);
  EXPECT_EQ(value(coded, "repcode").toInt(), 3);
  EXPECT_EQ(value(coded, "id_zakazdb").toInt(), 99);
  // The live order may have whatever its columns hold by default; what matters is that neither the
  // code nor its own key was written to it.
  EXPECT_NE(value(live, "repcode").toInt(), 12);
  EXPECT_NE(value(live, "id_zakazdb").toInt(), live);
  // No queued order lacks a code any more, so the new code 13 goes nowhere and the call returns
  // false.
  EXPECT_FALSE(store.SetQueuedReplicationCodesIfNone(13));
  EXPECT_FALSE(store.SetQueuedOwnOriginalsIfNone());
}

// The tests are parameterized by database backend, and without this line the suite would have no
// parameters to run with.
VLS_INSTANTIATE_BACKEND_TEST(OrderStoreTest);
