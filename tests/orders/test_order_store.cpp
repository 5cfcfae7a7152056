// The order row read into its record and written through the store's named
// writes: each write touches its own columns of its own row and nothing else,
// and a key that no order has is reported.

#include "orders/orderstore.h"
#include "platform/rowset.h"
#include "tests/orders/ordertestutil.h"

#include <functional>

using namespace vls::orders;
using orderstest::OrdersDbTest;

using OrderStoreTest = OrdersDbTest;

namespace {

// Every column of one order row, by lower-case name.
QMap<QString, QVariant> Snapshot(vls::Database& db, qint64 id) {
  const vls::RowSet row = db.query(QStringLiteral("select * from zakaz where id_zakaz=?"), {id});
  QMap<QString, QVariant> out;
  if (row.isEmpty()) return out;
  for (const QString& name : row.fieldNames()) out.insert(name.toLower(), row.value(name));
  return out;
}

// The columns whose values differ between two snapshots.
QStringList Changed(const QMap<QString, QVariant>& before, const QMap<QString, QVariant>& after) {
  QStringList out;
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    if (it.value() != after.value(it.key())) out << it.key();
  return out;
}

}  // namespace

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
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->id_zakaz, id);
  EXPECT_EQ(r->id_server, 41);
  EXPECT_EQ(r->parent, 7);
  EXPECT_EQ(r->status, 0);
  EXPECT_EQ(r->numzaks, "К-15");
  EXPECT_EQ(r->bform, "L;1;2;");
  EXPECT_EQ(r->steps, "12");
  EXPECT_EQ(r->primmont, "it's");
  EXPECT_EQ(r->id_faktura, 5);
  EXPECT_EQ(r->id_color, 9);
  EXPECT_TRUE(r->spayk);
  EXPECT_EQ(r->fpoint, "A");
  EXPECT_DOUBLE_EQ(r->pusad, 1.5);
  EXPECT_DOUBLE_EQ(r->pdug, 2.25);
  EXPECT_DOUBLE_EQ(r->pcut, 3.0);
  EXPECT_DOUBLE_EQ(r->dang, 6.0);
  EXPECT_DOUBLE_EQ(r->pform, 12.75);
}

// No texture chosen is not texture 0: the cut-off tool falls back to its
// default width only for a null texture.
TEST_P(OrderStoreTest, NullColumnsReadAsNoValueAndAMissingKeyAsNothing) {
  const int id = AddOrder({{"numzak", 1}});
  OrderStore store(db());
  const OrderRecord r = store.ReadOrEmpty(id);
  EXPECT_EQ(r.id_zakaz, id);
  EXPECT_FALSE(r.id_faktura.has_value());
  EXPECT_TRUE(r.bform.isEmpty());
  EXPECT_DOUBLE_EQ(r.pform, 0.0);

  db().exec("update zakaz set id_faktura=0 where id_zakaz=?", {id});
  EXPECT_EQ(store.Read(id)->id_faktura, 0);

  EXPECT_FALSE(store.Read(id + 1000).has_value());
  EXPECT_EQ(store.ReadOrEmpty(id + 1000).id_zakaz, 0);
  EXPECT_FALSE(store.PendingStatus(id + 1000, 3).has_value());
}

TEST_P(OrderStoreTest, LiveChildrenOfAParentInKeyOrder) {
  const int parent = AddOrder({{"id_server", 50}});
  const int second = AddOrder({{"parent", 50}});
  const int deleted = AddOrder({{"parent", 50}, {"status", 1}});
  const int other = AddOrder({{"parent", 51}});
  const int third = AddOrder({{"parent", 50}});
  OrderStore store(db());
  EXPECT_EQ(store.LiveChildren(50), (QList<qint64>{second, third}));
  EXPECT_TRUE(store.LiveChildren(52).isEmpty());
  (void)parent, (void)deleted, (void)other;
}

TEST_P(OrderStoreTest, PendingStatusEntryOfTheRow) {
  const int id = AddOrder(
      {{"id_server", 33}, {"nsatzak", 2}, {"statezak", 1}, {"id_garpun", 4}, {"lotxod", 1.5}, {"lobrez", 0.25}});
  const std::optional<zakaz_lstate> e = OrderStore(db()).PendingStatus(id, 3);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->id_zakaz, id);
  EXPECT_EQ(e->id_server, 33);
  EXPECT_EQ(e->nsatzak, 2);
  EXPECT_EQ(e->statezak, 1);
  EXPECT_EQ(e->id_garpun, 4);
  EXPECT_DOUBLE_EQ(e->lotxod, 1.5);
  EXPECT_DOUBLE_EQ(e->lobrez, 0.25);
  EXPECT_EQ(e->target, 3);
}

// Each write changes only its own columns of its own row; the neighbour row
// stays as it was, and a missing key writes nothing and says so.
TEST_P(OrderStoreTest, EachWriteChangesOnlyItsOwnColumnsOfItsOwnRow) {
  struct Case {
    const char* name;
    std::function<bool(OrderStore&, qint64)> write;
    QStringList columns;  // what the write changes from the fixture's values
    QMap<QString, QVariant> expected;
    QMap<QString, QVariant> fixture = {};  // over the common fixture
  };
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QMap<QString, QVariant> fixture{{"canupdate", 0},     {"dkoord", "0;0;"}, {"fmirror", 2}, {"numzaks", "7"},
                                    {"bform", "drawing"}, {"steps", 3},       {"nsatzak", 1}, {"datedogovor", 45000}};
    fixture.insert(c.fixture);
    const int id = AddOrder(fixture);
    const int neighbour = AddOrder(fixture);
    const auto before = Snapshot(db(), id);
    const auto neighbourBefore = Snapshot(db(), neighbour);
    OrderStore store(db());
    EXPECT_TRUE(c.write(store, id));
    const auto after = Snapshot(db(), id);
    QStringList changed = Changed(before, after);
    changed.sort();
    EXPECT_EQ(changed, c.columns);
    for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
      EXPECT_EQ(after.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    EXPECT_EQ(Snapshot(db(), neighbour), neighbourBefore);

    const int missing = neighbour + 1000;
    EXPECT_FALSE(c.write(store, missing));
    EXPECT_TRUE(Snapshot(db(), missing).isEmpty());
    EXPECT_EQ(Snapshot(db(), neighbour), neighbourBefore);
  }
}

VLS_INSTANTIATE_BACKEND_TEST(OrderStoreTest);
