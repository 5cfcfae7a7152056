// The numbering counters of sdparam: the settings dialog's get/set, and numbers
// handed out to several workstations at once.

#include "orders/ordernumbercounters.h"
#include "tests/support/dbtest.h"
#include "tests/support/upgradedschema.h"
#include "tests/support/upgradetestutil.h"

#include <QSet>

#include <algorithm>

using upgradetest::Int;
using namespace vls::orders;

// The fixture adds nothing to its base. It exists so that these tests form a suite of their own,
// which the instantiation at the end names.
class CountersTest : public vls::test::UpgradedDatabaseTest {};

TEST_P(CountersTest, CounterAndPrefixReadBackAsStored) {
  OrderNumberCounters counters(db());
  // Zero, a negative number and the largest 32-bit int must come back unchanged, so the setter may
  // neither clamp its value nor take 0 for "not set".
  for (int n : {42, 0, -3, 2147483647}) {
    counters.SetOrderNumberCounter(n);
    EXPECT_EQ(counters.GetOrderNumberCounter(), n);
  }
  // The apostrophe in A'B would end a string literal early if the prefix were pasted into the
  // statement.
  for (const QString& prefix :
       {QStringLiteral("A'B"), QStringLiteral("ЗК-"), QStringLiteral("x; drop table sdparam")}) {
    counters.SetOrderNumberPrefix(prefix);
    EXPECT_EQ(counters.GetOrderNumberPrefix(), prefix);
  }
  // A null prefix has to reach the column as null. Comparing strings can't show that, because a
  // null QString equals an empty one, so the row is counted in SQL as well.
  counters.SetOrderNumberPrefix(QString());
  EXPECT_EQ(counters.GetOrderNumberPrefix(), QString());
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from sdparam where forenumzak is null")), 1);
}

TEST_P(CountersTest, TakeHandsOutTheValueBeforeTheRaise) {
  OrderNumberCounters counters(db());
  counters.SetOrderNumberCounter(41);
  EXPECT_EQ(counters.Take(SdparamCounter::OrderNumber, true), 41);  // a peek...
  EXPECT_EQ(counters.Take(SdparamCounter::OrderNumber, true), 41);  // ...changes nothing
  EXPECT_EQ(counters.Take(SdparamCounter::OrderNumber), 41);
  EXPECT_EQ(counters.GetOrderNumberCounter(), 42);

  // Each counter is its own column; an empty one hands out 0 and goes on from 1.
  db().exec(QStringLiteral("update sdparam set schetcount=7, techcount=null"));
  // The number handed out is the stored one and the column moves on by one: 7 is returned and 8 is
  // left behind.
  EXPECT_EQ(counters.Take(SdparamCounter::InvoiceNumber), 7);
  EXPECT_EQ(counters.Take(SdparamCounter::SpecificationNumber), 0);
  EXPECT_EQ(counters.Take(SdparamCounter::SpecificationNumber), 1);
  // This test doesn't set the production and transfer counters, so their 1 comes from the database
  // the fixture provides.
  EXPECT_EQ(counters.Take(SdparamCounter::ProductionNumber), 1);
  EXPECT_EQ(counters.Take(SdparamCounter::TransferNumber), 1);
  EXPECT_EQ(Int(db(), QStringLiteral("select schetcount from sdparam")), 8);
  EXPECT_EQ(counters.GetOrderNumberCounter(), 42);
}

// Each counter's set, set-forward and take write its own column alone and
// hand out the prefix: every counter has statements of its own.
TEST_P(CountersTest, EachCounterWritesOnlyItsOwnColumn) {
  const SdparamCounter all[] = {SdparamCounter::OrderNumber, SdparamCounter::ProductionNumber,
                                SdparamCounter::InvoiceNumber, SdparamCounter::SpecificationNumber,
                                SdparamCounter::TransferNumber};
  OrderNumberCounters counters(db());
  counters.SetOrderNumberPrefix(QStringLiteral("П-"));
  for (SdparamCounter counter : all) {
    SCOPED_TRACE(int(counter));
    // Every round starts again from 100 to 104. The values differ, so a statement that reads or
    // writes a wrong column shows up.
    for (int i = 0; i < 5; ++i) counters.SetNext(all[i], 100 + i);
    // Reads the four counters that are not under test. Next does not raise what it reads, so
    // calling this twice is harmless.
    const auto others = [&] {
      QList<int> values;
      for (int i = 0; i < 5; ++i)
        if (all[i] != counter) values << counters.Next(all[i]);
      return values;
    };
    const QList<int> untouched = others();

    counters.SetNext(counter, 500);
    EXPECT_EQ(counters.Next(counter), 500);
    // 499 lies below the stored 500 and is refused with false; 600 lies above it and is stored.
    EXPECT_FALSE(counters.SetNextNotBelow(counter, 499));
    EXPECT_EQ(counters.Next(counter), 500);
    EXPECT_TRUE(counters.SetNextNotBelow(counter, 600));
    EXPECT_EQ(counters.Next(counter), 600);
    QString prefix;
    EXPECT_EQ(counters.Take(counter, true, &prefix), 600);
    EXPECT_EQ(prefix, QStringLiteral("П-"));
    // Cleared so that the real take has to fill the prefix itself and can't pass on what the peek
    // left.
    prefix.clear();
    EXPECT_EQ(counters.Take(counter, false, &prefix), 600);
    EXPECT_EQ(prefix, QStringLiteral("П-"));
    EXPECT_EQ(counters.Take(counter), 601);
    EXPECT_EQ(counters.Next(counter), 602);
    EXPECT_EQ(others(), untouched);
  }
}

TEST_P(CountersTest, WithoutParameterRowNothingIsHandedOut) {
  db().exec(QStringLiteral("delete from sdparam"));
  OrderNumberCounters counters(db());
  EXPECT_EQ(counters.GetOrderNumberCounter(), 0);
  EXPECT_EQ(counters.GetOrderNumberPrefix(), QString());
  counters.SetOrderNumberCounter(5);
  counters.SetOrderNumberPrefix(QStringLiteral("P"));
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from sdparam")), 0);
  // With no row there is no number to give. Returning 0 would look like a valid one, since an
  // empty counter hands out 0 too.
  EXPECT_THROW(counters.Take(SdparamCounter::OrderNumber), vls::DatabaseError);
}

// Regression guard: reading the counter and raising it in two statements lets
// two workstations take the same number.
TEST_P(CountersTest, TwoConnectionsTakingAtOnceNeverShareANumber) {
  OrderNumberCounters(db()).SetOrderNumberCounter(100);
  constexpr int kPerConnection = 40;
  QList<int> taken[2];
  // Each run appends to its own list, taken[i], so the two need no lock between them.
  const auto errors = upgradetest::OnTwoConnections(target(), [&](vls::Database& conn, int i) {
    OrderNumberCounters counters(conn);
    for (int n = 0; n < kPerConnection; ++n) taken[i] << counters.Take(SdparamCounter::OrderNumber);
  });
  // Checked first, because a run that failed part way would leave too few numbers and make the
  // count below misleading.
  for (const QString& e : errors) ASSERT_TRUE(e.isEmpty()) << e.toStdString();

  QSet<int> all;
  for (const QList<int>& list : taken)
    for (int n : list) all.insert(n);
  // The set drops duplicates, so 80 entries mean 80 different numbers. With 100 as the lowest and
  // 179 as the highest there is no gap either, and the counter must stand at 180.
  EXPECT_EQ(all.size(), 2 * kPerConnection);
  EXPECT_EQ(*std::min_element(all.begin(), all.end()), 100);
  EXPECT_EQ(*std::max_element(all.begin(), all.end()), 100 + 2 * kPerConnection - 1);
  EXPECT_EQ(OrderNumberCounters(db()).GetOrderNumberCounter(), 100 + 2 * kPerConnection);
}

VLS_INSTANTIATE_BACKEND_TEST(CountersTest);
